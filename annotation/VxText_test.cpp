/*
 * Checks the text shape through its public interface: handles, archive form, dragging, mapping,
 * restyling, drawn pixels, the binary records and DXF. The Text helper builds most subjects with
 * corners set by hand, so a box has no relation to its characters until RelayoutBox, EndTrack or
 * SetTextAttrParts fits it. Drags run in a fixed order: CreateTrackContext, Track, then EndTrack
 * to store the result in the shape. Tests that draw belong to the fixture, which starts GDI+
 * first, and compare pixels on an in-memory surface. Expected sizes are measured at run time,
 * because they depend on the fonts of the machine.
 */
#include "annotation/VxText.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/DxfWriter.h"
#include "shapes/SiblingRecords.h"
#include "shapes/Mapper.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxRectangle.h"
#include "shapes/testing/TestShapeView.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <afxcoll.h>

#include <algorithm>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// One drawing unit in 16.16 fixed point. The box margin 0x60000 is therefore 6 units in all, which
// is why some expectations below add 6 * kUnit.
constexpr int32_t kUnit = 0x10000;
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Takes whole units from -32768 to 32767; beyond that the product leaves the 32-bit range.
constexpr LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }

// Clearing the whole structure first gives two styles built from the same arguments the same
// bytes, including the tail of the face name. A negative lfHeight asks for a character height
// rather than a cell height.
CStyledTextStyle Style(LONG height = -24, COLORREF color = RGB(0, 0, 0)) {
    CStyledTextStyle s;
    std::memset(&s, 0, sizeof s);
    s.color = static_cast<int32_t>(color);
    s.font.lfHeight = height;
    s.font.lfWeight = FW_NORMAL;
    s.font.lfCharSet = ANSI_CHARSET;
    std::strcpy(s.font.lfFaceName, "Arial");
    return s;
}

// A text box from a to b, turned by angle about a, holding chars.
std::unique_ptr<CVxText> Text(int32_t framed, LongPoint a, LongPoint b, const std::string& chars = "",
                              int32_t angle = 0) {
    auto text = std::make_unique<CVxText>(framed);
    const LongRect frame = LongRect::FromPoints(a, b);
    // The corners are stored already turned, and the angle is recorded separately on the next
    // line. The point a is the pivot, so it must be the top-left of the two points for corner 0 to
    // stay where the caller put it.
    for (int i = 0; i < 4; ++i) text->SetVertex(i, RotatePoint(frame.GetCorner(i), angle, a));
    text->SetAngle(angle);
    // All characters get one default style, so the text is a single run unless it holds a line end
    // or a test restyles a character.
    for (char c : chars) text->GetText().AppendChar(static_cast<uint8_t>(c), Style());
    // The extent has to follow the corners set by hand above; the test of the turned box reads it
    // back as the limit for the ink.
    text->UpdateExtent();
    text->SetDatumIndex(CVxShape::kDatumDefault);
    return text;
}

LongPoint Corner(const CVxShape& shape, int i) {
    LongPoint v;
    shape.GetVertex(v, i);
    return v;
}

// Reads the first character's style only, so it speaks for the whole text just where all
// characters share one style.
CStyledTextStyle StyleOf(const CVxText& text) {
    CStyledTextStyle style;
    text.GetText().GetStyleAt(0, style);
    return style;
}

// Counts the pixels that are not pure white, either inside or outside r, so blended edge pixels
// count too. The right and bottom edges are exclusive, which is why callers with corner pixels
// pass b.x + 1 and b.y + 1.
int Ink(const DibSurface& s, const RECT& r, bool inside) {
    int count = 0;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            if (s.Pixel(x, y) == kWhite) continue;
            const bool in = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            count += in == inside ? 1 : 0;
        }
    }
    return count;
}

// A new fixture object is built for each test, so no ink carries over on the surface, while the
// static GDI+ session is started once before the first of these tests.
class TextShapeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_gdiplus.Startup(); }
    static GdiplusSession s_gdiplus;
    DibSurface surface{200, 120};
    CMapper mapper;
};
GdiplusSession TextShapeTest::s_gdiplus;

}  // namespace

TEST(TextShape, StartsEmptyWithDefaultAttributesAndCountsHandlesByFrame) {
    CVxText unframed;
    CVxText framed(1);
    EXPECT_FALSE(unframed.IsFramed());
    EXPECT_TRUE(framed.IsFramed());
    EXPECT_TRUE(unframed.GetText().IsEmpty());
    EXPECT_EQ(unframed.GetTextAttr()->font.lfHeight, TextModel().font.lfHeight);
    // The default constructor passes framed = 0 on, and the zero-initialised corners put the new
    // box at the origin.
    EXPECT_EQ(Corner(unframed, 2), P(0, 0));
    EXPECT_EQ(unframed.GetHandleCount(), 4);
    EXPECT_EQ(framed.GetHandleCount(), 8);
    EXPECT_EQ(framed.GetVertexCount(), 4);
    EXPECT_TRUE(framed.HasTextAttr(0));
    // Indexes outside the box answer the null point and change nothing.
    framed.SetVertex(4, P(9, 9));
    framed.SetVertex(0, P(3, 4));
    EXPECT_EQ(Corner(framed, 4), kNullPoint);
    EXPECT_EQ(Corner(framed, -1), kNullPoint);
    LongPoint handle;
    // With corner 1 at (3, 4) and corner 2 still at the origin, the middle of that side is (1.5,
    // 2). A null answer for handle 5 thus comes from the missing side handles of an unframed text,
    // not from a side of no length.
    unframed.SetVertex(1, P(3, 4));
    unframed.GetHandle(handle, 5);
    EXPECT_EQ(handle, kNullPoint);
    framed.GetHandle(handle, 0);
    EXPECT_EQ(handle, P(3, 4));
}

