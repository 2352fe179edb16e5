#pragma once
// OdDbCompoundObjectId: an object identity whose content lives in a separate
// implementation object, owned by the id (null in an empty id) and deleted with
// it. Nothing here reads or builds that content yet; the class has its identity,
// its class description and one static empty instance.

#include "runtime/OdRxObject.h"

// The content of a compound id; deleted through its virtual destructor.
class OdDbCompoundObjectIdImpl {
public:
    virtual ~OdDbCompoundObjectIdImpl() = default;
};

class OdDbCompoundObjectId : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbCompoundObjectId)

    // Takes ownership of pImpl (which may be null).
    explicit OdDbCompoundObjectId(OdDbCompoundObjectIdImpl* pImpl = nullptr) : m_pImpl(pImpl) {}
    ~OdDbCompoundObjectId() override;
    OdDbCompoundObjectId(const OdDbCompoundObjectId&) = delete;
    OdDbCompoundObjectId& operator=(const OdDbCompoundObjectId&) = delete;

    const OdDbCompoundObjectIdImpl* impl() const { return m_pImpl; }

    // The static empty instance, made at start-up and destroyed at exit; its
    // reference counting does nothing.
    static OdDbCompoundObjectId* staticInstance();

private:
    OdDbCompoundObjectIdImpl* m_pImpl;
};
