// The reader's text and dimension cases of a drawing file (either form), and the information block
// every record may carry: the text record takes its own blocks, since its text block follows
// them; a dimension record takes its label's block.
#include "document/formats/NativeRecordParts.h"

#include "annotation/VxAngularDim.h"
#include "annotation/VxCenterDim.h"
#include "annotation/VxLineDim.h"
#include "annotation/VxRadialDim.h"
#include "annotation/VxText.h"
#include "document/KestraneDoc.h"
#include "document/formats/DrawingFileReader.h"
#include "shapes/DimFileRecords.h"
#include "shapes/DrawingContext.h"
#include "shapes/FixedGeometry.h"
#include "shapes/Mapper.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/StyledText.h"
#include "shapes/TextModel.h"

#include <cstring>
#include <vector>

namespace {

// The text block opens with a header of this size. ReadNativeText takes just the character count
// from it, a big-endian word at byte 16.
constexpr uint32_t kTextHeaderLength = 22;
// Within a run, the start position is the long at byte 0, the font words are at bytes 8 and 12,
// the style byte is at 10, and the colour channels are read from bytes 14, 16 and 18.
constexpr uint32_t kRunLength = 20;
constexpr uint32_t kListHeadLength = 30;
constexpr uint32_t kElementLength = 6;
constexpr uint16_t kFirstCharsetTag = 600;
constexpr uint16_t kLastCharsetTag = 699;
// Four bytes for each of the 100 tags from 600 to 699, so a tag that passes the range check can't
// index past the table.
constexpr size_t kCharsetTableSize = 400;
constexpr uint8_t kStoredLineEnd = 13;

// The dimension record's common block: the text's attributes, the format and standard records,
// the three texts, then the class part.
constexpr uint32_t kDimTextsLength = DimBlockLayout::kSize - DimBlockLayout::kValue;
// Start of the class part, directly behind the common block. ReadNativeDimension compares the
// record's length with this offset plus the class part's size before it reads from there.
uint32_t DimSlotsAt(const NativeRecordView& r) { return r.Body(true) + DimBlockLayout::kSize; }
constexpr uint8_t kDefaultMark = 6;

// The character sets of the runs, from the extra-data block.
bool ReadCharsetTable(CheckedCursor& in, std::vector<uint8_t>& table) {
    uint16_t length = 0;
    if (!in.TakeU16(length)) return false;
    const uint8_t* block = in.Take(length);
    if (block == nullptr || length < kListHeadLength) return false;
    // The division drops a trailing partial element: a block of 44 bytes leaves 14 after the head,
    // which gives 2 elements and ignores 2 bytes.
    const uint32_t elements = (length - kListHeadLength) / kElementLength;
    std::vector<uint8_t> bytes(kCharsetTableSize, 0);
    uint32_t used = 0;
    for (uint32_t i = 0; i < elements; ++i) {
        const uint8_t* e = block + kListHeadLength + kElementLength * i;
        const uint16_t tag = GetBigEndian16(e);
        // Elements with other tags are skipped without failing the block. The check also keeps the
        // subtraction below from wrapping and the index inside the 400 bytes.
        if (tag < kFirstCharsetTag || tag > kLastCharsetTag) continue;
        const uint32_t value = GetBigEndian32(e + 2);
        const size_t at = 4 * size_t{static_cast<uint16_t>(tag - kFirstCharsetTag)};
        // The value is unpacked low byte first: tag 601 with value 0x00000102 puts 2, 1, 0, 0 into
        // bytes 4 to 7, the entries for runs 4 to 7.
        for (size_t b = 0; b < 4; ++b) bytes[at + b] = static_cast<uint8_t>(value >> (8 * b));
        ++used;
    }
    // A repeated tag counts again in the number used, so the cap keeps the table from growing past
    // its full size. With no usable element the table comes back empty, and ReadNativeText then
    // leaves the fonts' character sets alone.
    bytes.resize(std::min<size_t>(4 * size_t{used}, kCharsetTableSize));
    table.swap(bytes);
    return true;
}

DimFormatFileRecord DimFormatAt(const NativeRecordView& r) {
    const uint32_t formatAt = r.Body(true) + DimBlockLayout::kFormat;
    DimFormatFileRecord f;
    f.dimType = r.U16(formatAt);
    if (const uint8_t* flags = r.At(formatAt + 2, sizeof f.flags)) std::memcpy(f.flags, flags, sizeof f.flags);
    // Four words at bytes 8, 10, 12 and 14 of the format record; the first tolerance follows at
    // 16.
    for (uint32_t i = 0; i < 4; ++i) f.settings[i] = r.U16(formatAt + 8 + 2 * i);
    f.tolerance1 = r.S32(formatAt + 16);
    f.tolerance2 = r.S32(formatAt + 20);
    f.hasLabel = r.U32(formatAt + 24);
    return f;
}

DimStandardFileRecord DimStandardAt(const NativeRecordView& r) {
    const uint32_t standardAt = r.Body(true) + DimBlockLayout::kStandard;
    DimStandardFileRecord s;
    s.unitKind = r.U16(standardAt);
    // The order of these pointers is the order of the longs in the file, not a free choice: the
    // first is read at byte 2 of the standard record and the tenth at byte 38. Moving an entry
    // would load values into the wrong fields.
    int32_t* values[] = {&s.witnessExtension,   &s.witnessGap,          &s.textGap,          &s.leaderLength,
                         &s.outsideLineLength,  &s.toleranceTextScale,  &s.toleranceSpaceScale,
                         &s.centerMarkLength,   &s.centerMarkGap,       &s.centerMarkExtension};
    uint32_t at = standardAt + 2;
    for (int32_t* v : values) {
        *v = r.S32(at);
        at += 4;
    }
    return s;
}


// The label's block after a dimension record: a length, then a length-prefixed text inside it.
bool ReadLabelBlock(CheckedCursor& in, CString& label) {
    uint16_t length = 0;
    const uint8_t* bytes = in.TakeU16(length) ? in.Take(length) : nullptr;
    if (bytes == nullptr) return false;
    // The text's length and characters must lie inside the block.
    const CheckedSpan block(bytes, length, ByteOrder::kBigEndian);
    // The length byte counts too: in a block of 5 bytes a text of 4 characters fits, while a
    // stated length of 5 needs 6 bytes and is refused.
    if (block.At(0, uint64_t{block.U8(0)} + 1) == nullptr) return false;
    // ReadPString works through a cursor to writable bytes, so the text is read from a copy and
    // not from the input's constant bytes.
    std::vector<uint8_t> text(bytes, bytes + length);
    uint8_t* cursor = text.data();
    label = ReadPString(cursor, 0);
    return true;
}

// The offset of the record's class part slot s.
uint32_t Slot(const NativeRecordView& r, int s) { return DimSlotsAt(r) + kTaggedPointSize * static_cast<uint32_t>(s); }

// The vertices a dimension record keeps, by class (vertex numbers of the dimension classes).
struct StoredVertex {
    int vertex;
    int slot;
};
// Slots 9 and 11 have no vertex here; SetStoredVertices compares them with slots 10 and 12 to find
// repeated points.
constexpr StoredVertex kLinearSlots[] = {{0, 0}, {1, 1}, {2, 2}, {3, 7},  {4, 8},  {5, 10},
                                         {6, 12}, {8, 3}, {9, 4}, {10, 5}, {11, 6}};
constexpr StoredVertex kRadialSlots[] = {{0, 0}, {2, 2}, {3, 7}, {4, 8}, {5, 10}, {6, 12}};
// Slot 5 feeds both vertex 5 and vertex 6. Vertex 2, the text's point, comes from slot 4 here,
// where the linear and radial tables take it from slot 2.
constexpr StoredVertex kAngularSlots[] = {{0, 0}, {1, 1},  {3, 2},  {4, 3},  {2, 4},  {5, 5},
                                          {6, 5}, {12, 6}, {8, 7}, {9, 8}, {10, 9}, {11, 10}};

// The stored points as the dimension's vertices. A linear record repeats a line end in the slot
// after it: a point that equals its repeat is the previous vertex.
template <size_t N>
void SetStoredVertices(CVxAssocDim& dim, const NativeRecordView& r, const StoredVertex (&slots)[N]) {
    for (const StoredVertex& s : slots) dim.SetVertex(s.vertex, r.Tagged(Slot(r, s.slot)));
}

// Picks the slot table by record type; whatever is neither angular, radius nor diameter is taken
// as linear. ReadNativeDimension calls this twice, before the layout to give it its points and
// after it to restore them.
void SetStoredVertices(CVxAssocDim& dim, uint16_t type, const NativeRecordView& r) {
    if (type == CVxAngularDim::kRecordType) {
        SetStoredVertices(dim, r, kAngularSlots);
    } else if (type == CVxRadialDim::kRadiusRecordType || type == CVxRadialDim::kDiameterRecordType) {
        SetStoredVertices(dim, r, kRadialSlots);
    } else {
        SetStoredVertices(dim, r, kLinearSlots);
        // The two checks must stay in this order, since the second reads vertex 5 after the first
        // may have replaced it. If slots 9 and 10 agree and slots 11 and 12 agree, vertices 4, 5
        // and 6 all end up at slot 8's point.
        LongPoint previous;
        dim.GetVertex(previous, 4);
        if (r.Tagged(Slot(r, 9)) == r.Tagged(Slot(r, 10))) dim.SetVertex(5, previous);
        dim.GetVertex(previous, 5);
        if (r.Tagged(Slot(r, 11)) == r.Tagged(Slot(r, 12))) dim.SetVertex(6, previous);
    }
}

// An angular dimension stores its arc, not which of the two angles it measures: the smaller one
// unless only the other gives back the stored arc.
void LayOutStoredArc(CVxAngularDim& dim, const NativeRecordView& r, const CMapper& mapper) {
    // Compares the arc of the latest layout with the stored one, so it tells something about a
    // changed angle choice only after UpdateLayout has run again.
    const auto matches = [&] {
        const DimGeometry& g = dim.GetGeometry();
        return PointsEqual(g.lineStart, r.Tagged(Slot(r, 2))) && PointsEqual(g.lineEnd, r.Tagged(Slot(r, 3))) &&
               PointsEqual(g.lineExtEnd, r.Tagged(Slot(r, 5)));
    };
    dim.UpdateLayout(mapper);
    if (matches()) return;
    dim.SetSmallerAngle(0);
    dim.UpdateLayout(mapper);
    if (matches()) return;
    // Neither choice gave the stored arc, so the smaller angle is set again and laid out anew;
    // otherwise the dimension would keep the geometry of the failed second try.
    dim.SetSmallerAngle(1);
    dim.UpdateLayout(mapper);
}

}  // namespace

