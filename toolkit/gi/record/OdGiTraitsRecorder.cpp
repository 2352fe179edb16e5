/*
 * Works out what has to be written so that replay reaches the new traits, and plays back the
 * complete records. recordTraits drives it: changedMask gathers differing fields, pending
 * overrides and the fill plane into one bit mask, and the number of bits picks separate records or
 * a complete one. The virtual append methods then bind the records to the context's current traits
 * or to the by-block object. The recorded copy has to move with each record written, because the
 * next comparison is made against it.
 */
#include "gi/record/OdGiTraitsRecorder.h"

#include "gi/conveyor/OdGiEdgeData.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/conveyor/OdGiVertexData.h"
#include "gi/record/OdGiMetafiler.h"

#include <bit>
#include <cmath>

namespace {

// Counts mask bits, not fields. A new layer, a new colour and seven other changes make eight bits,
// because the layer takes over the colour bit, so they still go out separately.
constexpr OdUInt32 kCompleteFrom = 9;

template <class TTrait>
void orIfDiffers(OdUInt32& mask, const OdGiSubEntityTraitsData& a, const OdGiSubEntityTraitsData& b)
{
    if (TTrait::differs(a, b))
        mask |= TTrait::kBit;
}

template <class... TTraits>
OdUInt32 differingTraits(const OdGiSubEntityTraitsData& a, const OdGiSubEntityTraitsData& b)
{
    // Each listed trait adds its own bit: a new colour and lineweight give 0x1 | 0x10 = 0x11. The
    // fill plane is not in the list and is added by changedMask.
    OdUInt32 mask = 0;
    (orIfDiffers<TTraits>(mask, a, b), ...);
    return mask;
}

}  // namespace

void odgiCopyTraitsOwned(OdGiSubEntityTraitsData& target, const OdGiSubEntityTraitsData& source)
{
    if (&target == &source)
        return;
    // Copies of the source's blocks come first, so a source sharing target's
    // own blocks is copied before they go.
    OdGiSubEntityTraitsData copy(source);
    copy.deepCopyOwned();
    target = copy;
    // The second deep copy makes target independent of the local, which ends with this function.
    target.deepCopyOwned();
}

RecTraits::RecTraits(const OdGiSubEntityTraitsData& traits)
{
    // The recorder passes its working copy, which later recordings overwrite, so the record needs
    // blocks of its own.
    odgiCopyTraitsOwned(m_traits, traits);
}

void RecTraits::play(OdGiConveyorGeometry&, OdGiConveyorContext& context) const
{
    // Thickness stays as the context has it, since a thickness change is not compared and would
    // not be recorded. The notification follows once the whole set is in place.
    odgiApplyTraits(context.subEntityTraits(), m_traits, OdGiTraitsThickness::kKept);
    context.onTraitsModified();
}

OdUInt32 OdGiTraitsRecorderBase::changedMask(const OdGiSubEntityTraitsData& traits, OdGiSubEntityTraits* pCurrent)
{
    // Pending bits count even when the values are equal: the geometry's own data will have changed
    // those traits on replay, so they must be written again. A pending 0x1 with an unchanged
    // colour still yields a colour record.
    OdUInt32 mask = m_pendingMask | differingTraits<OD_GI_RECORDED_TRAITS>(traits, copy());
    // The layer record carries the colour.
    if (OdGiTraitsRecording::Layer::differs(traits, copy()))
        mask = (mask & ~OdGiTraitsRecording::TrueColor::kBit) | OdGiTraitsRecording::Layer::kBit;
    // This also stores the plane it sees, so a second call with the same traits no longer reports
    // it; recordTraits calls once and reuses the mask.
    if (pCurrent && updateFillPlane(*pCurrent))
        mask |= OdGiTraitsRecording::kFillPlaneBit;
    return mask;
}

bool OdGiTraitsRecorderBase::updateFillPlane(OdGiSubEntityTraits& current)
{
    OdGeVector3d normal(0, 0, 0);
    const bool has = current.fillPlane(normal);
    if (has == m_hasFillPlane) {
        if (!has)
            return false;
        // The stored normal moves only when a change is reported, so small steps add up against
        // the same base until they pass the tolerance. A NaN component fails the test and counts
        // as a change.
        const double tolerance = OdGeContext::gTol.equalPoint();
        if (std::fabs(normal.x - m_fillPlane.x) <= tolerance && std::fabs(normal.y - m_fillPlane.y) <= tolerance &&
            std::fabs(normal.z - m_fillPlane.z) <= tolerance)
            return false;
    }
    m_hasFillPlane = has;
    m_fillPlane = normal;
    return true;
}

OdUInt32 OdGiTraitsRecorderBase::setDataOverrides(const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                                                  const OdGiVertexData* pVertexData)
{
    OdUInt32 mask = 0;
    if (pEdgeData) {
        if (pEdgeData->colors || pEdgeData->trueColors)
            mask |= 0x1;
        if (pEdgeData->layerIds)
            mask |= 0x4;
        if (pEdgeData->lineTypeIds)
            mask |= 0x8;
    }
    if (pFaceData) {
        if (pFaceData->colors || pFaceData->trueColors)
            mask |= 0x1;
        if (pFaceData->layerIds)
            mask |= 0x4;
        if (pFaceData->materialIds)
            mask |= 0x40;
        if (pFaceData->mappers)
            mask |= 0x80;
        if (pFaceData->transparencies)
            mask |= 0x200;
    }
    if (pVertexData && pVertexData->trueColors)
        mask |= 0x1;
    // Replaces the earlier mask instead of adding to it, so three null arguments clear it. Edge
    // colours with face materials give 0x1 | 0x40 = 0x41, which stays until a recording is
    // written.
    m_pendingMask = mask;
    return mask;
}

