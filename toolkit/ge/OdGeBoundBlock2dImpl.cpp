/*
 * Keeps a bounding block in one of two forms, told apart by m_isBox. A box uses m_first and
 * m_second as its corners; a parallelogram uses m_first as base with m_side1 and m_side2, and
 * keeps m_second equal to the base. Transforming turns a box into a parallelogram, while
 * setToCover turns a block back into a box when its sides can't be kept. Readers must go by the
 * flag, since the fields of the other form carry no shape of their own.
 */
#include "ge/OdGeBoundBlock2dImpl.h"
#include "ge/OdGeTol.h"

#include <algorithm>
#include <cmath>

bool OdGeBoundBlock2dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kBoundBlock2d || OdGeEntity2dImpl::isKindOf(entType);
}

OdGe::EntityId OdGeBoundBlock2dImpl::type() const
{
    return OdGe::kBoundBlock2d;
}

OdGeEntity2dImpl* OdGeBoundBlock2dImpl::copy() const
{
    return new OdGeBoundBlock2dImpl(*this);
}

bool OdGeBoundBlock2dImpl::isEqualTo(const OdGeEntity2dImpl& other, const OdGeTol& tol) const
{
    if (other.type() != type())
        return false;
    const auto& that = static_cast<const OdGeBoundBlock2dImpl&>(other);
    if (m_isBox != that.m_isBox)
        return false;
    // For parallelograms the second comparison adds nothing, because the methods that set that
    // form keep m_second equal to m_first.
    if (!m_first.isEqualTo(that.m_first, tol) || !m_second.isEqualTo(that.m_second, tol))
        return false;
    // A box is its two points; sides left over from an earlier parallelogram do not count.
    return m_isBox || (m_side1.isEqualTo(that.m_side1, tol) && m_side2.isEqualTo(that.m_side2, tol));
}

OdGeEntity2dImpl& OdGeBoundBlock2dImpl::transformBy(const OdGeMatrix2d& xfm)
{
    if (m_isBox) {
        // The sides must be filled in while m_isBox is still true, since get would otherwise hand
        // back the stored sides instead of deriving them from the corners.
        OdGePoint2d base;
        get(base, m_side1, m_side2);
        m_isBox = false;
    }
    const OdGePoint2d base = xfm * m_first;
    m_first = base;
    m_second = base;
    m_side1 = xfm * m_side1;
    m_side2 = xfm * m_side2;
    // Sides that are no longer perpendicular give way to a covering box. Shearing the unit box by
    // x' = x + y gives sides (1, 0) and (1, 1), whose dot product is 1, so the block becomes (0,
    // 0)-(2, 1).
    if (std::fabs(m_side1.dotProduct(m_side2)) > OdGeContext::gTol.equalVector()) {
        const OdGePoint2d corners[4] = {base, base + m_side1, base + m_side2, base + m_side1 + m_side2};
        setToCover(corners, 4);
    }
    return *this;
}

// Unlike transformBy, this keeps a box in box form; a parallelogram's sides are directions and
// need no change.
OdGeEntity2dImpl& OdGeBoundBlock2dImpl::translateBy(const OdGeVector2d& translateVec)
{
    m_first += translateVec;
    if (m_isBox)
        m_second += translateVec;
    else
        m_second = m_first;
    return *this;
}

OdGeBoundBlock2dImpl& OdGeBoundBlock2dImpl::set(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint)
{
    m_first = minPoint;
    m_second = maxPoint;
    m_side1 = OdGeVector2d();
    m_side2 = OdGeVector2d();
    m_isBox = true;
    return *this;
}

OdGeBoundBlock2dImpl& OdGeBoundBlock2dImpl::set(const OdGePoint2d& base, const OdGeVector2d& side1,
                                                const OdGeVector2d& side2)
{
    m_first = base;
    m_second = base;
    m_side1 = side1;
    m_side2 = side2;
    m_isBox = false;
    return *this;
}

