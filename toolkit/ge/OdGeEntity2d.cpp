/*
 * Manages the lifetime of the implementation behind a public 2D object and forwards geometry calls
 * to it. The constructor takes the implementation over, assignment replaces it with a copy, and
 * the destructor deletes it. The transforming calls drop the implementation's own return value and
 * return the public object, so they can be chained. An implementation must be set before the
 * forwarders are used.
 */
#include "ge/OdGeEntity2d.h"

#include "ge/OdGeEntity2dImpl.h"

OdGeEntity2d::OdGeEntity2d(OdGeEntity2dImpl* pImpl)
{
    setImpl(pImpl);
}

OdGeEntity2d::~OdGeEntity2d()
{
    deleteImplIfNotNull();
}

OdGeEntity2d& OdGeEntity2d::operator=(const OdGeEntity2d& other)
{
    if (this != &other)
        assignCopyOf(other.m_pImpl);
    return *this;
}

bool OdGeEntity2d::isKindOf(OdGe::EntityId entType) const
{
    return m_pImpl->isKindOf(entType);
}

OdGe::EntityId OdGeEntity2d::type() const
{
    return m_pImpl->type();
}

OdGeEntity2d* OdGeEntity2d::copy() const
{
    OdGeEntity2dImpl* pCopy = m_pImpl->copy();
    // The copy is already ours: give it back when the public object cannot be had.
    try {
        return new OdGeEntity2d(pCopy);
    } catch (...) {
        delete pCopy;
        throw;
    }
}

bool OdGeEntity2d::isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol) const
{
    // The exact types are compared, so a line and a segment are never equal, and the
    // implementation's comparison meets just its own type.
    if (m_pImpl->type() != other.m_pImpl->type())
        return false;
    return m_pImpl->isEqualTo(*other.m_pImpl, tol);
}

OdGeEntity2d& OdGeEntity2d::transformBy(const OdGeMatrix2d& xfm)
{
    m_pImpl->transformBy(xfm);
    return *this;
}

OdGeEntity2d& OdGeEntity2d::translateBy(const OdGeVector2d& translateVec)
{
    m_pImpl->translateBy(translateVec);
    return *this;
}

OdGeEntity2d& OdGeEntity2d::rotateBy(double angle, const OdGePoint2d& center)
{
    m_pImpl->rotateBy(angle, center);
    return *this;
}

OdGeEntity2d& OdGeEntity2d::mirror(const OdGeLine2d& line)
{
    m_pImpl->mirror(line);
    return *this;
}

OdGeEntity2d& OdGeEntity2d::scaleBy(double scaleFactor, const OdGePoint2d& center)
{
    m_pImpl->scaleBy(scaleFactor, center);
    return *this;
}

bool OdGeEntity2d::isOn(const OdGePoint2d& point, const OdGeTol& tol) const
{
    return m_pImpl->isOn(point, tol);
}
