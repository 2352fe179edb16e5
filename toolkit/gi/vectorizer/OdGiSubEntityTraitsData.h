#pragma once
// OdGiSubEntityTraitsData: one complete set of drawing traits as a value record
// (colour, layer, linetype, fill, lineweight, scales, plot style, material, mapper,
// visual style, transparency, flags). Ids are object ids, null for none.
//
// Ownership of the two blocks (mapper, line-style modifiers): a plain copy shares
// its source's blocks without owning them. A record owns a block only when it made
// it itself (deepCopyOwned, setMapper); it frees only the blocks it owns, when it
// replaces them and when it is destroyed. Allocation failure throws OdError
// eOutOfMemory and leaves the record as it was.
//
// OdGiLineStyleModifiersData: line-style modifiers (a flag word and five values).

#include "gi/material/OdGiMapper.h"
#include "runtime/OdCmEntityColor.h"

class OdDbStub;

class OdGiLineStyleModifiersData {
public:
    OdUInt32 flags = 0;
    double values[5] = {1.0, 1.0, 0.0, 0.0, 0.0};

    // True when the flag words differ or any value differs by exact comparison (an
    // unordered pair, as with a NaN, counts as different).
    bool isDifferent(const OdGiLineStyleModifiersData& other) const;
};

class OdGiSubEntityTraitsData {
public:
    // Bits of flags.
    enum : OdUInt16 {
        kHidden = 0x1,        // hidden unless the vectorizer shows hidden geometry
        kHiddenSecond = 0x2,  // hidden unless it shows the second kind of hidden geometry
    };
    // Bits of selectionBits above the selection flags of the low byte.
    enum : OdUInt16 {
        kSelectionFlagsMask = 0x00FF,
        kSelectionGeomBit = 0x0100,
        kSectionableBit = 0x0200,
    };

    // Indexed colour 7 for both colours, fill type 2, plot-style kind 2, scales 1,
    // thickness 0, transparency 0x020000FF (method 2, opaque), everything else
    // zero or null.
    OdGiSubEntityTraitsData();
    // Shares the source's blocks, owning none.
    OdGiSubEntityTraitsData(const OdGiSubEntityTraitsData& source);
    OdGiSubEntityTraitsData& operator=(const OdGiSubEntityTraitsData& source);
    ~OdGiSubEntityTraitsData();

    // Replaces both block pointers by private copies of the blocks (null stays null).
    void deepCopyOwned();
    // Replaces the mapper by a private copy of pMapper, or by none for null.
    void setMapper(const OdGiMapper* pMapper);
    // Replaces the line-style modifiers by a private copy, or by none for null.
    void setLineStyleModifiers(const OdGiLineStyleModifiersData* pModifiers);
    void setSectionableBit(bool bOn);
    void setSelectionGeomBit(bool bOn);

    bool ownsMapper() const { return m_bOwnsMapper; }
    bool ownsLineStyleModifiers() const { return m_bOwnsModifiers; }

    OdUInt16 flags = 0;
    // Low byte: the selection flags; 0x100 selection geometry; 0x200 sectionable.
    OdUInt16 selectionBits = 0;
    OdCmEntityColor color;
    OdDbStub* layer = nullptr;
    OdDbStub* lineType = nullptr;
    OdInt32 fillType = 2;
    // -1 by layer, -2 by block, -3 the default.
    OdInt32 lineWeight = 0;
    double lineTypeScale = 1.0;
    double thickness = 0.0;
    // 0 by layer, 1 by block.
    OdInt32 plotStyleNameType = 2;
    OdDbStub* plotStyleNameId = nullptr;
    OdDbStub* material = nullptr;
    const OdGiMapper* mapper = nullptr;
    OdDbStub* visualStyle = nullptr;
    // Top byte the method (0 by layer, 1 by block, 2 a value), low byte the alpha.
    OdUInt32 transparency = 0x020000FF;
    OdUInt32 drawFlags = 0;
    OdUInt32 shadowFlags = 0;
    OdCmEntityColor secondaryColor;
    const OdGiLineStyleModifiersData* lineStyleModifiers = nullptr;

private:
    void releaseOwned(const OdGiMapper* pKeepMapper, const OdGiLineStyleModifiersData* pKeepModifiers);

    bool m_bOwnsMapper = false;
    bool m_bOwnsModifiers = false;
};

// The record every vectorizer starts from (the defaults above), a static of the
// graphics interface.
const OdGiSubEntityTraitsData& odgiDefaultTraits();

class OdGiSubEntityTraits;

// Whether applying a record sets the thickness too. Thickness is not a recorded
// trait: a recording's replay leaves the target's own thickness in force.
enum class OdGiTraitsThickness { kApplied, kKept };

// Sets every trait of traits on into through its setters, in the order the
// recordings replay them (line type before its scale); the fill plane and the
// selection marker are not in the record and are left to the caller.
void odgiApplyTraits(OdGiSubEntityTraits& into, const OdGiSubEntityTraitsData& traits,
                     OdGiTraitsThickness thickness);
