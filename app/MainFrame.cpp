#include "app/MainFrame.h"

#include "app/KestraneApp.h"
#include "app/SingleInstance.h"
#include "app/StartupTimes.h"
#include "app/ToolBarImage.h"
#include "resources/resource.h"
#include "resources/dash_gradient_resource.h"
#include "resources/report_windows_resource.h"
#include "document/KestraneDoc.h"
#include "symbols/SymbolFrames.h"
#include "symbols/SymbolLibraryDoc.h"
#include "ui/CustomMiniDockFrameWnd.h"
#include "ui/FieldKeys.h"
#include "ui/MoreWindowsDlg.h"
#include "view/KestraneView.h"
#include "view/ToolPrompts.h"

#include <afxres.h>

#include <algorithm>
#include <vector>

namespace {

constexpr char kMainWindow[] = "MainWindow";
constexpr char kPlacement[] = "Placement";
constexpr char kPaletteState[] = "PalleteState";
constexpr char kPaletteSummary[] = "PalleteState-Summary";
constexpr char kDisplay[] = "Display";

constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_LAYER, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

constexpr UINT kToolBarButtons[] = {
    ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_IMPORT_IMAGE, ID_FILE_PAGE_SETUP, ID_FILE_PRINT, 0,
    ID_EDIT_UNDO, ID_EDIT_DUPLICATE, ID_EDIT_SELECT_ALL, ID_EDIT_SELECT_NONE, 0,
    ID_VIEW_RESTORE_ZOOM, ID_VIEW_HOME, 0,
    ID_ARRANGE_TO_FRONT, ID_ARRANGE_TO_BACK, ID_ARRANGE_FORWARD, ID_ARRANGE_BACKWARD, ID_ARRANGE_GROUP,
    ID_ARRANGE_UNGROUP, ID_ARRANGE_FLIP_HORZ, ID_ARRANGE_FLIP_VERT, ID_ARRANGE_LOCK, ID_ARRANGE_UNLOCK, 0,
};
static_assert(sizeof(kToolBarButtons) / sizeof(kToolBarButtons[0]) == 25);

// Visibility bits of "PalleteState-Summary"/"Display", by palette.
constexpr int kDisplayBits[CMainFrame::palCount] = {0, 0, 0x02, 0x04, 0x08, 0x10};

// The palette of each show or hide command 40521..40527 (40523 has none).
int PaletteForCommand(UINT nID) {
    switch (nID) {
    case ID_VIEW_TOOL_PALETTE: return CMainFrame::palTool;
    case ID_VIEW_ATTRIB_PALETTE: return CMainFrame::palAttribute;
    case ID_VIEW_DIM_PALETTE: return CMainFrame::palDimension;
    case ID_VIEW_SHOWSIZE_PALETTE: return CMainFrame::palShowSize;
    case ID_VIEW_RESIZE_PALETTE: return CMainFrame::palResize;
    case ID_VIEW_ALIGN_PALETTE: return CMainFrame::palAlignment;
    default: return -1;
    }
}

// Positions in the drawing menu bar, counted from its File menu.
constexpr int kPreferenceMenuOffset = 3;
constexpr UINT kColorsPosition = 2;
constexpr UINT kEditPatternPosition = 3;
constexpr UINT kDuplicatePatternPosition = 4;
constexpr UINT kEditLineStylePosition = 5;
constexpr int kLayoutMenuOffset = 6;
constexpr UINT kGridStepPosition = 1;
constexpr UINT kAngleSnapPosition = 2;
// The Data menu follows Layout; its report pop-ups, by position.
constexpr int kDataMenuOffset = 7;
constexpr UINT kPrintReportPosition = 6;
constexpr UINT kUpdateLinkPosition = 7;
constexpr UINT kBreakLinkPosition = 8;

// Replaces the item at position of pParent by a new pop-up: the "None" entry (string noneId,
// command firstId) followed by the names (commands firstId + 1 upward), titled by string textId.
// The pop-up it replaces is destroyed.
void ReplaceByNamedPopup(CMenu* pParent, UINT position, UINT noneId, UINT firstId, const CStringArray& names,
                         UINT textId) {
    const HMENU hReplaced = ::GetSubMenu(pParent->m_hMenu, static_cast<int>(position));
    CMenu popup;
    if (!popup.CreatePopupMenu()) return;
    CString text;
    text.LoadString(noneId);
    popup.AppendMenu(MF_STRING, firstId, text.GetString());
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        popup.AppendMenu(MF_STRING, firstId + 1 + static_cast<UINT>(i), names[i].GetString());
    }
    text.LoadString(textId);
    if (pParent->ModifyMenu(position, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(popup.m_hMenu),
                            text.GetString())) {
        popup.Detach();  // the menu bar owns it now
        // Not every system destroys the pop-up an item loses: without this each opening of a
        // menu would leave two menus behind.
        if (hReplaced != nullptr && ::IsMenu(hReplaced)) ::DestroyMenu(hReplaced);
    }
}

// Replaces the item at position of pParent, titled by string textId, by a pop-up of the names
// (commands firstId upward); without names by a disabled item of command firstId. The pop-up it
// replaces is destroyed.
void ReplaceByListPopup(CMenu* pParent, UINT position, UINT firstId, const CStringArray& names, UINT textId) {
    const HMENU hReplaced = ::GetSubMenu(pParent->m_hMenu, static_cast<int>(position));
    CString text;
    text.LoadString(textId);
    bool replaced = false;
    if (names.IsEmpty()) {
        replaced = pParent->ModifyMenu(position, MF_BYPOSITION | MF_STRING | MF_GRAYED, firstId, text.GetString()) != FALSE;
    } else {
        CMenu popup;
        if (!popup.CreatePopupMenu()) return;
        for (INT_PTR i = 0; i < names.GetSize(); ++i) {
            popup.AppendMenu(MF_STRING, firstId + static_cast<UINT>(i), names[i].GetString());
        }
        if (pParent->ModifyMenu(position, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(popup.m_hMenu),
                                text.GetString())) {
            popup.Detach();  // the menu bar owns it now
            replaced = true;
        }
    }
    if (replaced && hReplaced != nullptr && ::IsMenu(hReplaced)) ::DestroyMenu(hReplaced);
}

