/*
 * Checks the display text of field values by running value and format pairs through the formatter
 * and comparing narrow strings. The fixture's helpers build a fresh value, set its data type and
 * variant through the implementation object, and call formatWith. Since formatWith turns a failure
 * into the empty text, tests that care about the failure itself call formatValue and look at its
 * result. Tests needing named objects or handles use the fixture's database, the others pass none
 * and so depend on the fixed unit defaults. The last test covers the format-reading helpers
 * directly.
 */
#include "db/fields/OdFieldValue.h"

#include "db/fields/OdFieldFormat.h"
#include "db/fields/testing/NarrowText.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbScale.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

class FieldValues : public EntityTest {
protected:
    // A null database selects the fixed unit defaults, so the expected texts do not depend on
    // drawing settings.
    std::string ofLong(OdInt32 v, const OdString& format, OdUInt32 flags = 0, OdDbDatabase* pDatabase = nullptr)
    {
        OdFieldValue value;
        value.impl()->setLong(v);
        return narrowText(value.formatWith(format, flags, pDatabase));
    }
    std::string ofReal(double v, const OdString& format, OdUInt32 flags = 0, OdDbDatabase* pDatabase = nullptr)
    {
        OdFieldValue value;
        value.impl()->setReal(v);
        return narrowText(value.formatWith(format, flags, pDatabase));
    }
    std::string ofText(const OdString& v, const OdString& format)
    {
        OdFieldValue value;
        value.impl()->setText(v);
        return narrowText(value.formatWith(format, 0, nullptr));
    }
    std::string ofPoint(const OdGePoint3d& v, const OdString& format, OdUInt32 flags = 0)
    {
        OdFieldValue value;
        value.impl()->setPoint3d(v);
        return narrowText(value.formatWith(format, flags, nullptr));
    }
};

// One row of the integer and real tables. The value is a double so that both tables can share the
// type; the integer test casts it back, which is exact for the whole numbers used there.
struct FormatCase {
    const char* name;
    double value;
    const OdChar* format;
    const char* want;
};

TEST_F(FieldValues, IntegersFollowTheirCodes)
{
    // The weight rows show the scaling: 35 counts hundredths, so 35 / 100 prints as 0.35, while
    // -1, -2 and -3 give words instead of numbers. A second conversion makes the whole format
    // unusable, hence "42" and not "42 of 42". An unknown word pair such as 9 turns the nonzero 5
    // into 1.
    const FormatCase kCases[] = {
        {"no format", 7, u"", "7"},
        {"printf format", 42, u"Count: %d items", "Count: 42 items"},
        {"second conversion", 42, u"%d of %d", "42"},
        {"upper hexadecimal", 255, u"%X", "FF"},
        {"lower hexadecimal", 255, u"%x", "ff"},
        {"yes and no", 1, u"%bl2", "Yes"},
        {"words with case", 0, u"%tc1%bl1", "FALSE"},
        {"bytes", 2048, u"%d bytes%by1", "2048 bytes"},
        {"kilobytes", 2048, u"%.1f KB%by2", "2.0 KB"},
        {"millimetres", 35, u"%.2f mm%lw1", "0.35 mm"},
        {"by layer", -1, u"%lw1", "ByLayer"},
        {"by block", -2, u"%lw1", "ByBlock"},
        {"default weight", -3, u"%lw2", "Default"},
        {"other word number", 5, u"%bl9", "1"},
        {"decimal separator code", 12, u"%ds44", "12"},
        {"linear", 3, u"%lu2%pr1", "3.0"},
    };
    for (const FormatCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ofLong(OdInt32(c.value), c.format), c.want);
    }
}

