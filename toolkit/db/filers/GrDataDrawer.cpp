/*
 * Reads typed values from a byte buffer at one position held in m_stream, which each read moves
 * forward, so callers must ask for fields in the order they are stored. A read first checks the
 * room left, then copies the value out, and moves the position last, so a field that does not fit
 * throws before its bytes are consumed. Array reads check the count before sizing the output.
 * Doubles, alone or inside points, vectors and matrices, pass through takeDouble, which may also
 * change the buffer.
 */
#include "db/filers/GrDataDrawer.h"

#include "runtime/OdError.h"

#include <cstring>

GrDataDrawer::GrDataDrawer(OdUInt8* pData, OdUInt64 length, OdDbDatabase* pDb) : m_pDb(pDb)
{
    m_stream.m_pData = pData;
    m_stream.m_nLength = length;
    m_stream.m_pDb = pDb;
}

void GrDataDrawer::require(OdUInt64 bytes) const
{
    if (bytes > bytesLeft())
        throwOdError(eEndOfFile);
}

// The count arrives as 64 bits, so an unsigned 0x80000000 from an array reader stays positive and
// is refused by the range test instead of wrapping to a negative number.
OdUInt32 GrDataDrawer::checkedCount(OdInt64 count, OdUInt64 bytesEach) const
{
    // Counts are 32-bit, so count x bytesEach stays far inside 64 bits.
    if (count < 0 || count > 0x7FFFFFFF || OdUInt64(count) * bytesEach > bytesLeft())
        throwOdError(eEndOfFile);
    return OdUInt32(count);
}

void GrDataDrawer::skip(OdUInt64 bytes)
{
    require(bytes);
    m_stream.m_nPosition += bytes;
}

OdInt32 GrDataDrawer::readInt32()
{
    require(4);
    OdInt32 value;
    std::memcpy(&value, at(), 4);
    m_stream.m_nPosition += 4;
    return value;
}

// Moves by a single byte without padding, so the caller must consume or skip the rest before
// reading aligned fields again.
OdUInt8 GrDataDrawer::readByte()
{
    require(1);
    const OdUInt8 value = *at();
    m_stream.m_nPosition += 1;
    return value;
}

OdUInt64 GrDataDrawer::readUInt64()
{
    require(8);
    OdUInt64 value;
    std::memcpy(&value, at(), 8);
    m_stream.m_nPosition += 8;
    return value;
}

