/*
 * Turns the fill, pen, parallel and text records of both container forms into the models that
 * shapes hold. The records refer to colours, patterns and fonts by number, and the reader's own
 * state resolves them: the palette, the pattern and fill-item counts, the sibling pattern
 * translation and the font table, all of which must be in place before the records that use them
 * are converted. Colour and pattern numbers count from 1, while the models hold positions from 0.
 * A conversion that returns false has left its target model untouched.
 */
#include "document/formats/DrawingFileReader.h"

#include "shapes/FillModel.h"
#include "shapes/NativeRecords.h"
#include "shapes/ParallelModel.h"
#include "shapes/PenModel.h"
#include "shapes/ShapeDocument.h"
#include "shapes/SiblingRecords.h"
#include "shapes/TextModel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The grey of a shade index (older files): one tenth of it picks the level; 100 and above take
// the last level.
COLORREF GreyShade(uint16_t index) {
    // Index 45 gives level 4, which is 153; 0 to 9 give black, and 10 to 19 the lightest grey,
    // 230.
    static const uint8_t kLevels[10] = {0, 230, 204, 179, 153, 127, 102, 76, 51, 25};
    const uint8_t g = kLevels[std::min(index / 10, 9)];
    return RGB(g, g, g);
}

int PaletteSize(HPALETTE palette) {
    WORD count = 0;
    // A palette handle yields its entry count as a WORD. A count of 0, for no palette, makes every
    // colour number refused.
    if (palette == nullptr || ::GetObjectA(palette, sizeof count, &count) == 0) return 0;
    return count;
}

}  // namespace

// Each entry is a big-endian font number, a length byte and that many characters. A failed take
// passes null down the chain, so an entry cut anywhere ends in the one check; entries read before
// it stay in the tables.
bool DrawingFileReader::ReadFontTable(const uint8_t* data, uint32_t size) {
    CheckedCursor in(data, size, ByteOrder::kBigEndian);
    while (in.Remaining() > 0) {
        uint16_t number = 0;
        const uint8_t* length = in.TakeU16(number) ? in.Take(1) : nullptr;
        const uint8_t* chars = length != nullptr ? in.Take(*length) : nullptr;
        if (chars == nullptr) return false;
        const CString text(reinterpret_cast<const char*>(chars), *length);
        // Splits at the last bar, so a name may itself hold one: "Name|204" gives the face "Name"
        // and character set 204. Without a bar no character set is recorded, and the font
        // converted later keeps its own.
        const int bar = text.ReverseFind('|');
        if (bar < 0) {
            m_fontNames[number] = text;
            continue;
        }
        m_fontNames[number] = text.Left(bar);
        m_fontCharsets[number] = static_cast<uint8_t>(std::atoi(text.Mid(bar + 1).GetString()));
    }
    return true;
}

bool DrawingFileReader::ColorFromNumber(uint16_t number, intptr_t& value) const {
    // The size is asked of the palette once per handle: a file names colours thousands of times.
    if (m_sizedPalette != m_palette || m_paletteSize < 0) {
        // Refreshed only when the handle differs or the size is still negative, so a palette
        // resized under the same handle would go unnoticed.
        m_sizedPalette = m_palette;
        m_paletteSize = PaletteSize(m_palette);
    }
    if (number == 0 || number > m_paletteSize) return false;
    // Standard colours stay references into the palette, number 1 becoming index 0 under the flag.
    // Later ones are copied out as RGB, since the palette is cut back to the standard colours when
    // the read finishes.
    if (number <= kStandardColors) {
        value = static_cast<intptr_t>(kPaletteIndexFlag | (number - 1u));
        return true;
    }
    PALETTEENTRY entry{};
    if (::GetPaletteEntries(m_palette, number - 1u, 1, &entry) != 1) return false;
    value = static_cast<intptr_t>(RGB(entry.peRed, entry.peGreen, entry.peBlue));
    return true;
}

