/*
 * Moves typed values between a caller's byte array and the program through a single byte position.
 * Numbers, texts and ids are built on readLE and writeLE, which fix the byte order whatever the
 * machine's own; points, vectors and scales are built on doubles. Opening for one direction drops
 * the other and starts again at 0, and writing must end with close, which sets the array's final
 * length. Ids pass through the id table, so a reader needs the table of the filer that wrote the
 * data.
 */
#include "db/filers/OdDwgByteFiler.h"

#include "db/core/OdDbHandle.h"

#include <cstring>
#include <limits>

namespace {

// Sums are formed in 64 bits and then compared with this, so one that passes the limit is noticed
// and does not wrap: 2147483647 + 1 is refused.
constexpr OdInt64 kMaxPosition = std::numeric_limits<OdInt32>::max();

}  // namespace

void OdDwgByteFiler::openRead(const OdBinaryData* pBuffer)
{
    m_pReadBuffer = pBuffer;
    m_pWriteBuffer = nullptr;
    m_nPosition = 0;
}

void OdDwgByteFiler::openWrite(OdBinaryData* pBuffer)
{
    m_pReadBuffer = nullptr;
    // The array's old content is not cleared here; it stays until it is overwritten or cut off by
    // close.
    m_pWriteBuffer = pBuffer;
    m_nPosition = 0;
}

void OdDwgByteFiler::close()
{
    if (m_pWriteBuffer) {
        // Drops what lies behind the position: an array of 100 bytes rewritten with 6 ends at 6.
        // After a seek back, the bytes behind the new position go as well. A second close finds no
        // buffer and changes nothing.
        m_pWriteBuffer->resize(OdBinaryData::size_type(m_nPosition));
        m_pWriteBuffer = nullptr;
    }
    m_pReadBuffer = nullptr;
}

int OdDwgByteFiler::dwgVersion(int* pMaintenance) const
{
    if (pMaintenance)
        *pMaintenance = m_nMaintenance;
    return m_nVersion;
}

void OdDwgByteFiler::seek(OdInt64 offset, OdDb::FilerSeekType seekType)
{
    OdInt64 target = offset;
    if (seekType == OdDb::kSeekFromCurrent) {
        target = m_nPosition + offset;
    } else if (seekType == OdDb::kSeekFromEnd) {
        const OdBinaryData* pBuffer = m_pWriteBuffer ? m_pWriteBuffer : m_pReadBuffer;
        target = (pBuffer ? OdInt64(pBuffer->size()) : 0) + offset;
    }
    // The target is checked before it is stored, so a refused seek leaves the position alone: from
    // 2, an offset of -3 gives -1 and throws.
    if (target < 0)
        throw OdError(eNegativeStreamPosition);
    if (target > kMaxPosition)
        throw OdError(eInvalidInput);
    m_nPosition = target;
}

OdInt64 OdDwgByteFiler::bytesLeft() const
{
    // Without a read buffer the size counts as 0, so a read on a closed filer, or on one open for
    // writing, fails in requireBytes before the null pointer is used.
    const OdInt64 size = m_pReadBuffer ? OdInt64(m_pReadBuffer->size()) : 0;
    return size > m_nPosition ? size - m_nPosition : 0;
}

void OdDwgByteFiler::requireBytes(OdInt64 n) const
{
    if (n > bytesLeft())
        throw OdError_DwgObjectImproperlyRead();
}

OdUInt64 OdDwgByteFiler::readLE(int nBytes)
{
    requireBytes(nBytes);
    const OdUInt8* p = m_pReadBuffer->getPtr() + m_nPosition;
    OdUInt64 value = 0;
    for (int i = 0; i < nBytes; ++i)
        value |= OdUInt64(p[i]) << (8 * i);
    m_nPosition += nBytes;
    return value;
}

void OdDwgByteFiler::readBytes(void* buffer, OdUInt32 numBytes)
{
    requireBytes(numBytes);
    if (numBytes)
        std::memcpy(buffer, m_pReadBuffer->getPtr() + m_nPosition, numBytes);
    m_nPosition += numBytes;
}

OdString OdDwgByteFiler::readString()
{
    // Remembered because the count is consumed before its text can be checked. A count of 30000
    // needs 60000 bytes; if fewer are left, the position goes back to before the count.
    const OdInt64 start = m_nPosition;
    const OdUInt16 n = OdUInt16(readLE(2));
    if (2 * OdInt64(n) > bytesLeft()) {
        m_nPosition = start;
        throw OdError_DwgObjectImproperlyRead();
    }
    OdString text;
    OdChar* out = text.getBufferSetLength(n);
    for (OdUInt16 i = 0; i < n; ++i)
        out[i] = OdChar(readLE(2));
    text.releaseBuffer(n);
    return text;
}

