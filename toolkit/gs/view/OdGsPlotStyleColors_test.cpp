/*
 * Runs plot-style records through makeEffective and toRgb and checks the colour, flags, lineweight
 * and fill style that come out. A test builds a small device palette on the stack, whose first
 * entry is the background, and a record that makeEffective then changes in place. Raw colours
 * carry their method in the top byte: 0xC2 stands before true-colour bits, 0xC3 before a palette
 * index. The palette is passed as a pointer and a length, so it has to outlive the colours object
 * that reads it.
 */
#include "gs/view/OdGsPlotStyleColors.h"

#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

constexpr OdColorRef kBlack = odRgb(0, 0, 0);
constexpr OdColorRef kWhite = odRgb(255, 255, 255);
constexpr OdUInt32 kRed = 0xC2FF0000;

OdUInt32 rgbOf(const PlotStyleData& style)
{
    return style.color.color();
}

// A record that is not the default one, with the given colour and screening.
PlotStyleData styleWith(OdUInt32 color, OdInt16 screening, OdUInt16 flags = 0)
{
    PlotStyleData style;
    style.color.setColor(color);
    style.screening = screening;
    style.flags = flags;
    return style;
}

TEST(OdGsPlotStyleColors, AFreshRecordHoldsTheDefaults)
{
    const PlotStyleData style;
    EXPECT_EQ(style.color.color(), 0xC2FFFFFFu);
    EXPECT_EQ(style.flags, 0);
    EXPECT_EQ(style.screening, 100);
    EXPECT_EQ(style.firstIndex, -1);
    EXPECT_EQ(style.secondIndex, -1);
    EXPECT_EQ(style.linetype, 31);
    EXPECT_EQ(style.fillStyle, 73);
    EXPECT_EQ(style.endStyle, 4);
    EXPECT_EQ(style.joinStyle, 5);
    EXPECT_EQ(style.lineweight, -1.0);
}

struct ScreeningCase {
    const char* name;
    OdInt16 screening;
    OdColorRef background;
    OdUInt32 want;
};
// At 50 percent over black the red channel is 127.5 and rounds up to 0x80. Over white red stays
// 255, while green and blue get half of the background's 255, again 0x80. The background of 10,
// 20, 30 also shows the change of byte order: red is the low byte of the palette entry but comes
// out in bits 16 to 23.
const ScreeningCase kScreening[] = {
    {"full keeps the colour", 100, kBlack, 0xC2FF0000},
    {"none paints the background", 0, odRgb(10, 20, 30), 0xC20A141E},
    {"half of red on black rounds up", 50, kBlack, 0xC2800000},
    {"half of red on white", 50, kWhite, 0xC2FF8080},
};

TEST(OdGsPlotStyleColors, ScreeningBlendsTowardsTheBackground)
{
    for (const ScreeningCase& c : kScreening) {
        SCOPED_TRACE(c.name);
        const OdColorRef palette[] = {c.background};
        PlotStyleData style = styleWith(kRed, c.screening);
        OdGsPlotStyleColors(palette, 1).makeEffective(style, 0xC2000000, 25, 0);
        EXPECT_EQ(rgbOf(style), c.want);
    }
}

TEST(OdGsPlotStyleColors, GrayscaleWeighsTheChannels)
{
    const OdColorRef palette[] = {kBlack};
    PlotStyleData style = styleWith(kRed, 100, PlotStyleData::kGrayscale);
    OdGsPlotStyleColors(palette, 1).makeEffective(style, 0xC2000000, 25, 0);
    // Red counts for about 0.3 of the brightness, so 255 gives 76, which is 0x4C, in all three
    // channels.
    EXPECT_EQ(rgbOf(style), 0xC24C4C4Cu);
    EXPECT_TRUE(style.flags & PlotStyleData::kNotWhite);
}

