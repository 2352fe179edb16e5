// CVxDimStr: the text that shows a measured value: a value text with an optional upper and lower
// tolerance text, laid out in one box around an anchor point (the shape's only vertex) and turned
// by the shape's angle about it. Every associative dimension owns one; a dimension line carries
// one as its attached text. CVxArea, a CVxDimStr of its own class, is the area read-out of a
// closed shape. The fill paints the box behind the text; the pen draws the optional frame.
//
// The owner is the shape whose area or length the text shows (not owned; null for the texts of
// associative dimensions). The shown flag decides whether the owner reports the text.
//
// Archive form: the CVxFillShape form; the value, upper and lower texts (archive strings);
// anchor and size (x, y int32 each); the alignment kind (int32); the four corners (x, y int32);
// the font (60 raw bytes); the shown flag (a byte, read as set only when exactly 1); the owner as
// an archive object reference. Loading refuses an alignment kind outside 0 to 4 and an owner that
// is not a shape with the archive exception, and then leaves the text as it was.
#pragma once

#include "shapes/ShapeRecordTypes.h"
#include "shapes/TrackContext.h"
#include "shapes/VxFillShape.h"

#include <afxwin.h>

#include <memory>

struct DimStandard;

// The drag state of a dimension text: its tracked corners.
class CDimStrTrackContext : public CTrackContext {
public:
    CDimStrTrackContext(int32_t handle, void* parameter) : CTrackContext(handle, parameter) {}
    ~CDimStrTrackContext() override = default;
    LongPoint trackCorners[4];
};

// Sets a drawing context's current dimension standard (its text gap and tolerance scales) for
// the life of the scope; a null standard leaves the context alone.
class CDimStandardScope {
public:
    CDimStandardScope(CDrawingContext& dc, const DimStandard* standard);
    ~CDimStandardScope();
    CDimStandardScope(const CDimStandardScope&) = delete;
    CDimStandardScope& operator=(const CDimStandardScope&) = delete;

private:
    CDrawingContext& m_dc;
    const DimStandard* m_saved;
    int32_t m_savedScale;
};

class CVxDimStr : public CVxFillShape {
    DECLARE_SERIAL(CVxDimStr)

public:
    // Where the box lies relative to the anchor.
    enum AlignKind : int32_t { kCentred = 0, kLeft = 1, kRight = 2, kAbove = 3, kBelow = 4 };
    // Whether a stored alignment is one of the kinds: what a reader of a text, or of the layout
    // a dimension hands its text, takes.
    static constexpr bool IsAlignKind(int32_t kind) { return kind >= kCentred && kind <= kBelow; }
    // Record type and length of the sibling-format text record.
    static constexpr uint16_t kRecordType = kDimStrRecord;
    static constexpr int kRecordLength = 98;

    CVxDimStr() : CVxDimStr(1, nullptr) {}
    CVxDimStr(uint8_t shown, CVxShape* owner);
    ~CVxDimStr() override = default;

    void Serialize(CArchive& ar) override;

    // Stores the three texts, measures them in dc and lays the box out anew.
    void SetStrings(CDrawingContext& dc, const CString& value, const CString& upper, const CString& lower) override;
    void GetStrings(CString& value, CString& upper, CString& lower) const;
    // The size of the box for the three texts in the font, with the context's current dimension
    // standard when one is set (its text gap and tolerance scales); an empty text measures 0.
    void Measure(CDrawingContext& dc);
    // The corners of the box of the alignment kind and size about the anchor, turned by the
    // shape's angle; answers the anchor.
    const LongPoint& ComputeCorners();
    // The region of the box when the text is not filled (lines drawn under it are to keep out of
    // it), or null when the fill hides what lies under the text.
    std::unique_ptr<CRgn> GetClipRegion(CDrawingContext& dc);
    // The frame as four LINE entities with the shape's pen.
    void WriteDXFFrame(const DxfOutput& out);

    BOOL IsTextShown() const override { return m_shown != 0; }
    void SetTextOwner(CVxShape* owner) override { m_owner = owner; }
    // The owner while the text is shown.
    CVxShape* GetDimStr() const override;

