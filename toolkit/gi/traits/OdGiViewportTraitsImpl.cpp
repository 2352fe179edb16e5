/*
 * Defines the traits classes' registration and the members that copy whole objects. The
 * tone-operator parameters exist from construction on, so setter and getter use them without a
 * null check and choose a full or a base copy by the kinds involved.
 */
#include "gi/traits/OdGiViewportTraitsImpl.h"

#include "gi/traits/OdGiTraitsClass.h"

OD_GI_TRAITS_CLASS(OdGiViewportTraitsImpl, OdGiViewportTraits)
OD_GI_TRAITS_CLASS(OdGiVisualStyleTraitsImpl, OdGiVisualStyleTraits)

OdGiViewportTraitsData::OdGiViewportTraitsData() : toneOperatorParameters(OdGiToneOperatorParameters::createObject())
{
}

void OdGiViewportTraitsImpl::setToneOperatorParameters(const OdGiToneOperatorParameters& params)
{
    OdGiToneOperatorParametersPtr& pHeld = m_data.toneOperatorParameters;
    if (params.isPhotographic()) {
        // An object already of the right kind is kept and overwritten in place.
        if (!pHeld->isPhotographic())
            pHeld = OdGiToneOperatorParametersPtr(OdGiPhotographicToneOperatorParameters::createObject());
        static_cast<OdGiPhotographicToneOperatorParameters&>(*pHeld).copyAllValuesFrom(
            static_cast<const OdGiPhotographicToneOperatorParameters&>(params));
        return;
    }
    if (pHeld->isPhotographic())
        pHeld = OdGiToneOperatorParameters::createObject();
    pHeld->copyBaseValuesFrom(params);
}

void OdGiViewportTraitsImpl::toneOperatorParameters(OdGiToneOperatorParameters& params) const
{
    const OdGiToneOperatorParameters& held = *m_data.toneOperatorParameters;
    if (held.isPhotographic() && params.isPhotographic()) {
        static_cast<OdGiPhotographicToneOperatorParameters&>(params).copyAllValuesFrom(
            static_cast<const OdGiPhotographicToneOperatorParameters&>(held));
        return;
    }
    // Reached when either side is of the base kind, so a photographic destination keeps its
    // additional values.
    params.copyBaseValuesFrom(held);
}

void OdGiVisualStyleTraitsImpl::setVisualStyleObject(const OdGiVisualStyle& style)
{
    // Filled completely before it replaces the held style, so an exception on the way leaves the
    // old one.
    auto pCopy = std::make_unique<OdGiVisualStyleDataContainer>();
    static_cast<OdGiVisualStyle&>(*pCopy) = style;
    m_pStyle = std::move(pCopy);
}
