/*
 * Sorts incoming geometry: what may pass goes straight to destGeometry(), the rest goes to the
 * base simplifier, whose results leave through polylineOut and polygonOut. The simplifier can call
 * the same virtual methods that the sources call, and m_simplifyDepth tells the two apart. At zero
 * a call comes from a source and may take the direct path; above zero it belongs to a
 * simplification in progress and, for primitives the simplifier breaks down, goes to the base.
 * Whether sources reach this node at all is decided by setEnabled, which links them here or to the
 * destination.
 */
#include "gi/conveyor/OdGiPerspectivePreprocessorImpl.h"

#include "ge/OdGeTol.h"
#include "gi/conveyor/OdGiPolyline.h"

#include <algorithm>
#include <cmath>

// Marks the simplifier at work for a scope.
class OdGiPerspectivePreprocessorImpl::Simplifying {
public:
    // A count and not a flag, because scopes nest: a circle raises it to 1, a polyline drawn while
    // simplifying it raises it to 2, and leaving the polyline must return to 1, not end the outer
    // scope.
    explicit Simplifying(OdGiPerspectivePreprocessorImpl& node) : m_node(node) { ++node.m_simplifyDepth; }
    // Lowers the count also when the simplifier throws. Otherwise later source geometry would lose
    // the direct path for good.
    ~Simplifying() { --m_node.m_simplifyDepth; }
    // A copy would lower the count twice for one raise.
    Simplifying(const Simplifying&) = delete;
    Simplifying& operator=(const Simplifying&) = delete;

private:
    OdGiPerspectivePreprocessorImpl& m_node;
};

void OdGiPerspectivePreprocessorImpl::setDrawContext(OdGiConveyorContext* pDrawContext)
{
    // The qualified name is needed: an unqualified call would enter this override again without
    // end.
    OdGiGeometrySimplifier::setDrawContext(pDrawContext);
}

void OdGiPerspectivePreprocessorImpl::setEnabled(bool bEnabled)
{
    // Set before relinking, because sourcesTarget() reads it.
    m_bEnabled = bEnabled;
    retargetSources(sourcesTarget());
}

// A disabled node is bypassed entirely, so circles, text and widths then reach the destination
// unsimplified. The cast names the simplifier base as the way to the geometry interface.
OdGiConveyorGeometry& OdGiPerspectivePreprocessorImpl::sourcesTarget()
{
    if (m_bEnabled)
        return static_cast<OdGiGeometrySimplifier&>(*this);
    return destGeometry();
}

void OdGiPerspectivePreprocessorImpl::plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm,
                                                OdUInt32 fromIndex, OdUInt32 toIndex)
{
    if (m_simplifyDepth == 0) {
        // Thickness and width are compared by absolute value within the tolerance, so a negative
        // thickness counts too. Either a constant width or hasWidth() is enough to send the
        // polyline to the simplifier.
        bool bPlain = std::fabs(polyline.thickness()) <= kOdGeDefaultTol &&
                      std::fabs(polyline.constantWidth()) <= kOdGeDefaultTol && !polyline.hasWidth();
        if (bPlain) {
            // The segments the simplifier would draw for the same arguments.
            const OdUInt32 vertexCount = polyline.vertexCount();
            // A closed polyline has one more segment, from the last vertex to the first: 4
            // vertices give 4 segments closed and 3 open. The test for zero keeps the unsigned
            // subtraction from wrapping on an empty polyline.
            const OdUInt32 segments =
                polyline.closed() ? vertexCount : (vertexCount > 0 ? vertexCount - 1 : 0);
            // A toIndex of 0 means up to the end, and larger values are capped. With 4 segments, 0
            // and 9 both give 4, while 2 gives 2.
            const OdUInt32 end = toIndex == 0 ? segments : std::min(toIndex, segments);
            // Arcs outside the requested range do not matter: with an arc at segment 3 and a range
            // of 0 to 2 the polyline still passes. An empty range finds no arc and passes as well.
            for (OdUInt32 i = fromIndex; i < end && bPlain; ++i)
                bPlain = polyline.segmentType(i) != OdGiPolyline::kArc;
        }
        if (bPlain) {
            // The caller's own indexes go on, not the computed end, so the destination applies the
            // 0 convention itself.
            destGeometry().plineProc(polyline, pXfm, fromIndex, toIndex);
            return;
        }
    }
    // Reached for arcs, widths and thickness, and for a polyline that arrives during a
    // simplification, whatever its form.
    Simplifying simplifying(*this);
    OdGiGeometrySimplifier::plineProc(polyline, pXfm, fromIndex, toIndex);
}

