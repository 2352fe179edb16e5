/*
 * Registers the run-time classes of the parametric textures, creates a texture from its kind
 * number and keeps and compares its parameters. createOfKind goes from the kind through a class
 * description to a new object, so rxInit has to run first. The setters and getters work on the
 * same two colour slots and one variant whatever the kind is; the kind matters to sameTexture,
 * which compares it before the stored values.
 */
#include "gi/material/OdGiParametricTextureSource.h"

#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiParametricTextureSource, OdGiProceduralTextureSource)
OD_RX_DEFINE_CLASS(OdGiTwoColorTextureSource, OdGiParametricTextureSource)
OD_RX_DEFINE_CLASS(OdGiOneColorTextureSource, OdGiParametricTextureSource)
OD_RX_DEFINE_CLASS(OdGiVariantTextureSource, OdGiParametricTextureSource)

void OdGiParametricTextureSource::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiParametricTextureSource", OdGiProceduralTextureSource::desc(), nullptr);
    // The run-time parent is the interface, although in C++ these classes derive from
    // OdGiParametricTextureImpl, which has no run-time class. The interface is therefore
    // registered before them.
    odgiRegisterNodeClass(OdGiTwoColorTextureSource::g_pDesc, u"OdGiTwoColorTextureSource", g_pDesc,
                          &odgiNodePseudoConstructor<OdGiTwoColorTextureSource, OdGiTwoColorTextureSource>);
    odgiRegisterNodeClass(OdGiOneColorTextureSource::g_pDesc, u"OdGiOneColorTextureSource", g_pDesc,
                          &odgiNodePseudoConstructor<OdGiOneColorTextureSource, OdGiOneColorTextureSource>);
    odgiRegisterNodeClass(OdGiVariantTextureSource::g_pDesc, u"OdGiVariantTextureSource", g_pDesc,
                          &odgiNodePseudoConstructor<OdGiVariantTextureSource, OdGiVariantTextureSource>);
}

void OdGiParametricTextureSource::rxUninit()
{
    // The reverse of rxInit, so that the parent description goes last.
    odgiUnregisterNodeClass(OdGiVariantTextureSource::g_pDesc);
    odgiUnregisterNodeClass(OdGiOneColorTextureSource::g_pDesc);
    odgiUnregisterNodeClass(OdGiTwoColorTextureSource::g_pDesc);
    odgiUnregisterNodeClass(g_pDesc);
}

OdGiParametricTextureSourcePtr OdGiParametricTextureSource::createOfKind(OdInt32 kind)
{
    const OdRxClass* pClass = nullptr;
    switch (kind) {
    case kTwoColors: pClass = OdGiTwoColorTextureSource::desc(); break;
    case kOneColor: pClass = OdGiOneColorTextureSource::desc(); break;
    case kVariant: pClass = OdGiVariantTextureSource::desc(); break;
    // An unknown kind returns here, before any object exists, so callers must test the result for
    // null.
    default: return OdGiParametricTextureSourcePtr();
    }
    OdRxObjectPtr pObject = odgiCreateNodeObject(pClass);
    OdRxObjectPtr pTexture = pObject->queryExtension(desc());
    if (pTexture.isNull())
        throw OdError_NotThatKindOfClass(pObject->rxClass(), desc());
    // detach gives up the reference and kOdRxObjAttach takes it over without adding one, which
    // leaves the count balanced.
    return OdGiParametricTextureSourcePtr(static_cast<OdGiParametricTextureSource*>(pTexture.detach()),
                                          kOdRxObjAttach);
}

void OdGiParametricTextureImpl::setFirstColor(const OdGiMaterialColorRecord& color, double value)
{
    m_colors[0] = color;
    m_values[0] = value;
}

void OdGiParametricTextureImpl::firstColor(OdGiMaterialColorRecord& color, double& value) const
{
    color = m_colors[0];
    value = m_values[0];
}

void OdGiParametricTextureImpl::setSecondColor(const OdGiMaterialColorRecord& color, double value)
{
    m_colors[1] = color;
    m_values[1] = value;
}

void OdGiParametricTextureImpl::secondColor(OdGiMaterialColorRecord& color, double& value) const
{
    color = m_colors[1];
    value = m_values[1];
}

void OdGiParametricTextureImpl::setParameters(const OdGiVariant* pValue)
{
    m_pParameters = pValue ? OdGiVariant::createObject(*pValue) : OdGiVariantPtr();
}

bool OdGiParametricTextureImpl::sameTexture(const OdGiTextureSource* pOther) const
{
    // The cast gives null for a null pOther as well as for a texture of another family; both
    // answer false.
    const auto* pSame = dynamic_cast<const OdGiParametricTextureImpl*>(pOther);
    if (!pSame || pSame->parametricKind() != parametricKind())
        return false;
    for (int i = 0; i < 2; ++i) {
        const OdGiMaterialColorRecord& a = m_colors[i];
        const OdGiMaterialColorRecord& b = pSame->m_colors[i];
        // The numbers are compared exactly, without a tolerance: 0.5 and 0.5000001 make two
        // different textures.
        if (a.method != b.method || a.factor != b.factor || a.color.color() != b.color.color() ||
            m_values[i] != pSame->m_values[i])
            return false;
    }
    // With a variant missing on either side the textures match only if both lack it. This also
    // keeps null pointers from the dereference below.
    if (m_pParameters.isNull() || pSame->m_pParameters.isNull())
        return m_pParameters.isNull() == pSame->m_pParameters.isNull();
    return *m_pParameters == *pSame->m_pParameters;
}
