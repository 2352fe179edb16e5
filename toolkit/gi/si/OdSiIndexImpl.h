#pragma once
// OdSi::IndexImpl: the spatial index, a binary space-partition tree over one
// box: every node halves its box across one axis, the axes taking turns level by
// level (x, y, z; x, y in plane projection), and an entity lives in the deepest
// node whose box holds it without crossing that node's midplane. Entities
// inserted after construction or clear are only collected; the first query,
// extents or tolerance request builds the box (the entities' box made a cube,
// flat axes widened), sets the working tolerance (equalVector the relative
// tolerance given, equalPoint that times the largest absolute coordinate of the
// box) and places them all. An insertion after that marks the index for
// reorganisation: the next such request builds the whole tree again.
//
// Entities are not owned and must stay alive, with their boxes unchanged, while
// they are indexed (a changed box is not seen before the next build). An entity
// without a box, or with one reaching beyond +-1e10, is reported to every query.
// The index takes no locks: modify it from one thread; once it is built (after
// a query, extents or tolerance call), several threads may query it at once.

#include "gi/si/OdSiShape.h"
#include "runtime/OdSiSpatialIndex.h"

#include <memory>
#include <vector>

namespace OdSi {

class IndexImpl : public OdSiSpatialIndex {
public:
    // Flags (bit 0 plane projection), reserve of the pending list, tree depth and
    // node-size limits (kept for the tree that will replace the list) and the
    // relative tolerance. Allocation failure throws std::bad_alloc.
    static OdSmartPtr<IndexImpl> createObject(OdUInt32 flags, OdUInt32 reserve, OdUInt32 maxTreeDepth,
                                             OdUInt32 maxNodeSize, double tolerance);

    void insert(OdSiEntity* pEntity);
    // False when the entity is not indexed. Emptied nodes are not pruned.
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
    // An entity with the box it was placed by, kept beside it so that a query
    // scans a node's boxes in one run of memory.
    struct Placed {
        OdSiEntity* pEntity;
        OdGeExtents3d box;
    };
    struct Node {
        std::unique_ptr<Node> lower;
        std::unique_ptr<Node> upper;
        std::vector<Placed> entities;
        bool isLeaf() const { return !lower; }
    };
    enum Side { kLower, kUpper, kStraddling };

    bool planeProjection() const { return (m_flags & 1) != 0; }
    int nextAxis(int axis) const { return (axis + 1) % (planeProjection() ? 2 : 3); }
    // Builds the tree from what was inserted since construction or clear.
    void build() const;
    void makeCube(OdGeExtents3d& box) const;
    void updateTolerance() const;
    Side classify(const OdGeExtents3d& entityBox, const OdGeExtents3d& nodeBox, int axis) const;
    static OdGeExtents3d childBox(const OdGeExtents3d& nodeBox, int axis, Side side);
    void insertInto(Node& node, OdSiEntity* pEntity, const OdGeExtents3d& entityBox, OdGeExtents3d nodeBox,
                    int axis, unsigned depth) const;
    void split(Node& node, const OdGeExtents3d& nodeBox, int axis, unsigned depth) const;
    static void collectTree(const Node& node, std::vector<OdSiEntity*>& entities);
    void queryNode(const Node& node, const OdGeExtents3d& nodeBox, int axis, const OdSiShape& shape,
                   OdSiVisitor& visitor) const;
    static void visitAll(const Node& node, OdSiVisitor& visitor);
    static bool removeFrom(Node& node, OdSiEntity* pEntity);

    OdUInt32 m_flags;
    OdUInt32 m_maxTreeDepth;
    OdUInt32 m_maxNodeSize;
    mutable OdGeTol m_tolerance;
    mutable OdGeExtents3d m_box;
    mutable std::unique_ptr<Node> m_pRoot;
    std::vector<OdSiEntity*> m_unbounded;
    mutable int m_rootAxis = 0;
    mutable std::vector<OdSiEntity*> m_pending;
    mutable bool m_collecting = true;
};

}  // namespace OdSi

typedef OdSmartPtr<OdSi::IndexImpl> OdSiIndexImplPtr;
