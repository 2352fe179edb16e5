// Opaque pen polygons painted straight into a DIB section's pixels.
#include "shapes/DrawingContextPixels.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

// Device coordinates beyond this are left to GDI (the edge steps stay well inside int).
constexpr int kMaxCoordinate = 1 << 20;
// Rows a polygon may span; longer ones are left to GDI, which clips them before stepping.
constexpr int kMaxRows = 8192;

// One non-horizontal edge, stepped one row at a time from its upper end: x moves by m or m1 as
// the error term d says.
struct Edge {
    int x = 0;
    int top = 0;     // first row covered
    int bottom = 0;  // first row not covered
    int m = 0;
    int m1 = 0;
    int incr1 = 0;
    int incr2 = 0;
    int d = 0;

    void Start(const POINT& upper, const POINT& lower) {
        x = upper.x;
        top = upper.y;
        bottom = lower.y;
        const int dy = lower.y - upper.y;
        const int dx = lower.x - upper.x;
        m = dx / dy;
        if (dx < 0) {
            m1 = m - 1;
            incr1 = -2 * dx + 2 * dy * m1;
            incr2 = -2 * dx + 2 * dy * m;
            d = 2 * m * dy - 2 * dx - 2 * dy;
        } else {
            m1 = m + 1;
            incr1 = 2 * dx - 2 * dy * m1;
            incr2 = 2 * dx - 2 * dy * m;
            d = -2 * m * dy + 2 * dx;
        }
    }

    void Step() {
        // Leftward edges take the larger step on a zero error, rightward ones do not.
        if (m1 > 0 ? d > 0 : d >= 0) {
            x += m1;
            d += incr1;
        } else {
            x += m;
            d += incr2;
        }
    }
};

// The rectangles of GDI's region CreateEllipticRgn(-r, -r, r + 1, r + 1), made once for each
// radius; null when GDI makes none.
const std::vector<RECT>* DiscRows(int r) {
    struct Disc {
        bool made = false;
        std::vector<RECT> rows;
    };
    thread_local std::array<Disc, CPolygonPixels::kMaxDiscRadius + 1> t_discs;
    Disc& disc = t_discs[static_cast<size_t>(r)];
    if (!disc.made) {
        HRGN region = ::CreateEllipticRgn(-r, -r, r + 1, r + 1);
        if (region == nullptr) return nullptr;
        const DWORD size = ::GetRegionData(region, 0, nullptr);
        std::vector<BYTE> data(size);
        const bool read = size >= sizeof(RGNDATAHEADER) &&
                          ::GetRegionData(region, size, reinterpret_cast<RGNDATA*>(data.data())) == size;
        ::DeleteObject(region);
        if (!read) return nullptr;
        const auto* header = reinterpret_cast<const RGNDATA*>(data.data());
        const auto* rects = reinterpret_cast<const RECT*>(header->Buffer);
        disc.rows.assign(rects, rects + header->rdh.nCount);
        disc.made = true;
    }
    return &disc.rows;
}

// The stroking operation's pixels, and the DC last looked at (found or not).
struct StrokePixels {
    CPolygonPixels pixels;
    HDC looked = nullptr;
};
thread_local StrokePixels t_stroke;

// Whether the section's first row in memory is its top row. The section's header does not tell
// (its height reads positive either way), so the first pixel in memory is set to two values in
// turn and read back through the device as its top left pixel, unclipped; then it is put back.
bool StoresTopRowFirst(HDC dc, uint32_t* bits) {
    const int saved = ::SaveDC(dc);
    if (saved == 0) return false;
    ::SelectClipRgn(dc, nullptr);
    POINT corner{0, 0};
    ::DPtoLP(dc, &corner, 1);
    const uint32_t kept = bits[0];
    bool top = true;
    for (const uint32_t probe : {0x000001u, 0x000002u}) {
        bits[0] = probe;
        top = top && ::GetPixel(dc, corner.x, corner.y) == RGB(0, 0, probe);
    }
    bits[0] = kept;
    ::RestoreDC(dc, saved);
    return top;
}

}  // namespace

