/*
 * Computes an attribute at a point of a face by splitting each vertex value into three doubles,
 * blending these and building a value from the result. interpolateInFace sends three-vertex faces
 * straight to interpolateInTriangle; other faces are triangulated first, and the triangle found to
 * hold the point goes through the same triangle code. VertValueTraits is the only part that
 * depends on the value type, so the arithmetic is written once for colours, points and vectors.
 */
#include "gi/clip/InterpolateVertData.h"

#include "ge/OdGeContext.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/clip/OdGeLoopAdapters.h"
#include "gi/record/Triangulator.h"

#include <cmath>

namespace {

// The components a value is interpolated by, and the value made from them.
template <class T>
struct VertValueTraits;

// Channels are blended as doubles and rounded once, in makeTrueColor, so no rounding error builds
// up between the steps.
template <>
struct VertValueTraits<OdCmEntityColor> {
    static void split(const OdCmEntityColor& c, double out[3])
    {
        out[0] = c.red();
        out[1] = c.green();
        out[2] = c.blue();
    }
    static OdCmEntityColor make(const double in[3]) { return makeTrueColor(in[0], in[1], in[2]); }
};

template <>
struct VertValueTraits<OdGePoint3d> {
    static void split(const OdGePoint3d& p, double out[3])
    {
        out[0] = p.x;
        out[1] = p.y;
        out[2] = p.z;
    }
    static OdGePoint3d make(const double in[3]) { return OdGePoint3d(in[0], in[1], in[2]); }
};

// The blend is left at its own length: halfway between (1,0,0) and (0,1,0) the result is
// (0.5,0.5,0), about 0.707 long.
template <>
struct VertValueTraits<OdGeVector3d> {
    static void split(const OdGeVector3d& v, double out[3])
    {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    }
    static OdGeVector3d make(const double in[3]) { return OdGeVector3d(in[0], in[1], in[2]); }
};

// A channel rounded half up, kept as its low byte.
OdUInt8 roundedChannel(double value)
{
    const double r = std::floor(value + 0.5);
    // NaN and infinity have no integer value, and converting them would be undefined behaviour.
    if (!std::isfinite(r))
        return 0;
    // Through a 64-bit integer so that a far value wraps instead of overflowing.
    if (std::fabs(r) >= 9.2e18)
        return 0;
    // Wraps instead of clamping: 256 gives 0, 300 gives 44 and -1 gives 255. Such values can arise
    // when a triangle is extrapolated.
    return OdUInt8(OdUInt64(OdInt64(r)) & 0xFF);
}

// Whether C lies on the line through A and B (a line of two equal points is any
// line through them).
bool isCollinearTriangle(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c)
{
    const OdGeVector3d ab = b - a;
    const double abLength = ab.length();
    const double tol = OdGeContext::gTol.equalPoint();
    // Also keeps the division below away from a zero length.
    if (abLength <= tol)
        return true;
    // The cross product's length is the parallelogram's area, so dividing by the base AB gives the
    // distance of C from the line. With A (0,0,0), B (4,0,0) and C (1,3,0) that is 12 / 4 = 3.
    return ab.crossProduct(c - a).length() / abLength <= tol;
}

} // namespace

OdCmEntityColor makeTrueColor(double red, double green, double blue)
{
    OdCmEntityColor color;
    color.setRGB(roundedChannel(red), roundedChannel(green), roundedChannel(blue));
    return color;
}

// The weights always sum to 1 and lie between 0 and 1, so a degenerate triangle never
// extrapolates. If the point equals several vertices, the first in the order A, B, C takes the
// full weight.
void collinearWeights(const OdGePoint3d& p, const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                      double weights[3])
{
    weights[0] = weights[1] = weights[2] = 0.0;
    const OdGePoint3d* vertices[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        if (p.isEqualTo(*vertices[i])) {
            weights[i] = 1.0;
            return;
        }
    }
    const double d[3] = {(p - a).lengthSqrd(), (p - b).lengthSqrd(), (p - c).lengthSqrd()};
    int nearest = 0;
    int second = 1;
    // Finds the two smallest distances without sorting; ties keep the earlier choice. For d = {9,
    // 4, 1} this step gives nearest 1 and second 0, and the next one ends with nearest 2 and
    // second 1.
    if (d[0] > d[1]) {
        nearest = 1;
        second = 0;
    }
    if (d[2] < d[second]) {
        second = 2;
        if (d[2] < d[nearest]) {
            second = nearest;
            nearest = 2;
        }
    }
    const double sum = d[nearest] + d[second];
    // Each weight takes the other vertex's squared distance: for 1 and 4 the nearest gets 4/5 and
    // the second 1/5. If the sum is not positive, the nearest vertex takes everything.
    const double wNearest = sum > 0.0 ? d[second] / sum : 1.0;
    weights[nearest] = wNearest;
    weights[second] = 1.0 - wNearest;
}

template <class T, class Rule>
T InterpolateVertData<T, Rule>::defaultValue()
{
    const double zero[3] = {0.0, 0.0, 0.0};
    return VertValueTraits<T>::make(zero);
}

template <class T, class Rule>
T InterpolateVertData<T, Rule>::interpolateInFace(const T* values, const OdGePoint3d* points, OdInt32 count,
                                                  const OdInt32* indices, const OdGePoint3d& point)
{
    // The two paths differ for a point outside the face: a triangle extrapolates, while a polygon
    // returns the default value. Counts below three also take the polygon path.
    if (count == 3)
        return interpolateInTriangle(values, points, indices, point);
    return interpolateInPolygon(values, points, count, indices, point);
}

