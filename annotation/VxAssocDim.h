// CVxAssocDim: the base of the associative dimensions (linear, angular, radial, centre mark). A
// dimension carries its own copies of a dimension standard and format, the end-mark kinds of the
// two ends of its dimension line (kept here, never in its pen: a pen given to a dimension has its
// marks moved into these fields), and its value text, which it owns and deletes. The base keeps
// the text moving, scaling, mirroring and recolouring with the dimension, draws and hit-tests
// it, and writes the part of the archive form and of the sibling-format record that every
// dimension shares. The measured geometry and its layout belong to the subclasses, which report
// it through GetLineParts.
//
// Archive form: the CVxShape form; the standard (WriteDimStandard); the format (WriteDimFormat);
// the start and end mark (a byte each); the value text as an archive object reference (null
// allowed; any class but a dimension text is refused with the archive exception).
#pragma once

#include "annotation/VxDimStr.h"

#include "shapes/DimFormat.h"
#include "shapes/DimGeometry.h"
#include "shapes/DimStandard.h"
#include "shapes/DrawingContext.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/TrackContext.h"
#include "shapes/VxShape.h"

#include <initializer_list>
#include <utility>

class CShapeView;

// The drag state of a dimension with a laid-out geometry: a working copy of the geometry, laid
// out at every step, and a copy of the value text, owned until EndTrack takes it.
class CDimTrackContext : public CTrackContext {
public:
    CDimTrackContext(int32_t handle, void* parameter, const DimGeometry& from, const CVxDimStr* valueText);
    ~CDimTrackContext() override;
    DimGeometry geometry;
    CVxDimStr* text = nullptr;

    // The mapper of the drag's view, or a plain one when the drag runs without a view (a link
    // update).
    const CMapper& ViewMapper() const;
    // Turns the working text's anchor by angle around centre.
    void RotateText(int32_t angle, const LongPoint& centre);
};

class CVxAssocDim : public CVxShape {
    DECLARE_SERIAL(CVxAssocDim)

public:
    // Record bytes every dimension fills in its sibling-format record (0 to 243) and in its
    // native record (0 to 247: the longer head and fill move the rest by 4).
    static constexpr int kHeadLength = 244;
    static constexpr int kNativeHeadLength = 248;

    // Copies of the standard and format; a new, empty value text (shown, no owner).
    CVxAssocDim(const DimStandard& standard, const DimFormat& format, uint8_t startMark, uint8_t endMark);
    ~CVxAssocDim() override;

    void Serialize(CArchive& ar) override;

    // The laid-out geometry, or null (the base and the centre mark have none).
    virtual const DimGeometry* GetLineParts() const { return nullptr; }

    // The value text in the current dimension standard, framed when the format says so.
    void DrawValueText(CDrawingContext& dc);
    // Deletes the value text and takes the given one (which may be null).
    void SetDimStr(CVxDimStr* text);
    using CVxShape::SetDimStr;
    // The value text as the drawing files hold it, where a paste or an archive drawing brings in
    // what they do not: its pen is the dimension's, and its font is neither struck out nor
    // underlined (the files keep of it only the face, the character set and the size). Neither
    // changes the text's measure.
    void HoldValueTextAsFilesDo();
    // The record of the label text after the dimension's record: nothing unless a label is used
    // and not empty; else a big-endian length n + 1, a byte n and the n bytes of the label.
    void WriteTextRecord(DrawingFileContext& context);

    // Pen and end marks grown into the extent: the base's, the end marks of the dimension line
    // and, with the arrows outside, the outside lines.
    void AdjustExtentForPen(LongRect& r) const override;
    void UpdateExtent() override;
    void SetPen(const PenModel& pen) override;
    BOOL SetPenParts(const PenModel& pen, uint8_t mask) override;
    // The pen's end marks become the start and end mark; the pen keeps none.
    void CopyPen(const PenModel& pen) override;
    // The fill is the value text's background.
    void SetFill(const FillModel& fill) override;
    BOOL HasTextAttr(uint8_t mask) const override;
    TextModel* GetTextAttr() override;
    void SetTextAttrParts(const TextModel& text, uint8_t mask, CDrawingContext* dc) override;

