/*
 * Implements an arc in three kinds: by centre, elliptical, and through three points. The first two
 * keep the centre in vertex 0 and the ends in 1 and 2, the elliptical one also a corner in vertex
 * 3 that holds its radii; a three-point arc keeps its two ends in 0 and 2 and the point between
 * them in 1. Describe reduces each kind to a centre and radii, on which drawing, hit tests,
 * extent, area and export are built. A drag works on copies of the points in a track context, and
 * EndTrack writes them back to the shape.
 */
#include "shapes/VxArcShape.h"

#include "shapes/CoordRecord.h"
#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/DxfWriter.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"
#include "shapes/NativeRecords.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/ShapeView.h"
#include "shapes/SiblingRecords.h"
#include "shapes/StoredShapeCodes.h"

#include <afxcoll.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <vector>

IMPLEMENT_SERIAL(CVxArcShape, CVxFillShape, 1)

namespace {

// Angles are degrees times 65536: 0x168 is 360, so a turn is 360 << 16, and 0x10E in
// kThreeQuarters is 270.
constexpr int32_t kTurn = 0x1680000;
constexpr int32_t kHalf = 0xB40000;
constexpr int32_t kQuarter = 0x5A0000;
constexpr int32_t kThreeQuarters = 0x10E0000;
// The smallest radius that Track and SetCoords accept; at a radius of zero the ends would fall on
// the centre and lose their angles.
constexpr int32_t kOneUnit = 0x10000;

// Rows by kind: start and end angles with the radius or the two radii; three X, Y pairs.
constexpr int32_t kCentreFields[] = {630, 3, 631, 3, 632, 3, 618, 4, 0, 0};
constexpr int32_t kEllipticalFields[] = {634, 4, 631, 3, 632, 3, 615, 4, 616, 4, 0, 0};
constexpr int32_t kThreePointFields[] = {622, 6, 623, 4, 624, 4, 625, 4, 624, 4, 627, 4, 624, 4, 0, 0};

// Measure kinds (label 820 + kind): "A° = ", "dA° = ", "R = ", "X = ", "Y = ".
enum { kMeasureAngle = -1, kMeasureSweep = -3, kMeasureRadius = 4, kMeasureX = 1, kMeasureY = 2 };

int32_t AngleAbout(const LongPoint& p, const LongPoint& centre) { return VectorAngle(p - centre); }

// The direction of the arc from a through b to c: clockwise when, seen from a, b lies less
// than half a turn clockwise of c.
int32_t ThreePointDirection(const LongPoint& a, const LongPoint& b, const LongPoint& c) {
    // With b seen at 100 degrees and c at 60 the difference is 40, under half a turn, so the arc
    // is clockwise; with the two exchanged it is -40, which normalizes to 320, so it is
    // counter-clockwise.
    const bool clockwise = NormalizeAngle(WrapSub(VectorAngle(b - a), VectorAngle(c - a))) < kHalf;
    return clockwise ? kArcClockwise : kArcCounterClockwise;
}

LongPoint AbsPoint(const LongPoint& p) { return {std::abs(p.x), std::abs(p.y)}; }

// The new direction when an end is dragged across the other end's ray: p and q are the dragged
// end's angles relative to the other end before and after.
int32_t FlippedDirection(int32_t direction, int handle, int32_t p, int32_t q) {
    // A step from 350 to 10 degrees has crossed the other end's ray with the angle growing, which
    // makes the arc counter-clockwise for handle 2 and clockwise for handle 1. Only steps between
    // the quarter turns on either side of the ray count, so a jump from 200 to 10 across the far
    // side keeps the direction.
    if (p > kThreeQuarters && q < kQuarter) return handle == 2 ? kArcCounterClockwise : kArcClockwise;
    if (p < kQuarter && q > kThreeQuarters) return handle == 2 ? kArcClockwise : kArcCounterClockwise;
    return direction;
}

// The file's angles run clockwise from the top.
int32_t FileAngle(int32_t a) { return NormalizeAngle(WrapSub(kQuarter, a)); }

}  // namespace

LongPoint EllipsePointToward(const LongPoint& centre, int32_t rx, int32_t ry, const LongPoint& p) {
    // The ellipse's axes are taken as lying along x and y. For a turned ellipse, MapRect and Track
    // turn the point back first and turn the answer again afterwards.
    const int32_t a = EllipseAngle(p - centre, rx, ry);
    return centre + LongPoint{RoundHalfAway(rx * FixedCos(a)), RoundHalfAway(ry * FixedSin(a))};
}

