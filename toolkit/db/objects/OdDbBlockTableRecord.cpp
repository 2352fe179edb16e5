/*
 * Keeps a block definition: its entities, the ids of the references that insert it, and its begin
 * and end markers, which are made on first demand. Appending an entity and noting or forgetting a
 * reference each write a short undo entry of their own, head first and then data, before the
 * change itself; it is left out when undoFiler() gives null. newIterator() decides whose entities
 * are listed and in what order: a redirect is followed first, then a draw-order table is looked
 * for if sorting is asked for.
 */
#include "db/objects/OdDbBlockTableRecord.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbUndoFiler.h"
#include "db/iterators/OdDbSortedEntitiesIterator.h"
#include "db/objects/OdDbAttribute.h"
#include "db/objects/OdDbBlockBegin.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbSortentsTable.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

#include <algorithm>
#include <cstdint>
#include <vector>

OD_RX_DEFINE_CLASS(OdDbBlockTableRecord, OdDbSymbolTableRecord)

OdDbBlockTableRecord::OdDbBlockTableRecord() : OdDbSymbolTableRecord(new OdDbBlockTableRecordImpl(this)) {}

OdSmartPtr<OdDbBlockTableRecord> OdDbBlockTableRecord::createObject()
{
    // kOdRxObjAttach makes the smart pointer take over the reference the new object starts with,
    // so the count is not raised a second time.
    return OdSmartPtr<OdDbBlockTableRecord>(new OdRxObjectImpl<OdDbBlockTableRecord>(), kOdRxObjAttach);
}

namespace {

// Starts a partial undo entry: the class it belongs to, then the code that tells which data
// follow. The class goes in as a pointer value, which has meaning only within the running process.
void writeBlockUndoHead(OdDbUndoFiler* pUndo, OdInt16 code)
{
    pUndo->writeIntPtr(reinterpret_cast<std::uintptr_t>(OdDbBlockTableRecord::desc()));
    pUndo->writeInt16(code);
}

void markDatabaseChanged(OdDbObjectImpl* pImpl)
{
    if (pImpl->m_pDatabase)
        pImpl->m_pDatabase->impl()->m_flags |= 0x4;
}

}  // namespace

OdDbObjectId OdDbBlockTableRecord::appendOdDbEntity(OdDbEntity* pEntity)
{
    assertWriteEnabled(false, true);
    OdDbBlockTableRecordImpl* pImpl = blockImpl();
    if (OdDbUndoFiler* pUndo = undoFiler()) {
        writeBlockUndoHead(pUndo, kUndoAppend);
        // The flag as it stands before the append, which may set it; written any later, the old
        // state would be lost.
        pUndo->writeBool((pImpl->m_flags & OdDbBlockTableRecordImpl::kHasAttributes) != 0);
    }
    const OdDbObjectId id = pImpl->append(pEntity);
    // The attribute test runs only while the flag is clear. A redirected block is left unflagged,
    // as the entities it lists are another block's.
    if (!(pImpl->m_flags & OdDbBlockTableRecordImpl::kHasAttributes) && pImpl->m_redirectId.isNull() &&
        OdDbAttribute::query(pEntity))
        pImpl->m_flags |= OdDbBlockTableRecordImpl::kHasAttributes;
    return id;
}