bool OdGiTraitsRecorderBase::recordTraits(OdGiMetafiler& metafiler, const OdGiSubEntityTraitsData& traits,
                                          OdGiSubEntityTraits* pCurrent)
{
    // While disabled, the copy and the pending mask stay as they are, so recording later resumes
    // from the last state written.
    if (!m_enabled)
        return false;
    OdUInt32 mask = 0;
    if (m_hasRecorded) {
        mask = changedMask(traits, pCurrent);
        if (!mask)
            return false;
        if (OdUInt32(std::popcount(mask)) < kCompleteFrom) {
            appendTraitRecords(metafiler, traits, mask);
            if (pCurrent && (mask & OdGiTraitsRecording::kFillPlaneBit)) {
                OdGeVector3d normal;
                // The mask only says that the plane changed, so the normal is asked for again;
                // null records that there is none.
                appendFillPlane(metafiler, pCurrent->fillPlane(normal) ? &normal : nullptr);
            }
            m_pendingMask = 0;
            return true;
        }
    } else if (pCurrent && updateFillPlane(*pCurrent)) {
        mask = OdGiTraitsRecording::kFillPlaneBit;
    }
    // Must come before appendComplete, which builds its record from the copy and not from traits.
    odgiCopyTraitsOwned(copy(), traits);
    // Written ahead of the complete record, so that on sub-entity replay the closing notification
    // comes after the plane is set.
    if (pCurrent && (mask & OdGiTraitsRecording::kFillPlaneBit)) {
        OdGeVector3d normal;
        appendFillPlane(metafiler, pCurrent->fillPlane(normal) ? &normal : nullptr);
    }
    appendComplete(metafiler);
    m_pendingMask = 0;
    m_hasRecorded = true;
    return true;
}

template <class TTarget, class... TTraits>
void OdGiTraitsRecorderBase::appendEach(OdGiMetafiler& metafiler, const OdGiSubEntityTraitsData& traits,
                                        OdUInt32 mask, OdRxObject* pKeep)
{
    // The fill plane counts too: a change that includes it ends in no TM record.
    int left = std::popcount(mask);
    // The null pointer argument only carries the trait type, which lets one lambda serve the whole
    // list.
    const auto appendOne = [&]<class TTrait>(TTrait*) {
        if (!(mask & TTrait::kBit))
            return;
        // With mask 0x11 the colour is written while left is 2 and the lineweight as TM when it is
        // 1. With 0x8001 the colour is written at 2, and the plane's share keeps it from being TM.
        if (left == 1)
            metafiler.addRecord(new OdGiTraitsRecording::TraitRecord<TTarget, TTrait, true>(traits, pKeep));
        else
            metafiler.addRecord(new OdGiTraitsRecording::TraitRecord<TTarget, TTrait, false>(traits, pKeep));
        // Only the written trait moves into the copy. The layer's store takes the colour along,
        // which is why changedMask can drop the colour bit.
        TTrait::store(copy(), traits);
        --left;
    };
    (appendOne(static_cast<TTraits*>(nullptr)), ...);
}

void OdGiTraitsRecorderForSubEntityTraits::appendTraitRecords(OdGiMetafiler& metafiler,
                                                              const OdGiSubEntityTraitsData& traits, OdUInt32 mask)
{
    appendEach<OdGiTraitsRecording::SubEntityTarget, OD_GI_RECORDED_TRAITS>(metafiler, traits, mask, nullptr);
}

void OdGiTraitsRecorderForSubEntityTraits::appendFillPlane(OdGiMetafiler& metafiler, const OdGeVector3d* pNormal)
{
    metafiler.addRecord(new RecTraitsSubFillPlane(pNormal));
}

void OdGiTraitsRecorderForSubEntityTraits::appendComplete(OdGiMetafiler& metafiler)
{
    metafiler.addRecord(new RecTraits(m_copy));
}

void OdGiTraitsRecorderForByBlockTraits::appendTraitRecords(OdGiMetafiler& metafiler,
                                                            const OdGiSubEntityTraitsData& traits, OdUInt32 mask)
{
    // The by-block object lives inside this recorder, so each record is given the recorder to
    // hold. TM makes no difference here, because this target does not notify.
    appendEach<OdGiTraitsRecording::ByBlockTarget, OD_GI_RECORDED_TRAITS>(metafiler, traits, mask, this);
}

void OdGiTraitsRecorderForByBlockTraits::appendFillPlane(OdGiMetafiler& metafiler, const OdGeVector3d* pNormal)
{
    metafiler.addRecord(new RecTraitsSubFillPlane(pNormal));
}

void OdGiTraitsRecorderForByBlockTraits::appendComplete(OdGiMetafiler& metafiler)
{
    metafiler.addRecord(new RecByLayerTraits(*this, m_traitsObject.data()));
}

OdGiTraitsRecorderForByBlockTraits::RecByLayerTraits::RecByLayerTraits(OdGiTraitsRecorderForByBlockTraits& recorder,
                                                                       const OdGiSubEntityTraitsData& traits)
    : m_pRecorder(&recorder)
{
    odgiCopyTraitsOwned(m_traits, traits);
}

void OdGiTraitsRecorderForByBlockTraits::RecByLayerTraits::play(OdGiConveyorGeometry&,
                                                                OdGiConveyorContext& context) const
{
    OdGiSubEntityTraitsForData& target = m_pRecorder->traitsObject();
    // The values are filled in before the context receives the object. Later by-block trait
    // records reach it through the context, and do nothing if no by-block object is set.
    odgiCopyTraitsOwned(target.data(), m_traits);
    context.setByBlockTraitsObject(&target, &target.data());
}
