#include "document/formats/TolvaneReader.h"

#include "annotation/VxDimLine.h"
#include "annotation/VxDimStr.h"
#include "annotation/VxText.h"
#include "document/EditValue.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/ScaleTables.h"
#include "document/formats/CheckedBytes.h"
#include "document/formats/FreeImageBitmaps.h"
#include "document/formats/TolvaneRecordLayout.h"
#include "platform/mfc/GlobalBlock.h"
#include "shapes/BitmapUtilities.h"
#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "shapes/PackedDIB.h"
#include "shapes/ShapeDocument.h"
#include "shapes/SiblingRecords.h"
#include "shapes/StoredShapeCodes.h"
#include "shapes/VxArcShape.h"
#include "shapes/VxBezierShape.h"
#include "shapes/VxBitmap.h"
#include "shapes/VxCircle.h"
#include "shapes/VxCubicShape.h"
#include "shapes/VxEllipse.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRndRectangle.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Inside the layout's namespace: its names (CircleLayout, TextLayout, ...) are found before the
// drawing forms' records of the same names.
namespace tolvane {
namespace {

constexpr int kPaletteFilled = 83;
constexpr int kMaxPaletteEntries = 256;
// Entries 0 to 70 of the pattern table are the ones in use.
constexpr int kPatternsReplaced = 71;
constexpr int32_t kMaxBitmapSide = 32767;

// The shape kinds of the records (the low byte of the kind word), named by what each builds.
constexpr int kShapeCircle = 0x01;
constexpr int kShapeEllipse = 0x02;
constexpr int kShapeArcFirst = 0x03;
constexpr int kShapeArcLast = 0x05;
constexpr int kShapeRectangle = 0x06;
constexpr int kShapeRndRectangle = 0x07;
constexpr int kShapeText = 0x08;
constexpr int kShapeBitmap = 0x09;
constexpr int kShapeAttachedText = 0x21;
constexpr int kShapeFreehand = 0x43;
constexpr int kShapePolygon = 0x44;
constexpr int kShapeSmoothedFreehand = 0x45;
constexpr int kShapeSmoothedPolygon = 0x46;
constexpr int kShapeBezier = 0x47;
constexpr int kShapeCubic = 0x48;
constexpr int kShapeLine = 0x81;
constexpr int kShapeGroup = 0x82;
constexpr int kShapeDimLine = 0xA2;

// The pen kind of word A that names a shape's pattern (and the header's colour).
constexpr int kStoredPenPattern = 3;

// The fields of a stored pen (PenLayout).
struct PenWords {
    int32_t width;
    uint16_t a;
    uint16_t b;
    int16_t colour;
};

// A file that does not read as the format says: the whole read is refused.
struct DamagedFile {};
// A picture that would not become one the drawing files hold: the read is refused as too large.
struct TooLargeFile {};

// The file's bytes (little-endian) as the reader reads them: a read that does not fit refuses the
// whole file. It keeps the end of the furthest byte read since the mark was last cleared: where a
// record read from it ends.
class CTolvaneSpan {
public:
    CTolvaneSpan(const uint8_t* bytes, size_t size) : m_span(bytes, size, ByteOrder::kLittleEndian) {}
    size_t Size() const { return m_span.Size(); }
    bool Has(uint64_t at, uint64_t length) const { return m_span.Has(at, length); }
    void Need(uint64_t at, uint64_t length) const { At(at, length); }
    void ClearReadEnd() const { m_readEnd = 0; }
    uint64_t ReadEnd() const { return m_readEnd; }
    const uint8_t* At(uint64_t at, uint64_t length) const { return Checked(m_span.At(at, length), at, length); }
    int16_t S16(uint64_t at) const { return Checked(m_span.S16(at), at, 2); }
    uint16_t U16(uint64_t at) const { return Checked(m_span.U16(at), at, 2); }
    int32_t S32(uint64_t at) const { return Checked(m_span.S32(at), at, 4); }
    LongPoint Point(uint64_t at) const { return {S32(at), S32(at + 4)}; }
    LongRect Rect(uint64_t at) const { return {S32(at), S32(at + 4), S32(at + 8), S32(at + 12)}; }
    PenWords Pen(uint64_t at) const {
        return {S32(at + PenLayout::kWidth), U16(at + PenLayout::kWordA), U16(at + PenLayout::kWordB),
                S16(at + PenLayout::kColour)};
    }
    // A string of at most limit characters ending at its NUL or the span's end.
    CString String(uint64_t at, size_t limit) const {
        const uint8_t* p = At(at, 0);
        const uint64_t available = Size() - at;
        size_t n = 0;
        while (n < limit && n < available && p[n] != 0) ++n;
        Need(at, n < limit && n < available ? n + 1 : n);  // the NUL too
        return CString(reinterpret_cast<const char*>(p), static_cast<int>(n));
    }
    CTolvaneSpan Sub(uint64_t at, uint64_t length) const {
        return CTolvaneSpan(Checked(m_span.Sub(at, length), at, length));
    }

private:
    explicit CTolvaneSpan(const CheckedSpan& span) : m_span(span) {}
    template <typename T>
    T Checked(T value, uint64_t at, uint64_t length) const {
        if (m_span.Failed()) throw DamagedFile();
        m_readEnd = std::max(m_readEnd, at + length);
        return value;
    }

