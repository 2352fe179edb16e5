/*
 * Turns palette-index colours into RGB through the document's palette, with black for an index
 * that cannot be resolved, and hands the bitmap made by a packed item over to a GDI object.
 */
#include "shapes/DrawingDocument.h"

#include "shapes/PackedItem.h"

namespace {

constexpr COLORREF kPaletteIndexFlag = 0x01000000;

}  // namespace

BOOL CDrawingDocument::GetPackedItemBitmap(int i, CGdiObject& object, int argument) const {
    const CPackedItem* item = GetPackedItem(i);
    if (item == nullptr) return FALSE;
    HBITMAP bitmap = item->GetBitmap(argument);
    return bitmap != nullptr && object.Attach(bitmap);
}

COLORREF CDrawingDocument::ResolveColor(COLORREF color) const {
    // Masking drops the top byte, so 0x02FF8040 comes back as 0x00FF8040.
    if ((color & kPaletteIndexFlag) == 0) return color & 0x00FFFFFF;
    HPALETTE palette = GetPaletteHandle();
    PALETTEENTRY entry{};
    if (palette == nullptr || ::GetPaletteEntries(palette, color & 0xFFFF, 1, &entry) != 1) return RGB(0, 0, 0);
    return RGB(entry.peRed, entry.peGreen, entry.peBlue);
}

COLORREF ResolvePaletteColor(const CDrawingDocument* document, COLORREF color) {
    if (document != nullptr) return document->ResolveColor(color);
    return (color & kPaletteIndexFlag) != 0 ? RGB(0, 0, 0) : (color & 0x00FFFFFF);
}