// Answers false only for three points that have no common circle; both outputs are then
// kNullPoint, and callers that need a real circle must test the answer.
bool CVxArcShape::Describe(LongPoint& centre, LongPoint& radii) const {
    switch (m_kind) {
    case kEllipticalArc:
        centre = m_vertices[0];
        // Turned back by the shape's angle, the vector from centre to corner has the two radii as
        // its components. Their signs are dropped because the corner may lie in any quadrant: (50,
        // -30) gives radii 50 and 30.
        radii = AbsPoint(RotateVector(m_vertices[3] - m_vertices[0], -m_angle));
        return true;
    case kThreePointArc: {
        int32_t r = 0;
        if (!Circumcentre(centre, r, m_vertices[0], m_vertices[1], m_vertices[2])) {
            centre = kNullPoint;
            radii = kNullPoint;
            return false;
        }
        radii = {r, r};
        return true;
    }
    default: {
        centre = m_vertices[0];
        // Only vertex 1 sets the radius; vertex 2 counts for its direction from the centre, so
        // code that moves the ends must keep both at the same distance.
        const int32_t r = VectorLength(m_vertices[1] - m_vertices[0]);
        radii = {r, r};
        return true;
    }
    }
}

// The caller owns the edge. Describe's answer is not looked at here, which is why CalcExtent and
// HitOutline call Describe themselves before they ask for an edge.
CArcEdge* CVxArcShape::MakeEdge() const {
    LongPoint centre;
    LongPoint radii;
    Describe(centre, radii);
    const int32_t rotation = m_kind == kEllipticalArc ? m_angle : 0;
    return new CArcEdge(centre, radii, Start(), m_vertices[2], m_direction, rotation);
}

void CVxArcShape::ArcAngles(int32_t& a, int32_t& b) const {
    LongPoint centre;
    LongPoint radii;
    Describe(centre, radii);
    a = NormalizeAngle(AngleAbout(Start(), centre));
    b = NormalizeAngle(AngleAbout(m_vertices[2], centre));
    // A clockwise arc is the counter-clockwise one with its ends exchanged, so a to b runs
    // counter-clockwise from here on. If b is then the smaller, a drops by a turn: 350 to 20
    // degrees becomes -10 to 20, a sweep of 30. Callers must therefore expect a negative a.
    if (m_direction == kArcClockwise) std::swap(a, b);
    if (b < a) a -= kTurn;
}

void CVxArcShape::Serialize(CArchive& ar) {
    CVxFillShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_kind;
        // The order of these writes is the stored format, and the reads below must match it. Only
        // four vertices are stored, since the fifth is the middle handle, which GetHandle works
        // out again.
        for (int i = 0; i < 4; ++i) ar << m_vertices[i].x << m_vertices[i].y;
        ar << m_direction;
        return;
    }
    int32_t kind = 0;
    ar >> kind;
    // The kind is checked before it is taken over, because it decides what each vertex means in
    // the other methods.
    if (kind < kCentreArc || kind > kThreePointArc) AfxThrowArchiveException(CArchiveException::badIndex);
    m_kind = kind;
    for (int i = 0; i < 4; ++i) ar >> m_vertices[i].x >> m_vertices[i].y;
    ar >> m_direction;
    CheckLoadedDatum();
}

void CVxArcShape::CalcExtent(LongRect& out) const {
    LongPoint centre;
    LongPoint radii;
    if (!Describe(centre, radii)) {
        // Without a circle there is no edge to measure, so the extent is the box around the three
        // points.
        out = LongRect::FromPoints(m_vertices[0], m_vertices[1]);
        out.left = std::min(out.left, m_vertices[2].x);
        out.right = std::max(out.right, m_vertices[2].x);
        out.top = std::min(out.top, m_vertices[2].y);
        out.bottom = std::max(out.bottom, m_vertices[2].y);
        return;
    }
    std::unique_ptr<CArcEdge> edge(MakeEdge());
    edge->GetBounds(out);
    // The centre is taken in as well, because it carries a handle on two of the kinds and the
    // filled sector reaches it.
    out.left = std::min(out.left, centre.x);
    out.right = std::max(out.right, centre.x);
    out.top = std::min(out.top, centre.y);
    out.bottom = std::max(out.bottom, centre.y);
}

void CVxArcShape::GetCenter(LongPoint& out) const {
    LongPoint radii;
    Describe(out, radii);
}

void CVxArcShape::GetRadii(LongPoint& out) const {
    LongPoint centre;
    Describe(centre, out);
}

void CVxArcShape::GetVertex(LongPoint& out, int index) const {
    // Five slots can be addressed, the last being the stored middle handle. Any other index reads
    // as kNullPoint here and is ignored by SetVertex.
    out = index >= 0 && index < 5 ? m_vertices[index] : kNullPoint;
}

void CVxArcShape::SetVertex(int index, const LongPoint& point) {
    if (index >= 0 && index < 5) m_vertices[index] = point;
}

