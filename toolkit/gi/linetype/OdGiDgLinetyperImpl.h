#pragma once
// OdGiDgLinetyperImpl: the linetyper node for compound linetypes. It is the plain
// linetyper with four changes: the linetype's drawable writes a compound
// description (DgLinetypeRecord) through OdGiDgLinetypeTraits, kept one per
// linetype id while the cache is on; the dash applier is the compound one; the
// node is itself the applier's DgSegTaker, turning strokes into thin polylines or
// wide outlines (OdGiDgLinetyperImplStrokes.cpp); and it owns an inner conveyor
// (entry -> transform, entry -> clipper -> transform) through which recorded
// symbols are replayed at stroke positions.
//
// Smooth primitives (circles, arcs, elliptic arcs, NURBS curves) are dashed
// without per-segment restarts; polygons too unless their traits ask for them.

#include "gi/clip/OdGiOrthoClipper.h"
#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/conveyor/OdGiXform.h"
#include "gi/linetype/DgLinetypeRecord.h"
#include "gi/linetype/OdGiDgLinetypeApplierImpl.h"
#include "gi/linetype/OdGiDgLinetypeTraits.h"
#include "gi/linetype/OdGiDgLinetyper.h"
#include "gi/linetype/OdGiLinetyperImpl.h"

#include <map>

class OdGiDgLinetyperImpl : public OdGiLinetyperImpl,
                            public OdGiDgLinetyper,
                            public OdGiDgLinetypeTraits,
                            public OdGiDgLinetypeApplierImpl::DgSegTaker {
public:
    // Flags that mark a linetype not to be dashed.
    static constexpr OdUInt32 kDgPassMask = 0x238000;

    // 255 when the applier's, the transform's or the clipper's class is not registered.
    OdGiDgLinetyperImpl();
    ~OdGiDgLinetyperImpl() override;

    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override;
    OdRxClass* rxClass() const override { return OdGiDgLinetyper::desc(); }

    // OdGiConveyorNode
    OdGiConveyorInput& input() override { return OdGiLinetyperImpl::input(); }
    OdGiConveyorOutput& output() override { return OdGiLinetyperImpl::output(); }

    // OdGiLinetyper
    void setDrawContext(OdGiConveyorContext* pDrawContext) override;
    void setDeviation(const OdGiDeviation* pDeviation) override;
    void setDeviation(const OdArray<double>& deviations) override;
    OdUInt32 setLinetype(OdDbStub* linetypeId, double scale = 1.0, double minPatternLength = 0.0) override;
    OdGiLinetypeTraits& linetypeTraits() override { return OdGiLinetyperImpl::linetypeTraits(); }
    void enable() override { OdGiLinetyperImpl::enable(); }
    bool isEnabled() const override { return OdGiLinetyperImpl::isEnabled(); }
    void disable() override { OdGiLinetyperImpl::disable(); }
    void setAnalyticArcs(bool on) override { OdGiLinetyperImpl::setAnalyticArcs(on); }
    bool analyticArcs() const override { return OdGiLinetyperImpl::analyticArcs(); }
    void setAnalyticCurves(bool on) override { OdGiLinetyperImpl::setAnalyticCurves(on); }
    bool analyticCurves() const override { return OdGiLinetyperImpl::analyticCurves(); }
    OdGiConveyorGeometry* inputGeometry() override { return OdGiLinetyperImpl::inputGeometry(); }
    void enableCache() override { OdGiLinetyperImpl::enableCache(); }
    void disableCache() override { OdGiLinetyperImpl::disableCache(); }
    bool isCacheEnabled() const override { return OdGiLinetyperImpl::isCacheEnabled(); }
    void clearCache() override;
    OdGiDgLinetypeTraits& dgLinetypeTraits() override { return *this; }

    // OdGiDgLinetypeTraits (patternLength and scale serve the plain traits too).
    void components(OdArray<DgComponent>& components) override { components = m_pCurrentRecord->components; }
    void setComponents(const OdArray<DgComponent>& components) override
    {
        m_pCurrentRecord->components = components;
    }
    double patternLength() override { return m_pCurrentRecord->patternLength; }
    void setPatternLength(double length) override { m_pCurrentRecord->patternLength = length; }
    double scale() const override { return m_linetypeScale; }
    void setScale(double scale) override { m_linetypeScale = scale; }

    // The segment taker (OdGiDgLinetyperImplStrokes.cpp).
    void addDot(double param) override { OdGiLinetyperImpl::addDot(param); }
    void addSegment(double, double) override {}
    void addShape(double, const OdGiLinetypeDash&) override {}
    bool isAborted() override { return OdGiLinetyperImpl::isAborted(); }
    void addStrokeDot(double param, const DgStroke* pStroke) override;
    void addStroke(double from, double to, const DgStroke* pStroke, const double* pEndClip,
                   const double* pStartOverride) override;
    // Places a recorded symbol on the stroke (OdGiDgLinetyperImplSymbols.cpp);
    // an entry that is null, or a symbol that drew nothing, places nothing.
    void addSymbol(double from, double to, const DgStroke* pStroke, bool stretched, const double* pEndClip,
                   const double* pStartOverride) override;
    void setCurve(const OdGeCurve3d* pCurve) override { m_pCurrentCurve = pCurve; }
    bool normal(OdGeVector3d& normal) override;
    void beginComponent() override;
    double viewScale(bool byRange) override;
    double strokePoints(const DgStroke& stroke) override;

    // Reads the modifiers of the entity about to be drawn.
    void refreshModifiers(const OdGiSubEntityTraits* pTraits) { m_modifiers.refresh(pTraits); }

    // Geometry that changes the applier's per-segment permission for the call.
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
    // Compound strokes carry their own widths: the polyline's are hidden from the
    // plain procedure, whose pattern then runs on across the vertices unless a
    // component restarts it (never when the polyline asks for a continuous pattern).
    void plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm = nullptr, OdUInt32 fromIndex = 0,
                   OdUInt32 numSegs = 0) override;