    void DrawHandles(CDrawingContext& dc) override;
    BOOL HitFill(const POINT& pt, const CMapper& mapper) override;
    // 2 over the value text, whatever handle lies under it.
    int HitHandle(const POINT& pt, const CMapper& mapper) override;

    void Offset(const LongPoint& v) override;
    void Scale(const ScaleRatio& ratio, double factor) override;
    void MapRect(const LongRect& from, const LongRect& to, CVxShape** replacement) override;
    void Mirror(const LongPoint& a, const LongPoint& b) override;
    // Brings the standard to the document's units (inches in an English document, else
    // millimetres); subclasses then build their value text.
    void UpdateMeasure(CShapeView& view) override;
    void BindToDocument(const CShapeDocument& document, uint8_t convert) override;
    void MarkUsedPatterns(const CShapeDocument& document, CByteArray& used) override;
    void PatternsToIndexes(CShapeDocument& document, const CDWordArray& indexMap) override;
    void IndexesToPatterns(const CPackedItem* items, int itemCount, const CDWordArray& indexMap) override;
    BOOL CanExplode() const override { return TRUE; }

    double GetUnrotatedWidth(const ScaleRatio&) const override { return 0.0; }
    double GetUnrotatedHeight(const ScaleRatio&) const override { return 0.0; }
    double GetLength(const ScaleRatio&) const override { return 0.0; }
    double GetPerimeter(const ScaleRatio&) const override { return 0.0; }
    double GetWidth(const ScaleRatio&) const override { return 0.0; }
    double GetHeight(const ScaleRatio&) const override { return 0.0; }

    // The value text (and its frame).
    void WriteDXF(const DxfOutput& out, int endMarks) override;
    // Sibling form: fills record bytes 0 to 243 in the context's record buffer (native order);
    // native form: the base head. Writes nothing and answers 0. The subclasses complete, swap
    // (SwapDimHead) and write their records.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;
    // Brings record bytes 0 to 243 to big-endian; the cursor ends at byte 244.
    static void SwapDimHead(uint8_t*& cursor);
    // The head, fill and common block of either form to big-endian; the cursor ends at the
    // dimension's own points (byte 244 or 248).
    static void SwapDimHead(uint8_t*& cursor, RecordForm form);
    // The native record's common block (bytes 0 to 247), filled as WriteRecord fills the sibling
    // own; the subclasses complete, swap and write the record.
    void WriteNativeBlock(DrawingFileContext& context);

    DimStandard& GetStandard() { return m_standard; }
    const DimStandard& GetStandard() const { return m_standard; }
    DimFormat& GetFormat() { return m_format; }
    const DimFormat& GetFormat() const { return m_format; }
    CVxDimStr* GetValueText() const { return m_valueText; }
    uint8_t GetStartMark() const { return m_startMark; }
    uint8_t GetEndMark() const { return m_endMark; }
    void SetEndMarks(uint8_t startMark, uint8_t endMark) {
        m_startMark = startMark;
        m_endMark = endMark;
    }

protected:
    CVxAssocDim();

