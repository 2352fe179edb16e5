#include "db/core/OdDbUndoFiler.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/core/OdDbObject.h"
#include "db/core/OdMemoryStreamImpl.h"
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
    pFiler->m_nStartMark = OdInt32(pStream->tell());
    pStream->rewind();
    return pFiler;
}

int OdDbUndoFiler::dwgVersion(int* pMaintenance) const
{
    if (pMaintenance)
        *pMaintenance = 105;
    return 31;
}

void OdDbUndoFiler::writeObjectUndo(OdDbObject* pObject, bool hasData)
{
    const OdInt32 nPrevious = m_nLastRecord;
    m_nLastRecord = OdInt32(tell());
    writeInt32(nPrevious);
    writeSoftPointerId(pObject->objectId());
    writeBool(hasData);
    if (!hasData)
        return;
    if (!odDbIsDiffUndoEnabled) {
        pObject->dwgOutFields(this);
        return;
    }
    OdDbObjectImpl* pImpl = pObject->impl();
    const bool bExcluded = pImpl->flagsSet(OdDbObjectImpl::kNoWriteLocked);
    const OdInt8 flags = pImpl->flagsSet(OdDbObjectImpl::kFullUndoOwed) && !bExcluded ? 0x40 : 0;
    if (pImpl->flagsSet(OdDbObjectImpl::kDiffUndo)) {
        writeInt8(OdInt8(flags | 0x01));
        writeObjectDiffUndo(pObject);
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
    pushSnapshot(pObject->objectId(), nPass, pSnapshot);
}

void OdDbUndoFiler::pushSnapshot(const OdDbObjectId& id, OdInt32 nPass, OdDbUndoObjFiler* pData)
{
    std::vector<Snapshot>& entries = m_snapshots[id];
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
