/*
 * Carries what the dimension kinds share: a standard, a format, two end marks and an owned value
 * text that may be null. Most operations are applied to the value text and to the CVxShape part
 * alike, while the geometry belongs to the derived class and comes in through GetLineParts or as a
 * parameter. A drag works on copies in a CDimTrackContext until EndDimTrack takes them over. A
 * record is filled in native byte order by BeginRecord, completed and swapped by the caller, and
 * written by EndRecord.
 */
#include "annotation/VxAssocDim.h"

#include "annotation/DimLayout.h"
#include "annotation/VxDimLine.h"

#include "shapes/DimFileRecords.h"
#include "shapes/DrawPrim.h"
#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/DxfWriter.h"
#include "shapes/EndMarkTable.h"
#include "shapes/FixedGeometry.h"
#include "shapes/Mapper.h"
#include "shapes/NativeRecords.h"
#include "shapes/ShapeDocument.h"
#include "shapes/ShapeLoadScope.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/ShapeRecordTypes.h"
#include "shapes/ShapeView.h"
#include "shapes/SiblingRecords.h"
#include "shapes/VxLineShape.h"

#include <cstring>

IMPLEMENT_SERIAL(CVxAssocDim, CVxShape, 1)

namespace {

// The outside lines are counted at 86 drawing units per unit of the standard, whatever its kind.
constexpr double kOutsideUnitsPerUnit = 86.0;
// The plus-minus sign of the system code page.
constexpr const char* kPlusMinus = "\xB1";

// Goes through memcpy, so the offset in the record need not be aligned. The bytes stay in native
// order until the finished record is swapped.
void PutNative16(uint8_t* out, uint16_t v) { std::memcpy(out, &v, 2); }
void PutNative32(uint8_t* out, uint32_t v) { std::memcpy(out, &v, 4); }

// The units after the fill record, alike in both formats.
void SwapDimBlock(uint8_t*& cursor) {
    // Each call moves the cursor past what it swaps, and the bare additions step over bytes that
    // must keep their order. The sequence has to follow the block layout exactly, as one wrong
    // count would shift every later field.
    SwapShorts(cursor, 3);
    cursor += 12;
    SwapShorts(cursor, 1);
    cursor += 6;
    SwapShorts(cursor, 4);
    SwapLongs(cursor, 3);
    SwapShorts(cursor, 1);
    SwapLongs(cursor, 10);
    SwapPoints(cursor, 8);
    cursor += 48;
}

// Grows the rectangle by a square around a line end, reaching the mark's length to each side and
// one unit more at the right and bottom. A mark of length 5 at x = 0 covers -5 to 6.
void UniteMarkSquare(LongRect& r, int mark, int widthCode, const LongPoint& p) {
    const int32_t s = GetEndMarkLength(mark, GetEndMarkIndex(mark, widthCode)) * 0x10000;
    r.Union({WrapSub(p.x, s), WrapSub(p.y, s), WrapAdd(WrapAdd(p.x, s), 0x10000), WrapAdd(WrapAdd(p.y, s), 0x10000)});
}

}  // namespace

CViewDimDrawing::CViewDimDrawing(CShapeView& view, const DimStandard* standard)
    : m_dc(view.GetViewWindow()),
      m_context(Prepared(view, m_dc), const_cast<CMapper*>(&view.GetMapper()), view.GetShapeDocument()),
      m_scope(m_context, standard) {}

// Returns the device context it was given, so the view can set it up inside the initializer of
// m_context, before the drawing context uses it.
CDC* CViewDimDrawing::Prepared(CShapeView& view, CDC& dc) {
    view.PrepareDC(&dc);
    return &dc;
}

CVxAssocDim::CVxAssocDim() { m_format.Init(); }

CVxAssocDim::CVxAssocDim(const DimStandard& standard, const DimFormat& format, uint8_t startMark, uint8_t endMark)
    : m_standard(standard), m_startMark(startMark), m_endMark(endMark) {
    m_format.Copy(format);
    // The value text is owned: SetDimStr and the destructor delete it.
    m_valueText = new CVxDimStr(1, nullptr);
}

CVxAssocDim::~CVxAssocDim() { delete m_valueText; }

