#pragma once
// OdGsExtAccum ("OdGsExtAccum"): the conveyor node through which the graphics system
// measures what a drawable draws. Every primitive goes on unchanged to an inner extents
// accumulator; while lineweight tracking is on, the node also keeps the heaviest
// lineweight index (0 to 23) of the draw context's traits for the primitives that have
// a width: not infinite lines, rays, images or metafiles, and text only where its style
// has flag 0x20. Its sources always feed the node itself; the destination is only kept.
// Constructing one needs "OdGiExtAccum" registered (OdError 255 otherwise).

#include "gi/conveyor/OdGiExtAccum.h"
#include "gs/cache/OdGsConveyorNodeBase.h"

class OdGsExtAccum : public OdGiExtAccum, public OdGsConveyorNodeBase, public OdGiConveyorGeometry {
    OD_RX_DECLARE_CLASS(OdGsExtAccum)

public:
    OdGsExtAccum();
    ~OdGsExtAccum() override;

    OdGiConveyorInput& input() override { return *this; }
    OdGiConveyorOutput& output() override { return *this; }
    OdGiConveyorGeometry* optionalGeometry() override { return this; }

    void setDrawContext(OdGiConveyorContext* pDrawContext) override;
    void setDeviation(const OdGiDeviation* pDeviation) override;
    void setDeviation(const OdArray<double>& deviations) override;
    // The tracking geometry of this node, not the inner one's.
    OdGiConveyorGeometry& geometry() override { return *this; }
    bool getExtents(OdGeExtents3d& extents) const override;
    // Also forgets the heaviest lineweight.
    void resetExtents(const OdGeExtents3d& extents) override;
    void addExtents(const OdGeExtents3d& extents) override;
    void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) override;
    // Null switches tracking off; any other pointer (the caller's, not owned) on.
    virtual void setLineweightTracking(const void* pTracking);

    // The heaviest lineweight seen (hundredths of a millimetre), 0 for none.
    OdInt32 maxLineweight() const;
    OdUInt32 maxLineweightIndex() const { return m_maxLineweightIndex; }

    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGsExtAccum> createObject();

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
    void circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end, OdInt32 arcType,
                         const OdGeVector3d* pExtrusion) override;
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
    void polypointProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdCmEntityColor* pColors,
                       const OdGeVector3d* pNormals, const OdGeVector3d* pExtrusions,
                       const OdInt32* pSubEntMarkers) override;
    void rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint, const OdGeVector3d& dirToNextPoint) override;

private:
    OdGiConveyorGeometry& inner() { return m_pInner->geometry(); }
    // Raises the maximum to the draw context's current lineweight while tracking.
    void track();
    void trackText(const OdGiTextStyleData* pTextStyle);

    OdGiExtAccumPtr m_pInner;
    const void* m_pTracking = nullptr;
    OdUInt32 m_maxLineweightIndex = 0;
    OdGiConveyorContext* m_pDrawContext = nullptr;
};
typedef OdSmartPtr<OdGsExtAccum> OdGsExtAccumPtr;
