/*
 * Builds the tool bar and keeps three child controls laid out beneath its buttons. Create makes
 * the buttons, the font and the controls in that order, then places them. Folding and resizing
 * both end in PlaceControls, which measures the button rows as they stand instead of remembering a
 * height. CalcFixedLayout reserves room for the same band of controls, so the two must keep using
 * the same constants. OnUpdateCmdUI sends each control's command id through the frame, so the
 * controls follow command state just as the buttons do.
 */
#include "ui/DimPalette.h"

#include "ui/CustomMiniDockFrameWnd.h"
#include "ui/RegisteredMessages.h"

#include "resources/resource.h"

#include <afxcmn.h>
#include <commctrl.h>

#include <algorithm>

namespace {
// Not visible: the main frame shows it when the user asks for it.
constexpr DWORD kDimBarStyle = WS_CHILD | CCS_BOTTOM;
constexpr int kDimRowLength = 2;
constexpr int kContinuationChoices = 3;
constexpr int kContinuationListHeight = 80;
}  // namespace

// Entries stand in bar order. The first kFoldedCount stay when the bar is folded and the rest go,
// so moving an entry across that border changes what folds.
const std::array<CDimPalette::DimButton, CDimPalette::kButtonCount> CDimPalette::kButtons = {{
    {IDB_DIM_HORZ, ID_TOOL_DIM_HORZ},
    {IDB_DIM_VERT, ID_TOOL_DIM_VERT},
    {IDB_DIM_ALIGNED, ID_TOOL_DIM_ALIGNED},
    {IDB_DIM_PERPENDICULAR, ID_TOOL_DIM_PERPENDICULAR},
    {IDB_DIM_DIAMETER, ID_TOOL_DIM_DIAMETER},
    {IDB_DIM_RADIUS, ID_TOOL_DIM_RADIUS},
    {IDB_DIM_CENTRE, ID_TOOL_DIM_CENTRE},
    {IDB_DIM_ANGULAR, ID_TOOL_DIM_ANGULAR},
}};

BEGIN_MESSAGE_MAP(CDimPalette, CToolBar)
    ON_REGISTERED_MESSAGE(UM_MAXIMIZE_CLICK, &CDimPalette::OnMaximizeClick)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CDimPalette::~CDimPalette() {
    // The end marks window is destroyed while its object is still whole; left to the CWnd
    // destructor, it would go after the derived part. The test covers a bar never created, or one
    // whose windows are already gone.
    if (m_endmarks.m_hWnd != nullptr) m_endmarks.DestroyWindow();
    m_font.DeleteObject();
}

BOOL CDimPalette::Create(CFrameWnd* pFrame, CToolTipCtrl* pToolTip) {
    if (!CToolBar::Create(pFrame, kDimBarStyle, IDW_DIM_PALETTE)) return FALSE;
    if (pToolTip != nullptr && pToolTip->m_hWnd != nullptr) {
        // Must come before the first button: a toolbar registers with its tooltip control only the
        // buttons added after this message.
        SendMessage(TB_SETTOOLTIPS, reinterpret_cast<WPARAM>(pToolTip->m_hWnd));
    }
    SetBorders(1, 1, 1, 1);
    // MFC wants a button at least 7 pixels wider and 6 higher than its picture: 20 + 7 = 27 and 18
    // + 6 = 24.
    SetSizes(CSize(27, 24), CSize(20, 18));
    if (!AddButtons(0, kFoldedCount) || !AddButtons(kFoldedCount, kButtonCount)) return FALSE;
    m_bExpanded = true;

    // A font made from the stock font's description belongs to the palette, so the destructor may
    // delete it.
    LOGFONTA logFont{};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(logFont), &logFont);
    if (!m_font.CreateFontIndirect(&logFont)) return FALSE;
    const CRect place(0, 0, kControlWidth, kControlHeight);
    if (!m_endmarks.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, place, this, ID_DIM_ENDMARKS)) {
        return FALSE;
    }
    if (!m_continuation.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST,
                               CRect(0, 0, kControlWidth, kContinuationListHeight), this, ID_DIM_CONTINUATION)) {
        return FALSE;
    }
    CString text;
    for (int i = 0; i < kContinuationChoices; ++i) {
        // The texts need consecutive string ids, in the order of the list's indexes.
        text.LoadString(IDS_DIM_CONTINUATION_FIRST + static_cast<UINT>(i));
        m_continuation.AddString(text.GetString());
    }
    m_continuation.SetCurSel(0);
    text.LoadString(IDS_DIM_FORMAT_BUTTON);
    if (!m_format.Create(text.GetString(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, place, this, ID_DIM_FORMAT)) {
        return FALSE;
    }
    for (CWnd* control : {static_cast<CWnd*>(&m_endmarks), static_cast<CWnd*>(&m_continuation),
                          static_cast<CWnd*>(&m_format)}) {
        control->SetFont(&m_font);
        if (pToolTip != nullptr && pToolTip->m_hWnd != nullptr) pToolTip->AddTool(control);
    }
    PlaceControls();
    // With no side allowed, the bar cannot be docked to an edge of the frame.
    EnableDocking(0);
    return TRUE;
}

