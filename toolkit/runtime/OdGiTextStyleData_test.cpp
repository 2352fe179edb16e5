/*
 * Checks what OdGiTextStyleData stores, how its setters correct odd input, and when it asks the
 * font services to load. The TextStyle fixture gives each case fake system services and font
 * services that count their loads. The TextStyleServices cases are plain tests instead, because
 * they choose which services exist and for how long. Setters come first and loadStyleFont after
 * them; the flags then tell whether the font is loaded and whether it comes from a file.
 */
#include "runtime/OdGiTextStyleData.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"
#include "runtime/testing/TestFontServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace {

double degrees(double d)
{
    return d * std::numbers::pi / 180.0;
}

class TextStyle : public ::testing::Test {
protected:
    // Declared before m_fonts, so the system services exist for the whole life of the font
    // services.
    FakeSystemServices m_system;
    RegisteredTestFontServices m_fonts;
    TestFontServices& fonts() { return m_fonts.services(); }
};

TEST_F(TextStyle, Defaults)
{
    OdGiTextStyleData style;
    EXPECT_EQ(style.textSize(), 0.2);
    EXPECT_EQ(style.xScale(), 1.0);
    EXPECT_EQ(style.obliquingAngle(), 0.0);
    EXPECT_EQ(style.trackingPercent(), 1.0);
    EXPECT_EQ(style.flags(), 0);
    EXPECT_EQ(style.typefaceDescriptor(), 0u);
    EXPECT_TRUE(style.fontFileName().isEmpty());
    // A new style already holds the services' default font, yet the load count stays 0:
    // construction loads nothing.
    EXPECT_EQ(style.font().get(), fonts().m_pDefault.get());
    EXPECT_EQ(style.bigFont().get(), nullptr);
    EXPECT_EQ(fonts().m_loads, 0);
}

struct ScaleCase {
    const char* name;
    double in, want;
};
// Zero follows 0.5 on the same style, so the expected 1.0 shows that bad input replaces the old
// value rather than being ignored.
const ScaleCase kXScales[] = {
    {"positive kept", 0.5, 0.5},
    {"zero", 0.0, 1.0},
    {"negative", -2.0, 1.0},
    {"not a number", std::numeric_limits<double>::quiet_NaN(), 1.0},
};
// Tracking is clamped to 0.75 to 4.0, both ends included, and NaN ends at the lower bound.
const ScaleCase kTracking[] = {
    {"below", 0.5, 0.75},
    {"lower bound", 0.75, 0.75},
    {"inside", 2.0, 2.0},
    {"upper bound", 4.0, 4.0},
    {"above", 10.0, 4.0},
    {"not a number", std::numeric_limits<double>::quiet_NaN(), 0.75},
};
// Angles are in radians and brought into one turn: -10 degrees becomes 350. The cases between 85
// and 275 degrees give 0, while those two limits are themselves kept.
const ScaleCase kObliquing[] = {
    {"80 degrees kept", degrees(80), degrees(80)},
    {"85 degrees kept", 1.4835298641951802, 1.4835298641951802},
    {"90 degrees", degrees(90), 0.0},
    {"180 degrees", degrees(180), 0.0},
    {"270 degrees", degrees(270), 0.0},
    {"275 degrees kept", 4.799655442984406, 4.799655442984406},
    {"-10 degrees", degrees(-10), degrees(350)},
    {"a turn and 10 degrees", degrees(370), degrees(10)},
    {"infinite", std::numeric_limits<double>::infinity(), 0.0},
};

TEST_F(TextStyle, XScaleTrackingAndObliquing)
{
    OdGiTextStyleData style;
    for (const auto& c : kXScales) {
        SCOPED_TRACE(c.name);
        style.setXScale(c.in);
        EXPECT_EQ(style.xScale(), c.want);
    }
    for (const auto& c : kTracking) {
        SCOPED_TRACE(c.name);
        style.setTrackingPercent(c.in);
        EXPECT_EQ(style.trackingPercent(), c.want);
    }
    for (const auto& c : kObliquing) {
        SCOPED_TRACE(c.name);
        style.setObliquingAngle(c.in);
        // Bringing an angle into one turn rounds, so 370 degrees need not give exactly the double
        // for 10.
        EXPECT_NEAR(style.obliquingAngle(), c.want, 1e-12);
    }
}

