/*
 * Sorts incoming primitives by bounding box into an inside, an intersecting or an outside
 * destination, without cutting them. A primitive is usually drawn twice: first into an extents
 * accumulator, then, once the box read back has been classified, into the destination that fits.
 * Infinite lines skip the measuring and have a fixed answer. When the draw context asks for it,
 * some primitives go to the base simplifier and their pieces re-enter the same methods. The
 * accumulator is shared scratch state, so it is reset before a measurement and read before the
 * next one.
 */
#include "gi/clip/OdGiSpatialFilterImpl.h"

#include "ge/OdGeKnotArray.h"
#include "ge/OdGeNurbCurve3d.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "runtime/OdError.h"

namespace {

// Bits that simplifies() tests in drawContextFlags(). A set bit sends the matching primitive to
// the base simplifier instead of sorting it whole; for nurbs curves that also takes a control
// point box classified as intersecting.
constexpr OdUInt32 kFilterBreakPolylines = 1;
constexpr OdUInt32 kFilterBreakNurbs = 2;
constexpr OdUInt32 kFilterBreakText = 4;
constexpr OdUInt32 kFilterBreakShapes = 8;

} // namespace

// All three destinations start at the shared empty geometry, which destinationFor() treats as
// nothing connected. The measuring link is attached once here and stays attached until the
// destructor.
OdGiSpatialFilterImpl::OdGiSpatialFilterImpl()
    : m_pInsideDest(g_pSpatialFilterEmptyGeometry), m_pIntersectingDest(g_pSpatialFilterEmptyGeometry),
      m_pOutsideDest(g_pSpatialFilterEmptyGeometry)
{
    m_pExtAccum = OdGiExtAccum::createObject();
    m_pExtAccum->input().addSourceNode(m_measureLink);
}

OdGiSpatialFilterImpl::~OdGiSpatialFilterImpl()
{
    // Unlinks while both ends still exist. Members are destroyed in reverse order of declaration,
    // so m_measureLink would otherwise go before the accumulator.
    m_pExtAccum->input().removeSourceNode(m_measureLink);
}

void OdGiSpatialFilterImpl::set(const OdGeExtents2d& box, bool clipLower, double lowerZ, bool clipUpper,
                                double upperZ)
{
    m_box = box;
    m_clipLower = clipLower;
    m_lowerZ = lowerZ;
    m_clipUpper = clipUpper;
    m_upperZ = upperZ;
    // Has to follow the assignments, because relink() asks isEnabled(), which reads the new
    // limits.
    relink();
}

void OdGiSpatialFilterImpl::get(OdGeExtents2d& box, bool& clipLower, double& lowerZ, bool& clipUpper,
                                double& upperZ) const
{
    box = m_box;
    clipLower = m_clipLower;
    lowerZ = m_lowerZ;
    clipUpper = m_clipUpper;
    upperZ = m_upperZ;
}

// Without a draw context nothing is broken up. A mask of several bits matches if one of them is
// set.
bool OdGiSpatialFilterImpl::simplifies(OdUInt32 mask) const
{
    return m_pDrawContext && (m_pDrawContext->drawContextFlags() & mask) != 0;
}

void OdGiSpatialFilterImpl::setDrawContext(OdGiConveyorContext* pDrawContext)
{
    m_pExtAccum->setDrawContext(pDrawContext);
    OdGiGeometrySimplifier::setDrawContext(pDrawContext);
}

// Links the source at once according to the current limits. A disabled filter connects it straight
// to the present outside destination, so its primitives bypass this class. A source added twice is
// listed twice.
void OdGiSpatialFilterImpl::addSourceNode(OdGiConveyorOutput& sourceNode)
{
    m_sources.append(&sourceNode);
    if (isEnabled())
        sourceNode.setDestGeometry(static_cast<OdGiGeometrySimplifier&>(*this));
    else
        sourceNode.setDestGeometry(*m_pOutsideDest);
}