    CheckedSpan m_span;
    mutable uint64_t m_readEnd = 0;
};

// The byte ranges of the file that records have taken. A byte belongs to one record at most, so
// that no record is read twice and the work stays bounded by the file's size: a range that
// overlaps one taken before is a damaged file.
class CByteClaims {
public:
    void Claim(uint64_t at, uint64_t end) {
        if (end <= at) return;
        const auto next = m_ranges.upper_bound(at);
        if (next != m_ranges.end() && next->first < end) throw DamagedFile();
        if (next != m_ranges.begin() && std::prev(next)->second > at) throw DamagedFile();
        m_ranges.emplace_hint(next, at, end);
    }

private:
    std::map<uint64_t, uint64_t> m_ranges;  // start -> end
};

// 16.16 to whole points: half away from zero.
int32_t Rounded(int64_t v) { return static_cast<int32_t>(v < 0 ? -((-v + 0x7FFF) >> 16) : (v + 0x7FFF) >> 16); }

struct BitmapEntry {
    int32_t size = 0;
    int16_t usable = 0;
    int32_t offset = 0;
};

// A shape record's shape as placed at the head of its layer, under the record's identifier.
struct PlacedShape {
    int32_t id;
    CVxShape* shape;  // null once a group that holds nothing is dropped
    int32_t group;    // the identifier of the group it names, -1 for none
};

class CTolvaneReader {
public:
    CTolvaneReader(CKestraneDoc& doc, const uint8_t* bytes, size_t size) : m_doc(doc), m_file(bytes, size) {}
    ReadOutcome Read();
    int PicturesScaled() const { return m_picturesScaled; }

private:
    void ReadPage();
    PenModel PenFromWords(const PenWords& words, bool shapePen) const;
    void ReadPalette();
    uint32_t ColourOf(int32_t number) const;
    void ReadTables();
    uint64_t ReadLayer(int index, uint64_t at);
    void GatherGroups(CLayer& layer, std::vector<PlacedShape>& placed) const;
    // The pattern entry a pen or fill names (value from 0), or -1 when the drawing has none.
    int32_t PatternEntry(int32_t value) const { return value >= 0 && value < m_doc.GetPatternCount() ? value : -1; }
    // The kind a fill word names, and its number (from 0). The bitmap kind, which the file cannot
    // hold, reads as a colour; a pattern past the drawing's patterns as no fill.
    uint8_t FillKindOf(uint16_t word, int32_t& number) const;
    std::unique_ptr<CVxShape> BuildShape(const CTolvaneSpan& block, uint64_t at, int kind, uint16_t kindWord,
                                        const std::map<int32_t, CVxShape*>& built);
    std::unique_ptr<CVxShape> BuildText(const CTolvaneSpan& block, uint64_t at);
    std::unique_ptr<CVxShape> BuildBitmap(const CTolvaneSpan& block, uint64_t at);
    std::unique_ptr<CVxShape> BuildAttachedText(const CTolvaneSpan& block, uint64_t at,
                                                const std::map<int32_t, CVxShape*>& built);
    void ApplyCommon(CVxShape& shape, const CTolvaneSpan& block, uint64_t at, uint16_t kindWord);
    LOGFONTA FontOf(int16_t fontIndex, int16_t size) const;
    void ReadClosingTables();
    void ReadPatterns(uint64_t at, int count);

