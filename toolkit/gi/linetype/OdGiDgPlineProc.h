#pragma once
// OdGiDgPlineProc: a lightweight polyline rebuilt from the segment records of a
// symbol stream (op 6). It owns its records; it has no widths of its own beyond
// the records' and no source object. An index past the last record throws
// OdError_InvalidIndex.
//
// DgPlineSegment is the 64-byte record as the stream holds it, little-endian:
// type, 4 unused bytes, start and end (2D), bulge (0 unless an arc), start and
// end widths. Types 0 and 1 hold the segment's ends, 2 and 3 the vertex twice;
// the points of any other type mean nothing.

#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "gi/conveyor/OdGiPolyline.h"
#include "runtime/OdArray.h"

#pragma pack(push, 1)
struct DgPlineSegment {
    OdInt32 type = 0;
    OdUInt32 unused = 0;
    double startX = 0.0, startY = 0.0;
    double endX = 0.0, endY = 0.0;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
};
#pragma pack(pop)
static_assert(sizeof(DgPlineSegment) == 64, "a segment record is 64 bytes");

class OdGiDgPlineProc : public OdGiPolyline {
public:
    OdArray<DgPlineSegment, OdMemoryAllocator<DgPlineSegment>> segments;
    bool isClosed = false;
    OdGeVector3d normal{0.0, 0.0, 1.0};
    double thicknessValue = 0.0;
    double constantWidthValue = 0.0;
    bool continuousPatternValue = false;
    double elevationValue = 0.0;

    OdUInt32 vertexCount() const override { return segments.size(); }
    bool closed() const override { return isClosed; }
    OdGeVector3d planeNormal() const override { return normal; }
    double thickness() const override { return thicknessValue; }
    double constantWidth() const override { return constantWidthValue; }
    bool hasWidth() const override { return false; }
    bool continuousPattern() const override { return continuousPatternValue; }
    double elevation() const override { return elevationValue; }
    SegType segmentType(OdUInt32 index) const override { return SegType(at(index).type); }
    void lineSegment3d(OdUInt32 index, OdGeLineSeg3d& line) const override;
    void lineSegment2d(OdUInt32 index, OdGeLineSeg2d& line) const override;
    void arcSegment3d(OdUInt32 index, OdGeCircArc3d& arc) const override;
    void arcSegment2d(OdUInt32 index, OdGeCircArc2d& arc) const override;
    void vertex2d(OdUInt32 index, OdGePoint2d& point) const override;
    double segmentBulge(OdUInt32 index) const override { return at(index).bulge; }
    void segmentWidths(OdUInt32 index, double& startWidth, double& endWidth) const override;
    void sourceId(OdDbStub*& id) const override { id = nullptr; }

private:
    const DgPlineSegment& at(OdUInt32 index) const;
    // A point of the plane at the elevation, in the world.
    OdGePoint3d placed(double x, double y) const;
};