// Takes one matching entry off the list that relink() walks and leaves the source's own
// destination as it was. A source that was never added is ignored.
void OdGiSpatialFilterImpl::removeSourceNode(OdGiConveyorOutput& sourceNode)
{
    OdUInt32 index = 0;
    if (m_sources.find(&sourceNode, index))
        m_sources.removeAt(index);
}

// Repeats the choice of addSourceNode() for the sources already listed. While the filter is
// disabled they hold the outside destination itself, so one set later does not reach them until
// they are linked again.
void OdGiSpatialFilterImpl::relink()
{
    for (OdGiConveyorOutput* pSource : m_sources) {
        if (isEnabled())
            pSource->setDestGeometry(static_cast<OdGiGeometrySimplifier&>(*this));
        else
            pSource->setDestGeometry(*m_pOutsideDest);
    }
}

// Inside needs all axes in, outside needs just one axis out, and the rest is intersecting. Only
// the box is tested: against limits 0 to 10 in x and y, a segment from (9, 12) to (12, 9) misses
// the corner (10, 10), yet its box overlaps it and the answer is 2.
int OdGiSpatialFilterImpl::classify(const OdGeExtents3d& extents) const
{
    const OdGePoint3d& lo = extents.minPoint();
    const OdGePoint3d& hi = extents.maxPoint();
    // Written so that a NaN counts as empty.
    if (!(hi.x >= lo.x) || !(hi.y >= lo.y) || !(hi.z >= lo.z))
        return 3;
    // These defaults stand when the stored box is invalid, so x and y then set no limit and z
    // alone decides.
    bool xIn = true, xOut = false, yIn = true, yOut = false;
    if (m_box.isValidExtents()) {
        const OdGePoint2d& b0 = m_box.minPoint();
        const OdGePoint2d& b1 = m_box.maxPoint();
        // Touching counts as contact. With limits 0 to 10, a box from 10 to 20 is not out, because
        // 10 > 10 is false, and not in, because 20 <= 10 is false, which leaves intersecting.
        xIn = lo.x >= b0.x && hi.x <= b1.x;
        xOut = lo.x > b1.x || hi.x < b0.x;
        yIn = lo.y >= b0.y && hi.y <= b1.y;
        yOut = lo.y > b1.y || hi.y < b0.y;
    }
    // A z limit takes part only if its flag is set. With just an upper limit of 5, z from 4 to 6
    // is neither in nor out, while a flat box at z = 7 is out.
    const bool zIn = (!m_clipLower || lo.z >= m_lowerZ) && (!m_clipUpper || hi.z <= m_upperZ);
    const bool zOut = (m_clipUpper && lo.z > m_upperZ) || (m_clipLower && hi.z < m_lowerZ);
    if (xIn && yIn && zIn)
        return 1;
    if (!xOut && !yOut && !zOut)
        return 2;
    return 3;
}

// Any answer other than 1 or 2 means outside. The empty geometry becomes null so that callers can
// skip the second draw. The fields are read on each call, so an output set while the filter is
// enabled applies from the next primitive.
OdGiConveyorGeometry* OdGiSpatialFilterImpl::destinationFor(int answer) const
{
    OdGiConveyorGeometry* pDest = answer == 1 ? m_pInsideDest : (answer == 2 ? m_pIntersectingDest : m_pOutsideDest);
    return pDest == g_pSpatialFilterEmptyGeometry ? nullptr : pDest;
}

// Classifies whatever the accumulator holds now, so the caller must have reset and filled it
// first.
int OdGiSpatialFilterImpl::measuredAnswer()
{
    OdGeExtents3d box;
    m_pExtAccum->getExtents(box);
    return classify(box);
}

// Calls draw once or twice, so the callable must not consume or change what it captures. The
// destination gets the primitive in its original form, not what the accumulator made of it.
template <class TDraw>
void OdGiSpatialFilterImpl::sortMeasured(TDraw&& draw)
{
    // Without the reset the box would still include earlier primitives. A primitive that adds no
    // points, such as a polyline of zero points, leaves the box empty and so goes outside.
    m_pExtAccum->resetExtents(OdGeExtents3d());
    draw(m_measureLink.destGeometry());
    if (OdGiConveyorGeometry* pDest = destinationFor(measuredAnswer()))
        draw(*pDest);
}

