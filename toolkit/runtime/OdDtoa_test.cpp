/*
 * Checks the conversions between double and text, and the big integer behind them, in three ways:
 * tables of chosen values, comparison with the C library's printf and strtod, and comparison of
 * the normal entry points with the exact ones. Small wrappers let the tests work with std::string,
 * while the reader under test takes 16-bit characters. The generators have fixed seeds, so a
 * failure can be repeated.
 */
#include "runtime/OdDtoa.h"
#include "runtime/OdDtoaBigInt.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {
// The digits carry no point and no sign; the value is 0.DIGITS * 10^decpt, so "123457" with decpt
// 4 is 1234.57.
struct Digits {
    std::string text;
    int decpt;
    bool negative;
};

Digits dtoa(double v, int mode, int ndigits)
{
    OdDtoaDigits buffer;
    Digits d;
    const char* end = nullptr;
    const char* text = odDtoa(v, mode, ndigits, d.decpt, d.negative, &end, buffer);
    // Copied before buffer goes out of scope, since the returned text may lie in it.
    d.text = text;
    EXPECT_EQ(end, text + d.text.size());
    return d;
}

std::u16string widen(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

double strtod16(const std::string& s, size_t* consumed = nullptr)
{
    std::u16string w = widen(s);
    const char16_t* end = nullptr;
    double v = odStrtod(w.c_str(), &end);
    if (consumed)
        *consumed = static_cast<size_t>(end - w.c_str());
    return v;
}

// Digits and decimal position of the platform's correctly rounded "%.*e".
Digits fromPrintfE(double v, int significant)
{
    char buf[512];
    // %e prints one digit before the point, so its precision is one less than the number of
    // significant digits.
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(v));
    std::string s(buf);
    size_t ePos = s.find('e');
    std::string mantissa = s.substr(0, ePos);
    int exponent = std::atoi(s.c_str() + ePos + 1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.')
            digits += c;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    // Moving the point in front of the first digit raises the exponent by one: 1.25e+02 becomes
    // "125" with decpt 3.
    return {digits, exponent + 1, std::signbit(v)};
}

// Random bit patterns spread the values over the whole exponent range, which a uniform
// distribution would hardly do. Infinities, NaNs and zeros are drawn again; negative values are
// kept.
double randomDouble(std::mt19937_64& rng)
{
    for (;;) {
        uint64_t bits = rng();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v) && v != 0)
            return v;
    }
}

struct DtoaCase {
    const char* name;
    double value;
    int mode;
    int ndigits;
    const char* digits;
    int decpt;
};

// When everything rounds away, the text is empty and decpt is minus the number of places: 0.001 to
// 2 places gives "" and -2. 0.125 and 0.375 are exact in binary, hence true ties at 2 places, and
// go to the even digit: 12 and 38.
const DtoaCase kDtoaCases[] = {
    {"zero", 0.0, 0, 0, "0", 1},
    {"tenth shortest", 0.1, 0, 0, "1", 0},
    {"tenth, 20 places, shorter string reads back", 0.1, 5, 20, "1", 0},
    {"tenth, 20 places, exact digits", 0.1, 3, 20, "10000000000000000555", 0},
    {"tenth, 25 significant", 0.1, 2, 25, "1000000000000000055511151", 0},
    {"1e23 shortest", 1e23, 0, 0, "1", 24},
    {"1e23 Steele and White", 1e23, 1, 0, "9999999999999999", 23},
    {"1234.567 to 2 places", 1234.567, 3, 2, "123457", 4},
    {"tie to even below", 0.125, 3, 2, "12", 0},
    {"tie to even above", 0.375, 3, 2, "38", 0},
    {"half to no places", 0.5, 3, 0, "", 0},
    {"0.7 to no places", 0.7, 5, 0, "1", 1},
    {"below the last place", 0.001, 5, 2, "", -2},
    {"nines carry", 9.9996, 3, 3, "1", 2},
    {"integer", 123456789012345.0, 0, 0, "123456789012345", 15},
    {"integer, 2 significant, tie", 125.0, 2, 2, "12", 3},
    {"largest", DBL_MAX, 0, 0, "17976931348623157", 309},
    {"smallest subnormal", 4.9406564584124654e-324, 0, 0, "5", -323},
    {"smallest normal", DBL_MIN, 0, 0, "22250738585072014", -307},
    {"power of two", 9007199254740992.0, 0, 0, "9007199254740992", 16},
    {"mode 4, shorter string reads back", 0.1, 4, 20, "1", 0},
    {"mode 4, rounded", 1.0 / 3.0, 4, 5, "33333", 0},
    {"mode 4 tie to even", 0.125, 4, 2, "12", 0},
    {"mode 7 as mode 3", 1234.567, 7, 2, "123457", 4},
    {"mode out of range as 0", 0.1, 12, 3, "1", 0},
};

