/*
 * Follows the pointer while an arc, or a concentric copy of an arc or circle, is drawn, and adds
 * the finished shape inside a CEditStep. ClassifyMessage turns a window message into an action;
 * Begin and Update (and AddPoint for the arc tool) keep the points that DrawFeedback and Finish
 * read. The arc tool takes its first points from a press, drag and release and its end from a
 * click, with m_nFixed telling the two phases apart. The offset tools take the centre from the
 * source shape in Begin and set a snap mode that Finish or Cancel must clear, so the source has to
 * live until then.
 */
#include "view/tools/ArcSketcher.h"

#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/FixedGeometry.h"
#include "shapes/VxArcShape.h"
#include "shapes/VxCircle.h"
#include "shapes/Mapper.h"
#include "view/EditingContext.h"
#include "view/EditStep.h"
#include "view/tools/TrackingSite.h"
#include "document/KestraneDoc.h"
#include "view/ToolPrompt.h"
#include "view/MeasureFields.h"
#include "view/Snapper.h"
#include "view/tools/FeedbackDrawing.h"

#include <cstdlib>

namespace {

LongPoint Minus(const LongPoint& a, const LongPoint& b) { return {a.x - b.x, a.y - b.y}; }

// Angles are 16.16 degrees that grow counter-clockwise on the screen: a point straight above the
// centre is at 90 << 16.
int32_t AngleFrom(const LongPoint& centre, const LongPoint& p) { return VectorAngle(Minus(p, centre)); }

// Draws the counter-clockwise arc of the box from a to b (device points of drawing points).
void DrawArc(CDC* pDC, const CMapper& mapper, const LongRect& box, const LongPoint& a, const LongPoint& b) {
    RECT r;
    mapper.DocToDeviceRect(&r, box);
    POINT pa;
    POINT pb;
    mapper.DocToDevicePoint(&pa, a);
    mapper.DocToDevicePoint(&pb, b);
    const int old = pDC->SetArcDirection(AD_COUNTERCLOCKWISE);
    // GDI takes pa and pb only as directions from the middle of the box, so they need not lie on
    // the ellipse. The raw pointer positions of mode 1 can therefore be passed as they are.
    pDC->Arc(&r, pa, pb);
    pDC->SetArcDirection(old);
}

LongRect BoxAbout(const LongPoint& c, int32_t rx, int32_t ry) { return {c.x - rx, c.y - ry, c.x + rx, c.y + ry}; }

}  // namespace

// -- Arc ------------------------------------------------------------------------------------------

void CArcSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    // m_pt[2] is left alone: AddPoint gives it a value before the second phase reads it.
    m_pt[0] = m_pt[1] = m_pt[3] = *start;
    m_nFixed = 0;
    m_nDirection = kArcCounterClockwise;
    m_bRoundRadius = !IsKeyDown(VK_CONTROL);
}

// The release that ends the first drag fixes the start. It cancels instead if the pointer never
// left the press, or if the ellipse's corner is still on its centre. The next button press is the
// finishing click.
int CArcSketcher::ClassifyMessage() {
    switch (m_msg.message) {
    case WM_LBUTTONDOWN:
        return SketchFinish;
    case WM_LBUTTONUP:
        if (m_nFixed > 0) return SketchAddPoint;
        if (PointsEqual(m_pt[0], m_pt[1]) || (m_nMode == 1 && PointsEqual(m_pt[0], m_pt[3]))) return SketchCancel;
        return SketchAddPoint;
    default:
        return CSketcher::ClassifyMessage();
    }
}

LongPoint CArcSketcher::AdjustPoint(LongPoint point) {
    // Shift holds the ellipse's corner in this phase (see Update), so it must not constrain the
    // angle as well.
    if (m_nMode == 1 && m_nFixed == 0) return point;
    // A three-point arc measures the angle from the point fixed last, the other modes from the
    // centre.
    const LongPoint& anchor = m_nMode == 2 ? m_pt[m_nFixed] : m_pt[0];
    m_edit->GetDocument()->GetUnitsSettings().SnapAngle(point, anchor, IsKeyDown(VK_SHIFT));
    return point;
}