    void CalcExtent(LongRect& out) const override;
    BOOL IsClosed() const override { return TRUE; }
    BOOL HasTextAttr(uint8_t mask) const override { return (mask & TextModel::kPartFont) != 0; }
    // A text model of this text's own whose font is the text's font.
    TextModel* GetTextAttr() override;
    // Mask bit 0x01 takes the model's font; with a context the box is measured and laid out anew.
    void SetTextAttrParts(const TextModel& text, uint8_t mask, CDrawingContext* dc) override;

    int GetVertexCount() const override { return 1; }
    void GetVertex(LongPoint& out, int index) const override;
    void SetVertex(int index, const LongPoint& point) override;
    int GetHandleCount() const override { return 0; }

    void Draw(CDrawingContext& dc) override;
    void DrawHandles(CDrawingContext& dc) override;
    // The frame.
    void DrawOutline(CDrawingContext& dc) override;
    // Inside the box, or within 5 pixels of a corner.
    BOOL HitFill(const POINT& pt, const CMapper& mapper) override;
    void CollectHandleHit(CDWordArray&, CShapeArray&, const POINT&, const CMapper&) override {}

    // The mirrored text never reads upside down: an angle past 90 and up to 270 degrees turns
    // by 180.
    void Mirror(const LongPoint& a, const LongPoint& b) override;

    CTrackContext* CreateTrackContext(int handle, void* parameter, const CMapper& mapper) override;
    // Only the whole text moves (handle -1).
    void Track(int x, int y, CTrackContext& context) override;
    void DrawTrack(CDrawingContext& dc, CTrackContext& context) override;
    // The box takes the tracked corners; the anchor stays.
    void EndTrack(CTrackContext& context) override;

    // One TEXT entity for each text that is not empty.
    void WriteDXF(const DxfOutput& out, int endMarks) override;
    // The 98-byte text record; answers 1.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;

    int32_t GetAlignKind() const { return m_alignKind; }
    void SetAlignKind(int32_t kind) { m_alignKind = kind; }
    const LongPoint& GetSize() const { return m_size; }
    void SetSize(const LongPoint& size) { m_size = size; }
    const LongPoint& GetCorner(int i) const { return m_corners[i & 3]; }
    const LOGFONTA& GetFont() const { return m_font; }
    CVxShape* GetOwner() const { return m_owner; }
    void SetShown(bool shown) { m_shown = shown ? 1 : 0; }

protected:
    // The text record in the buffer: identity, kind and owner as given (native order until
    // written); writes it and its trailer.
    // The text record (code 99) of either format.
    void WriteTextRecord(DrawingFileContext& context, uint32_t identity, int16_t kind, uint32_t owner,
                         RecordForm form);

    CString m_value;
    CString m_upper;
    CString m_lower;
    int32_t m_alignKind = kCentred;
    LongPoint m_anchor;
    LongPoint m_size;
    LongPoint m_corners[4];
    LOGFONTA m_font;
    uint8_t m_shown = 1;
    CVxShape* m_owner = nullptr;
    TextModel m_textModel;
};

// CVxArea: the area read-out that View > Show Area attaches to a closed shape. It stays upright
// whatever its shape does: rotation leaves it, mirroring and flipping only move its anchor. Its
// sibling form is two records: the read-out's own and, with the next identity, its text.
class CVxArea : public CVxDimStr {
    DECLARE_SERIAL(CVxArea)

public:
    static constexpr uint16_t kAreaRecordType = kAreaRecord;
    static constexpr int kAreaRecordLength = 62;
    static constexpr int kNativeAreaRecordLength = 64;

    CVxArea() : CVxArea(1, nullptr) {}
    CVxArea(uint8_t shown, CVxShape* owner);

    void Rotate(int32_t, int16_t, const LongPoint*) override {}
    void Mirror(const LongPoint& a, const LongPoint& b) override;
    void Flip(uint8_t vertical, const LongPoint* axis) override;
    // The anchor record of either form, then the read-out text's record; answers 2.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;

private:
    // A free datum follows the transform t; any other datum goes to the anchor.
    template <typename Transform>
    void MoveAnchorAndDatum(Transform t);
};
