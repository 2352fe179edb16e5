#include "view/tools/ZoomInSketcher.h"

#include "view/KestraneView.h"

void CZoomInSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    CSize client;
    m_pView->GetClientSize(client);
    m_halfSize = {client.cx >> m_nShift, client.cy >> m_nShift};
    Update(start);
}

void CZoomInSketcher::Update(const LongPoint* point) {
    m_ptCursor = *point;
    POINT p;
    m_pView->GetMapper().DocToDevicePoint(&p, m_ptCursor);
    CRect r(p.x - m_halfSize.cx, p.y - m_halfSize.cy, p.x + m_halfSize.cx, p.y + m_halfSize.cy);
    CRect area;
    m_pView->GetDrawingArea(area);
    CPoint scroll;
    m_pView->GetScrollOffset(scroll);
    area.OffsetRect(scroll);
    // Past the right and bottom first, then past the left and top: a rectangle larger than the
    // drawing keeps its top-left corner on the drawing's.
    if (r.right > area.right) r.OffsetRect(area.right - r.right, 0);
    if (r.bottom > area.bottom) r.OffsetRect(0, area.bottom - r.bottom);
    if (r.left < area.left) r.OffsetRect(area.left - r.left, 0);
    if (r.top < area.top) r.OffsetRect(0, area.top - r.top);
    m_rect = r;
}

void CZoomInSketcher::DrawFeedback(CDC* pDC) { pDC->DrawFocusRect(&m_rect); }
