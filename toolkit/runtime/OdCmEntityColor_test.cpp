/*
 * Tests the packed 32-bit colour value and the two index palettes behind it. The table-driven
 * cases store a value through a setter and compare the whole resulting word, so a stray bit in the
 * unused part fails as well. The palette half checks the nearest-index search against known
 * colours and a full scan of the dark palette, then rebuilds the hue entries of both palettes from
 * an HSV rule.
 */
#include "runtime/OdCmEntityColor.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

OdCmEntityColor colorOf(OdUInt32 value)
{
    OdCmEntityColor color;
    color.setColor(value);
    return color;
}

struct IndexCase {
    const char* name;
    OdInt16 index;
    OdUInt32 want;
    OdUInt16 reported;
};
const IndexCase kIndices[] = {
    {"by block", 0, 0xC1000000, 0},
    {"first index", 1, 0xC3000001, 1},
    {"an index", 42, 0xC300002A, 42},
    {"last index", 255, 0xC30000FF, 255},
    {"by layer", 256, 0xC0000000, 256},
    {"no colour", 257, 0xC8000000, 257},
};

TEST(OdCmEntityColor, SetColorIndex)
{
    for (const auto& c : kIndices) {
        SCOPED_TRACE(c.name);
        OdCmEntityColor color;
        color.setColorIndex(c.index);
        EXPECT_EQ(color.color(), c.want);
        EXPECT_EQ(color.colorIndex(), c.reported);
    }
}

TEST(OdCmEntityColor, IndexAbove257ThrowsAndKeepsTheValue)
{
    // The argument is signed but judged as an unsigned 16-bit number: -1 becomes 65535 and is
    // refused just like 258, the first value past kNone's 257.
    for (const OdInt16 index : {OdInt16(258), OdInt16(300), OdInt16(-1)}) {
        SCOPED_TRACE(index);
        OdCmEntityColor color;
        color.setColorIndex(42);
        EXPECT_EQ(odErrorCodeOf([&] { color.setColorIndex(index); }), eInvalidInput);
        EXPECT_EQ(color.color(), 0xC300002Au);
    }
}

// want is the whole word after the method change. From 0xC2FF8000, kByIndex keeps 0x8000, which is
// the old green 0x80 and blue 0x00 read as one 16-bit number; the red byte is lost.
struct MethodCase {
    const char* name;
    OdUInt32 before;
    OdUInt8 method;
    OdUInt32 want;
};
const MethodCase kMethods[] = {
    {"by layer clears", 0xC2FF8000, 0xC0, 0xC0000000},
    {"by block clears", 0xC300002A, 0xC1, 0xC1000000},
    {"true colour clears", 0xC300002A, 0xC2, 0xC2000000},
    {"index keeps the low 16 bits", 0xC2FF8000, 0xC3, 0xC3008000},
    {"value keeps the low 16 bits", 0xC2123456, 0xC4, 0xC4003456},
    {"input-only method gives index 7", 0xC2FF8000, 0xC5, 0xC3000007},
    {"index-based keeps the low 16 bits", 0xC2123456, 0xC7, 0xC7003456},
    {"no colour clears", 0xC300002A, 0xC8, 0xC8000000},
};

TEST(OdCmEntityColor, SetColorMethod)
{
    for (const auto& c : kMethods) {
        SCOPED_TRACE(c.name);
        OdCmEntityColor color = colorOf(c.before);
        color.setColorMethod(c.method);
        EXPECT_EQ(color.color(), c.want);
    }
}

TEST(OdCmEntityColor, InvalidMethodsThrowAndKeepTheValue)
{
    for (const OdUInt8 method : {0x00, 0xBF, 0xC6, 0xC9, 0xFF}) {
        SCOPED_TRACE(int(method));
        OdCmEntityColor color;
        color.setColorIndex(42);
        EXPECT_EQ(odErrorCodeOf([&] { color.setColorMethod(method); }), eInvalidInput);
        // The low bits hold 5, a valid index, so the method byte alone must cause the failure.
        EXPECT_EQ(odErrorCodeOf([&] { color.setColor(OdUInt32(method) << 24 | 5); }), eInvalidInput);
        EXPECT_EQ(color.color(), 0xC300002Au);
    }
}

