/*
 * Decides whether incoming geometry meets a prism and sends the destination an empty polyline when
 * it does. Points are sorted into 27 regions around the prism, and a table built once settles most
 * segments by the regions of their ends. Segments it cannot settle go through m_connector into an
 * internal intersector whose output is the same destination. Polygons and faces are tested by
 * outline first, then by comparing their area with the prism's section in their plane. Shapes with
 * other extrusions go to the simplifier base, whose pieces return through polylineOut, triangleOut
 * and triangulateFace. The intersector must hold the same boundary and destination as this object,
 * which the setters see to.
 */
#include "gi/clip/OdGiRectIntersDetectorImpl.h"

#include "ge/OdGeFitPlane.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePlane.h"
#include "ge/clip/OdGeLoopAdapters.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "runtime/OdError.h"
#include "runtime/OdGiRasterImage.h"

#include <algorithm>
#include <vector>

namespace {

// The depth given to a span when only one limit, or none, is set.
const double kSpanDepthOffset = 1000.0;

// Dropping z leaves the projection onto the plane, so a point slightly off the plane is tested by
// its foot on it.
OdGePoint2d toPlane2d(const OdGeMatrix3d& toPlane, const OdGePoint3d& point)
{
    const OdGePoint3d p = toPlane * point;
    return OdGePoint2d(p.x, p.y);
}

// The point of the segment a-b at height z (a.z != b.z).
OdGePoint3d atHeight(const OdGePoint3d& a, const OdGePoint3d& b, double z)
{
    // The fraction of the way from a to b; equal heights would divide by zero, so callers first
    // make sure that z separates the two ends.
    const double f = (z - a.z) / (b.z - a.z);
    return OdGePoint3d(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y), z);
}

}  // namespace

OdGiRectIntersDetectorImpl::OdGiRectIntersDetectorImpl()
{
    m_pIntersector = OdGiOrthoPrismIntersector::createObject();
    // The table depends on region numbers alone, not on the rectangle or limits, so once per
    // object is enough.
    buildRegionTable();
}

OdGiRectIntersDetectorImpl::~OdGiRectIntersDetectorImpl()
{
    // The connector is a member and goes away with this object, so it is first taken out of the
    // intersector's sources.
    m_pIntersector->input().removeSourceNode(m_connector);
}

// Fills the outcome for each pair of end regions. A segment certainly meets the prism if an end is
// inside, or if it runs straight through: regions 4 and 22 lie left and right of it with y and z
// within. It certainly misses if both ends are beyond the same side. Others, such as 4 and 16, may
// or may not cut a corner and stay undecided.
void OdGiRectIntersDetectorImpl::buildRegionTable()
{
    // The reverse of region(): 22 splits into 2, 1, 1 for x, y and z, where 0 is below, 1 within
    // and 2 above.
    const auto codes = [](int region, int* c) {
        c[0] = region / 9;
        c[1] = (region / 3) % 3;
        c[2] = region % 3;
    };
    for (int a = 0; a < 27; ++a) {
        for (int b = 0; b < 27; ++b) {
            int ca[3];
            int cb[3];
            codes(a, ca);
            codes(b, cb);
            Outcome result = kUndecided;
            int within = 0;
            int across = 0;
            bool apart = false;
            for (int axis = 0; axis < 3; ++axis) {
                if (ca[axis] == 1 && cb[axis] == 1)
                    ++within;
                else if ((ca[axis] == 0 && cb[axis] == 2) || (ca[axis] == 2 && cb[axis] == 0))
                    ++across;
                // Both ends beyond the same side keep the whole segment there, since a straight
                // segment cannot leave a half-space and come back.
                if (ca[axis] == cb[axis] && ca[axis] != 1)
                    apart = true;
            }
            // Region 13 is 9 + 3 + 1, within on all three axes. Two axes within and one across
            // means that the segment passes through two opposite faces.
            if (a == 13 || b == 13 || (within == 2 && across == 1))
                result = kMeets;
            else if (apart)
                result = kMisses;
            m_regionTable[a * 27 + b] = result;
        }
    }
}

