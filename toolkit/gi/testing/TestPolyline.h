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
#include "ge/OdGeLineSeg3d.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint2d.h"
#include "gi/conveyor/OdGiPolyline.h"
#include "runtime/OdError.h"

#include <gtest/gtest.h>

#include <map>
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
    bool isClosedValue = false;
    OdGeVector3d normal{0.0, 0.0, 1.0};
    double elevationValue = 0.0;
    double thicknessValue = 0.0;
    double constantWidthValue = 0.0;
    bool perVertexWidths = false;
    bool continuousPatternValue = false;
    // Segment kinds that replace the ones the points give.
    std::map<OdUInt32, SegType> forcedTypes;
    // The largest segment index any reader asked for; -1 before any.
    mutable OdInt64 highestSegmentRead = -1;

    void add(double x, double y, double bulge = 0.0, double startWidth = 0.0, double endWidth = 0.0)
    {
        vertices.push_back({OdGePoint2d(x, y), bulge, startWidth, endWidth});
    }

    OdUInt32 vertexCount() const override { return OdUInt32(vertices.size()); }
    bool closed() const override { return isClosedValue; }
    OdGeVector3d planeNormal() const override { return normal; }
    double thickness() const override { return thicknessValue; }
    double constantWidth() const override { return constantWidthValue; }
    bool hasWidth() const override { return perVertexWidths; }
    bool continuousPattern() const override { return continuousPatternValue; }
    double elevation() const override { return elevationValue; }
    SegType segmentType(OdUInt32 index) const override
    {
        check(index);
        const auto forced = forcedTypes.find(index);
        if (forced != forcedTypes.end())
            return forced->second;
        if (startOf(index).isEqualTo(endOf(index)))
            return kCoincident;
        return vertices[index].bulge != 0.0 ? kArc : kLine;
    }
    void lineSegment3d(OdUInt32 index, OdGeLineSeg3d& line) const override
    {
        check(index);
        line.set(placed(startOf(index)), placed(endOf(index)));
    }
    void lineSegment2d(OdUInt32 index, OdGeLineSeg2d& line) const override
    {
        check(index);
        line.set(startOf(index), endOf(index));
    }
    void arcSegment2d(OdUInt32 index, OdGeCircArc2d& arc) const override
    {
        check(index);
        arc.set(startOf(index), endOf(index), vertices[index].bulge);
    }
    void arcSegment3d(OdUInt32 index, OdGeCircArc3d& arc) const override
    {
        OdGeCircArc2d arc2d;
        arcSegment2d(index, arc2d);
        OdGeInterval range;
        arc2d.getInterval(range);
        const OdGePoint2d mid = arc2d.evalPoint((range.lowerBound() + range.upperBound()) * 0.5);
        int status = 0;
        arc.set(placed(startOf(index)), placed(mid), placed(endOf(index)), status);
    }
    void vertex2d(OdUInt32 index, OdGePoint2d& point) const override
    {
        if (index >= vertices.size()) {
            ADD_FAILURE() << "vertex " << index << " read of " << vertices.size();
            throw OdError_InvalidIndex();
        }
        point = vertices[index].point;
    }
    double segmentBulge(OdUInt32 index) const override
    {
        check(index);
        return vertices[index].bulge;
    }
    void segmentWidths(OdUInt32 index, double& startWidth, double& endWidth) const override
    {
        check(index);
        startWidth = vertices[index].startWidth;
        endWidth = vertices[index].endWidth;
    }
    void sourceId(OdDbStub*& id) const override { id = nullptr; }

private:
    OdUInt32 segmentCount() const
    {
        const OdUInt32 n = OdUInt32(vertices.size());
        return isClosedValue ? n : (n > 0 ? n - 1 : 0);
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
    // A vertex of the plane brought into the world at the elevation.
    OdGePoint3d placed(const OdGePoint2d& p) const
    {
        return OdGeMatrix3d::planeToWorld(normal) * OdGePoint3d(p.x, p.y, elevationValue);
    }
    OdGePoint2d startOf(OdUInt32 index) const { return vertices[index].point; }
    OdGePoint2d endOf(OdUInt32 index) const { return vertices[(index + 1) % vertices.size()].point; }
};
