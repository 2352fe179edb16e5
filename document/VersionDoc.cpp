#include "document/VersionDoc.h"

IMPLEMENT_DYNAMIC(CVersionDoc, CDocument)

CVersionDoc::CVersionDoc() : CShapeDocument(this) {}

CVersionDoc::~CVersionDoc() {
    for (INT_PTR i = 0; i < m_fillItems.GetSize(); ++i) m_fillItems[i].Clear();
}

HBITMAP CVersionDoc::CreatePatternBitmap(int index) const {
    if (index < 0 || index >= kPatternTableSize) return nullptr;
    // Making the bitmap may complete the block's header; the pattern itself stays the same.
    return const_cast<CPackedDIB&>(m_patterns[index]).CreateBitmap();
}

void CVersionDoc::GetPackedItemBitmap(int index, CGdiObject& object, int argument) const {
    if (index < 0 || index >= m_fillItems.GetSize()) return;
    if (HBITMAP bitmap = m_fillItems[index].GetBitmap(argument)) object.Attach(bitmap);
}

void CVersionDoc::FillPackedItemRect(int index, CDC* dc, const RECT& rect, int argument) const {
    if (index < 0) return;
    const CPackedItem& item = m_fillItems.GetAt(index);  // raises outside the list
    if (const CGradientPack* gradient = item.GetGradient()) {
        gradient->PaintDC(dc->GetSafeHdc(), rect, argument);
        return;
    }
    HBITMAP bitmap = item.GetBitmap(argument);
    if (bitmap == nullptr) return;
    HBRUSH brush = CreatePatternBrush(bitmap);
    if (brush != nullptr) {
        FillRect(dc->GetSafeHdc(), &rect, brush);
        DeleteObject(brush);
    }
    DeleteObject(bitmap);
}