void OdGiRectIntersDetectorImpl::setDrawContext(OdGiConveyorContext* pDrawContext)
{
    // Both bases take the context: drawableDone reads the node's, while the simplifier needs it
    // for its own work.
    OdGiConveyorNodeImpl::setDrawContext(pDrawContext);
    OdGiGeometrySimplifier::setDrawContext(pDrawContext);
}

bool OdGiRectIntersDetectorImpl::isActive() const
{
    // A limit alone is enough to make the detector active, even while the two corners are equal.
    return !m_minCorner.isEqualTo(m_maxCorner) || m_clipLower || m_clipUpper;
}

OdGiConveyorGeometry& OdGiRectIntersDetectorImpl::sourcesTarget()
{
    // While inactive, sources are given the destination itself, so geometry passes by without a
    // test.
    if (isActive())
        return *this;
    return *m_pDestGeometry;
}

void OdGiRectIntersDetectorImpl::setDestGeometry(OdGiConveyorGeometry& destGeometry)
{
    // The base has to store the destination first, because relinkInternal reads m_pDestGeometry.
    OdGiConveyorNodeImpl::setDestGeometry(destGeometry);
    relinkInternal();
}

// Joins the connector to the intersector again and points the intersector's output at the current
// destination. Clipped parts therefore reach the destination directly and do not come back through
// this object.
void OdGiRectIntersDetectorImpl::relinkInternal()
{
    // Removing before adding keeps the connector from being listed twice, however often this runs.
    m_pIntersector->input().removeSourceNode(m_connector);
    m_pIntersector->input().addSourceNode(m_connector);
    m_pIntersector->output().setDestGeometry(*m_pDestGeometry);
}

void OdGiRectIntersDetectorImpl::setRectangle(const OdArray<OdGePoint2d>& points, bool clipLower, double lowerZ,
                                              bool clipUpper, double upperZ)
{
    // Checked first, so that a refused call changes nothing.
    if (points.size() < 2)
        throw OdError_InvalidIndex();
    // Taken before the new values are stored, because sources need a new target only when the
    // detector enters or leaves the chain.
    const bool wasActive = isActive();
    // The intersector gets the boundary before the own fields change, so if it throws, the stored
    // rectangle is still the old one.
    m_pIntersector->setBoundary(points, clipLower, lowerZ, clipUpper, upperZ);
    store(points[0], points[1], clipLower, lowerZ, clipUpper, upperZ);
    relinkInternal();
    if (wasActive != isActive())
        retargetSources(sourcesTarget());
}

void OdGiRectIntersDetectorImpl::setRectangle(const OdGePoint2d* corners, bool clipLower, double lowerZ,
                                              bool clipUpper, double upperZ)
{
    // Only null is checked; the caller must supply two corners, as both are read below.
    if (!corners)
        throw OdError_InvalidIndex();
    const bool wasActive = isActive();
    m_pIntersector->setBoundary(2, corners, clipLower, lowerZ, clipUpper, upperZ);
    store(corners[0], corners[1], clipLower, lowerZ, clipUpper, upperZ);
    relinkInternal();
    if (wasActive != isActive())
        retargetSources(sourcesTarget());
}

void OdGiRectIntersDetectorImpl::store(const OdGePoint2d& first, const OdGePoint2d& second, bool clipLower,
                                       double lowerZ, bool clipUpper, double upperZ)
{
    // Sorting makes any two opposite corners work: (10, 0) and (0, 10) become (0, 0) and (10, 10).
    // region() needs the minimum not to exceed the maximum.
    m_minCorner.set(std::min(first.x, second.x), std::min(first.y, second.y));
    m_maxCorner.set(std::max(first.x, second.x), std::max(first.y, second.y));
    m_clipLower = clipLower;
    m_clipUpper = clipUpper;
    // The value of an absent limit is not stored, so the member may hold an older number; readers
    // must look at the flag first or pass it along.
    if (clipLower)
        m_lowerZ = lowerZ;
    if (clipUpper)
        m_upperZ = upperZ;
}

void OdGiRectIntersDetectorImpl::getRectangle(OdArray<OdGePoint2d>& points, bool& clipLower, double& lowerZ,
                                              bool& clipUpper, double& upperZ) const
{
    points.resize(2);
    points[0] = m_minCorner;
    points[1] = m_maxCorner;
    clipLower = m_clipLower;
    clipUpper = m_clipUpper;
    if (m_clipLower)
        lowerZ = m_lowerZ;
    if (m_clipUpper)
        upperZ = m_upperZ;
}

