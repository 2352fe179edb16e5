/*
 * Runs one table of doubles through odTruncatedInt for a signed 32-bit and an unsigned 8-bit type,
 * then tries the upper ends of two further types.
 */
#include "runtime/OdTruncatedInt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct TruncatedCase {
    const char* name;
    double in;
    std::int32_t int32;
    std::uint8_t uint8;
};
// As a byte, 255.9 lies below the bound of 256 and is truncated, while 256.0 meets the bound and
// is held at 255.
const TruncatedCase kTruncated[] = {
    {"zero", 0.0, 0, 0},
    {"towards zero", 2.99, 2, 2},
    {"negative towards zero", -2.99, -2, 0},
    {"just below zero", -0.5, 0, 0},
    {"last byte", 255.9, 255, 255},
    {"past the byte", 256.0, 256, 255},
    {"last int32", 2147483647.9, 2147483647, 255},
    {"past int32", 2147483648.0, 2147483647, 255},
    {"lowest int32", -2147483648.9, -2147483647 - 1, 0},
    {"huge", 1e300, 2147483647, 255},
    {"infinite", kInf, 2147483647, 255},
    {"minus infinite", -kInf, -2147483647 - 1, 0},
    {"no number", kNaN, 0, 0},
};

TEST(OdTruncatedInt, CastsInRangeAndHoldsAtTheLimits)
{
    for (const TruncatedCase& c : kTruncated) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(odTruncatedInt<std::int32_t>(c.in), c.int32);
        EXPECT_EQ(odTruncatedInt<std::uint8_t>(c.in), c.uint8);
    }
    // The int64 maximum has no exact double; the bound compared against is 2^63.
    EXPECT_EQ(odTruncatedInt<std::int64_t>(1e30), std::numeric_limits<std::int64_t>::max());
    // One below the bound of 2^32, so this value still goes through the cast.
    EXPECT_EQ(odTruncatedInt<std::uint32_t>(4294967295.0), 4294967295u);
}

}  // namespace
