/*
 * Strokes segments, Bezier curves, arcs and ellipses in device pixels, with dashes, and draws the
 * marks at line ends. Curves are cut into short segments that pass through StrokeSegment, which
 * hands solid ones to the drawing context and walks dashed ones pixel by pixel. The dash state
 * lives in the object, so a pattern runs on from one segment to the next when they touch.
 * One-pixel dashes are gathered in a batch and painted together by FlushDashPixels, while wider
 * ones are painted as regions. Arcs and ellipses keep a dash walk of their own.
 */
#include "shapes/DrawPrim.h"

#include "shapes/ArcDirection.h"
#include "shapes/DashTable.h"
#include "shapes/DrawingContext.h"
#include "shapes/EndMarkTable.h"
#include "shapes/FixedGeometry.h"
#include "shapes/GDIGuards.h"
#include "shapes/Mapper.h"
#include "shapes/PenModel.h"
#include "shapes/VxFiloPoly.h"

#include <gdiplus.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using namespace Gdiplus;

constexpr double kPi = 3.14159265358979323846;
constexpr int kEndMarkRows = 13;

// Half-widths H of the arrows (codes 1 and 2; the long arrows of codes 3-6, 14 and 15).
constexpr int kShortArrowHalf[kEndMarkRows] = {3, 4, 4, 6, 7, 8, 10, 11, 12, 15, 17, 18, 23};
constexpr int kLongArrowHalf[kEndMarkRows] = {3, 3, 4, 5, 6, 7, 8, 9, 11, 13, 14, 15, 18};
// Indents I of the notched arrows (codes 3 and 4).
constexpr int kNotchIndent[kEndMarkRows] = {2, 2, 3, 3, 4, 4, 5, 6, 7, 9, 9, 10, 12};

// Cubic Bernstein weights at t = (j + 1) / 127, scaled by 65536.
using WeightRow = std::array<uint16_t, 4>;
// The table is built once, on first use. Row j belongs to t = (j + 1) / 127, so t = 0 has no row:
// the start point is known to the caller.
const std::array<WeightRow, 127>& BezierWeights() {
    static const std::array<WeightRow, 127> table = [] {
        std::array<WeightRow, 127> rows{};
        for (int j = 0; j < 127; ++j) {
            const double t = (j + 1) / 127.0;
            const double u = 1.0 - t;
            const double w[4] = {u * u * u, 3 * t * u * u, 3 * t * t * u, t * t * t};
            for (int i = 0; i < 4; ++i)
                rows[j][i] = static_cast<uint16_t>(std::min(65535.0, std::floor(w[i] * 65536.0 + 0.5)));
        }
        rows[126] = WeightRow{0, 0, 0, 65534};
        return rows;
    }();
    return table;
}

// Each coordinate is rounded on its own, so corners computed from one axis can end up a pixel off
// perfect symmetry.
POINT RoundPoint(double x, double y) { return POINT{RoundHalfAway(x), RoundHalfAway(y)}; }

bool SamePoint(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

// Cosine and sine of the segment's direction, rounded to 16.16.
void DirectionFixed(const LongPoint& from, const LongPoint& to, int32_t& c, int32_t& s) {
    // The coordinates are subtracted as doubles because the difference of two distant 32-bit
    // values could overflow. For a step of (3, 4) the results are 39322 and 52429, that is 0.6 and
    // 0.8 in 16.16.
    const double angle = std::atan2(static_cast<double>(to.y) - from.y, static_cast<double>(to.x) - from.x);
    c = RoundHalfAway(std::cos(angle) * 65536.0);
    s = RoundHalfAway(std::sin(angle) * 65536.0);
}

// A mark is painted with brushes, not the context's pen, so it takes the device's form of the
// colour itself: on paper and in a preview a palette index would find another palette's entry.
COLORREF MarkColor(const CDrawingContext& context, const PenModel& pen) {
    // A pen of another kind than a plain colour gets black marks.
    return pen.kind == kKindColor ? context.DeviceColor(static_cast<COLORREF>(pen.value)) : RGB(0, 0, 0);
}

// The device pixels of a pen as a float: fractional widths keep their fraction.
double LineWidthOf(const CMapper& mapper, uint8_t code) {
    switch (code) {
    case PenModel::kWidthQuarter: return 0.24;
    case PenModel::kWidthHalf: return 0.5;
    case PenModel::kWidthThreeQuarter: return 0.75;
    default: return mapper.PenPixelWidth(code);
    }
}

}  // namespace

EndMarkEntry GetEndMarkEntry(int code, int widthCode) {
    EndMarkEntry e;
    if (code < 1 || code > 15) return e;
    // The row indexes tables of 13 entries without a further check, so GetEndMarkIndex has to
    // return 0 to 12 for codes 1 to 15.
    const int row = GetEndMarkIndex(code, widthCode);
    static constexpr int kKeys[kEndMarkRows] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 16};
    e.widthKey = static_cast<uint8_t>(kKeys[row]);
    e.length = GetEndMarkLength(code, row);
    switch (code) {
    case 1: case 2: case 3: case 4: case 5: case 6:
        e.type = EndMarkEntry::kArrow;
        // Odd codes get variant 1, which DrawEndMark fills with white; even codes get variant 2.
        e.variant = (code & 1) != 0 ? 1 : 2;
        e.halfWidth = code <= 2 ? kShortArrowHalf[row] : kLongArrowHalf[row];
        e.indent = (code == 3 || code == 4) ? kNotchIndent[row] : 0;
        break;
    case 7: case 8: case 9: case 10:
        e.type = EndMarkEntry::kDot;
        e.variant = (code & 1) != 0 ? 1 : 2;
        // Length and indent are equal here, so they cancel in ShortenForEndMarks, which leaves
        // only the entry's setBack as the distance. The same holds for slashes and crosses.
        e.halfWidth = e.indent = e.length;
        break;
    case 11: case 12:
        e.type = EndMarkEntry::kSlash;
        e.halfWidth = e.indent = e.length;
        break;
    case 13:
        e.type = EndMarkEntry::kCross;
        e.halfWidth = e.indent = e.length;
        break;
    default:  // 14 closed, 15 open
        e.type = EndMarkEntry::kLineArrow;
        // DrawEndMark draws four points for variant 8, which closes the triangle, and three for
        // any other, which leaves the back open.
        e.variant = code == 14 ? 8 : 4;
        e.halfWidth = kLongArrowHalf[row];
        break;
    }
    return e;
}

