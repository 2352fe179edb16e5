/*
 * Packs values into a byte array bit by bit and unpacks them again, with one cursor made of a byte
 * index and a bit index from 0 to 7. An open call binds the array and resets the cursor and the
 * bit length; the typed reads and writes then go through a few primitives that work from whatever
 * bit the cursor stands on. Reads check the bit length first; writes obtain room first and raise
 * the bit length afterwards. Nothing in the stream names the type of a value, so a reader must ask
 * for the slots in the order they were written. Writing ends with close, which trims the spare
 * room.
 */
#include "db/filers/OdDwgStream.h"

#include "db/core/OdDbHandle.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace {

constexpr double kCoordinateLimit = 1e100;
// A 64-bit constant, so that seek can compare a target above 2^31 - 1 with it without wrapping.
// The static_assert in writableBytes ties the byte limit to it.
constexpr OdInt64 kMaxBitPosition = std::numeric_limits<OdInt32>::max();

// Copying the bytes is the defined way to reinterpret them; reading through a cast pointer would
// break the aliasing rules.
double doubleFromBits(OdUInt64 bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

OdUInt64 bitsOfDouble(double value)
{
    OdUInt64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Zeros, denormals, infinities and NaNs read as 0.0.
double storedDouble(OdUInt64 bits)
{
    // The 11 exponent bits are bits 52 to 62. For 1.0, 0x3FF0000000000000, they give 0x3FF and the
    // value passes; -0.0 gives 0 and comes back without its sign.
    const OdUInt64 exponent = (bits >> 52) & 0x7FF;
    return exponent == 0 || exponent == 0x7FF ? 0.0 : doubleFromBits(bits);
}

OdUInt64 byteSwapped(OdUInt64 value)
{
    return __builtin_bswap64(value);
}

// The low n bytes of the value, least significant first.
template <int n>
void storeLittleEndian(OdUInt8* p, OdUInt64 value)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &value, n);
    } else {
        for (int i = 0; i < n; ++i)
            p[i] = OdUInt8(value >> (8 * i));
    }
}

double clamped(double value)
{
    // A NaN would fail both comparisons and pass through, but the callers hand in values from
    // storedDouble, which has already made it 0.0.
    if (value > kCoordinateLimit)
        return kCoordinateLimit;
    if (value < -kCoordinateLimit)
        return -kCoordinateLimit;
    return value;
}

}  // namespace

// ---- opening and closing ----

void OdDwgStream::openRead(OdDwgBitChunk& chunk)
{
    // Checked before any member changes, so a refused chunk leaves the stream as it was. The sum
    // is done in 64 bits because a count near 2^31 plus 7 would overflow 32. A count of 13 needs
    // (13 + 7) / 8 = 2 bytes.
    if (chunk.m_nBitCount < 0 || (OdInt64(chunk.m_nBitCount) + 7) / 8 > OdInt64(chunk.m_data.size()))
        throw OdError_InvalidIndex();
    m_bWrite = false;
    // Only the address is kept: the chunk must outlive the reading and must not shrink meanwhile,
    // because the bit length is taken once here.
    m_pBuffer = &chunk.m_data;
    m_nBitLength = chunk.m_nBitCount;
    m_nByte = 0;
    m_nBit = 0;
}

void OdDwgStream::openRead(OdBinaryData* pBuffer)
{
    m_bWrite = false;
    m_pBuffer = pBuffer;
    // With a null array the length is 0, so requireBits throws before a primitive can follow the
    // pointer.
    m_nBitLength = pBuffer ? OdInt64(pBuffer->size()) * 8 : 0;
    m_nByte = 0;
    m_nBit = 0;
}