void OdGiPerspectivePreprocessorImpl::polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                                   const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion,
                                                   OdInt32 baseSubEntMarker)
{
    // An extrusion sweeps the line into a surface, so it needs the simplifier. On the direct path
    // the normal is dropped but the marker is kept.
    if (m_simplifyDepth == 0 && !pExtrusion) {
        destGeometry().polylineProc(numPoints, vertexList, nullptr, nullptr, baseSubEntMarker);
        return;
    }
    Simplifying simplifying(*this);
    OdGiGeometrySimplifier::polylineProc(numPoints, vertexList, pNormal, pExtrusion, baseSubEntMarker);
}

void OdGiPerspectivePreprocessorImpl::polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                                  const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion)
{
    // The same rule as for polylines: the normal is dropped when passing, and an extrusion forces
    // simplification.
    if (m_simplifyDepth == 0 && !pExtrusion) {
        destGeometry().polygonProc(numPoints, vertexList, nullptr, nullptr);
        return;
    }
    Simplifying simplifying(*this);
    OdGiGeometrySimplifier::polygonProc(numPoints, vertexList, pNormal, pExtrusion);
}

// Infinite lines and rays go to the destination at any depth; the simplifier is not involved in
// the four overloads.
void OdGiPerspectivePreprocessorImpl::xlineProc(const OdGePoint3d& first, const OdGePoint3d& second)
{
    destGeometry().xlineProc(first, second);
}

void OdGiPerspectivePreprocessorImpl::rayProc(const OdGePoint3d& base, const OdGePoint3d& through)
{
    destGeometry().rayProc(base, through);
}

void OdGiPerspectivePreprocessorImpl::xlineProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    destGeometry().xlineProc(base, direction);
}

void OdGiPerspectivePreprocessorImpl::rayProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    destGeometry().rayProc(base, direction);
}

void OdGiPerspectivePreprocessorImpl::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList,
                                               const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                                               const OdGiVertexData* pVertexData)
{
    // A mesh from a source passes whole. One that arrives during a simplification must be broken
    // down by the base, or it would leave with its face and vertex data intact. The depth is
    // already raised here, so no new scope is opened.
    if (m_simplifyDepth > 0)
        OdGiGeometrySimplifier::meshProc(rows, columns, vertexList, pEdgeData, pFaceData, pVertexData);
    else
        destGeometry().meshProc(rows, columns, vertexList, pEdgeData, pFaceData, pVertexData);
}

void OdGiPerspectivePreprocessorImpl::shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList,
                                                OdInt32 faceListSize, const OdInt32* faceList,
                                                const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                                                const OdGiVertexData* pVertexData)
{
    // Chosen as in meshProc: whole from a source, broken down inside a simplification.
    if (m_simplifyDepth > 0)
        OdGiGeometrySimplifier::shellProc(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData,
                                          pVertexData);
    else
        destGeometry().shellProc(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData,
                                 pVertexData);
}

void OdGiPerspectivePreprocessorImpl::circleProc(const OdGePoint3d& first, const OdGePoint3d& second,
                                                 const OdGePoint3d& third, const OdGeVector3d* pExtrusion)
{
    // There is no direct path for circles, even at depth zero. The scope keeps whatever the base
    // draws for the circle from being mistaken for source geometry.
    Simplifying simplifying(*this);
    OdGiGeometrySimplifier::circleProc(first, second, third, pExtrusion);
}

