/*
 * Fans draw calls out to two destinations, or picks a target that leaves the node out when a side
 * is unconnected. sourcesTarget makes that choice by comparing both destinations with
 * g_pEmptyGeometry, so sources are given the node itself only when both sides are connected.
 * Forwarding is synchronous: the caller's pointers go to the main side, and the second call starts
 * once the first has returned. Text and NURBS curves can take a detour through the simplifier
 * base; other text is measured first and forwarded with its boxes. The two query methods ask
 * neither side.
 */
#include "gi/conveyor/OdGiConveyorEmbranchmentImpl.h"

#include "ge/OdGeExtents3d.h"
#include "gi/context/OdGiContext.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "runtime/OdGiTextStyleData.h"

// Without a draw context the answer is false, so text and NURBS curves are then not simplified
// here. One shared bit is enough: flags 0x21 with mask 0x20 give true, flags 0x11 with mask 0x20
// give false.
bool OdGiConveyorEmbranchmentImpl::hasDrawContextFlags(OdUInt32 mask) const
{
    return OdGiGeometrySimplifier::m_pDrawContext && (OdGiGeometrySimplifier::m_pDrawContext->drawContextFlags() & mask) != 0;
}

// Chooses what the node's sources should draw into. Unconnected is recognised by identity with
// g_pEmptyGeometry, not by a null pointer. With both sides unconnected the first test already
// succeeds and returns the main destination, which is the empty geometry itself, so primitives
// never enter a node that has nowhere to send them.
OdGiConveyorGeometry& OdGiConveyorEmbranchmentImpl::sourcesTarget()
{
    if (&second() == g_pEmptyGeometry)
        return destGeometry();
    if (&destGeometry() == g_pEmptyGeometry)
        return second();
    // Both sides are connected, so the node must receive the primitives itself. The cast selects
    // the simplifier base, which is the side of this object that implements the geometry
    // interface.
    return static_cast<OdGiGeometrySimplifier&>(*this);
}

// The pattern of the plain forwards below: nothing is copied or changed, so the caller's data must
// stay valid until the second call has returned. The polyline goes on whole, with its transform
// and index range, and each destination decides for itself whether to break it up.
void OdGiConveyorEmbranchmentImpl::plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm,
                                             OdUInt32 fromIndex, OdUInt32 toIndex)
{
    destGeometry().plineProc(polyline, pXfm, fromIndex, toIndex);
    second().plineProc(polyline, pXfm, fromIndex, toIndex);
}

void OdGiConveyorEmbranchmentImpl::polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                                const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion,
                                                OdInt32 baseSubEntMarker)
{
    destGeometry().polylineProc(numPoints, vertexList, pNormal, pExtrusion, baseSubEntMarker);
    second().polylineProc(numPoints, vertexList, pNormal, pExtrusion, baseSubEntMarker);
}

void OdGiConveyorEmbranchmentImpl::polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                               const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion)
{
    destGeometry().polygonProc(numPoints, vertexList, pNormal, pExtrusion);
    second().polygonProc(numPoints, vertexList, pNormal, pExtrusion);
}

// The parameter is called secondPoint here, unlike in the declaration, because a parameter named
// second would hide the second() accessor used in the body.
void OdGiConveyorEmbranchmentImpl::xlineProc(const OdGePoint3d& first, const OdGePoint3d& secondPoint)
{
    destGeometry().xlineProc(first, secondPoint);
    second().xlineProc(first, secondPoint);
}

void OdGiConveyorEmbranchmentImpl::rayProc(const OdGePoint3d& base, const OdGePoint3d& through)
{
    destGeometry().rayProc(base, through);
    second().rayProc(base, through);
}

// The point-and-vector forms are forwarded as such and not turned into the two-point forms, so a
// destination receives the same overload that the source called.
void OdGiConveyorEmbranchmentImpl::xlineProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    destGeometry().xlineProc(base, direction);
    second().xlineProc(base, direction);
}

void OdGiConveyorEmbranchmentImpl::rayProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    destGeometry().rayProc(base, direction);
    second().rayProc(base, direction);
}

// The edge, face and vertex data pointers are passed on unchecked, so whatever a source may leave
// null reaches both destinations as null.
void OdGiConveyorEmbranchmentImpl::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList,
                                            const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                                            const OdGiVertexData* pVertexData)
{
    destGeometry().meshProc(rows, columns, vertexList, pEdgeData, pFaceData, pVertexData);
    second().meshProc(rows, columns, vertexList, pEdgeData, pFaceData, pVertexData);
}

void OdGiConveyorEmbranchmentImpl::shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList,
                                             OdInt32 faceListSize, const OdInt32* faceList,
                                             const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                                             const OdGiVertexData* pVertexData)
{
    destGeometry().shellProc(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData, pVertexData);
    second().shellProc(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData, pVertexData);
}

