/*
 * Turns failed loads and saves into prompts, and paints a fill item into a rectangle. Painting
 * looks the item up in the document's own fill tables, then either lets its gradient draw or tiles
 * its bitmap through a temporary brush.
 */
#include "document/VersionDoc.h"

#include "document/Prompts.h"
#include "platform/mfc/SaveLoadPrompt.h"

IMPLEMENT_DYNAMIC(CVersionDoc, CDocument)

CVersionDoc::CVersionDoc() = default;

CVersionDoc::~CVersionDoc() = default;

void CVersionDoc::ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) {
    const CString prompt = SaveLoadPrompt(lpszPathName, e, bSaving, nIDPDefault);
    if (!prompt.IsEmpty()) CPrompts::Current().ShowText(prompt.GetString(), MB_ICONEXCLAMATION, nIDPDefault);
}

void CVersionDoc::FillPackedItemRect(int index, CDC* dc, const RECT& rect, int argument) const {
    if (index < 0) return;
    const CPackedItem* held = m_fills.GetItem(index);
    // The index is checked before dc is touched, so a bad index throws whatever dc is.
    if (held == nullptr) AfxThrowInvalidArgException();
    const CPackedItem& item = *held;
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
    // The bitmap is released here even when no brush could be made.
    DeleteObject(bitmap);
}
