/*
 * Attaches member window objects to the controls of a dialog template, then reacts to two events.
 * A caption-button message folds or unfolds one row, moving the rows below it and changing the
 * bar's stored height before the frame lays itself out again. Enter in a child control becomes an
 * IDOK command, whose handler finds the edited field through the keyboard focus, converts its text
 * to a byte and passes that to the view. Both paths need Create to have succeeded, and the opacity
 * path also needs a view set beforehand.
 */
#include "ui/AttribPalette.h"

#include "ui/CustomMiniDockFrameWnd.h"
#include "ui/OpacityClient.h"
#include "ui/RegisteredMessages.h"

#include "document/Prompts.h"

#include "resources/resource.h"

#include <afxcmn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
// The palettes' bar style: no side of its own (the bar only floats).
constexpr UINT kBarStyle = 3;
// The separators' height in pixels.
constexpr int kSeparatorHeight = 12;
// The parallel-line row, which folds away.
constexpr UINT kParallelRow[] = {IDC_PARALLEL_SETTINGS, ID_PARALLEL_COLOR_POPUP, ID_PARALLEL_PATTERN_POPUP,
                                 ID_PARALLEL_OPACITY,   IDC_PARALLEL_OPACITY_FIELD, IDC_PARALLEL_PERCENT};
// What moves up when it folds: the pen row, the line controls and the separators below the fill row.
constexpr UINT kMovingControls[] = {IDC_ATTRIB_SEP_PARALLEL, IDC_PEN_SETTINGS,    ID_PEN_COLOR_POPUP,
                                    ID_PEN_PATTERN_POPUP,    ID_PEN_OPACITY,      IDC_PEN_OPACITY_FIELD, IDC_PEN_PERCENT,
                                    IDC_ATTRIB_SEP_PEN,      ID_LINE_WIDTH_POPUP, ID_LINE_STYLE_POPUP,
                                    ID_ENDMARKS_POPUP};
// The row icons and the number fields themselves are left out, so they get no tooltip.
constexpr UINT kToolTipControls[] = {ID_FILL_COLOR_POPUP,     ID_FILL_PATTERN_POPUP,     ID_FILL_OPACITY,
                                     ID_PARALLEL_COLOR_POPUP, ID_PARALLEL_PATTERN_POPUP, ID_PARALLEL_OPACITY,
                                     ID_PEN_COLOR_POPUP,      ID_PEN_PATTERN_POPUP,      ID_PEN_OPACITY,
                                     ID_LINE_STYLE_POPUP,     ID_LINE_WIDTH_POPUP,       ID_ENDMARKS_POPUP};
}  // namespace

BEGIN_MESSAGE_MAP(CAttribPalette, CDialogBar)
    ON_COMMAND(IDOK, &CAttribPalette::OnOK)
    ON_REGISTERED_MESSAGE(UM_MAXIMIZE_CLICK, &CAttribPalette::OnMaximizeClick)
END_MESSAGE_MAP()

CAttribPalette::CAttribPalette()
    : m_fillSettings(IDB_ATTRIB_FILL, IDB_ATTRIB_FILL, IDB_ATTRIB_FILL_MASK, 0),
      m_parallelSettings(IDB_ATTRIB_PARALLEL, IDB_ATTRIB_PARALLEL, IDB_ATTRIB_PARALLEL_MASK, 0),
      m_penSettings(IDB_ATTRIB_PEN, IDB_ATTRIB_PEN, IDB_ATTRIB_PEN_COLOR_MASK, IDB_ATTRIB_PEN_PATTERN_MASK),
      m_fillOpacity(&m_fillField),
      m_parallelOpacity(&m_parallelField),
      m_penOpacity(&m_penField),
      m_lineStyle(-1) {}

