/*
 * Finds and adds patterns and resolves colours on top of the tables that the document's virtual
 * methods supply. A bitmap is looked up by its hash first, and only where that matches is the
 * stored pattern made into a temporary bitmap and compared. When nothing matches, the find-or-add
 * methods append a pattern entry, and for fills also a packed item that names it. The hash of
 * entry i stands at position i of the hash array, so table, hashes and count must change together.
 */
#include "shapes/ShapeDocument.h"

#include "shapes/BitmapUtilities.h"
#include "shapes/PackedDIB.h"
#include "shapes/PackedItem.h"

const CPackedDIB* CShapeDocument::GetPatternEntry(int i) const {
    if (i < 0 || i >= kTableSize) return nullptr;
    return &GetPatternTable()[i];
}

CPackedDIB* CShapeDocument::GetPatternEntry(int i) {
    if (i < 0 || i >= kTableSize) return nullptr;
    return &GetPatternTable()[i];
}

HBITMAP CShapeDocument::CreatePatternBitmap(int i) const {
    const CPackedDIB* entry = GetPatternEntry(i);
    // Making the bitmap may complete the block's header; the pattern itself stays the same.
    return entry != nullptr ? entry->CreateBitmap() : nullptr;
}

BOOL CShapeDocument::GetPackedItemBitmap(int i, CGdiObject& object, int argument) const {
    const CPackedItem* item = GetPackedItem(i);
    if (item == nullptr) return FALSE;
    HBITMAP bitmap = item->GetBitmap(argument);
    // Once attached, the bitmap belongs to object, whose destructor deletes it.
    return bitmap != nullptr && object.Attach(bitmap);
}

COLORREF CShapeDocument::ResolveColor(COLORREF color) const {
    // 0x02123456 lacks the index flag and gives 0x123456, while 0x01000005 goes on to look up
    // palette entry 5.
    if ((color & kPaletteIndexFlag) == 0) return color & 0x00FFFFFF;
    HPALETTE palette = GetPaletteHandle();
    PALETTEENTRY entry{};
    if (palette == nullptr || ::GetPaletteEntries(palette, color & 0xFFFF, 1, &entry) != 1) return RGB(0, 0, 0);
    return RGB(entry.peRed, entry.peGreen, entry.peBlue);
}

// A failed cast is kept too: the null view is stored beside the document it was made for, so
// FromArchive does not repeat the cast until the archive's document changes.
void CShapeDocument::ViewArchiveDocument(const CArchive& ar) {
    const CShapeDocument* document = dynamic_cast<const CShapeDocument*>(ar.m_pDocument);
    ar.m_pDocumentView = document;
    ar.m_pViewedDocument = ar.m_pDocument;
}

COLORREF ResolvePaletteColor(const CShapeDocument* document, COLORREF color) {
    if (document != nullptr) return document->ResolveColor(color);
    return (color & kPaletteIndexFlag) != 0 ? RGB(0, 0, 0) : (color & 0x00FFFFFF);
}

namespace {

// Whether pattern entry i holds the picture of bitmap, whose hash is given.
bool PatternEquals(const CShapeDocument& doc, int i, int32_t hash, HBITMAP bitmap) {
    // The hash check spares making a bitmap for entries that cannot match; equal hashes prove
    // nothing, so the bits are compared after it.
    if (i < 0 || i >= CShapeDocument::kTableSize || doc.GetPatternHashes()[i] != hash) {
        return false;
    }
    HBITMAP made = doc.CreatePatternBitmap(i);
    const bool equal = made != nullptr && CompareBitmapBits(made, bitmap) == 0;
    if (made != nullptr) ::DeleteObject(made);
    return equal;
}

bool IsDibSection(HBITMAP bitmap) {
    DIBSECTION section{};
    return bitmap != nullptr && ::GetObjectA(bitmap, sizeof section, &section) == sizeof section;
}

// A new pattern entry at the end of the table taking the bitmap's contents; its position.
int AppendPattern(CShapeDocument& doc, HBITMAP bitmap, int32_t hash) {
    const int count = doc.GetPatternCount();
    // The count is also the new entry's index, so a full table has to throw before the entry is
    // touched.
    if (count < 0 || count >= CShapeDocument::kTableSize) AfxThrowArchiveException(CArchiveException::badIndex);
    // Only a DIB section can become a pattern entry.
    if (!IsDibSection(bitmap)) AfxThrowArchiveException(CArchiveException::genericException);
    CPackedDIB& entry = *doc.GetPatternEntry(count);
    entry.SetBitmap(bitmap);
    // Hash and count are written only after this check: on a throw the count is unchanged and the
    // entry stays outside the range in use.
    if (entry.m_memory == nullptr) AfxThrowMemoryException();
    doc.GetPatternHashes()[count] = hash;
    doc.SetPatternCount(count + 1);
    return count;
}

}  // namespace

int CShapeDocument::FindPattern(HBITMAP bitmap) const {
    const int32_t hash = HashBitmapBits(bitmap);
    const int count = GetPatternCount();
    for (int i = 0; i < count && i < kTableSize; ++i) {
        if (PatternEquals(*this, i, hash, bitmap)) return i;
    }
    return -1;
}

int CShapeDocument::FindItemOfPattern(int i) const {
    // FindPattern's -1 for no match can be passed straight in and comes back as -1.
    if (i < 0) return -1;
    const int items = GetPackedItemCount();
    for (int k = 0; k < items; ++k) {
        const CPackedItem* item = GetPackedItem(k);
        if (item != nullptr && item->m_kind == CPackedItem::kPattern && item->GetIndex(*this) == i) return k;
    }
    return -1;
}

int CShapeDocument::FindOrAddPattern(HBITMAP bitmap) {
    const int found = FindPattern(bitmap);
    return found >= 0 ? found : AppendPattern(*this, bitmap, HashBitmapBits(bitmap));
}

int CShapeDocument::FindPatternItem(HBITMAP bitmap) const { return FindPatternItem(bitmap, HashBitmapBits(bitmap)); }

int CShapeDocument::FindPatternItem(HBITMAP bitmap, int32_t hash) const {
    const int items = GetPackedItemCount();
    for (int i = 0; i < items; ++i) {
        const CPackedItem* item = GetPackedItem(i);
        if (item == nullptr || item->m_kind != CPackedItem::kPattern) continue;
        // PatternEquals refuses an index outside the table, so an item with such an index is
        // passed over.
        if (PatternEquals(*this, item->GetIndex(*this), hash, bitmap)) return i;
    }
    return -1;
}

// The search covers packed items alone: a bitmap equal to a pattern entry that no item names still
// gets a new entry. The hash is worked out once and serves both the search and the append.
int CShapeDocument::FindOrAddPatternItem(HBITMAP bitmap) {
    const int32_t hash = HashBitmapBits(bitmap);
    const int found = FindPatternItem(bitmap, hash);
    if (found >= 0) return found;
    const int entry = AppendPattern(*this, bitmap, hash);
    CPackedItem item;
    item.m_kind = CPackedItem::kPattern;
    item.SetIndex(*this, entry);
    AddPackedItem(item);
    // AddPackedItem appends, so the new item is the last one.
    return GetPackedItemCount() - 1;
}
