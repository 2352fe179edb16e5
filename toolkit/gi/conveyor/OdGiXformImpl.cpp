/*
 * Sorts a 4x4 matrix into a kind and maps primitives by it on their way to the destination.
 * setTransform stores the matrix, classify derives the kind and its flags, and sourcesTarget turns
 * the kind into the place where sources send. The primitive methods with geometry to map test
 * passesThrough first, then run their arguments through the map helpers and call the same method
 * on dest(). Mapped arrays, normals and work curves are members, so what is sent on holds only
 * until the same helper runs again.
 */
#include "gi/conveyor/OdGiXformImpl.h"

#include "ge/OdGeBoundBlock3d.h"
#include "ge/OdGeExtents3d.h"
#include "ge/OdGeTol.h"

#include <algorithm>
#include <cmath>

namespace {

// Unit axes whose dot products stay within this are taken as perpendicular: rounding of the
// normalised axes reaches far above the strict tolerance, so it alone would call every turn a skew.
constexpr double kSkewFloor = 1e-14;
// Identity-test answers.
enum class XformIdentity { kIdentity, kTranslation, kLinear, kProjective };

// Tests from the strongest case down: a projective last row wins whatever the rest holds, then a
// changed 3x3 block, then the translation column.
XformIdentity xformIdentityOf(const OdGeMatrix3d& m)
{
    // So tight that the diagonal has to be exactly 1: the next double above 1 is about 2.2e-16
    // away and already counts as linear. Entries expected to be zero may stray up to 1e-25.
    const double tol = OdGiXformImpl::kStrictTol;
    for (int column = 0; column < 4; ++column) {
        if (std::fabs(m(3, column) - (column == 3 ? 1.0 : 0.0)) > tol)
            return XformIdentity::kProjective;
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (std::fabs(m(row, column) - (row == column ? 1.0 : 0.0)) > tol)
                return XformIdentity::kLinear;
        }
    }
    const bool bMoves = std::fabs(m(0, 3)) > tol || std::fabs(m(1, 3)) > tol || std::fabs(m(2, 3)) > tol;
    return bMoves ? XformIdentity::kTranslation : XformIdentity::kIdentity;
}

// Expects unit vectors, for which the length of the cross product is the sine of the angle between
// them. Comparing squares saves the root.
bool xformAxesParallel(const OdGeVector3d& a, const OdGeVector3d& b)
{
    const double tol = OdGiXformImpl::kStrictTol;
    return a.crossProduct(b).lengthSqrd() <= tol * tol;
}

// Compares with exact zero, so the slightest tilt fails. A zero vector has three zeros and passes
// too.
bool xformLiesOnAxis(const OdGeVector3d& v)
{
    const int zeros = (v.x == 0.0) + (v.y == 0.0) + (v.z == 0.0);
    return zeros >= 2;
}
}  // namespace

OdGiXformImpl::OdGiXformImpl() = default;

OdGiXformImpl::~OdGiXformImpl() = default;

// Depends on m_kind, and for kind 5 on the delegate being linked, so it gives the right answer
// only after classify has run.
OdGiConveyorGeometry& OdGiXformImpl::sourcesTarget()
{
    if (m_kind == 0)
        return *m_pDestGeometry;
    if (m_kind >= 5) {
        OdGiConveyorGeometry* pOptimized = m_pDelegate.isNull() ? nullptr : m_pDelegate->optimizedGeometry();
        return pOptimized ? *pOptimized : *m_pDestGeometry;
    }
    return *this;
}

void OdGiXformImpl::setTransform(const OdGeMatrix3d& xfm)
{
    const bool bWasOut = m_kind == 0;
    const bool bWasDelegated = m_kind >= 5;
    // Must be stored before classify runs: for a translation, classify links the delegate, which
    // takes its vector from this node's matrix.
    m_xfm = xfm;
    m_kind = classify(xfm);
    // Relinks only when the node enters or leaves the identity or the delegated state. A change
    // from kind 1 to 3 keeps the sources here, and one translation after another keeps the same
    // delegate, which setXform has already updated.
    if ((m_kind == 0) != bWasOut || (m_kind >= 5) != bWasDelegated)
        retargetSources(sourcesTarget());
}

