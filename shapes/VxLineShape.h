// CVxLineShape: the straight line of a drawing, two vertices and no fill. A line drawn by the
// constrained-line tool remembers that tool's angle step; while the step is not 0, dragging an
// end slides it along the line's own direction. The dimension line and the parallel line derive
// from it.
//
// Archive form: the CVxShape form, then vertex 0 (x, y), vertex 1 (x, y) and the angle step, all
// int32.
#pragma once

#include "shapes/ShapeRecordTypes.h"
#include "shapes/TrackContext.h"
#include "shapes/VxShape.h"

// The drag state of a line: working copies of its two vertices.
class CLineTrackContext : public CTrackContext {
public:
    CLineTrackContext(int32_t handle, void* parameter) : CTrackContext(handle, parameter) {}
    LongPoint m_points[2];
};

class CVxLineShape : public CVxShape {
    DECLARE_SERIAL(CVxLineShape)

public:
    // The sibling-format record type and length.
    static constexpr uint16_t kRecordType = kLineRecord;
    static constexpr int kRecordLength = 62;
    static constexpr int kNativeRecordLength = 64;

    CVxLineShape() = default;
    CVxLineShape(const LongPoint& start, const LongPoint& end, int32_t angleStep);

    void Serialize(CArchive& ar) override;

    void GetCenter(LongPoint& out) const override;
    void GetRadii(LongPoint& out) const override;
    int GetVertexCount() const override { return 2; }
    void GetVertex(LongPoint& out, int index) const override;
    void SetVertex(int index, const LongPoint& point) override;
    int GetHandleCount() const override { return 2; }
    void GetHandle(LongPoint& out, int index) const override;
    int GetEdgeCount() const override { return 1; }
    // The line as a straight edge, whatever the index.
    CEdge* GetEdge(int index) const override;

    void Draw(CDrawingContext& dc) override;
    // One segment with the pen's end marks at both ends.
    void DrawOutline(CDrawingContext& dc) override;
    BOOL HitOutline(const POINT& pt, const CMapper& mapper) override;

    // Answers with an open two-vertex polygon that takes the line's place.
    BOOL CanAddHandle(CVxShape** replacement) override;
    CTrackContext* CreateTrackContext(int handle, void* parameter, const CMapper& mapper) override;
    void Track(int x, int y, CTrackContext& context) override;
    // Field 0 the tracked length, field 1 the angle of the dragged end seen from the other one.
    void ShowTrackSize(CTrackContext& context) override;
    void DrawTrack(CDrawingContext& dc, CTrackContext& context) override;
    void EndTrack(CTrackContext& context) override;

    long double GetArea(const ScaleRatio& ratio) const override;
    double GetLength(const ScaleRatio& ratio) const override;
    // Rows: the length, the angle.
    const int32_t* GetCoordFields() const override;
    void GetCoords(CoordRecord& record, int& index) const override;
    // Sets the length and angle of the line, keeping the end other than index (0 or 1; anything
    // else means 1), then moves the line to the record's datum. A new angle frees the line from
    // its angle step.
    void SetCoords(const CoordRecord& record, int& index) override;

    // One LINE entity, ends adjusted for the pen's marks, alignment and square ends, then its marks.
    void WriteDXF(const DxfOutput& out, int endMarks) override;
    // Code 0x8001: the angle step as the kind value, then the two end points.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;

    // A linked vertex moves freely: the angle step does not apply to it.
    BOOL UpdateLinkedVertex(CShapeView& view, int vertex, CVxShape* moved, int handle) override;

    int32_t GetAngleStep() const { return m_angleStep; }
    void SetAngleStep(int32_t step) { m_angleStep = step; }

protected:
    int32_t m_angleStep = 0;
    LongPoint m_points[2];
};
