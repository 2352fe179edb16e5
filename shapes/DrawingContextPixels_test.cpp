// Polygons painted straight into a 32-bit DIB section's pixels keep the pixels GDI paints: single
// polygons against GDI's Polygon, and whole wide strokes against the same strokes painted through
// GDI on a surface of the same pixel layout that the direct path leaves alone.
#include "shapes/DrawingContextPixels.h"

#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "shapes/ParallelModel.h"

#include "platform/testing/DibSurface.h"
#include "platform/testing/DibTesting.h"
#include "platform/testing/gtest_wine.h"

#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Converts whole units to 16.16 fixed point, so Pt32(3, 4) is {0x30000, 0x40000}.
constexpr LongPoint Pt32(int x, int y) { return {x << 16, y << 16}; }

// Device set-ups both surfaces get: origins, a clip, rows stored bottom-up.
struct DeviceSetup {
    const char* name;
    bool bottomUp;
    POINT viewport;
    POINT window;
    RECT clip;  // logical; empty for none
};
const DeviceSetup kSetups[] = {
    {"plain", false, {0, 0}, {0, 0}, {0, 0, 0, 0}},
    {"bottom-up", true, {0, 0}, {0, 0}, {0, 0, 0, 0}},
    {"origins", false, {7, -3}, {2, 5}, {0, 0, 0, 0}},
    {"clipped", false, {0, 0}, {0, 0}, {6, 4, 27, 30}},
    {"clipped with origins", true, {-4, 6}, {3, 1}, {1, -2, 25, 20}},
};

// A 32-bit or 24-bit section in a memory DC, top-down unless asked: BI_RGB, or (32 bits) bit fields
// of the same layout, which the direct path does not take, so GDI paints there.
class Section32 {
public:
    // The stride rounds each row up to a multiple of four bytes, as DIB rows are stored: 5 pixels
    // at 24 bits take 15 bytes and occupy 16. At() steps through the bits with it, so it must
    // match the section's real layout.
    Section32(int width, int height, bool bitFields, bool bottomUp = false, int bitCount = 32)
        : m_width(width), m_height(height), m_bytes(bitCount / 8), m_stride((width * bitCount / 8 + 3) / 4 * 4) {
        static const DWORD kMasks[3] = {0xFF0000, 0x00FF00, 0x0000FF};
        const DWORD* masks = bitFields ? kMasks : nullptr;
        // A negative height asks for a top-down section, a positive one for rows stored from the
        // bottom.
        m_bitmap.Attach(MakeSection(width, bottomUp ? height : -height, bitCount, {}, {}, masks));
        m_dc.CreateCompatibleDC(nullptr);
        m_old = m_dc.SelectObject(&m_bitmap);
        m_bits = static_cast<uint8_t*>(SectionBits(static_cast<HBITMAP>(m_bitmap.m_hObject)));
        m_bottomUp = bottomUp;
    }
    // Striped, with the set-up's origins and clip.
    Section32(int side, bool bitFields, const DeviceSetup& setup, int bitCount = 32)
        : Section32(side, side, bitFields, setup.bottomUp, bitCount) {
        // Without bits there is nothing to stripe, and the tests assert IsValid() before they
        // paint.
        if (!IsValid()) return;
        // The stripes go straight into memory, so neither the origins nor the clip can keep them
        // from any part of the surface.
        Stripe();
        HDC dc = m_dc.m_hDC;
        ::SetViewportOrgEx(dc, setup.viewport.x, setup.viewport.y, nullptr);
        ::SetWindowOrgEx(dc, setup.window.x, setup.window.y, nullptr);
        // IntersectClipRect takes logical units, so the origins must be set first. In "clipped
        // with origins" x maps to x - 3 - 4 and y to y - 1 + 6, which puts the clip at device x -6
        // to 18 and y 3 to 25, partly off the surface.
        if (setup.clip.right > setup.clip.left)
            ::IntersectClipRect(dc, setup.clip.left, setup.clip.top, setup.clip.right, setup.clip.bottom);
    }
    // GDI does not delete a bitmap that is still selected into a device context, so the former one
    // goes back before the members are destroyed.
    ~Section32() { m_dc.SelectObject(m_old); }
    Section32(const Section32&) = delete;
    Section32& operator=(const Section32&) = delete;

