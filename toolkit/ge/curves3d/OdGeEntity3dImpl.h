#pragma once

#include "ge/OdGe.h"
#include "ge/OdGeContext.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeTol.h"
#include "ge/OdGeVector3d.h"

class OdGePlane;

// Root of every 3D geometry implementation (curves, point entities, bound blocks, surfaces).
// Holds no data. Operations a class does not support fail through the not-implemented path:
// the geometry error handler is called with code 3 and, when it throws that code, the error is
// replaced by one naming the method (of the class where the operation is written) and the
// object's entity type; when a replaced handler returns, the operation returns a neutral
// result (false, 0, null, itself, outputs untouched). The four rigid motions are written in
// terms of transformBy, so a class that implements transformBy gets all of them.
class OdGeEntity3dImpl {
public:
    OdGeEntity3dImpl() = default;
    OdGeEntity3dImpl(const OdGeEntity3dImpl&) = default;
    OdGeEntity3dImpl& operator=(const OdGeEntity3dImpl&) = default;
    virtual ~OdGeEntity3dImpl();

    virtual bool isKindOf(OdGe::EntityId entType) const;
    virtual OdGe::EntityId type() const;
    // A new object owned by the caller, allocated from the class's pool.
    virtual OdGeEntity3dImpl* copy() const;
    virtual bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& xfm);
    virtual OdGeEntity3dImpl& translateBy(const OdGeVector3d& translateVec);
    virtual OdGeEntity3dImpl& rotateBy(double angle, const OdGeVector3d& vect,
                                       const OdGePoint3d& wrtPoint = OdGePoint3d::kOrigin);
    virtual OdGeEntity3dImpl& mirror(const OdGePlane& plane);
    virtual OdGeEntity3dImpl& scaleBy(double scaleFactor, const OdGePoint3d& wrtPoint = OdGePoint3d::kOrigin);
    virtual bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;

protected:
    // The not-implemented path for `method` ("Class::operation"). Returns only when a
    // replaced error handler returns; the caller then produces its neutral result.
    void notImplemented(const char* method) const;
};
