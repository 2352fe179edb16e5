// Print preview: a window over the main frame showing the printed pages, recorded through the
// view's printing overrides into metafiles against the printer (or the screen when there is
// none). Its tool bar prints, turns pages, switches between one and two pages, zooms in and
// out, and closes; Page Down/Page Up (or the arrow keys), P and Escape do the same from the
// keyboard. Run returns when the preview closes; the view's OnEndPrintPreview ends it.
#pragma once

#include "CToolBar.h"
#include "CWnd.h"

class CView;
class CPrintInfo;

class CPreviewWnd : public CWnd {
public:
    // Takes pInfo (deleted when the preview closes).
    static void Run(CView* pView, CPrintInfo* pInfo);

    // The page as a metafile, or null; the caller deletes it. The sheet is the reference
    // device's page, or sheetMM (millimetres) when that is given. Against a screen the page is
    // recorded at the resolution of the largest zoom step, at most 600 dpi.
    static HENHMETAFILE RecordPage(CView* pView, CPrintInfo* pInfo, HDC hRefDC, SIZE sheetMM = SIZE{0, 0});

    // Plays a recorded page of a sheet of sheetMM millimetres into rect. Shown at less than two
    // pixels a point, the page's bitmaps (patterns and pictures are made a pixel a point) are
    // stretched by averaging, so that fine lines stay whole, straight and even rather than losing
    // rows or doubling every few pixels; larger, they keep the mode they were recorded with.
    static void PlayPage(HDC hDC, HENHMETAFILE hPage, const RECT& rect, SIZE sheetMM);

    // The sheet a preview without a printer shows: the paper of the application's printer
    // settings (its size and orientation, in millimetres), or {0, 0} when they name none.
    static SIZE PaperSizeMM(const DEVMODEA* pDevMode);

    // The zoom steps: the page fits the window, then twice and four times that size.
    static constexpr int kMaxZoom = 2;

    UINT GetCurrentPage() const;
    int GetPagesShown() const { return m_nPages; }
    int GetZoom() const { return m_nZoom; }
    CToolBar& GetToolBar() { return m_wndToolBar; }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnClose();

private:
    CPreviewWnd(CView* pView, CPrintInfo* pInfo);
    ~CPreviewWnd() override;
    void ShowPage(UINT nPage);
    void SetPagesShown(int nPages);
    void SetZoom(int nZoom);
    void Print();
    void UpdateToolBar();
    void UpdateScrollBars();
    RECT GetPageArea() const;
    SIZE GetPageSize() const;  // in pixels at the current zoom
    SIZE GetSheetMM() const;   // the sheet shown, in millimetres
    void Scroll(int nBar, UINT nSBCode, UINT nPos);

    CView* m_pView;
    CPrintInfo* m_pInfo;
    HDC m_hRefDC = nullptr;
    bool m_ownRefDC = false;
    SIZE m_paperMM = {0, 0};  // without a printer: the settings' paper, when they name one
    HENHMETAFILE m_hPage = nullptr;
    HENHMETAFILE m_hPage2 = nullptr;  // the page after it, when two are shown and it exists
    int m_nPages = 1;
    int m_nZoom = 0;
    POINT m_ptScroll = {0, 0};
    CToolBar m_wndToolBar;
    CString m_strTip;         // the tool tip being shown
    WCHAR m_szTipW[128] = {};  // the same for a tool tip that asks in UTF-16

    DECLARE_MESSAGE_MAP()
};