// Numbers the 27 cells around the prism as 9x + 3y + z. With the rectangle (0, 0) to (10, 10) and
// no limits, (20, 5, 0) gives 18 + 3 + 1 = 22 and (5, 5, 0) gives 13, the prism itself. The
// comparisons are strict, so points on the border count as inside, and an absent limit leaves z
// within.
int OdGiRectIntersDetectorImpl::region(const OdGePoint3d& p) const
{
    const int x = p.x < m_minCorner.x ? 0 : p.x > m_maxCorner.x ? 2 : 1;
    const int y = p.y < m_minCorner.y ? 0 : p.y > m_maxCorner.y ? 2 : 1;
    const int z = (m_clipLower && p.z < m_lowerZ) ? 0 : (m_clipUpper && p.z > m_upperZ) ? 2 : 1;
    return 9 * x + 3 * y + z;
}

void OdGiRectIntersDetectorImpl::report()
{
    // The tests return right after this call, so none of them goes on looking once it has made its
    // own report.
    m_pDestGeometry->polylineProc(0, nullptr, nullptr, nullptr, -1);
}

bool OdGiRectIntersDetectorImpl::drawableDone() const
{
    // Without a context or a current drawable the answer is false, and testing simply continues.
    const OdGiConveyorContext* pContext = OdGiConveyorNodeImpl::drawContext();
    const OdGiLocalDrawableDesc* pDesc = pContext ? pContext->currentDrawableDesc() : nullptr;
    return pDesc && (pDesc->selectionFlags & OdGiDrawableDesc::kSelectionDone) != 0;
}

// Geometry

void OdGiRectIntersDetectorImpl::polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                              const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion,
                                              OdInt32 baseSubEntMarker)
{
    // An extrusion straight up z changes nothing when the prism has no limits, since the base
    // already covers the same place in xy. The zero tolerance admits only an exact +z direction;
    // with a limit or a tilt the height matters and the simplifier takes over.
    if (!pExtrusion ||
        (pExtrusion->isCodirectionalTo(OdGeVector3d::kZAxis, OdGeTol(0.0)) && !m_clipLower && !m_clipUpper)) {
        outlineTest(vertexList, numPoints, false);
        return;
    }
    OdGiGeometrySimplifier::polylineProc(numPoints, vertexList, pNormal, pExtrusion, baseSubEntMarker);
}

void OdGiRectIntersDetectorImpl::polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                             const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion)
{
    // The same shortcut as for polylines, but with the filled test, so a polygon that surrounds
    // the prism without an edge near it is found too.
    if (!pExtrusion ||
        (pExtrusion->isCodirectionalTo(OdGeVector3d::kZAxis, OdGeTol(0.0)) && !m_clipLower && !m_clipUpper)) {
        polygonTest(vertexList, numPoints);
        return;
    }
    OdGiGeometrySimplifier::polygonProc(numPoints, vertexList, pNormal, pExtrusion);
}

void OdGiRectIntersDetectorImpl::xlineProc(const OdGePoint3d& first, const OdGePoint3d& second)
{
    // An infinite line has no ends to sort into regions, so lines and rays go straight to the
    // intersector.
    m_connector.geometry().xlineProc(first, second);
}

void OdGiRectIntersDetectorImpl::rayProc(const OdGePoint3d& base, const OdGePoint3d& through)
{
    m_connector.geometry().rayProc(base, through);
}

void OdGiRectIntersDetectorImpl::xlineProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    m_connector.geometry().xlineProc(base, direction);
}

void OdGiRectIntersDetectorImpl::rayProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    m_connector.geometry().rayProc(base, direction);
}

void OdGiRectIntersDetectorImpl::extentsProc(const OdGePoint3d* extents, bool transformed)
{
    m_connector.geometry().extentsProc(extents, transformed);
}

void OdGiRectIntersDetectorImpl::boundaryInfoProc(const OdGeBoundBlock3d& block, OdUInt32& flags)
{
    // The flags are passed by reference, so the caller gets whatever classification the
    // intersector adds.
    m_connector.geometry().boundaryInfoProc(block, flags);
}

