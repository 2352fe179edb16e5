/*
 * Keeps entity pointers in a binary tree whose levels halve a box across the axes in turn. At
 * first insert only gathers entities and their common box; the first query, extents or tolerance
 * call builds the tree, and later inserts go straight into it. Entities without a usable box are
 * kept in a separate list that each query reports. Nodes do not store their boxes: each walk
 * derives them from m_box and m_rootAxis, so these two must change in step with m_pRoot. No entity
 * is deleted here, so each must outlive its stay in the index.
 */
#include "gi/si/OdSiIndexImpl.h"

#include "ge/OdGeContext.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdThreadedLock.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace OdSi {

namespace {

// Beyond this an entity's box is not trusted to place it.
const double kBoundLimit = 1e10;
// Room the pending list takes at its first entity.
const std::size_t kPendingRoom = 1000;

// False when the entity reports no box or the box reaches the limit; the comparison is strict, so
// a maximum x of 1e10 is already out. insert and remove both use this test to choose between the
// tree and the unbounded list.
bool boundedExtents(const OdSiEntity& entity, OdGeExtents3d& box)
{
    if (!entity.extents(box))
        return false;
    const OdGePoint3d& lo = box.minPoint();
    const OdGePoint3d& hi = box.maxPoint();
    // Written so that NaN coordinates count as unbounded.
    return lo.x > -kBoundLimit && lo.y > -kBoundLimit && lo.z > -kBoundLimit && hi.x < kBoundLimit &&
           hi.y < kBoundLimit && hi.z < kBoundLimit;
}

double coordinate(const OdGePoint3d& point, int axis)
{
    return axis == 0 ? point.x : axis == 1 ? point.y : point.z;
}

// Returns a reference, so that callers can write the coordinate of an axis known only at run time.
double& coordinate(OdGePoint3d& point, int axis)
{
    return axis == 0 ? point.x : axis == 1 ? point.y : point.z;
}

// Only the first match goes, so an entity inserted twice has to be removed twice.
bool eraseFirst(std::vector<OdSiEntity*>& list, OdSiEntity* pEntity)
{
    const auto it = std::find(list.begin(), list.end(), pEntity);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

// Takes the lock only when the operation's flag asks for it.
class FlaggedLock {
public:
    FlaggedLock(bool wanted, OdMutexPtr& mutex)
    {
        if (wanted)
            m_lock.emplace(mutex);
    }

private:
    std::optional<OdThreadedLock> m_lock;
};

}  // namespace

}  // namespace OdSi

OdSiSpatialIndexPtr OdSiSpatialIndex::createObject(OdUInt32 flags, OdUInt32 reserve, OdUInt32 maxTreeDepth,
                                                   OdUInt32 maxNodeSize, double tolerance)
{
    // OdRxObjectImpl allocates through odrxAlloc and throws std::bad_alloc on failure.
    return OdSiSpatialIndexPtr(
        new OdRxObjectImpl<OdSi::IndexImpl>(flags, reserve, maxTreeDepth, maxNodeSize, tolerance), kOdRxObjAttach);
}

