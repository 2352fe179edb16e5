/*
 * Tracks the points of a polygon, a Bezier curve and a smooth curve through its points, and adds
 * the result to the document. In each tool ClassifyMessage turns a mouse or key message into an
 * action code, AddPoint and Update change m_pts and m_nPoints, DrawFeedback draws from them and
 * Finish builds the shape inside an edit step. The slot m_pts[m_nPoints] follows the pointer.
 * Backspace shares the add path: ClassifyMessage sets m_bBackspace, and AddPoint clears it and
 * takes points away instead.
 */
#include "view/tools/PolySketcher.h"

#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/FixedGeometry.h"
#include "shapes/VxBezierShape.h"
#include "shapes/VxCubicShape.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/Mapper.h"
#include "view/EditingContext.h"
#include "view/EditStep.h"
#include "view/tools/TrackingSite.h"
#include "document/KestraneDoc.h"
#include "view/MeasureFields.h"
#include "view/Snapper.h"
#include "view/tools/FeedbackDrawing.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

LongPoint Minus(const LongPoint& a, const LongPoint& b) { return {a.x - b.x, a.y - b.y}; }
// Reflects p through a point: (12, 10) through (10, 10) gives (8, 10). The Bezier tool stores one
// handle per anchor and gets the opposite one this way.
LongPoint Mirrored(const LongPoint& through, const LongPoint& p) { return {2 * through.x - p.x, 2 * through.y - p.y}; }

POINT Device(const CMapper& mapper, const LongPoint& p) {
    POINT out;
    mapper.DocToDevicePoint(&out, p);
    return out;
}

}  // namespace

// -- Polygon ---------------------------------------------------------------------------------------

void CPolySketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    m_pts[0] = m_pts[1] = *start;
    m_nPoints = 1;
}

bool CPolySketcher::IsNear(const LongPoint& a, const LongPoint& b) const {
    // Half the pen width, kept within 3 to 15 device pixels: a width of 20 gives 10, while a width
    // of 4 gives 2 and is raised to 3. The mapper turns this into a document length.
    const int width = std::max((m_edit->GetDocument()->GetAttributes().m_pen.width >> 1) & 0xF, 3);
    int32_t tolerance = 0;
    m_edit->GetMapper().DeviceToDocLength(&tolerance, width);
    return VectorLength(Minus(b, a)) < tolerance;
}

int CPolySketcher::ClassifyMessage() {
    switch (m_msg.message) {
    case WM_KEYDOWN:
        if (m_msg.wParam == VK_BACK && m_nPoints >= 2) {
            m_bBackspace = true;
            return SketchAddPoint;
        }
        return SketchIgnore;  // Escape does not end a polygon
    case WM_LBUTTONDOWN:
        // The moving point must equal the first corner exactly; being near is not enough. With
        // only one or two fixed corners the way back encloses no area, so the polygon is
        // cancelled.
        if (!(m_pts[m_nPoints] == m_pts[0])) return SketchUpdate;
        // Closing on the first point.
        if (m_nPoints <= 2) return SketchCancel;
        // This also closes a tool that was created open, and Finish then gives the shape a fill.
        m_bClosed = true;
        return SketchFinish;
    case WM_LBUTTONUP:
        // A click without a drag at the start keeps the tool tracking.
        if (m_nPoints == 1 && IsNear(m_pts[0], m_pts[1])) return SketchIgnore;
        return SketchAddPoint;
    default:
        return CSketcher::ClassifyMessage();
    }
}

void CPolySketcher::AddPoint(const LongPoint* point) {
    // A click close to the last corner works like Backspace. With 3 fixed corners the count falls
    // to 2, and m_pts[2], the former third corner, becomes the moving point.
    if (m_bBackspace || (m_nPoints > 1 && IsNear(*point, m_pts[m_nPoints - 1]))) {
        // The last corner is taken up again and follows the pointer.
        if (m_nPoints > 1) --m_nPoints;
        m_bBackspace = false;
        return;
    }
    // The old moving slot becomes a fixed corner just as Update snapped it; only the new slot gets
    // the raw point. At kMaxFixed the count stays and the moving slot is overwritten.
    if (m_nPoints < kMaxFixed) ++m_nPoints;
    m_pts[m_nPoints] = *point;
}

