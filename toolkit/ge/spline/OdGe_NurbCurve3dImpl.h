#pragma once

#include "ge/OdGeKnotArray.h"
#include "ge/spline/OdGeSplineEnt3dImpl.h"

struct SISLCurve;

// The 3D NURBS curve. Its shape is one owned SISL curve record (null when there is none) and is
// either defined directly (degree, knots, control points, optional weights) or interpolated on
// demand from fit data (cubic, through the fit points with optional end tangents). With fit
// data the record is only a cache: any change of the fit data drops it and the next operation
// that reads the curve builds it again, which is why reading operations may change the cached
// record, the knot cache and the flags that describe them.
//
// A definition given directly is stored clamped: its parameter range is
// [knot[degree], knot[number of control points]] and the end knots have full multiplicity.
// A definition with knots but no control points is kept as "knots only" (no record; degree and
// knots answer from what was given).
//
// Geometry errors go through OdGeContext::gErrorFunc: 4 empty parameter range, 5 argument
// outside the curve, 144 invalid definition or failed interpolation. Index errors throw
// OdError_InvalidIndex.
class OdGe_NurbCurve3dImpl : public OdGeSplineEnt3dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGe_NurbCurve3dImpl)

    // Knot parameterizations of the fit-data interpolation.
    enum KnotParameterization {
        kChord = 0,           // parameter steps are the distances between fit points
        kSqrtChord = 1,       // their square roots
        kUniform = 2,         // 1 per fit point
        kCustom = 15,         // the knots kept in the knot cache
        kNotDefinedKnotParam = 16   // no curve is built
    };

    // An empty curve of dimension 3.
    OdGe_NurbCurve3dImpl();
    explicit OdGe_NurbCurve3dImpl(int dimension);
    OdGe_NurbCurve3dImpl(const OdGe_NurbCurve3dImpl& source);
    // Runs the size checks and the definition setter (dropping no fit data: there is none).
    OdGe_NurbCurve3dImpl(int degree, const OdGeKnotArray& knots, const OdGePoint3dArray& controlPoints,
                         const OdGeDoubleArray& weights, bool isPeriodic);
    // A fit-data curve: the points (consecutive duplicates dropped), both tangents with their
    // defined flags, the knot parameterization and the fit tolerance.
    OdGe_NurbCurve3dImpl(int dimension, const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                         const OdGeVector3d& endTangent, bool startTangentDefined, bool endTangentDefined,
                         int knotParam, const OdGeTol& fitTol);
    // Copies everything (see assign).
    OdGe_NurbCurve3dImpl& operator=(const OdGe_NurbCurve3dImpl& source);
    ~OdGe_NurbCurve3dImpl() override;

    // Copies the dimension, an independent copy of the record, the knot cache and the
    // knots-only state; with allParts also the fit data, the periodic flag, the interval, the
    // knot parameterization and the aux flag.
    void assign(const OdGe_NurbCurve3dImpl& source, bool allParts);

    // Entity and curve operations.
    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3dImpl* copy() const override;
    bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const override;
    OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& xfm) override;

    using OdGeCurve3dImpl::appendSamplePoints;
    using OdGeCurve3dImpl::isOn;
    using OdGeCurve3dImpl::length;
    using OdGeCurve3dImpl::orthoBoundBlock;
    using OdGeCurve3dImpl::setInterval;

    void getInterval(OdGeInterval& range, OdGePoint3d& startPoint, OdGePoint3d& endPoint) const override;
    void getInterval(OdGeInterval& range) const override;
    OdGeCurve3dImpl& reverseParam() override;
    // False for an interval not bounded on both sides, and (unless the curve is closed) for one
    // reaching outside the curve's range.
    bool setInterval(const OdGeInterval& range) override;
    // The box of the samples of the whole curve.
    OdGeBoundBlock3dImpl orthoBoundBlock() const override;
    // Strictly inside the range shrunk by tol.equalPoint at both ends.
    bool isOn(double param, const OdGeTol& tol = OdGeContext::gTol) const override;
    double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isPlanar(OdGePlaneImpl& plane, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isLinear(OdGeLine3dImpl& line, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isPeriodic(double& period) const override;
    // Length of the part between the parameters; tol is at least 1e-6.
    double length(double fromParam, double toParam, double tol = OdGeContext::gTol.equalPoint()) const override;
    // A curve whose control points coincide gives a new position (owned by the caller) at
    // them. pConvertedEntity must be null on entry. A curve without control points counts
    // as degenerate and gives no entity.
    bool isDegenerate(OdGeEntity3dImpl*& pConvertedEntity, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isDegenerate(OdGe::EntityId& degenerateType, const OdGeTol& tol = OdGeContext::gTol) const override;
    // New NURBS curves owned by the caller, either of which may be null; both null without a
    // curve or for a parameter outside the range (error 5).
    void getSplitCurves(double param, OdGeCurve3dImpl*& piece1, OdGeCurve3dImpl*& piece2) const override;
    bool hasStartPoint(OdGePoint3d& startPoint) const override;
    bool hasEndPoint(OdGePoint3d& endPoint) const override;
    OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
    OdGePoint3d evalPoint(double param) const override;
    void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& pointArray,
                            OdGeDoubleArray* pParamArray = nullptr) const override;

    // Spline operations.
    bool isRational() const override;
    int degree() const override;
    int order() const override;
    int numKnots() const override;
    const OdGeKnotArray& knots() const override;
    int numControlPoints() const override;
    double startParam() const override;
    double endParam() const override;
    OdGePoint3d startPoint() const override;
    OdGePoint3d endPoint() const override;
    bool hasFitData() const override;
    double knotAt(int index) const override;
    OdGeSplineEnt3dImpl& setKnotAt(int index, double val) override;
    OdGePoint3d controlPointAt(int index) const override;
    OdGeSplineEnt3dImpl& setControlPointAt(int index, const OdGePoint3d& point) override;

    // NURBS operations: fit data.
    virtual int numFitPoints() const;
    virtual bool getFitKnotParameterization(int& knotParam) const;
    virtual bool getFitPointAt(int index, OdGePoint3d& point) const;
    virtual bool getFitTolerance(OdGeTol& fitTolerance) const;
    virtual bool getFitTangents(OdGeVector3d& startTangent, OdGeVector3d& endTangent, bool& startTangentDefined,
                                bool& endTangentDefined) const;
    virtual bool getFitTangents(OdGeVector3d& startTangent, OdGeVector3d& endTangent) const;
    virtual bool getFitData(OdGePoint3dArray& fitPoints, OdGeTol& fitTolerance, bool& tangentsExist,
                            OdGeVector3d& startTangent, OdGeVector3d& endTangent, int& knotParam) const;
    virtual bool getFitData(OdGePoint3dArray& fitPoints, OdGeTol& fitTolerance, bool& tangentsExist,
                            OdGeVector3d& startTangent, OdGeVector3d& endTangent) const;

    // NURBS operations: the definition.
    virtual void getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotArray& knots,
                                   OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights) const;
    virtual int numWeights() const;
    virtual double weightAt(int index) const;
    virtual bool auxFlag() const;
    virtual bool getParamsOfC1Discontinuity(OdGeDoubleArray& params, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool getParamsOfG1Discontinuity(OdGeDoubleArray& params, const OdGeTol& tol = OdGeContext::gTol) const;

    virtual bool setFitPointAt(int index, const OdGePoint3d& point);
    virtual bool addFitPointAt(int index, const OdGePoint3d& point);
    // Inserts the point and its weight and the knot, keeping the degree.
    virtual bool addControlPointAt(double newKnot, const OdGePoint3d& point, double weight = 1.0);
    virtual bool deleteControlPointAt(int index);
    virtual bool deleteFitPointAt(int index);
    virtual bool setFitTolerance(const OdGeTol& fitTol = OdGeContext::gTol);
    virtual bool setFitKnotParameterization(int knotParam);
    virtual bool setFitTangents(const OdGeVector3d& startTangent, const OdGeVector3d& endTangent,
                                bool startTangentDefined, bool endTangentDefined);
    virtual bool setFitTangents(const OdGeVector3d& startTangent, const OdGeVector3d& endTangent);
    virtual OdGe_NurbCurve3dImpl& setFitData(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                                             const OdGeVector3d& endTangent, int knotParam,
                                             const OdGeTol& fitTol = OdGeContext::gTol);
    // The degree is not used: the interpolation is always cubic.
    virtual OdGe_NurbCurve3dImpl& setFitData(int degree, const OdGePoint3dArray& fitPoints,
                                             const OdGeTol& fitTol = OdGeContext::gTol);
    // Custom knots (points + 6 of them, else error 5).
    virtual OdGe_NurbCurve3dImpl& setFitData(const OdGeKnotArray& fitKnots, const OdGePoint3dArray& fitPoints,
                                             const OdGeVector3d& startTangent, const OdGeVector3d& endTangent,
                                             const OdGeTol& fitTol, bool isPeriodic);
    // Keeps the interpolated curve as a plain definition; false without fit data.
    virtual bool purgeFitData();
    // Inserts the knot unless the knot vector already has it.
    virtual OdGe_NurbCurve3dImpl& addKnot(double newKnot);
    virtual OdGe_NurbCurve3dImpl& insertKnot(double newKnot);
    // Makes the curve rational (weights of 1) first when it is not.
    virtual OdGe_NurbCurve3dImpl& setWeightAt(int index, double weight);
    virtual OdGe_NurbCurve3dImpl& setAuxFlag(bool flag);
    virtual OdGe_NurbCurve3dImpl& joinWith(const OdGe_NurbCurve3dImpl& curve);
    virtual OdGe_NurbCurve3dImpl& hardTrimByParams(double newStartParam, double newEndParam);
    // Every weight becomes the given one.
    virtual OdGe_NurbCurve3dImpl& makeRational(double weight = 1.0);
    virtual OdGe_NurbCurve3dImpl& makeClosed();
    virtual OdGe_NurbCurve3dImpl& makePeriodic();
    virtual OdGe_NurbCurve3dImpl& makeNonPeriodic();
    virtual OdGe_NurbCurve3dImpl& makeOpen();
    virtual OdGe_NurbCurve3dImpl& elevateDegree(int plusDegree);

    // The definition setter. Knots may be one per control point (ends repeated to full
    // multiplicity), control points + 1 for a periodic curve (the knot spacing continues
    // around) or control points + degree + 1. Decreasing knots report error 144 and are kept;
    // a knot count that fits none of the forms, or too few control points for the degree,
    // reports error 144 and leaves no curve. Weights, when given, make the curve rational.
    OdGe_NurbCurve3dImpl& set(int degree, const OdGeKnotArray& knots, const OdGePoint3dArray& controlPoints,
                              const OdGeDoubleArray& weights, bool isPeriodic, bool dropFitData);
    // The array sizes a definition must have: weights (when any) as many as the knots minus
    // degree + 1, or as the knots, or (periodic) the knots minus 1, and as many as the control
    // points. False after reporting error 144.
    static bool checkDefinitionSizes(int degree, int numKnots, int numControlPoints, int numWeights, bool isPeriodic);

    // The SISL curve's parameter range; 0 and 0 without a curve.
    void getSislRange(double& start, double& end) const;
    // The periodic flag, or the record's own closed test within tol.equalPoint.
    bool isClosedWithin(const OdGeTol& tol) const;

private:
    // What getDefinitionData gives, as one value for the operations that edit the definition.
    struct Definition {
        int degree = 0;
        bool rational = false;
        bool periodic = false;
        OdGeKnotArray knots;
        OdGePoint3dArray controlPoints;
        OdGeDoubleArray weights;
    };
    Definition definition() const;
    // set() (dropping the fit data) when checkDefinitionSizes accepts the definition.
    void setCheckedDefinition(const Definition& def, bool isPeriodic);

    // Builds the curve from the fit data when there is none (the cache is not part of the
    // value, so const operations may fill it).
    void buildOnDemand() const;
    void buildFromFitData();
    // Frees the record (keeping the knots for custom knots); periodic and knots only become
    // false.
    void dropCurve();
    void freeCurve();
    // Takes ownership of pCurve in place of the current record.
    void replaceCurve(SISLCurve* pCurve);
    // The common part of the fit-data setters.
    void setFitPointsAndTangents(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                                 const OdGeVector3d& endTangent, const OdGeTol& fitTol);
    // The parameter brought into the range (wrapped around on a closed curve, else clamped); NaN
    // reports error 5 and gives the start.
    double normalizeParam(double param) const;
    // Relaxes the interpolation so that it passes within the fit tolerance of each fit point.
    void relaxToFitTolerance(const OdGeKnotArray& params);
    // The piece before param becomes this curve's record (clamping the end).
    void takeSplitPiece(double param);
    // Cuts the curve at rangeStart, keeping the part after it, with the knots kept in place.
    void clampStart(double rangeStart);

    SISLCurve* m_pCurve;
    int m_dimension;
    OdGeInterval m_interval;
    mutable OdGeKnotArray m_knots;
    OdGePoint3dArray m_fitPoints;
    OdGeVector3d m_startTangent;
    OdGeVector3d m_endTangent;
    OdGeTol m_fitTol;
    bool m_periodic;
    bool m_startTangentDefined;
    bool m_endTangentDefined;
    int m_knotParam;
    bool m_auxFlag;
    bool m_knotsOnly;
    int m_knotsOnlyDegree;
};