namespace OdSi {

// Both parts of the tolerance start at the given value. equalVector keeps it as the relative
// tolerance, from which updateTolerance works out equalPoint.
IndexImpl::IndexImpl(OdUInt32 flags, OdUInt32 reserve, OdUInt32 maxTreeDepth, OdUInt32 maxNodeSize,
                     double tolerance)
    : m_flags(flags),
      m_settings{maxTreeDepth, maxNodeSize, (flags & kPlaneProjection) != 0, OdGeTol(tolerance, tolerance)},
      m_pRoot(std::make_unique<Node>())
{
    if (reserve)
        m_pending.reserve(reserve);
}

void IndexImpl::buildIfCollecting() const
{
    // The lock is taken before m_collecting is read. When two threads query at once under
    // kLockBuild, one builds and the other then finds the work done.
    FlaggedLock lock((m_flags & kLockBuild) != 0, m_mutex);
    if (m_collecting)
        build();
}

void IndexImpl::build() const
{
    makeCube(m_box);
    m_collecting = false;
    // The tolerance depends on the size of the box, and both the flatness test and the insertions
    // below use it, so it comes first.
    updateTolerance();
    if (m_box.isValidExtents()) {
        // A box flat on some axis (all entities in one plane) is widened across
        // it so that its nodes keep a thickness.
        const OdGePoint3d lo = m_box.minPoint();
        const OdGePoint3d hi = m_box.maxPoint();
        const double half = lo.distanceTo(hi) / 2.0;
        const double t = m_settings.tolerance.equalPoint();
        for (int i = 0; i < axisCount(); ++i) {
            const double extent = coordinate(hi, i) - coordinate(lo, i);
            if (extent > t || extent < -t)
                continue;
            // In plane projection, entities stacked at x = 1, y = 1 from z = 0 to 10 have no
            // extent in x or y. Half the diagonal is 5, so both axes widen to the range -4 to 6.
            const OdGeVector3d widen(i == 0 ? half : 0.0, i == 1 ? half : 0.0, i == 2 ? half : 0.0);
            m_box.expandBy(widen);
            m_box.expandBy(-widen);
        }
    }
    for (OdSiEntity* pEntity : m_pending) {
        OdGeExtents3d box;
        // The box is asked for again and not kept from insert, so an entity must not be destroyed
        // while it waits in the list.
        pEntity->extents(box);
        insertInto(*m_pRoot, pEntity, box, m_box, m_rootAxis, 0);
    }
    // Swapping with an empty vector gives the memory back, which clear would not do.
    std::vector<OdSiEntity*>().swap(m_pending);
}

// The lower corner stays and the longest side sets the others: (0, 0, 0) to (4, 1, 2) becomes (0,
// 0, 0) to (4, 4, 4). In plane projection z keeps its range and does not count towards the length.
// A box that is a single point is left alone.
void IndexImpl::makeCube(OdGeExtents3d& box) const
{
    OdGePoint3d lo = box.minPoint();
    OdGePoint3d hi = box.maxPoint();
    if (lo.isEqualTo(hi, OdGeContext::gTol))
        return;
    double e = std::max(hi.x - lo.x, hi.y - lo.y);
    if (!m_settings.planeProjection)
        e = std::max(e, hi.z - lo.z);
    hi.x = lo.x + e;
    hi.y = lo.y + e;
    if (!m_settings.planeProjection)
        hi.z = lo.z + e;
    box.set(lo, hi);
}

void IndexImpl::updateTolerance() const
{
    OdGeTol& tol = m_settings.tolerance;
    if (!m_box.isValidExtents()) {
        tol.setEqualPoint(tol.equalVector());
        return;
    }
    const OdGePoint3d& lo = m_box.minPoint();
    const OdGePoint3d& hi = m_box.maxPoint();
    // The upper corner needs no absolute value: where it is negative, the lower one is at least as
    // far from zero. A box from -200 to 50 on each axis gives 200, so a relative tolerance of 1e-6
    // becomes 2e-4.
    const double largest = std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(lo.z), hi.x, hi.y, hi.z});
    tol.setEqualPoint(tol.equalVector() * largest);
}

void IndexImpl::insert(OdSiEntity* pEntity)
{
    FlaggedLock lock((m_flags & kLockChanges) != 0, m_mutex);
    OdGeExtents3d box;
    if (!boundedExtents(*pEntity, box)) {
        m_unbounded.push_back(pEntity);
        return;
    }
    if (m_collecting) {
        // The capacity is still zero only if the constructor was given no reserve and nothing has
        // been gathered yet.
        if (m_pending.capacity() == 0)
            m_pending.reserve(kPendingRoom);
        m_pending.push_back(pEntity);
        m_box.addExt(box);
        return;
    }
    bool fits = false;
    if (m_box.isValidExtents()) {
        if (m_box.minPoint().isEqualTo(m_box.maxPoint(), m_settings.tolerance)) {
            // Everything so far lies at one point: the box widens rather than
            // doubling around nothing.
            m_box.addExt(box);
        } else {
            if (m_settings.planeProjection)
                takeInDepth(box);
            // Each step doubles the box on one axis, in turn, so several may be needed. In plane
            // projection, from 0 to 4 on x and y with x split first, an entity at x 10 to 11 and y
            // 1 to 2 takes four: y down to -4, x up to 8, y down to -12, x up to 16.
            while (!m_box.contains(box, false, m_settings.tolerance))
                growRoot(box);
            fits = true;
        }
    } else {
        m_box.set(box.minPoint(), box.maxPoint());
    }
    // A box that was just set or widened is made a cube. One grown by growRoot must keep its
    // bounds, because the nodes below it were placed by halving them.
    if (!fits)
        makeCube(m_box);
    insertInto(*m_pRoot, pEntity, box, m_box, m_rootAxis, 0);
}