TEST(OdDtoa, Table)
{
    for (const auto& c : kDtoaCases) {
        SCOPED_TRACE(c.name);
        Digits d = dtoa(c.value, c.mode, c.ndigits);
        EXPECT_EQ(d.text, c.digits);
        EXPECT_EQ(d.decpt, c.decpt);
        EXPECT_FALSE(d.negative);
    }
}

TEST(OdDtoa, SignInfinityAndNaN)
{
    Digits d = dtoa(-0.0, 2, 3);
    EXPECT_TRUE(d.negative);
    EXPECT_EQ(d.text, "0");
    d = dtoa(-HUGE_VAL, 2, 3);
    EXPECT_TRUE(d.negative);
    EXPECT_EQ(d.text, "Infinity");
    // The largest finite double has decpt 309, so 9999 cannot be mistaken for a real decimal
    // position.
    EXPECT_EQ(d.decpt, 9999);
    d = dtoa(std::numeric_limits<double>::quiet_NaN(), 5, 3);
    EXPECT_EQ(d.text, "NaN");
    EXPECT_EQ(d.decpt, 9999);
}

// 2^-1074 has exactly 1074 decimal places. With decpt -323 the first 323 are zeros, which leaves
// 1074 - 323 = 751 digits; the places asked for beyond that must not add trailing zeros.
TEST(OdDtoa, LongTextMovesToTheHeap)
{
    // The exact expansion of the smallest subnormal has 751 significant digits.
    Digits d = dtoa(4.9406564584124654e-324, 3, 1100);
    EXPECT_EQ(d.text.size(), 751u);
    EXPECT_EQ(d.text.substr(0, 10), "4940656458");
    EXPECT_EQ(d.decpt, -323);
}

TEST(OdDtoa, Mode2MatchesCorrectlyRoundedReference)
{
    std::mt19937_64 rng(20261212);
    for (int n = 0; n < 4000; ++n) {
        double v = randomDouble(rng);
        int significant = 1 + n % 25;
        Digits want = fromPrintfE(v, significant);
        Digits got = dtoa(v, 2, significant);
        ASSERT_EQ(got.text, want.text) << v << " " << significant;
        ASSERT_EQ(got.decpt, want.decpt) << v;
        ASSERT_EQ(got.negative, want.negative);
    }
}

TEST(OdDtoa, Mode3MatchesCorrectlyRoundedReference)
{
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> exponent(-12, 12);
    for (int n = 0; n < 4000; ++n) {
        double v = std::pow(10.0, exponent(rng)) * (n % 2 ? 1 : -1);
        int places = n % 20;
        char buf[128];
        std::snprintf(buf, sizeof buf, "%.*f", places, std::fabs(v));
        // Rebuild the printf text from the digits and the decimal position.
        Digits d = dtoa(v, 3, places);
        std::string digits = d.text;
        int decpt = d.decpt;
        std::string rebuilt;
        // Here zeros stand between the point and the first digit: "5" with decpt -1 and 3 places
        // becomes "05", then "050", then 0.050. An empty text works too, as its decpt of minus
        // places yields just zeros.
        if (decpt <= 0) {
            rebuilt = "0";
            digits = std::string(static_cast<size_t>(-decpt), '0') + digits;
        } else {
            // Dropped trailing zeros may belong before the point: 9.9996 to 3 places gives "1"
            // with decpt 2, padded to "10" and finished as 10.000.
            while (static_cast<int>(digits.size()) < decpt)
                digits += '0';
            rebuilt = digits.substr(0, static_cast<size_t>(decpt));
            digits = digits.substr(static_cast<size_t>(decpt));
        }
        if (places > 0) {
            while (static_cast<int>(digits.size()) < places)
                digits += '0';
            rebuilt += "." + digits;
        }
        ASSERT_EQ(rebuilt, buf) << v << " " << places;
    }
}