// Sets the mirrored, projective, aligned and scale members along with the kind it returns. The
// tests run from special to general, and each early return relies on the defaults set at the top.
OdInt32 OdGiXformImpl::classify(const OdGeMatrix3d& xfm)
{
    m_bAxisAligned = false;
    m_uniformScale = 1.0;
    const XformIdentity identity = xformIdentityOf(xfm);
    m_bProjective = identity == XformIdentity::kProjective;
    if (identity == XformIdentity::kIdentity) {
        m_bMirrored = false;
        return 0;
    }
    if (identity == XformIdentity::kTranslation) {
        m_bMirrored = false;
        // A delegate from an earlier translation is kept and linked again, so sources already
        // sending to it stay valid.
        if (m_pDelegate.isNull() || m_delegateKind != 5) {
            m_pDelegate = OdGiXformOptimizerPtr(OdGiTranslationXform::createObject());
            m_delegateKind = 5;
        }
        m_pDelegate->setXform(this);
        return 5;
    }

    // Taken before the degenerate returns, so that kinds 2 to 4 carry the flag as well. Scaling by
    // (1, 1, -1) has determinant -1 and is mirrored, though it is still kind 1.
    m_bMirrored = xfm.det() < 0.0;
    OdGeVector3d axes[3] = {xfm.getCsXAxis(), xfm.getCsYAxis(), xfm.getCsZAxis()};
    double lengths[3] = {1.0, 1.0, 1.0};
    bool bAllUnit = true;
    for (int i = 0; i < 3; ++i) {
        const double lengthSqrd = axes[i].lengthSqrd();
        // A vanishing axis flattens space, and dividing by its length below would fail, so the
        // matrix is degenerate at once.
        if (lengthSqrd <= kStrictTol * kStrictTol)
            return 4;
        // Exact comparison: axes of length 1 skip the root and the division and so keep their
        // values unrounded.
        if (lengthSqrd != 1.0) {
            lengths[i] = std::sqrt(lengthSqrd);
            axes[i] /= lengths[i];
            bAllUnit = false;
        }
    }
    if (xformAxesParallel(axes[0], axes[1]) || xformAxesParallel(axes[1], axes[2]) ||
        xformAxesParallel(axes[2], axes[0]))
        return 4;
    const double skewTol = std::max(kStrictTol, kSkewFloor);
    const double xy = std::fabs(axes[0].dotProduct(axes[1]));
    const double yz = std::fabs(axes[1].dotProduct(axes[2]));
    // z against x too: a matrix skewing only that pair would otherwise keep circles
    // in the xz plane circular.
    const double zx = std::fabs(axes[2].dotProduct(axes[0]));
    // The axes are unit vectors here, so each product is the cosine of their angle. Columns (1, 0,
    // 0) and (1, 1, 0) give about 0.707 and make the matrix skewed.
    if (xy > skewTol || yz > skewTol || zx > skewTol)
        return 3;

    OdInt32 kind = 1;
    if (!bAllUnit) {
        const double largest = std::max({lengths[0], lengths[1], lengths[2]});
        // Lengths are compared by absolute difference against the first one. Scaling by (2, 2, 2)
        // passes and leaves kind 1 with a uniform scale of 2; (2, 2, 3) differs by 1 and becomes
        // kind 2.
        if (std::fabs(lengths[0] - lengths[1]) > kOdGeDefaultTol || std::fabs(lengths[0] - lengths[2]) > kOdGeDefaultTol)
            kind = 2;
        else if (largest < 1.0 && (xy > kOdGeDefaultTol || yz > kOdGeDefaultTol || zx > kOdGeDefaultTol))
            kind = 2;
        if (kind == 1)
            m_uniformScale = largest;
    }
    if (kind == 1) {
        // Three entries are enough: with perpendicular axes of equal length the rows are
        // perpendicular too, so zeros above the diagonal force zeros below it. A quarter turn
        // about z has -1 at (0, 1) and is not aligned.
        m_bAxisAligned = std::fabs(xfm(0, 1)) <= kOdGeDefaultTol && std::fabs(xfm(0, 2)) <= kOdGeDefaultTol &&
                         std::fabs(xfm(1, 2)) <= kOdGeDefaultTol;
    }
    return kind;
}

