#pragma once
// OdGiDgLinetypeApplierImpl: the dash applier of compound linetypes. For each
// component of the node's current record it decides how the pattern fits the
// curve (fit kind, repetitions, stretch, phase, equal end pieces), offsets the
// curve when the component asks, walks the strokes converting lengths to curve
// parameters, and reports every stroke, dot and symbol to a DgSegTaker, which
// draws. Like the plain applier it works only in the curve's parameter space; the
// plain applier's own pattern stays empty, and its setLinetype calls do nothing.
//
// Figures that are not finite, and plans past 50000 repetitions, are not laid:
// the component is drawn as one stroke of its first dash over the whole curve.
// So is a component whose strokes would take the points all the curve's
// components have left (kMaxPointsPerCurve, counted as the taker draws each
// stroke): what one curve costs is bounded as a whole, whatever the number of
// components and per-segment passes. A walk that makes no progress over a whole
// pass over the strokes stops.

#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "gi/linetype/DgLinetypeRecord.h"
#include "gi/linetype/OdGiLinetypeApplierImpl.h"

#include <memory>

class OdGeCurve3d;
class OdGeCompositeCurve3d;
class OdGePolyline3d;

class OdGiDgLinetypeApplierImpl : public OdGiLinetypeApplierImpl {
public:
    // What the compound applier reports to; the compound linetyper implements it.
    class DgSegTaker : public OdGiLinetypeApplier::SegTaker {
    public:
        virtual void addStrokeDot(double param, const DgStroke* pStroke) = 0;
        // endClip: where the curve ends inside the stroke; startOverride: where the
        // curve starts inside it (the stroke was moved back by a phase).
        virtual void addStroke(double from, double to, const DgStroke* pStroke, const double* pEndClip,
                               const double* pStartOverride) = 0;
        virtual void addSymbol(double from, double to, const DgStroke* pStroke, bool stretched,
                               const double* pEndClip, const double* pStartOverride) = 0;
        // The curve later reports refer to.
        virtual void setCurve(const OdGeCurve3d* pCurve) = 0;
        // The element's normal; false when it has none.
        virtual bool normal(OdGeVector3d& normal) = 0;
        virtual void beginComponent() = 0;
        virtual double viewScale(bool byRange) = 0;
        // The points one stroke of this kind is drawn with on the current curve, its samples
        // along the curve aside (two ends for a thin stroke; a wide one's corners and caps).
        virtual double strokePoints(const DgStroke& stroke) = 0;

    protected:
        DgSegTaker() = default;
        DgSegTaker(const DgSegTaker&) = default;
        DgSegTaker& operator=(const DgSegTaker&) = default;
        ~DgSegTaker() = default;
    };

    enum Flags : OdUInt16 {
        kByRepetitions = 0x1,
        kSegmentMarkers = 0x2,
        kPerSegmentAllowed = 0x4,
        kPerSegmentPass = 0x8,
        kPhasePending = 0x10,
        kEqualEnds = 0x20,
        kToCurveEnd = 0x40,
    };

    OdGiDgLinetypeApplierImpl() = default;
    ~OdGiDgLinetypeApplierImpl() override;

    // The node's members the applier reads; set once by the node.
    void attach(DgSegTaker* pTaker, OdGiSubEntityTraits* const* pTraitsLocation, DgModifierState* pModifiers)
    {
        m_pTaker = pTaker;
        m_pTraitsLocation = pTraitsLocation;
        m_pNodeModifiers = pModifiers;
    }
    void setRecord(const DgLinetypeRecord* pRecord, double linetypeScale)
    {
        m_pRecord = pRecord;
        m_linetypeScale = linetypeScale;
    }
    const DgLinetypeRecord* record() const { return m_pRecord; }

    void setLinetype(const OdGiLinetype&, double) override {}
    void getLinetype(OdGiLinetype&) const override {}
    void setLinetypeExact(const OdGiLinetype&, double) override {}
    // Lays every component of the record; the taker and fit mode given are not
    // used. False when a component failed or the taker asked to stop.
    bool apply(const OdGeCurve3d* pCurve, SegTaker* pTaker, int fitMode) override;

    OdUInt16 flags() const { return m_flags; }
    void setFlags(OdUInt16 flags) { m_flags = flags; }
    OdInt32 markerBase() const { return m_markerBase; }
    // The points the strokes laid on one curve may take, all components and passes together.
    static constexpr double kMaxPointsPerCurve = 100000.0;
    // Curves are sampled this finely when no deviation is set: a thousandth of a unit, a chord
    // error, not a tolerance of equality.
    static constexpr double kDefaultSampleDeviation = 1e-3;
    // The deviation curves are sampled with: the one set, or the default when none is.
    double sampleDeviation() const { return m_deviation > 0.0 ? m_deviation : kDefaultSampleDeviation; }
    int fitKind() const { return m_fitKind; }
    OdInt32 repetitions() const { return m_repetitions; }
    double stretchFactor() const { return m_stretchFactor; }