void CPolySketcher::Update(const LongPoint* point) {
    LongPoint& moving = m_pts[m_nPoints];
    const LongPoint& last = m_pts[m_nPoints - 1];
    moving = *point;
    m_edit->GetDocument()->GetUnitsSettings().SnapAngle(moving, last, IsKeyDown(VK_SHIFT));
    if (IsKeyDown(VK_MENU)) m_site->GetSnapper().SnapLengthToGrid(last, moving);
    const LongPoint v = Minus(moving, last);
    m_site->GetMeasureFields().Set(0, 1, VectorLength(v));
    m_site->GetMeasureFields().Set(1, -1, VectorAngle(v));
}

void CPolySketcher::DrawFeedback(CDC* pDC) {
    CXorPen pen(pDC);
    const CMapper& mapper = m_edit->GetMapper();
    pDC->MoveTo(Device(mapper, m_pts[0]));
    for (int i = 1; i <= m_nPoints; ++i) pDC->LineTo(Device(mapper, m_pts[i]));
}

bool CPolySketcher::Finish(CDC* pDC, const LongPoint* current) {
    CSketcher::Finish(pDC, current);
    // The moving point is not counted. After closing on the first corner it equals that corner, so
    // three fixed corners give 3 vertices without a duplicate.
    if (m_nPoints < 2) return false;
    CEditStep step(*m_edit, IDS_ACTION_CREATION);
    auto* polygon = new CVxPolygonShape(CVxPolygonShape::kPolygon, m_nPoints, m_bClosed);
    for (int i = 0; i < m_nPoints; ++i) polygon->SetVertex(i, m_pts[i]);
    CKestraneDoc* doc = m_edit->GetDocument();
    AddCreatedShape(polygon, doc->GetAttributes().m_pen, m_bClosed ? &doc->GetAttributes().m_fill : nullptr);
    step.Commit();
    return true;
}

// -- Bezier ------------------------------------------------------------------------------------------

void CBezierSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    m_pts[0] = m_pts[1] = *start;
    m_nPoints = 1;
    // The starting press is still held, so the first moves drag the start's handle. Even slots
    // hold anchors and the odd slot after each holds its handle.
    m_bButtonDown = true;
}

int CBezierSketcher::ClassifyMessage() {
    switch (m_msg.message) {
    case WM_KEYDOWN:
        if (m_msg.wParam == VK_BACK && !m_bButtonDown && m_nPoints >= 4) {
            m_bBackspace = true;
            return SketchAddPoint;
        }
        [[fallthrough]];
    case WM_MOUSEMOVE:
        // Shift walks back along the curve, taking up the pairs it passes.
        m_bShiftMode = m_nPoints >= 4 && IsKeyDown(VK_SHIFT);
        return SketchUpdate;
    case WM_LBUTTONDOWN:
        m_bButtonDown = true;
        return SketchAddPoint;
    case WM_LBUTTONUP:
        m_bButtonDown = false;
        return SketchAddPoint;
    default:
        return CSketcher::ClassifyMessage();
    }
}

void CBezierSketcher::AddPoint(const LongPoint* point) {
    if (m_bBackspace) {
        m_bBackspace = false;
        if (m_nPoints >= 3) m_nPoints -= 2;
        return;
    }
    // At capacity the last pair is replaced.
    if (m_nPoints >= kCapacity - 2) m_nPoints = kCapacity - 4;
    // The press only fixes the anchor, since Update stops moving it while the button is down. The
    // release then starts a new pair at the pointer.
    if (m_bButtonDown) return;
    m_pts[m_nPoints + 1] = *point;
    m_pts[m_nPoints + 2] = *point;
    m_nPoints += 2;
}

