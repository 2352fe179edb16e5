/*
 * Keeps an object's per-context data in memory as entries grouped by collection, and mirrors them
 * into dictionaries under the object's extension dictionary. An entry pairs a datum with the id of
 * its stored copy, and that id steers a save: a usable one is overwritten, a null one leads to a
 * new copy. saveToExtensionDictionary first runs prepareDictionaries, which settles the dictionary
 * ids and clears stale stored ids, and then walks the entries. Changes to the data reach the
 * stored copies at the next save, whereas removeAll erases copies at once.
 */
#include "db/iterators/OdContextDataManager.h"

#include "db/core/OdDbDatabase.h"
#include "db/objects/OdDbDictionary.h"
#include "runtime/OdError.h"

#include <set>

// The array has external linkage only because the header declares it extern first; a const array
// is otherwise local to its source file.
const OdChar kContextDataManagerKey[] = u"AcDbContextDataManager";

namespace {

// Erases the stored copy of an entry, erased copies included; an id that does
// not open throws OdError_WithId.
void eraseStoredContextCopy(const OdDbObjectId& id)
{
    // An entry that was never saved has a null id and so nothing to erase.
    if (id.isNull())
        return;
    // Asking for erased objects too lets a copy that is already erased pass quietly instead of
    // failing to open.
    const OdDbObjectPtr pStored = id.safeOpenObject(OdDb::kForWrite, true);
    if (!pStored->isErased())
        pStored->erase();
}

// The dictionary stored under key in pOwner (open for write), made when missing.
OdDbDictionaryPtr ensureContextSubDictionary(OdDbDictionary* pOwner, const OdString& key)
{
    const OdDbObjectPtr pEntry = pOwner->getAt(key, OdDb::kForWrite);
    if (!pEntry) {
        const OdDbDictionaryPtr pNew = OdDbDictionary::createObject();
        // The new dictionary has to be stored before it is returned, because prepareDictionaries
        // reads its objectId straight away.
        pOwner->setAt(key, pNew);
        return pNew;
    }
    // Another kind of object under the key is left in place and reported, not overwritten.
    const OdDbDictionaryPtr pDict = OdDbDictionary::cast(pEntry);
    if (!pDict)
        throw OdError_NotThatKindOfClass(pEntry->rxClass(), OdDbDictionary::desc());
    return pDict;
}

// Opens a dictionary that has to exist already. An id that does not open fails in safeOpenObject;
// the exception thrown here is for an object of another class.
OdDbDictionaryPtr openContextDictionaryForWrite(const OdDbObjectId& id)
{
    const OdDbObjectPtr pObject = id.safeOpenObject(OdDb::kForWrite);
    const OdDbDictionaryPtr pDict = OdDbDictionary::cast(pObject);
    if (!pDict)
        throw OdError_NotThatKindOfClass(pObject->rxClass(), OdDbDictionary::desc());
    return pDict;
}


}  // namespace

// ---- collection ----

void OdContextDataCollection::addContextData(OdDbObject* pDatum)
{
    if (!pDatum)
        return;
    const OdDbObjectContextDataPtr pData = OdDbObjectContextData::cast(pDatum);
    // A datum outside the database is shared, not copied, so later changes the caller makes to it
    // show in the entry and go into the next save.
    if (!pDatum->isDatabaseResident()) {
        m_entries.append(ContextDataEntry{OdDbObjectId(), pData});
        return;
    }
    const OdDbObjectContextPtr pContext = pData->context();
    if (!pContext)
        return;
    const OdDbObjectContextDataPtr pClone = OdDbObjectContextData::cast(pData->clone());
    pClone->setContext(pContext);
    // The id kept here is provisional: if the datum's owner is not the collection's own
    // dictionary, prepareDictionaries clears it and the save adds a new copy.
    m_entries.append(ContextDataEntry{pDatum->objectId(), pClone});
}

