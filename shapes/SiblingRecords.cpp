#include "shapes/SiblingRecords.h"

#include "shapes/DrawingFileContext.h"
#include "shapes/FileKinds.h"
#include "shapes/FillModel.h"
#include "shapes/NativeRecords.h"
#include "shapes/PackedItem.h"
#include "shapes/ParallelModel.h"
#include "shapes/PenModel.h"
#include "shapes/ShapeDocument.h"
#include "shapes/TextModel.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace {

// The readers' character table from 0x80 on, rows of 16.
const uint8_t kReadTableHigh[128] = {
    0xC4, 0xC5, 0xC7, 0xC9, 0xD1, 0xD6, 0xDC, 0xE1, 0xE0, 0xE2, 0xE4, 0xE3, 0xE5, 0xE7, 0xE9, 0xE8,
    0xEA, 0xEB, 0xED, 0xEC, 0xEE, 0xEF, 0xF1, 0xF3, 0xF2, 0xF4, 0xF5, 0xF6, 0xFA, 0xF9, 0xFB, 0xFC,
    0x86, 0xB0, 0xA2, 0xA3, 0xA7, 0x95, 0xB6, 0xDF, 0xAE, 0xA9, 0x99, 0xB4, 0xA8, 0xAD, 0xC6, 0xD8,
    0xB0, 0xB1, 0xB2, 0xB3, 0xA5, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xAA, 0xBA, 0xBD, 0xE6, 0xF8,
    0xBF, 0xA1, 0xAC, 0xC3, 0x83, 0xC5, 0xC6, 0xAB, 0xBB, 0x85, 0xA0, 0xC0, 0xC3, 0xD5, 0x8C, 0x9C,
    0x96, 0x97, 0x93, 0x94, 0x91, 0x92, 0xF7, 0xD7, 0xFF, 0x9F, 0xDA, 0xA4, 0x8B, 0x9B, 0xDE, 0xDF,
    0x87, 0xB7, 0x82, 0x84, 0x89, 0xC2, 0xCA, 0xC1, 0xCB, 0xC8, 0xCD, 0xCE, 0xCF, 0xCC, 0xD3, 0xD4,
    0xF0, 0xD2, 0xDA, 0xDB, 0xD9, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xB8, 0xFD, 0xFE, 0xFF,
};


// Fill-item positions above this are gradients or patterns the document added: the format's
// pens and fills have no number for them.
constexpr int kStandardPatterns = 70;

// The 1-based number of an extra pattern, after the document's own patterns.
uint16_t ExtraPatternNumber(DrawingFileContext& context, HBITMAP bitmap) {
    const int64_t number = static_cast<int64_t>(context.m_patternCount) + context.AddExtraPattern(bitmap) + 1;
    // A number that does not fit its field would name another pattern.
    if (number < 1 || number > 0xFFFF) AfxThrowFileException(CFileException::genericException);
    return static_cast<uint16_t>(number);
}

// The number of the document pattern that packed item p names (the writer lists the document's
// patterns first, from 1), which the reader takes back to that pattern and an item of it; 0 when
// the item names none.
uint16_t PatternNumberOfItem(const DrawingFileContext& context, int p) {
    const CShapeDocument* document = context.GetDocument();
    const CPackedItem* item = document != nullptr ? document->GetPackedItem(p) : nullptr;
    if (item == nullptr || item->m_kind != CPackedItem::kPattern) return 0;
    const int index = item->GetIndex(*document);
    if (index < 0 || index >= context.m_patternCount || index >= 0xFFFF) return 0;
    return static_cast<uint16_t>(index + 1);
}

}  // namespace

int ScreenPixelsPerInchY() {
    // Asked once: the screen's resolution stays for the process's life, and asking takes a round
    // trip to the window system, once for each text run of a drawing being saved.
    static const int dpi = [] {
        HDC screen = ::GetDC(nullptr);
        const int asked = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
        if (screen != nullptr) ::ReleaseDC(nullptr, screen);
        return asked > 0 ? asked : 96;
    }();
    return dpi;
}