void OdGiRectIntersDetectorImpl::rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u,
                                                 const OdGeVector3d& v, const OdGiRasterImage* pImage,
                                                 const OdGePoint2d* uvBoundary, OdUInt32 numBoundPoints, bool,
                                                 double, double, double)
{
    // The size is needed to turn pixels into points, so a missing image is refused before anything
    // is reported.
    if (!pImage)
        throw OdError(eInvalidInput);
    const double width = pImage->imageWidth();
    const double height = pImage->imageHeight();
    OdArray<OdGePoint2d> pixels;
    if (numBoundPoints == 0 || !uvBoundary) {
        // Without a boundary the whole image counts, from -0.5 to size - 0.5, because whole
        // numbers stand for pixel centres.
        pixels.append(OdGePoint2d(-0.5, -0.5));
        pixels.append(OdGePoint2d(-0.5, height - 0.5));
        pixels.append(OdGePoint2d(width - 0.5, height - 0.5));
        pixels.append(OdGePoint2d(width - 0.5, -0.5));
    } else if (numBoundPoints == 2) {
        // Two points are opposite corners in either order; sorting them gives a rectangle whose
        // four corners run around it.
        const double x0 = std::min(uvBoundary[0].x, uvBoundary[1].x);
        const double x1 = std::max(uvBoundary[0].x, uvBoundary[1].x);
        const double y0 = std::min(uvBoundary[0].y, uvBoundary[1].y);
        const double y1 = std::max(uvBoundary[0].y, uvBoundary[1].y);
        pixels.append(OdGePoint2d(x0, y0));
        pixels.append(OdGePoint2d(x0, y1));
        pixels.append(OdGePoint2d(x1, y1));
        pixels.append(OdGePoint2d(x1, y0));
    } else {
        pixels.assignRange(uvBoundary, uvBoundary + numBoundPoints);
    }
    // Pixel rows run down the image while v points up it; a pixel's centre lies
    // half a pixel in from the image's corner (as the image's other consumers
    // place it).
    OdArray<OdGePoint3d> corners;
    // For a 10 by 10 image with unit u and v at the origin, pixel (-0.5, -0.5) becomes (0, 10) and
    // pixel (-0.5, 9.5) becomes (0, 0).
    corners.reserve(pixels.size());
    for (const OdGePoint2d& p : pixels)
        corners.append(origin + u * (p.x + 0.5) + v * (height - 0.5 - p.y));
    polygonTest(corners.getPtr(), OdInt32(corners.size()));
}

void OdGiRectIntersDetectorImpl::metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u,
                                              const OdGeVector3d& v, const OdRxObject*, bool, bool)
{
    // Here u and v are the full sides of the frame, unlike the raster image's, which are steps of
    // one pixel.
    const OdGePoint3d corners[4] = {origin, origin + u, origin + u + v, origin + v};
    polygonTest(corners, 4);
}

void OdGiRectIntersDetectorImpl::polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList)
{
    // Pieces from the simplifier stay open: joining the last point to the first would test a
    // segment that was not drawn.
    outlineTest(vertexList, numPoints, false);
}

void OdGiRectIntersDetectorImpl::triangleOut(const OdInt32* vertices, const OdGeVector3d*)
{
    OdGePoint3d points[3];
    for (int i = 0; i < 3; ++i) {
        // Indices are checked against the simplifier's vertex count before its list is read, and a
        // bad one ends the call with an exception.
        if (vertices[i] < 0 || vertices[i] >= m_vertexCount)
            throw OdError_InvalidIndex();
        points[i] = m_pVertexList[vertices[i]];
    }
    polygonTest(points, 3);
}

void OdGiRectIntersDetectorImpl::triangulateFace(OdInt32 entrySize, const OdInt32* faceEntry,
                                                 const OdGeVector3d* pNormal)
{
    // The face is tested whole and not cut into triangles, because faceTest deals with holes
    // itself.
    faceTest(entrySize, faceEntry, pNormal);
}

// Tests