// A linear search. Entries without a datum and data without a context are passed over but still
// counted: with data for context A, for none and for B, looking for B gives 2.
int OdContextDataCollection::indexOf(const OdDbObjectId& contextId) const
{
    for (OdUInt32 i = 0; i < m_entries.size(); ++i) {
        const OdDbObjectContextData* pData = m_entries[i].data.get();
        if (!pData)
            continue;
        const OdDbObjectContextPtr pContext = pData->context();
        if (pContext && pContext->contextId() == contextId)
            return int(i);
    }
    return -1;
}

// The result is the entry's own datum, so changing it changes the collection.
OdDbObjectContextDataPtr OdContextDataCollection::getContextData(const OdDbObjectContext* pContext) const
{
    if (!pContext)
        return OdDbObjectContextDataPtr();
    const int i = indexOf(pContext->contextId());
    return i < 0 ? OdDbObjectContextDataPtr() : m_entries[OdUInt32(i)].data;
}

OdDbObjectContextDataPtr OdContextDataCollection::defaultContextData() const
{
    for (const ContextDataEntry& entry : m_entries)
        if (entry.data && entry.data->isDefault())
            return entry.data;
    return OdDbObjectContextDataPtr();
}

OdResult OdContextDataCollection::setDefaultContext(const OdDbObjectContext* pContext)
{
    if (!pContext)
        return kContextDataNoSuchContext;
    const OdDbObjectId id = pContext->contextId();
    // Tested before the loop below, which rewrites the flags and would clear the current default
    // for an unknown context.
    if (indexOf(id) < 0)
        return kContextDataNoSuchContext;
    for (OdUInt32 i = 0; i < m_entries.size(); ++i) {
        OdDbObjectContextData* pData = m_entries[i].data.get();
        if (!pData)
            continue;
        const OdDbObjectContextPtr pOwn = pData->context();
        // The flag is also written for data that do not match, which clears the former default. If
        // two data share the context, both become default and defaultContextData gives the first.
        pData->setIsDefault(pOwn && pOwn->contextId() == id);
    }
    return eOk;
}

void OdContextDataCollection::removeAll(bool keepNothing)
{
    // One pass: the first default entry is kept aside, every other one's stored
    // copy erased.
    ContextDataEntry kept;
    bool bKept = false;
    for (const ContextDataEntry& entry : m_entries) {
        if (!keepNothing && !bKept && entry.data && entry.data->isDefault()) {
            kept = entry;
            bKept = true;
            continue;
        }
        eraseStoredContextCopy(entry.storedId);
    }
    // The list is emptied only after the loop, so if a stored id fails to open and throws, the
    // entries are still there. The kept entry was copied out beforehand and survives the clear.
    m_entries.clear();
    if (bKept)
        m_entries.append(kept);
}

// ---- manager ----

OdResult OdContextDataManager::addCollection(std::unique_ptr<OdContextDataCollection>& pCollection)
{
    if (!pCollection)
        throw OdError(eNullPtr);
    const OdString name = pCollection->name();
    if (m_collections.count(name))
        return kContextDataCollectionExists;
    m_collections[name] = std::move(pCollection);
    return eOk;
}

// The pointer is borrowed: it is valid until the collection is removed or the manager destroyed.
// An unknown name gives null.
OdContextDataCollection* OdContextDataManager::getCollection(const OdString& name) const
{
    const auto it = m_collections.find(name);
    return it == m_collections.end() ? nullptr : it->second.get();
}

// Destroys the collection, so pointers to it from getCollection must not be used afterwards. An
// unknown name does nothing.
void OdContextDataManager::removeCollection(const OdString& name)
{
    m_collections.erase(name);
}