void CVxAssocDim::Serialize(CArchive& ar) {
    CVxShape::Serialize(ar);
    if (ar.IsStoring()) {
        WriteDimStandard(ar, m_standard);
        WriteDimFormat(ar, m_format);
        ar << m_startMark << m_endMark;
        ar.WriteObject(m_valueText);
        return;
    }
    // The dimension's own fields are read into locals and assigned only after the text has passed
    // its check, so an exception on the way leaves these members as they were.
    DimStandard standard;
    DimFormat format;
    ReadDimStandard(ar, standard);
    ReadDimFormat(ar, format);
    uint8_t startMark = 0;
    uint8_t endMark = 0;
    ar >> startMark >> endMark;
    // Taken just before the object is read, so that IsLoadedSince can tell a text written here
    // from a reference to an earlier one.
    const size_t mark = ar.GetLoadMark();
    CObject* text = ar.ReadObject(RUNTIME_CLASS(CVxDimStr));
    // The value text is this dimension's alone: written inside it, never named before (a text
    // that this dimension was written inside would be deleted by both).
    if (text != nullptr && (!ar.IsLoadedSince(mark, text) || !CShapeLoadScope::Claim(static_cast<CVxShape*>(text)))) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    m_standard = standard;
    m_format.Copy(format);
    m_startMark = startMark;
    m_endMark = endMark;
    // A null text is accepted, which is why the other methods test m_valueText before using it.
    SetDimStr(static_cast<CVxDimStr*>(text));
}

// Gives the value text the dimension's pen and takes underline and strikeout off its font. Only
// the font part is passed on, so the defaults in the rest of the local TextModel do not reach the
// text.
void CVxAssocDim::HoldValueTextAsFilesDo() {
    if (m_valueText == nullptr) return;
    m_valueText->SetPen(m_pen);
    TextModel text;
    text.font = m_valueText->GetFont();
    text.font.lfStrikeOut = 0;
    text.font.lfUnderline = 0;
    m_valueText->SetTextAttrParts(text, TextModel::kPartFont, nullptr);
}

void CVxAssocDim::DrawValueText(CDrawingContext& dc) {
    if (m_valueText == nullptr) return;
    // Puts this dimension's standard in force on the context for the drawing of both the text and
    // its frame.
    CDimStandardScope scope(dc, &m_standard);
    m_valueText->Draw(dc);
    if (m_format.textFramed) m_valueText->DrawOutline(dc);
}

// Takes ownership of the text and deletes the previous one. The test for the same pointer keeps it
// from deleting the text it is about to hold.
void CVxAssocDim::SetDimStr(CVxDimStr* text) {
    if (text == m_valueText) return;
    delete m_valueText;
    m_valueText = text;
}

void CVxAssocDim::WriteTextRecord(DrawingFileContext& context) {
    // An unused or empty label leaves no trace in the file, not even a zero length.
    if (!m_format.useLabel || m_format.labelText.IsEmpty()) return;
    // The reader takes the label as a counted string through the file's character table, up to
    // its zero byte: written the same way (at most the 255 characters a count byte holds, none cut
    // in two), it comes back as it was saved and saves the same again.
    uint8_t block[2 + 256] = {};
    const int counted = MakePascalString(m_format.labelText.GetString(), block + 2, 256);
    PutBigEndian16(block, static_cast<uint16_t>(counted));
    context.Write(block, static_cast<size_t>(2 + counted));
}

// Widens the extent in three steps: the base's allowance for the pen, a square for each end mark
// present, and, when the arrows are not inside, the length of the outside lines.
void CVxAssocDim::AdjustExtentForPen(LongRect& r) const {
    CVxShape::AdjustExtentForPen(r);
    const DimGeometry* g = GetLineParts();
    if (g == nullptr) return;
    const int widthCode = m_pen.width & 0x1F;
    if (m_startMark != 0) UniteMarkSquare(r, m_startMark, widthCode, g->lineStart);
    if (m_endMark != 0) UniteMarkSquare(r, m_endMark, widthCode, g->lineEnd);
    // A format or standard attached to the geometry takes precedence over the dimension's own.
    const DimFormat* format = g->format != nullptr ? g->format : &m_format;
    const DimStandard* standard = g->standard != nullptr ? g->standard : &m_standard;
    if (format->arrowsInside) return;
    // Converts to 16.16 fixed point, with the half added for rounding: a length of 0.25 gives 21.5
    // units, or 1409024. All four sides grow by it, because the direction of the line is not
    // looked at.
    const int32_t d = TruncateToInt32(standard->outsideLineLength * kOutsideUnitsPerUnit * 65536.0 + 0.5);
    r = {WrapSub(r.left, d), WrapSub(r.top, d), WrapAdd(r.right, d), WrapAdd(r.bottom, d)};
}