// Appends entries first to last - 1 at the end of the bar. Unfolding relies on this: the first
// four are still there, so the others get their old positions back. On a failure the buttons
// already added stay.
bool CDimPalette::AddButtons(int first, int last) {
    for (int i = first; i < last; ++i) {
        // The image list keeps its own copy of each picture.
        TBADDBITMAP add{AfxGetResourceHandle(), kButtons[static_cast<size_t>(i)].nBitmap};
        const LRESULT image = SendMessage(TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&add));
        if (image == -1) return false;
        TBBUTTON button{};
        button.iBitmap = static_cast<int>(image);
        button.idCommand = static_cast<int>(kButtons[static_cast<size_t>(i)].nCommand);
        // Every second button ends its row: 1, 3, 5 and 7 carry the wrap state, so four buttons
        // make two rows and eight make four.
        button.fsState = static_cast<BYTE>(TBSTATE_ENABLED | (i % kDimRowLength == kDimRowLength - 1 ? TBSTATE_WRAP : 0));
        button.fsStyle = TBSTYLE_BUTTON;
        if (!SendMessage(TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button))) return false;
    }
    // Buttons added by message bypass the base class, so its count is brought level here, and
    // again after folding.
    m_nCount = static_cast<int>(SendMessage(TB_BUTTONCOUNT));
    return true;
}

void CDimPalette::ToggleButtons() {
    if (m_bExpanded) {
        // Deletes from the end, 7 down to 4, so that no deletion shifts a position still to be
        // deleted.
        for (int position = kButtonCount - 1; position >= kFoldedCount; --position) {
            SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(position));
        }
        m_nCount = static_cast<int>(SendMessage(TB_BUTTONCOUNT));
        m_bExpanded = false;
    } else {
        AddButtons(kFoldedCount, kButtonCount);
        m_bExpanded = true;
    }
    PlaceControls();
}

LRESULT CDimPalette::OnMaximizeClick(WPARAM, LPARAM) {
    CFrameWnd* pFrame = GetParentFrame();
    // Under any other kind of frame the cast gives null and only the buttons fold.
    if (auto* pMiniFrame = dynamic_cast<CCustomMiniDockFrameWnd*>(pFrame)) pMiniFrame->ToggleExpanded();
    ToggleButtons();
    // Comes last, because the frame's new layout depends on the button rows left by ToggleButtons.
    if (pFrame != nullptr) pFrame->RecalcLayout();
    return 0;
}

int CDimPalette::ButtonsBottom() {
    int bottom = 0;
    const int count = static_cast<int>(SendMessage(TB_BUTTONCOUNT));
    for (int i = 0; i < count; ++i) {
        RECT rect{};
        GetItemRect(i, &rect);
        bottom = std::max(bottom, static_cast<int>(rect.bottom));
    }
    return bottom;
}

CSize CDimPalette::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CSize size = CToolBar::CalcFixedLayout(bStretch, bHorz);
    // With the borders of 1 set in Create this is at least 76 + 1 + 1 + 4 = 82 pixels.
    size.cx = std::max(size.cx, static_cast<LONG>(kControlWidth + m_cxLeftBorder + m_cxRightBorder + 2 * kControlGap));
    // Three controls with a gap above, between and below them: 3 * 22 + 2 = 68 pixels.
    size.cy += 3 * (kControlHeight + kControlGap) + kControlGap;
    return size;
}

void CDimPalette::PlaceControls() {
    // If the rows end at 50, the controls start at 52, 74 and 96; the last ends at 116, and the
    // closing gap makes the 118 that CalcFixedLayout allows (50 + 68).
    int y = ButtonsBottom() + kControlGap;
    for (CWnd* control : {static_cast<CWnd*>(&m_endmarks), static_cast<CWnd*>(&m_continuation),
                          static_cast<CWnd*>(&m_format)}) {
        // A size message can arrive before Create has made the controls.
        if (control->m_hWnd == nullptr) continue;
        // A drop-down list's height is that of its list; its edit part keeps its own.
        const int height = control == &m_continuation ? kContinuationListHeight : kControlHeight;
        control->SetWindowPos(nullptr, m_cxLeftBorder + kControlGap, y, kControlWidth, height,
                              SWP_NOZORDER | SWP_NOACTIVATE);
        y += kControlHeight + kControlGap;
    }
}

void CDimPalette::OnSize(UINT, int, int) {
    // The tool bar handles the new size first, so that the rows are measured afterwards.
    Default();
    PlaceControls();
}

void CDimPalette::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    CToolBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    // The controls below the buttons: each is enabled and filled by its command's update.
    for (CWnd* control : {static_cast<CWnd*>(&m_endmarks), static_cast<CWnd*>(&m_continuation),
                          static_cast<CWnd*>(&m_format)}) {
        if (control->m_hWnd == nullptr) continue;
        CCmdUI state;
        // Hands the update handler the control itself, so that it can fill it as well as enable
        // it.
        state.m_pOther = control;
        state.m_nID = static_cast<UINT>(control->GetDlgCtrlID());
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