// Moves the unmarked ends of a segment along its own direction by a distance taken from the pen's
// width and alignment. A centred pen or a segment without length is returned unchanged, the latter
// because it has no direction.
void ExtendSegmentEnds(const CMapper& mapper, const PenModel& pen, bool firstHasMark, bool secondHasMark, int flags,
                       const LongPoint& from, const LongPoint& to, LongPoint& outFrom, LongPoint& outTo) {
    // Both inputs are copied before an output is written, so a caller may pass the same variables
    // for input and output.
    const LongPoint a = from;
    const LongPoint b = to;
    outFrom = a;
    outTo = b;
    const int alignment = pen.Alignment();
    if (alignment == kAlignCentred || a == b) return;
    int32_t width = 0;
    mapper.PenWidth(&width, pen.width);
    const int32_t h = (width - 1) >> 1;
    const int32_t d = AlignmentShift(alignment, h, true);
    int32_t c = 0;
    int32_t s = 0;
    DirectionFixed(a, b, c, s);
    // MulDiv keeps a 64-bit product and rounds it; a plain 32-bit product of two 16.16 values
    // would overflow.
    const LongPoint step{::MulDiv(d, c, 65536), ::MulDiv(d, s, 65536)};
    if ((flags & kFirstEnd) != 0 && !firstHasMark) outFrom = a - step;
    if ((flags & kSecondEnd) != 0 && !secondHasMark) outTo = b + step;
}

// Keeps the pointer without copying, so the table must outlive its use here. The walk is reset as
// well, because its position belonged to the old patterns.
void CDrawPrim::SetDashTable(const uint8_t* table) {
    m_table = table;
    m_element = 0;
    m_remaining = 0;
    m_pattern = 0;
    m_last = POINT{0, 0};
    m_drawing = false;
}

// With no table, or a number outside the table, the record becomes a zero followed by kDashUnused
// bytes. The caller's buffer must hold kDashPatternSize bytes.
void CDrawPrim::GetDash(int n, uint8_t out[16]) const {
    std::memset(out, kDashUnused, kDashPatternSize);
    out[0] = 0;
    if (m_table == nullptr || n < 0 || n >= kDashPatternCount) return;
    std::memcpy(out, m_table + n * kDashPatternSize, kDashPatternSize);
}

// Decides whether the pattern runs on. Only a segment that starts at the exact pixel where the
// last one ended, with the same pattern, continues; otherwise the walk restarts with the first
// dash.
void CDrawPrim::ContinueDash(const POINT& p, int pattern) {
    if (!SamePoint(p, m_last) || pattern != m_pattern) {
        m_element = 0;
        m_remaining = 0;
        m_drawing = false;
    }
    m_last = p;
    m_pattern = static_cast<int16_t>(pattern);
}

void CDrawPrim::StrokeSegment(CDrawingContext& context, const POINT& from, const POINT& to, bool forceDash) {
    const PenModel& pen = context.GetPen();
    // These pens draw nothing, and the return comes before ContinueDash, so they leave the dash
    // state untouched.
    if (pen.kind == kKindNone || (pen.kind == kKindPacked && pen.value < 0)) return;
    const int d = pen.style & PenModel::kDashMask;
    if (context.IsPenDashed() || forceDash) {
        ContinueDash(from, d);
        uint8_t pattern[kDashPatternSize];
        GetDash(d, pattern);
        DashSegment(context, m_last, to, pattern, pen.width);
        // The end is recorded after the walk so that a segment starting here carries the pattern
        // on around the corner.
        m_last = to;
        return;
    }
    context.StrokeDeviceSegment(from, to);
}