TEST_F(TextStyle, FontNamesAndTypeface)
{
    OdGiTextStyleData style;
    style.setFont(u"Serif", true, true, 128, 34);
    EXPECT_EQ(style.typeface(), OdString(u"Serif"));
    // The first bool gives 0x2000000, the second 0x1000000, 128 shifted left by 8 gives 0x8000 and
    // 34 gives 0x22; together 0x3008022.
    EXPECT_EQ(style.typefaceDescriptor(), 0x3008022u);
    EXPECT_FALSE(style.isFlagSet(OdGiTextStyleData::kFileFont));
    style.setFont(u"Serif", false, true, 0, 0);
    EXPECT_EQ(style.typefaceDescriptor(), 0x1000000u);

    // A file name and a typeface replace each other: naming a file empties the typeface and its
    // descriptor, and setFont below empties both file names.
    style.setFontName(u"simple.fnt");
    EXPECT_EQ(style.fontFileName(), OdString(u"simple.fnt"));
    EXPECT_TRUE(style.typeface().isEmpty());
    EXPECT_EQ(style.typefaceDescriptor(), 0u);
    EXPECT_TRUE(style.isFlagSet(OdGiTextStyleData::kFileFont));
    style.setBigFontName(u"big.fnt");
    EXPECT_EQ(style.bigFontFileName(), OdString(u"big.fnt"));

    style.setFont(u"Sans", false, false, 0, 0);
    EXPECT_TRUE(style.fontFileName().isEmpty());
    EXPECT_TRUE(style.bigFontFileName().isEmpty());
    EXPECT_FALSE(style.isFlagSet(OdGiTextStyleData::kFileFont));
}

TEST_F(TextStyle, SetEverythingAtOnce)
{
    OdGiTextStyleData style;
    // The typeface and the loaded flag are set beforehand so that the checks can show set clearing
    // them.
    style.setFont(u"Serif", true, false, 0, 0);
    style.setFontLoaded(true);
    style.set(u"a.fnt", u"b.fnt", 2.5, -1.0, degrees(100), 9.0, true, true, false, true, false);
    EXPECT_EQ(style.fontFileName(), OdString(u"a.fnt"));
    EXPECT_EQ(style.bigFontFileName(), OdString(u"b.fnt"));
    EXPECT_TRUE(style.typeface().isEmpty());
    EXPECT_EQ(style.typefaceDescriptor(), 0u);
    EXPECT_EQ(style.textSize(), 2.5);
    EXPECT_EQ(style.xScale(), 1.0);
    EXPECT_EQ(style.obliquingAngle(), 0.0);
    EXPECT_EQ(style.trackingPercent(), 4.0);
    EXPECT_EQ(style.flags(), OdGiTextStyleData::kVertical | OdGiTextStyleData::kStyleFlag0x02
            | OdGiTextStyleData::kStyleFlag0x10 | OdGiTextStyleData::kFileFont);
}

TEST_F(TextStyle, FlagSettersTouchOneFlag)
{
    OdGiTextStyleData style;
    const struct {
        void (OdGiTextStyleData::*set)(bool);
        OdUInt16 flag;
    } setters[] = {
        {&OdGiTextStyleData::setVertical, 0x80},
        {&OdGiTextStyleData::setStyleFlag0x02, 0x02},
        {&OdGiTextStyleData::setStyleFlag0x04, 0x04},
        {&OdGiTextStyleData::setStyleFlag0x08, 0x08},
        {&OdGiTextStyleData::setStyleFlag0x10, 0x10},
        {&OdGiTextStyleData::setStyleFlag0x200, 0x200},
        {&OdGiTextStyleData::setFontLoaded, 0x40},
    };
    for (const auto& s : setters) {
        SCOPED_TRACE(s.flag);
        (style.*s.set)(true);
        // Each round starts from 0, so equality proves that the setter changed its own bit and no
        // other.
        EXPECT_EQ(style.flags(), s.flag);
        (style.*s.set)(false);
        EXPECT_EQ(style.flags(), 0);
    }
}

