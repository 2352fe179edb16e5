/*
 * Records undo information for objects about to change as a backward-linked chain of records in
 * one stream. A record holds either the object's whole data or, in difference mode, only its undo
 * pass, while a snapshot is kept in memory under the object's id. Before a later write or on a
 * downgrade, such a snapshot becomes a difference record and is dropped. The object's flags and
 * undo pass carry state between these calls, so a snapshot must be taken before the object
 * changes.
 */
#include "db/core/OdDbUndoFiler.h"

#include "db/core/DiffAlgoFiler.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/core/OdDbObject.h"
#include "runtime/OdMemoryStreamImpl.h"
#include "runtime/OdRxObjectImpl.h"

bool odDbIsDiffUndoEnabled = false;

OdSmartPtr<OdDbUndoFiler> OdDbUndoFiler::create(OdDbDatabase* pDb)
{
    OdStreamBufPtr pStream;
    if (pDb && pDb->appServices())
        pStream = pDb->appServices()->newUndoStream();
    if (pStream.isNull())
        pStream = OdMemoryStream::createObject();
    OdSmartPtr<OdDbUndoFiler> pFiler = OdRxObjectImpl<OdDbUndoFiler>::createObject(pDb);
    pFiler->setStream(pStream);
    pFiler->writeInt32(-1);
    // On an empty stream the mark is 4. The rewind then puts the first record at offset 0, where
    // its own back link of -1 replaces the same value.
    pFiler->m_nStartMark = OdInt32(pStream->tell());
    pStream->rewind();
    return pFiler;
}

void recordUndoCreation(OdDbDwgFiler* pFiler, bool bFlag)
{
    // The marker of the object records, as an erase record has.
    pFiler->writeIntPtr(reinterpret_cast<std::uintptr_t>(OdDbObject::desc()));
    pFiler->writeInt16(bFlag ? 2 : 3);
}

int OdDbUndoFiler::dwgVersion(int* pMaintenance) const
{
    if (pMaintenance)
        *pMaintenance = 105;
    return 31;
}

void OdDbUndoFiler::writeHeader(OdDbObject* pObject, bool hasData)
{
    // The old position is saved before it is replaced: a 13-byte first record at 0 links to -1,
    // and the next one, at 13, links to 0.
    const OdInt32 nPrevious = m_nLastRecord;
    m_nLastRecord = OdInt32(tell());
    writeInt32(nPrevious);
    writeSoftPointerId(pObject->impl()->m_id);
    writeBool(hasData);
}

void OdDbUndoFiler::writeObjectUndo(OdDbObject* pObject, bool hasData)
{
    writeHeader(pObject, hasData);
    if (!hasData)
        return;
    if (!odDbIsDiffUndoEnabled) {
        pObject->dwgOutFields(this);
        return;
    }
    OdDbObjectImpl* pImpl = pObject->impl();
    const bool bExcluded = pImpl->flagsSet(OdDbObjectImpl::kNoWriteLocked);
    // An excluded object gets 0 even when a full record is owed, and its owed flag stays set.
    const OdInt8 flags = pImpl->flagsSet(OdDbObjectImpl::kFullUndoOwed) && !bExcluded ? 0x40 : 0;
    if (pImpl->flagsSet(OdDbObjectImpl::kDiffUndo)) {
        writeInt8(OdInt8(flags | 0x01));
        writeObjectDiffUndo(pObject);
        // Whole data was not written, so an owed full record stays owed.
        return;
    }
    writeInt8(flags);
    pObject->dwgOutFields(this);
    if (!bExcluded)
        pImpl->setFlags(OdDbObjectImpl::kFullUndoOwed, false);
}

void OdDbUndoFiler::writeObjectDiffUndo(OdDbObject* pObject)
{
    const OdInt32 nPass = pObject->impl()->m_nUndoPass;
    writeInt32(nPass);
    OdDbUndoObjFilerPtr pSnapshot = OdDbUndoObjFiler::create(m_pDb);
    pObject->dwgOutFields(pSnapshot);
    // The pass number is already in the stream even if the snapshot is dropped here.
    pushSnapshot(pObject->impl()->m_id, nPass, pSnapshot);
}

