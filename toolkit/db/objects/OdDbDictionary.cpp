/*
 * Implements a named collection of object ids that can be walked in insertion order or by name,
 * ignoring case. Entries sit in an item array in the order they were added, and a second array
 * holds their positions sorted by key; lookups search the second and reach the first through it.
 * Removing an entry leaves a hole in the item array so that the other positions stay valid.
 * Changes to entries write an undo record when an undo filer is present, or else set a flag, and
 * applyPartialUndo reads those records back to reverse one change at a time.
 */
#include "db/objects/OdDbDictionary.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbFiler.h"
#include "db/core/OdDbUndoFiler.h"
#include "runtime/OdError.h"
#include "runtime/OdOs.h"
#include "runtime/OdRxObjectImpl.h"

#include <cstdint>

OD_RX_DEFINE_CLASS(OdDbDictionary, OdDbObject)
OD_RX_DEFINE_CLASS(OdDbDictionaryIterator, OdRxIterator)

namespace {

// These values are stored in the undo records and drive the switch in applyPartialUndo, so writer
// and reader must agree on them.
enum UndoCode : OdInt16 { kUndoAdded = 0, kUndoReplaced = 1, kUndoRemoved = 2 };

// Starts a record with the class it belongs to. applyPartialUndo receives that class as an
// argument and begins reading at the code, so the fields written after this head must follow the
// order in which it reads them.
void writeUndoHead(OdDbUndoFiler* pUndo, UndoCode code)
{
    pUndo->writeIntPtr(reinterpret_cast<std::uintptr_t>(OdDbDictionary::desc()));
    pUndo->writeInt16(code);
}

bool isHoleOrErased(const OdDbObjectId& id)
{
    return id.isNull() || id.isErased();
}

// One iterator class for both orders: over the item array (insertion order,
// holes included and skipped) or over the sorted index (name order). It keeps
// the dictionary alive while it walks.
class OdDbDictionaryIteratorImpl : public OdDbDictionaryIterator {
public:
    OdDbDictionaryIteratorImpl(const OdDbDictionary* pDict, bool bByName, bool bSkipErased)
        : m_pDict(pDict), m_pImpl(pDict->dictImpl()), m_bByName(bByName), m_bSkipErased(bSkipErased)
    {
        // The first entry may be a hole or erased, so the iterator moves to a live one before it
        // is first used.
        skipErased();
    }

    bool done() const override { return m_nIndex >= length(); }
    // Returns whether an entry is current after the step, so false means the end was reached.
    bool next() override
    {
        if (done())
            return false;
        m_nIndex += m_nStep;
        skipErased();
        return !done();
    }
    OdRxObjectPtr object() const override { return OdRxObjectPtr(itemAt(m_nIndex).m_value.openObject()); }
    OdString name() const override { return itemAt(m_nIndex).m_key; }
    OdDbObjectPtr getObject(OdDb::OpenMode mode) override { return itemAt(m_nIndex).m_value.openObject(mode); }
    OdDbObjectId objectId() const override { return itemAt(m_nIndex).m_value; }
    // Searches from the start in the iterator's own order. When the id is not found, the current
    // position stays as it was.
    bool setPosition(const OdDbObjectId& id) override
    {
        for (OdUInt32 i = 0; i < length(); ++i) {
            if (entry(i).m_value == id) {
                m_nIndex = i;
                return true;
            }
        }
        return false;
    }

private:
    // In insertion order this counts the holes too, so it can exceed the dictionary's numEntries.
    OdUInt32 length() const { return m_bByName ? m_pImpl->m_sortedIndex.size() : m_pImpl->m_items.size(); }
    const OdDbDictItem& entry(OdUInt32 i) const
    {
        return m_bByName ? m_pImpl->sortedItem(i) : m_pImpl->m_items[i];
    }
    const OdDbDictItem& itemAt(OdUInt32 i) const
    {
        // Reading the current entry once done() is true ends here with an exception.
        if (i >= length())
            throw OdError_InvalidIndex();
        return entry(i);
    }
    void skipErased()
    {
        if (!m_bSkipErased)
            return;
        while (m_nIndex < length() && isHoleOrErased(entry(m_nIndex).m_value))
            m_nIndex += m_nStep;
    }

    OdSmartPtr<OdDbDictionary> m_pDict;
    // Borrowed from the dictionary; it stays valid because m_pDict holds a reference.
    const OdDbDictionaryImpl* m_pImpl;
    OdUInt32 m_nIndex = 0;
    OdInt32 m_nStep = 1;
    bool m_bByName;
    bool m_bSkipErased;
};

}  // namespace