bool IsNativeDimensionType(uint16_t type) {
    // Every number between the two ends counts as a dimension, and ReadNativeDimension treats
    // those it doesn't name as linear. A new record type placed in this range would therefore be
    // read as a line dimension.
    return type >= kLineDimRecord && type <= kAngularDimRecord;
}

// Checks the record's parts, builds the dimension for its class, gives it a text with the record's
// pen, fill and font, then lays it out. The result goes to the caller's pointer only at the end,
// so a refused record leaves that pointer as it was.
ReadOutcome ReadNativeDimension(const DrawingFileReader& reader, const NativeRecordView& r,
                                const NativeRecordHead& head, CheckedCursor& in, std::unique_ptr<CVxShape>& out) {
    const uint16_t type = head.type;
    const uint32_t minimum = DimSlotsAt(r) + (type == kCenterDimRecord    ? CenterDimLayout::kSize
                                              : type == kAngularDimRecord ? AngularDimLayout::kSize
                                                                          : LineDimLayout::kSize);
    // Radius and diameter records have no size of their own here and are held to the line
    // dimension's. The check comes before any slot is read.
    if (r.length < minimum) return kRecordUnfit;
    const DimFormatFileRecord formatRecord = DimFormatAt(r);
    const DimStandardFileRecord standardRecord = DimStandardAt(r);
    if (!DimStandardRecordIsSound(standardRecord) || !DimFormatRecordIsSound(formatRecord)) return kRecordUnfit;
    DimStandard standard;
    FileRecordToDimStandard(standardRecord, standard);
    DimFormat format;
    FileRecordToDimFormat(formatRecord, format);
    // The writer keeps the round-off in the head's flag bits 8 to 11.
    format.roundOff = static_cast<int16_t>((head.flags >> 8) & 15);
    // A centre mark shows no text: the sibling form's writer stores no label's block after one.
    const bool labelFollows = r.form == RecordForm::kNative || type != kCenterDimRecord;
    // A block is taken from the input only if the format uses a label and the record says it has
    // one. Reading it in any other case would consume bytes that belong to whatever follows.
    if (labelFollows && format.useLabel != 0 && formatRecord.hasLabel != 0 && !ReadLabelBlock(in, format.labelText)) {
        return kRecordUnfit;
    }

    if (type == kCenterDimRecord) {
        const int32_t rx = r.S32(DimSlotsAt(r) + CenterDimLayout::kRadii);
        const int32_t ry = r.S32(DimSlotsAt(r) + CenterDimLayout::kRadii + 4);
        if (rx < 0 || ry < 0) return kRecordUnfit;
        auto mark = std::make_unique<CVxCenterDim>(standard, format, r.Tagged(DimSlotsAt(r) + CenterDimLayout::kCentre),
                                                   rx, ry);
        // A centre mark shows no text.
        mark->SetDimStr(static_cast<CVxDimStr*>(nullptr));
        CDocMapper mapper(reader.m_document);
        mark->UpdateLayout(mapper);
        out = std::move(mark);
        return ReadOutcome::Read();
    }

    std::unique_ptr<CVxAssocDim> dim;
    if (type == kAngularDimRecord) {
        dim = std::make_unique<CVxAngularDim>(standard, format, kDefaultMark, kDefaultMark, 1);
    } else if (type == kRadiusDimRecord || type == kDiameterDimRecord) {
        const uint8_t diameter = type == kDiameterDimRecord ? 1 : 0;
        // The radius isn't read as a number but measured between slots 7 and 8. For a diameter
        // record that distance is the whole diameter, so it is halved, rounding down: 101 gives
        // 50.
        int32_t radius = VectorLength(r.Tagged(Slot(r, 8)) - r.Tagged(Slot(r, 7)));
        if (diameter != 0) radius >>= 1;
        dim = std::make_unique<CVxRadialDim>(standard, format, kDefaultMark, kDefaultMark, diameter, r.Tagged(Slot(r, 0)),
                                             radius, r.Tagged(Slot(r, 2)));
    } else {
        // The head's angle field holds the dimension's direction.
        dim = std::make_unique<CVxLineDim>(standard, format, kDefaultMark, kDefaultMark, type - kLineDimRecord,
                                           head.angle);
    }
    // The vertices must be in place before the text's point is fetched from vertex 2 and before
    // the layout runs.
    SetStoredVertices(*dim, type, r);
    LongPoint textPoint;
    dim->GetVertex(textPoint, 2);

    PenModel pen;
    if (!ReadRecordPen(reader, r, head, pen)) return kRecordDamaged;
    auto text = std::make_unique<CVxDimStr>(1, nullptr);
    text->SetPen(pen);
    // Starts from the fill the new text already has. The record's pen and fill are given to the
    // text, not to the dimension.
    FillModel fill = *text->GetFill();
    if (!ReadRecordFill(reader, r, fill)) return kRecordDamaged;
    text->SetFill(fill);
    TextModel model;
    reader.FileRecordToTextModel(r.U16(r.Body(true) + DimBlockLayout::kFont), r.U16(r.Body(true) + DimBlockLayout::kPoints), 0,
                                 model.font);
    text->SetTextAttrParts(model, TextModel::kPartFont, nullptr);
    text->SetVertex(0, textPoint);
    // Zeroed so that, if the stored bytes can't be had, the three texts read as empty.
    uint8_t texts[kDimTextsLength] = {};
    if (const uint8_t* stored = r.At(r.Body(true) + DimBlockLayout::kValue, sizeof texts)) {
        std::memcpy(texts, stored, sizeof texts);
    }
    uint8_t* cursor = texts;
    // The three reads share one cursor, so their order must follow the record: value, upper
    // tolerance, lower tolerance.
    const CString value(ReadPString(cursor, DimBlockLayout::kValueSize));
    const CString upper(ReadPString(cursor, DimBlockLayout::kToleranceSize));
    const CString lower(ReadPString(cursor, DimBlockLayout::kToleranceSize));
    {
        // The strings are set under a drawing context that carries the dimension's own standard.
        // The inner block ends that scope and the context before the text is handed over.
        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        CDocMapper mapper(reader.m_document);
        CDrawingContext dc(&memory, &mapper, reader.m_document);
        CDimStandardScope scope(dc, &dim->GetStandard());
        // A label takes the place of the value and of both tolerances.
        if (format.useLabel != 0) {
            text->SetStrings(dc, format.labelText, CString(), CString());
        } else {
            text->SetStrings(dc, value, upper, lower);
        }
    }
    // The dimension takes over the text here, ahead of the layout, which places it.
    dim->SetDimStr(text.release());
    CDocMapper mapper(reader.m_document);
    if (auto* angular = dynamic_cast<CVxAngularDim*>(dim.get())) {
        LayOutStoredArc(*angular, r, mapper);
    } else {
        dim->UpdateLayout(mapper);
    }
    // Laying out again rounds a turned dimension's points anew; the stored ones stand, so that
    // the dimension saves to the same bytes. The layout places the text.
    SetStoredVertices(*dim, type, r);
    out = std::move(dim);
    return ReadOutcome::Read();
}

