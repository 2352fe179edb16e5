/*
 * Cuts conveyor geometry to a plan boundary and optional z limits by handing it to two inner
 * nodes. Setting a boundary stores it in the prism intersector, derives the rectangle flag, the
 * all-clipped flag and the spatial filter's box from it, then rewires the inner nodes and last the
 * sources. Drawing calls test the all-clipped flag and go to the filter or to the prism
 * intersector; what the filter finds crossing goes on to the prism intersector. With no boundary
 * and no limits, sources are pointed past the clipper at its destination.
 */
#include "gi/clip/OdGiOrthoClipperImpl.h"

#include "ge/OdGeExtents2d.h"
#include "ge/OdGeVector2d.h"

namespace {

// The draw-context bit that asks for NURBS curves to be broken up: only then does
// measuring one in the spatial filter pay.
constexpr OdUInt32 kOrthoClipperBreakNurbs = 2;

bool orthoClipperParallel(const OdGeVector2d& a, const OdGeVector2d& b)
{
    OdGe::ErrorCondition status = OdGe::kOk;
    return a.isParallelTo(b, OdGeContext::gTol, status);
}

} // namespace

// Creation throws eNotInitializedYet when either inner class is not registered. The two links stay
// unattached until the first set.
OdGiOrthoClipperImpl::OdGiOrthoClipperImpl()
{
    m_pPrism = OdGiOrthoPrismIntersector::createObject();
    m_pFilter = OdGiSpatialFilter::createObject();
}

OdGiOrthoClipperImpl::~OdGiOrthoClipperImpl()
{
    // The connectors die before the inner nodes; unlink them first so that neither
    // inner node keeps a pointer to a dead connector.
    m_pFilter->input().removeSourceNode(m_filterLink);
    m_pPrism->input().removeSourceNode(m_prismLink);
}

// Reads the stored boundary back instead of keeping a flag, so the two cannot disagree. No points
// with an upper limit is active; no points and no limits is not.
bool OdGiOrthoClipperImpl::isActive() const
{
    OdArray<OdGePoint2d> points;
    bool clipLower = false;
    bool clipUpper = false;
    double lowerZ = 0.0;
    double upperZ = 0.0;
    m_pPrism->getBoundary(points, clipLower, lowerZ, clipUpper, upperZ);
    return !points.empty() || clipLower || clipUpper;
}

// The answer changes with the boundary and with the destination, which is why both set and
// setDestGeometry pass it to retargetSources.
OdGiConveyorGeometry& OdGiOrthoClipperImpl::sourcesTarget()
{
    if (isActive())
        return *this;
    return destGeometry();
}

// The count is tested before a point is read, so a null pointer with count 0 gives false. For
// (0,0), (10,0), (10,5), (0,5) the edges are (-10,0), (0,-5), (10,0), (0,5): even ones along x,
// odd ones along y, hence true. The second pairing covers outlines that start with a vertical
// edge.
bool OdGiOrthoClipperImpl::isAxisAlignedRectangle(OdUInt32 count, const OdGePoint2d* points)
{
    if (count == 2)
        return true;
    if (count != 4)
        return false;
    const OdGeVector2d e0 = points[0] - points[1];
    const OdGeVector2d e1 = points[1] - points[2];
    const OdGeVector2d e2 = points[2] - points[3];
    const OdGeVector2d e3 = points[3] - points[0];
    const OdGeVector2d& xAxis = OdGeVector2d::kXAxis;
    const OdGeVector2d& yAxis = OdGeVector2d::kYAxis;
    const bool evenAlongX = orthoClipperParallel(e0, xAxis) && orthoClipperParallel(e2, xAxis);
    const bool oddAlongY = orthoClipperParallel(e1, yAxis) && orthoClipperParallel(e3, yAxis);
    if (evenAlongX && oddAlongY)
        return true;
    const bool evenAlongY = orthoClipperParallel(e0, yAxis) && orthoClipperParallel(e2, yAxis);
    const bool oddAlongX = orthoClipperParallel(e1, xAxis) && orthoClipperParallel(e3, xAxis);
    return evenAlongY && oddAlongX;
}