TEST(TextShape, SideHandlesLieHalfwayAlongTheirSides) {
    // The odd width of 41 puts the middle at a half unit: 41 * 0x10000 >> 1 is 20.5 units, so the
    // top and bottom handles lie at x 30.5. A result rounded to whole units would fail.
    auto text = Text(1, P(10, 20), P(51, 40));
    const LongPoint want[] = {{P(10, 20).x + (41 * kUnit >> 1), P(10, 20).y}, {P(51, 0).x, P(0, 30).y},
                              {P(10, 0).x + (41 * kUnit >> 1), P(0, 40).y}, P(10, 30)};
    for (int i = 0; i < 4; ++i) {
        LongPoint h;
        text->GetHandle(h, 4 + i);
        EXPECT_EQ(h, want[i]) << i;
    }
}

TEST(TextShape, ArchiveRoundTripsByteIdentically) {
    auto text = Text(1, P(5, 6), P(80, 40), "ab\ncd", 30 * kUnit);
    // A value set apart from the defaults shows that the attributes travel through the archive
    // too.
    text->GetTextAttr()->vJustify = 2;
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(text.get()); });
    CObject* read = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { read = ar.ReadObject(RUNTIME_CLASS(CVxText)); });
    // ReadObject creates the shape on the heap and the caller owns it, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<CVxText> back(static_cast<CVxText*>(read));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsFramed());
    EXPECT_EQ(back->GetText().GetString(), CString("ab\ncd"));
    EXPECT_EQ(Corner(*back, 2), Corner(*text, 2));
    EXPECT_EQ(back->GetTextAttr()->vJustify, 2);
    // Storing the copy again and comparing all bytes also covers the stored fields that have no
    // check of their own above.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(back.get()); }), bytes);
}

