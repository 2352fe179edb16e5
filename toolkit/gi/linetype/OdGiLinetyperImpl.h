#pragma once
// OdGiLinetyperImpl: the linetyper node. Its own geometry is a geometry
// simplifier: curves that reach it are laid with the dash applier, whose reports
// come back to the node's segment taker and leave for the destination as
// primitives of the curve's kind (OdGiLinetyperImplOutput.cpp); whatever no
// linetype affects goes straight on. A linetype writes its pattern into the node
// through OdGiLinetypeTraits, and the style of its embedded elements through
// OdGiTextStyleTraits.
//
// The 3D polylines the node builds are parameterised by length from their first
// vertex; the node keeps their vertices and the length at each, so that finding
// where a parameter falls costs a binary search, not a walk from the start.

#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeLineSeg3d.h"
#include "gi/conveyor/OdGiConveyorNodeImpl.h"
#include "gi/linetype/LinetypeWidthEvaluator.h"
#include "gi/linetype/OdGiLinetype.h"
#include "gi/linetype/OdGiLinetypeApplier.h"
#include "gi/linetype/OdGiLinetyper.h"
#include "gi/simplifier/OdGiPassingSimplifier.h"
#include "runtime/OdGiDrawableTraits.h"
#include "runtime/OdGiTextStyleData.h"

#include <map>
#include <memory>
#include <vector>

class OdGeCurve3d;

