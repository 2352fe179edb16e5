/*
 * Checks odDoubleToText and the static functions of OdUnitsFormatter against literal expected
 * texts and numbers. Three tables hold the bulk of the cases, and the test of each table walks its
 * rows under SCOPED_TRACE, so that a failure names its row and the later rows still run. The other
 * tests call the helpers directly, to pin precision limits, int saturation and rounding that a
 * finished text would show only indirectly. Texts pass through narrow() to compare with plain char
 * literals, and angles are written in degrees and converted by radians().
 */
#include "runtime/OdUnitsFormatter.h"

#include "runtime/OdDoubleToText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {
constexpr double kPi = 3.141592653589793;

std::string narrow(const OdString& s)
{
    std::string out;
    // The cast keeps the low byte of each code unit. That is enough for ASCII and for U+00B7,
    // which arrives as byte B7 in FormatDecimal; a character above U+00FF would lose its upper
    // bits and could match a wrong expectation.
    for (int i = 0; i < s.getLength(); ++i)
        out += static_cast<char>(s.c_str()[i]);
    return out;
}

// formatAngle takes radians. The table row for 90 degrees in radian mode shows it: 90 becomes
// 1.570796..., printed with four decimals as 1.5708r.
double radians(double degrees)
{
    return degrees * kPi / 180.0;
}

struct TextCase {
    const char* name;
    double value;
    OdChar letter;
    int precision;
    // Matters for the general letters. With 100.0 and precision 6, mode 0 drops trailing zeros
    // (100), mode 2 keeps one decimal (100.0) and mode 1 pads to six significant digits (100.000).
    int trailingMode;
    const char* want;
};

// Exponents have at least three digits here, unlike the two of formatLinear. 2.5 without decimals
// gives 2 because the value is an exact tie and goes to the even digit. The general letters count
// significant digits and choose the form by size: 0.0001234 stays fixed, 0.00001 goes to exponent
// form, and so does 1.5e10, whose exponent exceeds the precision of 6. A letter that is not known
// gives an empty text.
const TextCase kDoubleToText[] = {
    {"negative zero", -0.0, u'f', 2, 0, "-0.00"},
    {"shortest digits padded", 0.1, u'f', 20, 0, "0.10000000000000000000"},
    {"three exponent digits", 1.5e100, u'E', 1, 0, "1.5E+100"},
    {"small exponent", 0.000123456, u'e', 3, 0, "1.235e-004"},
    {"exponent, no decimals", 123456.0, u'E', 0, 0, "1E+005"},
    {"zero in exponent form", 0.0, u'e', 2, 0, "0.00e+000"},
    {"fixed rounding", 1234.567, u'f', 2, 0, "1234.57"},
    {"fixed, no decimals", 2.5, u'f', 0, 0, "2"},
    {"fixed, below the last place", 0.0001, u'f', 2, 0, "0.00"},
    {"fixed, leading zeros", 0.00123, u'f', 5, 0, "0.00123"},
    {"fixed, integer padding", 1e20, u'f', 1, 0, "100000000000000000000.0"},
    {"infinity", HUGE_VAL, u'f', 2, 0, "Infinity"},
    {"negative infinity", -HUGE_VAL, u'E', 2, 0, "-Infinity"},
    {"NaN", std::numeric_limits<double>::quiet_NaN(), u'e', 2, 0, "NaN"},
    {"general, whole, mode 0", 100.0, u'g', 6, 0, "100"},
    {"general, whole, mode 2", 100.0, u'g', 6, 2, "100.0"},
    {"general, whole, mode 1", 100.0, u'g', 6, 1, "100.000"},
    {"general, small, exponent", 0.00001, u'g', 6, 0, "1e-005"},
    {"general, small, mode 2", 0.00001, u'g', 6, 2, "1.0e-005"},
    {"general, small, mode 1", 0.00001, u'g', 6, 1, "1.00000e-005"},
    {"general, fraction", 0.125, u'G', 6, 0, "0.125"},
    {"general, capital exponent", 1.5e10, u'G', 6, 0, "1.5E+010"},
    {"general, rounding", 2.0 / 3.0, u'g', 4, 0, "0.6667"},
    {"general, mixed", 1234.5678, u'g', 6, 0, "1234.57"},
    {"general, zero", 0.0, u'g', 6, 0, "0"},
    {"general, zero, mode 1", 0.0, u'g', 6, 1, "0.00000"},
    {"general, negative", -0.5, u'g', 6, 0, "-0.5"},
    {"general, small fixed", 0.0001234, u'g', 3, 1, "0.000123"},
    {"unknown letter", 1.0, u'x', 2, 0, ""},
};