void OdDwgStream::openWrite(OdBinaryData* pBuffer)
{
    m_bWrite = true;
    m_pBuffer = pBuffer;
    m_nBitLength = 0;
    m_nByte = 0;
    m_nBit = 0;
    // An array that already has bytes keeps them and its size; writes then replace bits in place
    // until they run past its end.
    if (pBuffer && pBuffer->isEmpty()) {
        pBuffer->resize(256, 0);
        pBuffer->setGrowLength(4096);
    }
}

void OdDwgStream::close()
{
    if (m_bWrite && m_pBuffer) {
        // Cuts at the cursor, not at the furthest bit written: after seeking back, the bytes
        // beyond the cursor are lost.
        m_pBuffer->resize(OdBinaryData::size_type((position() + 7) / 8));
        // Without the pointer a later write throws until the stream is opened again.
        m_pBuffer = nullptr;
    }
}

OdDbDatabase* OdDwgStream::database() const
{
    return nullptr;  // a stream has no controller
}

int OdDwgStream::dwgVersion(int* pMaintenance) const
{
    if (pMaintenance)
        *pMaintenance = 105;
    return 31;
}

void OdDwgStream::seek(OdInt64 offset, OdDb::FilerSeekType seekType)
{
    OdInt64 target = offset;
    // The end is the bit length, which in write mode is the furthest position written and not the
    // size of the array.
    if (seekType == OdDb::kSeekFromCurrent)
        target = position() + offset;
    else if (seekType == OdDb::kSeekFromEnd)
        target = m_nBitLength + offset;
    if (target < 0)
        throw OdError(eNegativeStreamPosition);
    if (target > kMaxBitPosition)
        throw OdError(eInvalidInput);
    // The array grows before the cursor moves, so a failure here keeps the old position. Bit 100
    // lies in byte 12, hence 13 bytes. The bit length stays as it is until something is written
    // there.
    if (m_bWrite)
        writableBytes(target / 8 + 1, true);
    m_nByte = target / 8;
    m_nBit = int(target % 8);
}

// ---- reading primitives ----

unsigned OdDwgStream::readBits(int n)
{
    requireBits(n);
    const OdUInt8* p = m_pBuffer->getPtr() + m_nByte;
    // The current byte goes in the upper half of a 16-bit window, and the next one is fetched only
    // when the value reaches into it, so the last byte of the array is not overrun. At bit 7 with
    // n = 2 the shift is 16 - 7 - 2 = 7, which takes the last bit of p[0] and the first of p[1].
    // This holds for n up to 8.
    unsigned window = unsigned(p[0]) << 8;
    if (m_nBit + n > 8)
        window |= p[1];
    const unsigned value = (window >> (16 - m_nBit - n)) & ((1u << n) - 1);
    m_nBit += n;
    if (m_nBit >= 8) {
        m_nBit -= 8;
        ++m_nByte;
    }
    return value;
}

OdUInt8 OdDwgStream::readRawChar()
{
    requireBits(8);
    const OdUInt8* p = m_pBuffer->getPtr() + m_nByte++;
    if (m_nBit == 0)
        return p[0];
    // Off a byte boundary the 8 bits end inside p[1], so the check above also guarantees that byte
    // exists.
    return OdUInt8((p[0] << m_nBit) | (p[1] >> (8 - m_nBit)));
}

OdUInt64 OdDwgStream::readRawLE(int nBytes)
{
    requireBits(8 * OdInt64(nBytes));
    const OdUInt8* p = m_pBuffer->getPtr() + m_nByte;
    OdUInt64 value = 0;
    if (m_nBit == 0) {
        for (int i = 0; i < nBytes; ++i)
            value |= OdUInt64(p[i]) << (8 * i);
    } else {
        // Whole bytes leave the bit index unchanged, so each result byte is joined from two
        // neighbours with the same shift.
        const int b = m_nBit;
        for (int i = 0; i < nBytes; ++i)
            value |= OdUInt64(OdUInt8((p[i] << b) | (p[i + 1] >> (8 - b)))) << (8 * i);
    }
    m_nByte += nBytes;
    return value;
}

// ---- reading slots ----

