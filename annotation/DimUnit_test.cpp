/*
 * Checks how CDimUnit formats and reads lengths, areas and angles, mostly through tables whose
 * rows hold the input, the settings and the exact text or number expected. Small helpers build a
 * formatter for a units code and fetch its text, so the loops over the rows stay short. Formatting
 * rows start from drawing units, parsing rows end in the unit of the kind, and one test runs both
 * in sequence. One table of typed angles serves both angle readers. The formatters are local to
 * each test, but the code page is shared, so the test that changes it has to restore it.
 */
#include "annotation/DimUnit.h"

#include "shapes/StyledText.h"

#include "platform/testing/gtest_wine.h"

#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Texts hold bytes of the program's code page, 1252 here: the degree sign, the superscript two,
// typographic quotes.
constexpr const char* kDeg = "\xB0";

// The resolution follows from the code: the inch and foot codes have bit 0x400 or 0x4000 set and
// get 72, the metric codes 0 to 3 have neither and get 28. Both angle settings are 0 here, so a
// test that needs others has to set them afterwards. SetUnits takes no scale index, so that field
// is set directly.
CDimUnit Units(int16_t code, int16_t precision = 2, uint8_t hideMetric = 0, int32_t scaleIndex = 0) {
    CDimUnit u;
    u.scaleIndex = scaleIndex;
    const int32_t resolution = (code & 0x4400) != 0 ? 72 : 28;
    u.SetUnits(code, hideMetric, precision, resolution, 0, 0);
    return u;
}

// The copy into std::string makes EXPECT_EQ compare characters; two plain char pointers would be
// compared by address.
std::string Length(const CDimUnit& u, double drawingUnits, uint8_t noUnits = 0) {
    CString s;
    u.FormatLength(s, drawingUnits, noUnits);
    return static_cast<LPCSTR>(s);
}