// Puts the freshly built menu at position of pParent, titled by string textId; the pop-up it
// replaces there is destroyed.
void InstallAttributePopup(CMenu* pParent, UINT position, CMenu& menu, UINT textId) {
    const HMENU hReplaced = ::GetSubMenu(pParent->m_hMenu, static_cast<int>(position));
    CString text;
    text.LoadString(textId);
    if (pParent->ModifyMenu(position, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(menu.m_hMenu),
                            text.GetString())) {
        if (hReplaced != nullptr && ::IsMenu(hReplaced)) ::DestroyMenu(hReplaced);
    } else {
        menu.DestroyMenu();
    }
}

// Text buffers a tooltip reads after the notification returns.
char g_toolTipTextA[512];
WCHAR g_toolTipTextW[512];

}  // namespace

bool IsWindowShown(const CWnd* pWnd) {
    return pWnd != nullptr && pWnd->m_hWnd != nullptr && ::IsWindowVisible(pWnd->m_hWnd);
}

namespace {
// The menu item the main frame's menus highlight, for the filter below; 0 for none.
UINT g_highlightedMenuItem = 0;
HHOOK g_menuAltFilter = nullptr;

// A menu closes when Alt is pressed in it. Over a command that Alt changes, the menu keeps Alt
// for the command instead, so that Alt+click chooses its other form as Alt with its keys does.
LRESULT CALLBACK MenuAltFilter(int code, WPARAM wParam, LPARAM lParam) {
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == MSGF_MENU && msg != nullptr && CMainFrame::MenuKeepsAlt(*msg, g_highlightedMenuItem)) return TRUE;
    return ::CallNextHookEx(g_menuAltFilter, code, wParam, lParam);
}

HHOOK g_focusWatch = nullptr;

// Wine's X11 driver with no window manager raises a top-level window above every other on screen
// whenever the focus moves to it or into it (a click in a drawing, Ctrl+F6, a dialog closed),
// before the window hears of it, while its own window order keeps the frame's owned windows above
// the frame. So the frame restacks what it owns once the focus has come into it.
LRESULT CALLBACK FocusWatch(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_SETFOCUS && wParam != 0) {
        const HWND hRoot = ::GetAncestor(reinterpret_cast<HWND>(wParam), GA_ROOT);
        if (auto* pFrame = dynamic_cast<CMainFrame*>(CWnd::FromHandlePermanent(hRoot))) pFrame->RaiseOwnedWindowsSoon();
    }
    return ::CallNextHookEx(g_focusWatch, code, wParam, lParam);
}
}  // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_ACTIVATEAPP()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_ACTIVATE()
    ON_WM_TIMER()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_GETMINMAXINFO()
    ON_COMMAND(ID_VIEW_ALL_PALETTES, &CMainFrame::OnShowAllPalettes)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ALL_PALETTES, &CMainFrame::OnUpdateShowAllPalettes)
    ON_COMMAND_RANGE(ID_VIEW_TOOL_PALETTE, ID_VIEW_ALIGN_PALETTE, &CMainFrame::OnTogglePalette)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOL_PALETTE, ID_VIEW_ALIGN_PALETTE, &CMainFrame::OnUpdateTogglePalette)
    ON_COMMAND(ID_TOOLBAR_HIDE, &CMainFrame::OnHideToolBar)
    ON_UPDATE_COMMAND_UI(ID_TOOLBAR_HIDE, &CMainFrame::OnUpdateHideToolBar)
    ON_COMMAND(ID_TOOLBAR_SHOW, &CMainFrame::OnShowToolBar)
    ON_UPDATE_COMMAND_UI(ID_TOOLBAR_SHOW, &CMainFrame::OnUpdateShowToolBar)
    ON_COMMAND(ID_EDIT_FIND_REPLACE, &CMainFrame::OnFindReplace)
    ON_UPDATE_COMMAND_UI(ID_EDIT_FIND_REPLACE, &CMainFrame::OnUpdateFindReplace)
    ON_COMMAND(ID_LAYOUT_LAYER_SETUP, &CMainFrame::OnLayerSetup)
    ON_UPDATE_COMMAND_UI(ID_LAYOUT_LAYER_SETUP, &CMainFrame::OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI_RANGE(IDC_MEASURE_FIELD_1, IDC_MEASURE_FIELD_4, &CMainFrame::OnUpdateDrawingReadout)
    ON_UPDATE_COMMAND_UI_RANGE(IDC_COORD_TITLE, IDC_COORD_DATUM_Y, &CMainFrame::OnUpdateDrawingReadout)
    ON_WM_INITMENU()
    ON_WM_MENUSELECT()
    ON_WM_ENABLE()
    ON_COMMAND(AFX_IDM_WINDOW_MORE, &CMainFrame::OnWindowMore)
    ON_NOTIFY(NM_CUSTOMDRAW, 0, &CMainFrame::OnToolTipCustomDraw)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, &CMainFrame::OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CMainFrame::OnToolTipText)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() {
    if (g_menuAltFilter != nullptr) {
        ::UnhookWindowsHookEx(g_menuAltFilter);
        g_menuAltFilter = nullptr;
    }
    if (g_focusWatch != nullptr) {
        ::UnhookWindowsHookEx(g_focusWatch);
        g_focusWatch = nullptr;
    }
    // The menu bars own the pop-ups they hold.
    m_colorMenu.Detach();
    for (CPatternMenu& menu : m_patternMenus) menu.Detach();
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs) {
    cs.dwExStyle |= WS_EX_ACCEPTFILES;
    cs.style &= ~static_cast<LONG>(FWS_ADDTOTITLE);
    cs.style |= WS_HSCROLL | WS_VSCROLL;
    if (!CMDIFrameWnd::PreCreateWindow(cs)) return FALSE;
    // A class of our own name (the framework's class with its icon, renamed), so that a second
    // start of the program can tell this window from any other.
    WNDCLASSA wc{};
    if (!::GetClassInfoA(AfxGetInstanceHandle(), kMainFrameClassName, &wc)) {
        if (cs.lpszClass == nullptr || !::GetClassInfoA(AfxGetInstanceHandle(), cs.lpszClass, &wc)) return FALSE;
        wc.lpszClassName = kMainFrameClassName;
        wc.hInstance = AfxGetInstanceHandle();
        if (::RegisterClassA(&wc) == 0) return FALSE;
    }
    cs.lpszClass = kMainFrameClassName;
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
    if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
    CStartupTimes::Mark("frame window");

    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)))) {
        return -1;
    }

    if (!m_wndToolTip.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX)) return -1;
    m_wndToolTip.Activate(TRUE);
    CStartupTimes::Mark("status bar");

    EnableDocking(CBRS_ALIGN_TOP);
    m_pFloatingFrameClass = RUNTIME_CLASS(CCustomMiniDockFrameWnd);

    if (!CreateToolBar()) return -1;
    CStartupTimes::Mark("tool bar");
    if (g_menuAltFilter == nullptr) {
        g_menuAltFilter = ::SetWindowsHookExA(WH_MSGFILTER, &MenuAltFilter, nullptr, ::GetCurrentThreadId());
    }
    if (g_focusWatch == nullptr) {
        g_focusWatch = ::SetWindowsHookExA(WH_CBT, &FocusWatch, nullptr, ::GetCurrentThreadId());
    }
    return 0;
}

