// CVxCubicShape: a smooth curve through every one of its points, a polygon of kind 5. Between
// neighbouring points it runs a cubic Bezier segment whose controls come from the points around
// them (SmoothControlPoints), so the user places and drags only the points the curve passes
// through. Two points make a straight segment. Loading refuses a kind other than 5 and fewer
// than two points.
#pragma once

#include "shapes/ShapeRecordTypes.h"
#include "shapes/VxPolygonShape.h"

#include <vector>

// The drawn chain of a cubic through points (at least three): an open one runs n - 1 segments
// from point 0 to point n - 1, a closed one n segments from point 1 round to point 1.
std::vector<BezierSegment> CubicChain(std::span<const LongPoint> points, bool closed);

class CVxCubicShape : public CVxPolygonShape {
    DECLARE_SERIAL(CVxCubicShape)

public:
    static constexpr uint16_t kRecordType = kCubicRecord;

    CVxCubicShape() = default;
    CVxCubicShape(int count, bool closed) : CVxPolygonShape(kCubic, count, closed) {}

    // Refuses a kind other than 5 and fewer than two points.
    void Serialize(CArchive& ar) override;

    // The points and every control of the chain.
    void CalcExtent(LongRect& out) const override;
    int GetHandleCount() const override { return GetVertexCount(); }
    void GetHandle(LongPoint& out, int index) const override { GetVertex(out, index); }
    int GetEdgeCount() const override;
    // Edge i runs from point i to point i + 1 (the last of a closed cubic back to point 0) and is
    // exactly that segment of the drawn chain.
    CEdge* GetEdge(int index) const override;

    void DrawOutline(CDrawingContext& dc) override;
    BOOL HitOutline(const POINT& pt, const CMapper& mapper) override;

    BOOL CanSmooth() const override { return FALSE; }
    BOOL CanUnsmooth() const override { return FALSE; }
    BOOL CanExplode() const override { return GetVertexCount() >= 2; }
    // One four-point Bezier shape per edge, with the pen.
    void Explode(CObList& shapes) override;
    // A new point where the curve is hit (a two-point cubic takes its middle while Shift is
    // down); answers its index, or -1.
    int AddHandle(const POINT& pt, const CMapper& mapper) override;

    // The chain through the tracked points.
    void DrawTrack(CDrawingContext& dc, CTrackContext& context) override;

    BOOL CanShowArea() const override { return TRUE; }
    long double GetArea(const ScaleRatio& ratio) const override;

    // The chain as anchors and controls, every entry flagged; nothing (and 0) when the record
    // would not fit its length.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;

protected:
    bool HoldsKind(int32_t kind) const override { return kind == kCubic; }

private:
    // The controls at point i from its true neighbours (modulo n).
    void ControlsAt(int i, LongPoint& in, LongPoint& out) const;
    // The four points of edge i.
    void EdgePoints(int i, LongPoint p[4]) const;
};
