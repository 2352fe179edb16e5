// The compound linetyper's symbols: each is recorded once when its linetype is
// loaded and replayed at every placement the dash applier reports, through the
// node's transform (and, when the stroke is cut, its clipper) into the
// destination.

#include "gi/linetype/OdGiDgLinetyperImpl.h"

#include "ge/OdGeCompositeCurve3d.h"
#include "ge/OdGeExtents3d.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGeScale3d.h"
#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/linetype/OdGiDgSymDrawable.h"
#include "gi/linetype/OdGiDgSymRecorder.h"
#include "runtime/OdRxObjectImpl.h"

#include <cmath>

namespace {

// Vectors too short to divide by their length become the zero vector, which callers detect with
// isZeroLength().
OdGeVector3d symbolUnit(const OdGeVector3d& v)
{
    const double length = v.length();
    return length > kOdGeZeroLength ? v / length : OdGeVector3d(0.0, 0.0, 0.0);
}

// The point at param and the first derivative there.
OdGePoint3d symbolPointAt(const OdGeCurve3d& curve, double param, OdGeVector3d& tangent)
{
    OdArray<OdGeVector3d> derivatives;
    const OdGePoint3d point = curve.evalPoint(param, 1, derivatives);
    tangent = derivatives.isEmpty() ? OdGeVector3d(0.0, 0.0, 0.0) : derivatives[0];
    return point;
}

}  // namespace

// Opens the drawable behind the id and records it into a new symbol drawable. The result is null
// when there is no context, when nothing opens or when recording reports failure; addSymbol skips
// a null entry.
OdGiDrawablePtr OdGiDgLinetyperImpl::recordSymbol(OdDbStub* symbolId)
{
    OdGiContext* pGiContext = context() ? context()->giContext() : nullptr;
    OdGiDrawablePtr pSource = pGiContext ? pGiContext->openDrawable(symbolId) : OdGiDrawablePtr();
    if (pSource.isNull())
        return OdGiDrawablePtr();
    OdSmartPtr<OdGiDgSymDrawable> pSymbol = OdRxObjectImpl<OdGiDgSymDrawable>::createObject();
    if (!OdGiDgSymRecorder::record(*pSymbol, pSource.get(), pGiContext))
        return OdGiDrawablePtr();
    return OdGiDrawablePtr(pSymbol.get());
}

