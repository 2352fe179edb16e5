/*
 * Implements a bounding block that keeps one of two shapes in the same fields. While m_isBox is
 * set, m_point1 and m_point2 are the least and greatest corners of a box along the coordinate
 * axes; otherwise m_point1 is the centre and m_point2 holds half lengths along m_axes. Code that
 * touches these fields must therefore look at the flag first, or go through getCentered, which
 * gives the centred form for both. setToBox converts between the two: leaving the box form keeps
 * the shape, while returning to it takes the enclosing box and may grow it. General transforms,
 * rotations and mirrors work on the centred form, while moving and scaling keep the current one.
 */
#include "ge/curves3d/OdGeBoundBlock3dImpl.h"

#include "runtime/OdError.h"

#include <cmath>

namespace {
// Bound for the empty box, whose least corner is at +kFar and greatest at -kFar. Coordinates are
// expected to stay well below it.
constexpr double kFar = 1e20;

// k is 0, 1 or 2 for x, y or z; there is no range check, and other values read z.
double coord(const OdGePoint3d& p, int k)
{
    return k == 0 ? p.x : (k == 1 ? p.y : p.z);
}

double coord(const OdGeVector3d& v, int k)
{
    return k == 0 ? v.x : (k == 1 ? v.y : v.z);
}

void setCoord(OdGePoint3d& p, int k, double value)
{
    (k == 0 ? p.x : (k == 1 ? p.y : p.z)) = value;
}

const OdGeVector3d kCoordinateAxes[3] = {OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis};

// Two vectors perpendicular to n (neither normalised): n crossed with the coordinate axis
// along which n is shortest, then n crossed with that.
void perpendicularPair(const OdGeVector3d& n, OdGeVector3d& first, OdGeVector3d& second)
{
    const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    OdGeVector3d axis = OdGeVector3d::kXAxis;
    if (az > ay && ax > ay)
        axis = OdGeVector3d::kYAxis;
    else if (ax > az && ay > az)
        axis = OdGeVector3d::kZAxis;
    first = n.crossProduct(axis);
    second = n.crossProduct(first);
}

bool parallel(const OdGeVector3d& a, const OdGeVector3d& b)
{
    return a.isParallelTo(b, OdGeContext::gTol);
}

void refuseDependentEdges()
{
    throw OdError(eInvalidInput);
}
}  // namespace

// Creates an empty box, with the least corner above the greatest. extend recognises this state and
// replaces it with the first point it is given.
OdGeBoundBlock3dImpl::OdGeBoundBlock3dImpl()
    : m_isBox(true), m_point1(kFar, kFar, kFar), m_point2{-kFar, -kFar, -kFar},
      m_axes{kCoordinateAxes[0], kCoordinateAxes[1], kCoordinateAxes[2]}
{
}

// The corners are stored as given, without sorting. The caller must pass the least corner first,
// or the box counts as empty in extend.
OdGeBoundBlock3dImpl::OdGeBoundBlock3dImpl(const OdGePoint3d& point1, const OdGePoint3d& point2)
    : m_isBox(true), m_point1(point1), m_point2{point2.x, point2.y, point2.z},
      m_axes{kCoordinateAxes[0], kCoordinateAxes[1], kCoordinateAxes[2]}
{
}

OdGeBoundBlock3dImpl::OdGeBoundBlock3dImpl(const OdGePoint3d& base, const OdGeVector3d& side1,
                                           const OdGeVector3d& side2, const OdGeVector3d& side3)
    : m_isBox(true), m_point1(kFar, kFar, kFar), m_point2{-kFar, -kFar, -kFar}
{
    set(base, side1, side2, side3);
}

OdGeBoundBlock3dImpl::OdGeBoundBlock3dImpl(const OdGeBoundBlock3dImpl& source)
    : OdGeEntity3dImpl(source), m_isBox(source.isBox()), m_point1(source.m_point1),
      m_point2{source.m_point2[0], source.m_point2[1], source.m_point2[2]},
      m_axes{source.m_axes[0], source.m_axes[1], source.m_axes[2]}
{
}

