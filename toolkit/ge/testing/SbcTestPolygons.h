#pragma once

#include "ge/clip/SbcClipper.h"
#include "runtime/OdAlloc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

// Test support only (header-only): clipper polygons built from plain vectors, their areas, and
// seeded random polygons.

typedef std::vector<SbcVertex> TestContour;

// A polygon on the toolkit heap (so that the clipper may free it), built from contours; every
// contour is outer unless its index is listed in holes.
inline SbcPolygon makePolygon(const std::vector<TestContour>& contours, const std::vector<int>& holes = {})
{
    SbcPolygon polygon = {0, nullptr, nullptr};
    const std::size_t n = contours.size();
    if (n == 0)
        return polygon;
    polygon.numContours = OdInt32(n);
    polygon.holes = static_cast<OdInt32*>(odrxAlloc(n * sizeof(OdInt32)));
    polygon.contours = static_cast<SbcVertexList*>(odrxAlloc(n * sizeof(SbcVertexList)));
    for (std::size_t c = 0; c < n; ++c) {
        polygon.holes[c] = 0;
        polygon.contours[c].numVertices = OdInt32(contours[c].size());
        polygon.contours[c].vertices = static_cast<SbcVertex*>(odrxAlloc(contours[c].size() * sizeof(SbcVertex)));
        if (!contours[c].empty())
            std::memcpy(polygon.contours[c].vertices, contours[c].data(), contours[c].size() * sizeof(SbcVertex));
    }
    for (int h : holes)
        polygon.holes[h] = 1;
    return polygon;
}

// Frees the polygon at the end of a scope.
class PolygonHolder {
public:
    explicit PolygonHolder(const SbcPolygon& polygon = {0, nullptr, nullptr}) : m_polygon(polygon) {}
    ~PolygonHolder() { sbcFreePolygon(&m_polygon); }
    PolygonHolder(const PolygonHolder&) = delete;
    PolygonHolder& operator=(const PolygonHolder&) = delete;
    SbcPolygon* get() { return &m_polygon; }
    SbcPolygon* operator->() { return &m_polygon; }

private:
    SbcPolygon m_polygon;
};

class StripsHolder {
public:
    StripsHolder() : m_strips{0, nullptr} {}
    explicit StripsHolder(const SbcTriStrips& strips) : m_strips(strips) {}
    ~StripsHolder() { sbcFreeStrips(&m_strips); }
    StripsHolder(const StripsHolder&) = delete;
    StripsHolder& operator=(const StripsHolder&) = delete;
    SbcTriStrips* get() { return &m_strips; }
    SbcTriStrips* operator->() { return &m_strips; }

private:
    SbcTriStrips m_strips;
};