    CKestraneDoc& m_doc;
    CTolvaneSpan m_file;
    std::vector<BitmapEntry> m_bitmaps;
    std::vector<CString> m_fonts;
    std::vector<PALETTEENTRY> m_colours;  // the file's palette
    CByteClaims m_claims;                 // layer records, shape blocks, bitmaps
    int m_activeLayer = 0;
    int m_picturesScaled = 0;
};

PenModel CTolvaneReader::PenFromWords(const PenWords& words, bool shapePen) const {
    PenModel pen = m_doc.GetAttributes().m_pen;
    const int kindBits = (words.a >> PenLayout::kKindShift) & 3;
    // A shape's pen is a colour for the stored kinds 1 and 2 and a pattern for 3; the header's
    // default pen is a colour for 3 and draws nothing otherwise.
    if (shapePen) {
        pen.kind = kindBits == 0 ? kKindNone : kindBits == kStoredPenPattern ? kKindPacked : kKindColor;
    } else {
        pen.kind = kindBits == kStoredPenPattern ? kKindColor : kKindNone;
    }
    // Colours are palette entries, as every pen of the program names them; a pattern past the
    // drawing's patterns draws no pen.
    if (pen.kind == kKindColor) pen.value = ColourOf(words.colour);
    if (pen.kind == kKindPacked) {
        pen.value = words.colour - 1;
        if (PatternEntry(words.colour - 1) < 0) pen.kind = kKindNone;
    }
    const int alignment = (words.a >> PenLayout::kAlignmentShift) & 3;
    const int dash = (words.b >> PenLayout::kDashShift) & PenModel::kDashMask;
    pen.style = static_cast<uint8_t>((pen.style & (PenModel::kConstantThickness | PenModel::kButtEnds)) |
                                     ((alignment << 4) & PenModel::kAlignMask) | dash);
    pen.ends = PenModel::PackedMarks(words.a >> PenLayout::kFirstMarkShift, words.b);
    if ((words.b & PenLayout::kQuarterWidthBit) != 0) {
        pen.width = PenModel::kWidthQuarter;
    } else {
        const int32_t points = Rounded(words.width);
        pen.width = static_cast<uint8_t>(points < 0 ? 0 : points > 0x1F ? 0x1F : points);
    }
    return pen;
}

uint8_t CTolvaneReader::FillKindOf(uint16_t word, int32_t& number) const {
    uint8_t kind = static_cast<uint8_t>(word & kFillKindBits);
    if (kind == kKindBitmap) kind = kKindColor;
    number = (word >> kFillNumberShift) - 1;
    if (kind == kKindPacked && PatternEntry(number) < 0) kind = kKindNone;
    return kind;
}

void CTolvaneReader::ReadPalette() {
    const int16_t colours = m_file.S16(HeaderLayout::kColourCount);
    if (colours < 0 || colours > kMaxPaletteEntries) throw DamagedFile();
    const uint8_t* palette =
        m_file.At(static_cast<uint32_t>(m_file.S32(HeaderLayout::kPalette)), uint64_t(colours) * kPaletteEntrySize);
    for (int i = 0; i < colours; ++i) {
        const uint8_t* entry = palette + i * kPaletteEntrySize;
        m_colours.push_back(PALETTEENTRY{entry[2], entry[1], entry[0], 0});
    }
}

uint32_t CTolvaneReader::ColourOf(int32_t number) const {
    // A drawing keeps the standard entries only (every save cuts its palette back to them), so a
    // colour past them is taken as the file's colour, as the drawing files read theirs.
    if (number > kPaletteFilled && number <= static_cast<int32_t>(m_colours.size())) {
        const PALETTEENTRY& entry = m_colours[static_cast<size_t>(number - 1)];
        return RGB(entry.peRed, entry.peGreen, entry.peBlue);
    }
    return static_cast<uint32_t>(number - 1) | kPaletteIndexFlag;
}

void CTolvaneReader::ReadPage() {
    const LongRect pageRect = m_file.Rect(HeaderLayout::kPage);
    const int64_t pageWidth = int64_t{pageRect.right} - pageRect.left;
    const int64_t pageHeight = int64_t{pageRect.bottom} - pageRect.top;
    const int32_t width = Rounded(pageWidth);
    const int32_t height = Rounded(pageHeight);
    // A page without width or height holds no drawing, one wider or taller than a drawing is
    // none the program can hold.
    constexpr int32_t most = PageSetup::kMaxDrawingPoints;
    if (width <= 0 || height <= 0 || width > most || height > most) throw DamagedFile();
    const LongRect drawingRect = m_file.Rect(HeaderLayout::kDrawing);
    const int64_t drawingWidth = int64_t{drawingRect.right} - drawingRect.left;
    const int64_t drawingHeight = int64_t{drawingRect.bottom} - drawingRect.top;
    auto pages = [](int64_t drawing, int64_t page, int32_t pagePoints) {
        const int64_t across = Rounded(drawing * 0x10000 / page);
        // At least one page, and no more than a drawing holds.
        const int64_t fit = most / pagePoints;
        return static_cast<LONG>(std::clamp<int64_t>(across, 1, fit));
    };
    EditValue(
        m_doc,
        [&](PageSetup& page) {
            page.m_pageSize = {width, height};
            page.m_pageCount = {pages(drawingWidth, pageWidth, width), pages(drawingHeight, pageHeight, height)};
        },
        CKestraneDoc::kUnmarked);
    m_doc.UpdateZoomLimit();
    m_doc.UpdateAllViews(nullptr, kHintDrawingSize, nullptr);

    int32_t number = 0;
    const uint8_t kind = FillKindOf(m_file.U16(HeaderLayout::kFill), number);
    EditValue(
        m_doc,
        [&](CurrentAttributes& attributes) {
            attributes.m_fill = FillModel(kind, kind == kKindColor ? ColourOf(number + 1) : number);
            attributes.m_pen = PenFromWords(m_file.Pen(HeaderLayout::kPen), false);
        },
        CKestraneDoc::kUnmarked);
    EditValue(
        m_doc,
        [&](DisplaySettings& display) {
            display.m_showRulers = m_file.S16(HeaderLayout::kRulers) != 0 ? 1 : 0;
            display.m_hidePageBreaks = m_file.S16(HeaderLayout::kHidePageBreaks) != 0 ? 1 : 0;
            display.m_hideGridLines = m_file.S16(HeaderLayout::kHideGridLines) != 0 ? 1 : 0;
            display.m_snapToObject = m_file.S16(HeaderLayout::kSnapToObject) != 0 ? 1 : 0;
        },
        CKestraneDoc::kUnmarked);
    EditValue(
        m_doc,
        [&](ZoomState& state) {
            auto zoom = [&](int16_t shift) {
                return std::clamp<int32_t>(shift, ZoomState::kMinZoomShift, state.m_maxZoomShift);
            };
            state.m_prevZoomShift = zoom(m_file.S16(HeaderLayout::kPrevZoomShift));
            state.m_zoomShift = zoom(m_file.S16(HeaderLayout::kZoomShift));
        },
        CKestraneDoc::kUnmarked);
}

void CTolvaneReader::ReadTables() {
    const uint64_t bitmapsAt = static_cast<uint32_t>(m_file.S32(HeaderLayout::kBitmapTable));
    const int16_t bitmapCount = m_file.S16(bitmapsAt);
    if (bitmapCount < 0) throw DamagedFile();
    const uint64_t entries = bitmapsAt + BitmapEntryLayout::kFirst;
    m_file.Need(entries, uint64_t(bitmapCount) * BitmapEntryLayout::kSize);
    for (int i = 0; i < bitmapCount; ++i) {
        const uint64_t e = entries + uint64_t(i) * BitmapEntryLayout::kSize;
        m_bitmaps.push_back({m_file.S32(e + BitmapEntryLayout::kByteSize), m_file.S16(e + BitmapEntryLayout::kUsable),
                             m_file.S32(e + BitmapEntryLayout::kOffset)});
    }
    const uint64_t fontsAt = static_cast<uint32_t>(m_file.S32(HeaderLayout::kFontTable));
    const int16_t fontCount = m_file.S16(fontsAt);
    if (fontCount < 0) throw DamagedFile();
    const CTolvaneSpan fonts =
        m_file.Sub(fontsAt, uint64_t(fontCount) * FontEntryLayout::kSize + FontEntryLayout::kFirst);
    for (int i = 0; i < fontCount; ++i) {
        const uint64_t e = FontEntryLayout::kFirst + uint64_t(i) * FontEntryLayout::kSize;
        m_fonts.push_back(fonts.String(e + FontEntryLayout::kFace, FontEntryLayout::kFaceChars));
    }
}

LOGFONTA CTolvaneReader::FontOf(int16_t fontIndex, int16_t size) const {
    LOGFONTA font = TextModel().font;
    if (size != 0) font.lfHeight = -::MulDiv(size, ScreenPixelsPerInchY(), 72);
    // A font outside the table keeps the default face.
    if (fontIndex >= 0 && static_cast<size_t>(fontIndex) < m_fonts.size()) {
        std::memset(font.lfFaceName, 0, sizeof(font.lfFaceName));
        std::strncpy(font.lfFaceName, m_fonts[static_cast<size_t>(fontIndex)].GetString(),
                     sizeof(font.lfFaceName) - 1);
    }
    return font;
}

void CTolvaneReader::ApplyCommon(CVxShape& shape, const CTolvaneSpan& block, uint64_t at, uint16_t kindWord) {
    if (dynamic_cast<CVxFillShape*>(&shape) != nullptr) {
        int32_t number = 0;
        const uint8_t kind = FillKindOf(block.U16(at + ShapeHeadLayout::kFill), number);
        FillModel fill = *shape.GetFill();
        fill.kind = kind;
        fill.value = kind == kKindColor ? ColourOf(number + 1) : kind == kKindPacked ? number : 0;
        shape.SetFill(fill);
    }
    shape.SetPen(PenFromWords(block.Pen(at + ShapeHeadLayout::kPen), true));
    shape.SetLocked((kindWord & ShapeHeadLayout::kLockedBit) != 0);
    shape.SetAngle(block.S32(at + ShapeHeadLayout::kAngle));
    shape.SetDatum(block.Point(at + ShapeHeadLayout::kDatum));
    shape.SetExtent(block.Rect(at + ShapeHeadLayout::kExtent));
}

std::unique_ptr<CVxShape> CTolvaneReader::BuildShape(const CTolvaneSpan& block, uint64_t at, int kind,
                                                     uint16_t kindWord, const std::map<int32_t, CVxShape*>& built) {
    const bool closed = (kindWord & ShapeHeadLayout::kClosedBit) != 0;
    auto points = [&](CVxShape& shape, uint64_t from, int count) {
        block.Need(from, uint64_t(count) * kPointSize);
        for (int i = 0; i < count; ++i) shape.SetVertex(i, block.Point(from + uint64_t(i) * kPointSize));
    };
    switch (kind) {
    case kShapeCircle: {
        const int16_t code = block.S16(at + CircleLayout::kCode);
        if (code < 0 || code > 2) return nullptr;
        const int32_t form = CircleFormOfMethod(static_cast<uint8_t>(code));
        auto shape = std::make_unique<CVxCircle>(form);
        if (form == CVxCircle::kCentreRadius)
            points(*shape, at + CircleLayout::kCentreRadius, 2);
        else
            points(*shape, at + CircleLayout::kPoints, form == CVxCircle::kDiameter ? 2 : 3);
        return shape;
    }
    case kShapeEllipse: {
        auto shape = std::make_unique<CVxEllipse>(CVxRectangle::kCornerKind);
        const int64_t rx = block.S32(at + EllipseLayout::kRadii);
        const int64_t ry = block.S32(at + EllipseLayout::kRadii + 4);
        const LongPoint c = block.Point(at + EllipseLayout::kCentre);
        const int64_t xs[4] = {c.x - rx, c.x + rx, c.x + rx, c.x - rx};
        const int64_t ys[4] = {c.y - ry, c.y - ry, c.y + ry, c.y + ry};
        for (int i = 0; i < 4; ++i) {
            shape->SetVertex(i, {static_cast<int32_t>(xs[i]), static_cast<int32_t>(ys[i])});
        }
        return shape;
    }
    case kShapeRectangle: {
        auto shape = std::make_unique<CVxRectangle>(CVxRectangle::kCornerKind);
        points(*shape, at + RectangleLayout::kCorners, 4);
        return shape;
    }
    case kShapeRndRectangle: {
        const int16_t code = block.S16(at + RndRectangleLayout::kCornerCode);
        if (code < 1 || code > 3) return nullptr;
        auto shape = std::make_unique<CVxRndRectangle>(CornerKindOfCode(static_cast<uint8_t>(code)));
        shape->SetCornerRadii(
            {block.S32(at + RndRectangleLayout::kOval) >> 1, block.S32(at + RndRectangleLayout::kOval + 4) >> 1});
        points(*shape, at + RndRectangleLayout::kCorners, 4);
        return shape;
    }
    case kShapeText: return BuildText(block, at);
    case kShapeBitmap: return BuildBitmap(block, at);
    case kShapeAttachedText: return BuildAttachedText(block, at, built);
    case kShapeFreehand:
    case kShapePolygon: {
        const int16_t n = block.S16(at + PointListLayout::kCount);
        if (n < 2) return nullptr;
        auto shape = std::make_unique<CVxPolygonShape>(
            kind == kShapeFreehand ? CVxPolygonShape::kFreehand : CVxPolygonShape::kPolygon, n, closed);
        points(*shape, at + PointListLayout::kPoints, n);
        return shape;
    }
    case kShapeSmoothedFreehand:
    case kShapeSmoothedPolygon: {
        const int16_t n = block.S16(at + PointListLayout::kCount);
        if (n < 1) return nullptr;
        const int32_t smoothed =
            kind == kShapeSmoothedFreehand ? CVxPolygonShape::kSmoothedFreehand : CVxPolygonShape::kSmoothedPolygon;
        const int count = static_cast<int>(SmoothedVertexCount(smoothed, static_cast<uint32_t>((n - 1) / 3), closed));
        if (count < 2) return nullptr;
        auto shape = std::make_unique<CVxPolygonShape>(smoothed, count, closed);
        points(*shape, at + PointListLayout::kPoints + uint64_t(n) * kPointSize, count);
        return shape;
    }
    case kShapeBezier:
    case kShapeCubic: {
        const int16_t n = block.S16(at + PointListLayout::kCount);
        if (n < 2) return nullptr;
        // A closed curve ends where it began: its last point is not stored.
        const int stored = closed ? n - 1 : n;
        int count = n;
        // A Bezier curve runs whole segments of three points after the first, as every form the
        // drawing is saved in holds it. A closed curve of another count draws its whole segments
        // only (it has no closing segment): it keeps those, and the points past them that draw
        // nothing go, rather than the drawing. An open one of another count is a damaged file.
        if (kind == kShapeBezier && !CVxBezierShape::IsPointCount(n)) {
            count = n - (n - 1) % 3;
            if (!closed || !CVxBezierShape::IsPointCount(count)) throw DamagedFile();
        }
        std::unique_ptr<CVxShape> shape;
        if (kind == kShapeBezier)
            shape = std::make_unique<CVxBezierShape>(count, closed);
        else shape = std::make_unique<CVxCubicShape>(count, closed);
        block.Need(at + PointListLayout::kPoints, uint64_t(stored) * kPointSize);
        points(*shape, at + PointListLayout::kPoints, std::min(stored, count));
        if (closed && count == n) {
            LongPoint first;
            shape->GetVertex(first, 0);
            shape->SetVertex(n - 1, first);
        }
        return shape;
    }
    case kShapeLine:
        return std::make_unique<CVxLineShape>(block.Point(at + LineLayout::kPoints),
                                              block.Point(at + LineLayout::kPoints + kPointSize), 0);
    case kShapeGroup: return std::make_unique<CVxGroupShape>();
    case kShapeDimLine:
        return std::make_unique<CVxDimLine>(block.Point(at + LineLayout::kPoints),
                                            block.Point(at + LineLayout::kPoints + kPointSize), 0);
    default:
        if (kind >= kShapeArcFirst && kind <= kShapeArcLast) {
            const int16_t code = block.S16(at + ArcLayout::kCode);
            if (code != 0 && code != 2 && code != 3) return nullptr;
            const int32_t arc = ArcKindOfMethod(static_cast<uint8_t>(code));
            auto shape = std::make_unique<CVxArcShape>(arc);
            points(*shape, at + (arc == CVxArcShape::kThreePointArc ? ArcLayout::kThreePoints : ArcLayout::kPoints), 3);
            if (arc == CVxArcShape::kEllipticalArc) {
                const LongPoint a = block.Point(at + ArcLayout::kPoints);
                const LongPoint v = block.Point(at + ArcLayout::kRadiiVector);
                shape->SetVertex(3, {static_cast<int32_t>(int64_t{a.x} + v.x), static_cast<int32_t>(int64_t{a.y} + v.y)});
            }
            return shape;
        }
        return nullptr;
    }
}

std::unique_ptr<CVxShape> CTolvaneReader::BuildText(const CTolvaneSpan& block, uint64_t at) {
    auto text = std::make_unique<CVxText>(block.S16(at + TextLayout::kFramed) != 0 ? 1 : 0);
    TextModel model;
    // The stored settings are the model's numbers; any other reads as single spacing, left.
    const int16_t spacing = block.S16(at + TextLayout::kLineSpacing);
    model.lineSpacing = static_cast<int16_t>(spacing == 1 || spacing == 2 ? spacing : 0);
    const int16_t alignment = block.S16(at + TextLayout::kAlignment);
    model.hJustify = static_cast<uint8_t>(alignment == 1 || alignment == 2 ? alignment : 0);
    for (int i = 0; i < 4; ++i) text->SetVertex(i, block.Point(at + TextLayout::kCorners + uint64_t(i) * kPointSize));
    text->SetTextAttr(model);

    const int16_t runsUsed = block.S16(at + TextLayout::kRunsUsed);
    const int16_t runSlots = block.S16(at + TextLayout::kRunSlots);
    const int16_t entries = block.S16(at + TextLayout::kEntries);
    const int16_t characters = block.S16(at + TextLayout::kCharacters);
    if (runsUsed < 0 || runSlots < 0 || entries < 0 || characters < 0 || runsUsed > runSlots) throw DamagedFile();
    const uint64_t runsAt = at + TextLayout::kRuns;
    const uint64_t charsAt =
        runsAt + uint64_t(runSlots) * TextRunLayout::kSize + uint64_t(entries) * TextLayout::kEntrySize;
    block.Need(charsAt, uint64_t(characters));

    CStyledText styled;
    CStyledTextStyle style{};
    style.color = kPaletteIndexFlag;
    style.font = model.font;
    int run = 0;
    for (int k = 0; k < characters; ++k) {
        while (run < runsUsed &&
               block.S16(runsAt + uint64_t(run) * TextRunLayout::kSize + TextRunLayout::kFirst) == k) {
            const uint64_t r = runsAt + uint64_t(run) * TextRunLayout::kSize;
            const int16_t bits = block.S16(r + TextRunLayout::kStyle);
            style.font = FontOf(block.S16(r + TextRunLayout::kFont), block.S16(r + TextRunLayout::kPoints));
            style.font.lfWeight = (bits & TextRunLayout::kBold) != 0 ? FW_BOLD : FW_NORMAL;
            style.font.lfItalic = (bits & TextRunLayout::kItalic) != 0 ? 1 : 0;
            style.font.lfUnderline = (bits & TextRunLayout::kUnderline) != 0 ? 1 : 0;
            style.font.lfStrikeOut = (bits & TextRunLayout::kStrikeOut) != 0 ? 1 : 0;
            style.color = ColourOf(block.S16(r + TextRunLayout::kColour));
            ++run;
        }
        uint8_t c = block.At(charsAt + uint64_t(k), 1)[0];
        if (c == 13) c = CStyledText::kLineEnd;
        styled.AppendChar(c, style);
    }
    // A text without characters is no shape: nothing draws it and no save writes it.
    if (characters == 0) return nullptr;
    text->GetText().Copy(styled);
    // Runs that look alike are one already; more than a saved drawing holds is a damaged file.
    if (!text->FitsNativeRecord()) throw DamagedFile();
    return text;
}

std::unique_ptr<CVxShape> CTolvaneReader::BuildBitmap(const CTolvaneSpan& block, uint64_t at) {
    const int16_t index = block.S16(at + BitmapLayout::kIndex);
    if (index < 0 || static_cast<size_t>(index) >= m_bitmaps.size()) return nullptr;
    const BitmapEntry& entry = m_bitmaps[static_cast<size_t>(index)];
    const uint64_t s = at + BitmapLayout::kSource;
    RECT source{block.S16(s), block.S16(s + 2), block.S16(s + 4), block.S16(s + 6)};
    if (entry.size < 0) throw DamagedFile();
    const CTolvaneSpan bytes = m_file.Sub(static_cast<uint32_t>(entry.offset), static_cast<uint32_t>(entry.size));
    if (entry.usable == 0) return nullptr;
    // The packed bitmap must hold what its header states, and no more than a drawing can show.
    if (bytes.Size() < sizeof(BITMAPINFOHEADER)) return nullptr;
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes.At(0, sizeof(header)), sizeof(header));
    const int64_t height = header.biHeight < 0 ? -int64_t{header.biHeight} : header.biHeight;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > bytes.Size() || header.biWidth <= 0 ||
        height == 0 || header.biWidth > kMaxBitmapSide || height > kMaxBitmapSide || header.biPlanes != 1 ||
        header.biCompression != BI_RGB || (header.biBitCount != 1 && header.biBitCount != 4 &&
                                           header.biBitCount != 8 && header.biBitCount != 16 &&
                                           header.biBitCount != 24 && header.biBitCount != 32)) {
        return nullptr;
    }
    const uint64_t stride = ((uint64_t(header.biWidth) * header.biBitCount + 31) / 32) * 4;
    const uint64_t needed = header.biSize + CPackedDIB::GetColorTableSize(&header) + stride * uint64_t(height);
    if (needed > bytes.Size()) return nullptr;
    // The bytes are one bitmap's: a second record naming them would build them again.
    m_claims.Claim(static_cast<uint32_t>(entry.offset), uint64_t{static_cast<uint32_t>(entry.offset)} + bytes.Size());
    CGlobalBlock memory = CGlobalBlock::CopyOf(bytes.At(0, bytes.Size()), bytes.Size());
    if (!memory) return nullptr;
    CPackedDIB packed(memory.Release(), TRUE);
    HBITMAP bitmap = packed.CreateBitmap();
    if (bitmap == nullptr) return nullptr;
    // A drawing holds colour pictures in 32 bits, as the sibling reader widens them: read back from
    // a sibling file the picture is then the one saved. One too wide for the files in 32 bits keeps
    // its depth, as there too; one that will not convert stays as it came.
    if (header.biBitCount > 1) bitmap = WidenedWhereFilesHoldIt(bitmap);
    // One too wide for the files at any depth is scaled down to the widest they hold, as Import
    // Image scales a picture, and its source with it: the drawing opens and saves whole.
    bool scaledDown = false;
    bitmap = FittedToFileWidth(bitmap, source, scaledDown);
    if (bitmap == nullptr) throw TooLargeFile();
    if (scaledDown) ++m_picturesScaled;
    return std::make_unique<CVxBitmap>(source, block.Rect(at + ShapeHeadLayout::kExtent), bitmap);
}