bool DrawingFileReader::FileRecordToFillModel(const NativeFillRecord& record, FillModel& fill) const {
    const auto kind = static_cast<FileFillKind>(record.kind);
    // No fill keeps the value it had (a bitmap handle excepted: the fill owned it).
    intptr_t value = fill.kind == kKindBitmap ? 0 : fill.value;
    switch (kind) {
    case FileFillKind::kNone:
        break;
    case FileFillKind::kColor:
        if (!ColorFromNumber(record.index, value)) return false;
        break;
    case FileFillKind::kPattern:
        // A native pattern fill counts through the fill items, not through the patterns that pens
        // use.
        if (record.index == 0 || record.index > m_itemCount) return false;
        value = record.index - 1;
        break;
    case FileFillKind::kGrey:
        value = static_cast<intptr_t>(GreyShade(record.index));
        break;
    default:
        return false;
    }
    fill = FillModel(ValueKindOf(kind), value, SettledOpacity(record.opacity));
    return true;
}

// Shared by both forms, which differ only in how a pattern number becomes a position; the caller
// passes that rule as a member function. For no pen, value stays as the caller set it.
bool DrawingFileReader::PenValueFromFile(FilePenKind kind, uint16_t number, PatternRule patternPosition,
                                         intptr_t& value) const {
    switch (kind) {
    case FilePenKind::kNone: return true;
    case FilePenKind::kColor: return ColorFromNumber(number, value);
    case FilePenKind::kGrey:
        value = static_cast<intptr_t>(GreyShade(number));
        return true;
    case FilePenKind::kPattern: return (this->*patternPosition)(number, value);
    default: return false;
    }
}

bool DrawingFileReader::NativePenPatternPosition(uint16_t number, intptr_t& position) const {
    if (number == 0 || number > m_patternCount) return false;
    position = number - 1;
    return true;
}

bool DrawingFileReader::FileRecordToPenModel(const NativePenRecord& record, PenModel& pen) const {
    const auto kind = static_cast<FilePenKind>(record.kind);
    intptr_t value = 0;
    if (!PenValueFromFile(kind, record.index, &DrawingFileReader::NativePenPatternPosition, value)) return false;
    SetPenFields(pen, ValueKindOf(kind), value, record.alignment, record.width, record.flags,
                 SettledOpacity(record.opacity));
    return true;
}

void DrawingFileReader::SetPenFields(PenModel& pen, uint8_t kind, intptr_t value, uint8_t alignment, uint16_t width,
                                     uint16_t flags, int32_t opacity) {
    // Built apart because the style still needs the old pen's top bits; fields not set here take
    // PenModel's defaults.
    PenModel read;
    read.kind = kind;
    read.value = value;
    // The low byte of flags is the ends, and bits 8 to 11 become the low four of the style.
    // Alignment 2 with flags 0x0301 gives ends 1 and style 0x13, plus the kept bits.
    read.ends = static_cast<uint8_t>(flags & 0xFF);
    // Bits 6 and 7 of the style are the shape's, not the record's.
    read.style = static_cast<uint8_t>((pen.style & 0xC0) | (((alignment - 1) & 3) << 4) | ((flags >> 8) & 0x0F));
    read.width = WidthCodeFromRecord(width, flags);
    read.opacity = opacity;
    pen = read;
}

bool DrawingFileReader::SiblingPatternPosition(uint16_t number, intptr_t& position) const {
    constexpr uint16_t kStandardPatterns = 71;
    if (number == 0) return false;
    if (number <= kStandardPatterns) {
        position = number - 1;
        return true;
    }
    // Numbers 1 to 71 map straight to 0 to 70; from 72 on they index the translation table, so 75
    // looks up entry 3. An entry without a pattern is refused.
    const size_t entry = number - (kStandardPatterns + 1u);
    if (entry >= m_patternTranslation.size() || m_patternTranslation[entry] == kNoPattern) return false;
    position = m_patternTranslation[entry];
    return true;
}

