#pragma once
// OdGiProjectorGeometry: the geometry face the two projector nodes share. Every
// primitive is flattened by the hooks a node gives (how a point, a vector and a
// normal are projected, the projection matrix, the direction of projection) and
// sent on to the node's destination:
// - points and vectors are projected; a normal becomes the direction of projection
//   or its reverse, whichever lies on its side; an extrusion whose projection is
//   exactly zero is dropped;
// - a circle or arc seen face-on stays one; at an angle it becomes the elliptic
//   arc that is its image; degenerate ones become points or polylines;
// - lightweight polylines keep their object and get the projection as their
//   transform (after the one given);
// - polylines and polygons go on without a normal.
// What is passed on lives in buffers of the node, valid for the call only.

#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeEllipArc3d.h"
#include "ge/OdGeMatrix3d.h"
#include "gi/conveyor/OdGiConveyorGeometry.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/conveyor/OdGiVertexData.h"
#include "runtime/OdArray.h"

class OdGiProjectorGeometry : public OdGiConveyorGeometry {
public:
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
    void xlineProc(const OdGePoint3d& base, const OdGeVector3d& direction) override;
    void rayProc(const OdGePoint3d& base, const OdGeVector3d& direction) override;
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
    void rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint, const OdGeVector3d& dirToNextPoint) override;

protected:
    OdGiProjectorGeometry() = default;
    ~OdGiProjectorGeometry() override = default;

    virtual OdGiConveyorGeometry& projectorDestination() const = 0;
    virtual OdGePoint3d projectPoint(const OdGePoint3d& point) const = 0;
    virtual OdGeVector3d projectVector(const OdGeVector3d& vector) const = 0;
    virtual OdGeVector3d projectNormal(const OdGeVector3d& normal) const = 0;
    virtual const OdGeVector3d& directionOfProjection() const = 0;
    virtual const OdGeMatrix3d& projectionMatrix() const = 0;

    OdArray<OdGePoint3d> m_projectedPoints;
    OdArray<OdGeVector3d> m_faceNormals;
    OdArray<OdGeVector3d> m_vertexNormals;
    OdGeVector3d m_projectedExtrusion;
    OdGeVector3d m_projectedNormal;
    OdGeCircArc3d m_arc;
    OdGeEllipArc3d m_ellipse;
    OdGiFaceData m_faceDataCopy;
    OdGiVertexData m_vertexDataCopy;

private:
    const OdGePoint3d* projectPoints(OdInt32 count, const OdGePoint3d* points);
    // The projected extrusion, or null when there is none or it projects to zero.
    const OdGeVector3d* projectExtrusion(const OdGeVector3d* pExtrusion);
    // Copies of the records with their normals replaced (count of each), or the
    // records themselves when they carry none.
    const OdGiFaceData* projectFaceData(const OdGiFaceData* pFaceData, OdInt64 faces);
    const OdGiVertexData* projectVertexData(const OdGiVertexData* pVertexData, OdInt64 vertices);
    // Both: the record's count normals projected into normals, and copy pointed at them.
    template <class TData>
    const TData* projectNormals(const TData* pData, OdInt64 count, OdArray<OdGeVector3d>& normals, TData& copy);
    bool isFaceOn(const OdGeVector3d& normal) const;
    OdGeBoundBlock3d projectBlock(const OdGeBoundBlock3d& block) const;
    // The circular arc in m_arc as an elliptic arc, projected, into m_ellipse.
    void projectArcIntoEllipse();
};
