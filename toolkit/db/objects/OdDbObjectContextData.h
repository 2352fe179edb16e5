#pragma once
// Object contexts and the data an object keeps per context. A context (an
// annotation scale, for one) is identified by its context id; an object that
// depends on contexts keeps one datum per context, a small database object
// recording the object's state for that context. One datum of a collection may
// be the default one: it stands for the object's own values.

#include "db/core/OdDbObject.h"

class OdDbObjectContext : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbObjectContext)

    // What identifies the context; ids compare after redirection is resolved.
    virtual OdDbObjectId contextId() const { return OdDbObjectId(); }
    virtual OdString getName() const { return OdString(); }

    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbObjectContext> OdDbObjectContextPtr;

class OdDbObjectContextDataImpl : public OdDbObjectImpl {
public:
    OdDbObjectContextPtr m_pContext;
    OdUInt8 m_bDefault = 0;
};

class OdDbObjectContextData : public OdDbObject {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbObjectContextData)

    // A new datum; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbObjectContextData> createObject();

    // The context the datum belongs to; null when it has none. Read guard.
    OdDbObjectContextPtr context() const;
    // Write guard.
    void setContext(const OdDbObjectContext* pContext);
    // Whether this is the default datum of its collection. Read guard.
    bool isDefault() const;
    // Write guard.
    void setIsDefault(bool bDefault);

    // Takes the context and the default flag of another datum (write guard);
    // a source that is not a datum throws OdError_NotThatKindOfClass.
    void copyFrom(const OdRxObject* pSource) override;

    // Registers the context and datum classes.
    static void rxInit();
    static void rxUninit();

protected:
    // Takes ownership of the implementation (a default one for null).
    explicit OdDbObjectContextData(OdDbObjectContextDataImpl* pImpl = nullptr);

private:
    OdDbObjectContextDataImpl* dataImpl() const { return static_cast<OdDbObjectContextDataImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbObjectContextData> OdDbObjectContextDataPtr;
