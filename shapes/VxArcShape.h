// CVxArcShape: an arc of a circle or of a rotated ellipse, filled as the sector between the arc
// and its centre. Three kinds keep their vertices differently:
//   0 centre arc: vertex 0 the centre, 1 the start (its distance gives the radius), 2 the end
//     (only its direction counts);
//   1 elliptical arc: as 0, and vertex 3 the radii corner, centre + (rx, ry) turned by the
//     shape's angle, which turns the ellipse;
//   2 three-point arc: vertex 0 the start, 1 a point on the arc, 2 the end.
// Vertex 4 caches the middle handle of kinds 0 and 1. Direction 1 runs counter-clockwise from
// start to end, 2 clockwise.
//
// Three collinear points (only possible from a file) describe no arc: such an arc keeps its
// points, draws nothing, is never hit, and its extent is the rectangle of its points.
//
// Archive form: the CVxFillShape form, the kind (int32), vertices 0 to 3 (x, y int32 each) and
// the direction (int32).
#pragma once

#include "shapes/ArcDirection.h"
#include "shapes/ShapeRecordTypes.h"
#include "shapes/TrackContext.h"
#include "shapes/VxFillShape.h"

class CArcEdge;

// The drag state of an arc.
class CArcTrackContext : public CTrackContext {
public:
    CArcTrackContext(int32_t handle, void* parameter) : CTrackContext(handle, parameter) {}
    LongPoint m_points[4];
    int32_t m_direction = kArcDirectionUnset;
    LongPoint m_grip;  // the dragged end at the start, then the last pointer position
    int32_t m_rotation = 0;
};

// The point of the unturned ellipse about centre with radii (rx, ry) on the ray toward p.
LongPoint EllipsePointToward(const LongPoint& centre, int32_t rx, int32_t ry, const LongPoint& p);

class CVxArcShape : public CVxFillShape {
    DECLARE_SERIAL(CVxArcShape)

public:
    static constexpr int32_t kCentreArc = 0;
    static constexpr int32_t kEllipticalArc = 1;
    static constexpr int32_t kThreePointArc = 2;
    static constexpr uint16_t kCentreRecordType = kCentreArcRecord;
    static constexpr uint16_t kEllipticalRecordType = kEllipticalArcRecord;
    static constexpr uint16_t kThreePointRecordType = kThreePointArcRecord;
    static constexpr int kCircularRecordLength = 98;
    static constexpr int kEllipticalRecordLength = 102;
    static constexpr int kNativeCircularRecordLength = 102;
    static constexpr int kNativeEllipticalRecordLength = 106;

    CVxArcShape() = default;
    explicit CVxArcShape(int32_t kind) : m_kind(kind) {}

    // Refuses a kind outside 0 to 2.
    void Serialize(CArchive& ar) override;

    BOOL IsClosed() const override { return FALSE; }
    int16_t GetDefaultDatum() const override { return 0; }
    void GetCentroid(LongPoint& out) const override { GetCenter(out); }
    void CalcExtent(LongRect& out) const override;
    BOOL HasCenter() const override { return TRUE; }
    void GetCenter(LongPoint& out) const override;
    void GetRadii(LongPoint& out) const override;
    int GetVertexCount() const override { return m_kind == kEllipticalArc ? 4 : 3; }
    void GetVertex(LongPoint& out, int index) const override;
    void SetVertex(int index, const LongPoint& point) override;
    void GetFirstVertex(LongPoint& out) const override { out = Start(); }
    void GetLastVertex(LongPoint& out) const override { out = m_vertices[2]; }
    int GetHandleCount() const override { return m_kind == kThreePointArc ? 3 : 4; }
    // Handles 0 to 2 are vertices 0 to 2; handle 3 is the middle of the arc.
    void GetHandle(LongPoint& out, int index) const override;
    int GetEdgeCount() const override { return 1; }
    CEdge* GetEdge(int index) const override;

    void Draw(CDrawingContext& dc) override;
    void DrawOutline(CDrawingContext& dc) override;
    // The sector: the arc, then to the centre and back to the start.
    void DrawFillPath(CDrawingContext& dc) override;
    BOOL HitOutline(const POINT& pt, const CMapper& mapper) override;
    BOOL HitFill(const POINT& pt, const CMapper& mapper) override;
    // Only the centre of a centre or elliptical arc can be linked.
    void CollectHandleHit(CDWordArray& indexes, CShapeArray& shapes, const POINT& pt,
                          const CMapper& mapper) override;

    // Stretched unevenly, a circular arc becomes elliptical; an elliptical arc's ends are put
    // back onto the mapped ellipse.
    void MapRect(const LongRect& from, const LongRect& to, CVxShape** replacement) override;
    void Mirror(const LongPoint& a, const LongPoint& b) override;
    void Flip(uint8_t vertical, const LongPoint* axis) override;

    CTrackContext* CreateTrackContext(int handle, void* parameter, const CMapper& mapper) override;
    void Track(int x, int y, CTrackContext& context) override;
    void ShowTrackSize(CTrackContext& context) override;
    void DrawTrack(CDrawingContext& dc, CTrackContext& context) override;
    void EndTrack(CTrackContext& context) override;

    BOOL CanShowArea() const override { return TRUE; }
    // The sector's area; a full arc has none.
    long double GetArea(const ScaleRatio& ratio) const override;
    const int32_t* GetCoordFields() const override;
    void GetCoords(CoordRecord& record, int& index) const override;
    void SetCoords(const CoordRecord& record, int& index) override;

    // An ARC entity, or a POLYLINE along an elliptical arc.
    void WriteDXF(const DxfOutput& out, int endMarks) override;
    // Codes 21 to 23, as the sibling record after the native head and fill.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;

    int32_t GetKind() const { return m_kind; }
    int32_t GetDirection() const { return m_direction; }
    void SetDirection(int32_t direction) { m_direction = direction; }
    // The start and end angles about the centre, in sweep order: a <= b.
    void ArcAngles(int32_t& a, int32_t& b) const;

private:
    const LongPoint& Start() const { return m_kind == kThreePointArc ? m_vertices[0] : m_vertices[1]; }
    // False for three collinear points.
    bool Describe(LongPoint& centre, LongPoint& radii) const;
    CArcEdge* MakeEdge() const;

    int32_t m_kind = kCentreArc;
    int32_t m_direction = kArcDirectionUnset;
    // Vertex 4 is a cache of the middle handle, refreshed when it is asked for.
    mutable LongPoint m_vertices[5];
};