void IndexImpl::takeInDepth(const OdGeExtents3d& entityBox)
{
    // The tree never splits across z in plane projection, so growth could not
    // gain ground there: the box takes the entity's z range in and only x and y grow.
    OdGePoint3d lo = m_box.minPoint();
    OdGePoint3d hi = m_box.maxPoint();
    lo.z = std::min(lo.z, entityBox.minPoint().z);
    hi.z = std::max(hi.z, entityBox.maxPoint().z);
    m_box.set(lo, hi);
}

// Puts a new root above the old one, which becomes one of its halves. The axis steps back by one,
// so that nextAxis leads from the new root to the axis the old root was split on. Doubling 0 to 4
// upwards gives 0 to 8, whose lower half is the old box again, so the nodes below keep their
// places.
void IndexImpl::growRoot(const OdGeExtents3d& entityBox)
{
    m_rootAxis = m_rootAxis == 0 ? axisCount() - 1 : m_rootAxis - 1;
    const int a = m_rootAxis;
    auto pNewRoot = std::make_unique<Node>();
    OdGePoint3d lo = m_box.minPoint();
    OdGePoint3d hi = m_box.maxPoint();
    const bool upwards = coordinate(entityBox.maxPoint(), a) > coordinate(hi, a);
    double step = coordinate(hi, a) - coordinate(lo, a);
    const double t = m_settings.tolerance.equalPoint();
    if (step <= t && step >= -t) {
        // Doubling a box with no extent on this axis gains nothing: step to the entity.
        step = upwards ? coordinate(entityBox.maxPoint(), a) - coordinate(hi, a)
                       : coordinate(lo, a) - coordinate(entityBox.minPoint(), a);
        // An entity that does not reach past the box on this axis gives a negative distance; the
        // box must not shrink.
        step = std::max(step, 0.0);
    }
    if (upwards) {
        pNewRoot->lower = std::move(m_pRoot);
        // An inner node needs both children, since the walks follow both pointers without a test.
        pNewRoot->upper = std::make_unique<Node>();
        coordinate(hi, a) += step;
    } else {
        pNewRoot->upper = std::move(m_pRoot);
        pNewRoot->lower = std::make_unique<Node>();
        coordinate(lo, a) -= step;
    }
    m_pRoot = std::move(pNewRoot);
    m_box.set(lo, hi);
    updateTolerance();
}

// A side is chosen only when the entity clears the middle by more than the tolerance. In a node
// from 0 to 8 with tolerance 0.01, an entity starting at 4.02 is upper, while one from 4.005 to 6
// straddles and stays in the node itself.
IndexImpl::Side IndexImpl::classify(const OdGeExtents3d& entityBox, const OdGeExtents3d& nodeBox, int axis) const
{
    const double m = (coordinate(nodeBox.minPoint(), axis) + coordinate(nodeBox.maxPoint(), axis)) * 0.5;
    const double t = m_settings.tolerance.equalPoint();
    if (coordinate(entityBox.minPoint(), axis) > m + t)
        return kUpper;
    if (coordinate(entityBox.maxPoint(), axis) < m - t)
        return kLower;
    return kStraddling;
}

Extent3d IndexImpl::childBox(const OdGeExtents3d& nodeBox, int axis, Side side)
{
    OdGePoint3d lo = nodeBox.minPoint();
    OdGePoint3d hi = nodeBox.maxPoint();
    const double m = (coordinate(lo, axis) + coordinate(hi, axis)) * 0.5;
    coordinate(side == kLower ? hi : lo, axis) = m;
    return Extent3d(lo, hi);
}

// Walks down from start, whose box, axis and depth the caller must pass in agreement. A leaf takes
// entities until it holds maxNodeSize, and at maxTreeDepth it takes them without limit; an inner
// node keeps only those that straddle its middle.
void IndexImpl::insertInto(Node& start, OdSiEntity* pEntity, const OdGeExtents3d& entityBox, Extent3d nodeBox,
                           int axis, unsigned depth) const
{
    Node* pNode = &start;
    for (;;) {
        if (pNode->isLeaf() && (pNode->entities.size() < m_settings.maxNodeSize || depth >= m_settings.maxTreeDepth)) {
            pNode->entities.push_back(pEntity);
            return;
        }
        const Side side = classify(entityBox, nodeBox, axis);
        if (side == kStraddling) {
            pNode->entities.push_back(pEntity);
            return;
        }
        if (pNode->isLeaf()) {
            split(*pNode, nodeBox, axis, depth);
            // The split makes children only if one of the old entities goes to a side. When all of
            // them straddle, the new entity still needs a child to go into.
            if (pNode->isLeaf()) {
                pNode->lower = std::make_unique<Node>();
                pNode->upper = std::make_unique<Node>();
            }
        }
        pNode = side == kLower ? pNode->lower.get() : pNode->upper.get();
        nodeBox = childBox(nodeBox, axis, side);
        axis = nextAxis(axis);
        ++depth;
    }
}

