#pragma once
// OdR12FileContext: the part of an R12 file's reader and writer that extended data needs:
// the table of registered application names, the layer records in file order (index to id
// and id to index) and the database being filled or written. Not owned: the database.

#include "db/core/OdDbObjectId.h"
#include "db/iterators/OdR12AppNameTable.h"

class OdDbDatabase;

class OdR12FileContext {
public:
    explicit OdR12FileContext(OdDbDatabase* pDb = nullptr) : m_pDb(pDb) {}
    virtual ~OdR12FileContext() = default;

    OdDbDatabase* database() const { return m_pDb; }
    OdR12AppNameTable& appNames() { return m_appNames; }
    const OdR12AppNameTable& appNames() const { return m_appNames; }

    // Appends a layer record; gives its index.
    int appendLayer(const OdDbObjectId& id);
    int layerCount() const { return int(m_layers.size()); }
    // The layer at the index; the null id outside the table.
    OdDbObjectId layerIdAt(int index) const;
    // The index of the layer; -1 when the table lacks it.
    int layerIndexOf(const OdDbObjectId& id) const;

private:
    OdDbDatabase* m_pDb;
    OdR12AppNameTable m_appNames;
    OdDbObjectIdArray m_layers;
};
