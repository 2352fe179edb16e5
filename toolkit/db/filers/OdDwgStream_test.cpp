/*
 * Checks the stream both against exact bytes and by reading back what it wrote. Most tests open a
 * stream over a local array, write, close, and reopen the same array for reading; closing in
 * between matters, since it trims the array that sets the bit length of the read. Encodings and
 * bad inputs are tables of cases run by one loop each, with errors compared by code. Several tests
 * also check the cursor or the bit length after a failure, which fixes how much a refused call may
 * have changed.
 */
#include "db/filers/OdDwgStream.h"

#include "db/core/OdDbHandle.h"
#include "db/core/testing/DbTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Copied into a std::vector so that whole results can be compared in one expectation, with the
// bytes printed when they differ.
std::vector<OdUInt8> bytesOf(const OdBinaryData& data)
{
    return std::vector<OdUInt8>(data.begin(), data.end());
}

OdBinaryData dataOf(std::initializer_list<OdUInt8> bytes)
{
    OdBinaryData data;
    for (OdUInt8 b : bytes)
        data.append(b);
    return data;
}

// What one write leaves: the bytes after close, and the bit length reached.
template <class Write>
std::vector<OdUInt8> written(Write&& write, OdInt64* pBits = nullptr)
{
    OdBinaryData data;
    OdStaticRxObject<OdDwgStream> stream;
    stream.openWrite(&data);
    write(stream);
    // Taken before close and separate from the byte count: a 10-bit value still closes into 2
    // bytes. After a seek back it stays at the furthest position written.
    if (pBits)
        *pBits = stream.bitLength();
    stream.close();
    return bytesOf(data);
}

class DwgStream : public DbTest {
protected:
    OdBinaryData data;
    OdStaticRxObject<OdDwgStream> stream;
};

TEST(DwgStreamBits, ThreeBitsCloseIntoOneByte)
{
    OdBinaryData data;
    OdStaticRxObject<OdDwgStream> stream;
    stream.openWrite(&data);
    stream.writeBool(true);
    stream.writeBool(false);
    stream.writeBool(true);
    stream.close();
    ASSERT_EQ(data.size(), 1u);
    // The bits 1, 0, 1 fill the byte from the top, 101 in the first three places, which is A0. The
    // other five are masked out as they are not part of what was written.
    EXPECT_EQ(data[0] & 0xE0, 0xA0);

    stream.openRead(&data);
    // The array has no record of the 3 bits written, so a reader sees the whole byte.
    EXPECT_EQ(stream.bitLength(), 8);
    EXPECT_TRUE(stream.readBool());
    EXPECT_FALSE(stream.readBool());
    EXPECT_TRUE(stream.readBool());
    // Uses up the five padding bits, so that the next read is the first one past the end.
    for (int i = 0; i < 5; ++i)
        stream.readBool();
    EXPECT_EQ(odErrorCodeOf([&] { stream.readBool(); }), eDwgObjectImproperlyRead);
    // The refused read has not moved the cursor.
    EXPECT_EQ(stream.tell(), 8u);
}

// One typed write with the exact bits it must leave. For the short 255, code 01 followed by
// 11111111 gives 01111111 11, so 7F C0 and 10 bits. For the long 300, code 00 moves 2C 01 00 00
// two bits to the right, which gives 0B 00 40 00 00 and 34 bits.
struct EncodingCase {
    const char* name;
    void (*write)(OdDwgStream&);
    std::vector<OdUInt8> bytes;  // after close; bits past the bit length are zero here
    OdInt64 bits;
};

