#pragma once
// OdDbProxyObject: stands in for an object whose class this program does not
// know; it keeps what the file said of that class. OdDbProxyObjectExt exposes
// those queries through the protocol-extension mechanism.

#include "db/core/OdDbObject.h"
#include "runtime/OdString.h"

class OdDbProxyObject : public OdDbObject {
    OD_RX_DECLARE_CLASS(OdDbProxyObject)

    // Each begins with the read guard.
    virtual OdInt32 proxyFlags() const = 0;
    virtual OdString originalClassName() const = 0;
    virtual OdString originalDxfName() const = 0;
    virtual OdString applicationDescription() const = 0;
    // The ids the proxy refers to.
    virtual void getReferences(OdDbObjectIdArray& ids) const = 0;

    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbProxyObject> OdDbProxyObjectPtr;

class OdDbProxyObjectExt : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbProxyObjectExt)

    virtual OdInt32 proxyFlags(const OdDbProxyObject* pProxy) const;
    virtual OdString& originalClassName(const OdDbProxyObject* pProxy, OdString& name) const;
    virtual OdString& originalDxfName(const OdDbProxyObject* pProxy, OdString& name) const;
    virtual OdString& applicationDescription(const OdDbProxyObject* pProxy, OdString& description) const;
    virtual OdDbObjectIdArray& getReferences(const OdDbProxyObject* pProxy, OdDbObjectIdArray& ids) const;
};
typedef OdSmartPtr<OdDbProxyObjectExt> OdDbProxyObjectExtPtr;