class OdGiLinetyperImpl : public OdGiConveyorNodeImpl<OdGiLinetyperImpl, OdGiLinetyper>,
                          public OdGiPassingSimplifier,
                          public OdGiLinetypeTraits,
                          public OdGiTextStyleTraits,
                          public OdGiLinetypeApplier::SegTaker {
public:
    // What the cache keeps of one linetype.
    struct LinetypeCacheEntry {
        OdUInt32 stateFlags = 0;
        double scaleRatio = 1.0;
        OdGiLinetype sourceLinetype;
        OdGiLinetype appliedLinetype;
    };

    // Creates the applier through its class (255 when it is not registered).
    OdGiLinetyperImpl();
    ~OdGiLinetyperImpl() override;

    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override;
    OdRxClass* rxClass() const override { return OdGiLinetyper::desc(); }

    // OdGiLinetyper
    void setDrawContext(OdGiConveyorContext* pDrawContext) override;
    void setDeviation(const OdGiDeviation* pDeviation) override { OdGiGeometrySimplifier::setDeviation(pDeviation); }
    void setDeviation(const OdArray<double>& deviations) override
    {
        OdGiGeometrySimplifier::setDeviation(deviations);
    }
    OdUInt32 setLinetype(OdDbStub* linetypeId, double scale, double minPatternLength) override;
    OdGiLinetypeTraits& linetypeTraits() override { return *this; }
    void enable() override;
    bool isEnabled() const override { return !(m_stateFlags & kDisabled); }
    void disable() override;
    void setAnalyticArcs(bool on) override { m_analyticArcs = on; }
    bool analyticArcs() const override { return m_analyticArcs; }
    void setAnalyticCurves(bool on) override { m_analyticCurves = on; }
    bool analyticCurves() const override { return m_analyticCurves; }
    OdGiConveyorGeometry* inputGeometry() override;
    void enableCache() override;
    void disableCache() override;
    bool isCacheEnabled() const override { return (m_stateFlags & kCacheOn) != 0; }
    void clearCache() override;
    // Stores the destination without rerouting the sources.
    virtual void setDestGeometryOnly(OdGiConveyorGeometry* pDestGeometry) { assignDestGeometry(pDestGeometry); }

    // OdGiLinetypeTraits
    double patternLength() override { return m_linetype.patternLength(); }
    void dashes(OdArray<OdGiLinetypeDash>& dashes) override { dashes = m_linetype.dashes; }
    double scale() const override { return m_linetypeScale; }
    void setDashes(const OdArray<OdGiLinetypeDash>& dashes) override;
    void setScale(double scale) override { m_linetypeScale = scale; }
    void setPatternLength(double length) override;

    // OdGiTextStyleTraits
    void textStyle(OdGiTextStyleData& style) const override { style = m_textStyle; }
    void setTextStyle(const OdGiTextStyleData& style) override { m_textStyle = style; }

    // The segment taker (OdGiLinetyperImplOutput.cpp).
    void addDot(double param) override;
    void addSegment(double fromParam, double toParam) override;
    void addShape(double param, const OdGiLinetypeDash& element) override;
    bool isAborted() override;

    // Lays the pattern along the curve with the node as taker (what every curve
    // procedure does once it has set the normal and extrusion).
    bool applyTo(const OdGeCurve3d& curve, int fitMode);
    // The curve the taker's reports refer to, for reports made outside applyTo.
    void setCurrentCurve(const OdGeCurve3d* pCurve) { m_pCurrentCurve = pCurve; }
    void setElementNormal(const OdGeVector3d* pNormal) { setNormal(pNormal); }
    // Widths of the current segment for lightweight polylines; noWidth draws thin.
    void setWidthState(double startWidth, double endWidth, bool noWidth, bool uniformWidths,
                       const LinetypeWidthEvaluatorPtr& pEvaluator);

    // Conveyor geometry.
    using OdGiGeometrySimplifier::rayProc;
    using OdGiGeometrySimplifier::xlineProc;
    void polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                      const OdGeVector3d* pExtrusion, OdInt32 baseSubEntMarker) override;
    void polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                     const OdGeVector3d* pExtrusion) override;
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
    void meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList, const OdGiEdgeData* pEdgeData,
                  const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData) override;
    void shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                   const OdInt32* faceList, const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                   const OdGiVertexData* pVertexData) override;
    void xlineProc(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void rayProc(const OdGePoint3d& base, const OdGePoint3d& through) override;
    void textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, const OdChar* msg,
                  OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle,
                  const OdGeVector3d* pExtrusion) override;
    void textProcEx(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, const OdChar* msg,
                    OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion,
                    const OdGeExtents3d* pTextBoxes) override;
    void shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, OdInt32 shapeNumber,
                   const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion) override;
    void xlineProc(const OdGePoint3d& base, const OdGeVector3d& direction) override;
    void rayProc(const OdGePoint3d& base, const OdGeVector3d& direction) override;
    bool boundedBlockProc(OdUInt32 code, const OdGePoint3d& point, const OdGeBoundBlock3d* pBlock) override;

    // Lightweight polylines (OdGiLinetyperImplPline.cpp).
    void plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm = nullptr, OdUInt32 fromIndex = 0,
                   OdUInt32 numSegs = 0) override;

    // Each point pair becomes a two-point polyline of the node's own procedure.
    void polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList) override;

protected:
    OdGiConveyorGeometry& sourcesTarget() override;

    // The tests' fixture reads the state, the fit mode and the applier.
    friend class LinetyperTest;