void OdDbUndoFiler::writeDiffRecord(OdDbObject* pObject, OdInt32 nPass, OdDbUndoObjFiler* pSnapshot)
{
    writeHeader(pObject, true);
    // writeObjectUndo can only write 0x00, 0x01, 0x40 or 0x41, so 2 marks this kind of record
    // unambiguously.
    writeInt8(2);
    writeInt32(nPass);
    DiffAlgoFilerPtr pDiff = DiffAlgoFiler::create(pSnapshot, this);
    pObject->dwgOutFields(pDiff);
    pDiff->finish();
    OdDbObjectImpl* pImpl = pObject->impl();
    if (!pImpl->flagsSet(OdDbObjectImpl::kNoWriteLocked))
        pImpl->setFlags(OdDbObjectImpl::kFullUndoOwed);
}

void OdDbUndoFiler::writeFullUndo(OdDbObject* pObject)
{
    OdDbObjectImpl* pImpl = pObject->impl();
    const bool bDiff = pImpl->flagsSet(OdDbObjectImpl::kDiffUndo);
    // With the flag left set, writeObjectUndo would take the difference branch and write no object
    // data. Both exits below restore it.
    pImpl->setFlags(OdDbObjectImpl::kDiffUndo, false);
    try {
        writeObjectUndo(pObject, true);
    } catch (...) {
        pImpl->setFlags(OdDbObjectImpl::kDiffUndo, bDiff);
        throw;
    }
    pImpl->setFlags(OdDbObjectImpl::kDiffUndo, bDiff);
}

OdInt32 OdDbUndoFiler::popSnapshot(const OdDbObjectId& id)
{
    const auto it = m_snapshots.find(id);
    if (it == m_snapshots.end())
        return -1;
    if (!it->second.empty())
        it->second.pop_back();
    if (it->second.empty()) {
        m_snapshots.erase(it);
        return -1;
    }
    // With passes 3 and 5 stored, dropping 5 returns 3; dropping 3 next erases the entry and
    // returns -1.
    return it->second.back().nPass;
}

void OdDbUndoFiler::recordBeforeWrite(OdInt32 nPass, OdDbObject* pObject)
{
    const auto it = m_snapshots.find(pObject->impl()->m_id);
    if (it != m_snapshots.end() && !it->second.empty() && it->second.back().nPass == nPass) {
        // Held by reference: popping the snapshot must not free it mid-record.
        OdDbUndoObjFilerPtr pSnapshot = it->second.back().pData;
        writeDiffRecord(pObject, nPass, pSnapshot);
        const OdInt32 nLeft = popSnapshot(pObject->impl()->m_id);
        // writeDiffRecord has just set the owed flag, so this record carries 0x40 unless the
        // object is excluded.
        writeFullUndo(pObject);
        pObject->impl()->m_nUndoPass = nLeft;
        return;
    }
    if (pObject->impl()->flagsSet(OdDbObjectImpl::kFullUndoOwed))
        writeFullUndo(pObject);
}

void OdDbUndoFiler::recordOnDowngrade(OdDbObject* pObject)
{
    const auto it = m_snapshots.find(pObject->impl()->m_id);
    if (it == m_snapshots.end())
        return;
    if (!it->second.empty() && pObject->impl()->m_nUndoPass == it->second.back().nPass) {
        OdDbUndoObjFilerPtr pSnapshot = it->second.back().pData;
        writeDiffRecord(pObject, it->second.back().nPass, pSnapshot);
        pObject->impl()->m_nUndoPass = popSnapshot(pObject->impl()->m_id);
        return;
    }
    if (it->second.empty())
        m_snapshots.erase(it);
}

void OdDbUndoFiler::pushSnapshot(const OdDbObjectId& id, OdInt32 nPass, OdDbUndoObjFiler* pData)
{
    std::vector<Snapshot>& entries = m_snapshots[id];
    // Keeps passes strictly ascending, so back() is the newest.
    if (!entries.empty() && entries.back().nPass >= nPass)
        return;  // the pass already has its snapshot
    entries.push_back(Snapshot{nPass, pData});
}

const std::vector<OdDbUndoFiler::Snapshot>* OdDbUndoFiler::snapshots(const OdDbObjectId& id) const
{
    const auto it = m_snapshots.find(id);
    return it == m_snapshots.end() ? nullptr : &it->second;
}

bool OdDbUndoFiler::hasPendingData() const
{
    return m_nPendingData != 0 || (m_pAuxStream && m_pAuxStream->isEof());
}