// Relies on the extension dictionary being there already. saveToExtensionDictionary creates a
// missing one beforehand; a direct caller has to see to it.
void OdContextDataManager::prepareDictionaries(OdDbObject* pObject)
{
    pObject->assertReadEnabled();
    const OdDbDictionaryPtr pExtension = openContextDictionaryForWrite(pObject->extensionDictionaryId());
    const OdDbDictionaryPtr pManagerDict = ensureContextSubDictionary(pExtension, kContextDataManagerKey);
    m_dictionaryId = pManagerDict->objectId();
    for (auto& [name, pCollection] : m_collections) {
        const OdDbDictionaryPtr pDict = ensureContextSubDictionary(pManagerDict, name);
        // Set before the entries are examined, since the owner test below compares with it.
        pCollection->setDictionaryId(pDict->objectId());
        OdArray<ContextDataEntry>& entries = pCollection->entries();
        for (OdUInt32 i = 0; i < entries.size(); ++i) {
            if (entries[i].storedId.isNull())
                continue;
            const OdDbObjectPtr pStored = entries[i].storedId.openObject(OdDb::kForWrite, true);
            // An entry that loses its id here is treated by the save as never stored, so its datum
            // gets a new copy instead of being written to an object that is erased or belongs
            // elsewhere.
            if (!pStored || pStored->isErased() || pStored->ownerId() != pCollection->dictionaryId())
                entries[i].storedId = OdDbObjectId();
        }
    }
}

OdResult OdContextDataManager::saveToExtensionDictionary(OdDbObject* pObject)
{
    OdDbDatabase* pDb = pObject->database();
    if (!pDb)
        return kContextDataOwnerNotInDatabase;
    // The scope object lowers the counter when it is destroyed, also when one of the calls below
    // throws.
    OdDbNestingCounterScope nesting(pDb);
    if (!m_collections.empty()) {
        // An object that never had an extension dictionary gets one; an id that
        // does not open is reported by prepareDictionaries.
        if (pObject->impl()->m_extensionDictionaryId.isNull())
            pObject->createExtensionDictionary();
        prepareDictionaries(pObject);
        const OdDbDictionaryPtr pManagerDict = openContextDictionaryForWrite(m_dictionaryId);
        for (auto& [name, pCollection] : m_collections) {
            const OdDbDictionaryPtr pDict = openContextDictionaryForWrite(pCollection->dictionaryId());
            // The ids in the dictionary start as unclaimed and are struck off when a datum is
            // written to them. The set is filled before copies are added, so new copies do not get
            // into it. With A, B and S stored and data for A and B, S is left over and erased
            // below.
            std::set<OdDbObjectId> unclaimed;
            for (OdDbDictionaryIteratorPtr pIter = pDict->newIterator(1); !pIter->done(); pIter->next())
                unclaimed.insert(pIter->objectId());
            OdArray<ContextDataEntry>& entries = pCollection->entries();
            for (OdUInt32 i = 0; i < entries.size(); ++i) {
                const OdDbObjectContextData* pData = entries[i].data.get();
                if (!pData)
                    continue;
                const OdDbObjectPtr pStored = entries[i].storedId.isNull()
                                                  ? OdDbObjectPtr()
                                                  : entries[i].storedId.openObject(OdDb::kForWrite);
                // The classes must be identical; a derived class does not count. On a mismatch the
                // old id stays unclaimed, so the old copy is erased once the new one has been
                // added.
                if (pStored && pStored->rxClass() == pData->rxClass()) {
                    pStored->copyFrom(pData);
                    unclaimed.erase(entries[i].storedId);
                    continue;
                }
                // A clone goes into the dictionary, so the entry's own datum is not itself added
                // to the database.
                const OdRxObjectPtr pClone = pData->clone();
                const OdDbObjectPtr pCloneObject = OdDbObject::cast(pClone);
                if (!pCloneObject)
                    throw OdError_NotThatKindOfClass(pClone ? pClone->rxClass() : nullptr, OdDbObject::desc());
                // Remembering the new id lets the next save overwrite this copy.
                entries[i].storedId = pDict->setAt(u"*", pCloneObject);
            }
            // The loop runs over the separate set of ids, so removing entries does not disturb a
            // running dictionary iterator.
            for (const OdDbObjectId& id : unclaimed) {
                pDict->remove(id);
                id.safeOpenObject(OdDb::kForWrite)->erase();
            }
        }
    } else if (!pObject->extensionDictionaryId().isNull()) {
        const OdDbDictionaryPtr pExtension = openContextDictionaryForWrite(pObject->extensionDictionaryId());
        pExtension->remove(OdString(kContextDataManagerKey));
        m_dictionaryId = OdDbObjectId();
    }
    return eOk;
}
