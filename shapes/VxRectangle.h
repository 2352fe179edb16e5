// CVxRectangle: the filled, optionally rotated rectangle. It keeps four corners, those of an
// axis-aligned rectangle turned by the shape's angle, in the order left-top, right-top,
// right-bottom, left-bottom of the unrotated frame; every operation that could leave them in
// another shape re-forms them (NormalizeRotatedRect). A centre rectangle (kind 0) resizes about
// its centre, a corner rectangle (any other kind) keeps the opposite side or corner in place.
// The rounded rectangle and the ellipse derive from it.
//
// Handles: the corners 0 to 3, then the middles of the top, right, bottom and left sides.
//
// Archive form: the CVxFillShape form, then the kind (int32) and corners 0 to 3 (x, y int32).
#pragma once

#include "shapes/ShapeRecordTypes.h"
#include "shapes/TrackContext.h"
#include "shapes/VxFillShape.h"

#include <atomic>
#include <cstddef>
#include <optional>

// The drag state of a rectangle: its tracked corners, in the shape's order.
class CRectTrackContext : public CTrackContext {
public:
    CRectTrackContext(int32_t handle, void* parameter) : CTrackContext(handle, parameter) {}
    LongPoint m_corners[4];
};

// Makes target keep the proportions of source when a rectangle turned by angle (not a multiple
// of 90 degrees) is resized: the side that changed more wins. A source without width or height
// has no proportions and leaves the target as it is.
void KeepRectAspect(const LongRect& source, LongRect& target, int32_t angle);

class CVxRectangle : public CVxFillShape {
    DECLARE_SERIAL(CVxRectangle)

public:
    static constexpr int32_t kCentreKind = 0;
    static constexpr int32_t kCornerKind = 1;
    // The sibling-format record types and length.
    static constexpr uint16_t kCentreRecordType = kCentreRectangleRecord;
    static constexpr uint16_t kCornerRecordType = kCornerRectangleRecord;
    static constexpr int kRecordLength = 84;
    static constexpr int kNativeRecordLength = 88;

    CVxRectangle() = default;
    explicit CVxRectangle(int32_t kind) : m_kind(kind) {}

    void Serialize(CArchive& ar) override;

    BOOL IsClosed() const override { return TRUE; }
    // The centroid for a centre rectangle, corner 0 otherwise.
    int16_t GetDefaultDatum() const override;
    int GetVertexCount() const override { return 4; }
    void GetVertex(LongPoint& out, int index) const override;
    void SetVertex(int index, const LongPoint& point) override;
    int GetHandleCount() const override { return 8; }
    void GetHandle(LongPoint& out, int index) const override;
    int GetEdgeCount() const override { return 4; }
    // The side from corner index to the next one.
    CEdge* GetEdge(int index) const override;

    void Draw(CDrawingContext& dc) override;
    void DrawOutline(CDrawingContext& dc) override;
    BOOL HitOutline(const POINT& pt, const CMapper& mapper) override;
    // Only corner handles can be linked.
    void CollectHandleHit(CDWordArray& indexes, CShapeArray& shapes, const POINT& pt,
                          const CMapper& mapper) override;

    // A turned rectangle stretched unevenly becomes a four-point polygon, handed back through
    // replacement and entered in ReplacedShapeMap; otherwise the corners are mapped and the
    // rectangle keeps its proportions when turned.
    void MapRect(const LongRect& from, const LongRect& to, CVxShape** replacement) override;
    // The angle ends below 180 degrees.
    void Mirror(const LongPoint& a, const LongPoint& b) override;
    void Flip(uint8_t vertical, const LongPoint* axis) override;

    BOOL CanExplode() const override { return TRUE; }
    // Four lines, side by side from corner 0, with the pen and without the fill.
    void Explode(CObList& shapes) override;
    // Answers with the four-point polygon that takes the rectangle's place.
    BOOL CanAddHandle(CVxShape** replacement) override;
    BOOL CanDeleteHandle() const override { return TRUE; }
    // A corner: the triangle of the three others; a side middle: nothing.
    void DeleteHandle(int index, CVxShape** replacement) override;

    CTrackContext* CreateTrackContext(int handle, void* parameter, const CMapper& mapper) override;
    void Track(int x, int y, CTrackContext& context) override;
    void ShowTrackSize(CTrackContext& context) override;
    void DrawTrack(CDrawingContext& dc, CTrackContext& context) override;
    // Re-forms an inverted rectangle, exchanging the vertex links of the corners that swapped.
    void EndTrack(CTrackContext& context) override;

    BOOL CanShowArea() const override { return TRUE; }
    long double GetArea(const ScaleRatio& ratio) const override;
    double GetUnrotatedWidth(const ScaleRatio& ratio) const override;
    double GetUnrotatedHeight(const ScaleRatio& ratio) const override;
    double GetPerimeter(const ScaleRatio& ratio) const override;
    // Rows: the width, the height.
    const int32_t* GetCoordFields() const override;
    void GetCoords(CoordRecord& record, int& index) const override;
    // The handle picked moves, the opposite corner or side (the centre of a centre rectangle)
    // stays; then the rectangle moves to the record's datum.
    void SetCoords(const CoordRecord& record, int& index) override;

    // One closed POLYLINE through the corners.
    void WriteDXF(const DxfOutput& out, int endMarks) override;
    // Code 9 (centre kind) or 10: the fill and the four corners.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;

    // Following a linked corner keeps the opposite corner, whatever the kind; a linked text
    // lends its angle first.
    BOOL UpdateLinkedVertex(CShapeView& view, int vertex, CVxShape* moved, int handle) override;

    int32_t GetKind() const { return m_kind; }

    // A file keeps a turned rounded rectangle or ellipse unturned, with its angle. Turning it onto
    // whole units and turning that back can land a unit off, so that every save of an unchanged
    // drawing would move the shape further. The reader remembers the stored values (up to four
    // points) with the corners and angle it made of them; while corners and angle are as they
    // were, GetStoredFrame gives the stored values back for the writer.
    void RememberStoredFrame(const LongPoint* stored, int count);
    bool GetStoredFrame(LongPoint* stored, int count) const;
    // Whether any rectangle of the process remembers stored values (in force or not): a walk
    // looking for them has nothing to find otherwise.
    static bool AnyRemembersStoredFrame() { return HeldFrame::s_held.load(std::memory_order_relaxed) != 0; }

protected:
    // A new closed polygon through the given corners, with the pen and the fill.
    CVxShape* MakePolygon(const int* corners, int count) const;
    void NormalizeCorners();

    int32_t m_kind = kCornerKind;
    LongPoint m_corners[4];

private:
    struct StoredFrame {
        LongPoint corners[4];
        int32_t angle = 0;
        int count = 0;
        LongPoint stored[4];
    };
    // The remembered values, counted while a rectangle holds them; copies hold them too.
    class HeldFrame {
    public:
        HeldFrame() = default;
        HeldFrame(const HeldFrame& other) : m_frame(other.m_frame) { Count(1); }
        HeldFrame& operator=(const HeldFrame& other) {
            Set(other.m_frame);
            return *this;
        }
        ~HeldFrame() { Count(-1); }
        void Set(const std::optional<StoredFrame>& frame) {
            Count(-1);
            m_frame = frame;
            Count(1);
        }
        const std::optional<StoredFrame>& Get() const { return m_frame; }

        static inline std::atomic<size_t> s_held{0};

    private:
        void Count(int step) {
            if (m_frame) s_held.fetch_add(static_cast<size_t>(step), std::memory_order_relaxed);
        }
        std::optional<StoredFrame> m_frame;
    };
    HeldFrame m_storedFrame;
};
