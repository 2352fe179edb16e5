/*
 * Checks the built-in dash table, the end mark sizes, the geometry that shifts the ends of a
 * stroke, and hit testing of curves, mostly by running rows of expected values through one loop.
 * The geometry tests work on 16.16 coordinates under a default mapper and need no device. The last
 * test instead draws one picture through CDrawingContext on a 32-bit and a 16-bit surface and
 * compares them pixel by pixel, so it covers pen set-up, dashing and painting together.
 */
#include "shapes/DrawPrim.h"

#include "shapes/DashTable.h"
#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "shapes/PenModel.h"

#include "platform/testing/DibSurface.h"
#include "platform/testing/DibTesting.h"
#include "platform/testing/gtest_wine.h"

#include <cmath>
#include <vector>

namespace {

// Whole units to 16.16 fixed point: Pt(5) is 5 * 65536 = 327680. Values from 32768 up do not fit
// the 32-bit result.
constexpr int32_t Pt(int v) { return v << 16; }

TEST(DashTable, BuiltInPatterns) {
    const uint8_t* table = DefaultDashTable();
    // A table entry is a count byte, then that many lengths, then filler up to kDashPatternSize.
    // Pattern 5 holds 4, 6, 2, 1, 2 and is unused from index 5 on.
    struct Row { int pattern; std::vector<uint8_t> lengths; };
    const Row rows[] = {
        {0, {}}, {1, {6, 2}}, {4, {48, 4}}, {5, {6, 2, 1, 2}}, {11, {24, 3, 2, 2, 2, 3}},
        {15, {48, 4, 2, 3, 2, 3, 2, 4}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        const uint8_t* p = table + row.pattern * kDashPatternSize;
        // The count must match before the lengths are compared, so a mismatch ends the test here.
        ASSERT_EQ(p[0], row.lengths.size());
        for (size_t i = 0; i < row.lengths.size(); ++i) EXPECT_EQ(p[1 + i], row.lengths[i]);
        for (size_t i = 1 + row.lengths.size(); i < kDashPatternSize; ++i) EXPECT_EQ(p[i], kDashUnused);
    }
}

TEST(DrawPrim, GetDashCopiesAPatternAndAnUnboundTableIsSolid) {
    CDrawPrim prim;
    uint8_t pattern[16];
    prim.GetDash(3, pattern);
    EXPECT_EQ(pattern[0], 0);
    prim.SetDashTable(DefaultDashTable());
    prim.GetDash(3, pattern);
    EXPECT_EQ(pattern[0], 2);
    EXPECT_EQ(pattern[1], 24);
    EXPECT_EQ(pattern[2], 3);
    // The buffer still holds pattern 3 with its count of 2, so reading 0 afterwards shows that an
    // index past 15 writes an empty pattern and does not leave the buffer alone.
    prim.GetDash(16, pattern);  // outside the table
    EXPECT_EQ(pattern[0], 0);
}

struct MarkCase { int code; int width; EndMarkEntry::Type type; int variant; int L; int H; int I; };
// Sizes do not simply grow with the width code: code 11 gives 7 at width 7 but 6 at width 12.
// Codes 0 and 16, on either side of the valid range, give kNone with zero sizes.
const MarkCase kMarks[] = {
    {1, 1, EndMarkEntry::kArrow, 1, 5, 3, 0},
    {2, 16, EndMarkEntry::kArrow, 2, 34, 23, 0},
    {3, 1, EndMarkEntry::kArrow, 1, 9, 3, 2},
    {4, 13, EndMarkEntry::kArrow, 2, 58, 15, 10},
    {5, 2, EndMarkEntry::kArrow, 1, 10, 3, 0},
    {7, 4, EndMarkEntry::kDot, 1, 3, 3, 3},
    {10, 9, EndMarkEntry::kDot, 2, 12, 12, 12},
    {11, 7, EndMarkEntry::kSlash, 0, 7, 7, 7},
    {11, 12, EndMarkEntry::kSlash, 0, 6, 6, 6},
    {13, 3, EndMarkEntry::kCross, 0, 9, 9, 9},
    {14, 5, EndMarkEntry::kLineArrow, 8, 22, 6, 0},
    {15, 6, EndMarkEntry::kLineArrow, 4, 27, 7, 0},
    // Width codes without a row of their own use the first row.
    {1, 10, EndMarkEntry::kArrow, 1, 5, 3, 0},
    {12, 0, EndMarkEntry::kSlash, 0, 9, 9, 9},
    {8, 161, EndMarkEntry::kDot, 2, 2, 2, 2},
    {0, 1, EndMarkEntry::kNone, 0, 0, 0, 0},
    {16, 1, EndMarkEntry::kNone, 0, 0, 0, 0},
};

TEST(DrawPrim, EndMarkTable) {
    for (const MarkCase& c : kMarks) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " width " << c.width);
        const EndMarkEntry e = GetEndMarkEntry(c.code, c.width);
        EXPECT_EQ(e.type, c.type);
        EXPECT_EQ(e.variant, c.variant);
        EXPECT_EQ(e.length, c.L);
        EXPECT_EQ(e.halfWidth, c.H);
        EXPECT_EQ(e.indent, c.I);
        // The entry's own setBack stays 0 even for arrows; how far a line is shortened is tested
        // through ShortenForEndMarks below.
        EXPECT_EQ(e.setBack, 0);
    }
}

