// NURBS curves: definitions (degree, knots, control points, weights, periodic) and fit data
// (points, tangents, parameterization, tolerance), then evaluation, length, copies, splits,
// trims and the edits that go back to SISL. Half the runs use a handler that returns, so that
// every step after a reported error runs as well.
#include "FuzzInput.h"

#include "ge/OdGeContext.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"
#include "ge/curves3d/OdGeBoundBlock3dImpl.h"
#include "ge/spline/OdGe_NurbCurve3dImpl.h"
#include "runtime/OdError.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kCoarsestSampleEps = 0.125;
constexpr double kBoundBlockSize = 1.0 / 16;

// Mostly small values on a grid of eighths (so that knots repeat and points coincide), now and
// then any double at all.
double takeValue(FuzzInput& in)
{
    const uint8_t b = in.take<uint8_t>();
    if (b >= 0xF0)
        return in.take<double>();
    return (int(b) - 120) / 8.0;
}

OdGePoint3d takePoint(FuzzInput& in)
{
    const double x = takeValue(in);
    const double y = takeValue(in);
    const double z = in.takeBool() ? takeValue(in) : 0.0;
    return OdGePoint3d(x, y, z);
}

std::unique_ptr<OdGe_NurbCurve3dImpl> defined(FuzzInput& in)
{
    const int degree = int(in.takeBelow(8));
    const int numPoints = int(in.takeBelow(24));
    // The knot count of the forms the setter knows, or any other.
    const int forms[] = {numPoints + degree + 1, numPoints, numPoints + 1, int(in.takeBelow(40))};
    const int numKnots = forms[in.takeBelow(4)];
    std::vector<double> knotValues;
    double knot = takeValue(in);
    for (int i = 0; i < numKnots; ++i) {
        knotValues.push_back(knot);
        // Mostly increasing, so that definitions get past the knot checks.
        if (in.take<uint8_t>() < 0xE0)
            knot += std::fabs(takeValue(in));
        else
            knot = takeValue(in);
    }
    OdGeKnotArray knots(1e-9);
    knots.set(numKnots, knotValues.data(), 1e-9);
    OdGePoint3dArray points;
    for (int i = 0; i < numPoints; ++i)
        points.append(takePoint(in));
    OdGeDoubleArray weights;
    if (in.takeBool()) {
        const int numWeights = in.takeBool() ? numPoints : int(in.takeBelow(30));
        for (int i = 0; i < numWeights; ++i)
            weights.append(takeValue(in));
    }
    const bool periodic = in.takeBool();
    if (in.takeBool())
        return std::make_unique<OdGe_NurbCurve3dImpl>(degree, knots, points, weights, periodic);
    auto curve = std::make_unique<OdGe_NurbCurve3dImpl>();
    curve->set(degree, knots, points, weights, periodic, true);
    return curve;
}

std::unique_ptr<OdGe_NurbCurve3dImpl> fitted(FuzzInput& in)
{
    const int numPoints = int(in.takeBelow(16));
    OdGePoint3dArray points;
    for (int i = 0; i < numPoints; ++i)
        points.append(takePoint(in));
    const OdGeVector3d start = takePoint(in).asVector();
    const OdGeVector3d end = takePoint(in).asVector();
    const int params[] = {OdGe_NurbCurve3dImpl::kChord, OdGe_NurbCurve3dImpl::kSqrtChord,
                          OdGe_NurbCurve3dImpl::kUniform, OdGe_NurbCurve3dImpl::kCustom,
                          OdGe_NurbCurve3dImpl::kNotDefinedKnotParam};
    const int knotParam = params[in.takeBelow(5)];
    const double tol = in.takeBool() ? std::fabs(takeValue(in)) : kOdGeDefaultTol;
    auto curve = std::make_unique<OdGe_NurbCurve3dImpl>(3, points, start, end, in.takeBool(), in.takeBool(),
                                                       knotParam, OdGeTol(tol, tol));
    if (in.takeBool() && numPoints > 0) {
        // Custom knots: the points plus six, or any count.
        const int numKnots = in.takeBool() ? numPoints + 6 : int(in.takeBelow(24));
        std::vector<double> values;
        double knot = 0.0;
        for (int i = 0; i < numKnots; ++i) {
            values.push_back(knot);
            knot += std::fabs(takeValue(in));
        }
        OdGeKnotArray knots(1e-9);
        knots.set(numKnots, values.data(), 1e-9);
        curve->setFitData(knots, points, start, end, OdGeTol(tol, tol), in.takeBool());
    }
    return curve;
}

// A parameter near the curve's range, or any double.
double takeParam(FuzzInput& in, const OdGe_NurbCurve3dImpl& curve)
{
    double start = 0.0;
    double end = 0.0;
    curve.getSislRange(start, end);
    const uint8_t b = in.take<uint8_t>();
    if (b >= 0xF0)
        return in.take<double>();
    return start + (end - start) * (int(b) - 16) / 200.0;
}

