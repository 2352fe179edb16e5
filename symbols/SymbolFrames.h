// The two frames a symbol library is shown in, which replace each other: CSymbolFrame, the MDI
// child of the library window (never smaller than a client area of 272 x 357 pixels), and
// CSymbolToolFrame, the small floating frame of the palette, which can only be moved and closed.
// Neither owns more than its window; each is deleted with its window.
#pragma once

#include <afxwin.h>
#include <afxext.h>

class CSymbolFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CSymbolFrame)

public:
    static constexpr int kMinClientWidth = 272;
    static constexpr int kMinClientHeight = 357;

    CSymbolFrame() = default;
    ~CSymbolFrame() override = default;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

protected:
    DECLARE_MESSAGE_MAP()
};

class CSymbolToolFrame : public CMiniFrameWnd {
    DECLARE_DYNCREATE(CSymbolToolFrame)

public:
    CSymbolToolFrame() = default;
    ~CSymbolToolFrame() override = default;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    // Moves the palette, keeping its size, as little as it takes to lie inside the main window's
    // workspace (its MDI client: clear of the menu, the tool bar and the status bar) and inside
    // the screen's work area.
    void KeepInsideWorkspace();

protected:
    DECLARE_MESSAGE_MAP()
};
