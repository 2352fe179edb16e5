#include "gi/si/OdSiIndexImpl.h"

#include "ge/OdGeContext.h"
#include "runtime/OdRxObjectImpl.h"

#include <algorithm>
#include <cmath>

namespace OdSi {

namespace {

// Beyond this an entity's box is not trusted to place it.
const double kBoundLimit = 1e10;

bool boundedExtents(const OdSiEntity& entity, OdGeExtents3d& box)
{
    if (!entity.extents(box))
        return false;
    const OdGePoint3d& lo = box.minPoint();
    const OdGePoint3d& hi = box.maxPoint();
    return lo.x > -kBoundLimit && lo.y > -kBoundLimit && lo.z > -kBoundLimit && hi.x < kBoundLimit &&
           hi.y < kBoundLimit && hi.z < kBoundLimit;
}

double coordinate(const OdGePoint3d& point, int axis)
{
    return axis == 0 ? point.x : axis == 1 ? point.y : point.z;
}

void setCoordinate(OdGePoint3d& point, int axis, double value)
{
    (axis == 0 ? point.x : axis == 1 ? point.y : point.z) = value;
}


}  // namespace

OdSmartPtr<IndexImpl> IndexImpl::createObject(OdUInt32 flags, OdUInt32 reserve, OdUInt32 maxTreeDepth,
                                              OdUInt32 maxNodeSize, double tolerance)
{
    OdSmartPtr<IndexImpl> pIndex(
        new OdRxObjectImpl<IndexImpl>(flags, reserve, maxTreeDepth, maxNodeSize, tolerance), kOdRxObjAttach);
    return pIndex;
}

IndexImpl::IndexImpl(OdUInt32 flags, OdUInt32 reserve, OdUInt32 maxTreeDepth, OdUInt32 maxNodeSize,
                     double tolerance)
    : m_flags(flags), m_maxTreeDepth(maxTreeDepth), m_maxNodeSize(maxNodeSize), m_tolerance(tolerance, tolerance),
      m_pRoot(std::make_unique<Node>())
{
    if (reserve)
        m_pending.reserve(reserve);
}

void IndexImpl::insert(OdSiEntity* pEntity)
{
    OdGeExtents3d box;
    if (!boundedExtents(*pEntity, box)) {
        m_unbounded.push_back(pEntity);
        return;
    }
    if (m_pending.capacity() == 0)
        m_pending.reserve(1000);
    m_pending.push_back(pEntity);
    if (!m_collecting) {
        // The next query places everything again in a box that fits it all.
        m_collecting = true;
        m_box = OdGeExtents3d();
        collectTree(*m_pRoot, m_pending);
        m_pRoot = std::make_unique<Node>();
        m_rootAxis = 0;
        for (OdSiEntity* pPlaced : m_pending) {
            OdGeExtents3d placed;
            pPlaced->extents(placed);
            m_box.addExt(placed);
        }
        return;
    }
    m_box.addExt(box);
}

void IndexImpl::collectTree(const Node& node, std::vector<OdSiEntity*>& entities)
{
    for (const Placed& placed : node.entities)
        entities.push_back(placed.pEntity);
    if (node.isLeaf())
        return;
    collectTree(*node.lower, entities);
    collectTree(*node.upper, entities);
}

bool IndexImpl::remove(OdSiEntity* pEntity)
{
    const auto take = [pEntity](std::vector<OdSiEntity*>& list) {
        const auto it = std::find(list.begin(), list.end(), pEntity);
        if (it == list.end())
            return false;
        list.erase(it);
        return true;
    };
    return take(m_pending) || take(m_unbounded) || removeFrom(*m_pRoot, pEntity);
}

bool IndexImpl::removeFrom(Node& node, OdSiEntity* pEntity)
{
    const auto it = std::find_if(node.entities.begin(), node.entities.end(),
                                 [pEntity](const Placed& placed) { return placed.pEntity == pEntity; });
    if (it != node.entities.end()) {
        node.entities.erase(it);
        return true;
    }
    return !node.isLeaf() && (removeFrom(*node.lower, pEntity) || removeFrom(*node.upper, pEntity));
}

void IndexImpl::clear()
{
    m_pRoot = std::make_unique<Node>();
    m_rootAxis = 0;
    m_box = OdGeExtents3d();
    m_unbounded.clear();
    m_pending.clear();
    m_collecting = true;
}

void IndexImpl::query(const OdSiShape& shape, OdSiVisitor& visitor) const
{
    build();
    if (m_box.isValidExtents())
        queryNode(*m_pRoot, m_box, m_rootAxis, shape, visitor);
    for (OdSiEntity* pEntity : m_unbounded)
        visitor.visit(pEntity, false);
}

void IndexImpl::queryNode(const Node& node, const OdGeExtents3d& nodeBox, int axis, const OdSiShape& shape,
                          OdSiVisitor& visitor) const
{
    if (!shape.intersects(nodeBox, planeProjection(), m_tolerance))
        return;
    if (shape.contains(nodeBox, planeProjection(), m_tolerance)) {
        visitAll(node, visitor);
        return;
    }
    for (const Placed& placed : node.entities) {
        if (shape.intersects(placed.box, planeProjection(), m_tolerance))
            visitor.visit(placed.pEntity, false);
    }
    if (node.isLeaf())
        return;
    queryNode(*node.lower, childBox(nodeBox, axis, kLower), nextAxis(axis), shape, visitor);
    queryNode(*node.upper, childBox(nodeBox, axis, kUpper), nextAxis(axis), shape, visitor);
}

void IndexImpl::visitAll(const Node& node, OdSiVisitor& visitor)
{
    for (const Placed& placed : node.entities)
        visitor.visit(placed.pEntity, true);
    if (node.isLeaf())
        return;
    visitAll(*node.lower, visitor);
    visitAll(*node.upper, visitor);
}

bool IndexImpl::extents(OdGeExtents3d& extents) const
{
    build();
    if (!m_box.isValidExtents())
        return false;
    extents = m_box;
    return true;
}

const OdGeTol& IndexImpl::tolerance() const
{
    build();
    return m_tolerance;
}

void IndexImpl::build() const
{
    if (!m_collecting)
        return;
    makeCube(m_box);
    m_collecting = false;
    updateTolerance();
    if (m_box.isValidExtents()) {
        // A flat box (all entities in one plane) is widened across that plane so
        // that its nodes keep a thickness.
        const OdGePoint3d lo = m_box.minPoint();
        const OdGePoint3d hi = m_box.maxPoint();
        const double half = lo.distanceTo(hi) / 2.0;
        const int axes = planeProjection() ? 2 : 3;
        const double t = m_tolerance.equalPoint();
        for (int i = 0; i < axes; ++i) {
            const double extent = coordinate(hi, i) - coordinate(lo, i);
            if (extent > t || extent < -t)
                continue;
            const OdGeVector3d widen(i == 0 ? half : 0.0, i == 1 ? half : 0.0, i == 2 ? half : 0.0);
            m_box.expandBy(widen);
            m_box.expandBy(-widen);
        }
    }
    for (OdSiEntity* pEntity : m_pending) {
        OdGeExtents3d box;
        pEntity->extents(box);
        insertInto(*m_pRoot, pEntity, box, m_box, m_rootAxis, 0);
    }
    std::vector<OdSiEntity*>().swap(m_pending);
}

void IndexImpl::makeCube(OdGeExtents3d& box) const
{
    OdGePoint3d lo = box.minPoint();
    OdGePoint3d hi = box.maxPoint();
    if (lo.isEqualTo(hi, OdGeContext::gTol))
        return;
    double e = std::max(hi.x - lo.x, hi.y - lo.y);
    if (!planeProjection())
        e = std::max(e, hi.z - lo.z);
    hi.x = lo.x + e;
    hi.y = lo.y + e;
    if (!planeProjection())
        hi.z = lo.z + e;
    box.set(lo, hi);
}

void IndexImpl::updateTolerance() const
{
    if (!m_box.isValidExtents()) {
        m_tolerance.setEqualPoint(m_tolerance.equalVector());
        return;
    }
    const OdGePoint3d& lo = m_box.minPoint();
    const OdGePoint3d& hi = m_box.maxPoint();
    const double largest = std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(lo.z), hi.x, hi.y, hi.z});
    m_tolerance.setEqualPoint(m_tolerance.equalVector() * largest);
}

