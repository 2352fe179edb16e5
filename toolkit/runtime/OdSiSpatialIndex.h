#pragma once
// OdSiSpatialIndex: the spatial index of the graphics system, a set of entities
// that answers which of them may touch a query shape. Its description is
// registered under "OdSiSpatialIndex" while the spatial-index module is loaded.
// The entities, shapes and visitors it works with are declared with its
// implementation (gi/si/OdSiShape.h); the index stores entity pointers and owns
// no entity.

#include "runtime/OdRxObject.h"

class OdGeExtents3d;
class OdGeTol;
class OdSiEntity;
class OdSiShape;
class OdSiVisitor;

class OdSiSpatialIndex;
typedef OdSmartPtr<OdSiSpatialIndex> OdSiSpatialIndexPtr;

class OdSiSpatialIndex : public OdRxObject {
public:
    OD_RX_DECLARE_CLASS(OdSiSpatialIndex)

    // Registers the class under OdRxObject; a class already registered throws
    // OdError code 313.
    static void rxInit();
    // Unregisters it; a class not registered throws OdError code 255.
    static void rxUninit();

    // A new, collecting index (defined with the implementation in gi/si/):
    // flags bit 0 plane projection, bit 1 (2) locks insert, remove and clear,
    // bit 2 (4) locks the deferred build; room for `reserve` pending entities;
    // the tree's depth and leaf-size limits and the relative tolerance. A failed
    // allocation throws std::bad_alloc.
    static OdSiSpatialIndexPtr createObject(OdUInt32 flags, OdUInt32 reserve, OdUInt32 maxTreeDepth,
                                            OdUInt32 maxNodeSize, double tolerance);

    virtual void insert(OdSiEntity* pEntity) = 0;
    // Whether the entity was in the index.
    virtual bool remove(OdSiEntity* pEntity) = 0;
    virtual void query(const OdSiShape& shape, OdSiVisitor& visitor) const = 0;
    virtual void clear() = 0;
    virtual void setMaxTreeDepth(OdUInt8 depth) = 0;
    virtual void setMaxNodeSize(OdUInt8 size) = 0;
    // The tree's box (false when empty), built first when still collecting.
    virtual bool extents(OdGeExtents3d& extents) const = 0;
    virtual OdUInt32 maxTreeDepth() const = 0;
    virtual OdUInt32 maxNodeSize() const = 0;
    virtual const OdGeTol& tolerance() const = 0;
};