OdGeBoundBlock3dImpl& OdGeBoundBlock3dImpl::operator=(const OdGeBoundBlock3dImpl& source)
{
    if (this != &source) {
        m_isBox = source.isBox();
        m_point1 = source.m_point1;
        for (int i = 0; i < 3; ++i) {
            m_point2[i] = source.m_point2[i];
            m_axes[i] = source.m_axes[i];
        }
    }
    return *this;
}

bool OdGeBoundBlock3dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kBoundBlock3d || OdGeEntity3dImpl::isKindOf(entType);
}

OdGe::EntityId OdGeBoundBlock3dImpl::type() const
{
    return OdGe::kBoundBlock3d;
}

OdGeEntity3dImpl* OdGeBoundBlock3dImpl::copy() const
{
    return new OdGeBoundBlock3dImpl(*this);
}

// Compares the stored form, not the space covered: a box and a centred block of the same shape are
// unequal because their flags differ, and so are blocks whose axes come in another order.
bool OdGeBoundBlock3dImpl::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol) const
{
    if (other.type() != type())
        return false;
    const auto& block = static_cast<const OdGeBoundBlock3dImpl&>(other);
    if (m_isBox != block.m_isBox || !m_point1.isEqualTo(block.m_point1, tol))
        return false;
    const OdGePoint3d second(m_point2[0], m_point2[1], m_point2[2]);
    if (!second.isEqualTo(OdGePoint3d(block.m_point2[0], block.m_point2[1], block.m_point2[2]), tol))
        return false;
    for (int i = 0; i < 3; ++i) {
        if (!m_axes[i].isEqualTo(block.m_axes[i], tol.equalVector()))
            return false;
    }
    return true;
}

// Works on the centred form. Each axis is transformed, its new length is moved into the half
// length, and the axis is brought back to unit length. Scaling by 2, for example, turns axis (1,
// 0, 0) into (2, 0, 0), so a half length of 3 becomes 6 and the axis is (1, 0, 0) again.
OdGeEntity3dImpl& OdGeBoundBlock3dImpl::transformBy(const OdGeMatrix3d& xfm)
{
    setToBox(false);
    m_point1.transformBy(xfm);
    for (int i = 0; i < 3; ++i) {
        OdGeVector3d axis = m_axes[i];
        axis.transformBy(xfm);
        const double length = axis.length();
        m_point2[i] *= length;
        // A zero axis (a flat block, or one the matrix collapses) stays zero: its extent is 0.
        m_axes[i] = length > 0.0 ? axis / length : axis;
    }
    // If each axis still lies along some coordinate axis, as after a quarter turn, the block goes
    // back to box form. This also happens to a block that was not a box before the call.
    bool aligned = true;
    for (int i = 0; i < 3 && aligned; ++i)
        aligned = parallel(m_axes[i], OdGeVector3d::kXAxis) || parallel(m_axes[i], OdGeVector3d::kYAxis) ||
            parallel(m_axes[i], OdGeVector3d::kZAxis);
    if (aligned)
        setToBox(true);
    return *this;
}

OdGeEntity3dImpl& OdGeBoundBlock3dImpl::translateBy(const OdGeVector3d& translateVec)
{
    m_point1 += translateVec;
    // A box has a second corner that must move as well. In the centred form m_point2 holds
    // lengths, which a shift leaves alone.
    if (m_isBox) {
        for (int k = 0; k < 3; ++k)
            m_point2[k] += coord(translateVec, k);
    }
    return *this;
}

// The block stays in centred form afterwards, even after a quarter turn; unlike transformBy, there
// is no check for a way back to a box.
OdGeEntity3dImpl& OdGeBoundBlock3dImpl::rotateBy(double angle, const OdGeVector3d& vect, const OdGePoint3d& wrtPoint)
{
    transformRigidly(OdGeMatrix3d::rotation(angle, vect, wrtPoint));
    return *this;
}

