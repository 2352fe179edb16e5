/*
 * Measures whatever is drawn into it and keeps one running box. Geometry enters through geometry()
 * or from connected sources, and both lead to this same object. An operation is either measured
 * directly or handed to the simplifier base, whose simpler pieces return through the virtual calls
 * overridden here. The results grow m_box, which getExtents() reads and resetExtents() replaces.
 * Text and shapes also need a draw context, so setDrawContext() has to come before them.
 */
#pragma once
// OdGiExtAccumImpl: the extents accumulator node over the geometry simplifier,
// which samples what has no closed form (NURBS curves, outlines) and breaks wide
// lightweight polylines into their quads and arc bands; what it draws comes back
// to the node's own operations and is measured there.

#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeExtents3d.h"
#include "gi/conveyor/OdGiConveyorContextWrapper.h"
#include "gi/conveyor/OdGiConveyorNodeImpl.h"
#include "gi/conveyor/OdGiExtAccum.h"
#include "gi/simplifier/OdGiGeometrySimplifier.h"

class OdGiExtAccumImpl : public OdGiConveyorNodeImpl<OdGiExtAccumImpl, OdGiExtAccum>, public OdGiGeometrySimplifier {
public:
    // Hides flags 0x40 and 0x100 and swallows text notices.
    class OdGiConveyorContextWrapperItl : public OdGiConveyorContextWrapper {
    public:
        void onTextProcessing(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&) override {}
        // Reads the wrapped context's flags at the time of the call, so later changes there show
        // through: 0x341 in the context comes out as 0x201.
        OdUInt32 drawContextFlags() const override;
    };

    OdGiExtAccumImpl() = default;

    // Null is accepted and detaches the context; text and shapes drawn after that fail with
    // eNullPtr.
    void setDrawContext(OdGiConveyorContext* pDrawContext) override;
    // Deviations live in the simplifier base, where the sampling is done. The call is qualified
    // because an unqualified one would come back to this override and recurse.
    void setDeviation(const OdGiDeviation* pDeviation) override { OdGiGeometrySimplifier::setDeviation(pDeviation); }
    void setDeviation(const OdArray<double>& deviations) override
    {
        OdGiGeometrySimplifier::setDeviation(deviations);
    }
    // Hands out the simplifier base of this object, so calls made through the reference still
    // reach the overrides below.
    OdGiConveyorGeometry& geometry() override { return static_cast<OdGiGeometrySimplifier&>(*this); }
    // Returns false and leaves the argument as it was while nothing has been accumulated.
    bool getExtents(OdGeExtents3d& extents) const override;
    // Replaces the box instead of merging into it; a default-constructed box empties the
    // accumulator.
    void resetExtents(const OdGeExtents3d& extents) override { m_box = extents; }
    void addExtents(const OdGeExtents3d& extents) override;
    void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) override
    {
        OdGiConveyorNodeImpl::assignDestGeometry(pDestGeometry);
    }
    const OdGiConveyorContextWrapperItl& contextWrapper() const { return m_wrapper; }

    using OdGiGeometrySimplifier::rayProc;
    using OdGiGeometrySimplifier::xlineProc;
    void plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm, OdUInt32 fromIndex,
                   OdUInt32 toIndex) override;
    void polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                      const OdGeVector3d* pExtrusion, OdInt32 baseSubEntMarker) override;
    void polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                     const OdGeVector3d* pExtrusion) override;
    // An infinite line has no finite box, so it leaves the accumulated one unchanged.
    void xlineProc(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void rayProc(const OdGePoint3d& base, const OdGePoint3d& through) override;
    void xlineProc(const OdGePoint3d& base, const OdGeVector3d& direction) override;
    void rayProc(const OdGePoint3d& base, const OdGeVector3d& direction) override;
    void meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList, const OdGiEdgeData* pEdgeData,
                  const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData) override;
    // Vertex 0 counts even when no face names it, while vertices named only by holes do not. An
    // index outside the vertex list raises eInvalidIndex and leaves the box as it was.
    void shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                   const OdGiVertexData* pVertexData) override;
    void circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                    const OdGeVector3d* pExtrusion) override;
    void circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                    const OdGeVector3d* pExtrusion) override;
    void circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                         OdInt32 arcType, const OdGeVector3d* pExtrusion) override;
    // With arcType 0 the curve alone is measured; with 1 the box also takes in the centre.
    void circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                         const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                         const OdGeVector3d* pExtrusion) override;
    void ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides, OdInt32 arcType,
                      const OdGeVector3d* pExtrusion) override;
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
    void boundaryInfoProc(const OdGeBoundBlock3d& block, OdUInt32& flags) override;
    void polypointProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdCmEntityColor* pColors,
                       const OdGeVector3d* pNormals, const OdGeVector3d* pExtrusions,
                       const OdInt32* pSubEntMarkers) override;
    void rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint, const OdGeVector3d& dirToNextPoint) override;

protected:
    // Has to name the same object as geometry(), or connected sources would miss the box that
    // direct callers fill.
    OdGiConveyorGeometry& sourcesTarget() override { return static_cast<OdGiGeometrySimplifier&>(*this); }

private:
    void merge(OdGeExtents3d& local, const OdGeVector3d* pExtrusion);
    // Under turned u and v the mapped lo and hi no longer bound the mapped box: a unit square
    // turned by 45 degrees has them at x = 0, while its other corners reach x = -0.707 and 0.707.
    void addBoxMapped(const OdGePoint3d& lo, const OdGePoint3d& hi, const OdGePoint3d& position,
                      const OdGeVector3d& u, const OdGeVector3d& v, const OdGeVector3d* pExtrusion);
    // Returns a reference, so callers have no null to test for.
    const OdGiContext& requireGiContext() const;

    // Empty until something is added, which differs from a box of zero size: a single point
    // already counts as extents.
    OdGeExtents3d m_box;
    OdGiConveyorContextWrapperItl m_wrapper;
    OdGeCircArc3d m_measureArc;
};
