// The drawing template's document and view until the drawing document and the drawing view
// exist: a document that names itself "Untitled-n" like a drawing (after the memory check) and
// a view that shows an empty white page. Replace both in the template (KestraneApp.cpp) once
// the real classes are there.
#pragma once

#include <afxwin.h>

class CBlankDrawingDoc : public CDocument {
    DECLARE_DYNCREATE(CBlankDrawingDoc)
public:
    BOOL OnNewDocument() override;
};

class CBlankDrawingView : public CView {
    DECLARE_DYNCREATE(CBlankDrawingView)
public:
    void OnDraw(CDC* pDC) override;
};

#define DRAWING_DOCUMENT_CLASS RUNTIME_CLASS(CBlankDrawingDoc)
#define DRAWING_VIEW_CLASS RUNTIME_CLASS(CBlankDrawingView)