    CDC& Dc() { return m_dc; }
    bool IsValid() const { return m_bits != nullptr; }
    // 0x00RRGGBB.
    uint32_t Pixel(int x, int y) const {
        ::GdiFlush();
        const uint8_t* p = At(x, y);
        // GDI batches its calls, hence the flush before memory is read. The fourth byte of a
        // 32-bit pixel is masked off because it carries no colour, and the 24-bit bytes, stored
        // blue first, are assembled to the same form. Surfaces of both depths can so be compared
        // directly.
        return m_bytes == 4 ? *reinterpret_cast<const uint32_t*>(p) & 0xFFFFFF
                            : static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                  (static_cast<uint32_t>(p[2]) << 16);
    }
    // Stripes of two colours, so that a pixel painted in either one still shows.
    void Stripe() {
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) {
                // Bands are three pixels wide and shift by two pixels a row: on row 0, x = 0 to 2
                // is white and x = 3 to 5 coloured, while on row 1 the colour already starts at x
                // = 1.
                const uint32_t v = ((x + 2 * y) / 3) % 2 == 0 ? 0xFFFFFF : 0xC86028;
                uint8_t* p = At(x, y);
                for (int b = 0; b < m_bytes; ++b) p[b] = static_cast<uint8_t>(b < 3 ? v >> (8 * b) : 0);
            }
    }
    // The first pixel that differs from the other's, as "x,y want got"; empty when none does.
    std::string FirstDifference(const Section32& other) const {
        // The loops run over this surface's size, so the other one must be at least as large. The
        // other's pixel is printed first, as the wanted value.
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (Pixel(x, y) != other.Pixel(x, y)) {
                    std::ostringstream out;
                    out << x << "," << y << " " << std::hex << other.Pixel(x, y) << " " << Pixel(x, y);
                    return out.str();
                }
        return {};
    }
    // The argument is 0x00RRGGBB as Pixel() returns it, not a COLORREF, which holds red in the low
    // byte.
    int CountPixels(uint32_t pixel) const {
        int n = 0;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) n += Pixel(x, y) == pixel ? 1 : 0;
        return n;
    }

private:
    // In a bottom-up section of height 40, row y = 0 is the 40th row in memory. Coordinates are
    // not checked, so callers must stay within the surface.
    uint8_t* At(int x, int y) const {
        return m_bits + static_cast<ptrdiff_t>(m_bottomUp ? m_height - 1 - y : y) * m_stride + x * m_bytes;
    }
    int m_width;
    int m_height;
    int m_bytes;
    int m_stride;
    bool m_bottomUp = false;
    CBitmap m_bitmap;
    CDC m_dc;
    CBitmap* m_old = nullptr;
    uint8_t* m_bits = nullptr;
};

// The null pen leaves just the interior to paint, and the stock DC brush takes its colour from the
// device context, so no brush is created for each polygon. ALTERNATE settles which parts of a
// self-crossing outline are filled. Pen and brush are put back; the fill mode and the brush colour
// stay as set here.
void PaintGdiPolygon(HDC dc, const POINT* points, int count, COLORREF rgb) {
    const HGDIOBJ pen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
    const HGDIOBJ brush = ::SelectObject(dc, ::GetStockObject(DC_BRUSH));
    ::SetDCBrushColor(dc, rgb);
    ::SetPolyFillMode(dc, ALTERNATE);
    ::Polygon(dc, points, count);
    ::SelectObject(dc, pen);
    ::SelectObject(dc, brush);
}

