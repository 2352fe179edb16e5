/*
 * Keeps a list of panes (ID, style, text width, text) and mirrors it into the common status-bar
 * control. SetIndicators builds the list, and UpdateParts turns it into part edges and texts
 * whenever panes, styles or the bar's size change. During command updating, OnUpdateCmdUI offers
 * each non-separator pane to the target's handlers, whose answers return through CStatusCmdUI as
 * style and text changes. The list is the authority: a disabled pane shows blank while its text
 * stays stored.
 */
#include <afxwin.h>

#include "CCmdUI.h"
#include "CStatusBar.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETTEXT, &CStatusBar::OnSetText)
END_MESSAGE_MAP()

namespace {
// A pane as an update-handler target: disabled panes show no text.
class CStatusCmdUI : public CCmdUI {
public:
    // The style is set only when it differs, since SetPaneStyle lays out the whole bar and resends
    // every text.
    void Enable(BOOL bOn) override {
        m_bEnableChanged = TRUE;
        CStatusBar* pBar = static_cast<CStatusBar*>(m_pOther);
        UINT nStyle = pBar->GetPaneStyle(static_cast<int>(m_nIndex));
        UINT nNew = bOn ? (nStyle & ~SBPS_DISABLED) : (nStyle | SBPS_DISABLED);
        if (nNew != nStyle) pBar->SetPaneStyle(static_cast<int>(m_nIndex), nNew);
    }
    // A checked pane is drawn raised; any nonzero nCheck counts as checked.
    void SetCheck(int nCheck) override {
        CStatusBar* pBar = static_cast<CStatusBar*>(m_pOther);
        UINT nStyle = pBar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_POPOUT;
        if (nCheck != 0) nStyle |= SBPS_POPOUT;
        pBar->SetPaneStyle(static_cast<int>(m_nIndex), nStyle);
    }
    void SetText(LPCSTR lpszText) override {
        static_cast<CStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), lpszText);
    }
};
}  // namespace

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    m_dwStyle = dwStyle & CBRS_ALL;
    // The CBRS_ bits stay in m_dwStyle and are kept from the control. The CCS_ styles stop the
    // control from sizing or placing itself, which would compete with the frame's layout.
    DWORD ctrlStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;
    RECT rect = {0, 0, 0, 0};
    if (!CWnd::CreateEx(0, STATUSCLASSNAMEA, nullptr, ctrlStyle, rect, pParentWnd, nID)) return FALSE;
    // Only a frame window becomes the dock site; under another parent the bar is not registered
    // for layout.
    if (pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        m_pDockSite = static_cast<CFrameWnd*>(pParentWnd);
        m_pDockSite->AddControlBar(this);
    }
    // Must be the font SetIndicators and CalcFixedLayout measure with, or texts would not fit
    // their panes.
    SetFont(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    return TRUE;
}

// Replaces all panes. An ID without a string still gets its pane, with empty text, and makes the
// result FALSE.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    m_panes.clear();
    HDC hDC = ::GetDC(m_hWnd);
    HGDIOBJ oldFont = ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    BOOL bResult = TRUE;
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane{lpIDArray[i], SBPS_NORMAL, 0, CString()};
        if (pane.nID == ID_SEPARATOR) {
            // A separator takes the leftover width, so its own width of 1 plays no part in the
            // layout.
            pane.nStyle = SBPS_STRETCH | SBPS_NOBORDERS;
            pane.cxText = 1;
        } else {
            if (!pane.strText.LoadString(pane.nID)) bResult = FALSE;
            SIZE size{};
            ::GetTextExtentPoint32A(hDC, pane.strText.GetString(), pane.strText.GetLength(), &size);
            pane.cxText = size.cx;
        }
        m_panes.push_back(pane);
    }
    ::SelectObject(hDC, oldFont);
    ::ReleaseDC(m_hWnd, hDC);
    m_nCount = nIDCount;
    UpdateParts();
    return bResult;
}

