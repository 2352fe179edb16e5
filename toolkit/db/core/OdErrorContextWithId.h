#pragma once
// OdErrorContextWithId: the error context that names the database object involved
// in a failure: its id, a text naming it (usually its class name) and the handle
// copied when the context was set up. OdError_WithId throws an OdError carrying one.

#include "db/core/OdDbObjectId.h"
#include "runtime/OdError.h"
#include "runtime/OdErrorContext.h"

class OdErrorContextWithId : public OdErrorContext {
public:
    // A new context (count 1) with an empty name and handle 0; std::bad_alloc when
    // the heap fails.
    static OdSmartPtr<OdErrorContextWithId> createObject();
    // Stores the code, the id, its handle (0 for the null id) and the name; gives
    // the context with a reference added.
    OdSmartPtr<OdErrorContextWithId> init(OdResult code, const OdDbObjectId& id, const OdString& name);

    // "<text of the code>: <name> (<handle in hexadecimal>)", with "object" for an
    // empty name.
    OdString description() const override;
    OdResult code() const override { return m_code; }
    const OdDbObjectId& id() const { return m_id; }
    const OdString& name() const { return m_name; }
    OdUInt64 handle() const { return m_handle; }

private:
    OdDbObjectId m_id;
    OdString m_name;
    OdUInt64 m_handle = 0;
    OdResult m_code = eOk;
};

class OdError_WithId : public OdError {
public:
    OdError_WithId(OdResult code, const OdDbObjectId& id, const OdString& name = OdString());
};