void CDrawPrim::DashSegment(CDrawingContext& context, const POINT& from, const POINT& to, const uint8_t* pattern,
                            uint8_t widthCode) {
    const CMapper& mapper = *context.GetMapper();
    int lengths[kMaxDashLengths];
    int count = 0;
    int total = 0;
    const DashLengths dash = ReadDashRecord(pattern);
    for (int i = 0; i < dash.count; ++i) {
        int length = dash.lengths[i];
        // With width code 0 the lengths count device pixels as they stand. With any other code
        // they follow the zoom, and at least one pixel remains, so a pattern does not lose
        // elements when zoomed far out.
        if (widthCode != 0) {
            const int32_t fixed = length << 16;
            length = std::max(1, mapper.DocToDeviceLength(&fixed));
        }
        lengths[count++] = length;
        total += length;
    }
    const int lineWidth = widthCode == 0 ? 1 : std::max<int>(1, mapper.PenPixelWidth(widthCode));
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    // The walk counts steps along the longer axis, so a dash on a diagonal is longer in true
    // distance than a level one with the same pixel count.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0) return;
    if (count == 0 || total == 0) {
        // A solid pattern (or one of zero lengths, which would never advance): the whole segment.
        context.StrokeDeviceSegment(from, to);
        return;
    }
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    // Minor-axis movement per step in 16.16. For dx = 10 and dy = 3 it is 19660, and adding 0x8000
    // before the shift rounds, so the ten pixels have y offsets 0, 0, 1, 1, 1, 1, 2, 2, 2, 3.
    const int64_t slope = (int64_t{xMajor ? dy : dx} << 16) / steps;
    auto pixelAt = [&](int i) {
        const int minor = static_cast<int>(((int64_t{i} * slope) + 0x8000) >> 16);
        return xMajor ? POINT{from.x + i * majorStep, from.y + minor} : POINT{from.x + minor, from.y + i * majorStep};
    };
    // Advances the walk by one pixel; true when the pixel is drawn.
    auto nextPixel = [&]() {
        // The current element is used up, so the next one with a length above zero is taken. Even
        // elements draw and odd ones skip. With lengths 4 and 2, pixels 0 to 3 are drawn, 4 and 5
        // are not, and 6 begins the next dash. The total checked above is positive, so the search
        // finds one within count tries.
        if (m_remaining <= 0) {
            for (int tries = 0; tries < count; ++tries) {
                const int element = m_element % count;
                m_element = static_cast<int16_t>((element + 1) % count);
                if (lengths[element] > 0) {
                    m_remaining = static_cast<int16_t>(lengths[element]);
                    m_drawing = (element % 2) == 0;
                    break;
                }
            }
        }
        --m_remaining;
        return m_drawing;
    };

    const bool gradient = context.GetPenGradient() >= 0;
    if (lineWidth == 1 && !gradient) {
        // The dash pixels collect with those of the stroke's other segments and are painted
        // together, in the pen's colour or with the brush the device has now.
        const bool inColour = PaintsDashesInPenColour(context);
        const COLORREF colour = inColour ? context.GetPenColor() : 0;
        const HBRUSH brush =
            inColour ? nullptr : static_cast<HBRUSH>(::GetCurrentObject(context.GetDC()->m_hDC, OBJ_BRUSH));
        // A batch is painted with one colour or brush, so pixels collected under other settings
        // must go out before the new ones are recorded.
        if (inColour != m_dashInColour || colour != m_dashColour || brush != m_dashBrush) {
            FlushDashPixels(context);
            m_dashInColour = inColour;
            m_dashColour = colour;
            m_dashBrush = brush;
        }
        // The end pixel is left out; a following segment starts with it, and counting it twice
        // would shift the pattern.
        for (int i = 0; i < steps; ++i)
            if (nextPixel()) AddDashPixel(context, pixelAt(i));
        // While the context collects strokes, the pixels stay pending and a later flush paints
        // them. The brush is kept as a bare handle, so it must still exist at that time.
        if (!context.IsCollectingStrokes()) FlushDashPixels(context);
        return;
    }

    const double length = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
    const double half = lineWidth / 2.0;
    // The normal of the segment scaled to half the pen width. A level segment to the right with
    // width 4 gives (0, 2), so the quad reaches two pixels to either side.
    const double nx = -dy / length * half;
    const double ny = dx / length * half;
    auto paintRun = [&](int first, int last) {
        const POINT a = pixelAt(first);
        // A run covers the steps from first up to but not including last. One that reaches the end
        // of the segment stops at the exact end point instead of a computed pixel.
        const POINT b = last >= steps ? to : pixelAt(last);
        const POINT quad[4] = {RoundPoint(a.x + nx, a.y + ny), RoundPoint(a.x - nx, a.y - ny),
                               RoundPoint(b.x - nx, b.y - ny), RoundPoint(b.x + nx, b.y + ny)};
        CRgn region;
        if (region.CreatePolygonRgn(quad, 4, ALTERNATE)) context.PaintPenRegion(&region);
    };
    int runStart = -1;
    for (int i = 0; i < steps; ++i) {
        const bool drawn = nextPixel();
        if (drawn && runStart < 0) runStart = i;
        if (!drawn && runStart >= 0) {
            paintRun(runStart, i);
            runStart = -1;
        }
    }
    // A dash still open at the end of the segment is painted up to there; the rest of it is
    // carried in m_remaining into the next segment.
    if (runStart >= 0) paintRun(runStart, steps);
}

void CDrawPrim::AddDashPixel(CDrawingContext& context, const POINT& p) {
    if (!m_dashPixels.empty()) {
        const RECT& b = m_dashBounds;
        // The batch must fit the square images it is painted through. With a left edge at 0 and a
        // side of 128, x = 127 still fits, while x = 128 would make the box 129 wide and forces a
        // flush first.
        if (std::max<LONG>(b.right, p.x + 1) - std::min<LONG>(b.left, p.x) > kDashMaskSide ||
            std::max<LONG>(b.bottom, p.y + 1) - std::min<LONG>(b.top, p.y) > kDashMaskSide)
            FlushDashPixels(context);
    }
    // The list is also empty right after the flush above, so the box then starts again at this
    // pixel.
    if (m_dashPixels.empty()) m_dashBounds = RECT{p.x, p.y, p.x + 1, p.y + 1};
    m_dashBounds.left = std::min(m_dashBounds.left, p.x);
    m_dashBounds.top = std::min(m_dashBounds.top, p.y);
    m_dashBounds.right = std::max<LONG>(m_dashBounds.right, p.x + 1);
    m_dashBounds.bottom = std::max<LONG>(m_dashBounds.bottom, p.y + 1);
    m_dashPixels.push_back(p);
}

namespace {

// Two squares of 128 pixels side by side: the AND mask on the left and the colours on the right.
constexpr int kDashImageWidth = 2 * 128;
constexpr uint32_t kWhitePixel = 0xFFFFFFFFu;

// Whether a device keeps at least 8 bits a channel: there ANDing and ORing pixels works channel by
// channel, and an RGB colour becomes the same pixel as a solid brush of it.
bool IsTrueColourDevice(CDC* dc) {
    const HDC hdc = dc->m_hDC;
    // For a memory context the selected bitmap decides the pixel format, so it is examined instead
    // of the device capabilities.
    if (::GetObjectType(hdc) == OBJ_MEMDC) {
        BITMAP bm{};
        const HGDIOBJ bitmap = ::GetCurrentObject(hdc, OBJ_BITMAP);
        return bitmap != nullptr && ::GetObjectA(bitmap, sizeof bm, &bm) == sizeof bm && bm.bmPlanes == 1 &&
               bm.bmBitsPixel >= 24;
    }
    return ::GetDeviceCaps(hdc, BITSPIXEL) >= 24 && (::GetDeviceCaps(hdc, RASTERCAPS) & RC_PALETTE) == 0;
}

}  // namespace