TEST(OdGsPlotStyleColors, APlotColourOfTheBackgroundIsInverted)
{
    const OdColorRef black[] = {kBlack};
    PlotStyleData onBlack = styleWith(0xC2000000, 100);
    OdGsPlotStyleColors(black, 1).makeEffective(onBlack, 0xC2000000, 25, 0);
    // A line in the background's own colour could not be seen, so black on black turns white. That
    // result is white, so the not-white flag stays clear, unlike for the gray above.
    EXPECT_EQ(rgbOf(onBlack), 0xC2FFFFFFu);
    EXPECT_FALSE(onBlack.flags & PlotStyleData::kNotWhite);

    const OdColorRef white[] = {kWhite};
    PlotStyleData onWhite = styleWith(0xC2FFFFFE, 100);
    onWhite.color.setRGB(255, 255, 255);
    OdGsPlotStyleColors(white, 1).makeEffective(onWhite, 0xC2000000, 25, 0);
    EXPECT_EQ(rgbOf(onWhite), 0xC2000000u);
}

TEST(OdGsPlotStyleColors, TheObjectsOwnColourIsConverted)
{
    const OdColorRef palette[] = {kBlack, odRgb(1, 2, 3), odRgb(4, 5, 6)};
    PlotStyleData style = PlotStyleData::defaultRecord();
    OdGsPlotStyleColors colors(palette, 3);
    colors.makeEffective(style, 0xC3000002, 35, 1);
    // The default record takes the drawable's colour: index 2 picks the third of the three palette
    // entries.
    EXPECT_EQ(rgbOf(style), 0xC2040506u);   // the device palette for the default record
    // The record's lineweight is still -1, which means missing, so the drawable's 35 hundredths
    // are used.
    EXPECT_EQ(style.lineweight, 0.35);
    EXPECT_EQ(style.fillStyle, 64);

    EXPECT_EQ(colors.toRgb(0xC3000001, true).color(), 0xC2000000u | OdCmEntityColor::lookupRGB(1));
    // Index 7 lies beyond the three device entries, yet it converts, because the standard palette
    // is asked here.
    EXPECT_EQ(colors.toRgb(0xC3000007, true).color(), 0xC2000000u);   // white turns black
    EXPECT_EQ(colors.toRgb(0xC2123456, true).color(), 0xC2123456u);
}

TEST(OdGsPlotStyleColors, BadIndicesAndPalettesAreReported)
{
    const OdColorRef palette[] = {kBlack, kWhite};
    OdGsPlotStyleColors colors(palette, 2);
    // 0x12C is 300. The limit of 255 holds for both palettes and for both index methods, 0xC3 and
    // 0xC7.
    EXPECT_EQ(odErrorCodeOf([&] { colors.toRgb(0xC300012C, true); }), eInvalidDate);
    EXPECT_EQ(odErrorCodeOf([&] { colors.toRgb(0xC700012C, false); }), eInvalidDate);
    EXPECT_EQ(odErrorCodeOf([&] { colors.toRgb(0xC3000005, false); }), eInvalidIndex);
    PlotStyleData style = styleWith(kRed, 100);
    EXPECT_EQ(odErrorCodeOf([&] { OdGsPlotStyleColors(nullptr, 0).makeEffective(style, 0, 0, 0); }), eInvalidIndex);
    // The failed call has left the record's colour as it was.
    EXPECT_EQ(rgbOf(style), kRed);
}

TEST(OdGsPlotStyleColors, FillFollowsTheFillType)
{
    const OdColorRef palette[] = {kBlack};
    PlotStyleData style = styleWith(kRed, 100);
    style.fillStyle = 66;
    OdGsPlotStyleColors(palette, 1).makeEffective(style, 0, 0, 1);
    EXPECT_EQ(style.fillStyle, 66);
    // The same record goes in again, so this call starts from style 66 and not from the default.
    OdGsPlotStyleColors(palette, 1).makeEffective(style, 0, 0, 2);
    EXPECT_EQ(style.fillStyle, 73);
}

}  // namespace
