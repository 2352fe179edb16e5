// The extension dictionary and field operations of OdDbObject. They live with the
// dictionaries they create and search rather than in the object's core file.

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbObject.h"
#include "db/fields/OdDbField.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbTransientFields.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

namespace {

// A resident object's field is reached in three steps: its extension dictionary, the dictionary
// under this key, then the field's name. Changing the key would hide the fields already stored
// under the old one.
const OdChar kFieldDictionaryKey[] = u"ACAD_FIELD";
// Kept as it was across making the extension dictionary.
constexpr OdUInt32 kKeptAcrossCreation = 0x80;

// The static cast relies on setField, which puts an OdDbTransientFields in this member; the result
// is null while no field has been set.
OdDbTransientFields* transientFields(const OdDbObjectImpl* pImpl)
{
    return static_cast<OdDbTransientFields*>(pImpl->m_pTransientFields.get());
}

}  // namespace

// ---- OdDbTransientFields ----

void OdDbTransientFields::setAt(const OdString& name, OdDbObject* pField)
{
    // A field that already has an id is remembered by that id alone; one without an id is held by
    // pointer, which keeps it alive until it is stored.
    Entry entry{name, pField->impl()->m_id, OdDbObjectPtr()};
    if (entry.m_id.isNull())
        entry.m_pObject = pField;
    // Names match without regard to case, so setting "TOTAL" after "Total" replaces that entry,
    // spelling included, and adds none.
    for (Entry& existing : m_entries) {
        if (existing.m_name.iCompare(name) == 0) {
            existing = entry;
            return;
        }
    }
    m_entries.push_back(entry);
}

// The result points into the entry list, so use it before the list is changed.
const OdDbTransientFields::Entry* OdDbTransientFields::find(const OdString& name) const
{
    for (const Entry& entry : m_entries) {
        if (entry.m_name.iCompare(name) == 0)
            return &entry;
    }
    return nullptr;
}

// ---- OdDbObject ----

OdDbObjectId OdDbObject::extensionDictionaryId() const
{
    assertReadEnabled();
    const OdDbObjectId id = impl()->m_extensionDictionaryId;
    // An object without an id of its own, and one whose dictionary is erased, both report none,
    // although the member may still hold the erased id.
    if (impl()->m_id.isNull() || id.isNull() || id.isErased())
        return OdDbObjectId();
    return id;
}

// Returns false when a live dictionary is already there, and true when an erased one was revived
// or a new one made. Read access is enough for the first two cases, as the stored id does not
// change; making a new dictionary needs this object open for write.
bool OdDbObject::createExtensionDictionary()
{
    assertReadEnabled();
    OdDbObjectImpl* pImpl = impl();
    if (pImpl->m_id.isNull() || !pImpl->m_pDatabase)
        throw OdError(eNoDatabase);
    OdDbDictionaryPtr pDict;
    const OdDbObjectId existing = pImpl->m_extensionDictionaryId;
    if (!existing.isNull() && !existing.isErased())
        return false;
    if (!existing.isNull()) {
        // The second argument allows an erased object to be opened. If it still cannot be opened,
        // pDict stays null and a new dictionary is made below.
        if (OdDbObjectPtr pOld = existing.openObject(OdDb::kForWrite, true)) {
            pDict = OdDbDictionaryPtr(pOld);
            pDict->assertWriteEnabled();
            pDict->erase(false);
            // Emptied so that entries from before the erasure do not come back with the
            // dictionary.
            pDict->dictImpl()->clear();
        }
    }
    if (!pDict) {
        if (!isWriteEnabled())
            throw OdError(eNotOpenForWrite);
        // Read before the dictionary is added and written back afterwards, so that whatever the
        // creation does to this flag is undone.
        const bool bKept = pImpl->flagsSet(kKeptAcrossCreation);
        pDict = OdDbDictionary::createObject();
        pImpl->m_extensionDictionaryId = pImpl->m_pDatabase->addNewObject(pDict, pImpl->m_id);
        pImpl->setFlags(kKeptAcrossCreation, bKept);
    }
    pDict->setTreatElementsAsHard(true);
    return true;
}

// Gives a null id when a link is missing: no live extension dictionary, an object there that is
// not a dictionary, or no entry under the key.
OdDbObjectId OdDbObject::fieldDictionaryId() const
{
    const OdDbObjectId xDictId = extensionDictionaryId();
    if (xDictId.isNull())
        return OdDbObjectId();
    OdDbDictionaryPtr pXDict = OdDbDictionary::cast(xDictId.openObject().get());
    return pXDict ? pXDict->getAt(kFieldDictionaryKey) : OdDbObjectId();
}

OdDbObjectPtr OdDbObject::fieldDictionary(OdDb::OpenMode mode) const
{
    const OdDbObjectId id = fieldDictionaryId();
    return id.isNull() ? OdDbObjectPtr() : id.safeOpenObject(mode);
}

