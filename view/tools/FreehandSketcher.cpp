/*
 * Records a stroke into a fixed buffer and turns it into a polygon when the tool finishes.
 * ClassifyMessage decides whether a message adds a point or moves the last one, and Step carries
 * that out and repaints. The feedback pen inverts, so a segment is removed by drawing it again
 * with the coordinates it had; this dictates the order of drawing and updating in Step. When
 * Update takes a point up, it leaves the old position in m_ptErased for DrawLastSegment.
 */
#include "view/tools/FreehandSketcher.h"

#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/Mapper.h"
#include "view/EditingContext.h"
#include "view/EditStep.h"
#include "view/ScrollingWindow.h"
#include "view/tools/TrackingSite.h"
#include "document/KestraneDoc.h"

#include <cstdlib>

CFreehandSketcher::CFreehandSketcher(bool closed) : m_pts(new LongPoint[kCapacity]), m_bClosed(closed) {}

void CFreehandSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    m_bErased = false;
    m_nPoints = 0;
    // m_nPoints is an index, so a stroke with only its start has m_nPoints 0 and one valid entry.
    m_pts[0] = *start;
}

int CFreehandSketcher::ClassifyMessage() {
    // Every key, Escape included, counts as a move: the stroke ends only with the button.
    if (m_msg.message != WM_MOUSEMOVE && m_msg.message != WM_KEYDOWN) return CSketcher::ClassifyMessage();
    // With only the start recorded, an update would overwrite the start itself, so the first move
    // has to add a point.
    if (m_nPoints == 0) return SketchAddPoint;
    if (IsKeyDown(VK_SHIFT)) {
        m_bShiftMode = true;
        return SketchUpdate;
    }
    m_bShiftMode = false;
    // Alt keeps the last segment straight and moving with the pointer.
    return IsKeyDown(VK_MENU) ? SketchUpdate : SketchAddPoint;
}

void CFreehandSketcher::AddPoint(const LongPoint* point) {
    // At index 32000 the count stops, and later points overwrite the last slot instead of running
    // past the buffer.
    if (m_nPoints < kLastIndex) ++m_nPoints;
    m_pts[m_nPoints] = *point;
}

void CFreehandSketcher::Update(const LongPoint* point) {
    m_bErased = false;
    if (IsKeyDown(VK_SHIFT) && m_nPoints > 1) {
        int32_t reach = 0;
        // Five device pixels are converted to drawing units, so the catch distance looks the same
        // at each zoom.
        m_edit->GetMapper().DeviceToDocLength(&reach, 5);
        const LongPoint& previous = m_pts[m_nPoints - 1];
        if (std::abs(point->x - previous.x) <= reach && std::abs(point->y - previous.y) <= reach) {
            // Going back along the stroke takes its points up one by one.
            --m_nPoints;
            m_ptErased = m_pts[m_nPoints];
            m_bErased = true;
        }
    }
    m_pts[m_nPoints] = *point;
}

void CFreehandSketcher::DrawFeedback(CDC* pDC) {
    const CMapper& mapper = m_edit->GetMapper();
    POINT p;
    mapper.DocToDevicePoint(&p, m_pts[0]);
    pDC->MoveTo(p);
    for (int i = 1; i <= m_nPoints; ++i) {
        mapper.DocToDevicePoint(&p, m_pts[i]);
        pDC->LineTo(p);
    }
}

void CFreehandSketcher::DrawLastSegment(CDC* pDC) {
    const CMapper& mapper = m_edit->GetMapper();
    POINT p;
    // With points 0 to 5 and the pointer back near point 4, Update has made 4 the moving point.
    // The old segment 4-3 is still on screen: the first line removes it, the second draws 3 to the
    // new 4.
    if (m_bErased) {
        mapper.DocToDevicePoint(&p, m_ptErased);
        pDC->MoveTo(p);
        mapper.DocToDevicePoint(&p, m_pts[m_nPoints > 0 ? m_nPoints - 1 : 0]);
        pDC->LineTo(p);
        mapper.DocToDevicePoint(&p, m_pts[m_nPoints]);
        pDC->LineTo(p);
        // The next call has to remove the plain newest segment, so the flag serves for one
        // drawing.
        m_bErased = false;
        return;
    }
    mapper.DocToDevicePoint(&p, m_pts[m_nPoints > 0 ? m_nPoints - 1 : 0]);
    pDC->MoveTo(p);
    mapper.DocToDevicePoint(&p, m_pts[m_nPoints]);
    pDC->LineTo(p);
}

void CFreehandSketcher::Cancel(CDC* pDC, const LongPoint* current) {
    m_bShiftMode = false;
    CSketcher::Cancel(pDC, current);
}

bool CFreehandSketcher::Finish(CDC* pDC, const LongPoint* current) {
    m_bShiftMode = false;
    CSketcher::Finish(pDC, current);
    // The number of points is m_nPoints + 1; a closed shape needs three and an open one two.
    if (m_nPoints + 1 < (m_bClosed ? 3 : 2)) return false;
    CEditStep step(*m_edit, IDS_ACTION_CREATION);
    auto* polygon = new CVxPolygonShape(CVxPolygonShape::kFreehand, m_nPoints + 1, m_bClosed);
    for (int i = 0; i <= m_nPoints; ++i) polygon->SetVertex(i, m_pts[i]);
    CKestraneDoc* doc = m_edit->GetDocument();
    AddCreatedShape(polygon, doc->GetAttributes().m_pen, m_bClosed ? &doc->GetAttributes().m_fill : nullptr);
    step.Commit();
    return true;
}

void CFreehandSketcher::Step(CDC& dc, int code, const LongPoint& current, POINT client) {
    if (code == SketchIgnore) {
        FollowScroll(dc, client);
        return;
    }
    // Only an automatic scroll moves the whole stroke; a move costs one segment.
    const bool scrollComing = (m_nTrackFlags & TRACK_NOSCROLL) == 0 && m_site->GetScrolling().AutoScroll(client.x, client.y, false);
    // The stroke is erased before FollowScroll and redrawn after it, because the inverting pen
    // removes only what it meets at the same device positions.
    if (scrollComing) EraseFeedback(&dc);
    if (code == SketchUpdate) {
        // An update replaces the last point, so its segment is removed while the old coordinates
        // are still there. An added point leaves the earlier segment standing.
        if (!scrollComing) DrawLastSegment(&dc);
        Update(&current);
    } else {
        AddPoint(&current);
    }
    FollowScroll(dc, client);
    if (scrollComing)
        DrawFeedback(&dc);
    else
        DrawLastSegment(&dc);
}
