/*
 * Builds a two-column MFC tool bar whose buttons stand for runs of consecutive command ids, and
 * lets a held press swap the tool a button shows. AddButtons loads one strip per button and
 * records where its images begin; ShowGroupTool uses those offsets to change a button's id and
 * image together. A press on a group button starts a timer. A release before it fires sends the
 * current tool; otherwise OnTimer offers the group and then sends the release itself, so both
 * paths end in OnLButtonUp.
 */
#include "ui/ToolPalette.h"

#include "ui/ToolMenu.h"

#include <afxcmn.h>

#include "resources/resource.h"
#include "shapes/GDIGuards.h"

#include <commctrl.h>

namespace {
constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CCS_BOTTOM;
constexpr int kMarkerSize = 3;
// The group marker sits in the lower right corner of each image.
constexpr int kMarkerX = 17;
constexpr int kMarkerY = 15;
}  // namespace

const std::array<CToolPalette::ToolGroup, CToolPalette::kButtonCount> CToolPalette::kButtons = {{
    {ID_TOOL_ARROW, IDB_TOOL_ARROW},
    {ID_TOOL_ROTATE, IDB_TOOL_ROTATE},
    {ID_TOOL_MARQUEE, IDB_TOOL_MARQUEE},
    {ID_TOOL_GRABBER, IDB_TOOL_GRABBER},
    {ID_TOOL_LINE, IDB_TOOL_LINES},
    {ID_TOOL_LINE_OFF_EDGE, IDB_TOOL_SPECIAL_LINES},
    {ID_TOOL_RECT, IDB_TOOL_RECTANGLES},
    {ID_TOOL_TEXT, IDB_TOOL_TEXT},
    {ID_TOOL_REGPOLY, IDB_TOOL_REGULAR_POLYGONS},
    {ID_TOOL_RNDRECT, IDB_TOOL_ROUNDED_RECTANGLES},
    {ID_TOOL_CIRCLE_DIAMETER, IDB_TOOL_CIRCLES},
    {ID_TOOL_ARC, IDB_TOOL_ARCS},
    {ID_TOOL_POLYGON, IDB_TOOL_POLYGONS},
    {ID_TOOL_FREEHAND, IDB_TOOL_CURVES},
    {ID_TOOL_PARALLEL_LINE, IDB_TOOL_PARALLELS},
    {ID_TOOL_STAR, IDB_TOOL_STARS},
    {ID_TOOL_MARKER, IDB_TOOL_MARKERS},
    {ID_TOOL_ATTRIBUTE, IDB_TOOL_ATTRIBUTES},
    {ID_TOOL_ZOOM, IDB_TOOL_ZOOM},
    {ID_TOOL_ZOOM_ONE, IDB_TOOL_ZOOM_ONE},
}};

BEGIN_MESSAGE_MAP(CToolPalette, CToolBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
END_MESSAGE_MAP()

BOOL CToolPalette::Create(CFrameWnd* pFrame, CToolTipCtrl* pToolTip) {
    if (!CToolBar::Create(pFrame, kBarStyle, IDW_TOOL_PALETTE)) return FALSE;
    // Set before the buttons are added, so that the tooltip control learns each of them.
    if (pToolTip != nullptr && pToolTip->m_hWnd != nullptr) {
        SendMessage(TB_SETTOOLTIPS, reinterpret_cast<WPARAM>(pToolTip->m_hWnd));
    }
    SetBorders(1, 1, 1, 1);
    // MFC wants a button at least 7 pixels wider and 6 higher than its image: 20 + 7 = 27 and 18 +
    // 6 = 24. The image size has to be set before the first bitmap is added.
    SetSizes(CSize(27, 24), CSize(kToolWidth, kToolHeight));
    if (!AddButtons()) return FALSE;
    EnableDocking(0);
    return TRUE;
}

bool CToolPalette::AddButtons() {
    CDC mask;
    CDC marker;
    CBitmap maskBitmap;
    CBitmap markerBitmap;
    if (!mask.CreateCompatibleDC(nullptr) || !marker.CreateCompatibleDC(nullptr)) return false;
    maskBitmap.LoadBitmap(IDB_GROUP_MARKER_MASK);
    markerBitmap.LoadBitmap(IDB_GROUP_MARKER);
    CGDIObject<CBitmap> maskSelected(&mask, maskBitmap);
    CGDIObject<CBitmap> markerSelected(&marker, markerBitmap);

    // Counts the images added so far, which is also the next button's first image: after groups of
    // 1, 1, 2 and 1 tools, button 4 starts at image 5.
    int images = 0;
    for (size_t i = 0; i < kButtons.size(); ++i) {
        CBitmap& strip = m_strips[i];
        // The palette keeps the handle in m_strips, since ToolCount measures the strip long after
        // creation. A strip that fails to load ends the creation, while missing marker bitmaps
        // only leave the groups unmarked.
        if (!strip.Attach(::CreateMappedBitmap(AfxGetResourceHandle(), kButtons[i].nBitmap, 0, nullptr, 0))) {
            return false;
        }
        const int tools = ToolCount(static_cast<int>(i));
        if (tools > 1 && maskBitmap.m_hObject != nullptr && markerBitmap.m_hObject != nullptr) {
            MarkGroup(strip, tools, mask, marker);
        }
        TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(static_cast<HBITMAP>(strip))};
        if (SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(tools), reinterpret_cast<LPARAM>(&add)) == -1) return false;
        m_firstImage[i] = images;
        TBBUTTON button{};
        button.iBitmap = images;
        button.idCommand = static_cast<int>(kButtons[i].nFirstTool);
        // Every second button ends a row, so that the buttons stand in two columns.
        button.fsState = static_cast<BYTE>(TBSTATE_ENABLED | (i % 2 == 1 ? TBSTATE_WRAP : 0));
        button.fsStyle = TBSTYLE_BUTTON;
        if (!SendMessage(TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button))) return false;
        images += tools;
    }
    m_nCount = kButtonCount;
    return true;
}