bool CMainFrame::MenuKeepsAlt(const MSG& msg, UINT nHighlighted) {
    if (msg.wParam != VK_MENU) return false;
    if (msg.message != WM_SYSKEYDOWN && msg.message != WM_SYSKEYUP && msg.message != WM_KEYDOWN &&
        msg.message != WM_KEYUP) {
        return false;
    }
    switch (nHighlighted) {
    case ID_EDIT_DUPLICATE:
    case ID_EDIT_EXTEND:
    case ID_EDIT_TRIM:
    case ID_EDIT_FILLET:
    case ID_EDIT_CHAMFER:
    case ID_EDIT_MIRROR:
        return true;
    default:
        return false;
    }
}

void CMainFrame::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) {
    const bool closed = nFlags == 0xFFFF && hSysMenu == nullptr;
    g_highlightedMenuItem = closed || (nFlags & (MF_POPUP | MF_SEPARATOR)) != 0 ? 0 : nItemID;
    CMDIFrameWnd::OnMenuSelect(nItemID, nFlags, hSysMenu);
}

void CMainFrame::OnEnable(BOOL bEnable) {
    // A modal dialog takes over: a palette's tip must not stay over it.
    if (!bEnable && m_wndToolTip.m_hWnd != nullptr) m_wndToolTip.Pop();
    CMDIFrameWnd::OnEnable(bEnable);
    if (!bEnable) {
        BeginModalState();
    } else {
        EndModalState();
    }
}

void CMainFrame::BeginModalState() {
    if (m_inModalState) return;
    m_inModalState = true;
    struct Owned {
        HWND frame;
        std::vector<HWND>* disabled;
        static BOOL CALLBACK Visit(HWND hWnd, LPARAM lParam) {
            const auto* self = reinterpret_cast<const Owned*>(lParam);
            if (hWnd == self->frame || !::IsWindowEnabled(hWnd)) return TRUE;
            // The program's own windows only: a box the system makes for a message is the modal
            // window itself.
            if (CWnd::FromHandlePermanent(hWnd) == nullptr) return TRUE;
            HWND hOwner = ::GetWindow(hWnd, GW_OWNER);
            while (hOwner != nullptr && hOwner != self->frame) hOwner = ::GetWindow(hOwner, GW_OWNER);
            if (hOwner == nullptr) return TRUE;
            ::EnableWindow(hWnd, FALSE);
            self->disabled->push_back(hWnd);
            return TRUE;
        }
    };
    m_modalDisabled.clear();
    Owned owned{m_hWnd, &m_modalDisabled};
    ::EnumThreadWindows(::GetCurrentThreadId(), &Owned::Visit, reinterpret_cast<LPARAM>(&owned));
}

void CMainFrame::EndModalState() {
    if (!m_inModalState) return;
    m_inModalState = false;
    std::vector<HWND> disabled;
    disabled.swap(m_modalDisabled);
    for (HWND hWnd : disabled) {
        if (::IsWindow(hWnd)) ::EnableWindow(hWnd, TRUE);
    }
}

bool CMainFrame::CreateToolBar() {
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_FLYBY | CBRS_TOOLTIPS,
                             AFX_IDW_TOOLBAR)) {
        return false;
    }
    m_wndToolBar.SetSizes(CSize(39, 38), CSize(32, 32));
    // Without its image the tool bar stays empty.
    if (HBITMAP hImage = LoadPngResource(AfxGetResourceHandle(), IDR_TOOLBAR_PNG)) {
        m_wndToolBar.SetBitmap(hImage);
        m_wndToolBar.SetButtons(kToolBarButtons, static_cast<int>(std::size(kToolBarButtons)));
    }
    m_wndToolBar.EnableDocking(CBRS_ALIGN_TOP);
    DockControlBar(&m_wndToolBar);
    ShowControlBar(&m_wndToolBar, TRUE, FALSE);
    return true;
}