TEST(OdDoubleToText, Table)
{
    for (const auto& c : kDoubleToText) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(narrow(odDoubleToText(c.value, c.letter, c.precision, c.trailingMode)), c.want);
    }
}

struct LinearCase {
    const char* name;
    double value;
    // 1 is exponent form, 2 decimal, 3 feet and decimal inches, 4 feet and fractional inches, 5
    // fractional; another value such as 9 formats as decimal.
    int mode;
    // Counts decimals in modes 1 to 3. In modes 4 and 5 it is the power of two of the denominator:
    // precision 2 rounds to quarters, precision 4 to sixteenths.
    int precision;
    // Bits: 0x01 drops zero feet, 0x02 zero inches, 0x04 the zero before the point, 0x08 trailing
    // zeros and a point left bare by them.
    int zeroSuppression;
    // Moves the dash: 17.75 gives 1'-5 3/4" with 0 and 1'5-3/4" with 1.
    int fractionDash;
    // Null stands for a point here, and a null thousands separator for no grouping.
    const char16_t* decimalSeparator;
    const char16_t* thousandsSeparator;
    const char* want;
};

// Worked rows: 1234.567 is 102 feet (1224 inches) and 10.567 inches, which in halves is 21.134, so
// 21 halves or 10 1/2. 11.99 in quarters is 47.96, so 48 quarters, and the 12 inches carry into
// one foot. 123456789.123456789 has nine integer digits, which leaves seven decimals of the
// sixteen digits. 999.9996 rounds up to 1000.000 but gets no comma, since grouping is decided
// before rounding. 3e9 does not fit an int, so the fractional mode falls back to exponent form.
const LinearCase kLinear[] = {
    {"exponent form", 1234.567, 1, 2, 0, 0, nullptr, nullptr, "1.23E+03"},
    {"decimal", 1234.567, 2, 2, 0, 0, nullptr, nullptr, "1234.57"},
    {"feet and decimal inches", 1234.567, 3, 2, 0, 0, nullptr, nullptr, "102'-10.57\""},
    {"feet and fractional inches", 1234.567, 4, 1, 0, 0, nullptr, nullptr, "102'-10 1/2\""},
    {"fractional", 1234.567, 5, 1, 0, 0, nullptr, nullptr, "1234 1/2"},
    {"other modes are decimal", 1234.567, 9, 2, 0, 0, nullptr, nullptr, "1234.57"},
    {"sign dropped when rounding to zero", -0.0001, 2, 2, 0, 0, nullptr, nullptr, "0.00"},
    {"negative decimal", -2.5, 2, 1, 0, 0, nullptr, nullptr, "-2.5"},
    {"too large for decimal", 1e20, 2, 2, 0, 0, nullptr, nullptr, "1.00E+20"},
    {"bound itself stays decimal", 9999999999999998.0, 2, 2, 0, 0, nullptr, nullptr, "9999999999999998"},
    {"exponent form, no decimals", 123456, 1, 0, 0, 0, nullptr, nullptr, "1E+05"},
    {"exponent form, three digits kept", 1e123, 1, 1, 0, 0, nullptr, nullptr, "1.0E+123"},
    {"exponent precision capped", 1.0, 1, 40, 0, 0, nullptr, nullptr, "1.000000000000000E+00"},
    {"negative precision counts as 0", 2.4, 2, -3, 0, 0, nullptr, nullptr, "2"},
    {"decimal separator", 1234567.891, 2, 2, 0, 0, u",", nullptr, "1234567,89"},
    {"thousands separator", 1234567.891, 2, 2, 0, 0, nullptr, u",", "1,234,567.89"},
    {"both separators", 1234567.891, 2, 2, 0, 0, u",", u".", "1.234.567,89"},
    {"equal separators: no grouping", 1234567.891, 2, 2, 0, 0, u",", u",", "1234567,89"},
    {"grouping looks at the unrounded value", 999.9996, 2, 3, 0, 0, nullptr, u",", "1000.000"},
    {"leading zero suppressed", 0.5, 2, 2, 0x04, 0, nullptr, nullptr, ".50"},
    {"trailing zeros suppressed", 2.5, 2, 2, 0x08, 0, nullptr, nullptr, "2.5"},
    {"bare point suppressed", 2.0, 2, 2, 0x08, 0, nullptr, nullptr, "2"},
    {"zero with both", 0.0, 2, 2, 0x0C, 0, nullptr, nullptr, "0"},
    {"16 significant digits at most", 123456789.123456789, 2, 12, 0, 0, nullptr, nullptr,
        "123456789.1234568"},
    {"feet, 12.5", 12.5, 3, 2, 0, 0, nullptr, nullptr, "1'-0.50\""},
    {"feet, zero", 0.0, 3, 2, 0, 0, nullptr, nullptr, "0'-0.00\""},
    {"feet, tiny negative", -0.001, 3, 2, 0, 0, nullptr, nullptr, "0'-0.00\""},
    {"feet, zero inches suppressed", 12.0, 3, 2, 0x02, 0, nullptr, nullptr, "1'"},
    {"feet, zero feet suppressed", 5.0, 3, 2, 0x01, 0, nullptr, nullptr, "5.00\""},
    {"feet, negative", -30.0, 3, 1, 0, 0, nullptr, nullptr, "-2'-6.0\""},
    {"feet, dash flag", 30.0, 3, 1, 0, 1, nullptr, nullptr, "2'6.0\""},
    {"fractional inches, 17.75", 17.75, 4, 2, 0, 0, nullptr, nullptr, "1'-5 3/4\""},
    {"fractional inches, dash", 17.75, 4, 2, 0, 1, nullptr, nullptr, "1'5-3/4\""},
    {"fractional inches, rounds to a foot", 11.99, 4, 2, 0, 0, nullptr, nullptr, "1'-0\""},
    {"fractional inches, 3.25", 3.25, 4, 2, 0, 0, nullptr, nullptr, "0'-3 1/4\""},
    {"fractional inches, no zero feet", 5.5, 4, 2, 0x01, 0, nullptr, nullptr, "5 1/2\""},
    {"fractional inches, whole feet", 24.0, 4, 4, 0, 0, nullptr, nullptr, "2'-0\""},
    {"fractional inches, no zero inches", 24.0, 4, 4, 0x02, 0, nullptr, nullptr, "2'"},
    {"fractional inches, negative", -17.75, 4, 2, 0, 0, nullptr, nullptr, "-1'-5 3/4\""},
    {"fractional inches, tiny negative", -0.01, 4, 2, 0, 0, nullptr, nullptr, "0'-0\""},
    {"fractional inches, huge precision", 17.75, 4, 60, 0, 0, nullptr, nullptr, "1'-5 3/4\""},
    {"fractional, below one", 0.75, 5, 2, 0, 0, nullptr, nullptr, "3/4"},
    {"fractional, negative", -0.75, 5, 2, 0, 0, nullptr, nullptr, "-3/4"},
    {"fractional, rounds to zero", -0.01, 5, 2, 0, 0, nullptr, nullptr, "0"},
    {"fractional, sixteenths halved", 2.75, 5, 4, 0, 0, nullptr, nullptr, "2 3/4"},
    {"fractional, dash", 2.75, 5, 4, 0, 1, nullptr, nullptr, "2-3/4"},
    {"fractional, whole", 3.0, 5, 4, 0, 0, nullptr, nullptr, "3"},
    {"fractional, too large", 3e9, 5, 2, 0, 0, nullptr, nullptr, "3.00E+09"},
    {"NaN", std::numeric_limits<double>::quiet_NaN(), 4, 2, 0, 0, nullptr, nullptr, "NaN"},
};