void OdGiOrthoClipperImpl::set(const OdArray<OdGePoint2d>& points, bool clipLower, double lowerZ, bool clipUpper,
                               double upperZ)
{
    // The prism intersector refuses a bad boundary before anything changes here.
    m_pPrism->setBoundary(points, clipLower, lowerZ, clipUpper, upperZ);
    afterBoundarySet(points.size(), points.getPtr(), clipLower, lowerZ, clipUpper, upperZ);
}

// Points may be null when count is 0, leaving only the z limits to clip by. A single point makes
// setBoundary throw eInvalidInput, so the step after it is not reached.
void OdGiOrthoClipperImpl::set(OdUInt32 count, const OdGePoint2d* points, bool clipLower, double lowerZ,
                               bool clipUpper, double upperZ)
{
    m_pPrism->setBoundary(count, points, clipLower, lowerZ, clipUpper, upperZ);
    afterBoundarySet(count, points, clipLower, lowerZ, clipUpper, upperZ);
}

// Must run after setBoundary, because sourcesTarget reads the new boundary back from the prism
// intersector. The rectangle flag comes first since the wiring below depends on it. Limits of 5
// and 1 set the all-clipped flag; equal limits do not, as the comparison is strict.
void OdGiOrthoClipperImpl::afterBoundarySet(OdUInt32 count, const OdGePoint2d* points, bool clipLower,
                                            double lowerZ, bool clipUpper, double upperZ)
{
    m_bBoundaryIsRect = isAxisAlignedRectangle(count, points);
    // Two corners are a rectangle in any order; only limits that leave no room
    // between them clip everything away, and every set decides it afresh.
    m_bAllClipped = clipLower && clipUpper && lowerZ > upperZ;

    // Without points the box stays invalid and the filter sorts by the z limits alone. Adding
    // points puts the corners in order: (0,10) and (10,0) give the box from (0,0) to (10,10).
    OdGeExtents2d box;
    for (OdUInt32 i = 0; i < count; ++i)
        box.addPoint(points[i]);
    m_pFilter->set(box, clipLower, lowerZ, clipUpper, upperZ);

    // Set can run repeatedly, so a connector is taken off before it is attached again and does not
    // end up registered twice.
    m_pPrism->input().removeSourceNode(m_prismLink);
    m_pPrism->input().addSourceNode(m_prismLink);
    m_pFilter->input().removeSourceNode(m_filterLink);
    m_pFilter->input().addSourceNode(m_filterLink);
    // prism() returns the target the link has at this moment, so this has to come after the link
    // was attached again.
    m_pFilter->intersectingOutput().setDestGeometry(prism());
    // For a rectangle the box is the boundary, so what lies inside it needs no cutting. For other
    // shapes the box is larger: (1,1) is inside the box of the diamond (5,0), (10,5), (5,10),
    // (0,5) but outside the diamond, so the prism intersector must still see it.
    m_pFilter->output().setDestGeometry(m_bBoundaryIsRect ? destGeometry() : prism());

    retargetSources(sourcesTarget());
}

// Answered by the prism intersector because it holds the points as they were set; the filter was
// given only their box.
void OdGiOrthoClipperImpl::get(OdArray<OdGePoint2d>& points, bool& clipLower, double& lowerZ, bool& clipUpper,
                               double& upperZ) const
{
    m_pPrism->getBoundary(points, clipLower, lowerZ, clipUpper, upperZ);
}

void OdGiOrthoClipperImpl::setDeviation(const OdGiDeviation* pDeviation)
{
    m_pPrism->setDeviation(pDeviation);
    m_pFilter->setDeviation(pDeviation);
}

void OdGiOrthoClipperImpl::setDeviation(const OdArray<double>& deviations)
{
    m_pPrism->setDeviation(deviations);
    m_pFilter->setDeviation(deviations);
}

// The filter needs the context as well: its answer to simplifies, which steers nurbsProc, depends
// on the context's flags.
void OdGiOrthoClipperImpl::setDrawContext(OdGiConveyorContext* pDrawContext)
{
    OdGiConveyorNodeImpl::setDrawContext(pDrawContext);
    m_pPrism->setDrawContext(pDrawContext);
    m_pFilter->setDrawContext(pDrawContext);
}

