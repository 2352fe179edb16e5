/*
 * Turns a packed DIB, an enhanced metafile or plain text into a new shape. Both picture forms end
 * in one step: each makes a bitmap and hands it to BitmapSymbol, which wraps it in a shape or
 * deletes it. Text is gathered as styled characters, measured on the given device context and
 * framed as a four-cornered shape. No state is kept between calls, and the handles passed in are
 * not freed here.
 */
#include "symbols/SymbolPictures.h"

#include "annotation/VxText.h"
#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "shapes/PackedDIB.h"
#include "shapes/StyledText.h"
#include "shapes/TextModel.h"
#include "shapes/VxBitmap.h"

#include <algorithm>
#include <memory>

namespace {

// A bitmap shape over (0, 0, cx, cy) pixels, one pixel a drawing unit; it owns the bitmap.
CVxShape* BitmapSymbol(HBITMAP bitmap) {
    BITMAP info{};
    // The bitmap is this function's from the call on: each refusal deletes it, so callers return
    // the result with no cleanup.
    if (bitmap == nullptr || ::GetObject(bitmap, sizeof info, &info) == 0) {
        if (bitmap != nullptr) ::DeleteObject(bitmap);
        return nullptr;
    }
    const int cx = info.bmWidth;
    const int cy = std::abs(info.bmHeight);
    if (cx <= 0 || cy <= 0 || cx > kMaxSymbolPictureSide || cy > kMaxSymbolPictureSide) {
        ::DeleteObject(bitmap);
        return nullptr;
    }
    const CMapper mapper;
    int32_t right = 0;
    int32_t bottom = 0;
    // The side limit keeps this within 32 bits: at 65536 units a pixel, 32767 pixels come to
    // 2147418112, just below the int32_t maximum.
    mapper.DeviceToDocLength(&right, cx);
    mapper.DeviceToDocLength(&bottom, cy);
    auto* shape = new CVxBitmap(RECT{0, 0, cx, cy}, LongRect(0, 0, right, bottom), bitmap);
    shape->UpdateExtent();
    shape->SetDatumIndex(CVxShape::kDatumDefault);
    return shape;
}

}  // namespace

CVxShape* MakeDibSymbolShape(HGLOBAL dib) {
    if (dib == nullptr) return nullptr;
    // A checked copy: a header that claims more than the block makes no bitmap.
    CPackedDIB packed;
    packed.CopyFrom(dib);
    // The size is checked before CreateBitmap, so an oversized picture is refused without making
    // its bitmap.
    const SIZE size = packed.GetPictureSize();
    if (size.cx <= 0 || size.cy <= 0 || size.cx > kMaxSymbolPictureSide || size.cy > kMaxSymbolPictureSide) {
        return nullptr;
    }
    return BitmapSymbol(packed.CreateBitmap());
}

CVxShape* MakeMetafileSymbolShape(HENHMETAFILE picture, CDC& screen) {
    ENHMETAHEADER header{};
    if (picture == nullptr || ::GetEnhMetaFileHeader(picture, sizeof header, &header) == 0) return nullptr;
    // The frame is in hundredths of a millimetre, 2540 to the inch: 5080 at 96 pixels an inch
    // gives 192. MulDiv answers -1 on overflow, which the check below refuses.
    const LONG cx = MulDiv(header.rclFrame.right, screen.GetDeviceCaps(LOGPIXELSX), 2540);
    const LONG cy = MulDiv(header.rclFrame.bottom, screen.GetDeviceCaps(LOGPIXELSY), 2540);
    if (cx <= 0 || cy <= 0 || cx > kMaxSymbolPictureSide || cy > kMaxSymbolPictureSide) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP section = ::CreateDIBSection(screen.m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section == nullptr) return nullptr;
    // At 32 bits a pixel the rows have no padding, so cx * cy values cover the whole section.
    std::fill_n(static_cast<uint32_t*>(bits), static_cast<size_t>(cx) * static_cast<size_t>(cy), 0xFFFFFFu);
    HDC memory = ::CreateCompatibleDC(screen.m_hDC);
    if (memory == nullptr) {
        ::DeleteObject(section);
        return nullptr;
    }
    HGDIOBJ old = ::SelectObject(memory, section);
    const RECT bounds{0, 0, cx, cy};
    ::PlayEnhMetaFile(memory, picture, &bounds);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    // The section was taken out of the memory context first, so BitmapSymbol is free to delete it
    // or pass it on.
    return BitmapSymbol(section);
}

CVxShape* MakeTextSymbolShape(const char* chars, size_t limit, CDC& dc) {
    if (chars == nullptr) return nullptr;
    const TextModel model;
    CStyledTextStyle style{};
    style.font = model.font;
    CStyledText styled;
    for (size_t i = 0; i < limit && chars[i] != '\0'; ++i) {
        char c = chars[i];
        // Only the pair is folded, so "a", CR, LF, "b" gives three characters; a lone CR or LF
        // goes through unchanged.
        if (c == '\r' && i + 1 < limit && chars[i + 1] == '\n') {
            ++i;
            c = static_cast<char>(CStyledText::kLineEnd);
        }
        if (c == '\t') c = ' ';
        // Through uint8_t, so that a character above 127 does not become negative where char is
        // signed.
        styled.AppendChar(static_cast<uint8_t>(c), style);
    }
    CMapper mapper;
    RECT box{};
    {
        CDrawingContext context(&dc, &mapper);
        context.MeasureStyledText(styled, model, box, true, 0);
    }
    LongRect frame;
    mapper.DeviceToDocRect(&frame, box);
    // Three points at 65536 units each, added after measuring so that the text keeps its measured
    // width inside the frame.
    constexpr int32_t kMargin = 0x30000;
    frame = LongRect(frame.left - kMargin, frame.top - kMargin, frame.right + kMargin, frame.bottom + kMargin);
    // Held by a unique_ptr until the end, so an exception while the shape is being filled does not
    // leak it.
    auto shape = std::make_unique<CVxText>(0);
    shape->SetVertex(0, LongPoint{frame.left, frame.top});
    shape->SetVertex(1, LongPoint{frame.right, frame.top});
    shape->SetVertex(2, LongPoint{frame.right, frame.bottom});
    shape->SetVertex(3, LongPoint{frame.left, frame.bottom});
    shape->GetText().Copy(styled);
    shape->SetTextAttr(model);
    shape->UpdateExtent();
    shape->SetDatumIndex(CVxShape::kDatumDefault);
    return shape.release();
}