bool CDrawPrim::PaintsDashesInPenColour(CDrawingContext& context) {
    const PenModel& pen = context.GetPen();
    // A palette colour is resolved by the device; the brush path keeps doing that.
    if (!context.IsRasterDevice() || pen.kind != kKindColor || context.GetPenGradient() >= 0 ||
        (context.GetPenColor() & 0xFF000000) != 0)
        return false;
    CDC* dc = context.GetDC();
    // The device is examined again only when the handle changes; for the same handle the stored
    // answer is used.
    if (dc->m_hDC != m_trueColourDC) {
        m_trueColourDC = dc->m_hDC;
        m_trueColour = IsTrueColourDevice(dc);
    }
    return m_trueColour && MakeDashImages(dc);
}

bool CDrawPrim::MakeDashImages(CDC* dc) {
    static_assert(kDashImageWidth == 2 * kDashMaskSide);
    // The pixel pointer doubles as the sign that the images are ready, so it is set last, after
    // every step that can fail.
    if (m_dashImageBits != nullptr) return true;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kDashImageWidth;
    info.bmiHeader.biHeight = -kDashMaskSide;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP made = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (made == nullptr) return false;
    m_dashImages.Attach(made);
    if (bits == nullptr || !m_dashImagesDC.CreateCompatibleDC(dc)) {
        m_dashImages.DeleteObject();
        return false;
    }
    m_dashImagesDC.SelectObject(&m_dashImages);
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int y = 0; y < kDashMaskSide; ++y) {
        // White in the mask and zero in the colours are the neutral values: ANDing with all ones
        // and ORing with zero leave the destination as it is.
        std::fill_n(pixels + y * kDashImageWidth, kDashMaskSide, kWhitePixel);
        std::fill_n(pixels + y * kDashImageWidth + kDashMaskSide, kDashMaskSide, 0u);
    }
    m_dashImageBits = pixels;
    return true;
}

// Paints the batch with two blits. The mask first blackens the dash pixels, then the colour half
// is ORed into the black; the pixels between the dashes pass both steps unchanged.
void CDrawPrim::PaintDashPixelsInColour(CDrawingContext& context) {
    // GDI may read a DIB section's bits after a blit returns: the last flush's pixels go back
    // only once it has.
    ::GdiFlush();
    // Only the positions of the previous flush are reset, which is less work than clearing both
    // squares.
    for (const uint32_t at : m_dashWritten) {
        m_dashImageBits[at] = kWhitePixel;
        m_dashImageBits[at + kDashMaskSide] = 0;
    }
    m_dashWritten.clear();
    const RECT b = m_dashBounds;
    // A 32-bit DIB pixel has red in the higher byte, the reverse of a COLORREF: RGB(10, 200, 30)
    // becomes 0x000AC81E.
    const uint32_t pixel = (uint32_t{GetRValue(m_dashColour)} << 16) | (uint32_t{GetGValue(m_dashColour)} << 8) |
                           GetBValue(m_dashColour);
    for (const POINT& p : m_dashPixels) {
        // A pixel 3 to the right and 2 below the corner of the box lands at 2 x 256 + 3 = 515,
        // with its colour at 643. The size limit in AddDashPixel keeps the index inside its
        // square.
        const auto at = static_cast<uint32_t>((p.y - b.top) * kDashImageWidth + (p.x - b.left));
        m_dashImageBits[at] = 0;
        m_dashImageBits[at + kDashMaskSide] = pixel;
        m_dashWritten.push_back(at);
    }
    CDC* dc = context.GetDC();
    const int width = b.right - b.left;
    const int height = b.bottom - b.top;
    dc->BitBlt(b.left, b.top, width, height, &m_dashImagesDC, 0, 0, SRCAND);
    dc->BitBlt(b.left, b.top, width, height, &m_dashImagesDC, kDashMaskSide, 0, SRCPAINT);
}

