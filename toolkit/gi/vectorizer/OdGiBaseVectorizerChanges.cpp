// The base vectorizer's traits tracking: the sub-entity traits setters, the
// effective traits and the attribute pass.

#include "gi/vectorizer/OdGiBaseVectorizer.h"
#include "runtime/OdGiDrawable.h"

namespace {

// Draw-flag bits whose change does not call for a new resolution.
constexpr OdUInt32 kUntrackedDrawFlags = 0x90000;
// What a previous drawable's draw flags are reduced to by the next attribute pass.
constexpr OdUInt32 kKeptDrawFlags = 0x2F00A0;
// The fill type setAttributes() puts back before the next drawable sets its own. The default
// record used for a full reset holds the same value.
constexpr OdInt32 kNoFill = 2;

} // namespace

// Marks pile up in m_traitsChanged until effectiveTraits() consumes them. Passing false withdraws
// only the named bits and leaves other pending marks alone.
void OdGiBaseVectorizer::setTraitsChanged(OdUInt32 mask, bool bChanged)
{
    if (bChanged)
        m_traitsChanged |= mask;
    else
        m_traitsChanged &= ~mask;
}

void OdGiBaseVectorizer::setColor(OdUInt16 color)
{
    // A true colour can map to the very index asked for, so the method is tested as well;
    // comparing indices alone would leave the true colour in place.
    if (m_traits.color.colorMethod() == OdCmEntityColor::kTrueColor || m_traits.color.colorIndex() != color) {
        setTraitsChanged(kColorChanged, true);
        m_traits.color.setColorIndex(OdInt16(color));
    }
}

void OdGiBaseVectorizer::setTrueColor(const OdCmEntityColor& color)
{
    if (m_traits.color.color() != color.color()) {
        setTraitsChanged(kColorChanged, true);
        m_traits.color = color;
    }
}

void OdGiBaseVectorizer::setLayer(OdDbStub* layerId)
{
    if (m_traits.layer != layerId) {
        setTraitsChanged(kLayerChanged, true);
        m_traits.layer = layerId;
    }
}

void OdGiBaseVectorizer::setLineType(OdDbStub* lineTypeId)
{
    if (m_traits.lineType != lineTypeId) {
        setTraitsChanged(kLineTypeChanged, true);
        m_traits.lineType = lineTypeId;
    }
}

void OdGiBaseVectorizer::setFillType(OdInt32 fillType)
{
    if (m_traits.fillType != fillType) {
        setTraitsChanged(kFillTypeChanged, true);
        m_traits.fillType = fillType;
    }
}

void OdGiBaseVectorizer::setLineWeight(OdInt32 lineWeight)
{
    if (m_traits.lineWeight != lineWeight) {
        setTraitsChanged(kLineWeightChanged, true);
        m_traits.lineWeight = lineWeight;
    }
}

void OdGiBaseVectorizer::setLineTypeScale(double lineTypeScale)
{
    // An unordered pair (a NaN) counts as a change.
    if (!(m_traits.lineTypeScale == lineTypeScale)) {
        setTraitsChanged(kLineTypeScaleChanged, true);
        m_traits.lineTypeScale = lineTypeScale;
    }
}

void OdGiBaseVectorizer::setThickness(double thickness)
{
    // The negated equality works as in setLineTypeScale(): a NaN thickness is marked on each call,
    // even when a NaN is already stored.
    if (!(m_traits.thickness == thickness)) {
        setTraitsChanged(kThicknessChanged, true);
        m_traits.thickness = thickness;
    }
}

void OdGiBaseVectorizer::setPlotStyleName(OdInt32 plotStyleNameType, OdDbStub* plotStyleNameId)
{
    // Type and id share one change bit and are stored as a pair, so a difference in either
    // rewrites both.
    if (m_traits.plotStyleNameType != plotStyleNameType || m_traits.plotStyleNameId != plotStyleNameId) {
        setTraitsChanged(kPlotStyleChanged, true);
        m_traits.plotStyleNameType = plotStyleNameType;
        m_traits.plotStyleNameId = plotStyleNameId;
    }
}