OdGeEntity3dImpl& OdGeBoundBlock3dImpl::mirror(const OdGePlane& plane)
{
    transformRigidly(OdGeMatrix3d::mirroring(plane));
    return *this;
}

OdGeEntity3dImpl& OdGeBoundBlock3dImpl::scaleBy(double scaleFactor, const OdGePoint3d& wrtPoint)
{
    const OdGeMatrix3d xfm = OdGeMatrix3d::scaling(scaleFactor, wrtPoint);
    m_point1.transformBy(xfm);
    if (m_isBox) {
        // Both corners are positions, so the second is scaled about wrtPoint just like the first.
        OdGePoint3d second(m_point2[0], m_point2[1], m_point2[2]);
        second.transformBy(xfm);
        m_point2[0] = second.x;
        m_point2[1] = second.y;
        m_point2[2] = second.z;
    } else {
        // The half lengths travel as a vector, so the matrix applies its factor but not its shift.
        // The scaling is uniform, so the axes keep their directions and need no update.
        OdGeVector3d half(m_point2[0], m_point2[1], m_point2[2]);
        half.transformBy(xfm);
        m_point2[0] = half.x;
        m_point2[1] = half.y;
        m_point2[2] = half.z;
    }
    return *this;
}

// For matrices that keep lengths, which is what rotateBy and mirror pass in. The half lengths are
// left alone and the axes are not brought back to unit length, so a scaling matrix must go through
// transformBy instead.
void OdGeBoundBlock3dImpl::transformRigidly(const OdGeMatrix3d& xfm)
{
    setToBox(false);
    m_point1.transformBy(xfm);
    for (auto& axis : m_axes)
        axis.transformBy(xfm);
}

// A box is returned as stored, so an empty one yields a first point greater than the second.
void OdGeBoundBlock3dImpl::getMinMaxPoints(OdGePoint3d& point1, OdGePoint3d& point2) const
{
    if (m_isBox) {
        point1 = m_point1;
        point2.set(m_point2[0], m_point2[1], m_point2[2]);
        return;
    }
    parallelepipedMinMax(point1, point2);
}

// Along each coordinate the block reaches from its centre by the sum of what each half edge
// contributes, signs dropped. With half lengths 1 and 1 on axes turned by 45 degrees in the xy
// plane, the reach in x is 0.707 + 0.707 = 1.414.
void OdGeBoundBlock3dImpl::parallelepipedMinMax(OdGePoint3d& minPnt, OdGePoint3d& maxPnt) const
{
    for (int k = 0; k < 3; ++k) {
        double reach = 0.0;
        for (int i = 0; i < 3; ++i)
            reach += std::fabs(coord(m_axes[i], k) * m_point2[i]);
        setCoord(minPnt, k, coord(m_point1, k) - reach);
        setCoord(maxPnt, k, coord(m_point1, k) + reach);
    }
}

// Gives one corner and the full edges leaving it, the same terms in which set takes a block.
void OdGeBoundBlock3dImpl::get(OdGePoint3d& base, OdGeVector3d& side1, OdGeVector3d& side2,
                               OdGeVector3d& side3) const
{
    OdGeVector3d* sides[3] = {&side1, &side2, &side3};
    if (m_isBox) {
        base = m_point1;
        // The axes of a box are the coordinate axes, so each edge is the difference of the corners
        // in one coordinate: from 2 to 6 gives an edge of length 4.
        for (int i = 0; i < 3; ++i)
            *sides[i] = m_axes[i] * (m_point2[i] - coord(m_point1, i));
        return;
    }
    for (int i = 0; i < 3; ++i)
        *sides[i] = m_axes[i] * (2.0 * m_point2[i]);
    // The stored point is the centre, so half of each edge is taken off to reach the corner.
    base = m_point1 - side1 / 2.0 - side2 / 2.0 - side3 / 2.0;
}

