// CVxRadialDim: the associative radius or diameter dimension of a circle (or of an ellipse it is
// linked to): a dimension line from the centre (radius) or from the opposite side of the circle
// (diameter) to the circle in the direction of the text, with end marks, an extension to an
// outside text, an optional leader and a value text with an optional radius or diameter symbol.
// Linked by its centre (link key -3) to a circle, ellipse or arc, it takes that shape's centre and
// its radius in the direction of the text.
//
// Vertices: 0 the centre (pointA), 1 and 2 textPoint, 3 lineStart, 4 lineEnd, 5 lineExtEnd,
// 6 leaderEnd, 7 textAnchor (vertex 1 is not written). Handle 0 is the point of the circle
// opposite the text (the centre for a radius), handle 1 the point toward the text; the value text
// answers handle 2.
//
// Archive form: the CVxAssocDim form; pointA, textPoint, lineStart, lineEnd, lineExtEnd,
// leaderEnd, textAnchor (x, y int32 each); textAlign (int16); textAngle, radius (int32); the
// diameter flag (a byte, read as set only when exactly 1).
#pragma once

#include "annotation/VxAssocDim.h"

#include "shapes/ShapeRecordTypes.h"
#include "shapes/TrackContext.h"

class CMapper;

void LayoutRadialDim(uint8_t diameter, DimGeometry& g, const CMapper& mapper);

using CRadialDimTrackContext = CDimTrackContext;

class CVxRadialDim : public CVxAssocDim {
    DECLARE_SERIAL(CVxRadialDim)

public:
    static constexpr int kRecordLength = 374;
    static constexpr int kNativeRecordLength = 378;
    static constexpr uint16_t kRadiusRecordType = kRadiusDimRecord;
    static constexpr uint16_t kDiameterRecordType = kDiameterDimRecord;
    // The link key of the centre.
    static constexpr int kCentreLink = -3;

    CVxRadialDim(const DimStandard& standard, const DimFormat& format, uint8_t startMark, uint8_t endMark,
                 uint8_t diameter, const LongPoint& centre, int32_t radius, const LongPoint& textPoint);

    void Serialize(CArchive& ar) override;
    const DimGeometry* GetLineParts() const override { return &m_geometry; }
    void Layout(const CMapper& mapper) { LayoutRadialDim(m_diameter, m_geometry, mapper); }

    int16_t GetDefaultDatum() const override { return kDatumCentroid; }
    void GetCentroid(LongPoint& out) const override { out = m_geometry.pointA; }
    void CalcExtent(LongRect& out) const override;
    int GetVertexCount() const override { return 8; }
    void GetVertex(LongPoint& out, int index) const override;
    void SetVertex(int index, const LongPoint& point) override;
    int GetHandleCount() const override { return 2; }
    void GetHandle(LongPoint& out, int index) const override;

    void Draw(CDrawingContext& dc) override;
    void DrawOutline(CDrawingContext& dc) override;
    BOOL HitOutline(const POINT& pt, const CMapper& mapper) override;
    // A radius dimension collects its centre handle; a diameter nothing.
    void CollectHandleHit(CDWordArray& indexes, CShapeArray& shapes, const POINT& pt,
                          const CMapper& mapper) override;

    void Scale(const ScaleRatio& ratio, double factor) override;
    void MapRect(const LongRect& from, const LongRect& to, CVxShape** replacement) override;
    // Turns the centre and the text point; the shape's own angle stays.
    void Rotate(int32_t angle, int16_t centreKind, const LongPoint* point) override;
    void UpdateMeasure(CShapeView& view) override;
    void UpdateLayout(const CMapper& mapper) override;
    void Explode(CObList& shapes) override;
    CTrackContext* CreateTrackContext(int handle, void* parameter, const CMapper& mapper) override;
    void Track(int x, int y, CTrackContext& context) override;
    void DrawTrack(CDrawingContext& dc, CTrackContext& context) override;
    void EndTrack(CTrackContext& context) override;
    // The centre link (key -3) takes the linked shape's centre and its radius toward the text.
    BOOL UpdateLinkedVertex(CShapeView& view, int vertex, CVxShape* moved, int handle) override;

    const int32_t* GetCoordFields() const override;
    void GetCoords(CoordRecord& record, int& index) const override;
    void SetCoords(const CoordRecord& record, int& index) override;

    void WriteDXF(const DxfOutput& out, int endMarks) override;
    // The record of either format: the common block and thirteen points.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;

    bool IsDiameter() const { return m_diameter != 0; }
    const DimGeometry& GetGeometry() const { return m_geometry; }

protected:
    CVxRadialDim();

private:
    void MeasureInto(CShapeView& view, const DimGeometry& g, CVxDimStr& text) const;
    void MeasureTrackText(CShapeView& view, CDimTrackContext& context) const override;
    uint8_t StartMarkDrawn() const { return m_diameter != 0 ? m_startMark : 0; }

    uint8_t m_diameter = 0;
    DimGeometry m_geometry;
};