TEST(OdUnitsFormatter, FormatLinear)
{
    for (const auto& c : kLinear) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(narrow(OdUnitsFormatter::formatLinear(c.value, c.mode, c.precision, c.zeroSuppression,
                      c.fractionDash, c.decimalSeparator, c.thousandsSeparator)),
            c.want);
    }
}

TEST(OdUnitsFormatter, FormatDecimal)
{
    // The sign stays in front of the bare point when the leading zero is suppressed.
    EXPECT_EQ(narrow(OdUnitsFormatter::formatDecimal(-0.5, 2, 0x04, nullptr, nullptr)), "-.50");
    // The expected literal is split because a hex escape takes as many hex digits as follow it:
    // written in one piece, the 5 would become part of the escape.
    EXPECT_EQ(narrow(OdUnitsFormatter::formatDecimal(-1234.5, 1, 0, u"\u00b7", u"'")),
        "-1'234\xb7"
        "5");
    EXPECT_EQ(narrow(OdUnitsFormatter::formatDecimal(1234.5, 1, 0, u".", u",")), "1,234.5");
}

// Precisions near INT_MAX once overflowed the clamp (and then asked for gigabytes of digits).
TEST(OdUnitsFormatter, HugePrecisionsAreBounded)
{
    // 20000000 is far from overflowing, so it tests the bound itself and not just the arithmetic
    // near INT_MAX.
    const int extremes[] = {std::numeric_limits<int>::max(), std::numeric_limits<int>::max() - 10, 20000000};
    for (int requested : extremes) {
        SCOPED_TRACE(requested);
        // limitPrecision changes its argument in place, so the requested value is set again before
        // the second call. 1000.0 uses four of sixteen digits and leaves 12; 0.25 has no integer
        // digits and keeps 16.
        int precision = requested;
        OdUnitsFormatter::limitPrecision(1000.0, precision);
        EXPECT_EQ(precision, 12);
        precision = requested;
        OdUnitsFormatter::limitPrecision(0.25, precision);
        EXPECT_EQ(precision, 16);
        const std::string text = narrow(OdUnitsFormatter::formatDecimal(1.5, requested, 0, nullptr, nullptr));
        // Only the start and a loose length are checked, so the exact cap on the decimals can
        // change without breaking this test.
        EXPECT_EQ(text.substr(0, 4), "1.50");
        EXPECT_LT(text.size(), 400u);
        EXPECT_EQ(narrow(OdUnitsFormatter::formatLinear(1.5, 2, requested, 0x08, 0, nullptr, nullptr)), "1.5");
        EXPECT_LT(OdUnitsFormatter::formatDms(1, 2, 3.5, requested).getLength(), 400);
    }
    int precision = std::numeric_limits<int>::min();
    OdUnitsFormatter::limitPrecision(1e-9, precision);  // a negative digit count
    // The limit only lowers a precision. One that is already below it comes back as it was, even
    // INT_MIN.
    EXPECT_EQ(precision, std::numeric_limits<int>::min());
    // The smallest double still gets its digit.
    const std::string tiny = narrow(OdUnitsFormatter::formatDecimal(5e-324, 400, 0x08, nullptr, nullptr));
    // Two characters for the zero and the point, then 324 decimals. The value has one significant
    // digit in its shortest form, 5, and 0x08 drops the zeros that precision 400 would add after
    // it.
    EXPECT_EQ(tiny.size(), 2u + 324u);
    EXPECT_EQ(tiny.back(), '5');
}