bool OdGiRectIntersDetectorImpl::outlineTest(const OdGePoint3d* points, OdInt32 count, bool closed)
{
    // True means that a meeting was reported here or the drawable is done. False does not prove a
    // miss: undecided segments may have reached the destination through the intersector, and the
    // caller is not told.
    if (count <= 0 || !points)
        return false;
    // A single point has no segments, so it meets the prism only if it lies in region 13.
    if (count == 1) {
        if (region(points[0]) != 13)
            return false;
        report();
        return true;
    }
    // A closed outline of four points has four segments, the last one leading back to the first
    // point; an open one has three.
    const OdInt32 segments = closed ? count : count - 1;
    // Regions are worked out once per point, since neighbouring segments share their ends.
    std::vector<int> regions(static_cast<std::size_t>(count));
    for (OdInt32 i = 0; i < count; ++i)
        regions[std::size_t(i)] = region(points[i]);
    // The first pass uses only the table, so a certain meeting anywhere in the outline is found
    // before any segment is sent for clipping.
    bool anyUndecided = false;
    for (OdInt32 i = 0; i < segments; ++i) {
        const Outcome result = outcome(regions[std::size_t(i)], regions[std::size_t((i + 1) % count)]);
        if (result == kMeets) {
            report();
            return true;
        }
        anyUndecided = anyUndecided || result == kUndecided;
    }
    if (!anyUndecided)
        return false;
    for (OdInt32 i = 0; i < segments; ++i) {
        const OdInt32 next = (i + 1) % count;
        if (outcome(regions[std::size_t(i)], regions[std::size_t(next)]) != kUndecided)
            continue;
        const OdGePoint3d segment[2] = {points[i], points[next]};
        // What is left of the segment inside the prism goes on to the destination, and that call
        // is itself the report.
        m_connector.geometry().polylineProc(2, segment, nullptr, nullptr, -1);
        // The flag can change while the destination handles a segment, so it is read after each
        // one to spare the rest.
        if (drawableDone())
            return true;
    }
    return false;
}

void OdGiRectIntersDetectorImpl::sectionInPlane(const OdGePlane& plane, OdArray<OdGePoint2d>& section) const
{
    // Cuts the prism with the plane and gives the outline in plane coordinates. Callers flatten
    // their points with the same worldToPlane matrix, without which the two loops could not be
    // compared.
    const OdGePoint2d corners[2] = {m_minCorner, m_maxCorner};
    clipBoundaryFrontBack(corners, 2, section, plane, OdGeMatrix3d::worldToPlane(plane), m_clipLower, m_lowerZ,
                          m_clipUpper, m_upperZ, OdGeContext::gTol);
}

bool OdGiRectIntersDetectorImpl::polygonTest(const OdGePoint3d* points, OdInt32 count)
{
    // Edges come first, as they are cheaper to settle; what follows is for a polygon whose
    // interior covers the prism although no edge surely meets it.
    if (outlineTest(points, count, true))
        return true;
    if (count <= 0 || !points)
        return false;
    OdGePlane plane;
    const OdGeFitPlaneResult fit = geFitPlane(points, int(count), plane);
    // Points a little off the fitted plane are accepted and tested by their projection; when no
    // plane is found there is no area to test.
    if (fit != kOdGeFitPlaneOk && fit != kOdGeFitPlanePointOff)
        return false;
    // A plane standing upright is seen as a line from above, so the polygon is reduced to its span
    // in xy.
    if (plane.normal().isPerpendicularTo(OdGeVector3d::kZAxis))
        return edgeOnTest(points, count);
    OdArray<OdGePoint2d> section;
    sectionInPlane(plane, section);
    // The limits can keep the prism clear of the polygon's plane altogether.
    if (section.isEmpty())
        return false;
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(plane);
    OdArray<OdGePoint2d> polygon;
    polygon.reserve(OdUInt32(count));
    for (OdInt32 i = 0; i < count; ++i)
        polygon.append(toPlane2d(toPlane, points[i]));
    // Both kinds of overlap count here, because a polygon has no holes that could leave the
    // section empty.
    if (overlapTest(polygon.getPtr(), int(polygon.size()), section.getPtr(), int(section.size())) == kNone)
        return false;
    report();
    return true;
}

