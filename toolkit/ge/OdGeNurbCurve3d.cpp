/*
 * Implements the public NURBS curve as a thin layer over the implementation object held in
 * m_pImpl. Constructors create that object, and the definition and fit data calls are forwarded to
 * it. Copying and assignment look at the stored type first, since a curve may hold an
 * implementation of another kind.
 */
#include "ge/OdGeNurbCurve3d.h"

#include "ge/spline/OdGe_NurbCurve3dImpl.h"

// The cast does not test the type, so the held implementation must be a NURBS one; operator=
// checks both sides before it calls this.
OdGe_NurbCurve3dImpl* OdGeNurbCurve3d::nurbImpl() const
{
    return static_cast<OdGe_NurbCurve3dImpl*>(m_pImpl);
}

OdGeNurbCurve3d::OdGeNurbCurve3d()
{
    setImpl(new OdGe_NurbCurve3dImpl(3));
}

// The copy gets an implementation of its own, so changing one curve leaves the other alone. A
// source without an implementation gives an empty curve.
OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGeNurbCurve3d& source) : OdGeSplineEnt3d()
{
    const OdGeEntity3dImpl* other = source.m_pImpl;
    if (other && other->type() != OdGe::kNurbCurve3d)
        assignCopyOf(other);   // it holds another kind of implementation: take that one's copy
    else
        setImpl(other ? new OdGe_NurbCurve3dImpl(*static_cast<const OdGe_NurbCurve3dImpl*>(other))
                      : new OdGe_NurbCurve3dImpl(3));
}

OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, const OdGeKnotArray& knots, const OdArray<OdGePoint3d>& controlPoints,
                                 const OdArray<double>& weights, bool isPeriodic)
{
    setImpl(new OdGe_NurbCurve3dImpl(degree, knots, controlPoints, weights, isPeriodic));
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdArray<OdGePoint3d>& fitPoints, const OdGeVector3d& startTangent,
                                 const OdGeVector3d& endTangent, bool startTangentDefined, bool endTangentDefined,
                                 int knotParam, const OdGeTol& fitTolerance)
{
    setImpl(new OdGe_NurbCurve3dImpl(3, fitPoints, startTangent, endTangent, startTangentDefined, endTangentDefined,
                                     knotParam, fitTolerance));
}

OdGeNurbCurve3d& OdGeNurbCurve3d::operator=(const OdGeNurbCurve3d& curve)
{
    if (this == &curve)
        return *this;
    // Assigning in place keeps this curve's implementation object, so a pointer to it obtained
    // earlier stays valid.
    if (m_pImpl && curve.m_pImpl && m_pImpl->type() == OdGe::kNurbCurve3d &&
        curve.m_pImpl->type() == OdGe::kNurbCurve3d)
        nurbImpl()->assign(*curve.nurbImpl(), true);
    else
        assignCopyOf(curve.m_pImpl);
    return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::set(int degree, const OdGeKnotArray& knots,
                                      const OdArray<OdGePoint3d>& controlPoints, const OdArray<double>& weights,
                                      bool isPeriodic)
{
    // The sizes are checked before anything is modified. Four control points with two weights, for
    // instance, report error 144; whether the handler throws or returns, the old definition
    // survives.
    if (OdGe_NurbCurve3dImpl::checkDefinitionSizes(degree, knots.length(), int(controlPoints.length()),
                                                   int(weights.length()), isPeriodic))
        nurbImpl()->set(degree, knots, controlPoints, weights, isPeriodic, true);
    return *this;
}

// The arguments are outputs: what they held before is replaced, and weights comes back empty for a
// non-rational curve.
void OdGeNurbCurve3d::getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotArray& knots,
                                        OdArray<OdGePoint3d>& controlPoints, OdArray<double>& weights) const
{
    nurbImpl()->getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
}

bool OdGeNurbCurve3d::purgeFitData()
{
    return nurbImpl()->purgeFitData();
}
