// CVxBezierShape: a chain of cubic Bezier segments whose anchors and control points the user
// edits directly. It is a polygon of kind 4 whose points run anchor 0, its outgoing control, the
// incoming control of anchor 1, anchor 1, and so on: point i is an anchor when i mod 3 = 0, and
// segment j runs from point 3j through 3j + 1 and 3j + 2 to point 3j + 3. A well-formed shape has
// 3k + 1 points (k >= 1); loading refuses any other count. A closed Bezier shape draws the same
// segments as an open one but carries no end marks.
#pragma once

#include "shapes/ShapeRecordTypes.h"
#include "shapes/VxPolygonShape.h"

class CVxBezierShape : public CVxPolygonShape {
    DECLARE_SERIAL(CVxBezierShape)

public:
    static constexpr uint16_t kRecordType = kBezierRecord;

    CVxBezierShape() = default;
    explicit CVxBezierShape(int count) : CVxPolygonShape(kBezier, count, false) {}
    CVxBezierShape(int count, bool closed) : CVxPolygonShape(kBezier, count, closed) {}

    // Whether a shape of n points is well formed: 3k + 1 points, k >= 1.
    static constexpr bool IsPointCount(int n) { return n >= 4 && n % 3 == 1; }

    // Refuses a kind other than 4 and a point count not of the form 3k + 1.
    void Serialize(CArchive& ar) override;

    int GetHandleCount() const override { return GetVertexCount(); }
    void GetHandle(LongPoint& out, int index) const override { GetVertex(out, index); }
    int GetEdgeCount() const override { return GetVertexCount() >= 4 ? (GetVertexCount() - 1) / 3 : 0; }
    CEdge* GetEdge(int index) const override;

    void Draw(CDrawingContext& dc) override;
    // Every anchor's control arms, then one handle per point (one for a control on its anchor).
    void DrawHandles(CDrawingContext& dc) override;
    void DrawOutline(CDrawingContext& dc) override;
    BOOL HitOutline(const POINT& pt, const CMapper& mapper) override;
    // Control points are picked before anchors.
    int HitHandle(const POINT& pt, const CMapper& mapper) override;

    BOOL CanSmooth() const override { return FALSE; }
    BOOL CanUnsmooth() const override { return FALSE; }
    BOOL CanExplode() const override { return GetVertexCount() >= 4; }
    // One four-point Bezier shape per segment, with the pen.
    void Explode(CObList& shapes) override;
    // A new anchor on the segment under the point; with Shift the segment is split in half and
    // keeps its shape. Answers the new anchor's index, or -1.
    int AddHandle(const POINT& pt, const CMapper& mapper) override;
    BOOL CanDeleteHandle() const override { return GetVertexCount() > 4; }
    // Only anchors are deleted, each with its two controls; one segment left is open, unfilled.
    void DeleteHandle(int index, CVxShape** replacement) override;

    // An anchor drags its controls along; a control drags the opposite one mirrored about its
    // anchor while Shift is down, and puts it back otherwise.
    void Track(int x, int y, CTrackContext& context) override;
    // The curve with both control arms of every segment.
    void DrawTrack(CDrawingContext& dc, CTrackContext& context) override;

    BOOL CanShowArea() const override { return TRUE; }
    long double GetArea(const ScaleRatio& ratio) const override;

    // Every point flagged as a vertex; nothing (and 0) when the record would not fit its length.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;

protected:
    bool HoldsKind(int32_t kind) const override { return kind == kBezier; }

private:
    // Segment j's four points.
    void Segment(int j, LongPoint out[4]) const;
    // Device points of segment j.
    void DeviceSegment(int j, const CMapper& mapper, POINT out[4]) const;
    // The index of the segment under a device point, or -1.
    int HitSegmentIndex(const POINT& pt, const CMapper& mapper) const;
};