void OdGiPerspectivePreprocessorImpl::circleProc(const OdGePoint3d& center, double radius,
                                                 const OdGeVector3d& normal, const OdGeVector3d* pExtrusion)
{
    Simplifying simplifying(*this);
    OdGiGeometrySimplifier::circleProc(center, radius, normal, pExtrusion);
}

void OdGiPerspectivePreprocessorImpl::circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point,
                                                      const OdGePoint3d& end, OdInt32 arcType,
                                                      const OdGeVector3d* pExtrusion)
{
    // Arcs are simplified whatever the depth, and the arc type goes along for the base to
    // interpret.
    Simplifying simplifying(*this);
    OdGiGeometrySimplifier::circularArcProc(start, point, end, arcType, pExtrusion);
}

void OdGiPerspectivePreprocessorImpl::circularArcProc(const OdGePoint3d& center, double radius,
                                                      const OdGeVector3d& normal, const OdGeVector3d& startVector,
                                                      double sweepAngle, OdInt32 arcType,
                                                      const OdGeVector3d* pExtrusion)
{
    Simplifying simplifying(*this);
    OdGiGeometrySimplifier::circularArcProc(center, radius, normal, startVector, sweepAngle, arcType, pExtrusion);
}

void OdGiPerspectivePreprocessorImpl::ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides,
                                                   OdInt32 arcType, const OdGeVector3d* pExtrusion)
{
    // The end point overrides are handed on with the arc, so the base can apply them when it
    // tessellates.
    Simplifying simplifying(*this);
    OdGiGeometrySimplifier::ellipArcProc(arc, endPointOverrides, arcType, pExtrusion);
}

void OdGiPerspectivePreprocessorImpl::nurbsProc(const OdGeNurbCurve3d& nurbsCurve)
{
    // A source curve leaves as a curve; one met during a simplification is tessellated with the
    // rest.
    if (m_simplifyDepth > 0)
        OdGiGeometrySimplifier::nurbsProc(nurbsCurve);
    else
        destGeometry().nurbsProc(nurbsCurve);
}

void OdGiPerspectivePreprocessorImpl::textProc(const OdGePoint3d& position, const OdGeVector3d& u,
                                               const OdGeVector3d& v, const OdChar* msg, OdInt32 length, bool raw,
                                               const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion)
{
    // Glyph geometry that the base feeds back into this node arrives at a depth above zero. Curves
    // and shells in it are therefore broken down and do not slip through as they would from a
    // source.
    Simplifying simplifying(*this);
    OdGiGeometrySimplifier::textProc(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
}

void OdGiPerspectivePreprocessorImpl::textProcEx(const OdGePoint3d& position, const OdGeVector3d& u,
                                                 const OdGeVector3d& v, const OdChar* msg, OdInt32 length, bool raw,
                                                 const OdGiTextStyleData* pTextStyle,
                                                 const OdGeVector3d* pExtrusion, const OdGeExtents3d* pTextBoxes)
{
    // The text boxes are passed to the base unchanged; otherwise this works like textProc.
    Simplifying simplifying(*this);
    OdGiGeometrySimplifier::textProcEx(position, u, v, msg, length, raw, pTextStyle, pExtrusion, pTextBoxes);
}

void OdGiPerspectivePreprocessorImpl::shapeProc(const OdGePoint3d& position, const OdGeVector3d& u,
                                                const OdGeVector3d& v, OdInt32 shapeNumber,
                                                const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion)
{
    Simplifying simplifying(*this);
    OdGiGeometrySimplifier::shapeProc(position, u, v, shapeNumber, pTextStyle, pExtrusion);
}

void OdGiPerspectivePreprocessorImpl::rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u,
                                                      const OdGeVector3d& v, const OdGiRasterImage* pImage,
                                                      const OdGePoint2d* uvBoundary, OdUInt32 numBoundPoints,
                                                      bool transparency, double brightness, double contrast,
                                                      double fade)
{
    // Images are forwarded at any depth, with the boundary and display values unchanged.
    destGeometry().rasterImageProc(origin, u, v, pImage, uvBoundary, numBoundPoints, transparency, brightness,
                                   contrast, fade);
}

