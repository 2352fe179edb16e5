#ifndef ODGELINEARENT2D_H
#define ODGELINEARENT2D_H

#include "ge/OdGeCurve2d.h"

class OdGeLinearEnt2dImpl;

// The base of the public 2D line and segment: an origin and a direction (OdGeLinearEnt2dImpl).
class OdGeLinearEnt2d : public OdGeCurve2d {
public:
    // False for parallel entities; otherwise the crossing goes to intPnt and the result says
    // whether it lies within both entities.
    bool intersectWith(const OdGeLinearEnt2d& line, OdGePoint2d& intPnt,
                       const OdGeTol& tol = OdGeContext::gTol) const;
    bool isParallelTo(const OdGeLinearEnt2d& line, const OdGeTol& tol = OdGeContext::gTol) const;
    OdGePoint2d pointOnLine() const;
    // The unit direction.
    OdGeVector2d direction() const;

protected:
    OdGeLinearEnt2d() = default;
    OdGeLinearEnt2d(const OdGeLinearEnt2d&) = delete;
    OdGeLinearEnt2dImpl* linearImpl() const;
};

#endif
