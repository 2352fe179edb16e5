// CVxMetaPolyShape: the composite path, a filled shape whose outline is an ordered chain of edges
// of any kind (straight, arc, Bezier). Each member's end is meant to meet the next member's
// start; the path is closed when it has more than one member and the first start equals the last
// end (PointsEqual). It has no vertices of its own: it transforms by transforming its members,
// shows four handles at the corners of its extent and resizes keeping the extent's proportions.
//
// The shape owns its members and deletes them with itself. An empty path answers the null point
// for its first and last vertex and the zero rectangle for its extent.
//
// Archive form: the CVxFillShape form, then the members as an object list (a count, then each
// edge as an object with its class). Loading refuses with the archive exception a null member
// (badIndex), a member that is not an edge (badClass), a member read before (badIndex) and an
// edge whose stored kind is not its class's (badClass).
#pragma once

#include "shapes/ShapeRecordTypes.h"
#include "shapes/TrackContext.h"
#include "shapes/VxFillShape.h"

#include <afxtempl.h>

class CEdge;

using CEdgeList = CTypedPtrList<CObList, CEdge*>;

// The drag state of a composite path: the tracked extent.
class CMetaTrackContext : public CTrackContext {
public:
    CMetaTrackContext(int32_t handle, void* parameter) : CTrackContext(handle, parameter) {}
    LongRect m_rect;
};

// Adds new edges of a shape (CVxShape::GetEdge) to a list so that the list stays continuous: at
// the tail in their order (reversed: from the last to the first, each reversed), at the head so
// that they come first in their order (reversed: the shape's last edge, reversed, first). Answers
// the number of edges added; the list owns them.
int AddShapeEdges(CEdgeList& list, const CVxShape& shape, bool atTail, bool reversed);

class CVxMetaPolyShape : public CVxFillShape {
    DECLARE_SERIAL(CVxMetaPolyShape)

public:
    // The sibling-format record type and the length of the record before its member identities.
    static constexpr uint16_t kRecordType = kMetaPolyRecord;
    static constexpr int kRecordLength = 60;

    CVxMetaPolyShape() = default;
    // Takes over the edges of the list in order; the caller empties its list without deleting them.
    explicit CVxMetaPolyShape(const CEdgeList& edges);
    ~CVxMetaPolyShape() override;

    void Serialize(CArchive& ar) override;

    BOOL IsClosed() const override;
    int16_t GetDefaultDatum() const override { return kDatumFree; }
    void GetDefaultDatumPoint(LongPoint& out) const override;
    void GetCentroid(LongPoint& out) const override { out = GetExtentCentre(); }
    void CalcExtent(LongRect& out) const override;
    void GetFirstVertex(LongPoint& out) const override;
    void GetLastVertex(LongPoint& out) const override;
    // The extent's corners: left-top, right-top, right-bottom, left-bottom.
    int GetHandleCount() const override { return 4; }
    void GetHandle(LongPoint& out, int index) const override;
    int GetEdgeCount() const override { return static_cast<int>(m_members.GetCount()); }
    // A copy of member index, or null.
    CEdge* GetEdge(int index) const override;

    void Draw(CDrawingContext& dc) override;
    void DrawOutline(CDrawingContext& dc) override;
    BOOL HitOutline(const POINT& pt, const CMapper& mapper) override;
    void CollectHandleHit(CDWordArray& indexes, CShapeArray& shapes, const POINT& pt,
                          const CMapper& mapper) override;

    void Offset(const LongPoint& v) override;
    void Scale(const ScaleRatio& ratio, double factor) override;
    void MapRect(const LongRect& from, const LongRect& to, CVxShape** replacement) override;
    void Rotate(int32_t angle, int16_t centreKind, const LongPoint* point) override;
    // Mirroring and flipping turn the path's orientation over: the path is reversed after.
    void Mirror(const LongPoint& a, const LongPoint& b) override;
    void Flip(uint8_t vertical, const LongPoint* axis) override;
    // 0 with the first member point in the rectangle; -1 when none is, or when flag's low 16 bits
    // are 0.
    int FindVertexInRect(LongPoint& out, const LongRect& r, int16_t flag) const override;

    BOOL CanExplode() const override { return TRUE; }
    // One new shape per member (lines, arcs, Bezier shapes) with this shape's pen.
    void Explode(CObList& shapes) override;

    // Handles: -1 moves the whole shape, -2 rotates it, 0 to 3 drag a corner of the extent while
    // the opposite corner stays and the proportions are kept.
    CTrackContext* CreateTrackContext(int handle, void* parameter, const CMapper& mapper) override;
    void Track(int x, int y, CTrackContext& context) override;
    // The tracked width in field 0 ("X = "), the height in field 1 ("Y = ").
    void ShowTrackSize(CTrackContext& context) override;
    void DrawTrack(CDrawingContext& dc, CTrackContext& context) override;
    void EndTrack(CTrackContext& context) override;

    BOOL CanShowArea() const override { return TRUE; }
    // |1e-5 + the members' area terms|.
    long double GetArea(const ScaleRatio& ratio) const override;
    // Rows: a percentage, the width, the height.
    const int32_t* GetCoordFields() const override;
    void GetCoords(CoordRecord& record, int& index) const override;
    // Moves to the record's datum, then resizes to the record's size (a percentage other than 100
    // scales the extent instead), keeping the corner opposite the handle (0 to 3; the left-top
    // corner for any other handle).
    void SetCoords(const CoordRecord& record, int& index) override;

    // Lines, arcs and Bezier shapes in member order.
    void WriteDXF(const DxfOutput& out, int endMarks) override;
    // The composite record (its member records named by their identities), its trailer, then one
    // record per member written as a shape of its own with this path as owner. Writes nothing and
    // answers 0 when no member wrote a record; else answers the members written plus one.
    // Code 53.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;

    // Appends the edges of another shape so that the path stays connected: an empty path takes
    // them in order; otherwise they go after the path's end or before its start, in order or
    // reversed, whichever end of the shape meets it (PointsEqual). False, and nothing appended,
    // when no end meets or the shape has no edges.
    BOOL AppendShape(const CVxShape& shape);

    const CEdgeList& GetMembers() const { return m_members; }

private:
    // Every member reversed, in the opposite order.
    void ReversePath();
    void DeleteMembers();

    CEdgeList m_members{10};
};