// The dialog template has to be instantiated first, because SubclassDlgItem can attach only to a
// control that already exists. A FALSE part way through leaves the earlier controls subclassed.
BOOL CAttribPalette::Create(CFrameWnd* pFrame, CToolTipCtrl* pToolTip) {
    if (!CDialogBar::Create(pFrame, IDD_ATTRIB_PALETTE, kBarStyle, IDW_ATTRIB_PALETTE)) return FALSE;
    const struct {
        CWnd* pWnd;
        UINT nID;
    } controls[] = {
        {&m_fillSettings, IDC_FILL_SETTINGS},     {&m_parallelSettings, IDC_PARALLEL_SETTINGS},
        {&m_penSettings, IDC_PEN_SETTINGS},       {&m_fillOpacity, ID_FILL_OPACITY},
        {&m_parallelOpacity, ID_PARALLEL_OPACITY}, {&m_penOpacity, ID_PEN_OPACITY},
        {&m_lineWidth, ID_LINE_WIDTH_POPUP},      {&m_lineStyle, ID_LINE_STYLE_POPUP},
        {&m_endmarks, ID_ENDMARKS_POPUP},         {&m_fillField, IDC_FILL_OPACITY_FIELD},
        {&m_parallelField, IDC_PARALLEL_OPACITY_FIELD}, {&m_penField, IDC_PEN_OPACITY_FIELD},
        {&m_fillSep, IDC_ATTRIB_SEP_FILL},        {&m_parallelSep, IDC_ATTRIB_SEP_PARALLEL},
        {&m_penSep, IDC_ATTRIB_SEP_PEN},
    };
    for (const auto& control : controls) {
        if (!control.pWnd->SubclassDlgItem(control.nID, this)) return FALSE;
    }
    // Opacities are whole percentages from 0.
    for (CNumberEdit* pField : {&m_fillField, &m_parallelField, &m_penField}) pField->SetWholeNumbers(false);
    // The separators share the first one's width and a fixed height.
    CRect sepRect;
    // Measured before the loop resizes anything; the screen coordinates do no harm since only the
    // width is used.
    m_fillSep.GetWindowRect(&sepRect);
    for (CSepWnd* pSep : {&m_fillSep, &m_parallelSep, &m_penSep}) {
        pSep->SetWindowPos(nullptr, 0, 0, sepRect.Width(), kSeparatorHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // AddTool without a text registers the tool for a text callback, so the tip's wording is
    // requested when it is about to show. Controls that the template lacks are skipped.
    if (pToolTip != nullptr && pToolTip->m_hWnd != nullptr) {
        for (UINT nID : kToolTipControls) {
            if (CWnd* pControl = GetDlgItem(static_cast<int>(nID))) pToolTip->AddTool(pControl);
        }
    }
    SetBorders(1, 1, 1, 1);
    // No alignment flag means no frame side accepts the bar, though it can still be floated.
    EnableDocking(0);
    return TRUE;
}

// Works by relative moves, so two calls cancel out exactly: folding adds -21 to each moved control
// and to the bar's height, unfolding adds +21.
void CAttribPalette::ToggleLayout() {
    // Has to be read before the flag flips on the next line, since the direction depends on the
    // state being left.
    const int offset = m_bExpanded ? -kFoldOffset : kFoldOffset;
    m_bExpanded = m_bExpanded ? 0 : 1;
    for (UINT nID : kParallelRow) {
        if (CWnd* pControl = GetDlgItem(static_cast<int>(nID))) pControl->ShowWindow(m_bExpanded ? SW_SHOW : SW_HIDE);
    }
    for (UINT nID : kMovingControls) {
        CWnd* pControl = GetDlgItem(static_cast<int>(nID));
        if (pControl == nullptr) continue;
        CRect rect;
        pControl->GetWindowRect(&rect);
        // GetWindowRect gives screen coordinates, while SetWindowPos places a child relative to
        // its parent's client area.
        ScreenToClient(&rect);
        pControl->SetWindowPos(nullptr, rect.left, rect.top + offset, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // CDialogBar reports m_sizeDefault as its fixed size, so the frame's next layout picks up the
    // new height from here.
    m_sizeDefault.cy += offset;
}

// The layout is recalculated last, once both the floating frame's state and the bar's height have
// changed. The cast gives null when the parent is missing or of another frame class; the bar then
// still folds, without the frame being told.
LRESULT CAttribPalette::OnMaximizeClick(WPARAM, LPARAM) {
    CFrameWnd* pFrame = GetParentFrame();
    if (auto* pMiniFrame = dynamic_cast<CCustomMiniDockFrameWnd*>(pFrame)) pMiniFrame->ToggleExpanded();
    ToggleLayout();
    if (pFrame != nullptr) pFrame->RecalcLayout();
    return 0;
}

// Applies to direct children of the bar only. The command is sent synchronously and TRUE is
// returned whether or not OnOK applied anything, so the control itself never receives this Enter.
BOOL CAttribPalette::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && ::GetParent(pMsg->hwnd) == m_hWnd) {
        SendMessage(WM_COMMAND, IDOK);
        return TRUE;
    }
    return CDialogBar::PreTranslateMessage(pMsg);
}

// Truncates rather than rounds: "50" gives 127.5 and so 127, "30" gives 76.5 and so 76. A negative
// such as "-20" becomes -51 and is raised to 0, while "150" becomes 382 and is lowered to 255. On
// false, opacity is left untouched.
bool CAttribPalette::OpacityFromText(const char* text, int& opacity) {
    double percent = 0.0;
    if (!ReadNumber(text, percent) || percent != std::trunc(percent)) return false;
    // A long run of digits saturates; anything past 100 percent is opaque.
    const double value = std::trunc(std::clamp(percent, -1000.0, 1000.0) * 255.0 / 100.0);
    opacity = static_cast<int>(std::clamp(value, 0.0, 255.0));
    return true;
}

// Returns silently without a view, without a focus, or when the focus is outside the three opacity
// fields; matching the parent as well as the ID keeps out a control elsewhere that happens to
// share the number.
void CAttribPalette::OnOK() {
    if (m_pView == nullptr) return;
    const HWND hFocus = ::GetFocus();
    if (hFocus == nullptr) return;
    const UINT nID = static_cast<UINT>(::GetDlgCtrlID(hFocus));
    if (::GetParent(hFocus) != m_hWnd ||
        (nID != IDC_FILL_OPACITY_FIELD && nID != IDC_PARALLEL_OPACITY_FIELD && nID != IDC_PEN_OPACITY_FIELD)) {
        return;
    }
    CWnd* pField = CWnd::FromHandle(hFocus);
    CString text;
    pField->GetWindowText(text);
    int read = 0;
    if (!OpacityFromText(text.GetString(), read)) {
        // Nothing is applied: the user reads why and corrects the text, selected in its field.
        CPrompts::Current().ShowMessage(AFX_IDP_PARSE_INT, MB_ICONEXCLAMATION, nullptr);
        // Puts back the text as it was read before the message, then returns the focus to the
        // field, which the selection below relies on for the user to type over it.
        pField->SetWindowText(text.GetString());
        pField->SetFocus();
        pField->SendMessage(EM_SETSEL, 0, -1);
        return;
    }
    // The narrowing loses nothing, because OpacityFromText keeps its result within 0-255.
    const auto opacity = static_cast<uint8_t>(read);
    // The field keeps the focus, so the view's updates leave it alone: it shows what was applied
    // itself, selected for the next number.
    char applied[16];
    // The percent is derived back from the stored byte, so a typed "500" is shown as 100.
    std::snprintf(applied, sizeof(applied), "%d", CTransparencySettingsWnd::OpacityToPercent(opacity));
    pField->SetWindowText(applied);
    pField->SendMessage(EM_SETSEL, 0, -1);
    // The ID check above lets three fields through, so the default case can only be the pen field.
    switch (nID) {
        case IDC_FILL_OPACITY_FIELD:
            m_pView->ApplySliderFillOpacity(opacity, COpacityClient::fillPlain, true);
            break;
        case IDC_PARALLEL_OPACITY_FIELD:
            m_pView->ApplySliderFillOpacity(opacity, COpacityClient::fillParallel, true);
            break;
        default:
            // A pen opacity typed in takes no undo step.
            m_pView->ApplySliderPenOpacity(opacity, false);
            break;
    }
}