void CVxArcShape::GetHandle(LongPoint& out, int index) const {
    // Handle 3 is the middle of the arc and belongs to no stored vertex: on an elliptical arc slot
    // 3 holds the corner for the radii. Three-point arcs have no such handle, so the index goes
    // straight to GetVertex.
    if (index != 3 || m_kind == kThreePointArc) {
        GetVertex(out, index);
        return;
    }
    if (m_kind == kCentreArc) {
        const LongPoint& c = m_vertices[0];
        int32_t sweep = WrapSub(AngleAbout(m_vertices[2], c), AngleAbout(m_vertices[1], c));
        // The difference of the angles gets the sign of the arc's direction. Counter-clockwise
        // from 350 to 20 degrees gives -330, plus a turn is 30, and half of that puts the handle
        // at 5 degrees.
        if (m_direction == kArcCounterClockwise && sweep < 0) sweep += kTurn;
        if (m_direction == kArcClockwise && sweep > 0) sweep -= kTurn;
        out = RotatePoint(m_vertices[1], sweep >> 1, c);
    } else {
        std::unique_ptr<CArcEdge> edge(MakeEdge());
        edge->GetMidpoint(out);
    }
    // The middle is kept although the method is const, because Track measures a drag of an
    // elliptical arc's handle 3 from this slot.
    m_vertices[4] = out;
}

// An arc has a single edge, at index 0; it is new at each call and belongs to the caller.
CEdge* CVxArcShape::GetEdge(int index) const { return index == 0 ? MakeEdge() : nullptr; }

void CVxArcShape::Draw(CDrawingContext& dc) {
    // The fill goes first so that it does not cover the outline.
    DrawFill(dc);
    dc.SetPen(m_pen);
    DrawOutline(dc);
}

void CVxArcShape::DrawOutline(CDrawingContext& dc) {
    LongPoint centre;
    LongPoint radii;
    if (!Describe(centre, radii)) return;
    dc.DrawArc(centre, radii, Start(), m_vertices[2], m_direction, m_kind == kEllipticalArc ? m_angle : 0, 0, 0, true);
}

void CVxArcShape::DrawFillPath(CDrawingContext& dc) {
    LongPoint centre;
    LongPoint radii;
    if (!Describe(centre, radii)) return;
    // The arc, a line to the centre and a line back to the start enclose the sector; the first
    // LineTo goes on from where the outline ended.
    DrawOutline(dc);
    dc.LineTo(centre);
    dc.LineTo(Start());
}

BOOL CVxArcShape::HitOutline(const POINT& pt, const CMapper& mapper) {
    LongPoint centre;
    LongPoint radii;
    if (!Describe(centre, radii)) return FALSE;
    POINT c;
    mapper.DocToDevicePoint(&c, centre);
    const int rx = mapper.DocToDeviceLength(&radii.x);
    const int ry = mapper.DocToDeviceLength(&radii.y);
    // The first test takes the whole ellipse in device pixels, with the pen's width and alignment.
    // A point that passes may still lie on the part that is not drawn, so the sweep is tested
    // afterwards in document coordinates.
    if (!HitEllipse(pt, c, rx, ry, m_kind == kEllipticalArc ? m_angle : 0, mapper.PenPixelWidth(m_pen.width),
                    m_pen.Alignment(), m_fill.kind != kKindNone)) {
        return FALSE;
    }
    std::unique_ptr<CArcEdge> edge(MakeEdge());
    LongPoint p;
    mapper.DeviceToDocPoint(&p, pt);
    return edge->InSweep(p);
}

BOOL CVxArcShape::HitFill(const POINT& pt, const CMapper& mapper) {
    LongPoint centre;
    LongPoint radii;
    // Three points without a common circle enclose no sector, so there is nothing to hit.
    if (!Describe(centre, radii)) return FALSE;
    return CVxFillShape::HitFill(pt, mapper);
}

void CVxArcShape::CollectHandleHit(CDWordArray& indexes, CShapeArray& shapes, const POINT& pt,
                                   const CMapper& mapper) {
    // Only the centre handle is offered. On a three-point arc vertex 0 is an end and not a centre,
    // so that kind is left out.
    if (m_kind == kThreePointArc || HitHandle(pt, mapper) != 0) return;
    indexes.Add(0);
    shapes.Add(this);
}