// -- Byte order -------------------------------------------------------------------------------

void SwapShapeHeader(uint8_t*& cursor) {
    SwapLongs(cursor, 1);   // 0 identity
    SwapShorts(cursor, 1);  // 4 record type
    SwapLongs(cursor, 3);   // 6 owner, 10 angle, 14 attachment flag
    SwapShorts(cursor, 1);  // 18 pen width
    cursor += 2;            // 20 alignment and kind bytes
    SwapShorts(cursor, 2);  // 22 pen flags, 24 pen value
    SwapPoints(cursor, 1);  // 26 datum
    SwapShorts(cursor, 1);  // 34 flags
    SwapLongs(cursor, 1);   // 36 information flag
}

void PutMarkedPoints(uint8_t* out, const LongPoint* points, int count) {
    for (int i = 0; i < count; ++i, out += 10) {
        out[0] = 0x00;
        out[1] = 0x81;
        std::memcpy(out + 2, &points[i], sizeof(LongPoint));
    }
}

void PutBigEndian16(uint8_t* out, uint16_t v) {
    out[0] = static_cast<uint8_t>(v >> 8);
    out[1] = static_cast<uint8_t>(v);
}

void PutBigEndian32(uint8_t* out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// -- Strings ----------------------------------------------------------------------------------

uint8_t ReadTableByte(uint8_t c) { return c < 0x80 ? c : kReadTableHigh[c - 0x80]; }

uint8_t WriteTableByte(uint8_t c) {
    static const auto inverse = [] {
        std::array<uint8_t, 256> table{};
        for (int b = 0; b < 256; ++b) table[static_cast<size_t>(b)] = static_cast<uint8_t>(b);
        std::array<bool, 256> taken{};
        for (int m = 0x80; m < 0x100; ++m) {
            const uint8_t read = kReadTableHigh[m - 0x80];
            if (!taken[read]) {
                table[read] = static_cast<uint8_t>(m);
                taken[read] = true;
            }
        }
        // A byte the read table gives for none is written as the first byte that reads as what
        // that byte reads as: saved, opened and saved again, it stays that byte.
        for (int b = 0x80; b < 0x100; ++b) {
            if (!taken[static_cast<size_t>(b)]) table[static_cast<size_t>(b)] = table[kReadTableHigh[b - 0x80]];
        }
        return table;
    }();
    return inverse[c];
}

int MakePascalString(const char* text, uint8_t* buffer, int size, UINT codePage) {
    const int length = text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
    int n = std::min(length, std::max(size - 1, 0));
    n = std::min(n, 255);
    if (n < length) {
        // Walk from the start: a trail byte may look like a lead byte.
        int end = 0;
        while (end < n) {
            const int step = ::IsDBCSLeadByteEx(codePage, static_cast<BYTE>(text[end])) ? 2 : 1;
            if (end + step > n) break;
            end += step;
        }
        n = end;
    }
    buffer[0] = static_cast<uint8_t>(n);
    for (int i = 0; i < n; ++i) buffer[1 + i] = WriteTableByte(static_cast<uint8_t>(text[i]));
    return n + 1;
}

// -- Attribute records ------------------------------------------------------------------------

void PenModelToFileRecord(DrawingFileContext& context, const PenModel& pen, PenFileRecord& record) {
    record = PenFileRecord{};
    record.width = pen.width & 0x1F;
    record.alignment = static_cast<uint8_t>(pen.Alignment() + 1);
    record.flags = PenFlags(pen);
    record.kind = static_cast<uint8_t>(ToFilePenKind(pen.kind));
    switch (pen.kind) {
    case kKindColor:
        record.value = context.ColorToPaletteIndex(static_cast<uint32_t>(pen.value));
        break;
    case kKindPacked: {
        const int p = static_cast<int>(pen.value & 0xFF);
        // An item past the standard patterns (one the sibling reader made of a pattern past them)
        // is written as the pattern it names, so that the drawing reopens as it was saved.
        if (p > kStandardPatterns && PatternNumberOfItem(context, p) != 0) {
            record.value = PatternNumberOfItem(context, p);
        } else if (p > kStandardPatterns) {
            record.kind = static_cast<uint8_t>(FilePenKind::kColor);
            record.value = 2;
        } else {
            record.value = static_cast<uint16_t>(p + 1);
        }
        break;
    }
    case kKindBitmap:
        record.value = ExtraPatternNumber(context, pen.GetBitmap());
        break;
    default:
        break;
    }
}

void FillModelToFileRecord(DrawingFileContext& context, const FillModel& fill, FillFileRecord& record) {
    record = FillFileRecord{};
    record.kind = static_cast<uint16_t>(ToFileFillKind(fill.kind));
    switch (fill.kind) {
    case kKindColor:
        record.value = context.ColorToPaletteIndex(static_cast<uint32_t>(fill.value));
        break;
    case kKindPacked: {
        const int p = static_cast<int>(fill.value & 0xFF);
        if (p > kStandardPatterns && PatternNumberOfItem(context, p) != 0) {
            record.value = PatternNumberOfItem(context, p);
        } else if (p > kStandardPatterns) {
            record.kind = static_cast<uint16_t>(FileFillKind::kColor);
            record.value = 1;
        } else {
            record.value = static_cast<uint16_t>(p + 1);
        }
        break;
    }
    case kKindBitmap:
        record.value = ExtraPatternNumber(context, fill.GetBitmap());
        break;
    default:
        break;
    }
}

void ParallelModelToFileRecord(DrawingFileContext& context, const ParallelModel& parallel,
                               ParallelFileRecord& record) {
    record = ParallelFileRecord{};
    FillModelToFileRecord(context, parallel.fill, record.fill);
    record.width = static_cast<uint32_t>(parallel.width);
    record.packed = PackParallelSettings(parallel);
}

void TextModelToFileRecord(DrawingFileContext& context, const TextModel& text, int16_t& fontNumber,
                           int16_t& size, uint8_t& style) {
    // The face name may lack its terminator in a damaged record: read at most its 32 bytes.
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, text.font.lfFaceName, LF_FACESIZE);
    fontNumber = static_cast<int16_t>(context.FindOrAddFont(face, text.font.lfCharSet) + 1);
    // A height of any value in the record (a damaged archive's, or one scaled far) keeps to the
    // field's range rather than wrapping into another size.
    const LONG height = text.font.lfHeight;
    const LONG magnitude = height == std::numeric_limits<LONG>::min() ? std::numeric_limits<LONG>::max() : -height;
    const int points = height < 0 ? ::MulDiv(magnitude, 72, ScreenPixelsPerInchY()) : height;
    size = static_cast<int16_t>(static_cast<uint16_t>(std::clamp(points, 0, 0xFFFF)));
    style = static_cast<uint8_t>((text.font.lfWeight == FW_BOLD ? 1 : 0) | (text.font.lfItalic ? 2 : 0) |
                                 (text.font.lfUnderline ? 4 : 0));
}

LONG FileFontHeight(uint16_t points, int pixelsPerInch) { return -::MulDiv(points, pixelsPerInch, 72); }

void TextSettingsToFileRecord(DrawingFileContext& context, const TextModel& text, TextSettingsFileRecord& record) {
    record = TextSettingsFileRecord{};
    int16_t font = 0;
    int16_t size = 0;
    TextModelToFileRecord(context, text, font, size, record.style);
    record.font = static_cast<uint16_t>(font);
    record.size = static_cast<uint16_t>(size);
    if (text.hJustify <= 1) record.alignment = text.hJustify;
    if (text.hJustify == 2) record.alignment = 0xFFFF;
    if (text.lineSpacing >= 0 && text.lineSpacing <= 2) {
        record.lineSpacing = static_cast<uint8_t>(253 + text.lineSpacing);
    }
    if (text.textCase >= -1 && text.textCase <= 2) {
        record.textCase = static_cast<uint8_t>(text.textCase == -1 ? 1 : text.textCase + 2);
    }
}