OdGePoint3d OdGiXformImpl::mapPoint(const OdGePoint3d& p) const
{
    const OdGeMatrix3d& m = m_xfm;
    // Has to come before the aligned shortcut, since a projective last row can sit over an aligned
    // block and the shortcut would skip the division by w.
    if (m_bProjective) {
        const double w = m(3, 0) * p.x + m(3, 1) * p.y + m(3, 2) * p.z + m(3, 3);
        return OdGePoint3d((m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3)) / w,
                           (m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3)) / w,
                           (m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)) / w);
    }
    if (m_bAxisAligned)
        return OdGePoint3d(m(0, 0) * p.x + m(0, 3), m(1, 1) * p.y + m(1, 3), m(2, 2) * p.z + m(2, 3));
    return OdGePoint3d(m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
                       m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
                       m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3));
}

// Uses the 3x3 block alone: a direction has no position, so the translation must not reach it. The
// length scales along, so under a scale of 2 (1, 0, 0) becomes (2, 0, 0).
OdGeVector3d OdGiXformImpl::mapVector(const OdGeVector3d& v) const
{
    const OdGeMatrix3d& m = m_xfm;
    return OdGeVector3d(m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
                        m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z);
}

// Hands back the caller's pointer for a null or empty array; otherwise the result lies in m_points
// and is overwritten by the next call.
const OdGePoint3d* OdGiXformImpl::mapPoints(OdInt32 numPoints, const OdGePoint3d* points, bool bFlatten)
{
    if (numPoints <= 0 || !points)
        return points;
    m_points.resize(OdUInt32(numPoints));
    OdGePoint3d* pOut = m_points.asArrayPtr();
    // Needs the caller's request, the node's setting and a matrix that is not projective, all
    // three. Polylines and polygons ask for it, polypoints do not.
    const bool bZeroZ = bFlatten && m_bFlattenPolylines && !m_bProjective;
    for (OdInt32 i = 0; i < numPoints; ++i) {
        pOut[i] = mapPoint(points[i]);
        if (bZeroZ)
            pOut[i].z = 0.0;
    }
    return pOut;
}

// The result lives in m_normal. A normal that the matrix crushes to zero has no direction left, so
// it is passed on as null.
const OdGeVector3d* OdGiXformImpl::mapNormal(const OdGeVector3d* pNormal)
{
    if (!pNormal)
        return nullptr;
    m_normal = mapVector(*pNormal);
    const double lengthSqrd = m_normal.lengthSqrd();
    if (lengthSqrd == 0.0)
        return nullptr;
    if (lengthSqrd != 1.0)
        m_normal /= std::sqrt(lengthSqrd);
    return &m_normal;
}

// Unlike a normal it keeps its mapped length. It has a member of its own because polylines and
// polygons send both pointers in one call.
const OdGeVector3d* OdGiXformImpl::mapExtrusion(const OdGeVector3d* pExtrusion)
{
    if (!pExtrusion)
        return nullptr;
    m_extrusion = mapVector(*pExtrusion);
    return m_extrusion.lengthSqrd() == 0.0 ? nullptr : &m_extrusion;
}

// The caller names the buffer so that two mapped arrays can be alive in the same call. The vectors
// are not normalised.
const OdGeVector3d* OdGiXformImpl::mapVectors(OdInt32 count, const OdGeVector3d* vectors,
                                              Buffer<OdGeVector3d>& buffer)
{
    if (count <= 0 || !vectors)
        return vectors;
    buffer.resize(OdUInt32(count));
    OdGeVector3d* pOut = buffer.asArrayPtr();
    for (OdInt32 i = 0; i < count; ++i)
        pOut[i] = mapVector(vectors[i]);
    return pOut;
}

