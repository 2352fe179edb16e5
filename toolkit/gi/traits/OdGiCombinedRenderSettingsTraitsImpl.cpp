/*
 * Routes an interface request to one of the two renderer sides and notes in the shared record
 * which side answered. queryExtension is the core: it tries the plain settings interface, then the
 * first renderer, then the second, and writes the outcome to queriedInterfaces through m_pRecord.
 * The record's copy and comparison include that note, so two reads with equal settings still
 * differ when different interfaces were asked for.
 */
#include "gi/traits/OdGiCombinedRenderSettingsTraitsImpl.h"

#include "runtime/OdError.h"

OdGiCombinedRenderSettingsTraitsData& OdGiCombinedRenderSettingsTraitsData::operator=(
    const OdGiCombinedRenderSettingsTraitsData& other)
{
    OdGiMentalRayRenderSettingsTraitsData::operator=(other);
    OdGiRapidRTRenderSettingsTraitsData::operator=(other);
    queriedInterfaces = other.queriedInterfaces;
    return *this;
}

bool OdGiCombinedRenderSettingsTraitsData::isDifferent(const OdGiCombinedRenderSettingsTraitsData& other) const
{
    return OdGiMentalRayRenderSettingsTraitsData::isDifferent(other) ||
           OdGiRapidRTRenderSettingsTraitsData::isDifferent(other) || queriedInterfaces != other.queriedInterfaces;
}

OdRxObjectPtr OdGiCombinedRenderSettingsTraitsImpl::queryExtension(const OdRxClass* pProtocolClass) const
{
    // This test must come first: the first renderer's side also answers for its base classes and
    // would set bit 1 instead of clearing the note.
    if (pProtocolClass && pProtocolClass == OdGiRenderSettingsTraits::desc()) {
        if (m_pRecord)
            m_pRecord->queriedInterfaces = 0;
        // Each side carries its own OdRxObject base, so the cast has to name one side.
        auto* pMentalRaySide = static_cast<OdGiMentalRayRenderSettingsTraits*>(
            const_cast<OdGiCombinedRenderSettingsTraitsImpl*>(this));
        return OdRxObjectPtr(static_cast<OdRxObject*>(pMentalRaySide));
    }
    // A class that both sides know, such as OdRxObject, is answered here and never reaches the
    // second side.
    OdRxObjectPtr pAnswer = OdGiMentalRayRenderSettingsTraits::queryExtension(pProtocolClass);
    if (!pAnswer.isNull()) {
        if (m_pRecord)
            m_pRecord->queriedInterfaces |= OdGiCombinedRenderSettingsTraitsData::kMentalRayQueried;
        return pAnswer;
    }
    pAnswer = OdGiRapidRTRenderSettingsTraits::queryExtension(pProtocolClass);
    // A null answer leaves the note as it was.
    if (!pAnswer.isNull() && m_pRecord)
        m_pRecord->queriedInterfaces |= OdGiCombinedRenderSettingsTraitsData::kRapidRTQueried;
    return pAnswer;
}

OdRxClass* OdGiCombinedRenderSettingsTraitsImpl::rxClass() const
{
    return OdRxObject::desc();
}

OdRxObjectPtr OdGiCombinedRenderSettingsTraitsImpl::clone() const
{
    throw OdError(eNotApplicable);
}

void OdGiCombinedRenderSettingsTraitsImpl::copyFrom(const OdRxObject*)
{
    throw OdError(eNotApplicable);
}

OdRx::Ordering OdGiCombinedRenderSettingsTraitsImpl::compareOrder(const OdRxObject* pOther) const
{
    return OdGiMentalRayRenderSettingsTraits::compareOrder(pOther);
}

bool OdGiCombinedRenderSettingsTraitsImpl::isEqualTo(const OdRxObject* pOther) const
{
    return OdGiMentalRayRenderSettingsTraits::isEqualTo(pOther);
}
