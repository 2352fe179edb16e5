#pragma once
// Test support: the raw-image filer of the undo records over a memory stream of
// its own, for a database (may be null), at file version 31.

#include "db/core/OdDbDwgCopyFiler.h"
#include "runtime/OdMemoryStreamImpl.h"
#include "runtime/OdRxObjectImpl.h"

#include <string>

class MemoryDwgFiler : public OdDbDwgCopyFiler {
public:
    static OdSmartPtr<MemoryDwgFiler> create(OdDbDatabase* pDb)
    {
        OdSmartPtr<MemoryDwgFiler> pFiler = OdRxObjectImpl<MemoryDwgFiler>::createObject();
        pFiler->m_pDb = pDb;
        pFiler->setStream(OdMemoryStreamImpl<OdStreamBuf>::createObject());
        return pFiler;
    }
    OdDb::FilerType filerType() const override { return OdDb::kUndoFiler; }
    OdDbDatabase* database() const override { return m_pDb; }
    int dwgVersion(int* pMaintenance = nullptr) const override
    {
        if (pMaintenance)
            *pMaintenance = 105;
        return 31;
    }
    // Replaces the stream's contents by bytes and rewinds it.
    void load(const std::string& bytes)
    {
        stream()->rewind();
        stream()->truncate();
        stream()->putBytes(bytes.data(), OdUInt32(bytes.size()));
        stream()->rewind();
    }

private:
    OdDbDatabase* m_pDb = nullptr;
};
typedef OdSmartPtr<MemoryDwgFiler> MemoryDwgFilerPtr;