TEST(TextShape, LoadingRefusesABadFrameFlagAndBrokenTextAndKeepsTheShape) {
    auto text = Text(0, P(0, 0), P(30, 20), "xy");
    const Bytes good = StoreBytes([&](CArchive& ar) { text->Serialize(ar); });
    // The qualified call runs the base class's version instead of the virtual one. Its length is
    // the offset of the framed flag, which follows the base form, and changing that int32's low
    // byte from 0 to 2 makes the flag invalid.
    const Bytes base = StoreBytes([&](CArchive& ar) { static_cast<CVxFillShape&>(*text).CVxFillShape::Serialize(ar); });
    ASSERT_LT(base.size(), good.size());
    struct Case {
        const char* name;
        Bytes bytes;
    };
    Bytes badFlag = good;
    badFlag[base.size()] = 2;
    Bytes badIndex = good;
    // The last index (int16) before the character count and the two characters names no style.
    badIndex[good.size() - 5] = 9;
    const Case cases[] = {{"frame flag 2", badFlag},
                          {"style index outside the table", badIndex},
                          {"cut short", Bytes(good.begin(), good.end() - 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The target is framed and holds "q", while the bytes describe an unframed "xy". Anything
        // taken over before the failure would therefore show in the two checks at the end.
        CVxText target(1);
        target.GetText().AppendChar('q', Style());
        EXPECT_NE(LoadFailure(c.bytes, [&](CArchive& ar) { target.Serialize(ar); }), -1);
        EXPECT_TRUE(target.IsFramed());
        EXPECT_EQ(target.GetText().GetString(), CString("q"));
    }
}

TEST(TextShape, ScalingChangesCornersAndEveryFontHeightButNotAtOneToOne) {
    auto text = Text(0, P(10, 10), P(40, 30), "ab");
    text->GetTextAttr()->font.lfHeight = -2;
    text->Scale({1, 1}, 0.0);
    EXPECT_EQ(Corner(*text, 2), P(40, 30));
    // The factor 5.0 is there to be ignored: the ratio alone takes the characters from -24 to -8.
    // The corners scale about the origin, not about corner 0, so x 40 becomes 40/3, rounded as
    // MulDiv does it.
    text->Scale({1, 3}, 5.0);
    EXPECT_EQ(text->GetTextAttr()->font.lfHeight, 1);
    EXPECT_EQ(StyleOf(*text).font.lfHeight, -8);
    EXPECT_EQ(Corner(*text, 2).x, ::MulDiv(P(40, 0).x, 1, 3));
}

TEST(TextShape, MirroringMovesTheTextAcrossWithoutTurningIt) {
    auto text = Text(0, P(10, 10), P(40, 30), "ab");
    text->Mirror(P(100, 0), P(100, 50));
    // Across the line x = 100, x 10 lands on 190 and x 40 on 160. Corner 0 takes the new left edge
    // rather than the image of the old one, so the corners keep their order and the text its
    // direction.
    EXPECT_EQ(Corner(*text, 0), P(160, 10));
    EXPECT_EQ(Corner(*text, 1), P(190, 10));
    EXPECT_EQ(text->GetAngle(), 0);
}

TEST(TextShape, DraggingAnUnframedCornerKeepsTheProportionsAndScalesTheFonts) {
    auto text = Text(0, P(10, 10), P(40, 30), "ab");
    CMapper mapper;
    std::unique_ptr<CTrackContext> context(text->CreateTrackContext(2, nullptr, mapper));
    // Twice the width and three times the height away from corner 0: the smaller ratio wins.
    text->Track(P(70, 70).x, P(70, 70).y, *context);
    text->EndTrack(*context);
    EXPECT_EQ(Corner(*text, 0), P(10, 10));
    // The ratios are 60/30 = 2 across and 60/20 = 3 down, so the height goes from -24 to -48. The
    // text attributes scale along with the characters, since their font sizes the text when it is
    // empty.
    EXPECT_EQ(StyleOf(*text).font.lfHeight, -48);
    EXPECT_EQ(text->GetTextAttr()->font.lfHeight, TextModel().font.lfHeight * 2);
    // The box fits the scaled text, measured at 100%.
    CDC screen;
    // EndTrack gets no drawing context, so the box is fitted at full size. A memory context
    // compatible with the screen and a fresh mapper repeat that measurement here.
    ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
    CDrawingContext dc(&screen, &mapper);
    RECT size{};
    dc.MeasureStyledText(text->GetText(), *text->GetTextAttr(), size, true, 0);
    // At 100% one pixel is one drawing unit, so the measured size is multiplied by kUnit. The
    // margin is added once, because kBoxMargin already covers both sides.
    EXPECT_EQ(Corner(*text, 2), (LongPoint{P(10, 0).x + size.right * kUnit + CVxText::kBoxMargin,
                                           P(0, 10).y + size.bottom * kUnit + CVxText::kBoxMargin}));
}

TEST(TextShape, MovingAndTurningPreviewsCarryTheTrackedCorners) {
    auto text = Text(1, P(10, 10), P(40, 30), "ab");
    CMapper mapper;
    std::unique_ptr<CTrackContext> move(text->CreateTrackContext(-1, nullptr, mapper));
    // For handle -1 the coordinates are the distance moved, not a position: (5, 7) takes corner 0
    // from (10, 10) to (15, 17).
    text->Track(P(5, 7).x, P(5, 7).y, *move);
    text->EndTrack(*move);
    EXPECT_EQ(Corner(*text, 0), P(15, 17));
    EXPECT_EQ(Corner(*text, 2), P(45, 37));

    RotationParams quarter{90 * kUnit, 2, P(15, 17)};
    std::unique_ptr<CTrackContext> turn(text->CreateTrackContext(CTrackContext::kRotation, &quarter, mapper));
    const auto& turned = static_cast<const CTextTrackContext&>(*turn);
    // The context holds the turned corners as soon as it is created, without a call to Track,
    // while the shape still has its own. That lets the expectation be computed from the shape's
    // present corners.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(turned.m_corners[i], RotatePoint(Corner(*text, i), 90 * kUnit, P(15, 17)));

    CTestShapeView view;
    std::unique_ptr<CTrackContext> side(text->CreateTrackContext(5, nullptr, mapper));
    // ShowTrackSize reports through the view of the context, so the view must be set before it is
    // called.
    side->m_view = &view;
    text->Track(P(65, 0).x, P(65, 0).y, *side);
    text->ShowTrackSize(*side);
    ASSERT_EQ(view.measureFields.size(), 2u);
    // After the move the box runs from (15, 17) to (45, 37). Pulling the right side to x 65 gives
    // a width of 65 - 15 = 50 and leaves the height at 37 - 17 = 20.
    EXPECT_EQ(view.measureFields[0].value, 50 * kUnit);
    EXPECT_EQ(view.measureFields[1].value, 20 * kUnit);
}

TEST(TextShape, FollowingARectangleTakesItsAngleFirst) {
    auto text = Text(1, P(10, 10), P(40, 30), "ab");
    CVxRectangle rect(1);
    rect.SetAngle(30 * kUnit);
    CVxLineShape line(P(5, 5), P(0, 0), 0);
    CTestShapeView view;
    text->UpdateLinkedVertex(view, 2, &rect, 0);
    EXPECT_EQ(text->GetAngle(), 30 * kUnit);
    auto other = Text(1, P(10, 10), P(40, 30), "ab");
    // A line is not a rectangle, so the angle stays 0 and only the corner follows. Corner 2 goes
    // to the line's end at (5, 5), beyond corner 0 at (10, 10), and the two points are then put
    // back in order.
    other->UpdateLinkedVertex(view, 2, &line, 0);
    EXPECT_EQ(other->GetAngle(), 0);
    // Dragged past its opposite corner, the box is normalised again.
    EXPECT_EQ(Corner(*other, 0), P(5, 5));
    EXPECT_EQ(Corner(*other, 2), P(10, 10));
}

TEST(TextShape, DraggingAFramedSideMovesOnlyThatSide) {
    // Handles 5 and 4 are the middles of the right and top sides. The 99 in their targets lies
    // along the side and must have no effect; handle 0 is a corner and moves two sides at once.
    const struct {
        int handle;
        LongPoint to;
        LongPoint corner0, corner2;
    } cases[] = {
        {5, P(90, 99), P(10, 10), P(90, 30)},
        {4, P(99, 0), P(10, 0), P(40, 30)},
        {0, P(0, 5), P(0, 5), P(40, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handle);
        auto text = Text(1, P(10, 10), P(40, 30), "ab");
        CMapper mapper;
        std::unique_ptr<CTrackContext> context(text->CreateTrackContext(c.handle, nullptr, mapper));
        text->Track(c.to.x, c.to.y, *context);
        text->EndTrack(*context);
        EXPECT_EQ(Corner(*text, 0), c.corner0);
        EXPECT_EQ(Corner(*text, 2), c.corner2);
        // Dragging a framed text resizes its box, so the character height must not change.
        EXPECT_EQ(StyleOf(*text).font.lfHeight, -24);
    }
}

TEST(TextShape, TheWholeBoxIsHitAndOnlyFramedHandlesCanBeLinked) {
    auto text = Text(0, P(10, 10), P(40, 30), "ab");
    CMapper mapper;
    POINT inside{};
    // The middle of the box, well away from all borders and handles. It shows that the interior is
    // hit, and further down that hitting the box is not the same as hitting a handle.
    mapper.DocToDevicePoint(&inside, P(25, 20));
    POINT outside{};
    mapper.DocToDevicePoint(&outside, P(60, 20));
    EXPECT_TRUE(text->HitOutline(inside, mapper));
    EXPECT_FALSE(text->HitOutline(outside, mapper));
    CDWordArray indexes;
    CShapeArray shapes;
    POINT corner{};
    mapper.DocToDevicePoint(&corner, P(10, 10));
    // The point lies exactly on corner 0, so an empty result can only come from the text being
    // unframed.
    text->CollectHandleHit(indexes, shapes, corner, mapper);
    EXPECT_EQ(indexes.GetSize(), 0);
    auto framed = Text(1, P(10, 10), P(40, 30), "ab");
    framed->CollectHandleHit(indexes, shapes, inside, mapper);
    EXPECT_EQ(indexes.GetSize(), 0);
    framed->CollectHandleHit(indexes, shapes, corner, mapper);
    ASSERT_EQ(indexes.GetSize(), 1);
    EXPECT_EQ(indexes[0], 0u);
}

TEST(TextShape, AColourPenRecoloursEveryCharacterAndNeverTakesAWidth) {
    auto text = Text(0, P(10, 10), P(40, 30), "ab");
    PenModel pen;
    pen.kind = kKindColor;
    pen.value = RGB(200, 0, 0);
    // The width comes along with the colour so that the last check can tell it was left out: the
    // shape must keep the default width.
    pen.width = 7;
    text->SetPenParts(pen, 0x21);
    EXPECT_EQ(StyleOf(*text).color, static_cast<int32_t>(RGB(200, 0, 0)));
    EXPECT_EQ(text->GetPen()->width, PenModel().width);
}

TEST(TextShape, AttributesRestyleTheFontChangeTheCaseAndRefitAnUnframedBox) {
    // The box of one unit is far too small for the text, so the checks at the end can pass only if
    // it was fitted anew.
    auto text = Text(0, P(10, 10), P(11, 11), "ab");
    TextModel model;
    model.font = Style(-30).font;
    model.textCase = 0;
    DibSurface surface(60, 60);
    CMapper mapper;
    CDrawingContext dc(&surface.Dc(), &mapper);
    // The mask 0x11 joins 0x01, the font, with 0x10, the case; textCase 0 turns "ab" into "AB".
    // Handing over a context is what makes an unframed text refit its box.
    text->SetTextAttrParts(model, 0x11, &dc);
    EXPECT_EQ(text->GetText().GetString(), CString("AB"));
    EXPECT_EQ(StyleOf(*text).font.lfHeight, -30);
    EXPECT_EQ(StyleOf(*text).color, 0);
    RECT size{};
    dc.MeasureStyledText(text->GetText(), *text->GetTextAttr(), size, true, 0);
    int32_t width = 0;
    // The measurement is in device pixels of the same context, so the mapper converts it before
    // the margin is added in drawing units.
    mapper.DeviceToDocLength(&width, size.right);
    EXPECT_EQ(Corner(*text, 0), P(10, 10));
    EXPECT_EQ(Corner(*text, 1).x, P(10, 0).x + width + CVxText::kBoxMargin);
}

TEST_F(TextShapeTest, TwoLinesWithDoubleSpacingGetABoxSixLargerThanTheText) {
    auto text = Text(0, P(10, 10), P(11, 11), "x\nx");
    text->GetTextAttr()->lineSpacing = 2;
    CDrawingContext dc(&surface.Dc(), &mapper);
    text->RelayoutBox(dc);
    CDrawingContext metrics(&surface.Dc(), &mapper);
    metrics.SetFont(Style().font, 0, false);
    TEXTMETRICA tm{};
    metrics.GetTextMetrics(tm);
    SIZE x{};
    metrics.GetTextExtent(x, "x", 1);
    metrics.ReleaseFont();
    const int descent = tm.tmDescent + tm.tmExternalLeading;
    // The first line takes its ascent, the second advances by twice the line height, and its
    // descent closes the text. With an ascent of 22 and a descent of 5 this is 22 + 54 + 5 = 81.
    // The external leading counts as part of the descent.
    const int height = tm.tmAscent + (tm.tmAscent + descent) * 2 + descent;
    int32_t docHeight = 0, docWidth = 0;
    mapper.DeviceToDocLength(&docHeight, height);
    mapper.DeviceToDocLength(&docWidth, x.cx);
    EXPECT_EQ(Corner(*text, 0), P(10, 10));
    // Both lines are a single "x", so the width of one is the width of the text.
    EXPECT_EQ(Corner(*text, 2), (LongPoint{P(10, 0).x + docWidth + 6 * kUnit, P(0, 10).y + docHeight + 6 * kUnit}));
}

TEST_F(TextShapeTest, APenOfKindZeroShowsOnlyTheFill) {
    for (uint8_t kind : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(kind);
        // Each kind gets a surface of its own, since ink left by one pass would count in the next.
        DibSurface s(200, 120);
        auto text = Text(0, P(10, 10), P(11, 11), "HH");
        CDrawingContext dc(&s.Dc(), &mapper);
        text->RelayoutBox(dc);
        PenModel pen;
        pen.kind = kind;
        pen.value = 0;
        text->SetPen(pen);
        text->Draw(dc);
        // The rectangle covers the whole surface, so one dark pixel anywhere is enough. Both pens
        // carry the value 0, which leaves the kind as the only difference.
        EXPECT_EQ(Ink(s, RECT{0, 0, 200, 120}, true) > 0, kind == 1);
    }
}

TEST_F(TextShapeTest, RotatedAndRightJustifiedTextsKeepTheirInkInsideTheirBoxes) {
    {
        auto text = Text(1, P(40, 20), P(140, 100), "HHH HHH HHH", 30 * 0x10000);
        CDrawingContext dc(&surface.Dc(), &mapper);
        text->Draw(dc);
        // The extent is the upright rectangle round the turned box, so it can be compared with
        // pixel columns and rows directly.
        LongRect extent = *text->GetExtent();
        POINT a{}, b{};
        mapper.DocToDevicePoint(&a, {extent.left, extent.top});
        mapper.DocToDevicePoint(&b, {extent.right, extent.bottom});
        EXPECT_GT(Ink(surface, RECT{a.x, a.y, b.x + 1, b.y + 1}, true), 0);
        EXPECT_EQ(Ink(surface, RECT{a.x, a.y, b.x + 1, b.y + 1}, false), 0);
    }
    DibSurface s(200, 120);
    // The second line is shorter than the first, so right justification has to shift it. This box
    // is not turned, and corners 0 and 2 alone give its limits.
    auto text = Text(0, P(20, 20), P(21, 21), "HH\nH");
    text->GetTextAttr()->hJustify = 2;
    CDrawingContext dc(&s.Dc(), &mapper);
    text->RelayoutBox(dc);
    text->Draw(dc);
    POINT a{}, b{};
    mapper.DocToDevicePoint(&a, Corner(*text, 0));
    mapper.DocToDevicePoint(&b, Corner(*text, 2));
    EXPECT_GT(Ink(s, RECT{a.x, a.y, b.x + 1, b.y + 1}, true), 0);
    EXPECT_EQ(Ink(s, RECT{a.x, a.y, b.x + 1, b.y + 1}, false), 0);
}

TEST_F(TextShapeTest, MirroredGlyphsStillReadLeftToRight) {
    // The ink of each drawing as rows of '#', cut to its bounding box.
    const auto inkPicture = [](const DibSurface& s) {
        // The limits start reversed, so a surface without black pixels yields no rows, and the
        // assertion that the picture is not empty catches it. Unlike Ink, this counts pure black
        // pixels only.
        int left = s.Width(), top = s.Height(), right = -1, bottom = -1;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
                if (s.Pixel(x, y) == RGB(0, 0, 0)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        std::vector<std::string> rows;
        for (int y = top; y <= bottom; ++y) {
            std::string row;
            for (int x = left; x <= right; ++x) row += s.Pixel(x, y) == RGB(0, 0, 0) ? '#' : '.';
            rows.push_back(row);
        }
        return std::make_pair(left, rows);
    };
    DibSurface before(200, 60);
    DibSurface after(200, 60);
    auto text = Text(0, P(10, 10), P(11, 11), "Fb");
    {
        CDrawingContext dc(&before.Dc(), &mapper);
        text->RelayoutBox(dc);
        text->Draw(dc);
    }
    text->Mirror(P(100, 0), P(100, 50));
    {
        CDrawingContext dc(&after.Dc(), &mapper);
        text->Draw(dc);
    }
    const auto [leftBefore, glyphs] = inkPicture(before);
    const auto [leftAfter, mirrored] = inkPicture(after);
    ASSERT_FALSE(glyphs.empty());
    // The text starts at x 10, left of the line x = 100, so its whole ink must end up to the right
    // of it.
    EXPECT_GT(leftAfter, 100) << "the text moved across the line";
    EXPECT_EQ(mirrored, glyphs) << "the same glyphs, not their mirror images";
    // Guards the comparison above: if the picture were symmetrical, mirrored glyphs would pass as
    // unmirrored ones. Here the reversed rows have to differ.
    std::vector<std::string> reflected = glyphs;
    for (std::string& row : reflected) std::reverse(row.begin(), row.end());
    EXPECT_NE(mirrored, reflected);
}

TEST_F(TextShapeTest, MiddleJustificationMovesTheTopCornersDownByHalfTheFreeHeight) {
    // Drawn once top-aligned and once middle-aligned: the ink moves down by half of what the
    // box leaves free below the text with its margins.
    auto firstInkRow = [&](int vJustify) {
        // The surface is higher than the box, which ends at y 110, so ink in the lower part is not
        // cut off.
        DibSurface s(200, 160);
        auto text = Text(1, P(10, 10), P(150, 110), "HH");
        text->GetTextAttr()->vJustify = static_cast<uint8_t>(vJustify);
        CDrawingContext dc(&s.Dc(), &mapper);
        text->Draw(dc);
        for (int y = 0; y < s.Height(); ++y) {
            for (int x = 0; x < s.Width(); ++x) {
                if (s.Pixel(x, y) != kWhite) return y;
            }
        }
        return -1;
    };
    DibSurface s(10, 10);
    CDrawingContext dc(&s.Dc(), &mapper);
    RECT measured{};
    CStyledText hh;
    hh.AppendChar('H', Style());
    hh.AppendChar('H', Style());
    // The wrap width of 134 is the box's width of 140 less the margin of 6.
    dc.MeasureStyledText(hh, TextModel(), measured, false, 134);
    int32_t h = 0;
    mapper.DeviceToDocLength(&h, measured.bottom - measured.top);
    h += 6 * kUnit;
    // The box is 100 high, and half of what the text and its margins leave free is the shift. A
    // measured height of 27 would give h = 33 and a shift of 33.5 units.
    const int32_t shift = (100 * kUnit - h) >> 1;
    int device = mapper.DocToDeviceLength(&shift);
    const int top = firstInkRow(0);
    ASSERT_GE(top, 0);
    // One pixel of tolerance allows for the rounding of the shift and of the line's position to
    // whole pixels.
    EXPECT_NEAR(firstInkRow(1) - top, device, 1);
}

namespace {

// Writes the sibling form into memory and returns the bytes; result receives the shape's own
// answer. Writing leaves the file position at the end, hence the seek, and an empty file gives an
// empty vector without a read.
Bytes WriteRecord(CVxText& text, int& result) {
    CMemFile file;
    DrawingFileContext context(&file, nullptr);
    result = text.WriteRecord(context, RecordForm::kSibling);
    Bytes out(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!out.empty()) file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

// The record stores its numbers with the highest byte first, whatever the byte order of the
// machine.
uint32_t Big32(const Bytes& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}
uint16_t Big16(const Bytes& b, size_t at) { return static_cast<uint16_t>((b[at] << 8) | b[at + 1]); }

}  // namespace

TEST(TextShape, SiblingRecordHoldsTheBoxTheCharactersAndOneElementPerRun) {
    auto text = Text(1, P(10, 20), P(50, 40), "ab\nc");
    // The red "b" splits the first line, and the line end closes its run, so the text has three
    // runs starting at characters 0, 1 and 3.
    text->GetText().SetStyleAt(1, Style(-24, RGB(255, 0, 0)));
    text->GetTextAttr()->lineSpacing = 1;
    text->GetTextAttr()->hJustify = 2;
    text->GetTextAttr()->vJustify = 1;
    int result = 0;
    const Bytes b = WriteRecord(*text, result);
    EXPECT_EQ(result, 1);
    ASSERT_GT(b.size(), 2u + 100 + 22);
    EXPECT_EQ(Big16(b, 0), 100);
    // The first two bytes hold the length of the fixed part, 100, and the offsets in r count from
    // behind them.
    const size_t r = 2;
    EXPECT_EQ(Big16(b, r + 4), 40);
    EXPECT_EQ(Big32(b, r + 14), 1u);
    EXPECT_EQ(Big16(b, r + 34) & 0xC00, 0x400);
    EXPECT_EQ(b[r + 44], 1);
    EXPECT_EQ(b[r + 56], 0xFE);
    EXPECT_EQ(Big16(b, r + 58), 0xFFFF);
    EXPECT_EQ(Big16(b, r + 60), 0);
    // Coordinates are full fixed-point values with y before x.
    EXPECT_EQ(Big32(b, r + 62), static_cast<uint32_t>(P(0, 20).y));
    EXPECT_EQ(Big32(b, r + 66), static_cast<uint32_t>(P(10, 0).x));
    EXPECT_EQ(Big32(b, r + 60 + 20 + 6), static_cast<uint32_t>(P(50, 0).x));
    // The run character sets follow as a trailer (one per run: "a", "b", "c").
    const size_t trailer = r + 100;
    // The trailer starts with its own 16-bit length, so the text header is found by stepping over
    // it rather than at a fixed offset.
    const size_t header = trailer + 2 + Big16(b, trailer);
    // The box in whole units, in the order top, left, bottom, right; a second copy begins 8 bytes
    // further on.
    EXPECT_EQ(Big16(b, header), 20);
    EXPECT_EQ(Big16(b, header + 2), 10);
    EXPECT_EQ(Big16(b, header + 4), 40);
    EXPECT_EQ(Big16(b, header + 6), 50);
    EXPECT_EQ(Big16(b, header + 8), 20);
    EXPECT_EQ(Big16(b, header + 16), 4);
    // The size of the run block: three runs of 20 bytes and the 2-byte run count, 62 in all.
    EXPECT_EQ(Big32(b, header + 18), 3u * 20 + 2);
    const size_t chars = header + 22;
    // The line end is written as a carriage return and still counts as one character, which keeps
    // the run starts valid.
    EXPECT_EQ(std::string(b.begin() + static_cast<long>(chars), b.begin() + static_cast<long>(chars) + 4), "ab\rc");
    const size_t runs = chars + 4;
    ASSERT_EQ(b.size(), runs + 2 + 3 * 20);
    EXPECT_EQ(Big16(b, runs), 3);
    EXPECT_EQ(Big32(b, runs + 2), 0u);
    EXPECT_EQ(Big16(b, runs + 2 + 4), 24);
    EXPECT_EQ(Big32(b, runs + 22), 1u);
    // Colour parts are 16 bits wide with the 8-bit value in the high byte, so a full red of 255 is
    // stored as 65280.
    EXPECT_EQ(Big16(b, runs + 22 + 14), 255 * 256);
    EXPECT_EQ(Big32(b, runs + 42), 3u);
    EXPECT_EQ(b[runs + 42 + 11], 0);
}

TEST(TextShape, ATurnedTextWritesZeroBoxesAndAnEmptyOneWritesNothing) {
    auto turned = Text(0, P(10, 20), P(50, 40), "ab", 30 * kUnit);
    int result = 0;
    const Bytes b = WriteRecord(*turned, result);
    const size_t trailer = 2 + 100;
    const size_t header = trailer + 2 + Big16(b, trailer);
    // The two upright boxes of four numbers each cannot describe a turned text and are left at
    // zero.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Big16(b, header + 2 * static_cast<size_t>(i)), 0) << i;
    auto empty = Text(0, P(10, 20), P(50, 40));
    EXPECT_TRUE(WriteRecord(*empty, result).empty());
    // The variable still holds the answer of the first call, so the 0 shows that the empty text
    // gave its own.
    EXPECT_EQ(result, 0);
}

// The native form keeps a character set per run and refuses a text with more runs than it can
// keep; the sibling form keeps the first runs' and writes the text whole.
TEST(TextShape, TooManyRunsAreRefusedBeforeAnythingIsWrittenInTheNativeForm) {
    auto text = Text(0, P(10, 20), P(50, 40));
    // Sizes far enough apart to be stored apart: runs stored alike are one run.
    for (int i = 0; i < 401; ++i) text->GetText().AppendChar('x', Style(i % 2 == 0 ? -10 : -24));
    CMemFile file;
    DrawingFileContext context(&file, nullptr);
    bool refused = false;
    try {
        text->WriteRecord(context, RecordForm::kNative);
    } catch (CFileException* e) {
        // MFC throws its exceptions as pointers, and the handler has to release them with Delete.
        e->Delete();
        refused = true;
    }
    EXPECT_TRUE(refused);
    // Both the file and the count of shapes must be untouched: the check for too many runs comes
    // before the first byte.
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(context.GetShapeCount(), 0);

    int result = 0;
    const Bytes b = WriteRecord(*text, result);
    EXPECT_EQ(result, 1);
    const size_t extras = 2 + 100;
    // 100 elements of four hold 400 character sets, so the last of the 401 runs has none here,
    // though its characters and its style are still written below.
    EXPECT_EQ(Big16(b, extras), 30 + 6 * 100);  // 100 elements of four character sets
    const size_t header = extras + 2 + Big16(b, extras);
    EXPECT_EQ(Big16(b, header + 16), 401);
    const size_t runs = header + 22 + 401;
    EXPECT_EQ(Big16(b, runs), 401);
    EXPECT_EQ(b.size(), runs + 2 + 401 * 20);
}

namespace {

// The values of every group with the code, in order (the text is code and value lines in turn).
std::vector<std::string> Groups(const std::string& dxf, int code) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < dxf.size();) {
        // Every line must end in CR LF, the last one included, since end + 2 steps over that pair
        // to the start of the next line.
        const size_t end = dxf.find("\r\n", at);
        lines.push_back(dxf.substr(at, end - at));
        at = end + 2;
    }
    std::vector<std::string> values;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        // stoi skips leading blanks, so padded codes are recognised. The values are returned as
        // written, which is why a test expects "  5" with its blanks.
        if (std::stoi(lines[i]) == code) values.push_back(lines[i + 1]);
    }
    return values;
}

std::string WriteDxf(CVxText& text) {
    CMemFile file;
    DxfOutput out{file, "L", {0, 0, 200 * kUnit, 200 * kUnit}, 1.0, nullptr};
    text.WriteDXF(out, 0);
    Bytes b(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!b.empty()) file.Read(b.data(), static_cast<UINT>(b.size()));
    return std::string(b.begin(), b.end());
}

}  // namespace

TEST(TextShape, DxfWritesOneTextEntityPerLineAndPiece) {
    auto text = Text(0, P(10, 20), P(150, 80), "ab\ncd");
    const std::string dxf = WriteDxf(*text);
    EXPECT_EQ(Groups(dxf, 0), (std::vector<std::string>{"TEXT", "TEXT"}));
    EXPECT_EQ(Groups(dxf, 1), (std::vector<std::string>{"ab", "cd"}));
    // In DXF, 72 is the horizontal justification and 5 means fit: the text is stretched between
    // two points.
    EXPECT_EQ(Groups(dxf, 72), (std::vector<std::string>{"  5", "  5"}));
    // Group 50 is the rotation, and it is left out for a text that is not turned.
    EXPECT_TRUE(Groups(dxf, 50).empty());
    const auto xs = Groups(dxf, 10);
    const auto ys = Groups(dxf, 20);
    ASSERT_EQ(ys.size(), 2u);
    // The pieces start at the edge of the box, without the margin.
    EXPECT_EQ(xs[0], "10.000000");
    EXPECT_EQ(xs[1], "10.000000");
    EXPECT_GT(std::stod(ys[0]), std::stod(ys[1])) << "the second line lies lower (y up)";
    // The height is written in points: at 96 pixels per inch, 24 pixels are 24 * 72 / 96 = 18.
    const int points = ::MulDiv(24, 72, ScreenPixelsPerInchY());
    EXPECT_EQ(Groups(dxf, 40)[0], std::to_string(points) + ".000000");

    // A box too narrow for the line cuts it into pieces on lines of their own; turned, it gives
    // the angle.
    auto narrow = Text(1, P(10, 20), P(11, 80), "abc", 30 * kUnit);
    const std::string cut = WriteDxf(*narrow);
    // Only a lower bound is checked, because the number of pieces depends on the widths of the
    // font.
    EXPECT_GE(Groups(cut, 1).size(), 2u);
    EXPECT_EQ(Groups(cut, 50).front(), "30.000000");
    auto empty = Text(0, P(10, 20), P(150, 80));
    EXPECT_TRUE(WriteDxf(*empty).empty());
}

TEST(TextShape, MappingScalesAnUnframedTextOnlyWhenBothAxesAgree) {
    const LongRect from{0, 0, 100 * kUnit, 100 * kUnit};
    const struct {
        const char* name;
        int32_t framed;
        LongRect to;
        LongPoint corner0, corner2;
        LONG height;
    } cases[] = {
        {"even", 0, {0, 0, 200 * kUnit, 200 * kUnit}, P(20, 20), P(80, 60), -48},
        {"uneven: moved only", 0, {0, 0, 200 * kUnit, 100 * kUnit}, P(35, 10), P(65, 30), -24},
        {"framed: moved only", 1, {0, 0, 200 * kUnit, 200 * kUnit}, P(35, 30), P(65, 50), -24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = Text(c.framed, P(10, 10), P(40, 30), "ab");
        // Where the text is only moved, its centre is mapped and the size kept. In the uneven case
        // the centre (25, 20) goes to (50, 20), and the box of 30 by 20 around it runs from (35,
        // 10) to (65, 30).
        text->MapRect(from, c.to, nullptr);
        EXPECT_EQ(Corner(*text, 0), c.corner0);
        EXPECT_EQ(Corner(*text, 2), c.corner2);
        EXPECT_EQ(StyleOf(*text).font.lfHeight, c.height);
    }
}