std::unique_ptr<CVxShape> CTolvaneReader::BuildAttachedText(const CTolvaneSpan& block, uint64_t at,
                                                           const std::map<int32_t, CVxShape*>& built) {
    const auto owner = built.find(block.S32(at + ShapeHeadLayout::kOwner));
    // The owner is a shape of this layer that has no text yet and is neither a text nor a group.
    if (owner == built.end() || owner->second->GetAttachedText() != nullptr ||
        dynamic_cast<CVxDimStr*>(owner->second) != nullptr || dynamic_cast<CVxGroupShape*>(owner->second) != nullptr) {
        return nullptr;
    }
    const uint8_t flags = block.At(at + AttachedTextLayout::kFlags, 1)[0];
    const bool dimension = (flags & AttachedTextLayout::kDimensionBit) != 0;
    auto* dimLine = dynamic_cast<CVxDimLine*>(owner->second);
    // Only a dimension line takes a dimension text.
    if (dimension && dimLine == nullptr) return nullptr;
    std::unique_ptr<CVxDimStr> text;
    if (dimension) {
        text = std::make_unique<CVxDimStr>(static_cast<uint8_t>(flags & AttachedTextLayout::kKindBit), owner->second);
        // Place 3 is horizontal (the line's placement 0), 2 along the line beside it (2), any other
        // along the line, centred on it (1).
        const int alignment = block.S16(at + ShapeHeadLayout::kDimTextPlace) & 3;
        dimLine->SetTextPlacement(static_cast<int16_t>(alignment == 3 ? 0 : alignment == 2 ? 2 : 1));
    } else {
        text = std::make_unique<CVxArea>(static_cast<uint8_t>(flags & AttachedTextLayout::kKindBit), owner->second);
    }
    TextModel model;
    model.font = FontOf(block.S16(at + AttachedTextLayout::kFont), block.S16(at + AttachedTextLayout::kPoints));
    text->SetTextAttrParts(model, TextModel::kPartFont, nullptr);
    text->SetVertex(0, block.Point(at + AttachedTextLayout::kAnchor));
    text->SetAngle(block.S32(at + ShapeHeadLayout::kAngle));
    const CString value = block.String(at + AttachedTextLayout::kValue, block.Size());
    {
        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        CDocMapper mapper(&m_doc);
        CDrawingContext dc(&memory, &mapper, &m_doc);
        text->SetStrings(dc, value, CString(), CString());
    }
    owner->second->SetDimStr(text.get());
    return text;
}

