/*
 * Stores, compares, serialises and paints colour gradients. Painting first turns the stops into a
 * blend running from 0 to 1, then fills either with a GDI+ linear brush or with a circle; the
 * circle goes to a GDI+ path gradient while it is small on the device and is computed pixel by
 * pixel when it is large. The HDC variants wrap the context in a temporary graphics object, so
 * GDI+ must have been started before they are called. Both readers gather a whole gradient in
 * locals and assign it only after the last read.
 */
#include "shapes/GradientPack.h"

#include <afxwin.h>

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

constexpr int kSwatchSize = 32;

// Stops as they are read, committed to a gradient only when the whole form was read.
struct StopList {
    std::vector<double> positions;
    std::vector<uint32_t> colors;

    // SetSize also shrinks, so stops the gradient held before do not survive behind the new ones.
    // Both arrays get the same length, as the readers add a position and a colour together.
    void AssignTo(CGradientPack& g) const {
        const INT_PTR n = static_cast<INT_PTR>(positions.size());
        g.m_positions.SetSize(n);
        g.m_colors.SetSize(n);
        for (INT_PTR i = 0; i < n; ++i) {
            g.m_positions[i] = positions[static_cast<size_t>(i)];
            g.m_colors[i] = colors[static_cast<size_t>(i)];
        }
    }
};

// Swaps red and blue, since a COLORREF keeps red in the low byte and GDI+ keeps blue there. For
// example 0x000000FF with alpha 128 gives 0x80FF0000; the high byte of the input is dropped.
ARGB ToArgb(uint32_t rgb, uint8_t alpha) {
    const uint32_t r = rgb & 0xFF;
    const uint32_t g = (rgb >> 8) & 0xFF;
    const uint32_t b = (rgb >> 16) & 0xFF;
    return (static_cast<uint32_t>(alpha) << 24) | (r << 16) | (g << 8) | b;
}

// CFile::Read answers a short count at the end of the file instead of raising, so the count is
// compared here. Without this a cut record would yield partly unset values.
void ReadExact(CFile& file, void* buffer, UINT count) {
    if (file.Read(buffer, count) != count) AfxThrowFileException(CFileException::endOfFile);
}

template <class T>
T ReadValue(CFile& file) {
    T v;
    ReadExact(file, &v, sizeof(v));
    return v;
}

// Owns a GDI+ graphics for one scope. The pointer stays null when creation fails, so users test it
// before drawing; copying is barred because two owners would delete the same graphics.
struct GraphicsOnDC {
    explicit GraphicsOnDC(HDC dc) { GdipCreateFromHDC(dc, &graphics); }
    ~GraphicsOnDC() {
        if (graphics != nullptr) GdipDeleteGraphics(graphics);
    }
    GraphicsOnDC(const GraphicsOnDC&) = delete;
    GraphicsOnDC& operator=(const GraphicsOnDC&) = delete;
    GpGraphics* graphics = nullptr;
};

// A radial gradient's circle at most this many device pixels across is handed to the system's
// drawing whole. The system builds and walks the whole circle, so a larger one (a huge shape
// zoomed in, a centre far off its shape) is computed here over the part that shows instead.
constexpr double kLargestSystemCircle = 4096.0;

// A gradient is smooth: the pixels computed for one paint are at most this many, stretched over
// what shows when that is larger (a page at printer resolution).
constexpr double kMostRadialPixels = double{1 << 22};

// Device pixels per world unit of the graphics (the larger of its two axes).
double DeviceScale(GpGraphics* graphics) {
    GpMatrix* matrix = nullptr;
    if (GdipCreateMatrix(&matrix) != Ok) return 1.0;
    REAL e[6] = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    if (GdipGetWorldTransform(graphics, matrix) == Ok) GdipGetMatrixElements(matrix, e);
    GdipDeleteMatrix(matrix);
    // The rows of the matrix are the images of the x and y unit vectors, and their lengths are the
    // scales, unaffected by rotation. Scaling by 2 across and 3 down gives 3. A zero or non-finite
    // result falls back to 1, because callers multiply by it to size things.
    const double scale = std::max(std::hypot(e[0], e[1]), std::hypot(e[2], e[3]));
    return std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
}