// Gives the object's id after making pOwner its owner. An object that already has an id only
// changes owner; a new one is added to the owner's database, so an owner outside a database is an
// error.
OdDbObjectId odDbTakeOwnership(OdDbObjectImpl* pOwner, OdDbObject* pObject)
{
    const OdDbObjectId id = pObject->impl()->m_id;
    if (!id.isNull()) {
        pObject->setOwnerId(pOwner->m_id);
        return id;
    }
    if (!pOwner->m_pDatabase)
        throw OdError(eNoObjectStub);
    return pOwner->m_pDatabase->addNewObject(pObject, pOwner->m_id);
}

bool lessnocase(const OdString& a, const OdString& b)
{
    return odOsCompareNoCase(a.c_str(), a.getLength(), b.c_str(), b.getLength()) < 0;
}

// ---- OdDbDictionaryImpl ----

void OdDbDictionaryImpl::updateSortedIndex()
{
    // Every change keeps the index sorted as it goes, so there is nothing to
    // catch up on here; the hook stays the one place a deferred rebuild would go.
}

void OdDbDictionaryImpl::clear()
{
    // The two arrays must be emptied together, since the index holds positions in the item array.
    m_items.clear();
    m_sortedIndex.clear();
}

// A binary search for the first key not less than the wanted one. With Alpha, Beta and Gamma,
// "beta" ends at position 1 and is found; "Delta" ends at position 2 and is not, but 2 is where it
// has to be inserted to keep the order. Callers rely on the position in both cases.
bool OdDbDictionaryImpl::find(const OdString& key, OdUInt32& position)
{
    updateSortedIndex();
    OdUInt32 lo = 0;
    OdUInt32 hi = m_sortedIndex.size();
    while (lo < hi) {
        const OdUInt32 mid = lo + (hi - lo) / 2;
        if (lessnocase(sortedItem(mid).m_key, key))
            lo = mid + 1;
        else
            hi = mid;
    }
    position = lo;
    // The search has shown that the key at lo is not less than the wanted one; if the reverse
    // holds too, they are equal apart from case.
    return lo < m_sortedIndex.size() && !lessnocase(key, sortedItem(lo).m_key);
}

// A linear walk, since the index is ordered by name and not by id. If several entries hold the
// same id, the first by name is given.
bool OdDbDictionaryImpl::findById(const OdDbObjectId& id, OdUInt32& position) const
{
    for (OdUInt32 p = 0; p < m_sortedIndex.size(); ++p) {
        if (sortedItem(p).m_value == id) {
            position = p;
            return true;
        }
    }
    return false;
}

// A key that begins with '*' asks for a generated name, whatever follows the star: with the
// counter at 4 it becomes "*A5". An empty key is returned as it is, and setAt then asks again with
// "*".
OdString OdDbDictionaryImpl::makeKey(const OdString& key)
{
    if (key.isEmpty() || key.c_str()[0] != u'*')
        return key;
    OdString anonymous;
    anonymous.format(u"*A%d", ++m_nAnonymousCounter);
    return anonymous;
}

// Takes a position in the sorted index, not in the item array. Removing B from the items A, B, C
// turns item 1 into a hole, so the index values 0 and 2 for A and C stay right.
void OdDbDictionaryImpl::removeEntry(OdUInt32 position, OdDbUndoFiler* pUndo)
{
    const OdUInt32 i = m_sortedIndex[position];
    OdDbDictItem& item = m_items[i];
    if (pUndo) {
        // The record must be written before the item is cleared. It keeps both positions, so that
        // undo can refill the same hole and put the index entry back in its place.
        writeUndoHead(pUndo, kUndoRemoved);
        pUndo->writeString(item.m_key);
        pUndo->writeHardPointerId(item.m_value);
        pUndo->writeInt32(OdInt32(i));
        pUndo->writeInt32(OdInt32(position));
    } else {
        m_dictFlags |= kChangedWithoutUndo;
    }
    // empty() clears the string here. An empty key with a null id is what undo later expects of a
    // hole.
    item.m_key.empty();
    item.m_value.setNull();
    m_sortedIndex.removeAt(position);
}

// ---- OdDbDictionary ----

OdDbDictionary::OdDbDictionary() : OdDbObject(new OdDbDictionaryImpl) {}

OdDbDictionary::OdDbDictionary(OdDbDictionaryImpl* pImpl) : OdDbObject(pImpl) {}

OdSmartPtr<OdDbDictionary> OdDbDictionary::createObject()
{
    return OdSmartPtr<OdDbDictionary>(new OdRxObjectImpl<OdDbDictionary>(), kOdRxObjAttach);
}