// Splits each edge into a direction and a half length, settles the direction of missing edges, and
// then moves the reference point from the corner to the centre. Edges that don't span a block
// raise eInvalidInput.
OdGeBoundBlock3dImpl& OdGeBoundBlock3dImpl::set(const OdGePoint3d& base, const OdGeVector3d& side1,
                                                const OdGeVector3d& side2, const OdGeVector3d& side3)
{
    const OdGeVector3d* sides[3] = {&side1, &side2, &side3};
    double half[3];
    for (int i = 0; i < 3; ++i) {
        const OdGeVector3d& side = *sides[i];
        // An edge within tolerance of zero gets a half length of exactly 0.0. The branches below
        // use that value as the mark of a missing edge, so their exact comparisons are reliable.
        if (side.isZeroLength(OdGeContext::gTol)) {
            m_axes[i] = side;
            half[i] = 0.0;
        } else {
            const double length = side.length();
            m_axes[i] = side / length;
            half[i] = length * 0.5;
        }
    }
    // With no edges left the block is a single point, stored as a box with equal corners.
    if (half[0] == 0.0 && half[1] == 0.0 && half[2] == 0.0)
        return set(base, base);

    // These are references, so assigning to a1, a2 or a3 in the branches below writes the members
    // directly.
    OdGeVector3d& a1 = m_axes[0];
    OdGeVector3d& a2 = m_axes[1];
    OdGeVector3d& a3 = m_axes[2];
    if (half[0] == 0.0) {
        if (parallel(a2, a3))
            refuseDependentEdges();
        if (half[1] == 0.0)
            perpendicularPair(a3, a1, a2);
        else if (half[2] != 0.0)
            a1 = a2.crossProduct(a3);
        else
            perpendicularPair(a2, a1, a3);
    } else if (half[1] == 0.0) {
        if (parallel(a1, a3))
            refuseDependentEdges();
        // With two edges given the block is flat. The third direction is taken perpendicular to
        // both, and with a half length of 0 it adds nothing to the block's reach.
        if (half[2] != 0.0)
            a2 = a1.crossProduct(a3);
        else
            perpendicularPair(a1, a2, a3);
    } else if (half[2] != 0.0) {
        // Three edges must span a volume. Besides parallel pairs this rejects three edges in one
        // plane, where the normal of two of them is perpendicular to the third.
        if (parallel(a1, a3) || parallel(a1, a2) || parallel(a3, a2) ||
            a3.crossProduct(a2).isPerpendicularTo(a1, OdGeContext::gTol))
            refuseDependentEdges();
    } else {
        if (parallel(a1, a2))
            refuseDependentEdges();
        a3 = a1.crossProduct(a2);
    }
    // The centred form is kept even when the edges happen to lie along the coordinate axes; a
    // caller that wants a box asks for it with setToBox.
    m_isBox = false;
    m_point1 = base + side1 / 2.0 + side2 / 2.0 + side3 / 2.0;
    for (int i = 0; i < 3; ++i)
        m_point2[i] = half[i];
    return *this;
}

OdGeBoundBlock3dImpl& OdGeBoundBlock3dImpl::set(const OdGePoint3d& point1, const OdGePoint3d& point2)
{
    m_isBox = true;
    m_point1 = point1;
    m_point2[0] = point2.x;
    m_point2[1] = point2.y;
    m_point2[2] = point2.z;
    // A box needs its axes too: get and getCentered read them in either form, so directions left
    // from an earlier centred block must be overwritten.
    for (int i = 0; i < 3; ++i)
        m_axes[i] = kCoordinateAxes[i];
    return *this;
}

