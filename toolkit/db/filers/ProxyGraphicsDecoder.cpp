#include "db/filers/ProxyGraphicsDecoder.h"

#include "db/filers/GrDataHandlers.h"
#include "runtime/OdError.h"
#include "runtime/OdGiCommonDraw.h"
#include "runtime/OdGiGeometry.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

void grDecodeRecords(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    GrDataStream& stream = drawer.m_stream;
    const OdUInt64 size = stream.m_nLength;
    OdUInt64 start = 0;
    while (start < size && !draw.regenAbort()) {
        if (size - start < 8)
            throwOdError(eEndOfFile);
        OdUInt32 recordSize;
        OdUInt32 code;
        std::memcpy(&recordSize, stream.m_pData + start, 4);
        std::memcpy(&code, stream.m_pData + start + 4, 4);
        if (recordSize < 8 || recordSize > size - start)
            throwOdError(eEndOfFile);
        const OdUInt64 end = start + recordSize;
        if (code < OdUInt32(kGrDataHandlerCount)) {
            drawer.m_opCode = OdInt32(code);
            // The handler sees its own record as the whole stream.
            stream.m_nLength = end;
            stream.m_nPosition = start + 8;
            grDataHandlers[code](drawer, draw);
            stream.m_nLength = size;
        }
        start = end;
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
        std::vector<OdUInt8> buffer(static_cast<const OdUInt8*>(pData), static_cast<const OdUInt8*>(pData) + size);
        GrDataDrawer drawer(buffer.data(), size, pDb);
        try {
            grDecodeRecords(drawer, *pWorldDraw);
        } catch (...) {
            grPopPushed(drawer, *pWorldDraw);
            throw;
        }
        grPopPushed(drawer, *pWorldDraw);
    } catch (const std::bad_alloc&) {
        throwOdError(eOutOfMemory);
    }
}
