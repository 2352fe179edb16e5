#pragma once
// OdSi::IndexImpl: the spatial index, a binary space-partition tree over one
// box: every node halves its box across one axis, the axes taking turns level by
// level (x, y, z; x, y in plane projection), and an entity lives in the deepest
// node whose box holds it without crossing that node's midplane (widened by the
// working tolerance). Node boxes are not stored: they are derived on the way
// down from the root's box.
//
// After construction and clear the index is collecting: insertions are only
// listed and their boxes merged. The first query, extents or tolerance request
// builds the tree in one pass over a cube around them all and sets the working
// tolerance (equalPoint = the relative tolerance times the box's largest
// absolute coordinate). From then on insertions go straight into the tree,
// whose root grows one axis at a time while an entity does not fit; removals
// prune emptied nodes and collapse the root towards what is left.
//
// Entities are not owned and must stay alive while indexed. A node keeps each
// entity's box as it was when the entity was placed, beside the pointer, so
// that a query tests a node's boxes in one run of memory; an entity whose box
// changes is to be removed (removal asks the current box and, failing that,
// searches the whole tree) and inserted again. An entity without a box, or with one
// reaching to +-1e10 or beyond (or NaN), is listed apart and reported to every
// query with false. Locks (flags bits 1 and 2) are taken only while two or more
// toolkit threads run; a query's tree walk never locks.

#include "gi/si/OdSiExtent3d.h"
#include "runtime/OdMutex.h"
#include "runtime/OdSiSpatialIndex.h"

#include <memory>
#include <vector>

namespace OdSi {

class IndexImpl : public OdSiSpatialIndex {
public:
    void insert(OdSiEntity* pEntity) override;
    bool remove(OdSiEntity* pEntity) override;
    void query(const OdSiShape& shape, OdSiVisitor& visitor) const override;
    void clear() override;
    void setMaxTreeDepth(OdUInt8 depth) override { m_settings.maxTreeDepth = depth; }
    void setMaxNodeSize(OdUInt8 size) override { m_settings.maxNodeSize = size; }
    bool extents(OdGeExtents3d& extents) const override;
    OdUInt32 maxTreeDepth() const override { return m_settings.maxTreeDepth; }
    OdUInt32 maxNodeSize() const override { return m_settings.maxNodeSize; }
    const OdGeTol& tolerance() const override;

protected:
    IndexImpl(OdUInt32 flags, OdUInt32 reserve, OdUInt32 maxTreeDepth, OdUInt32 maxNodeSize, double tolerance);

private:
    // The tests' fixture reads the tree and the lists.
    friend class IndexImplTest;

    enum Side { kLower, kUpper, kStraddling };
    // An entity with the box it was placed by.
    struct Placed {
        OdSiEntity* pEntity;
        OdGeExtents3d box;
    };
    // A node of the tree: a leaf holds its entities; an inner node also its two halves.
    struct Node {
        std::unique_ptr<Node> lower;
        std::unique_ptr<Node> upper;
        std::vector<Placed> entities;
        bool isLeaf() const { return !lower; }
        bool isEmptyLeaf() const { return isLeaf() && entities.empty(); }
    };
    enum Flags { kPlaneProjection = 1, kLockChanges = 2, kLockBuild = 4 };

    struct Settings {
        OdUInt32 maxTreeDepth;
        OdUInt32 maxNodeSize;
        bool planeProjection;
        OdGeTol tolerance;
    };

    int nextAxis(int axis) const { return (axis + 1) % axisCount(); }
    int axisCount() const { return m_settings.planeProjection ? 2 : 3; }
    // Builds the tree from the pending list, under the build lock, when still collecting.
    void buildIfCollecting() const;
    void build() const;
    void makeCube(OdGeExtents3d& box) const;
    void updateTolerance() const;
    void growRoot(const OdGeExtents3d& entityBox);
    void takeInDepth(const OdGeExtents3d& entityBox);
    Side classify(const OdGeExtents3d& entityBox, const OdGeExtents3d& nodeBox, int axis) const;
    static Extent3d childBox(const OdGeExtents3d& nodeBox, int axis, Side side);
    void insertInto(Node& node, OdSiEntity* pEntity, const OdGeExtents3d& entityBox, Extent3d nodeBox, int axis,
                    unsigned depth) const;
    void split(Node& node, const OdGeExtents3d& nodeBox, int axis, unsigned depth) const;
    void queryNode(const Node& node, const Extent3d& nodeBox, int axis, const OdSiShape& shape,
                   OdSiVisitor& visitor) const;
    static void visitAll(const Node& node, OdSiVisitor& visitor);
    bool removeFromTree(OdSiEntity* pEntity);
    bool removeFromNode(Node& node, OdSiEntity* pEntity, const OdGeExtents3d& nodeBox, int axis);
    static bool searchAndRemove(Node& node, OdSiEntity* pEntity);
    static void prune(Node& node);
    bool collapse(Side side);

    OdUInt32 m_flags;
    mutable Settings m_settings;
    mutable Extent3d m_box;
    std::unique_ptr<Node> m_pRoot;
    std::vector<OdSiEntity*> m_unbounded;
    mutable int m_rootAxis = 0;
    mutable std::vector<OdSiEntity*> m_pending;
    mutable bool m_collecting = true;
    mutable OdMutexPtr m_mutex;
};

}  // namespace OdSi