OdDbObjectPtr OdDbDictionary::getAt(const OdString& key, OdDb::OpenMode mode) const
{
    const OdDbObjectId id = getAt(key);
    return id.isNull() ? OdDbObjectPtr() : id.openObject(mode);
}

// A missing key is no error: the result is a null id, and the status is written only if the caller
// passed a pointer for it.
OdDbObjectId OdDbDictionary::getAt(const OdString& key, OdResult* pStatus) const
{
    assertReadEnabled();
    OdUInt32 p = 0;
    const bool bFound = dictImpl()->find(key, p);
    if (pStatus)
        *pStatus = bFound ? eOk : eKeyNotFound;
    return bFound ? dictImpl()->sortedItem(p).m_value : OdDbObjectId();
}

bool OdDbDictionary::has(const OdString& key) const
{
    // Only a null id counts as absent, so an entry whose object has been erased is still reported.
    return !getAt(key).isNull();
}

OdDbObjectId OdDbDictionary::setAt(const OdString& key, OdDbObject* pObject)
{
    if (!pObject)
        throw OdError(eNullObjectPointer);
    assertWriteEnabled(false, false);
    OdDbDictionaryImpl* pImpl = dictImpl();
    // Ownership is settled before the name, because a new object has no id to store until its
    // owner's database has added it.
    const OdDbObjectId id = odDbTakeOwnership(pImpl, pObject);
    OdString name = pImpl->makeKey(key);
    if (name.isEmpty())
        name = pImpl->makeKey(OdString(u"*"));
    if (pImpl->m_pDatabase)
        pImpl->m_pDatabase->impl()->m_flags |= 0x4;
    assertWriteEnabled(false, true);
    OdDbUndoFiler* pUndo = undoFiler();

    OdUInt32 p = 0;
    if (pImpl->find(name, p)) {
        const OdUInt32 i = pImpl->m_sortedIndex[p];
        const OdDbObjectId previous = pImpl->m_items[i].m_value;
        // Setting the same object again changes no entry and writes no undo record.
        if (previous == id)
            return id;
        if (pUndo) {
            writeUndoHead(pUndo, kUndoReplaced);
            // The stored key is recorded, and it also survives the replacement: setting "Flat"
            // over an entry "flat" changes the id but keeps the lower-case spelling.
            pUndo->writeString(pImpl->m_items[i].m_key);
            pUndo->writeHardPointerId(previous);
        } else {
            pImpl->m_dictFlags |= OdDbDictionaryImpl::kChangedWithoutUndo;
        }
        pImpl->m_items[i].m_value = id;
        if (OdDbObjectPtr pPrevious = previous.openObject(OdDb::kForWrite))
            pPrevious->erase(true);
        // Written once more after the old object is erased, so the new id stands even if the erase
        // touched this entry.
        pImpl->m_items[i].m_value = id;
    } else {
        if (pUndo) {
            writeUndoHead(pUndo, kUndoAdded);
            pUndo->writeString(name);
        } else {
            pImpl->m_dictFlags |= OdDbDictionaryImpl::kChangedWithoutUndo;
        }
        const OdUInt32 i = pImpl->m_items.append(OdDbDictItem{name, id});
        // find left p at the sorted place for the missing name, so inserting there keeps the index
        // in order without a new sort.
        pImpl->m_sortedIndex.insertAt(p, i);
    }
    return id;
}

// Takes out the entry and gives its id, or a null id if the name is absent. Unlike a replacement
// in setAt, this does not erase the object.
OdDbObjectId OdDbDictionary::remove(const OdString& key)
{
    assertWriteEnabled(false, true);
    OdDbDictionaryImpl* pImpl = dictImpl();
    OdUInt32 p = 0;
    if (!pImpl->find(key, p))
        return OdDbObjectId();
    const OdDbObjectId id = pImpl->sortedItem(p).m_value;
    pImpl->removeEntry(p, undoFiler());
    return id;
}

void OdDbDictionary::remove(const OdDbObjectId& id)
{
    assertWriteEnabled(false, true);
    OdDbDictionaryImpl* pImpl = dictImpl();
    OdUInt32 p = 0;
    if (pImpl->findById(id, p))
        pImpl->removeEntry(p, undoFiler());
}

OdUInt32 OdDbDictionary::numEntries() const
{
    assertReadEnabled();
    // Counts index entries, which leaves out holes but includes entries whose objects are erased.
    // An iterator can therefore yield fewer entries than this.
    return dictImpl()->m_sortedIndex.size();
}