// The digits must read back as the same double through the C library, and the value rounded to one
// digit fewer must not. A single digit has nothing shorter to try.
TEST(OdDtoa, ShortestDigitsReadBackAndCannotBeShorter)
{
    std::mt19937_64 rng(42);
    for (int n = 0; n < 3000; ++n) {
        double v = std::fabs(randomDouble(rng));
        Digits d = dtoa(v, 0, 0);
        std::string text = "0." + d.text + "e" + std::to_string(d.decpt);
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
        if (d.text.size() > 1) {
            Digits shorter = dtoa(v, 2, static_cast<int>(d.text.size()) - 1);
            std::string t = "0." + shorter.text + "e" + std::to_string(shorter.decpt);
            ASSERT_NE(std::strtod(t.c_str(), nullptr), v) << t;
        }
    }
}

// A shortest text that fits into the places must come back as it is; otherwise the result must
// equal mode 3. Where the shortest text does not fit and places is above 14, nothing is asserted.
TEST(OdDtoa, Mode5IsShortestOrRounded)
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> dist(-1e6, 1e6);
    for (int n = 0; n < 3000; ++n) {
        double v = dist(rng);
        int places = n % 22;
        Digits d = dtoa(v, 5, places);
        Digits shortest = dtoa(v, 0, 0);
        // Digits after the point: "1234567" with decpt 4 has 7 - 4 = 3. Whole numbers whose
        // trailing zeros were dropped give a negative count, which fits any number of places.
        int shortestPlaces = static_cast<int>(shortest.text.size()) - shortest.decpt;
        if (shortestPlaces <= places) {
            ASSERT_EQ(d.text, shortest.text);
            ASSERT_EQ(d.decpt, shortest.decpt);
        } else if (places <= 14) {
            // Within the precision of a double the rounded digits are the answer.
            Digits rounded = dtoa(v, 3, places);
            ASSERT_EQ(d.text, rounded.text) << v << " " << places;
            ASSERT_EQ(d.decpt, rounded.decpt);
        }
    }
}

struct StrtodCase {
    const char* name;
    const char* text;
    double value;
    int consumed;  // characters read; -1 when the text is too long to count here
};

// An exponent without digits is left unread, so "1e+" consumes 1 character; with no digits at all,
// not even a sign is consumed. On overflow and underflow the whole number still counts as read.
// The long text lies midway between zero and the smallest subnormal, so its last digits matter to
// the rounding.
const StrtodCase kStrtodCases[] = {
    {"blanks, sign and trailing text", "  -1.5e3x", -1500.0, 8},
    {"letters", "abc", 0.0, 0},
    {"infinity is not read", "inf", 0.0, 0},
    {"bare point", ".", 0.0, 0},
    {"point then digits", ".5", 0.5, 2},
    {"digits then point", "7.", 7.0, 2},
    {"exponent without digits", "1e+", 1.0, 1},
    {"control characters skipped", "\t\n\v\f\r 2", 2.0, 7},
    {"leading zeros", "000123", 123.0, 6},
    {"overflow", "1e400", HUGE_VAL, 5},
    {"underflow", "1e-400", 0.0, 6},
    {"huge exponent", "1e99999999999999999999", HUGE_VAL, 22},
    {"hexadecimal is not read", "0x10", 0.0, 1},
    {"largest", "1.7976931348623157e308", DBL_MAX, 22},
    {"smallest subnormal", "4.9406564584124654e-324", 4.9406564584124654e-324, 23},
    {"half the smallest subnormal rounds to even zero",
        "2."
        "4703282292062327208828439643411068618252990130716238221279284125033775363510437593264991818081799618"
        "9898282347722858865463328355177969898199387398005390939063150356595155702263922908583924491051844359"
        "3180284993653615250031937045767824921936562366986365848075700158576926990370631192827955855133292783"
        "4338409351978015531246597263579574622766465272827220056374006485499977096599470454020828166226237857"
        "3934507363390079677619305775067401763246736009689513405355374585166611342237666786041621596804619144"
        "6729184030053005753084904876539171138659164623952491262365388187963623937328042389101867234849766823"
        "5089863388587925628302755995657524455507255189313690836254779186948667994968324049705821028513185451"
        "396213837722826145437693412532098591327667236328125e-324",
        0.0, -1},
    {"just above half the smallest subnormal", "2.4703282292062328e-324", 4.9406564584124654e-324, 23},
    {"negative zero", "-0", -0.0, 2},
    {"sign without digits", "-x", 0.0, 0},
    {"empty", "", 0.0, 0},
};