uint64_t CTolvaneReader::ReadLayer(int index, uint64_t at) {
    const CTolvaneSpan record = m_file.Sub(at, LayerLayout::kSize);
    m_claims.Claim(at, at + LayerLayout::kSize);
    // Later layers are added as they are read, their settings all from the record: choosing a
    // free name for each among those read (as a new layer of the user's does) would take time
    // growing with the square of their number, or more when the file's names are the ones tried.
    CLayer* layer = index == 0 ? m_doc.GetLayer(0) : new CLayer;
    if (index != 0) m_doc.AppendLayer(layer);
    layer->SetName(record.String(LayerLayout::kName, LayerLayout::kNameChars));
    const uint16_t flags = record.U16(LayerLayout::kFlags);
    if ((flags & LayerLayout::kActiveBit) != 0) m_activeLayer = index;
    layer->SetHidden((flags & LayerLayout::kShownBit) == 0);
    layer->SetGreyed((flags & LayerLayout::kNotGreyedBit) == 0);
    // A scale of the table, or -1 for the drawing's own ratio.
    const int scale = record.S16(LayerLayout::kScale) + 1;
    if (scale != -1 && (scale < 1 || scale > ScaleCount(m_doc.GetUnitsSettings().m_english != 0))) throw DamagedFile();
    layer->SetScaleIndex(scale);
    layer->SetGridStep(record.S16(LayerLayout::kGridStep));
    uint64_t next = at + LayerLayout::kSize;
    if (record.S32(LayerLayout::kHasShapes) == 0) return next;

    const uint64_t blockAt = static_cast<uint32_t>(record.S32(LayerLayout::kBlock));
    const int32_t size = m_file.S32(blockAt + BlockLayout::kRecordBytes);
    if (size < 0) throw DamagedFile();
    const CTolvaneSpan block = m_file.Sub(blockAt + BlockLayout::kHeadSize, static_cast<uint32_t>(size));
    const uint64_t blockEnd = blockAt + BlockLayout::kHeadSize + static_cast<uint32_t>(size);
    m_claims.Claim(blockAt, blockEnd);
    std::map<int32_t, CVxShape*> built;
    std::vector<PlacedShape> placed;
    // Records of the block each take their own bytes: a chain that comes back to a record
    // already met, or records that overlap, are a damaged file.
    CByteClaims records;
    for (int32_t offset = record.S32(LayerLayout::kFirstShape); offset != -1;) {
        if (offset < 0) throw DamagedFile();
        const uint64_t r = static_cast<uint32_t>(offset);
        block.ClearReadEnd();
        block.Need(r, ShapeHeadLayout::kSize);
        const int32_t nextOffset = block.S32(r + ShapeHeadLayout::kNext);
        const uint16_t kindWord = block.U16(r + ShapeHeadLayout::kKindWord);
        std::unique_ptr<CVxShape> shape = BuildShape(block, r, kindWord & ShapeHeadLayout::kKindBits, kindWord, built);
        if (shape != nullptr) {
            ApplyCommon(*shape, block, r, kindWord);
            CVxShape* held = shape.release();
            layer->AddShape(held);
            placed.push_back({offset, held, block.S32(r + ShapeHeadLayout::kGroup)});
            built[offset] = held;
        }
        records.Claim(r, block.ReadEnd());
        offset = nextOffset;
    }
    GatherGroups(*layer, placed);

    next = blockEnd;
    const int16_t n = m_file.S16(next);
    if (n < 0) throw DamagedFile();
    next += kCountSize + uint64_t(n) * BlockLayout::kFirstTrailerEntry + BlockLayout::kFirstTrailerTail;
    const int16_t m = m_file.S16(next);
    if (m < 0) throw DamagedFile();
    next += kCountSize + uint64_t(m) * BlockLayout::kSecondTrailerEntry;
    m_file.Need(next, 0);
    m_claims.Claim(blockEnd, next);
    return next;
}