void CVxAssocDim::UpdateExtent() {
    // The text goes first, so that whatever the base works out from it sees its new extent.
    if (m_valueText != nullptr) m_valueText->UpdateExtent();
    CVxShape::UpdateExtent();
}

void CVxAssocDim::SetPen(const PenModel& pen) {
    if (m_valueText != nullptr) m_valueText->SetPen(pen);
    SetPenParts(pen, PenModel::kAllParts);
}

BOOL CVxAssocDim::SetPenParts(const PenModel& pen, uint8_t mask) {
    if (m_valueText != nullptr) m_valueText->SetPenParts(pen, mask);
    return CVxShape::SetPenParts(pen, mask);
}

// Splits the pen: the marks go to m_startMark and m_endMark, and the ends of the stored pen are
// cleared so that the marks are held in one place. The writers pack them into a pen or record
// again when needed.
void CVxAssocDim::CopyPen(const PenModel& pen) {
    m_pen = pen;
    m_startMark = pen.FirstMark();
    m_endMark = pen.LastMark();
    m_pen.ends = 0;
}

// The fill is kept by the value text alone; without a text the call has no effect.
void CVxAssocDim::SetFill(const FillModel& fill) {
    if (m_valueText != nullptr) m_valueText->SetFill(fill);
}

BOOL CVxAssocDim::HasTextAttr(uint8_t mask) const {
    // The font is the one text part a dimension reports, and only while it has a value text.
    return (mask & TextModel::kPartFont) != 0 && m_valueText != nullptr ? TRUE : FALSE;
}

TextModel* CVxAssocDim::GetTextAttr() {
    return m_valueText != nullptr ? m_valueText->GetTextAttr() : CVxShape::GetTextAttr();
}

void CVxAssocDim::SetTextAttrParts(const TextModel& text, uint8_t mask, CDrawingContext* dc) {
    if (m_valueText == nullptr) return;
    if (dc == nullptr) {
        m_valueText->SetTextAttrParts(text, mask, nullptr);
        return;
    }
    // With a context at hand the change is made under this dimension's standard; without one there
    // is nothing to set the standard on, so the branch above does without.
    CDimStandardScope scope(*dc, &m_standard);
    m_valueText->SetTextAttrParts(text, mask, dc);
}

void CVxAssocDim::DrawHandles(CDrawingContext& dc) {
    CVxShape::DrawHandles(dc);
    if (m_valueText != nullptr) m_valueText->DrawHandles(dc);
}

BOOL CVxAssocDim::HitFill(const POINT& pt, const CMapper& mapper) {
    return m_valueText != nullptr ? m_valueText->HitFill(pt, mapper) : FALSE;
}

int CVxAssocDim::HitHandle(const POINT& pt, const CMapper& mapper) {
    // The text is tested before the leg points and so wins where they overlap. The 2 is the handle
    // that TrackDimPoints takes as the text point.
    if (m_valueText != nullptr && m_valueText->HitTest(pt, mapper)) return 2;
    return CVxShape::HitHandle(pt, mapper);
}

void CVxAssocDim::Offset(const LongPoint& v) {
    if (m_valueText != nullptr) m_valueText->Offset(v);
    CVxShape::Offset(v);
}

void CVxAssocDim::Scale(const ScaleRatio& ratio, double factor) {
    if (m_valueText != nullptr) m_valueText->Scale(ratio, factor);
    CVxShape::Scale(ratio, factor);
}