TEST(OdStrtod, Table)
{
    for (const auto& c : kStrtodCases) {
        SCOPED_TRACE(c.name);
        size_t consumed = 0;
        double v = strtod16(c.text, &consumed);
        EXPECT_EQ(v, c.value);
        // 0.0 and -0.0 compare equal, so the sign bit is checked on its own.
        EXPECT_EQ(std::signbit(v), std::signbit(c.value));
        if (c.consumed >= 0) {
            EXPECT_EQ(consumed, static_cast<size_t>(c.consumed));
        }
    }
}

TEST(OdStrtod, MatchesCorrectlyRoundedReference)
{
    std::mt19937_64 rng(99);
    for (int n = 0; n < 3000; ++n) {
        // Random digit strings of up to 40 digits with random exponents.
        std::string text;
        int count = 1 + static_cast<int>(rng() % 40);
        for (int i = 0; i < count; ++i)
            text += static_cast<char>('0' + rng() % 10);
        // The extra position lets the point also stand after the last digit.
        text.insert(rng() % (text.size() + 1), ".");
        // Exponents run from -350 to 349, which reaches into both overflow and underflow.
        text += "e" + std::to_string(static_cast<int>(rng() % 700) - 350);
        double want = std::strtod(text.c_str(), nullptr);
        ASSERT_EQ(strtod16(text), want) << text;
    }
}

TEST(OdStrtod, ReadsBackShortestDigits)
{
    std::mt19937_64 rng(5);
    for (int n = 0; n < 2000; ++n) {
        double v = randomDouble(rng);
        char buf[64];
        // 17 significant digits are enough to identify any double, so the value must come back
        // exactly.
        std::snprintf(buf, sizeof buf, "%.17g", v);
        ASSERT_EQ(strtod16(buf), v) << buf;
    }
}

// A value of a drawing: 0 to 3,200 with up to six decimals, half of them negative.
double drawingValue(std::mt19937_64& rng)
{
    // With 2 decimals the scale is 100 and units runs from 0 to 320000, so units 12345 becomes
    // 123.45. A zero can come out as -0.0.
    const int decimals = static_cast<int>(rng() % 7);
    const double scale = std::pow(10.0, decimals);
    const double units = static_cast<double>(rng() % (3200 * static_cast<uint64_t>(scale) + 1));
    const double v = units / scale;
    return rng() % 2 ? -v : v;
}

Digits dtoaExact(double v, int mode, int ndigits)
{
    OdDtoaDigits buffer;
    Digits d;
    d.text = odDtoaExact(v, mode, ndigits, d.decpt, d.negative, nullptr, buffer);
    return d;
}

double strtodExact16(const std::string& s, size_t* consumed)
{
    std::u16string w = widen(s);
    const char16_t* end = nullptr;
    double v = odStrtodExact(w.c_str(), &end);
    *consumed = static_cast<size_t>(end - w.c_str());
    return v;
}