template <class T, class Rule>
T InterpolateVertData<T, Rule>::interpolateInTriangle(const T* values, const OdGePoint3d* points,
                                                      const OdInt32* indices, const OdGePoint3d& point)
{
    const OdGePoint3d& a = points[indices[0]];
    const OdGePoint3d& b = points[indices[1]];
    const OdGePoint3d& c = points[indices[2]];
    double va[3], vb[3], vc[3], out[3];
    VertValueTraits<T>::split(values[indices[0]], va);
    VertValueTraits<T>::split(values[indices[1]], vb);
    VertValueTraits<T>::split(values[indices[2]], vc);
    // Must come before the plane solution, whose determinant is zero when the edges are parallel.
    if (isCollinearTriangle(a, b, c)) {
        double w[3];
        collinearWeights(point, a, b, c, w);
        for (int k = 0; k < 3; ++k)
            out[k] = w[0] * va[k] + w[1] * vb[k] + w[2] * vc[k];
        return VertValueTraits<T>::make(out);
    }
    // The point's foot in the triangle's plane in the coordinates of the two edges
    // from A: the value is linear in these.
    const OdGeVector3d e1 = b - a;
    const OdGeVector3d e2 = c - a;
    const OdGeVector3d d = point - a;
    // Normal equations for d = u * e1 + v * e2. Any offset along the plane's normal drops out of
    // the dot products, so the point needs no projection first. With A (0,0,0), B (4,0,0), C
    // (0,2,0) and the point (1,1,5), det is 64, u is 16/64 = 0.25 and v is 32/64 = 0.5.
    const double g11 = e1.dotProduct(e1);
    const double g12 = e1.dotProduct(e2);
    const double g22 = e2.dotProduct(e2);
    const double r1 = d.dotProduct(e1);
    const double r2 = d.dotProduct(e2);
    const double det = g11 * g22 - g12 * g12;
    const double u = (r1 * g22 - r2 * g12) / det;
    const double v = (r2 * g11 - r1 * g12) / det;
    for (int k = 0; k < 3; ++k)
        out[k] = va[k] + u * (vb[k] - va[k]) + v * (vc[k] - va[k]);
    return VertValueTraits<T>::make(out);
}

template <class T, class Rule>
T InterpolateVertData<T, Rule>::interpolateInPolygon(const T* values, const OdGePoint3d* points, OdInt32 count,
                                                     const OdInt32* indices, const OdGePoint3d& point)
{
    Triangulator triangulator;
    triangulator.triangulatePolygon(points, count, indices);
    const OdUInt32 numTriangles = triangulator.triangleNormals.size();
    for (OdUInt32 t = 0; t < numTriangles; ++t) {
        // Three entries per triangle, used directly as indices into points and values, not as
        // positions in the face's index list.
        const OdInt32* tri = triangulator.triangleIndices.getPtr() + 3 * t;
        const OdGePoint3d& a = points[tri[0]];
        const OdGePoint3d& b = points[tri[1]];
        const OdGePoint3d& c = points[tri[2]];
        OdGeVector3d normal = triangulator.triangleNormals[t];
        // A zero stored normal is replaced by one from the corners; if that is zero too, the
        // triangle spans no plane to test in and is skipped.
        if (normal.isZeroLength(OdGeContext::gTol)) {
            normal = (b - a).crossProduct(c - a);
            if (normal.isZeroLength(OdGeContext::gTol))
                continue;
        }
        // The dot product below is a true distance only for a unit normal.
        normal.normalize();
        // The foot of the point in the triangle's plane, in the plane's axes from A.
        const double height = normal.dotProduct(point - a);
        // A point already in the plane within tolerance is used unchanged, which avoids needless
        // rounding.
        const OdGePoint3d foot = std::fabs(height) <= OdGeContext::gTol.equalPoint() ? point : point - normal * height;
        // Only the two in-plane axes are used. Their direction does not matter, since corners and
        // point are measured along the same axes from A.
        const OdGeMatrix3d frame = OdGeMatrix3d::planeToWorld(normal);
        const OdGeVector3d xAxis = frame.getCsXAxis();
        const OdGeVector3d yAxis = frame.getCsYAxis();
        const OdGePoint2d corners[3] = {OdGePoint2d(0.0, 0.0),
                                        OdGePoint2d(xAxis.dotProduct(b - a), yAxis.dotProduct(b - a)),
                                        OdGePoint2d(xAxis.dotProduct(c - a), yAxis.dotProduct(c - a))};
        const OdGePoint2d at(xAxis.dotProduct(foot - a), yAxis.dotProduct(foot - a));
        // The original point is passed on, not the foot, because interpolateInTriangle ignores the
        // height itself.
        if (pointInLoop2d(at, corners, 3, OdGeContext::gTol) != 0)
            return interpolateInTriangle(values, points, tri, point);
    }
    return defaultValue();
}

// These must follow the member definitions, since an explicit instantiation covers only members
// already defined. They match the extern declarations in the header, which leave other units to
// link to the code generated here.
template class InterpolateVertData<OdCmEntityColor, InterpolateForCmEntityColor>;
template class InterpolateVertData<OdGePoint3d, InterpolateForGeClass<OdGePoint3d>>;
template class InterpolateVertData<OdGeVector3d, InterpolateForGeClass<OdGeVector3d>>;
