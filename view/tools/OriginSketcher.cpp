/*
 * Follows the pointer with one point and draws a dotted cross through it. Begin and Update keep
 * the latest point, and DrawFeedback maps it to device pixels to place both lines.
 */
#include "view/tools/OriginSketcher.h"

#include "shapes/Mapper.h"
#include "view/EditingContext.h"
#include "view/ScrollingWindow.h"
#include "view/tools/TrackingSite.h"

void COriginSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    Update(start);
}

void COriginSketcher::Update(const LongPoint* point) {
    if (point != nullptr) m_ptPick = *point;
}

void COriginSketcher::DrawFeedback(CDC* pDC) {
    if (m_site == nullptr) return;
    // The visible drawing in drawing pixels: the device point of the pick is in those too.
    CRect area;
    m_site->GetScrolling().GetDrawingArea(area);
    CPoint scroll;
    m_site->GetScrolling().GetScrollOffset(scroll);
    area.OffsetRect(scroll);
    POINT p{};
    m_edit->GetMapper().DocToDevicePoint(&p, m_ptPick);
    CPen dotted(PS_DOT, 0, RGB(0, 0, 0));
    CPen* old = pDC->SelectObject(&dotted);
    pDC->MoveTo(area.left, p.y);
    pDC->LineTo(area.right, p.y);
    pDC->MoveTo(p.x, area.top);
    pDC->LineTo(p.x, area.bottom);
    // The pen must leave the DC before dotted is destroyed at the end of this scope.
    pDC->SelectObject(old);
}
