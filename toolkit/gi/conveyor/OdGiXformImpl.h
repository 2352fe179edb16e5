#pragma once
// OdGiXformImpl: the transform node. The matrix is classified once, when it is set,
// into a kind that decides how primitives survive the mapping:
//   0 identity: the node is out of the chain (its sources send to its destination);
//   1 rotation, uniform scale and translation (or a projective last row over such a
//     block): circles and arcs stay circles and arcs;
//   2 orthogonal axes of unequal length, 3 skewed axes, 4 degenerate (a zero or two
//     parallel axes): circles and arcs become elliptic arcs;
//   5 pure translation: the sources are handed to a translation node (the delegate).
// Under a projective matrix every circle and arc is sampled into a polyline.
// A mirrored matrix (negative determinant) reverses the loops of shells and Bezier
// polygons, each loop keeping its first vertex; a face list whose counts run past
// its size or whose indexes name no vertex then throws OdError eInvalidIndex before
// anything is sent. Output arrays live in buffers the node keeps and reuses.

#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeEllipArc3d.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeNurbCurve3d.h"
#include "gi/conveyor/OdGiConveyorNodeImpl.h"
#include "gi/conveyor/OdGiEdgeData.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/conveyor/OdGiVertexData.h"
#include "gi/conveyor/OdGiXform.h"

#include <memory>

class OdGiXformImpl : public OdGiConveyorNodeImpl<OdGiXformImpl, OdGiXform>, public OdGiConveyorGeometry {
public:
    // Tolerance of the identity, projective-row, zero-axis and parallel tests.
    static constexpr double kStrictTol = 1e-25;

    OdGiXformImpl();
    ~OdGiXformImpl() override;

    void setTransform(const OdGeMatrix3d& xfm) override;
    OdGeMatrix3d transform() const override { return m_xfm; }
    void setPolylineZToZero(bool bZToZero) override { m_bFlattenPolylines = bZToZero; }
    bool polylineZToZero() const override { return m_bFlattenPolylines; }

    OdInt32 matrixKind() const { return m_kind; }
    double uniformScale() const { return m_uniformScale; }
    bool isMirrored() const { return m_bMirrored; }
    bool isProjective() const { return m_bProjective; }
    bool isAxisAligned() const { return m_bAxisAligned; }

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
    void rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint,
                       const OdGeVector3d& dirToNextPoint) override;

protected:
    OdGiConveyorGeometry& sourcesTarget() override;

private:
    template <class T>
    using Buffer = OdArray<T, OdMemoryAllocator<T>>;

    OdGiConveyorGeometry& dest() { return *m_pDestGeometry; }
    bool passesThrough() const { return m_kind == 0; }
    OdInt32 classify(const OdGeMatrix3d& xfm);

    OdGePoint3d mapPoint(const OdGePoint3d& point) const;
    OdGeVector3d mapVector(const OdGeVector3d& vector) const;
    // Into the point buffer; bFlatten zeroes z unless the matrix is projective.
    const OdGePoint3d* mapPoints(OdInt32 numPoints, const OdGePoint3d* points, bool bFlatten = false);
    // Null for null or a zero image; normals of single primitives are normalised.
    const OdGeVector3d* mapNormal(const OdGeVector3d* pNormal);
    const OdGeVector3d* mapExtrusion(const OdGeVector3d* pExtrusion);
    const OdGeVector3d* mapVectors(OdInt32 count, const OdGeVector3d* vectors, Buffer<OdGeVector3d>& buffer);
    void mapBlock(const OdGeBoundBlock3d& block, OdGeBoundBlock3d& result) const;

    // Shells: the number of faces (loops with a positive count), the mirrored face
    // list and the edge data reordered to follow it. All check the list first.
    OdInt32 faceCount(OdInt32 faceListSize, const OdInt32* faceList) const;
    const OdInt32* mirroredFaceList(OdInt32 numVertices, OdInt32 faceListSize, const OdInt32* faceList);
    const OdGiEdgeData* mirroredEdgeData(OdInt32 faceListSize, const OdInt32* faceList,
                                         const OdGiEdgeData* pEdgeData);
    const OdGiFaceData* mappedFaceData(OdInt32 numFaces, const OdGiFaceData* pFaceData);
    const OdGiVertexData* mappedVertexData(OdInt32 numVertices, const OdGiVertexData* pVertexData);

    // Curves under a projective matrix: sampled and sent through polylineProc.
    void sampleToPolyline(const OdGeCurve3d& curve, double fromParam, double toParam, double radius, bool bClose,
                          const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion);
    // Curves under kinds 2 to 4: the circular arc as an elliptic arc, mapped and sent.
    void sendCircArcAsEllipse(const OdGeCircArc3d& arc, const OdGePoint3d* endPointOverrides, OdInt32 arcType,
                              const OdGeVector3d* pExtrusion, bool bStartOverrides);
    OdGeCircArc3d& workArc();
    OdGeEllipArc3d& workEllipse();
    OdGeNurbCurve3d& workNurbs();

    OdGeMatrix3d m_xfm;
    OdInt32 m_kind = 0;
    double m_uniformScale = 1.0;
    bool m_bMirrored = false;
    bool m_bProjective = false;
    bool m_bAxisAligned = true;
    bool m_bFlattenPolylines = false;

    Buffer<OdGePoint3d> m_points;
    OdArray<OdGePoint3d> m_samples;
    Buffer<OdGeVector3d> m_vertexNormals;
    Buffer<OdGeVector3d> m_faceNormals;
    Buffer<OdGeVector3d> m_extrusions;
    Buffer<OdInt32> m_faceList;
    Buffer<OdUInt16> m_edgeColors;
    Buffer<OdCmEntityColor> m_edgeTrueColors;
    Buffer<OdDbStub*> m_edgeLayers;
    Buffer<OdDbStub*> m_edgeLineTypes;
    Buffer<OdInt32> m_edgeMarkers;
    Buffer<OdUInt8> m_edgeVisibility;
    OdGiEdgeData m_edgeData;
    OdGiFaceData m_faceData;
    OdGiVertexData m_vertexData;
    OdGeVector3d m_normal;
    OdGeVector3d m_extrusion;

    std::unique_ptr<OdGeCircArc3d> m_pArc;
    std::unique_ptr<OdGeEllipArc3d> m_pEllipse;
    std::unique_ptr<OdGeNurbCurve3d> m_pNurbs;
    OdGiXformOptimizerPtr m_pDelegate;
    OdInt32 m_delegateKind = 0;
};