// Seeded polygons of 3 to 8 points, convex or not, crossing themselves and the surface's edges,
// short and long edges at every slope.
TEST(PolygonPixels, PaintTheSamePixelsAsGdisPolygon) {
    constexpr int kSide = 40;
    // A fixed seed repeats the same polygons on every run, so a reported index can be found again.
    std::mt19937 rng(131);
    for (const int bitCount : {32, 24}) {
        for (const DeviceSetup& setup : kSetups) {
            SCOPED_TRACE(std::string(setup.name) + (bitCount == 24 ? ", 24 bits" : ""));
            // The reference stays at 32 bits even when the direct surface has 24. Here GDI is
            // called outright, so it needs no bit fields to keep the direct path away.
            Section32 gdi(kSide, false, setup);
            Section32 direct(kSide, false, setup, bitCount);
            ASSERT_TRUE(gdi.IsValid() && direct.IsValid());
            CPolygonPixels pixels;
            // Bound once, after the set-up has put its origins and clip in place, and then used
            // for the whole series.
            ASSERT_TRUE(pixels.Bind(direct.Dc().m_hDC));
            for (int i = 0; i < 1500; ++i) {
                const int count = 3 + static_cast<int>(rng() % 6);
                // With a spread of 24 the coordinates run from 4 to 27, inside the surface. With
                // 90 they run from -29 to 60, so every third polygon can cross its edges.
                const int spread = i % 3 == 0 ? 90 : 24;
                POINT points[CPolygonPixels::kMaxPoints];
                std::ostringstream trace;
                for (int k = 0; k < count; ++k) {
                    points[k] = {static_cast<LONG>(rng() % spread) - (spread - kSide) / 2 - 4,
                                 static_cast<LONG>(rng() % spread) - (spread - kSide) / 2 - 4};
                    trace << points[k].x << "," << points[k].y << " ";
                }
                const COLORREF rgb = RGB(rng() % 256, rng() % 256, rng() % 256);
                PaintGdiPolygon(gdi.Dc().m_hDC, points, count, rgb);
                ASSERT_TRUE(pixels.Fill(points, count, rgb));
                // Nothing is cleared between polygons. Since both surfaces agreed before this one,
                // the first difference belongs to the polygon just painted.
                const std::string difference = direct.FirstDifference(gdi);
                ASSERT_EQ(difference, "") << "polygon " << i << ": " << trace.str();
            }
        }
    }
}

// Discs of every radius a pen end takes, partly outside the surface too, against GDI's elliptic
// region filled with a brush.
TEST(PolygonPixels, DiscsPaintTheSamePixelsAsGdisEllipticRegion) {
    constexpr int kSide = 40;
    std::mt19937 rng(7);
    for (const int bitCount : {32, 24}) {
        for (const DeviceSetup& setup : kSetups) {
            SCOPED_TRACE(std::string(setup.name) + (bitCount == 24 ? ", 24 bits" : ""));
            Section32 gdi(kSide, false, setup);
            Section32 direct(kSide, false, setup, bitCount);
            ASSERT_TRUE(gdi.IsValid() && direct.IsValid());
            CPolygonPixels pixels;
            ASSERT_TRUE(pixels.Bind(direct.Dc().m_hDC));
            for (int i = 0; i < 300; ++i) {
                // The first 40 discs take each radius from 0 to 19 twice; the rest are drawn at
                // random up to the limit, which is included.
                const int r = i < 40 ? i % 20 : static_cast<int>(rng() % (CPolygonPixels::kMaxDiscRadius + 1));
                const POINT c{static_cast<LONG>(rng() % 60) - 10, static_cast<LONG>(rng() % 60) - 10};
                const COLORREF rgb = RGB(rng() % 256, rng() % 256, rng() % 256);
                CRgn disc;
                // The right and bottom of the box are exclusive, hence the extra one: radius 2
                // around x = 10 gives 8 to 13, five pixels with the centre in the middle.
                // StrokeQuad builds its round ends from the same box.
                ASSERT_TRUE(disc.CreateEllipticRgn(c.x - r, c.y - r, c.x + r + 1, c.y + r + 1));
                CBrush brush;
                brush.CreateSolidBrush(rgb);
                ::FillRgn(gdi.Dc().m_hDC, disc, brush);
                ASSERT_TRUE(pixels.FillDisc(c, r, rgb));
                ASSERT_EQ(direct.FirstDifference(gdi), "") << "disc " << i << ": " << c.x << "," << c.y << " r " << r;
            }
            // A radius one past the limit and a colour that is a palette index instead of RGB must
            // both be refused, so that the caller can turn to GDI.
            EXPECT_FALSE(pixels.FillDisc(POINT{5, 5}, CPolygonPixels::kMaxDiscRadius + 1, RGB(0, 0, 0)));
            EXPECT_FALSE(pixels.FillDisc(POINT{5, 5}, 2, PALETTEINDEX(3)));
        }
    }
}

