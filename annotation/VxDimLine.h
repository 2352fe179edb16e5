// CVxDimLine: a straight line that shows its own length in its attached dimension text (the
// CVxShape attached-text link). It is what exploding a linear or radial dimension leaves of the
// dimension line, and what the drawing-file readers make of the dimension lines they read. The
// text is a shape of the drawing in its own right: the line never deletes it.
//
// Text placement: 0 horizontal, 1 along the line and centred on it, 2 along the line on the side
// of smaller y, 3 on the side of larger y.
//
// Archive form: the CVxLineShape form only. The placement is not stored: after loading it is
// taken from the attached text (alignment 4 gives 2, alignment 3 gives 3, a centred text turned
// to the line's reading direction gives 1, anything else 0).
#pragma once

#include "shapes/ShapeRecordTypes.h"
#include "shapes/VxLineShape.h"

class CVxDimStr;

class CVxDimLine : public CVxLineShape {
    DECLARE_SERIAL(CVxDimLine)

public:
    static constexpr uint16_t kRecordType = kDimLineRecord;
    static constexpr int kRecordLength = 80;
    static constexpr int kNativeRecordLength = 82;

    CVxDimLine() = default;
    CVxDimLine(const LongPoint& start, const LongPoint& end, int16_t placement);

    void Serialize(CArchive& ar) override;

    void UpdateExtent() override;
    void SetPen(const PenModel& pen) override;
    BOOL SetPenParts(const PenModel& pen, uint8_t mask) override;
    void SetFill(const FillModel& fill) override;
    BOOL HasTextAttr(uint8_t mask) const override;
    TextModel* GetTextAttr() override;
    void SetTextAttrParts(const TextModel& text, uint8_t mask, CDrawingContext* dc) override;
    BOOL HitFill(const POINT& pt, const CMapper& mapper) override;
    // The text shows the line's length in the document's units and turns with the line.
    void UpdateMeasure(CShapeView& view) override;
    void BindToDocument(const CShapeDocument& document, uint8_t convert) override;
    void MarkUsedPatterns(const CShapeDocument& document, CByteArray& used) override;
    void PatternsToIndexes(CShapeDocument& document, const CDWordArray& indexMap) override;
    void IndexesToPatterns(const CPackedItem* items, int itemCount, const CDWordArray& indexMap) override;
    // A dimension line never becomes a polygon.
    BOOL CanAddHandle(CVxShape** replacement) override;
    // Code 0x805A: the kind value, the end points, the text flags and the text's identity.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;

    int16_t GetTextPlacement() const { return m_textPlacement; }
    void SetTextPlacement(int16_t placement) { m_textPlacement = placement; }
    // The angle of the line as its text reads it (never upside down).
    int32_t ReadingAngle() const;

private:
    // The record flags both file forms store: the shown text and where it is placed.
    uint16_t RecordFlags() const;
    // The attached text as a dimension text, or null.
    CVxDimStr* Text() const;

    int16_t m_textPlacement = 0;
};
