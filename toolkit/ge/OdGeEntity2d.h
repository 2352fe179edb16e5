#ifndef ODGEENTITY2D_H
#define ODGEENTITY2D_H

#include "ge/OdGe.h"
#include "ge/OdGeContext.h"
#include "ge/OdGeEntityFacade.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGeVector2d.h"

class OdGeEntity2dImpl;
class OdGeLine2d;
class OdGeMatrix2d;

// The root of the public 2D geometry classes: one owned pointer to an implementation object
// (OdGeEntity2dImpl and its descendants), to which every method forwards. Public objects are
// not shared between threads.
class OdGeEntity2d : public OdGeEntityFacade<OdGeEntity2dImpl> {
public:
    ~OdGeEntity2d();

    // The general assignment: this takes a copy of the other object's implementation.
    OdGeEntity2d& operator=(const OdGeEntity2d& other);

    bool isKindOf(OdGe::EntityId entType) const;
    OdGe::EntityId type() const;
    // A new public object on the heap, owned by the caller, holding a copy of the
    // implementation.
    OdGeEntity2d* copy() const;
    // False unless both implementations have the same type.
    bool isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol = OdGeContext::gTol) const;
    OdGeEntity2d& transformBy(const OdGeMatrix2d& xfm);
    OdGeEntity2d& translateBy(const OdGeVector2d& translateVec);
    OdGeEntity2d& rotateBy(double angle, const OdGePoint2d& center = OdGePoint2d::kOrigin);
    OdGeEntity2d& mirror(const OdGeLine2d& line);
    OdGeEntity2d& scaleBy(double scaleFactor, const OdGePoint2d& center = OdGePoint2d::kOrigin);
    bool isOn(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;

protected:
    OdGeEntity2d() = default;
    // Takes ownership of pImpl.
    explicit OdGeEntity2d(OdGeEntity2dImpl* pImpl);
    OdGeEntity2d(const OdGeEntity2d&) = delete;
};

#endif