// A polygon seen edge-on covers a span of the xy plane between its lowest and
// highest parts within the limits; the span stands at a depth inside them.
bool OdGiRectIntersDetectorImpl::edgeOnTest(const OdGePoint3d* points, OdInt32 count)
{
    OdGePoint3d span[2];
    int spanCount = 0;
    // Keeps the two outermost points of a set lying on one line in xy. With ends at 0 and 4, a
    // point at 10 is nearer to 4 and replaces it; a point at 6 then lies between 0 and 10 and is
    // skipped.
    const auto gather = [&](OdGePoint3d p) {
        // Height is dropped so that the distances are measured in the xy plane only.
        p.z = 0.0;
        if (spanCount < 2) {
            span[spanCount++] = p;
            return;
        }
        const OdGeVector3d toStart = span[0] - p;
        const OdGeVector3d toEnd = span[1] - p;
        if (toStart.dotProduct(toEnd) <= 0.0)
            return;  // between the two ends
        // Beyond the nearer end: it becomes that end.
        span[p.distanceTo(span[0]) < p.distanceTo(span[1]) ? 0 : 1] = p;
    };
    for (OdInt32 i = 0; i < count; ++i) {
        OdGePoint3d a = points[i];
        OdGePoint3d b = points[(i + 1) % count];
        // With a as the lower end, the lower limit can cut only a and the upper limit only b.
        if (a.z > b.z)
            std::swap(a, b);
        // An edge wholly beyond a limit adds nothing to the span; this also ensures that the ends
        // differ in height wherever atHeight is called below.
        if ((m_clipLower && b.z < m_lowerZ) || (m_clipUpper && a.z > m_upperZ))
            continue;
        // With limits 2 and 6, an edge from x 0, z 0 to x 10, z 10 is first cut to x 2, then its
        // upper end to x 6, so the span gets 2 to 6.
        if (m_clipLower && a.z < m_lowerZ)
            a = atHeight(a, b, m_lowerZ);
        if (m_clipUpper && b.z > m_upperZ)
            b = atHeight(a, b, m_upperZ);
        gather(a);
        gather(b);
    }
    // No edge reaches between the limits, so nothing of the polygon is there to meet the prism.
    if (spanCount == 0)
        return false;
    // Picks a height within the limits, so that x and y alone decide: limits 2 and 6 give 4, a
    // lower limit of 2 alone gives 1002, an upper limit of 6 alone gives -994.
    double depth = 0.0;
    if (m_clipLower && m_clipUpper)
        depth = (m_lowerZ + m_upperZ) / 2.0;
    else if (m_clipLower)
        depth = m_lowerZ + kSpanDepthOffset;
    else if (m_clipUpper)
        depth = m_upperZ - kSpanDepthOffset;
    for (int i = 0; i < spanCount; ++i)
        span[i].z = depth;
    return outlineTest(span, spanCount, true);
}