// The part of rect that shows through the graphics' clip and device, in world units; false for
// none.
bool ShownPart(GpGraphics* graphics, const RECT& rect, RECT& shown) {
    GpRect visible{};
    if (GdipGetVisibleClipBoundsI(graphics, &visible) != Ok || visible.Width <= 0 || visible.Height <= 0) return false;
    const RECT clip{visible.X, visible.Y, visible.X + visible.Width, visible.Y + visible.Height};
    return ::IntersectRect(&shown, &rect, &clip) != FALSE;
}

// A radial gradient's circle computed pixel by pixel over the part that shows, as the system's
// path gradient colours it: the blend's position is 0 on the rim and 1 at the centre, and
// nothing is painted outside the circle.
struct RadialPixels {
    double centreX;
    double centreY;
    double radius;
    const std::vector<uint32_t>& colors;
    const std::vector<float>& positions;

    // Finds the first stop at or past position and mixes it with the one before, channel by
    // channel. With stops at 0, 0.5 and 1, position 0.25 lies halfway between the first two
    // colours, so bytes 0 and 200 give 100. A position past the last stop takes the last colour.
    uint32_t ColorAt(double position) const {
        const size_t n = colors.size();
        for (size_t i = 1; i < n; ++i) {
            if (!(position <= positions[i])) continue;
            const double span = static_cast<double>(positions[i]) - positions[i - 1];
            // Two stops at the same position have no span to divide by; the later one's colour is
            // taken.
            const double f = span > 0.0 ? std::clamp((position - positions[i - 1]) / span, 0.0, 1.0) : 1.0;
            uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const double a = (colors[i - 1] >> shift) & 0xFF;
                const double b = (colors[i] >> shift) & 0xFF;
                out |= static_cast<uint32_t>(std::lround(a + (b - a) * f)) << shift;
            }
            return out;
        }
        return colors.back();
    }

    void Paint(GpGraphics* graphics, const RECT& rect) const {
        RECT shown{};
        if (radius <= 0.0 || !ShownPart(graphics, rect, shown)) return;
        const double shownW = static_cast<double>(shown.right) - shown.left;
        const double shownH = static_cast<double>(shown.bottom) - shown.top;
        double scale = DeviceScale(graphics);
        // Lowers the resolution when the visible area would need too many pixels. For 4096 by 4096
        // visible units at scale 1, the square root of 4194304 / 16777216 is 0.5, so 2048 by 2048
        // pixels are computed, each covering 2 units. The area is not zero here, since ShownPart
        // refuses an empty intersection.
        scale = std::min(scale, std::sqrt(kMostRadialPixels / (shownW * shownH)));
        const int width = std::max(1, static_cast<int>(std::ceil(shownW * scale)));
        const int height = std::max(1, static_cast<int>(std::ceil(shownH * scale)));
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
        const double stepX = shownW / width;
        const double stepY = shownH / height;
        for (int y = 0; y < height; ++y) {
            // The half step samples each pixel at its middle rather than at its top left corner.
            const double dy = shown.top + (y + 0.5) * stepY - centreY;
            uint32_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
            for (int x = 0; x < width; ++x) {
                const double dx = shown.left + (x + 0.5) * stepX - centreX;
                const double distance = std::hypot(dx, dy);
                // Zero is fully transparent, so what lies outside the circle keeps the background.
                // Distance 0 gives position 1, the last stop.
                row[x] = distance > radius ? 0 : ColorAt(1.0 - distance / radius);
            }
        }
        GpBitmap* image = nullptr;
        // GDI+ draws from this buffer without copying it, so pixels must stay alive and unresized
        // until the image is disposed of below.
        if (GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppARGB,
                                      reinterpret_cast<BYTE*>(pixels.data()), &image) != Ok) {
            return;
        }
        GraphicsState state = 0;
        GdipSaveGraphics(graphics, &state);
        // Nearest neighbour keeps the stretch from blending edge pixels with the transparency
        // around the image. The saved state is restored afterwards so that the caller's graphics
        // keeps its own mode.
        GdipSetInterpolationMode(graphics, InterpolationModeNearestNeighbor);
        GdipDrawImageRectI(graphics, image, shown.left, shown.top, shown.right - shown.left,
                           shown.bottom - shown.top);
        GdipRestoreGraphics(graphics, state);
        GdipDisposeImage(image);
    }
};

}  // namespace