void CVxAssocDim::MapRect(const LongRect& from, const LongRect& to, CVxShape** replacement) {
    // The text gets no replacement slot: it is held by pointer here, and only the dimension itself
    // may offer the caller another shape.
    if (m_valueText != nullptr) m_valueText->MapRect(from, to, nullptr);
    CVxShape::MapRect(from, to, replacement);
}

void CVxAssocDim::Mirror(const LongPoint& a, const LongPoint& b) {
    if (m_valueText != nullptr) m_valueText->Mirror(a, b);
    CVxShape::Mirror(a, b);
}

// Only brings the standard to the document's kind of units, 0 for English and 1 otherwise. It
// builds no strings.
void CVxAssocDim::UpdateMeasure(CShapeView& view) {
    const CShapeDocument* document = view.GetShapeDocument();
    if (document == nullptr) return;
    m_standard.ConvertUnits(document->IsEnglishUnits() ? 0 : 1);
}

void CVxAssocDim::BindToDocument(const CShapeDocument& document, uint8_t convert) {
    CVxShape::BindToDocument(document, convert);
    if (m_valueText != nullptr) m_valueText->BindToDocument(document, convert);
}

void CVxAssocDim::MarkUsedPatterns(const CShapeDocument& document, CByteArray& used) {
    CVxShape::MarkUsedPatterns(document, used);
    if (m_valueText != nullptr) m_valueText->MarkUsedPatterns(document, used);
}

void CVxAssocDim::PatternsToIndexes(CShapeDocument& document, const CDWordArray& indexMap) {
    CVxShape::PatternsToIndexes(document, indexMap);
    if (m_valueText != nullptr) m_valueText->PatternsToIndexes(document, indexMap);
}

void CVxAssocDim::IndexesToPatterns(const CPackedItem* items, int itemCount, const CDWordArray& indexMap) {
    CVxShape::IndexesToPatterns(items, itemCount, indexMap);
    if (m_valueText != nullptr) m_valueText->IndexesToPatterns(items, itemCount, indexMap);
}

// Writes the text and its frame only; the lines of a linear dimension come from WriteLinearDxf.
void CVxAssocDim::WriteDXF(const DxfOutput& out, int endMarks) {
    if (m_valueText == nullptr) return;
    if (m_format.textFramed) m_valueText->WriteDXFFrame(out);
    m_valueText->WriteDXF(out, endMarks);
}

static_assert(BodyStart(RecordForm::kSibling, true) + DimBlockLayout::kSize == CVxAssocDim::kHeadLength);
static_assert(BodyStart(RecordForm::kNative, true) + DimBlockLayout::kSize == CVxAssocDim::kNativeHeadLength);

// The sibling form only fills the buffer that the context points at and returns 0, whereas
// EndRecord, which does write, returns 1.
int CVxAssocDim::WriteRecord(DrawingFileContext& context, RecordForm form) {
    if (form == RecordForm::kNative) return CVxShape::WriteRecord(context, form);
    FillRecordBlock(context, form);
    return 0;
}

void CVxAssocDim::WriteNativeBlock(DrawingFileContext& context) { FillRecordBlock(context, RecordForm::kNative); }

