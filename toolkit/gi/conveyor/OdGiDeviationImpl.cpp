/*
 * Answers deviation queries for points in model or eye coordinates. A source is asked in world
 * coordinates, so the point is converted first; stored values do not depend on the point.
 */
#include "gi/conveyor/OdGiDeviationImpl.h"

#include "gi/conveyor/OdGiModelToViewProc.h"
#include "runtime/OdError.h"

OdGiDeviationImpl::OdGiDeviationImpl()
{
    // Five zeros make types 0 to 4 valid from the start.
    for (OdUInt32 i = 0; i < kNumDeviationTypes; ++i)
        m_values.append(0.0);
}

double OdGiDeviationImpl::storedValue(OdUInt32 deviationType) const
{
    if (deviationType >= m_values.size())
        throw OdError_InvalidIndex();
    return m_values[deviationType];
}

double OdGiModelDeviationImpl::deviation(OdUInt32 deviationType, const OdGePoint3d& point) const
{
    // An unbound or empty stack counts as identity, which leaves both point and answer unchanged.
    const OdGeMatrix3d* pModelToWorld =
        m_pModelTransforms && !m_pModelTransforms->empty() ? &m_pModelTransforms->last() : nullptr;
    if (m_pSource) {
        if (!pModelToWorld)
            return m_pSource->deviation(deviationType, point);
        return m_pSource->deviation(deviationType, *pModelToWorld * point) * pModelToWorld->scale();
    }
    const double value = storedValue(deviationType);
    return pModelToWorld ? value * pModelToWorld->scale() : value;
}

double OdGiEyeDeviationImpl::deviation(OdUInt32 deviationType, const OdGePoint3d& point) const
{
    if (!m_pSource)
        return storedValue(deviationType);
    // Without an owner there is no eye matrix, so the point goes on unconverted.
    if (!m_pOwner)
        return m_pSource->deviation(deviationType, point);
    return m_pSource->deviation(deviationType, m_pOwner->eyeToWorldTransform() * point);
}