// Keeps m_pt[1] as the last Update left it and starts m_pt[2] at the release point. The measure
// fields are cleared because the second phase shows other quantities in them. The release after
// the finishing click also classifies as an added point, and the early return makes it harmless.
void CArcSketcher::AddPoint(const LongPoint* point) {
    if (m_nFixed >= 1) return;  // the end is fixed by the finishing click
    ++m_nFixed;
    m_pt[m_nFixed + 1] = *point;
    m_site->GetMeasureFields().Clear();
}

// Gives the length to show and draw without moving m_pt[1]; Finish does the lasting snap on the
// point itself.
int32_t CArcSketcher::Radius() const {
    int32_t r = VectorLength(Minus(m_pt[1], m_pt[0]));
    if (m_bRoundRadius && m_nMode == 0) m_site->GetSnapper().RoundToGrid(r);
    return r;
}

void CArcSketcher::Update(const LongPoint* point) {
    if (m_nFixed == 0) {
        // The corner takes the point of the previous update before m_pt[1] is overwritten. With
        // Shift down the corner stays, and only the start goes on following the pointer round the
        // ellipse.
        if (m_nMode == 1 && !IsKeyDown(VK_SHIFT)) m_pt[3] = m_pt[1];
        m_pt[1] = *point;
        // Read only in the first phase, so the state of Ctrl at the last move before the release
        // decides the rounding in Finish.
        m_bRoundRadius = !IsKeyDown(VK_CONTROL);
        if (m_nMode == 0) {
            m_site->GetMeasureFields().Set(0, 4, Radius());
            m_site->GetMeasureFields().Set(1, -1, AngleFrom(m_pt[0], m_pt[1]));
        } else if (m_nMode == 1) {
            m_site->GetMeasureFields().Set(0, 1, std::abs(m_pt[3].x - m_pt[0].x));
            m_site->GetMeasureFields().Set(1, 2, std::abs(m_pt[3].y - m_pt[0].y));
            m_site->GetMeasureFields().Set(2, -1, AngleFrom(m_pt[0], m_pt[1]));
        }
        return;
    }
    if (m_nMode == 2) {
        // The side of the chord on which the middle point lies gives the direction. For (0, 0),
        // (10, 10), (20, 0) the middle is at 315 degrees and the end at 0, so through is 315, not
        // below a half turn, and the arc runs counter-clockwise.
        const int32_t through = NormalizeAngle(AngleFrom(m_pt[0], m_pt[1]) - AngleFrom(m_pt[0], *point));
        m_nDirection = through < kHalfTurn ? kArcClockwise : kArcCounterClockwise;
        m_pt[2] = *point;
        LongPoint centre;
        int32_t radius = 0;
        if (CircleFromPoints(CVxCircle::kThreePoints, m_pt, centre, radius)) {
            int32_t sweep = NormalizeAngle(AngleFrom(centre, m_pt[2]) - AngleFrom(centre, m_pt[0]));
            if (m_nDirection == kArcClockwise) sweep = NormalizeAngle(kFullTurn - sweep);
            m_site->GetMeasureFields().Set(0, -1, sweep);
        }
        return;
    }
    // The direction follows the way the pointer went round the start.
    const int32_t a0 = AngleFrom(m_pt[0], m_pt[1]);
    // Both angles are measured from the start, before m_pt[2] is overwritten with the new point.
    // Only a step across the start changes the direction: 350 to 10 degrees makes it
    // counter-clockwise, 5 to 355 clockwise. A step such as 100 to 300 leaves it as it was.
    const int32_t before = NormalizeAngle(AngleFrom(m_pt[0], m_pt[2]) - a0);
    const int32_t after = NormalizeAngle(AngleFrom(m_pt[0], *point) - a0);
    if (before > kThreeQuarterTurn && after < kQuarterTurn) m_nDirection = kArcCounterClockwise;
    if (before < kQuarterTurn && after > kThreeQuarterTurn) m_nDirection = kArcClockwise;
    m_pt[2] = *point;
    int32_t sweep = NormalizeAngle(AngleFrom(m_pt[0], m_pt[2]) - a0);
    // The angle is counter-clockwise, so a clockwise arc ending at 300 degrees sweeps 360 - 300 =
    // 60.
    if (m_nDirection == kArcClockwise) sweep = NormalizeAngle(kFullTurn - sweep);
    m_site->GetMeasureFields().Set(0, -1, AngleFrom(m_pt[0], m_pt[2]));
    m_site->GetMeasureFields().Set(1, -3, sweep);
}