struct SetColorCase {
    const char* name;
    OdUInt32 value;
    OdUInt32 want;
};
// For the index methods the low 16 bits decide the stored method: 0xC3000100 holds 0x0100, which
// is 256, so it ends as kByLayer with no data. In 0xC3FF002A bits 16-23 are dropped and index 42
// remains.
const SetColorCase kSetColor[] = {
    {"true colour", 0xC2FF8000, 0xC2FF8000},
    {"index", 0xC3FF002A, 0xC300002A},
    {"index-based becomes index", 0xC700002A, 0xC300002A},
    {"index-based 5", 0xC7000005, 0xC3000005},
    {"index 0 becomes by block", 0xC3000000, 0xC1000000},
    {"index 256 becomes by layer", 0xC3000100, 0xC0000000},
    {"index 257 becomes no colour", 0xC7000101, 0xC8000000},
    {"16-bit value", 0xC4AB1234, 0xC4001234},
    {"input-only method", 0xC5123456, 0xC3000007},
    {"by layer drops its data", 0xC0123456, 0xC0000000},
    {"no colour drops its data", 0xC8123456, 0xC8000000},
};

TEST(OdCmEntityColor, SetColor)
{
    for (const auto& c : kSetColor) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(colorOf(c.value).color(), c.want);
    }
}

TEST(OdCmEntityColor, IndexValueAbove257ThrowsButTheMethodIsAlreadySet)
{
    // The method byte is set first; an index the value cannot hold then fails on its own.
    OdCmEntityColor color;
    EXPECT_EQ(odErrorCodeOf([&] { color.setColor(0xC3000102); }), eInvalidInput);
    EXPECT_EQ(color.colorMethod(), OdCmEntityColor::kByIndex);
}

TEST(OdCmEntityColor, ReportedIndices)
{
    OdCmEntityColor wide = colorOf(0xC2FF8000);
    // setColorMethod does not apply the 257 limit of setColorIndex, so the kept 0x8000 stays as
    // index 32768 and colorIndex() returns it as it stands.
    wide.setColorMethod(OdCmEntityColor::kByIndex);
    EXPECT_EQ(wide.colorIndex(), 0x8000);
    EXPECT_EQ(colorOf(0xC4001234).colorIndex(), 7);
    EXPECT_EQ(colorOf(0xC2FF0000).colorIndex(), 1);
    EXPECT_EQ(colorOf(0xC2FF8000).colorIndex(), odNearestColorIndex(255, 128, 0));
}

TEST(OdCmEntityColor, DefaultAndRgb)
{
    OdCmEntityColor color;
    EXPECT_EQ(color.color(), 0xC2000000u);
    color.setRGB(0x12, 0x34, 0x56);
    EXPECT_EQ(color.color(), 0xC2123456u);
    EXPECT_EQ(color.red(), 0x12);
    EXPECT_EQ(color.green(), 0x34);
    EXPECT_EQ(color.blue(), 0x56);
}

TEST(OdCmEntityColor, LookupRgb)
{
    // lookupRGB puts red in bits 16-23, the reverse of OdColorRef: red reads 0xFF0000 here, while
    // odRgb(255, 0, 0) is 0x0000FF.
    EXPECT_EQ(OdCmEntityColor::lookupRGB(1), 0xFF0000u);
    EXPECT_EQ(OdCmEntityColor::lookupRGB(5), 0x0000FFu);
    EXPECT_EQ(OdCmEntityColor::lookupRGB(7), 0xFFFFFFu);
    EXPECT_EQ(OdCmEntityColor::lookupRGB(33), 0xCC9966u);
    EXPECT_EQ(OdCmEntityColor::lookupRGB(250), 0x333333u);
    EXPECT_EQ(OdCmEntityColor::lookupRGB(263), 0xFFFFFFu);  // only the low byte counts
}