// Fills the head and the common block of either form, in native byte order, into the buffer at
// context.m_record, which must be set beforehand. Without a value text the default fill and font
// and empty strings are stored.
void CVxAssocDim::FillRecordBlock(DrawingFileContext& context, RecordForm form) {
    uint8_t* record = context.m_record;
    if (record == nullptr) AfxThrowInvalidArgException();
    FillModel fill;
    TextModel text;
    CString value, upper, lower;
    if (m_valueText != nullptr) {
        fill = *m_valueText->GetFill();
        text.font = m_valueText->GetTextAttr()->font;
        m_valueText->GetStrings(value, upper, lower);
    }
    // A labelled dimension shows its label: the native reader makes its text of the label alone.
    if (form == RecordForm::kNative && m_format.useLabel != 0) {
        value = m_format.labelText;
        upper.Empty();
        lower.Empty();
    }
    // Must come first: the pen flags and the flags word written here are read back and patched
    // further down.
    PutRecordHead(context, form);
    PutNative32(record + HeadLayout::kAngle, static_cast<uint32_t>(GetRecordAngle()));
    PutFillRecord(context, fill, form, record + HeadLayout::Size(form));
    uint16_t ends = 0;
    std::memcpy(&ends, record + HeadLayout::kPenFlags, 2);
    // The marks take the low byte of the pen flags; the high byte keeps what the head put there.
    ends = static_cast<uint16_t>((ends & 0xFF00) | PenModel::PackedMarks(m_startMark, m_endMark));
    PutNative16(record + HeadLayout::kPenFlags, ends);
    uint8_t* const block = record + BodyStart(form, true);
    PutNative16(block + DimBlockLayout::kTwo, 2);
    int16_t fontNumber = 0;
    int16_t points = 0;
    uint8_t style = 0;
    TextModelToFileRecord(context, text, fontNumber, points, style);
    PutNative16(block + DimBlockLayout::kFont, static_cast<uint16_t>(fontNumber));
    PutNative16(block + DimBlockLayout::kPoints, static_cast<uint16_t>(points));
    std::memset(block + DimBlockLayout::kPoints + 2, 0, DimBlockLayout::kFormat - DimBlockLayout::kPoints - 2);
    DimFormatFileRecord formatRecord;
    DimFormatToFileRecord(m_format, formatRecord);
    static_assert(DimBlockLayout::kFormat + sizeof formatRecord == DimBlockLayout::kStandard);
    std::memcpy(block + DimBlockLayout::kFormat, &formatRecord, sizeof formatRecord);
    uint16_t flags = 0;
    std::memcpy(&flags, record + HeadLayout::Flags(form), 2);
    // The round-off step takes bits 8 to 11 of the flags, so only its low four bits are kept: 3
    // becomes 0x0300.
    flags = static_cast<uint16_t>((flags & ~0x0F00) | ((m_format.roundOff & 15) << 8));
    PutNative16(record + HeadLayout::Flags(form), flags);
    DimStandardFileRecord standardRecord;
    DimStandardToFileRecord(m_standard, standardRecord);
    std::memcpy(block + DimBlockLayout::kStandard, &standardRecord, sizeof standardRecord);
    const int standardEnd = DimBlockLayout::kStandard + static_cast<int>(sizeof standardRecord);
    // Clears the rest of the block before the strings go in; done after them, it would wipe them.
    std::memset(block + standardEnd, 0, DimBlockLayout::kSize - standardEnd);
    MakePascalString(value.GetString(), block + DimBlockLayout::kValue, DimBlockLayout::kValueSize);
    MakePascalString(upper.GetString(), block + DimBlockLayout::kUpper, DimBlockLayout::kToleranceSize);
    MakePascalString(lower.GetString(), block + DimBlockLayout::kLower, DimBlockLayout::kToleranceSize);
}

// Starts a record of the given type in the caller's buffer and returns the place where the type's
// own fields begin. Everything is still in native byte order, so the caller swaps the whole record
// once its fields are in.
uint8_t* CVxAssocDim::BeginRecord(DrawingFileContext& context, uint8_t* record, RecordForm form, uint16_t type) {
    {
        // Directs the context to the caller's buffer just for the fill, which writes through
        // context.m_record.
        const RecordScope scope(context, record);
        FillRecordBlock(context, form);
    }
    PutRecordType(record, type);
    // The sibling product keeps no end marks of radial and angular dimensions: its reader gives
    // them the default marks whatever the record says, and they are stored so, that the file
    // saves the same again once reopened.
    if (form == RecordForm::kSibling &&
        (type == kRadiusDimRecord || type == kDiameterDimRecord || type == kAngularDimRecord)) {
        constexpr uint8_t kDefaultMarks = 0x66;  // mark 6 at either end
        uint16_t ends = 0;
        std::memcpy(&ends, record + HeadLayout::kPenFlags, 2);
        PutNative16(record + HeadLayout::kPenFlags, static_cast<uint16_t>((ends & 0xFF00) | kDefaultMarks));
    }
    return record + BodyStart(form, true) + DimBlockLayout::kSize;
}

// Writes the record, then the label if the type has one, then the sibling information, and reports
// one record written. The record must already be swapped.
int CVxAssocDim::EndRecord(DrawingFileContext& context, const uint8_t* record, size_t length, bool withLabel) {
    context.WriteRecord(record, length);
    if (withLabel) WriteTextRecord(context);
    WriteSiblingInfo(context);
    return 1;
}

