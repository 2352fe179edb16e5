#pragma once

#include "ge/OdGeLineSeg2d.h"
#include "runtime/OdArray.h"

// Test support only (header-only): a hatch boundary of segments grouped into loops.
struct TestBoundary {
    OdArray<OdGeLineSeg2d> segments;
    OdArray<OdInt32> loops;   // loop of each segment
    OdArray<OdInt32> flags;   // per loop

    // A segment of the loop with the given index (its flags are added by the caller).
    void addSegment(double x0, double y0, double x1, double y1, OdInt32 loop)
    {
        segments.push_back(OdGeLineSeg2d(OdGePoint2d(x0, y0), OdGePoint2d(x1, y1)));
        loops.push_back(loop);
    }
    // A new loop: the rectangle counterclockwise from (x0, y0), sides in the order bottom, right,
    // top, left.
    void addRectangle(double x0, double y0, double x1, double y1, OdInt32 loopFlags)
    {
        const OdInt32 loop = OdInt32(flags.size());
        addSegment(x0, y0, x1, y0, loop);
        addSegment(x1, y0, x1, y1, loop);
        addSegment(x1, y1, x0, y1, loop);
        addSegment(x0, y1, x0, y0, loop);
        flags.push_back(loopFlags);
    }
};
