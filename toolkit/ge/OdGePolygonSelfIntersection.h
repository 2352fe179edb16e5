#ifndef ODGEPOLYGONSELFINTERSECTION_H
#define ODGEPOLYGONSELFINTERSECTION_H

#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"

// Whether the closed polygon (the last point joins the first) intersects itself: two edges
// that are not neighbours cross or touch. Exact, no tolerance. False for three points or
// fewer and for a null array. The 3D form compares x and y only.
bool isPolygonSelfIntersecting(const OdGePoint2d* points, int count);
bool isPolygonSelfIntersecting(const OdGePoint3d* points, int count);

#endif