void OdGiOrthoClipperImpl::forwardDestination(OdGiConveyorGeometry& destGeometry)
{
    m_pPrism->output().setDestGeometry(destGeometry);
    m_pFilter->outsideOutput().setDestGeometry(odgiEmptyGeometry());
    // For any other boundary the filter's output has to stay on the prism intersector, where
    // afterBoundarySet put it; sending it to the destination would let uncut geometry through.
    if (m_bBoundaryIsRect)
        m_pFilter->output().setDestGeometry(destGeometry);
}

// The pointer is stored first because sourcesTarget hands out the destination while the clipper is
// inactive. Only the address is kept, so the geometry must stay alive while in use.
void OdGiOrthoClipperImpl::setDestGeometry(OdGiConveyorGeometry& destGeometry)
{
    m_pDestGeometry = &destGeometry;
    retargetSources(sourcesTarget());
    forwardDestination(destGeometry);
}

// Leaves the sources alone: while the clipper is inactive they keep drawing to the target they
// had, until a later set or setDestGeometry moves them. The pointer must not be null, since it is
// dereferenced at once.
void OdGiOrthoClipperImpl::assignDestGeometry(OdGiConveyorGeometry* pDestGeometry)
{
    m_pDestGeometry = pDestGeometry;
    forwardDestination(*pDestGeometry);
}

// The measured group: the spatial filter first.

void OdGiOrthoClipperImpl::plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm, OdUInt32 fromIndex,
                                     OdUInt32 toIndex)
{
    // Crossed limits leave nothing to draw, so the call ends here without reaching an inner node;
    // the other drawing calls are guarded the same way.
    if (!m_bAllClipped)
        filter().plineProc(polyline, pXfm, fromIndex, toIndex);
}

void OdGiOrthoClipperImpl::polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                                       const OdGeVector3d* pExtrusion)
{
    if (!m_bAllClipped)
        filter().polygonProc(numPoints, vertexList, pNormal, pExtrusion);
}

void OdGiOrthoClipperImpl::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList,
                                    const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                                    const OdGiVertexData* pVertexData)
{
    if (!m_bAllClipped)
        filter().meshProc(rows, columns, vertexList, pEdgeData, pFaceData, pVertexData);
}

void OdGiOrthoClipperImpl::circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                                      const OdGeVector3d* pExtrusion)
{
    if (!m_bAllClipped)
        filter().circleProc(first, second, third, pExtrusion);
}

void OdGiOrthoClipperImpl::circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                      const OdGeVector3d* pExtrusion)
{
    if (!m_bAllClipped)
        filter().circleProc(center, radius, normal, pExtrusion);
}

void OdGiOrthoClipperImpl::circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point,
                                           const OdGePoint3d& end, OdInt32 arcType, const OdGeVector3d* pExtrusion)
{
    if (!m_bAllClipped)
        filter().circularArcProc(start, point, end, arcType, pExtrusion);
}

void OdGiOrthoClipperImpl::circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                           const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                                           const OdGeVector3d* pExtrusion)
{
    if (!m_bAllClipped)
        filter().circularArcProc(center, radius, normal, startVector, sweepAngle, arcType, pExtrusion);
}

void OdGiOrthoClipperImpl::ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides,
                                        OdInt32 arcType, const OdGeVector3d* pExtrusion)
{
    if (!m_bAllClipped)
        filter().ellipArcProc(arc, endPointOverrides, arcType, pExtrusion);
}

void OdGiOrthoClipperImpl::textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                    const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle,
                                    const OdGeVector3d* pExtrusion)
{
    if (!m_bAllClipped)
        filter().textProc(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
}

void OdGiOrthoClipperImpl::textProcEx(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                      const OdChar* msg, OdInt32 length, bool raw,
                                      const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion,
                                      const OdGeExtents3d* pTextBoxes)
{
    if (!m_bAllClipped)
        filter().textProcEx(position, u, v, msg, length, raw, pTextStyle, pExtrusion, pTextBoxes);
}

void OdGiOrthoClipperImpl::shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                     OdInt32 shapeNumber, const OdGiTextStyleData* pTextStyle,
                                     const OdGeVector3d* pExtrusion)
{
    if (!m_bAllClipped)
        filter().shapeProc(position, u, v, shapeNumber, pTextStyle, pExtrusion);
}

void OdGiOrthoClipperImpl::polypointProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                         const OdCmEntityColor* pColors, const OdGeVector3d* pNormals,
                                         const OdGeVector3d* pExtrusions, const OdInt32* pSubEntMarkers)
{
    if (!m_bAllClipped)
        filter().polypointProc(numPoints, vertexList, pColors, pNormals, pExtrusions, pSubEntMarkers);
}