bool CPolygonPixels::Bind(HDC dc) {
    m_dc = nullptr;
    if (dc == nullptr || ::GetObjectType(dc) != OBJ_MEMDC) return false;
    if (::GetMapMode(dc) != MM_TEXT || ::GetGraphicsMode(dc) != GM_COMPATIBLE || ::GetLayout(dc) != 0) return false;
    HGDIOBJ bitmap = ::GetCurrentObject(dc, OBJ_BITMAP);
    if (bitmap == nullptr) return false;
    if (bitmap != m_bitmap) {
        m_bitmap = nullptr;
        DIBSECTION section{};
        if (::GetObject(bitmap, sizeof section, &section) != static_cast<int>(sizeof section)) return false;
        // Bit fields may order the channels otherwise.
        const int bitCount = section.dsBmih.biBitCount;
        if (section.dsBm.bmBits == nullptr || (bitCount != 32 && bitCount != 24) ||
            section.dsBmih.biCompression != BI_RGB || section.dsBm.bmWidth <= 0 || section.dsBm.bmHeight <= 0)
            return false;
        m_width = section.dsBm.bmWidth;
        m_height = section.dsBm.bmHeight;
        m_bytesPerPixel = bitCount / 8;
        const ptrdiff_t rowBytes = section.dsBm.bmWidthBytes;
        auto* bits = static_cast<uint8_t*>(section.dsBm.bmBits);
        if (StoresTopRowFirst(dc, static_cast<uint32_t*>(section.dsBm.bmBits))) {
            m_firstRow = bits;
            m_stride = rowBytes;
        } else {
            m_firstRow = bits + rowBytes * (m_height - 1);
            m_stride = -rowBytes;
        }
        m_bitmap = bitmap;
    }
    RECT box{};
    const int kind = ::GetClipBox(dc, &box);
    if (kind != SIMPLEREGION && kind != NULLREGION) return false;
    POINT viewport{};
    POINT window{};
    ::GetViewportOrgEx(dc, &viewport);
    ::GetWindowOrgEx(dc, &window);
    m_origin = {viewport.x - window.x, viewport.y - window.y};
    if (kind == NULLREGION) {
        m_clip = {0, 0, 0, 0};
    } else {
        m_clip = {std::max<LONG>(0, box.left + m_origin.x), std::max<LONG>(0, box.top + m_origin.y),
                  std::min<LONG>(m_width, box.right + m_origin.x), std::min<LONG>(m_height, box.bottom + m_origin.y)};
    }
    // GDI finishes each drawing call before it returns (it batches nothing here), so what it drew
    // before is in the pixels without a flush.
    m_dc = dc;
    return true;
}

bool CPolygonPixels::Fill(const POINT* points, int count, COLORREF rgb) const {
    if (m_dc == nullptr || count > kMaxPoints || (rgb >> 24) != 0) return false;
    if (count < 3) return true;  // no area
    POINT device[kMaxPoints];
    int top = 0;
    int bottom = 0;
    for (int i = 0; i < count; ++i) {
        device[i] = {points[i].x + m_origin.x, points[i].y + m_origin.y};
        if (std::abs(device[i].x) > kMaxCoordinate || std::abs(device[i].y) > kMaxCoordinate) return false;
        top = i == 0 ? device[i].y : std::min<int>(top, device[i].y);
        bottom = i == 0 ? device[i].y : std::max<int>(bottom, device[i].y);
    }
    if (bottom <= m_clip.top || top >= m_clip.bottom || m_clip.left >= m_clip.right) return true;
    if (bottom - top > kMaxRows) return false;

    // Every edge, the closing one first, as the device walks them; horizontal ones cover no row.
    Edge edges[kMaxPoints];
    bool downward[kMaxPoints];
    int edgeCount = 0;
    for (int i = 0; i < count; ++i) {
        const POINT& a = device[i == 0 ? count - 1 : i - 1];
        const POINT& b = device[i];
        if (a.y == b.y) continue;
        downward[edgeCount] = a.y < b.y;
        edges[edgeCount++].Start(a.y < b.y ? a : b, a.y < b.y ? b : a);
    }

    const uint32_t pixel = (static_cast<uint32_t>(GetRValue(rgb)) << 16) |
                           (static_cast<uint32_t>(GetGValue(rgb)) << 8) | GetBValue(rgb);
    const int last = std::min<int>(bottom, m_clip.bottom);

    // An outline that goes down once and up once (a triangle, a stroke's quad, any convex
    // polygon) has one edge of each way on every row: the two crossings are found by walking the
    // two chains side by side, without looking at the other edges.
    int turns = 0;
    int firstDown = -1;
    for (int e = 0; e < edgeCount; ++e) {
        const int previous = e == 0 ? edgeCount - 1 : e - 1;
        if (downward[e] != downward[previous]) {
            ++turns;
            if (downward[e]) firstDown = e;
        }
    }
    if (turns == 2) {
        int down[kMaxPoints];
        int up[kMaxPoints];
        int downCount = 0;
        int upCount = 0;
        for (int k = 0; k < edgeCount; ++k) {
            const int e = (firstDown + k) % edgeCount;
            if (downward[e])
                down[downCount++] = e;
            else
                up[upCount++] = e;
        }
        std::reverse(up, up + upCount);  // walked upwards: from the top down, the other way round
        int d = 0;
        int u = 0;
        for (int y = top; y < last; ++y) {
            while (y >= edges[down[d]].bottom) ++d;
            while (y >= edges[up[u]].bottom) ++u;
            Edge& a = edges[down[d]];
            Edge& b = edges[up[u]];
            if (y >= m_clip.top) {
                const int left = std::max<int>(std::min(a.x, b.x), m_clip.left);
                const int right = std::min<int>(std::max(a.x, b.x), m_clip.right);
                if (left < right) FillRun(y, left, right, pixel);
            }
            a.Step();
            b.Step();
        }
        return true;
    }

    for (int y = top; y < last; ++y) {
        int crossings[kMaxPoints];
        int n = 0;
        for (int e = 0; e < edgeCount; ++e) {
            if (y < edges[e].top || y >= edges[e].bottom) continue;
            const int x = edges[e].x;
            int k = n++;
            for (; k > 0 && crossings[k - 1] > x; --k) crossings[k] = crossings[k - 1];
            crossings[k] = x;
        }
        if (y >= m_clip.top) {
            for (int k = 0; k + 1 < n; k += 2) {
                const int left = std::max<int>(crossings[k], m_clip.left);
                const int right = std::min<int>(crossings[k + 1], m_clip.right);
                if (left < right) FillRun(y, left, right, pixel);
            }
        }
        for (int e = 0; e < edgeCount; ++e)
            if (y >= edges[e].top && y < edges[e].bottom) edges[e].Step();
    }
    return true;
}

