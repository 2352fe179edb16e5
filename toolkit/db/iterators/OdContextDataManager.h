#pragma once
// The per-context data of one object. The data are grouped by context
// collection name ("ACDB_ANNOTATIONSCALES", for one): each group is an
// OdContextDataCollection of entries (the datum, and the id of its stored copy);
// the object's OdContextDataManager owns the groups. Stored form, under the
// object's extension dictionary: the entry "AcDbContextDataManager", a
// dictionary holding one sub-dictionary per collection (keyed by its name),
// which holds one anonymous entry per datum.
//
// Expected refusals are result codes: 27 a collection of that name exists, 26 no
// datum for the context, 138 the owning object is not in a database.

#include "db/objects/OdDbObjectContextData.h"
#include "runtime/OdArray.h"

#include <map>
#include <memory>

// The refusals, as results.
constexpr OdResult kContextDataNoSuchContext = OdResult(26);
constexpr OdResult kContextDataCollectionExists = OdResult(27);
constexpr OdResult kContextDataOwnerNotInDatabase = OdResult(138);

extern const OdChar kContextDataManagerKey[];  // "AcDbContextDataManager"

struct ContextDataEntry {
    OdDbObjectId storedId;  // the stored copy; null while not stored
    OdDbObjectContextDataPtr data;
};

class OdContextDataCollection {
public:
    explicit OdContextDataCollection(const OdString& name) : m_name(name) {}
    OdContextDataCollection(const OdContextDataCollection&) = delete;
    OdContextDataCollection& operator=(const OdContextDataCollection&) = delete;

    const OdString& name() const { return m_name; }
    OdDbObjectId dictionaryId() const { return m_dictionaryId; }
    void setDictionaryId(const OdDbObjectId& id) { m_dictionaryId = id; }
    OdArray<ContextDataEntry>& entries() { return m_entries; }
    const OdArray<ContextDataEntry>& entries() const { return m_entries; }
    OdUInt32 count() const { return m_entries.size(); }

    // Null does nothing. A resident datum is cloned and the clone given the
    // datum's context (a datum without a context is ignored); the entry keeps the
    // datum's id. Another datum is kept itself, with a null id. A datum that is
    // not an OdDbObjectContextData throws OdError_NotThatKindOfClass.
    void addContextData(OdDbObject* pDatum);
    // The first entry whose datum has a context of that id; -1 when none.
    int indexOf(const OdDbObjectId& contextId) const;
    OdDbObjectContextDataPtr getContextData(const OdDbObjectContext* pContext) const;
    // The first datum marked default, or null.
    OdDbObjectContextDataPtr defaultContextData() const;
    // Marks default exactly the data of the context; 26 (nothing changed) when
    // no datum has it.
    OdResult setDefaultContext(const OdDbObjectContext* pContext);
    // keepNothing: every entry goes, and the stored copies are erased. Otherwise
    // the first default entry stays, alone and at index 0 (none without a
    // default), and the others' stored copies are erased.
    void removeAll(bool keepNothing);

private:
    OdArray<ContextDataEntry> m_entries;
    OdString m_name;
    OdDbObjectId m_dictionaryId;
};

// Walks one collection from its first entry.
class OdContextDataIterator {
public:
    explicit OdContextDataIterator(const OdContextDataCollection* pCollection) : m_pCollection(pCollection) {}

    bool done() const { return m_nPosition >= m_pCollection->count(); }
    OdDbObjectContextDataPtr current() const { return m_pCollection->entries()[m_nPosition].data; }
    // Advances; whether an entry is left.
    bool next()
    {
        ++m_nPosition;
        return !done();
    }

private:
    const OdContextDataCollection* m_pCollection;
    OdUInt32 m_nPosition = 0;
};

class OdContextDataManager {
public:
    OdContextDataManager() = default;
    OdContextDataManager(const OdContextDataManager&) = delete;
    OdContextDataManager& operator=(const OdContextDataManager&) = delete;

    // Takes the collection under its name; 27 when one of that name is present,
    // the collection then staying with the caller.
    OdResult addCollection(std::unique_ptr<OdContextDataCollection>& pCollection);
    OdContextDataCollection* getCollection(const OdString& name) const;
    // Drops the collection of the name (its data stay stored until the next save).
    void removeCollection(const OdString& name);
    OdUInt32 collectionCount() const { return OdUInt32(m_collections.size()); }
    OdDbObjectId dictionaryId() const { return m_dictionaryId; }

    // Stores every datum under the object's extension dictionary: stored copies of
    // the same class are rewritten in place, others are added anonymously, and
    // entries no datum stands for are erased. Without collections the
    // "AcDbContextDataManager" entry goes. An object without an extension
    // dictionary gets one. 138 outside a database. The database's nesting
    // counter is raised meanwhile.
    OdResult saveToExtensionDictionary(OdDbObject* pObject);
    // Makes the manager's dictionary and the collections' sub-dictionaries
    // (opening the extension dictionary with safeOpenObject) and forgets stored
    // ids that no longer lead to a live entry of their collection. An entry that
    // is not a dictionary throws OdError_NotThatKindOfClass; an object that is not
    // open, OdError 61.
    void prepareDictionaries(OdDbObject* pObject);

private:
    std::map<OdString, std::unique_ptr<OdContextDataCollection>> m_collections;
    OdDbObjectId m_dictionaryId;
};