OdDbObjectIteratorPtr OdDbBlockTableRecord::newIterator(bool atBeginning, bool skipErased, bool sorted) const
{
    assertReadEnabled();
    const OdDbBlockTableRecordImpl* pImpl = blockImpl();
    if (!pImpl->m_redirectId.isNull()) {
        // Followed here rather than by recursion, so that a chain of redirects that
        // comes back to a record it passed (of any length) is refused, not followed
        // until the stack ends.
        std::vector<OdDbObjectPtr> chain;
        // Starts with this record, so a redirect to itself is refused at the first step. For A to
        // B to A, B is added, then A is found again and eInvalidInput is thrown.
        std::vector<const OdDbBlockTableRecord*> passed{this};
        const OdDbBlockTableRecord* pRecord = this;
        while (!pRecord->blockImpl()->m_redirectId.isNull()) {
            const OdDbObjectPtr pTarget = pRecord->blockImpl()->m_redirectId.safeOpenObject();
            const OdDbBlockTableRecord* pTargetRecord = OdDbBlockTableRecord::query(pTarget).get();
            if (!pTargetRecord)
                throw OdError_NotThatKindOfClass(pTarget->rxClass(), OdDbBlockTableRecord::desc());
            if (std::find(passed.begin(), passed.end(), pTargetRecord) != passed.end())
                throw OdError(eInvalidInput);
            pTargetRecord->assertReadEnabled();
            // Keeps the target referenced while passed and pRecord hold plain pointers to it.
            chain.push_back(pTarget);
            passed.push_back(pTargetRecord);
            pRecord = pTargetRecord;
        }
        // The last record has no redirect, so this call goes on to the code below, with that
        // record's own draw-order table.
        return pRecord->newIterator(atBeginning, skipErased, sorted);
    }
    if (sorted) {
        const OdDbObjectId dictId = extensionDictionaryId();
        // A missing dictionary, a missing entry or an entry of another class falls through to the
        // order of appending.
        if (const OdDbDictionaryPtr pDict = OdDbDictionary::query(dictId.openObject().get())) {
            const OdDbObjectPtr pEntry = pDict->getAt(u"ACAD_SORTENTS", OdDb::kForRead);
            if (const OdDbSortentsTablePtr pTable = OdDbSortentsTable::query(pEntry.get()))
                return newSortedEntitiesIterator(pTable, this, atBeginning, skipErased);
        }
    }
    return pImpl->OdEntityContainer::newIterator(atBeginning, skipErased);
}

OdGePoint3d OdDbBlockTableRecord::origin() const
{
    assertReadEnabled();
    return blockImpl()->m_origin;
}

void OdDbBlockTableRecord::setOrigin(const OdGePoint3d& origin)
{
    assertWriteEnabled();
    blockImpl()->m_origin = origin;
}

OdString OdDbBlockTableRecord::pathName() const
{
    assertReadEnabled();
    return blockImpl()->m_pathName;
}

void OdDbBlockTableRecord::setPathName(const OdString& pathName)
{
    assertWriteEnabled();
    blockImpl()->m_pathName = pathName;
}

// Adds the id at the end of the list without looking for an equal one, so an id noted twice has
// two entries.
bool OdDbBlockTableRecord::addReferenceId(OdDbBlockTableRecord* pRecord, const OdDbObjectId& referenceId)
{
    if (!pRecord || referenceId.isNull())
        return false;
    OdDbBlockTableRecordImpl* pImpl = pRecord->blockImpl();
    // A record without an id is in no database; its list is changed without guard, undo entry or
    // change mark.
    if (!pImpl->m_id.isNull()) {
        markDatabaseChanged(pImpl);
        pRecord->assertWriteEnabled(false, true);
        if (OdDbUndoFiler* pUndo = pRecord->undoFiler()) {
            // The id alone is written, since the entry goes to the end of the list;
            // removeReferenceId() records a position as well.
            writeBlockUndoHead(pUndo, kUndoAddReference);
            pUndo->writeSoftPointerId(referenceId);
        }
    }
    pImpl->m_references.append(referenceId);
    pImpl->m_flags |= OdDbBlockTableRecordImpl::kReferenced;
    return true;
}

void OdDbBlockTableRecord::removeReferenceId(const OdDbObjectId& recordId, const OdDbObjectId& referenceId)
{
    if (recordId.isNull() || referenceId.isNull())
        return;
    const OdDbBlockTableRecordPtr pRecord(recordId.safeOpenObject(OdDb::kForWrite, true));
    OdDbBlockTableRecordImpl* pImpl = pRecord->blockImpl();
    OdDbObjectIdArray& refs = pImpl->m_references;
    OdDbObjectIdArray::size_type at = 0;
    // Left before anything is recorded, so an id that is not in the list makes no undo entry. When
    // it is found, at receives its position.
    if (refs.isEmpty() || !refs.find(referenceId, at))
        return;
    if (!pImpl->m_id.isNull()) {
        markDatabaseChanged(pImpl);
        pRecord->assertWriteEnabled(false, true);
        if (OdDbUndoFiler* pUndo = pRecord->undoFiler()) {
            writeBlockUndoHead(pUndo, kUndoRemoveReference);
            pUndo->writeSoftPointerId(referenceId);
            // Written before the entry is cleared, while id and position still belong together.
            pUndo->writeInt32(OdInt32(at));
        }
    }
    // Cleared in place: removing b from (a, b, c) leaves (a, null, c), and c keeps position 2.
    refs[at] = OdDbObjectId();
}