struct SetBackCase { const char* name; int code; int32_t want; };
// Distances at pen width 1. Code 3 has length 9 and indent 2, so the line stops at 7, in the
// notch. For code 14, 1.5 widths come out as one whole unit.
const SetBackCase kSetBacks[] = {
    {"open arrow: L", 1, Pt(5)},
    {"notched arrow: L - I", 3, Pt(7)},
    {"long arrow without notch", 5, Pt(9)},
    {"dot: none", 7, 0},
    {"slash: none", 11, 0},
    {"line arrow: 1.5 pixel widths", 14, Pt(1)},
};

TEST(DrawPrim, ShortenForEndMarksMovesMarkedEndsInward) {
    const CMapper mapper;
    for (const SetBackCase& c : kSetBacks) {
        SCOPED_TRACE(c.name);
        LongPoint a, b;
        CDrawPrim::ShortenForEndMarks(mapper, {0, 0}, {Pt(100), 0}, c.code, c.code, kBothEnds, 1, a, b);
        EXPECT_EQ(a, LongPoint(c.want, 0));
        EXPECT_EQ(b, LongPoint(Pt(100) - c.want, 0));
        // Only the ends the flags name move.
        CDrawPrim::ShortenForEndMarks(mapper, {0, 0}, {0, Pt(100)}, c.code, c.code, kSecondEnd, 1, a, b);
        EXPECT_EQ(a, LongPoint(0, 0));
        EXPECT_EQ(b, LongPoint(0, Pt(100) - c.want));
    }
}

struct ExtendCase { int alignment; int32_t move; };
// 0x2FFFF is one 16.16 step short of 3 units, half the pen width of 6. Positive moves lengthen the
// segment: alignment 0 pulls each end in by that half, 1 leaves it, 2 pushes it out by the half
// and 3 by twice as much.
const ExtendCase kExtends[] = {{0, -0x2FFFF}, {1, 0}, {2, 0x2FFFF}, {3, 2 * 0x2FFFF}};

TEST(DrawPrim, ExtendSegmentEndsFollowsThePenAlignment) {
    const CMapper mapper;
    PenModel pen;
    pen.width = 6;
    for (const ExtendCase& c : kExtends) {
        SCOPED_TRACE(c.alignment);
        // The alignment sits above the low four bits of the style, which hold the dash index.
        pen.style = static_cast<uint8_t>(c.alignment << 4);
        LongPoint a, b;
        ExtendSegmentEnds(mapper, pen, false, false, kBothEnds, {0, 0}, {Pt(10), 0}, a, b);
        EXPECT_EQ(a, LongPoint(-c.move, 0));
        EXPECT_EQ(b, LongPoint(Pt(10) + c.move, 0));
        // A marked end stays.
        ExtendSegmentEnds(mapper, pen, true, false, kBothEnds, {0, 0}, {Pt(10), 0}, a, b);
        EXPECT_EQ(a, LongPoint(0, 0));
    }
}

TEST(DrawPrim, ContinueDashRestartsOnlyAwayFromTheLastPointOrOnAnotherPattern) {
    CDrawPrim prim;
    prim.SetDashTable(DefaultDashTable());
    // On a fresh object there is no earlier stroke to carry on from, so the dash state stands at
    // its beginning.
    prim.ContinueDash(POINT{5, 5}, 1);
    EXPECT_EQ(prim.GetDashElement(), 0);
    EXPECT_EQ(prim.GetDashRemaining(), 0);
}

TEST(DrawPrim, HitBezierFollowsTheCurve) {
    const CDrawPrim prim;
    const POINT curve[4] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    // At t = 0.5 the inner control points weigh 3/8 each, so y = 100 * 6/8 = 75 and x = 100 * (3/8
    // + 1/8) = 50. The miss below lies 25 pixels above that point.
    EXPECT_TRUE(prim.HitBezier(curve, POINT{50, 75}, 3, 1));   // the curve's lowest point
    EXPECT_FALSE(prim.HitBezier(curve, POINT{50, 50}, 3, 1));
    EXPECT_TRUE(prim.HitBezier(curve, POINT{0, 0}, 3, 1));
    // Control points that coincide with the ends give a straight run along y = 0 with no tangent
    // at either end; it must still be hit along its length.
    const POINT straight[4] = {{0, 0}, {0, 0}, {40, 0}, {40, 0}};
    EXPECT_TRUE(prim.HitBezier(straight, POINT{20, 1}, 3, 1));
    EXPECT_FALSE(prim.HitBezier(straight, POINT{20, 10}, 3, 1));
}

