// CVxPolygonShape: an ordered list of vertices joined into an open polyline or a closed polygon.
// The polygon kind decides the outline: 0 freehand and 1 polygon are straight segments, 2 and 3
// their smoothed forms (curves built from the vertices each time they are needed, see
// PolygonCurves.h). Smoothing and unsmoothing only switch the kind. A smoothed shape of fewer
// than three vertices has no curve and is drawn, measured and hit as its straight polyline.
// The Bezier, cubic and parallel polygon shapes derive from it with kinds 4, 5 and 6.
//
// Archive form: the CVxFillShape form, then the kind (int32), the closed flag (byte), the point
// count (int32) and each vertex (x, y int32).
#pragma once

#include "shapes/PolygonCurves.h"
#include "shapes/ShapePoints.h"
#include "shapes/TrackContext.h"
#include "shapes/VxFillShape.h"

#include <vector>

class CLinkVertexList;

// The drag state of a polygon: the tracked vertices, in the shape's order and count.
class CPolyTrackContext : public CTrackContext {
public:
    CPolyTrackContext(int32_t handle, void* parameter) : CTrackContext(handle, parameter) {}
    std::vector<LongPoint> m_points;
};

class CVxPolygonShape : public CVxFillShape {
    DECLARE_SERIAL(CVxPolygonShape)

public:
    enum Kind : int32_t {
        kFreehand = 0,
        kPolygon = 1,
        kSmoothedFreehand = 2,
        kSmoothedPolygon = 3,
        kBezier = 4,
        kCubic = 5,
        kParallel = 6,
    };

    CVxPolygonShape() = default;
    // count vertices at (0, 0), which the caller then sets.
    CVxPolygonShape(int32_t kind, int count, bool closed);

    void Serialize(CArchive& ar) override;

    BOOL IsClosed() const override { return m_closed != 0; }
    void CalcExtent(LongRect& out) const override;
    // As for a pen centred on the outline, whatever the pen's alignment.
    void AdjustExtentForPen(LongRect& r) const override;

    int GetVertexCount() const override { return static_cast<int>(m_points.size()); }
    // An index outside the vertices raises the invalid-argument exception.
    void GetVertex(LongPoint& out, int index) const override;
    void SetVertex(int index, const LongPoint& point) override;
    // Kinds 1 and 6 add a handle at the middle of every segment after the vertex handles.
    int GetHandleCount() const override;
    void GetHandle(LongPoint& out, int index) const override;
    int GetEdgeCount() const override;
    // Straight edges between vertices; the pieces of a smoothed outline as Bezier edges.
    CEdge* GetEdge(int index) const override;

    void Draw(CDrawingContext& dc) override;
    void DrawHandles(CDrawingContext& dc) override;
    void DrawOutline(CDrawingContext& dc) override;
    BOOL HitOutline(const POINT& pt, const CMapper& mapper) override;
    // Every vertex near the point, from the last to the first; segment middles cannot be linked.
    void CollectHandleHit(CDWordArray& indexes, CShapeArray& shapes, const POINT& pt,
                          const CMapper& mapper) override;

    BOOL CanSmooth() const override;
    void Smooth() override;
    BOOL CanUnsmooth() const override;
    void Unsmooth() override;
    BOOL CanExplode() const override;
    // One line per straight segment, with the pen and without the fill.
    void Explode(CObList& shapes) override;
    BOOL CanAddHandle(CVxShape** replacement) override;
    // A vertex on the segment under the device point (its middle while Shift is down); answers
    // its index, or -1 when no segment is hit.
    int AddHandle(const POINT& pt, const CMapper& mapper) override;
    BOOL CanDeleteHandle() const override;
    // Deleting down to two vertices leaves the polygon open and unfilled and hands back a line
    // through the two, which takes the polygon's place.
    void DeleteHandle(int index, CVxShape** replacement) override;

    // Handles: -1 the whole shape, -2 a rotation, 0 to n - 1 a vertex, n and above the middle of
    // segment (handle - n), which moves the whole segment. Shift keeps a move horizontal or
    // vertical.
    CTrackContext* CreateTrackContext(int handle, void* parameter, const CMapper& mapper) override;
    void Track(int x, int y, CTrackContext& context) override;
    // The lengths and directions of the segments next to the dragged handle, as A and B.
    void ShowTrackSize(CTrackContext& context) override;
    // The rubber band; while the main window is shown, a straight kind also marks the sides
    // next to a dragged vertex or side with A and B.
    void DrawTrack(CDrawingContext& dc, CTrackContext& context) override;
    // Inverts a letter A and B a quarter of the way along the sides next to the dragged handle,
    // from their ends at the handle; drawing them again removes them.
    void DrawTrackMarkers(CDrawingContext& dc, const CPolyTrackContext& context) const;
    // Writes the tracked vertices back and pulls this shape's linked vertices onto the dragged
    // ones.
    void EndTrack(CTrackContext& context) override;

    BOOL CanShowArea() const override;
    long double GetArea(const ScaleRatio& ratio) const override;
    double GetPerimeter(const ScaleRatio& ratio) const override;
    // Rows X and Y of the picked vertex or segment middle.
    const int32_t* GetCoordFields() const override;
    void GetCoords(CoordRecord& record, int& index) const override;
    void SetCoords(const CoordRecord& record, int& index) override;

    // Straight kinds: one POLYLINE through the vertices. Curved kinds (smoothed, Bezier, cubic):
    // every edge flattened into 32 steps, written as polylines of at most 300 vertices, with the
    // pen's end marks on an open shape.
    void WriteDXF(const DxfOutput& out, int endMarks) override;
    // Kinds 0 to 3: the vertices (and the chain of a smoothed kind); other kinds write nothing.
    // Codes 3, 4, 13 and 14; the native record is laid out as the sibling record after the
    // native head and fill.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;

    int32_t GetKind() const { return m_kind; }
    const ShapePoints& GetPoints() const { return m_points; }
    // The Bezier chain of a smoothed shape of at least three vertices; empty otherwise.
    std::vector<BezierSegment> GetChain() const;

protected:
    // The kinds that objects of this class hold; loading refuses others.
    virtual bool HoldsKind(int32_t kind) const;
    // Whether the outline is a curve chain (a smoothed kind with enough vertices).
    bool IsCurved() const;
    const LongPoint& At(int i) const;
    // Writes a record of the polygon family: the head and fill, the type, the closed flag, the
    // segment or point count, then one entry per point flagged as given (a vertex when flags is
    // shorter), in the native or the sibling format. Writes nothing and answers 0 when the
    // record would not fit its 16-bit length.
    int WritePointsRecord(DrawingFileContext& context, uint16_t type, int16_t count,
                          std::span<const LongPoint> entries, const std::vector<uint8_t>& flags, RecordForm form);
    // Moves every other vertex of this shape linked to vertex onto it.
    void JoinLinkedVertices(const CLinkVertexList& links, int vertex);

    int32_t m_kind = kPolygon;
    uint8_t m_closed = 0;
    ShapePoints m_points;
};