void CTolvaneReader::GatherGroups(CLayer& layer, std::vector<PlacedShape>& placed) const {
    constexpr size_t kNone = SIZE_MAX;
    std::unordered_map<int32_t, size_t> groups;  // identifier -> index in placed
    for (size_t i = 0; i < placed.size(); ++i) {
        if (dynamic_cast<CVxGroupShape*>(placed[i].shape) != nullptr) groups.emplace(placed[i].id, i);
    }
    if (groups.empty()) return;
    // The group a shape names, when that is a group of this layer; others stay in the layer.
    const auto parentOf = [&](size_t i) {
        const auto g = groups.find(placed[i].group);
        return g == groups.end() ? kNone : g->second;
    };
    // Each group's level: the groups from it out to the outermost, itself included. Each chain
    // is walked once, up to a group whose level is known; a group met again on its own walk is
    // inside itself.
    constexpr int kOnPath = -1;
    std::vector<int> level(placed.size(), 0);
    std::vector<size_t> path;
    for (const auto& [id, start] : groups) {
        path.clear();
        int above = 0;
        for (size_t at = start; at != kNone; at = parentOf(at)) {
            if (level[at] == kOnPath) throw DamagedFile();
            if (level[at] > 0) {
                above = level[at];
                break;
            }
            level[at] = kOnPath;
            path.push_back(at);
        }
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            if (++above > CVxGroupShape::kMaxNesting) throw DamagedFile();
            level[*it] = above;
        }
    }
    // A group that holds no shape but groups holding nothing goes: the innermost are decided
    // first.
    std::vector<int> holds(placed.size(), 0);
    std::vector<size_t> innermostFirst;
    for (size_t i = 0; i < placed.size(); ++i) {
        if (level[i] == 0 && parentOf(i) != kNone) ++holds[parentOf(i)];
        if (level[i] > 0) innermostFirst.push_back(i);
    }
    std::sort(innermostFirst.begin(), innermostFirst.end(), [&](size_t a, size_t b) { return level[a] > level[b]; });
    std::unordered_set<const CVxShape*> empty;
    for (const size_t g : innermostFirst) {
        if (holds[g] > 0) {
            if (parentOf(g) != kNone) ++holds[parentOf(g)];
            continue;
        }
        empty.insert(placed[g].shape);
        placed[g].shape = nullptr;
    }
    layer.DeleteShapes(empty);
    // The members join their groups in file order, each at the head: the first ends last. Then
    // they leave the layer's list, where only their groups stay.
    for (size_t i = 0; i < placed.size(); ++i) {
        const size_t g = parentOf(i);
        if (placed[i].shape == nullptr || g == kNone) continue;
        static_cast<CVxGroupShape*>(placed[g].shape)->AddHead(placed[i].shape);
    }
    layer.SettleGroupMembers();
}