// The members start from their defaults and are then assigned. CArray cannot be copied as a whole,
// which is why operator= goes element by element; a new field has to be added there and in
// operator== too.
CGradientPack::CGradientPack(const CGradientPack& other) {
    *this = other;
}

CGradientPack& CGradientPack::operator=(const CGradientPack& other) {
    if (this == &other) return *this;
    m_bRadial = other.m_bRadial;
    m_positions.SetSize(other.m_positions.GetSize());
    for (INT_PTR i = 0; i < other.m_positions.GetSize(); ++i) m_positions[i] = other.m_positions[i];
    m_colors.SetSize(other.m_colors.GetSize());
    for (INT_PTR i = 0; i < other.m_colors.GetSize(); ++i) m_colors[i] = other.m_colors[i];
    m_angle = other.m_angle;
    m_centerX = other.m_centerX;
    m_centerY = other.m_centerY;
    return *this;
}

// Compares exactly what is stored, with no tolerance. Two radial bytes of 1 and 2 differ although
// both paint as radial, and so do colours that differ only in the ignored high byte, or arrays
// with surplus entries beyond the stop count.
bool CGradientPack::operator==(const CGradientPack& other) const {
    if (this == &other) return true;
    if (m_bRadial != other.m_bRadial || m_angle != other.m_angle || m_centerX != other.m_centerX ||
        m_centerY != other.m_centerY)
        return false;
    if (m_positions.GetSize() != other.m_positions.GetSize() || m_colors.GetSize() != other.m_colors.GetSize())
        return false;
    for (INT_PTR i = 0; i < m_positions.GetSize(); ++i)
        if (m_positions[i] != other.m_positions[i]) return false;
    for (INT_PTR i = 0; i < m_colors.GetSize(); ++i)
        if (m_colors[i] != other.m_colors[i]) return false;
    return true;
}

void CGradientPack::Clear() {
    m_bRadial = 0;
    m_positions.RemoveAll();
    m_positions.FreeExtra();
    m_colors.RemoveAll();
    m_colors.FreeExtra();
    m_angle = 0.0;
    m_centerX = 0.0;
    m_centerY = 0.0;
}

int CGradientPack::GetStopCount() const {
    // Taking the shorter array keeps loops over the stops inside both, even when the public arrays
    // were given different lengths.
    return static_cast<int>(std::min(m_positions.GetSize(), m_colors.GetSize()));
}

// GDI+ wants a preset blend to begin at exactly 0 and end at exactly 1, so both ends are always
// added. Stops at 0.25 and 0.75 become 0, 0.25, 0.75 and 1, with the outer colours repeated. A
// first stop at 0 or a last one at 1 is skipped because the added end already stands for it. A
// single stop still gives at least two entries of one colour.
void CGradientPack::MakeBlend(uint8_t alpha, std::vector<uint32_t>& colors, std::vector<float>& positions) const {
    const int n = GetStopCount();
    if (n == 0) AfxThrowInvalidArgException();
    colors.clear();
    positions.clear();
    colors.push_back(ToArgb(m_colors[0], alpha));
    positions.push_back(0.0f);
    for (int i = 0; i < n; ++i) {
        if (i == 0 && m_positions[i] == 0.0) continue;
        if (i == n - 1 && m_positions[i] == 1.0) continue;
        colors.push_back(ToArgb(m_colors[i], alpha));
        positions.push_back(static_cast<float>(m_positions[i]));
    }
    colors.push_back(ToArgb(m_colors[n - 1], alpha));
    positions.push_back(1.0f);
}

void CGradientPack::Paint(GpGraphics* graphics, const RECT& rect, int opacity) const {
    if (m_bRadial != 0) {
        PaintRadial(graphics, rect, opacity);
    } else {
        PaintLinear(graphics, rect, m_angle, opacity);
    }
}

