#pragma once
// OdGiSubEntityTraitsData: one complete set of drawing traits as a plain value
// record (colour, layer, linetype, fill, lineweight, scales, plot style,
// material, mapper, visual style, transparency, flags). Ids are object ids,
// null for none. The mapper and line-style-modifier pointers are not owned: a
// copy shares them.
//
// OdGiMapperData: a material mapper (four settings and its transform);
// OdGiLineStyleModifiersData: line-style modifiers (a flag word and five values).

#include "ge/OdGeMatrix3d.h"
#include "runtime/OdCmEntityColor.h"

class OdDbStub;

class OdGiMapperData {
public:
    OdUInt32 projection = 1;
    OdUInt32 uTiling = 1;
    OdUInt32 vTiling = 1;
    OdUInt32 autoTransform = 1;
    OdGeMatrix3d transform;
};

class OdGiLineStyleModifiersData {
public:
    OdUInt32 flags = 0;
    double values[5] = {1.0, 1.0, 0.0, 0.0, 0.0};
};

class OdGiSubEntityTraitsData {
public:
    // Indexed colour 7 for both colours, fill type 2, plot-style kind 2, scales 1,
    // thickness 0, transparency 0x020000FF (method 2, opaque), everything else
    // zero or null.
    OdGiSubEntityTraitsData();

    // Visibility bits: 0x1 and 0x2 hide the geometry unless the vectorizer shows
    // that kind of hidden geometry.
    OdUInt16 flags = 0;
    // Low byte: the selection flags; 0x100 selection geometry; 0x200 sectionable.
    OdUInt16 selectionBits = 0;
    OdCmEntityColor color;
    OdDbStub* layer = nullptr;
    OdDbStub* lineType = nullptr;
    OdInt32 fillType = 2;
    OdInt32 lineWeight = 0;
    double lineTypeScale = 1.0;
    double thickness = 0.0;
    OdInt32 plotStyleNameType = 2;
    OdDbStub* plotStyleNameId = nullptr;
    OdDbStub* material = nullptr;
    const OdGiMapperData* mapper = nullptr;
    OdDbStub* visualStyle = nullptr;
    OdUInt32 transparency = 0x020000FF;
    OdUInt32 drawFlags = 0;
    OdUInt32 shadowFlags = 0;
    OdCmEntityColor secondaryColor;
    const OdGiLineStyleModifiersData* lineStyleModifiers = nullptr;
};