// The code bits come first, most significant bit first; the raw bytes follow at
// whatever alignment the code left.
const EncodingCase kEncodings[] = {
    {"short 256: code 3 alone", [](OdDwgStream& s) { s.writeInt16(256); }, {0xC0}, 2},
    {"short 0: code 2", [](OdDwgStream& s) { s.writeInt16(0); }, {0x80}, 2},
    {"short 255: code 1 and FF", [](OdDwgStream& s) { s.writeInt16(255); }, {0x7F, 0xC0}, 10},
    {"short -1: code 0 and FF FF", [](OdDwgStream& s) { s.writeInt16(-1); }, {0x3F, 0xFF, 0xC0}, 18},
    {"long -5: code 0 and FB FF FF FF", [](OdDwgStream& s) { s.writeInt32(-5); }, {0x3E, 0xFF, 0xFF, 0xFF, 0xC0}, 34},
    {"long 300: code 0 and 2C 01 00 00", [](OdDwgStream& s) { s.writeInt32(300); }, {0x0B, 0x00, 0x40, 0x00, 0x00}, 34},
    {"long long 0x1234: count 2, 34 12", [](OdDwgStream& s) { s.writeInt64(0x1234); }, {0x46, 0x82, 0x40}, 19},
    {"long long negative: count 0", [](OdDwgStream& s) { s.writeInt64(-7); }, {0x00}, 3},
    {"double -0.0: code 2", [](OdDwgStream& s) { s.writeDouble(-0.0); }, {0x80}, 2},
    {"double 1.0: code 1", [](OdDwgStream& s) { s.writeDouble(1.0); }, {0x40}, 2},
    {"handle 0: one byte 00", [](OdDwgStream& s) { s.writeHandle(OdDbHandle(0)); }, {0x00}, 8},
    {"handle 0x1234: 02 12 34", [](OdDwgStream& s) { s.writeHandle(OdDbHandle(0x1234)); }, {0x02, 0x12, 0x34}, 24},
};

TEST(DwgStreamBits, EncodingsOfTheTypedWrites)
{
    for (const auto& c : kEncodings) {
        SCOPED_TRACE(c.name);
        OdInt64 bits = 0;
        std::vector<OdUInt8> got = written(c.write, &bits);
        // Fatal on a mismatch, because the masking below relies on a last byte being there.
        ASSERT_EQ(got.size(), c.bytes.size());
        // Bits past the bit length are not defined: compare only the written ones.
        if (bits % 8)
            got.back() &= OdUInt8(0xFF << (8 - bits % 8));
        EXPECT_EQ(got, c.bytes);
        EXPECT_EQ(bits, c.bits);
    }
}

TEST(DwgStreamBits, BytesAtAnOddBitOffset)
{
    const std::vector<OdUInt8> got = written([](OdDwgStream& s) {
        s.writeBool(true);
        const OdUInt8 ff = 0xFF;
        s.writeBytes(&ff, 1);
    });
    // Nine set bits: eight fill the first byte and the ninth starts the second.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], 0xFF);
    EXPECT_EQ(got[1] & 0x80, 0x80);

    OdBinaryData data = dataOf({0xFF, 0x80});
    OdStaticRxObject<OdDwgStream> stream;
    stream.openRead(&data);
    EXPECT_TRUE(stream.readBool());
    EXPECT_EQ(stream.readUInt8(), 0xFF);
}