void OdGeBoundBlock2dImpl::get(OdGePoint2d& base, OdGeVector2d& side1, OdGeVector2d& side2) const
{
    base = m_first;
    if (m_isBox) {
        side1 = OdGeVector2d(m_second.x - m_first.x, 0.0);
        side2 = OdGeVector2d(0.0, m_second.y - m_first.y);
    } else {
        side1 = m_side1;
        side2 = m_side2;
    }
}

void OdGeBoundBlock2dImpl::getMinMax(OdGePoint2d& minPoint, OdGePoint2d& maxPoint) const
{
    if (m_isBox) {
        minPoint = m_first;
        maxPoint = m_second;
        return;
    }
    const OdGePoint2d corners[4] = {m_first, m_first + m_side1, m_first + m_side2, m_first + m_side1 + m_side2};
    minPoint = maxPoint = corners[0];
    for (const OdGePoint2d& corner : corners) {
        minPoint.x = std::min(minPoint.x, corner.x);
        minPoint.y = std::min(minPoint.y, corner.y);
        maxPoint.x = std::max(maxPoint.x, corner.x);
        maxPoint.y = std::max(maxPoint.y, corner.y);
    }
}

OdGeBoundBlock2dImpl& OdGeBoundBlock2dImpl::extend(const OdGePoint2d& point)
{
    if (m_isBox) {
        // One reversed axis is enough to count as empty. The default box passes this test, so it
        // already holds the origin.
        if (m_first.x <= m_second.x && m_first.y <= m_second.y) {
            m_first.x = std::min(m_first.x, point.x);
            m_first.y = std::min(m_first.y, point.y);
            m_second.x = std::max(m_second.x, point.x);
            m_second.y = std::max(m_second.y, point.y);
        } else {
            // An empty or reversed box holds nothing yet: it becomes the point.
            m_first = point;
            m_second = point;
        }
        return *this;
    }

    // Express the point in the frame of the sides, where the block is [0,1] x [0,1], widen that
    // range to take the point in, and map it back: the block keeps its directions.
    const double det = m_side1.x * m_side2.y - m_side1.y * m_side2.x;
    if (std::fabs(det) <= kOdGeDivisionGuard) {
        // Flat block: no frame to widen in, so cover the corners and the point with a box.
        const OdGePoint2d corners[5] = {m_first, m_first + m_side1, m_first + m_side2, m_first + m_side1 + m_side2,
                                        point};
        setToCover(corners, 5);
        return *this;
    }
    const OdGeVector2d v = point - m_first;
    // Cramer's rule for v = a * side1 + b * side2. With base (0, 0), sides (2, 2) and (-1, 1) and
    // point (3, 3), det is 4, a is 1.5 and b is 0, so the first side grows to (3, 3).
    const double a = (v.x * m_side2.y - v.y * m_side2.x) / det;
    const double b = (m_side1.x * v.y - m_side1.y * v.x) / det;
    const double a0 = std::min(0.0, a), a1 = std::max(1.0, a);
    const double b0 = std::min(0.0, b), b1 = std::max(1.0, b);
    // The base moves before the sides are scaled, because a0 and b0 are fractions of the old
    // sides.
    m_first = m_first + m_side1 * a0 + m_side2 * b0;
    m_second = m_first;
    m_side1 = m_side1 * (a1 - a0);
    m_side2 = m_side2 * (b1 - b0);
    return *this;
}

bool OdGeBoundBlock2dImpl::isBox() const
{
    return m_isBox;
}

// Needs at least one corner, as the first one seeds both extremes. It ends in set, so the block is
// left in box form.
void OdGeBoundBlock2dImpl::setToCover(const OdGePoint2d* corners, int count)
{
    OdGePoint2d minPoint = corners[0], maxPoint = corners[0];
    for (int i = 1; i < count; ++i) {
        minPoint.x = std::min(minPoint.x, corners[i].x);
        minPoint.y = std::min(minPoint.y, corners[i].y);
        maxPoint.x = std::max(maxPoint.x, corners[i].x);
        maxPoint.y = std::max(maxPoint.y, corners[i].y);
    }
    set(minPoint, maxPoint);
}