bool OdDwgStream::readBool()
{
    return readBits(1) != 0;
}

void OdDwgStream::readBytes(void* buffer, OdUInt32 numBytes)
{
    // Widened before multiplying, as 8 times a large 32-bit count would wrap and pass the check.
    // It also runs for zero bytes, so a cursor past the end is still refused.
    requireBits(8 * OdInt64(numBytes));
    if (numBytes == 0)
        return;
    auto* out = static_cast<OdUInt8*>(buffer);
    const OdUInt8* p = m_pBuffer->getPtr() + m_nByte;
    if (m_nBit == 0) {
        std::memcpy(out, p, numBytes);
    } else {
        const int b = m_nBit;
        for (OdUInt32 i = 0; i < numBytes; ++i)
            out[i] = OdUInt8((p[i] << b) | (p[i + 1] >> (8 - b)));
    }
    m_nByte += numBytes;
}

OdString OdDwgStream::readString()
{
    const OdInt16 n = readInt16();
    // A raw short of 0x8000 or more turns negative here and reads as an empty text, with no bytes
    // consumed for it.
    if (n <= 0)
        return OdString();
    requireBits(8 * OdInt64(n));  // before anything is sized
    OdBinaryData narrow;
    narrow.resize(OdBinaryData::size_type(n) + 1);
    readBytes(narrow.asArrayPtr(), OdUInt32(n));
    // Drops one terminator if the stored count included it: 61 62 00 with count 3 gives length 2.
    // A text stored without one keeps its full length.
    const int length = narrow[OdBinaryData::size_type(n - 1)] == 0 ? n - 1 : n;
    return OdString(reinterpret_cast<const char*>(narrow.getPtr()), length, kOdStringNarrowCodePage);
}

OdInt16 OdDwgStream::readInt16()
{
    switch (readBitPair()) {
    case 0:
        return OdInt16(readRawShort());
    case 1:
        // The byte is unsigned, so FF gives 255 and not -1; negative values come as raw shorts.
        return OdInt16(readRawChar());
    case 2:
        return 0;
    default:
        return 256;
    }
}

OdInt32 OdDwgStream::readInt32()
{
    switch (readBitPair()) {
    case 0:
        return OdInt32(readRawLong());
    case 1:
        return OdInt32(readRawChar());
    case 2:
        return 0;
    default:
        throw OdError_DwgObjectImproperlyRead();
    }
}

OdInt64 OdDwgStream::readInt64()
{
    // The count is 0 to 7, so at most 56 bits are filled and the result is never negative.
    const unsigned n = readBitTriple();
    OdUInt64 value = 0;
    for (unsigned i = 0; i < n; ++i)
        value |= OdUInt64(readRawChar()) << (8 * i);
    return OdInt64(value);
}

OdUInt64 OdDwgStream::readIntPtr()
{
    OdUInt8 bytes[4];
    readBytes(bytes, 4);
    return OdUInt64(bytes[0]) | OdUInt64(bytes[1]) << 8 | OdUInt64(bytes[2]) << 16 | OdUInt64(bytes[3]) << 24;
}

double OdDwgStream::readRawDouble()
{
    return storedDouble(readRawLE(8));
}

double OdDwgStream::readDouble()
{
    switch (readBitPair()) {
    case 0:
        return readRawDouble();
    case 1:
        return 1.0;
    case 2:
        return 0.0;
    default:
        throw OdError_DwgObjectImproperlyRead();
    }
}