void CGradientPack::PaintLinear(GpGraphics* graphics, const RECT& rect, double angle, int opacity) const {
    std::vector<uint32_t> colors;
    std::vector<float> positions;
    MakeBlend(static_cast<uint8_t>(opacity & 0xFF), colors, positions);

    const int L = rect.left;
    const int T = rect.top;
    const int W = rect.right - rect.left;
    const int H = rect.bottom - rect.top;
    // Turns the clockwise angle from the top into a direction in 0 to 360, measured from the
    // right-hand side. The second fmod brings negative angles into range: 0 becomes 270 (up), 90
    // becomes 0 (right), and -90 becomes 180 (left).
    const double n = std::fmod(std::fmod(angle + 270.0, 360.0) + 360.0, 360.0);
    const double pi = 4.0 * std::atan(1.0);
    auto tanDeg = [pi](double deg) { return std::tan(deg * pi / 180.0); };

    // The line runs through the centre of the rectangle grown by one unit on every side; its
    // ends are the feet of the perpendiculars through the corners, so the end colours reach them.
    const double cx = (L - 1) + (W + 2) / 2.0;
    const double cy = (T - 1) + (H + 2) / 2.0;
    const double hw = (W + 2) / 2.0;
    const double hh = (H + 2) / 2.0;
    double dx = 0.0;
    double dy = 0.0;
    // For a horizontal line the perpendicular is vertical and has no finite slope, so both cases
    // are set directly. A rectangle of 100 by 50 at (0, 0) with angle 90 has its centre at (50,
    // 25) and dx 51: the line runs from (101, 25) to (-1, 25), the first stop on the right.
    if (n == 180.0) {
        dx = -hw;
    } else if (n == 0.0) {
        dx = hw;
    } else {
        const double t = tanDeg(n);
        double ex, ey, f;
        // Each quadrant takes the corner lying in the direction of the first stop. The different
        // offsets all give the tangent of the line turned by a right angle.
        if (n < 90.0) {
            ex = hw, ey = hh, f = tanDeg(n + 90.0);
        } else if (n < 180.0) {
            ex = -hw, ey = hh, f = tanDeg(n - 90.0);
        } else if (n <= 270.0) {
            ex = -hw, ey = -hh, f = tanDeg(n + 270.0);
        } else {
            ex = hw, ey = -hh, f = tanDeg(n - 270.0);
        }
        // With the centre as origin, the gradient line is y = t * x and the perpendicular through
        // the corner is y = ey + f * (x - ex). Equating them gives the x of the foot; the other
        // end is its mirror image through the centre.
        dx = (ey - ex * f) / (t - f);
        dy = dx * t;
    }
    const GpPoint start{static_cast<INT>(cx + dx), static_cast<INT>(cy + dy)};
    const GpPoint end{static_cast<INT>(cx - dx), static_cast<INT>(cy - dy)};

    GpLineGradient* brush = nullptr;
    if (GdipCreateLineBrushI(&start, &end, colors.front(), colors.back(), WrapModeTile, &brush) != Ok) return;
    GdipSetLinePresetBlend(brush, colors.data(), positions.data(), static_cast<INT>(colors.size()));
    // The fill covers the line's ends as well as rect. At a slant on a narrow, tall rectangle
    // those ends can lie well outside it, and no clip is set here, so the caller's clip has to
    // hold the paint in.
    const int left = std::min({L, start.X, end.X});
    const int top = std::min({T, start.Y, end.Y});
    const int right = std::max({left + W, start.X, end.X});
    const int bottom = std::max({top + H, start.Y, end.Y});
    GdipFillRectangleI(graphics, brush, left, top, right - left, bottom - top);
    GdipDeleteBrush(brush);
}

