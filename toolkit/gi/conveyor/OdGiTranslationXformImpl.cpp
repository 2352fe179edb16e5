/*
 * Shifts geometry by one fixed vector on its way through the conveyor: points and positions are
 * moved, directions, radii and angles go on as they came, and the result is handed to the
 * destination in the same call. The vector is either set directly or copied from a linked
 * transform node, and in the linked case source nodes and destination are registered with that
 * node instead. An idle node is skipped, since sources are then pointed straight at the
 * destination. Moved arrays and curves are kept in members that later calls reuse, so a receiver
 * must not hold on to the pointers it gets.
 */
#include "gi/conveyor/OdGiTranslationXformImpl.h"

#include "ge/OdGeBoundBlock3d.h"
#include "ge/OdGeMatrix3d.h"

// While a transform is linked, sources attach to its input and are not recorded in this node's own
// base class. The same test of m_pLinkedXform steers removal and the destination, so where a call
// lands depends on the link at that moment.
void OdGiTranslationXformImpl::addSourceNode(OdGiConveyorOutput& sourceNode)
{
    if (m_pLinkedXform)
        m_pLinkedXform->input().addSourceNode(sourceNode);
    else
        OdGiConveyorNodeImpl::addSourceNode(sourceNode);
}

void OdGiTranslationXformImpl::removeSourceNode(OdGiConveyorOutput& sourceNode)
{
    if (m_pLinkedXform)
        m_pLinkedXform->input().removeSourceNode(sourceNode);
    else
        OdGiConveyorNodeImpl::removeSourceNode(sourceNode);
}

void OdGiTranslationXformImpl::setDestGeometry(OdGiConveyorGeometry& destGeometry)
{
    if (m_pLinkedXform)
        m_pLinkedXform->output().setDestGeometry(destGeometry);
    else
        OdGiConveyorNodeImpl::setDestGeometry(destGeometry);
}

// Reads from the same place setDestGeometry writes to: the linked node's output while there is a
// link, otherwise the pointer held here.
OdGiConveyorGeometry& OdGiTranslationXformImpl::destGeometry() const
{
    return m_pLinkedXform ? m_pLinkedXform->output().destGeometry() : *m_pDestGeometry;
}

// The geometry sources should feed. An idle node hands out its destination, so primitives bypass
// it without being copied; the answer therefore changes whenever m_bActive or m_pDestGeometry
// does.
OdGiConveyorGeometry& OdGiTranslationXformImpl::sourcesTarget()
{
    if (m_bActive)
        return *this;
    return *m_pDestGeometry;
}

// Only the fourth column, rows 0 to 2, is read, so the matrix has to be a pure translation for the
// result to match it. As it goes through setTranslation, this also drops a linked transform and
// returns false for a zero shift.
bool OdGiTranslationXformImpl::setTransform(const OdGeMatrix3d& xfm)
{
    return setTranslation(OdGeVector3d(xfm(0, 3), xfm(1, 3), xfm(2, 3)));
}

OdGeMatrix3d OdGiTranslationXformImpl::transform() const
{
    return OdGeMatrix3d::translation(m_translation);
}

// The shift is copied from the linked transform at this moment. With null, m_translation keeps its
// last value and only m_bActive marks the node as idle.
void OdGiTranslationXformImpl::setXform(OdGiXform* pXform)
{
    m_pLinkedXform = pXform;
    if (pXform) {
        const OdGeMatrix3d xfm = pXform->transform();
        m_translation.set(xfm(0, 3), xfm(1, 3), xfm(2, 3));
    }
    // A linked node counts as active even when its translation is zero, unlike in setTranslation,
    // where the length decides.
    m_bActive = pXform != nullptr;
}

// Copies the linked node's current destination into m_pDestGeometry before returning this node, so
// the geometry calls made here have a target although setDestGeometry had passed it on to the
// linked node. Without a link the pointer is left alone.
OdGiConveyorGeometry* OdGiTranslationXformImpl::optimizedGeometry()
{
    // Stored directly: the forwarding setDestGeometry would reach the linked node.
    if (m_pLinkedXform)
        m_pDestGeometry = &m_pLinkedXform->output().destGeometry();
    return this;
}

// A vector set directly replaces a link. The return value tells whether the node has work to do:
// (0, 0, 0) gives false and leaves it idle, (5, 0, 0) gives true.
bool OdGiTranslationXformImpl::setTranslation(const OdGeVector3d& translation)
{
    m_pLinkedXform = nullptr;
    m_translation = translation;
    m_bActive = !translation.isZeroLength();
    return m_bActive;
}

// Writes the shifted points into m_points and leaves the caller's array untouched. The returned
// pointer holds until the next call resizes or overwrites that buffer, so one primitive can have
// only one array moved this way. A null array or a count of zero or less comes back as given,
// letting the destination see the same empty input.
const OdGePoint3d* OdGiTranslationXformImpl::movedPoints(OdInt32 numPoints, const OdGePoint3d* points)
{
    if (numPoints <= 0 || !points)
        return points;
    m_points.resize(OdUInt32(numPoints));
    OdGePoint3d* pOut = m_points.asArrayPtr();
    for (OdInt32 i = 0; i < numPoints; ++i)
        pOut[i] = moved(points[i]);
    return pOut;
}