void CDrawPrim::FlushDashPixels(CDrawingContext& context) {
    if (m_dashPixels.empty()) return;
    if (m_dashInColour) {
        PaintDashPixelsInColour(context);
        m_dashPixels.clear();
        return;
    }
    constexpr int kRowBytes = kDashMaskSide / 8;
    CDC* dc = context.GetDC();
    if (m_dashMaskDC.m_hDC == nullptr) {
        // The mask is made on first use and kept. If it cannot be made the batch is dropped, so
        // the list does not grow from call to call.
        if (!m_dashMask.CreateBitmap(kDashMaskSide, kDashMaskSide, 1, 1, nullptr) ||
            !m_dashMaskDC.CreateCompatibleDC(dc)) {
            m_dashPixels.clear();
            return;
        }
        m_dashMaskDC.SelectObject(&m_dashMask);
    }
    const RECT b = m_dashBounds;
    const int height = b.bottom - b.top;
    uint8_t bits[kDashMaskSide * kRowBytes];
    std::memset(bits, 0, static_cast<size_t>(height) * kRowBytes);
    for (const POINT& p : m_dashPixels) {
        const int x = p.x - b.left;
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1 of its row.
        bits[(p.y - b.top) * kRowBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    m_dashPixels.clear();
    // Only the rows the blit reads.
    m_dashMask.SetBitmapBits(static_cast<DWORD>(height * kRowBytes), bits);
    // GDI gives clear bits of a monochrome source the text colour and set bits the background
    // colour. Black and white therefore carry the mask over exactly, whatever colours the device
    // had before.
    CGDITextColor text(dc, RGB(0, 0, 0));
    CGDIBackColor back(dc, RGB(255, 255, 255));
    const HGDIOBJ previous = m_dashBrush != nullptr ? ::SelectObject(dc->m_hDC, m_dashBrush) : nullptr;
    // Destination where the mask is clear, the brush where it is set.
    dc->BitBlt(b.left, b.top, b.right - b.left, height, &m_dashMaskDC, 0, 0, 0x00E20746);
    if (previous != nullptr) ::SelectObject(dc->m_hDC, previous);
}

// Draws the mark of one end: the second when kSecondEnd is set, otherwise the first. Sizes come
// from the table in points and are scaled to device pixels, and each shape is built from the
// outward direction u and its normal n.
void CDrawPrim::DrawEndMark(CDrawingContext& context, const POINT& from, const POINT& to, int code, int flags,
                            const PenModel& pen, bool pushOut, int frameWidth) {
    if (pen.kind == kKindNone) return;
    const EndMarkEntry e = GetEndMarkEntry(code, pen.width);
    if (e.type == EndMarkEntry::kNone) return;
    const CMapper& mapper = *context.GetMapper();
    auto pixels = [&](int32_t points) {
        const int32_t fixed = points << 16;
        return static_cast<double>(mapper.DocToDeviceLength(&fixed));
    };
    const double L = pixels(e.length);
    const double H = pixels(e.halfWidth);
    const double I = pixels(e.indent);
    const bool second = (flags & kSecondEnd) != 0;
    const POINT& end = second ? to : from;
    const POINT& other = second ? from : to;
    // u points outward from the segment at the marked end.
    double ux = static_cast<double>(end.x) - other.x;
    double uy = static_cast<double>(end.y) - other.y;
    const double length = std::hypot(ux, uy);
    // A segment without length has no direction, so its mark points to the right.
    if (length == 0.0) {
        ux = 1.0;
        uy = 0.0;
    } else {
        ux /= length;
        uy /= length;
    }
    if ((flags & kMarkReversed) != 0) {
        ux = -ux;
        uy = -uy;
    }
    const double nx = -uy;
    const double ny = ux;
    const int pixelWidth = mapper.PenPixelWidth(pen.width);
    const COLORREF color = MarkColor(context, pen);
    CDC* dc = context.GetDC();
    double tx = end.x;
    double ty = end.y;

    switch (e.type) {
    case EndMarkEntry::kArrow: {
        if (pushOut) {
            const double push = L - I + pixelWidth / 2.0;
            tx += ux * push;
            ty += uy * push;
        }
        // Tip, one barb, notch, other barb. With the tip at (100, 50), u = (1, 0), L = 12, H = 4
        // and I = 2 the points are (100, 50), (88, 54), (90, 50) and (88, 46). With I = 0 the
        // notch lies on the line between the barbs, which gives a plain triangle.
        const POINT polygon[4] = {RoundPoint(tx, ty), RoundPoint(tx - ux * L + nx * H, ty - uy * L + ny * H),
                                  RoundPoint(tx - ux * (L - I), ty - uy * (L - I)),
                                  RoundPoint(tx - ux * L - nx * H, ty - uy * L - ny * H)};
        CRgn region;
        if (!region.CreatePolygonRgn(polygon, 4, WINDING)) return;
        CBrush inside(e.variant == 1 ? RGB(255, 255, 255) : color);
        CBrush frame(color);
        dc->FillRgn(&region, &inside);
        // The frame is painted after the fill because it lies inside the region's edge and would
        // otherwise be covered.
        dc->FrameRgn(&region, &frame, frameWidth, frameWidth);
        break;
    }
    case EndMarkEntry::kLineArrow: {
        const int lineWidth = std::max(1, (pixelWidth + 1) / 2);
        // The tip is drawn back by half the line's width, so that the stroke's outer edge and not
        // its middle reaches the end point.
        tx -= ux * lineWidth / 2.0;
        ty -= uy * lineWidth / 2.0;
        const POINT lines[4] = {RoundPoint(tx - ux * L + nx * H, ty - uy * L + ny * H), RoundPoint(tx, ty),
                                RoundPoint(tx - ux * L - nx * H, ty - uy * L - ny * H),
                                RoundPoint(tx - ux * L + nx * H, ty - uy * L + ny * H)};
        CPen linePen(PS_SOLID, lineWidth, color);
        CGDIObject<CPen> selected(dc, linePen);
        dc->Polyline(lines, e.variant == 8 ? 4 : 3);
        break;
    }
    case EndMarkEntry::kDot: {
        const int r = static_cast<int>(L);
        CPen outline(PS_SOLID, frameWidth, color);
        CGDIObject<CPen> selectedPen(dc, outline);
        CBrush white(RGB(255, 255, 255));
        CBrush black(RGB(0, 0, 0));
        CBrush* inside = e.variant == 1 ? &white : (pen.kind == kKindColor ? nullptr : &black);
        CGDIObject<CBrush> selectedBrush(dc, inside);
        // GDI leaves out the right and bottom edge of the box; the added 1 makes the dot
        // symmetrical, 2r + 1 pixels across.
        dc->Ellipse(end.x - r, end.y - r, end.x + r + 1, end.y + r + 1);
        break;
    }
    case EndMarkEntry::kSlash:
    case EndMarkEntry::kCross: {
        CPen linePen(PS_SOLID, pixelWidth, color);
        CGDIObject<CPen> selected(dc, linePen);
        // Device y grows downwards: turning counter-clockwise on the screen lowers the angle.
        const double angle = std::atan2(uy, ux);
        const int strokes = e.type == EndMarkEntry::kCross ? 2 : 1;
        for (int k = 0; k < strokes; ++k) {
            // For a segment running right this is -45 degrees, so a slash climbs to the right on
            // the screen. A cross adds a second stroke a quarter turn further.
            const double a = angle - kPi / 4.0 - k * kPi / 2.0;
            const double vx = std::cos(a) * L;
            const double vy = std::sin(a) * L;
            const POINT p = RoundPoint(end.x - vx, end.y - vy);
            const POINT q = RoundPoint(end.x + vx, end.y + vy);
            dc->MoveTo(p.x, p.y);
            dc->LineTo(q.x, q.y);
        }
        break;
    }
    default:
        break;
    }
}

// Moves marked ends inward so that the line stops where its mark begins and does not show through
// or past it. Marks that are absent from the table move nothing.
void CDrawPrim::ShortenForEndMarks(const CMapper& mapper, const LongPoint& from, const LongPoint& to, int firstCode,
                                   int secondCode, int flags, uint8_t widthCode, LongPoint& outFrom,
                                   LongPoint& outTo) {
    // The copies allow the outputs to be the same variables as the inputs; the second end would
    // otherwise be computed from changed values.
    const LongPoint a = from;
    const LongPoint b = to;
    outFrom = a;
    outTo = b;
    if (a == b) return;
    auto setBack = [&](int code) -> int32_t {
        const EndMarkEntry e = GetEndMarkEntry(code, widthCode);
        if (e.type == EndMarkEntry::kNone) return 0;
        if (e.type == EndMarkEntry::kLineArrow) {
            int32_t out = 0;
            // An open or closed line arrow is set back by one and a half pen widths in whole
            // pixels: a 3-pixel pen gives 9 / 2 = 4.
            mapper.DeviceToDocLength(&out, mapper.PenPixelWidth(widthCode) * 3 / 2);
            return out;
        }
        // For an arrow the length less the indent is the distance from tip to notch, so the line
        // ends in the notch.
        return (e.length + e.setBack - e.indent) << 16;
    };
    int32_t c = 0;
    int32_t s = 0;
    DirectionFixed(a, b, c, s);
    if ((flags & kFirstEnd) != 0 && firstCode != 0) {
        const int32_t d = setBack(firstCode);
        outFrom = a + LongPoint{::MulDiv(d, c, 65536), ::MulDiv(d, s, 65536)};
    }
    if ((flags & kSecondEnd) != 0 && secondCode != 0) {
        const int32_t d = setBack(secondCode);
        outTo = b - LongPoint{::MulDiv(d, c, 65536), ::MulDiv(d, s, 65536)};
    }
}

namespace {

enum class BezierForm { kDot, kStraight, kCurve };

// Sorts out the forms that need no sampling. A box that spans at most one pixel step each way is a
// dot, and control points that coincide with the ends put the whole curve on the chord.
BezierForm ClassifyBezier(const POINT p[4]) {
    int minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min<int>(minX, p[i].x);
        maxX = std::max<int>(maxX, p[i].x);
        minY = std::min<int>(minY, p[i].y);
        maxY = std::max<int>(maxY, p[i].y);
    }
    if (maxX - minX < 2 && maxY - minY < 2) return BezierForm::kDot;
    if ((SamePoint(p[0], p[1]) && SamePoint(p[2], p[3])) || (SamePoint(p[0], p[2]) && SamePoint(p[1], p[3])))
        return BezierForm::kStraight;
    return BezierForm::kCurve;
}

// The sampled points of a cubic after its start, the end point last.
std::vector<POINT> SampleBezier(const POINT p[4]) {
    int minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min<int>(minX, p[i].x);
        maxX = std::max<int>(maxX, p[i].x);
        minY = std::min<int>(minY, p[i].y);
        maxY = std::max<int>(maxY, p[i].y);
    }
    // Larger curves get more samples. A box of 400 by 200 gives n = 60, s = 2 and a step of 3
    // rows, so 42 samples and the end point; the smallest curves get 14 and the end point.
    const int n = std::clamp(((maxX - minX) + (maxY - minY)) / 10, 16, 128);
    const int s = 128 / n;
    const auto& weights = BezierWeights();
    std::vector<POINT> samples;
    for (int k = 1; k * (s + 1) < 128; ++k) {
        const WeightRow& w = weights[k * (s + 1) - 1];
        int64_t x = 0;
        int64_t y = 0;
        for (int i = 0; i < 4; ++i) {
            x += int64_t{w[i]} * p[i].x;
            y += int64_t{w[i]} * p[i].y;
        }
        // The shift rounds down, also for negative coordinates, so 10.9 becomes 10. Drawing and
        // hit testing share these samples and so agree.
        samples.push_back(POINT{static_cast<LONG>(x >> 16), static_cast<LONG>(y >> 16)});
    }
    // The end is taken as given rather than from the weights, so the next part of a path joins
    // without a gap.
    samples.push_back(p[3]);
    return samples;
}

// The radii of an arc or ellipse in device pixels at the mapper's zoom.
void ZoomRadii(const CMapper& mapper, const LongPoint& radii, double& rx, double& ry) {
    int32_t zx = 0;
    int32_t zy = 0;
    mapper.ZoomFixed(&zx, std::abs(radii.x));
    mapper.ZoomFixed(&zy, std::abs(radii.y));
    rx = zx / 65536.0;
    ry = zy / 65536.0;
}

// Moves device radii by half the pen's pixel width so that the stroke lies inside or outside
// the outline, as the pen's alignment asks; centred strokes keep them.
void AlignRadii(const CDrawingContext& context, double& rx, double& ry) {
    const double half = context.GetMapper()->PenPixelWidth(context.GetPen().width) / 2.0;
    const int alignment = context.GetPen().Alignment();
    if (alignment == kAlignInside) rx -= half, ry -= half;
    if (alignment == kAlignOutside) rx += half, ry += half;
}

}  // namespace

