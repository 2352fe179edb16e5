/*
 * Forwards the extension's queries to the proxy entity passed in, which must not be null, and
 * registers both classes as a pair.
 */
#include "db/objects/OdDbProxyEntity.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbProxyEntity, OdDbEntity)
OD_RX_DEFINE_CLASS(OdDbProxyEntityExt, OdRxObject)

OdInt32 OdDbProxyEntityExt::proxyFlags(const OdDbProxyEntity* pProxy) const
{
    return pProxy->proxyFlags();
}

// The result is a reference to the caller's own string, so it lives only as long as that string.
OdString& OdDbProxyEntityExt::originalClassName(const OdDbProxyEntity* pProxy, OdString& name) const
{
    name = pProxy->originalClassName();
    return name;
}

OdString& OdDbProxyEntityExt::originalDxfName(const OdDbProxyEntity* pProxy, OdString& name) const
{
    name = pProxy->originalDxfName();
    return name;
}

OdString& OdDbProxyEntityExt::applicationDescription(const OdDbProxyEntity* pProxy, OdString& description) const
{
    description = pProxy->applicationDescription();
    return description;
}

// Whether ids already in the array are kept is up to the proxy's own getReferences().
OdDbObjectIdArray& OdDbProxyEntityExt::getReferences(const OdDbProxyEntity* pProxy, OdDbObjectIdArray& ids) const
{
    pProxy->getReferences(ids);
    return ids;
}

void OdDbProxyEntity::rxInit()
{
    // No instance function is given, as the pure virtual queries make the class abstract.
    odDbRegisterClass(g_pDesc, u"OdDbProxyEntity", OdDbEntity::desc());
    odDbRegisterClass(OdDbProxyEntityExt::g_pDesc, u"OdDbProxyEntityExt", OdRxObject::desc());
}

void OdDbProxyEntity::rxUninit()
{
    odDbUnregisterClass(OdDbProxyEntityExt::g_pDesc);
    odDbUnregisterClass(g_pDesc);
}
