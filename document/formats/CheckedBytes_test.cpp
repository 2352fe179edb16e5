// The checked span every reader reads through: numbers in both byte orders, reads at and past the
// end (positions and lengths near the largest a file may state), the failure flag that stays set,
// parts of a span and the forward cursor.
#include "document/formats/CheckedBytes.h"

#include "platform/testing/gtest_wine.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// From the fifth byte on the high bits are set, so signed reads are tested on negative values too:
// the big-endian short at 4 is 0xFFFE, or -2.
const std::vector<uint8_t> kBytes = {0x12, 0x34, 0x56, 0x78, 0xFF, 0xFE, 0x80, 0x00};
// Added to a small length this wraps round to a small sum, which a check written as at + length <=
// size would accept.
constexpr uint64_t kHuge = std::numeric_limits<uint64_t>::max();

// One position read at both widths. Where a number does not fit, the wanted value is 0, as the
// span answers for a failed read.
struct NumberCase {
    const char* name;
    ByteOrder order;
    uint64_t at;
    bool fits16;
    uint16_t want16;
    bool fits32;
    uint32_t want32;
};
const NumberCase kNumbers[] = {
    {"big endian at the start", ByteOrder::kBigEndian, 0, true, 0x1234, true, 0x12345678},
    {"little endian at the start", ByteOrder::kLittleEndian, 0, true, 0x3412, true, 0x78563412},
    {"big endian, high bits set, a long's last place", ByteOrder::kBigEndian, 4, true, 0xFFFE, true, 0xFFFE8000},
    {"little endian, high bits set", ByteOrder::kLittleEndian, 4, true, 0xFEFF, true, 0x0080FEFF},
    {"a short's last place, a long past the end", ByteOrder::kBigEndian, 6, true, 0x8000, false, 0},
    {"the last byte", ByteOrder::kLittleEndian, 7, false, 0, false, 0},
    {"just at the end", ByteOrder::kBigEndian, 8, false, 0, false, 0},
    {"a position that would wrap", ByteOrder::kBigEndian, kHuge - 1, false, 0, false, 0},
    {"the largest position", ByteOrder::kLittleEndian, kHuge, false, 0, false, 0},
};

// Each width gets its own span because the failure flag stays set. At position 6 the short fits
// and the long does not, which one shared flag could not tell apart.
TEST(CheckedSpan, NumbersInBothOrdersAndAtTheEnd) {
    for (const NumberCase& c : kNumbers) {
        SCOPED_TRACE(c.name);
        const CheckedSpan shorts(kBytes.data(), kBytes.size(), c.order);
        EXPECT_EQ(shorts.U16(c.at), c.want16);
        EXPECT_EQ(shorts.S16(c.at), static_cast<int16_t>(c.want16));
        EXPECT_EQ(shorts.Failed(), !c.fits16);
        const CheckedSpan longs(kBytes.data(), kBytes.size(), c.order);
        EXPECT_EQ(longs.U32(c.at), c.want32);
        EXPECT_EQ(longs.S32(c.at), static_cast<int32_t>(c.want32));
        EXPECT_EQ(longs.Failed(), !c.fits32);
        // The numbers read from bytes held whole agree with the span's.
        if (c.fits32) {
            // Decode32 takes a bare pointer and knows no end, so it may be called only where four
            // bytes are known to be there.
            EXPECT_EQ(CheckedSpan::Decode32(kBytes.data() + c.at, c.order), c.want32);
        }
        if (c.fits16) {
            EXPECT_EQ(CheckedSpan::Decode16(kBytes.data() + c.at, c.order), c.want16);
        }
    }
}

struct RangeCase {
    const char* name;
    uint64_t at;
    uint64_t length;
    bool fits;
};
// Position 9 with length 0 must fail on the position alone. Position 1 with the largest length
// adds up to 0 after wrapping, and the largest position with length 2 to 1; both sums would look
// inside the eight bytes.
const RangeCase kRanges[] = {
    {"nothing at the start", 0, 0, true},
    {"nothing at the end", 8, 0, true},
    {"nothing past the end", 9, 0, false},
    {"everything", 0, 8, true},
    {"one more than there is", 0, 9, false},
    {"the tail", 5, 3, true},
    {"the tail and one more", 5, 4, false},
    {"a length that would wrap back inside", 1, kHuge, false},
    {"a position and length whose sum wraps", kHuge, 2, false},
    {"the largest length at the end", 8, kHuge, false},
};