// Tests one shell face with its holes: first the outer edges, then the outer area against the
// section, and last whether a hole swallows the section. Hole edges are not tested on their own.
void OdGiRectIntersDetectorImpl::faceTest(OdInt32 entrySize, const OdInt32* faceEntry, const OdGeVector3d* pNormal)
{
    if (entrySize <= 0 || !faceEntry)
        return;
    // Loops of the entry: a count, then that many vertex indices; holes count negative.
    const auto gatherLoop = [&](OdInt32 at, OdArray<OdGePoint3d>& loop) {
        const OdInt32 n = faceEntry[at] < 0 ? -faceEntry[at] : faceEntry[at];
        // The 64-bit sum cannot overflow on a large count, so an entry that claims more indices
        // than it has is refused before they are read.
        if (at + 1 + OdInt64(n) > entrySize)
            throw OdError_InvalidIndex();
        loop.clear();
        for (OdInt32 k = 1; k <= n; ++k) {
            const OdInt32 index = faceEntry[at + k];
            if (index < 0 || index >= m_vertexCount)
                throw OdError_InvalidIndex();
            loop.append(m_pVertexList[index]);
        }
        // Returns the place of the next loop: in {4, 0, 1, 2, 3, -3, 4, 5, 6} the outer loop at 0
        // gives 5 and the hole at 5 gives 9, the end.
        return at + 1 + n;
    };
    OdArray<OdGePoint3d> outer;
    const OdInt32 holesAt = gatherLoop(0, outer);
    if (outlineTest(outer.getPtr(), OdInt32(outer.size()), true))
        return;
    OdGeVector3d normal;
    // A normal from the caller is used as it is; otherwise one is computed, and a loop that has
    // none is left without a report.
    if (pNormal) {
        normal = *pNormal;
    } else if (geNormalOfPoints(outer.getPtr(), int(outer.size()), &normal) != kOdGeFitPlaneOk) {
        return;
    }
    if (normal.isPerpendicularTo(OdGeVector3d::kZAxis)) {
        // An upright face has no area seen from above, so the whole entry, holes included, goes to
        // the intersector as a shell of one face.
        m_connector.geometry().shellProc(m_vertexCount, m_pVertexList, entrySize, faceEntry, nullptr, nullptr,
                                         nullptr);
        return;
    }
    const OdGePlane plane(outer[0], normal);
    OdArray<OdGePoint2d> section;
    sectionInPlane(plane, section);
    if (section.isEmpty())
        return;
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(plane);
    const auto flatten = [&](const OdArray<OdGePoint3d>& loop) {
        OdArray<OdGePoint2d> flat;
        flat.reserve(loop.size());
        for (const OdGePoint3d& p : loop)
            flat.append(toPlane2d(toPlane, p));
        return flat;
    };
    const OdArray<OdGePoint2d> outer2d = flatten(outer);
    const Overlap found = overlapTest(outer2d.getPtr(), int(outer2d.size()), section.getPtr(), int(section.size()));
    if (found == kNone)
        return;
    // Only a section lying wholly within the outer loop can fall into a hole. If the outer loop
    // crosses the section, the face's edge is there and the holes cannot change that.
    if (found == kContained) {
        OdArray<OdGePoint3d> hole;
        for (OdInt32 at = holesAt; at < entrySize;) {
            at = gatherLoop(at, hole);
            const OdArray<OdGePoint2d> hole2d = flatten(hole);
            // A hole that merely crosses the section leaves part of the face in it, so only full
            // containment cancels the report.
            if (overlapTest(hole2d.getPtr(), int(hole2d.size()), section.getPtr(), int(section.size())) ==
                kContained)
                return;
        }
    }
    report();
}

// Compares loop a with section b, and the order matters: kContained means b lies inside a, while a
// inside b gives kCrossing because a's corners are in b. For a from (0, 0) to (100, 100) and b
// from (10, 10) to (20, 20) the result is kContained.
OdGiRectIntersDetectorImpl::Overlap OdGiRectIntersDetectorImpl::overlapTest(const OdGePoint2d* a, int countA,
                                                                            const OdGePoint2d* b, int countB)
{
    if (countA < 3 || countB < 3)
        return kNone;
    const auto box = [](const OdGePoint2d* p, int n, OdGePoint2d& lo, OdGePoint2d& hi) {
        lo = hi = p[0];
        for (int i = 1; i < n; ++i) {
            lo.set(std::min(lo.x, p[i].x), std::min(lo.y, p[i].y));
            hi.set(std::max(hi.x, p[i].x), std::max(hi.y, p[i].y));
        }
    };
    OdGePoint2d loA, hiA, loB, hiB;
    box(a, countA, loA, hiA);
    box(b, countB, loB, hiB);
    // Separate bounding boxes settle distant loops cheaply; boxes that only touch go on to the
    // exact tests.
    if (loA.x > hiB.x || loB.x > hiA.x || loA.y > hiB.y || loB.y > hiA.y)
        return kNone;
    for (int i = 0; i < countA; ++i)
        if (pointInLoop2d(a[i], b, countB, OdGeContext::gTol) != 0)
            return kCrossing;
    // Two bars laid as a plus sign overlap with no corner of either inside the other, so the edges
    // have to be compared as well.
    for (int i = 0; i < countA; ++i)
        for (int k = 0; k < countB; ++k)
            if (segmentsCross2d(a[i], a[(i + 1) % countA], b[k], b[(k + 1) % countB]))
                return kCrossing;
    // Once no edges cross, b is either wholly inside a or wholly outside, so one of its corners
    // answers for all.
    if (pointInLoop2d(b[0], a, countA, OdGeContext::gTol) != 0)
        return kContained;
    return kNone;
}
