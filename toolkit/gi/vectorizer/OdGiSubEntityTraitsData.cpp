/*
 * Copies traits records, manages the two heap blocks a record may own, and passes a record's
 * values to a traits object. The two ownership flags decide what may be freed: the setters and
 * deepCopyOwned set them for copies they made, and releaseOwned clears them as it frees. New
 * copies are made before old blocks go, so a failed allocation changes nothing. A record that
 * merely shares a block depends on the owner keeping it.
 */
#include "gi/vectorizer/OdGiSubEntityTraitsData.h"

#include "runtime/OdAlloc.h"
#include "runtime/OdGiDrawableTraits.h"
#include "runtime/OdError.h"

#include <new>

namespace {
// A private copy of a block on the toolkit heap; failure throws eOutOfMemory.
template <class TBlock>
TBlock* traitsBlockCopy(const TBlock& source)
{
    void* pMemory = odrxAlloc(sizeof(TBlock));
    if (!pMemory)
        throw OdError(eOutOfMemory);
    return new (pMemory) TBlock(source);
}

// Counterpart of traitsBlockCopy: the block was built in odrxAlloc memory, so it needs an explicit
// destructor call and odrxFree, not delete. Null is accepted.
template <class TBlock>
void traitsBlockFree(const TBlock* pBlock)
{
    if (pBlock) {
        pBlock->~TBlock();
        odrxFree(const_cast<TBlock*>(pBlock));
    }
}
}  // namespace

bool OdGiLineStyleModifiersData::isDifferent(const OdGiLineStyleModifiersData& other) const
{
    if (flags != other.flags)
        return true;
    for (int i = 0; i < 5; ++i) {
        // Exact comparison: 0.0 and -0.0 count as equal, while data holding a NaN differs even
        // from itself.
        if (!(values[i] == other.values[i]))
            return true;
    }
    return false;
}

// Only the colours need code here; the other defaults are the member initialisers in the class.
OdGiSubEntityTraitsData::OdGiSubEntityTraitsData()
{
    color.setColorMethod(OdCmEntityColor::kIndexSeven);
    secondaryColor.setColorMethod(OdCmEntityColor::kIndexSeven);
}

// The ownership flags are left out of the list so that they start false; copying them would make
// two records free the same block. A new trait field has to be added both here and in operator=.
OdGiSubEntityTraitsData::OdGiSubEntityTraitsData(const OdGiSubEntityTraitsData& source)
    : flags(source.flags),
      selectionBits(source.selectionBits),
      color(source.color),
      layer(source.layer),
      lineType(source.lineType),
      fillType(source.fillType),
      lineWeight(source.lineWeight),
      lineTypeScale(source.lineTypeScale),
      thickness(source.thickness),
      plotStyleNameType(source.plotStyleNameType),
      plotStyleNameId(source.plotStyleNameId),
      material(source.material),
      mapper(source.mapper),
      visualStyle(source.visualStyle),
      transparency(source.transparency),
      drawFlags(source.drawFlags),
      shadowFlags(source.shadowFlags),
      secondaryColor(source.secondaryColor),
      lineStyleModifiers(source.lineStyleModifiers)
{
}

// Say this record owns mapper A. If the source also points at A, A stays and remains owned here;
// if it points at B, A is freed and B is shared without being owned. The source's own flags are
// not touched.
OdGiSubEntityTraitsData& OdGiSubEntityTraitsData::operator=(const OdGiSubEntityTraitsData& source)
{
    if (this == &source)
        return *this;
    // A block this record owns is freed unless the source hands back the same one,
    // which then stays owned here.
    releaseOwned(source.mapper, source.lineStyleModifiers);
    flags = source.flags;
    selectionBits = source.selectionBits;
    color = source.color;
    layer = source.layer;
    lineType = source.lineType;
    fillType = source.fillType;
    lineWeight = source.lineWeight;
    lineTypeScale = source.lineTypeScale;
    thickness = source.thickness;
    plotStyleNameType = source.plotStyleNameType;
    plotStyleNameId = source.plotStyleNameId;
    material = source.material;
    mapper = source.mapper;
    visualStyle = source.visualStyle;
    transparency = source.transparency;
    drawFlags = source.drawFlags;
    shadowFlags = source.shadowFlags;
    secondaryColor = source.secondaryColor;
    lineStyleModifiers = source.lineStyleModifiers;
    return *this;
}

OdGiSubEntityTraitsData::~OdGiSubEntityTraitsData()
{
    releaseOwned(nullptr, nullptr);
}