TEST(OdNearestColorIndex, FindsExactEntriesAndNeverZero)
{
    EXPECT_EQ(odNearestColorIndex(255, 0, 0), 1);
    EXPECT_EQ(odNearestColorIndex(0, 0, 255), 5);
    EXPECT_EQ(odNearestColorIndex(204, 153, 102), 33);
    // Black is entry 0 and entries 18 and 250 lie close; entry 0 is never chosen.
    const OdUInt16 black = odNearestColorIndex(0, 0, 0);
    EXPECT_GE(black, 1);
    EXPECT_LE(black, 255);
    // Entry 7 and entry 255 are both white: the lower index wins.
    EXPECT_EQ(odNearestColorIndex(255, 255, 255), 7);
}

TEST(OdNearestColorIndex, IsTheSmallestDistance)
{
    const OdColorRef* pPalette = odPaletteForBackground(odRgb(0, 0, 0));
    // Palette entries hold red in the lowest byte, hence the shifts 0, 8 and 16. No square root is
    // taken, as it would not change which entry is nearest.
    const auto distance = [&](int i, int r, int g, int b) {
        const int dr = int(pPalette[i] & 0xFF) - r;
        const int dg = int(pPalette[i] >> 8 & 0xFF) - g;
        const int db = int(pPalette[i] >> 16 & 0xFF) - b;
        return dr * dr + dg * dg + db * db;
    };
    // The strides 37, 41 and 43 give 7 * 7 * 6 = 294 sample colours, each held against entries 1
    // to 255. The scan skips entry 0 because the search never returns it: for black it would win
    // with distance 0.
    for (int r = 0; r < 256; r += 37)
        for (int g = 0; g < 256; g += 41)
            for (int b = 0; b < 256; b += 43) {
                const int found = odNearestColorIndex(OdUInt8(r), OdUInt8(g), OdUInt8(b));
                for (int i = 1; i < 256; ++i)
                    ASSERT_GE(distance(i, r, g, b), distance(found, r, g, b)) << r << " " << g << " " << b;
            }
}

TEST(OdNearestColorIndex, ConcurrentFirstQueriesAgree)
{
    // Sized before the threads start, so that each thread writes its own element and the vector
    // does not reallocate under them.
    std::vector<OdUInt16> results(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&results, i] { results[i] = odNearestColorIndex(10, 200, 30); });
    for (auto& t : threads)
        t.join();
    for (const OdUInt16 result : results)
        EXPECT_EQ(result, results[0]);
}

TEST(OdPaletteForBackground, ChoosesByBrightestComponent)
{
    const OdColorRef* pDark = odPaletteForBackground(odRgb(0, 0, 0));
    const OdColorRef* pLight = odPaletteForBackground(odRgb(128, 0, 0));
    // The comparisons with pDark and pLight are of pointers, so repeated calls must return the
    // same array, not an equal copy. 0x7F in all three components still means dark; 0x80 in a
    // single one is enough for light.
    EXPECT_NE(pDark, pLight);
    EXPECT_EQ(pDark[7], odRgb(255, 255, 255));
    EXPECT_EQ(pLight[7], odRgb(0, 0, 0));
    EXPECT_EQ(odPaletteForBackground(odRgb(0x7F, 0x7F, 0x7F)), pDark);
    EXPECT_EQ(odPaletteForBackground(odRgb(0, 0x80, 0)), pLight);
    EXPECT_EQ(odPaletteForBackground(odRgb(0, 0, 0x80)), pLight);
    EXPECT_EQ(pDark[0], odRgb(0, 0, 0));
    EXPECT_EQ(pLight[0], odRgb(255, 255, 255));
}