void CGradientPack::PaintRadial(GpGraphics* graphics, const RECT& rect, int opacity) const {
    std::vector<uint32_t> colors;
    std::vector<float> positions;
    MakeBlend(static_cast<uint8_t>(std::clamp(opacity, 0, 255)), colors, positions);

    // An offset of 0 is the middle of the rectangle and 0.5 its right or bottom edge. The limits
    // keep the circle's size in proportion to the rectangle.
    const double ox = std::clamp(m_centerX, -100.0, 100.0);
    const double oy = std::clamp(m_centerY, -100.0, 100.0);
    const double W = static_cast<double>(rect.right) - rect.left;
    const double H = static_cast<double>(rect.bottom) - rect.top;
    // The circle reaches the farthest corner and a twentieth beyond, so the rim colour shows there.
    const double R = std::sqrt(std::pow((std::fabs(ox) + 0.5) * W, 2) + std::pow((std::fabs(oy) + 0.5) * H, 2));
    // For a 100 by 100 rectangle at (0, 0) with no offset, R is about 70.71 and m is 3, so the
    // circle starts at about -23.71 and is about 147.42 across.
    const double m = std::floor(R / 20.0);
    const double leftEdge = (ox + 0.5) * W + (rect.left - R) - m;
    const double topEdge = (oy + 0.5) * H + (rect.top - R) - m;
    const double sideLength = 2.0 * m + 2.0 * R;
    // That circle of 147.42 goes to GDI+ at scale 1, but at scale 30 it would be some 4422 pixels
    // across and is computed instead. The negated test also sends a NaN size here, keeping it from
    // the integer casts below. Edges and side are truncated as those casts do, so that both routes
    // place the circle alike.
    if (!(sideLength * DeviceScale(graphics) <= kLargestSystemCircle)) {
        const double radius = std::trunc(sideLength) * 0.5;
        RadialPixels{std::trunc(leftEdge) + radius, std::trunc(topEdge) + radius, radius, colors, positions}.Paint(
            graphics, rect);
        return;
    }
    const int left = static_cast<int>(leftEdge);
    const int top = static_cast<int>(topEdge);
    const int side = static_cast<int>(sideLength);

    GpPath* path = nullptr;
    if (GdipCreatePath(FillModeAlternate, &path) != Ok) return;
    GdipAddPathEllipseI(path, left, top, side, side);
    GpPathGradient* brush = nullptr;
    if (GdipCreatePathGradientFromPath(path, &brush) == Ok) {
        GpPoint centre{static_cast<INT>(side * 0.5 + left), static_cast<INT>(side * 0.5 + top)};
        GdipSetPathGradientCenterPointI(brush, &centre);
        // The last stop is at the centre and the first on the rim, matching the positions
        // RadialPixels uses.
        GdipSetPathGradientCenterColor(brush, colors.back());
        INT surround = 1;
        GdipSetPathGradientSurroundColorsWithCount(brush, &colors.front(), &surround);
        GdipSetPathGradientPresetBlend(brush, colors.data(), positions.data(), static_cast<INT>(colors.size()));
        GraphicsState state = 0;
        GdipSaveGraphics(graphics, &state);
        // The circle is larger than rect on purpose, so the fill is cut to it. Intersecting keeps
        // the caller's clip in force, and the restore below removes only this addition.
        GdipSetClipRectI(graphics, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                         CombineModeIntersect);
        GdipFillEllipseI(graphics, brush, left, top, side, side);
        GdipRestoreGraphics(graphics, state);
        GdipDeleteBrush(brush);
    }
    GdipDeletePath(path);
}

void CGradientPack::PaintDC(HDC dc, const RECT& rect, int opacity) const {
    GraphicsOnDC g(dc);
    if (g.graphics != nullptr) Paint(g.graphics, rect, opacity);
}

// Paints linearly with the angle passed in, whatever m_bRadial and m_angle hold.
void CGradientPack::PaintLinearDC(HDC dc, const RECT& rect, double angle, int opacity) const {
    GraphicsOnDC g(dc);
    if (g.graphics != nullptr) PaintLinear(g.graphics, rect, angle, opacity);
}

HBITMAP CGradientPack::MakeBitmap(int opacity) const {
    if (GetStopCount() == 0) AfxThrowInvalidArgException();
    CDC dc;
    CBitmap bitmap;
    HDC screen = ::GetDC(nullptr);
    // If the bitmap cannot be made, the CDC still frees the context it took. The screen context is
    // released before the check so that raising does not leak it.
    const bool made = dc.Attach(::CreateCompatibleDC(screen)) &&
                      bitmap.Attach(::CreateCompatibleBitmap(screen, kSwatchSize, kSwatchSize));
    ::ReleaseDC(nullptr, screen);
    if (!made) AfxThrowResourceException();
    CBitmap* old = dc.SelectObject(&bitmap);
    const RECT rect{0, 0, kSwatchSize, kSwatchSize};
    dc.FillSolidRect(&rect, RGB(255, 255, 255));
    {
        // The inner block ends the graphics before the bitmap is selected out of the context it
        // draws on.
        GraphicsOnDC g(dc.GetSafeHdc());
        if (g.graphics != nullptr) Paint(g.graphics, rect, opacity);
    }
    dc.SelectObject(old);
    // Detach hands the handle to the caller; otherwise the CBitmap would delete it on return.
    return static_cast<HBITMAP>(bitmap.Detach());
}

