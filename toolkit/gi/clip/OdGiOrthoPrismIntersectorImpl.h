#pragma once
// OdGiOrthoPrismIntersectorImpl: the prism intersector node over the geometry
// simplifier. Curves, text and shapes are tessellated into the node's recorder
// through the clipping outputs and replayed only when the clip changed them;
// polylines and infinite lines are cut by the clip environment; polygons,
// triangles and shells are cut as areas (OdGiOrthoPrismIntersectorAreas.cpp and
// OdGiOrthoPrismIntersectorShells.cpp):
// in the xy plane by the boundary polygon, along z by the limit planes. Shell
// output keeps the data of kept edges, faces and vertices, interpolates vertex
// data at new vertices and makes edges created by a cut invisible.
//
// The node owns its recorder, environment and work arrays; the destination and the
// draw context belong to others. One node serves one thread.

#include "ge/OdGeVector3d.h"
#include "ge/clip/OdGeLoopAdapters.h"
#include "gi/clip/OdGiClipEnvironment.h"
#include "gi/clip/OdGiOrthoPrismIntersector.h"
#include "gi/conveyor/OdGiConveyorNodeImpl.h"
#include "gi/record/OdGiGeometryRecorder.h"
#include "gi/simplifier/OdGiGeometrySimplifier.h"

class OdGiOrthoPrismIntersectorImpl
    : public OdGiConveyorNodeImpl<OdGiOrthoPrismIntersectorImpl, OdGiOrthoPrismIntersector>,
      public OdGiGeometrySimplifier {
public:
    // Bits of clipStatus.
    static constexpr OdUInt32 kClipStatusCut = 8;
    // Bits boundaryInfoProc adds: the block may be cut, part of it lies outside.
    static constexpr OdUInt32 kBlockMayBeCut = 8;
    static constexpr OdUInt32 kBlockPartlyOutside = 0x10;

    OdGiOrthoPrismIntersectorImpl() = default;
    ~OdGiOrthoPrismIntersectorImpl() override = default;

    void setBoundary(const OdArray<OdGePoint2d>& points, bool clipLower, double lowerZ, bool clipUpper,
                     double upperZ) override;
    void setBoundary(OdUInt32 count, const OdGePoint2d* points, bool clipLower, double lowerZ, bool clipUpper,
                     double upperZ) override;
    void getBoundary(OdArray<OdGePoint2d>& points, bool& clipLower, double& lowerZ, bool& clipUpper,
                     double& upperZ) const override;
    void setDeviation(const OdGiDeviation* pDeviation) override { OdGiGeometrySimplifier::setDeviation(pDeviation); }
    void setDeviation(const OdArray<double>& deviations) override
    {
        OdGiGeometrySimplifier::setDeviation(deviations);
    }
    void setDrawContext(OdGiConveyorContext* pDrawContext) override;
    OdUInt32 clipStatus() const override { return m_status; }
    void resetClipStatus() override;
    void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) override
    {
        OdGiConveyorNodeImpl::assignDestGeometry(pDestGeometry);
    }

    bool isActive() const
    {
        return !m_environment.boundary().empty() || m_environment.lowerZ() != OdGiClip::Environment::kNoLowerLimit ||
               m_environment.upperZ() != OdGiClip::Environment::kNoUpperLimit;
    }
    const OdArray<OdGePoint2d>& boundaryPoints() const { return m_boundaryPoints; }
    bool polygonCutFlag() const { return m_polygonCutFlag; }

    using OdGiGeometrySimplifier::rayProc;
    using OdGiGeometrySimplifier::xlineProc;
    void polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                      const OdGeVector3d* pExtrusion, OdInt32 baseSubEntMarker) override;
    void polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                     const OdGeVector3d* pExtrusion) override;
    void xlineProc(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void rayProc(const OdGePoint3d& base, const OdGePoint3d& through) override;
    void xlineProc(const OdGePoint3d& base, const OdGeVector3d& direction) override;
    void rayProc(const OdGePoint3d& base, const OdGeVector3d& direction) override;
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
    OdUInt32 processingKindQuery() override { return 0; }
    bool boundedBlockProc(OdUInt32, const OdGePoint3d&, const OdGeBoundBlock3d*) override { return false; }
    void boundaryInfoProc(const OdGeBoundBlock3d& block, OdUInt32& flags) override;

    void polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList) override;
    void polygonOut(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal) override;
    void triangleOut(const OdInt32* vertices, const OdGeVector3d* pNormal) override;

    // The area operations.
    // Cuts one planar polygon; pieces are appended. With both shell outputs, a
    // result with holes comes back as one shell there instead (pieces untouched).
    void clipPolygon(OdInt32 count, const OdGePoint3d* points, OdGeLoop3dArray& pieces,
                     OdGeLoop3d* pShellVertices = nullptr, OdArray<OdInt32>* pShellFaces = nullptr);
    // Cuts a shell by the z limits alone and draws it; false when it refuses (hole
    // loops across a limit).
    bool clipShellByLimits(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                           const OdInt32* faceList, const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                           const OdGiVertexData* pVertexData);
    // Appends to each output array the vertex data has the value at the point,
    // interpolated over the face of count points (the defaults below 3).
    static void interpolateVertexData(const OdGiVertexData& vertexData, const OdGePoint3d* facePoints,
                                      const OdInt32* faceIndices, OdInt32 count, const OdGePoint3d& point,
                                      OdArray<OdGeVector3d>& normals, OdArray<OdCmEntityColor>& trueColors,
                                      OdArray<OdGePoint3d>& textureCoords);

protected:
    OdGiConveyorGeometry& sourcesTarget() override;

private:
    class DestinationSwap;
    // Tessellates (draw) into the recorder; passes the primitive as received (pass)
    // when nothing was cut, else replays the recording.
    template <class TDraw, class TPass>
    void recordAndReplay(TDraw&& draw, TPass&& pass);
    void replayRecording(OdUInt32 end);
    void replayCutText(OdUInt32 end, const OdGiTextStyleData* pTextStyle);
    void setBoundaryPoints(const OdArray<OdGePoint2d>& points);
    void relink() { retargetSources(sourcesTarget()); }
    // The clip of a polyline; marks the cut.
    void clipPolylineWith(OdInt32 numPoints, const OdGePoint3d* vertexList, OdGiClip::Reactor& reactor);
    // The polygon clip's planar and vertical cases.
    void clipPolygonByBoundary(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d& normal,
                               OdGeLoop3dArray& pieces, OdGeLoop3d* pShellVertices, OdArray<OdInt32>* pShellFaces,
                               bool& bShellDone);
    void clipVerticalPolygonByBoundary(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d& normal,
                                       OdGeLoop3dArray& pieces);
    void cutPiecesByLimits(OdGeLoop3dArray& pieces);
    // Polygon pieces that keep every edge of the input go on as polygons; others
    // as one-face shells with their cut edges invisible.
    void drawPolygonPieces(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                           const OdGeVector3d* pExtrusion, const OdGeLoop3dArray& pieces);
    // The general shell path.
    void clipShellFaces(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                        const OdInt32* faceList, const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                        const OdGiVertexData* pVertexData);

    OdArray<OdGePoint3d> m_pieceBuffer;
    OdGiClip::Environment m_environment;
    OdArray<OdGePoint2d> m_boundaryPoints;
    OdGeVector3d m_clippedExtrusion;
    bool m_cutFlag = false;
    bool m_polygonCutFlag = false;
    bool m_producedFlags[4] = {false, false, false, false};
    OdUInt32 m_status = 0;
    OdGiGeometryRecorder m_recorder;
};
