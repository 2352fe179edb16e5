#include "document/VersionDoc.h"

#include "document/Prompts.h"
#include "platform/mfc/SaveLoadPrompt.h"

IMPLEMENT_DYNAMIC(CVersionDoc, CDocument)

CVersionDoc::CVersionDoc() = default;

CVersionDoc::~CVersionDoc() {
    for (INT_PTR i = 0; i < m_fillItems.GetSize(); ++i) m_fillItems[i].Clear();
}

void CVersionDoc::ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) {
    const CString prompt = SaveLoadPrompt(lpszPathName, e, bSaving, nIDPDefault);
    if (!prompt.IsEmpty()) CPrompts::Current().ShowText(prompt.GetString(), MB_ICONEXCLAMATION, nIDPDefault);
}

const CPackedItem* CVersionDoc::GetPackedItem(int i) const {
    if (i < 0 || i >= m_fillItems.GetSize()) return nullptr;
    return &m_fillItems.GetData()[i];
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
