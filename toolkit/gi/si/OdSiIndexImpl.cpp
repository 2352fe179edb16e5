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
    : m_flags(flags), m_maxTreeDepth(maxTreeDepth), m_maxNodeSize(maxNodeSize), m_tolerance(tolerance, tolerance)
{
    if (reserve)
        m_entities.reserve(reserve);
    m_entities.setGrowLength(-100);
    m_unbounded.setGrowLength(-200);
}

void IndexImpl::insert(OdSiEntity* pEntity)
{
    OdGeExtents3d box;
    if (!boundedExtents(*pEntity, box)) {
        m_unbounded.append(pEntity);
        return;
    }
    m_entities.append(pEntity);
    if (m_collecting) {
        m_box.addExt(box);
        return;
    }
    // Inserted after the build: the box only grows, and stays a cube.
    m_box.addExt(box);
    makeCube(m_box);
}

bool IndexImpl::remove(OdSiEntity* pEntity)
{
    OdArray<OdSiEntity*, OdMemoryAllocator<OdSiEntity*>>::size_type index = 0;
    if (m_entities.find(pEntity, index)) {
        m_entities.removeAt(index);
        return true;
    }
    if (m_unbounded.find(pEntity, index)) {
        m_unbounded.removeAt(index);
        return true;
    }
    return false;
}

void IndexImpl::clear()
{
    m_entities.clear();
    m_unbounded.clear();
    m_box = OdGeExtents3d();
    m_collecting = true;
}

void IndexImpl::query(const OdSiShape& shape, OdSiVisitor& visitor) const
{
    build();
    for (OdSiEntity* pEntity : m_entities) {
        OdGeExtents3d box;
        if (pEntity->extents(box) && !shape.intersects(box, planeProjection(), m_tolerance))
            continue;
        visitor.visit(pEntity, false);
    }
    for (OdSiEntity* pEntity : m_unbounded)
        visitor.visit(pEntity, false);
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
    if (!m_box.isValidExtents())
        return;
    // A flat box (all entities in one plane) is widened across that plane so
    // that the nodes of the tree that replaces the list keep a thickness.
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

}  // namespace OdSi
