/*
 * Reads values from a flat memory buffer at one moving position. Each read compares the bytes it
 * needs with bytesLeft() before it copies or hands out data and advances m_nPosition, and seek()
 * checks its target before it assigns. That order is what leaves the position untouched when a
 * call throws.
 */
#include "db/filers/ProxyGraphicsStream.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHandle.h"
#include "runtime/OdError.h"

#include <cstring>

OdUInt64 ProxyGraphicsStream::seek(OdInt64 offset, OdDb::FilerSeekType seekType)
{
    // Any other seek type counts from 0. With length 10 and position 4, offsets -4 to 6 from the
    // current position pass.
    OdInt64 base = 0;
    if (seekType == OdDb::kSeekFromCurrent)
        base = OdInt64(m_nPosition);
    else if (seekType == OdDb::kSeekFromEnd)
        base = OdInt64(m_nLength);
    // Positions stay far below 2^63: the buffer is in memory.
    if (offset < -base || (offset > 0 && OdUInt64(offset) > m_nLength - OdUInt64(base)))
        throwOdError(eEndOfFile);
    m_nPosition = OdUInt64(base + offset);
    return m_nPosition;
}

void ProxyGraphicsStream::getBytes(void* buffer, OdUInt32 numBytes)
{
    if (numBytes > bytesLeft())
        throwOdError(eEndOfFile);
    // memcpy needs valid pointers even for zero bytes, so an empty read skips it.
    if (numBytes)
        std::memcpy(buffer, m_pData + m_nPosition, numBytes);
    m_nPosition += numBytes;
}

OdDbObjectId ProxyGraphicsStream::readObjectId()
{
    if (bytesLeft() < 8)
        throwOdError(eEndOfFile);
    OdUInt32 words[2];
    std::memcpy(words, m_pData + m_nPosition, 8);
    m_nPosition += 8;
    const OdUInt64 handle = OdUInt64(words[0]) | (OdUInt64(words[1]) << 32);
    // The 8 bytes are consumed by now, so a null result still leaves the stream at the next field.
    if (!handle || !m_pDb)
        return OdDbObjectId();
    return m_pDb->objectIdForHandle(OdDbHandle(handle), false);
}

OdInt32 ProxyGraphicsStream::readOptionalInt32()
{
    if (isEof())
        return 0;
    if (bytesLeft() < 4)
        throwOdError(eEndOfFile);
    OdInt32 value;
    std::memcpy(&value, m_pData + m_nPosition, 4);
    m_nPosition += 4;
    return value;
}

const OdUInt16* ProxyGraphicsStream::takeInt16Array(OdUInt32 n)
{
    // 64-bit arithmetic: 2n + 3 does not wrap for any 32-bit n.
    const OdUInt64 bytes = (2 * OdUInt64(n) + 3) & ~OdUInt64(3);
    if (bytes > bytesLeft())
        throwOdError(eEndOfFile);
    const OdUInt16* p = reinterpret_cast<const OdUInt16*>(m_pData + m_nPosition);
    m_nPosition += bytes;
    return p;
}