void OdGiTranslationXformImpl::plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm,
                                         OdUInt32 fromIndex, OdUInt32 toIndex)
{
    // The polyline object is not copied; the shift travels in the matrix instead. The translation
    // stands on the left, so the caller's matrix acts first: with a scale of 2 and a shift of (5,
    // 0, 0), the point (1, 0, 0) goes to (2, 0, 0) and then to (7, 0, 0). The reverse order would
    // give (12, 0, 0).
    OdGeMatrix3d xfm = OdGeMatrix3d::translation(m_translation);
    if (pXfm)
        xfm *= *pXfm;
    dest().plineProc(polyline, &xfm, fromIndex, toIndex);
}

// A translation does not turn directions, which is why the normal and extrusion pointers are
// forwarded as they are, null included. The same holds in the other methods that take them.
void OdGiTranslationXformImpl::polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                            const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion,
                                            OdInt32 baseSubEntMarker)
{
    dest().polylineProc(numPoints, movedPoints(numPoints, vertexList), pNormal, pExtrusion, baseSubEntMarker);
}

void OdGiTranslationXformImpl::polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                           const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion)
{
    dest().polygonProc(numPoints, movedPoints(numPoints, vertexList), pNormal, pExtrusion);
}

void OdGiTranslationXformImpl::xlineProc(const OdGePoint3d& first, const OdGePoint3d& second)
{
    dest().xlineProc(moved(first), moved(second));
}

// Both points get the same shift, so the direction from one to the other is kept. The overload
// taking a vector needs only its base moved.
void OdGiTranslationXformImpl::rayProc(const OdGePoint3d& base, const OdGePoint3d& through)
{
    dest().rayProc(moved(base), moved(through));
}

void OdGiTranslationXformImpl::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList,
                                        const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                                        const OdGiVertexData* pVertexData)
{
    // Multiplied in 64 bits because the product of two valid 32-bit counts may not fit: 65536 by
    // 65536 would wrap to 0. Anything above 2147483647, such as 50000 by 50000, throws before the
    // cast to OdInt32. If either count is zero or negative the total is 0, and the vertex list is
    // passed on unmoved.
    const OdInt64 count = rows > 0 && columns > 0 ? OdInt64(rows) * columns : 0;
    if (count > 0x7FFFFFFF)
        throw OdError(eInvalidIndex);
    dest().meshProc(rows, columns, movedPoints(OdInt32(count), vertexList), pEdgeData, pFaceData, pVertexData);
}

// The vertices keep their number and order, so the indices in faceList still point at the right
// ones and the face list needs no copy.
void OdGiTranslationXformImpl::shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                         const OdInt32* faceList, const OdGiEdgeData* pEdgeData,
                                         const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData)
{
    dest().shellProc(numVertices, movedPoints(numVertices, vertexList), faceListSize, faceList, pEdgeData, pFaceData,
                     pVertexData);
}

void OdGiTranslationXformImpl::circleProc(const OdGePoint3d& first, const OdGePoint3d& second,
                                          const OdGePoint3d& third, const OdGeVector3d* pExtrusion)
{
    dest().circleProc(moved(first), moved(second), moved(third), pExtrusion);
}

void OdGiTranslationXformImpl::circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                          const OdGeVector3d* pExtrusion)
{
    dest().circleProc(moved(center), radius, normal, pExtrusion);
}

void OdGiTranslationXformImpl::circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point,
                                               const OdGePoint3d& end, OdInt32 arcType,
                                               const OdGeVector3d* pExtrusion)
{
    dest().circularArcProc(moved(start), moved(point), moved(end), arcType, pExtrusion);
}

void OdGiTranslationXformImpl::circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                               const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                                               const OdGeVector3d* pExtrusion)
{
    dest().circularArcProc(moved(center), radius, normal, startVector, sweepAngle, arcType, pExtrusion);
}

void OdGiTranslationXformImpl::ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides,
                                            OdInt32 arcType, const OdGeVector3d* pExtrusion)
{
    // The incoming arc is const, so a member copy is shifted and sent on.
    m_ellipArc = arc;
    m_ellipArc.translateBy(m_translation);
    // The overriding end points must move with the arc or they would no longer lie at its ends.
    // They are held in a local array, valid during the forwarded call only, and a null argument
    // stays null so that the destination still sees that there are no overrides.
    OdGePoint3d ends[2];
    if (endPointOverrides) {
        ends[0] = moved(endPointOverrides[0]);
        ends[1] = moved(endPointOverrides[1]);
    }
    dest().ellipArcProc(m_ellipArc, endPointOverrides ? ends : nullptr, arcType, pExtrusion);
}

void OdGiTranslationXformImpl::nurbsProc(const OdGeNurbCurve3d& nurbsCurve)
{
    m_nurbs = nurbsCurve;
    // Fit data is removed from the copy before the shift, so the curve passed on carries none; the
    // caller's curve keeps its own.
    m_nurbs.purgeFitData();
    m_nurbs.translateBy(m_translation);
    dest().nurbsProc(m_nurbs);
}