void CArcSketcher::DrawFeedback(CDC* pDC) {
    CXorPen pen(pDC);
    const CMapper& mapper = m_edit->GetMapper();
    if (m_nMode == 2) {
        POINT p;
        mapper.DocToDevicePoint(&p, m_pt[0]);
        pDC->MoveTo(p);
        mapper.DocToDevicePoint(&p, m_pt[1]);
        pDC->LineTo(p);
        if (m_nFixed == 0) return;
        mapper.DocToDevicePoint(&p, m_pt[2]);
        pDC->LineTo(p);
        LongPoint centre;
        int32_t radius = 0;
        if (!CircleFromPoints(CVxCircle::kThreePoints, m_pt, centre, radius)) return;
        const bool reversed = m_nDirection == kArcClockwise;
        // DrawArc runs counter-clockwise, so a clockwise arc is drawn from its end to its start.
        DrawArc(pDC, mapper, BoxAbout(centre, radius, radius), reversed ? m_pt[2] : m_pt[0], reversed ? m_pt[0] : m_pt[2]);
        return;
    }
    LongRect box;
    if (m_nMode == 0) {
        const int32_t r = Radius();
        box = BoxAbout(m_pt[0], r, r);
    } else {
        // The opposite corner is the dragged one mirrored through the centre: centre (50, 50) and
        // corner (30, 70) give (70, 30). The corner may lie in any quadrant, hence the Normalize.
        box = LongRect::FromPoints(Minus(LongPoint{2 * m_pt[0].x, 2 * m_pt[0].y}, m_pt[3]), m_pt[3]);
        box.Normalize();
    }
    if (m_nFixed == 0) {
        LongPoint rim = m_pt[1];
        if (m_nMode == 1)
            rim = EllipsePointToward(m_pt[0], std::abs(m_pt[3].x - m_pt[0].x), std::abs(m_pt[3].y - m_pt[0].y), m_pt[1]);
        DrawLine(pDC, mapper, m_pt[0], rim);
        RECT r;
        mapper.DocToDeviceRect(&r, box);
        pDC->Ellipse(&r);
        return;
    }
    POINT a;
    POINT b;
    mapper.DocToDevicePoint(&a, m_pt[1]);
    mapper.DocToDevicePoint(&b, m_pt[2]);
    // GDI draws the whole ellipse when both ends of an arc coincide, as they do just after the
    // start is fixed.
    if (a.x == b.x && a.y == b.y) return;
    const bool reversed = m_nDirection == kArcClockwise;
    DrawArc(pDC, mapper, box, reversed ? m_pt[2] : m_pt[1], reversed ? m_pt[1] : m_pt[2]);
    DrawLine(pDC, mapper, m_pt[0], m_pt[2]);
}

// Puts the points in their final places, then makes the shape. The checks that return early come
// before the step is opened, so an arc with no sweep or no circle opens none.
bool CArcSketcher::Finish(CDC* pDC, const LongPoint* current) {
    CSketcher::Finish(pDC, current);
    if (m_nMode != 2 && AngleFrom(m_pt[0], m_pt[1]) == AngleFrom(m_pt[0], m_pt[2])) return false;
    if (m_nMode == 2 && m_nFixed == 0) return false;
    int32_t rx = 0;
    int32_t ry = 0;
    if (m_nMode == 0) {
        // Moves the start itself, so the radius taken next is the rounded one. The end is then
        // placed at that radius on the ray toward the pointer: radius 10 and a pointer at (0, -5)
        // from the centre give (0, -10).
        if (m_bRoundRadius) m_site->GetSnapper().SnapLengthToGrid(m_pt[0], m_pt[1]);
        const int32_t r = VectorLength(Minus(m_pt[1], m_pt[0]));
        m_pt[2] = m_pt[0] + RotateVector({r, 0}, AngleFrom(m_pt[0], m_pt[2]));
    } else if (m_nMode == 1) {
        rx = std::abs(m_pt[3].x - m_pt[0].x);
        ry = std::abs(m_pt[3].y - m_pt[0].y);
        m_pt[1] = EllipsePointToward(m_pt[0], rx, ry, m_pt[1]);
        m_pt[2] = EllipsePointToward(m_pt[0], rx, ry, m_pt[2]);
    } else {
        LongPoint centre;
        int32_t radius = 0;
        // Points with no circle through them add no shape, yet the result is true.
        if (!CircleFromPoints(CVxCircle::kThreePoints, m_pt, centre, radius)) return true;
    }
    CEditStep step(*m_edit, IDS_ACTION_CREATION);
    auto* arc = new CVxArcShape(m_nMode);
    arc->SetDirection(m_nDirection);
    for (int i = 0; i < 3; ++i) arc->SetVertex(i, m_pt[i]);
    // The stored corner is the lower right one, whichever way the box was dragged: centre (50, 50)
    // and corner (30, 40) store (70, 60).
    if (m_nMode == 1) arc->SetVertex(3, {m_pt[0].x + rx, m_pt[0].y + ry});
    const FillModel empty;
    AddCreatedShape(arc, m_edit->GetDocument()->GetAttributes().m_pen, &empty);
    step.Commit();
    return true;
}

