/*
 * Implements a line that displays its own length through an attached text shape. In UpdateMeasure
 * the line drives the text: it formats the length, then sets strings, alignment and angle from the
 * stored placement. Serialize goes the other way and recovers the placement from the loaded text,
 * so the text must be up to date before it is stored. Changes of pen, fill, font and patterns are
 * passed on when a text is attached. WriteRecord stores the line and refers to the text by its
 * identity.
 */
#include "annotation/VxDimLine.h"

#include "annotation/VxAssocDim.h"
#include "annotation/VxDimStr.h"

#include "shapes/DrawingFileContext.h"
#include "shapes/NativeRecords.h"
#include "shapes/ShapeDocument.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/ShapeView.h"
#include "shapes/SiblingRecords.h"

#include <cstring>

IMPLEMENT_SERIAL(CVxDimLine, CVxLineShape, 1)

namespace {

constexpr uint16_t kFlagsBase = 2;
constexpr uint16_t kFlagShownText = 1;
constexpr uint16_t kFlagAlong = 0x10;
constexpr uint16_t kFlagAbove = 0x18;

void PutNative16(uint8_t* out, uint16_t v) { std::memcpy(out, &v, 2); }
void PutNative32(uint8_t* out, uint32_t v) { std::memcpy(out, &v, 4); }

}  // namespace

CVxDimLine::CVxDimLine(const LongPoint& start, const LongPoint& end, int16_t placement)
    : CVxLineShape(start, end, 0), m_textPlacement(placement) {}

// Null both when nothing is attached and when the attached shape is not a CVxDimStr, so callers
// need just one test before using dimension-text calls.
CVxDimStr* CVxDimLine::Text() const {
    return m_pDimStr != nullptr && m_pDimStr->IsKindOf(RUNTIME_CLASS(CVxDimStr)) ? static_cast<CVxDimStr*>(m_pDimStr)
                                                                                : nullptr;
}

// Directions above a quarter turn, up to and including three quarters, are turned back by half a
// turn. A line at 180 degrees thus reads at 0 and one at 270 reads at 90, while exactly 90 stays
// as it is.
int32_t CVxDimLine::ReadingAngle() const {
    int32_t a = VectorAngle(m_points[1] - m_points[0]);
    if (a >= kQuarterTurn + 1 && a <= kThreeQuarterTurn) a = NormalizeAngle(WrapSub(a, kHalfTurn));
    return a;
}

void CVxDimLine::Serialize(CArchive& ar) {
    CVxLineShape::Serialize(ar);
    if (ar.IsStoring()) return;
    m_textPlacement = 0;
    const CVxDimStr* text = Text();
    if (text == nullptr) return;
    switch (text->GetAlignKind()) {
    case CVxDimStr::kBelow: m_textPlacement = 2; break;
    case CVxDimStr::kAbove: m_textPlacement = 3; break;
    case CVxDimStr::kCentred:
        // A centred text at angle 0 loads as placement 0, even on a line whose reading angle is
        // also 0, because the two placements look alike there.
        if (text->GetAngle() != 0 && text->GetAngle() == ReadingAngle()) m_textPlacement = 1;
        break;
    default: break;
    }
}

void CVxDimLine::UpdateExtent() {
    if (m_pDimStr != nullptr) m_pDimStr->UpdateExtent();
    CVxLineShape::UpdateExtent();
}

void CVxDimLine::SetPen(const PenModel& pen) {
    if (m_pDimStr != nullptr) m_pDimStr->SetPen(pen);
    SetPenParts(pen, PenModel::kAllParts);
}

BOOL CVxDimLine::SetPenParts(const PenModel& pen, uint8_t mask) {
    if (m_pDimStr != nullptr) m_pDimStr->SetPenParts(pen, mask);
    return CVxLineShape::SetPenParts(pen, mask);
}

void CVxDimLine::SetFill(const FillModel& fill) {
    if (m_pDimStr != nullptr) m_pDimStr->SetFill(fill);
}

BOOL CVxDimLine::HasTextAttr(uint8_t mask) const { return (mask & TextModel::kPartFont) != 0 && m_pDimStr != nullptr ? TRUE : FALSE; }

TextModel* CVxDimLine::GetTextAttr() {
    return m_pDimStr != nullptr ? m_pDimStr->GetTextAttr() : CVxLineShape::GetTextAttr();
}

void CVxDimLine::SetTextAttrParts(const TextModel& text, uint8_t mask, CDrawingContext* dc) {
    if (m_pDimStr != nullptr) m_pDimStr->SetTextAttrParts(text, mask, dc);
}

BOOL CVxDimLine::HitFill(const POINT& pt, const CMapper& mapper) {
    return m_pDimStr != nullptr ? m_pDimStr->HitFill(pt, mapper) : FALSE;
}