    // The common block of either form into the context's record buffer.
    void FillRecordBlock(DrawingFileContext& context, RecordForm form);
    // Starts a record of either form in record (kNativeHeadLength bytes or more): the common
    // block, filled with the context's buffer on record for that time, and the type code.
    // Answers where the dimension's own part starts.
    uint8_t* BeginRecord(DrawingFileContext& context, uint8_t* record, RecordForm form, uint16_t type);
    // Writes the swapped record, the label's record when withLabel, then the information block;
    // answers 1.
    int EndRecord(DrawingFileContext& context, const uint8_t* record, size_t length, bool withLabel);
    // A record of the linear layout (linear, radius and diameter dimensions): the head of the
    // type, the layout's points, then the label's record and the information block; answers 1.
    int WriteLinearRecord(DrawingFileContext& context, RecordForm form, uint16_t type,
                          const LongPoint (&points)[LineDimLayout::kPointCount]);
    // The lines of a linear layout into a DXF file: the dimension line when the arrows are inside,
    // the witness lines when asked, the leader and the end marks, with the pen's ends from the
    // marks.
    void WriteLinearDxf(const DxfOutput& out, const DimGeometry& g, uint8_t startMark, bool witnessLines) const;
    // Whether the pointer hits one of the segments (drawing coordinates) stroked with the pen.
    bool HitDimSegments(const POINT& pt, const CMapper& mapper,
                        std::initializer_list<std::pair<LongPoint, LongPoint>> segments) const;
    // The angle the head carries: the shape's own; a linear dimension's direction.
    virtual int32_t GetRecordAngle() const { return m_angle; }

    // The value text takes the layout's text angle, alignment and anchor and its extent.
    void PlaceValueText(CVxDimStr& text, const DimGeometry& g) const;
    // After a drag step: the working text measured anew in the drag's view, or only placed by
    // the working layout when there is none.
    void RefreshTrackText(CDimTrackContext& context) const;
    virtual void MeasureTrackText(CShapeView& view, CDimTrackContext& context) const;
    // A drag step of the handles the linear and angular dimensions share, on the working
    // geometry: handles 0 and 1 put the measured points at p, handle 2 the text (where
    // SlideTrackText puts it while Shift is held), the whole shape moves every point by p.
    void TrackDimPoints(CDimTrackContext& context, const LongPoint& p) const;
    // Where Shift slides the text handle for pointer p: along the dimension line as it stands.
    // Leaves textPoint where no place follows the pointer.
    virtual void SlideTrackText(const LongPoint& p, LongPoint& textPoint) const { textPoint = p; }
    // Explosion: each piece is added at the tail of shapes as a finished shape (the pen, its
    // extent, the default datum). The witness lines the format asks for, as plain lines.
    void ExplodeWitnessLines(CObList& shapes, const DimGeometry& g) const;
    // The dimension line of a linear layout with a text of its own (its end marks ends, the value
    // text's fill), then the outside line and the leader the layout has, as plain lines.
    void ExplodeLinearLines(CObList& shapes, const DimGeometry& g, uint8_t ends) const;
    // Finishes shape in pen and adds it.
    static void AddExploded(CObList& shapes, CVxShape* shape, const PenModel& pen);
    // The end of a drag: the working geometry becomes geometry (on this dimension's standard and
    // format) and the working text the value text; the extent follows.
    void EndDimTrack(CDimTrackContext& context, DimGeometry& geometry);
    // Measures the texts into text with a drawing context on the view's window, in this
    // dimension's standard.
    void SetValueStrings(CShapeView& view, CVxDimStr& text, const CString& value, const CString& upper,
                         const CString& lower) const;
    // The value, upper and lower texts of a measured length by the format's tolerance mode,
    // rounded to the format's grid step when it asks for one.
    void BuildLengthTexts(CShapeView& view, int32_t length, CString& value, CString& upper, CString& lower) const;
    // The drawing's lengths through the view's mapper, as the standard's values need them.
    int32_t UnitsToFixed(const CMapper& mapper, double units) const;

    DimStandard m_standard;
    DimFormat m_format;
    CVxDimStr* m_valueText = nullptr;
    uint8_t m_startMark = 6;
    uint8_t m_endMark = 6;
};

// A drawing context on a device context of the view's window, prepared as the view paints, with
// the view's mapper and document and an optional current dimension standard.
class CViewDimDrawing {
public:
    CViewDimDrawing(CShapeView& view, const DimStandard* standard);
    CDrawingContext& Context() { return m_context; }

private:
    static CDC* Prepared(CShapeView& view, CDC& dc);

    CClientDC m_dc;
    CDrawingContext m_context;
    CDimStandardScope m_scope;
};
