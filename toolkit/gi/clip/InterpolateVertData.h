#pragma once
// InterpolateVertData: the value of one per-vertex attribute (true colour,
// texture coordinate or normal) at a point of a face, from its values at the
// face's vertices. Inside a triangle the value is linear in the point (and goes on
// linearly outside it, unclamped); a triangle whose vertices lie on one line
// blends its two vertices nearest the point; a face of more than three vertices is
// triangulated and the triangle that holds the point (its projection onto the
// triangle's plane, border included) is used, the first in production order. A
// point in no triangle, or a face that gives none, gets the default value: black
// (method 0xC2) or the zero vector.
//
// Values and points are indexed by vertex index; indices must lie inside both
// arrays (the caller checks them). Colours are interpolated per byte channel
// whatever their method and come back as true colours, each channel rounded half
// up. Normals come back unnormalised.
//
// The three instances are the only ones (InterpolateVertData.cpp): the rules keep
// the arithmetic out of this header.

#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdCmEntityColor.h"

struct InterpolateForCmEntityColor {};
template <class T>
struct InterpolateForGeClass {};

template <class T, class Rule>
class InterpolateVertData {
public:
    static T interpolateInFace(const T* values, const OdGePoint3d* points, OdInt32 count, const OdInt32* indices,
                               const OdGePoint3d& point);
    static T interpolateInTriangle(const T* values, const OdGePoint3d* points, const OdInt32* indices,
                                   const OdGePoint3d& point);
    static T interpolateInPolygon(const T* values, const OdGePoint3d* points, OdInt32 count,
                                  const OdInt32* indices, const OdGePoint3d& point);
    // The default of a point outside the face.
    static T defaultValue();
};

// Weights of A, B and C for a point on a degenerate triangle: the vertex the
// point equals, else the two nearest vertices in inverse proportion to their
// squared distances.
void collinearWeights(const OdGePoint3d& p, const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                      double weights[3]);
// Each channel rounded half up and kept as its low byte; method 0xC2.
OdCmEntityColor makeTrueColor(double red, double green, double blue);

typedef InterpolateVertData<OdCmEntityColor, InterpolateForCmEntityColor> InterpolateColors;
typedef InterpolateVertData<OdGePoint3d, InterpolateForGeClass<OdGePoint3d>> InterpolatePoints;
typedef InterpolateVertData<OdGeVector3d, InterpolateForGeClass<OdGeVector3d>> InterpolateVectors;

extern template class InterpolateVertData<OdCmEntityColor, InterpolateForCmEntityColor>;
extern template class InterpolateVertData<OdGePoint3d, InterpolateForGeClass<OdGePoint3d>>;
extern template class InterpolateVertData<OdGeVector3d, InterpolateForGeClass<OdGeVector3d>>;
