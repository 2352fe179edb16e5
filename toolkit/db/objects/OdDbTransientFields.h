#pragma once
// OdDbTransientFields: the fields of an object that is not yet in a database,
// by name in the order they were set. An entry holds the field's id when the
// field is resident, else a counted reference to the field itself.

#include "db/core/OdDbObject.h"
#include "runtime/OdString.h"

#include <vector>

class OdDbTransientFields : public OdRxObject {
public:
    struct Entry {
        OdString m_name;
        OdDbObjectId m_id;
        OdDbObjectPtr m_pObject;
    };

    // Replaces an entry of the same name (letter case ignored) or appends one.
    void setAt(const OdString& name, OdDbObject* pField);
    // The entry of the name, or null.
    const Entry* find(const OdString& name) const;
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};
typedef OdSmartPtr<OdDbTransientFields> OdDbTransientFieldsPtr;
