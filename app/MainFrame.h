// CMainFrame: the program's main window (an MDI frame). It owns the tool bar, the status bar, the
// floating palettes, the tooltip control they share and the modeless dialogs; it places the
// palettes, remembers their visibility or whole docking state in the profile, hides the floating
// palettes while the program is inactive, fills the drawing menu's pop-ups from the active
// drawing each time a menu opens, answers the palette show and hide commands and gives tooltips
// their texts from the string table. Its window class is kMainFrameClassName, by which
// a second start of the program finds it.
#pragma once

#include "ui/ColorMenu.h"
#include "ui/FindReplaceDlg.h"
#include "ui/LayerSetupDlg.h"
#include "ui/PatternMenu.h"
#include "ui/LineStyleMenu.h"
#include "ui/AlignPalette.h"
#include "ui/DimPalette.h"
#include "ui/AttribPalette.h"
#include "ui/ResizePalette.h"
#include "ui/ShowSizePalette.h"
#include "ui/ToolPalette.h"

#include <afxwin.h>
#include <afxcoll.h>
#include <afxext.h>
#include <afxcmn.h>

#include <array>

class CKestraneView;

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    // The six palettes, in their order of creation. A palette is null until its window exists: the
    // tool and attribute palettes are made by OpenPalettes, the others when first shown.
    enum Palette { palTool, palAttribute, palDimension, palResize, palShowSize, palAlignment, palCount };
    CControlBar* GetPalette(Palette nPalette) const { return m_palettes[static_cast<size_t>(nPalette)]; }

    // Makes the palettes that show at start and shows them as the settings ask; false when one
    // cannot be made. Called once the frame is on screen: the frame shows without waiting for them.
    bool OpenPalettes();
    // Closes the modeless dialogs once no document is open (idle time).
    void RefreshModelessDialogs();
    void FocusResizePalette();
    // Shows the tool on the tool palette; symbol placement shows as repeated paste.
    void SelectToolButton(UINT nTool);
    // Brings the shown windows the frame owns up on screen as soon as the program is done with
    // what it does now (the focus came into the frame, which the display may have raised).
    void RaiseOwnedWindowsSoon();

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Whether a menu keeps a key message of Alt (rather than closing on it) while the item given
    // is highlighted: the commands that Alt turns into their other form.
    static bool MenuKeepsAlt(const MSG& msg, UINT nHighlighted);
    // The idle text is the active drawing's prompt while it waits for a click.
    void GetMessageString(UINT nID, CString& rMessage) const override;

    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    CToolPalette m_wndToolPalette;
    CAttribPalette m_wndAttribPalette;
    CResizePalette m_wndResizePalette;
    CShowSizePalette m_wndShowSizePalette;
    CAlignPalette m_wndAlignPalette;
    CDimPalette m_wndDimPalette;
    CToolTipCtrl m_wndToolTip;
    // Find/Replace, on the active drawing view; its window exists from Data > Find/Replace until
    // closed.
    CFindReplaceDlg m_findReplaceDlg{[this] { return GetActiveFindView(); }};
    CDialog* m_pFindReplaceDlg = &m_findReplaceDlg;
    CLayerSetupDlg m_layerSetupDlg;  // its window exists from first use until closed

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnClose();
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    // Keep the shown floating palettes above the frame whenever the frame moves in the window
    // order, becomes active or takes the focus: each asks for one restack of what it owns.
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    // A drawing window made or activated inside the frame raises the frame on screen as well.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    // The timer that repeats a restack asked for until it is done, and the one that restacks
    // once more after the frame is shown and mapped.
    static constexpr UINT_PTR kRaiseOwned = 0x6300;
    static constexpr UINT_PTR kRaiseAfterMap = 0x6301;
    bool m_raisePending = false;  // a restack is asked for and not yet done
    // The restack asked for, unless a menu or a tool tip of the program stands at the top.
    void RaiseOwnedWindowsNow();
    static bool OwnTopmostWindowFirst();
    void RaisePalettes();
    static void RaiseOnScreen(HWND hWnd);
    afx_msg BOOL OnQueryNewPalette();
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnShowAllPalettes();
    // Enabled while a palette exists to show or hide.
    afx_msg void OnUpdateShowAllPalettes(CCmdUI* pCmdUI);
    afx_msg void OnTogglePalette(UINT nID);
    afx_msg void OnUpdateTogglePalette(CCmdUI* pCmdUI);
    afx_msg void OnHideToolBar();
    afx_msg void OnUpdateHideToolBar(CCmdUI* pCmdUI);
    afx_msg void OnShowToolBar();
    afx_msg void OnUpdateShowToolBar(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI);
    // The show-size and coordinate fields while no drawing is active: empty.
    afx_msg void OnUpdateDrawingReadout(CCmdUI* pCmdUI);
    afx_msg void OnToolTipCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnInitMenu(CMenu* pMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnWindowMore();
    // Shows the Layer Setup dialog, creating its window on first use, and brings it to the top.
    afx_msg void OnLayerSetup();
    // Shows Find/Replace, creating its window when there is none, and brings it to the top;
    // enabled while a drawing window is active.
    afx_msg void OnFindReplace();
    afx_msg void OnUpdateFindReplace(CCmdUI* pCmdUI);
    // The drawing view of the active child frame, or null; and the same as Find/Replace sees it.
    CKestraneView* GetActiveDrawingView();
    IFindReplaceView* GetActiveFindView();
    // A drawing view is going away: Find/Replace lets it go.
    void ForgetFindView(IFindReplaceView* view) { m_findReplaceDlg.ForgetView(view); }

private:
    bool CreateToolBar();
    // The palette, made and floated at its place on first need; null when its window cannot be made.
    CControlBar* MakePalette(Palette nPalette);
    // Where a palette first floats, on the work area.
    CPoint PalettePlace(Palette nPalette);
    // Stores the placement and the palette state in the profile.
    void SavePlacementAndPalettes();
    // Shows again the floating bars hidden while the program was inactive.
    void ShowBarsHiddenWhileInactive();
    // Hides the shown palettes when a window that is not a drawing becomes the active one, and
    // shows them again when a drawing does (or the last window closes).
    void FitPalettesToActiveWindow();
    void ShowBarsHiddenForWindow();
    // The modal state: while a modal window (a dialog, a message box) has disabled the frame, the
    // windows of the program's that the frame owns (its palettes, modeless dialogs, a symbol
    // palette) are disabled too, so that a click on one takes neither the activation nor the
    // keyboard from the modal window. End enables only what Begin disabled.
    void BeginModalState();
    void EndModalState();
    // Fills the colour, pattern, grid and angle-snap pop-ups of the drawing menu from the active
    // drawing.
    void PrepareDrawingMenu(CMenu* pMenuBar);

    std::array<CControlBar*, palCount> m_palettes{};
    CPtrList m_hiddenBars;  // bars hidden while the program is inactive
    CPtrList m_barsHiddenForWindow;  // palettes hidden while a window that is not a drawing is active
    std::vector<HWND> m_symbolPalettesHiddenForWindow;  // and the symbol palettes hidden with them
    HWND m_hWndPalettesFitted = nullptr;  // the active window the palettes were last fitted to
    bool m_inModalState = false;
    std::vector<HWND> m_modalDisabled;  // what BeginModalState disabled
    // The Preference menu's colour pop-up and its pattern pop-ups (edit, duplicate), rebuilt
    // from the active drawing whenever a menu opens. The menu bar that holds a pop-up owns it.
    CColorMenu m_colorMenu;
    CPatternMenu m_patternMenus[2];
    CLineStyleMenu m_lineStyleMenu;

    DECLARE_MESSAGE_MAP()
};

// Whether the window is visible.
bool IsWindowShown(const CWnd* pWnd);
