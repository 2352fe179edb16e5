/*
 * Implements the datum an object keeps for one context: a shared pointer to the context and a
 * default flag, both held in the implementation object. The scale is not stored in the datum but
 * asked of the context when that is an annotation scale. Registration covers the context class and
 * the datum class together.
 */
#include "db/objects/OdDbObjectContextData.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/objects/OdDbScale.h"
#include "runtime/OdError.h"

#include <cmath>

OD_RX_DEFINE_CLASS(OdDbObjectContext, OdRxObject)
OD_RX_DEFINE_CLASS(OdDbObjectContextData, OdDbObject)

void OdDbObjectContext::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbObjectContext", OdRxObject::desc());
}

void OdDbObjectContext::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

OdDbObjectContextData::OdDbObjectContextData(OdDbObjectContextDataImpl* pImpl)
    : OdDbObject(pImpl ? pImpl : new OdDbObjectContextDataImpl)
{
}

OdSmartPtr<OdDbObjectContextData> OdDbObjectContextData::createObject()
{
    return odDbCreateObject<OdDbObjectContextData>();
}

OdDbObjectContextPtr OdDbObjectContextData::context() const
{
    assertReadEnabled();
    return dataImpl()->m_pContext;
}

void OdDbObjectContextData::setContext(const OdDbObjectContext* pContext)
{
    assertWriteEnabled();
    // The cast is needed because the smart pointer holds a non-const object; the datum shares the
    // caller's context and makes no copy.
    dataImpl()->m_pContext = const_cast<OdDbObjectContext*>(pContext);
}

bool OdDbObjectContextData::isDefault() const
{
    assertReadEnabled();
    // Any non-zero byte counts as default; setIsDefault writes 1 or 0.
    return dataImpl()->m_bDefault != 0;
}

void OdDbObjectContextData::setIsDefault(bool bDefault)
{
    assertWriteEnabled();
    dataImpl()->m_bDefault = bDefault ? 1 : 0;
}

OdResult OdDbObjectContextData::getScale(double& scale) const
{
    assertReadEnabled();
    // The cast gives null both for a datum without a context and for a context of another kind;
    // either way the result is eNotApplicable and scale is left untouched.
    const OdDbAnnotationScale* pScale = dynamic_cast<const OdDbAnnotationScale*>(dataImpl()->m_pContext.get());
    if (!pScale)
        return eNotApplicable;
    return pScale->getScale(scale);
}

void OdDbObjectContextData::copyFrom(const OdRxObject* pSource)
{
    // The type is tested before the write guard, so a null or unrelated source throws the class
    // error even when this datum is not open for write.
    const OdDbObjectContextData* pOther = dynamic_cast<const OdDbObjectContextData*>(pSource);
    if (!pOther)
        throw OdError_NotThatKindOfClass(pSource ? pSource->rxClass() : nullptr, desc());
    assertWriteEnabled();
    if (pOther == this)
        return;
    // Both data then point to the same context object.
    dataImpl()->m_pContext = pOther->dataImpl()->m_pContext;
    dataImpl()->m_bDefault = pOther->dataImpl()->m_bDefault;
}

void OdDbObjectContextData::rxInit()
{
    OdDbObjectContext::rxInit();
    odDbRegisterClass(g_pDesc, u"OdDbObjectContextData", OdDbObject::desc(),
                      &odDbNewInstance<OdDbObjectContextData>);
}

void OdDbObjectContextData::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
    OdDbObjectContext::rxUninit();
}