// Each case departs from a plain 32-bit surface in one respect. Bind must refuse it, and Fill on
// the unbound object must return false as well, since that result is what sends a stroke to GDI.
TEST(PolygonPixels, LeaveToGdiWhatTheyCannotPaint) {
    static const DWORD kMasks[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    struct Case {
        const char* name;
        int bitCount;
        const DWORD* masks;
        std::function<void(HDC)> prepare;
    };
    const Case cases[] = {
        {"16 bits a pixel", 16, nullptr, [](HDC) {}},
        {"bit fields", 32, kMasks, [](HDC) {}},
        {"a clip of two rectangles", 32, nullptr,
         [](HDC dc) {
             // The two squares touch nowhere, so their bounding box of 0 to 12 also covers pixels
             // outside the clip.
             CRgn two;
             two.CreateRectRgn(0, 0, 4, 4);
             CRgn other;
             other.CreateRectRgn(8, 8, 12, 12);
             two.CombineRgn(&two, &other, RGN_OR);
             ::SelectClipRgn(dc, two);
         }},
        {"a scaled mapping", 32, nullptr, [](HDC dc) { ::SetMapMode(dc, MM_LOMETRIC); }},
        {"a world transform", 32, nullptr, [](HDC dc) { ::SetGraphicsMode(dc, GM_ADVANCED); }},
        {"mirrored", 32, nullptr, [](HDC dc) { ::SetLayout(dc, LAYOUT_RTL); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.Attach(MakeSection(16, -16, c.bitCount, {}, {}, c.masks)));
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CBitmap* old = dc.SelectObject(&bitmap);
        // The state is changed after the bitmap is selected and before Bind, which has to notice
        // it.
        c.prepare(dc.m_hDC);
        CPolygonPixels pixels;
        EXPECT_FALSE(pixels.Bind(dc.m_hDC));
        const POINT square[] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}};
        EXPECT_FALSE(pixels.Fill(square, 4, RGB(0, 0, 0)));
        // The checks above are EXPECTs, so a failing one still lets the bitmap be deselected
        // before it is deleted.
        dc.SelectObject(old);
    }
    // A client DC without a window is the screen's, which has no DIB section selected.
    CClientDC screen(nullptr);
    CPolygonPixels pixels;
    EXPECT_FALSE(pixels.Bind(screen.m_hDC));
}

TEST(PolygonPixels, LeaveToGdiPolygonsTheyCannotStep) {
    Section32 surface(16, 16, false);
    // This constructor does not stripe, and the count at the end relies on no pixel being black
    // beforehand.
    surface.Stripe();
    CPolygonPixels pixels;
    ASSERT_TRUE(pixels.Bind(surface.Dc().m_hDC));
    // Each of these three exceeds one limit: a height of 40000 rows, a coordinate of 3000000, and
    // a ninth point.
    const POINT tall[] = {{1, -20000}, {5, -20000}, {5, 20000}};
    const POINT distant[] = {{1, 1}, {5, 1}, {5, 3000000}};
    const POINT nine[] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {8, 8}};
    EXPECT_FALSE(pixels.Fill(tall, 3, RGB(0, 0, 0)));
    EXPECT_FALSE(pixels.Fill(distant, 3, RGB(0, 0, 0)));
    EXPECT_FALSE(pixels.Fill(nine, 9, RGB(0, 0, 0)));
    const POINT triangle[] = {{1, 1}, {5, 1}, {5, 5}};
    EXPECT_FALSE(pixels.Fill(triangle, 3, PALETTEINDEX(3)));
    // Off the surface: nothing to paint, and done.
    const POINT below[] = {{1, 40}, {5, 40}, {5, 44}};
    EXPECT_TRUE(pixels.Fill(below, 3, RGB(0, 0, 0)));
    // Neither stripe colour is black, so a count of zero also shows that the refused polygons
    // painted nothing before giving up.
    EXPECT_EQ(surface.CountPixels(0), 0);
}