void OdGiSpatialFilterImpl::plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm, OdUInt32 fromIndex,
                                      OdUInt32 toIndex)
{
    // The pieces come back through the virtual methods of this class and get an answer each, so
    // one polyline may reach several destinations.
    if (simplifies(kFilterBreakPolylines)) {
        OdGiGeometrySimplifier::plineProc(polyline, pXfm, fromIndex, toIndex);
        return;
    }
    sortMeasured([&](OdGiConveyorGeometry& g) { g.plineProc(polyline, pXfm, fromIndex, toIndex); });
}

void OdGiSpatialFilterImpl::polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                         const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion,
                                         OdInt32 baseSubEntMarker)
{
    sortMeasured([&](OdGiConveyorGeometry& g) {
        g.polylineProc(numPoints, vertexList, pNormal, pExtrusion, baseSubEntMarker);
    });
}

void OdGiSpatialFilterImpl::polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                        const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion)
{
    sortMeasured([&](OdGiConveyorGeometry& g) { g.polygonProc(numPoints, vertexList, pNormal, pExtrusion); });
}

// An infinite line has no finite box to measure, so it is reported as intersecting whatever the
// limits are. The three overloads below do the same.
void OdGiSpatialFilterImpl::xlineProc(const OdGePoint3d& first, const OdGePoint3d& second)
{
    if (OdGiConveyorGeometry* pDest = destinationFor(2))
        pDest->xlineProc(first, second);
}

void OdGiSpatialFilterImpl::rayProc(const OdGePoint3d& base, const OdGePoint3d& through)
{
    if (OdGiConveyorGeometry* pDest = destinationFor(2))
        pDest->rayProc(base, through);
}

void OdGiSpatialFilterImpl::xlineProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    if (OdGiConveyorGeometry* pDest = destinationFor(2))
        pDest->xlineProc(base, direction);
}

void OdGiSpatialFilterImpl::rayProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    if (OdGiConveyorGeometry* pDest = destinationFor(2))
        pDest->rayProc(base, direction);
}

// One answer covers the whole mesh. If a single vertex lies beyond a limit and the others within,
// all faces go to the intersecting destination.
void OdGiSpatialFilterImpl::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList,
                                     const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                                     const OdGiVertexData* pVertexData)
{
    sortMeasured([&](OdGiConveyorGeometry& g) {
        g.meshProc(rows, columns, vertexList, pEdgeData, pFaceData, pVertexData);
    });
}

void OdGiSpatialFilterImpl::shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                      const OdInt32* faceList, const OdGiEdgeData* pEdgeData,
                                      const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData)
{
    sortMeasured([&](OdGiConveyorGeometry& g) {
        g.shellProc(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData, pVertexData);
    });
}

void OdGiSpatialFilterImpl::circleProc(const OdGePoint3d& first, const OdGePoint3d& second,
                                       const OdGePoint3d& third, const OdGeVector3d* pExtrusion)
{
    sortMeasured([&](OdGiConveyorGeometry& g) { g.circleProc(first, second, third, pExtrusion); });
}

// The accumulator gets the extrusion too, so it widens the box: a circle at z = 4 extruded by 2
// reaches z = 6 and crosses an upper limit of 5.
void OdGiSpatialFilterImpl::circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                       const OdGeVector3d* pExtrusion)
{
    sortMeasured([&](OdGiConveyorGeometry& g) { g.circleProc(center, radius, normal, pExtrusion); });
}

void OdGiSpatialFilterImpl::circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point,
                                            const OdGePoint3d& end, OdInt32 arcType,
                                            const OdGeVector3d* pExtrusion)
{
    sortMeasured([&](OdGiConveyorGeometry& g) { g.circularArcProc(start, point, end, arcType, pExtrusion); });
}