OdGeBoundBlock3dImpl& OdGeBoundBlock3dImpl::extend(const OdGePoint3d& point)
{
    if (m_isBox) {
        // A box with any least coordinate above the greatest is empty. Growing it would leave the
        // far bounds mixed in, so it is replaced by the point alone.
        bool valid = true;
        for (int k = 0; k < 3; ++k)
            valid = valid && coord(m_point1, k) <= m_point2[k];
        if (!valid)
            return set(point, point);
        for (int k = 0; k < 3; ++k) {
            const double value = coord(point, k);
            if (value < coord(m_point1, k))
                setCoord(m_point1, k, value);
            if (value > m_point2[k])
                m_point2[k] = value;
        }
        return *this;
    }
    const OdGeVector3d offset = point - m_point1;
    for (int i = 0; i < 3; ++i) {
        const double d = m_axes[i].dotProduct(offset);
        if (d > m_point2[i]) {
            // Only the side facing the point moves: the centre shifts by half the excess and the
            // half length grows by the same amount. With half length 2 and d = 5 the excess is
            // 1.5, so the range -2 to 2 becomes -2 to 5.
            const double excess = (d - m_point2[i]) * 0.5;
            m_point1 += m_axes[i] * excess;
            m_point2[i] += excess;
        } else if (d < -m_point2[i]) {
            const double excess = (-d - m_point2[i]) * 0.5;
            m_point1 -= m_axes[i] * excess;
            m_point2[i] += excess;
        }
    }
    return *this;
}

// Moves each side outwards by the distance, so the full size along an axis grows by twice that
// amount.
OdGeBoundBlock3dImpl& OdGeBoundBlock3dImpl::enlarge(double distance)
{
    if (m_isBox) {
        m_point1 -= OdGeVector3d(distance, distance, distance);
        for (double& value : m_point2)
            value += distance;
        return *this;
    }
    for (double& half : m_point2)
        half += distance;
    return *this;
}

bool OdGeBoundBlock3dImpl::contains(const OdGePoint3d& point, const OdGeTol& tol) const
{
    const double e = tol.equalPoint();
    if (m_isBox) {
        for (int k = 0; k < 3; ++k) {
            // The condition is negated as a whole, so a NaN coordinate, for which comparisons are
            // false, counts as outside.
            if (!(coord(m_point1, k) <= coord(point, k) + e && m_point2[k] >= coord(point, k) - e))
                return false;
        }
        return true;
    }
    const OdGeVector3d offset = point - m_point1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(m_axes[i].dotProduct(offset)) > m_point2[i] + e)
            return false;
    }
    return true;
}

bool OdGeBoundBlock3dImpl::isDisjoint(const OdGeBoundBlock3dImpl& block, const OdGeTol& tol) const
{
    if (m_isBox && block.m_isBox) {
        const double e0 = OdGeContext::gTol.equalPoint();
        // Two boxes are apart as soon as their ranges are apart in a single coordinate.
        for (int k = 0; k < 3; ++k) {
            if (coord(block.m_point1, k) - e0 > m_point2[k] || coord(m_point1, k) > block.m_point2[k] + e0)
                return true;
        }
        return false;
    }
    // The test is symmetric, so a mixed pair is handled with the box as this object. The swapped
    // call can't swap again, because its own m_isBox is set.
    if (!m_isBox && block.m_isBox)
        return block.isDisjoint(*this, tol);

    OdGePoint3d thisCentre;
    OdGePoint3d otherCentre;
    double thisHalf[3];
    double otherHalf[3];
    OdGeVector3d thisAxes[3];
    OdGeVector3d otherAxes[3];
    // Bringing both blocks to centred form lets a box and a slanted block go through the same
    // test.
    getCentered(thisCentre, thisHalf, thisAxes);
    block.getCentered(otherCentre, otherHalf, otherAxes);
    const OdGeVector3d between = otherCentre - thisCentre;
    const double e = tol.equalPoint();
    // Projects both blocks onto direction l and compares the distance of the centres with the sum
    // of the two reaches. With half lengths of 1 each along l and centres 3 apart, 3 exceeds 2
    // plus the tolerance, so a gap lies between them.
    const auto separates = [&](const OdGeVector3d& l) {
        double reach = e;
        for (int i = 0; i < 3; ++i) {
            reach += std::fabs(otherAxes[i].dotProduct(l) * otherHalf[i]);
            reach += std::fabs(thisAxes[i].dotProduct(l) * thisHalf[i]);
        }
        return std::fabs(between.dotProduct(l)) > reach;
    };
    for (int i = 0; i < 3; ++i) {
        if (separates(thisAxes[i]) || separates(otherAxes[i]))
            return true;
    }
    // Blocks can also miss each other edge to edge, with the gap visible only along a direction
    // perpendicular to one edge of each. For parallel edges the cross product is zero, both sides
    // of the comparison lose their lengths, and no gap is reported.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (separates(thisAxes[i].crossProduct(otherAxes[j])))
                return true;
        }
    }
    return false;
}