void OdGiBaseVectorizer::setMaterial(OdDbStub* materialId)
{
    if (m_traits.material != materialId) {
        setTraitsChanged(kMaterialChanged, true);
        m_traits.material = materialId;
    }
}

void OdGiBaseVectorizer::setMapper(const OdGiMapper* pMapper)
{
    // The comparison has to come before the copy below. The old pointer may be m_pCurrentMapper
    // itself, and once that object is overwritten the old and new contents would look equal. Null
    // to null is no change; null to non-null, or back, is one.
    const OdGiMapper* pOld = m_traits.mapper;
    const bool bChanged = (pOld == nullptr) != (pMapper == nullptr) || (pOld && pMapper && pOld->isDifferent(*pMapper));
    if (bChanged)
        setTraitsChanged(kMapperChanged, true);
    // The caller's mapper lives only for the call.
    if (pMapper) {
        // A caller may hand back the vectorizer's own mapper, which then needs no copy onto
        // itself.
        if (pMapper != m_pCurrentMapper)
            *m_pCurrentMapper = *pMapper;
        m_traits.mapper = m_pCurrentMapper;
    } else {
        m_traits.mapper = nullptr;
    }
}

void OdGiBaseVectorizer::setVisualStyle(OdDbStub* visualStyleId)
{
    if (m_traits.visualStyle != visualStyleId) {
        setTraitsChanged(kVisualStyleChanged, true);
        m_traits.visualStyle = visualStyleId;
    }
}

void OdGiBaseVectorizer::setTransparency(OdUInt32 transparency)
{
    if (m_traits.transparency != transparency) {
        setTraitsChanged(kTransparencyChanged, true);
        m_traits.transparency = transparency;
    }
}

void OdGiBaseVectorizer::setDrawFlags(OdUInt32 drawFlags)
{
    // The XOR leaves just the bits that differ. Going from 0 to 0x90000 differs only in untracked
    // bits, so the value is stored without a mark; going from 0 to 0x90001 also differs in 0x1 and
    // is marked.
    const OdUInt32 difference = m_traits.drawFlags ^ drawFlags;
    if (!difference)
        return;
    if (difference & ~kUntrackedDrawFlags)
        setTraitsChanged(kDrawFlagsChanged, true);
    m_traits.drawFlags = drawFlags;
}

void OdGiBaseVectorizer::setSelectionGeom(bool bSelectionFlag)
{
    // selectionBits packs three separately tracked traits: this bit, the sectionable bit and the
    // selection flags. Each setter compares only its own part, so a change in one does not mark
    // the others.
    const bool bOld = (m_traits.selectionBits & OdGiSubEntityTraitsData::kSelectionGeomBit) != 0;
    if (bOld != bSelectionFlag) {
        setTraitsChanged(kSelectionGeomChanged, true);
        m_traits.setSelectionGeomBit(bSelectionFlag);
    }
}

void OdGiBaseVectorizer::setShadowFlags(OdUInt32 shadowFlags)
{
    if (m_traits.shadowFlags != shadowFlags) {
        setTraitsChanged(kShadowFlagsChanged, true);
        m_traits.shadowFlags = shadowFlags;
    }
}

void OdGiBaseVectorizer::setSectionable(bool bSectionableFlag)
{
    const bool bOld = (m_traits.selectionBits & OdGiSubEntityTraitsData::kSectionableBit) != 0;
    if (bOld != bSectionableFlag) {
        setTraitsChanged(kSectionableChanged, true);
        m_traits.setSectionableBit(bSectionableFlag);
    }
}

void OdGiBaseVectorizer::setSelectionFlags(OdUInt8 selectionFlags)
{
    if ((m_traits.selectionBits & OdGiSubEntityTraitsData::kSelectionFlagsMask) != selectionFlags) {
        setTraitsChanged(kSelectionFlagsChanged, true);
        // The qualified call reaches the base class's setter, which does the storing; an
        // unqualified call would enter this method again.
        OdGiWorldDrawImpl::setSelectionFlags(selectionFlags);
    }
}