bool DrawingFileReader::SiblingRecordToPenModel(const PenFileRecord& record, PenModel& pen) const {
    const auto kind = static_cast<FilePenKind>(record.kind);
    intptr_t value = 0;
    if (!PenValueFromFile(kind, record.value, &DrawingFileReader::SiblingPatternPosition, value)) return false;
    // No opacity is taken from the sibling record, so the pen gets the default one.
    SetPenFields(pen, ValueKindOf(kind), value, record.alignment, record.width, record.flags, PenModel().opacity);
    return true;
}

bool DrawingFileReader::SiblingRecordToFillModel(const FillFileRecord& record, FillModel& fill) const {
    const auto kind = static_cast<FileFillKind>(record.kind);
    // Unlike the native conversion, no fill gives the value 0 here, whatever the model held
    // before.
    intptr_t value = 0;
    switch (kind) {
    case FileFillKind::kNone:
        break;
    case FileFillKind::kColor:
        if (!ColorFromNumber(record.value, value)) return false;
        break;
    case FileFillKind::kPattern:
        // Sibling fills use the same pattern numbering as sibling pens.
        if (!SiblingPatternPosition(record.value, value)) return false;
        break;
    case FileFillKind::kGrey:
        value = static_cast<intptr_t>(GreyShade(record.value));
        break;
    default:
        return false;
    }
    fill = FillModel(ValueKindOf(kind), value);
    return true;
}

bool DrawingFileReader::SiblingRecordToParallelModel(const ParallelFileRecord& record, ParallelModel& parallel) const {
    FillModel fill;
    if (!SiblingRecordToFillModel(record.fill, fill)) return false;
    parallel.fill = std::move(fill);
    parallel.width = static_cast<int32_t>(record.width);
    UnpackParallelSettings(record.packed, parallel);
    return true;
}

bool DrawingFileReader::FileRecordToParallelModel(const NativeParallelRecord& record, ParallelModel& parallel) const {
    // Starts from the present fill, because a native record of no fill keeps its value; working on
    // a copy leaves parallel whole when the record is refused.
    FillModel fill = parallel.fill;
    if (!FileRecordToFillModel(record.fill, fill)) return false;
    parallel.fill = std::move(fill);
    parallel.width = static_cast<int32_t>(record.width);
    UnpackParallelSettings(record.packed, parallel);
    return true;
}

void DrawingFileReader::FileRecordToTextModel(uint16_t fontNumber, uint16_t size, uint8_t style,
                                              LOGFONTA& font) const {
    // Zero means not asked yet; the resolution is then kept for later records.
    if (m_screenDpi == 0) m_screenDpi = ScreenPixelsPerInchY();
    font.lfHeight = FileFontHeight(size, m_screenDpi);
    font.lfWeight = (style & 1) != 0 ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (style & 2) != 0 ? 1 : 0;
    font.lfUnderline = (style & 4) != 0 ? 1 : 0;
    // A number missing from the font table leaves the face as it was.
    if (const auto name = m_fontNames.find(fontNumber); name != m_fontNames.end()) {
        // Clearing first and copying one byte less than the array holds keeps a long name
        // terminated.
        std::memset(font.lfFaceName, 0, sizeof(font.lfFaceName));
        std::strncpy(font.lfFaceName, name->second.GetString(), sizeof(font.lfFaceName) - 1);
    }
    if (const auto charset = m_fontCharsets.find(fontNumber); charset != m_fontCharsets.end()) {
        font.lfCharSet = charset->second;
    }
}

void DrawingFileReader::FileRecordToTextSettings(const TextSettingsFileRecord& record, TextModel& text) const {
    FileRecordToTextModel(record.font, record.size, record.style, text.font);
    // 0xFFFF becomes 2 and 1 stays 1; other values fall to 0.
    text.hJustify = record.alignment == 0xFFFF ? 2 : record.alignment == 1 ? 1 : 0;
    text.lineSpacing = record.lineSpacing == 254 ? 1 : record.lineSpacing == 255 ? 2 : 0;
    // File values 1 to 4 become -1 to 2; outside that range the text keeps its present case.
    if (record.textCase >= 1 && record.textCase <= 4) text.textCase = static_cast<int16_t>(record.textCase - 2);
}