// The strokes of every pen end and joint the drawing context paints as polygons, and the round
// ones it paints otherwise, on the same device set-up.
void DrawWideStrokes(CDC& dc) {
    CMapper mapper;
    CDrawingContext context(&dc, &mapper);
    const LongPoint zigzag[] = {Pt32(3, 4), Pt32(30, 9), Pt32(12, 20), Pt32(36, 33), Pt32(5, 30)};
    const LongPoint steep[] = {Pt32(20, 2), Pt32(22, 37), Pt32(24, 3), Pt32(38, 18)};
    // Seeded inside the function, so that a second call on another surface draws exactly the same
    // figures.
    std::mt19937 rng(3);
    const uint8_t widths[] = {2, 3, 5, 8};
    // The alignment field sits in bits 4 and 5, so these are its four values, with no dash.
    const uint8_t styles[] = {0x00, 0x10, 0x20, 0x30};
    int k = 0;
    for (const uint8_t width : widths) {
        for (const uint8_t style : styles) {
            for (int ends = 0; ends < 3; ++ends) {
                PenModel pen;
                // The colour changes with k, so strokes painted over each other in another order
                // would show. For k = 7 it is (24, 164, 97).
                pen.value = static_cast<intptr_t>(RGB(40 * k % 256, 255 - 13 * k % 256, 90 + k % 100));
                pen.width = width;
                pen.style = style;
                if (ends == 1) pen.SetBladePen();
                if (ends == 2) pen.SetRoundPen();
                context.SetPen(pen);
                // As k grows by one with each pen end, k % 3 equals ends, and each figure meets
                // one kind of end: the plain pen draws cases 0 and 3, the blade pen 1 and 4, the
                // round pen 2 and the default. Another number of ends or cases would change these
                // pairs.
                switch (k % 6) {
                case 0: context.DrawPolyline(zigzag, 5, false); break;
                case 1: context.DrawPolyline(zigzag + 1, 4, true); break;
                // Here k is 2, 8, 14 and so on, so closed and open figures alternate.
                case 2: context.DrawPolyline(steep, 4, k % 4 == 2); break;
                // The angle is 7 degrees times k in 16.16, so k = 9 turns the rectangle by 63
                // degrees.
                case 3: context.DrawRect(Pt32(6, 8), Pt32(31, 27), (k * 0x70000) % (360 << 16)); break;
                case 4: context.DrawLine(Pt32(2, 36), Pt32(37, 1)); break;
                default: {
                    ParallelModel parallel;
                    parallel.width = 6 << 16;
                    // Bits 1 and 2 close the first and the second end, so 3 caps both.
                    parallel.endCaps = 3;
                    context.DrawParallelLine(Pt32(4, 20), Pt32(35, 12), parallel);
                    break;
                }
                }
                ++k;
            }
        }
    }
    // Small figures of two to four points, as a drawing seen whole has many of.
    for (int i = 0; i < 120; ++i) {
        const int n = 2 + static_cast<int>(rng() % 3);
        const int x0 = static_cast<int>(rng() % 40);
        const int y0 = static_cast<int>(rng() % 40);
        // Only the first n entries are filled. Each lies within 6 units of (x0, y0), so figures
        // can reach over the edges and neighbouring points can coincide.
        LongPoint points[4];
        for (int j = 0; j < n; ++j)
            points[j] = Pt32(x0 + static_cast<int>(rng() % 13) - 6, y0 + static_cast<int>(rng() % 13) - 6);
        PenModel pen;
        pen.value = static_cast<intptr_t>(RGB(rng() % 256, rng() % 256, rng() % 256));
        pen.width = 3;
        context.SetPen(pen);
        context.DrawPolyline(points, n, n == 4 && i % 2 == 0);
    }
}

TEST(PolygonPixels, WideStrokesPaintTheSamePixelsAsThroughGdi) {
    constexpr int kSide = 40;
    for (const int bitCount : {32, 24}) {
        for (const DeviceSetup& setup : kSetups) {
            SCOPED_TRACE(std::string(setup.name) + (bitCount == 24 ? ", 24 bits" : ""));
            Section32 direct(kSide, false, setup, bitCount);
            // Bit fields make Bind refuse this surface, so the same drawing code falls back to GDI
            // on it. It stays at 32 bits for either depth of the direct one.
            Section32 gdi(kSide, true, setup);  // the same pixels, left to GDI
            ASSERT_TRUE(direct.IsValid() && gdi.IsValid());
            DrawWideStrokes(direct.Dc());
            DrawWideStrokes(gdi.Dc());
            EXPECT_EQ(direct.FirstDifference(gdi), "");
        }
    }
}

}  // namespace
