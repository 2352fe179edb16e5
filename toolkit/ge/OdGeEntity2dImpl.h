#pragma once

#include "ge/OdGe.h"
#include "ge/OdGeContext.h"
#include "ge/OdGeMatrix2d.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGeTol.h"
#include "ge/OdGeVector2d.h"

class OdGeLine2d;

// Root of every 2D geometry implementation (curves, point entities, bound blocks).
// Holds no data. Operations a class does not support fail through the not-implemented
// path: the geometry error handler is called with code 3 and, when it throws that code,
// the error is replaced by one naming the method and the object's entity type; when a
// replaced handler returns, the operation returns a neutral result and the caller goes on.
// The four transform shorthands are written in terms of transformBy, so a class that
// implements transformBy gets all of them.
class OdGeEntity2dImpl {
public:
    OdGeEntity2dImpl() = default;
    OdGeEntity2dImpl(const OdGeEntity2dImpl&) = default;
    OdGeEntity2dImpl& operator=(const OdGeEntity2dImpl&) = default;
    virtual ~OdGeEntity2dImpl();

    virtual bool isKindOf(OdGe::EntityId entType) const;
    virtual OdGe::EntityId type() const;
    // A new object owned by the caller, allocated from the class's pool.
    virtual OdGeEntity2dImpl* copy() const;
    virtual bool isEqualTo(const OdGeEntity2dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual OdGeEntity2dImpl& transformBy(const OdGeMatrix2d& xfm);
    virtual OdGeEntity2dImpl& translateBy(const OdGeVector2d& translateVec);
    virtual OdGeEntity2dImpl& rotateBy(double angle, const OdGePoint2d& center = OdGePoint2d::kOrigin);
    virtual OdGeEntity2dImpl& mirror(const OdGeLine2d& line);
    virtual OdGeEntity2dImpl& scaleBy(double scaleFactor, const OdGePoint2d& center = OdGePoint2d::kOrigin);
    virtual bool isOn(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;

protected:
    // The not-implemented path for `method` ("Class::operation"). Returns only when a
    // replaced error handler returns; the caller then produces its neutral result.
    void notImplemented(const char* method) const;
};