// A raw value is its bytes, least significant first, at whatever bit the stream has
// reached: the same bits as writeBytes of those bytes, at every offset in a byte, over
// fresh bytes and over bytes already written (seeking back).
TEST(DwgStreamBits, RawValuesAreTheirBytesAtEveryOffset)
{
    // Describes a value twice: as the typed write, and as its code bits plus raw bytes laid down
    // by hand.
    struct RawCase {
        const char* name;
        void (*write)(OdDwgStream&);
        std::vector<OdUInt8> codeAndBytes;  // code bits as bools (0/1), then the raw bytes
        // How many leading entries of codeAndBytes are single bits; 0 for a raw double, which has
        // no code.
        int codeBits;
    };
    const RawCase cases[] = {
        {"short -2", [](OdDwgStream& s) { s.writeInt16(-2); }, {0, 0, 0xFE, 0xFF}, 2},
        {"long 0x12345678", [](OdDwgStream& s) { s.writeInt32(0x12345678); }, {0, 0, 0x78, 0x56, 0x34, 0x12}, 2},
        {"raw double -1.5", [](OdDwgStream& s) { s.writeRawDouble(-1.5); },
            {0, 0, 0, 0, 0, 0, 0xF8, 0xBF}, 0},
        {"double 3.25", [](OdDwgStream& s) { s.writeDouble(3.25); }, {0, 0, 0, 0, 0, 0, 0, 0, 0x0A, 0x40}, 2},
    };
    for (const RawCase& c : cases) {
        // The two code bits shift the raw part further, so over the eight offsets it meets each
        // alignment, including the byte-aligned branch at offset 6.
        for (int offset = 0; offset < 8; ++offset) {
            for (bool over : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.name << " at bit " << offset << (over ? " over ones" : ""));
                auto lay = [&](OdDwgStream& s, bool asBytes) {
                    if (over) {
                        // Sixteen bytes exceed the longest case, 7 + 2 + 64 = 73 bits, so each
                        // write lands wholly on set bits and has to clear those that should be
                        // zero.
                        const std::vector<OdUInt8> ones(16, 0xFF);
                        s.writeBytes(ones.data(), OdUInt32(ones.size()));
                        s.seek(0, OdDb::kSeekFromStart);
                    }
                    // Alternating ones and zeros, so a write that damages the bits before it shows
                    // up either way.
                    for (int i = 0; i < offset; ++i)
                        s.writeBool(i % 2 == 0);
                    if (!asBytes) {
                        c.write(s);
                        return;
                    }
                    for (int i = 0; i < c.codeBits; ++i)
                        s.writeBool(c.codeAndBytes[std::size_t(i)] != 0);
                    // Writes only the raw bytes, skipping the entries already used as code bits.
                    s.writeBytes(c.codeAndBytes.data() + c.codeBits, OdUInt32(c.codeAndBytes.size()) - c.codeBits);
                };
                OdInt64 valueBits = 0;
                OdInt64 byteBits = 0;
                const std::vector<OdUInt8> asValue = written([&](OdDwgStream& s) { lay(s, false); }, &valueBits);
                const std::vector<OdUInt8> asBytes = written([&](OdDwgStream& s) { lay(s, true); }, &byteBits);
                // Compares the last byte in full, so both ways must also leave the same bits after
                // the value.
                EXPECT_EQ(asValue, asBytes);
                // Over ones both lengths stay at 128, as seeking back does not lower them; over
                // fresh bytes they show the value's real length.
                EXPECT_EQ(valueBits, byteBits);
            }
        }
    }
}

TEST(DwgStreamBits, ClampingOfPointsButNotOfScales)
{
    OdBinaryData data;
    OdStaticRxObject<OdDwgStream> stream;
    stream.openWrite(&data);
    // The writer stores 1e200 as it is. The limits expected below come from the read, and the
    // scale, stored in the same form, shows that its read does not clamp.
    stream.writePoint3d(OdGePoint3d(1e200, -1e200, 5));
    stream.writeScale3d(OdGeScale3d(1e200, 2, 3));
    stream.writeDouble(std::numeric_limits<double>::quiet_NaN());
    stream.close();
    stream.openRead(&data);
    const OdGePoint3d p = stream.readPoint3d();
    EXPECT_EQ(p.x, 1e100);
    EXPECT_EQ(p.y, -1e100);
    EXPECT_EQ(p.z, 5.0);
    // Reads all three factors, which also brings the cursor to the NaN that follows.
    EXPECT_EQ(stream.readScale3d().sx, 1e200);
    EXPECT_EQ(stream.readDouble(), 0.0);  // a NaN reads as 0
}

TEST(DwgStreamBits, NegativeZeroReadsAsPositiveZero)
{
    OdBinaryData data;
    OdStaticRxObject<OdDwgStream> stream;
    stream.openWrite(&data);
    stream.writeDouble(-0.0);
    stream.close();
    stream.openRead(&data);
    const double value = stream.readDouble();
    EXPECT_EQ(value, 0.0);
    // Needed besides the comparison above, because -0.0 == 0.0 is true.
    EXPECT_FALSE(std::signbit(value));
}