// Maps the base as a point and the three sides as vectors, then picks the simplest block that
// holds them.
void OdGiXformImpl::mapBlock(const OdGeBoundBlock3d& block, OdGeBoundBlock3d& result) const
{
    OdGePoint3d base;
    OdGeVector3d sides[3];
    block.getParallelepiped(base, sides[0], sides[1], sides[2]);
    const OdGePoint3d mappedBase = mapPoint(base);
    for (OdGeVector3d& side : sides)
        side = mapVector(side);
    // Sides on the axes still make a plain box, but a mirror can turn them backwards, so the
    // corners are sorted. With x negated, base 1 and side 2 become -1 and -2; the far corner is -3
    // and the box runs from -3 to -1.
    if (xformLiesOnAxis(sides[0]) && xformLiesOnAxis(sides[1]) && xformLiesOnAxis(sides[2])) {
        const OdGePoint3d far = mappedBase + sides[0] + sides[1] + sides[2];
        result.setMinMax(OdGePoint3d(std::min(mappedBase.x, far.x), std::min(mappedBase.y, far.y),
                                     std::min(mappedBase.z, far.z)),
                         OdGePoint3d(std::max(mappedBase.x, far.x), std::max(mappedBase.y, far.y),
                                     std::max(mappedBase.z, far.z)));
        return;
    }
    try {
        result.setParallelepiped(mappedBase, sides[0], sides[1], sides[2]);
    } catch (const OdError&) {
        // A degenerate image has no parallelepiped: the box of its corners stands for it.
        OdGeBoundBlock3d box;
        // Bit i of the number decides whether side i is added, so 0 is the base itself and 5,
        // binary 101, is the base plus sides 0 and 2.
        for (int corner = 0; corner < 8; ++corner) {
            OdGePoint3d p = mappedBase;
            for (int i = 0; i < 3; ++i) {
                if (corner & (1 << i))
                    p += sides[i];
            }
            box.extend(p);
        }
        result = box;
    }
}

void OdGiXformImpl::plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm, OdUInt32 fromIndex,
                              OdUInt32 toIndex)
{
    // Kind 0 takes the sources off this node, so this branch serves calls that still reach it
    // directly. It passes the arguments on untouched and without copying.
    if (passesThrough()) {
        dest().plineProc(polyline, pXfm, fromIndex, toIndex);
        return;
    }
    // The polyline itself is not mapped; the matrix travels with it. The caller's matrix stands on
    // the right and so applies first, this node's after it.
    const OdGeMatrix3d xfm = pXfm ? m_xfm * *pXfm : m_xfm;
    dest().plineProc(polyline, &xfm, fromIndex, toIndex);
}

void OdGiXformImpl::polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                                 const OdGeVector3d* pExtrusion, OdInt32 baseSubEntMarker)
{
    if (passesThrough()) {
        dest().polylineProc(numPoints, vertexList, pNormal, pExtrusion, baseSubEntMarker);
        return;
    }
    const OdGePoint3d* points = mapPoints(numPoints, vertexList, true);
    dest().polylineProc(numPoints, points, mapNormal(pNormal), mapExtrusion(pExtrusion), baseSubEntMarker);
}

void OdGiXformImpl::polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                                const OdGeVector3d* pExtrusion)
{
    if (passesThrough()) {
        dest().polygonProc(numPoints, vertexList, pNormal, pExtrusion);
        return;
    }
    const OdGePoint3d* points = mapPoints(numPoints, vertexList, true);
    dest().polygonProc(numPoints, points, mapNormal(pNormal), mapExtrusion(pExtrusion));
}

void OdGiXformImpl::xlineProc(const OdGePoint3d& first, const OdGePoint3d& second)
{
    if (passesThrough())
        dest().xlineProc(first, second);
    else
        dest().xlineProc(mapPoint(first), mapPoint(second));
}

