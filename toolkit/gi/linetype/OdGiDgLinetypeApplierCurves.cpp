// The compound applier's curve work: the per-segment pass, chord parameters of
// straight strokes, and the offset curves of components laid beside the curve.
#include "gi/linetype/OdGiDgLinetypeApplierImpl.h"

#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeCompositeCurve3d.h"
#include "ge/OdGeDerivedCurves3d.h"
#include "ge/OdGeEllipArc3d.h"
#include "ge/OdGeLineSeg3d.h"
#include "ge/OdGePolyline3d.h"
#include "ge/OdGeTol.h"
#include "runtime/OdGiDrawableTraits.h"

#include <algorithm>
#include <cmath>

namespace {

// More windows than this over a curve are widened to this many.
constexpr double kDgMaxChordWindows = 100000.0;
// The default tolerance squared: the test compares squared lengths.
constexpr double kDgSquaredTol = 1e-20;

// Any earlier contents of points are dropped first, and a polyline without vertices leaves it
// empty. The count is held at zero or more before the cast, since a negative one would become a
// huge unsigned reservation.
void dgPolylineVertices(const OdGePolyline3d& polyline, OdArray<OdGePoint3d>& points)
{
    const int n = polyline.numPoints();
    points.resize(0);
    points.reserve(OdUInt32(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        points.append(polyline.vertexAt(i));
}

// The root of |p0 + t (p1 - p0) - c| = len that the chord walk takes, or false.
bool dgSphereRoot(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& c, double len, double& t)
{
    const OdGeVector3d d = p1 - p0;
    const OdGeVector3d w = p0 - c;
    const double a = d.dotProduct(d);
    // A segment without length would divide by zero below. Written as a negated comparison, the
    // test also turns away NaN.
    if (!(a > 0.0))
        return false;
    const double b = 2.0 * d.dotProduct(w);
    // Expanding the squared distance gives a t² + b t + cc = 0. For p0 = c = (0,0,0), p1 =
    // (10,0,0) and len = 4, a is 100, b is 0 and cc is -16, so the roots are -0.4 and 0.4, and 0.4
    // is taken.
    const double cc = w.dotProduct(w) - len * len;
    const double disc = b * b - 4.0 * a * cc;
    if (!(disc >= 0.0))
        return false;
    const double root = std::sqrt(disc);
    const double t1 = (-b - root) / (2.0 * a);
    const double t2 = (-b + root) / (2.0 * a);
    // The earlier crossing wins unless it lies behind p0. The result may exceed 1, meaning a point
    // past p1, so callers check the upper end themselves.
    t = t1 >= -kOdGeDefaultTol ? t1 : t2;
    return t >= -kOdGeDefaultTol;
}

// A sphere is convex: when both ends lie inside it the whole segment does, and no crossing needs
// solving. The small margin lets an end that sits on the sphere up to rounding still count.
bool dgQualifies(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& c, double len)
{
    const double limit = len * len - kDgSquaredTol;
    return (p0 - c).lengthSqrd() >= limit || (p1 - c).lengthSqrd() >= limit;
}

// Gives a zero vector when the curve returns no derivative. A helper point built from it in
// offsetComposite then falls on the vertex itself and is treated there as a duplicate.
OdGeVector3d dgFirstDerivative(const OdGeCurve3d& curve, double param)
{
    OdArray<OdGeVector3d> derivatives;
    curve.evalPoint(param, 1, derivatives);
    return derivatives.isEmpty() ? OdGeVector3d(0.0, 0.0, 0.0) : derivatives[0];
}

bool dgIsLinear(const OdGeCurve3d& curve)
{
    return curve.type() == OdGe::kLineSeg3d || curve.type() == OdGe::kPolyline3d;
}

// Whatever is not a polyline is cast to a line segment, so dgIsLinear must have accepted the curve
// first.
void dgLinearVertices(const OdGeCurve3d& curve, OdArray<OdGePoint3d>& points)
{
    if (curve.type() == OdGe::kPolyline3d) {
        dgPolylineVertices(static_cast<const OdGePolyline3d&>(curve), points);
        return;
    }
    const auto& line = static_cast<const OdGeLineSeg3d&>(curve);
    points.resize(0);
    points.append(line.startPoint());
    points.append(line.endPoint());
}

// A piece whose interval has no width is passed over when offsetComposite looks for a neighbour to
// take a tangent from.
bool dgHasRange(const OdGeCurve3d& curve)
{
    OdGeInterval range;
    curve.getInterval(range);
    return range.upperBound() > range.lowerBound();
}

}  // namespace

// Takes normal × direction and scales it to unit length: normal (0,0,1) with direction (1,0,0)
// gives (0,1,0), which is the left side when looking against the normal. Positive offsets
// therefore go left of the direction of travel.
OdGeVector3d OdGiDgLinetypeApplierImpl::leftNormal(const OdGeVector3d& direction, const OdGeVector3d& normal)
{
    OdGeVector3d n = direction.isZeroLength() ? normal.perpVector() : normal.crossProduct(direction);
    const double length = n.length();
    if (length > kOdGeZeroLength)
        n /= length;
    // A direction along the normal gives a zero cross product and so no side to go to. A
    // perpendicular built from the normal alone stands in, so that the offset still leaves the
    // curve sideways.
    if (std::fabs(n.dotProduct(normal)) >= 0.99 || !(length > kOdGeZeroLength)) {
        n = normal.perpVector().crossProduct(normal);
        const double l2 = n.length();
        if (l2 > kOdGeZeroLength)
            n /= l2;
    }
    return n;
}

// Returns the move of a corner for an offset of one unit: the bisector of the two side normals,
// lengthened so that the moved corner keeps its distance from both edges. For d1 = (1,0,0), n1 =
// (0,1,0) and n2 = (-1,0,0) the bisector is (-0.707, 0.707, 0), the sine 0.707 and the result
// (-1,1,0). A zero result leaves the corner where it is.
OdGeVector3d OdGiDgLinetypeApplierImpl::mitreVector(const OdGeVector3d& d1, const OdGeVector3d& n1,
                                                    const OdGeVector3d& n2, const OdGeVector3d& normal)
{
    OdGeVector3d sum = n1 + n2;
    // When the path turns straight back the normals cancel. The replacement then lies along the
    // path, its sine is near zero, and the test below leaves the corner unmoved.
    if (sum.isZeroLength())
        sum = n2.crossProduct(-normal);
    const double length = sum.length();
    if (!(length > kOdGeZeroLength))
        return OdGeVector3d(0.0, 0.0, 0.0);
    sum /= length;
    const double d1Length = d1.length();
    if (!(d1Length > kOdGeZeroLength))
        return OdGeVector3d(0.0, 0.0, 0.0);
    const double sine = (d1 / d1Length).crossProduct(sum).length();
    // Below this sine the corner would move more than 20 times the offset distance, a long spike
    // at a sharp turn.
    if (sine < 0.05)
        return OdGeVector3d(0.0, 0.0, 0.0);
    return sum / sine;
}

// Writes one output point for each input point, so callers can match them by index. The two end
// vertices move square to their one segment and the inner ones by the mitre. out must not be the
// array that points looks into, because it is resized before points is read.
void OdGiDgLinetypeApplierImpl::offsetPolyline(const OdGePoint3d* points, OdUInt32 count, const OdGeVector3d& normal,
                                               double d, OdArray<OdGePoint3d>& out)
{
    out.resize(0);
    if (count == 0)
        return;
    out.resize(count);
    // Consecutive duplicates stand for one vertex and share its offset.
    OdArray<OdUInt32> unique;
    unique.reserve(count);
    unique.append(0);
    // Each point is compared with the last one kept, not with its direct predecessor, so a run of
    // tiny steps still yields a new vertex once it has moved far enough.
    for (OdUInt32 i = 1; i < count; ++i) {
        if (!points[i].isEqualTo(points[unique.last()]))
            unique.append(i);
    }
    const OdUInt32 m = unique.size();
    OdGePoint3d* o = out.asArrayPtr();
    // All points coincide, so there is no direction to offset from and they are returned unmoved.
    if (m == 1) {
        for (OdUInt32 i = 0; i < count; ++i)
            o[i] = points[0];
        return;
    }
    OdArray<OdGeVector3d> normals;
    normals.resize(m - 1);
    for (OdUInt32 k = 0; k + 1 < m; ++k)
        normals[k] = leftNormal(points[unique[k + 1]] - points[unique[k]], normal);
    for (OdUInt32 k = 0; k < m; ++k) {
        const OdGePoint3d& p = points[unique[k]];
        OdGePoint3d q;
        if (k == 0)
            q = p + normals[0] * d;
        else if (k == m - 1)
            q = p + normals[m - 2] * d;
        else
            q = p + mitreVector(p - points[unique[k - 1]], normals[k - 1], normals[k], normal) * d;
        // The offset goes to the kept vertex and the duplicates that follow it. With count 5 and
        // unique {0, 2, 3}, the three rounds fill indices 0 to 1, 2, and 3 to 4.
        const OdUInt32 end = k + 1 < m ? unique[k + 1] : count;
        for (OdUInt32 i = unique[k]; i < end; ++i)
            o[i] = q;
    }
}

// Runs applyComponent again on each segment or piece, so that the pattern starts afresh there.
// Clearing kPerSegmentAllowed keeps that inner call from splitting again, and kPerSegmentPass
// tells it that the offset is already made and that point symbols must wait for the whole curve.
// After a true result m_firstPointSymbol holds what the last inner call left, and applyComponent
// reads it.
bool OdGiDgLinetypeApplierImpl::perSegmentPass(const DgComponent& component)
{
    const OdUInt16 savedBits = m_flags & (kPerSegmentAllowed | kPerSegmentPass);
    // Puts back just the two pass bits, so other flag changes made by the inner calls stay. The
    // taker's curve is not put back here; applyComponent does that.
    struct Restore {
        OdGiDgLinetypeApplierImpl& self;
        OdUInt16 bits;
        const OdGeCurve3d* pCurve;
        OdGeInterval interval;
        ~Restore()
        {
            self.m_flags = OdUInt16((self.m_flags & ~(kPerSegmentAllowed | kPerSegmentPass)) | bits);
            self.m_pCurve = pCurve;
            self.m_interval = interval;
        }
    } restore{*this, savedBits, m_pCurve, m_interval};
    m_flags = OdUInt16((m_flags & ~kPerSegmentAllowed) | kPerSegmentPass);
    const double distance = m_linetypeScale * component.offset;
    const bool offset = std::fabs(component.offset) > kOdGeDefaultTol;

    const OdGeCurve3d& whole = *m_pCurve;
    if (whole.type() == OdGe::kPolyline3d) {
        OdArray<OdGePoint3d> points;
        dgPolylineVertices(static_cast<const OdGePolyline3d&>(whole), points);
        // The polyline is offset as a whole before it is split, so neighbouring segments meet at
        // mitred corners instead of leaving gaps.
        if (offset) {
            OdGeVector3d normal(0.0, 0.0, 1.0);
            m_pTaker->normal(normal);
            OdArray<OdGePoint3d> moved;
            offsetPolyline(points.getPtr(), points.size(), normal, distance, moved);
            points = moved;
        }
        if (points.isEmpty())
            return true;
        // One segment object serves the whole loop: m_pCurve and the taker keep the same pointer
        // while its end points change. It gets a placeholder of unit length before its address is
        // handed out.
        OdGeLineSeg3d segment;
        segment.set(points[0], points[0] + OdGeVector3d(1.0, 0.0, 0.0));
        m_pCurve = &segment;
        m_pTaker->setCurve(&segment);
        for (OdUInt32 i = 1; i < points.size(); ++i) {
            // Segments without length are skipped, because planComponent fails on them and that
            // would stop the remaining ones.
            if (!(points[i - 1].distanceTo(points[i]) > kOdGeDefaultTol))
                continue;
            segment.set(points[i - 1], points[i]);
            segment.getInterval(m_interval);
            if (!applyComponent(component))
                return false;
        }
        return true;
    }
    if (whole.type() == OdGe::kCompositeCrv3d) {
        OdGeCurve3dPtrArray pieces;
        static_cast<const OdGeCompositeCurve3d&>(whole).getCurveList(pieces);
        for (OdUInt32 d = 0; d < pieces.size(); ++d) {
            // The bit is remembered and cleared while one piece is drawn. MarkerBack sets it again
            // on every way out of the loop body, so the next piece gets its marker too.
            const bool markers = (m_flags & kSegmentMarkers) != 0;
            if (markers) {
                if (OdGiSubEntityTraits* pTraits = traits())
                    pTraits->setSelectionMarker(m_markerBase + OdInt32(d));
            }
            m_flags &= OdUInt16(~kSegmentMarkers);
            struct MarkerBack {
                OdUInt16& flags;
                bool on;
                ~MarkerBack()
                {
                    if (on)
                        flags |= kSegmentMarkers;
                }
            } markerBack{m_flags, markers};
            // Owns the offset piece for as long as m_pCurve and the taker point at it, which is
            // this round of the loop.
            std::shared_ptr<OdGeCurve3d> pOffsetPiece;
            const OdGeCurve3d* pPiece = pieces[d].get();
            if (offset) {
                pOffsetPiece = offsetCurve(*pPiece, distance);
                if (!pOffsetPiece)
                    return false;
                pPiece = pOffsetPiece.get();
            }
            m_pCurve = pPiece;
            m_pTaker->setCurve(pPiece);
            pPiece->getInterval(m_interval);
            if (!m_interval.isBounded())
                return false;
            // A piece that is itself a polyline is laid whole here, since the inner call may not
            // split again.
            if (!applyComponent(component))
                return false;
        }
        return true;
    }
    return false;
}

// Fills ends with the parameter at which each segment stops, one entry fewer than there are
// vertices. This relies on a polyline's parameter growing with its length. For (0,0), (3,0), (3,4)
// and a lower bound of 0, ends is {3, 7}.
void OdGiDgLinetypeApplierImpl::PolylineChords::set(const OdGePolyline3d& polyline)
{
    dgPolylineVertices(polyline, vertices);
    OdGeInterval range;
    polyline.getInterval(range);
    // Running lengths added in the order a walk from the first vertex adds them.
    ends.resize(0);
    ends.reserve(vertices.size());
    double at = range.lowerBound();
    // Written as k + 1 < size because size - 1 would wrap round for an empty array.
    for (OdUInt32 k = 0; k + 1 < vertices.size(); ++k) {
        at += vertices[k].distanceTo(vertices[k + 1]);
        ends.append(at);
    }
}

double OdGiDgLinetypeApplierImpl::chordParam(const OdGeCurve3d& curve, double from, double len) const
{
    return chordParam(curve, from, len, nullptr);
}

// Returns the parameter, from onwards, at which the curve is a straight distance len away from its
// point at from. Lines and circles have closed forms, polylines are walked by segment, and other
// curves are sampled window by window. pChords may be null; if given, it must have been set from
// this same polyline.
double OdGiDgLinetypeApplierImpl::chordParam(const OdGeCurve3d& curve, double from, double len,
                                             const PolylineChords* pChords) const
{
    const OdGe::EntityId kind = curve.type();
    if (kind == OdGe::kLineSeg3d)
        return curve.paramAtLength(from, len, true, kOdGeDefaultTol);
    if (kind == OdGe::kCircArc3d) {
        const double radius = static_cast<const OdGeCircArc3d&>(curve).radius();
        // A chord is 2 r sin(angle / 2), so radius 5 and len 5 give a ratio of 0.5 and a step of
        // π/3 in the parameter, which is the angle here.
        const double ratio = len / (2.0 * radius);
        // A chord longer than the diameter reaches no point: the far side is the nearest.
        return from + 2.0 * std::asin(std::clamp(ratio, -1.0, 1.0));
    }
    if (kind == OdGe::kEllipArc3d) {
        const auto& ellipse = static_cast<const OdGeEllipArc3d&>(curve);
        // Only an ellipse with equal radii has the circle's closed form; the others go on to the
        // sampling below.
        if (ellipse.isCircular()) {
            const double ratio = len / (2.0 * ellipse.majorRadius());
            return from + 2.0 * std::asin(std::clamp(ratio, -1.0, 1.0));
        }
    }
    const OdGePoint3d c = curve.evalPoint(from);
    if (kind == OdGe::kPolyline3d) {
        PolylineChords own;
        // own lives in this scope so that pChords can point at it until the walk returns.
        if (!pChords) {
            own.set(static_cast<const OdGePolyline3d&>(curve));
            pChords = &own;
        }
        const OdArray<OdGePoint3d>& vertices = pChords->vertices;
        const OdUInt32 n = vertices.size();
        if (n < 2)
            return from;
        // The segment holding from, by the running length of the vertices: the first that
        // ends past it, the last when none does.
        const double* ends = pChords->ends.getPtr();
        // The search leaves out the last entry, so k cannot pass the last segment. With ends {3,
        // 7} it looks at 3 alone: from = 1 gives segment 0, and from = 3 gives segment 1, because
        // a vertex belongs to the segment that starts there.
        const OdUInt32 k = OdUInt32(std::upper_bound(ends, ends + (n - 2), from) - ends);
        double running = from;
        for (OdUInt32 j = k; j + 1 < n; ++j) {
            // The first segment is cut to begin at the point for from, which matches running
            // starting at from.
            const OdGePoint3d p0 = j == k ? c : vertices[j];
            const OdGePoint3d& p1 = vertices[j + 1];
            const double segLength = p0.distanceTo(p1);
            const bool lastSegment = j + 2 == n;
            double t = 0.0;
            // For (0,0), (3,0), (3,4), from = 1 and len = 4, the first segment ends 2 away and is
            // passed, so running is 3. On the second the sphere is met 3.464 up, and 6.464 is
            // returned. The slack above 1 keeps a crossing on a vertex from being lost to
            // rounding.
            if (dgQualifies(p0, p1, c, len) && dgSphereRoot(p0, p1, c, len, t) &&
                (lastSegment || t <= 1.0000000001))
                return running + t * segLength;
            running += segLength;
        }
        // The rest of the polyline stays within len, and running has reached the parameter of its
        // end.
        return running;
    }

    OdGeInterval range;
    curve.getInterval(range);
    const double upper = range.upperBound();
    // There is nothing to walk for a zero, negative or infinite length or from the curve's end, so
    // the parameter stays where it is.
    if (!(len > 0.0) || !std::isfinite(len) || !(from < upper))
        return from;
    // Windows are len wide in the parameter, which lets a short chord be found without sampling
    // the whole curve. With 1,000,000 left to cover and len = 1 the width grows to 10, making
    // 100,000 windows.
    double width = len;
    if ((upper - from) / width > kDgMaxChordWindows)
        width = (upper - from) / kDgMaxChordWindows;
    const double eps = sampleDeviation();
    OdArray<OdGePoint3d> points;
    OdArray<double> params;
    for (double w0 = from; w0 < upper;) {
        const double w1 = std::min(w0 + width, upper);
        const bool lastWindow = w1 >= upper;
        points.resize(0);
        params.resize(0);
        curve.getSamplePoints(w0, w1, eps, points, &params);
        for (OdUInt32 s = 0; s + 1 < points.size() && s + 1 < params.size(); ++s) {
            // The final stretch of the curve may be extended as a straight line. The result can
            // then lie past upper, and layStrokes compares it with the curve's end.
            const bool lastSegment = lastWindow && s + 2 == points.size();
            if (!lastSegment && !dgQualifies(points[s], points[s + 1], c, len))
                continue;
            double t = 0.0;
            if (dgSphereRoot(points[s], points[s + 1], c, len, t) && (lastSegment || t <= 1.0000000001))
                return params[s] + t * (params[s + 1] - params[s]);
        }
        // A width too small to change w0 in floating point would repeat the same window for ever.
        if (!(w1 > w0))
            break;
        w0 = w1;
    }
    return upper;
}

// Polylines and composites get mitred corners, and any other curve is wrapped in an offset curve.
// A null result means that there was too little to offset: under two vertices, or a composite
// without pieces. Callers treat that as failure.
std::shared_ptr<OdGeCurve3d> OdGiDgLinetypeApplierImpl::offsetCurve(const OdGeCurve3d& curve, double distance)
{
    OdGeVector3d normal(0.0, 0.0, 1.0);
    m_pTaker->normal(normal);
    if (curve.type() == OdGe::kPolyline3d) {
        OdArray<OdGePoint3d> points;
        dgPolylineVertices(static_cast<const OdGePolyline3d&>(curve), points);
        OdArray<OdGePoint3d> moved;
        offsetPolyline(points.getPtr(), points.size(), normal, distance, moved);
        if (moved.size() < 2)
            return nullptr;
        return std::make_shared<OdGePolyline3d>(moved);
    }
    if (curve.type() == OdGe::kCompositeCrv3d)
        return offsetComposite(static_cast<const OdGeCompositeCurve3d&>(curve), distance, normal);
    return std::make_shared<OdGeOffsetCurve3d>(curve, normal, distance);
}

// Builds exactly one output piece for each input piece. Lines that close gaps go inside a nested
// composite instead of being added as pieces, so placePointSymbols still finds the original joints
// by index. Nothing joins the last piece back to the first.
std::shared_ptr<OdGeCurve3d> OdGiDgLinetypeApplierImpl::offsetComposite(const OdGeCompositeCurve3d& composite,
                                                                         double distance, const OdGeVector3d& normal)
{
    OdGeCurve3dPtrArray pieces;
    composite.getCurveList(pieces);
    const OdUInt32 n = pieces.size();
    if (n == 0)
        return nullptr;
    OdGeCurve3dPtrArray out;
    OdArray<OdGePoint3d> points;
    OdArray<OdGePoint3d> moved;
    for (OdUInt32 k = 0; k < n; ++k) {
        const OdGeCurve3d& piece = *pieces[k];
        OdGeInterval range;
        piece.getInterval(range);
        // The nearest earlier and later pieces that have a range.
        const OdGeCurve3d* pBefore = nullptr;
        // The test comes before the decrement, so the unsigned index stops at zero and the loop is
        // skipped for the first piece.
        for (OdUInt32 j = k; j-- > 0;) {
            if (dgHasRange(*pieces[j])) {
                pBefore = pieces[j].get();
                break;
            }
        }
        const OdGeCurve3d* pAfter = nullptr;
        for (OdUInt32 j = k + 1; j < n; ++j) {
            if (dgHasRange(*pieces[j])) {
                pAfter = pieces[j].get();
                break;
            }
        }
        // A helper point is set before and after the vertices along the neighbours' tangents. The
        // end vertices thus become inner ones for offsetPolyline and are mitred against the
        // neighbour instead of being moved square.
        if (dgIsLinear(piece)) {
            OdArray<OdGePoint3d> vertices;
            dgLinearVertices(piece, vertices);
            points.resize(0);
            if (pBefore) {
                OdGeInterval before;
                pBefore->getInterval(before);
                points.append(vertices[0] - dgFirstDerivative(*pBefore, before.upperBound()));
            }
            points.append(vertices);
            if (pAfter) {
                OdGeInterval after;
                pAfter->getInterval(after);
                points.append(vertices.last() + dgFirstDerivative(*pAfter, after.lowerBound()));
            }
            offsetPolyline(points.getPtr(), points.size(), normal, distance, moved);
            // Steps over the leading helper point: two vertices with helpers on both sides give
            // four moved points, of which 1 and 2 are kept.
            const OdUInt32 first = pBefore ? 1 : 0;
            OdArray<OdGePoint3d> real;
            for (OdUInt32 i = 0; i < vertices.size(); ++i)
                real.append(moved[first + i]);
            if (real.size() == 1 || real.first().isEqualTo(real.last())) {
                const OdGePoint3d end = pAfter ? moved.last() : real.first();
                if (end.isEqualTo(real.first()))
                    out.append(OdGeCurve3dPtr(new OdGePolyline3d(real)));
                else
                    out.append(OdGeCurve3dPtr(new OdGeLineSeg3d(real.first(), end)));
            }
            else {
                out.append(OdGeCurve3dPtr(new OdGePolyline3d(real)));
            }
            continue;
        }
        OdGeCurve3dPtr pOffset(new OdGeOffsetCurve3d(piece, normal, distance));
        OdGeInterval offsetRange;
        pOffset->getInterval(offsetRange);
        const OdGePoint3d offsetStart = pOffset->evalPoint(offsetRange.lowerBound());
        const OdGePoint3d offsetEnd = pOffset->evalPoint(offsetRange.upperBound());
        OdGeCurve3dPtrArray parts;
        // A curved piece carries the connecting lines on both its sides. This one runs from where
        // the previous output piece stopped to where the offset curve starts.
        if (k > 0 && !out.isEmpty()) {
            OdGeInterval previous;
            out.last()->getInterval(previous);
            const OdGePoint3d previousEnd = out.last()->evalPoint(previous.upperBound());
            if (!previousEnd.isEqualTo(offsetStart))
                parts.append(OdGeCurve3dPtr(new OdGeLineSeg3d(previousEnd, offsetStart)));
        }
        parts.append(pOffset);
        if (k + 1 < n) {
            const OdGePoint3d end = piece.evalPoint(range.upperBound());
            OdGeInterval next;
            pieces[k + 1]->getInterval(next);
            // Three points along the two tangents stand for the joint, and moved[1] is its mitred
            // corner. The piece is extended to that corner, from which the next piece goes on.
            const OdGePoint3d corner[3] = {end - dgFirstDerivative(piece, range.upperBound()), end,
                                           end + dgFirstDerivative(*pieces[k + 1], next.lowerBound())};
            offsetPolyline(corner, 3, normal, distance, moved);
            if (!offsetEnd.isEqualTo(moved[1]))
                parts.append(OdGeCurve3dPtr(new OdGeLineSeg3d(offsetEnd, moved[1])));
        }
        if (parts.size() == 1)
            out.append(pOffset);
        else
            out.append(OdGeCurve3dPtr(new OdGeCompositeCurve3d(parts)));
    }
    return std::make_shared<OdGeCompositeCurve3d>(out);
}