    // The parameter whose point lies at straight distance len from the point at from.
    double chordParam(const OdGeCurve3d& curve, double from, double len) const;

    // A polyline's vertices and the running length at the end of each segment, taken once for
    // a walk of many straight strokes.
    struct PolylineChords {
        void set(const OdGePolyline3d& polyline);
        OdArray<OdGePoint3d> vertices;
        OdArray<double> ends;
    };
    // As above; pChords, when given, holds the polyline's figures.
    double chordParam(const OdGeCurve3d& curve, double from, double len, const PolylineChords* pChords) const;

    // Offsets the points by d to the left about the normal, mitring inner vertices.
    static void offsetPolyline(const OdGePoint3d* points, OdUInt32 count, const OdGeVector3d& normal, double d,
                               OdArray<OdGePoint3d>& out);
    // The left normal of a segment direction about the normal.
    static OdGeVector3d leftNormal(const OdGeVector3d& direction, const OdGeVector3d& normal);
    // The offset of a vertex between segments of left normals n1 and n2 (incoming direction d1).
    static OdGeVector3d mitreVector(const OdGeVector3d& d1, const OdGeVector3d& n1, const OdGeVector3d& n2,
                                    const OdGeVector3d& normal);

private:
    bool applyComponent(const DgComponent& component);
    bool perSegmentPass(const DgComponent& component);
    void fitKindOf(const DgComponent& component, double& phase, bool& phaseFromModifiers);
    // Plans the component: false when it cannot be laid (solid set when it is to be
    // drawn as one stroke instead).
    bool planComponent(const DgComponent& component, bool& solid);
    // Takes the points the planned component's strokes are drawn with from what the curve has
    // left; false, taking nothing, when they do not fit.
    bool takePoints(const DgComponent& component);
    // Lays the strokes; false when the taker aborts or a pending phase cannot be used up.
    bool layStrokes(const DgComponent& component);
    // The length of one pass of the strokes as they are laid (stretch included).
    double passLength(const DgComponent& component) const;
    // A pending phase of one or more whole passes moves rep on by as many passes
    // (to reps when it covers them all) and keeps only the rest of the phase.
    void skipWholePeriods(const DgComponent& component, OdInt32& rep, OdInt32 reps);
    bool placePointSymbols(const DgComponent& component);
    // A new offset of the curve, or null when the curve kind has none.
    std::shared_ptr<OdGeCurve3d> offsetCurve(const OdGeCurve3d& curve, double distance);
    std::shared_ptr<OdGeCurve3d> offsetComposite(const OdGeCompositeCurve3d& composite, double distance,
                                                 const OdGeVector3d& normal);
    double strokeLength(const DgStroke& stroke) const;
    double componentScale(const DgComponent& component) const;
    // True for the curve kinds whose parameter at a length is found by sampling the curve from
    // the datum on.
    static bool lengthWalkSamples(const OdGeCurve3d& curve);
    // The parameter len further along from from; pLengths, when given, is the curve sampled
    // once, which answers in place of the curve up to its end (before its start the way goes at
    // the curve's mean parameter speed).
    double advance(const OdGeCurve3d& curve, const OdGeCurve3d* pLengths, const PolylineChords* pChords,
                   double from, double len, bool straight) const;
    double stepBack(const OdGeCurve3d& curve, double from, double len) const;
    bool modifiersActive() const { return m_pNodeModifiers && m_pNodeModifiers->active(); }
    OdGiSubEntityTraits* traits() const { return m_pTraitsLocation ? *m_pTraitsLocation : nullptr; }

    const DgLinetypeRecord* m_pRecord = nullptr;
    DgSegTaker* m_pTaker = nullptr;
    OdGiSubEntityTraits* const* m_pTraitsLocation = nullptr;
    DgModifierState* m_pNodeModifiers = nullptr;
    int m_fitKind = 0;
    OdInt32 m_markerBase = 1;
    OdUInt16 m_flags = kPerSegmentAllowed;
    OdInt32 m_stretchCount = 0;
    double m_stretchFactor = -1.0;
    OdInt32 m_firstPointSymbol = -1;
    double m_phaseLength = 0.0;
    double m_pointsLeft = kMaxPointsPerCurve;
    // The plan's own figures.
    bool m_straight = false;
    double m_curveLength = 0.0;
};
typedef OdSmartPtr<OdGiDgLinetypeApplierImpl> OdGiDgLinetypeApplierImplPtr;
