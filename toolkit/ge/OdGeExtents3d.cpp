/*
 * Combines, grows and transforms axis-aligned boxes in space. addPoint is the base step: expandBy
 * adds the two moved corners through it, and transformBy collapses the box to one moved corner and
 * calls expandBy for each edge. An invalid box is treated differently by each: it restarts from
 * what is added, or is left alone by transformBy.
 */
#include "ge/OdGeExtents3d.h"

#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeVector3d.h"

#include <algorithm>
#include <cmath>

namespace {

// Edges not longer than this are not swept when a box is transformed.
constexpr double kShortestSweptEdge = 1e-200;

}  // namespace

OdGe::ExtentsIntersection OdGeExtents3d::intersectWith(const OdGeExtents3d& other, OdGeExtents3d* pResult) const
{
    const double aMin[3] = {m_min.x, m_min.y, m_min.z};
    const double aMax[3] = {m_max.x, m_max.y, m_max.z};
    const double bMin[3] = {other.m_min.x, other.m_min.y, other.m_min.z};
    const double bMax[3] = {other.m_max.x, other.m_max.y, other.m_max.z};
    if (pResult) {
        double lo[3];
        double hi[3];
        bool empty = false;
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::max(aMin[i], bMin[i]);
            hi[i] = std::min(aMax[i], bMax[i]);
            // One separated axis is enough to make the common part empty. The loop still finishes,
            // so the written box has all its bounds.
            if (lo[i] > hi[i])
                empty = true;
        }
        pResult->set(OdGePoint3d(lo[0], lo[1], lo[2]), OdGePoint3d(hi[0], hi[1], hi[2]));
        return empty ? OdGe::kIntersectNot : OdGe::kIntersectCross;
    }
    // The tolerance widens the contact test: boxes a gap of up to t apart still count as touching.
    const double t = OdGeContext::gTol.equalPoint();
    for (int i = 0; i < 3; ++i)
        if (aMax[i] < bMin[i] - t || aMin[i] > bMax[i] + t)
            return OdGe::kIntersectSep;
    bool otherInside = true;
    bool thisInside = true;
    for (int i = 0; i < 3; ++i) {
        // The same slack applies to containment, so a box sticking out by no more than t still
        // counts as inside.
        if (!(aMin[i] <= bMin[i] + t && aMax[i] >= bMax[i] - t))
            otherInside = false;
        if (!(bMin[i] <= aMin[i] + t && bMax[i] >= aMax[i] - t))
            thisInside = false;
    }
    // Tested first, so boxes that contain each other within the tolerance are reported as
    // kIntersectOpIn.
    if (otherInside)
        return OdGe::kIntersectOpIn;
    if (thisInside)
        return OdGe::kIntersectOpOut;
    return OdGe::kIntersectCross;
}

OdGeExtents3d& OdGeExtents3d::addExt(const OdGeExtents3d& other)
{
    if (!isValidExtents()) {
        *this = other;
        return *this;
    }
    m_min.set(std::min(m_min.x, other.m_min.x), std::min(m_min.y, other.m_min.y), std::min(m_min.z, other.m_min.z));
    m_max.set(std::max(m_max.x, other.m_max.x), std::max(m_max.y, other.m_max.y), std::max(m_max.z, other.m_max.z));
    return *this;
}

OdGeExtents3d& OdGeExtents3d::addPoint(const OdGePoint3d& point)
{
    if (!isValidExtents()) {
        m_min = point;
        m_max = point;
        return *this;
    }
    double* const lo[3] = {&m_min.x, &m_min.y, &m_min.z};
    double* const hi[3] = {&m_max.x, &m_max.y, &m_max.z};
    const double p[3] = {point.x, point.y, point.z};
    for (int i = 0; i < 3; ++i) {
        // In a valid box the max is not below the min, so a coordinate cannot pass both and one
        // branch suffices. NaN fails both comparisons and changes nothing.
        if (p[i] > *hi[i])
            *hi[i] = p[i];
        else if (p[i] < *lo[i])
            *lo[i] = p[i];
    }
    return *this;
}

OdGeExtents3d& OdGeExtents3d::expandBy(const OdGeVector3d& vector)
{
    // Copied first, because adding the moved minimum can already change either stored corner, and
    // resets both when the box is invalid.
    const OdGePoint3d a = m_min;
    const OdGePoint3d b = m_max;
    addPoint(a + vector);
    addPoint(b + vector);
    return *this;
}

OdGeExtents3d& OdGeExtents3d::transformBy(const OdGeMatrix3d& xfm)
{
    // Sweeping the empty box's 1e20 corners would report enormous extents for
    // something that has none.
    if (!isValidExtents())
        return *this;
    const OdGeVector3d edges = m_max - m_min;
    const OdGePoint3d origin = xfm * m_min;
    // The moved corner is a valid one-point box, so the expandBy calls below grow it instead of
    // restarting. It also carries the translation, leaving only edge vectors to sweep.
    m_min = origin;
    m_max = origin;
    const OdGeVector3d axes[3] = {OdGeVector3d(edges.x, 0.0, 0.0), OdGeVector3d(0.0, edges.y, 0.0),
                                  OdGeVector3d(0.0, 0.0, edges.z)};
    const double lengths[3] = {edges.x, edges.y, edges.z};
    for (int i = 0; i < 3; ++i)
        if (std::fabs(lengths[i]) > kShortestSweptEdge)
            expandBy(xfm * axes[i]);
    return *this;
}
