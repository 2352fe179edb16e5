/*
 * Gives fixed answers in which model, world and eye space coincide; the view direction alone is
 * computed, from the two eye points.
 */
#include "gi/vectorizer/OdGiDummyViewport.h"

#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint2d.h"
#include "runtime/OdRxObjectImpl.h"

OdGeMatrix3d OdGiDummyViewport::getModelToEyeTransform() const
{
    return OdGeMatrix3d::kIdentity;
}

OdGeMatrix3d OdGiDummyViewport::getEyeToModelTransform() const
{
    return OdGeMatrix3d::kIdentity;
}

OdGeMatrix3d OdGiDummyViewport::getWorldToEyeTransform() const
{
    return OdGeMatrix3d::kIdentity;
}

OdGeMatrix3d OdGiDummyViewport::getEyeToWorldTransform() const
{
    return OdGeMatrix3d::kIdentity;
}

OdGePoint3d OdGiDummyViewport::eyeLocation() const
{
    return OdGePoint3d::kOrigin;
}

OdGePoint3d OdGiDummyViewport::eyeTarget() const
{
    return OdGePoint3d(0.0, 0.0, 1.0);
}

OdGeVector3d OdGiDummyViewport::eyeUpVector() const
{
    return OdGeVector3d::kYAxis;
}

OdGeVector3d OdGiDummyViewport::viewDirection() const
{
    // (0, 0, 1) minus the origin gives (0, 0, 1), already of unit length.
    return eyeTarget() - eyeLocation();
}

void OdGiDummyViewport::viewportDeviceCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const
{
    lowerLeft = OdGePoint2d(0.0, 0.0);
    upperRight = OdGePoint2d(100.0, 100.0);
}

// The distances have no names because they are not written; with both flags false a caller has no
// distances to use.
bool OdGiDummyViewport::clipDistances(bool& bFrontOn, bool& bBackOn, double&, double&) const
{
    bFrontOn = false;
    bBackOn = false;
    return false;
}