void OdGiBaseVectorizer::setSecondaryTrueColor(const OdCmEntityColor& color)
{
    if (m_traits.secondaryColor.color() != color.color()) {
        setTraitsChanged(kSecondaryColorChanged, true);
        m_traits.secondaryColor = color;
    }
}

void OdGiBaseVectorizer::setLineStyleModifiers(const OdGiLineStyleModifiersData* pModifiers)
{
    // Same scheme as setMapper(): compare first, then copy into the vectorizer's own object,
    // because the old pointer may refer to that object.
    const OdGiLineStyleModifiersData* pOld = m_traits.lineStyleModifiers;
    const bool bChanged =
        (pOld == nullptr) != (pModifiers == nullptr) || (pOld && pModifiers && pOld->isDifferent(*pModifiers));
    if (bChanged)
        setTraitsChanged(kLineStyleModifiersChanged, true);
    if (pModifiers) {
        if (pModifiers != m_pCurrentLineStyleModifiers)
            *m_pCurrentLineStyleModifiers = *pModifiers;
        m_traits.lineStyleModifiers = m_pCurrentLineStyleModifiers;
    } else {
        m_traits.lineStyleModifiers = nullptr;
    }
}

void OdGiBaseVectorizer::setSelectionMarker(OdInt32 marker)
{
    // While markers are assigned automatically, a caller's marker is dropped without any effect.
    if (m_vectorizeFlags & kAutoSelectionMarkers)
        return;
    // Setting the current marker again replaces nothing; it only brings the previous marker level
    // with it.
    if (marker == m_selectionMarker)
        m_previousSelectionMarker = marker;
    else
        replaceSelectionMarker(marker);
}

void OdGiBaseVectorizer::setFillPlane(const OdGeVector3d*) {}

// Fill planes are not kept: the setter ignores its argument, and this getter reports that there is
// none and leaves the output untouched.
bool OdGiBaseVectorizer::fillPlane(OdGeVector3d&)
{
    return false;
}

void OdGiBaseVectorizer::setEffectiveTraits(const OdGiSubEntityTraitsData& traits, OdInt32 selectionMarker)
{
    odgiApplyTraits(*this, traits, OdGiTraitsThickness::kApplied);
    setSelectionMarker(selectionMarker);
    // Resolving right away means that no tracked trait change is still pending when the method
    // returns.
    effectiveTraits();
}

// Resolves lazily: nothing pending returns the cached record, changes confined to kCopiedTraits
// copy single fields, and anything else rebuilds the record. The reference is to a member, so a
// later call can change what it shows.
const OdGiSubEntityTraitsData& OdGiBaseVectorizer::effectiveTraits() const
{
    const OdUInt32 changed = m_traitsChanged & kAllTraitsChanged;
    if (!changed)
        return m_effectiveTraits;
    // One bit outside kCopiedTraits is enough for the full route. It starts from a fresh copy of
    // m_traits, so results of the previous resolution do not carry over.
    if (changed & ~kCopiedTraits) {
        m_effectiveTraits = m_traits;
        // Resolution loads layers and classifies materials: caches of the
        // vectorizer, not its observable state.
        const_cast<OdGiBaseVectorizer*>(this)->affectTraits(m_pByBlockTraits, m_effectiveTraits);
    }
    else {
        if (changed & kDrawFlagsChanged)
            m_effectiveTraits.drawFlags = m_traits.drawFlags;
        if (changed & kSelectionGeomChanged)
            m_effectiveTraits.setSelectionGeomBit((m_traits.selectionBits & OdGiSubEntityTraitsData::kSelectionGeomBit) != 0);
        if (changed & kShadowFlagsChanged)
            m_effectiveTraits.shadowFlags = m_traits.shadowFlags;
        if (changed & kSectionableChanged)
            m_effectiveTraits.setSectionableBit((m_traits.selectionBits & OdGiSubEntityTraitsData::kSectionableBit) != 0);
        // Only the flag part is replaced; the other two traits in selectionBits have their own
        // change bits and are handled above.
        if (changed & kSelectionFlagsChanged)
            m_effectiveTraits.selectionBits =
                OdUInt16((m_effectiveTraits.selectionBits & ~OdGiSubEntityTraitsData::kSelectionFlagsMask) |
                         (m_traits.selectionBits & OdGiSubEntityTraitsData::kSelectionFlagsMask));
    }
    m_traitsChanged = 0;
    return m_effectiveTraits;
}