// Circles and arcs stay curves at this point: no deviation is applied here, so each branch can
// approximate them with its own precision.
void OdGiConveyorEmbranchmentImpl::circleProc(const OdGePoint3d& first, const OdGePoint3d& secondPoint,
                                              const OdGePoint3d& third, const OdGeVector3d* pExtrusion)
{
    destGeometry().circleProc(first, secondPoint, third, pExtrusion);
    second().circleProc(first, secondPoint, third, pExtrusion);
}

void OdGiConveyorEmbranchmentImpl::circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                              const OdGeVector3d* pExtrusion)
{
    destGeometry().circleProc(center, radius, normal, pExtrusion);
    second().circleProc(center, radius, normal, pExtrusion);
}

void OdGiConveyorEmbranchmentImpl::circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point,
                                                   const OdGePoint3d& end, OdInt32 arcType,
                                                   const OdGeVector3d* pExtrusion)
{
    destGeometry().circularArcProc(start, point, end, arcType, pExtrusion);
    second().circularArcProc(start, point, end, arcType, pExtrusion);
}

void OdGiConveyorEmbranchmentImpl::circularArcProc(const OdGePoint3d& center, double radius,
                                                   const OdGeVector3d& normal, const OdGeVector3d& startVector,
                                                   double sweepAngle, OdInt32 arcType,
                                                   const OdGeVector3d* pExtrusion)
{
    destGeometry().circularArcProc(center, radius, normal, startVector, sweepAngle, arcType, pExtrusion);
    second().circularArcProc(center, radius, normal, startVector, sweepAngle, arcType, pExtrusion);
}

void OdGiConveyorEmbranchmentImpl::ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides,
                                                OdInt32 arcType, const OdGeVector3d* pExtrusion)
{
    destGeometry().ellipArcProc(arc, endPointOverrides, arcType, pExtrusion);
    second().ellipArcProc(arc, endPointOverrides, arcType, pExtrusion);
}

// A NURBS curve takes one of two routes: through the simplifier base when flag 0x20 is set,
// otherwise unchanged to both sides.
void OdGiConveyorEmbranchmentImpl::nurbsProc(const OdGeNurbCurve3d& nurbsCurve)
{
    if (hasDrawContextFlags(OdGiConveyorContext::kSimplifyNurbsBeforeBranch)) {
        OdGiGeometrySimplifier::nurbsProc(nurbsCurve);
        // Leaving here matters: falling through would also send the original curve, and the
        // branches would get the same shape twice.
        return;
    }
    destGeometry().nurbsProc(nurbsCurve);
    second().nurbsProc(nurbsCurve);
}