OdDbObjectId OdDbBlockTableRecord::getLayoutId() const
{
    assertReadEnabled();
    return blockImpl()->m_layoutId;
}

bool OdDbBlockTableRecord::isLayout() const
{
    assertReadEnabled();
    return !blockImpl()->m_layoutId.isNull();
}

bool OdDbBlockTableRecord::isFromExternalReference() const
{
    assertReadEnabled();
    return (blockImpl()->m_flags & OdDbBlockTableRecordImpl::kFromExternalReference) != 0;
}

OdInt32 OdDbBlockTableRecord::blockValue() const
{
    assertReadEnabled();
    return blockImpl()->m_nVersion;
}

void OdDbBlockTableRecord::setLayoutId(const OdDbObjectId& layoutId)
{
    assertWriteEnabled();
    blockImpl()->m_layoutId = layoutId;
}

// Gives the list with its null entries, so its size can exceed the number of references; a caller
// that counts or opens them has to skip the nulls.
OdDbObjectIdArray OdDbBlockTableRecord::references() const
{
    assertReadEnabled();
    return blockImpl()->m_references;
}

// Only version is kept, and blockValue() gives it back; the record and the step are not used.
void OdDbBlockTableRecordImpl::setVersion(OdDbObject* /*pRecord*/, int /*step*/, int version)
{
    m_nVersion = version;
}

// Opens the marker whose id is kept, or makes one and keeps its id. The mode applies only to a
// marker that already exists; a new one comes back open for write, whatever mode was asked for.
OdDbObjectPtr OdDbBlockTableRecord::ownedObject(OwnedObject which, OdDb::OpenMode mode)
{
    assertReadEnabled();
    OdDbBlockTableRecordImpl* pImpl = blockImpl();
    // A reference to the member, so the assignment near the end stores the new id in the block
    // itself.
    OdDbObjectId& kept = which == kBlockBeginObject ? pImpl->m_blockBeginId : pImpl->m_blockEndId;
    OdRxClass* pClass = which == kBlockBeginObject ? OdDbBlockBegin::desc() : OdDbBlockEnd::desc();
    // An erased marker counts as none, and a new one takes its place.
    if (!kept.isNull() && !kept.isErased()) {
        const OdDbObjectPtr pObject = kept.safeOpenObject(mode);
        if (!pObject->rxClass()->isDerivedFrom(pClass))
            throw OdError_NotThatKindOfClass(pObject->rxClass(), pClass);
        return pObject;
    }
    OdDbDatabase* pDb = pImpl->m_pDatabase;
    if (!pDb)
        return OdDbObjectPtr();
    // Tested before write access is taken, so an unregistered class leaves the block untouched.
    if (!pClass)
        odDbThrowNotRegistered();
    // Held until the method returns, because kept is assigned only after the new object is in the
    // database.
    OdDbUpgradeOpenGuard writable(this);
    {
        // The new object's own creation record brings it back; the block's state
        // is not recorded for it.
        struct UndoOff {
            OdDbObject* p;
            // Runs even when assertWriteEnabled() throws, so recording does not stay switched off
            // for the block.
            ~UndoOff() { p->disableUndoRecording(false); }
        } undoOff{this};
        disableUndoRecording(true);
        assertWriteEnabled();
    }
    // The inner scope has ended, so recording is on again before the new object is added.
    const OdRxObjectPtr pNew = pClass->create();
    const OdDbObjectPtr pObject = OdDbObject::cast(pNew.get());
    // Tested before the object enters the database, so one of the wrong class is not added; pNew
    // may be null here, hence the test in the throw.
    if (!pObject || !pObject->rxClass()->isDerivedFrom(pClass))
        throw OdError_NotThatKindOfClass(pNew ? pNew->rxClass() : nullptr, pClass);
    kept = pDb->addNewObject(pObject, objectId());
    return pObject;  // a new object stays open for write until it is closed
}

OdSmartPtr<OdDbBlockBegin> OdDbBlockTableRecord::openBlockBegin(OdDb::OpenMode mode)
{
    return OdSmartPtr<OdDbBlockBegin>(ownedObject(kBlockBeginObject, mode));
}

OdSmartPtr<OdDbBlockEnd> OdDbBlockTableRecord::openBlockEnd(OdDb::OpenMode mode)
{
    return OdSmartPtr<OdDbBlockEnd>(ownedObject(kBlockEndObject, mode));
}