// -- Offset arc and circle ------------------------------------------------------------------------

int COffsetSketcher::ClassifyMessage() {
    switch (m_msg.message) {
    case WM_LBUTTONDOWN:
        return SketchFinish;
    case WM_RBUTTONDOWN:
        return SketchCancel;
    case WM_KEYDOWN:
        return m_msg.wParam == VK_ESCAPE ? SketchCancel : SketchIgnore;
    case WM_MOUSEMOVE:
        return SketchUpdate;
    default:
        return SketchIgnore;
    }
}

void COffsetSketcher::Cancel(CDC* pDC, const LongPoint* current) {
    m_site->GetSnapper().SetSnapMode(kSnapNone);
    CSketcher::Cancel(pDC, current);
}

// Both offset tools call this at the end of Begin. The snap mode set here outlives the sketcher
// unless Cancel or Finish clears it.
void COffsetSketcher::BeginOffset(CDC*) {
    m_site->GetPrompt().SetPrompt(IDS_PROMPT_ANCHOR);
    m_site->GetSnapper().SetSnapMode(kSnapObjectsThenGrid);
}

void COffsetArcSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    // A three-point arc has no centre among its vertices, so it is worked out from the circle
    // through them.
    if (m_pSource->GetKind() == CVxArcShape::kThreePointArc) {
        LongPoint points[3];
        for (int i = 0; i < 3; ++i) m_pSource->GetVertex(points[i], i);
        int32_t radius = 0;
        CircleFromPoints(CVxCircle::kThreePoints, points, m_ptCentre, radius);
    } else {
        m_pSource->GetCenter(m_ptCentre);
    }
    // Gives the radius and vertices values before the first move.
    Update(start);
    BeginOffset(pDC);
}

// Puts each source vertex at its old angle and the new radius. With centre (50, 50) and a pointer
// at (70, 50), a start of (60, 50) becomes (70, 50) and an end of (50, 40) becomes (50, 30).
void COffsetArcSketcher::Update(const LongPoint* point) {
    int32_t r = VectorLength(Minus(*point, m_ptCentre));
    m_site->GetSnapper().RoundToGrid(r);
    m_nRadius = r;
    m_site->GetMeasureFields().Set(0, 4, r);
    const int count = std::min(m_pSource->GetVertexCount(), 3);
    for (int i = 0; i < count; ++i) {
        LongPoint v;
        m_pSource->GetVertex(v, i);
        // A vertex on the centre has no angle to keep, and must stay there for the copy to be
        // concentric.
        m_ptVertices[i] = v == m_ptCentre ? m_ptCentre
                                          : RotatePoint({m_ptCentre.x + r, m_ptCentre.y}, AngleFrom(m_ptCentre, v), m_ptCentre);
    }
}

void COffsetArcSketcher::DrawFeedback(CDC* pDC) {
    const int32_t kind = m_pSource->GetKind();
    if (kind != CVxArcShape::kCentreArc && kind != CVxArcShape::kThreePointArc) return;
    const int32_t r = VectorLength(Minus(m_ptVertices[2], m_ptCentre));
    // The start is vertex 1 of a centre arc, whose vertex 0 is the centre, but vertex 0 of a
    // three-point arc.
    LongPoint a = kind == CVxArcShape::kCentreArc ? m_ptVertices[1] : m_ptVertices[0];
    LongPoint b = m_ptVertices[2];
    if (m_pSource->GetDirection() == kArcClockwise) std::swap(a, b);
    DrawArc(pDC, m_edit->GetMapper(), BoxAbout(m_ptCentre, r, r), a, b);
}