TEST(DwgStreamBits, Seeking)
{
    OdBinaryData data = dataOf({1, 2, 3, 4});
    OdStaticRxObject<OdDwgStream> stream;
    stream.openRead(&data);
    stream.seek(5, OdDb::kSeekFromStart);
    EXPECT_EQ(odErrorCodeOf([&] { stream.seek(-1, OdDb::kSeekFromStart); }), eNegativeStreamPosition);
    EXPECT_EQ(stream.tell(), 5u);
    // Three bits past the 32 of the array: allowed as a position, refused only once something is
    // read there.
    stream.seek(3, OdDb::kSeekFromEnd);
    EXPECT_EQ(stream.tell(), 35u);
    EXPECT_EQ(data.size(), 4u);  // reading never grows the array
    EXPECT_EQ(odErrorCodeOf([&] { stream.readBool(); }), eDwgObjectImproperlyRead);

    // Reopening the same four bytes for writing does not clear them; the seek then grows the array
    // by just what bit 100 needs, 100 / 8 + 1 = 13 bytes.
    stream.openWrite(&data);
    stream.seek(100, OdDb::kSeekFromStart);
    EXPECT_EQ(stream.tell(), 100u);  // byte 12, bit 4
    EXPECT_EQ(data.size(), 13u);
    // 2^40 is over the limit of 2^31 - 1, and the refusal comes before the array is asked to grow.
    EXPECT_EQ(odErrorCodeOf([&] { stream.seek(OdInt64(1) << 40, OdDb::kSeekFromStart); }), eInvalidInput);
}

TEST(DwgStreamBits, ThirteenBitChunk)
{
    OdBinaryData data = dataOf({0xA5, 0x5A});
    OdDwgBitChunk source;
    source.m_data = data;
    // Three bits short of the two bytes, so the stream must stop inside the second one.
    source.m_nBitCount = 13;
    OdStaticRxObject<OdDwgStream> stream;
    stream.openRead(source);
    OdDwgBitChunk chunk;
    EXPECT_EQ(stream.readBitChunk(chunk), 13);
    ASSERT_EQ(chunk.m_data.size(), 2u);
    EXPECT_EQ(chunk.m_data[0], 0xA5);
    // 5A is 01011010; its first five bits, 01011, followed by three zeros make 58.
    EXPECT_EQ(chunk.m_data[1], 0x58);  // the last five bits, left-aligned

    OdBinaryData out;
    stream.openWrite(&out);
    stream.writeBool(true);  // at an odd offset
    EXPECT_EQ(stream.writeBitChunk(chunk), 13);
    // One bit plus thirteen: the chunk's three padding bits must not be written.
    EXPECT_EQ(stream.bitLength(), 14);
    stream.close();
    stream.openRead(&out);
    EXPECT_TRUE(stream.readBool());
    OdDwgBitChunk back;
    // Two bytes hold 16 bits and one is consumed, so this chunk has 15. Its second byte is masked
    // below to the five bits that came from the source.
    stream.readBitChunk(back);  // the whole bytes' padding comes along
    EXPECT_EQ(back.m_data[0], 0xA5);
    EXPECT_EQ(back.m_data[1] & 0xF8, 0x58);

    OdDwgBitChunk short_;
    short_.m_data = dataOf({0xFF});
    // Thirteen bits need two bytes and the chunk has one.
    short_.m_nBitCount = 13;
    stream.openWrite(&out);
    EXPECT_EQ(odErrorCodeOf([&] { stream.writeBitChunk(short_); }), eInvalidIndex);
    // openWrite reset the length to 0, and the refused chunk added nothing, not even the byte it
    // does have.
    EXPECT_EQ(stream.bitLength(), 0);
}

TEST(DwgStreamBits, Texts)
{
    // bit-short 3 (code 1, byte 3), then "ab" and a terminator.
    OdBinaryData data;
    OdStaticRxObject<OdDwgStream> stream;
    stream.openWrite(&data);
    stream.writeInt16(3);
    // Laid down by hand so that the stored count includes the terminator, which the read must drop
    // to give two characters.
    const OdUInt8 text[] = {0x61, 0x62, 0x00};
    stream.writeBytes(text, 3);
    stream.writeInt16(0);
    stream.close();
    stream.openRead(&data);
    EXPECT_EQ(stream.readString(), OdString(u"ab"));
    EXPECT_TRUE(stream.readString().isEmpty());
}