// Converts pane widths into the right edges SB_SETPARTS expects. In a client area 300 wide, a
// stretching pane followed by texts of 40 and 50 gives fixed = 48 + 58 = 106 and stretch = 194, so
// the edges are 194, 242 and -1.
void CStatusBar::UpdateParts() {
    if (m_hWnd == nullptr || m_panes.empty()) return;
    RECT client;
    GetClientRect(&client);
    std::vector<int> rights(m_panes.size());
    int fixed = 0;
    const int padding = 8;
    for (const Pane& pane : m_panes) {
        if (!(pane.nStyle & SBPS_STRETCH)) fixed += pane.cxText + padding;
    }
    int stretch = client.right - fixed;
    int x = 0;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        // When the fixed panes need more than the client width, stretch is negative and counts as
        // 0, so edges never run backwards.
        x += (m_panes[i].nStyle & SBPS_STRETCH) ? (stretch > 0 ? stretch : 0) : m_panes[i].cxText + padding;
        rights[i] = x;
    }
    rights.back() = -1;  // the last pane runs to the edge
    SendMessage(SB_SETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data()));
    for (size_t i = 0; i < m_panes.size(); ++i) {
        // No-borders wins over pop-out when a pane has both styles.
        UINT type = (m_panes[i].nStyle & SBPS_NOBORDERS) ? SBT_NOBORDERS : (m_panes[i].nStyle & SBPS_POPOUT) ? SBT_POPOUT : 0;
        LPCSTR text = (m_panes[i].nStyle & SBPS_DISABLED) ? "" : m_panes[i].strText.GetString();
        // The low byte of the parameter is the part index and the drawing type sits above it, so
        // the two can be combined with OR.
        CWnd::DefWindowProc(SB_SETTEXTA, i | type, reinterpret_cast<LPARAM>(text));
    }
}

// Returns the first match, so for a repeated ID such as ID_SEPARATOR it finds the leftmost pane;
// -1 means none.
int CStatusBar::CommandToIndex(UINT nIDFind) const {
    for (size_t i = 0; i < m_panes.size(); ++i) {
        if (m_panes[i].nID == nIDFind) return static_cast<int>(i);
    }
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const {
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_panes.size()) return 0;
    return m_panes[static_cast<size_t>(nIndex)].nID;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const { SendMessage(SB_GETRECT, nIndex, reinterpret_cast<LPARAM>(lpRect)); }

// Reads the stored text, so a disabled pane still returns what it will show once enabled.
CString CStatusBar::GetPaneText(int nIndex) const {
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_panes.size()) return CString();
    return m_panes[static_cast<size_t>(nIndex)].strText;
}

// Null counts as empty text. Unchanged text returns TRUE without touching the control, which
// avoids needless repainting. With bUpdate FALSE the text is only stored, and the next UpdateParts
// shows it.
BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate) {
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_panes.size()) return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    if (pane.strText.Compare(lpszNewText ? lpszNewText : "") == 0) return TRUE;
    pane.strText = lpszNewText ? lpszNewText : "";
    if (bUpdate) {
        UINT type = (pane.nStyle & SBPS_NOBORDERS) ? SBT_NOBORDERS : (pane.nStyle & SBPS_POPOUT) ? SBT_POPOUT : 0;
        LPCSTR text = (pane.nStyle & SBPS_DISABLED) ? "" : pane.strText.GetString();
        CWnd::DefWindowProc(SB_SETTEXTA, static_cast<WPARAM>(nIndex) | type, reinterpret_cast<LPARAM>(text));
    }
    return TRUE;
}

// nIndex must name an existing pane. cxWidth is the text width without the padding UpdateParts
// adds.
void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
    const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxText;
}

// The pane keeps its text; the new width moves the edges of the panes after it.
void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_panes.size()) return;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    pane.nID = nID;
    pane.nStyle = nStyle;
    pane.cxText = cxWidth;
    UpdateParts();
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_panes.size()) return;
    m_panes[static_cast<size_t>(nIndex)].nStyle = nStyle;
    UpdateParts();
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    HDC hDC = ::GetDC(m_hWnd);
    HGDIOBJ oldFont = ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm{};
    ::GetTextMetricsA(hDC, &tm);
    ::SelectObject(hDC, oldFont);
    ::ReleaseDC(m_hWnd, hDC);
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    // With a tmHeight of 13, internal leading of 2 and a border of 1, the height is 13 - 2 + 2 + 6
    // = 19.
    size.cy = tm.tmHeight - tm.tmInternalLeading + 2 * ::GetSystemMetrics(SM_CYBORDER) + 6;
    return size;
}

// The stretching width depends on the client width, so the edges are worked out again at each size
// change.
void CStatusBar::OnSize(UINT nType, int cx, int cy) {
    CControlBar::OnSize(nType, cx, cy);
    UpdateParts();
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam) {
    // The window text is the first pane's (the frame's prompts arrive this way).
    if (m_panes.empty()) return Default();
    SetPaneText(0, reinterpret_cast<LPCSTR>(lParam));
    return TRUE;
}

// DoUpdate sends each pane's ID to pTarget, and m_nIndex tells CStatusCmdUI which pane the answer
// is for.
void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_panes.size());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = m_panes[state.m_nIndex].nID;
        // Separators have no command to ask about; skipping them also leaves a prompt shown in a
        // leading separator alone.
        if (state.m_nID == ID_SEPARATOR) continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    // Controls placed on the bar as child windows are updated after the panes.
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}