void OdGiOrthoClipperImpl::rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint,
                                         const OdGeVector3d& dirToNextPoint)
{
    if (!m_bAllClipped)
        filter().rowOfDotsProc(numPoints, startPoint, dirToNextPoint);
}

void OdGiOrthoClipperImpl::nurbsProc(const OdGeNurbCurve3d& nurbsCurve)
{
    if (m_bAllClipped)
        return;
    // Without the bit the curve skips the filter and reaches the prism intersector even when it
    // lies wholly inside. A crossing curve is cut on either path, since the filter sends it on to
    // the prism intersector.
    if (m_pFilter->simplifies(kOrthoClipperBreakNurbs))
        filter().nurbsProc(nurbsCurve);
    else
        prism().nurbsProc(nurbsCurve);
}

// The cut group: the prism intersector directly.

void OdGiOrthoClipperImpl::polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                        const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion,
                                        OdInt32 baseSubEntMarker)
{
    // Not measured first: under an upper limit of 5, a segment from z 0 to z 10 goes straight to
    // the prism intersector and comes out ending at z 5.
    if (!m_bAllClipped)
        prism().polylineProc(numPoints, vertexList, pNormal, pExtrusion, baseSubEntMarker);
}

void OdGiOrthoClipperImpl::shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                     const OdInt32* faceList, const OdGiEdgeData* pEdgeData,
                                     const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData)
{
    if (!m_bAllClipped)
        prism().shellProc(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData, pVertexData);
}

void OdGiOrthoClipperImpl::xlineProc(const OdGePoint3d& first, const OdGePoint3d& second)
{
    if (!m_bAllClipped)
        prism().xlineProc(first, second);
}

void OdGiOrthoClipperImpl::rayProc(const OdGePoint3d& base, const OdGePoint3d& through)
{
    if (!m_bAllClipped)
        prism().rayProc(base, through);
}

void OdGiOrthoClipperImpl::xlineProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    if (!m_bAllClipped)
        prism().xlineProc(base, direction);
}

void OdGiOrthoClipperImpl::rayProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    if (!m_bAllClipped)
        prism().rayProc(base, direction);
}

void OdGiOrthoClipperImpl::rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                           const OdGiRasterImage* pImage, const OdGePoint2d* uvBoundary,
                                           OdUInt32 numBoundPoints, bool transparency, double brightness,
                                           double contrast, double fade)
{
    if (!m_bAllClipped)
        prism().rasterImageProc(origin, u, v, pImage, uvBoundary, numBoundPoints, transparency, brightness, contrast,
                                fade);
}

void OdGiOrthoClipperImpl::metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                        const OdRxObject* pMetafile, bool dcAligned, bool allowClipping)
{
    if (!m_bAllClipped)
        prism().metafileProc(origin, u, v, pMetafile, dcAligned, allowClipping);
}

void OdGiOrthoClipperImpl::bezierPolyDrawProc(OdInt32 numVertices, const OdGePoint3d* vertexList,
                                              OdInt32 faceListSize, const OdInt32* faceList,
                                              const OdUInt8* pointTypes, const OdGiFaceData* pFaceData)
{
    if (!m_bAllClipped)
        prism().bezierPolyDrawProc(numVertices, vertexList, faceListSize, faceList, pointTypes, pFaceData);
}

// Unlike the drawing calls, this one reaches the destination even when everything is clipped. The
// flags are added to what the caller brought, so 1 becomes 0x19, and the early return keeps the
// block from being passed on a second time.
void OdGiOrthoClipperImpl::boundaryInfoProc(const OdGeBoundBlock3d& block, OdUInt32& flags)
{
    if (m_bAllClipped) {
        flags |= kAllClippedBlockFlags;
        destGeometry().boundaryInfoProc(block, flags);
        return;
    }
    prism().boundaryInfoProc(block, flags);
}

// Bypasses the all-clipped flag and both inner nodes, so the destination receives the extents
// uncut.
void OdGiOrthoClipperImpl::extentsProc(const OdGePoint3d* extents, bool transformed)
{
    destGeometry().extentsProc(extents, transformed);
}
