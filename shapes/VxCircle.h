// CVxCircle: the filled circle, kept as the two or three points the user drew it through. A
// diameter circle runs from point 0 to point 1 across, a centre-radius circle has its centre at
// point 0 and point 1 on the rim, and a three-point circle passes through points 0, 1 and 2.
// Centre and radius are derived from the points each time. A circle is never drawn rotated.
//
// Three collinear points (only possible from a file) describe no circle: such a circle keeps its
// points, draws nothing, is never hit, and its extent is the rectangle of its points so that it
// can still be selected and deleted.
//
// Archive form: the CVxFillShape form, the form (int32), points 0 and 1 (x, y int32 each), and
// point 2 only for the three-point form.
#pragma once

#include "shapes/ShapeRecordTypes.h"
#include "shapes/TrackContext.h"
#include "shapes/VxFillShape.h"

// The drag state of a circle: copies of its three points.
class CCircleTrackContext : public CTrackContext {
public:
    CCircleTrackContext(int32_t handle, void* parameter) : CTrackContext(handle, parameter) {}
    LongPoint m_points[3];
};

class CVxCircle : public CVxFillShape {
    DECLARE_SERIAL(CVxCircle)

public:
    static constexpr int32_t kDiameter = 0;
    static constexpr int32_t kCentreRadius = 1;
    static constexpr int32_t kThreePoints = 2;
    static constexpr uint16_t kRecordType = kCircleRecord;
    static constexpr int kRecordLength = 90;
    static constexpr int kNativeRecordLength = 94;

    CVxCircle() = default;
    explicit CVxCircle(int32_t form) : m_form(form) {}

    // Refuses a form outside 0 to 2.
    void Serialize(CArchive& ar) override;

    BOOL IsClosed() const override { return TRUE; }
    void GetCentroid(LongPoint& out) const override { GetCenter(out); }
    void CalcExtent(LongRect& out) const override;
    BOOL HasCenter() const override { return TRUE; }
    void GetCenter(LongPoint& out) const override;
    void GetRadii(LongPoint& out) const override;
    int GetVertexCount() const override { return m_form == kThreePoints ? 3 : 2; }
    void GetVertex(LongPoint& out, int index) const override;
    void SetVertex(int index, const LongPoint& point) override;
    int GetEdgeCount() const override { return 1; }
    // The full circle as one arc from and to the rim's rightmost point.
    CEdge* GetEdge(int index) const override;

    void Draw(CDrawingContext& dc) override;
    void DrawOutline(CDrawingContext& dc) override;
    BOOL HitOutline(const POINT& pt, const CMapper& mapper) override;
    BOOL HitFill(const POINT& pt, const CMapper& mapper) override;
    // Only the centre of a centre-radius circle can be linked.
    void CollectHandleHit(CDWordArray& indexes, CShapeArray& shapes, const POINT& pt,
                          const CMapper& mapper) override;

    // Stretched unevenly, hands back an ellipse of the stretched bounding square; the circle's
    // own points are mapped in every case.
    void MapRect(const LongRect& from, const LongRect& to, CVxShape** replacement) override;

    CTrackContext* CreateTrackContext(int handle, void* parameter, const CMapper& mapper) override;
    void Track(int x, int y, CTrackContext& context) override;
    void ShowTrackSize(CTrackContext& context) override;
    void DrawTrack(CDrawingContext& dc, CTrackContext& context) override;
    // Three collinear tracked points leave the circle as it was.
    void EndTrack(CTrackContext& context) override;

    BOOL CanShowArea() const override { return TRUE; }
    long double GetArea(const ScaleRatio& ratio) const override;
    double GetPerimeter(const ScaleRatio& ratio) const override;
    const int32_t* GetCoordFields() const override;
    void GetCoords(CoordRecord& record, int& index) const override;
    // The diameter or radius keeps the direction from point 0 to point 1; three collinear points
    // are refused with a beep and change nothing.
    void SetCoords(const CoordRecord& record, int& index) override;

    void WriteDXF(const DxfOutput& out, int endMarks) override;
    // Code 20: the fill, the construction code, the centre, the radius and the defining points.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;

    int32_t GetForm() const { return m_form; }
    // False for three collinear points: then centre and radius are (0, 0) and 0.
    bool Describe(LongPoint& centre, int32_t& radius) const;

private:
    int32_t m_form = kCentreRadius;
    LongPoint m_points[3];
};

// Centre and radius of a circle of the given form through points; false when three points are
// collinear (centre (0, 0), radius 0).
bool CircleFromPoints(int32_t form, const LongPoint points[3], LongPoint& centre, int32_t& radius);
