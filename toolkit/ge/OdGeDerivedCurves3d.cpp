/*
 * Builds public curves defined by another public curve. The constructors pass the source by
 * reference to a new implementation and attach it with setImpl, after which the inherited
 * OdGeCurve3d calls work on it.
 */
#include "ge/OdGeDerivedCurves3d.h"

#include "ge/curves3d/OdGeCachingCurve3dImpl.h"
#include "ge/curves3d/OdGeLengthScaledCurve3dImpl.h"
#include "ge/curves3d/OdGeOffsetCurve3dImpl.h"

OdGeCachingCurve3d::OdGeCachingCurve3d(const OdGeCurve3d& source, double approxEps)
{
    setImpl(new OdGeCachingCurve3dImpl(source, approxEps));
}

OdGeLengthScaledCurve3d::OdGeLengthScaledCurve3d(const OdGeCurve3d& source, double factor)
{
    setImpl(new OdGeLengthScaledCurve3dImpl(source, factor));
}

OdGeOffsetCurve3d::OdGeOffsetCurve3d(const OdGeCurve3d& source, const OdGeVector3d& planeNormal,
                                     double offsetDistance)
{
    setImpl(new OdGeOffsetCurve3dImpl(source, planeNormal, offsetDistance));
}

OdGeOffsetCurve3dImpl* OdGeOffsetCurve3d::offsetImpl() const
{
    return static_cast<OdGeOffsetCurve3dImpl*>(m_pImpl);
}

const OdGeCurve3d* OdGeOffsetCurve3d::curve() const
{
    // Hands out the implementation's pointer as it is: no copy is made and no ownership passes to
    // the caller.
    return offsetImpl()->curve();
}