bool CMainFrame::OpenPalettes() {
    // Only the palettes that show at start are made now, the others when first shown: each is a
    // window tree of its own and making them all took a good part of the start. The whole bar
    // state, when saved, places every palette, shown or not, so all are made then.
    CKestraneApp* pApp = GetKestraneApp();
    const bool saveLocation = pApp != nullptr && pApp->m_bToolSaveLocation;
    const bool toolDisplay = pApp != nullptr && pApp->m_bToolDisplay;
    const UINT display = toolDisplay && !saveLocation ? pApp->GetProfileInt(kPaletteSummary, kDisplay, 0) : 0;
    auto shownBySettings = [display](Palette p) {
        return p == palTool || p == palAttribute || (display & static_cast<UINT>(kDisplayBits[p])) != 0;
    };
    for (Palette p : {palAttribute, palTool, palDimension, palResize, palShowSize, palAlignment}) {
        if ((saveLocation || shownBySettings(p)) && MakePalette(p) == nullptr) return false;
    }
    if (saveLocation) LoadBarState(kPaletteState);
    // The tool and attribute palettes always show; the others as the saved bar state left them
    // when "Save display state" is on with the locations, as the display bits say without them.
    for (int i = 0; i < palCount; ++i) {
        const auto p = static_cast<Palette>(i);
        CControlBar* pBar = GetPalette(p);
        if (pBar == nullptr) continue;
        const bool shown = IsWindowShown(pBar);
        const bool show =
            p == palTool || p == palAttribute || (toolDisplay && (saveLocation ? shown : shownBySettings(p)));
        if (show != shown) ShowControlBar(pBar, show ? TRUE : FALSE, FALSE);
    }
    return true;
}

CControlBar* CMainFrame::MakePalette(Palette p) {
    if (CControlBar* pBar = GetPalette(p)) return pBar;
    CControlBar* pBar = nullptr;
    bool made = false;
    switch (p) {
    case palTool: made = m_wndToolPalette.Create(this, &m_wndToolTip); pBar = &m_wndToolPalette; break;
    case palAttribute: made = m_wndAttribPalette.Create(this, &m_wndToolTip); pBar = &m_wndAttribPalette; break;
    case palDimension: made = m_wndDimPalette.Create(this, &m_wndToolTip); pBar = &m_wndDimPalette; break;
    case palResize: made = m_wndResizePalette.Create(this, &m_wndToolTip); pBar = &m_wndResizePalette; break;
    case palShowSize: made = m_wndShowSizePalette.Create(this); pBar = &m_wndShowSizePalette; break;
    case palAlignment: made = m_wndAlignPalette.Create(this, &m_wndToolTip); pBar = &m_wndAlignPalette; break;
    default: return nullptr;
    }
    if (!made) {
        if (pBar->m_hWnd != nullptr) pBar->DestroyWindow();
        return nullptr;
    }
    m_palettes[static_cast<size_t>(p)] = pBar;
    FloatControlBar(pBar, PalettePlace(p), CBRS_ALIGN_TOP);
    if (p == palAttribute || p == palDimension || p == palResize) {
        if (auto* pFrame = dynamic_cast<CCustomMiniDockFrameWnd*>(pBar->GetDockingFrame())) {
            pFrame->ShowCaptionButton(true);
            if (p != palResize) pFrame->ToggleExpanded();
        }
    }
    return pBar;
}

void CMainFrame::SelectToolButton(UINT nTool) {
    if (m_wndToolPalette.m_hWnd == nullptr) return;
    m_wndToolPalette.SelectToolButton(nTool == ID_TOOL_SYMBOL_PLACEMENT ? ID_TOOL_REPEATED_PASTE : nTool);
}

CPoint CMainFrame::PalettePlace(Palette p) {
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // The palettes at the top start below the tool bar of the maximised frame, not over its buttons.
    const int toolBarBottom = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYMENU) +
                              (m_wndToolBar.m_hWnd != nullptr ? m_wndToolBar.CalcFixedLayout(FALSE, TRUE).cy : 0);
    const LONG top = work.top + std::max(50, toolBarBottom + 8);
    switch (p) {
    case palTool: return {work.left + 10, top};
    case palAttribute: return {work.left + 10, top + 270};
    case palDimension: return {work.right - 100, top};
    case palResize: {
        // The resize palette ends left of the dimension palette, however wide its fields make it.
        LONG left = work.right - 230;
        if (CControlBar* pResize = GetPalette(palResize)) {
            const int width = pResize->CalcFixedLayout(FALSE, TRUE).cx + 2 * ::GetSystemMetrics(SM_CXFRAME) + 4;
            left = std::min<LONG>(left, work.right - 100 - width);
        }
        return {left, top};
    }
    case palShowSize: return {work.left + 45, work.bottom - 95};
    default: return {work.left + 100, work.bottom - 170};
    }
}

void CMainFrame::SavePlacementAndPalettes() {
    CKestraneApp* pApp = GetKestraneApp();
    if (pApp == nullptr) return;
    // A program closed while inactive, or while a window that is not a drawing is active, has its
    // palettes hidden only for that moment: they are saved as the user left them.
    ShowBarsHiddenWhileInactive();
    ShowBarsHiddenForWindow();
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    if (::GetWindowPlacement(m_hWnd, &wp)) {
        pApp->WriteProfileBinary(kMainWindow, kPlacement, reinterpret_cast<LPBYTE>(&wp), sizeof(wp));
    }
    if (pApp->m_bToolSaveLocation) {
        SaveBarState(kPaletteState);
        return;
    }
    int display = 0;
    if (pApp->m_bToolDisplay) {
        for (Palette p : {palDimension, palResize, palShowSize, palAlignment}) {
            if (IsWindowShown(GetPalette(p))) display |= kDisplayBits[p];
        }
    }
    pApp->WriteProfileInt(kPaletteSummary, kDisplay, display);
}

void CMainFrame::OnClose() {
    SavePlacementAndPalettes();
    CMDIFrameWnd::OnClose();
}