OdDbDictionaryIteratorPtr OdDbDictionary::newIterator(int type) const
{
    assertReadEnabled();
    // Type 0 walks by name, any other value in insertion order. Holes and erased objects are
    // skipped either way.
    const bool bByName = type == 0;
    OdDbDictionaryIteratorPtr pIter(new OdRxObjectImpl<OdDbDictionaryIteratorImpl>(this, bByName, true),
                                    kOdRxObjAttach);
    if (bByName)
        dictImpl()->updateSortedIndex();
    return pIter;
}

bool OdDbDictionary::isTreatElementsAsHard() const
{
    assertReadEnabled();
    return (dictImpl()->m_dictFlags & OdDbDictionaryImpl::kTreatElementsAsHard) != 0;
}

void OdDbDictionary::setTreatElementsAsHard(bool bOn)
{
    assertWriteEnabled();
    OdUInt8& flags = dictImpl()->m_dictFlags;
    flags = bOn ? OdUInt8(flags | OdDbDictionaryImpl::kTreatElementsAsHard)
                : OdUInt8(flags & ~OdDbDictionaryImpl::kTreatElementsAsHard);
}

// Reverses one recorded change. Records of another class go to the base; for its own, the code and
// key come first and the rest depends on the code. A record that does not fit the present contents
// throws eInvalidInput and leaves the entries unchanged.
void OdDbDictionary::applyPartialUndo(OdDbDwgFiler* pFiler, const OdRxClass* pClass)
{
    if (pClass != desc()) {
        OdDbObject::applyPartialUndo(pFiler, pClass);
        return;
    }
    if (!isWriteEnabled())
        throw OdError(eNotOpenForWrite);
    OdDbDictionaryImpl* pImpl = dictImpl();
    const OdInt16 code = pFiler->readInt16();
    const OdString key = pFiler->readString();
    OdUInt32 p = 0;
    switch (code) {
    case kUndoAdded: {
        if (!pImpl->find(key, p))
            throw OdError(eInvalidInput);
        const OdUInt32 i = pImpl->m_sortedIndex[p];
        pImpl->m_sortedIndex.removeAt(p);
        // Only the last item can be cut off without shifting others. An item further forward
        // becomes a hole, because the index refers to the items behind it by position.
        if (i + 1 == pImpl->m_items.size()) {
            pImpl->m_items.removeAt(i);
        } else {
            pImpl->m_items[i].m_key.empty();
            pImpl->m_items[i].m_value.setNull();
        }
        return;
    }
    case kUndoReplaced: {
        const OdDbObjectId previous = pFiler->readHardPointerId();
        if (!pImpl->find(key, p))
            throw OdError(eInvalidInput);
        // Only the id is put back; the erase of the previous object is not reversed here.
        pImpl->m_items[pImpl->m_sortedIndex[p]].m_value = previous;
        return;
    }
    case kUndoRemoved: {
        const OdDbObjectId id = pFiler->readHardPointerId();
        const OdInt32 i = pFiler->readInt32();
        const OdInt32 position = pFiler->readInt32();
        // The index position may equal the index size: after the last of three entries is removed,
        // the index has two, and position 2 means append.
        if (i < 0 || OdUInt32(i) >= pImpl->m_items.size() || position < 0 ||
            OdUInt32(position) > pImpl->m_sortedIndex.size())
            throw OdError(eInvalidInput);
        OdDbDictItem& item = pImpl->m_items[OdUInt32(i)];
        // The slot must still be a hole and the key must be absent. find comes last and also sets
        // p, so p is valid for the steps below whenever this check passes.
        if (!item.m_key.isEmpty() || !item.m_value.isNull() || pImpl->find(key, p))
            throw OdError(eInvalidInput);
        // The index must stay sorted: the entry goes back where it came from only
        // when its neighbours there still frame it.
        if (OdUInt32(position) != p)
            throw OdError(eInvalidInput);
        item.m_key = key;
        item.m_value = id;
        pImpl->m_sortedIndex.insertAt(p, OdUInt32(i));
        return;
    }
    default:
        throw OdError(eInvalidInput);
    }
}

void OdDbDictionary::rxInit()
{
    // The dictionary and its iterator class are registered together, and rxUninit takes them away
    // in reverse order.
    odDbRegisterClass(g_pDesc, u"OdDbDictionary", OdDbObject::desc());
    odDbRegisterClass(OdDbDictionaryIterator::g_pDesc, u"OdDbDictionaryIterator", OdRxObject::desc());
}

void OdDbDictionary::rxUninit()
{
    odDbUnregisterClass(OdDbDictionaryIterator::g_pDesc);
    odDbUnregisterClass(g_pDesc);
}