// NaN and values beyond the int range once made undefined conversions in the splitters.
TEST(OdUnitsFormatter, SplittersSaturateOutsideTheIntRange)
{
    // The outputs start at 1, so the zeros expected for NaN must have been written by the call.
    int degrees = 1, minutes = 1, whole = 1, numerator = 1, denominator = 1;
    double seconds = 1.0;
    OdUnitsFormatter::splitDms(std::numeric_limits<double>::quiet_NaN(), 3, degrees, minutes, seconds);
    EXPECT_EQ(degrees, 0);
    EXPECT_EQ(minutes, 0);
    OdUnitsFormatter::splitDms(1e300, 0, degrees, minutes, seconds);
    EXPECT_EQ(degrees, std::numeric_limits<int>::max());
    OdUnitsFormatter::splitFraction(-1e300, 2, whole, numerator, denominator);
    EXPECT_EQ(whole, std::numeric_limits<int>::min());
}

// One formatAngle call; degrees is converted by radians() when the row runs. Modes: 0 degrees, 1
// degrees with minutes and seconds, 2 grads, 3 radians, 4 bearing; another value formats as
// degrees.
struct AngleCase {
    const char* name;
    double degrees;
    int mode;
    // In modes 1 and 4 this selects the smallest unit: 0 degrees, 1 and 2 minutes, 3 and 4
    // seconds, and from 5 on decimals of a second, so 5 gives 59.6 seconds.
    int precision;
    int noBlanks;
    const char* want;
};

