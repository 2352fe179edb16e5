#pragma once
// OdGiPlotGeneratorImpl: the plot generator node. Its own geometry is a geometry
// simplifier: what needs widening, dashing or hatching is tessellated there and comes
// back through polylineOut and polygonOut, where the plot style is applied; the rest
// goes straight to the destination. The shapes of wide lines (bodies, line ends,
// joins and dots) are built in OdGiPlotGeneratorShapes.cpp, in the XY plane with the
// Z axis as normal, and sent as polygons without normal.
//
// Widths are in dots: a line is thin at 1.25 dots or less; h is half the width.
// End styles: 0 none, 1 square, 2 round (half disc), 3 triangle, 4 full disc, 5 and
// above round. Join styles: 0 mitre, 1 bevel, 2 round, 3 and 4 diamond, 5 disc, 6
// and above diamond.

#include "ge/OdGeCircArc3d.h"
#include "gi/conveyor/OdGiConveyorNodeImpl.h"
#include "gi/linetype/OdGiLinetypeApplierImpl.h"
#include "gi/plotgen/OdGiPlotGenerator.h"
#include "gi/plotgen/OdPsPatternTables.h"
#include "gi/plotgen/PlotStyleData.h"
#include "gi/simplifier/OdGiPassingSimplifier.h"
#include "runtime/OdRxObjectImpl.h"

class OdGeCurve3d;

class OdGiPlotGeneratorImpl : public OdGiConveyorNodeImpl<OdGiPlotGeneratorImpl, OdGiPlotGenerator>,
                              public OdGiPassingSimplifier {
public:
    // A line at most this wide is thin.
    static constexpr double kThinWidth = 1.25;
    // The number of hatch fills (fill codes 65 to 72).
    static constexpr int kNumFills = 8;
    // drawWideOutline's answer when no segment has a length.
    static constexpr int kNoOutline = 191;

    // Builds the hatch fills and the shared linetype records (OdError 255 when they
    // cannot be had).
    OdGiPlotGeneratorImpl();
    ~OdGiPlotGeneratorImpl() override;

    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override;
    OdRxClass* rxClass() const override { return OdGiPlotGenerator::desc(); }

    // OdGiPlotGenerator
    void setDeviationObject(const OdGiDeviation* pDeviation) override;
    void setDeviationValues(const OdArray<double>& deviations) override;
    void setDrawContext(OdGiConveyorContext* pDrawContext) override;
    void enable(bool bEnable) override;
    bool isEnabled() const override { return m_enabled; }
    double dotsPerInch() const override { return m_dotsPerInch; }
    void setDotsPerInch(double dotsPerInch) override;
    void setPlotStyle(const PlotStyleData& plotStyle) override;
    void setLineDrawer(LineDrawer* pLineDrawer) override { m_pLineDrawer = pLineDrawer; }
    LineDrawer* lineDrawer() const override { return m_pLineDrawer; }
    void setArcDrawer(ArcDrawer* pArcDrawer) override { m_pArcDrawer = pArcDrawer; }
    ArcDrawer* arcDrawer() const override { return m_pArcDrawer; }

    // What the node works with, for its takers.
    double width() const { return m_width; }
    double halfWidth() const { return m_width / 2; }
    bool isWide() const { return m_width > kThinWidth; }
    // A dash pattern is laid (linetype codes 1 to 30).
    bool hasPattern() const { return m_plotStyle.linetype != 0 && m_plotStyle.linetype != 31; }
    const PlotStyleData& plotStyle() const { return m_plotStyle; }
    const OdPsHatchPattern& fillPattern(int fillCode) const { return m_fillPatterns[fillCode - 65]; }
    OdGiConveyorGeometry& dest() const { return destGeometry(); }
    OdGiConveyorContext* context() const { return OdGiConveyorNodeImpl::drawContext(); }
    bool drawingAborted() const;

    // Conveyor geometry.
    using OdGiGeometrySimplifier::rayProc;
    using OdGiGeometrySimplifier::xlineProc;
    void xlineProc(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void rayProc(const OdGePoint3d& base, const OdGePoint3d& through) override;
    void xlineProc(const OdGePoint3d& base, const OdGeVector3d& direction) override;
    void rayProc(const OdGePoint3d& base, const OdGeVector3d& direction) override;
    OdUInt32 processingKindQuery() override { return 0; }
    bool boundedBlockProc(OdUInt32, const OdGePoint3d&, const OdGeBoundBlock3d*) override { return false; }
    void meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList, const OdGiEdgeData* pEdgeData,
                  const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData) override;
    void shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                   const OdInt32* faceList, const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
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

    // The simplifier's outputs.
    void polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList) override;
    void polygonOut(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal = nullptr) override;
    bool wideArcOut(const OdGeEllipArc3d& arc, double width) override;
    void generateMeshFaces(OdInt32 rows, OdInt32 columns, const OdGiFaceData* pFaceData) override;

    // Wide lines (OdGiPlotGeneratorShapes.cpp).
    void drawWidePolyline(OdInt32 count, const OdGePoint3d* points, bool closed, OdUInt16 startEndStyle,
                          OdUInt16 endEndStyle, OdUInt16 joinStyle);
    void drawWideSegments(OdInt32 count, const OdGePoint3d* points, double h, OdUInt16 joinStyle);
    int drawWideOutline(OdInt32 count, const OdGePoint3d* points, double h, bool closed);
    void drawJoin(const OdGePoint3d& vertex, OdUInt16 joinStyle, const OdGeVector3d& prevOffset,
                  const OdGeVector3d& nextOffset, double h, const OdGeVector3d* pDirection = nullptr);
    void drawLineEnd(OdInt32 count, const OdGePoint3d* points, OdInt32 endIndex, OdUInt16 endStyle, double h);
    void drawLineEndAlong(const OdGePoint3d& point, const OdGeVector3d* pDirection, OdUInt16 endStyle, double h);
    void drawDot(const OdGePoint3d& point, OdUInt16 styleA, OdUInt16 styleB, OdArray<OdGePoint3d>& buffer, double h);

    // Scratch points of one cap, join, dot or thin dash, and of one wide dash.
    OdArray<OdGePoint3d>& shapePoints() { return m_shapePoints; }
    OdArray<OdGePoint3d>& dashPoints() { return m_dashPoints; }