void OdGiSpatialFilterImpl::circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                            const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                                            const OdGeVector3d* pExtrusion)
{
    sortMeasured([&](OdGiConveyorGeometry& g) {
        g.circularArcProc(center, radius, normal, startVector, sweepAngle, arcType, pExtrusion);
    });
}

void OdGiSpatialFilterImpl::ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides,
                                         OdInt32 arcType, const OdGeVector3d* pExtrusion)
{
    sortMeasured([&](OdGiConveyorGeometry& g) { g.ellipArcProc(arc, endPointOverrides, arcType, pExtrusion); });
}

// With the flag set, the control points stand in for the measurement, and only a curve that may
// cross a limit is broken up. One found inside or outside is forwarded as a curve.
void OdGiSpatialFilterImpl::nurbsProc(const OdGeNurbCurve3d& nurbsCurve)
{
    if (!simplifies(kFilterBreakNurbs)) {
        sortMeasured([&](OdGiConveyorGeometry& g) { g.nurbsProc(nurbsCurve); });
        return;
    }
    int degree = 0;
    bool bRational = false, bPeriodic = false;
    OdGeKnotArray knots;
    OdArray<OdGePoint3d> controlPoints;
    OdArray<double> weights;
    nurbsCurve.getDefinitionData(degree, bRational, bPeriodic, knots, controlPoints, weights);
    if (controlPoints.isEmpty())
        return;
    // The curve lies in the box of its control points.
    OdGeExtents3d block;
    for (const OdGePoint3d& p : controlPoints)
        block.addPoint(p);
    // Loads the accumulator with the ready box in place of drawing into it, so that
    // measuredAnswer() can be used as it is.
    m_pExtAccum->resetExtents(block);
    const int answer = measuredAnswer();
    // Control points at x = 5 and x = 15 against limits 0 to 10 give 2 and lead here. The pieces
    // reset the accumulator as they return, so the answer has to be taken before.
    if (answer == 2) {
        OdGiGeometrySimplifier::nurbsProc(nurbsCurve);
        return;
    }
    if (OdGiConveyorGeometry* pDest = destinationFor(answer))
        pDest->nurbsProc(nurbsCurve);
}