const AngleCase kAngles[] = {
    {"bearing east", 0, 4, 0, 0, "N 90d E"},
    {"bearing 45", 45, 4, 0, 0, "N 45d E"},
    {"bearing north", 90, 4, 0, 0, "N 0d E"},
    {"bearing 135", 135, 4, 0, 0, "N 45d W"},
    {"bearing west", 180, 4, 0, 0, "S 90d W"},
    {"bearing 225", 225, 4, 0, 0, "S 45d W"},
    {"bearing south", 270, 4, 0, 0, "S 0d E"},
    {"bearing 315", 315, 4, 0, 0, "S 45d E"},
    {"exact east", 0, 4, 2, 0, "E"},
    {"exact north", 90, 4, 2, 0, "N"},
    {"exact west", 180, 4, 2, 0, "W"},
    {"exact south", 270, 4, 2, 0, "S"},
    {"bearing minutes", 45, 4, 2, 0, "N 45d0' E"},
    {"bearing without blanks", 45, 4, 2, 1, "N45d0'E"},
    {"bearing seconds", 100.5, 4, 3, 0, "N 10d30'0\" W"},
    {"dms", 359.9999, 1, 5, 0, "359d59'59.6\""},
    {"dms, whole degrees do not wrap", 359.9999, 1, 0, 0, "360d"},
    {"dms, minutes", 30.5, 1, 1, 0, "30d30'"},
    {"grads", 180, 2, 2, 0, "200.00g"},
    {"radians", 90, 3, 4, 0, "1.5708r"},
    {"degrees of a negative angle", -90, 0, 0, 0, "270"},
    {"degrees, more than a turn", 450, 0, 1, 0, "90.0"},
    {"unknown mode as degrees", 45, 17, 2, 0, "45.00"},
};

TEST(OdUnitsFormatter, FormatAngle)
{
    for (const auto& c : kAngles) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(narrow(OdUnitsFormatter::formatAngle(
                      radians(c.degrees), c.mode, c.precision, 0, c.noBlanks, nullptr)),
            c.want);
    }
}

