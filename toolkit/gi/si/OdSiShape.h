#pragma once
// The interfaces a spatial index works with. OdSiEntity: anything that can report
// a box (the index stores pointers and owns none). OdSiShape: what a query is
// steered by; it answers whether it holds a whole box and whether it may meet a
// box, within the tolerance's equalPoint. OdSiVisitor: receives each entity a
// query accepts, with true when the entity's whole node lies in the shape.

#include "ge/OdGeExtents3d.h"
#include "ge/OdGeTol.h"
#include "runtime/OdAlloc.h"

#include <cstddef>

class OdGeMatrix3d;

class OdSiEntity {
public:
    // Fills the (empty) box given; false when the entity has no box.
    virtual bool extents(OdGeExtents3d& extents) const = 0;

protected:
    OdSiEntity() = default;
    OdSiEntity(const OdSiEntity&) = default;
    OdSiEntity& operator=(const OdSiEntity&) = default;
    ~OdSiEntity() = default;
};

class OdSiShape {
public:
    virtual bool contains(const OdGeExtents3d& extents, bool planeProjection, const OdGeTol& tol) const = 0;
    virtual bool intersects(const OdGeExtents3d& extents, bool planeProjection, const OdGeTol& tol) const = 0;
    virtual ~OdSiShape() = default;
    // A new copy the caller owns (delete it); null in the base.
    virtual OdSiShape* clone() const { return nullptr; }
    virtual void transform(const OdGeMatrix3d&) {}

    // Shapes made on the heap come from the toolkit's memory; failure throws std::bad_alloc.
    static void* operator new(std::size_t nBytes) { return throwingNew(nBytes); }
    static void operator delete(void* p) { odrxFree(p); }
};

class OdSiVisitor {
public:
    virtual void visit(OdSiEntity* pEntity, bool completelyInside) = 0;

protected:
    OdSiVisitor() = default;
    OdSiVisitor(const OdSiVisitor&) = default;
    OdSiVisitor& operator=(const OdSiVisitor&) = default;
    ~OdSiVisitor() = default;
};