void CPolygonPixels::FillRun(int y, int left, int right, uint32_t pixel) const {
    uint8_t* row = m_firstRow + m_stride * y;
    if (m_bytesPerPixel == 4) {
        auto* pixels = reinterpret_cast<uint32_t*>(row);
        std::fill(pixels + left, pixels + right, pixel);
        return;
    }
    const auto blue = static_cast<uint8_t>(pixel);
    const auto green = static_cast<uint8_t>(pixel >> 8);
    const auto red = static_cast<uint8_t>(pixel >> 16);
    for (uint8_t* p = row + 3 * left; p < row + 3 * right; p += 3) {
        p[0] = blue;
        p[1] = green;
        p[2] = red;
    }
}

bool CPolygonPixels::FillDisc(const POINT& centre, int r, COLORREF rgb) const {
    if (m_dc == nullptr || r < 0 || r > kMaxDiscRadius || (rgb >> 24) != 0) return false;
    const POINT c{centre.x + m_origin.x, centre.y + m_origin.y};
    if (std::abs(c.x) > kMaxCoordinate || std::abs(c.y) > kMaxCoordinate) return false;
    const std::vector<RECT>* rows = DiscRows(r);
    if (rows == nullptr) return false;
    const uint32_t pixel = (static_cast<uint32_t>(GetRValue(rgb)) << 16) |
                           (static_cast<uint32_t>(GetGValue(rgb)) << 8) | GetBValue(rgb);
    for (const RECT& band : *rows) {
        const int left = std::max<int>(band.left + c.x, m_clip.left);
        const int right = std::min<int>(band.right + c.x, m_clip.right);
        if (left >= right) continue;
        const int top = std::max<int>(band.top + c.y, m_clip.top);
        const int bottom = std::min<int>(band.bottom + c.y, m_clip.bottom);
        for (int y = top; y < bottom; ++y) FillRun(y, left, right, pixel);
    }
    return true;
}

bool FillStrokePolygon(HDC dc, const POINT* points, int count, COLORREF rgb) {
    if (t_stroke.looked != dc) {
        t_stroke.looked = dc;
        t_stroke.pixels.Bind(dc);
    }
    return t_stroke.pixels.GetBoundDC() == dc && t_stroke.pixels.Fill(points, count, rgb);
}

bool FillStrokeDisc(HDC dc, const POINT& centre, int r, COLORREF rgb) {
    if (t_stroke.looked != dc) {
        t_stroke.looked = dc;
        t_stroke.pixels.Bind(dc);
    }
    return t_stroke.pixels.GetBoundDC() == dc && t_stroke.pixels.FillDisc(centre, r, rgb);
}

void ForgetStrokePolygonPixels() {
    t_stroke.looked = nullptr;
    t_stroke.pixels.Unbind();
}