void OdGiXformImpl::rayProc(const OdGePoint3d& base, const OdGePoint3d& through)
{
    if (passesThrough())
        dest().rayProc(base, through);
    else
        dest().rayProc(mapPoint(base), mapPoint(through));
}

// The direction goes through mapVector, because mapping it as a point would add the translation
// and turn the line.
void OdGiXformImpl::xlineProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    if (passesThrough())
        dest().xlineProc(base, direction);
    else
        dest().xlineProc(mapPoint(base), mapVector(direction));
}

void OdGiXformImpl::rayProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    if (passesThrough())
        dest().rayProc(base, direction);
    else
        dest().rayProc(mapPoint(base), mapVector(direction));
}

void OdGiXformImpl::nurbsProc(const OdGeNurbCurve3d& nurbsCurve)
{
    if (passesThrough()) {
        dest().nurbsProc(nurbsCurve);
        return;
    }
    // Works on the node's own copy, as the incoming curve is const. Each call overwrites it
    // completely.
    OdGeNurbCurve3d& nurbs = workNurbs();
    nurbs = nurbsCurve;
    // The fit data goes before the mapping, so the destination receives the curve without it.
    nurbs.purgeFitData();
    nurbs.transformBy(m_xfm);
    dest().nurbsProc(nurbs);
}

void OdGiXformImpl::textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                             const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle,
                             const OdGeVector3d* pExtrusion)
{
    if (passesThrough())
        dest().textProc(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
    else
        dest().textProc(mapPoint(position), mapVector(u), mapVector(v), msg, length, raw, pTextStyle,
                        mapExtrusion(pExtrusion));
}

void OdGiXformImpl::textProcEx(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                               const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle,
                               const OdGeVector3d* pExtrusion, const OdGeExtents3d* pTextBoxes)
{
    if (passesThrough())
        dest().textProcEx(position, u, v, msg, length, raw, pTextStyle, pExtrusion, pTextBoxes);
    else
        dest().textProcEx(mapPoint(position), mapVector(u), mapVector(v), msg, length, raw, pTextStyle,
                          mapExtrusion(pExtrusion), pTextBoxes);
}

void OdGiXformImpl::shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                              OdInt32 shapeNumber, const OdGiTextStyleData* pTextStyle,
                              const OdGeVector3d* pExtrusion)
{
    if (passesThrough())
        dest().shapeProc(position, u, v, shapeNumber, pTextStyle, pExtrusion);
    else
        dest().shapeProc(mapPoint(position), mapVector(u), mapVector(v), shapeNumber, pTextStyle,
                         mapExtrusion(pExtrusion));
}

void OdGiXformImpl::rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                    const OdGiRasterImage* pImage, const OdGePoint2d* uvBoundary,
                                    OdUInt32 numBoundPoints, bool transparency, double brightness, double contrast,
                                    double fade)
{
    if (passesThrough())
        dest().rasterImageProc(origin, u, v, pImage, uvBoundary, numBoundPoints, transparency, brightness, contrast,
                               fade);
    else
        dest().rasterImageProc(mapPoint(origin), mapVector(u), mapVector(v), pImage, uvBoundary, numBoundPoints,
                               transparency, brightness, contrast, fade);
}

void OdGiXformImpl::metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                 const OdRxObject* pMetafile, bool dcAligned, bool allowClipping)
{
    if (passesThrough())
        dest().metafileProc(origin, u, v, pMetafile, dcAligned, allowClipping);
    else
        dest().metafileProc(mapPoint(origin), mapVector(u), mapVector(v), pMetafile, dcAligned, allowClipping);
}

void OdGiXformImpl::extentsProc(const OdGePoint3d* extents, bool transformed)
{
    // Extents not marked as transformed, and a null pointer, are forwarded as they are.
    if (passesThrough() || !transformed || !extents) {
        dest().extentsProc(extents, transformed);
        return;
    }
    const OdGePoint3d& a = extents[0];
    const OdGePoint3d& b = extents[1];
    // Reads exactly two corners and sorts them per coordinate, since they may come in any order
    // while a box needs its minimum first.
    OdGeExtents3d box(OdGePoint3d(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)),
                      OdGePoint3d(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)));
    box.transformBy(m_xfm);
    const OdGePoint3d corners[2] = {box.minPoint(), box.maxPoint()};
    dest().extentsProc(corners, transformed);
}

