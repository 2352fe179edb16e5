/*
 * Joins a conveyor node, which has sources and a main output, with a simplifier, which receives
 * geometry, and adds a second output. When the second output gets a destination it stores it and
 * has the node choose a new target for its sources: one of the two destinations, or the node
 * itself. Primitives that reach the node enter through the geometry overrides and leave through
 * destGeometry() and second(). The draw context and deviation must be set on the simplifier side,
 * because the overrides that simplify text and NURBS curves work from there.
 */
#pragma once
// OdGiConveyorEmbranchmentImpl: the embranchment node over the geometry
// simplifier (which holds its draw context and deviation for what it simplifies
// itself), with its second output as a member.

#include "gi/conveyor/OdGiConveyorEmbranchment.h"
#include "gi/conveyor/OdGiConveyorNodeImpl.h"
#include "gi/simplifier/OdGiGeometrySimplifier.h"

// The node base is given this class as a template argument and brings the abstract embranchment
// interface with it; the simplifier base brings the geometry interface. Some method names occur on
// both sides, which is why several bodies name the base they mean.
class OdGiConveyorEmbranchmentImpl
    : public OdGiConveyorNodeImpl<OdGiConveyorEmbranchmentImpl, OdGiConveyorEmbranchment>,
      public OdGiGeometrySimplifier {
public:
    // The second output: setting its destination relinks the node's sources.
    class OdGiConveyorSecondOutputImpl : public OdGiConveyorOutput {
    public:
        // Only binds the reference. The node is still being constructed at this moment, so nothing
        // may be called on it here.
        explicit OdGiConveyorSecondOutputImpl(OdGiConveyorEmbranchmentImpl& node) : m_node(node) {}
        void setDestGeometry(OdGiConveyorGeometry& destGeometry) override
        {
            // Must be stored before relinking, because sourcesTarget reads this pointer through
            // second(). In the other order the sources would be linked according to the old
            // destination: with the main side connected and this one newly connected, they would
            // go on drawing straight into the main side and the second branch would get nothing.
            m_pDest = &destGeometry;
            relinkSources();
        }
        OdGiConveyorGeometry& destGeometry() const override { return *m_pDest; }
        // Reaches the node's private relink, which a nested class is allowed to call.
        void relinkSources() { m_node.relink(); }

    private:
        // The output is a member of the node it refers to, so the reference stays valid for the
        // output's whole life.
        OdGiConveyorEmbranchmentImpl& m_node;
        // The empty geometry marks an output that is not connected. Passing that same object to
        // setDestGeometry disconnects the output again, and the relink then takes the node out of
        // the chain.
        OdGiConveyorGeometry* m_pDest = g_pEmptyGeometry;
    };

    OdGiConveyorEmbranchmentImpl() : m_secondOutput(*this) {}

    // The reference points into the node, so whoever keeps it must keep the node alive as well.
    OdGiConveyorOutput& secondOutput() override { return m_secondOutput; }
    bool hasDrawContextFlags(OdUInt32 mask) const override;
    // The base name in the body is essential here and in the setters below: without it the call
    // would find this override again and recurse without end.
    void setDrawContext(OdGiConveyorContext* pDrawContext) override
    {
        OdGiGeometrySimplifier::setDrawContext(pDrawContext);
    }
    void setDeviation(const OdGiDeviation* pDeviation) override { OdGiGeometrySimplifier::setDeviation(pDeviation); }
    void setDeviation(const OdArray<double>& deviations) override
    {
        OdGiGeometrySimplifier::setDeviation(deviations);
    }
    // This one goes to the node base, not the simplifier, since the node base holds the main
    // destination that destGeometry() returns.
    void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) override
    {
        OdGiConveyorNodeImpl::assignDestGeometry(pDestGeometry);
    }

    using OdGiGeometrySimplifier::rayProc;
    using OdGiGeometrySimplifier::xlineProc;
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
    // Called by textProc once it has measured a text, and directly by sources that bring their own
    // boxes.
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
    // The choice depends on both destinations at the time of the call, so a result must not be
    // kept across a change of either output.
    OdGiConveyorGeometry& sourcesTarget() override;

private:
    // Works out the target afresh and gives it to the sources already attached. It has to run
    // after each change of the second destination, or those sources keep drawing into the old
    // target.
    void relink() { retargetSources(sourcesTarget()); }
    // Can be dereferenced at any time, since the pointer starts at the empty geometry and is later
    // set only from a reference.
    OdGiConveyorGeometry& second() const { return m_secondOutput.destGeometry(); }

    OdGiConveyorSecondOutputImpl m_secondOutput;
};