int CVxAssocDim::WriteLinearRecord(DrawingFileContext& context, RecordForm form, uint16_t type,
                                   const LongPoint (&points)[LineDimLayout::kPointCount]) {
    // Sized for the longer native head; a sibling record uses less of it, and the length is taken
    // from the own pointer below.
    uint8_t record[kNativeHeadLength + LineDimLayout::kSize] = {};
    uint8_t* own = BeginRecord(context, record, form, type);
    PutMarkedPoints(own + LineDimLayout::kPoints, points, LineDimLayout::kPointCount);
    // Swapping starts over from the front with a fresh cursor, after the points are in: first the
    // head and common block, then the flagged points.
    uint8_t* cursor = record;
    SwapDimHead(cursor, form);
    SwapFlaggedPoints(cursor, LineDimLayout::kPointCount);
    return EndRecord(context, record, static_cast<size_t>(own + LineDimLayout::kSize - record), true);
}

// The start mark is a parameter, so a caller may give one that differs from m_startMark; the end
// mark is the dimension's own.
void CVxAssocDim::WriteLinearDxf(const DxfOutput& out, const DimGeometry& g, uint8_t startMark,
                                 bool witnessLines) const {
    PenModel pen = m_pen;
    pen.ends = PenModel::PackedMarks(startMark, m_endMark);
    if (m_format.arrowsInside) {
        // Copies, because shortening for the marks and aligning move the ends, while the marks
        // below are placed at the true ends.
        LongPoint p1 = g.lineStart;
        LongPoint p2 = g.lineEnd;
        if (startMark != 0 || m_endMark != 0) DxfShortenForEndMarks(pen, kFirstEnd | kSecondEnd, p1, p2);
        if ((pen.style & PenModel::kAlignMask) != 0x10) DxfAlignLineEnds(pen, p1, p2);
        DxfWriteLine(out, pen, p1, p2);
    }
    // Parts that the layout left without length are skipped.
    const auto line = [&](const LongPoint& a, const LongPoint& b) {
        if (a != b) DxfWriteLine(out, pen, a, b);
    };
    if (witnessLines) {
        line(g.witness1Start, g.witness1End);
        line(g.witness2Start, g.witness2End);
    }
    line(g.lineEnd, g.lineExtEnd);
    line(g.lineExtEnd, g.leaderEnd);
    if (startMark != 0) DxfWriteEndMarks(out, g.lineStart, g.lineEnd, startMark, kFirstEnd, pen);
    if (m_endMark != 0) DxfWriteEndMarks(out, g.lineStart, g.lineEnd, m_endMark, kSecondEnd, pen);
}

// Tests in device pixels: both the segment ends and the pen width are converted first. The pen's
// alignment is shifted down to a small number, so 0x10 is passed as 1.
bool CVxAssocDim::HitDimSegments(const POINT& pt, const CMapper& mapper,
                                 std::initializer_list<std::pair<LongPoint, LongPoint>> segments) const {
    const int width = mapper.PenPixelWidth(m_pen.width);
    const int style = (m_pen.style & PenModel::kAlignMask) >> 4;
    for (const auto& [from, to] : segments) {
        POINT a{};
        POINT b{};
        mapper.DocToDevicePoint(&a, from);
        mapper.DocToDevicePoint(&b, to);
        if (HitSegment(pt, a.x, a.y, b.x, b.y, width, style)) return true;
    }
    return false;
}

void CVxAssocDim::SwapDimHead(uint8_t*& cursor) { SwapDimHead(cursor, RecordForm::kSibling); }

void CVxAssocDim::SwapDimHead(uint8_t*& cursor, RecordForm form) {
    SwapRecordHead(cursor, form, true);
    SwapDimBlock(cursor);
}

// The angle, alignment and anchor are set before the extent is recalculated, since it has to
// reflect all three.
void CVxAssocDim::PlaceValueText(CVxDimStr& text, const DimGeometry& g) const {
    text.SetAngle(g.textAngle);
    text.SetAlignKind(g.textAlign);
    text.SetVertex(0, g.textAnchor);
    text.UpdateExtent();
}