void OdGiSpatialFilterImpl::textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                     const OdChar* msg, OdInt32 length, bool raw,
                                     const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion)
{
    if (simplifies(kFilterBreakText)) {
        OdGiGeometrySimplifier::textProc(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
        return;
    }
    sortMeasured([&](OdGiConveyorGeometry& g) {
        g.textProc(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
    });
}

// Measures the text by a box the caller supplies rather than by drawing it. Without a usable box
// it falls back to textProc(), including its flag check.
void OdGiSpatialFilterImpl::textProcEx(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                       const OdChar* msg, OdInt32 length, bool raw,
                                       const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion,
                                       const OdGeExtents3d* pTextBoxes)
{
    if (!pTextBoxes) {
        textProc(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
        return;
    }
    // The array must hold at least two boxes when it is given, since the second is the one used.
    const OdGeExtents3d& box = pTextBoxes[1];
    if (!box.isValidExtents()) {
        textProc(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
        return;
    }
    const OdGePoint3d& lo = box.minPoint();
    const OdGePoint3d& hi = box.maxPoint();
    // Corners in order round the rectangle. Their z is not used below: the box is laid in the
    // plane of u and v through position.
    const OdGePoint3d local[4] = {lo, OdGePoint3d(hi.x, lo.y, lo.z), hi, OdGePoint3d(lo.x, hi.y, hi.z)};
    OdGePoint3d corners[4];
    // The lengths of u and v scale the box. With position (1, 1), unit axes and a box from (0, 0)
    // to (20, 1), the corners span x from 1 to 21 and y from 1 to 2.
    for (int i = 0; i < 4; ++i)
        corners[i] = position + u * local[i].x + v * local[i].y;
    OdGeVector3d normal;
    if (pExtrusion)
        normal = pExtrusion->normal();
    m_pExtAccum->resetExtents(OdGeExtents3d());
    // The rectangle goes to the accumulator only; the destination is sent the text itself.
    m_measureLink.destGeometry().polygonProc(4, corners, pExtrusion ? &normal : nullptr, pExtrusion);
    if (OdGiConveyorGeometry* pDest = destinationFor(measuredAnswer()))
        pDest->textProcEx(position, u, v, msg, length, raw, pTextStyle, pExtrusion, pTextBoxes);
}

void OdGiSpatialFilterImpl::shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                      OdInt32 shapeNumber, const OdGiTextStyleData* pTextStyle,
                                      const OdGeVector3d* pExtrusion)
{
    if (simplifies(kFilterBreakShapes)) {
        OdGiGeometrySimplifier::shapeProc(position, u, v, shapeNumber, pTextStyle, pExtrusion);
        return;
    }
    sortMeasured([&](OdGiConveyorGeometry& g) { g.shapeProc(position, u, v, shapeNumber, pTextStyle, pExtrusion); });
}

// An intersecting image is forwarded whole, with its boundary unchanged, rather than cropped to
// the limits.
void OdGiSpatialFilterImpl::rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u,
                                            const OdGeVector3d& v, const OdGiRasterImage* pImage,
                                            const OdGePoint2d* uvBoundary, OdUInt32 numBoundPoints,
                                            bool transparency, double brightness, double contrast, double fade)
{
    sortMeasured([&](OdGiConveyorGeometry& g) {
        g.rasterImageProc(origin, u, v, pImage, uvBoundary, numBoundPoints, transparency, brightness, contrast, fade);
    });
}

void OdGiSpatialFilterImpl::metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                         const OdRxObject* pMetafile, bool dcAligned, bool allowClipping)
{
    sortMeasured([&](OdGiConveyorGeometry& g) { g.metafileProc(origin, u, v, pMetafile, dcAligned, allowClipping); });
}

// Passed on as inside without being compared with the limits.
void OdGiSpatialFilterImpl::extentsProc(const OdGePoint3d* extents, bool transformed)
{
    if (OdGiConveyorGeometry* pDest = destinationFor(1))
        pDest->extentsProc(extents, transformed);
}

OdUInt32 OdGiSpatialFilterImpl::processingKindQuery()
{
    return 0;
}

// Answers false for any block, without reading the arguments or asking a destination.
bool OdGiSpatialFilterImpl::boundedBlockProc(OdUInt32, const OdGePoint3d&, const OdGeBoundBlock3d*)
{
    return false;
}

void OdGiSpatialFilterImpl::bezierPolyDrawProc(OdInt32 numVertices, const OdGePoint3d* vertexList,
                                               OdInt32 faceListSize, const OdInt32* faceList,
                                               const OdUInt8* pointTypes, const OdGiFaceData* pFaceData)
{
    sortMeasured([&](OdGiConveyorGeometry& g) {
        g.bezierPolyDrawProc(numVertices, vertexList, faceListSize, faceList, pointTypes, pFaceData);
    });
}

// The block is not compared with the limits. With nothing connected to the intersecting output,
// flags keeps the caller's value.
void OdGiSpatialFilterImpl::boundaryInfoProc(const OdGeBoundBlock3d& block, OdUInt32& flags)
{
    if (OdGiConveyorGeometry* pDest = destinationFor(2))
        pDest->boundaryInfoProc(block, flags);
}

// The points are not sorted one by one: a set spread over both sides of a limit goes as a unit to
// the intersecting destination.
void OdGiSpatialFilterImpl::polypointProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                          const OdCmEntityColor* pColors, const OdGeVector3d* pNormals,
                                          const OdGeVector3d* pExtrusions, const OdInt32* pSubEntMarkers)
{
    sortMeasured([&](OdGiConveyorGeometry& g) {
        g.polypointProc(numPoints, vertexList, pColors, pNormals, pExtrusions, pSubEntMarkers);
    });
}

void OdGiSpatialFilterImpl::rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint,
                                          const OdGeVector3d& dirToNextPoint)
{
    sortMeasured([&](OdGiConveyorGeometry& g) { g.rowOfDotsProc(numPoints, startPoint, dirToNextPoint); });
}
