// Strokes drawn through faster GDI calls keep the pixels of the calls they stand for: one-pixel
// lines of an opaque colour pen (a cosmetic pen, collected into runs) against the geometric pen
// segment by segment, opaque regions (GDI) against GDI+, and translucent strokes whose segments
// share one GDI+ graphics against segments painted one by one.
#include "shapes/DrawingContext.h"

#include "shapes/Mapper.h"
#include "shapes/ParallelModel.h"
#include "shapes/testing/TestShapeDocument.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <gdiplus.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

PenModel ColourPen(COLORREF color, uint8_t width, int opacity = 255) {
    PenModel pen;
    pen.kind = 1;
    pen.value = static_cast<intptr_t>(color);
    pen.width = width;
    pen.opacity = opacity;
    return pen;
}

// The pen every stroke of one pixel used to be drawn with.
HPEN GeometricPen(COLORREF color) {
    const LOGBRUSH brush{BS_SOLID, color, 0};
    return ::ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_ROUND, 1, &brush, 0, nullptr);
}

// Each segment its own LineTo with the geometric pen.
void DrawWithGeometricPen(DibSurface& surface, const std::vector<POINT>& points, COLORREF color) {
    HDC dc = surface.Dc().m_hDC;
    HPEN pen = GeometricPen(color);
    HGDIOBJ old = ::SelectObject(dc, pen);
    for (size_t i = 1; i < points.size(); ++i) {
        ::MoveToEx(dc, points[i - 1].x, points[i - 1].y, nullptr);
        ::LineTo(dc, points[i].x, points[i].y);
    }
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
}

class StrokeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_gdiplus.Startup(); }

    static GdiplusSession s_gdiplus;
    CMapper mapper;
};
GdiplusSession StrokeTest::s_gdiplus;

// The substitution rests on this: a one-pixel geometric pen paints what a cosmetic pen paints,
// plus the end pixel of a slanted segment, at every angle and length, also where clipped.
TEST_F(StrokeTest, TheGeometricOnePixelPenIsTheCosmeticPenPlusTheEndPixelOfSlantedLines) {
    const int kLengths[] = {1, 2, 3, 7, 20, 61, 300};
    int cases = 0;
    for (int degrees = 0; degrees < 360; degrees += 5) {
        for (int length : kLengths) {
            const double angle = degrees * 3.14159265358979323846 / 180.0;
            const POINT a{40, 40};
            const POINT b{a.x + static_cast<int>(std::lround(length * std::cos(angle))),
                          a.y + static_cast<int>(std::lround(length * std::sin(angle)))};
            SCOPED_TRACE(std::to_string(degrees) + " degrees, length " + std::to_string(length));
            DibSurface geometric(80, 80);
            DibSurface cosmetic(80, 80);
            DrawWithGeometricPen(geometric, {a, b}, RGB(0, 0, 0));
            CDC& dc = cosmetic.Dc();
            CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
            CPen* old = dc.SelectObject(&pen);
            dc.MoveTo(a);
            dc.LineTo(b);
            if (a.x != b.x && a.y != b.y) {
                dc.MoveTo(b);
                dc.LineTo(b.x + 1, b.y);
            }
            dc.SelectObject(old);
            EXPECT_EQ(geometric.CountDifferences(cosmetic), 0);
            ++cases;
        }
    }
    EXPECT_EQ(cases, 72 * 7);
}

struct OnePixelCase {
    const char* name;
    COLORREF color;
    int rop;
    bool closed;
};

const OnePixelCase kOnePixelCases[] = {
    {"open, RGB", RGB(200, 30, 40), R2_COPYPEN, false},
    {"closed, RGB", RGB(0, 0, 0), R2_COPYPEN, true},
    {"palette index", 0x01000003, R2_COPYPEN, false},
    {"inverting: joints painted twice", RGB(0, 0, 0), R2_NOT, true},
    {"xor", RGB(255, 0, 0), R2_XORPEN, false},
};

// Random polylines of 2 to 6 points, partly outside the surface, drawn by the context and by
// the geometric pen segment by segment.
TEST_F(StrokeTest, OnePixelPolylinesKeepTheGeometricPensPixels) {
    std::mt19937 rng(20261212);
    for (const OnePixelCase& c : kOnePixelCases) {
        SCOPED_TRACE(c.name);
        for (int trial = 0; trial < 60; ++trial) {
            std::vector<LongPoint> points;
            std::vector<POINT> device;
            const int n = 2 + static_cast<int>(rng() % 5);
            for (int i = 0; i < n; ++i) {
                POINT p{static_cast<int>(rng() % 90) - 10, static_cast<int>(rng() % 90) - 10};
                if (i > 0 && rng() % 4 == 0) p.y = device.back().y;  // some level runs
                if (i > 0 && rng() % 6 == 0) p = device.back();       // and repeated points
                device.push_back(p);
                points.push_back(P(p.x, p.y));
            }
            if (c.closed && n > 2) device.push_back(device.front());  // two points make one line
            DibSurface drawn(70, 70);
            DibSurface reference(70, 70);
            {
                ::SetROP2(drawn.Dc().m_hDC, c.rop);
                CDrawingContext context(&drawn.Dc(), &mapper);
                context.SetPen(ColourPen(c.color, 1));
                context.DrawPolyline(points.data(), n, c.closed);
            }
            ::SetROP2(reference.Dc().m_hDC, c.rop);
            DrawWithGeometricPen(reference, device, c.color);
            ASSERT_EQ(drawn.CountDifferences(reference), 0) << "trial " << trial;
        }
    }
}

