/*
 * Builds the tool bar from a fixed table of bitmap and command pairs. Each picture is added first,
 * because the index it gets goes into its button. The table order is the button order and the row
 * break goes by position, so moving an entry can move it to the other row.
 */
#include "ui/AlignPalette.h"

#include "resources/resource.h"

#include <afxcmn.h>
#include <commctrl.h>

namespace {
// Not visible: the main frame shows it when the user asks for it.
constexpr DWORD kBarStyle = WS_CHILD | CCS_BOTTOM;
constexpr int kRowLength = 5;
}  // namespace

const std::array<CAlignPalette::AlignButton, CAlignPalette::kButtonCount> CAlignPalette::kButtons = {{
    {IDB_ALIGN_BOTTOM, ID_ALIGN_BOTTOM},
    {IDB_ALIGN_TOP, ID_ALIGN_TOP},
    {IDB_ALIGN_HCENTRE, ID_ALIGN_HCENTRE},
    {IDB_DISTRIBUTE_HORZ, ID_DISTRIBUTE_HORZ},
    {IDB_DISTRIBUTE_DATUM_HORZ, ID_DISTRIBUTE_DATUM_HORZ},
    {IDB_ALIGN_LEFT, ID_ALIGN_LEFT},
    {IDB_ALIGN_RIGHT, ID_ALIGN_RIGHT},
    {IDB_ALIGN_VCENTRE, ID_ALIGN_VCENTRE},
    {IDB_DISTRIBUTE_VERT, ID_DISTRIBUTE_VERT},
    {IDB_DISTRIBUTE_DATUM_VERT, ID_DISTRIBUTE_DATUM_VERT},
}};

BOOL CAlignPalette::Create(CFrameWnd* pFrame, CToolTipCtrl* pToolTip) {
    if (!CToolBar::Create(pFrame, kBarStyle, IDW_ALIGN_PALETTE)) return FALSE;
    if (pToolTip != nullptr && pToolTip->m_hWnd != nullptr) {
        SendMessage(TB_SETTOOLTIPS, reinterpret_cast<WPARAM>(pToolTip->m_hWnd));
    }
    SetBorders(1, 1, 1, 1);
    SetSizes(CSize(27, 24), CSize(20, 18));
    for (size_t i = 0; i < kButtons.size(); ++i) {
        // The image list keeps its own copy of each picture.
        TBADDBITMAP add{AfxGetResourceHandle(), kButtons[i].nBitmap};
        const LRESULT image = SendMessage(TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&add));
        if (image == -1) return FALSE;
        TBBUTTON button{};
        button.iBitmap = static_cast<int>(image);
        button.idCommand = static_cast<int>(kButtons[i].nCommand);
        // Index 4 carries the wrap flag, so buttons 0 to 4 form the first row and 5 to 9 the
        // second.
        button.fsState = static_cast<BYTE>(TBSTATE_ENABLED | (i == kRowLength - 1 ? TBSTATE_WRAP : 0));
        button.fsStyle = TBSTYLE_BUTTON;
        if (!SendMessage(TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button))) return FALSE;
    }
    // The buttons were added by message, not through CToolBar, so its count is set here.
    m_nCount = kButtonCount;
    // Zero names no side to dock at.
    EnableDocking(0);
    return TRUE;
}
