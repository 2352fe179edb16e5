#pragma once
// Traits a drawable fills for the vectorizer: the drawable traits and
// the entity, layer, linetype, material, text-style and viewport traits built on
// them, each with its class accessors (see OdGiInterfaceClass.h). The sub-entity
// traits declare the setters drawables call; the others' operations come with
// the vectorizers.

#include "runtime/OdArray.h"
#include "runtime/OdCmEntityColor.h"
#include "runtime/OdGiInterfaceClass.h"

class OdDbStub;
class OdGeVector3d;
class OdGiLinetypeDash;
class OdGiTextStyleData;
class OdGiLineStyleModifiersData;
class OdGiMapper;

class OdGiDrawableTraits : public OdRxObject {
    OD_GI_DECLARE_SLOT(OdGiDrawableTraits)
    OD_GI_DECLARE_DESC()
};

// The traits of what is drawn next. Ids are object ids (null for none); a
// lineweight of -1 is by layer, -2 by block, -3 the default; a plot-style kind of
// 0 is by layer, 1 by block; a transparency is 32 bits, its top byte the method
// (0 by layer, 1 by block, 2 a value) and its low byte the alpha.
class OdGiSubEntityTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiSubEntityTraits)
    OD_GI_DECLARE_RXCLASS()

public:
    // An indexed colour (0 by block, 256 by layer).
    virtual void setColor(OdUInt16 color) = 0;
    virtual void setTrueColor(const OdCmEntityColor& color) = 0;
    virtual void setLayer(OdDbStub* layerId) = 0;
    virtual void setLineType(OdDbStub* lineTypeId) = 0;
    virtual void setSelectionMarker(OdInt32 marker) = 0;
    // 1 filled, 2 not filled.
    virtual void setFillType(OdInt32 fillType) = 0;
    // The normal of the plane fills lie in; null for none.
    virtual void setFillPlane(const OdGeVector3d* pNormal = nullptr) = 0;
    virtual void setLineWeight(OdInt32 lineWeight) = 0;
    virtual void setLineTypeScale(double lineTypeScale) = 0;
    virtual void setThickness(double thickness) = 0;
    virtual void setPlotStyleName(OdInt32 plotStyleNameType, OdDbStub* plotStyleNameId) = 0;
    virtual void setMaterial(OdDbStub* materialId) = 0;
    // Null for none; a mapper given is copied.
    virtual void setMapper(const OdGiMapper* pMapper) = 0;
    virtual void setVisualStyle(OdDbStub* visualStyleId) = 0;
    virtual void setTransparency(OdUInt32 transparency) = 0;
    virtual void setDrawFlags(OdUInt32 drawFlags) = 0;
    virtual void setSelectionGeom(bool bSelectionFlag) = 0;
    virtual void setShadowFlags(OdUInt32 shadowFlags) = 0;
    virtual void setSectionable(bool bSectionableFlag) = 0;
    virtual void setSelectionFlags(OdUInt8 selectionFlags) = 0;

    virtual OdUInt16 color() const = 0;
    virtual OdCmEntityColor trueColor() const = 0;
    virtual OdDbStub* layer() const = 0;
    virtual OdDbStub* lineType() const = 0;
    virtual OdInt32 fillType() const = 0;
    // False when there is no fill plane; else its normal.
    virtual bool fillPlane(OdGeVector3d& normal) = 0;
    virtual OdInt32 lineWeight() const = 0;
    virtual double lineTypeScale() const = 0;
    virtual double thickness() const = 0;
    virtual OdInt32 plotStyleNameType() const = 0;
    virtual OdDbStub* plotStyleNameId() const = 0;
    virtual OdDbStub* material() const = 0;
    virtual const OdGiMapper* mapper() const = 0;
    virtual OdDbStub* visualStyle() const = 0;
    virtual OdUInt32 transparency() const = 0;
    virtual OdUInt32 drawFlags() const = 0;
    virtual bool selectionGeom() const = 0;
    virtual OdUInt32 shadowFlags() const = 0;
    virtual bool sectionable() const = 0;
    virtual OdUInt8 selectionFlags() const = 0;

    virtual void setSecondaryTrueColor(const OdCmEntityColor& color) = 0;
    virtual OdCmEntityColor secondaryTrueColor() const = 0;
    // Null for none; modifiers given are copied.
    virtual void setLineStyleModifiers(const OdGiLineStyleModifiersData* pModifiers) = 0;
    virtual const OdGiLineStyleModifiersData* lineStyleModifiers() const = 0;
    // The two operations after the line-style modifiers: a query the vectorizer's
    // traits answer with 3 and a setter they ignore.
    virtual OdInt32 extraTraitsQuery() const { return 3; }
    virtual void setExtraTraits(OdInt32) {}
};

class OdGiLayerTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiLayerTraits)
    OD_GI_DECLARE_RXCLASS()
};

// What a linetype writes its pattern into: the dashes (elements of the pattern,
// declared by the graphics interface), the scale and the declared length of one
// repetition (0 for the sum of the dash lengths).
class OdGiLinetypeTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiLinetypeTraits)
    OD_GI_DECLARE_RXCLASS()

public:
    virtual double patternLength() = 0;
    virtual void dashes(OdArray<OdGiLinetypeDash>& dashes) = 0;
    virtual double scale() const = 0;
    virtual void setDashes(const OdArray<OdGiLinetypeDash>& dashes) = 0;
    virtual void setScale(double scale) = 0;
    virtual void setPatternLength(double length) = 0;
};