void CMainFrame::OnActivateApp(BOOL bActive, DWORD) {
    // A second report of the program going inactive, before it is active again, finds the bars
    // already hidden; starting the list afresh then would forget them, and the palettes would
    // stay hidden once the program is active again.
    if (!bActive && m_hiddenBars.IsEmpty()) {
        for (CControlBar* pBar : m_listControlBars) {
            if (!pBar->IsFloating()) continue;
            CFrameWnd* pFloating = pBar->GetDockingFrame();
            if (!IsWindowShown(pFloating)) continue;
            m_hiddenBars.AddTail(pBar);
            ShowControlBar(pBar, FALSE, FALSE);
        }
    } else if (bActive) {
        ShowBarsHiddenWhileInactive();
    }
    Default();
}

void CMainFrame::ShowBarsHiddenWhileInactive() {
    POSITION pos = m_hiddenBars.GetHeadPosition();
    while (pos != nullptr) ShowControlBar(static_cast<CControlBar*>(m_hiddenBars.GetNext(pos)), TRUE, FALSE);
    m_hiddenBars.RemoveAll();
}

void CMainFrame::OnWindowPosChanged(WINDOWPOS* lpwndpos) {
    Default();
    if (!(lpwndpos->flags & SWP_NOZORDER) || (lpwndpos->flags & SWP_SHOWWINDOW)) RaiseOwnedWindowsSoon();
    // Once the display has mapped the frame it raises it again if the focus is inside (it tells
    // the program nothing of it), so the frame restacks once more a moment later.
    if (lpwndpos->flags & SWP_SHOWWINDOW) SetTimer(kRaiseAfterMap, 100, nullptr);
}

void CMainFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CMDIFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState != WA_INACTIVE) RaiseOwnedWindowsSoon();
}

void CMainFrame::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CMDIFrameWnd::OnUpdateFrameTitle(bAddToTitle);
    FitPalettesToActiveWindow();
    RaiseOwnedWindowsSoon();
}

void CMainFrame::FitPalettesToActiveWindow() {
    // Only when another window became active: a palette the user shows or hides meanwhile stays so.
    CMDIChildWnd* pChild = m_hWndMDIClient != nullptr ? MDIGetActive() : nullptr;
    CView* pView = pChild != nullptr ? pChild->GetActiveView() : nullptr;
    // A window whose view is not made yet is judged once it has one.
    if (pChild != nullptr && pView == nullptr) return;
    const HWND hChild = pChild != nullptr ? pChild->m_hWnd : nullptr;
    if (hChild == m_hWndPalettesFitted) return;
    m_hWndPalettesFitted = hChild;
    // With no window left, no tool's prompt applies.
    if (pChild == nullptr) SetMessageText(AFX_IDS_IDLEMESSAGE);
    // The palettes act on drawings only: over a report or a symbol library, greyed, they would
    // only cover its controls. With no window open there is nothing for them to cover.
    if (pChild == nullptr || dynamic_cast<CKestraneView*>(pView) != nullptr) {
        ShowBarsHiddenForWindow();
        return;
    }
    if (!m_barsHiddenForWindow.IsEmpty() || !m_symbolPalettesHiddenForWindow.empty()) return;
    for (CControlBar* pBar : m_palettes) {
        if (pBar == nullptr || !pBar->IsFloating() || !IsWindowShown(pBar->GetDockingFrame())) continue;
        m_barsHiddenForWindow.AddTail(pBar);
        ShowControlBar(pBar, FALSE, FALSE);
    }
    // A symbol palette places symbols in drawings: it goes with the others.
    for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (::GetWindow(h, GW_OWNER) == m_hWnd && ::IsWindowVisible(h) &&
            dynamic_cast<CSymbolToolFrame*>(CWnd::FromHandlePermanent(h)) != nullptr) {
            m_symbolPalettesHiddenForWindow.push_back(h);
        }
    }
    for (HWND h : m_symbolPalettesHiddenForWindow) ::ShowWindow(h, SW_HIDE);
}

