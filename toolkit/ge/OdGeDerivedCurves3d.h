#ifndef ODGEDERIVEDCURVES3D_H
#define ODGEDERIVEDCURVES3D_H

#include "ge/OdGeCurve3d.h"

class OdGeOffsetCurve3dImpl;

// Public curves that stand on another public curve, referred to and not owned: the caller keeps
// the source alive and unchanged while they are used.

// The source sampled once within approxEps (OdGeCachingCurve3dImpl).
class OdGeCachingCurve3d : public OdGeCurve3d {
public:
    OdGeCachingCurve3d(const OdGeCurve3d& source, double approxEps);
};

// The source with its lengths multiplied by factor (OdGeLengthScaledCurve3dImpl).
class OdGeLengthScaledCurve3d : public OdGeCurve3d {
public:
    OdGeLengthScaledCurve3d(const OdGeCurve3d& source, double factor);
};

// The source offset by a signed distance along planeNormal x unit tangent (OdGeOffsetCurve3dImpl).
class OdGeOffsetCurve3d : public OdGeCurve3d {
public:
    OdGeOffsetCurve3d(const OdGeCurve3d& source, const OdGeVector3d& planeNormal, double offsetDistance);

    const OdGeCurve3d* curve() const;

private:
    OdGeOffsetCurve3dImpl* offsetImpl() const;
};

#endif
