#pragma once
// Test support for records that carry object ids: a version-100 filer whose
// handles are the ids themselves (their address bits as the 8-byte handle), so
// that ids survive a write and read without a database.

#include "gs/filer/OdGsFilerV100Impl.h"
#include "runtime/OdMemoryStreamImpl.h"

#include <cstdint>

class IdHandleFiler : public OdGsFilerV100Impl {
public:
    void writeHandle(OdDbStub* id) override { writeInt64B(OdUInt64(reinterpret_cast<std::uintptr_t>(id))); }
    OdDbStub* readHandle() override { return reinterpret_cast<OdDbStub*>(std::uintptr_t(readInt64B())); }

    // A filer over the stream, header and all, in the mode given.
    static OdGsFilerPtr on(OdStreamBuf* pStream, bool bWrite)
    {
        OdGsFilerPtr pFiler = OdRxObjectImpl<IdHandleFiler, OdGsFiler>::createObject();
        pFiler->setVersion(OdGsFilerV100Impl::kVersion);
        if (!bWrite)
            pStream->rewind();
        if (!pFiler->setStream(pStream, bWrite))
            return OdGsFilerPtr();
        return pFiler;
    }
};
