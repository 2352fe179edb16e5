#pragma once
// A clip boundary handed to pushClipBoundary: a 2D outline in clip space with
// optional front and back limits along clip-space z.

#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdArray.h"

class OdGiClipBoundaryData {
public:
    // The normal of the clipping plane.
    OdGeVector3d normal;
    OdGePoint3d point;
    // Clip-space x and y; two points are opposite corners of an axis-aligned
    // rectangle; none means no boundary.
    OdArray<OdGePoint2d> points;
    // From the boundary's own space to clip space, and to the model space
    // current when the boundary is pushed.
    OdGeMatrix3d toClipSpace;
    OdGeMatrix3d placement;
    double frontZ = 0.0;
    double backZ = 0.0;
    bool clipFront = false;
    // The boundary's outline is drawn as it is pushed.
    bool extraFlag = false;
    bool clipBack = false;
};

// What a caller may hand with a boundary for the vectorizer to draw as the
// boundary's outline: its own point list (kPoints), or loops (kLoops) that share
// one point list, each loop taking as many points as the absolute value of its
// count. Points are in clip space, like the boundary's.
class OdGiClipBoundaryOutline {
public:
    enum Kind { kPoints = 1, kLoops = 2 };

    Kind kind = kPoints;
    OdArray<OdGePoint2d> points;
    OdArray<OdInt32> loopCounts;
};
