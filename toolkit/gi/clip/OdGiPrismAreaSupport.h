#pragma once
// What the prism intersector's polygon and shell cutting share (its two area
// files): tolerances, the clipper's records over loops, and small measures.

#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeTol.h"
#include "ge/clip/SbcClipper.h"
#include "runtime/OdArray.h"

#include <algorithm>

// The tolerance pair a polygon's normal is found with.
inline constexpr double kPrismNormalTol = 1e-8;
// Piece points equal input points within this.
inline constexpr double kPrismEdgePointTol = 1e-8;
// The tolerance clipped loops are joined into a shell with: points are equal within a share of
// span (the loops' extent, taken as at least 1), so that the test grows with the drawing.
// Vectors: a third of the point share of a unit span, finer than the default so that short
// clipped edges keep their directions.
inline constexpr double kPrismShellVectorTol = 6.666666666666666e-12;
inline constexpr double kPrismShellPointShare = 2e-11;
inline OdGeTol prismShellTol(double span)
{
    return OdGeTol(kPrismShellVectorTol, kPrismShellPointShare * std::max(1.0, span));
}

// Frees a clipper result when it goes out of scope.
class PrismSbcResult {
public:
    PrismSbcResult() = default;
    ~PrismSbcResult() { sbcFreePolygon(&polygon); }
    PrismSbcResult(const PrismSbcResult&) = delete;
    PrismSbcResult& operator=(const PrismSbcResult&) = delete;
    SbcPolygon polygon{0, nullptr, nullptr};
};

// A clipper input over loops in 2D; the vertices are copies the record owns.
class PrismSbcInput {
public:
    void add(const OdGePoint2d* points, OdUInt32 count, bool bHole)
    {
        OdArray<SbcVertex> vertices(count, 1);
        for (OdUInt32 i = 0; i < count; ++i)
            vertices.push_back(SbcVertex{points[i].x, points[i].y});
        m_vertices.push_back(vertices);
        m_holes.push_back(bHole ? 1 : 0);
    }
    SbcPolygon* polygon()
    {
        m_lists.clear();
        m_lists.reserve(m_vertices.size());
        for (OdArray<SbcVertex>& v : m_vertices)
            m_lists.push_back(SbcVertexList{OdInt32(v.size()), v.asArrayPtr()});
        m_polygon.numContours = OdInt32(m_lists.size());
        m_polygon.holes = m_holes.asArrayPtr();
        m_polygon.contours = m_lists.asArrayPtr();
        return &m_polygon;
    }

private:
    OdArray<OdArray<SbcVertex>> m_vertices;
    OdArray<OdInt32, OdMemoryAllocator<OdInt32>> m_holes;
    OdArray<SbcVertexList, OdMemoryAllocator<SbcVertexList>> m_lists;
    SbcPolygon m_polygon{0, nullptr, nullptr};
};

// Half the signed area of a 2D loop (positive counter-clockwise).
double prismSignedArea(const OdGePoint2d* p, OdUInt32 n);
// Whether p lies on the line through a and b (or at a when they coincide).
bool prismOnLine(const OdGePoint3d& p, const OdGePoint3d& a, const OdGePoint3d& b);