void CVxDimLine::UpdateMeasure(CShapeView& view) {
    CVxDimStr* text = Text();
    const CShapeDocument* document = view.GetShapeDocument();
    if (text == nullptr || document == nullptr) return;
    ScaleRatio scale;
    document->GetActiveLayerScale(scale);
    CString value;
    document->FormatDimLength(value, VectorLength(m_points[1] - m_points[0]), scale, 0);
    {
        CViewDimDrawing drawing(view, nullptr);
        text->SetStrings(drawing.Context(), value, CString(), CString());
    }
    text->SetAlignKind(m_textPlacement == 2 ? CVxDimStr::kBelow
                       : m_textPlacement == 3 ? CVxDimStr::kAbove
                                              : CVxDimStr::kCentred);
    // The anchor stays where its creator or the user put it; only the angle follows the line.
    if (m_textPlacement >= 1) text->SetAngle(ReadingAngle());
    // SetStrings has already computed the corners, but with the previous alignment and angle. They
    // are computed again here, and the extent after them because it is taken from the corners.
    text->ComputeCorners();
    text->UpdateExtent();
}

void CVxDimLine::BindToDocument(const CShapeDocument& document, uint8_t convert) {
    CVxLineShape::BindToDocument(document, convert);
    if (m_pDimStr != nullptr) m_pDimStr->BindToDocument(document, convert);
}

void CVxDimLine::MarkUsedPatterns(const CShapeDocument& document, CByteArray& used) {
    CVxLineShape::MarkUsedPatterns(document, used);
    if (m_pDimStr != nullptr) m_pDimStr->MarkUsedPatterns(document, used);
}

void CVxDimLine::PatternsToIndexes(CShapeDocument& document, const CDWordArray& indexMap) {
    CVxLineShape::PatternsToIndexes(document, indexMap);
    if (m_pDimStr != nullptr) m_pDimStr->PatternsToIndexes(document, indexMap);
}

void CVxDimLine::IndexesToPatterns(const CPackedItem* items, int itemCount, const CDWordArray& indexMap) {
    CVxLineShape::IndexesToPatterns(items, itemCount, indexMap);
    if (m_pDimStr != nullptr) m_pDimStr->IndexesToPatterns(items, itemCount, indexMap);
}

BOOL CVxDimLine::CanAddHandle(CVxShape** replacement) {
    if (replacement != nullptr) *replacement = nullptr;
    return FALSE;
}

// With a text attached, placement 0 gives 3, placement 1 gives 0x13 and placement 2 gives 0x1B,
// whose 0x18 part includes the 0x10 of kFlagAlong.
uint16_t CVxDimLine::RecordFlags() const {
    uint16_t flags = kFlagsBase;
    if (GetDimStr() != nullptr) flags |= kFlagShownText;
    if (m_textPlacement == 1) flags |= kFlagAlong;
    if (m_textPlacement == 2) flags |= kFlagAbove;
    return flags;
}

static_assert(RecordLength(RecordForm::kSibling, false, DimLineLayout::kSize) == CVxDimLine::kRecordLength);
static_assert(RecordLength(RecordForm::kNative, false, DimLineLayout::kSize) == CVxDimLine::kNativeRecordLength);

int CVxDimLine::WriteRecord(DrawingFileContext& context, RecordForm form) {
    // Sized for the native form, the longer of the two (82 bytes against 80), and zeroed because
    // some bytes are not filled in below.
    uint8_t record[kNativeRecordLength] = {};
    StartRecord(context, record, form, kRecordType);
    uint8_t* body = record + BodyStart(form, false);
    PutNative16(body + DimLineLayout::kStep, static_cast<uint16_t>(m_angleStep));
    PutMarkedPoints(body + DimLineLayout::kPoints, m_points, 2);
    PutNative16(body + DimLineLayout::kFlags, RecordFlags());
    PutNative32(body + DimLineLayout::kText, context.GetShapeId(m_pDimStr));
    // The fields were stored in native order above and are swapped here in the order they lie in
    // the record, so a change to the layout must be repeated in this walk.
    uint8_t* cursor = record;
    SwapRecordHead(cursor, form, false);
    SwapShorts(cursor, 1);
    SwapFlaggedPoints(cursor, 2);
    SwapShorts(cursor, 1);
    // Steps over 12 bytes left at zero between the flags and the text's identity: in the sibling
    // form the flags lie at 62 and the identity at 76.
    cursor += 12;
    SwapLongs(cursor, 1);
    context.WriteRecord(record, static_cast<size_t>(RecordLength(form, false, DimLineLayout::kSize)));
    WriteSiblingInfo(context);
    return 1;
}
