/*
 * Declares the node that sorts geometry into three outputs by an x-y box and optional z limits.
 * One object plays three parts: the filter interface, the conveyor input where sources register,
 * and the simplifier that receives their primitives. The outputs write straight into the
 * destination fields, and the sorting methods read those fields for each primitive they forward.
 * Sources are linked in set() and addSourceNode(), which decide whether geometry passes through
 * the filter or goes directly to the outside destination.
 */
#pragma once
// OdGiSpatialFilterImpl: the spatial filter over the geometry simplifier (which
// breaks polylines, text and shapes up when the draw context asks for it; the
// pieces come back to the filter and are sorted one by one). Each measured
// primitive is sent to the accumulator through measureLink, its box read back,
// classified and the primitive forwarded: 1 inside, 2 intersecting, 3 outside.

#include "ge/OdGeExtents3d.h"
#include "gi/clip/OdGiSpatialFilter.h"
#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/conveyor/OdGiExtAccum.h"
#include "gi/simplifier/OdGiGeometrySimplifier.h"

class OdGiSpatialFilterImpl : public OdGiSpatialFilter, public OdGiConveyorInput, public OdGiGeometrySimplifier {
public:
    // An output tied to one destination field; setting it relinks nothing.
    class ConveyorOutputImpl : public OdGiConveyorOutput {
    public:
        // The pointer is taken by reference so that a later assignment lands in the filter's own
        // field. The field must therefore outlive this output.
        explicit ConveyorOutputImpl(OdGiConveyorGeometry*& destField) : m_destField(destField) {}
        // Keeps only the address, so the geometry has to stay alive for as long as it is
        // connected.
        void setDestGeometry(OdGiConveyorGeometry& destGeometry) override { m_destField = &destGeometry; }
        // Can be called before anything is connected, because the filter's constructor points the
        // field at the empty geometry.
        OdGiConveyorGeometry& destGeometry() const override { return *m_destField; }

    private:
        OdGiConveyorGeometry*& m_destField;
    };

    OdGiSpatialFilterImpl();
    ~OdGiSpatialFilterImpl() override;

    OdGiConveyorInput& input() override { return *this; }
    // The plain output is the inside one; the other two have accessors of their own.
    OdGiConveyorOutput& output() override { return m_insideOutput; }
    OdGiConveyorOutput& intersectingOutput() override { return m_intersectingOutput; }
    OdGiConveyorOutput& outsideOutput() override { return m_outsideOutput; }
    // The box limits x and y, and an invalid box leaves them unlimited. Each z value counts only
    // if its flag is true. Sources already added are relinked.
    void set(const OdGeExtents2d& box, bool clipLower, double lowerZ, bool clipUpper, double upperZ) override;
    void get(OdGeExtents2d& box, bool& clipLower, double& lowerZ, bool& clipUpper, double& upperZ) const override;
    bool simplifies(OdUInt32 mask) const override;
    void setDrawContext(OdGiConveyorContext* pDrawContext) override;
    // The base is named explicitly in both overloads, since an unqualified call would come back to
    // the override itself.
    void setDeviation(const OdGiDeviation* pDeviation) override { OdGiGeometrySimplifier::setDeviation(pDeviation); }
    void setDeviation(const OdArray<double>& deviations) override
    {
        OdGiGeometrySimplifier::setDeviation(deviations);
    }

    void addSourceNode(OdGiConveyorOutput& sourceNode) override;
    void removeSourceNode(OdGiConveyorOutput& sourceNode) override;

    // One limit of any kind is enough: with an invalid box and only an upper z limit the filter
    // still sorts. With none, sources are connected past it.
    bool isEnabled() const { return m_clipLower || m_clipUpper || m_box.isValidExtents(); }
    // 1 inside, 2 intersecting, 3 outside.
    int classify(const OdGeExtents3d& extents) const;

    using OdGiGeometrySimplifier::rayProc;
    using OdGiGeometrySimplifier::xlineProc;
    // The overrides from here on are the entry points for sources and also for pieces the
    // simplifier hands back. Unless noted otherwise in their definitions, they measure first and
    // then forward.
    void plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm, OdUInt32 fromIndex,
                   OdUInt32 toIndex) override;
    void polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                      const OdGeVector3d* pExtrusion, OdInt32 baseSubEntMarker) override;
    void polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                     const OdGeVector3d* pExtrusion) override;
    // Lines and rays are unbounded, so these four go to the intersecting output unmeasured.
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
    // Depending on the draw context and the control points, this arrives at an output as a curve
    // or as simpler pieces.
    void nurbsProc(const OdGeNurbCurve3d& nurbsCurve) override;
    void textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, const OdChar* msg,
                  OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle,
                  const OdGeVector3d* pExtrusion) override;
    // If pTextBoxes is not null it must point to at least two boxes.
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
    // This and the next two do no measuring: the extents go to the inside output, and the two
    // queries return constants.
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

private:
    // Measures the primitive (draw sends it to the geometry given) and forwards it.
    template <class TDraw>
    void sortMeasured(TDraw&& draw);
    // Gives null when nothing is connected to the output for this answer, so the result has to be
    // checked before use.
    OdGiConveyorGeometry* destinationFor(int answer) const;
    // Valid only between filling the accumulator and the next reset.
    int measuredAnswer();
    // Needed after a change of limits, because sources keep the destination they were given.
    void relink();

    // Sources are not owned. One must be removed before it is destroyed, since relink() calls
    // through these pointers.
    OdArray<OdGiConveyorOutput*, OdMemoryAllocator<OdGiConveyorOutput*>> m_sources;
    // The destinations are not owned either. They are replaced only through setDestGeometry(),
    // which takes a reference, so disconnected is expressed by the shared empty geometry and not
    // by null.
    OdGiConveyorGeometry* m_pInsideDest;
    OdGiConveyorGeometry* m_pIntersectingDest;
    OdGiConveyorGeometry* m_pOutsideDest;
    // The three outputs hold references to the pointer fields above. A memberwise copy of the
    // filter would leave the copy's outputs writing into the original.
    ConveyorOutputImpl m_insideOutput{m_pInsideDest};
    ConveyorOutputImpl m_intersectingOutput{m_pIntersectingDest};
    ConveyorOutputImpl m_outsideOutput{m_pOutsideDest};
    // While this box is invalid, x and y are not tested.
    OdGeExtents2d m_box;
    bool m_clipLower = false;
    bool m_clipUpper = false;
    // Stored and returned by get() even when the matching flag is false, but compared only when it
    // is true.
    double m_lowerZ = 0.0;
    double m_upperZ = 0.0;
    // Scratch box for one primitive at a time, reset before each use.
    OdGiExtAccumPtr m_pExtAccum;
    // The accumulator's source: geometry drawn into its destination is measured, not forwarded.
    // Declared after the accumulator, so it is destroyed first and has to be unlinked in the
    // destructor.
    OdGiConveyorConnector m_measureLink;
};