// The drag gets its own copy of the geometry and a clone of the text, so the dimension stays
// unchanged until the drag ends.
CDimTrackContext::CDimTrackContext(int32_t handle, void* parameter, const DimGeometry& from, const CVxDimStr* valueText)
    : CTrackContext(handle, parameter), geometry(from),
      text(valueText != nullptr ? static_cast<CVxDimStr*>(valueText->Clone()) : nullptr) {}

CDimTrackContext::~CDimTrackContext() { delete text; }

const CMapper& CDimTrackContext::ViewMapper() const {
    // Static, because a reference is returned; it stands in when the context has no view.
    static const CMapper plain;
    return m_view != nullptr ? m_view->GetMapper() : plain;
}

// Moves only the anchor round the centre; the angle of the characters is left alone.
void CDimTrackContext::RotateText(int32_t angle, const LongPoint& centre) {
    if (text == nullptr) return;
    LongPoint anchor;
    text->GetVertex(anchor, 0);
    text->SetVertex(0, RotatePoint(anchor, angle, centre));
}

// For handles 0 to 2 the point is a position, but for the whole shape it is a displacement added
// to the four defining points. The derived points, such as line ends and text anchor, are not
// touched here and need a new layout.
void CVxAssocDim::TrackDimPoints(CDimTrackContext& context, const LongPoint& p) const {
    DimGeometry& g = context.geometry;
    switch (context.m_handle) {
    case 0: g.pointA = p; break;
    case 1: g.pointB = p; break;
    case 2:
        if (context.m_shift)
            SlideTrackText(p, g.textPoint);
        else
            g.textPoint = p;
        break;
    case CTrackContext::kWholeShape:
        for (LongPoint* q : {&g.pointA, &g.pointB, &g.textPoint, &g.vertex}) *q = *q + p;
        break;
    default: break;
    }
}

// Ownership of the shape passes to the list.
void CVxAssocDim::AddExploded(CObList& shapes, CVxShape* shape, const PenModel& pen) {
    shape->SetPen(pen);
    shape->UpdateExtent();
    shape->SetDatumIndex(kDatumDefault);
    shapes.AddTail(shape);
}

void CVxAssocDim::ExplodeWitnessLines(CObList& shapes, const DimGeometry& g) const {
    // The format can turn witness lines off; otherwise those of zero length are left out.
    if (!m_format.witnessLines) return;
    if (g.witness1Start != g.witness1End) AddExploded(shapes, new CVxLineShape(g.witness1Start, g.witness1End, 0), m_pen);
    if (g.witness2Start != g.witness2End) AddExploded(shapes, new CVxLineShape(g.witness2Start, g.witness2End, 0), m_pen);
}

// Turns the main line into a CVxDimLine with its own CVxDimStr at the middle, and the extension
// and leader into plain lines.
void CVxAssocDim::ExplodeLinearLines(CObList& shapes, const DimGeometry& g, uint8_t ends) const {
    auto* line = new CVxDimLine(g.lineStart, g.lineEnd, ExplodedTextPlacement(m_format.textDisplay));
    // The two refer to each other: the text is made with the line, and the line is then given the
    // text. Both go into the list as separate entries, the text first.
    auto* text = new CVxDimStr(1, line);
    line->SetDimStr(text);
    text->SetVertex(0, MiddlePoint(g.lineStart, g.lineEnd));
    text->SetDatumIndex(kDatumDefault);
    text->UpdateExtent();
    shapes.AddTail(text);
    PenModel marked = m_pen;
    // Only the main line carries end marks; the extension and leader take m_pen as it is.
    marked.ends = ends;
    line->SetPen(marked);
    if (m_valueText != nullptr) line->SetFill(*m_valueText->GetFill());
    line->UpdateExtent();
    line->SetDatumIndex(kDatumDefault);
    shapes.AddTail(line);
    // The leader starts at the end of the extension, so it is considered only when there is an
    // extension.
    if (g.lineEnd != g.lineExtEnd) {
        AddExploded(shapes, new CVxLineShape(g.lineEnd, g.lineExtEnd, 0), m_pen);
        if (g.lineExtEnd != g.leaderEnd) AddExploded(shapes, new CVxLineShape(g.lineExtEnd, g.leaderEnd, 0), m_pen);
    }
}