void CMainFrame::ShowBarsHiddenForWindow() {
    if (m_barsHiddenForWindow.IsEmpty() && m_symbolPalettesHiddenForWindow.empty()) return;
    POSITION pos = m_barsHiddenForWindow.GetHeadPosition();
    while (pos != nullptr) ShowControlBar(static_cast<CControlBar*>(m_barsHiddenForWindow.GetNext(pos)), TRUE, FALSE);
    m_barsHiddenForWindow.RemoveAll();
    // A symbol palette closed meanwhile (its library closed) is gone.
    for (HWND h : m_symbolPalettesHiddenForWindow) {
        if (dynamic_cast<CSymbolToolFrame*>(CWnd::FromHandlePermanent(h)) != nullptr) ::ShowWindow(h, SW_SHOWNA);
    }
    m_symbolPalettesHiddenForWindow.clear();
    // What the frame owns besides its palettes (a symbol palette, a dialog) and came up meanwhile
    // stays above the palettes that were only hidden, rather than under them: each goes to the
    // top again, the lowest first, keeping their order.
    std::vector<HWND> others;
    for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (::GetWindow(h, GW_OWNER) != m_hWnd || !::IsWindowVisible(h) ||
            (::GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) {
            continue;
        }
        const bool palette = std::any_of(m_palettes.begin(), m_palettes.end(), [h](CControlBar* pBar) {
            return pBar != nullptr && pBar->GetDockingFrame() != nullptr && pBar->GetDockingFrame()->m_hWnd == h;
        });
        if (!palette) others.push_back(h);
    }
    for (auto it = others.rbegin(); it != others.rend(); ++it) {
        ::SetWindowPos(*it, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
    RaiseOwnedWindowsSoon();
}

void CMainFrame::RaiseOwnedWindowsSoon() {
    // Not done now: the display raises the frame inside SetFocus, after the hook has run, and one
    // restack serves every reason that came up meanwhile. A timer, not a posted message: the
    // tools' drag loops take every message off the queue while the button is down and handle
    // only their own, so a posted restack was lost there, and while it counted as pending no
    // later one was asked for. A timer's message comes again until the timer is killed.
    if (m_hWnd == nullptr || m_raisePending) return;
    m_raisePending = SetTimer(kRaiseOwned, USER_TIMER_MINIMUM, nullptr) != 0;
}

void CMainFrame::RaiseOwnedWindowsNow() {
    if (!m_raisePending) return;
    // While a window of the program's own stands in the topmost band at the top (a menu, a tool
    // tip), the display does not restack what is raised below it: the timer tries again.
    if (OwnTopmostWindowFirst()) return;
    KillTimer(kRaiseOwned);
    m_raisePending = false;
    RaisePalettes();
}

bool CMainFrame::OwnTopmostWindowFirst() {
    HWND hFirst = ::GetWindow(::GetDesktopWindow(), GW_CHILD);
    while (hFirst != nullptr && !::IsWindowVisible(hFirst)) hFirst = ::GetWindow(hFirst, GW_HWNDNEXT);
    return hFirst != nullptr && (::GetWindowLongA(hFirst, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0 &&
           ::GetWindowThreadProcessId(hFirst, nullptr) == ::GetCurrentThreadId();
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kRaiseOwned) {
        RaiseOwnedWindowsNow();
        return;
    }
    if (nIDEvent != kRaiseAfterMap) {
        CMDIFrameWnd::OnTimer(nIDEvent);
        return;
    }
    KillTimer(kRaiseAfterMap);
    RaiseOwnedWindowsSoon();
}

void CMainFrame::RaisePalettes() {
    // The windows the frame owns (the floating palettes, the symbol palettes, the modeless
    // dialogs) belong above it, on screen as in the window order. Each is raised from the lowest
    // up, so that they keep their order among themselves; windows of the topmost band (tool tips)
    // stay where they are.
    std::vector<HWND> owned;
    for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (::GetWindow(h, GW_OWNER) == m_hWnd && ::IsWindowVisible(h) &&
            (::GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0) {
            owned.push_back(h);
        }
    }
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) RaiseOnScreen(*it);
}

void CMainFrame::RaiseOnScreen(HWND hWnd) {
    // Wine restacks a window on screen only when a change of the window order makes it the first
    // shown window; HWND_TOP changes nothing for a window that is first already, which happens
    // only to the single shown one (the others are raised from the lowest up). That one is hidden
    // and shown again, unless it holds the focus: the display raised it when it took the focus.
    // The topmost band is left alone: a passage through it can leave an owned window topmost.
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    HWND hFirst = ::GetWindow(::GetDesktopWindow(), GW_CHILD);
    while (hFirst != nullptr && !::IsWindowVisible(hFirst)) hFirst = ::GetWindow(hFirst, GW_HWNDNEXT);
    if (hFirst != hWnd) {
        ::SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, flags);
        return;
    }
    const HWND hFocus = ::GetFocus();
    if (hWnd == ::GetActiveWindow() || (hFocus != nullptr && ::GetAncestor(hFocus, GA_ROOT) == hWnd)) return;
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, flags | SWP_NOZORDER | SWP_HIDEWINDOW);
    ::SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, flags | SWP_SHOWWINDOW);
}

BOOL CMainFrame::OnQueryNewPalette() {
    SendMessageToDescendants(WM_QUERYNEWPALETTE, 0, 0, TRUE, TRUE);
    return static_cast<BOOL>(Default());
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    RECT r{0, 0, 354, 414};
    ::AdjustWindowRectEx(&r, static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)), TRUE,
                         static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)));
    lpMMI->ptMinTrackSize.x = r.right - r.left;
    lpMMI->ptMinTrackSize.y = r.bottom - r.top;
}

void CMainFrame::OnShowAllPalettes() {
    // What the user asks for now stands over what was hidden for the active window.
    m_barsHiddenForWindow.RemoveAll();
    bool allShown = true;
    for (CControlBar* pBar : m_palettes) {
        if (!IsWindowShown(pBar)) allShown = false;
    }
    for (int p = 0; p < palCount; ++p) {
        const auto palette = static_cast<Palette>(p);
        CControlBar* pBar = allShown ? GetPalette(palette) : MakePalette(palette);
        if (pBar != nullptr) ShowControlBar(pBar, allShown ? FALSE : TRUE, FALSE);
    }
}