inline TestContour square(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// n vertices zigzagging upwards between x = 0 and x = 1: every vertex its own height, every
// second one a local minimum.
inline TestContour risingZigzag(int n)
{
    TestContour zigzag;
    for (int i = 0; i < n; ++i)
        zigzag.push_back({double(i % 2), i + (i % 2 ? 1.5 : 0.0)});
    return zigzag;
}

inline double contourArea(const SbcVertexList& contour)
{
    double twice = 0.0;
    for (OdInt32 i = 0; i < contour.numVertices; ++i) {
        const SbcVertex& a = contour.vertices[i];
        const SbcVertex& b = contour.vertices[(i + 1) % contour.numVertices];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2.0;
}

// The area with holes subtracted.
inline double polygonArea(const SbcPolygon& polygon)
{
    double area = 0.0;
    for (OdInt32 c = 0; c < polygon.numContours; ++c)
        area += polygon.holes[c] ? -contourArea(polygon.contours[c]) : contourArea(polygon.contours[c]);
    return area;
}

inline double stripsArea(const SbcTriStrips& strips)
{
    double area = 0.0;
    for (OdInt32 s = 0; s < strips.numStrips; ++s) {
        const SbcVertexList& strip = strips.strips[s];
        for (OdInt32 k = 0; k + 2 < strip.numVertices; ++k) {
            const SbcVertex& a = strip.vertices[k];
            const SbcVertex& b = strip.vertices[k + 1];
            const SbcVertex& c = strip.vertices[k + 2];
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
        }
    }
    return area;
}

// Seeded random contours in [0, size) squared.
class RandomContours {
public:
    explicit RandomContours(std::uint32_t seed) : m_engine(seed) {}

    double unit() { return double(m_engine()) / 4294967296.0; }

    // Points anywhere: the contour crosses itself many times.
    TestContour scattered(int n, double size, double x0 = 0.0, double y0 = 0.0)
    {
        TestContour contour;
        for (int i = 0; i < n; ++i)
            contour.push_back({x0 + unit() * size, y0 + unit() * size});
        return contour;
    }
    // Points by rising angle around a centre: convex for a fixed radius, a star when it varies.
    TestContour radial(int n, double cx, double cy, double rMin, double rMax)
    {
        TestContour contour;
        for (int i = 0; i < n; ++i) {
            const double angle = (i + 0.5 * unit()) * 2.0 * 3.141592653589793 / n;
            const double r = rMin + (rMax - rMin) * unit();
            contour.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
        }
        return contour;
    }
private:
    std::mt19937 m_engine;
};

// The exact area of op applied to two polygons read even-odd, without the clipper: between two
// consecutive heights where some vertex lies or two edges cross, the inside of each row is a set
// of intervals whose ends move linearly, so its length at the middle height times the band's
// height is the band's area.
inline double referenceArea(SbcOp op, const std::vector<TestContour>& a, const std::vector<TestContour>& b)
{
    struct Edge {
        SbcVertex p, q;
        int polygon;
    };
    std::vector<Edge> edges;
    const std::vector<TestContour>* polygons[2] = {&a, &b};
    for (int k = 0; k < 2; ++k) {
        for (const TestContour& contour : *polygons[k]) {
            for (std::size_t i = 0; i < contour.size(); ++i)
                edges.push_back({contour[i], contour[(i + 1) % contour.size()], k});
        }
    }
    std::vector<double> heights;
    for (const Edge& e : edges)
        heights.push_back(e.p.y);
    for (std::size_t i = 0; i < edges.size(); ++i) {
        for (std::size_t j = i + 1; j < edges.size(); ++j) {
            const SbcVertex& p = edges[i].p;
            const SbcVertex& q = edges[j].p;
            const double rx = edges[i].q.x - p.x, ry = edges[i].q.y - p.y;
            const double sx = edges[j].q.x - q.x, sy = edges[j].q.y - q.y;
            const double den = rx * sy - ry * sx;
            if (den == 0.0)
                continue;
            const double t = ((q.x - p.x) * sy - (q.y - p.y) * sx) / den;
            const double u = ((q.x - p.x) * ry - (q.y - p.y) * rx) / den;
            if (t > 0.0 && t < 1.0 && u > 0.0 && u < 1.0)
                heights.push_back(p.y + t * ry);
        }
    }
    std::sort(heights.begin(), heights.end());
    double area = 0.0;
    for (std::size_t h = 0; h + 1 < heights.size(); ++h) {
        const double y0 = heights[h], y1 = heights[h + 1];
        if (y1 <= y0)
            continue;
        const double y = (y0 + y1) / 2.0;
        std::vector<std::pair<double, int>> xs;
        for (const Edge& e : edges) {
            if ((e.p.y < y) != (e.q.y < y))
                xs.push_back({e.p.x + (y - e.p.y) * (e.q.x - e.p.x) / (e.q.y - e.p.y), e.polygon});
        }
        std::sort(xs.begin(), xs.end());
        bool in[2] = {false, false};
        double length = 0.0;
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            in[xs[i].second] = !in[xs[i].second];
            bool inside;
            switch (op) {
            case kSbcDifference: inside = in[0] && !in[1]; break;
            case kSbcIntersection: inside = in[0] && in[1]; break;
            case kSbcXor: inside = in[0] != in[1]; break;
            default: inside = in[0] || in[1]; break;
            }
            if (inside)
                length += xs[i + 1].first - xs[i].first;
        }
        area += length * (y1 - y0);
    }
    return area;
}