// With a view the text is measured again; without one it keeps its strings and is merely moved to
// the new layout.
void CVxAssocDim::RefreshTrackText(CDimTrackContext& context) const {
    if (context.text == nullptr) return;
    if (context.m_view != nullptr) {
        MeasureTrackText(*context.m_view, context);
    } else {
        PlaceValueText(*context.text, context.geometry);
    }
}

// The default only places the text. A kind whose value changes during the drag overrides this, as
// the angular dimension does.
void CVxAssocDim::MeasureTrackText(CShapeView&, CDimTrackContext& context) const {
    PlaceValueText(*context.text, context.geometry);
}

void CVxAssocDim::EndDimTrack(CDimTrackContext& context, DimGeometry& geometry) {
    geometry = context.geometry;
    // The geometry came from the context, so its standard and format are pointed at this
    // dimension's own; AdjustExtentForPen reads through them in UpdateExtent below.
    geometry.standard = &m_standard;
    geometry.format = &m_format;
    if (context.text != nullptr) {
        // The dragged text replaces the old one, which is deleted. Clearing the context's pointer
        // keeps its destructor from deleting the text now held here.
        SetDimStr(context.text);
        context.text = nullptr;
    }
    UpdateExtent();
}

void CVxAssocDim::SetValueStrings(CShapeView& view, CVxDimStr& text, const CString& value, const CString& upper,
                                  const CString& lower) const {
    // The strings are set on a context prepared by the view, with this dimension's standard in
    // force.
    CViewDimDrawing drawing(view, &m_standard);
    text.SetStrings(drawing.Context(), value, upper, lower);
}

int32_t CVxAssocDim::UnitsToFixed(const CMapper& mapper, double units) const {
    int32_t out = 0;
    mapper.UnitsToFixed(&out, units);
    return out;
}

// Builds the value and tolerance strings for a length. All three are emptied first, so the ones a
// mode does not use come back empty.
void CVxAssocDim::BuildLengthTexts(CShapeView& view, int32_t length, CString& value, CString& upper,
                                   CString& lower) const {
    value.Empty();
    upper.Empty();
    lower.Empty();
    // A label replaces the measurement and the tolerances, and needs no document.
    if (m_format.useLabel) {
        value = m_format.labelText;
        return;
    }
    const CShapeDocument* document = view.GetShapeDocument();
    if (document == nullptr) return;
    ScaleRatio scale;
    document->GetActiveLayerScale(scale);
    const ScaleRatio oneToOne;
    int32_t len = length;
    // Rounding applies to modes 0 to 2; the limits of mode 3 are worked out from the unrounded
    // length.
    if (m_format.roundOff > 0 && m_format.toleranceMode < 3) {
        ScaleRatio step;
        document->GetGridStep(m_format.roundOff, step);
        len = view.RoundToGridRatio(len, step);
    }
    const int32_t t1 = UnitsToFixed(view.GetMapper(), m_format.tolerance1);
    const int32_t t2 = UnitsToFixed(view.GetMapper(), m_format.tolerance2);
    const auto format = [&](int32_t x, const ScaleRatio& r, uint8_t tolerance) {
        CString s;
        document->FormatDimLength(s, x, r, tolerance);
        return s;
    };
    switch (m_format.toleranceMode) {
    case 0: value = format(len, scale, 0); break;
    case 1:
        value = format(len, scale, 0);
        // In modes 1 and 2 the layer's scale applies to the length but not to the tolerances,
        // which are formatted one to one.
        upper = CString(kPlusMinus) + format(t1, oneToOne, 1);
        break;
    case 2:
        value = format(len, scale, 0);
        upper = "+" + format(t1, oneToOne, 1);
        lower = "-" + format(t2, oneToOne, 1);
        break;
    case 3:
        // Limits take the place of the value: at a scale of one to one, a length of 100 with
        // tolerances 0.5 and 0.25 gives 100.5 and 99.75.
        upper = format(WrapAdd(len, t1), scale, 1);
        lower = format(WrapSub(len, t2), scale, 1);
        break;
    default: break;
    }
}