void CVxArcShape::MapRect(const LongRect& from, const LongRect& to, CVxShape** replacement) {
    const int32_t fromWidth = WrapSub(from.right, from.left);
    const int32_t fromHeight = WrapSub(from.bottom, from.top);
    // Unequal scaling turns a circle into an ellipse, so the kind has to change before the points
    // are mapped. A rectangle with no width or height gives no scale to compare and is left out,
    // as it would mean dividing by zero.
    if (m_kind != kEllipticalArc && fromWidth != 0 && fromHeight != 0) {
        // The scales are fixed-point numbers with 0x10000 for 1: mapping 200 x 100 onto 400 x 100
        // gives 0x20000 and 0x10000, which differ, so the arc becomes elliptical.
        const int32_t sx = ::MulDiv(WrapSub(to.right, to.left), 0x10000, fromWidth);
        const int32_t sy = ::MulDiv(WrapSub(to.bottom, to.top), 0x10000, fromHeight);
        LongPoint centre;
        LongPoint radii;
        if (sx != sy && Describe(centre, radii)) {
            if (m_kind == kThreePointArc) {
                // The start must move to slot 1 before the centre overwrites slot 0. The end is in
                // slot 2 already, and the point between them is given up because m_direction tells
                // which way the arc runs.
                m_vertices[1] = m_vertices[0];
                m_vertices[0] = centre;
            }
            m_kind = kEllipticalArc;
            m_angle = 0;
            // With the angle at zero, centre plus radii is the corner from which Describe reads
            // the same radii again.
            m_vertices[3] = centre + radii;
        }
    }
    CVxShape::MapRect(from, to, replacement);
    if (m_kind != kEllipticalArc) return;
    // The mapped ends are put back onto the mapped ellipse.
    LongPoint centre;
    LongPoint radii;
    Describe(centre, radii);
    for (int i : {1, 2}) {
        // The ellipse is handled in its own frame: each end is turned back, put on the curve and
        // turned again.
        const LongPoint unturned = RotatePoint(m_vertices[i], -m_angle, centre);
        m_vertices[i] = RotatePoint(EllipsePointToward(centre, radii.x, radii.y, unturned), m_angle, centre);
    }
    // The ends have just moved again, so the extent has to be worked out anew.
    UpdateExtent();
}

void CVxArcShape::Mirror(const LongPoint& a, const LongPoint& b) {
    // A reflection reverses the sense of turning while each end keeps its slot: an arc from 0 to
    // 90 degrees counter-clockwise, mirrored left to right, runs from 180 to 90, which is
    // clockwise. Flip does the same for the same reason.
    m_direction = ToggledArcDirection(m_direction);
    CVxFillShape::Mirror(a, b);
}

void CVxArcShape::Flip(uint8_t vertical, const LongPoint* axis) {
    m_direction = ToggledArcDirection(m_direction);
    CVxFillShape::Flip(vertical, axis);
}

CTrackContext* CVxArcShape::CreateTrackContext(int handle, void* parameter, const CMapper&) {
    // The context is new and goes to the caller; it starts as a copy, so a drag can be abandoned
    // without changing the arc's ends.
    auto* context = new CArcTrackContext(handle, parameter);
    for (int i = 0; i < GetVertexCount(); ++i) context->m_points[i] = m_vertices[i];
    context->m_direction = m_direction;
    context->m_rotation = m_angle;
    if (m_kind != kThreePointArc && (handle == 1 || handle == 2)) context->m_grip = m_vertices[handle];
    if (m_kind != kThreePointArc) {
        LongPoint middle;
        // The answer is not used. The call is made because GetHandle refreshes the stored middle,
        // from which Track measures.
        GetHandle(middle, 3);
    }
    if (handle == CTrackContext::kRotation && parameter != nullptr) {
        const auto& rotation = *static_cast<const RotationParams*>(parameter);
        LongPoint centre;
        // The turn goes about the arc's own centre, its datum or a given point.
        switch (rotation.centreKind) {
        case 0: GetCenter(centre); break;
        case 1: GetDatum(centre); break;
        default: centre = rotation.point; break;
        }
        for (int i = 0; i < GetVertexCount(); ++i) {
            context->m_points[i] = RotatePoint(context->m_points[i], rotation.angle, centre);
        }
        // The ellipse's angle turns along with the points, since the radii are read by turning the
        // corner back by this angle.
        context->m_rotation = WrapAdd(context->m_rotation, rotation.angle);
    }
    return context;
}