void CBezierSketcher::Update(const LongPoint* point) {
    if (m_bShiftMode && m_nPoints >= 4) {
        int32_t reach = 0;
        m_edit->GetMapper().DeviceToDocLength(&reach, 5);
        // With m_nPoints at 5, slots 4 and 5 are moving and this is slot 2, the last fixed anchor.
        // A pointer within 5 device pixels of it on both axes drops the moving pair and takes up
        // slots 2 and 3.
        const LongPoint& anchor = m_pts[m_nPoints - 3];
        if (std::abs(point->x - anchor.x) <= reach && std::abs(point->y - anchor.y) <= reach) m_nPoints -= 2;
    }
    m_pts[m_nPoints] = *point;
    if (!m_bButtonDown) m_pts[m_nPoints - 1] = *point;
}

void CBezierSketcher::DrawFeedback(CDC* pDC) {
    CXorPen pen(pDC);
    const CMapper& mapper = m_edit->GetMapper();
    pDC->MoveTo(Device(mapper, Mirrored(m_pts[0], m_pts[1])));
    pDC->LineTo(Device(mapper, m_pts[1]));
    int segments = 0;
    // Each curve leaves its anchor by the stored handle and arrives by the next anchor's handle
    // mirrored, so two curves that meet share one tangent there.
    for (int i = 2; i <= m_nPoints - 1; i += 2) {
        const POINT curve[4] = {Device(mapper, m_pts[i - 2]), Device(mapper, m_pts[i - 1]),
                                Device(mapper, Mirrored(m_pts[i], m_pts[i + 1])), Device(mapper, m_pts[i])};
        pDC->PolyBezier(curve, 4);
        ++segments;
    }
    if (segments == 0) return;
    const POINT a = Device(mapper, Mirrored(m_pts[m_nPoints - 1], m_pts[m_nPoints]));
    const POINT b = Device(mapper, m_pts[m_nPoints]);
    if (a.x == b.x && a.y == b.y) return;
    pDC->MoveTo(a);
    pDC->LineTo(b);
}

void CBezierSketcher::Cancel(CDC* pDC, const LongPoint* current) {
    m_bShiftMode = false;
    CSketcher::Cancel(pDC, current);
}

bool CBezierSketcher::Finish(CDC* pDC, const LongPoint* current) {
    m_bShiftMode = false;
    CSketcher::Finish(pDC, current);
    m_nPoints -= 3;  // the pair under the pointer and the handle it drags
    if (m_nPoints < 3) return false;
    // From here m_nPoints is the number of points kept. Six points are three anchors with a handle
    // each: (6 * 3 - 6) / 2 + 1 = 7 vertices, or two curves. The loop stops at slot 4, since the
    // last handle, slot 5, is only needed for mirroring.
    const int count = (m_nPoints * 3 - 6) / 2 + 1;
    std::vector<LongPoint> vertices;
    vertices.reserve(static_cast<size_t>(count));
    vertices.push_back(m_pts[0]);
    for (int i = 1; i <= m_nPoints - 2; ++i) {
        if (i % 2 == 1) {
            vertices.push_back(m_pts[i]);
        } else {
            vertices.push_back(Mirrored(m_pts[i], m_pts[i + 1]));
            vertices.push_back(m_pts[i]);
        }
    }
    CEditStep step(*m_edit, IDS_ACTION_CREATION);
    auto* curve = new CVxBezierShape(static_cast<int>(vertices.size()));
    for (size_t i = 0; i < vertices.size(); ++i) curve->SetVertex(static_cast<int>(i), vertices[i]);
    AddCreatedShape(curve, m_edit->GetDocument()->GetAttributes().m_pen, nullptr);
    step.Commit();
    return true;
}

// -- Cubic -------------------------------------------------------------------------------------------

void CCubicSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    m_pts[0] = m_pts[1] = *start;
    m_nPoints = 1;
}