bool OdGeBoundBlock3dImpl::isBox() const
{
    return m_isBox;
}

// Turning a slanted block into a box replaces it by its enclosing box. The old directions are
// lost, and switching back gives the centred form of that larger box.
OdGeBoundBlock3dImpl& OdGeBoundBlock3dImpl::setToBox(bool toBox)
{
    if (toBox == m_isBox)
        return *this;
    if (toBox) {
        OdGePoint3d minPnt;
        OdGePoint3d maxPnt;
        getMinMaxPoints(minPnt, maxPnt);
        return set(minPnt, maxPnt);
    }
    OdGePoint3d centre;
    double half[3];
    OdGeVector3d axes[3];
    // The values are collected in locals first and the flag is changed last, because getCentered
    // uses the flag to decide how to read the very fields that are overwritten here.
    getCentered(centre, half, axes);
    m_point1 = centre;
    for (int i = 0; i < 3; ++i)
        m_point2[i] = half[i];
    m_isBox = false;
    return *this;
}

// Describes the block by centre, half lengths and axes whichever form it is stored in, without
// changing it.
void OdGeBoundBlock3dImpl::getCentered(OdGePoint3d& centre, double half[3], OdGeVector3d axes[3]) const
{
    for (int i = 0; i < 3; ++i)
        axes[i] = m_axes[i];
    if (!m_isBox) {
        centre = m_point1;
        for (int i = 0; i < 3; ++i)
            half[i] = m_point2[i];
        return;
    }
    for (int k = 0; k < 3; ++k) {
        // A range from 2 to 6 gives a half length of 2 and a centre coordinate of 4.
        half[k] = (m_point2[k] - coord(m_point1, k)) / 2.0;
        setCoord(centre, k, coord(m_point1, k) + half[k]);
    }
}

OdGePoint3d OdGeBoundBlock3dImpl::center() const
{
    if (!m_isBox)
        return m_point1;
    // For an empty box the two far bounds cancel out, so the result is the origin.
    return OdGePoint3d((m_point1.x + m_point2[0]) * 0.5, (m_point1.y + m_point2[1]) * 0.5,
                       (m_point1.z + m_point2[2]) * 0.5);
}

// For a slanted block this is the least corner of the enclosing box, which need not be a point of
// the block itself.
OdGePoint3d OdGeBoundBlock3dImpl::minPoint() const
{
    if (m_isBox)
        return m_point1;
    OdGePoint3d minPnt;
    OdGePoint3d maxPnt;
    parallelepipedMinMax(minPnt, maxPnt);
    return minPnt;
}

// The counterpart of minPoint. For a slanted block both corners are computed and the least one is
// dropped, so getMinMaxPoints does the work once when both are needed.
OdGePoint3d OdGeBoundBlock3dImpl::maxPoint() const
{
    if (m_isBox)
        return OdGePoint3d(m_point2[0], m_point2[1], m_point2[2]);
    OdGePoint3d minPnt;
    OdGePoint3d maxPnt;
    parallelepipedMinMax(minPnt, maxPnt);
    return maxPnt;
}
