#include "view/tools/TrackingFrame.h"

#include "shapes/GDIGuards.h"

#include <cstdint>

namespace {

// A focus rectangle inverts its dots, and inverted mid grey (the workspace around the page) is mid
// grey again: the frame would vanish there. Flipping the two upper bits moves every level by 64 or
// more and is still undone by a second XOR.
constexpr uint32_t kFrameDot = 0xC0C0C0;

struct FramePattern {
    BITMAPINFOHEADER header;
    uint32_t bits[8 * 8];
};

FramePattern MakeFramePattern() {
    FramePattern pattern{};
    pattern.header = {sizeof(BITMAPINFOHEADER), 8, -8, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) pattern.bits[y * 8 + x] = ((x + y) & 1) == 0 ? kFrameDot : 0;
    return pattern;
}

}  // namespace

void DrawTrackingFrame(CDC* pDC, const RECT& rect) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return;
    static const FramePattern pattern = MakeFramePattern();
    CBrush dots;
    if (!dots.CreateDIBPatternBrush(&pattern, DIB_RGB_COLORS)) return;
    CGDIObject<CBrush> selected(pDC, dots);
    const HDC hDC = pDC->m_hDC;
    // Each pixel of the edge once: top and bottom rows whole, the sides between them.
    ::PatBlt(hDC, rect.left, rect.top, width, 1, PATINVERT);
    if (height > 1) ::PatBlt(hDC, rect.left, rect.bottom - 1, width, 1, PATINVERT);
    if (height > 2) {
        ::PatBlt(hDC, rect.left, rect.top + 1, 1, height - 2, PATINVERT);
        if (width > 1) ::PatBlt(hDC, rect.right - 1, rect.top + 1, 1, height - 2, PATINVERT);
    }
}