TEST(OdUnitsFormatter, FormatAngleSeparatorAndSuppression)
{
    // Three decimals would give 22,500; 0x08 removes the two zeros.
    EXPECT_EQ(narrow(OdUnitsFormatter::formatAngle(radians(22.5), 0, 3, 0x08, 0, u",")), "22,5");
    EXPECT_EQ(narrow(OdUnitsFormatter::formatAngle(HUGE_VAL, 0, 3, 0, 0, nullptr)), "Infinity");
}

TEST(OdUnitsFormatter, Helpers)
{
    int whole = 0, numerator = 0, denominator = 0;
    // In sixteenths 2.75 leaves 12/16, which is reduced to 3/4. A zero numerator is not reduced:
    // 5.0 in eighths keeps the denominator 8.
    OdUnitsFormatter::splitFraction(2.75, 4, whole, numerator, denominator);
    EXPECT_EQ(whole, 2);
    EXPECT_EQ(numerator, 3);
    EXPECT_EQ(denominator, 4);
    OdUnitsFormatter::splitFraction(5.0, 3, whole, numerator, denominator);
    EXPECT_EQ(numerator, 0);
    EXPECT_EQ(denominator, 8);

    // The scale is the number of smallest units in a degree: 60 minutes, 3600 seconds, or 360000
    // hundredths of a second at precision 6.
    EXPECT_EQ(OdUnitsFormatter::dmsScale(0), 1.0);
    EXPECT_EQ(OdUnitsFormatter::dmsScale(2), 60.0);
    EXPECT_EQ(OdUnitsFormatter::dmsScale(4), 3600.0);
    EXPECT_EQ(OdUnitsFormatter::dmsScale(6), 360000.0);

    int precision = 10;
    OdUnitsFormatter::limitPrecision(1000.0, precision);  // four integer digits
    EXPECT_EQ(precision, 10);
    precision = 14;
    OdUnitsFormatter::limitPrecision(1000.0, precision);
    EXPECT_EQ(precision, 12);
    precision = 20;
    // Zero counts as one integer digit, so 15 decimals remain. 1e17 has more than sixteen integer
    // digits, and the result stops at 0 instead of going negative.
    OdUnitsFormatter::limitPrecision(0.0, precision);
    EXPECT_EQ(precision, 15);
    precision = 3;
    OdUnitsFormatter::limitPrecision(1e17, precision);
    EXPECT_EQ(precision, 0);

    EXPECT_TRUE(OdUnitsFormatter::roundsToZero(0.004, 2));
    // Exactly half of the last place rounds away from zero here, so 0.005 does not vanish at two
    // decimals.
    EXPECT_FALSE(OdUnitsFormatter::roundsToZero(0.005, 2));
    EXPECT_EQ(OdUnitsFormatter::powerOfTen(3), 1000.0);
    // A negative exponent gives 1, not a fraction.
    EXPECT_EQ(OdUnitsFormatter::powerOfTen(-2), 1.0);
    // The exponent comes first: this is 12 cubed.
    EXPECT_EQ(OdUnitsFormatter::power(3, 12.0), 1728.0);
    EXPECT_TRUE(std::isinf(OdUnitsFormatter::powerOfTen(2000000000)));  // stops once infinite

    EXPECT_EQ(narrow(OdUnitsFormatter::formatDms(45, 0, 0.0, 0)), "45d");
    EXPECT_EQ(narrow(OdUnitsFormatter::formatDms(45, 0, 0.0, 2)), "45d0'");
    EXPECT_EQ(narrow(OdUnitsFormatter::formatDms(45, 5, 7.25, 6)), "45d5'7.25\"");
    // 0x01 drops the zero feet, and the zero whole inches are left out before a fraction too.
    EXPECT_EQ(narrow(OdUnitsFormatter::formatFeetFractionalInches(false, 0, 0, 1, 2, 0x01, 0)), "1/2\"");
}
}  // namespace