void CVxArcShape::Track(int x, int y, CTrackContext& context) {
    auto& c = static_cast<CArcTrackContext&>(context);
    LongPoint* t = c.m_points;
    const LongPoint pointer{x, y};
    const int h = c.m_handle;
    if (h == CTrackContext::kWholeShape) {
        // For the whole shape x and y are an offset, not a position. It is added to the points in
        // place, so successive calls add up.
        for (LongPoint& p : c.m_points) p = p + pointer;
        return;
    }
    if (m_kind == kThreePointArc) {
        if (h >= 0 && h < 3) t[h] = pointer;
        // Dragging a point across the line through the other two turns the arc over, so the
        // direction is worked out anew at each step.
        c.m_direction = ThreePointDirection(t[0], t[1], t[2]);
        return;
    }
    const LongPoint centre = t[0];
    if (h == 0) {
        // Each point moves by the same amount, so radii, angles and direction stay as they are.
        const LongPoint move = pointer - centre;
        for (LongPoint& p : c.m_points) p = p + move;
    } else if (m_kind == kCentreArc) {
        if (h == 3) {
            const int32_t r = VectorLength(pointer - centre);
            // Too small a radius leaves the points as the last step set them; with both ends on
            // the centre their angles could not be found again.
            if (r < kOneUnit) return;
            // Each end is built at angle 0 at the new distance and turned to its old angle, so
            // both get the same radius.
            for (int i : {1, 2}) t[i] = RotatePoint({WrapAdd(centre.x, r), centre.y}, AngleAbout(t[i], centre), centre);
        } else if (h == 1 || h == 2) {
            const LongPoint& other = t[3 - h];
            // Both angles are taken relative to the other end, so that crossing it shows as a jump
            // past zero. With the other end at 40 degrees, a drag from 50 to 30 gives p = 10 and q
            // = 350, and handle 2 turns the arc clockwise.
            const int32_t base = AngleAbout(other, centre);
            const int32_t p = NormalizeAngle(WrapSub(AngleAbout(t[h], centre), base));
            const int32_t q = NormalizeAngle(WrapSub(AngleAbout(pointer, centre), base));
            c.m_direction = FlippedDirection(c.m_direction, h, p, q);
            // The end keeps its distance from the centre and follows only the pointer's angle; the
            // circle does not change.
            const int32_t r = VectorLength(t[h] - centre);
            t[h] = RotatePoint({WrapAdd(centre.x, r), centre.y}, AngleAbout(pointer, centre), centre);
        }
    } else {
        // In the ellipse's own frame.
        const int32_t rot = c.m_rotation;
        auto unturn = [&](const LongPoint& p) { return RotatePoint(p, -rot, centre); };
        auto turn = [&](const LongPoint& p) { return RotatePoint(p, rot, centre); };
        LongPoint radii = AbsPoint(RotateVector(t[3] - centre, -rot));
        if (h == 3) {
            const LongPoint middle = unturn(m_vertices[4]);
            LongPoint move = unturn(pointer) - middle;
            // Moving away from the centre must enlarge the radii on either side of it. If the
            // middle lies left of the centre and the pointer goes 5 further left, move.x is -5 and
            // becomes +5.
            if (middle.x < centre.x) move.x = -move.x;
            if (middle.y < centre.y) move.y = -move.y;
            // The pointer's move is measured from the start of the drag, so it is added to the
            // shape's own corner. Added to t[3], it would count again at each step.
            t[3] = m_vertices[3] + RotateVector(move, rot);
            radii = AbsPoint(RotateVector(t[3] - centre, -rot));
            // The radii have changed, so both ends are put onto the new ellipse.
            for (int i : {1, 2}) t[i] = turn(EllipsePointToward(centre, radii.x, radii.y, unturn(t[i])));
        } else if (h == 1 || h == 2) {
            // The same test for crossing as on a circle, but with angles of the ellipse taken
            // after turning the points back.
            const int32_t base = EllipseAngle(unturn(t[3 - h]) - centre, radii.x, radii.y);
            const int32_t p = NormalizeAngle(WrapSub(EllipseAngle(unturn(t[h]) - centre, radii.x, radii.y), base));
            const int32_t q = NormalizeAngle(WrapSub(EllipseAngle(unturn(pointer) - centre, radii.x, radii.y), base));
            c.m_direction = FlippedDirection(c.m_direction, h, p, q);
            t[h] = turn(EllipsePointToward(centre, radii.x, radii.y, unturn(pointer)));
        }
    }
    // DrawTrack draws the line from the centre to this point, so it follows the pointer even where
    // the end stays on the curve.
    c.m_grip = pointer;
}

void CVxArcShape::ShowTrackSize(CTrackContext& context) {
    if (context.m_view == nullptr) return;
    const auto& c = static_cast<const CArcTrackContext&>(context);
    CShapeView& view = *context.m_view;
    const LongPoint* t = c.m_points;
    const int h = c.m_handle;
    if (m_kind == kThreePointArc) {
        // The angle shown is the one at the first end, between the directions to the other two
        // points.
        view.SetMeasureField(0, kMeasureAngle, NormalizeAngle(WrapSub(VectorAngle(t[1] - t[0]), VectorAngle(t[2] - t[0]))));
        return;
    }
    if (h == 1 || h == 2) {
        const int32_t angle = AngleAbout(t[h], t[0]);
        LongPoint centre;
        GetCenter(centre);
        // The other end does not move in this drag, so it can be read from the shape itself. The
        // difference runs counter-clockwise from that end to the dragged one.
        int32_t sweep = NormalizeAngle(WrapSub(angle, AngleAbout(m_vertices[3 - h], centre)));
        if ((h == 2 && c.m_direction == kArcClockwise) || (h == 1 && c.m_direction == kArcCounterClockwise)) {
            // The arc covers the rest of the turn in these cases: with the start at 30 degrees and
            // the end dragged to 100, a counter-clockwise arc shows 70 and a clockwise one 290.
            sweep = kTurn - sweep;
        }
        view.SetMeasureField(0, kMeasureAngle, angle);
        view.SetMeasureField(1, kMeasureSweep, sweep);
    } else if (h == 3) {
        if (m_kind == kCentreArc) {
            view.SetMeasureField(0, kMeasureRadius, VectorLength(t[1] - t[0]));
        } else {
            const LongPoint radii = AbsPoint(RotateVector(t[3] - t[0], -c.m_rotation));
            view.SetMeasureField(0, kMeasureX, radii.x);
            view.SetMeasureField(1, kMeasureY, radii.y);
        }
    }
}