// Has is asked before At on the same span, to show that the flag is still clear after a question
// and changes with the read. Sub then needs a fresh span, since At may have failed the first.
TEST(CheckedSpan, RangesInsideAndOutside) {
    for (const RangeCase& c : kRanges) {
        SCOPED_TRACE(c.name);
        const CheckedSpan span(kBytes.data(), kBytes.size(), ByteOrder::kBigEndian);
        EXPECT_EQ(span.Has(c.at, c.length), c.fits);
        EXPECT_FALSE(span.Failed()) << "asking changes nothing";
        const uint8_t* p = span.At(c.at, c.length);
        EXPECT_EQ(span.Failed(), !c.fits);
        // For length 0 at position 8 this is the pointer just past the last byte, not null.
        EXPECT_EQ(p, c.fits ? kBytes.data() + c.at : nullptr);
        const CheckedSpan whole(kBytes.data(), kBytes.size(), ByteOrder::kLittleEndian);
        const CheckedSpan part = whole.Sub(c.at, c.length);
        EXPECT_EQ(whole.Failed(), !c.fits) << "a part that does not fit fails the whole";
        EXPECT_EQ(part.Failed(), !c.fits);
        EXPECT_EQ(part.Size(), c.fits ? c.length : 0u);
        // Little endian is not a span's default order, so a part that lost its parent's order
        // would show here, the empty failed part included.
        EXPECT_EQ(part.Order(), ByteOrder::kLittleEndian);
    }
}

TEST(CheckedSpan, TheFlagStaysSet) {
    const CheckedSpan span(kBytes.data(), kBytes.size(), ByteOrder::kBigEndian);
    // Four bytes from 6 would end at 10, past the 8 there are.
    EXPECT_EQ(span.U32(6), 0u);
    EXPECT_TRUE(span.Failed());
    // Later reads that fit still answer their bytes, and the flag still tells of the one before.
    EXPECT_EQ(span.U16(0), 0x1234);
    EXPECT_TRUE(span.Failed());
}

TEST(CheckedSpan, APartReadsItsOwnBytesAndKeepsItsOwnFlag) {
    const CheckedSpan whole(kBytes.data(), kBytes.size(), ByteOrder::kBigEndian);
    // The part holds 56 78 FF FE, and its positions count from its own start.
    const CheckedSpan part = whole.Sub(2, 4);
    EXPECT_EQ(part.U32(0), 0x5678FFFEu);
    // Position 3 plus 2 bytes passes the part's end at 4, although the whole has a byte there.
    EXPECT_EQ(part.U16(3), 0);  // its end is its own, not the whole's
    EXPECT_TRUE(part.Failed());
    EXPECT_FALSE(whole.Failed());
}

TEST(CheckedSpan, AnEmptySpanHasNothingButItsEnd) {
    // Zero bytes at position 0 fit even here, while a one-byte read does not.
    const CheckedSpan empty(nullptr, 0, ByteOrder::kBigEndian);
    EXPECT_TRUE(empty.Has(0, 0));
    EXPECT_EQ(empty.U8(0), 0);
    EXPECT_TRUE(empty.Failed());
}

// Mixes takes that fit with ones that do not, since a failed take must move neither the position
// nor the caller's value.
TEST(CheckedCursor, TakesForwardAndStaysWhereAFailedTakeLeftIt) {
    CheckedCursor in(kBytes.data(), kBytes.size(), ByteOrder::kLittleEndian);
    uint16_t shortValue = 7;
    ASSERT_TRUE(in.TakeU16(shortValue));
    EXPECT_EQ(shortValue, 0x3412);
    uint32_t longValue = 0;
    ASSERT_TRUE(in.TakeU32(longValue));
    // Bytes 2 to 5 (56 78 FF FE), lowest first, which shows that the short before moved the cursor
    // by two.
    EXPECT_EQ(longValue, 0xFEFF7856u);
    EXPECT_EQ(in.Position(), 6u);
    EXPECT_EQ(in.Remaining(), 2u);
    EXPECT_FALSE(in.Failed());

    EXPECT_FALSE(in.TakeU32(longValue));
    EXPECT_EQ(longValue, 0xFEFF7856u) << "a number that does not fit leaves the value";
    EXPECT_EQ(in.Take(3), nullptr);
    // Position 6 plus this length would wrap to 5, behind the cursor.
    EXPECT_EQ(in.Take(kHuge), nullptr);
    EXPECT_EQ(in.Position(), 6u);
    EXPECT_TRUE(in.Failed());

    // Exactly the two bytes left can still be taken after the failures, because the cursor stayed
    // at 6.
    EXPECT_EQ(in.Take(2), kBytes.data() + 6);
    EXPECT_EQ(in.Remaining(), 0u);
    // At the end a take of nothing fits and answers the end pointer, so null still marks a failure
    // here.
    EXPECT_NE(in.Take(0), nullptr);
    EXPECT_TRUE(in.Failed()) << "the flag stays set";
}

}  // namespace
