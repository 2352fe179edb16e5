#pragma once
// OdGiOrthoClipperImpl: the orthogonal clipper over its two inner nodes. The
// boundary and the limits live in the prism intersector; the clipper is active
// exactly when the prism intersector is. Primitives are never sent to an inner
// node's geometry directly but to the destination of the connector that feeds it
// (prismLink, filterLink): that is wherever the inner node currently wants its
// sources to draw.
//
// Curves, text, shapes, polygons, meshes and point sets are measured by the
// spatial filter first: wholly outside they are dropped, crossing they are cut,
// wholly inside a rectangle they go straight to the destination (inside any other
// boundary they are cut as well). The other primitives go to the prism intersector.
//
// The clipper owns its inner nodes; its destination and draw context belong to
// others. One clipper serves one conveyor on one thread.

#include "gi/clip/OdGiOrthoClipper.h"
#include "gi/clip/OdGiOrthoPrismIntersector.h"
#include "gi/clip/OdGiSpatialFilter.h"
#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/conveyor/OdGiConveyorNodeImpl.h"

class OdGiOrthoClipperImpl : public OdGiConveyorNodeImpl<OdGiOrthoClipperImpl, OdGiOrthoClipper>,
                             public OdGiConveyorGeometry {
public:
    // Flags boundaryInfoProc adds while everything is clipped away.
    static constexpr OdUInt32 kAllClippedBlockFlags = 0x18;

    OdGiOrthoClipperImpl();
    ~OdGiOrthoClipperImpl() override;

    void set(const OdArray<OdGePoint2d>& points, bool clipLower, double lowerZ, bool clipUpper,
             double upperZ) override;
    void set(OdUInt32 count, const OdGePoint2d* points, bool clipLower, double lowerZ, bool clipUpper,
             double upperZ) override;
    void get(OdArray<OdGePoint2d>& points, bool& clipLower, double& lowerZ, bool& clipUpper,
             double& upperZ) const override;
    void setDeviation(const OdGiDeviation* pDeviation) override;
    void setDeviation(const OdArray<double>& deviations) override;
    void setDrawContext(OdGiConveyorContext* pDrawContext) override;
    void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) override;

    void setDestGeometry(OdGiConveyorGeometry& destGeometry) override;

    bool isActive() const;
    bool boundaryIsRect() const { return m_bBoundaryIsRect; }
    bool allClipped() const { return m_bAllClipped; }
    OdGiOrthoPrismIntersector& prismIntersector() const { return *m_pPrism; }
    OdGiSpatialFilter& spatialFilter() const { return *m_pFilter; }

    // True for two points, and for four points whose edges alternate between the
    // x and the y direction.
    static bool isAxisAlignedRectangle(OdUInt32 count, const OdGePoint2d* points);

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
    OdUInt32 processingKindQuery() override { return 0; }
    bool boundedBlockProc(OdUInt32, const OdGePoint3d&, const OdGeBoundBlock3d*) override { return false; }
    void bezierPolyDrawProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                            const OdInt32* faceList, const OdUInt8* pointTypes,
                            const OdGiFaceData* pFaceData) override;
    void boundaryInfoProc(const OdGeBoundBlock3d& block, OdUInt32& flags) override;
    void polypointProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdCmEntityColor* pColors,
                       const OdGeVector3d* pNormals, const OdGeVector3d* pExtrusions,
                       const OdInt32* pSubEntMarkers) override;
    void rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint, const OdGeVector3d& dirToNextPoint) override;

protected:
    OdGiConveyorGeometry& sourcesTarget() override;

private:
    // After the prism intersector took the boundary: the rectangle test, the
    // filter's box and the rewiring of the inner nodes.
    void afterBoundarySet(OdUInt32 count, const OdGePoint2d* points, bool clipLower, double lowerZ, bool clipUpper,
                          double upperZ);
    void forwardDestination(OdGiConveyorGeometry& destGeometry);
    OdGiConveyorGeometry& filter() { return m_filterLink.geometry(); }
    OdGiConveyorGeometry& prism() { return m_prismLink.geometry(); }

    OdGiOrthoPrismIntersectorPtr m_pPrism;
    OdGiSpatialFilterPtr m_pFilter;
    OdGiConveyorConnector m_prismLink;
    OdGiConveyorConnector m_filterLink;
    bool m_bBoundaryIsRect = false;
    bool m_bAllClipped = false;
};