void CGradientPack::WriteNative(CFile& file) const {
    const int32_t n = GetStopCount();
    // 1 byte of kind, 4 of count and three 8-byte values make 29; a stop adds 8 + 4. Two stops
    // give 53 bytes, none gives 29. Fields are copied bytewise because they sit at unaligned
    // offsets, the first position at 5.
    std::vector<uint8_t> record(29 + 12 * static_cast<size_t>(n));
    uint8_t* p = record.data();
    auto put = [&p](const void* v, size_t size) {
        std::memcpy(p, v, size);
        p += size;
    };
    put(&m_bRadial, 1);
    put(&n, 4);
    for (int i = 0; i < n; ++i) {
        const double position = m_positions[i];
        const uint32_t color = m_colors[i];
        put(&position, 8);
        put(&color, 4);
    }
    put(&m_angle, 8);
    put(&m_centerX, 8);
    put(&m_centerY, 8);
    file.Write(record.data(), static_cast<UINT>(record.size()));
}

void CGradientPack::ReadNative(CFile& file) {
    const uint8_t radial = ReadValue<uint8_t>(file);
    const int32_t n = ReadValue<int32_t>(file);
    if (n < 0) AfxThrowInvalidArgException();
    // Stops arrive one by one: a damaged count meets the end of the file, not the memory limit.
    StopList stops;
    for (int32_t i = 0; i < n; ++i) {
        stops.positions.push_back(ReadValue<double>(file));
        stops.colors.push_back(ReadValue<uint32_t>(file));
    }
    const double angle = ReadValue<double>(file);
    const double cx = ReadValue<double>(file);
    const double cy = ReadValue<double>(file);
    // The radial byte is kept as read, so writing the record again gives the same byte.
    m_bRadial = radial;
    stops.AssignTo(*this);
    m_angle = angle;
    m_centerX = cx;
    m_centerY = cy;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CGradientPack& gradient) {
    const int32_t n = gradient.GetStopCount();
    // Unlike the native record, the archive reduces the kind to 0 or 1. The order here has to
    // match operator>>, as the stream carries no field names.
    ar << static_cast<int32_t>(gradient.m_bRadial != 0 ? 1 : 0) << n;
    for (int i = 0; i < n; ++i) ar << gradient.m_positions[i] << gradient.m_colors[i];
    ar << gradient.m_angle << gradient.m_centerX << gradient.m_centerY;
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CGradientPack& gradient) {
    int32_t kind = 0;
    int32_t n = 0;
    ar >> kind >> n;
    if (n < 0) AfxThrowInvalidArgException();
    StopList stops;
    for (int32_t i = 0; i < n; ++i) {
        double position = 0.0;
        uint32_t color = 0;
        ar >> position >> color;
        stops.positions.push_back(position);
        stops.colors.push_back(color);
    }
    double angle = 0.0, cx = 0.0, cy = 0.0;
    ar >> angle >> cx >> cy;
    gradient.m_bRadial = kind != 0 ? 1 : 0;
    stops.AssignTo(gradient);
    gradient.m_angle = angle;
    gradient.m_centerX = cx;
    gradient.m_centerY = cy;
    return ar;
}

void WriteGradientTable(CFile& file, const CGradientPack* table, int count) {
    const int32_t n = count;
    file.Write(&n, sizeof(n));
    for (int i = 0; i < count; ++i) table[i].WriteNative(file);
}

int ReadGradientTable(CFile& file, CGradientPack* table, int capacity) {
    const int32_t n = ReadValue<int32_t>(file);
    if (n < 0) AfxThrowInvalidArgException();
    const int filled = std::min(n, capacity);
    for (int i = 0; i < filled; ++i) table[i].ReadNative(file);
    CGradientPack dropped;
    // Records vary in length with their stop count, so surplus ones must be parsed to get past
    // them. With 300 records and room for 256, 44 are dropped, the file stands after the whole
    // table, and 256 is returned. Entries from the returned count onwards are left as they were.
    for (int32_t i = filled; i < n; ++i) dropped.ReadNative(file);
    return filled;
}