bool ReadNativeInfoBlock(CheckedCursor& in, CVxShape* shape) {
    uint16_t length = 0;
    if (!in.TakeU16(length)) return false;
    const uint8_t* block = in.Take(length);
    if (block == nullptr) return false;
    // Without a shape the block has still been taken from the input, so the caller stays in step
    // with the file even when it drops the record's shape.
    if (shape == nullptr) return true;
    // Two words, then five strings of a length byte, the characters and a zero byte.
    CheckedCursor strings(block, length, ByteOrder::kBigEndian);
    if (strings.Take(4) == nullptr) return false;
    // Collected here first and given to the shape after all five have been read, so a block that
    // breaks off midway changes nothing in it.
    CString info[5];
    for (CString& s : info) {
        const uint8_t* n = strings.Take(1);
        if (n == nullptr) return false;
        const uint8_t* chars = strings.Take(*n);
        if (chars == nullptr) return false;
        // The text ends at a zero byte even within its stated length: a length of 5 over "AB" and
        // three zeros gives two characters. The cursor has still moved past all five.
        size_t count = 0;
        while (count < *n && chars[count] != 0) ++count;
        s = CString(reinterpret_cast<const char*>(chars), static_cast<int>(count));
        // Both forms write the fields through the character table (MakePascalString).
        for (int c = 0; c < s.GetLength(); ++c) s.SetAt(c, static_cast<char>(ReadTableByte(static_cast<uint8_t>(s[c]))));
        if (strings.Take(1) == nullptr) return false;
    }
    shape->SetInfoStringArray(info);
    return true;
}