int CCubicSketcher::ClassifyMessage() {
    switch (m_msg.message) {
    case WM_KEYDOWN:
        if (m_msg.wParam == VK_BACK && m_nPoints >= 2) {
            m_bBackspace = true;
            return SketchAddPoint;
        }
        return SketchIgnore;
    case WM_KEYUP:
        return m_msg.wParam == VK_BACK ? SketchIgnore : SketchUpdate;
    case WM_MOUSEMOVE:
        return SketchUpdate;
    case WM_LBUTTONDOWN:
        return SketchAddPoint;
    case WM_LBUTTONUP:
        // The press has already added a slot at the same place, so a release without a drag adds
        // nothing; after a drag it adds a point.
        return PointsEqual(m_pts[m_nPoints], m_pts[m_nPoints - 1]) ? SketchIgnore : SketchAddPoint;
    case WM_LBUTTONDBLCLK:
        return m_nPoints < 3 ? SketchIgnore : SketchFinish;
    default:
        return CSketcher::ClassifyMessage();
    }
}

void CCubicSketcher::AddPoint(const LongPoint* point) {
    if (m_bBackspace) {
        m_bBackspace = false;
        if (m_nPoints > 1) --m_nPoints;
        m_pts[m_nPoints] = *point;
        return;
    }
    if (m_nPoints < kCapacity - 1) ++m_nPoints;
    m_pts[m_nPoints] = *point;
}

void CCubicSketcher::Update(const LongPoint* point) { m_pts[m_nPoints] = *point; }

void CCubicSketcher::DrawFeedback(CDC* pDC) {
    CXorPen pen(pDC);
    const CMapper& mapper = m_edit->GetMapper();
    if (m_nPoints == 1) {
        pDC->MoveTo(Device(mapper, m_pts[0]));
        pDC->LineTo(Device(mapper, m_pts[1]));
        return;
    }
    // Each inner point's control points come from its two neighbours.
    std::vector<POINT> curve;
    curve.reserve(static_cast<size_t>(3 * m_nPoints + 1));
    curve.push_back(Device(mapper, m_pts[0]));
    // Holds the control point on the way out of the previous point. The first and last points lack
    // a second neighbour, so their control point is the end point itself.
    LongPoint after = m_pts[0];
    for (int i = 1; i <= m_nPoints; ++i) {
        LongPoint before = m_pts[i];
        LongPoint next = after;
        if (i < m_nPoints) SmoothControlPoints(m_pts[i - 1], m_pts[i], m_pts[i + 1], before, next);
        curve.push_back(Device(mapper, after));
        curve.push_back(Device(mapper, before));
        curve.push_back(Device(mapper, m_pts[i]));
        after = next;
    }
    pDC->PolyBezier(curve.data(), static_cast<int>(curve.size()));
}

bool CCubicSketcher::Finish(CDC* pDC, const LongPoint* current) {
    CSketcher::Finish(pDC, current);
    // m_nPoints becomes the index of the last fixed point, so the vertex count below is m_nPoints
    // + 1.
    if (m_nPoints > 0) --m_nPoints;  // the moving point
    bool closed = false;
    if (m_nPoints > 0 && PointsEqual(m_pts[m_nPoints], m_pts[0])) {
        --m_nPoints;
        closed = true;
    }
    // Points A, B, A lose the repeated A and leave 2, too few for a closed curve, while A and B
    // alone still make an open one.
    if (m_nPoints + 1 < (closed ? 3 : 2)) return false;
    CEditStep step(*m_edit, IDS_ACTION_CREATION);
    auto* curve = new CVxCubicShape(m_nPoints + 1, closed);
    for (int i = 0; i <= m_nPoints; ++i) curve->SetVertex(i, m_pts[i]);
    CKestraneDoc* doc = m_edit->GetDocument();
    AddCreatedShape(curve, doc->GetAttributes().m_pen, closed ? &doc->GetAttributes().m_fill : nullptr);
    step.Commit();
    return true;
}