void CMainFrame::OnUpdateShowAllPalettes(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CMainFrame::OnTogglePalette(UINT nID) {
    const int p = PaletteForCommand(nID);
    if (p < 0) return;
    CControlBar* pBar = GetPalette(static_cast<Palette>(p));
    if (POSITION pos = m_barsHiddenForWindow.Find(pBar)) m_barsHiddenForWindow.RemoveAt(pos);
    const bool shown = IsWindowShown(pBar);
    if (!shown) pBar = MakePalette(static_cast<Palette>(p));
    if (pBar != nullptr) ShowControlBar(pBar, shown ? FALSE : TRUE, FALSE);
}

void CMainFrame::OnUpdateTogglePalette(CCmdUI* pCmdUI) {
    const int p = PaletteForCommand(pCmdUI->m_nID);
    // "Accessory" has nothing to show; a palette not made yet is made when asked for.
    pCmdUI->Enable(p >= 0);
    pCmdUI->SetCheck(p >= 0 && IsWindowShown(GetPalette(static_cast<Palette>(p))) ? 1 : 0);
}

void CMainFrame::OnHideToolBar() { ShowControlBar(&m_wndToolBar, FALSE, FALSE); }

void CMainFrame::OnUpdateHideToolBar(CCmdUI* pCmdUI) {
    const bool shown = IsWindowShown(&m_wndToolBar);
    pCmdUI->SetCheck(shown ? 0 : 1);
    pCmdUI->Enable(shown);
}

void CMainFrame::OnShowToolBar() { ShowControlBar(&m_wndToolBar, TRUE, FALSE); }

void CMainFrame::OnUpdateShowToolBar(CCmdUI* pCmdUI) {
    const bool shown = IsWindowShown(&m_wndToolBar);
    pCmdUI->SetCheck(shown ? 1 : 0);
    pCmdUI->Enable(!shown);
}

void CMainFrame::OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

void CMainFrame::OnUpdateDrawingReadout(CCmdUI* pCmdUI) {
    // Reached only when no drawing's view answers: the read-outs of the drawing that was active
    // last would be taken for the present one's. The coordinate fields and their labels go as
    // they do for a drawing with nothing selected (the view shows them again); enabling is the
    // view's.
    pCmdUI->SetText("");
    const UINT id = pCmdUI->m_nID;
    if (id >= IDC_COORD_LABEL_FIRST && id < IDC_COORD_DATUM_X && pCmdUI->m_pOther != nullptr) {
        pCmdUI->m_pOther->ShowWindow(SW_HIDE);
    }
}

void CMainFrame::RefreshModelessDialogs() {
    CKestraneApp* pApp = GetKestraneApp();
    if (pApp != nullptr && !pApp->AnyDocumentOpen()) {
        for (CDialog* pDlg : {m_pFindReplaceDlg, static_cast<CDialog*>(&m_layerSetupDlg)}) {
            if (pDlg != nullptr && pDlg->m_hWnd != nullptr) pDlg->DestroyWindow();
        }
    }
    if (IsWindowShown(&m_layerSetupDlg)) {
        bool found = false;
        for (HWND hChild = ::GetWindow(m_hWndMDIClient, GW_CHILD); hChild != nullptr;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
            auto* pChild = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(hChild));
            if (pChild != nullptr && dynamic_cast<CKestraneView*>(pChild->GetActiveView()) != nullptr) found = true;
        }
        // Without a drawing window the dialog goes.
        if (found) {
            m_layerSetupDlg.RefreshIfInactive();
        } else {
            m_layerSetupDlg.DestroyWindow();
        }
    }
}

void CMainFrame::OnLayerSetup() {
    if (m_layerSetupDlg.m_hWnd == nullptr && !m_layerSetupDlg.Create(this)) return;
    m_layerSetupDlg.AttachToActiveDocument();
    m_layerSetupDlg.ShowWindow(SW_SHOW);
    m_layerSetupDlg.BringWindowToTop();
}

void CMainFrame::FocusResizePalette() {
    CControlBar* pBar = GetPalette(palResize);
    if (IsWindowShown(pBar)) pBar->SetFocus();
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg) {
    if (m_wndToolTip.m_hWnd != nullptr) m_wndToolTip.RelayEvent(pMsg);
    // A field with the focus keeps the keys it edits with (a palette's field is reached from here
    // through its floating frame's owner): no accelerator of the drawing may take them.
    if (IsFieldKey(*pMsg)) return FALSE;
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

void CMainFrame::OnToolTipCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* pDraw = reinterpret_cast<NMTTCUSTOMDRAW*>(pNMHDR);
    pDraw->uDrawFlags = (pDraw->uDrawFlags & ~static_cast<UINT>(DT_SINGLELINE)) | DT_EXPANDTABS;
    *pResult = CDRF_DODEFAULT;
}

BOOL CMainFrame::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
    UINT_PTR nID = pNMHDR->idFrom;
    const bool wide = pNMHDR->code == TTN_NEEDTEXTW;
    const UINT flags = wide ? reinterpret_cast<NMTTDISPINFOW*>(pNMHDR)->uFlags
                            : reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->uFlags;
    if (flags & TTF_IDISHWND) nID = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(nID)));
    if (nID == 0) return FALSE;
    // The whole entry: a status prompt and a short name show on two lines.
    CString text;
    if (!text.LoadString(static_cast<UINT>(nID)) || text.IsEmpty()) return FALSE;
    lstrcpynA(g_toolTipTextA, text.GetString(), static_cast<int>(std::size(g_toolTipTextA)));
    if (wide) {
        const int n = ::MultiByteToWideChar(CP_THREAD_ACP, 0, g_toolTipTextA, -1, g_toolTipTextW,
                                            static_cast<int>(std::size(g_toolTipTextW)));
        g_toolTipTextW[n > 0 ? n - 1 : 0] = L'\0';
        reinterpret_cast<NMTTDISPINFOW*>(pNMHDR)->lpszText = g_toolTipTextW;
    } else {
        reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->lpszText = g_toolTipTextA;
    }
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE);
    *pResult = 0;
    return TRUE;
}

void CMainFrame::OnInitMenu(CMenu* pMenu) {
    // The menu's loop relays no mouse moves to the tips: a tip shown now would stay over the menu.
    if (m_wndToolTip.m_hWnd != nullptr) m_wndToolTip.Pop();
    // The click that opens the menu may have brought the frame up: the palettes follow before the
    // menu stands above them all, which would keep them from coming up until it closes.
    RaiseOwnedWindowsNow();
    CMDIFrameWnd::OnInitMenu(pMenu);
    if (pMenu != nullptr) PrepareDrawingMenu(pMenu);
}