protected:
    bool isPassingThrough() const { return (m_stateFlags & (kPassMask | kDisabled)) != 0; }
    void reroute() { retargetSources(sourcesTarget()); }
    OdGiConveyorContext* context() const { return OdGiConveyorNodeImpl::drawContext(); }
    OdGiConveyorGeometry& dest() const { return destGeometry(); }
    OdGiConveyorGeometry& passTarget() const override { return dest(); }
    // Opens the linetype and lets it write its pattern; the state it reports.
    OdUInt32 readLinetype(OdDbStub* linetypeId);
    void updateTooShort(double minPatternLength);

    // Dashes a polyline of n > 2 points (or a closed outline) as a 3D polyline.
    void dashPolyline(OdInt32 numPoints, const OdGePoint3d* points, const OdGeVector3d* pNormal, int fitMode);
    void setNormal(const OdGeVector3d* pNormal);
    int curveFitMode(bool bClosedKind) const;
    void drawFillPass(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                      const OdGeVector3d* pExtrusion);
    void endPoints(OdInt32 numPoints, const OdGePoint3d* points);

    // The three ways of a lightweight polyline (OdGiLinetyperImplPline.cpp): one
    // exact curve, one sampled curve, a curve per segment.
    void plineContinuousExact(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm,
                              const std::vector<OdUInt32>& order);
    void plineContinuousSampled(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm,
                                const std::vector<OdUInt32>& order, bool markers, bool hasConstantWidth);
    void plinePerSegment(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm, bool exact, OdUInt32 first,
                         OdUInt32 end, bool markers, bool announce, bool hasConstantWidth);
    // Dashes one segment; one that takes no pattern gets a dot at each end.
    void plineLineSegment(const OdGeLineSeg3d& segment);

    // Output of the segment taker (OdGiLinetyperImplOutput.cpp).
    void dotOn(const OdGeCurve3d& curve, double param);
    void segmentOn(const OdGeCurve3d& curve, double from, double to);
    void polylinePiece(const OdGeCurve3d& curve, double from, double to);
    void compositePiece(const OdGeCurve3d& curve, double from, double to);
    void markSegment(int index);
    void buildWideOutline(OdUInt32 count, const OdGePoint3d* points, const double* params,
                          OdArray<OdGePoint3d>& outline) const;
    bool loadElementStyle(OdDbStub* styleId);
    // The point and segment of a parameter of the node's current polyline.
    OdUInt32 polylineSegmentAt(double param) const;
    OdGePoint3d polylinePointAt(double param, OdUInt32 segment) const;
    bool currentIsNodePolyline() const;

    OdGiLinetype m_linetype;
    OdDbStub* m_cachedLinetypeId = nullptr;
    double m_requestedScale = 1.0;
    double m_linetypeScale = 1.0;
    OdGiTextStyleData m_textStyle;
    OdGiTextStyleData m_elementStyle;
    OdDbStub* m_loadedStyleId = nullptr;
    bool m_styleLoaded = false;
    const OdGeVector3d* m_pCurrentExtrusion = nullptr;
    bool m_hasNoNormal = true;
    OdGeVector3d m_elementNormal{0.0, 0.0, 0.0};
    OdArray<OdGePoint3d> m_pointBuffer;
    OdArray<double> m_paramBuffer;
    OdArray<OdGePoint3d> m_outlineBuffer;
    // The placement frame of embedded elements on the last polyline segment.
    OdGeVector3d m_frameDirection, m_frameSide, m_frameNormal;
    OdInt32 m_frameSegment = -1;
    OdUInt32 m_stateFlags = kContinuous;
    bool m_analyticArcs = false;
    bool m_analyticCurves = false;
    int m_fitMode = 2;
    bool m_keepNormal = false;
    OdGiLinetypeApplierPtr m_pApplier;
    const OdGeCurve3d* m_pCurrentCurve = nullptr;
    // The curve a caching curve in m_pCurrentCurve stands for (null otherwise).
    const OdGeCurve3d* m_pCachedSource = nullptr;
    double m_startWidth = 0.0;
    double m_endWidth = 0.0;
    bool m_noWidth = true;
    bool m_uniformWidths = false;
    LinetypeWidthEvaluatorPtr m_pWidthEvaluator;
    std::map<OdDbStub*, LinetypeCacheEntry> m_linetypeCache;
    std::unique_ptr<OdGeLineSeg3d> m_pLineSegmentCurve;
    // The vertices of the node's current 3D polyline and the length at each.
    const OdGeCurve3d* m_pNodePolyline = nullptr;
    OdArray<OdGePoint3d> m_polylinePoints;
    OdArray<double> m_polylineLengths;
    // The segment the last lookup found.
    mutable OdUInt32 m_polylineCursor = 0;
};
