// CVxParallelLine: the double line, a defining segment from vertex 0 to vertex 1 drawn as a band
// of fixed width: two parallel sides with the band fill between them, each end optionally closed
// by a cap. The band of a segment (ParallelBand) is shared with the parallel polygon:
//   alignment 0: side 1 at +n (the right-hand side seen from the start, y down), side 2 on the
//                segment; 1: the sides at +n/2 and -n/2; 2: side 1 at -n, side 2 on the segment;
//   n being the segment's normal of length `width`.
// End cap bit 0 closes the start, bit 1 the end. The line has no edges and no area.
//
// Archive form: the CVxLineShape form, then the parallel attributes (ParallelModel's form).
#pragma once

#include "shapes/ShapeRecordTypes.h"
#include "shapes/VxLineShape.h"

class CObList;

// The two sides of a segment's band: side 1 from s1a to s1b, side 2 from s2a to s2b.
struct ParallelBand {
    LongPoint s1a, s1b, s2a, s2b;
};
ParallelBand ComputeParallelBand(const LongPoint& a, const LongPoint& b, const ParallelModel& model);

// The shape's explosion, each piece writing its own DXF and then deleted; nothing for a shape
// that cannot explode. Serves every shape whose DXF is that of its pieces.
void WriteDxfByExplode(CVxShape& shape, const DxfOutput& out, int endMarks);

// The band width scaled as the shape is: by the factor (when not 0), then by the ratio.
int32_t ScaleParallelWidth(int32_t width, const ScaleRatio& ratio, double factor);
// HitOutline's tolerance: the band width in whole points, rounded.
int ParallelHitWidth(int32_t width);

class CVxParallelLine : public CVxLineShape {
    DECLARE_SERIAL(CVxParallelLine)

public:
    // The sibling-format record type and length.
    static constexpr uint16_t kRecordType = kParallelLineRecord;
    static constexpr int kRecordLength = 112;
    static constexpr int kNativeRecordLength = 116;

    CVxParallelLine();
    CVxParallelLine(const LongPoint& start, const LongPoint& end, const ParallelModel& parallel);

    void Serialize(CArchive& ar) override;

    void CalcExtent(LongRect& out) const override;
    BOOL HasParallelAttr() const override { return TRUE; }
    ParallelModel* GetParallelAttr() override { return &m_parallel; }
    void SetParallelAttr(const ParallelModel& parallel) override;
    int GetEdgeCount() const override { return 0; }
    CEdge* GetEdge(int index) const override;
    // The side of the band under the device point (side 1 first), as a new straight edge.
    CEdge* HitEdge(const POINT& pt, const CMapper& mapper) override;

    // The band fill, then the sides and caps with the pen.
    void Draw(CDrawingContext& dc) override;
    void DrawOutline(CDrawingContext& dc) override;
    // Within the band's width (whole points) of the defining segment, on the band's side.
    BOOL HitOutline(const POINT& pt, const CMapper& mapper) override;
    void Scale(const ScaleRatio& ratio, double factor) override;

    BOOL CanExplode() const override { return TRUE; }
    // Side 1, the end cap, side 2 (reversed), the start cap, as lines; the band fill is dropped.
    void Explode(CObList& shapes) override;
    // Answers with an open two-point parallel polygon of the same attributes.
    BOOL CanAddHandle(CVxShape** replacement) override;
    void DrawTrack(CDrawingContext& dc, CTrackContext& context) override;

    void WriteDXF(const DxfOutput& out, int endMarks) override;
    // Code 0x8064: the settings record, then the end points and the band corners.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;
    // The band fill.
    FillModel* PatternFill(int index) override { return index == 0 ? &m_parallel.fill : nullptr; }
    // This line with vertices 0 and 1 when e is one side of the band.
    CVxShape* FindEdgeVertices(const CEdge& e, int& first, int& second) override;

private:
    ParallelBand Band() const { return ComputeParallelBand(m_points[0], m_points[1], m_parallel); }

    ParallelModel m_parallel{1};
};
