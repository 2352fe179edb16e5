/*
 * Turns pointer positions into the rectangles shown while a zoom is chosen, leaving the factor,
 * step count and rectangles in public members. Both tools work alike: Begin sets the starting
 * state, Update recomputes the rectangles from a document point and DrawFeedback draws them by
 * XOR. A drawn frame must therefore be removed before Update changes its rectangle. Sizes and
 * scrolling come from the site, the mapping and zoom state from the editing context.
 */
#include "view/tools/ZoomSketcher.h"

#include "document/Zoom.h"

#include "shapes/Mapper.h"
#include "view/EditingContext.h"
#include "view/ScrollingWindow.h"
#include "view/tools/TrackingSite.h"
#include "document/KestraneDoc.h"
#include "view/tools/TrackingFrame.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace {

// How many times a size fits into the client's; a zero size fits any number of times.
double Ratio(int client, int size) { return size != 0 ? static_cast<double>(client) / size : DBL_MAX; }

}  // namespace

// -- Zoom to a dragged rectangle ------------------------------------------------------------------

void CZoomSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    m_ptStart = *start;
    m_ptCurrent = *start;
    m_bDragged = 0;
}

double CZoomSketcher::ZoomFactor(const CKestraneDoc& drawing, int W, int H, int w, int h) {
    double factor = std::min(Ratio(W, w), Ratio(H, h));
    const double z = ZoomScale(drawing.GetZoomState());
    const double largest = Pow2(drawing.GetZoomState().m_maxZoomShift);
    // Covers a drag with no extent too: both ratios are then DBL_MAX, and the limit is returned
    // before the conversion to an integer below.
    if (factor * z > largest) return largest / z;
    const int32_t resolution = drawing.GetUnitsSettings().m_resolution;
    if (resolution != 28 && resolution != 72 && resolution != 86) return factor;
    // Only the leading bits of the new scale are kept, so the zoom lands on a scale step.
    const double e = resolution * z;
    // Sixteen fraction bits survive the conversion to an integer; halving until the value is 10 or
    // less then leaves 5 to 10 times a power of two. With resolution 72, z 1 and factor 1.6, 115.2
    // is cut to 7 * 16 = 112, giving 112 / 72. Cutting rounds down, so the dragged area still fits
    // the window.
    auto f = static_cast<int64_t>(std::llround(e * factor * 65536.0));
    int n = 0;
    while (f > 10) {
        f >>= 1;
        ++n;
    }
    return static_cast<double>(f << n) / 65536.0 / e;
}

// Counts the doublings both directions allow: ratios 4 and 30 give two steps, 1.6 and 30 none. The
// limit also ends the loop when both ratios are DBL_MAX.
int16_t CZoomSketcher::ZoomSteps(const CKestraneDoc& drawing, int W, int H, int w, int h) {
    double across = Ratio(W, w);
    double down = Ratio(H, h);
    int16_t steps = 0;
    while (across >= 2 && down >= 2 &&
           drawing.GetZoomState().m_zoomShift + steps < drawing.GetZoomState().m_maxZoomShift) {
        ++steps;
        across /= 2;
        down /= 2;
    }
    return steps;
}

void CZoomSketcher::Update(const LongPoint* point) {
    m_ptCurrent = *point;
    const CMapper& mapper = m_edit->GetMapper();
    POINT a;
    POINT b;
    mapper.DocToDevicePoint(&a, m_ptStart);
    mapper.DocToDevicePoint(&b, m_ptCurrent);
    // Both directions must stay within 5 pixels; a tall drag of no width still counts, and its
    // height alone sets the factor.
    if (std::abs(a.x - b.x) <= 5 && std::abs(a.y - b.y) <= 5) {
        m_bDragged = 0;
        return;
    }
    m_bDragged = 1;
    m_rcDragged = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    CSize client;
    m_site->GetScrolling().GetClientSize(client);
    const int w = m_rcDragged.right - m_rcDragged.left;
    const int h = m_rcDragged.bottom - m_rcDragged.top;
    const CKestraneDoc& drawing = *m_edit->GetDocument();
    m_dFactor = ZoomFactor(drawing, client.cx, client.cy, w, h);
    m_nZoomSteps = ZoomSteps(drawing, client.cx, client.cy, w, h);
    const auto width = static_cast<int>(client.cx / m_dFactor);
    const auto height = static_cast<int>(client.cy / m_dFactor);
    // The offset is negative when the result is wider than the drag: for 190 pixels in a 400 pixel
    // client at factor 2, the width is 200 and the left edge moves 5 outwards.
    m_rcResult.left = m_rcDragged.left + (w - width) / 2;
    m_rcResult.top = m_rcDragged.top + (h - height) / 2;
    m_rcResult.right = m_rcResult.left + width;
    m_rcResult.bottom = m_rcResult.top + height;
}

void CZoomSketcher::DrawFeedback(CDC* pDC) {
    // After a click the rectangles may still hold an earlier drag's values.
    if (m_bDragged == 0) return;
    DrawTrackingFrame(pDC, m_rcDragged);
    DrawTrackingFrame(pDC, m_rcResult);
}

// -- The area of a zoom-in step -----------------------------------------------------------------

void CZoomInSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    CSize client;
    m_site->GetScrolling().GetClientSize(client);
    // The half size must be known before Update uses it. Step 1 shifts by 2, so an 800 pixel
    // client gives 200 on each side of the pointer.
    m_halfSize = {client.cx >> m_nShift, client.cy >> m_nShift};
    Update(start);
}

void CZoomInSketcher::Update(const LongPoint* point) {
    m_ptCursor = *point;
    POINT c;
    m_edit->GetMapper().DocToDevicePoint(&c, m_ptCursor);
    m_rc = {c.x - m_halfSize.cx, c.y - m_halfSize.cy, c.x + m_halfSize.cx, c.y + m_halfSize.cy};
    CRect area;
    m_site->GetScrolling().GetDrawingArea(area);
    CPoint scroll;
    m_site->GetScrolling().GetScrollOffset(scroll);
    area.OffsetRect(scroll);
    // Moves opposite edges together, so clamping never changes the size.
    auto shift = [&](int dx, int dy) {
        m_rc.left += dx;
        m_rc.right += dx;
        m_rc.top += dy;
        m_rc.bottom += dy;
    };
    if (m_rc.right > area.right) shift(area.right - m_rc.right, 0);
    if (m_rc.bottom > area.bottom) shift(0, area.bottom - m_rc.bottom);
    // Left and top are corrected last so that they win when the rectangle is larger than the area.
    if (m_rc.left < area.left) shift(area.left - m_rc.left, 0);
    if (m_rc.top < area.top) shift(0, area.top - m_rc.top);
}

void CZoomInSketcher::DrawFeedback(CDC* pDC) { DrawTrackingFrame(pDC, m_rc); }