void IndexImpl::split(Node& node, const OdGeExtents3d& nodeBox, int axis, unsigned depth) const
{
    std::vector<OdSiEntity*> staying;
    // The room is reserved before the node's list is emptied, so a failure here leaves the node as
    // it was.
    staying.reserve(node.entities.size());
    std::vector<OdSiEntity*> entities;
    entities.swap(node.entities);
    for (OdSiEntity* pEntity : entities) {
        OdGeExtents3d box;
        pEntity->extents(box);
        const Side side = classify(box, nodeBox, axis);
        if (side == kStraddling) {
            staying.push_back(pEntity);
            continue;
        }
        if (node.isLeaf()) {
            node.lower = std::make_unique<Node>();
            node.upper = std::make_unique<Node>();
        }
        // If the entities all fall on one side, the child fills up and may split in its turn. The
        // depth passed on ends this at maxTreeDepth.
        insertInto(side == kLower ? *node.lower : *node.upper, pEntity, box, childBox(nodeBox, axis, side),
                   nextAxis(axis), depth + 1);
    }
    node.entities.swap(staying);
}

// The visitor must not insert, remove or clear while it is being called, because the loops hold
// iterators into the lists that these change. Unbounded entities are passed on without a test,
// with false as the second argument.
void IndexImpl::query(const OdSiShape& shape, OdSiVisitor& visitor) const
{
    buildIfCollecting();
    if (m_box.isValidExtents())
        queryNode(*m_pRoot, m_box, m_rootAxis, shape, visitor);
    for (OdSiEntity* pEntity : m_unbounded)
        visitor.visit(pEntity, false);
}

void IndexImpl::queryNode(const Node& node, const Extent3d& nodeBox, int axis, const OdSiShape& shape,
                          OdSiVisitor& visitor) const
{
    const bool planeProjection = m_settings.planeProjection;
    const OdGeTol& tol = m_settings.tolerance;
    if (!shape.intersects(nodeBox, planeProjection, tol))
        return;
    // When the shape holds the whole node box, the subtree is reported with true and no further
    // tests.
    if (shape.contains(nodeBox, planeProjection, tol)) {
        visitAll(node, visitor);
        return;
    }
    for (OdSiEntity* pEntity : node.entities) {
        OdGeExtents3d box;
        // An entity that reports no box cannot be ruled out, so it is visited.
        if (pEntity->extents(box) && !shape.intersects(box, planeProjection, tol))
            continue;
        visitor.visit(pEntity, false);
    }
    if (node.isLeaf())
        return;
    queryNode(*node.lower, childBox(nodeBox, axis, kLower), nextAxis(axis), shape, visitor);
    queryNode(*node.upper, childBox(nodeBox, axis, kUpper), nextAxis(axis), shape, visitor);
}

void IndexImpl::visitAll(const Node& node, OdSiVisitor& visitor)
{
    for (OdSiEntity* pEntity : node.entities)
        visitor.visit(pEntity, true);
    if (node.isLeaf())
        return;
    visitAll(*node.lower, visitor);
    visitAll(*node.upper, visitor);
}

// Gives the box of the tree, which may be larger than the entities need after cubing and doubling,
// and takes no account of unbounded ones. With an empty box it returns false and leaves the
// argument untouched.
bool IndexImpl::extents(OdGeExtents3d& extents) const
{
    buildIfCollecting();
    if (!m_box.isValidExtents())
        return false;
    extents = m_box;
    return true;
}

const OdGeTol& IndexImpl::tolerance() const
{
    // The tolerance is scaled by the final box, so the tree is built before it is read.
    buildIfCollecting();
    return m_settings.tolerance;
}

void IndexImpl::clear()
{
    FlaggedLock lock((m_flags & kLockChanges) != 0, m_mutex);
    m_pRoot = std::make_unique<Node>();
    m_rootAxis = 0;
    m_box = Extent3d();
    m_unbounded.clear();
    m_pending.clear();
    // Back to gathering: the next insert fills the pending list, and the next query builds anew
    // with the same settings.
    m_collecting = true;
}