void CVxArcShape::DrawTrack(CDrawingContext& dc, CTrackContext& context) {
    const auto& c = static_cast<const CArcTrackContext&>(context);
    const LongPoint* t = c.m_points;
    if (m_kind == kThreePointArc) {
        LongPoint centre;
        int32_t r = 0;
        // While the three points have no common circle nothing is drawn; the drag goes on and the
        // arc returns with the next usable point.
        if (!Circumcentre(centre, r, t[0], t[1], t[2])) return;
        dc.DrawArc(centre, {r, r}, t[0], t[2], c.m_direction, 0, 0, 0, true);
        if (c.m_handle >= 0) {
            dc.MoveTo(t[2]);
            dc.LineTo(t[1]);
            dc.LineTo(t[0]);
        }
        return;
    }
    if (c.m_handle == 1 || c.m_handle == 2) dc.DrawLine(t[0], c.m_grip);
    if (m_kind == kCentreArc) {
        const int32_t r = VectorLength(t[1] - t[0]);
        dc.DrawArc(t[0], {r, r}, t[1], t[2], c.m_direction, 0, 0, 0, true);
    } else {
        const LongPoint radii = AbsPoint(RotateVector(t[3] - t[0], -c.m_rotation));
        dc.DrawArc(t[0], radii, t[1], t[2], c.m_direction, c.m_rotation, 0, 0, true);
    }
}

void CVxArcShape::EndTrack(CTrackContext& context) {
    const auto& c = static_cast<const CArcTrackContext&>(context);
    const LongPoint* t = c.m_points;
    if (m_kind == kThreePointArc) {
        LongPoint centre;
        int32_t r = 0;
        // Leaving before the points are copied keeps the arc as it was before the drag.
        if (!Circumcentre(centre, r, t[0], t[1], t[2])) return;
    }
    for (int i = 0; i < 3; ++i) m_vertices[i] = t[i];
    if (m_kind == kEllipticalArc) {
        // The corner is turned back, made positive and turned again, so it is stored in the
        // quadrant where Track's additions enlarge the radii.
        m_vertices[3] = m_vertices[0] + RotateVector(AbsPoint(RotateVector(t[3] - t[0], -c.m_rotation)), c.m_rotation);
    }
    m_direction = c.m_direction;
    UpdateExtent();
    if (context.m_view != nullptr) context.m_view->ClearMeasureFields();
}

long double CVxArcShape::GetArea(const ScaleRatio& ratio) const {
    LongPoint centre;
    LongPoint radii;
    if (!Describe(centre, radii)) return 0;
    int32_t a = 0;
    int32_t b = 0;
    ArcAngles(a, b);
    // The sweep as a share of a turn scales the area of the full ellipse: a quarter circle of
    // radius 2 gives 0.25 * 2 * 2 * pi, which is pi.
    const long double share = static_cast<long double>(NormalizeAngle(WrapSub(b, a))) / kTurn;
    return share * WidthToUserUnits(ratio, radii.x) * WidthToUserUnits(ratio, radii.y) * std::numbers::pi;
}

const int32_t* CVxArcShape::GetCoordFields() const {
    switch (m_kind) {
    case kEllipticalArc: return kEllipticalFields;
    case kThreePointArc: return kThreePointFields;
    default: return kCentreFields;
    }
}

void CVxArcShape::GetCoords(CoordRecord& record, int& index) const {
    CVxShape::GetCoords(record, index);
    if (m_kind == kThreePointArc) {
        for (int i = 0; i < 3; ++i) {
            // x goes to the even slots and y to the odd ones, point by point; SetCoords reads them
            // back in the same order.
            record.values[2 * i].length = m_vertices[i].x;
            record.values[2 * i + 1].length = m_vertices[i].y;
        }
        return;
    }
    const LongPoint& c = m_vertices[0];
    record.values[0].angle = AngleAbout(m_vertices[1], c);
    record.values[1].angle = AngleAbout(m_vertices[2], c);
    LongPoint radii;
    GetRadii(radii);
    record.values[2].length = radii.x;
    if (m_kind == kEllipticalArc) record.values[3].length = radii.y;
}

