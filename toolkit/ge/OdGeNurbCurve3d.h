#ifndef ODGENURBCURVE3D_H
#define ODGENURBCURVE3D_H

#include "ge/OdGeKnotArray.h"
#include "ge/OdGeSplineEnt3d.h"
#include "ge/OdGeVector3d.h"

class OdGe_NurbCurve3dImpl;

// The public 3D NURBS curve (OdGe_NurbCurve3dImpl, a curve of dimension 3).
class OdGeNurbCurve3d : public OdGeSplineEnt3d {
public:
    OdGeNurbCurve3d();
    OdGeNurbCurve3d(const OdGeNurbCurve3d& source);
    // The definition is passed to the implementation unchanged (see set).
    OdGeNurbCurve3d(int degree, const OdGeKnotArray& knots, const OdArray<OdGePoint3d>& controlPoints,
                    const OdArray<double>& weights, bool isPeriodic = false);
    // A curve interpolating the fit points (cubic), with the end tangents where defined.
    OdGeNurbCurve3d(const OdArray<OdGePoint3d>& fitPoints, const OdGeVector3d& startTangent,
                    const OdGeVector3d& endTangent, bool startTangentDefined, bool endTangentDefined,
                    int knotParam, const OdGeTol& fitTolerance = OdGeContext::gTol);
    // Copies the values in place when both are NURBS curves, else takes a copy of the other's
    // implementation.
    OdGeNurbCurve3d& operator=(const OdGeNurbCurve3d& curve);

    // Replaces the definition and drops any fit data. Weights (none for a non-rational curve)
    // must number as many as the control points and fit the knot count; otherwise error 144
    // is reported through the geometry error handler and the curve is left as it was.
    OdGeNurbCurve3d& set(int degree, const OdGeKnotArray& knots, const OdArray<OdGePoint3d>& controlPoints,
                         const OdArray<double>& weights, bool isPeriodic = false);

    // The definition as held: degree, whether weights are kept, periodic form, knots, control
    // points and weights (empty for a non-rational curve).
    void getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotArray& knots,
                           OdArray<OdGePoint3d>& controlPoints, OdArray<double>& weights) const;
    // Drops the fit data, keeping the curve; false when there was none.
    bool purgeFitData();

private:
    OdGe_NurbCurve3dImpl* nurbImpl() const;
};

#endif
