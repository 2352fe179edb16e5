#pragma once
// Test support: a small real lightweight polyline: 2D vertices with bulges and
// per-vertex widths, a closed flag, normal, elevation, thickness and constant
// width. A segment of bulge 0 is a line, otherwise an arc; a segment whose two
// vertices coincide counts as its start point only. Reading a segment that does
// not exist fails the test and throws OdError_InvalidIndex. Use it as
// OdStaticRxObject<TestPolyline>.

#include "ge/OdGeCircArc2d.h"
#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeInterval.h"
#include "ge/OdGeLineSeg2d.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint2d.h"
#include "gi/conveyor/OdGiPolyline.h"
#include "runtime/OdError.h"

#include <gtest/gtest.h>

#include <vector>

class TestPolyline : public OdGiPolyline {
public:
    struct Vertex {
        OdGePoint2d point;
        double bulge = 0.0;
        double startWidth = 0.0;
        double endWidth = 0.0;
    };

    std::vector<Vertex> vertices;
    bool closed = false;
    OdGeVector3d normal{0.0, 0.0, 1.0};
    double elevationValue = 0.0;
    double thicknessValue = 0.0;
    double constantWidthValue = 0.0;
    bool perVertexWidths = false;
    // The largest segment index any reader asked for; -1 before any.
    mutable OdInt64 highestSegmentRead = -1;

    void add(double x, double y, double bulge = 0.0, double startWidth = 0.0, double endWidth = 0.0)
    {
        vertices.push_back({OdGePoint2d(x, y), bulge, startWidth, endWidth});
    }

    OdUInt32 vertexCount() const override { return OdUInt32(vertices.size()); }
    bool isClosed() const override { return closed; }
    OdGeVector3d planeNormal() const override { return normal; }
    double thickness() const override { return thicknessValue; }
    double constantWidth() const override { return constantWidthValue; }
    bool hasWidths() const override { return perVertexWidths; }
    double elevation() const override { return elevationValue; }
    SegType segmentKind(OdUInt32 index) const override
    {
        check(index);
        if (startOf(index).isEqualTo(endOf(index)))
            return kCoincident;
        return vertices[index].bulge != 0.0 ? kArc : kLine;
    }
    void lineSegment2dAt(OdUInt32 index, OdGeLineSeg2d& line) const override
    {
        check(index);
        line.set(startOf(index), endOf(index));
    }
    void arcSegment2dAt(OdUInt32 index, OdGeCircArc2d& arc) const override
    {
        check(index);
        arc.set(startOf(index), endOf(index), vertices[index].bulge);
    }
    void arcSegment3dAt(OdUInt32 index, OdGeCircArc3d& arc) const override
    {
        OdGeCircArc2d arc2d;
        arcSegment2dAt(index, arc2d);
        OdGeInterval range;
        arc2d.getInterval(range);
        const OdGePoint2d mid = arc2d.evalPoint((range.lowerBound() + range.upperBound()) * 0.5);
        const OdGeMatrix3d place = OdGeMatrix3d::planeToWorld(normal);
        int status = 0;
        arc.set(place * OdGePoint3d(startOf(index).x, startOf(index).y, elevationValue),
                place * OdGePoint3d(mid.x, mid.y, elevationValue),
                place * OdGePoint3d(endOf(index).x, endOf(index).y, elevationValue), status);
    }
    void point2dAt(OdUInt32 index, OdGePoint2d& point) const override
    {
        if (index >= vertices.size()) {
            ADD_FAILURE() << "vertex " << index << " read of " << vertices.size();
            throw OdError_InvalidIndex();
        }
        point = vertices[index].point;
    }
    void widthsAt(OdUInt32 index, double& startWidth, double& endWidth) const override
    {
        check(index);
        startWidth = vertices[index].startWidth;
        endWidth = vertices[index].endWidth;
    }

private:
    OdUInt32 segmentCount() const
    {
        const OdUInt32 n = OdUInt32(vertices.size());
        return closed ? n : (n > 0 ? n - 1 : 0);
    }
    void check(OdUInt32 index) const
    {
        if (OdInt64(index) > highestSegmentRead)
            highestSegmentRead = index;
        if (index >= segmentCount()) {
            ADD_FAILURE() << "segment " << index << " read of " << segmentCount();
            throw OdError_InvalidIndex();
        }
    }
    OdGePoint2d startOf(OdUInt32 index) const { return vertices[index].point; }
    OdGePoint2d endOf(OdUInt32 index) const { return vertices[(index + 1) % vertices.size()].point; }
};