// Metafiles end here: they are neither forwarded nor simplified.
void OdGiPerspectivePreprocessorImpl::metafileProc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
                                                   const OdRxObject*, bool, bool)
{
}

void OdGiPerspectivePreprocessorImpl::extentsProc(const OdGePoint3d* extents, bool transformed)
{
    destGeometry().extentsProc(extents, transformed);
}

OdUInt32 OdGiPerspectivePreprocessorImpl::processingKindQuery()
{
    // A constant answer; the destination is not asked.
    return 0;
}

bool OdGiPerspectivePreprocessorImpl::boundedBlockProc(OdUInt32, const OdGePoint3d&, const OdGeBoundBlock3d*)
{
    // Answers without looking at the block or asking the destination.
    return false;
}

void OdGiPerspectivePreprocessorImpl::bezierPolyDrawProc(OdInt32 numVertices, const OdGePoint3d* vertexList,
                                                         OdInt32 faceListSize, const OdInt32* faceList,
                                                         const OdUInt8* pointTypes, const OdGiFaceData* pFaceData)
{
    // Follows the mesh rule: forwarded from a source, broken down by the base inside a
    // simplification.
    if (m_simplifyDepth > 0)
        OdGiGeometrySimplifier::bezierPolyDrawProc(numVertices, vertexList, faceListSize, faceList, pointTypes,
                                                   pFaceData);
    else
        destGeometry().bezierPolyDrawProc(numVertices, vertexList, faceListSize, faceList, pointTypes, pFaceData);
}

// Neither argument is touched, so the caller's OdUInt32 keeps its value.
void OdGiPerspectivePreprocessorImpl::boundaryInfoProc(const OdGeBoundBlock3d&, OdUInt32&) {}

void OdGiPerspectivePreprocessorImpl::polypointProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                                    const OdCmEntityColor* pColors, const OdGeVector3d* pNormals,
                                                    const OdGeVector3d* pExtrusions, const OdInt32* pSubEntMarkers)
{
    // Without extrusions the points pass with their colors and markers but lose their normals.
    // With them, the points go to the simplifier.
    if (m_simplifyDepth == 0 && !pExtrusions) {
        destGeometry().polypointProc(numPoints, vertexList, pColors, nullptr, nullptr, pSubEntMarkers);
        return;
    }
    Simplifying simplifying(*this);
    OdGiGeometrySimplifier::polypointProc(numPoints, vertexList, pColors, pNormals, pExtrusions, pSubEntMarkers);
}

void OdGiPerspectivePreprocessorImpl::rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint,
                                                    const OdGeVector3d& dirToNextPoint)
{
    // No direct path here, unlike polypointProc.
    Simplifying simplifying(*this);
    OdGiGeometrySimplifier::rowOfDotsProc(numPoints, startPoint, dirToNextPoint);
}

void OdGiPerspectivePreprocessorImpl::polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList)
{
    // Must go to the destination and not to this node's polylineProc, which at a raised depth
    // would hand the line back to the simplifier. No marker reaches this method, so -1 is sent.
    destGeometry().polylineProc(numPoints, vertexList, nullptr, nullptr, -1);
}

void OdGiPerspectivePreprocessorImpl::polygonOut(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                                 const OdGeVector3d*)
{
    // The normal offered by the simplifier is ignored, so simplified polygons leave in the same
    // form as those on the direct path of polygonProc.
    destGeometry().polygonProc(numPoints, vertexList, nullptr, nullptr);
}
