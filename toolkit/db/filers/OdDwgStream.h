#pragma once
// OdDwgStream: the compressed bit forms of the DWG format over a byte array the
// caller owns, in both directions, as an OdDbDwgFiler. Bits run from the most
// significant bit of each byte down; every multi-byte raw value is stored least
// significant byte first at whatever bit alignment the stream has reached.
// Positions (seek, tell) are in bits.
//
// The forms: a bit; a raw char; a bit-short (2-bit code: raw short, raw char,
// 0, 256); a bit-long (raw long, raw char, 0; code 3 is bad data); a
// bit-long-long (3-bit byte count, then the bytes; values of 2^56 and above do
// not fit and are refused with OdError code 5 before anything is written; a
// negative value is written as 0); a bit-double (raw double, 1.0, 0.0; code 3 is
// bad data); a handle (code byte with the reference code and a byte count of at
// most 8, then the bytes most significant first); a text (bit-short byte count
// and the narrow bytes); an object reference (2-bit reference kind and four raw
// bytes: the id's number in the stream's id table, never an address).
//
// A raw double whose exponent bits are all 0 or all 1 (zeros, denormals,
// infinities, NaNs) reads as 0.0. Points and vectors read with each coordinate
// clamped to [-1e100, 1e100]; scales are not clamped.
//
// Reading trusts nothing: each primitive (a bit, a code, a raw byte group)
// checks the bits it needs before consuming any and raises
// OdError_DwgObjectImproperlyRead (code 83) past the bit length; what earlier
// primitives of the same value consumed stays consumed. Counts (text lengths)
// are checked against the bits left before anything is sized.
//
// Lifecycle: a new stream must be opened; openWrite writes over the array from
// its start, close cuts the array to the position reached and lets it go. The
// stream lives on the stack (OdStaticRxObject<OdDwgStream>); it never frees the
// array.

#include "db/core/OdDbFiler.h"
#include "db/filers/OdDbFilerIdTable.h"
#include "runtime/OdArray.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

typedef OdArray<OdUInt8, OdMemoryAllocator<OdUInt8>> OdBinaryData;  // as OdResBuf.h names it

// A run of bits in stream order: when the count is not a multiple of 8 the last
// byte holds the remaining bits in its most significant bits, the rest zero.
struct OdDwgBitChunk {
    OdBinaryData m_data;
    OdInt32 m_nBitCount = 0;
};

class OdDwgStream : public OdDbDwgFiler {
public:
    OdDwgStream() = default;
    ~OdDwgStream() override = default;
    OdDwgStream(const OdDwgStream&) = delete;
    OdDwgStream& operator=(const OdDwgStream&) = delete;

    // Read mode over the chunk's bytes (bit length its bit count, which must not
    // exceed its bytes: OdError_InvalidIndex otherwise).
    void openRead(OdDwgBitChunk& chunk);
    // Read mode over the array (bit length 8 x its length; 0 for null).
    void openRead(OdBinaryData* pBuffer);
    // Write mode into the array from its start; an empty array gets 256 bytes of
    // room and a growth step of 4096.
    void openWrite(OdBinaryData* pBuffer);
    // In write mode cuts the array to (position + 7) / 8 bytes and lets it go.
    void close();

    OdDb::FilerType filerType() const override { return OdDb::kCopyFiler; }
    OdDbDatabase* database() const override;
    // 31 and maintenance release 105.
    int dwgVersion(int* pMaintenance = nullptr) const override;

    // A target before the start raises code 145 and keeps the position; a target
    // past the bit length is accepted (in write mode the array grows to hold it).
    // A target beyond 2^31 - 1 bits raises code 5.
    void seek(OdInt64 offset, OdDb::FilerSeekType seekType) override;
    OdUInt64 tell() const override { return OdUInt64(position()); }
    OdInt64 bitLength() const { return m_nBitLength; }
    bool isWriting() const { return m_bWrite; }

    bool readBool() override;
    OdString readString() override;
    void readBytes(void* buffer, OdUInt32 numBytes) override;
    OdInt8 readInt8() override { return OdInt8(readRawChar()); }
    OdUInt8 readUInt8() override { return readRawChar(); }
    OdInt16 readInt16() override;
    OdInt32 readInt32() override;
    OdInt64 readInt64() override;
    OdUInt64 readIntPtr() override;
    double readDouble() override;
    OdDbHandle readHandle() override;
    OdDbObjectId readSoftOwnershipId() override { return readReference(); }
    OdDbObjectId readHardOwnershipId() override { return readReference(); }
    OdDbObjectId readSoftPointerId() override { return readReference(); }
    OdDbObjectId readHardPointerId() override { return readReference(); }
    OdGePoint2d readPoint2d() override;
    OdGePoint3d readPoint3d() override;
    OdGeVector2d readVector2d() override;
    OdGeVector3d readVector3d() override;
    OdGeScale3d readScale3d() override;