TEST(DwgStreamBits, ReservedSlotsAndFilerAnswers)
{
    // Not opened on purpose: none of these answers needs an array.
    OdStaticRxObject<OdDwgStream> stream;
    EXPECT_EQ(odErrorCodeOf([&] { stream.reserved1(); }), eNotApplicable);
    EXPECT_EQ(odErrorCodeOf([&] { stream.reserved2(); }), eNotApplicable);
    EXPECT_EQ(odErrorCodeOf([&] { stream.reserved3(); }), eNotApplicable);
    EXPECT_EQ(stream.filerType(), OdDb::kCopyFiler);
    int maintenance = 0;
    EXPECT_EQ(stream.dwgVersion(&maintenance), 31);
    EXPECT_EQ(maintenance, 105);
    EXPECT_TRUE(stream.tracksReferences());
    EXPECT_FALSE(stream.reportReference(OdDbObjectId(), OdDb::kHardPointerRef));
    EXPECT_EQ(stream.database(), nullptr);
}

// An input that must end in eDwgObjectImproperlyRead, whether a code is invalid, a count is too
// high or the bits run out. In the text case code 00 and the bytes 30 75 make 0x7530 = 30000, with
// 62 bits left. E0 starts with a count of 7 and leaves 5 bits. The reference case decodes to
// number 0x10000, which the stream's new table does not hold.
struct BadInputCase {
    const char* name;
    std::vector<OdUInt8> bytes;
    void (*read)(OdDwgStream&);
};

const BadInputCase kBadInputs[] = {
    {"bit-long code 3", {0xC0}, [](OdDwgStream& s) { s.readInt32(); }},
    {"bit-double code 3", {0xC0}, [](OdDwgStream& s) { s.readDouble(); }},
    {"handle with nine bytes", {0x09, 1, 2, 3, 4, 5, 6, 7, 8, 9}, [](OdDwgStream& s) { s.readHandle(); }},
    {"raw short past the end", {0x00}, [](OdDwgStream& s) { s.readInt16(); }},
    {"bytes past the end", {0x00, 0x01}, [](OdDwgStream& s) {
         // Large enough for the request, so the only limit being tested is the stream's own.
         OdUInt8 out[3];
         s.readBytes(out, 3);
     }},
    {"text of 30,000 bytes in ten", {0x0C, 0x1D, 0x40, 0, 0, 0, 0, 0, 0, 0}, [](OdDwgStream& s) { s.readString(); }},
    {"long long past the end", {0xE0}, [](OdDwgStream& s) { s.readInt64(); }},
    {"reference outside the id table", {0x00, 0x00, 0x00, 0x40, 0x00}, [](OdDwgStream& s) { s.readHardPointerId(); }},
    {"empty stream", {}, [](OdDwgStream& s) { s.readBool(); }},
};

TEST(DwgStreamBits, BadInputIsRefused)
{
    for (const auto& c : kBadInputs) {
        SCOPED_TRACE(c.name);
        OdBinaryData data;
        for (OdUInt8 b : c.bytes)
            data.append(b);
        // A new stream for each case, so neither the cursor nor the id table carries over.
        OdStaticRxObject<OdDwgStream> stream;
        stream.openRead(&data);
        EXPECT_EQ(odErrorCodeOf([&] { c.read(stream); }), eDwgObjectImproperlyRead);
    }
}

TEST(DwgStreamBits, AFailedPrimitiveConsumesNothingButEarlierOnesStayConsumed)
{
    // A bit-long code 0 with only two of its four raw bytes.
    OdBinaryData data = dataOf({0x00, 0x00, 0x00});
    OdStaticRxObject<OdDwgStream> stream;
    stream.openRead(&data);
    EXPECT_EQ(odErrorCodeOf([&] { stream.readInt32(); }), eDwgObjectImproperlyRead);
    // Of the 24 bits, 22 remain after the code and the raw long needs 32, so it is refused as a
    // whole.
    EXPECT_EQ(stream.tell(), 2u);  // the code stays read, the raw long does not
}