protected:
    OdGiConveyorGeometry& sourcesTarget() override;
    OdGiConveyorGeometry& passTarget() const override { return dest(); }

private:
    // The tests' fixture reads whether the pattern is adaptive and the scale it is laid at.
    friend class PlotGeneratorTest;

    // Sets draw-flag bit 0x10 and fill type 1 for a scope, announcing the change and
    // its undoing; nothing when both are set already.
    class FilledTraits {
    public:
        explicit FilledTraits(OdGiPlotGeneratorImpl& node);
        ~FilledTraits();
        FilledTraits(const FilledTraits&) = delete;
        FilledTraits& operator=(const FilledTraits&) = delete;

    private:
        OdGiConveyorContext* m_pContext;
        OdGiSubEntityTraits* m_pTraits;
        OdUInt32 m_savedFlags = 0;
        OdInt32 m_savedFill = 0;
        bool m_flagsChanged = false;
        bool m_fillChanged = false;
    };

    void buildFills();
    // Fills a closed outline with the hatch of the current fill code.
    void hatchOutline(OdInt32 numPoints, const OdGePoint3d* vertexList);
    // The pattern along a polyline, segment by segment.
    void dashAdaptive(OdInt32 numPoints, const OdGePoint3d* vertexList);
    // A circle of radius r tessellated over the full turn into the buffer (appended).
    void sampleCircle(const OdGePoint3d& center, const OdGeVector3d& normal, double radius,
                      OdArray<OdGePoint3d>& buffer);
    // A disc of radius h at the point.
    void drawDisc(const OdGePoint3d& center, double h);
    // The polygon as it is, drawn filled.
    void drawFilledPolygon(OdInt32 numPoints, const OdGePoint3d* points, const OdGeVector3d* pNormal,
                           const OdGeVector3d* pExtrusion);
    // The points as one filled polygon, then the buffer emptied.
    void sendShape(OdArray<OdGePoint3d>& points);
    bool fillDecision();
    bool meshNeedsSimplifying(const OdGiVertexData* pVertexData, bool bFilled, bool bEdges) const;

    bool m_enabled = true;
    LineDrawer* m_pLineDrawer = nullptr;
    ArcDrawer* m_pArcDrawer = nullptr;
    double m_dotsPerInch = 48.0;
    PlotStyleData m_plotStyle;
    double m_width = 0.0;
    bool m_adaptive = false;
    bool m_inCurve = false;
    bool m_curveClosed = false;
    OdArray<OdGePoint3d> m_pointsCopy;
    OdArray<OdGePoint3d> m_shapePoints;
    OdArray<OdGePoint3d> m_dashPoints;
    // The two sides and the turns of one curve outline.
    OdArray<OdGePoint3d> m_outlineLeft;
    OdArray<OdGePoint3d> m_outlineRight;
    OdArray<OdGePoint3d> m_turnPoints;
    // The lengths at the vertices of the polyline being dashed.
    OdArray<double> m_pathLengths;
    OdPsHatchPattern m_fillPatterns[kNumFills];
    OdPsPatternTables* m_pTables = nullptr;
    OdStaticRxObject<OdGiLinetypeApplierImpl> m_applier;
    // A work arc for joins, ends and discs.
    OdGeCircArc3d m_shapeArc;
};
