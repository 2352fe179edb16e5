/*
 * Declares the conveyor node that takes over when a transform node's matrix does nothing but move.
 * OdGiXformImpl creates it, links itself with setXform and then asks optimizedGeometry where its
 * own sources should send, so the link has to come before the question. The vector, the active
 * flag and the link make up the set-up state, which decides where sources send. The point array
 * and the two curves are work space shared by the drawing calls, so one node serves one primitive
 * at a time.
 */
#pragma once
// OdGiTranslationXformImpl: the translation node. Every point gets the translation
// added; vectors, normals, radii, angles, extrusions, face lists and attribute
// records pass unchanged. Elliptic arcs and NURBS curves are copied into the node's
// own curves and moved.
//
// Linked to a transform node (setXform) it forwards every input and output call to
// that node, whose sources it then receives; unlinked, it is in the chain exactly
// while active. Whether set-up calls reach sources already attached is the owner's
// business: they never relink.

#include "ge/OdGeEllipArc3d.h"
#include "ge/OdGeNurbCurve3d.h"
#include "gi/conveyor/OdGiConveyorNodeImpl.h"
#include "gi/conveyor/OdGiXform.h"

// Has two faces: as a conveyor node it is linked to sources and a destination, as a conveyor
// geometry it receives the primitives those sources send.
class OdGiTranslationXformImpl : public OdGiConveyorNodeImpl<OdGiTranslationXformImpl, OdGiTranslationXform>,
                                 public OdGiConveyorGeometry {
public:
    OdGiTranslationXformImpl() = default;

    // Input and output, forwarded to the linked node when there is one.
    void addSourceNode(OdGiConveyorOutput& sourceNode) override;
    void removeSourceNode(OdGiConveyorOutput& sourceNode) override;
    void setDestGeometry(OdGiConveyorGeometry& destGeometry) override;
    OdGiConveyorGeometry& destGeometry() const override;

    // Only the translation column counts: a matrix that scales by 2 and moves by (3, 0, 4) leaves
    // just the vector (3, 0, 4). Pass a pure translation, or the rest is dropped.
    bool setTransform(const OdGeMatrix3d& xfm) override;
    OdGeMatrix3d transform() const override;
    // OdGiXformImpl::classify calls this for every pure translation it is given, also when this
    // node is linked to it already, so a repeated call has to take the new matrix.
    void setXform(OdGiXform* pXform) override;
    // OdGiXformImpl::sourcesTarget sends its sources to this geometry; on null it falls back to
    // its own destination.
    OdGiConveyorGeometry* optimizedGeometry() override;
    // Breaks the link, so a node serving as a delegate no longer follows its transform node's
    // matrix after this call.
    bool setTranslation(const OdGeVector3d& translation) override;
    // Refers to the member itself, so a reference kept by the caller changes with the next set-up
    // call.
    const OdGeVector3d& translation() const override { return m_translation; }
    bool isActive() const { return m_bActive; }

    using OdGiConveyorGeometry::rayProc;
    using OdGiConveyorGeometry::xlineProc;
    void plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm, OdUInt32 fromIndex,
                   OdUInt32 toIndex) override;
    void polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                      const OdGeVector3d* pExtrusion, OdInt32 baseSubEntMarker) override;
    void polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                     const OdGeVector3d* pExtrusion) override;
    void xlineProc(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void rayProc(const OdGePoint3d& base, const OdGePoint3d& through) override;
    void meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList, const OdGiEdgeData* pEdgeData,
                  const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData) override;
    void shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                   const OdGiVertexData* pVertexData) override;
    void circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                    const OdGeVector3d* pExtrusion) override;
    void circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                    const OdGeVector3d* pExtrusion) override;
    void circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                         OdInt32 arcType, const OdGeVector3d* pExtrusion) override;
    void circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                         const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                         const OdGeVector3d* pExtrusion) override;
    // The override points have to move along with the arc, or its ends would part from the curve.
    void ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides, OdInt32 arcType,
                      const OdGeVector3d* pExtrusion) override;
    void nurbsProc(const OdGeNurbCurve3d& nurbsCurve) override;
    void textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, const OdChar* msg,
                  OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle,
                  const OdGeVector3d* pExtrusion) override;
    void textProcEx(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, const OdChar* msg,
                    OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion,
                    const OdGeExtents3d* pTextBoxes) override;
    void shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, OdInt32 shapeNumber,
                   const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion) override;
    void rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiRasterImage* pImage, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPoints,
                         bool transparency, double brightness, double contrast, double fade) override;
    void metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                      const OdRxObject* pMetafile, bool dcAligned, bool allowClipping) override;
    void xlineProc(const OdGePoint3d& base, const OdGeVector3d& direction) override;
    void rayProc(const OdGePoint3d& base, const OdGeVector3d& direction) override;
    void extentsProc(const OdGePoint3d* extents, bool transformed) override;
    OdUInt32 processingKindQuery() override;
    bool boundedBlockProc(OdUInt32 code, const OdGePoint3d& point, const OdGeBoundBlock3d* pBlock) override;
    void bezierPolyDrawProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                            const OdInt32* faceList, const OdUInt8* pointTypes,
                            const OdGiFaceData* pFaceData) override;
    void boundaryInfoProc(const OdGeBoundBlock3d& block, OdUInt32& flags) override;
    void polypointProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdCmEntityColor* pColors,
                       const OdGeVector3d* pNormals, const OdGeVector3d* pExtrusions,
                       const OdInt32* pSubEntMarkers) override;
    // Only the start needs the vector, because a step is the difference of two points and the
    // translation cancels out. With start x 1, step 2 and translation 5, the second dot goes from
    // 3 to 8, which is 6 + 2.
    void rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint,
                       const OdGeVector3d& dirToNextPoint) override;

protected:
    OdGiConveyorGeometry& sourcesTarget() override;

private:
    // Returns a new point and leaves the caller's alone: (1, 2, 3) moved by (10, 0, 0) gives (11,
    // 2, 3).
    OdGePoint3d moved(const OdGePoint3d& point) const { return point + m_translation; }
    // The incoming array is const, so the moved points need storage of their own.
    const OdGePoint3d* movedPoints(OdInt32 numPoints, const OdGePoint3d* points);
    // Dereferences directly: a destination must be set before a primitive arrives.
    OdGiConveyorGeometry& dest() { return *m_pDestGeometry; }

    // False at first, so a new node stays out of the chain until a set-up call gives it a vector.
    bool m_bActive = false;
    OdGeVector3d m_translation;
    // Not counted: the transform node holds this one by smart pointer, and a counted pointer back
    // would form a cycle that keeps both alive. The linked node must therefore outlive the link.
    OdGiXform* m_pLinkedXform = nullptr;
    OdArray<OdGePoint3d, OdMemoryAllocator<OdGePoint3d>> m_points;
    // Work copies, needed because arcs and NURBS curves arrive as const references.
    OdGeEllipArc3d m_ellipArc;
    OdGeNurbCurve3d m_nurbs;
};