TEST_F(FieldValues, RealsFollowTheirCodes)
{
    const double pi = std::acos(-1.0);
    // Conversions act on the number before it is rounded: 3 with %ct2 is 3 x 12 = 36, and 3 with
    // %ct8[2.5] is 7.5. Angles are held in radians, so pi / 2 shows as 90.0. In %ps the comma
    // parts prefix from suffix, and a backslash makes a bracket literal.
    const FormatCase kCases[] = {
        {"no format", 2.5, u"", "2.500000"},
        {"printf format", 2.5, u"%.3f", "2.500"},
        {"precision", 2.5, u"%pr3", "2.500"},
        {"prefix and suffix", 12.345, u"Area: %lu2%pr1 m2", "Area: 12.3 m2"},
        {"thousands", 1234.5678, u"%lu2%pr2%th44", "1,234.57"},
        {"feet to inches", 3, u"%lu2%pr0%ct2", "36"},
        {"factor", 3, u"%lu2%pr1%ct8[2.5]", "7.5"},
        {"degrees", pi / 2, u"%au0%pr1", "90.0"},
        {"general", 0.5, u"%q", "0.5"},
        {"text prefix", 2.5, u"%tf[ABC]%pr1", "ABC2.5"},
        {"escaped brackets", 2.5, u"%lu2%pr1%ps[\\[,\\]]", "[2.5]"},
        {"bracket prefix only", 2.5, u"%lu2%pr1%ps[<,>]", "<2.5>"},
    };
    for (const FormatCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ofReal(c.value, c.format), c.want);
    }
    // Plain mode without a format writes fifteen decimals, where the same call without the flag
    // writes six.
    EXPECT_EQ(ofReal(2.5, u"", OdFieldValueImpl::kPlain), "2.500000000000000");
}

TEST_F(FieldValues, UnitModesOutsideTheirRangeFailButNotForPoints)
{
    // The values lie just outside the accepted modes, zero and a negative one included, because
    // each must be refused rather than replaced by a default.
    for (const OdChar* format : {u"%lu7", u"%lu0", u"%au9", u"%au-1"}) {
        EXPECT_EQ(ofLong(3, format), "");
        EXPECT_EQ(ofReal(3.0, format), "");
        OdFieldValue value;
        value.impl()->setReal(1.0);
        OdString result;
        // Called directly because an empty text from formatWith cannot be told apart from a
        // successful empty result.
        EXPECT_FALSE(value.impl()->formatValue(format, result, 0, nullptr));
    }
    // Only a non-empty text is required here; the exact form a point takes under an unknown mode
    // is left open.
    EXPECT_NE(ofPoint(OdGePoint3d(1, 2, 0), u"%lu7"), "");
}

TEST_F(FieldValues, PointsListTheirComponents)
{
    // The %pt number adds up components, 1 for x, 2 for y and 4 for z: 3 lists x and y, 5 lists x
    // and z. Without it all three appear. The %ls number is a character code, 59 being the
    // semicolon, and a space follows the separator.
    EXPECT_EQ(ofPoint(OdGePoint3d(1, 2.5, 0), u"%lu2%pr1%pt3"), "1.0, 2.5");
    EXPECT_EQ(ofPoint(OdGePoint3d(1, 2, 0), u"", OdFieldValueImpl::kPlain),
              "[1.000000000000000, 2.000000000000000, 0.000000000000000]");
    EXPECT_EQ(ofPoint(OdGePoint3d(1, 2, 3), u"%lu2%pr0%pt5%ls59"), "1; 3");
    OdFieldValue flat;
    // A 2D point is listed with a third component of 0.
    flat.impl()->setPoint2d(OdGePoint2d(4, 5));
    EXPECT_EQ(narrowText(flat.formatWith(u"%lu2%pr0", 0, nullptr)), "4, 5, 0");
}