// Places one recorded symbol for the stroke between the parameters from and to. It finds the
// stroke's ends, picks an anchor point R and a direction, builds the matrix M from them and
// replays the recording through the symbol transform. pEndClip and pStartOverride, when given, are
// the parameters where the visible part ends or starts; they decide whether the clipper is used.
// Whatever cannot be placed returns without drawing.
void OdGiDgLinetyperImpl::addSymbol(double from, double to, const DgStroke* pStroke, bool stretched,
                                    const double* pEndClip, const double* pStartOverride)
{
    if (!m_pCurrentCurve || !pStroke)
        return;
    const DgStroke& stroke = *pStroke;
    const auto entry = m_pCurrentRecord->symbols.find(stroke.symbolId);
    if (entry == m_pCurrentRecord->symbols.end())
        return;
    // A null entry also gives a null cast, so symbols that failed to record end here, as do those
    // without extents.
    auto* pSymbol = dynamic_cast<OdGiDgSymDrawable*>(entry->second.get());
    OdGeExtents3d symbolExtents;
    if (!pSymbol || pSymbol->getGeomExtents(symbolExtents) != eOk)
        return;
    const OdGeCurve3d& curve = *m_pCurrentCurve;

    // The range check of strokes: figures the curve cannot reach place nothing.
    OdGeInterval range;
    curve.getInterval(range);
    const double span = range.upperBound() - range.lowerBound();
    // Allows one full span beyond either end. On a curve with range 0 to 1 the limits are -1 and
    // 2, so a parameter of 5 is refused. The isfinite test also rejects NaN and unbounded curves.
    const auto reachable = [&](double p) {
        return std::isfinite(p) && p >= range.lowerBound() - span && p <= range.upperBound() + span;
    };
    if (!std::isfinite(span) || !reachable(from) || !reachable(to) || (pEndClip && !reachable(*pEndClip)) ||
        (pStartOverride && !reachable(*pStartOverride)))
        return;

    const double k = m_linetypeScale;
    OdGeVector3d n;
    if (!normal(n) || n.isZeroLength())
        n = OdGeVector3d::kZAxis;
    n = symbolUnit(n);

    if (m_pDgApplier->flags() & OdGiDgLinetypeApplierImpl::kSegmentMarkers) {
        const double a = pStartOverride ? *pStartOverride : from;
        const double b = pEndClip ? *pEndClip : to;
        // The marker comes from the middle of the visible part, not of the whole stroke: from 2 to
        // 8 with an end clip at 6 it is looked up at 4. It is set before the replay so that the
        // symbol's geometry goes out under it.
        setSegmentMarker(segmentIndexAt(a + (b - a) / 2.0));
    }

    // The stroke's ends; a cut end or an overridden start is extended along the
    // tangent there.
    OdGePoint3d A, B, clipPoint, overridePoint;
    OdGeVector3d tangent;
    // A placement without length has no chord, so the tangent stands in for it and gives dir and
    // len something to work with.
    const bool degenerate = std::fabs(from - to) <= kOdGeDefaultTol;
    if (degenerate) {
        A = symbolPointAt(curve, from, tangent);
        B = A + tangent;
    }
    else {
        if (pStartOverride) {
            overridePoint = symbolPointAt(curve, *pStartOverride, tangent);
            A = overridePoint - tangent * (*pStartOverride - from);
        }
        else {
            A = curve.evalPoint(from);
        }
        if (pEndClip) {
            clipPoint = symbolPointAt(curve, *pEndClip, tangent);
            B = clipPoint + tangent * (to - *pEndClip);
        }
        else {
            B = curve.evalPoint(to);
        }
    }
    // The branch above leaves the cut points unset for a degenerate stroke, but the anchor test
    // and the clip boundary below read them.
    if (degenerate && pStartOverride)
        overridePoint = curve.evalPoint(*pStartOverride);
    if (degenerate && pEndClip)
        clipPoint = curve.evalPoint(*pEndClip);
    // The direction is that of the chord from A to B, not of the curve, and is zero when the two
    // ends coincide.
    OdGeVector3d dir = symbolUnit(B - A);
    const double len = (B - A).length();

    OdGePoint3d R;
    const OdUInt32 pointFlags =
        stroke.symbolFlags & (DgStroke::kSymbolAtStart | DgStroke::kSymbolAtEnd | DgStroke::kSymbolAtVertices);
    switch (stroke.symbolAnchor) {
    case DgStroke::kAnchorStart:
        R = A;
        break;
    case DgStroke::kAnchorEnd:
        R = B;
        break;
    case DgStroke::kAnchorMiddle:
        if ((stroke.flags & DgStroke::kStraight) || degenerate) {
            R = A + (B - A) / 2.0;
        }
        else {
            // On a curved stroke the symbol sits on the curve at the middle parameter and follows
            // the tangent there. If that parameter has been cut away, nothing is placed.
            const double m = from + (to - from) / 2.0;
            if ((pStartOverride && m < *pStartOverride) || (pEndClip && m > *pEndClip))
                return;
            R = symbolPointAt(curve, m, tangent);
            dir = symbolUnit(tangent);
        }
        break;
    default:
        // Without an anchor the point flags decide, the start flag winning over the end flag and
        // that over the vertex flag.
        if (pointFlags & DgStroke::kSymbolAtStart) {
            R = A;
        }
        else if (pointFlags & DgStroke::kSymbolAtEnd) {
            // Measured back from A, not B. With a linetype scale of 2, a symbol scale of 1 and A
            // at x = 10, the symbol's origin lands at x = 8.
            R = A - dir * (k / stroke.symbolScale);
        }
        else if (pointFlags & DgStroke::kSymbolAtVertices) {
            R = A;
            dir = vertexBisector(from, dir);
        }
        else {
            return;
        }
        break;
    }
    // Only anchored symbols are dropped when their anchor lies in the cut part; symbols placed by
    // a point flag skip this test. The range comparison relies on the end anchor's value lying
    // between those of start and middle.
    if (stroke.symbolAnchor >= DgStroke::kAnchorStart && stroke.symbolAnchor <= DgStroke::kAnchorMiddle) {
        if (pStartOverride && (R - overridePoint).dotProduct(dir) < -kOdGeDefaultTol)
            return;
        if (pEndClip && (R - clipPoint).dotProduct(dir) > kOdGeDefaultTol)
            return;
    }

    // The symbol's frame.
    OdGeVector3d x = (stroke.symbolFlags & DgStroke::kSymbolFixedDirection) ? n.perpVector() : dir;
    // The first of x, y and z that is not near zero decides the sign. A direction of (-1, 0, 0)
    // becomes (1, 0, 0), and (0, -1, 0) becomes (0, 1, 0). Because y is derived afterwards from
    // the turned x, the symbol is rotated by half a turn and not mirrored.
    if (stroke.symbolFlags & DgStroke::kSymbolUpright) {
        double d = x.x;
        if (std::fabs(d) <= kOdGeDefaultTol)
            d = x.y;
        if (std::fabs(d) <= kOdGeDefaultTol)
            d = x.z;
        if (d < -kOdGeDefaultTol)
            x = -x;
    }
    OdGeVector3d y = n.crossProduct(x);
    // Happens when x is zero or parallel to the normal; any direction in the plane then serves as
    // the x axis.
    if (y.isZeroLength()) {
        x = n.perpVector();
        y = n.crossProduct(x);
    }
    if (std::fabs(stroke.symbolRotation) > kOdGeDefaultTol) {
        x.rotateBy(stroke.symbolRotation, n);
        y.rotateBy(stroke.symbolRotation, n);
    }

    // D divides the scale along the symbol's x axis only, while y uses symbolScale. For a
    // stretched stroke of nominal length 1 that came out 2 long, with both scales 1, D is 0.5 and
    // the symbol becomes twice as long but no wider.
    double D = stroke.symbolScale;
    if (!(stroke.symbolFlags & DgStroke::kSymbolKeepsSize)) {
        const bool active = m_modifiers.active();
        const DgLinetypeModifiers& m = m_modifiers.modifiers;
        if (stretched) {
            if (stroke.length * k > kOdGeDefaultTol && len > kOdGeDefaultTol)
                D = stroke.symbolScale * (stroke.length * k) / len;
        }
        else if (stroke.flags & DgStroke::kStretchable) {
            // Without stretching, a stretchable stroke still follows the dash or gap scale of the
            // active modifiers: dividing by a dash scale of 2 halves D and so doubles the symbol's
            // length.
            const bool dash = (stroke.flags & (DgStroke::kDash | DgStroke::kCountsAsDash)) != 0;
            if (dash && active && (m.flags & DgLinetypeModifiers::kDashScale) && m.dashScale > kOdGeDefaultTol)
                D = stroke.symbolScale / m.dashScale;
            else if (!dash && active && (m.flags & DgLinetypeModifiers::kGapScale) && m.gapScale > kOdGeDefaultTol)
                D = stroke.symbolScale / m.gapScale;
        }
    }
    // Both values are divisors in the matrix below. Written as a negated comparison, the test also
    // stops NaN.
    if (!(std::fabs(D) > kOdGeDefaultTol) || !(std::fabs(stroke.symbolScale) > kOdGeDefaultTol))
        return;
    OdGeMatrix3d frame;
    frame.setCoordSystem(OdGePoint3d::kOrigin, x, y, n);
    // Applied from right to left: scale, offset, turn into the frame, move to R. The offset
    // follows the symbol's axes and grows with k, but is not stretched, because the scaling comes
    // before it.
    const OdGeMatrix3d M = OdGeMatrix3d::translation(R.asVector()) * frame *
                           OdGeMatrix3d::translation(
                               OdGeVector3d(k * stroke.symbolOffset[0], k * stroke.symbolOffset[1], 0.0)) *
                           OdGeMatrix3d::scaling(OdGeScale3d(k / D, k / stroke.symbolScale, 1.0));
    m_pSymbolXform->setTransform(M);
    m_pSymbolXform->output().setDestGeometry(dest());

    const bool applyColours = (stroke.symbolFlags & DgStroke::kSymbolColors) != 0;
    const bool applyLineWeight = (stroke.symbolFlags & DgStroke::kSymbolLineWeights) != 0;
    if ((!pEndClip && !pStartOverride) || (stroke.symbolFlags & DgStroke::kSymbolUnclipped)) {
        pSymbol->container.replay(m_unclippedEntry.destGeometry(), context(), applyColours, applyLineWeight);
        return;
    }
    // The diagonal of the extents, carried over by the scale of M, sets how far the clip box
    // reaches on its open sides.
    const double h = (symbolExtents.maxPoint() - symbolExtents.minPoint()).length() * M.scale();
    const OdGeVector3d p = n.crossProduct(dir);
    // A cut end bounds the box exactly; an uncut end is pushed out by h. For a circle of radius
    // 0.25 at x = 1 on a stroke from 1 to 2 clipped at 1.5, h is about 0.707 and the box runs from
    // x = 0.293 to 1.5.
    const OdGePoint3d endRef = pEndClip ? clipPoint : B + dir * h;
    const OdGePoint3d startRef = pStartOverride ? overridePoint : A - dir * h;
    OdGeMatrix3d inverse;
    if (!M.inverse(inverse, kOdGeDivisionGuard))
        return;
    const OdGePoint3d corners[4] = {endRef + p * h, startRef + p * h, startRef - p * h, endRef - p * h};
    OdGePoint2d boundary[4];
    for (int i = 0; i < 4; ++i) {
        // The clipper works on the recorded geometry before M is applied, so the corners are
        // brought back into symbol coordinates. A matrix that cannot be inverted has already
        // returned.
        const OdGePoint3d local = inverse * corners[i];
        boundary[i] = OdGePoint2d(local.x, local.y);
    }
    // The two false flags leave the prism without a lower or upper z limit.
    m_pSymbolClipper->set(4, boundary, false, 0.0, false, 0.0);
    pSymbol->container.replay(m_clippedEntry.destGeometry(), context(), applyColours, applyLineWeight);
}