// Measures a text and sends it on with its boxes through textProcEx, unless flag 0x10 asks for
// simplification or no usable box can be found. The three routes exclude each other, so a text is
// handed on by only one of them.
void OdGiConveyorEmbranchmentImpl::textProc(const OdGePoint3d& position, const OdGeVector3d& u,
                                            const OdGeVector3d& v, const OdChar* msg, OdInt32 length, bool raw,
                                            const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion)
{
    if (hasDrawContextFlags(OdGiConveyorContext::kSimplifyTextBeforeBranch)) {
        OdGiGeometrySimplifier::textProc(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
        return;
    }
    // Two things can be missing, the draw context and the graphics context it returns. Both cases
    // end as a null pointer here, which the test further down handles together with an empty box.
    const OdGiContext* pGiContext = OdGiGeometrySimplifier::m_pDrawContext ? OdGiGeometrySimplifier::m_pDrawContext->giContext() : nullptr;
    OdGePoint3d lo, hi, endPos;
    if (pGiContext)
        pGiContext->textExtentsBox(pTextStyle, msg, length, raw ? 4 : 0, lo, hi, &endPos);
    // Without a graphics context, or for a box of no size, the text goes on as it is.
    if (!pGiContext || lo.isEqualTo(hi)) {
        destGeometry().textProc(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
        second().textProc(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
        return;
    }
    // Receivers get only a pointer to the first box, so the order of the two slots is a fixed
    // agreement: slot 1 is the box as measured, slot 0 the box widened to the full line. The array
    // lives on the stack, so a receiver must not keep the pointer after the call.
    OdGeExtents3d boxes[2];
    boxes[1].set(lo, hi);
    // Copies are widened, which leaves the measured corners in lo and hi as they were. endPos,
    // filled by the measuring call, is an input to the widening.
    OdGePoint3d fullLo = lo, fullHi = hi;
    widenToFullLine(pTextStyle, endPos, fullLo, fullHi);
    boxes[0].set(fullLo, fullHi);
    // In quick text mode both slots carry the widened box. If the measured box is 5 wide and the
    // widened one 6, the slots normally hold 6 and 5, and here 6 and 6. The copy must come after
    // slot 0 has been set.
    if (pGiContext->quickTextMode())
        boxes[1] = boxes[0];
    // Sent through the node's own textProcEx, so measured text and text that arrives with boxes
    // share one forwarding path.
    textProcEx(position, u, v, msg, length, raw, pTextStyle, pExtrusion, boxes);
}

// Also the entry for text that a source has already measured; its boxes are passed on as they are.
// The simplify flag is not looked at here, so 0x10 has no effect on text that comes in by this
// way.
void OdGiConveyorEmbranchmentImpl::textProcEx(const OdGePoint3d& position, const OdGeVector3d& u,
                                              const OdGeVector3d& v, const OdChar* msg, OdInt32 length, bool raw,
                                              const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion,
                                              const OdGeExtents3d* pTextBoxes)
{
    destGeometry().textProcEx(position, u, v, msg, length, raw, pTextStyle, pExtrusion, pTextBoxes);
    second().textProcEx(position, u, v, msg, length, raw, pTextStyle, pExtrusion, pTextBoxes);
}

void OdGiConveyorEmbranchmentImpl::shapeProc(const OdGePoint3d& position, const OdGeVector3d& u,
                                             const OdGeVector3d& v, OdInt32 shapeNumber,
                                             const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion)
{
    destGeometry().shapeProc(position, u, v, shapeNumber, pTextStyle, pExtrusion);
    second().shapeProc(position, u, v, shapeNumber, pTextStyle, pExtrusion);
}

// Both sides receive the same image pointer and boundary array; the image is not copied for the
// second branch.
void OdGiConveyorEmbranchmentImpl::rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u,
                                                   const OdGeVector3d& v, const OdGiRasterImage* pImage,
                                                   const OdGePoint2d* uvBoundary, OdUInt32 numBoundPoints,
                                                   bool transparency, double brightness, double contrast,
                                                   double fade)
{
    destGeometry().rasterImageProc(origin, u, v, pImage, uvBoundary, numBoundPoints, transparency, brightness,
                                   contrast, fade);
    second().rasterImageProc(origin, u, v, pImage, uvBoundary, numBoundPoints, transparency, brightness, contrast,
                             fade);
}

void OdGiConveyorEmbranchmentImpl::metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u,
                                                const OdGeVector3d& v, const OdRxObject* pMetafile, bool dcAligned,
                                                bool allowClipping)
{
    destGeometry().metafileProc(origin, u, v, pMetafile, dcAligned, allowClipping);
    second().metafileProc(origin, u, v, pMetafile, dcAligned, allowClipping);
}

void OdGiConveyorEmbranchmentImpl::extentsProc(const OdGePoint3d* extents, bool transformed)
{
    destGeometry().extentsProc(extents, transformed);
    second().extentsProc(extents, transformed);
}

// Neither destination is asked: the answer is 0 whatever they would have said, so a source cannot
// learn through this node what its branches want.
OdUInt32 OdGiConveyorEmbranchmentImpl::processingKindQuery()
{
    return 0;
}

// Returns false for any block, again without asking the branches. A source that gets a different
// answer when linked straight to one destination will see it change once both sides are connected.
bool OdGiConveyorEmbranchmentImpl::boundedBlockProc(OdUInt32, const OdGePoint3d&, const OdGeBoundBlock3d*)
{
    return false;
}

void OdGiConveyorEmbranchmentImpl::bezierPolyDrawProc(OdInt32 numVertices, const OdGePoint3d* vertexList,
                                                      OdInt32 faceListSize, const OdInt32* faceList,
                                                      const OdUInt8* pointTypes, const OdGiFaceData* pFaceData)
{
    destGeometry().bezierPolyDrawProc(numVertices, vertexList, faceListSize, faceList, pointTypes, pFaceData);
    second().bezierPolyDrawProc(numVertices, vertexList, faceListSize, faceList, pointTypes, pFaceData);
}

// The flags are passed by reference through both calls, so the second side starts from what the
// first one left. If the caller passes 0 and the main side sets 0x1, the second side sees 0x1, and
// the caller gets the value as it stands after both. Swapping the calls could change the result.
void OdGiConveyorEmbranchmentImpl::boundaryInfoProc(const OdGeBoundBlock3d& block, OdUInt32& flags)
{
    destGeometry().boundaryInfoProc(block, flags);
    second().boundaryInfoProc(block, flags);
}

// The optional arrays are not checked against numPoints here; a source must supply them in the
// form the destinations expect.
void OdGiConveyorEmbranchmentImpl::polypointProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                                 const OdCmEntityColor* pColors, const OdGeVector3d* pNormals,
                                                 const OdGeVector3d* pExtrusions, const OdInt32* pSubEntMarkers)
{
    destGeometry().polypointProc(numPoints, vertexList, pColors, pNormals, pExtrusions, pSubEntMarkers);
    second().polypointProc(numPoints, vertexList, pColors, pNormals, pExtrusions, pSubEntMarkers);
}

void OdGiConveyorEmbranchmentImpl::rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint,
                                                 const OdGeVector3d& dirToNextPoint)
{
    destGeometry().rowOfDotsProc(numPoints, startPoint, dirToNextPoint);
    second().rowOfDotsProc(numPoints, startPoint, dirToNextPoint);
}
