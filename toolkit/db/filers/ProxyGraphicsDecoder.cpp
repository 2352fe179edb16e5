#include "db/filers/ProxyGraphicsDecoder.h"

#include "db/filers/GrDataHandlers.h"
#include "runtime/OdError.h"
#include "runtime/OdGiCommonDraw.h"
#include "runtime/OdGiGeometry.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

// Each record is copied, header included, into a buffer of the decoding's own
// (reading writes sanitised doubles back), and the handler sees that record as
// the whole stream: it can neither read nor seek into another one. Copying a
// record at a time keeps the memory touched to the largest record.
void grDecodeRecords(GrDataDrawer& drawer, const OdUInt8* pData, OdUInt64 size, OdGiWorldDraw& draw)
{
    std::vector<OdUInt8> record;
    ProxyGraphicsStream& stream = drawer.m_stream;
    OdUInt64 start = 0;
    while (start < size && !draw.regenAbort()) {
        if (size - start < 8)
            throwOdError(eEndOfFile);
        OdUInt32 recordSize;
        OdUInt32 code;
        std::memcpy(&recordSize, pData + start, 4);
        std::memcpy(&code, pData + start + 4, 4);
        if (recordSize < 8 || recordSize > size - start)
            throwOdError(eEndOfFile);
        if (code < OdUInt32(kGrDataHandlerCount)) {
            if (record.size() < recordSize)
                record.resize(recordSize);
            std::memcpy(record.data(), pData + start, recordSize);
            drawer.m_opCode = OdInt32(code);
            stream.m_pData = record.data();
            stream.m_nLength = recordSize;
            stream.m_nPosition = 8;
            grDataHandlers[code](drawer, draw);
        }
        start += recordSize;
    }
}

void grPopPushed(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    for (; drawer.m_pushCount > 0; --drawer.m_pushCount)
        draw.geometry().popModelTransform();
}

}  // namespace

void odDrawProxyGraphics(const void* pData, OdUInt64 size, OdDbDatabase* pDb, OdGiWorldDraw* pWorldDraw)
{
    if (!pWorldDraw || !size)
        return;
    if (!pData)
        throwOdError(eInvalidInput);
    try {
        GrDataDrawer drawer(nullptr, 0, pDb);
        try {
            grDecodeRecords(drawer, static_cast<const OdUInt8*>(pData), size, *pWorldDraw);
        } catch (...) {
            grPopPushed(drawer, *pWorldDraw);
            throw;
        }
        grPopPushed(drawer, *pWorldDraw);
    } catch (const std::bad_alloc&) {
        throwOdError(eOutOfMemory);
    }
}
