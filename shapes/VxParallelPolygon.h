// CVxParallelPolygon: the double polyline or polygon, a polygon of kind 6 whose straight
// segments are drawn as bands of constant width (the band of one segment is the parallel
// line's) meeting in mitred corners. The band fill paints the bands, the shape's own fill the
// defining polygon's interior; open ends take caps by the end-cap bits, corners a line across
// the band when joints are on.
//
// Side chains: one point per vertex on each side. At a corner each chain's point is the crossing
// of the two segments' side lines (the earlier segment's side end when they are parallel); an
// open polygon's chains start and end at the first and last bands' ends. The piece of segment j
// is the quadrilateral S1(j), S1(j + 1), S2(j + 1), S2(j).
//
// Archive form: the CVxPolygonShape form (of kind 6; loading refuses any other kind), then the
// parallel attributes.
#pragma once

#include "shapes/ShapeRecordTypes.h"
#include "shapes/VxPolygonShape.h"

class CObList;

// The side chains of the points (empty for fewer than two).
struct ParallelOutlines {
    std::vector<LongPoint> s1;
    std::vector<LongPoint> s2;
};
ParallelOutlines ComputeParallelOutlines(std::span<const LongPoint> points, bool closed, const ParallelModel& model);

class CVxParallelPolygon : public CVxPolygonShape {
    DECLARE_SERIAL(CVxParallelPolygon)

public:
    // The sibling-format record type.
    static constexpr uint16_t kRecordType = kParallelPolygonRecord;

    CVxParallelPolygon();
    // count vertices at (0, 0), which the caller then sets.
    CVxParallelPolygon(int count, bool closed, const ParallelModel& parallel);

    void Serialize(CArchive& ar) override;

    void CalcExtent(LongRect& out) const override;
    BOOL HasParallelAttr() const override { return TRUE; }
    ParallelModel* GetParallelAttr() override { return &m_parallel; }
    void SetParallelAttr(const ParallelModel& parallel) override;
    int GetEdgeCount() const override { return 0; }
    // The side of a band piece under the device point, as a new straight edge.
    CEdge* HitEdge(const POINT& pt, const CMapper& mapper) override;

    // The shape's fill inside the defining polygon, the band fill over the bands, then caps,
    // joints and both side chains with the pen.
    void Draw(CDrawingContext& dc) override;
    void DrawOutline(CDrawingContext& dc) override;
    // The defining polygon, so that the shape's fill fills its interior.
    void DrawFillPath(CDrawingContext& dc) override;
    BOOL HitOutline(const POINT& pt, const CMapper& mapper) override;
    void Scale(const ScaleRatio& ratio, double factor) override;

    BOOL CanExplode() const override { return TRUE; }
    // Caps and joint lines, then the smaller side outline with the shape's fill and the larger
    // one with the band fill.
    void Explode(CObList& shapes) override;
    // Deleting down to two vertices leaves the polygon open and unfilled and hands back a
    // parallel line through the two, which takes its place.
    void DeleteHandle(int index, CVxShape** replacement) override;
    void DrawTrack(CDrawingContext& dc, CTrackContext& context) override;

    void WriteDXF(const DxfOutput& out, int endMarks) override;
    // Sibling form: writes nothing and answers 0 when the record would not fit its 16-bit length.
    // Code 101: the fill and settings, then the vertices and both side chains.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;
    // The polygon's fill, then the band fill.
    FillModel* PatternFill(int index) override {
        return index == 1 ? &m_parallel.fill : CVxPolygonShape::PatternFill(index);
    }
    // This shape with the vertices of the segment one of whose band sides is e.
    CVxShape* FindEdgeVertices(const CEdge& e, int& first, int& second) override;

protected:
    bool HoldsKind(int32_t kind) const override { return kind == kParallel; }

private:
    ParallelOutlines Outlines() const { return ComputeParallelOutlines(m_points, IsClosed(), m_parallel); }
    int SegmentCount() const;

    ParallelModel m_parallel{1};
};
