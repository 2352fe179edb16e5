// CVxAngularDim: the associative angular dimension. It measures the angle at a vertex between two
// legs, each given by a point, and shows it as an arc through the text point with end marks, two
// witness lines along the legs and a value text in degrees, always horizontal and centred on the
// text point. It measures the angle smaller than 180 degrees, or the reflex one.
//
// Vertices: 0 pointA, 1 pointB, 2 textPoint, 3 lineStart, 4 lineEnd, 5 lineExtEnd, 6 leaderEnd,
// 7 textAnchor, 8-11 the witness lines, 12 the vertex of the angle; handles 0 and 1 are the leg
// points, the value text answers handle 2.
//
// Archive form: the CVxAssocDim form; the smaller-angle flag (a byte, read as set only when
// exactly 1); pointA, pointB, textPoint, vertex, lineStart, lineEnd, lineExtEnd, leaderEnd, the
// witness lines, textAnchor (x, y int32 each); textAlign (int16); textAngle, arcDirection (int32).
#pragma once

#include "annotation/VxAssocDim.h"

#include "shapes/ShapeRecordTypes.h"
#include "shapes/TrackContext.h"

class CMapper;

// Lays the angular geometry out: the arc spans the smaller angle when smallerAngle is set, else
// the reflex one, and runs on to a text outside it from its nearer end.
void LayoutAngularDim(uint8_t smallerAngle, DimGeometry& g, const CMapper& mapper);

class CAngDimTrackContext : public CDimTrackContext {
public:
    using CDimTrackContext::CDimTrackContext;
    uint8_t smallerAngle = 1;
};

class CVxAngularDim : public CVxAssocDim {
    DECLARE_SERIAL(CVxAngularDim)

public:
    static constexpr uint16_t kRecordType = kAngularDimRecord;
    static constexpr int kRecordLength = 378;
    static constexpr int kNativeRecordLength = 382;

    CVxAngularDim(const DimStandard& standard, const DimFormat& format, uint8_t startMark, uint8_t endMark,
                  uint8_t smallerAngle);

    void Serialize(CArchive& ar) override;
    const DimGeometry* GetLineParts() const override { return &m_geometry; }
    void Layout(const CMapper& mapper) { LayoutAngularDim(m_smallerAngle, m_geometry, mapper); }

    void CalcExtent(LongRect& out) const override;
    int GetVertexCount() const override { return 13; }
    void GetVertex(LongPoint& out, int index) const override;
    void SetVertex(int index, const LongPoint& point) override;
    int GetHandleCount() const override { return 2; }

    void Draw(CDrawingContext& dc) override;
    void DrawOutline(CDrawingContext& dc) override;
    BOOL HitOutline(const POINT& pt, const CMapper& mapper) override;
    void CollectHandleHit(CDWordArray& indexes, CShapeArray& shapes, const POINT& pt,
                          const CMapper& mapper) override;

    void UpdateMeasure(CShapeView& view) override;
    void UpdateLayout(const CMapper& mapper) override;
    void Explode(CObList& shapes) override;
    CTrackContext* CreateTrackContext(int handle, void* parameter, const CMapper& mapper) override;
    void Track(int x, int y, CTrackContext& context) override;
    void DrawTrack(CDrawingContext& dc, CTrackContext& context) override;
    void EndTrack(CTrackContext& context) override;
    // The vertex moves to where the linked leg's edge meets the other leg, and the leg point onto
    // the edge.
    void UpdateLinkedDim(CShapeView& view, int code, CVxShape* moved, int vertex1, int vertex2) override;

    const int32_t* GetCoordFields() const override;
    void GetCoords(CoordRecord& record, int& index) const override;
    void SetCoords(const CoordRecord& record, int& index) override;

    void WriteDXF(const DxfOutput& out, int endMarks) override;
    // The record of either format: the common block, eleven points, the radius and the angles.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;

    uint8_t GetSmallerAngle() const { return m_smallerAngle; }
    void SetSmallerAngle(uint8_t smaller) { m_smallerAngle = smaller; }
    const DimGeometry& GetGeometry() const { return m_geometry; }

protected:
    CVxAngularDim();

private:
    void MeasureInto(CShapeView& view, const DimGeometry& g, uint8_t smallerAngle, CVxDimStr& text) const;
    void MeasureTrackText(CShapeView& view, CDimTrackContext& context) const override;
    void SlideTrackText(const LongPoint& p, LongPoint& textPoint) const override;

    uint8_t m_smallerAngle = 1;
    DimGeometry m_geometry;
};
