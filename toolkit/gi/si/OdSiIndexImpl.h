#pragma once
// OdSi::IndexImpl: the spatial index, here in its least form: the entities are
// kept in one flat list in insertion order and a query tests every entity's box.
// What callers rely on is already in place: the index box is built on the first
// query or extents request after insertions (the bounding box of the entities,
// made a cube, with flat axes widened) and the working tolerance follows it
// (equalVector the relative tolerance given, equalPoint that times the largest
// absolute coordinate of the box).
//
// Entities are not owned and must stay alive while they are indexed. An entity
// without a box, or with one reaching beyond +-1e10, is reported to every query.
// The index takes no locks: modify it from one thread; once it is built (after
// a query, extents or tolerance call), several threads may query it at once.

#include "gi/si/OdSiShape.h"
#include "runtime/OdArray.h"
#include "runtime/OdSiSpatialIndex.h"

namespace OdSi {

class IndexImpl : public OdSiSpatialIndex {
public:
    // Flags (bit 0 plane projection), reserve of the pending list, tree depth and
    // node-size limits (kept for the tree that will replace the list) and the
    // relative tolerance. Allocation failure throws std::bad_alloc.
    static OdSmartPtr<IndexImpl> createObject(OdUInt32 flags, OdUInt32 reserve, OdUInt32 maxTreeDepth,
                                             OdUInt32 maxNodeSize, double tolerance);

    void insert(OdSiEntity* pEntity);
    // False when the entity is not indexed.
    bool remove(OdSiEntity* pEntity);
    void query(const OdSiShape& shape, OdSiVisitor& visitor) const;
    void clear();
    // The index box (a cube once built); false when it is empty.
    bool extents(OdGeExtents3d& extents) const;
    const OdGeTol& tolerance() const;
    OdUInt32 maxTreeDepth() const { return m_maxTreeDepth; }
    OdUInt32 maxNodeSize() const { return m_maxNodeSize; }
    void setMaxTreeDepth(OdUInt8 depth) { m_maxTreeDepth = depth; }
    void setMaxNodeSize(OdUInt8 size) { m_maxNodeSize = size; }

protected:
    IndexImpl(OdUInt32 flags, OdUInt32 reserve, OdUInt32 maxTreeDepth, OdUInt32 maxNodeSize, double tolerance);

private:
    bool planeProjection() const { return (m_flags & 1) != 0; }
    // Builds the box from what was inserted since construction or clear.
    void build() const;
    void makeCube(OdGeExtents3d& box) const;
    void updateTolerance() const;

    OdUInt32 m_flags;
    OdUInt32 m_maxTreeDepth;
    OdUInt32 m_maxNodeSize;
    mutable OdGeTol m_tolerance;
    mutable OdGeExtents3d m_box;
    OdArray<OdSiEntity*, OdMemoryAllocator<OdSiEntity*>> m_entities;
    OdArray<OdSiEntity*, OdMemoryAllocator<OdSiEntity*>> m_unbounded;
    mutable bool m_collecting = true;
};

}  // namespace OdSi

typedef OdSmartPtr<OdSi::IndexImpl> OdSiIndexImplPtr;