void CVxArcShape::SetCoords(const CoordRecord& record, int&) {
    const LongPoint c = m_vertices[0];
    if (m_kind == kCentreArc) {
        // A typed radius of zero or less is raised to the smallest one, so the ends keep the
        // angles given for them.
        const int32_t r = std::max(record.values[2].length, kOneUnit);
        m_vertices[1] = RotatePoint({WrapAdd(c.x, r), c.y}, record.values[0].angle, c);
        m_vertices[2] = RotatePoint({WrapAdd(c.x, r), c.y}, record.values[1].angle, c);
    } else if (m_kind == kEllipticalArc) {
        const int32_t rx = std::max(record.values[2].length, kOneUnit);
        const int32_t ry = std::max(record.values[3].length, kOneUnit);
        m_vertices[3] = c + LongPoint{rx, ry};
        for (int i : {1, 2}) {
            const LongPoint toward = RotatePoint({WrapAdd(c.x, rx), c.y}, record.values[i - 1].angle, c);
            m_vertices[i] = EllipsePointToward(c, rx, ry, toward);
        }
    } else {
        // The points are tried in a local copy first: if they have no common circle, the user
        // hears a beep and the arc is left unchanged.
        LongPoint p[3];
        for (int i = 0; i < 3; ++i) p[i] = {record.values[2 * i].length, record.values[2 * i + 1].length};
        LongPoint centre;
        int32_t r = 0;
        if (!Circumcentre(centre, r, p[0], p[1], p[2])) {
            ::MessageBeep(MB_ICONEXCLAMATION);
            return;
        }
        for (int i = 0; i < 3; ++i) m_vertices[i] = p[i];
        // The typed points may put the middle one on the other side of the ends, so the direction
        // is found again.
        m_direction = ThreePointDirection(p[0], p[1], p[2]);
    }
    UpdateExtent();
    int none = 0;
    CVxShape::SetCoords(record, none);
}

void CVxArcShape::WriteDXF(const DxfOutput& out, int) {
    LongPoint centre;
    LongPoint radii;
    if (!Describe(centre, radii)) return;
    const int dash = DxfDashIndex(m_pen);
    // An arc of a circle fits into one DXF entity with centre, radius and two angles; an
    // elliptical one is written below as a polyline of points along it.
    if (m_kind != kEllipticalArc) {
        int32_t start = AngleAbout(Start(), centre);
        int32_t end = AngleAbout(m_vertices[2], centre);
        // A DXF arc runs counter-clockwise from group 50 to group 51, so a clockwise arc has its
        // ends exchanged.
        if (m_direction == kArcClockwise) std::swap(start, end);
        CString name;
        GetDxfKeyword(601, name, kDxfEntityNames);
        DxfWriteGroup(out.file, 0, name.GetString());
        DxfWriteGroup(out.file, 8, out.layer.GetString());
        DxfWriteGroup(out.file, 62, DxfPenColor(m_pen, out.colours));
        DxfWritePoint(out, DxfRelative(centre, out.page), dash);
        DxfWriteReal(out.file, 40, DxfLength(radii.x, out.scale));
        // Dividing by 65536 turns the fixed-point angle into the degrees that DXF expects.
        DxfWriteReal(out.file, 50, start / 65536.0);
        DxfWriteReal(out.file, 51, end / 65536.0);
        return;
    }
    // Each end is turned back into the ellipse's own frame before its angle is taken; m_angle goes
    // to DxfArcPoints separately.
    auto param = [&](const LongPoint& p) {
        return EllipseParamAngle(radii.x, radii.y, RotatePoint(p, -m_angle, centre), centre);
    };
    int32_t start = param(m_vertices[1]);
    int32_t end = param(m_vertices[2]);
    // The points are generated from start up to end, so end must not be the smaller: 300 to 60
    // degrees becomes 300 to 420.
    if (m_direction == kArcClockwise) std::swap(start, end);
    while (end < start) end += kTurn;
    std::vector<LongPoint> points;
    DxfArcPoints(points, centre, radii.x, radii.y, start, end, m_angle, m_pen, 1, false);
    if (points.empty()) return;
    DxfWritePolylineHead(out, m_pen, 0);
    DxfWritePoint(out, DxfRelative(points.front(), out.page), dash);
    // The loop starts with the first point again, because the one written above belongs to the
    // polyline's head and is not a vertex.
    for (const LongPoint& p : points) DxfWriteVertex(out, DxfRelative(p, out.page), dash);
    DxfWriteSeqEnd(out);
}

// These tie the class's record lengths to the layouts. WriteRecord sizes its buffer by one of the
// constants, so a layout that grew without them stops the build and cannot overrun the buffer.
static_assert(RecordLength(RecordForm::kSibling, true, ArcLayout::kSize) == CVxArcShape::kCircularRecordLength);
static_assert(RecordLength(RecordForm::kNative, true, ArcLayout::kSize) == CVxArcShape::kNativeCircularRecordLength);
static_assert(RecordLength(RecordForm::kSibling, true, EllipticArcLayout::kSize) ==
              CVxArcShape::kEllipticalRecordLength);