// The shortcuts of both conversions give exactly what the big-integer path gives, on random
// bit patterns and on drawing values, in every mode that has a shortcut.
TEST(OdDtoa, ShortcutsAgreeWithTheExactPath)
{
    std::mt19937_64 rng(20261212);
    const int kModes[] = {0, 2, 3, 4, 5};
    for (int n = 0; n < 1000000; ++n) {
        // 2 and 5 have no common factor, so each mode meets both kinds of value. The digit counts
        // below run from -2 to 21, which includes zero and negative ones.
        const double v = n % 2 ? randomDouble(rng) : drawingValue(rng);
        const int mode = kModes[n % 5];
        const int ndigits = static_cast<int>(rng() % 24) - 2;
        const Digits fast = dtoa(v, mode, ndigits);
        const Digits exact = dtoaExact(v, mode, ndigits);
        ASSERT_EQ(fast.text, exact.text) << v << " mode " << mode << " ndigits " << ndigits;
        ASSERT_EQ(fast.decpt, exact.decpt) << v << " mode " << mode << " ndigits " << ndigits;
        ASSERT_EQ(fast.negative, exact.negative);

        // Read back the shortest digits, written in the forms drawings and files use.
        const Digits shortest = dtoa(v, 0, 0);
        std::string text;
        if (n % 3 == 0) {
            text = (v < 0 ? "-0." : "0.") + shortest.text + "e" + std::to_string(shortest.decpt);
        } else {
            char buffer[64];
            // A long %f text is cut at 63 characters. That does not disturb the test, because both
            // readers get the same text and neither result is compared with v.
            std::snprintf(buffer, sizeof buffer, n % 3 == 1 ? "%.*f" : "%.*e", static_cast<int>(rng() % 18), v);
            text = buffer;
        }
        text += n % 4 ? "" : "x";
        size_t fastEnd = 0;
        size_t exactEnd = 0;
        const double fastValue = strtod16(text, &fastEnd);
        const double exactValue = strtodExact16(text, &exactEnd);
        ASSERT_EQ(fastValue, exactValue) << text;
        ASSERT_EQ(std::signbit(fastValue), std::signbit(exactValue)) << text;
        ASSERT_EQ(fastEnd, exactEnd) << text;
    }
}

TEST(OdStrtod, ShortcutsAgreeWithTheExactPathOnOddTexts)
{
    // No results are listed, as only agreement between the two readers is checked.
    // 9007199254740993 is 2^53 + 1, halfway between two doubles; 10^22 is the largest power of ten
    // a double holds exactly, so 1e22 and 1e23 lie on either side of that limit.
    const char* const kTexts[] = {"0", "-0", "+.5", "7.", "1e+", "1e-", "00012.500e2", "9007199254740993",
        "9007199254740992.5", "123456789012345678901234567890", "1e22", "1e23", "4e-22", "1.7976931348623159e308",
        "2.4703282292062327e-324", "1e00001", "1e000001", "0.000000000000000000000000000001e30",
        "  \t-3200.000001", "12.34.56", "1ee5", "-", "", "e5", ".e5"};
    for (const char* text : kTexts) {
        SCOPED_TRACE(text);
        size_t fastEnd = 0;
        size_t exactEnd = 0;
        const double fastValue = strtod16(text, &fastEnd);
        const double exactValue = strtodExact16(text, &exactEnd);
        EXPECT_EQ(fastValue, exactValue);
        EXPECT_EQ(std::signbit(fastValue), std::signbit(exactValue));
        EXPECT_EQ(fastEnd, exactEnd);
    }
}

TEST(OdDtoaBigInt, LongNumbersGrowOnTheHeap)
{
    OdDtoaBigInt n(1);
    n.multiplyPow10(1000);  // about 3322 bits, past the inline words
    EXPECT_TRUE(n.isOnHeap());
    // 10^1000 needs 104 words, more than the 80 inline ones, and growth adds at least another 80,
    // hence 160.
    EXPECT_GE(n.capacity(), OdDtoaBigInt::kInlineWords * 2);
    OdDtoaBigInt ten(1);
    ten.multiplyPow10(999);
    // Reaches 10^1000 by a different last step, so the two numbers must agree word for word.
    ten.multiplyAdd(10, 0);
    EXPECT_EQ(OdDtoaBigInt::compare(n, ten), 0);
    OdDtoaBigInt copy(n);
    copy.subtract(ten);
    EXPECT_TRUE(copy.isZero());
    OdDtoaBigInt d = OdDtoaBigInt::difference(OdDtoaBigInt(3), OdDtoaBigInt(5));
    EXPECT_EQ(d.sign(), 1);
    EXPECT_EQ(d.low64(), 2u);
}
}  // namespace
