#pragma once
// The cached outline of one stroke-font character: what its byte program drew, in font
// units, with the pen position it ended at and the box of what it drew.
//
// OdPolyPolygon3d: polylines kept as one point array (z is 0 here) and one count per
// polyline; the points of polyline k follow those of polyline k - 1.

#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "runtime/OdArray.h"

typedef OdArray<OdGePoint3d, OdMemoryAllocator<OdGePoint3d>> ShapePointArray;

class OdPolyPolygon3d {
public:
    OdPolyPolygon3d();
    virtual ~OdPolyPolygon3d();

    void clear();
    // Adds a polyline of two or more points. One whose first point equals the last point
    // already held continues that polyline (its first point is not repeated).
    void appendJoined(const OdGePoint3d* points, OdUInt32 count);

    OdUInt32 polylineCount() const { return m_counts.size(); }
    const ShapePointArray& points() const { return m_points; }
    const OdArray<OdInt32, OdMemoryAllocator<OdInt32>>& counts() const { return m_counts; }

private:
    ShapePointArray m_points;
    OdArray<OdInt32, OdMemoryAllocator<OdInt32>> m_counts;
};

// An arc by three points: start, the point halfway along the sweep, end.
struct ShapeArc {
    OdGePoint2d start, middle, end;
};

struct ShapeCircle {
    OdGePoint2d center;
    double radius = 0.0;
};

struct ShapeGlyph {
    // True when the record may be reused without running the program again.
    bool valid = false;
    OdGePoint2d advance;
    OdGePoint2d boxMin, boxMax;
    OdPolyPolygon3d strokes;
    OdArray<ShapeArc, OdMemoryAllocator<ShapeArc>> arcs;
    OdArray<ShapeCircle, OdMemoryAllocator<ShapeCircle>> circles;

    void clearOutline()
    {
        strokes.clear();
        arcs.clear();
        circles.clear();
    }
};
