#ifndef ODGEEXTENTS3D_H
#define ODGEEXTENTS3D_H

#include "ge/OdGe.h"
#include "ge/OdGePoint3d.h"

class OdGeMatrix3d;
class OdGeVector3d;

// An axis-aligned box in space: the min point, then the max point. The default extents are
// empty (min above max).
class OdGeExtents3d {
public:
    OdGeExtents3d() : m_min(1e20, 1e20, 1e20), m_max(-1e20, -1e20, -1e20) {}
    OdGeExtents3d(const OdGePoint3d& min, const OdGePoint3d& max) : m_min(min), m_max(max) {}

    const OdGePoint3d& minPoint() const { return m_min; }
    const OdGePoint3d& maxPoint() const { return m_max; }
    OdGeExtents3d& set(const OdGePoint3d& min, const OdGePoint3d& max)
    {
        m_min = min;
        m_max = max;
        return *this;
    }

    // Valid when the max is not below the min on any axis.
    bool isValidExtents() const { return m_max.x >= m_min.x && m_max.y >= m_min.y && m_max.z >= m_min.z; }
    // Widens a valid box to hold the other one (an empty other changes nothing);
    // an invalid box becomes a copy of the other.
    OdGeExtents3d& addExt(const OdGeExtents3d& other);
    // Widens a valid box to hold the point; an invalid box becomes the point. A
    // coordinate that is NaN changes nothing on its axis of a valid box.
    OdGeExtents3d& addPoint(const OdGePoint3d& point);
    // Grows the box to hold itself moved by the vector: addPoint of the moved
    // minimum, then of the moved maximum (so an invalid box starts again from its
    // moved minimum). Sums that overflow give infinite bounds.
    OdGeExtents3d& expandBy(const OdGeVector3d& vector);
    // Replaces a valid box by a box holding its image under the matrix: the
    // image of the minimum swept along the images of the edges, skipping edges
    // not longer than 1e-200. An invalid box is left unchanged.
    OdGeExtents3d& transformBy(const OdGeMatrix3d& xfm);

    // Without pResult: kIntersectSep, kIntersectOpIn, kIntersectOpOut or kIntersectCross, each
    // bound widened by OdGeContext::gTol.equalPoint() (identical boxes give kIntersectOpIn).
    // With pResult: the common part is written, no tolerance, and the result is
    // kIntersectCross when it is not empty, else kIntersectNot.
    OdGe::ExtentsIntersection intersectWith(const OdGeExtents3d& other, OdGeExtents3d* pResult = nullptr) const;

private:
    OdGePoint3d m_min;
    OdGePoint3d m_max;
};

#endif