double OdDwgByteFiler::readDouble()
{
    const OdUInt64 bits = readLE(8);
    double value;
    // Copies the bit pattern without converting it, so the double comes back exactly as written.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

OdDbObjectId OdDwgByteFiler::readId()
{
    const OdInt64 start = m_nPosition;
    const OdUInt32 number = OdUInt32(readLE(4));
    // readLE has already moved past the four bytes when idOf refuses the number, so the position
    // is put back before the error goes on.
    try {
        return m_pIds->idOf(number);
    } catch (const OdError&) {
        m_nPosition = start;
        throw;
    }
}

OdGePoint2d OdDwgByteFiler::readPoint2d()
{
    // Checks both doubles at once. With 8 bytes left, x alone could be read and the position would
    // have moved when y failed.
    requireBytes(16);
    const double x = readDouble();
    return OdGePoint2d(x, readDouble());
}

OdGePoint3d OdDwgByteFiler::readPoint3d()
{
    requireBytes(24);
    // x and y go into locals so that they are read in order; as arguments of one call, the reads
    // could run in any order.
    const double x = readDouble();
    const double y = readDouble();
    return OdGePoint3d(x, y, readDouble());
}

OdGeVector2d OdDwgByteFiler::readVector2d()
{
    const OdGePoint2d p = readPoint2d();
    return OdGeVector2d(p.x, p.y);
}

OdGeVector3d OdDwgByteFiler::readVector3d()
{
    const OdGePoint3d p = readPoint3d();
    return OdGeVector3d(p.x, p.y, p.z);
}

OdGeScale3d OdDwgByteFiler::readScale3d()
{
    const OdGePoint3d p = readPoint3d();
    return OdGeScale3d(p.x, p.y, p.z);
}

void OdDwgByteFiler::writeBytes(const void* buffer, OdUInt32 numBytes)
{
    if (!m_pWriteBuffer)
        throw OdError(eInvalidInput);  // not open for writing
    const OdInt64 end = m_nPosition + numBytes;
    if (end > kMaxPosition)
        throw OdError(eInvalidInput);
    // Grows the array only when the write passes its end, and fills with zeros: at size 6, a seek
    // to 10 and a write of 2 bytes give size 12 with bytes 6 to 9 zero.
    if (end > OdInt64(m_pWriteBuffer->size()))
        m_pWriteBuffer->resize(OdBinaryData::size_type(end), 0);
    if (numBytes)
        std::memcpy(m_pWriteBuffer->asArrayPtr() + m_nPosition, buffer, numBytes);
    m_nPosition = end;
}

void OdDwgByteFiler::writeLE(OdUInt64 value, int nBytes)
{
    OdUInt8 bytes[8];
    for (int i = 0; i < nBytes; ++i)
        bytes[i] = OdUInt8(value >> (8 * i));
    writeBytes(bytes, OdUInt32(nBytes));
}

void OdDwgByteFiler::writeString(const OdString& value)
{
    const int n = value.getLength();
    // Checked before the count goes out, so a refused text leaves no bytes behind. The longest
    // text is 65535 units.
    if (n > 0xFFFF)
        throw OdError(eInvalidInput);  // the count does not fit its 16 bits
    writeLE(OdUInt16(n), 2);
    const OdChar* text = value.c_str();
    for (int i = 0; i < n; ++i)
        writeLE(OdUInt16(text[i]), 2);
}

void OdDwgByteFiler::writeDouble(double value)
{
    OdUInt64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    writeLE(bits, 8);
}

void OdDwgByteFiler::writeId(const OdDbObjectId& id)
{
    // Writing an id not seen before also adds it to the table, so the order of writes decides the
    // numbers.
    writeLE(m_pIds->numberOf(id), 4);
}

void OdDwgByteFiler::writePoint2d(const OdGePoint2d& value)
{
    writeDouble(value.x);
    writeDouble(value.y);
}

void OdDwgByteFiler::writePoint3d(const OdGePoint3d& value)
{
    writeDouble(value.x);
    writeDouble(value.y);
    writeDouble(value.z);
}

void OdDwgByteFiler::writeVector2d(const OdGeVector2d& value)
{
    writePoint2d(OdGePoint2d(value.x, value.y));
}

void OdDwgByteFiler::writeVector3d(const OdGeVector3d& value)
{
    writePoint3d(OdGePoint3d(value.x, value.y, value.z));
}

void OdDwgByteFiler::writeScale3d(const OdGeScale3d& value)
{
    writePoint3d(OdGePoint3d(value.sx, value.sy, value.sz));
}