void CMainFrame::PrepareDrawingMenu(CMenu* pMenuBar) {
    CKestraneDoc* pDoc = GetActiveKestraneDoc();
    if (pDoc == nullptr) return;
    // A maximised drawing window puts its system menu first, so the File menu is found by its
    // New Drawing item rather than by position.
    const int count = pMenuBar->GetMenuItemCount();
    int file = -1;
    for (int i = 0; i < count && file < 0; ++i) {
        const HMENU hPopup = ::GetSubMenu(pMenuBar->m_hMenu, i);
        if (hPopup != nullptr && ::GetMenuItemID(hPopup, 0) == ID_FILE_NEW_DRAWING) file = i;
    }
    if (file < 0) return;
    if (file + kPreferenceMenuOffset < count) {
        if (CMenu* pPreference = pMenuBar->GetSubMenu(file + kPreferenceMenuOffset)) {
            // Each menu's last pop-up belongs to the menu bar that holds it: it is let go, not
            // destroyed, before the menu is built again.
            const CFillItemsView fills = pDoc->GetFillItems();
            const CPackedItem* items = fills.GetData();
            const int itemCount = fills.GetCount();
            m_colorMenu.Detach();
            if (m_colorMenu.Create(&pDoc->GetPalette(), IDS_COLORS_TITLE, ID_EDIT_COLOR_FIRST))
                InstallAttributePopup(pPreference, kColorsPosition, m_colorMenu, IDS_EDIT_COLORS);
            m_patternMenus[0].Detach();
            if (m_patternMenus[0].Create(items, itemCount, IDS_PATTERNS_TITLE, ID_EDIT_PATTERN_FIRST))
                InstallAttributePopup(pPreference, kEditPatternPosition, m_patternMenus[0], IDS_EDIT_PATTERN);
            m_patternMenus[1].Detach();
            if (m_patternMenus[1].Create(items, itemCount, IDS_PATTERNS_TITLE, ID_DUPLICATE_PATTERN_FIRST))
                InstallAttributePopup(pPreference, kDuplicatePatternPosition, m_patternMenus[1], IDS_DUPLICATE_PATTERN);
            // The solid style has nothing to edit.
            m_lineStyleMenu.Detach();
            if (m_lineStyleMenu.Create(pDoc->GetDashTable(), ID_EDIT_LINE_STYLE_FIRST, false))
                InstallAttributePopup(pPreference, kEditLineStylePosition, m_lineStyleMenu, IDS_EDIT_LINE_STYLE);
        }
    }
    if (file + kLayoutMenuOffset >= count) return;
    CMenu* pLayout = pMenuBar->GetSubMenu(file + kLayoutMenuOffset);
    if (pLayout == nullptr) return;
    CStringArray gridNames;
    pDoc->GetGridStepNames(gridNames);
    ReplaceByNamedPopup(pLayout, kGridStepPosition, IDS_GRID_NONE, ID_GRID_NONE, gridNames, IDS_SET_GRID);
    CStringArray snapNames;
    pDoc->GetUnitsSettings().GetAngleSnapNames(snapNames);
    ReplaceByNamedPopup(pLayout, kAngleSnapPosition, IDS_ANGLE_SNAP_NONE, ID_ANGLE_SNAP_NONE, snapNames,
                        IDS_SET_ANGLE_SNAP);
    if (file + kDataMenuOffset >= count) return;
    CMenu* pData = pMenuBar->GetSubMenu(file + kDataMenuOffset);
    if (pData == nullptr || pData->GetMenuItemCount() <= static_cast<int>(kBreakLinkPosition)) return;
    CStringArray reportNames;
    for (int i = 0; i < pDoc->GetReports().GetCount(); ++i) reportNames.Add(pDoc->GetReports().GetAt(i)->m_strName);
    ReplaceByListPopup(pData, kPrintReportPosition, ID_REPORT_PRINT_FIRST, reportNames, IDS_PRINT_REPORT_MENU);
    ReplaceByListPopup(pData, kUpdateLinkPosition, ID_REPORT_UPDATE_LINK_FIRST, reportNames, IDS_UPDATE_LINK_MENU);
    ReplaceByListPopup(pData, kBreakLinkPosition, ID_REPORT_BREAK_LINK_FIRST, reportNames, IDS_BREAK_LINK_MENU);
}

CKestraneView* CMainFrame::GetActiveDrawingView() {
    if (m_hWnd == nullptr || m_hWndMDIClient == nullptr) return nullptr;
    CMDIChildWnd* child = MDIGetActive();
    return child != nullptr ? dynamic_cast<CKestraneView*>(child->GetActiveView()) : nullptr;
}

IFindReplaceView* CMainFrame::GetActiveFindView() {
    CKestraneView* view = GetActiveDrawingView();
    return view != nullptr ? &view->GetFindTarget() : nullptr;
}

void CMainFrame::GetMessageString(UINT nID, CString& rMessage) const {
    // A library's File commands speak of the library, not of a drawing.
    CMDIChildWnd* child = m_hWndMDIClient != nullptr ? const_cast<CMainFrame*>(this)->MDIGetActive() : nullptr;
    if (child != nullptr && dynamic_cast<CSymbolLibraryDoc*>(child->GetActiveDocument()) != nullptr) {
        if (const UINT libraryPrompt = CSymbolLibraryDoc::GetCommandPromptId(nID)) nID = libraryPrompt;
    }
    if (nID == AFX_IDS_IDLEMESSAGE) {
        const CKestraneView* view = const_cast<CMainFrame*>(this)->GetActiveDrawingView();
        if (view != nullptr && view->GetStatusPrompt() != 0) {
            CMDIFrameWnd::GetMessageString(static_cast<UINT>(view->GetStatusPrompt()), rMessage);
            // A blank prompt (the one of the drawing tools) says nothing: the idle text stays.
            CString words = rMessage;
            words.Trim();
            if (!words.IsEmpty()) return;
        }
    }
    CMDIFrameWnd::GetMessageString(nID, rMessage);
}

void CMainFrame::OnFindReplace() { m_findReplaceDlg.ShowOrCreate(this); }

void CMainFrame::OnUpdateFindReplace(CCmdUI* pCmdUI) { pCmdUI->Enable(GetActiveFindView() != nullptr); }

void CMainFrame::OnWindowMore() {
    CMoreWindowsDlg dlg(m_hWndMDIClient, this);
    dlg.DoModal();
}
