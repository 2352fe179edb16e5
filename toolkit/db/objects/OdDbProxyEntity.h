#pragma once
// OdDbProxyEntity: stands in for an entity whose class this program does not
// know; it keeps what the file said of that class. OdDbProxyEntityExt exposes
// those queries through the protocol-extension mechanism.

#include "db/objects/OdDbEntity.h"
#include "runtime/OdString.h"

class OdDbProxyEntity : public OdDbEntity {
    OD_RX_DECLARE_CLASS(OdDbProxyEntity)

    virtual OdInt32 proxyFlags() const = 0;
    virtual OdString originalClassName() const = 0;
    virtual OdString originalDxfName() const = 0;
    virtual OdString applicationDescription() const = 0;
    // The ids the proxy refers to.
    virtual void getReferences(OdDbObjectIdArray& ids) const = 0;

    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbProxyEntity> OdDbProxyEntityPtr;

class OdDbProxyEntityExt : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbProxyEntityExt)

    virtual OdInt32 proxyFlags(const OdDbProxyEntity* pProxy) const;
    virtual OdString& originalClassName(const OdDbProxyEntity* pProxy, OdString& name) const;
    virtual OdString& originalDxfName(const OdDbProxyEntity* pProxy, OdString& name) const;
    virtual OdString& applicationDescription(const OdDbProxyEntity* pProxy, OdString& description) const;
    virtual OdDbObjectIdArray& getReferences(const OdDbProxyEntity* pProxy, OdDbObjectIdArray& ids) const;
};
typedef OdSmartPtr<OdDbProxyEntityExt> OdDbProxyEntityExtPtr;
