// Print preview: a window over the main frame showing one printed page at a time, recorded
// through the view's printing overrides into a metafile against the printer (or the screen when
// there is none) and scaled to fit. Page Down/Page Up (or the arrow keys) turn pages, P prints,
// Escape closes. Run returns when the preview closes; the view's OnEndPrintPreview ends it.
#pragma once

#include "CWnd.h"

class CView;
class CPrintInfo;

class CPreviewWnd : public CWnd {
public:
    // Takes pInfo (deleted when the preview closes).
    static void Run(CView* pView, CPrintInfo* pInfo);

    // The page as a metafile, or null; the caller deletes it.
    static HENHMETAFILE RecordPage(CView* pView, CPrintInfo* pInfo, HDC hRefDC);

    afx_msg void OnPaint();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnClose();

private:
    CPreviewWnd(CView* pView, CPrintInfo* pInfo);
    ~CPreviewWnd() override;
    void ShowPage(UINT nPage);

    CView* m_pView;
    CPrintInfo* m_pInfo;
    HDC m_hRefDC = nullptr;
    bool m_ownRefDC = false;
    HENHMETAFILE m_hPage = nullptr;

    DECLARE_MESSAGE_MAP()
};
