/*
 * Supplies the fallback behaviour of the 3D entity base class. Moving, rotating, mirroring and
 * scaling each build a matrix and hand it to transformBy, so a derived class that overrides
 * transformBy gets them all. Copying, comparing, transforming and point tests have no general
 * answer here and go through notImplemented.
 */
#include "ge/curves3d/OdGeEntity3dImpl.h"

#include "ge/OdGeNotImplemented.h"

OdGeEntity3dImpl::~OdGeEntity3dImpl() = default;

bool OdGeEntity3dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kEntity3d;
}

OdGe::EntityId OdGeEntity3dImpl::type() const
{
    return OdGe::kEntity3d;
}

OdGeEntity3dImpl* OdGeEntity3dImpl::copy() const
{
    notImplemented("OdGeEntity3dImpl::copy");
    // The value returned here and in the similar methods matters only if the guard returns to its
    // caller.
    return nullptr;
}

bool OdGeEntity3dImpl::isEqualTo(const OdGeEntity3dImpl&, const OdGeTol&) const
{
    notImplemented("OdGeEntity3dImpl::isEqualTo");
    return false;
}

OdGeEntity3dImpl& OdGeEntity3dImpl::transformBy(const OdGeMatrix3d&)
{
    notImplemented("OdGeEntity3dImpl::transformBy");
    return *this;
}

OdGeEntity3dImpl& OdGeEntity3dImpl::translateBy(const OdGeVector3d& translateVec)
{
    OdGeMatrix3d xfm;
    xfm.setToTranslation(translateVec);
    return transformBy(xfm);
}

OdGeEntity3dImpl& OdGeEntity3dImpl::rotateBy(double angle, const OdGeVector3d& vect, const OdGePoint3d& wrtPoint)
{
    OdGeMatrix3d xfm;
    xfm.setToRotation(angle, vect, wrtPoint);
    return transformBy(xfm);
}

OdGeEntity3dImpl& OdGeEntity3dImpl::mirror(const OdGePlane& plane)
{
    OdGeMatrix3d xfm;
    xfm.setToMirroring(plane);
    return transformBy(xfm);
}

OdGeEntity3dImpl& OdGeEntity3dImpl::scaleBy(double scaleFactor, const OdGePoint3d& wrtPoint)
{
    OdGeMatrix3d xfm;
    xfm.setToScaling(scaleFactor, wrtPoint);
    return transformBy(xfm);
}

bool OdGeEntity3dImpl::isOn(const OdGePoint3d&, const OdGeTol&) const
{
    notImplemented("OdGeEntity3dImpl::isOn");
    return false;
}

void OdGeEntity3dImpl::notImplemented(const char* method) const
{
    // The virtual type() call passes on the kind of the actual object, so the guard learns which
    // derived class lacks the method.
    odgeNotImplementedGuard(method, type());
}