// Fully saturated HSV colour of the hue (degrees) and brightness, before truncation.
void hsv(double hue, double v, double rgb[3])
{
    const double sector = hue / 60.0;
    // x is the component on its way between 0 and v. Hue 30 at v = 255 gives sector 0.5 and x =
    // 255 * (1 - 0.5) = 127.5, so the colour is (255, 127.5, 0).
    const double x = v * (1.0 - std::fabs(std::fmod(sector, 2.0) - 1.0));
    const double table[6][3] = {{v, x, 0}, {x, v, 0}, {0, v, x}, {0, x, v}, {x, 0, v}, {v, 0, x}};
    for (int c = 0; c < 3; ++c)
        rgb[c] = table[int(sector) % 6][c];
}

// Entries 10 to 249 are 24 hues, 15 degrees apart, with ten entries each: two for each brightness
// level, the odd one mixed half-way towards v. Dark entry 33 has hue 30, k = 3 and level 204, so
// (204, 102, 0) becomes (204, 153, 102).
void expectHueEntries(const OdColorRef* pPalette, const double (&levels)[5], bool roundQuarterValues)
{
    for (int i = 10; i < 250; ++i) {
        const int k = (i - 10) % 10;
        const double v = levels[k / 2];
        double rgb[3];
        // The integer division must come before the product: it gives all ten entries of a group
        // the same hue, 30 degrees for entries 30 to 39.
        hsv((i - 10) / 10 * 15.0, v, rgb);
        int want[3];
        for (int c = 0; c < 3; ++c) {
            if (k % 2 == 1)
                rgb[c] = (rgb[c] + v) / 2;
            // Fractions are cut off, except for these two values in the light palette: light entry
            // 33 is (165, 123.75, 82.5) and must be (165, 124, 82). Comparing doubles with ==
            // works because whole levels in quarter steps are exact in binary.
            const bool rounded = roundQuarterValues && (rgb[c] == 123.75 || rgb[c] == 144.375);
            want[c] = rounded ? int(std::ceil(rgb[c])) : int(rgb[c]);
        }
        EXPECT_EQ(pPalette[i], odRgb(OdUInt8(want[0]), OdUInt8(want[1]), OdUInt8(want[2]))) << "entry " << i;
    }
}

TEST(OdPaletteForBackground, HueEntriesFollowTheHsvRule)
{
    expectHueEntries(odPaletteForBackground(odRgb(0, 0, 0)), {255, 204, 153, 127, 76}, false);
    expectHueEntries(odPaletteForBackground(odRgb(255, 255, 255)), {255, 165, 127, 76, 38}, true);
}

TEST(OdPaletteForBackground, NamedEntriesAndGreys)
{
    const OdColorRef* pDark = odPaletteForBackground(odRgb(0, 0, 0));
    const OdColorRef* pLight = odPaletteForBackground(odRgb(255, 255, 255));
    EXPECT_EQ(pDark[33], odRgb(204, 153, 102));
    EXPECT_EQ(pLight[33], odRgb(165, 124, 82));
    // Slots 0 and 7 only keep the subscripts equal to the palette indices. Those two entries swap
    // black and white between the palettes, so the loop leaves them out.
    const OdColorRef named[10] = {odRgb(0, 0, 0), odRgb(255, 0, 0), odRgb(255, 255, 0), odRgb(0, 255, 0),
        odRgb(0, 255, 255), odRgb(0, 0, 255), odRgb(255, 0, 255), odRgb(255, 255, 255), odRgb(128, 128, 128),
        odRgb(192, 192, 192)};
    for (int i = 1; i < 10; ++i) {
        if (i != 7) {
            EXPECT_EQ(pDark[i], named[i]) << i;
            EXPECT_EQ(pLight[i], named[i]) << i;
        }
    }
    const int darkGreys[6] = {51, 91, 132, 173, 214, 255};
    const int lightGreys[6] = {0, 45, 91, 137, 183, 179};
    for (int i = 0; i < 6; ++i) {
        const OdUInt8 d = OdUInt8(darkGreys[i]);
        const OdUInt8 l = OdUInt8(lightGreys[i]);
        EXPECT_EQ(pDark[250 + i], odRgb(d, d, d)) << i;
        EXPECT_EQ(pLight[250 + i], odRgb(l, l, l)) << i;
    }
}

}  // namespace