// Frees an owned block unless it is the one to keep; shared blocks are left alone. The freed
// pointer is not reset, so a caller other than the destructor must assign both pointers straight
// afterwards. Passing null for both frees whatever is owned, since an ownership flag is set only
// along with a non-null pointer.
void OdGiSubEntityTraitsData::releaseOwned(const OdGiMapper* pKeepMapper,
                                           const OdGiLineStyleModifiersData* pKeepModifiers)
{
    if (m_bOwnsMapper && mapper != pKeepMapper) {
        traitsBlockFree(mapper);
        m_bOwnsMapper = false;
    }
    if (m_bOwnsModifiers && lineStyleModifiers != pKeepModifiers) {
        traitsBlockFree(lineStyleModifiers);
        m_bOwnsModifiers = false;
    }
}

void OdGiSubEntityTraitsData::deepCopyOwned()
{
    // Both copies are made before anything changes, so a failure leaves the record whole.
    const OdGiMapper* pNewMapper = mapper ? traitsBlockCopy(*mapper) : nullptr;
    const OdGiLineStyleModifiersData* pNewModifiers = nullptr;
    try {
        pNewModifiers = lineStyleModifiers ? traitsBlockCopy(*lineStyleModifiers) : nullptr;
    } catch (...) {
        // The mapper copy does not belong to the record yet, so nothing else would free it.
        traitsBlockFree(pNewMapper);
        throw;
    }
    // The old blocks were the sources of the copies, so they can go only now.
    releaseOwned(nullptr, nullptr);
    mapper = pNewMapper;
    lineStyleModifiers = pNewModifiers;
    m_bOwnsMapper = pNewMapper != nullptr;
    m_bOwnsModifiers = pNewModifiers != nullptr;
}

void OdGiSubEntityTraitsData::setMapper(const OdGiMapper* pMapper)
{
    // Copied before the old block goes: pMapper may be that block.
    const OdGiMapper* pNew = pMapper ? traitsBlockCopy(*pMapper) : nullptr;
    // A shared mapper is just dropped, because freeing it is its owner's business.
    if (m_bOwnsMapper)
        traitsBlockFree(mapper);
    mapper = pNew;
    m_bOwnsMapper = pNew != nullptr;
}

void OdGiSubEntityTraitsData::setLineStyleModifiers(const OdGiLineStyleModifiersData* pModifiers)
{
    // Copied first for the same reason as in setMapper: the argument may be the block about to be
    // freed.
    const OdGiLineStyleModifiersData* pNew = pModifiers ? traitsBlockCopy(*pModifiers) : nullptr;
    if (m_bOwnsModifiers)
        traitsBlockFree(lineStyleModifiers);
    lineStyleModifiers = pNew;
    m_bOwnsModifiers = pNew != nullptr;
}

void OdGiSubEntityTraitsData::setSectionableBit(bool bOn)
{
    // Changes bit 0x200 alone: 0x0105 becomes 0x0305 when switched on, and 0x0105 again when
    // switched off. The operators work on int, hence the cast back to 16 bits.
    selectionBits = OdUInt16(bOn ? (selectionBits | kSectionableBit) : (selectionBits & ~kSectionableBit));
}

void OdGiSubEntityTraitsData::setSelectionGeomBit(bool bOn)
{
    selectionBits = OdUInt16(bOn ? (selectionBits | kSelectionGeomBit) : (selectionBits & ~kSelectionGeomBit));
}

// The record's flags word is not passed on, so its hidden bits do not reach the target through
// this call.
void odgiApplyTraits(OdGiSubEntityTraits& into, const OdGiSubEntityTraitsData& traits, OdGiTraitsThickness thickness)
{
    into.setTrueColor(traits.color);
    into.setFillType(traits.fillType);
    into.setLayer(traits.layer);
    into.setLineType(traits.lineType);
    into.setLineTypeScale(traits.lineTypeScale);
    into.setLineWeight(traits.lineWeight);
    into.setPlotStyleName(traits.plotStyleNameType, traits.plotStyleNameId);
    into.setMaterial(traits.material);
    if (thickness == OdGiTraitsThickness::kApplied)
        into.setThickness(traits.thickness);
    into.setMapper(traits.mapper);
    into.setVisualStyle(traits.visualStyle);
    into.setTransparency(traits.transparency);
    into.setDrawFlags(traits.drawFlags);
    // selectionBits is split over three setters: 0x0305 gives selection geometry on, sectionable
    // on and selection flags 0x05.
    into.setSelectionGeom((traits.selectionBits & OdGiSubEntityTraitsData::kSelectionGeomBit) != 0);
    into.setShadowFlags(traits.shadowFlags);
    into.setSectionable((traits.selectionBits & OdGiSubEntityTraitsData::kSectionableBit) != 0);
    into.setSelectionFlags(OdUInt8(traits.selectionBits & OdGiSubEntityTraitsData::kSelectionFlagsMask));
    into.setSecondaryTrueColor(traits.secondaryColor);
    into.setLineStyleModifiers(traits.lineStyleModifiers);
}