    void writeBool(bool value) override;
    void writeString(const OdString& value) override;
    void writeBytes(const void* buffer, OdUInt32 numBytes) override;
    void writeInt8(OdInt8 value) override { writeRawChar(OdUInt8(value)); }
    void writeUInt8(OdUInt8 value) override { writeRawChar(value); }
    void writeInt16(OdInt16 value) override;
    void writeInt32(OdInt32 value) override;
    void writeInt64(OdInt64 value) override;
    void writeIntPtr(OdUInt64 value) override;
    void writeDouble(double value) override;
    void writeHandle(const OdDbHandle& value) override;
    void writeSoftOwnershipId(const OdDbObjectId& id) override { writeReference(id, OdDb::kSoftOwnershipRef); }
    void writeHardOwnershipId(const OdDbObjectId& id) override { writeReference(id, OdDb::kHardOwnershipRef); }
    void writeSoftPointerId(const OdDbObjectId& id) override { writeReference(id, OdDb::kSoftPointerRef); }
    void writeHardPointerId(const OdDbObjectId& id) override { writeReference(id, OdDb::kHardPointerRef); }
    void writePoint2d(const OdGePoint2d& value) override;
    void writePoint3d(const OdGePoint3d& value) override;
    void writeVector2d(const OdGeVector2d& value) override;
    void writeVector3d(const OdGeVector3d& value) override;
    void writeScale3d(const OdGeScale3d& value) override;

    // An object reference with its kind.
    OdDbObjectId readReference(OdDb::ReferenceType* pKind = nullptr);
    void writeReference(const OdDbObjectId& id, OdDb::ReferenceType kind);
    double readRawDouble();
    void writeRawDouble(double value);
    // A bit-double with a default: code 0 the default, 1 a raw long replacing its
    // low 32 bits, 2 a raw short replacing bits 32-47 and then a raw long the low
    // 32 bits, 3 a raw double.
    double readBitDoubleWithDefault(double defaultValue);
    // Its writing counterpart: code 0 when the value has the default's bits, else
    // code 3 and the raw double.
    void writeBitDoubleWithDefault(double value, double defaultValue);
    // The rest of the stream into the chunk; gives its bit count. A position past
    // the bit length raises code 83.
    OdInt32 readBitChunk(OdDwgBitChunk& chunk);
    // The chunk's bits into the stream; gives its bit count. A chunk whose bytes
    // are fewer than its bit count needs raises OdError_InvalidIndex and writes
    // nothing.
    OdInt32 writeBitChunk(const OdDwgBitChunk& chunk);

    // The table that numbers the ids of the references; a reader is given the
    // writer's table (the stream's own one by default).
    OdDbFilerIdTable& idTable() const { return *m_pIds; }
    void setIdTable(OdDbFilerIdTable* pIds) { m_pIds = pIds ? pIds : &m_ownIds; }

private:
    OdInt64 position() const { return m_nByte * 8 + m_nBit; }
    void requireBits(OdInt64 bits) const
    {
        if (position() + bits > m_nBitLength)
            throw OdError_DwgObjectImproperlyRead();
    }
    OdUInt8 readRawChar();
    OdUInt16 readRawShort() { return OdUInt16(readRawLE(2)); }
    OdUInt32 readRawLong() { return OdUInt32(readRawLE(4)); }
    OdUInt64 readRawLE(int nBytes);
    unsigned readBits(int n);
    unsigned readBitPair() { return readBits(2); }
    unsigned readBitTriple() { return readBits(3); }

    // Bytes a write may need: positions are 32-bit bit numbers.
    static constexpr OdInt64 kMaxBytes = 0x7FFFFFFF / 8 + 2;
    // Writable bytes with at least n of them (exactly n when it grows and exact is
    // set); the array stays unshared.
    OdUInt8* writableBytes(OdInt64 n, bool exact = false);
    // The same for the writes of values, whose common case (room enough) stays inline.
    OdUInt8* roomFor(OdInt64 n)
    {
        if (m_pBuffer && n <= OdInt64(m_pBuffer->size()) && n <= kMaxBytes)
            return m_pBuffer->asArrayPtr();  // unshared
        return writableBytes(n);
    }
    void raiseBitLength()
    {
        if (position() > m_nBitLength)
            m_nBitLength = position();
    }
    void writeRawChar(OdUInt8 value);
    template <int nBytes>
    void writeRawLE(OdUInt64 value);
    void writeBits(unsigned value, int n);
    void writeBitPair(unsigned value) { writeBits(value, 2); }
    void writeBitTriple(unsigned value) { writeBits(value, 3); }

    bool m_bWrite = false;
    OdInt64 m_nBitLength = 0;
    OdBinaryData* m_pBuffer = nullptr;
    OdInt64 m_nByte = 0;
    int m_nBit = 0;  // bits already consumed in the current byte, 0 to 7
    OdDbFilerIdTable m_ownIds;
    OdDbFilerIdTable* m_pIds = &m_ownIds;
};

// Reads a vector through the filer; one whose x and y are both exactly 0 becomes
// (0, 0, 1) when z > 0 and (0, 0, -1) otherwise, so a zero vector reads as -Z.
void readNormalVector(OdDbDwgFiler* pFiler, OdGeVector3d& normal);
