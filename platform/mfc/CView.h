// CView: a child window that shows a document. Created by its frame from the creation context
// (which names the document); the view adds itself to the document and deletes itself when its
// window goes. Commands reach the view first, then its document. Printing and print preview
// run through the On...Printing overrides.
#pragma once

#include "CWnd.h"

class CDocument;
class CPrintInfo;
class CFrameWnd;
class CPreviewDC;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT, CFrameWnd*) {}
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual BOOL IsSelected(const CObject*) const { return FALSE; }
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

    // Printing
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    // Shows the print dialog (or, for direct printing and preview, takes the default printer)
    // and leaves the printer DC in pInfo; FALSE when cancelled or no printer is there.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC*, CPrintInfo*) {}
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC*, CPrintInfo*) {}
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CView* pView);
    // Runs the printing loop on a device context that is already there (used by OnFilePrint
    // and by callers that print to a DC of their own).
    BOOL PrintToDC(CDC* pDC, CPrintInfo* pInfo, LPCSTR lpszDocName);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintPreview();

    CDocument* m_pDocument = nullptr;

    DECLARE_MESSAGE_MAP()
};

// Hints of the framework's UpdateAllViews
#define HINT_UPDATE_WINDOW 0