// The diagonal of the control points' box, or 0 without points.
double hullSize(const OdGe_NurbCurve3dImpl& curve)
{
    const int n = curve.numControlPoints();
    if (n == 0)
        return 0.0;
    OdGeBoundBlock3dImpl hull(curve.controlPointAt(0), curve.controlPointAt(0));
    for (int i = 1; i < n; ++i)
        hull.extend(curve.controlPointAt(i));
    return hull.minPoint().distanceTo(hull.maxPoint());
}

// The bound block samples to a millionth of a unit, so a curve some units long takes tens of
// thousands of points, and the harness a few hundred inputs a second. The block is taken of a
// copy scaled to a sixteenth of a unit instead: the same sampling at a cost that keeps the
// harness fast.
void boundBlockAtUnitSize(const OdGe_NurbCurve3dImpl& curve)
{
    const double size = hullSize(curve);
    if (!(size > kBoundBlockSize) || !std::isfinite(size)) {
        curve.orthoBoundBlock();
        return;
    }
    OdGe_NurbCurve3dImpl scaled(curve);
    scaled.transformBy(OdGeMatrix3d::scaling(kBoundBlockSize / size, scaled.controlPointAt(0)));
    scaled.orthoBoundBlock();
}

void exercise(FuzzInput& in, OdGe_NurbCurve3dImpl& curve)
{
    for (int step = 0; step < 12 && !in.empty(); ++step) {
        switch (in.takeBelow(16)) {
        case 0: {
            OdGeVector3dArray derivatives;
            curve.evalPoint(takeParam(in, curve), int(in.takeBelow(4)), derivatives);
            break;
        }
        case 1:
            curve.length(takeParam(in, curve), takeParam(in, curve));
            break;
        case 2: {
            const OdGe_NurbCurve3dImpl copy(curve);
            copy.isEqualTo(curve);
            OdGe_NurbCurve3dImpl assigned;
            assigned = copy;
            assigned.evalPoint(takeParam(in, assigned));
            break;
        }
        case 3: {
            OdGeCurve3dImpl* pieces[2] = {nullptr, nullptr};
            curve.getSplitCurves(takeParam(in, curve), pieces[0], pieces[1]);
            for (OdGeCurve3dImpl* piece : pieces) {
                if (piece)
                    piece->evalPoint(0.0);
                delete piece;
            }
            break;
        }
        case 4:
            curve.hardTrimByParams(takeParam(in, curve), takeParam(in, curve));
            break;
        case 5:
            curve.elevateDegree(int(in.takeBelow(3)));
            break;
        case 6:
            curve.makeClosed();
            break;
        case 7:
            curve.insertKnot(takeParam(in, curve));
            break;
        case 8:
            curve.reverseParam();
            break;
        case 9:
            curve.setWeightAt(int(in.takeBelow(8)), takeValue(in));
            break;
        case 10:
            curve.setKnotAt(int(in.takeBelow(16)), takeParam(in, curve));
            break;
        case 11:
            curve.setControlPointAt(int(in.takeBelow(8)), takePoint(in));
            break;
        case 12: {
            OdGePoint3dArray samples;
            samples.setGrowLength(-100);
            // A deviation of at least an eighth, and of a 64th of the curve's size: finer ones only
            // sample more of the same (to two million points), which kept the harness at a few
            // dozen inputs a second.
            const double size = hullSize(curve);
            const double eps = std::fmax(std::fmax(std::fabs(takeValue(in)), kCoarsestSampleEps),
                                         std::isfinite(size) ? size / 64 : 0.0);
            // Within a range's length of the curve's own: far outside it the curve is extrapolated
            // to huge values that every span splits down to the depth limit.
            double start = 0.0;
            double end = 0.0;
            curve.getSislRange(start, end);
            const double reach = std::fabs(end - start);
            const auto near = [&](double t) { return std::fmin(std::fmax(t, start - reach), end + reach); };
            const double from = near(takeParam(in, curve));
            const double to = near(takeParam(in, curve));
            curve.appendSamplePoints(from, to, eps, samples);
            break;
        }
        case 13:
            curve.transformBy(OdGeMatrix3d::scaling(takeValue(in)));
            break;
        case 14:
            boundBlockAtUnitSize(curve);
            curve.isClosed();
            break;
        case 15:
            curve.addControlPointAt(takeParam(in, curve), takePoint(in), takeValue(in));
            break;
        }
    }
    curve.length(curve.startParam(), curve.endParam());
}

void quiet(int) {}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const OdGeContext::ErrorFunc previous = OdGeContext::gErrorFunc;
    if (in.takeBool())
        OdGeContext::gErrorFunc = &quiet;
    try {
        std::unique_ptr<OdGe_NurbCurve3dImpl> curve = in.takeBool() ? fitted(in) : defined(in);
        exercise(in, *curve);
    } catch (const OdError&) {
        // Refused with the toolkit's error: the sound outcome for bad input.
    }
    OdGeContext::gErrorFunc = previous;
    return 0;
}