void CDrawPrim::StrokeBezier(CDrawingContext& context, const POINT points[4]) {
    switch (ClassifyBezier(points)) {
    case BezierForm::kDot: {
        // A segment without length would draw nothing, so a curve that has shrunk to one point is
        // given one pixel of length to the right.
        const POINT end = SamePoint(points[0], points[3]) ? POINT{points[0].x + 1, points[0].y} : points[3];
        StrokeSegment(context, points[0], end, false);
        return;
    }
    case BezierForm::kStraight:
        StrokeSegment(context, points[0], points[3], false);
        return;
    case BezierForm::kCurve:
        break;
    }
    POINT previous = points[0];
    for (const POINT& sample : SampleBezier(points)) {
        // Neighbouring samples can round to the same pixel; empty segments are skipped.
        if (SamePoint(sample, previous)) continue;
        StrokeSegment(context, previous, sample, false);
        previous = sample;
    }
}

bool CDrawPrim::HitBezier(const POINT points[4], const POINT& p, int width, int alignment) const {
    // Dots and straight forms are tested against the chord, the same line that StrokeBezier draws
    // for them.
    if (ClassifyBezier(points) != BezierForm::kCurve)
        return HitSegment(p, points[0].x, points[0].y, points[3].x, points[3].y, width, alignment);
    POINT previous = points[0];
    for (const POINT& sample : SampleBezier(points)) {
        if (HitSegment(p, previous.x, previous.y, sample.x, sample.y, width, alignment)) return true;
        previous = sample;
    }
    return false;
}

