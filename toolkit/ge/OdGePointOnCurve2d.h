#ifndef ODGEPOINTONCURVE2D_H
#define ODGEPOINTONCURVE2D_H

#include "ge/OdGePointEnt2d.h"

// The public 2D point on a curve (OdGePointOnCurve2dImpl): a curve, not owned, and a
// parameter on it. The curve base fills one in its closest-point operations.
class OdGePointOnCurve2d : public OdGePointEnt2d {
public:
    OdGePointOnCurve2d();
    // The curve's point at the parameter.
    OdGePoint2d point() const;
};

#endif
