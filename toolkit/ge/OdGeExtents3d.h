#ifndef ODGEEXTENTS3D_H
#define ODGEEXTENTS3D_H

#include "ge/OdGe.h"
#include "ge/OdGePoint3d.h"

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