TEST_F(FieldValues, TextsTakeFileNamePartsAndCase)
{
    // The %fn number combines parts: 2 is the name, 4 adds the extension and 1 adds the folder, so
    // 6 gives plan.dwg and 3 gives the path without extension. Zero means the folder alone, and no
    // number means the whole path.
    const struct {
        const OdChar* format;
        const char* want;
    } kCases[] = {
        {u"%fn2", "plan"}, {u"%fn6", "plan.dwg"}, {u"%fn0", "C:\\dwg"}, {u"%fn3", "C:\\dwg\\plan"},
        {u"%fn", "C:\\dwg\\plan.dwg"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(ofText(u"C:\\dwg\\plan.dwg", c.format), c.want);
    EXPECT_EQ(ofText(u"hello world", u"%tc4"), "Hello World");
    EXPECT_EQ(ofText(u"hello world", u"%tc3"), "Hello world");
    EXPECT_EQ(ofText(u"Hello", u"%tc2"), "hello");
}

TEST_F(FieldValues, ScaleNamesComeFromTheScaleList)
{
    OdDbDictionaryPtr pNamed(pDb->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite));
    OdDbDictionaryPtr pList = OdDbDictionary::createObject();
    pNamed->setAt(u"ACAD_SCALELIST", pList);
    // The scale is 1 / 2 = 0.5. Its name differs from its dictionary key A0, which proves that the
    // text comes from the scale object and not from the key.
    OdDbScalePtr pHalf = OdDbScale::createObject();
    pHalf->setScaleName(u"Half");
    pHalf->setPaperUnits(1);
    pHalf->setDrawingUnits(2);
    pList->setAt(u"A0", pHalf);
    EXPECT_EQ(ofReal(0.5, u"%sn", 0, pDb), "Half");
    // No scale in the list equals 0.6, so the number is written with six decimals; having no
    // database to search ends the same way.
    EXPECT_EQ(ofReal(0.6, u"%sn", 0, pDb), "0.600000");
    EXPECT_EQ(ofReal(0.5, u"%sn"), "0.500000");
}

TEST_F(FieldValues, DatePicturesWriteTheDateFirst)
{
    // The zone is process-wide state, so it is put back at the end. The old text is copied before
    // setenv, which may invalidate the pointer from getenv; afterwards the pointer only tells
    // whether the variable existed. Keep the checks in between non-fatal, since a fatal one would
    // return before the restore.
    const char* previous = std::getenv("TZ");
    const std::string saved = previous ? previous : "";
    setenv("TZ", "UTC", 1);
    tzset();
    OdFieldValue value;
    value.impl()->setDateSeconds(1700000000);  // 14 November 2023, 22:13:20 universal time
    // The picture names the time first, yet the date leads the result. Hour 22 becomes 10 with PM.
    EXPECT_EQ(narrowText(value.formatWith(u"h:mm tt M/d/yyyy", 0, nullptr)), "11/14/2023 10:13 PM");
    EXPECT_EQ(narrowText(value.formatWith(u"dddd, MMMM dd", 0, nullptr)), "Tuesday, November 14");
    EXPECT_EQ(narrowText(value.formatWith(u"HH:mm:ss", 0, nullptr)), "22:13:20");
    EXPECT_EQ(narrowText(value.formatWith(u"%Y", 0, nullptr)), "2023");
    if (previous)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(FieldValues, TheEmptyTextFlagWinsAndIdsGiveTheirHandles)
{
    OdFieldValue value;
    value.impl()->setReal(2.5);
    value.impl()->m_flags |= OdFieldValueImpl::kEmptyText;
    // Starts non-empty, so the test also proves that the flag clears the result; the format would
    // fail without the flag.
    OdString result(u"x");
    EXPECT_TRUE(value.impl()->formatValue(u"%lu7", result, 0, nullptr));
    EXPECT_TRUE(result.isEmpty());

    OdFieldValue id;
    id.impl()->setObjectId(pDb->addNewObject(newTestObject(), OdDbObjectId(), OdDbHandle(0x2AF)));
    EXPECT_EQ(narrowText(id.formatWith(u"", 0, nullptr)), "2AF");
}

TEST_F(FieldValues, BadFormatsNeverReachTheFormatterUnchecked)
{
    // These conversions would make a printf-style call read a wrong or absent argument, or write
    // through one in the case of %n. The number must then appear as if no format had been given.
    for (const OdChar* format : {u"%s", u"%n", u"%p%p", u"%*d", u"%99999999d", u"%d %s", u"%c"})
        EXPECT_EQ(ofLong(42, format), "42");
    EXPECT_EQ(ofReal(2.5, u"%s"), "2.500000");
    EXPECT_EQ(ofReal(2.5, u"%d %d"), "2.500000");
    // Size prefixes the formatter passes over must not hide the conversion that follows them.
    for (const OdChar* format : {u"%Fs", u"%Ns", u"%lFs", u"%FNn", u"%F"})
        EXPECT_EQ(ofReal(2.5, format), "2.500000");
    EXPECT_EQ(ofReal(2.5, u"%.2Ff mm"), "2.50 mm");
    EXPECT_EQ(ofLong(42, u"%Fd"), "42");
    OdString seven;
    for (int i = 0; i < 7; ++i)
        seven += u"%lw1";
    EXPECT_EQ(ofLong(35, seven), "0.00");
    EXPECT_EQ(ofLong(35, u"%s mm%lw1"), "0.00");
    // The scaled 35 / 100 feeds the first conversion and the second one prints zero.
    EXPECT_EQ(ofLong(35, u"%f %f mm%lw1"), "0.350000 0.000000 mm");
}

TEST_F(FieldValues, BadParametersFallBackToTheirDefaults)
{
    // Closed brackets around a non-number still count as a factor, of value 0. Without the closing
    // bracket the code is ignored and 3 stays 3.
    EXPECT_EQ(ofReal(3, u"%lu2%pr0%ct9[abc]"), "0");  // factor 0 over 3
    EXPECT_EQ(ofReal(3, u"%lu2%pr0%ct9[abc"), "3");
    EXPECT_EQ(ofReal(3, u"%pr0%tf["), "3");
    // Neither 70000, beyond a 16-bit character, nor 0 can be a separator, so the point stays; 44
    // is the comma.
    EXPECT_EQ(ofReal(2.5, u"%lu2%pr1%ds70000"), "2.5");
    EXPECT_EQ(ofReal(2.5, u"%lu2%pr1%ds0"), "2.5");
    EXPECT_EQ(ofReal(2.5, u"%lu2%pr1%ds44"), "2,5");
}

TEST_F(FieldValues, AVariantOfAnotherTypeIsRefused)
{
    OdFieldValue value;
    value.impl()->setText(u"2.5");
    // Changes the data type alone, which the setters never do, so it disagrees with the text
    // variant.
    value.impl()->m_dataType = OdFieldValueImpl::kDouble;
    EXPECT_EQ(odErrorCodeOf([&] { value.formatWith(u"", 0, nullptr); }), eInvalidVariantType);
    // A number that is no data type fails quietly with the empty text instead of throwing.
    value.impl()->m_dataType = 3;
    EXPECT_EQ(narrowText(value.formatWith(u"", 0, nullptr)), "");
}

TEST_F(FieldValues, AHundredThousandCharacterFormatIsRead)
{
    // The run of x is a literal prefix: 100000 characters plus the three of "2.5" must come out,
    // so a fixed-size buffer or a cut would show in the length.
    OdString format(u'x', 100000);
    format += u"%lu2%pr1";
    const std::string text = ofReal(2.5, format);
    EXPECT_EQ(text.size(), 100003u);
    EXPECT_EQ(text.substr(text.size() - 3), "2.5");
}

TEST_F(FieldValues, FormatHelpersReadParametersAndEscapes)
{
    EXPECT_EQ(getFormatInt(u"%pr 3", u"%pr", 9), 3);
    EXPECT_EQ(getFormatInt(u"%pr-2", u"%pr", 9), -2);
    EXPECT_EQ(getFormatInt(u"%prx", u"%pr", 9), 9);
    // Too large a number stops at the 32-bit maximum instead of wrapping.
    EXPECT_EQ(getFormatInt(u"%pr99999999999", u"%pr", 9), 2147483647);
    EXPECT_EQ(getFormatString(u"%ds[;]", u"%ds", u"."), OdString(u";"));
    EXPECT_EQ(getFormatString(u"%ds[]", u"%ds", u"."), OdString(u"."));
    EXPECT_EQ(unescapeFormatText(u"a\\,b\\[c\\]\\\\"), OdString(u"a,b[c]\\"));
    EXPECT_TRUE(isEscapedAt(u"a\\]", 2));
    // Two backslashes form an escaped backslash, so the bracket after them is not escaped.
    EXPECT_FALSE(isEscapedAt(u"a\\\\]", 3));
    EXPECT_EQ(findUnescaped(u"\\]x]", u']', 0), 3);
    // The later percent sign stands inside brackets, so it belongs to a parameter and is passed
    // over.
    EXPECT_EQ(findLastUnescaped(u"%a[%b]", u'%'), 0);
}

}  // namespace
