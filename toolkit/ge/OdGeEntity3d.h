#ifndef ODGEENTITY3D_H
#define ODGEENTITY3D_H

#include "ge/OdGe.h"
#include "ge/OdGeContext.h"
#include "ge/OdGeEntityFacade.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"

class OdGeEntity3dImpl;
class OdGePlane;

// The root of the public 3D geometry classes: one owned pointer to an implementation object
// (OdGeEntity3dImpl and its descendants), to which every method forwards. Public objects are
// not shared between threads. The destructor is virtual so that an owner holding a public 3D
// object through a base pointer (a shared curve pointer, for one) destroys it whole.
class OdGeEntity3d : public OdGeEntityFacade<OdGeEntity3dImpl> {
public:
    virtual ~OdGeEntity3d();

    // The general assignment: this takes a copy of the other object's implementation.
    OdGeEntity3d& operator=(const OdGeEntity3d& other);

    bool isKindOf(OdGe::EntityId entType) const;
    OdGe::EntityId type() const;
    // A new public object on the heap, owned by the caller, holding a copy of the
    // implementation.
    OdGeEntity3d* copy() const;
    // False unless both implementations have the same type.
    bool isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol = OdGeContext::gTol) const;
    OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm);
    OdGeEntity3d& translateBy(const OdGeVector3d& translateVec);
    OdGeEntity3d& rotateBy(double angle, const OdGeVector3d& vect, const OdGePoint3d& wrtPoint = OdGePoint3d::kOrigin);
    OdGeEntity3d& mirror(const OdGePlane& plane);
    OdGeEntity3d& scaleBy(double scaleFactor, const OdGePoint3d& wrtPoint = OdGePoint3d::kOrigin);
    bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;

protected:
    OdGeEntity3d() = default;
    // Takes ownership of pImpl.
    explicit OdGeEntity3d(OdGeEntity3dImpl* pImpl);
    OdGeEntity3d(const OdGeEntity3d&) = delete;
    // A new public object on the heap that owns pImpl.
    static OdGeEntity3d* newHolding(OdGeEntity3dImpl* pImpl);
};

#endif
