/*
 * Supplies the default behaviour of the abstract byte stream. Length, seeking, truncation and
 * block transfer throw until a concrete stream overrides them, while position, end test, rewind,
 * single bytes and copying are built on those calls. A stream that overrides only the basic ones
 * therefore gets the rest working.
 */
#include "runtime/OdStreamBuf.h"

#include "runtime/OdArray.h"
#include "runtime/OdError.h"

#include <algorithm>

OD_RX_DEFINE_CLASS(OdStreamBuf, OdRxObject)

namespace {
constexpr OdUInt64 kCopyChunk = 4096;
}

OdString OdStreamBuf::fileName()
{
    return OdString();
}

bool OdStreamBuf::isEof()
{
    return tell() >= length();
}

OdUInt64 OdStreamBuf::tell()
{
    return seek(0, OdDb::kSeekFromCurrent);
}

OdUInt64 OdStreamBuf::length()
{
    throw OdError(eNotApplicable);
}

void OdStreamBuf::truncate()
{
    throw OdError(eNotApplicable);
}

void OdStreamBuf::rewind()
{
    seek(0, OdDb::kSeekFromStart);
}

OdUInt64 OdStreamBuf::seek(OdInt64, OdDb::FilerSeekType)
{
    throw OdError(eNotApplicable);
}

OdUInt8 OdStreamBuf::getByte()
{
    OdUInt8 value = 0;
    getBytes(&value, 1);
    return value;
}

void OdStreamBuf::getBytes(void*, OdUInt32)
{
    throw OdError(eNotApplicable);
}

void OdStreamBuf::putByte(OdUInt8 value)
{
    putBytes(&value, 1);
}

void OdStreamBuf::putBytes(const void*, OdUInt32)
{
    throw OdError(eNotApplicable);
}

void OdStreamBuf::copyDataTo(OdStreamBuf* pDestination, OdUInt64 sourceStart, OdUInt64 sourceEnd)
{
    if (!pDestination)
        throw OdError(eInvalidInput);
    // Two zeros stand for the rest of the stream, so they cannot ask for an empty range at the
    // start.
    if (sourceStart == 0 && sourceEnd == 0) {
        sourceStart = tell();
        sourceEnd = length();
    } else
        seek(static_cast<OdInt64>(sourceStart), OdDb::kSeekFromStart);
    // The whole 64-bit distance: streams above 4 GiB copy completely. A start
    // beyond the end copies nothing.
    OdUInt64 remaining = sourceEnd > sourceStart ? sourceEnd - sourceStart : 0;
    // An explicit start has already been sought: bounds 100 and 40 copy nothing but leave this
    // stream at 100.
    if (remaining == 0)
        return;
    OdArray<OdUInt8, OdMemoryAllocator<OdUInt8>> buffer;
    // At most 4096, so the cast loses nothing; a 100-byte copy gets a 100-byte buffer.
    buffer.resize(static_cast<OdUInt32>(std::min(remaining, kCopyChunk)));
    OdUInt8* bytes = buffer.asArrayPtr();
    const OdUInt64 chunkSize = buffer.size();
    while (remaining > 0) {
        // With 10000 bytes to copy the chunks are 4096, 4096 and 1808.
        OdUInt32 chunk = static_cast<OdUInt32>(std::min(chunkSize, remaining));
        getBytes(bytes, chunk);
        pDestination->putBytes(bytes, chunk);
        remaining -= chunk;
    }
}

OdUInt32 OdStreamBuf::streamFlags()
{
    return 0;
}