double OdDwgStream::readBitDoubleWithDefault(double defaultValue)
{
    OdUInt64 bits = bitsOfDouble(defaultValue);
    switch (readBitPair()) {
    case 0:
        // Returned as passed in, without storedDouble: a default of -0.0 keeps its sign.
        return defaultValue;
    case 1:
        bits = (bits & 0xFFFFFFFF00000000ull) | readRawLong();
        return storedDouble(bits);
    case 2:
        // The sign, the exponent and the top 4 fraction bits (48 to 63) stay those of the default.
        // The short is stored ahead of the long, so the two reads cannot change places.
        bits = (bits & 0xFFFF0000FFFFFFFFull) | (OdUInt64(readRawShort()) << 32);
        bits = (bits & 0xFFFFFFFF00000000ull) | readRawLong();
        return storedDouble(bits);
    default:
        return readRawDouble();
    }
}

OdDbHandle OdDwgStream::readHandle()
{
    // The high four bits, the reference code, are dropped; a caller learns only the value.
    const unsigned n = readRawChar() & 0x0F;
    if (n > 8)
        throw OdError_DwgObjectImproperlyRead();
    OdUInt64 value = 0;
    // Most significant byte first, unlike the raw values: 02 12 34 gives 0x12 and then 0x1234.
    for (unsigned i = 0; i < n; ++i)
        value = value << 8 | readRawChar();
    return OdDbHandle(value);
}

OdDbObjectId OdDwgStream::readReference(OdDb::ReferenceType* pKind)
{
    const unsigned kind = readBitPair();
    const OdUInt32 number = readRawLong();
    // The number means something only in the table that issued it, so a reader needs the writer's
    // table. The kind is handed out after the lookup, so a lookup that throws leaves it unset.
    const OdDbObjectId id = m_pIds->idOf(number);
    if (pKind)
        *pKind = OdDb::ReferenceType(kind);
    return id;
}

OdGePoint2d OdDwgStream::readPoint2d()
{
    // Raw doubles without codes, 128 bits in all, whereas readPoint3d takes bit-doubles. x gets
    // its own statement because C++ does not fix the order in which arguments are evaluated.
    const double x = clamped(readRawDouble());
    return OdGePoint2d(x, clamped(readRawDouble()));
}

OdGePoint3d OdDwgStream::readPoint3d()
{
    const double x = clamped(readDouble());
    const double y = clamped(readDouble());
    return OdGePoint3d(x, y, clamped(readDouble()));
}

OdGeVector2d OdDwgStream::readVector2d()
{
    const OdGePoint2d p = readPoint2d();
    return OdGeVector2d(p.x, p.y);
}

OdGeVector3d OdDwgStream::readVector3d()
{
    const OdGePoint3d p = readPoint3d();
    return OdGeVector3d(p.x, p.y, p.z);
}

OdGeScale3d OdDwgStream::readScale3d()
{
    OdGeScale3d scale(1.0, 1.0, 1.0);
    scale.sx = readDouble();
    scale.sy = readDouble();
    scale.sz = readDouble();
    return scale;
}

OdInt32 OdDwgStream::readBitChunk(OdDwgBitChunk& chunk)
{
    const OdInt64 count = m_nBitLength - position();
    // Negative after a seek past the end; exactly at the end the chunk becomes empty with a count
    // of 0.
    if (count < 0)
        throw OdError_DwgObjectImproperlyRead();
    const OdUInt32 nBytes = OdUInt32((count + 7) / 8);
    chunk.m_data.resize(nBytes);
    chunk.m_nBitCount = OdInt32(count);
    if (count % 8 == 0) {
        readBytes(chunk.m_data.asArrayPtr(), nBytes);
    } else {
        OdUInt8* out = chunk.m_data.asArrayPtr();
        readBytes(out, nBytes - 1);
        OdUInt8 last = 0;
        // The leftover bits are taken singly because readBytes would demand a full byte. With 13
        // bits left, 5 of them land in bits 7 to 3 and the low three stay zero.
        for (int i = 0; i < int(count % 8); ++i)
            last |= OdUInt8(readBits(1) << (7 - i));
        out[nBytes - 1] = last;
    }
    return chunk.m_nBitCount;
}

// ---- writing primitives ----