bool COffsetArcSketcher::Finish(CDC* pDC, const LongPoint* current) {
    CSketcher::Finish(pDC, current);
    // Cleared before the radius check, so that a refused copy leaves no snap mode behind either.
    m_site->GetSnapper().SetSnapMode(kSnapNone);
    if (m_nRadius == 0) return false;
    CEditStep step(*m_edit, IDS_ACTION_CREATION);
    auto* arc = new CVxArcShape(m_pSource->GetKind());
    arc->SetDirection(m_pSource->GetDirection());
    const int count = std::min(arc->GetVertexCount(), 3);
    for (int i = 0; i < count; ++i) arc->SetVertex(i, m_ptVertices[i]);
    const FillModel empty;
    // The copy takes the source's pen, not the document's current one.
    AddCreatedShape(arc, *m_pSource->GetPen(), &empty);
    step.Commit();
    return true;
}

void COffsetCircleSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    LongPoint points[3];
    for (int i = 0; i < m_pSource->GetVertexCount() && i < 3; ++i) m_pSource->GetVertex(points[i], i);
    switch (m_pSource->GetForm()) {
    case CVxCircle::kDiameter:
        // Halving the difference avoids summing two coordinates: 40 + ((60 - 40) >> 1) = 50.
        m_ptCentre = {points[0].x + ((points[1].x - points[0].x) >> 1), points[0].y + ((points[1].y - points[0].y) >> 1)};
        break;
    case CVxCircle::kCentreRadius:
        m_ptCentre = points[0];
        break;
    default: {
        int32_t radius = 0;
        CircleFromPoints(CVxCircle::kThreePoints, points, m_ptCentre, radius);
        break;
    }
    }
    m_ptRadius = *start;
    BeginOffset(pDC);
}

void COffsetCircleSketcher::Update(const LongPoint* point) {
    m_ptRadius = *point;
    // Moves the rim point itself, so the feedback and Finish use the same snapped radius.
    m_site->GetSnapper().SnapLengthToGrid(m_ptCentre, m_ptRadius);
    m_site->GetMeasureFields().Set(0, 4, VectorLength(Minus(m_ptRadius, m_ptCentre)));
}

void COffsetCircleSketcher::DrawFeedback(CDC* pDC) {
    const CMapper& mapper = m_edit->GetMapper();
    DrawLine(pDC, mapper, m_ptCentre, m_ptRadius);
    const int32_t r = VectorLength(Minus(m_ptRadius, m_ptCentre));
    RECT box;
    mapper.DocToDeviceRect(&box, BoxAbout(m_ptCentre, r, r));
    pDC->Ellipse(&box);
}

bool COffsetCircleSketcher::Finish(CDC* pDC, const LongPoint* current) {
    CSketcher::Finish(pDC, current);
    m_site->GetSnapper().SetSnapMode(kSnapNone);
    if (m_ptRadius == m_ptCentre) return false;
    CEditStep step(*m_edit, IDS_ACTION_CREATION);
    const int32_t form = m_pSource->GetForm();
    auto* circle = new CVxCircle(form);
    // The copy keeps the source's form. A diameter runs through the rim point and its mirror:
    // centre (50, 50) and rim (53, 54) give (47, 46) and (53, 54).
    if (form == CVxCircle::kDiameter) {
        const LongPoint d = Minus(m_ptRadius, m_ptCentre);
        circle->SetVertex(0, Minus(m_ptCentre, d));
        circle->SetVertex(1, m_ptCentre + d);
    } else if (form == CVxCircle::kCentreRadius) {
        circle->SetVertex(0, m_ptCentre);
        circle->SetVertex(1, m_ptRadius);
    } else {
        const int32_t r = VectorLength(Minus(m_ptRadius, m_ptCentre));
        for (int h = 0; h < 3; ++h) {
            LongPoint v;
            m_pSource->GetVertex(v, h);
            // Keeps the angle of each source point, so the three stay as far apart round the
            // circle as they were.
            circle->SetVertex(h, RotatePoint({m_ptCentre.x + r, m_ptCentre.y}, AngleFrom(m_ptCentre, v), m_ptCentre));
        }
    }
    const FillModel empty;
    AddCreatedShape(circle, *m_pSource->GetPen(), &empty);
    step.Commit();
    return true;
}