bool IndexImpl::remove(OdSiEntity* pEntity)
{
    FlaggedLock lock((m_flags & kLockChanges) != 0, m_mutex);
    OdGeExtents3d box;
    const bool bounded = boundedExtents(*pEntity, box);
    // While gathering, m_box is not shrunk, so it may stay larger than the remaining entities
    // need.
    if (m_collecting) {
        if (bounded)
            return eraseFirst(m_pending, pEntity) || eraseFirst(m_unbounded, pEntity);
        return eraseFirst(m_unbounded, pEntity) || eraseFirst(m_pending, pEntity);
    }
    // An entity whose box changed since it was inserted may sit in the other
    // place: it is looked for there too, so that no stale pointer stays behind.
    if (!bounded)
        return eraseFirst(m_unbounded, pEntity) || searchAndRemove(*m_pRoot, pEntity);
    return removeFromTree(pEntity) || eraseFirst(m_unbounded, pEntity);
}

bool IndexImpl::removeFromTree(OdSiEntity* pEntity)
{
    if (m_box.isValidExtents() && removeFromNode(*m_pRoot, pEntity, m_box, m_rootAxis)) {
        // One removal can leave several levels at the top with a single used half. Each round
        // takes one off, until the root has entities of its own, is a leaf or uses both halves.
        while (collapse(kLower) || collapse(kUpper)) {
        }
        if (m_pRoot->isEmptyLeaf())
            m_box = Extent3d();
        return true;
    }
    // Its box no longer leads to the node that holds it.
    return searchAndRemove(*m_pRoot, pEntity);
}

// Follows the entity's present box down the same path that insertInto takes. Where it straddles,
// or at a leaf, the rest of the subtree is searched. Pruning on the way back lets emptied leaves
// disappear level by level.
bool IndexImpl::removeFromNode(Node& node, OdSiEntity* pEntity, const OdGeExtents3d& nodeBox, int axis)
{
    OdGeExtents3d box;
    pEntity->extents(box);
    const Side side = node.isLeaf() ? kStraddling : classify(box, nodeBox, axis);
    if (side == kStraddling)
        return searchAndRemove(node, pEntity);
    Node& child = side == kLower ? *node.lower : *node.upper;
    const bool removed = removeFromNode(child, pEntity, childBox(nodeBox, axis, side), nextAxis(axis));
    prune(node);
    return removed;
}

bool IndexImpl::searchAndRemove(Node& node, OdSiEntity* pEntity)
{
    if (eraseFirst(node.entities, pEntity))
        return true;
    if (node.isLeaf())
        return false;
    if (searchAndRemove(*node.lower, pEntity) || searchAndRemove(*node.upper, pEntity)) {
        prune(node);
        return true;
    }
    return false;
}

// Turns a node back into a leaf once both children are empty leaves; a single empty child stays,
// since inner nodes need both.
void IndexImpl::prune(Node& node)
{
    if (!node.isLeaf() && node.lower->isEmptyLeaf() && node.upper->isEmptyLeaf()) {
        node.lower.reset();
        node.upper.reset();
    }
}

// The reverse of growRoot: when the root has no entities of its own and the given side is empty,
// the other half becomes the root. With the upper half of 0 to 8 empty, the box becomes 0 to 4. If
// both halves are empty it does nothing.
bool IndexImpl::collapse(Side side)
{
    Node& root = *m_pRoot;
    if (!root.entities.empty() || root.isLeaf())
        return false;
    const std::unique_ptr<Node>& empty = side == kLower ? root.lower : root.upper;
    std::unique_ptr<Node>& kept = side == kLower ? root.upper : root.lower;
    if (!empty->isEmptyLeaf() || kept->isEmptyLeaf())
        return false;
    OdGePoint3d lo = m_box.minPoint();
    OdGePoint3d hi = m_box.maxPoint();
    const double m = (coordinate(lo, m_rootAxis) + coordinate(hi, m_rootAxis)) * 0.5;
    coordinate(side == kUpper ? hi : lo, m_rootAxis) = m;
    m_box.set(lo, hi);
    // Taken out of the old root first, because kept refers to a member of the node that the next
    // assignment destroys.
    std::unique_ptr<Node> pKept = std::move(kept);
    m_pRoot = std::move(pKept);
    m_rootAxis = nextAxis(m_rootAxis);
    updateTolerance();
    return true;
}

}  // namespace OdSi