OdUInt8* OdDwgStream::writableBytes(OdInt64 n, bool exact)
{
    if (!m_pBuffer)
        throw OdError(eInvalidInput);  // never opened
    const OdInt64 size = OdInt64(m_pBuffer->size());
    static_assert(kMaxBytes == kMaxBitPosition / 8 + 2);
    if (n > kMaxBytes)
        throw OdError(eInvalidInput);  // positions are 32-bit bit numbers
    if (n > size) {
        // Writes grow the array by half again at least, so that a long run of small
        // values does not resize it at every value; close cuts it to the position.
        const OdInt64 grown = exact ? n : std::max(n, size + size / 2);
        // From 256 bytes, a write that needs 257 gets 384, while an exact request gets 257. The
        // cap cannot go below n, which was checked above.
        m_pBuffer->resize(OdBinaryData::size_type(std::min(grown, kMaxBytes)));  // zero bytes
    }
    return m_pBuffer->asArrayPtr();  // unshared
}

void OdDwgStream::writeBits(unsigned value, int n)
{
    // At most 8 bits: they fit the current byte and the next one.
    OdUInt8* p = roomFor(m_nByte + 2) + m_nByte;
    // Replaces only the n bits under the mask and keeps their neighbours, so seeking back to patch
    // a code is possible. At bit 7 with n = 2 the mask is 3 << 7, the last bit of p[0] and the
    // first of p[1].
    const int shift = 16 - m_nBit - n;
    const unsigned mask = ((1u << n) - 1) << shift;
    const unsigned window = ((unsigned(p[0]) << 8 | p[1]) & ~mask) | ((value << shift) & mask);
    p[0] = OdUInt8(window >> 8);
    p[1] = OdUInt8(window);
    m_nBit += n;
    if (m_nBit >= 8) {
        m_nBit -= 8;
        ++m_nByte;
    }
    raiseBitLength();
}

void OdDwgStream::writeRawChar(OdUInt8 value)
{
    OdUInt8* p = roomFor(m_nByte + 2) + m_nByte;
    const int b = m_nBit;
    if (b == 0) {
        p[0] = value;
    } else {
        // At bit 3 the top 3 bits of p[0] stay and take the upper 5 of the value after them; its
        // lower 3 start p[1], whose other 5 bits are kept.
        p[0] = OdUInt8((p[0] & ~(0xFFu >> b)) | (value >> b));
        p[1] = OdUInt8((p[1] & (0xFFu >> b)) | (value << (8 - b)));
    }
    ++m_nByte;
    raiseBitLength();
}

template <int nBytes>
void OdDwgStream::writeRawLE(OdUInt64 value)
{
    // As writeBytes of the value's low bytes, least significant first: at an odd bit
    // position the bytes go in one 64-bit word, the first in its top byte, shifted
    // right by the position, and the bits shifted out make the byte after them.
    static_assert(nBytes >= 1 && nBytes <= 8);
    OdUInt8* p = roomFor(m_nByte + nBytes + 1) + m_nByte;
    const int b = m_nBit;
    if (b == 0) {
        storeLittleEndian<nBytes>(p, value);
    } else {
        // Bits above the value's bytes must go, or the swap would carry them into the word. The %
        // 8 keeps the shift count under 64 in the 8-byte instantiation, where this arm is compiled
        // but not taken.
        const OdUInt64 low = nBytes < 8 ? value & ((OdUInt64(1) << (8 * (nBytes % 8))) - 1) : value;
        const OdUInt64 ordered = byteSwapped(low);
        // Keeps the bits already written in p[0]. For the short -2 at bit 2, ordered starts FE FF
        // and the word starts 3F BF C0; the bits after the value in the last byte become zero, as
        // in writeBytes.
        const OdUInt64 word = OdUInt64(p[0] & ~(0xFFu >> b)) << 56 | ordered >> b;
        if constexpr (nBytes < 8) {
            storeLittleEndian<nBytes + 1>(p, byteSwapped(word));
        } else {
            storeLittleEndian<8>(p, byteSwapped(word));
            // Eight bytes at an odd position span nine: the b bits pushed out of the word go to
            // the top of the ninth.
            p[8] = OdUInt8(ordered << (8 - b));
        }
    }
    m_nByte += nBytes;
    raiseBitLength();
}