void CTolvaneReader::ReadPatterns(uint64_t at, int count) {
    for (int i = 0; i < count; ++i) {
        const int16_t kind = m_file.S16(at);
        at += PatternLayout::kKindSize;
        std::vector<uint8_t> dib;
        BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 8, 8, 1, 1, BI_RGB, 0, 0, 0, 0, 0};
        HBITMAP bitmap = nullptr;
        void* bits = nullptr;
        if (kind == 0) {
            const uint8_t* rows = m_file.At(at, PatternLayout::kRowsSize);
            at += PatternLayout::kRowsSize;
            if (i >= kPatternsReplaced) continue;
            struct {
                BITMAPINFOHEADER header;
                RGBQUAD colours[2];
            } info{header, {{0, 0, 0, 0}, {255, 255, 255, 0}}};
            bitmap = ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits,
                                        nullptr, 0);
            if (bitmap == nullptr) throw DamagedFile();
            // Rows of 4 bytes, bottom row first; a set bit is white.
            for (int row = 0; row < 8; ++row)
                static_cast<uint8_t*>(bits)[row * 4] = rows[row * PatternLayout::kRowSize];
        } else {
            const int16_t colours = m_file.S16(at);
            if (colours < 0) throw DamagedFile();
            const uint8_t* indexes = m_file.At(at + PatternLayout::kIndexes, PatternLayout::kIndexCount);
            const uint64_t coloursSize = uint64_t(colours) * PatternLayout::kColourSize;
            const uint8_t* table = m_file.At(at + PatternLayout::kColours, coloursSize);
            at += PatternLayout::kColours + coloursSize;
            if (i >= kPatternsReplaced) continue;
            header.biBitCount = 32;
            bitmap = ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits,
                                        nullptr, 0);
            if (bitmap == nullptr) throw DamagedFile();
            auto* pixels = static_cast<uint32_t*>(bits);
            for (uint64_t p = 0; p < PatternLayout::kIndexCount; ++p) {
                // An index past the pattern's colours is black.
                const int c = indexes[p];
                const uint8_t* rgb = table + c * PatternLayout::kColourSize;
                pixels[p] = c < colours ? (uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2]) : 0;
            }
        }
        CPackedDIB* entry = m_doc.GetPatternEntry(i);
        if (entry != nullptr) {
            entry->SetBitmap(bitmap);
            m_doc.GetPatternHashes()[i] = HashBitmapBits(bitmap);
        }
        ::DeleteObject(bitmap);
    }
}

