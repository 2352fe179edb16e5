/*
 * Builds the floating coordinate bar from its dialog template and keeps one fold flag in step with
 * two button positions, the bar's height and the visibility of the Position controls. Create
 * starts from the template's unfolded layout and ends by folding it, so ToggleLayout can work by
 * relative moves alone. A caption click arrives as a registered message, flips the mini frame and
 * the bar together, then lays the frame out again. Enter is caught ahead of the normal dialog
 * handling and sent on as the Apply command.
 */
#include "ui/ResizePalette.h"

#include "ui/CustomMiniDockFrameWnd.h"
#include "ui/RegisteredMessages.h"

#include "resources/resource.h"

#include <afxcmn.h>

#include <iterator>
#include <tuple>

namespace {
// The palettes' bar style: no side of its own (the bar only floats).
constexpr UINT kBarStyle = 3;
// The controls of the Position section.
constexpr UINT kPositionControls[] = {IDC_POSITION_LABEL, IDC_POSITION_X_LABEL, IDC_POSITION_Y_LABEL,
                                      IDC_COORD_DATUM_X, IDC_COORD_DATUM_Y};
constexpr UINT kToolTipControls[] = {IDC_COORD_ABS, IDC_COORD_REL, IDC_COORD_SELECT_PT, IDC_COORD_APPLY};
}  // namespace

BEGIN_MESSAGE_MAP(CResizePalette, CDialogBar)
    ON_REGISTERED_MESSAGE(UM_MAXIMIZE_CLICK, &CResizePalette::OnMaximizeClick)
END_MESSAGE_MAP()

BOOL CResizePalette::Create(CFrameWnd* pFrame, CToolTipCtrl* pToolTip) {
    if (!CDialogBar::Create(pFrame, IDD_RESIZE_PALETTE, kBarStyle, IDW_RESIZE_PALETTE)) return FALSE;
    // The order here decides which array slot gets which control; the assertion below checks only
    // the number of entries.
    constexpr int kFieldIds[] = {IDC_COORD_FIELD_FIRST,     IDC_COORD_FIELD_FIRST + 1, IDC_COORD_FIELD_FIRST + 2,
                                 IDC_COORD_FIELD_FIRST + 3, IDC_COORD_FIELD_FIRST + 4, IDC_COORD_FIELD_FIRST + 5,
                                 IDC_COORD_DATUM_X,         IDC_COORD_DATUM_Y};
    static_assert(std::size(kFieldIds) == std::tuple_size_v<decltype(m_fields)>);
    for (size_t k = 0; k < m_fields.size(); ++k) {
        if (!m_fields[k].SubclassDlgItem(static_cast<UINT>(kFieldIds[k]), this)) return FALSE;
    }
    // AddTool sends a message to the tooltip window, so a control object without a window is
    // passed over.
    if (pToolTip != nullptr && pToolTip->m_hWnd != nullptr) {
        for (UINT nID : kToolTipControls) {
            if (CWnd* pControl = GetDlgItem(static_cast<int>(nID))) pToolTip->AddTool(pControl);
        }
    }
    ShowWindow(SW_HIDE);
    SetBorders(1, 1, 1, 1);
    EnableDocking(0);
    // The flag starts at 1 to match the template, so this first call folds: both buttons rise 50
    // pixels, the default height drops by 50 and the flag becomes 0. It needs the controls and
    // m_sizeDefault that CDialogBar::Create sets up.
    ToggleLayout();
    return TRUE;
}

void CResizePalette::ToggleLayout() {
    // Taken from the old state, so it must stay ahead of the flip below: unfolded gives -50,
    // folded gives +50.
    const int offset = m_bExpanded ? -kFoldOffset : kFoldOffset;
    m_bExpanded = m_bExpanded ? 0 : 1;
    for (UINT nID : {UINT{IDC_COORD_SELECT_PT}, UINT{IDC_COORD_APPLY}}) {
        CWnd* pButton = GetDlgItem(static_cast<int>(nID));
        if (pButton == nullptr) continue;
        CRect rect;
        pButton->GetWindowRect(&rect);
        // SetWindowPos places a child in its parent's client coordinates, while GetWindowRect
        // answers in screen coordinates.
        ScreenToClient(&rect);
        pButton->SetWindowPos(nullptr, rect.left, rect.top + offset, 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_sizeDefault.cy += offset;
    for (UINT nID : kPositionControls) {
        if (CWnd* pControl = GetDlgItem(static_cast<int>(nID))) pControl->ShowWindow(m_bExpanded ? SW_SHOW : SW_HIDE);
    }
}

LRESULT CResizePalette::OnMaximizeClick(WPARAM, LPARAM) {
    CFrameWnd* pFrame = GetParentFrame();
    // The cast gives null while the bar's parent is some other frame; then only the bar's own
    // layout changes.
    if (auto* pMiniFrame = dynamic_cast<CCustomMiniDockFrameWnd*>(pFrame)) pMiniFrame->ToggleExpanded();
    ToggleLayout();
    if (pFrame != nullptr) pFrame->RecalcLayout();
    return 0;
}

BOOL CResizePalette::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        CWnd* pApply = GetDlgItem(IDC_COORD_APPLY);
        if (pApply != nullptr && pApply->IsWindowEnabled()) {
            HWND hPrevious = ::GetFocus();
            // Apply holding the focus also serves as a marker: if it still has it after the
            // command, no handler moved the focus elsewhere.
            pApply->SetFocus();
            SendMessage(WM_COMMAND, MAKEWPARAM(IDC_COORD_APPLY, BN_CLICKED), reinterpret_cast<LPARAM>(pApply->m_hWnd));
            // Let the idle updates refill the fields from the changed object before the focus returns.
            if (CWinApp* pApp = AfxGetApp()) {
                // OnIdle returns zero once no idle work is left; the rising count lets it reach
                // its later stages.
                for (LONG count = 0; pApp->OnIdle(count); ++count) {
                }
            }
            // A refusal puts the focus on the field it names; otherwise it goes back where it was.
            if (hPrevious != nullptr && ::IsWindow(hPrevious) && ::GetFocus() == pApply->m_hWnd) ::SetFocus(hPrevious);
            // The key is used up here. With Apply disabled or absent it goes to the base class
            // instead.
            return TRUE;
        }
    }
    return CDialogBar::PreTranslateMessage(pMsg);
}
