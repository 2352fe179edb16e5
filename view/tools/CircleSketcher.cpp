/*
 * Tracks a circle from the pointer, draws it as feedback and adds the finished shape to the
 * document. The points live in m_pt, and m_nFixed tells Update, AdjustPoint and DrawFeedback
 * whether the second or the third point is moving. Begin must run first, since it puts the first
 * two points on the start and clears m_nFixed.
 */
#include "view/tools/CircleSketcher.h"

#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/FixedGeometry.h"
#include "shapes/VxCircle.h"
#include "shapes/Mapper.h"
#include "view/EditingContext.h"
#include "view/EditStep.h"
#include "view/tools/TrackingSite.h"
#include "view/MeasureFields.h"

void CCircleSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    m_pt[0] = *start;
    m_pt[1] = *start;
    m_nFixed = 0;
}

// In mode 2 the release that ends the drag fixes the second point and a press finishes; the other
// modes use the base's handling.
int CCircleSketcher::ClassifyMessage() {
    if (m_nMode == 2) {
        if (m_msg.message == WM_LBUTTONDOWN) return SketchFinish;
        if (m_msg.message == WM_LBUTTONUP) return SketchAddPoint;
    }
    return CSketcher::ClassifyMessage();
}

LongPoint CCircleSketcher::AdjustPoint(LongPoint point) {
    // With Shift the direction is held relative to the last fixed point: the first during the
    // drag, the second after it.
    if (IsKeyDown(VK_SHIFT)) ConstrainAngle45(point, m_nFixed == 0 ? m_pt[0] : m_pt[1]);
    return point;
}

void CCircleSketcher::AddPoint(const LongPoint* point) {
    if (m_nFixed >= 1) return;  // the three points are all placed
    ++m_nFixed;
    // The third point gets a place at once, so the feedback has something to draw before the next
    // move.
    m_pt[2] = *point;
}

void CCircleSketcher::Update(const LongPoint* point) {
    m_pt[m_nFixed == 0 ? 1 : 2] = *point;
    if (m_nMode == 2) return;
    const int32_t d = VectorLength({m_pt[1].x - m_pt[0].x, m_pt[1].y - m_pt[0].y});
    m_site->GetMeasureFields().Set(0, m_nMode == 0 ? 3 : 4, d);
}

void CCircleSketcher::DrawFeedback(CDC* pDC) {
    const CMapper& mapper = m_edit->GetMapper();
    const LongPoint& start = m_pt[0];
    const LongPoint& moving = m_pt[m_nFixed == 0 ? 1 : 2];
    const int32_t d = VectorLength({moving.x - start.x, moving.y - start.y});
    bool box = true;
    LongRect rect{};
    if (m_nMode == 0) {
        const LongPoint centre{start.x + ((m_pt[1].x - start.x) >> 1), start.y + ((m_pt[1].y - start.y) >> 1)};
        // Subtracting the halved value keeps the full width for an odd d: 5 gives 2 to the left
        // and 3 to the right.
        rect = {centre.x - (d >> 1), centre.y - (d >> 1), centre.x + d - (d >> 1), centre.y + d - (d >> 1)};
    } else if (m_nMode == 1) {
        rect = {start.x - d, start.y - d, start.x + d, start.y + d};
    } else {
        LongPoint centre;
        int32_t radius = 0;
        // No circle is drawn until the third point gives one; the construction line below still
        // shows.
        box = m_nFixed > 0 && CircleFromPoints(2, m_pt, centre, radius);
        if (box) rect = {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
    }
    if (box) {
        RECT device;
        mapper.DocToDeviceRect(&device, rect);
        pDC->Ellipse(&device);
    }
    // The construction line through the points given so far.
    POINT p;
    mapper.DocToDevicePoint(&p, start);
    pDC->MoveTo(p);
    mapper.DocToDevicePoint(&p, m_pt[1]);
    pDC->LineTo(p);
    if (m_nFixed > 0) {
        mapper.DocToDevicePoint(&p, m_pt[2]);
        pDC->LineTo(p);
    }
}

bool CCircleSketcher::Finish(CDC* pDC, const LongPoint* current) {
    CSketcher::Finish(pDC, current);
    // Refused before the edit step opens, so equal points create nothing.
    if (m_pt[0] == m_pt[1]) return false;
    if (m_nMode == 2) {
        // Without a third point, or with three points on one line, there is no circle.
        LongPoint centre;
        int32_t radius = 0;
        if (m_nFixed == 0 || !CircleFromPoints(2, m_pt, centre, radius)) return true;
    }
    CEditStep step(*m_edit, IDS_ACTION_CREATION);
    auto* shape = new CVxCircle(m_nMode);
    shape->SetVertex(0, m_pt[0]);
    shape->SetVertex(1, m_pt[1]);
    if (m_nMode == 2) shape->SetVertex(2, m_pt[2]);
    AddCreatedShape(shape);
    step.Commit();
    return true;
}
