/*
 * Supplies the default behaviour of 2D implementations. The root matches a single entity id,
 * reports inequality for any argument, and sends copy, transformBy and isOn to the not-implemented
 * guard. Moving, rotating, mirroring and scaling build a matrix and end in the virtual
 * transformBy.
 */
#include "ge/OdGeEntity2dImpl.h"

#include "ge/OdGeNotImplemented.h"

OdGeEntity2dImpl::~OdGeEntity2dImpl() = default;

bool OdGeEntity2dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kEntity2d;
}

OdGe::EntityId OdGeEntity2dImpl::type() const
{
    return OdGe::kEntity2d;
}

OdGeEntity2dImpl* OdGeEntity2dImpl::copy() const
{
    notImplemented("OdGeEntity2dImpl::copy");
    return nullptr;
}

bool OdGeEntity2dImpl::isEqualTo(const OdGeEntity2dImpl&, const OdGeTol&) const
{
    return false;
}

OdGeEntity2dImpl& OdGeEntity2dImpl::transformBy(const OdGeMatrix2d&)
{
    notImplemented("OdGeEntity2dImpl::transformBy");
    return *this;
}

OdGeEntity2dImpl& OdGeEntity2dImpl::translateBy(const OdGeVector2d& translateVec)
{
    // If a class has no transformBy of its own, the error names transformBy and not the shorthand
    // that was called.
    return transformBy(OdGeMatrix2d::translation(translateVec));
}

OdGeEntity2dImpl& OdGeEntity2dImpl::rotateBy(double angle, const OdGePoint2d& center)
{
    return transformBy(OdGeMatrix2d::rotation(angle, center));
}

OdGeEntity2dImpl& OdGeEntity2dImpl::mirror(const OdGeLine2d& line)
{
    return transformBy(OdGeMatrix2d::mirroring(line));
}

OdGeEntity2dImpl& OdGeEntity2dImpl::scaleBy(double scaleFactor, const OdGePoint2d& center)
{
    return transformBy(OdGeMatrix2d::scaling(scaleFactor, center));
}

bool OdGeEntity2dImpl::isOn(const OdGePoint2d&, const OdGeTol&) const
{
    notImplemented("OdGeEntity2dImpl::isOn");
    return false;
}

void OdGeEntity2dImpl::notImplemented(const char* method) const
{
    // type() is virtual, so the report carries the entity type of the actual object even when the
    // method named belongs to a base class.
    odgeNotImplementedGuard(method, type());
}
