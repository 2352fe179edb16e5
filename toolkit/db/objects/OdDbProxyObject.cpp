/*
 * Registers the proxy class and its extension class, and implements the extension as a thin
 * forwarder. Its methods check that the proxy is open for reading, then put the question to the
 * proxy itself. The string and id queries fill the caller's variable and return a reference to
 * that same variable, so the result lives exactly as long as the argument does.
 */
#include "db/objects/OdDbProxyObject.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbProxyObject, OdDbObject)
OD_RX_DEFINE_CLASS(OdDbProxyObjectExt, OdRxObject)

OdInt32 OdDbProxyObjectExt::proxyFlags(const OdDbProxyObject* pProxy) const
{
    pProxy->assertReadEnabled();
    return pProxy->proxyFlags();
}

OdString& OdDbProxyObjectExt::originalClassName(const OdDbProxyObject* pProxy, OdString& name) const
{
    pProxy->assertReadEnabled();
    name = pProxy->originalClassName();
    return name;
}

OdString& OdDbProxyObjectExt::originalDxfName(const OdDbProxyObject* pProxy, OdString& name) const
{
    pProxy->assertReadEnabled();
    name = pProxy->originalDxfName();
    return name;
}

OdString& OdDbProxyObjectExt::applicationDescription(const OdDbProxyObject* pProxy, OdString& description) const
{
    pProxy->assertReadEnabled();
    description = pProxy->applicationDescription();
    return description;
}

OdDbObjectIdArray& OdDbProxyObjectExt::getReferences(const OdDbProxyObject* pProxy, OdDbObjectIdArray& ids) const
{
    pProxy->assertReadEnabled();
    pProxy->getReferences(ids);
    return ids;
}

void OdDbProxyObject::rxInit()
{
    // No creation function is given: the pure virtual queries leave this class abstract.
    odDbRegisterClass(g_pDesc, u"OdDbProxyObject", OdDbObject::desc());
    odDbRegisterClass(OdDbProxyObjectExt::g_pDesc, u"OdDbProxyObjectExt", OdRxObject::desc());
}

void OdDbProxyObject::rxUninit()
{
    // Reverse order of rxInit.
    odDbUnregisterClass(OdDbProxyObjectExt::g_pDesc);
    odDbUnregisterClass(g_pDesc);
}
