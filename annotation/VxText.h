// CVxText: free text in a drawing, a box (corner 0 top-left, 1 top-right, 2 bottom-right,
// 3 bottom-left of the unrotated box, turned by the shape's angle about corner 0) holding a
// styled text. An unframed text's box always fits its text, which never wraps, and dragging a
// handle scales the text; a framed text keeps its box, wraps to its width, can be aligned
// vertically inside it, and dragging a handle resizes the box.
//
// The characters' own styles decide how they look; the text attributes decide justification,
// line spacing, the case applied by attribute changes, and the font that sizes an empty text.
//
// Archive form: the CVxFillShape form, the framed flag (int32, 0 or 1), corners 0 to 3 (x, y
// int32), the text attributes, the styled text. Loading refuses any other framed flag and a
// styled text that breaks its invariants, with the archive exception.
#pragma once

#include "shapes/StyledText.h"
#include "shapes/TrackContext.h"
#include "shapes/VxFillShape.h"

#include <afxwin.h>

// The drag state of a text: its tracked corners.
class CTextTrackContext : public CTrackContext {
public:
    CTextTrackContext(int32_t handle, void* parameter) : CTrackContext(handle, parameter) {}
    ~CTextTrackContext() override = default;
    LongPoint m_corners[4];
};

class CVxText : public CVxFillShape {
    DECLARE_SERIAL(CVxText)

public:
    // Space between the text and its box, in drawing units, all round: 3.0 on each side.
    static constexpr int32_t kBoxMargin = 0x60000;

    CVxText() : CVxText(0) {}
    explicit CVxText(int32_t framed);
    ~CVxText() override = default;

    void Serialize(CArchive& ar) override;

    // Never a pen width; a colour pen also recolours every character.
    BOOL SetPenParts(const PenModel& pen, uint8_t mask) override;
    BOOL HasTextAttr(uint8_t) const override { return TRUE; }
    TextModel* GetTextAttr() override { return &m_textModel; }
    void SetTextAttr(const TextModel& text) override { m_textModel = text; }
    // 0x01 restyles every character's font (colours kept), 0x10 changes the case of the whole
    // text; the masked fields are then taken. An unframed text refits its box when a context is
    // given.
    void SetTextAttrParts(const TextModel& text, uint8_t mask, CDrawingContext* dc) override;

    BOOL IsClosed() const override { return TRUE; }
    int GetVertexCount() const override { return 4; }
    // Corner index; the null point (reading) or nothing (writing) for any other index.
    void GetVertex(LongPoint& out, int index) const override;
    void SetVertex(int index, const LongPoint& point) override;
    int GetHandleCount() const override { return m_framed ? 8 : 4; }
    // 0-3 the corners, 4-7 the middles of the sides from corner 0, 1, 2 and 3.
    void GetHandle(LongPoint& out, int index) const override;

    void Draw(CDrawingContext& dc) override;
    // A framed text also shows its box dotted.
    void DrawHandles(CDrawingContext& dc) override;
    void DrawOutline(CDrawingContext& dc) override;
    // The whole box is hit, not only its border.
    BOOL HitOutline(const POINT& pt, const CMapper& mapper) override;
    // Framed text only: its handles can be linked.
    void CollectHandleHit(CDWordArray& indexes, CShapeArray& shapes, const POINT& pt,
                          const CMapper& mapper) override;

    // Scales the corners and every font height by the ratio; the factor is not applied.
    void Scale(const ScaleRatio& ratio, double factor) override;
    // An unframed text scaled evenly grows or shrinks with the rectangle; anything else only
    // moves the text.
    void MapRect(const LongRect& from, const LongRect& to, CVxShape** replacement) override;
    // Moves the text to the mirror position; the glyphs still read left to right.
    void Mirror(const LongPoint& a, const LongPoint& b) override;
    void Flip(uint8_t vertical, const LongPoint* axis) override;
    void BindToDocument(const CShapeDocument& document, uint8_t convert) override;
    // A text has no area, size or length read-out.
    double GetUnrotatedWidth(const ScaleRatio&) const override { return 0.0; }
    double GetUnrotatedHeight(const ScaleRatio&) const override { return 0.0; }
    double GetLength(const ScaleRatio&) const override { return 0.0; }
    double GetPerimeter(const ScaleRatio&) const override { return 0.0; }
    double GetWidth(const ScaleRatio&) const override { return 0.0; }
    double GetHeight(const ScaleRatio&) const override { return 0.0; }
    // Following a rectangle, the text first takes over its angle.
    BOOL UpdateLinkedVertex(CShapeView& view, int vertex, CVxShape* moved, int handle) override;

    // One TEXT entity per piece: runs are cut where they pass the box's width and at line ends.
    void WriteDXF(const DxfOutput& out, int endMarks) override;
    // Nothing for an empty text (answers 0); a text whose characters or runs do not fit the
    // record's 16-bit counts or the writer's run list raises the file exception before anything
    // is written. Code 40; the native record is the sibling record's layout after the native
    // head and fill, with the same blocks.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;

    CTrackContext* CreateTrackContext(int handle, void* parameter, const CMapper& mapper) override;
    // Handle -1 moves the text; a framed text's handles move its sides, an unframed text's
    // corners scale it keeping its proportions.
    void Track(int x, int y, CTrackContext& context) override;
    // The lengths of the tracked top and right sides.
    void ShowTrackSize(CTrackContext& context) override;
    void DrawTrack(CDrawingContext& dc, CTrackContext& context) override;
    // An unframed text is scaled by the change of its width and its box fitted to it anew.
    void EndTrack(CTrackContext& context) override;

    // Fits the box of an unframed text to its text measured in dc; corner 0 stays.
    void RelayoutBox(CDrawingContext& dc);

    bool IsFramed() const { return m_framed != 0; }
    CStyledText& GetText() { return m_text; }
    const CStyledText& GetText() const { return m_text; }
    // Whether the native record holds the text: at most 0xFFFF characters and the writer's
    // limit of runs (a run ends at a style change or a line end). Readers refuse what it cannot.
    bool FitsNativeRecord() const;

private:
    // The corners as they are drawn: a framed text aligned to the middle or the bottom has
    // its top (or both) corners moved to fit the measured text.
    void JustifiedCorners(CDrawingContext& dc, LongPoint out[4]) const;
    // RelayoutBox at 100%, measured in device.
    void FitBoxAtFullSize(CDC& device);
    // A box of the given size (drawing units) with its top-left at corner 0, turned by the angle.
    void PlaceBox(int32_t width, int32_t height);

    TextModel m_textModel;
    int32_t m_framed = 0;
    LongPoint m_corners[4] = {};
    CStyledText m_text;
};