TEST_F(TextStyle, LoadsOnceUntilASetterChangesTheFont)
{
    OdGiTextStyleData style;
    style.setFontName(u"simple.fnt");
    style.setBigFontName(u"big.fnt");
    style.loadStyleFont(nullptr);
    // One load serves both the main font and the big font.
    EXPECT_EQ(fonts().m_loads, 1);
    EXPECT_TRUE(style.isFlagSet(OdGiTextStyleData::kFontLoaded));
    EXPECT_TRUE(style.isFlagSet(OdGiTextStyleData::kFileFont));
    ASSERT_TRUE(style.bigFont());
    EXPECT_EQ(static_cast<const TestFont*>(style.bigFont().get())->m_name, OdString(u"big.fnt"));

    style.loadStyleFont(nullptr);
    EXPECT_EQ(fonts().m_loads, 1);

    // A new name clears kFontLoaded, which lets the next loadStyleFont reach the services again.
    style.setFontName(u"other.fnt");
    EXPECT_FALSE(style.isFlagSet(OdGiTextStyleData::kFontLoaded));
    style.loadStyleFont(nullptr);
    EXPECT_EQ(fonts().m_loads, 2);
}

TEST_F(TextStyle, TheFileFontFlagFollowsTheLoadedFont)
{
    OdGiTextStyleData style;
    style.setFont(u"Serif", false, false, 0, 0);
    style.setBigFontName(u"big.fnt");  // names a file: the flag is set for now
    EXPECT_TRUE(style.isFlagSet(OdGiTextStyleData::kFileFont));
    style.loadStyleFont(nullptr);
    EXPECT_FALSE(style.isFlagSet(OdGiTextStyleData::kFileFont));
    EXPECT_TRUE(style.isFlagSet(OdGiTextStyleData::kFontLoaded));
}

TEST_F(TextStyle, TheDatabaseReachesTheFontServices)
{
    OdGiTextStyleData style;
    // Only the address matters: it is compared, and nothing may follow this pointer, as no
    // database lies behind it.
    OdDbDatabase* pDb = reinterpret_cast<OdDbDatabase*>(&style);
    style.loadStyleFont(pDb);
    EXPECT_EQ(fonts().m_pLastDatabase, pDb);
}

TEST(TextStyleServices, WithoutSystemServicesNothingWorks)
{
    EXPECT_EQ(odErrorCodeOf([] { OdGiTextStyleData style; }), eNotInitializedYet);
    // The optional lets the style be built while system services exist and then outlive them.
    std::optional<OdGiTextStyleData> style;
    {
        FakeSystemServices system;
        style.emplace();
    }
    EXPECT_EQ(odErrorCodeOf([&] { style->loadStyleFont(nullptr); }), eNotInitializedYet);
    EXPECT_EQ(style->flags(), 0);
}

TEST(TextStyleServices, WithoutFontServicesTheRecordStaysUnloaded)
{
    FakeSystemServices system;
    OdGiTextStyleData style;
    EXPECT_EQ(style.font().get(), nullptr);
    style.setFontName(u"simple.fnt");
    EXPECT_EQ(odErrorCodeOf([&] { style.loadStyleFont(nullptr); }), eNotInitializedYet);
    // The failed load leaves the flags as setFontName set them, without kFontLoaded.
    EXPECT_EQ(style.flags(), OdGiTextStyleData::kFileFont);
    EXPECT_EQ(style.font().get(), nullptr);
}

TEST(TextStyleServices, AnEntryOfAnotherClassIsRefused)
{
    FakeSystemServices system;
    std::optional<OdGiTextStyleData> style;
    // Built before the wrong entry is registered, because the constructor looks the services up
    // too and would throw.
    style.emplace();
    odrxSysRegistry()->putAt(odFontServicesName, OdRxObjectImpl<FakeDictionary>::createObject().get());
    EXPECT_EQ(odErrorCodeOf([] { OdGiTextStyleData other; }), eNotThatKindOfClass);
    EXPECT_EQ(odErrorCodeOf([&] { style->loadStyleFont(nullptr); }), eNotThatKindOfClass);
    EXPECT_FALSE(style->isFlagSet(OdGiTextStyleData::kFontLoaded));
    odrxSysRegistry()->remove(odFontServicesName);
}

TEST(TextStyleServices, CopiesShareTheFontObjects)
{
    FakeSystemServices system;
    RegisteredTestFontServices fonts;
    OdGiTextStyleData style;
    style.setFontName(u"simple.fnt");
    style.loadStyleFont(nullptr);
    const OdGiTextStyleData copy = style;
    EXPECT_EQ(copy.font().get(), style.font().get());
    // One reference belongs to style and one to copy: copying adds a reference, not a font.
    EXPECT_EQ(style.font()->refCount(), 2);
}

}  // namespace