TEST(DimUnit, SetUnitsByCode) {
    struct Case {
        int16_t code;
        int32_t kind;
        double factor;
        int16_t denominator;
        int32_t result;
    };
    // Factor times denominator is the size of one unit in drawing units. An inch is 72, held as
    // 1.125 x 64 for the fractional kinds so that the factor is one sixty-fourth of an inch; a
    // foot is 12 x 72 = 864.
    const Case cases[] = {
        {0, 5, 2.8, 1, 1},       {1, 4, 28.0, 1, 1},      {2, 3, 280.0, 1, 1},       {3, 2, 2800.0, 1, 1},
        {0x403, 10, 1.125, 64, 64}, {0x404, 8, 1.125, 64, 64}, {0x4000, 7, 72.0, 1, 1}, {0x4001, 9, 72.0, 1, 1},
        {0x4002, 6, 864.0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CDimUnit u;
        // The settings passed are all nonzero while the fields start at 0, so a setting that was
        // not stored shows up below.
        EXPECT_EQ(u.SetUnits(c.code, 1, 3, 72, 1, 2), c.result);
        EXPECT_EQ(u.kind, c.kind);
        EXPECT_EQ(u.unitFactor, c.factor);
        EXPECT_EQ(u.fractionDenominator, c.denominator);
        EXPECT_EQ(u.hideMetricUnits, 1);
        EXPECT_EQ(u.precision, 3);
        EXPECT_EQ(u.angleFormat, 1);
        EXPECT_EQ(u.anglePrecision, 2);
    }
    // These steps share one object and depend on their order. The call with code 0 leaves kind 5
    // and factor 2.8, which the unknown code after it has to keep, although its new precision 4 is
    // stored all the same.
    CDimUnit u;
    u.SetUnits(0x4002, 0, 0, 86, 0, 0);
    EXPECT_EQ(u.unitFactor, 860.0);  // resolutions other than 72 count tenths of a foot
    u.SetUnits(0, 0, 0, 86, 0, 0);
    EXPECT_EQ(u.SetUnits(0x4404, 0, 4, 72, 0, 0), 0x4404);  // unknown: kind and factor stay
    EXPECT_EQ(u.kind, 5);
    EXPECT_EQ(u.unitFactor, 2.8);
    EXPECT_EQ(u.precision, 4);
    // ChangeUnits takes no precision, so the 4 stored by the refused code has to survive the
    // change of kind.
    EXPECT_EQ(u.ChangeUnits(0x4000, 72), 1);
    EXPECT_EQ(u.kind, 7);
    EXPECT_EQ(u.precision, 4);
}

TEST(DimUnit, FormatLengthInEveryUnitSystem) {
    struct Case {
        const char* name;
        int16_t code;
        // Number of decimals for the decimal kinds. With fractional inches, 0 rounds to whole
        // inches (3.5 gives 4, 3.48 gives 3), and the rows with 1 show a fraction.
        int16_t precision;
        uint8_t hideMetric;
        double value;  // drawing units
        // Drops only the closing mark: 15.5 inches become 1' 3-1/2, where the foot mark stays
        // because it separates the two numbers.
        uint8_t noUnits;
        const char* want;
    };
    // The carry rows guard the order of rounding and splitting. 63.7 sixty-fourths round to 64,
    // which has to become the next whole inch and not 64/64; 23.999 inches are 1 foot 11.999,
    // which at two decimals would read 12.00 inches and has to become 2' 0.00. Feet and inches
    // also leave out zero parts, so 12 inches give 1' alone, but a length of zero still gives 0
    // with its mark.
    const Case cases[] = {
        {"millimetres", 0, 2, 0, 35.0, 0, "12.50 mm"},
        {"millimetres hidden", 0, 2, 1, 35.0, 0, "12.50"},
        {"centimetres", 1, 2, 0, 28.0, 0, "1.00 cm"},
        {"decimetres", 2, 1, 0, 280.0, 0, "1.0 dm"},
        {"metres", 3, 0, 0, 2800.0, 0, "1 m"},
        {"negative metres", 3, 0, 0, -5600.0, 0, "-2 m"},
        {"fractional inches 3.5", 0x403, 1, 0, 252.0, 0, "3-1/2\""},
        {"fractional inches 0.75", 0x403, 1, 0, 54.0, 0, "3/4\""},
        {"fractional inches 0", 0x403, 1, 0, 0.0, 0, "0\""},
        {"fractional inches negative", 0x403, 1, 0, -54.0, 0, "-3/4\""},
        {"whole inches round up", 0x403, 0, 0, 252.0, 0, "4\""},
        {"whole inches round down (n = 31)", 0x403, 0, 0, 3.48 * 72, 0, "3\""},
        {"sixty-fourths carry", 0x403, 1, 0, 72.0 * (2.0 + 63.7 / 64), 0, "3\""},
        {"feet and inches with fraction", 0x404, 1, 0, 15.5 * 72, 0, "1' 3-1/2\""},
        {"feet only", 0x404, 1, 0, 12.0 * 72, 0, "1'"},
        {"feet and inches", 0x404, 1, 0, 14.0 * 72, 0, "1' 2\""},
        {"feet and fraction", 0x404, 1, 0, 12.25 * 72, 0, "1' 1/4\""},
        {"inches and fraction", 0x404, 1, 0, 3.5 * 72, 0, "3-1/2\""},
        {"inches only", 0x404, 1, 0, 3.0 * 72, 0, "3\""},
        {"fraction only", 0x404, 1, 0, 0.5 * 72, 0, "1/2\""},
        {"nothing", 0x404, 1, 0, 0.0, 0, "0\""},
        {"feet and inches, no units", 0x404, 1, 0, 15.5 * 72, 1, "1' 3-1/2"},
        {"decimal inches", 0x4000, 2, 0, 900.0, 0, "12.50\""},
        {"decimal inches ignore the metric flag", 0x4000, 2, 1, 900.0, 0, "12.50\""},
        {"decimal inches, no units", 0x4000, 2, 0, 900.0, 1, "12.50"},
        {"feet and decimal inches carry", 0x4001, 2, 0, 23.999 * 72, 0, "2' 0.00\""},
        {"decimal inches below a foot", 0x4001, 2, 0, 5.25 * 72, 0, "5.25\""},
        {"feet and decimal inches", 0x4001, 1, 0, 18.5 * 72, 0, "1' 6.5\""},
        {"decimal feet", 0x4002, 2, 0, 1296.0, 0, "1.50'"},
        {"decimal feet, no units", 0x4002, 2, 0, 1296.0, 1, "1.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CDimUnit u = Units(c.code, c.precision, c.hideMetric);
        EXPECT_EQ(Length(u, c.value, c.noUnits), c.want);
    }
    // A kind that has no format yields an empty text. The kind is set by hand, because SetUnits
    // keeps the old kind when it is given an unknown code.
    CDimUnit unknown = Units(0);
    unknown.kind = 1;
    EXPECT_EQ(Length(unknown, 10.0), "");
}

TEST(DimUnit, FormatUnitsAndConversions) {
    const CDimUnit u = Units(0x404, 1);
    CString s;
    u.FormatUnits(s, 15.5, 0);  // inches for the fractional kinds
    EXPECT_STREQ(s, "1' 3-1/2\"");
    // With the ratio 1 to 2, 72 drawing units count as 72 x 2 / 1 = 144, which at 72 to the inch
    // is 2 inches. The shift by 16 makes the 16.16 length.
    const ScaleRatio half{1, 2};
    // A drawing length becomes length x second / first in the user's units.
    EXPECT_DOUBLE_EQ(static_cast<double>(u.LengthToUnits(half, 72 << 16)), 2.0);
    int32_t length = 0;
    // UnitsToLength returns the pointer it was given, so the result can be read through the return
    // value.
    EXPECT_EQ(*u.UnitsToLength(&length, half, 2.0), 72 << 16);
    const CDimUnit mm = Units(0, 2);
    EXPECT_DOUBLE_EQ(static_cast<double>(mm.LengthToUnits(ScaleRatio{1, 1}, 28 << 16)), 10.0);
}

TEST(DimUnit, FormatAreaInEveryUnitSystem) {
    struct Case {
        const char* name;
        int16_t code;
        // In square drawing units, so the linear factor counts twice: one square millimetre is 2.8
        // x 2.8.
        double area;
        const char* want;
    };
    // The kinds with feet and inches choose the unit by size: 100 square inches stay in square
    // inches, while 288 are shown as 288 / 144 = 2 square feet. Fractional kinds show areas as
    // decimals too.
    const Case cases[] = {
        {"square millimetres", 0, 2.8 * 2.8, "1.00 mm\xB2"},
        {"square centimetres", 1, 28.0 * 28.0, "1.00 cm\xB2"},
        {"square decimetres", 2, 280.0 * 280.0 * 3, "3.00 dm\xB2"},
        {"square metres", 3, 2800.0 * 2800.0, "1.00 m\xB2"},
        {"fractional inches", 0x403, 72.0 * 72.0, "1.00 in\xB2"},
        {"feet with fractions, large", 0x404, 288.0 * 72 * 72, "2.00 ft\xB2"},
        {"decimal inches", 0x4000, 72.0 * 72.0 * 2, "2.00 in\xB2"},
        {"feet and inches, small", 0x4001, 100.0 * 72 * 72, "100.00 in\xB2"},
        {"feet and inches, large", 0x4001, 288.0 * 72 * 72, "2.00 ft\xB2"},
        {"decimal feet", 0x4002, 864.0 * 864.0, "1.00 ft\xB2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString s;
        Units(c.code, 2).FormatArea(s, c.area);
        EXPECT_STREQ(s, c.want);
    }
    // Unlike a length, an area of unknown kind is not empty: the superscript two is still written,
    // without number or unit.
    CDimUnit unknown = Units(0);
    unknown.kind = 0;
    CString s;
    unknown.FormatArea(s, 5.0);
    EXPECT_STREQ(s, "\xB2");
}

// Builds a 16.16 angle from degrees, minutes and seconds. The parts are narrowed to 16 bits, so
// they have to fit in that range.
int32_t Dms(int d, int m, int s) {
    return DMSToAngle(static_cast<int16_t>(d), static_cast<int16_t>(m), static_cast<int16_t>(s));
}

TEST(DimUnit, FormatAngle) {
    struct Case {
        const char* name;
        int16_t format;
        int16_t precision;
        int32_t angle;
        uint8_t whole;
        std::string want;
    };
    // Degrees are padded to three places and minutes to two. Rounding has to carry upwards: 29
    // degrees 59 minutes 45 seconds has 59.75 minutes, which round to 60 and so give 30 degrees 0
    // minutes, and 359 59 50 reaches 360 and wraps to 0. Format -400 gives grads without a mark,
    // 400 to the turn, so 90 degrees are 100.
    const Case cases[] = {
        {"decimal degrees", 0, 2, 0x2D8000, 0, std::string("45.50") + kDeg},
        {"decimal degrees, whole", 0, 2, 0x2D4000, 1, std::string(" 45") + kDeg},
        {"degrees and minutes carry", 1, 0, Dms(29, 59, 45), 0, std::string(" 30") + kDeg + "  0'"},
        {"degrees and minutes", 1, 0, Dms(10, 20, 10), 0, std::string(" 10") + kDeg + " 20'"},
        {"full turn wraps", 1, 0, Dms(359, 59, 50), 0, std::string("  0") + kDeg + "  0'"},
        {"degrees, minutes and seconds", 2, 0, Dms(10, 20, 30), 0, std::string(" 10") + kDeg + " 20' 30\""},
        {"grads", -400, 0, 0x5A0000, 0, "100"},
        {"grads with decimals", -400, 1, 0x2D0000, 0, "50.0"},
        {"unknown format", 3, 0, 0x5A0000, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDimUnit u = Units(0);
        u.angleFormat = c.format;
        u.anglePrecision = c.precision;
        CString s;
        u.FormatAngle(s, c.angle, c.whole);
        EXPECT_EQ(std::string(static_cast<LPCSTR>(s)), c.want);
    }
}

TEST(DimUnit, FormatDMS) {
    struct Case {
        int32_t angle;
        std::string want;
    };
    // No padding here, and zero parts at the end are left out. A zero minute stays when seconds
    // follow, and with no degrees the minutes keep their leading blank. Five seconds are about
    // 91.02 steps of 1/65536 degree, so the stored angle is slightly off and the seconds have to
    // be rounded.
    const Case cases[] = {
        {Dms(45, 30, 0), std::string("45") + kDeg + " 30'"},
        {0, std::string("0") + kDeg},
        {-Dms(10, 0, 5), std::string("-10") + kDeg + " 0' 5\""},
        {Dms(0, 30, 0), " 30'"},
        {Dms(12, 0, 0), std::string("12") + kDeg},
    };
    const CDimUnit u = Units(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        CString s;
        u.FormatDMS(s, c.angle);
        EXPECT_EQ(std::string(static_cast<LPCSTR>(s)), c.want);
    }
}

TEST(DimUnit, ParseLengthInEveryUnitSystem) {
    struct Case {
        const char* name;
        int16_t code;
        // Decides what a bare number means for feet and inches: "7" is 7 inches at index 0 but 7
        // feet, 84 inches, at index 10.
        int32_t scaleIndex;
        const char* text;
        bool ok;
        double want;  // in units (inches for the fractional kinds)
    };
    // Units that differ from the current one are converted by their true size: "2 in" is 50.8 mm,
    // not the 2 x 72 / 2.8 = 51.43 that the drawing factors would give. The literal with 0xD0 is
    // split because a hex escape takes in all hex digits that follow, and the 3 is one.
    const Case cases[] = {
        {"mm: centimetres", 0, 0, "1.5 cm", true, 15.0},
        {"mm: inches", 0, 0, "2 in", true, 50.8},
        {"mm: negative", 0, 0, "-3", true, -3.0},
        {"mm: trailing letter", 0, 0, "3x", false, 0},
        {"mm: metres", 0, 0, "0.5 m", true, 500.0},
        {"cm: millimetres", 1, 0, "15mm", true, 1.5},
        {"dm: decimal point only", 2, 0, ".5", true, 0.5},
        {"m: decimetres", 3, 0, "5 dm", true, 0.5},
        {"m: feet", 3, 20, "1'", true, 0.3048},
        {"fractional inches", 0x403, 0, "3-1/2\"", true, 3.5},
        {"fractional inches, blank", 0x403, 0, "3 1/2", true, 3.5},
        {"fraction alone", 0x403, 0, "3/4", true, 0.75},
        {"zero denominator", 0x403, 0, "3/0", false, 0},
        {"feet, inches and fraction", 0x404, 0, "5' 3-1/2\"", true, 63.5},
        {"bare number at a large scale", 0x404, 0, "7", true, 7.0},
        {"bare number at a small scale", 0x404, 10, "7", true, 84.0},
        {"typographic marks", 0x404, 0, "5\x92 3\x94", true, 63.0},
        {"feet word", 0x404, 0, "2 FT", true, 24.0},
        {"decimal minus sign", 0x404, 0, "\xD0" "3\"", true, -3.0},
        {"decimal inches", 0x4000, 0, "12.5\"", true, 12.5},
        {"decimal inches from feet", 0x4000, 0, "1' 6", true, 18.0},
        {"feet and decimal inches", 0x4001, 20, "2 6.5", true, 30.5},
        {"feet and decimal inches, marks", 0x4001, 20, "2' 6.5\"", true, 30.5},
        {"inches at a small scale", 0x4001, 20, "5.5\"", true, 5.5},
        {"garbage", 0x4001, 0, "abc", false, 0},
        {"decimal feet", 0x4002, 0, "1.5'", true, 1.5},
        {"decimal feet from inches", 0x4002, 0, "18\"", true, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CDimUnit u = Units(c.code, 2, 0, c.scaleIndex);
        // The value after a refusal is not compared, since a refused text may still have changed
        // it; only the empty text, checked below, promises to leave it alone.
        double v = -999.0;
        EXPECT_EQ(u.ParseLength(c.text, v), c.ok);
        if (c.ok) {
            EXPECT_NEAR(v, c.want, 1e-9);
        }
    }
    double untouched = 42.0;
    EXPECT_FALSE(Units(0).ParseLength("", untouched));
    EXPECT_EQ(untouched, 42.0);
}

TEST(DimUnit, FormattedLengthsReadBack) {
    const int16_t codes[] = {0, 1, 2, 3, 0x403, 0x404, 0x4000, 0x4001, 0x4002};
    const double inches[] = {0.5, 3.5, 15.25, 30.75};
    for (int16_t code : codes) {
        for (double in : inches) {
            SCOPED_TRACE(testing::Message() << "code " << code << ", " << in << " in");
            // Scale index 0 is kept, and the units are shown, so each number carries the mark that
            // tells the reader its unit.
            const CDimUnit u = Units(code, 3);
            const double drawing = in * 72.0;
            CString text;
            u.FormatLength(text, drawing, 0);
            double v = 0.0;
            // An assertion that ends the test, because the comparison below means nothing for a
            // text that was not read.
            ASSERT_TRUE(u.ParseLength(text, v)) << static_cast<LPCSTR>(text);
            // Within half a shown step of three decimals (the fractions here are exact).
            const double step = 0.5e-3 * u.fractionDenominator * u.unitFactor;
            // Both sides are in drawing units. For millimetres the allowed error is 0.0005 x 2.8 =
            // 0.0014; for decimal feet it is 0.0005 x 864 = 0.432.
            EXPECT_NEAR(v * u.fractionDenominator * u.unitFactor, drawing, step) << static_cast<LPCSTR>(text);
        }
    }
}

struct AngleText {
    const char* name;
    const char* text;
    bool ok;
    double degrees;  // folded into a turn, as a 16.16 angle holds it
    double typed;    // as typed
};
// Each row has to hold for both readers, which differ only in folding and rounding. The sign
// covers the whole angle, so "-400 30" is -400.5 as typed, and folding adds one turn and keeps the
// sign: -40.5. Marks have to run from degrees down to seconds, and a bare number after degrees
// counts as minutes, so 6 adds 0.1.
const AngleText kAngleTexts[] = {
    {"degrees and minutes by position", "45 30", true, 45.5, 45.5},
    {"minutes by mark", "30'", true, 0.5, 0.5},
    {"degree mark after minutes", "30' 5\xB0", false, 0, 0},
    {"full form", "10\xB0 20' 30\"", true, 10.0 + 20.0 / 60 + 30.0 / 3600, 10.0 + 20.0 / 60 + 30.0 / 3600},
    {"letters as marks", "10d 30m", true, 10.5, 10.5},
    {"seconds only", "36s", true, 0.01, 0.01},
    {"negative", "-90", true, -90.0, -90.0},
    {"over a turn", "370.5", true, 10.5, 370.5},
    {"over a turn backwards", "-400 30", true, -40.5, -400.5},
    {"trailing text", "45x", false, 0, 0},
    {"numbers run together", "1.2.3", false, 0, 0},
    {"a fraction run on", "1..2", false, 0, 0},
    {"a first part that is a fraction", ".5", true, 0.5, 0.5},
    {"a sign alone", "-", false, 0, 0},
    {"minutes by position after a degree mark", "10\xB0 6", true, 10.1, 10.1},
};

TEST(DimUnit, ParseAngle) {
    const CDimUnit u = Units(0);
    for (const AngleText& c : kAngleTexts) {
        SCOPED_TRACE(c.name);
        int32_t a = 12345;
        EXPECT_EQ(u.ParseAngle(c.text, a), c.ok);
        if (c.ok) {
            // The tolerance is one 16.16 step, since a value such as 0.01 degree (655.36 steps)
            // has no exact form.
            EXPECT_NEAR(a / 65536.0, c.degrees, 1.0 / 65536);
        }
    }
    // The table already checks that this text is refused; what counts here is that the 7 survives.
    int32_t refused = 7;
    u.ParseAngle("30' 5\xB0", refused);
    EXPECT_EQ(refused, 7);
    EXPECT_FALSE(u.ParseAngle("", refused));
}

// The fields that keep an angle as a number of degrees read it as ParseAngle does, without
// folding it into a turn or rounding it to 16.16.
TEST(DimUnit, ReadDegreesReadsAsParseAngleDoes) {
    for (const AngleText& c : kAngleTexts) {
        SCOPED_TRACE(c.name);
        double degrees = 12345.0;
        EXPECT_EQ(CDimUnit::ReadDegrees(c.text, degrees), c.ok);
        // Refused rows are compared as well, with the starting value 12345, so a partial result
        // written before the refusal would fail.
        EXPECT_DOUBLE_EQ(degrees, c.ok ? c.typed : 12345.0) << "a text refused leaves the value";
    }
    // Empty text and a null pointer are both refused, and one variable is used for both to show
    // that neither call writes to it.
    double degrees = 7.0;
    EXPECT_FALSE(CDimUnit::ReadDegrees("", degrees));
    EXPECT_FALSE(CDimUnit::ReadDegrees(nullptr, degrees));
    EXPECT_EQ(degrees, 7.0);
}

// Under a Japanese system code page the marks are that code page's: the degree sign written and
// read as 0x81 0x8B (the byte 0xB0 is a katakana mark there), the typographic quotes as 0x81 0x66
// and 0x81 0x68, and the superscript two, which the code page lacks, as a plain 2.
TEST(DimUnit, MarksFollowTheProgramsCodePage) {
    // The code page is static state that outlives this test. Nothing up to the restoring call may
    // leave the test early, so no ASSERT belongs in between, or later tests would run under 932.
    const UINT saved = CStyledText::GetCodePage();
    CStyledText::SetCodePage(932);
    CDimUnit u = Units(0);
    // Set again because the helper leaves the angle precision at 0, and 90.5 needs one decimal.
    u.SetUnits(0, 0, 1, 28, 0, 1);  // millimetres, one decimal, degrees with one decimal
    CString angle;
    u.FormatAngle(angle, 90 * 65536 + 32768, 0);
    CString dms;
    u.FormatDMS(dms, 45 * 65536);
    CString area;
    u.FormatArea(area, 2.8 * 2.8 * 4);
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        double degrees;
    };
    // The mark bytes are split from the letters after them because f and F are hex digits and
    // would otherwise join the escape. Folding F to f would turn the pair 0x81 0x46 into the
    // minute mark 0x81 0x66, so the last row has to be refused.
    const Case cases[] = {
        {"the code page's degree sign", "12\x81\x8B", true, 12.0},
        {"typographic minute and second marks", "10\x81\x8B 20\x81" "f 30\x81" "h", true, 10.0 + 20.0 / 60 + 30.0 / 3600},
        {"the Western byte is no degree sign here", "12\xB0", false, 0},
        // The trail byte 0x66 is an 'f' and 0x46 an 'F': no letter folding inside a double-byte mark.
        {"a full-width colon is no minute mark", "10\x81\x8B 20\x81" "F", false, 0},
    };
    // Results are kept in the order of the cases, because the parsing has to run under code page
    // 932 while the checks come after it is restored and match them by index.
    std::vector<std::pair<bool, int32_t>> parsed;
    for (const Case& c : cases) {
        int32_t a = 7;
        const bool ok = u.ParseAngle(c.text, a);
        parsed.emplace_back(ok, a);
    }
    CStyledText::SetCodePage(saved);

    EXPECT_STREQ(angle.GetString(), "90.5\x81\x8B");
    EXPECT_STREQ(dms.GetString(), "45\x81\x8B");
    EXPECT_STREQ(area.GetString(), "4.0 mm2");
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(parsed[i].first, cases[i].ok);
        if (cases[i].ok) {
            EXPECT_NEAR(parsed[i].second / 65536.0, cases[i].degrees, 1.0 / 65536);
        }
    }
}

}  // namespace