void OdGiTranslationXformImpl::textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                        const OdChar* msg, OdInt32 length, bool raw,
                                        const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion)
{
    dest().textProc(moved(position), u, v, msg, length, raw, pTextStyle, pExtrusion);
}

void OdGiTranslationXformImpl::textProcEx(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                          const OdChar* msg, OdInt32 length, bool raw,
                                          const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion,
                                          const OdGeExtents3d* pTextBoxes)
{
    dest().textProcEx(moved(position), u, v, msg, length, raw, pTextStyle, pExtrusion, pTextBoxes);
}

void OdGiTranslationXformImpl::shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                         OdInt32 shapeNumber, const OdGiTextStyleData* pTextStyle,
                                         const OdGeVector3d* pExtrusion)
{
    dest().shapeProc(moved(position), u, v, shapeNumber, pTextStyle, pExtrusion);
}

// Only the origin carries position here. The u and v vectors are directions with lengths, which a
// shift leaves alone, and the boundary is handed over unchanged.
void OdGiTranslationXformImpl::rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u,
                                               const OdGeVector3d& v, const OdGiRasterImage* pImage,
                                               const OdGePoint2d* uvBoundary, OdUInt32 numBoundPoints,
                                               bool transparency, double brightness, double contrast, double fade)
{
    dest().rasterImageProc(moved(origin), u, v, pImage, uvBoundary, numBoundPoints, transparency, brightness,
                           contrast, fade);
}

void OdGiTranslationXformImpl::metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                            const OdRxObject* pMetafile, bool dcAligned, bool allowClipping)
{
    dest().metafileProc(moved(origin), u, v, pMetafile, dcAligned, allowClipping);
}

void OdGiTranslationXformImpl::xlineProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    dest().xlineProc(moved(base), direction);
}

void OdGiTranslationXformImpl::rayProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    dest().rayProc(moved(base), direction);
}

void OdGiTranslationXformImpl::extentsProc(const OdGePoint3d* extents, bool transformed)
{
    // Extents not flagged as transformed go on unshifted, as does a null pointer. Otherwise
    // exactly two points are read and moved; an equal shift keeps their order on each axis, so a
    // minimum corner stays the minimum.
    if (!transformed || !extents) {
        dest().extentsProc(extents, transformed);
        return;
    }
    const OdGePoint3d box[2] = {moved(extents[0]), moved(extents[1])};
    dest().extentsProc(box, transformed);
}

OdUInt32 OdGiTranslationXformImpl::processingKindQuery()
{
    return dest().processingKindQuery();
}

bool OdGiTranslationXformImpl::boundedBlockProc(OdUInt32 code, const OdGePoint3d& point,
                                                const OdGeBoundBlock3d* pBlock)
{
    // The block is optional but the point is shifted either way. A given block is copied first,
    // since the caller's is const.
    if (!pBlock)
        return dest().boundedBlockProc(code, moved(point), nullptr);
    OdGeBoundBlock3d block(*pBlock);
    block.translateBy(m_translation);
    return dest().boundedBlockProc(code, moved(point), &block);
}

void OdGiTranslationXformImpl::bezierPolyDrawProc(OdInt32 numVertices, const OdGePoint3d* vertexList,
                                                  OdInt32 faceListSize, const OdInt32* faceList,
                                                  const OdUInt8* pointTypes, const OdGiFaceData* pFaceData)
{
    dest().bezierPolyDrawProc(numVertices, movedPoints(numVertices, vertexList), faceListSize, faceList, pointTypes,
                              pFaceData);
}

void OdGiTranslationXformImpl::boundaryInfoProc(const OdGeBoundBlock3d& block, OdUInt32& flags)
{
    // An idle node forwards the block as it is and adds no flag.
    if (!m_bActive) {
        dest().boundaryInfoProc(block, flags);
        return;
    }
    OdGeBoundBlock3d translated(block);
    translated.translateBy(m_translation);
    // Bit 0 is set before forwarding, so the destination already sees it, and it is or-ed in so
    // that bits set earlier survive.
    flags |= 1;
    dest().boundaryInfoProc(translated, flags);
}

void OdGiTranslationXformImpl::polypointProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                             const OdCmEntityColor* pColors, const OdGeVector3d* pNormals,
                                             const OdGeVector3d* pExtrusions, const OdInt32* pSubEntMarkers)
{
    dest().polypointProc(numPoints, movedPoints(numPoints, vertexList), pColors, pNormals, pExtrusions,
                         pSubEntMarkers);
}

// The step between dots is a difference of positions and is not shifted: starting at (0, 0, 0)
// with step (1, 0, 0) and a shift of (5, 0, 0), the dots fall at x = 5, 6, 7. Shifting the step
// too would spread them apart.
void OdGiTranslationXformImpl::rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint,
                                             const OdGeVector3d& dirToNextPoint)
{
    dest().rowOfDotsProc(numPoints, moved(startPoint), dirToNextPoint);
}