void CDrawPrim::StrokeArc(CDrawingContext& context, const LongPoint& centre, const LongPoint& radii,
                          const LongPoint& start, const LongPoint& end, int32_t axisAngle, int direction,
                          bool applyAlignment) {
    const CMapper& mapper = *context.GetMapper();
    double rx = 0.0;
    double ry = 0.0;
    ZoomRadii(mapper, radii, rx, ry);
    POINT c{};
    mapper.DocToDevicePoint(&c, centre);
    // An arc this small is drawn as its chord; the angles of so few pixels would carry no visible
    // shape.
    if (rx < 2.0 && ry < 2.0) {
        POINT a{};
        POINT b{};
        mapper.DocToDevicePoint(&a, start);
        mapper.DocToDevicePoint(&b, end);
        StrokeSegment(context, a, b, false);
        return;
    }
    // The end points are turned back by the axis angle about the centre first, because the
    // parameter angles are measured in the ellipse's own, unrotated frame.
    int32_t a0 = EllipseParamAngle(radii.x, radii.y, RotatePoint(start, -axisAngle, centre), centre);
    int32_t a1 = EllipseParamAngle(radii.x, radii.y, RotatePoint(end, -axisAngle, centre), centre);
    // A clockwise arc covers the same points as the counter-clockwise one from its end to its
    // start. The angles are swapped so that they can rise, and the reversed flag below restores
    // the order from start to end.
    if (direction == kArcClockwise) std::swap(a0, a1);
    // The end must not lie below the start: from 350 to 10 degrees it becomes 370, a sweep of 20.
    // Equal angles stay an empty sweep and do not become a full turn.
    int64_t sweepEnd = a1;
    while (sweepEnd < a0) sweepEnd += kFullTurn;
    if (applyAlignment) AlignRadii(context, rx, ry);
    const double step = AngleStepForScale(static_cast<float>(std::max(rx, ry))) / 65536.0 * kPi / 180.0;
    const double from = a0 / 65536.0 * kPi / 180.0;
    const double to = static_cast<double>(sweepEnd) / 65536.0 * kPi / 180.0;
    StrokeDeviceArc(context, c.x, c.y, std::max(0.0, rx), std::max(0.0, ry), axisAngle / 65536.0 * kPi / 180.0, from,
                    to, step, false, direction == kArcClockwise);
}

void CDrawPrim::StrokeEllipse(CDrawingContext& context, const LongPoint& centre, const LongPoint& radii,
                              int32_t axisAngle, bool closed) {
    const CMapper& mapper = *context.GetMapper();
    double rx = 0.0;
    double ry = 0.0;
    ZoomRadii(mapper, radii, rx, ry);
    POINT c{};
    mapper.DocToDevicePoint(&c, centre);
    if (rx < 2.0 && ry < 2.0) {
        StrokeSegment(context, c, POINT{c.x + 1, c.y}, false);
        return;
    }
    // Alignment is applied after the test for tiny shapes, so that test depends on the outline and
    // not on the pen.
    AlignRadii(context, rx, ry);
    const double step = AngleStepForScale(static_cast<float>(std::max(rx, ry))) / 65536.0 * kPi / 180.0;
    StrokeDeviceArc(context, c.x, c.y, std::max(0.0, rx), std::max(0.0, ry), axisAngle / 65536.0 * kPi / 180.0, 0.0,
                    2.0 * kPi, step, closed, false);
}