// The input is read strictly in file order: information block, character sets, text header,
// characters, run count, runs. Each part is found only by having taken the one before it, so none
// may be skipped or moved.
ReadOutcome ReadNativeText(const DrawingFileReader& reader, const NativeRecordView& r, const NativeRecordHead& head,
                           CheckedCursor& in, std::unique_ptr<CVxShape>& out) {
    if (r.length < static_cast<uint32_t>(RecordLength(r.form, true, TextLayout::kSize))) return kRecordUnfit;
    TextModel model;
    const uint16_t alignment = r.U16(r.Body(true) + TextLayout::kAlignment);
    // The word 0xFFFF is -1 as a signed value and becomes 2; 1 stays 1, and anything else becomes
    // 0.
    model.hJustify = alignment == 0xFFFF ? 2 : alignment == 1 ? 1 : 0;
    // Bits 10 and 11 of the flags: 0x0800 gives 2. The value 3 falls back to 0.
    const int vertical = (head.flags >> 10) & 3;
    model.vJustify = static_cast<uint8_t>(vertical == 1 || vertical == 2 ? vertical : 0);
    const uint8_t spacing = r.U8(r.Body(true) + TextLayout::kLineSpacing);
    model.lineSpacing = static_cast<int16_t>(spacing == 254 ? 1 : spacing == 255 ? 2 : 0);

    auto text = std::make_unique<CVxText>(r.U8(r.Body(true) + TextLayout::kFramed) != 0 ? 1 : 0);
    for (int i = 0; i < 4; ++i) text->SetVertex(i, r.Tagged(r.Body(true) + TextLayout::kFrame + kTaggedPointSize * i));
    text->SetTextAttr(model);

    if (head.info == 1 && !ReadNativeInfoBlock(in, text.get())) return kRecordUnfit;
    std::vector<uint8_t> charsets;
    if (head.attached != 0 && !ReadCharsetTable(in, charsets)) return kRecordUnfit;

    const uint8_t* header = in.Take(kTextHeaderLength);
    if (header == nullptr) return kRecordUnfit;
    const uint16_t count = GetBigEndian16(header + 16);
    const uint8_t* chars = in.Take(count);
    uint16_t runCount = 0;
    if (chars == nullptr || !in.TakeU16(runCount)) return kRecordUnfit;
    // Widened before multiplying; even 65535 runs make 1,310,700 bytes, well within 32 bits.
    const uint8_t* runs = in.Take(uint32_t{runCount} * kRunLength);
    if (runs == nullptr) return kRecordUnfit;

    CStyledText styled;
    CStyledTextStyle style{};
    // Characters ahead of the first run keep this base font and the zeroed colour.
    style.font = model.font;
    uint32_t next = 0;
    for (uint32_t p = 0; p < count; ++p) {
        // Passes every run that starts at or before this character. Of several runs with the same
        // start the last one wins. A run out of order is stepped over without effect: with starts
        // 0, 7 and 3, the third is reached at character 7 and not applied.
        while (next < runCount && GetBigEndian32(runs + kRunLength * next) <= p) {
            const uint8_t* run = runs + kRunLength * next;
            if (GetBigEndian32(run) == p) {
                // Goes back to the base font first, so that nothing of the previous run's font
                // carries over into this one.
                style.font = model.font;
                reader.FileRecordToTextModel(GetBigEndian16(run + 8), GetBigEndian16(run + 12), run[10], style.font);
                // Character sets go by run number, counting runs that were stepped over as well.
                // Runs beyond the table's end share its last entry.
                if (!charsets.empty()) style.font.lfCharSet = charsets[std::min<size_t>(next, charsets.size() - 1)];
                style.color = static_cast<int32_t>(RGB(run[14], run[16], run[18]));
            }
            ++next;
        }
        styled.AppendChar(chars[p] == kStoredLineEnd ? CStyledText::kLineEnd : chars[p], style);
    }
    // A text without characters is no shape: nothing draws it and no save writes it.
    if (count == 0) return ReadOutcome::Read();
    // Reached only with at least one character. An empty text returns as read with no shape, after
    // its blocks have been taken from the input.
    text->GetText().Copy(styled);
    out = std::move(text);
    return ReadOutcome::Read();
}