void CTolvaneReader::ReadClosingTables() {
    const uint8_t* dashes = m_file.At(static_cast<uint32_t>(m_file.S32(HeaderLayout::kDashTable)), kDashesSize);
    const uint64_t skippedAt = static_cast<uint32_t>(m_file.S32(HeaderLayout::kSkippedTable));
    const int16_t skipped = m_file.S16(skippedAt);
    if (skipped < 0) throw DamagedFile();
    m_file.Need(skippedAt + kCountSize, uint64_t(skipped) * kSkippedRecordSize);

    const int16_t patterns = m_file.S16(HeaderLayout::kPatternCount);
    if (patterns < 0) throw DamagedFile();

    m_doc.SetDashTable(dashes, CKestraneDoc::kUnmarked);
    // The standard entries: the colours past them became the shapes' own.
    std::vector<uint8_t> memory(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * kPaletteFilled);
    auto* log = reinterpret_cast<LOGPALETTE*>(memory.data());
    log->palVersion = 0x300;
    log->palNumEntries = static_cast<WORD>(kPaletteFilled);
    for (int i = 0; i < kPaletteFilled; ++i) {
        log->palPalEntry[i] = static_cast<size_t>(i) < m_colours.size() ? m_colours[static_cast<size_t>(i)]
                                                                         : PALETTEENTRY{255, 255, 255, 0};
    }
    CPalette palette;
    if (!palette.CreatePalette(log)) throw DamagedFile();
    m_doc.SetPalette(static_cast<HPALETTE>(palette.Detach()), CKestraneDoc::kUnmarked);
    ReadPatterns(static_cast<uint32_t>(m_file.S32(HeaderLayout::kPatternTable)), patterns);
}

ReadOutcome CTolvaneReader::Read() {
    // The two signatures tell the format; a file that has them and is cut inside the header is a
    // damaged one.
    constexpr uint64_t kSignatureSize = HeaderLayout::kSignatureSize;
    if (!m_file.Has(0, HeaderLayout::kSecondSignature + kSignatureSize) ||
        std::memcmp(m_file.At(HeaderLayout::kSignature, kSignatureSize), "QZDC", kSignatureSize) != 0 ||
        std::memcmp(m_file.At(HeaderLayout::kSecondSignature, kSignatureSize), "QZKT", kSignatureSize) != 0) {
        return ReadOutcome::Refused(ReadRefusal::kNotThisFormat);
    }
    if (!m_file.Has(0, HeaderLayout::kSize)) return ReadOutcome::Refused(ReadRefusal::kDamaged);
    try {
        ReadPalette();
        ReadPage();
        ReadTables();
        const int16_t layers = m_file.S16(HeaderLayout::kLayerCount);
        if (layers < 1 || m_doc.GetLayerCount() < 1) throw DamagedFile();
        uint64_t at = static_cast<uint32_t>(m_file.S32(HeaderLayout::kFirstLayer));
        for (int i = 0; i < layers; ++i) at = ReadLayer(i, at);
        ReadClosingTables();
    } catch (const DamagedFile&) {
        return ReadOutcome::Refused(ReadRefusal::kDamaged);
    } catch (const TooLargeFile&) {
        return ReadOutcome::Refused(ReadRefusal::kTooLarge);
    }
    m_doc.SetReadActiveLayer(m_activeLayer);
    m_doc.UpdateFrameCounts();
    m_doc.UpdateAllViews(nullptr, kHintAttributes, nullptr);
    m_doc.SetModifiedFlag(TRUE);
    return ReadOutcome::Read();
}

}  // namespace
}  // namespace tolvane

ReadOutcome ReadTolvaneDrawing(CKestraneDoc& doc, const uint8_t* bytes, size_t size, int* picturesScaled) {
    tolvane::CTolvaneReader reader(doc, bytes, size);
    const ReadOutcome outcome = reader.Read();
    if (picturesScaled != nullptr) *picturesScaled = outcome.IsRead() ? reader.PicturesScaled() : 0;
    return outcome;
}

ReadOutcome ReadTolvaneFile(CKestraneDoc& doc, CFile& file, int* picturesScaled) {
    constexpr ReadOutcome kCannotRead = ReadOutcome::Refused(ReadRefusal::kCannotRead);
    std::vector<uint8_t> bytes;
    try {
        const ULONGLONG length = file.GetLength();
        // Drawings of the older product are small; a file of gigabytes is none.
        if (length > (ULONGLONG{256} << 20)) return ReadOutcome::Refused(ReadRefusal::kTooLarge);
        bytes.resize(static_cast<size_t>(length));
        file.SeekToBegin();
        if (!bytes.empty() && file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size()) {
            return kCannotRead;
        }
    } catch (CException* e) {
        e->Delete();
        return kCannotRead;
    }
    return ReadTolvaneDrawing(doc, bytes.data(), bytes.size(), picturesScaled);
}

ReadOutcome ReadOldestDrawing(CKestraneDoc& doc, LPCSTR path, int* picturesScaled) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return ReadOutcome::Refused(ReadRefusal::kCannotRead);
    return ReadTolvaneFile(doc, file, picturesScaled);
}