class OdGiMaterialColorRecord;
class OdGiMaterialMapRecord;

// What a material writes its properties into: the thirty members of the material
// traits record, in groups. Getters fill out arguments; setters copy in. By
// default nothing is kept (getters leave their arguments, numbers answer 0).
class OdGiMaterialTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiMaterialTraits)
    OD_GI_DECLARE_RXCLASS()

public:
    virtual void color1(OdGiMaterialColorRecord& color) const;
    virtual void color2(OdGiMaterialColorRecord& color, OdGiMaterialMapRecord& map) const;
    virtual void color3(OdGiMaterialColorRecord& color, OdGiMaterialMapRecord& map, double& value) const;
    virtual void map4(OdGiMaterialMapRecord& map) const;
    virtual void map5(double& value, OdGiMaterialMapRecord& map) const;
    virtual void map6(OdGiMaterialMapRecord& map) const;
    virtual void map7(double& value, OdGiMaterialMapRecord& map) const;
    virtual double real1() const;
    virtual double real2() const;
    virtual double real3() const;
    virtual OdInt32 integer1() const;
    virtual OdInt32 integer2() const;
    virtual OdInt32 integer3() const;
    virtual void setColor1(const OdGiMaterialColorRecord& color);
    virtual void setColor2(const OdGiMaterialColorRecord& color, const OdGiMaterialMapRecord& map);
    virtual void setColor3(const OdGiMaterialColorRecord& color, const OdGiMaterialMapRecord& map, double value);
    virtual void setMap4(const OdGiMaterialMapRecord& map);
    virtual void setMap5(double value, const OdGiMaterialMapRecord& map);
    virtual void setMap6(const OdGiMaterialMapRecord& map);
    virtual void setMap7(double value, const OdGiMaterialMapRecord& map);
    virtual void setReal1(double value);
    virtual void setReal2(double value);
    virtual void setReal3(double value);
    virtual void setInteger1(OdInt32 value);
    virtual void setInteger2(OdInt32 value);
    virtual void setInteger3(OdInt32 value);
    virtual void setReal4(double value);
    virtual double real4() const;
    virtual void setReal5(double value);
    virtual double real5() const;
    virtual void setReal6(double value);
    virtual double real6() const;
    virtual void setReal7(double value);
    virtual double real7() const;
    virtual void setSwitchValue(OdInt32 value);
    virtual bool switchValue() const;
    virtual void setInteger4(OdInt32 value);
    virtual OdInt32 integer4() const;
    virtual void setReal8(double value);
    virtual double real8() const;
    virtual void setMap8(const OdGiMaterialMapRecord& map, OdInt32 integer5, double real9);
    virtual void map8(OdGiMaterialMapRecord& map, OdInt32& integer5, double& real9) const;
    virtual void setInteger6(OdInt32 value);
    virtual OdInt32 integer6() const;
    virtual void setInteger7(OdInt32 value);
    virtual OdInt32 integer7() const;
};

// What a text style writes itself into.
class OdGiTextStyleTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiTextStyleTraits)
    OD_GI_DECLARE_RXCLASS()

public:
    virtual void textStyle(OdGiTextStyleData& style) const = 0;
    virtual void setTextStyle(const OdGiTextStyleData& style) = 0;
};

class OdGiToneOperatorParameters;

// What a viewport tells a view: its background, render environment, render
// settings and tone-operator parameters (ids are object ids, null for none).
// It is also a sub-entity traits object, so that a viewport can take the
// visual style through setVisualStyle. Its colour getter is the non-const
// color(); the const one stays the sub-entity colour index.
class OdGiViewportTraits : public OdGiSubEntityTraits {
    OD_GI_DECLARE_SLOT(OdGiViewportTraits)
    OD_GI_DECLARE_DESC()

public:
    using OdGiSubEntityTraits::color;
    using OdGiSubEntityTraits::setColor;

    virtual bool flag() const = 0;
    virtual void setFlag(bool bFlag) = 0;
    virtual OdInt32 intValue() const = 0;
    virtual void setIntValue(OdInt32 value) = 0;
    virtual void setColor(const OdCmEntityColor& color) = 0;
    virtual OdCmEntityColor color() = 0;
    virtual void setValue2(double value) = 0;
    virtual double value2() const = 0;
    virtual void setValue1(double value) = 0;
    virtual double value1() const = 0;
    virtual void setBackground(OdDbStub* backgroundId) = 0;
    virtual OdDbStub* background() const = 0;
    virtual void setRenderEnvironment(OdDbStub* renderEnvironmentId) = 0;
    virtual OdDbStub* renderEnvironment() const = 0;
    virtual void setRenderSettings(OdDbStub* renderSettingsId) = 0;
    virtual OdDbStub* renderSettings() const = 0;
    // Keeps a copy of the parameters (of the source's kind).
    virtual void setToneOperatorParameters(const OdGiToneOperatorParameters& params) = 0;
    // Copies the held parameters into params: all of them when both are of the
    // photographic kind, else the base values only.
    virtual void toneOperatorParameters(OdGiToneOperatorParameters& params) const = 0;
};

// Default bodies of the traits' queries. The colour query answers true-colour
// black (method 0xC2, RGB 0); the object query stores null in pResult and
// answers it.
OdCmEntityColor odGiDefaultColorQuery();
OdRxObject* odGiDefaultObjectQuery(OdRxObject*& pResult);