TEST_F(StrokeTest, AOnePixelLineKeepsTheGeometricPensPixelsAndLeavesTheDeviceAtItsEnd) {
    DibSurface drawn(60, 60);
    DibSurface reference(60, 60);
    {
        CDrawingContext context(&drawn.Dc(), &mapper);
        context.SetPen(ColourPen(RGB(0, 0, 255), 1));
        context.DrawLine(P(3, 5), P(50, 17));
        EXPECT_EQ(drawn.Dc().GetCurrentPosition(), CPoint(50, 17));
        context.DrawLine(P(50, 40), P(7, 40));
        EXPECT_EQ(drawn.Dc().GetCurrentPosition(), CPoint(7, 40));
    }
    DrawWithGeometricPen(reference, {{3, 5}, {50, 17}}, RGB(0, 0, 255));
    DrawWithGeometricPen(reference, {{50, 40}, {7, 40}}, RGB(0, 0, 255));
    EXPECT_EQ(drawn.CountDifferences(reference), 0);
}

// Wide strokes move the device's position once, at their end, yet leave it where every segment
// moved it before: at the stroke's last point.
TEST_F(StrokeTest, WideStrokesLeaveTheDeviceAtTheirLastPoint) {
    const LongPoint points[] = {P(5, 5), P(40, 12), P(20, 35), P(44, 44)};
    struct Case {
        const char* name;
        std::function<void(CDrawingContext&)> draw;
        CPoint end;
    };
    ParallelModel parallel;
    parallel.width = 6 << 16;
    const Case cases[] = {
        {"open", [&](CDrawingContext& c) { c.DrawPolyline(points, 4, false); }, {44, 44}},
        {"closed", [&](CDrawingContext& c) { c.DrawPolyline(points, 4, true); }, {5, 5}},
        {"two points", [&](CDrawingContext& c) { c.DrawPolyline(points + 1, 2, false); }, {20, 35}},
        {"rectangle", [&](CDrawingContext& c) { c.DrawRect(P(6, 8), P(31, 27), 0); }, {6, 27}},
        {"parallel", [&](CDrawingContext& c) { c.DrawParallelLine(P(4, 20), P(35, 12), parallel); }, {5, 23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DibSurface surface(50, 50);
        CDrawingContext context(&surface.Dc(), &mapper);
        context.SetPen(ColourPen(RGB(0, 90, 200), 3));
        c.draw(context);
        POINT device{};
        mapper.DocToDevicePoint(&device, context.GetPosition());
        EXPECT_EQ(surface.Dc().GetCurrentPosition(), CPoint(device));
        EXPECT_EQ(surface.Dc().GetCurrentPosition(), c.end);
    }
}

// Random regions painted opaque by the context, and by GDI+ as translucent colours are, with
// and without a viewport origin; palette indexes take the document palette's colour.
TEST_F(StrokeTest, OpaqueRegionsPaintTheSamePixelsAsGdiplus) {
    CTestShapeDocument document;
    document.SetPaletteColor(3, RGB(12, 200, 99));
    std::mt19937 rng(7);
    for (int trial = 0; trial < 80; ++trial) {
        POINT corners[5];
        for (POINT& p : corners) p = {static_cast<int>(rng() % 60) - 5, static_cast<int>(rng() % 60) - 5};
        const COLORREF color = trial % 4 == 0 ? 0x01000003 : RGB(rng() % 256, rng() % 256, rng() % 256);
        const POINT origin = trial % 2 ? POINT{0, 0} : POINT{4, -3};
        DibSurface painted(50, 50);
        DibSurface reference(50, 50);
        ::SetViewportOrgEx(painted.Dc().m_hDC, origin.x, origin.y, nullptr);
        ::SetViewportOrgEx(reference.Dc().m_hDC, origin.x, origin.y, nullptr);
        CRgn region;
        ASSERT_TRUE(region.CreatePolygonRgn(corners, 5, trial % 3 ? ALTERNATE : WINDING));
        {
            CDrawingContext context(&painted.Dc(), &mapper, &document);
            context.SetPen(ColourPen(color, 3));
            context.PaintPenRegion(&region);
        }
        using namespace Gdiplus;
        const COLORREF rgb = ResolvePaletteColor(&document, color);
        GpGraphics* graphics = nullptr;
        ASSERT_EQ(DllExports::GdipCreateFromHDC(reference.Dc().m_hDC, &graphics), Ok);
        DllExports::GdipSetSmoothingMode(graphics, SmoothingModeHighQuality);
        GpRegion* clip = nullptr;
        DllExports::GdipCreateRegionHrgn(region, &clip);
        DllExports::GdipSetClipRegion(graphics, clip, CombineModeIntersect);
        GpSolidFill* brush = nullptr;
        DllExports::GdipCreateSolidFill(0xFF000000 | (GetRValue(rgb) << 16) | (GetGValue(rgb) << 8) | GetBValue(rgb),
                                        &brush);
        DllExports::GdipFillRegion(graphics, brush, clip);
        DllExports::GdipDeleteBrush(brush);
        DllExports::GdipDeleteRegion(clip);
        DllExports::GdipDeleteGraphics(graphics);
        ASSERT_EQ(painted.CountDifferences(reference), 0) << "trial " << trial;
    }
}

// A translucent polyline paints its segments and joints through one GDI+ graphics; the picture
// is that of the same segments stroked one call each.
TEST_F(StrokeTest, TranslucentStrokesLookTheSameThroughOneGraphics) {
    const LongPoint points[] = {P(5, 5), P(40, 12), P(20, 35), P(44, 44), P(8, 30)};
    for (uint8_t width : {uint8_t(1), uint8_t(3), uint8_t(6)}) {
        SCOPED_TRACE(static_cast<int>(width));
        DibSurface whole(50, 50);
        DibSurface bySegment(50, 50);
        {
            CDrawingContext context(&whole.Dc(), &mapper);
            context.SetPen(ColourPen(RGB(0, 90, 200), width, 128));
            context.DrawPolyline(points, 5, false);
        }
        {
            CDrawingContext context(&bySegment.Dc(), &mapper);
            context.SetPen(ColourPen(RGB(0, 90, 200), width, 128));
            context.MoveTo(points[0]);
            context.LineTo(points[1], 0, 0, 0x1000);
            for (int i = 2; i < 4; ++i) context.LineTo(points[i]);
            context.LineTo(points[4], 0, 0, 0x2000);
        }
        EXPECT_GT(whole.CountPixels(RGB(255, 255, 255)), 0);
        EXPECT_LT(whole.CountPixels(RGB(255, 255, 255)), 50 * 50);
        EXPECT_EQ(whole.CountDifferences(bySegment), 0);
    }
}

// An opaque wide pen keeps its polygons' objects selected from one segment to the next within a
// stroke: the picture is that of the segments stroked one call each, end marks (drawn with the
// pen's own objects) and the closing joint included, and the device has the pen, brush, fill mode
// and device brush colour it had before.
TEST_F(StrokeTest, OpaqueWideStrokesKeepTheirPicturesAndLeaveTheDevicesSelections) {
    const LongPoint points[] = {P(5, 5), P(40, 12), P(20, 35), P(44, 44), P(8, 30)};
    struct Case {
        uint8_t width;
        bool closed;
        int16_t firstMark;
        int16_t secondMark;
    };
    for (const Case c : {Case{3, false, 0, 0}, Case{6, true, 0, 0}, Case{3, false, 1, 2}, Case{4, false, 0, 3}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.width) << " " << c.closed << " " << c.firstMark);
        DibSurface whole(50, 50);
        DibSurface bySegment(50, 50);
        HDC dc = whole.Dc().m_hDC;
        const HGDIOBJ pen = ::GetStockObject(WHITE_PEN);
        const HGDIOBJ brush = ::GetStockObject(GRAY_BRUSH);
        ::SelectObject(dc, pen);
        ::SelectObject(dc, brush);
        ::SetPolyFillMode(dc, WINDING);
        ::SetDCBrushColor(dc, RGB(1, 2, 3));
        {
            CDrawingContext context(&whole.Dc(), &mapper);
            context.SetPen(ColourPen(RGB(0, 90, 200), c.width));
            context.DrawPolyline(points, 5, c.closed, c.firstMark, c.secondMark);
            context.SetPen(ColourPen(RGB(200, 30, 0), c.width));
            context.DrawPolyline(points + 1, 3, false);
        }
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), brush);
        EXPECT_EQ(::GetPolyFillMode(dc), WINDING);
        EXPECT_EQ(::GetDCBrushColor(dc), RGB(1, 2, 3));
        {
            CDrawingContext context(&bySegment.Dc(), &mapper);
            context.SetPen(ColourPen(RGB(0, 90, 200), c.width));
            if (c.closed) {
                // The closing joint belongs to the whole figure: drawn as one call here as well.
                context.DrawPolyline(points, 5, true);
            } else {
                context.MoveTo(points[0]);
                context.LineTo(points[1], c.firstMark, 0, 0x1000);
                for (int i = 2; i < 4; ++i) context.LineTo(points[i]);
                context.LineTo(points[4], 0, c.secondMark, 0x2000);
            }
            context.SetPen(ColourPen(RGB(200, 30, 0), c.width));
            context.MoveTo(points[1]);
            context.LineTo(points[2], 0, 0, 0x1000);
            context.LineTo(points[3], 0, 0, 0x2000);
        }
        EXPECT_GT(whole.CountPixels(RGB(0, 90, 200)), 0);
        EXPECT_GT(whole.CountPixels(RGB(200, 30, 0)), 0);
        EXPECT_EQ(whole.CountDifferences(bySegment), 0);
    }
}

}  // namespace
