#ifndef ODGEEXTENTS2D_H
#define ODGEEXTENTS2D_H

#include "ge/OdGe.h"
#include "ge/OdGePoint2d.h"

class OdGeMatrix2d;
class OdGeVector2d;

// An axis-aligned box of the plane: the min point, then the max point. The default extents
// are empty (min above max).
class OdGeExtents2d {
public:
    OdGeExtents2d() : m_min(1e20, 1e20), m_max(-1e20, -1e20) {}
    OdGeExtents2d(const OdGePoint2d& min, const OdGePoint2d& max) : m_min(min), m_max(max) {}

    const OdGePoint2d& minPoint() const { return m_min; }
    const OdGePoint2d& maxPoint() const { return m_max; }
    OdGeExtents2d& set(const OdGePoint2d& min, const OdGePoint2d& max)
    {
        m_min = min;
        m_max = max;
        return *this;
    }

    // Valid when the max is not below the min on either axis.
    bool isValidExtents() const { return m_max.x >= m_min.x && m_max.y >= m_min.y; }
    // Widens a valid box to hold the point; an invalid box becomes the point.
    OdGeExtents2d& addPoint(const OdGePoint2d& point);
    // Grows a valid box to hold itself moved by the vector; an invalid box is
    // left unchanged.
    OdGeExtents2d& expandBy(const OdGeVector2d& vector);
    // Replaces a valid box by a box holding its image under the matrix: the
    // image of the minimum swept along the images of both edges. An invalid box
    // is left unchanged.
    OdGeExtents2d& transformBy(const OdGeMatrix2d& xfm);

    // Without pResult: kIntersectSep, kIntersectOpIn, kIntersectOpOut or kIntersectCross, no
    // tolerance (touching boxes intersect). With pResult: the common part is written and the
    // result is kIntersectCross when it is not empty, else kIntersectNot.
    OdGe::ExtentsIntersection intersectWith(const OdGeExtents2d& other, OdGeExtents2d* pResult = nullptr) const;

private:
    OdGePoint2d m_min;
    OdGePoint2d m_max;
};

#endif