OdUInt32 OdGiXformImpl::processingKindQuery()
{
    return dest().processingKindQuery();
}

bool OdGiXformImpl::boundedBlockProc(OdUInt32 code, const OdGePoint3d& point, const OdGeBoundBlock3d* pBlock)
{
    if (passesThrough())
        return dest().boundedBlockProc(code, point, pBlock);
    // Without a block the point is still mapped and the null is passed on.
    if (!pBlock)
        return dest().boundedBlockProc(code, mapPoint(point), nullptr);
    OdGeBoundBlock3d block;
    mapBlock(*pBlock, block);
    return dest().boundedBlockProc(code, mapPoint(point), &block);
}

void OdGiXformImpl::boundaryInfoProc(const OdGeBoundBlock3d& block, OdUInt32& flags)
{
    if (passesThrough()) {
        dest().boundaryInfoProc(block, flags);
        return;
    }
    OdGeBoundBlock3d mapped;
    mapBlock(block, mapped);
    // Bits are only added, so those set earlier in the chain survive. Kind 1 adds 1, kinds 2 and 3
    // add 1 and 2, kind 4 adds 1, 2 and 4; a projective matrix of kind 2 or 3 also gets 4.
    flags |= 1;
    if (m_kind >= 2 && m_kind <= 4)
        flags |= 2;
    if (m_kind == 4 || ((m_kind == 2 || m_kind == 3) && m_bProjective))
        flags |= 4;
    dest().boundaryInfoProc(mapped, flags);
}

void OdGiXformImpl::polypointProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdCmEntityColor* pColors,
                                  const OdGeVector3d* pNormals, const OdGeVector3d* pExtrusions,
                                  const OdInt32* pSubEntMarkers)
{
    if (passesThrough()) {
        dest().polypointProc(numPoints, vertexList, pColors, pNormals, pExtrusions, pSubEntMarkers);
        return;
    }
    const OdGePoint3d* points = mapPoints(numPoints, vertexList);
    // Normals and extrusions need separate buffers because both arrays go out in the call below.
    // Colours and markers do not depend on the matrix.
    const OdGeVector3d* normals = mapVectors(numPoints, pNormals, m_vertexNormals);
    const OdGeVector3d* extrusions = mapVectors(numPoints, pExtrusions, m_extrusions);
    dest().polypointProc(numPoints, points, pColors, normals, extrusions, pSubEntMarkers);
}

// Mapping start and step is enough for an affine matrix. Under a scale of 2, start 1 and step 3
// become 2 and 6, so the third dot moves from 7 to 14, just as if mapped alone.
void OdGiXformImpl::rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint,
                                  const OdGeVector3d& dirToNextPoint)
{
    if (passesThrough())
        dest().rowOfDotsProc(numPoints, startPoint, dirToNextPoint);
    else
        dest().rowOfDotsProc(numPoints, mapPoint(startPoint), mapVector(dirToNextPoint));
}

// Created on first use and then reused, so it still holds the previous arc: set it completely
// before reading it. The ellipse and NURBS helpers work the same way.
OdGeCircArc3d& OdGiXformImpl::workArc()
{
    if (!m_pArc)
        m_pArc = std::make_unique<OdGeCircArc3d>();
    return *m_pArc;
}

OdGeEllipArc3d& OdGiXformImpl::workEllipse()
{
    if (!m_pEllipse)
        m_pEllipse = std::make_unique<OdGeEllipArc3d>();
    return *m_pEllipse;
}

OdGeNurbCurve3d& OdGiXformImpl::workNurbs()
{
    if (!m_pNurbs)
        m_pNurbs = std::make_unique<OdGeNurbCurve3d>();
    return *m_pNurbs;
}