// ---- writing slots ----

void OdDwgStream::writeBool(bool value)
{
    writeBits(value ? 1u : 0u, 1);
}

void OdDwgStream::writeBytes(const void* buffer, OdUInt32 numBytes)
{
    // Returns before asking for room, so an empty run touches neither the buffer nor the array.
    if (numBytes == 0)
        return;
    OdUInt8* p = roomFor(m_nByte + OdInt64(numBytes) + 1) + m_nByte;
    const auto* in = static_cast<const OdUInt8*>(buffer);
    const int b = m_nBit;
    if (b == 0) {
        std::memcpy(p, in, numBytes);
    } else {
        // The carry holds the bits waiting for the top of the next byte: first those already in
        // p[0], then the low b bits of each input byte. The last carry needs the extra byte asked
        // for above.
        OdUInt8 carry = OdUInt8(p[0] & ~(0xFFu >> b));
        for (OdUInt32 i = 0; i < numBytes; ++i) {
            p[i] = OdUInt8(carry | (in[i] >> b));
            carry = OdUInt8(in[i] << (8 - b));
        }
        p[numBytes] = carry;
    }
    m_nByte += numBytes;
    raiseBitLength();
}

void OdDwgStream::writeString(const OdString& value)
{
    const int n = value.narrowLength();
    if (n > std::numeric_limits<OdInt16>::max())
        throw OdError(eInvalidInput);  // the length does not fit its bit-short
    writeInt16(OdInt16(n));
    writeBytes(value.narrow(), OdUInt32(n));
}

void OdDwgStream::writeInt16(OdInt16 value)
{
    // The shortest form wins: 0 and 256 take 2 bits, 1 to 255 take 10, the rest, negatives
    // included, take 18.
    if (value == 0) {
        writeBitPair(2);
    } else if (value == 256) {
        writeBitPair(3);
    } else if (value > 0 && value < 256) {
        writeBitPair(1);
        writeRawChar(OdUInt8(value));
    } else {
        writeBitPair(0);
        writeRawLE<2>(OdUInt16(value));
    }
}

void OdDwgStream::writeInt32(OdInt32 value)
{
    if (value == 0) {
        writeBitPair(2);
    } else if (value > 0 && value < 256) {
        writeBitPair(1);
        writeRawChar(OdUInt8(value));
    } else {
        writeBitPair(0);
        writeRawLE<4>(OdUInt32(value));
    }
}

void OdDwgStream::writeInt64(OdInt64 value)
{
    // The 3-bit count holds at most 7 bytes.
    if (value >= (OdInt64(1) << 56))
        throw OdError(eInvalidInput);
    unsigned n = 0;
    if (value > 0) {
        // Counts the significant bytes: 0x1234 gives 2, then 34 and 12 follow. The bound n < 8
        // keeps the shift below 64.
        while (n < 8 && (OdUInt64(value) >> (8 * n)) != 0)
            ++n;
    }
    writeBitTriple(n);
    for (unsigned i = 0; i < n; ++i)
        writeRawChar(OdUInt8(OdUInt64(value) >> (8 * i)));
}

void OdDwgStream::writeIntPtr(OdUInt64 value)
{
    const OdUInt8 bytes[4] = {OdUInt8(value), OdUInt8(value >> 8), OdUInt8(value >> 16), OdUInt8(value >> 24)};
    writeBytes(bytes, 4);
}

void OdDwgStream::writeRawDouble(double value)
{
    writeRawLE<8>(bitsOfDouble(value));
}