// Samples the arc between two parameter angles and strokes it in one of four ways: as one plain
// polyline, as dashes, as thin segments, or as a filled band for wide or gradient pens. Step must
// be positive and a1 not below a0; reversed only changes the order in which the samples are drawn.
void CDrawPrim::StrokeDeviceArc(CDrawingContext& context, double cx, double cy, double rx, double ry, double axis,
                                double a0, double a1, double step, bool closed, bool reversed) {
    const double ca = std::cos(axis);
    const double sa = std::sin(axis);
    // Parameter angles grow counter-clockwise on the screen (y downwards); the axis turns the same way.
    auto at = [&](double a, double dr) {
        const double dx = (rx + dr) * std::cos(a);
        const double dy = -(ry + dr) * std::sin(a);
        return RoundPoint(cx + dx * ca + dy * sa, cy - dx * sa + dy * ca);
    };
    std::vector<double> angles;
    for (double a = a0; a < a1; a += step) angles.push_back(a);
    // The exact end is added whatever the step: 0 to 90 degrees by 20 gives 0, 20, 40, 60, 80 and
    // 90.
    angles.push_back(a1);
    if (reversed) std::reverse(angles.begin(), angles.end());

    std::vector<POINT> samples;
    samples.reserve(angles.size());
    for (double a : angles) samples.push_back(at(a, 0.0));

    CDC* dc = context.GetDC();
    const PenModel& pen = context.GetPen();
    const CMapper& mapper = *context.GetMapper();
    if (context.IsInPath() || context.IsPlainLines()) {
        Gdiplus::GpPen* translucent = context.GetTranslucentPen();
        // The translucent arc goes out as a single GDI+ stroke, so the places where segments meet
        // are blended once and do not darken. Inside a path the GDI calls below are used instead,
        // because those are what a path records.
        if (translucent != nullptr && !context.IsInPath()) {
            GpGraphics* graphics = nullptr;
            if (DllExports::GdipCreateFromHDC(dc->m_hDC, &graphics) == Ok) {
                const INT count = static_cast<INT>(samples.size());
                if (closed)
                    DllExports::GdipDrawPolygonI(graphics, translucent, reinterpret_cast<const GpPoint*>(samples.data()),
                                                 count);
                else
                    DllExports::GdipDrawLinesI(graphics, translucent, reinterpret_cast<const GpPoint*>(samples.data()),
                                               count);
                DllExports::GdipDeleteGraphics(graphics);
            }
            return;
        }
        context.MoveDeviceTo(samples.front());
        for (size_t i = 1; i < samples.size(); ++i) dc->LineTo(samples[i]);
        return;
    }

    if (context.IsPenDashed()) {
        uint8_t pattern[kDashPatternSize];
        GetDash(pen.style & PenModel::kDashMask, pattern);
        std::vector<double> lengths;
        double drawnTotal = 0.0;
        double skippedTotal = 0.0;
        const DashLengths dash = ReadDashRecord(pattern);
        for (int i = 0; i < dash.count; ++i) {
            const double length = std::max(1, mapper.ApplyZoom(dash.lengths[i]));
            // An element of length zero stays zero here, while the others are at least one pixel
            // after the zoom. An odd size after the push means an even index, that is, a drawn
            // element.
            lengths.push_back(dash.lengths[i] == 0 ? 0.0 : length);
            ((lengths.size() % 2) == 1 ? drawnTotal : skippedTotal) += dash.lengths[i];
        }
        if (drawnTotal == 0.0 && !lengths.empty()) return;  // nothing is ever drawn
        // No elements or no gaps means an unbroken line. Otherwise at least one drawn element is
        // longer than zero, which the search loop below needs in order to end.
        const bool solid = lengths.empty() || skippedTotal == 0.0;
        size_t element = 0;
        double left = solid ? 0.0 : lengths[0];
        for (size_t i = 1; i < samples.size(); ++i) {
            const POINT& p = samples[i - 1];
            const POINT& q = samples[i];
            if (solid) {
                context.StrokeDeviceSegment(p, q);
                continue;
            }
            const double segment = std::hypot(double(q.x - p.x), double(q.y - p.y));
            double pos = 0.0;
            // Cuts one chord into dash pieces. With lengths 4 and 2 and a chord of 5, four pixels
            // are drawn and one skipped, and the remaining pixel of the gap carries over to the
            // next chord. The limit of 200 bounds the pieces of a single chord.
            for (int pieces = 0; pos < segment && pieces < 200; ++pieces) {
                while (left <= 0.0) {
                    element = (element + 1) % lengths.size();
                    left = lengths[element];
                }
                const double run = std::min(left, segment - pos);
                if (element % 2 == 0 && segment > 0.0) {
                    const POINT a = RoundPoint(p.x + (q.x - p.x) * pos / segment, p.y + (q.y - p.y) * pos / segment);
                    const POINT b = RoundPoint(p.x + (q.x - p.x) * (pos + run) / segment,
                                               p.y + (q.y - p.y) * (pos + run) / segment);
                    // Dash pieces are separate strokes: no joins across their gaps.
                    context.ResetJoin();
                    if (!SamePoint(a, b)) context.StrokeDeviceSegment(a, b);
                }
                pos += run;
                left -= run;
            }
        }
        context.ResetJoin();
        return;
    }

    const double half = LineWidthOf(mapper, pen.width) / 2.0;
    // Pens up to one pixel wide without a gradient need no area; wider ones are painted as the
    // band between two offset outlines.
    if (half <= 0.5 && context.GetPenGradient() < 0) {
        for (size_t i = 1; i < samples.size(); ++i) context.StrokeDeviceSegment(samples[i - 1], samples[i]);
        return;
    }
    CVxFiloPoly band;
    for (double a : angles) {
        band.AddPointA(context, at(a, half));
        // The inner edge goes in no further than the smaller radius, so it cannot pass the centre
        // and turn over. With radii 10 and 3 and half = 5, the inner radii are 7 and 0.
        band.AddPointB(context, at(a, -std::min(half, std::min(rx, ry))));
    }
    band.Paint(context);
    // The band meets the neighbouring strokes square; no join polygon spans it.
    context.ResetJoin();
    // A closed ellipse has no ends to cap. An open arc with a round pen gets a disc at its first
    // and last sample, with a radius of at least one pixel.
    if (!closed && pen.IsRoundPen()) {
        const int r = std::max(1, static_cast<int>(half));
        for (const POINT& end : {samples.front(), samples.back()}) {
            CRgn disc;
            if (disc.CreateEllipticRgn(end.x - r, end.y - r, end.x + r + 1, end.y + r + 1)) context.PaintPenRegion(&disc);
        }
    }
}
