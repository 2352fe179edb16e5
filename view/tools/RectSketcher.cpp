/*
 * Turns a drag into a rectangle, an ellipse or a rounded rectangle. Begin puts both ends at the
 * press point and Update moves the end, squares it under Shift and shows the sizes. The preview
 * and the finished shape are both worked out from those two points, so they agree. The derived
 * tools change the preview and the kind of shape made, while the shared Finish sets the corners,
 * adds the shape and commits the edit step.
 */
#include "view/tools/RectSketcher.h"

#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/VxEllipse.h"
#include "shapes/VxRndRectangle.h"
#include "shapes/Mapper.h"
#include "view/EditingContext.h"
#include "view/EditStep.h"
#include "view/tools/TrackingSite.h"
#include "view/MeasureFields.h"

#include <algorithm>
#include <cstdlib>

void CRectSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    m_ptStart = *start;
    m_ptEnd = *start;
}

LongPoint CRectSketcher::FirstCorner() const {
    if (m_nMode == 1) return m_ptStart;
    // The press point is the centre, so the far corner is the end mirrored through it: a press at
    // (50, 40) and an end at (60, 43) give (40, 37).
    return {2 * m_ptStart.x - m_ptEnd.x, 2 * m_ptStart.y - m_ptEnd.y};
}

void CRectSketcher::SquareEnd() {
    int32_t dx = m_ptEnd.x - m_ptStart.x;
    int32_t dy = m_ptEnd.y - m_ptStart.y;
    // The longer component takes the shorter one's length and keeps its own sign: (-10, 4) becomes
    // (-4, 4) and (3, -8) becomes (3, -3). If either component is zero, the box collapses onto the
    // press point.
    if (std::abs(dy) < std::abs(dx))
        dx = dx < 0 ? -std::abs(dy) : std::abs(dy);
    else
        dy = dy == 0 ? 0 : (dy < 0 ? -std::abs(dx) : std::abs(dx));
    m_ptEnd = {m_ptStart.x + dx, m_ptStart.y + dy};
}

void CRectSketcher::Update(const LongPoint* point) {
    m_ptEnd = *point;
    if (IsKeyDown(VK_SHIFT)) SquareEnd();
    // From the centre the box is twice the pointer's offset.
    const int shift = m_nMode == 0 ? 1 : 0;
    m_site->GetMeasureFields().Set(0, 1, std::abs(m_ptEnd.x - m_ptStart.x) << shift);
    m_site->GetMeasureFields().Set(1, 2, std::abs(m_ptEnd.y - m_ptStart.y) << shift);
}

void CRectSketcher::DrawFeedback(CDC* pDC) {
    const CMapper& mapper = m_edit->GetMapper();
    POINT a;
    POINT b;
    mapper.DocToDevicePoint(&a, FirstCorner());
    mapper.DocToDevicePoint(&b, m_ptEnd);
    // GDI leaves out the right and bottom edges of the rectangle it is given, hence the outer + 1
    // on the larger coordinates.
    pDC->Rectangle(std::min(a.x, b.x + 1), std::min(a.y, b.y + 1), std::max(a.x, b.x + 1) + 1,
                   std::max(a.y, b.y + 1) + 1);
}

CVxRectangle* CRectSketcher::MakeShape() { return new CVxRectangle(m_nMode); }

bool CRectSketcher::Finish(CDC* pDC, const LongPoint* current) {
    CSketcher::Finish(pDC, current);
    // Checked before the edit step opens, so a drag without extent leaves nothing to undo. A
    // straight drag squared by Shift also ends here.
    if (m_ptStart == m_ptEnd) return false;
    CEditStep step(*m_edit, IDS_ACTION_CREATION);
    CVxRectangle* shape = MakeShape();
    LongRect box = LongRect::FromPoints(FirstCorner(), m_ptEnd);
    // Puts the corners in order, so vertex 0 has the smallest x and y whichever way the drag went.
    box.Normalize();
    for (int i = 0; i < 4; ++i) shape->SetVertex(i, box.GetCorner(i));
    AddCreatedShape(shape);
    step.Commit();
    return true;
}

void CEllipticSketcher::DrawFeedback(CDC* pDC) {
    const CMapper& mapper = m_edit->GetMapper();
    POINT a;
    POINT b;
    mapper.DocToDevicePoint(&a, FirstCorner());
    mapper.DocToDevicePoint(&b, m_ptEnd);
    pDC->Ellipse(a.x, a.y, b.x, b.y);
}

CVxRectangle* CEllipticSketcher::MakeShape() { return new CVxEllipse(m_nMode); }

void CRndRectSketcher::Update(const LongPoint* point) {
    // The base call must come first, since it moves and squares the end measured below. It also
    // writes read-outs 0 and 1; field 1 is then replaced by a radius and the height moves to field
    // 2.
    CRectSketcher::Update(point);
    const int32_t w = std::abs(m_ptEnd.x - m_ptStart.x);
    const int32_t h = std::abs(m_ptEnd.y - m_ptStart.y);
    m_nCornerX = w >> 2;
    m_nCornerY = h >> 2;
    m_site->GetMeasureFields().Set(0, 1, w);
    m_site->GetMeasureFields().Set(2, 2, h);
    if (m_nCornerKind != 0) {
        // A box of 100 by 60 has quarters 25 and 15, so both radii become 15.
        m_nCornerX = m_nCornerY = std::min(m_nCornerX, m_nCornerY);
        m_site->GetMeasureFields().Set(1, 4, m_nCornerX);
    } else {
        m_site->GetMeasureFields().Set(1, 5, m_nCornerX);
        m_site->GetMeasureFields().Set(3, 6, m_nCornerY);
    }
}

void CRndRectSketcher::DrawFeedback(CDC* pDC) {
    const CMapper& mapper = m_edit->GetMapper();
    POINT a;
    POINT b;
    mapper.DocToDevicePoint(&a, m_ptStart);
    mapper.DocToDevicePoint(&b, m_ptEnd);
    // RoundRect takes the full width and height of the corner ellipse, which is twice the radius.
    const int32_t cornerX = 2 * m_nCornerX;
    const int32_t cornerY = 2 * m_nCornerY;
    pDC->RoundRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1,
                   mapper.DocToDeviceLength(&cornerX), mapper.DocToDeviceLength(&cornerY));
}

CVxRectangle* CRndRectSketcher::MakeShape() {
    auto* shape = new CVxRndRectangle(m_nCornerKind);
    shape->SetCornerRadii({m_nCornerX, m_nCornerY});
    return shape;
}