// A null id does not prove that the field is absent: for an object without an id, a field held by
// pointer is found but has no id to give. Use findField to tell the two apart.
OdDbObjectId OdDbObject::fieldId(const OdString& name) const
{
    assertReadEnabled();
    if (impl()->m_id.isNull()) {
        const OdDbTransientFields* pFields = transientFields(impl());
        const OdDbTransientFields::Entry* pEntry = pFields ? pFields->find(name) : nullptr;
        return pEntry ? pEntry->m_id : OdDbObjectId();
    }
    const OdDbObjectPtr pFieldDict = fieldDictionary();
    return pFieldDict ? OdDbDictionaryPtr(pFieldDict)->getAt(name) : OdDbObjectId();
}

OdDbObjectPtr OdDbObject::findField(const OdString& name, OdDb::OpenMode mode) const
{
    assertReadEnabled();
    if (impl()->m_id.isNull()) {
        const OdDbTransientFields* pFields = transientFields(impl());
        const OdDbTransientFields::Entry* pEntry = pFields ? pFields->find(name) : nullptr;
        if (!pEntry)
            return OdDbObjectPtr();
        // The mode applies to fields opened by id; one held by pointer is returned as it is.
        return pEntry->m_id.isNull() ? pEntry->m_pObject : pEntry->m_id.safeOpenObject(mode);
    }
    const OdDbObjectId id = fieldId(name);
    return id.isNull() ? OdDbObjectPtr() : id.safeOpenObject(mode);
}

// For an object in the database this asks whether the field dictionary exists, not whether it has
// entries, so an empty dictionary still gives true.
bool OdDbObject::hasFieldEntries() const
{
    assertReadEnabled();
    if (impl()->m_id.isNull()) {
        const OdDbTransientFields* pFields = transientFields(impl());
        return pFields && !pFields->entries().empty();
    }
    return !fieldDictionaryId().isNull();
}

// Before the object has an id, the field goes into the transient list; afterwards it goes into the
// field dictionary, and both dictionaries are created on the way if needed.
void OdDbObject::setField(const OdString& name, OdDbObject* pField)
{
    if (!pField)
        throw OdError(eNullObjectPointer);
    assertWriteEnabled();
    OdDbObjectImpl* pImpl = impl();
    if (pImpl->m_id.isNull()) {
        if (!pImpl->m_pTransientFields)
            pImpl->m_pTransientFields = OdRxObjectPtr(OdRxObjectImpl<OdDbTransientFields>::createObject());
        transientFields(pImpl)->setAt(name, pField);
        return;
    }
    // The result is ignored, since false just means that a live dictionary is already there.
    createExtensionDictionary();
    OdDbDictionaryPtr pXDict(pImpl->m_extensionDictionaryId.safeOpenObject(OdDb::kForWrite));
    OdDbObjectId fieldDictId = pXDict->getAt(kFieldDictionaryKey);
    if (fieldDictId.isNull()) {
        OdDbDictionaryPtr pFieldDict = OdDbDictionary::createObject();
        fieldDictId = pXDict->setAt(kFieldDictionaryKey, pFieldDict);
        pFieldDict->setTreatElementsAsHard(true);
    }
    OdDbDictionaryPtr(fieldDictId.safeOpenObject(OdDb::kForWrite))->setAt(name, pField);
}

// Moves the fields set before the object had an id into its field dictionary. The object must have
// its id and database by now, or createExtensionDictionary throws when there are fields to store.
void OdDbObject::storeTransientFields()
{
    OdDbObjectImpl* pImpl = impl();
    if (!pImpl->m_pTransientFields)
        return;
    // The local pointer takes its own reference before the member lets go; in the other order the
    // list would be destroyed before it is read.
    const OdDbTransientFieldsPtr pFields(transientFields(pImpl));
    pImpl->m_pTransientFields.release();
    if (pFields->entries().empty())
        return;
    createExtensionDictionary();
    OdDbDictionaryPtr pXDict(pImpl->m_extensionDictionaryId.safeOpenObject(OdDb::kForWrite));
    OdDbDictionaryPtr pFieldDict = OdDbDictionary::createObject();
    pFieldDict->setTreatElementsAsHard(true);
    // The new dictionary is put in place before the loop fills it, so the fields are added to a
    // dictionary already stored under the object.
    pXDict->setAt(kFieldDictionaryKey, pFieldDict);
    for (const OdDbTransientFields::Entry& entry : pFields->entries()) {
        // The same choice as in setAt, read back: a null id means that the entry holds the object
        // itself.
        OdDbObjectPtr pField = entry.m_id.isNull() ? entry.m_pObject : entry.m_id.safeOpenObject(OdDb::kForWrite);
        pFieldDict->setAt(entry.m_name, pField);
    }
}
