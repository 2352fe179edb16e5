#include "shapes/NativeRecords.h"

#include "shapes/DrawingFileContext.h"
#include "shapes/FileKinds.h"
#include "shapes/FillModel.h"
#include "shapes/ParallelModel.h"
#include "shapes/PenModel.h"
#include "shapes/ShapeDocument.h"
#include "shapes/SiblingRecords.h"

namespace {

uint16_t FitNumber(int64_t number) {
    // A number that does not fit its field would name another entry.
    if (number < 1 || number > 0xFFFF) AfxThrowFileException(CFileException::genericException);
    return static_cast<uint16_t>(number);
}

int DocumentPatternCount(const DrawingFileContext& context) {
    return context.m_patternCount;
}

int DocumentItemCount(const DrawingFileContext& context) {
    const CShapeDocument* doc = context.GetDocument();
    return doc != nullptr ? doc->GetPackedItemCount() : 0;
}

// The pattern position of a bitmap: an equal document pattern, else its place in the extra list.
int32_t PatternPositionOf(DrawingFileContext& context, HBITMAP bitmap, bool& inDocument) {
    const CShapeDocument* doc = context.GetDocument();
    const int found = doc != nullptr ? doc->FindPattern(bitmap) : -1;
    inDocument = found >= 0 && found < DocumentPatternCount(context);
    if (inDocument) return found;
    return DocumentPatternCount(context) + context.FindOrAddExtraPattern(bitmap);
}

uint16_t PenBitmapNumber(DrawingFileContext& context, HBITMAP bitmap) {
    bool inDocument = false;
    return FitNumber(int64_t{PatternPositionOf(context, bitmap, inDocument)} + 1);
}

uint16_t FillBitmapNumber(DrawingFileContext& context, HBITMAP bitmap) {
    bool inDocument = false;
    const int32_t position = PatternPositionOf(context, bitmap, inDocument);
    if (inDocument) {
        const int item = context.GetDocument()->FindItemOfPattern(position);
        if (item >= 0) return FitNumber(int64_t{item} + 1);
    }
    return FitNumber(int64_t{DocumentItemCount(context)} + context.FindOrAddExtraItem(position) + 1);
}

}  // namespace

void SwapNativeHead(uint8_t*& cursor) {
    SwapLongs(cursor, 1);   // 0 identity
    SwapShorts(cursor, 1);  // 4 type code
    SwapLongs(cursor, 3);   // 6 owner, 10 angle, 14 attached read-out
    SwapShorts(cursor, 1);  // 18 pen width
    cursor += 2;            // 20 alignment and kind bytes
    SwapShorts(cursor, 3);  // 22 pen flags, 24 number, 26 opacity
    SwapPoints(cursor, 1);  // 28 datum
    SwapShorts(cursor, 1);  // 36 flags
    SwapLongs(cursor, 1);   // 38 information flag
}

uint16_t PackParallelSettings(const ParallelModel& parallel) {
    return static_cast<uint16_t>(((parallel.joints & 1) << 6) | ((parallel.endCaps & 3) << 2) |
                                 ((3 - parallel.alignment) & 3));
}

void UnpackParallelSettings(uint16_t packed, ParallelModel& parallel) {
    parallel.alignment = static_cast<int16_t>(3 - (packed & 3));
    parallel.endCaps = static_cast<int16_t>((packed >> 2) & 3);
    parallel.joints = static_cast<int16_t>((packed >> 6) & 1);
}

uint16_t PenFlags(const PenModel& pen) {
    uint16_t flags = static_cast<uint16_t>(pen.ends | ((pen.style & PenModel::kDashMask) << 8));
    // The flag marks the fractional widths, codes 0x81 with bits 5 and 6 choosing the fraction:
    // the readers rebuild such a code from the flags alone. Any other code draws its low five
    // bits as whole points, which the width field alone gives back (0x9F would otherwise come
    // back as 0x81, a width of 0.24 point in place of 31).
    if ((pen.width & 0x9F) == 0x81) flags = static_cast<uint16_t>(flags | 0x8000 | ((pen.width & 0x60) << 7));
    return flags;
}

uint8_t WidthCodeFromRecord(uint16_t width, uint16_t flags) {
    if ((flags & 0x8000) != 0) return static_cast<uint8_t>(0x81 | ((flags >> 7) & 0x60));
    return static_cast<uint8_t>(width & 0x1F);
}

void NativeFillToFileRecord(DrawingFileContext& context, const FillModel& fill, NativeFillRecord& record) {
    record = NativeFillRecord{};
    record.kind = static_cast<uint16_t>(ToFileFillKind(fill.kind));
    record.opacity = static_cast<uint16_t>(fill.opacity);
    switch (fill.kind) {
    case kKindColor:
        record.index = context.ColorToPaletteIndex(static_cast<uint32_t>(fill.value));
        break;
    case kKindPacked:
        record.index = FitNumber(int64_t{fill.value} + 1);
        break;
    case kKindBitmap:
        record.index = FillBitmapNumber(context, fill.GetBitmap());
        break;
    default:
        break;
    }
}

void NativePenToFileRecord(DrawingFileContext& context, const PenModel& pen, NativePenRecord& record) {
    record = NativePenRecord{};
    record.width = pen.width & 0x1F;
    record.alignment = static_cast<uint8_t>(pen.Alignment() + 1);
    record.flags = PenFlags(pen);
    record.opacity = static_cast<uint16_t>(pen.opacity);
    record.kind = static_cast<uint8_t>(ToFilePenKind(pen.kind));
    switch (pen.kind) {
    case kKindColor:
        record.index = context.ColorToPaletteIndex(static_cast<uint32_t>(pen.value));
        break;
    case kKindPacked:
        record.index = FitNumber(int64_t{pen.value} + 1);
        break;
    case kKindBitmap:
        record.index = PenBitmapNumber(context, pen.GetBitmap());
        break;
    default:
        break;
    }
}

void NativeParallelToFileRecord(DrawingFileContext& context, const ParallelModel& parallel,
                                NativeParallelRecord& record) {
    record = NativeParallelRecord{};
    NativeFillToFileRecord(context, parallel.fill, record.fill);
    record.width = static_cast<uint32_t>(parallel.width);
    record.packed = PackParallelSettings(parallel);
}