// Gives the direction that halves the corner at a vertex by adding the unit directions into and
// out of it: (1, 0, 0) and (0, 1, 0) give (0.707, 0.707, 0). An end vertex has just one of them
// and uses that. The fallback is returned for other curve types and where the path doubles back on
// itself, since the sum is then zero.
OdGeVector3d OdGiDgLinetyperImpl::vertexBisector(double param, const OdGeVector3d& fallback) const
{
    OdGeVector3d incoming, outgoing;
    if (currentIsNodePolyline()) {
        // The vertex nearest the parameter and its neighbours.
        OdUInt32 vertex = 0;
        double best = 1e300;
        for (OdUInt32 i = 0; i < m_polylineLengths.size(); ++i) {
            const double d = std::fabs(m_polylineLengths[i] - param);
            // The strict comparison keeps the first of several coincident vertices.
            if (d < best) {
                best = d;
                vertex = i;
            }
        }
        if (vertex > 0)
            incoming = symbolUnit(m_polylinePoints[vertex] - m_polylinePoints[vertex - 1]);
        if (vertex + 1 < m_polylinePoints.size())
            outgoing = symbolUnit(m_polylinePoints[vertex + 1] - m_polylinePoints[vertex]);
    }
    else if (m_pCurrentCurve && m_pCurrentCurve->type() == OdGe::kCompositeCrv3d) {
        const auto& composite = static_cast<const OdGeCompositeCurve3d&>(*m_pCurrentCurve);
        OdGeCurve3dPtrArray pieces;
        composite.getCurveList(pieces);
        int index = -1;
        // The vertex is taken as the start of the piece that holds the parameter: outgoing is the
        // tangent at that piece's start, incoming the one at the end of the piece before.
        composite.globalToLocalParam(param, index);
        if (index < 0 || OdUInt32(index) >= pieces.size())
            return fallback;
        OdGeInterval range;
        OdGeVector3d tangent;
        const OdGeCurve3d& after = *pieces[OdUInt32(index)];
        after.getInterval(range);
        symbolPointAt(after, range.lowerBound(), tangent);
        outgoing = symbolUnit(tangent);
        if (index > 0) {
            const OdGeCurve3d& before = *pieces[OdUInt32(index - 1)];
            before.getInterval(range);
            symbolPointAt(before, range.upperBound(), tangent);
            incoming = symbolUnit(tangent);
        }
    }
    else {
        return fallback;
    }
    const OdGeVector3d sum = incoming + outgoing;
    if (incoming.isZeroLength() && outgoing.isZeroLength())
        return fallback;
    if (incoming.isZeroLength())
        return outgoing;
    if (outgoing.isZeroLength())
        return incoming;
    return sum.isZeroLength() ? fallback : symbolUnit(sum);
}
