#include "gi/context/ShapeGlyph.h"

// Strokes arrive a few points at a time: grow in steps rather than per point.
OdPolyPolygon3d::OdPolyPolygon3d() : m_points(0, 30), m_counts(0, 3) {}

OdPolyPolygon3d::~OdPolyPolygon3d() = default;

void OdPolyPolygon3d::clear()
{
    m_points.clear();
    m_counts.clear();
}

void OdPolyPolygon3d::appendJoined(const OdGePoint3d* points, OdUInt32 count)
{
    if (count < 2)
        return;
    OdUInt32 first = 0;
    if (!m_counts.isEmpty() && points[0].isEqualTo(m_points.last())) {
        first = 1;
        m_counts.last() += OdInt32(count - 1);
    } else {
        m_counts.append(OdInt32(count));
    }
    for (OdUInt32 i = first; i < count; ++i)
        m_points.append(points[i]);
}
