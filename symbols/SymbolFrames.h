// The two frames a symbol library is shown in, which replace each other: CSymbolFrame, the MDI
// child of the library window (never smaller than a client area of 272 x 357 pixels), and
// CSymbolToolFrame, the small floating frame of the palette, which can only be moved and closed.
// Neither owns more than its window; each is deleted with its window.
#pragma once

#include <afxwin.h>
#include <afxext.h>

#include <vector>

// The top-left corner nearest to where rect lies at which it lies inside area and overlaps none
// of taken; rect's own corner when there is none (or when it overlaps none already).
CPoint PlaceClearOf(const CRect& rect, const std::vector<CRect>& taken, const CRect& area);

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
    // Then moves it, as little as it takes and still inside that area, off the palettes already
    // shown (the other windows of the main window's that stand over its work), so that it hides
    // none of their buttons. Where no such place is, it stays.
    void KeepClearOfPalettes();

protected:
    DECLARE_MESSAGE_MAP()
};