void CToolPalette::MarkGroup(CBitmap& strip, int nTools, CDC& mask, CDC& marker) {
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr)) return;
    CGDIObject<CBitmap> selected(&dc, strip);
    for (int k = 0; k < nTools; ++k) {
        const int x = kMarkerX + kToolWidth * k;
        // The AND with the mask clears the marker's pixels first, then the OR lays the marker in;
        // the other order would cut into the marker. For the third tool x is 17 + 2 * 20 = 57.
        dc.BitBlt(x, kMarkerY, kMarkerSize, kMarkerSize, &mask, 0, 0, SRCAND);
        dc.BitBlt(x, kMarkerY, kMarkerSize, kMarkerSize, &marker, 0, 0, SRCPAINT);
    }
}

int CToolPalette::ToolCount(int nButton) const {
    if (nButton < 0 || nButton >= kButtonCount) return 0;
    const CBitmap& strip = m_strips[static_cast<size_t>(nButton)];
    if (strip.m_hObject == nullptr) return 0;
    BITMAP info{};
    strip.GetBitmap(&info);
    return info.bmWidth / kToolWidth;
}

int CToolPalette::ButtonOfTool(UINT nTool) {
    int found = -1;
    for (size_t i = 0; i < kButtons.size(); ++i) {
        // There is no early exit: an entry above the tool is passed over and later ones can still
        // match. With first ids 41004 and 41010 at buttons 4 and 5, tool 41012 ends at 5.
        if (kButtons[i].nFirstTool <= nTool) found = static_cast<int>(i);
    }
    return found;
}

// Keeps the button's style and changes id and image as a pair: tool 2 of button 4 gives id 41004 +
// 2 and image 5 + 2. Neither argument is checked here, so callers must pass valid indexes.
void CToolPalette::ShowGroupTool(int nButton, int nTool) {
    UINT nID = 0;
    UINT nStyle = 0;
    int iImage = 0;
    GetButtonInfo(nButton, nID, nStyle, iImage);
    SetButtonInfo(nButton, kButtons[static_cast<size_t>(nButton)].nFirstTool + static_cast<UINT>(nTool), nStyle,
                  FirstImage(nButton) + nTool);
}

void CToolPalette::SelectToolButton(UINT nTool) {
    if (nTool < kFirstGroupTool || nTool > kLastGroupTool || m_hWnd == nullptr) return;
    if (CommandToIndex(nTool) >= 0) return;
    // This cannot be -1: the tool is at least kFirstGroupTool, which is itself a first id in the
    // table.
    const int button = ButtonOfTool(nTool);
    const int tool = static_cast<int>(nTool - kButtons[static_cast<size_t>(button)].nFirstTool);
    // A tool past its group's strip (41051, 41052) has no image of its own: the button stays as it is.
    if (tool >= ToolCount(button)) return;
    ShowGroupTool(button, tool);
}

UINT CToolPalette::ToolAt(CPoint point) const {
    POINT pt = point;
    const int index = static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&pt)));
    return index >= 0 ? GetItemID(index) : 0;
}

void CToolPalette::OnLButtonDown(UINT nFlags, CPoint point) {
    const UINT nTool = ToolAt(point);
    if (nTool >= kFirstGroupTool && nTool <= kLastGroupTool) {
        m_nPressedTool = nTool;
        SetTimer(kHoldTimer, kHoldDelay, nullptr);
        m_xPress = point.x;
        m_yPress = point.y;
        m_nPressFlags = nFlags;
    } else {
        m_nPressedTool = 0;
    }
    CToolBar::OnLButtonDown(nFlags, point);
}

void CToolPalette::OnLButtonUp(UINT nFlags, CPoint point) {
    KillTimer(kHoldTimer);
    m_nPressedTool = 0;
    // Default passes the current message on with its original parameters, so the control releases
    // its button and sends the command.
    Default();
    (void)nFlags;
    (void)point;
}

void CToolPalette::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kHoldTimer) {
        Default();
        return;
    }
    // A window timer repeats until it is killed, so it must stop before the pop-up opens.
    KillTimer(kHoldTimer);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CPoint client = cursor;
    ScreenToClient(&client);
    if (m_nPressedTool != 0 && ToolAt(client) == m_nPressedTool) {
        const int button = ButtonOfTool(m_nPressedTool);
        // A fresh copy of the strip carries no group markers, which MarkGroup draws only into
        // m_strips.
        CBitmap strip;
        strip.Attach(
            ::CreateMappedBitmap(AfxGetResourceHandle(), kButtons[static_cast<size_t>(button)].nBitmap, 0, nullptr, 0));
        const int chosen = ChooseTool(strip, cursor);
        if (chosen >= 0 && chosen < ToolCount(button)) ShowGroupTool(button, chosen);
    }
    // The release below goes to the press point, not to the cursor, so it reaches the pressed
    // button even when the mouse has moved away.
    m_nPressedTool = 0;
    // Release the button, which sends its (possibly new) command.
    SendMessage(WM_LBUTTONUP, m_nPressFlags, MAKELPARAM(m_xPress, m_yPress));
}

int CToolPalette::ChooseTool(CBitmap& strip, CPoint screenPoint) {
    CToolMenu menu(&strip);
    const int chosen = menu.TrackAt(screenPoint, this);
    return chosen >= 0 ? chosen : -1;
}