// Prepares the traits for the next drawable, then lets it apply its own, and returns the flags it
// reports. pDrawable must not be null. A pending reset is used up by one pass; otherwise only the
// fields below are restored, and layer, colour or lineweight carry over.
OdUInt32 OdGiBaseVectorizer::setAttributes(const OdGiDrawable* pDrawable)
{
    if (m_bResetTraitsPending) {
        m_bResetTraitsPending = false;
        m_traits = odgiDefaultTraits();
        setAllTraitsChanged();
    }
    else {
        // All three traits in selectionBits are zeroed at once, so all three bits are marked.
        if (m_traits.selectionBits != 0) {
            m_traits.selectionBits = 0;
            setTraitsChanged(kSelectionGeomChanged | kSectionableChanged | kSelectionFlagsChanged, true);
        }
        // Draw flags of 0x200001 become 0x200000 here, as 0x1 is not among the kept bits. If only
        // kept bits are set, nothing changes and nothing is marked.
        if (m_traits.drawFlags & ~kKeptDrawFlags) {
            m_traits.drawFlags &= kKeptDrawFlags;
            setTraitsChanged(kDrawFlagsChanged, true);
        }
        if (m_traits.fillType != kNoFill) {
            m_traits.fillType = kNoFill;
            setTraitsChanged(kFillTypeChanged, true);
        }
        if (m_traits.lineStyleModifiers) {
            m_traits.lineStyleModifiers = nullptr;
            setTraitsChanged(kLineStyleModifiersChanged, true);
        }
        // Only the id is dropped; plotStyleNameType keeps its value.
        if (m_traits.plotStyleNameId) {
            m_traits.plotStyleNameId = nullptr;
            setTraitsChanged(kPlotStyleChanged, true);
        }
    }
    // This has to come last, or the clean-up above would wipe what the drawable has just set.
    return pDrawable->applyTraits(static_cast<OdGiSubEntityTraits*>(this));
}

bool OdGiBaseVectorizer::needsDrawing(OdUInt32 drawableFlags) const
{
    const OdGiSubEntityTraitsData& traits = effectiveTraits();
    if ((drawableFlags & kDrawableOnlyWithOutlines) && !(m_vectorizeFlags & kDrawBoundaryOutlines))
        return false;
    // Tested ahead of the exemptions below, so no drawable flag can bring back something hidden in
    // this second way.
    if (!(m_vectorizeFlags & kShowHiddenSecond) && (traits.flags & OdGiSubEntityTraitsData::kHiddenSecond))
        return false;
    if (m_vectorizeFlags & kShowHidden)
        return true;
    // Either exempt bit normally gets a hidden drawable drawn. With kBlockExemptOnlyByFlag2 and
    // the whole block mask present, only kDrawableHiddenExempt counts: flags 0x85 stay hidden,
    // while 0x87 has the extra 0x2 and is drawn.
    const OdUInt32 exemptMask = (m_vectorizeFlags & kBlockExemptOnlyByFlag2) &&
                                        (drawableFlags & kDrawableBlockMask) == kDrawableBlockMask
                                    ? kDrawableHiddenExempt
                                    : kDrawableHiddenExempt | kDrawableBlock;
    if (drawableFlags & exemptMask)
        return true;
    return !(traits.flags & OdGiSubEntityTraitsData::kHidden);
}
