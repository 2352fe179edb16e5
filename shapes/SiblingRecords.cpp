#include "shapes/SiblingRecords.h"

#include "shapes/DrawingFileContext.h"
#include "shapes/FillModel.h"
#include "shapes/NativeRecords.h"
#include "shapes/ParallelModel.h"
#include "shapes/PenModel.h"
#include "shapes/TextModel.h"

#include <algorithm>
#include <cstring>

namespace {

// Fill-item positions above this are gradients or patterns the document added: the format's
// pens and fills have no number for them.
constexpr int kStandardPatterns = 70;

void Reverse(uint8_t* p, int n) {
    std::reverse(p, p + n);
}

// The 1-based number of an extra pattern, after the document's own patterns.
uint16_t ExtraPatternNumber(DrawingFileContext& context, HBITMAP bitmap) {
    const int64_t number = static_cast<int64_t>(context.m_patternCount) + context.AddExtraPattern(bitmap) + 1;
    // A number that does not fit its field would name another pattern.
    if (number < 1 || number > 0xFFFF) AfxThrowFileException(CFileException::genericException);
    return static_cast<uint16_t>(number);
}

}  // namespace

int ScreenPixelsPerInchY() {
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen != nullptr) ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

// -- Byte order -------------------------------------------------------------------------------

void SwapShorts(uint8_t*& cursor, int count) {
    for (int i = 0; i < count; ++i, cursor += 2) Reverse(cursor, 2);
}

void SwapLongs(uint8_t*& cursor, int count) {
    for (int i = 0; i < count; ++i, cursor += 4) Reverse(cursor, 4);
}

void SwapPoints(uint8_t*& cursor, int count) {
    for (int i = 0; i < count; ++i, cursor += 8) Reverse(cursor, 8);
}

void SwapFlaggedPoints(uint8_t*& cursor, int count) {
    for (int i = 0; i < count; ++i) {
        cursor += 2;
        SwapPoints(cursor, 1);
    }
}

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

uint8_t WriteTableByte(uint8_t c) {
    return c == 0xD8 ? 0xAF : c;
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
    switch (pen.kind) {
    case kKindColor:
        record.kind = 1;
        record.value = context.ColorToPaletteIndex(static_cast<uint32_t>(pen.value));
        break;
    case kKindPacked: {
        const int p = static_cast<int>(pen.value & 0xFF);
        if (p > kStandardPatterns) {
            record.kind = 1;
            record.value = 2;
        } else {
            record.kind = 3;
            record.value = static_cast<uint16_t>(p + 1);
        }
        break;
    }
    case kKindBitmap:
        record.kind = 3;
        record.value = ExtraPatternNumber(context, pen.GetBitmap());
        break;
    default:
        record.kind = 0;
        break;
    }
}

void FillModelToFileRecord(DrawingFileContext& context, const FillModel& fill, FillFileRecord& record) {
    record = FillFileRecord{};
    switch (fill.kind) {
    case kKindColor:
        record.kind = 1;
        record.value = context.ColorToPaletteIndex(static_cast<uint32_t>(fill.value));
        break;
    case kKindPacked: {
        const int p = static_cast<int>(fill.value & 0xFF);
        if (p > kStandardPatterns) {
            record.kind = 1;
            record.value = 1;
        } else {
            record.kind = 2;
            record.value = static_cast<uint16_t>(p + 1);
        }
        break;
    }
    case kKindBitmap:
        record.kind = 2;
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
    const LONG height = text.font.lfHeight;
    size = static_cast<int16_t>(height < 0 ? ::MulDiv(-height, 72, ScreenPixelsPerInchY()) : height);
    style = static_cast<uint8_t>((text.font.lfWeight == FW_BOLD ? 1 : 0) | (text.font.lfItalic ? 2 : 0) |
                                 (text.font.lfUnderline ? 4 : 0));
}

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
