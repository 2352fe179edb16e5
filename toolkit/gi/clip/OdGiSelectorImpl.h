/*
 * Joins two roles: the conveyor node links sources and destination, and the geometry simplifier
 * receives the primitives. sourcesTarget() hands the simplifier side to the sources, and the
 * primitive callbacks all end in reportCurrentDrawable(), which combines the context from
 * setDrawContext() with the reactor from setReactor(). Both are read anew at each report, so
 * either may be changed between primitives.
 */
#pragma once
// OdGiSelectorImpl: the selector over the geometry simplifier. Primitives the
// simplifier breaks up itself (lightweight polylines, text with boxes, Bezier
// outlines) come back as pieces and report through those; its polyline output
// does nothing. Infinite lines and rays report like any primitive.

#include "gi/clip/OdGiSelector.h"
#include "gi/conveyor/OdGiConveyorNodeImpl.h"
#include "gi/simplifier/OdGiGeometrySimplifier.h"

// The node template takes this class as its own argument. With two bases in play, calls into a
// base name the one that is meant.
class OdGiSelectorImpl : public OdGiConveyorNodeImpl<OdGiSelectorImpl, OdGiSelector>, public OdGiGeometrySimplifier {
public:
    OdGiSelectorImpl() = default;

    void setDrawContext(OdGiConveyorContext* pDrawContext) override;
    // Takes effect with the next primitive. A drawable already marked done is not reported again
    // to the new reactor while its description lives.
    void setReactor(OdGsSelectionReactor* pReactor) override { m_pReactor = pReactor; }
    // Leaves the destination to the node base. The callbacks below send nothing there.
    void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) override
    {
        OdGiConveyorNodeImpl::assignDestGeometry(pDestGeometry);
    }

    void polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                      const OdGeVector3d* pExtrusion, OdInt32 baseSubEntMarker) override;
    void polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                     const OdGeVector3d* pExtrusion) override;
    // The point-and-direction forms are the interface's: they come here.
    using OdGiConveyorGeometry::rayProc;
    using OdGiConveyorGeometry::xlineProc;
    void xlineProc(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void rayProc(const OdGePoint3d& base, const OdGePoint3d& through) override;
    void meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList, const OdGiEdgeData* pEdgeData,
                  const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData) override;
    void shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                   const OdGiVertexData* pVertexData) override;
    // Both circle forms are overridden, as are both arc forms: a form left out would still run the
    // simplifier's version, and its name would be hidden in this class.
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
    void shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, OdInt32 shapeNumber,
                   const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion) override;
    void rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiRasterImage* pImage, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPoints,
                         bool transparency, double brightness, double contrast, double fade) override;
    void metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                      const OdRxObject* pMetafile, bool dcAligned, bool allowClipping) override;
    void polypointProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdCmEntityColor* pColors,
                       const OdGeVector3d* pNormals, const OdGeVector3d* pExtrusions,
                       const OdInt32* pSubEntMarkers) override;
    void rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint, const OdGeVector3d& dirToNextPoint) override;
    // Extents are a measurement and not something drawn, so they must not select the drawable.
    void extentsProc(const OdGePoint3d*, bool) override {}
    // The caller's flags are left as they came.
    void boundaryInfoProc(const OdGeBoundBlock3d&, OdUInt32&) override {}
    OdUInt32 processingKindQuery() override { return 0; }
    // False asks the source to send the block's contents. True would let it skip them, and a
    // drawable inside would then never be reported. The block is not read, so it may be null.
    bool boundedBlockProc(OdUInt32, const OdGePoint3d&, const OdGeBoundBlock3d*) override { return false; }

protected:
    // The cast picks the simplifier base as the receiver; its virtual calls then land in the
    // overrides above.
    OdGiConveyorGeometry& sourcesTarget() override { return static_cast<OdGiGeometrySimplifier&>(*this); }

private:
    // Tells the reactor of the current drawable unless it was told already.
    void reportCurrentDrawable();

    // A plain pointer: whoever sets the reactor must keep it alive until it is replaced or set to
    // null.
    OdGsSelectionReactor* m_pReactor = nullptr;
};
