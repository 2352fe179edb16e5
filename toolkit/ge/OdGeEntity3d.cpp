/*
 * Does for 3D entities what the 2D root does: it owns one implementation, copies it on assignment,
 * deletes it at the end and forwards geometry calls to it. New public objects around an existing
 * implementation are made by newHolding. The forwarders expect an implementation to be set.
 */
#include "ge/OdGeEntity3d.h"

#include "ge/curves3d/OdGeEntity3dImpl.h"

OdGeEntity3d::OdGeEntity3d(OdGeEntity3dImpl* pImpl)
{
    setImpl(pImpl);
}

OdGeEntity3d::~OdGeEntity3d()
{
    deleteImplIfNotNull();
}

OdGeEntity3d& OdGeEntity3d::operator=(const OdGeEntity3d& other)
{
    if (this != &other)
        assignCopyOf(other.m_pImpl);
    return *this;
}

bool OdGeEntity3d::isKindOf(OdGe::EntityId entType) const
{
    return m_pImpl->isKindOf(entType);
}

OdGe::EntityId OdGeEntity3d::type() const
{
    return m_pImpl->type();
}

// Owns pImpl from the moment of the call, even on failure, so callers such as copy() and
// OdGeCurve3d::project need no cleanup of their own. The result is a plain OdGeEntity3d, and the
// implementation alone tells its kind.
OdGeEntity3d* OdGeEntity3d::newHolding(OdGeEntity3dImpl* pImpl)
{
    // The implementation is already ours: give it back when the public object cannot be had.
    try {
        return new OdGeEntity3d(pImpl);
    } catch (...) {
        delete pImpl;
        throw;
    }
}

OdGeEntity3d* OdGeEntity3d::copy() const
{
    return newHolding(m_pImpl->copy());
}

bool OdGeEntity3d::isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol) const
{
    // Different types end the comparison here, so the implementation is compared just with one of
    // its own type.
    if (m_pImpl->type() != other.m_pImpl->type())
        return false;
    return m_pImpl->isEqualTo(*other.m_pImpl, tol);
}

OdGeEntity3d& OdGeEntity3d::transformBy(const OdGeMatrix3d& xfm)
{
    m_pImpl->transformBy(xfm);
    return *this;
}

OdGeEntity3d& OdGeEntity3d::translateBy(const OdGeVector3d& translateVec)
{
    m_pImpl->translateBy(translateVec);
    return *this;
}

OdGeEntity3d& OdGeEntity3d::rotateBy(double angle, const OdGeVector3d& vect, const OdGePoint3d& wrtPoint)
{
    m_pImpl->rotateBy(angle, vect, wrtPoint);
    return *this;
}

OdGeEntity3d& OdGeEntity3d::mirror(const OdGePlane& plane)
{
    m_pImpl->mirror(plane);
    return *this;
}

OdGeEntity3d& OdGeEntity3d::scaleBy(double scaleFactor, const OdGePoint3d& wrtPoint)
{
    m_pImpl->scaleBy(scaleFactor, wrtPoint);
    return *this;
}

bool OdGeEntity3d::isOn(const OdGePoint3d& point, const OdGeTol& tol) const
{
    return m_pImpl->isOn(point, tol);
}