void OdDwgStream::writeDouble(double value)
{
    // Also true for -0.0, whose sign is lost here. A NaN equals nothing and goes out raw, to be
    // read back as 0.0.
    if (value == 0.0) {
        writeBitPair(2);
    } else if (value == 1.0) {
        writeBitPair(1);
    } else {
        writeBitPair(0);
        writeRawDouble(value);
    }
}

void OdDwgStream::writeBitDoubleWithDefault(double value, double defaultValue)
{
    // Compares bits and not values, so a NaN matches an identical NaN, while 0.0 and -0.0 differ.
    // Codes 1 and 2 are understood by the reader but not produced here.
    if (bitsOfDouble(value) == bitsOfDouble(defaultValue)) {
        writeBitPair(0);
    } else {
        writeBitPair(3);
        writeRawDouble(value);
    }
}

void OdDwgStream::writeHandle(const OdDbHandle& value)
{
    OdUInt8 scratch[9];
    OdUInt64 rest = OdUInt64(value);
    int first = 9;
    // Fills from the back so the bytes end up most significant first, and stops at slot 1 to leave
    // slot 0 for the code byte. 0x1234 puts 34 in slot 8, 12 in slot 7 and the count 2 in slot 6;
    // zero leaves just a count of 0.
    while (rest != 0 && first > 1) {
        scratch[--first] = OdUInt8(rest);
        rest >>= 8;
    }
    const int count = 9 - first;
    scratch[--first] = OdUInt8(count);  // reference code 0
    writeBytes(scratch + first, OdUInt32(count + 1));
}

void OdDwgStream::writeReference(const OdDbObjectId& id, OdDb::ReferenceType kind)
{
    const OdUInt32 number = m_pIds->numberOf(id);
    writeBitPair(unsigned(kind) & 3u);
    writeRawLE<4>(number);
}

void OdDwgStream::writePoint2d(const OdGePoint2d& value)
{
    writeRawDouble(value.x);
    writeRawDouble(value.y);
}

void OdDwgStream::writePoint3d(const OdGePoint3d& value)
{
    writeDouble(value.x);
    writeDouble(value.y);
    writeDouble(value.z);
}

void OdDwgStream::writeVector2d(const OdGeVector2d& value)
{
    writePoint2d(OdGePoint2d(value.x, value.y));
}

void OdDwgStream::writeVector3d(const OdGeVector3d& value)
{
    writePoint3d(OdGePoint3d(value.x, value.y, value.z));
}

void OdDwgStream::writeScale3d(const OdGeScale3d& value)
{
    // Can share the point form because clamping happens on reading only.
    writePoint3d(OdGePoint3d(value.sx, value.sy, value.sz));
}

OdInt32 OdDwgStream::writeBitChunk(const OdDwgBitChunk& chunk)
{
    const OdInt32 count = chunk.m_nBitCount;
    // Comes before the first write, so a refused chunk leaves the stream unchanged.
    if (count < 0 || (OdInt64(count) + 7) / 8 > OdInt64(chunk.m_data.size()))
        throw OdError_InvalidIndex();
    const OdUInt32 nBytes = OdUInt32((count + 7) / 8);
    if (count % 8 == 0) {
        writeBytes(chunk.m_data.getPtr(), nBytes);
    } else {
        writeBytes(chunk.m_data.getPtr(), nBytes - 1);
        const OdUInt8 last = chunk.m_data[nBytes - 1];
        for (int i = 0; i < count % 8; ++i)
            writeBool(((last >> (7 - i)) & 1u) != 0);
    }
    return count;
}

void readNormalVector(OdDbDwgFiler* pFiler, OdGeVector3d& normal)
{
    normal = pFiler->readVector3d();
    // The comparison is exact: x = 1e-9 already counts as a direction, and such a vector is
    // returned as read, without being scaled to length 1.
    if (normal.x == 0.0 && normal.y == 0.0)
        normal.z = normal.z > 0.0 ? 1.0 : -1.0;
}
