// CVxLineDim: the associative linear dimension. It measures the distance between two points
// horizontally (kind 0), vertically (1), along the line through them (2, aligned) or along a
// fixed direction (3, rotated: the direction follows a linked edge), and shows it as witness
// lines, a dimension line with end marks, an optional leader and a value text.
//
// The measured points, the text point, the kind and the angle are its state; every other point of
// its DimGeometry is laid out from them (LayoutLineDim) and stored, so drawing, hit testing, the
// archive and the file records need no layout. Whoever changes the points, the standard or the
// format calls UpdateLayout (with the view's mapper) and UpdateMeasure afterwards.
//
// Vertices: 0 pointA, 1 pointB, 2 textPoint, 3 lineStart, 4 lineEnd, 5 lineExtEnd, 6 leaderEnd,
// 7 textAnchor, 8-11 the two witness lines; handles 0 and 1 are the measured points and the value
// text answers handle 2, which moves the text point.
//
// Archive form: the CVxAssocDim form, kind and angle (int32), pointA, pointB, textPoint,
// lineStart, lineEnd, lineExtEnd, leaderEnd, the witness lines, textAnchor (x, y int32 each),
// textAlign (int16), textAngle (int32).
#pragma once

#include "annotation/VxAssocDim.h"

#include "shapes/TrackContext.h"

class CMapper;

// Lays the linear geometry out for a kind and angle; true when the two measured points (and the
// line's ends) were exchanged so that an outside text lies beyond the line's end.
bool LayoutLineDim(int32_t kind, int32_t angle, DimGeometry& g, const CMapper& mapper);
// The axis-parallel core of LayoutLineDim (horizontal or vertical dimension line).
bool LayoutDimAxis(bool horizontal, DimGeometry& g, const CMapper& mapper);

// The drag state of a linear dimension adds the working angle. The base's flag records,
// toggling, that the measured points ended up exchanged.
class CLineDimTrackContext : public CDimTrackContext {
public:
    using CDimTrackContext::CDimTrackContext;
    int32_t angle = 0;
};

class CVxLineDim : public CVxAssocDim {
    DECLARE_SERIAL(CVxLineDim)

public:
    enum Kind : int32_t { kHorizontal = 0, kVertical = 1, kAligned = 2, kRotated = 3 };
    static constexpr int kRecordLength = 374;
    static constexpr int kNativeRecordLength = 378;

    CVxLineDim(const DimStandard& standard, const DimFormat& format, uint8_t startMark, uint8_t endMark, int32_t kind,
               int32_t angle);

    void Serialize(CArchive& ar) override;
    const DimGeometry* GetLineParts() const override { return &m_geometry; }
    // The distance of the measured points along the kind's direction; 0 for the rotated kind.
    virtual int32_t GetMeasuredLength() const;
    // LayoutLineDim of the dimension's own kind, angle and geometry.
    bool Layout(const CMapper& mapper) { return LayoutLineDim(m_kind, m_dimAngle, m_geometry, mapper); }

    void CalcExtent(LongRect& out) const override;
    int GetVertexCount() const override { return 12; }
    void GetVertex(LongPoint& out, int index) const override;
    void SetVertex(int index, const LongPoint& point) override;
    int GetHandleCount() const override { return 2; }

    void Draw(CDrawingContext& dc) override;
    void DrawOutline(CDrawingContext& dc) override;
    BOOL HitOutline(const POINT& pt, const CMapper& mapper) override;
    // Only the measured points are collected, never the text.
    void CollectHandleHit(CDWordArray& indexes, CShapeArray& shapes, const POINT& pt,
                          const CMapper& mapper) override;

    void MapRect(const LongRect& from, const LongRect& to, CVxShape** replacement) override;
    void Rotate(int32_t angle, int16_t centreKind, const LongPoint* point) override;
    void Mirror(const LongPoint& a, const LongPoint& b) override;
    void Flip(uint8_t vertical, const LongPoint* axis) override;
    // The value, upper and lower texts of the dimension line's length.
    void UpdateMeasure(CShapeView& view) override;
    void UpdateLayout(const CMapper& mapper) override;
    void Explode(CObList& shapes) override;

    CTrackContext* CreateTrackContext(int handle, void* parameter, const CMapper& mapper) override;
    void Track(int x, int y, CTrackContext& context) override;
    void ShowTrackSize(CTrackContext& context) override;
    void DrawTrack(CDrawingContext& dc, CTrackContext& context) override;
    void EndTrack(CTrackContext& context) override;
    // A rotated dimension keeps its line perpendicular to the linked edge.
    void UpdateLinkedDim(CShapeView& view, int code, CVxShape* moved, int vertex1, int vertex2) override;

    double GetLength(const ScaleRatio& ratio) const override;
    const int32_t* GetCoordFields() const override;
    void GetCoords(CoordRecord& record, int& index) const override;
    void SetCoords(const CoordRecord& record, int& index) override;

    void WriteDXF(const DxfOutput& out, int endMarks) override;
    // The record of either format: the common block and thirteen points (vertex 7 is not
    // kept). Codes 0x8051 to 0x8054 by kind; the head's angle field holds the dimension's angle.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;

    int32_t GetKind() const { return m_kind; }
    int32_t GetDimAngle() const { return m_dimAngle; }
    void SetDimAngle(int32_t angle) { m_dimAngle = angle; }
    const DimGeometry& GetGeometry() const { return m_geometry; }

protected:
    CVxLineDim();
    // The head's angle field carries the dimension's direction.
    int32_t GetRecordAngle() const override { return m_dimAngle; }

private:
    // The value, upper and lower texts for a laid-out geometry, measured into text.
    void MeasureInto(CShapeView& view, const DimGeometry& g, CVxDimStr& text) const;
    void MeasureTrackText(CShapeView& view, CDimTrackContext& context) const override;
    void SlideTrackText(const LongPoint& p, LongPoint& textPoint) const override;

    int32_t m_kind = kHorizontal;
    int32_t m_dimAngle = 0;
    DimGeometry m_geometry;
};