static_assert(RecordLength(RecordForm::kNative, true, EllipticArcLayout::kSize) ==
              CVxArcShape::kNativeEllipticalRecordLength);

int CVxArcShape::WriteRecord(DrawingFileContext& context, RecordForm form) {
    const bool elliptical = m_kind == kEllipticalArc;
    // One buffer serves both forms and all kinds. It starts as zeros, so fields that a kind does
    // not fill are written as zero.
    uint8_t record[kNativeEllipticalRecordLength] = {};
    const uint16_t type = elliptical                 ? kEllipticalRecordType
                          : m_kind == kThreePointArc ? kThreePointRecordType
                                                     : kCentreRecordType;
    StartFilledRecord(context, record, form, type);
    uint8_t* body = record + BodyStart(form, true);
    body[CentredLayout::kMethod] = ArcMethodOfKind(m_kind);
    body[CentredLayout::kCentreTag] = kTagInUse;
    LongPoint centre;
    LongPoint radii;
    Describe(centre, radii);
    std::memcpy(body + CentredLayout::kCentre, &centre, sizeof centre);
    // The cursor walks over the record while the body is filled by offset. The swap calls must
    // follow the order of the layout, and each field must be in place before its own swap.
    uint8_t* cursor = record;
    SwapRecordHead(cursor, form, true);
    cursor += 4;
    if (!elliptical) {
        const LongPoint& first = Start();
        const LongPoint& second = m_vertices[2];
        int32_t values[3] = {radii.x, FileAngle(AngleAbout(first, centre)), FileAngle(AngleAbout(second, centre))};
        // Only the angles are exchanged for a clockwise arc; the points below stay in the order
        // start, end.
        if (m_direction == kArcClockwise) std::swap(values[1], values[2]);
        // One copy fills the radius and both angles, which works only while the angles follow the
        // radius directly.
        static_assert(ArcLayout::kAngles == ArcLayout::kRadius + 4);
        std::memcpy(body + ArcLayout::kRadius, values, sizeof values);
        PutMarkedPoints(body + ArcLayout::kPoints, &first, 1);
        PutMarkedPoints(body + ArcLayout::kPoints + kTaggedPointSize, &second, 1);
        // Only a three-point arc has a third point to store; for a centre arc the slot stays zero,
        // yet it is still stepped over by the swap of three points.
        if (m_kind == kThreePointArc) PutMarkedPoints(body + ArcLayout::kPoints + 2 * kTaggedPointSize, &m_vertices[1], 1);
        SwapPoints(cursor, 1);
        SwapLongs(cursor, 3);
        SwapFlaggedPoints(cursor, 3);
    } else {
        LongPoint first = m_vertices[1];
        LongPoint second = m_vertices[2];
        // Unlike the circular case the points themselves are exchanged, so angles, points and the
        // middle below all run counter-clockwise.
        if (m_direction == kArcClockwise) std::swap(first, second);
        const int32_t a = EllipseParamAngle(radii.x, radii.y, first, centre);
        const int32_t b = EllipseParamAngle(radii.x, radii.y, second, centre);
        // The sweep is made positive before it is halved. From 300 to 60 degrees it is -240, plus
        // a turn is 120, so the middle lies at 360, which is 0 degrees; without the added turn it
        // would lie on the wrong side.
        int32_t s = WrapSub(b, a);
        if (s < 0) s += kTurn;
        const int32_t m = NormalizeAngle(WrapAdd(a, s >> 1));
        // The middle is calculated on the unturned ellipse and then turned by the shape's angle
        // about the centre.
        const LongPoint third = RotatePoint(
            centre + LongPoint{RoundHalfAway(radii.x * FixedCos(m)), RoundHalfAway(radii.y * FixedSin(m))}, m_angle,
            centre);
        const int32_t values[4] = {radii.x, radii.y, FileAngle(a), FileAngle(b)};
        // Here one copy covers two radii and two angles, so the angles must begin eight bytes
        // after the radii.
        static_assert(EllipticArcLayout::kAngles == EllipticArcLayout::kRadii + 8);
        std::memcpy(body + EllipticArcLayout::kRadii, values, sizeof values);
        const LongPoint points[3] = {first, second, third};
        PutMarkedPoints(body + EllipticArcLayout::kPoints, points, 3);
        SwapPoints(cursor, 1);
        SwapLongs(cursor, 4);
        SwapFlaggedPoints(cursor, 3);
    }
    const int bodySize = elliptical ? EllipticArcLayout::kSize : ArcLayout::kSize;
    // The length depends on form and kind and may be less than the buffer, so the count passed on
    // must not be sizeof record.
    context.WriteRecord(record, static_cast<size_t>(RecordLength(form, true, bodySize)));
    WriteSiblingInfo(context);
    return 1;
}