TEST(DwgStreamBits, LongLongsOfEightBytesAreRefusedBeforeWriting)
{
    OdBinaryData data;
    OdStaticRxObject<OdDwgStream> stream;
    stream.openWrite(&data);
    EXPECT_EQ(odErrorCodeOf([&] { stream.writeInt64(OdInt64(1) << 60); }), eInvalidInput);
    // The smallest value refused. The one below it, written further down, fills all 7 bytes a
    // 3-bit count can announce.
    EXPECT_EQ(odErrorCodeOf([&] { stream.writeInt64(OdInt64(1) << 56); }), eInvalidInput);
    // Shows that the refusals came before the count was written.
    EXPECT_EQ(stream.bitLength(), 0);
    stream.writeInt64((OdInt64(1) << 56) - 1);
    stream.close();
    stream.openRead(&data);
    EXPECT_EQ(stream.readInt64(), (OdInt64(1) << 56) - 1);
}

TEST(DwgStreamBits, BitDoubleWithDefault)
{
    OdBinaryData data;
    OdStaticRxObject<OdDwgStream> stream;
    stream.openWrite(&data);
    stream.writeBitDoubleWithDefault(2.5, 2.5);
    stream.writeBitDoubleWithDefault(-7.25, 2.5);
    stream.close();
    // The second value starts right after these two bits, with code 3 and its 64 raw bits.
    EXPECT_EQ(data[0] >> 6, 0);  // code 0: the default
    stream.openRead(&data);
    // The default is not in the stream, so the reader must pass the same one as the writer to get
    // the value back.
    EXPECT_EQ(stream.readBitDoubleWithDefault(2.5), 2.5);
    EXPECT_EQ(stream.readBitDoubleWithDefault(2.5), -7.25);

    // Code 1 patches the low 32 bits of the default, code 2 bits 32 to 47 first.
    OdBinaryData patched;
    stream.openWrite(&patched);
    // The code 01 is written as two bits by hand, since the writing method gives only codes 0 and
    // 3.
    stream.writeBool(false);
    stream.writeBool(true);
    const OdUInt8 low[] = {0x01, 0x00, 0x00, 0x00};
    stream.writeBytes(low, 4);
    stream.close();
    stream.openRead(&patched);
    const double one = 1.0;
    OdUInt64 bits;
    std::memcpy(&bits, &one, 8);
    // 1.0 is 0x3FF0000000000000, so replacing its low 32 bits with 1 gives 0x3FF0000000000001, the
    // next double above 1.0. The comparison has to be exact to tell them apart.
    bits |= 1;
    double want;
    std::memcpy(&want, &bits, 8);
    EXPECT_EQ(stream.readBitDoubleWithDefault(1.0), want);
}

TEST(DwgStreamBits, NormalVectors)
{
    struct Case {
        // The vector as written, without any adjustment; want is what readNormalVector must make
        // of it. The last case, with x at 1e-9, must come back unchanged, so it is neither snapped
        // to the Z axis nor scaled to unit length.
        OdGeVector3d stored;
        OdGeVector3d want;
    };
    const Case cases[] = {
        {OdGeVector3d(0, 0, 0), OdGeVector3d(0, 0, -1)},
        {OdGeVector3d(0, 0, 5), OdGeVector3d(0, 0, 1)},
        {OdGeVector3d(0, 0, -0.5), OdGeVector3d(0, 0, -1)},
        {OdGeVector3d(1e-9, 0, 0), OdGeVector3d(1e-9, 0, 0)},
    };
    for (const auto& c : cases) {
        OdBinaryData data;
        OdStaticRxObject<OdDwgStream> stream;
        stream.openWrite(&data);
        stream.writeVector3d(c.stored);
        stream.close();
        stream.openRead(&data);
        OdGeVector3d normal;
        readNormalVector(&stream, normal);
        EXPECT_EQ(normal.x, c.want.x);
        EXPECT_EQ(normal.y, c.want.y);
        EXPECT_EQ(normal.z, c.want.z);
    }
}

}  // namespace
