#pragma once
// OdDbRegAppRef: how a block of extended data names its registered
// application: by id or by name. Each form is worked out from the other once,
// when first asked, and kept.

#include "db/core/OdDbObjectId.h"
#include "runtime/OdString.h"

class OdDbRegAppRef {
public:
    explicit OdDbRegAppRef(const OdDbObjectId& id) : m_id(id), m_bHasId(true) {}
    explicit OdDbRegAppRef(const OdString& name) : m_name(name), m_bHasName(true) {}

    // The application's id; a name is looked up in pDb's registered
    // applications (the null id when absent; OdError 122 without a database).
    OdDbObjectId id(OdDbDatabase* pDb);
    // The application's name; an id is opened for its record's name (empty when
    // it does not open as a registered application).
    OdString name();

private:
    OdDbObjectId m_id;
    OdString m_name;
    bool m_bHasId = false;
    bool m_bHasName = false;
};