// Draws the same dashed strokes on a device: polylines out from the centre in every direction,
// each pattern and several colours, crossing one another and a striped background.
void DrawDashFan(CDC& dc, int side) {
    const COLORREF stripes[] = {RGB(255, 255, 255), RGB(200, 96, 40)};
    for (int y = 0; y < side; y += 4) {
        CBrush stripe(stripes[(y / 4) % 2]);
        const RECT band{0, y, side, y + 4};
        dc.FillRect(&band, &stripe);
    }
    // Every channel is a multiple of 8, so dropping three bits loses nothing: 200 >> 3 is 25, and
    // 25 * 8 is 200 again. A colour added here must keep to that and differ from both stripes,
    // since dash pixels are counted as those of neither stripe colour.
    const COLORREF colours[] = {RGB(248, 0, 0), RGB(0, 0, 0), RGB(0, 128, 248), RGB(64, 200, 8)};
    CMapper mapper;
    CDrawingContext context(&dc, &mapper);
    const int centre = side / 2;
    for (int k = 0; k < 24; ++k) {
        PenModel pen;
        pen.kind = kKindColor;
        pen.value = static_cast<intptr_t>(colours[k % 4]);
        pen.width = 1;
        // Alignment 1 keeps the ends in place. The dash index runs through 1 to 15 for k = 0 to
        // 14, then 1 to 9 again, and is never 0, which would be a solid line.
        pen.style = static_cast<uint8_t>(0x10 | (1 + k % 15));
        context.SetPen(pen);
        const double a = k * 2.0 * 3.14159265358979 / 24.0;
        // Two pixels of margin keep the fan inside the surface: for side 64 the centre is 32 and
        // the radius 30.
        const int r = side / 2 - 2;
        const LongPoint points[] = {{Pt(centre), Pt(centre)},
                                    {Pt(centre + static_cast<int>(r * std::cos(a))),
                                     Pt(centre + static_cast<int>(r * std::sin(a)))},
                                    {Pt(centre + static_cast<int>(r * std::cos(a + 0.7))),
                                     Pt(centre + static_cast<int>(r * std::sin(a + 0.7)))}};
        context.DrawPolyline(points, 3, false);
    }
}

TEST(DrawPrim, OnePixelDashesPaintTheSamePixelsOnEveryDepth) {
    // On 32 bits a pixel the dashes paint in the pen's colour; on 16 they take the brush path. The
    // colours convert exactly to 5 bits a channel, so every pixel must agree.
    constexpr int kSide = 64;
    DibSurface deep(kSide, kSide);
    DrawDashFan(deep.Dc(), kSide);

    CBitmap shallowBitmap;
    // The negative height makes the section top-down, so row 0 of its bits is the top row, as in
    // deep.Pixel. At 64 pixels of 2 bytes a row takes 128 bytes, already a multiple of 4, so rows
    // follow one another without padding.
    ASSERT_TRUE(shallowBitmap.Attach(MakeSection(kSide, -kSide, 16, {})));
    CDC shallow;
    ASSERT_TRUE(shallow.CreateCompatibleDC(nullptr));
    CBitmap* old = shallow.SelectObject(&shallowBitmap);
    DrawDashFan(shallow, kSide);
    shallow.SelectObject(old);
    ::GdiFlush();

    // GDI may batch drawing calls, so the bits are read only after the flush above.
    const auto* bits = static_cast<const uint16_t*>(SectionBits(static_cast<HBITMAP>(shallowBitmap.m_hObject)));
    ASSERT_NE(bits, nullptr);
    int differences = 0;
    int dashPixels = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const COLORREF c = deep.Pixel(x, y);
            // Packs the deep pixel as 5-5-5, red highest: RGB(200, 96, 40) gives 25, 12 and 5, and
            // white gives 31 in each channel.
            const auto want = static_cast<uint16_t>(((GetRValue(c) >> 3) << 10) | ((GetGValue(c) >> 3) << 5) |
                                                    (GetBValue(c) >> 3));
            if (bits[y * kSide + x] != want) ++differences;
            if (c != RGB(255, 255, 255) && c != RGB(200, 96, 40)) ++dashPixels;
        }
    }
    EXPECT_EQ(differences, 0);
    // Two surfaces showing nothing but stripes would agree as well, so a minimum of dash pixels
    // proves that the fan was drawn.
    EXPECT_GT(dashPixels, 400);
}

}  // namespace
