#include "shapes/ShapeDocument.h"

#include "shapes/PackedDIB.h"
#include "shapes/PackedItem.h"

namespace {

constexpr COLORREF kPaletteIndexFlag = 0x01000000;

}  // namespace

CPackedDIB* CShapeDocument::GetPatternEntry(int i) const {
    if (i < 0 || i >= kTableSize) return nullptr;
    return &GetPatternTable()[i];
}

HBITMAP CShapeDocument::CreatePatternBitmap(int i) const {
    CPackedDIB* entry = GetPatternEntry(i);
    // Making the bitmap may complete the block's header; the pattern itself stays the same.
    return entry != nullptr ? entry->CreateBitmap() : nullptr;
}

BOOL CShapeDocument::GetPackedItemBitmap(int i, CGdiObject& object, int argument) const {
    const CPackedItem* item = GetPackedItem(i);
    if (item == nullptr) return FALSE;
    HBITMAP bitmap = item->GetBitmap(argument);
    return bitmap != nullptr && object.Attach(bitmap);
}

COLORREF CShapeDocument::ResolveColor(COLORREF color) const {
    if ((color & kPaletteIndexFlag) == 0) return color & 0x00FFFFFF;
    HPALETTE palette = GetPaletteHandle();
    PALETTEENTRY entry{};
    if (palette == nullptr || ::GetPaletteEntries(palette, color & 0xFFFF, 1, &entry) != 1) return RGB(0, 0, 0);
    return RGB(entry.peRed, entry.peGreen, entry.peBlue);
}

const CShapeDocument* CShapeDocument::FromArchive(const CArchive& ar) {
    return dynamic_cast<const CShapeDocument*>(ar.m_pDocument);
}

int32_t CShapeDocument::ArchiveVersion(const CArchive& ar) {
    const CShapeDocument* doc = FromArchive(ar);
    return doc == nullptr ? kCurrentVersion : doc->GetDocumentVersion();
}

COLORREF ResolvePaletteColor(const CShapeDocument* document, COLORREF color) {
    if (document != nullptr) return document->ResolveColor(color);
    return (color & kPaletteIndexFlag) != 0 ? RGB(0, 0, 0) : (color & 0x00FFFFFF);
}