IndexImpl::Side IndexImpl::classify(const OdGeExtents3d& entityBox, const OdGeExtents3d& nodeBox, int axis) const
{
    const double m = (coordinate(nodeBox.minPoint(), axis) + coordinate(nodeBox.maxPoint(), axis)) * 0.5;
    const double t = m_tolerance.equalPoint();
    if (coordinate(entityBox.minPoint(), axis) > m + t)
        return kUpper;
    if (coordinate(entityBox.maxPoint(), axis) < m - t)
        return kLower;
    return kStraddling;
}

OdGeExtents3d IndexImpl::childBox(const OdGeExtents3d& nodeBox, int axis, Side side)
{
    OdGePoint3d lo = nodeBox.minPoint();
    OdGePoint3d hi = nodeBox.maxPoint();
    const double m = (coordinate(lo, axis) + coordinate(hi, axis)) * 0.5;
    setCoordinate(side == kLower ? hi : lo, axis, m);
    return OdGeExtents3d(lo, hi);
}

void IndexImpl::insertInto(Node& start, OdSiEntity* pEntity, const OdGeExtents3d& entityBox, OdGeExtents3d nodeBox,
                           int axis, unsigned depth) const
{
    Node* pNode = &start;
    for (;;) {
        if (pNode->isLeaf() && (pNode->entities.size() < m_maxNodeSize || depth >= m_maxTreeDepth)) {
            pNode->entities.push_back(Placed{pEntity, entityBox});
            return;
        }
        const Side side = classify(entityBox, nodeBox, axis);
        if (side == kStraddling) {
            pNode->entities.push_back(Placed{pEntity, entityBox});
            return;
        }
        if (pNode->isLeaf()) {
            split(*pNode, nodeBox, axis, depth);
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
    std::vector<Placed> staying;
    staying.reserve(node.entities.size());
    std::vector<Placed> entities;
    entities.swap(node.entities);
    for (const Placed& placed : entities) {
        const Side side = classify(placed.box, nodeBox, axis);
        if (side == kStraddling) {
            staying.push_back(placed);
            continue;
        }
        if (node.isLeaf()) {
            node.lower = std::make_unique<Node>();
            node.upper = std::make_unique<Node>();
        }
        insertInto(side == kLower ? *node.lower : *node.upper, placed.pEntity, placed.box,
                   childBox(nodeBox, axis, side), nextAxis(axis), depth + 1);
    }
    node.entities.swap(staying);
}

}  // namespace OdSi
