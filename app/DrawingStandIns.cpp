/*
 * Gives a new document an untitled name once the memory check and the base initialisation succeed,
 * and paints the view's client area white.
 */
#include "app/DrawingStandIns.h"

#include "app/KestraneApp.h"

IMPLEMENT_DYNCREATE(CBlankDrawingDoc, CDocument)
IMPLEMENT_DYNCREATE(CBlankDrawingView, CView)

BOOL CBlankDrawingDoc::OnNewDocument() {
    if (!CKestraneApp::CheckMemory()) return FALSE;
    if (!CDocument::OnNewDocument()) return FALSE;
    SetTitle(CKestraneApp::GetNextUntitledName().GetString());
    return TRUE;
}

void CBlankDrawingView::OnDraw(CDC* pDC) {
    CRect r;
    GetClientRect(&r);
    pDC->FillSolidRect(&r, RGB(255, 255, 255));
}