private:
    // The tests' fixture reads the current record, the cache, the modifiers and the symbol nodes.
    friend class DgLinetyperTest;

    // Lets the linetype's drawable write the current record; the state it reports.
    OdUInt32 loadRecord(OdDbStub* linetypeId);
    void updateDgTooShort(double minPatternLength);
    double modelToEyeScale() const;
    void setSegmentMarker(OdInt32 index);
    OdInt32 segmentIndexAt(double param) const;
    double lengthFromStart(double param) const;
    double lengthBetween(double from, double to) const;
    double taperWidth(double param) const;
    // The recorded symbol of an id; null when it opens nothing or its drawing
    // throws.
    OdGiDrawablePtr recordSymbol(OdDbStub* symbolId);
    // The bisector of the directions into and out of the vertex at param.
    OdGeVector3d vertexBisector(double param, const OdGeVector3d& fallback) const;

    // Stroke output (OdGiDgLinetyperImplStrokes.cpp).
    // A stroke's full widths at from and to; false when it is drawn thin.
    bool strokeWidths(const DgStroke& stroke, double from, double to, double& startWidth, double& endWidth,
                      bool& absolute) const;
    // The samples of a round cap of half width w at e (two corners for a square one, none for
    // the others); both: the cap joins two sides (a half turn), else one side to the curve.
    OdInt32 capSamples(int capMode, double w, const OdGePoint3d& e, bool both) const;
    void buildOutline(const DgStroke& stroke, double startWidth, double endWidth, bool absolute);
    void addCap(const OdGePoint3d& e, const OdGeVector3d& d, const OdGeVector3d& n, double w, bool atEnd,
                int capMode, bool leftBuilt, bool rightBuilt);
    void outputPieces(const OdGePoint3d* points, OdUInt32 count, bool filled, bool split, OdInt32 first,
                      OdInt32 last, double a, double b);
    void outputPiece(const OdGePoint3d* points, OdUInt32 count, bool filled);

    DgLinetypeRecord m_defaultRecord;
    std::map<OdDbStub*, DgLinetypeRecord> m_recordCache;
    DgLinetypeRecord* m_pCurrentRecord = &m_defaultRecord;
    DgModifierState m_modifiers;
    // The entries before the nodes, so that the nodes go first.
    OdGiConveyorEntryPoint m_unclippedEntry;
    OdGiConveyorEntryPoint m_clippedEntry;
    OdGiXformPtr m_pSymbolXform;
    OdGiOrthoClipperPtr m_pSymbolClipper;
    OdGiDgLinetypeApplierImpl* m_pDgApplier = nullptr;
    // Working arrays of the stroke output.
    OdArray<OdGePoint3d> m_strokePoints;
    OdArray<double> m_strokeParams;
    OdArray<OdGePoint3d> m_strokeOutline;
};