// Does no bounds check: the caller must have made sure that 8 bytes are left at p. The shift
// leaves the sign above the 11 exponent bits and the mask drops it, so 1.0 gives 0x3FF and is
// kept, while -0.0 gives 0 and becomes +0.0.
double GrDataDrawer::takeDouble(OdUInt8* p)
{
    OdUInt64 bits;
    std::memcpy(&bits, p, 8);
    const unsigned exponent = unsigned(bits >> 52) & 0x7FF;
    if (exponent == 0 || exponent == 0x7FF) {
        std::memset(p, 0, 8);
        return 0.0;
    }
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

double GrDataDrawer::readDouble()
{
    require(8);
    const double value = takeDouble(at());
    m_stream.m_nPosition += 8;
    return value;
}

OdGePoint3d GrDataDrawer::readPoint3d()
{
    require(24);
    OdUInt8* p = at();
    // C++ does not fix the order in which arguments are evaluated. Fixed offsets from p make that
    // harmless, where three calls to readDouble could swap coordinates.
    const OdGePoint3d point(takeDouble(p), takeDouble(p + 8), takeDouble(p + 16));
    m_stream.m_nPosition += 24;
    return point;
}

OdGeVector3d GrDataDrawer::readVector3d()
{
    const OdGePoint3d p = readPoint3d();
    return OdGeVector3d(p.x, p.y, p.z);
}

OdGeVector2d GrDataDrawer::readVector2d()
{
    require(16);
    OdUInt8* p = at();
    const OdGeVector2d vector(takeDouble(p), takeDouble(p + 8));
    m_stream.m_nPosition += 16;
    return vector;
}

OdGeMatrix3d GrDataDrawer::readMatrix()
{
    require(128);
    OdUInt8* p = at();
    OdGeMatrix3d matrix;
    // Value 7, for example, lies at byte 56 and goes to entry[1][3].
    for (int i = 0; i < 16; ++i)
        matrix.entry[i / 4][i % 4] = takeDouble(p + 8 * i);
    m_stream.m_nPosition += 128;
    return matrix;
}

void GrDataDrawer::readDoubles(OdUInt32 n, std::vector<double>& out)
{
    checkedCount(n, 8);
    out.resize(n);
    OdUInt8* p = at();
    for (OdUInt32 i = 0; i < n; ++i)
        out[i] = takeDouble(p + 8 * std::size_t(i));
    m_stream.m_nPosition += 8 * OdUInt64(n);
}

void GrDataDrawer::readPoints2d(OdUInt32 n, std::vector<OdGePoint2d>& out)
{
    checkedCount(n, 16);
    out.resize(n);
    OdUInt8* p = at();
    for (OdUInt32 i = 0; i < n; ++i, p += 16)
        out[i] = OdGePoint2d(takeDouble(p), takeDouble(p + 8));
    m_stream.m_nPosition += 16 * OdUInt64(n);
}

// Defined here and not in the header, which works because the two wrappers below are its users; a
// use from another source file would need an explicit instantiation.
template <class TTriple>
void GrDataDrawer::readTriples(OdUInt32 n, std::vector<TTriple>& out)
{
    checkedCount(n, 24);
    out.resize(n);
    OdUInt8* p = at();
    for (OdUInt32 i = 0; i < n; ++i, p += 24)
        out[i] = TTriple(takeDouble(p), takeDouble(p + 8), takeDouble(p + 16));
    m_stream.m_nPosition += 24 * OdUInt64(n);
}

void GrDataDrawer::readPoints3d(OdUInt32 n, std::vector<OdGePoint3d>& out)
{
    readTriples(n, out);
}

void GrDataDrawer::readVectors3d(OdUInt32 n, std::vector<OdGeVector3d>& out)
{
    readTriples(n, out);
}

void GrDataDrawer::readInt16Array(OdUInt32 n, std::vector<OdUInt16>& out)
{
    // The position has already moved when resize can run out of memory, so it is saved to put the
    // reader back where it was before the exception goes on.
    const OdUInt64 before = m_stream.m_nPosition;
    const OdUInt16* p = m_stream.takeInt16Array(n);
    try {
        out.resize(n);
    } catch (...) {
        m_stream.m_nPosition = before;
        throw;
    }
    if (n)
        std::memcpy(out.data(), p, 2 * std::size_t(n));
}

void GrDataDrawer::readInt32Array(OdUInt32 n, std::vector<OdInt32>& out)
{
    checkedCount(n, 4);
    out.resize(n);
    // An empty vector may return a null data pointer, which memcpy must not be given even for 0
    // bytes.
    if (n)
        std::memcpy(out.data(), at(), 4 * std::size_t(n));
    m_stream.m_nPosition += 4 * OdUInt64(n);
}

// The result is a view into the buffer, not a copy, so it is valid only as long as the buffer is
// and its bytes stay unchanged.
std::string_view GrDataDrawer::readNarrowBytes()
{
    const OdUInt8* pStart = at();
    const OdUInt64 left = bytesLeft();
    const void* pEnd = left ? std::memchr(pStart, 0, std::size_t(left)) : nullptr;
    if (!pEnd)
        throwOdError(eEndOfFile);
    const std::size_t length = std::size_t(static_cast<const OdUInt8*>(pEnd) - pStart);
    // Length 3 moves 4 bytes and length 4 moves 8. If the terminator is present but its padding is
    // cut off, skip throws.
    skip((OdUInt64(length) + 4) & ~OdUInt64(3));
    return std::string_view(reinterpret_cast<const char*>(pStart), length);
}

OdString GrDataDrawer::readWideString()
{
    const OdUInt8* pStart = at();
    // An odd last byte is left out of the count, so no unit is read half beyond the end.
    const OdUInt64 units = bytesLeft() / 2;
    std::u16string text;
    for (OdUInt64 i = 0;; ++i) {
        if (i == units)
            throwOdError(eEndOfFile);
        char16_t unit;
        std::memcpy(&unit, pStart + 2 * i, 2);
        if (!unit)
            break;
        text.push_back(unit);
    }
    // One unit and its terminator fill 4 bytes exactly; two units need 6 and move 8.
    skip((2 * OdUInt64(text.size()) + 5) & ~OdUInt64(3));
    return OdString(text.c_str(), int(text.size()));
}
