// Drawing size, zoom and the conversions between 16.16 drawing values and display pixels.
// Every conversion of the views, rulers, mapper and image writers comes through here, so that
// all of them round the same way.
#include "document/KestraneDoc.h"

#include "document/Zoom.h"

#include <algorithm>
#include <cmath>

namespace {

// The pages an edge at 16.16 position edge needs, the display's limit kept.
int32_t PageCountFor(int32_t edge, int32_t pageSize) {
    // With 612-point pages an edge at 700 needs 700 / 612 + 1 = 2 pages; an edge exactly on a page
    // boundary gets the following page as well. pageSize must not be 0, which the callers check.
    return std::min(RoundToPoints(edge), static_cast<int32_t>(PageSetup::kMaxDisplayPoints)) / pageSize + 1;
}

}  // namespace

// Without fix this only answers whether the shapes lie inside the pages. With fix it adjusts the
// page counts to the right and bottom and returns TRUE, even if shapes reach left of or above the
// origin, which page counts cannot cure.
BOOL CKestraneDoc::FitDrawingToShapes(BOOL fix) {
    LongRect extent;
    GetDrawingExtent(extent, TRUE);
    // Held in 64 bits because 32768 points times 65536 already exceeds a 32-bit value.
    const int64_t width = int64_t{m_page.m_pageCount.cx} * m_page.m_pageSize.cx;
    const int64_t height = int64_t{m_page.m_pageCount.cy} * m_page.m_pageSize.cy;
    const bool beyondRight = extent.right > width * 65536;
    const bool beyondBottom = extent.bottom > height * 65536;
    if (!fix) return !(extent.left < 0 || extent.top < 0 || beyondRight || beyondBottom);
    const SIZE before = m_page.m_pageCount;
    if (beyondRight && m_page.m_pageSize.cx > 0)
        m_page.m_pageCount.cx = PageCountFor(extent.right, m_page.m_pageSize.cx);
    if (beyondBottom && m_page.m_pageSize.cy > 0)
        m_page.m_pageCount.cy = PageCountFor(extent.bottom, m_page.m_pageSize.cy);
    if (m_page.m_pageCount.cx != before.cx || m_page.m_pageCount.cy != before.cy) {
        UpdateZoomLimit();
        UpdateAllViews(nullptr, kHintDrawingSize, nullptr);
        SetModifiedFlag(TRUE);
    }
    return TRUE;
}

void CKestraneDoc::FitDrawingToRect(const LongRect& r) {
    const SIZE before = m_page.m_pageCount;
    if (m_page.m_pageSize.cx > 0 && r.right > int64_t{m_page.m_pageCount.cx} * m_page.m_pageSize.cx * 65536) {
        m_page.m_pageCount.cx = PageCountFor(r.right, m_page.m_pageSize.cx);
    }
    if (m_page.m_pageSize.cy > 0 && r.bottom > int64_t{m_page.m_pageCount.cy} * m_page.m_pageSize.cy * 65536) {
        m_page.m_pageCount.cy = PageCountFor(r.bottom, m_page.m_pageSize.cy);
    }
    if (m_page.m_pageCount.cx != before.cx || m_page.m_pageCount.cy != before.cy) {
        UpdateZoomLimit();
        UpdateAllViews(nullptr, kHintDrawingSize, nullptr);
        SetModifiedFlag(TRUE);
    }
}

void CKestraneDoc::OnDrawingSizeChanged() {
    UpdateFrameCounts();
    UpdateZoomLimit();
    UpdateAllViews(nullptr, kHintAttributes, nullptr);
    SetModifiedFlag(TRUE);
}

// A factor of 0.0 means the zoom is exactly 2^shift. If ZoomScale gives 1 at shift 0, x = 2 with
// step 1 yields f = 2 = Pow2(1), stored as shift 1, factor 0.0; x = 1.5 with step 0 keeps the
// factor 1.5.
void CKestraneDoc::SetZoom(double x, int step, int scrollX, int scrollY) {
    const int32_t oldShift = m_zoom.m_zoomShift;
    const double oldFactor = m_zoom.m_zoomFactor;
    double f = ZoomScale(m_zoom) * x;
    int32_t s = m_zoom.m_zoomShift + step;
    if (f == Pow2(s)) f = 0.0;
    if (s > m_zoom.m_maxZoomShift || f > Pow2(m_zoom.m_maxZoomShift)) {
        s = m_zoom.m_maxZoomShift;
        // The test for 0.0 is needed because that marks an exact power of two, not a tiny zoom.
        f = 0.0;
    } else if (s < ZoomState::kMinZoomShift || (f != 0.0 && f < 0.125)) {
        s = ZoomState::kMinZoomShift;
        f = 0.0;
    }
    // Returning here keeps the remembered previous zoom and scroll position from being overwritten
    // by a zoom that changes nothing.
    if (s == oldShift && f == oldFactor) return;
    m_zoom.m_zoomShift = s;
    m_zoom.m_zoomFactor = f;
    m_zoom.m_prevZoomShift = oldShift;
    m_zoom.m_prevZoomFactor = oldFactor;
    m_zoom.m_prevScrollPos = {scrollX, scrollY};
    UpdateAllViews(nullptr, kHintZoom, nullptr);
    SetModifiedFlag(TRUE);
}

void CKestraneDoc::UpdateZoomLimit() {
    // The longer side decides. Each doubling of it costs one shift, so below 16384 points the side
    // zoomed to the limit stays under 32768: 1023 at shift 5 gives 32736.
    const int64_t a = std::max(int64_t{m_page.m_pageCount.cx} * m_page.m_pageSize.cx,
                               int64_t{m_page.m_pageCount.cy} * m_page.m_pageSize.cy);
    int32_t limit = 0;
    if (a < 1024) {
        limit = 5;
    } else if (a < 2048) {
        limit = 4;
    } else if (a < 4096) {
        limit = 3;
    } else if (a < 8192) {
        limit = 2;
    } else if (a < 16384) {
        limit = 1;
    }
    m_zoom.m_maxZoomShift = limit;
    if (m_zoom.m_zoomShift > limit) {
        m_zoom.m_zoomShift = limit;
        m_zoom.m_prevZoomShift = limit;
        UpdateAllViews(nullptr, kHintZoom, nullptr);
    }
}

// Takes the tighter of the two directions. An extent reaching 398 by 198 points in 800 by 600
// gives 800 / 400 = 2 and 600 / 200 = 3, so 2; the added 2 leaves a small margin.
double CKestraneDoc::GetFitZoom(int w, int h) const {
    LongRect extent;
    GetDrawingExtent(extent, TRUE);
    const int16_t right = static_cast<int16_t>((int64_t{extent.right} + 0x8000) >> 16);
    const int16_t bottom = static_cast<int16_t>((int64_t{extent.bottom} + 0x8000) >> 16);
    return std::min(static_cast<double>(w) / (right + 2), static_cast<double>(h) / (bottom + 2));
}
