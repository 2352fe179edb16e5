/*
 * Wraps the common tool-bar control as a control bar whose buttons are command ids with pictures
 * cut from one bitmap strip. LoadToolBar reads a resource and runs the chain: SetSizes, then
 * SetButtons, then LoadBitmap, which recolours the strip and hands it to SetBitmap. The sizes have
 * to come first, because SetBitmap divides the strip's width by the image width. The control holds
 * the buttons' state, so the getters and setters are messages to it, while the bar itself keeps
 * the two sizes and owns the bitmap. OnUpdateCmdUI walks the buttons and lets the frame's handlers
 * set each command's state.
 */
#include <afxwin.h>

#include "CCmdUI.h"
#include "CToolBar.h"

#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {
// A button of the bar as an update-handler target.
class CToolCmdUI : public CCmdUI {
public:
    // Addresses the button by command id, not by position, so m_pOther must be the bar and m_nID
    // the button's command before a handler runs.
    void Enable(BOOL bOn) override {
        m_bEnableChanged = TRUE;
        HWND hBar = m_pOther->m_hWnd;
        ::SendMessageA(hBar, TB_ENABLEBUTTON, m_nID, MAKELPARAM(bOn ? TRUE : FALSE, 0));
    }
    // Sends two messages because the control keeps checked and indeterminate as separate states: 0
    // clears both, 1 sets only checked, 2 sets both. Going from 2 to 1 therefore also removes the
    // indeterminate look.
    void SetCheck(int nCheck) override {
        HWND hBar = m_pOther->m_hWnd;
        ::SendMessageA(hBar, TB_CHECKBUTTON, m_nID, MAKELPARAM(nCheck != 0, 0));
        ::SendMessageA(hBar, TB_INDETERMINATE, m_nID, MAKELPARAM(nCheck == 2, 0));
    }
    // Ignored: the buttons show pictures only, so a handler shared with a menu item may set text
    // without effect here.
    void SetText(LPCSTR) override {}
};
}  // namespace

CToolBar::~CToolBar() {
    if (m_hbmImageWell != nullptr) ::DeleteObject(m_hbmImageWell);
}

// Passes 0 as the control style, so a bar made here lacks the TBSTYLE_FLAT that CreateEx has by
// default, and it gets one-pixel borders.
BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateEx(pParentWnd, 0, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    // The CBRS_ bits describe the bar to the framework. They are kept here and masked out of the
    // window style below, where the control would take them for styles of its own.
    m_dwStyle = dwStyle & CBRS_ALL;
    SetBorders(rcBorders.left, rcBorders.top, rcBorders.right, rcBorders.bottom);
    // The CCS_ styles stop the control from placing and sizing itself against its parent, which
    // leaves its position to the bar layout.
    DWORD ctrlStyle = (dwStyle & ~CBRS_ALL) | dwCtrlStyle | WS_CHILD | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NORESIZE |
                      CCS_NODIVIDER;
    if (dwStyle & CBRS_TOOLTIPS) ctrlStyle |= TBSTYLE_TOOLTIPS;
    RECT rect = {0, 0, 0, 0};
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEA, nullptr, ctrlStyle, rect, pParentWnd, nID)) return FALSE;
    // The control needs the structure size before any button is added, so this precedes every
    // SetButtons.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    if (pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        m_pDockSite = static_cast<CFrameWnd*>(pParentWnd);
        m_pDockSite->AddControlBar(this);
    }
    SetSizes(m_sizeButton, m_sizeImage);
    return TRUE;
}

// May be called before the window exists: the sizes are then only stored, and CreateEx sends them
// once there is a control.
void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (m_hWnd == nullptr) return;
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(sizeImage.cx, sizeImage.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(sizeButton.cx, sizeButton.cy));
}

// Replaces all buttons. Image numbers skip separators, so ids {10, 0, 11} give image 0, a gap,
// image 1. A null array makes nIDCount separators.
BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
    while (SendMessage(TB_BUTTONCOUNT) > 0) SendMessage(TB_DELETEBUTTON, 0);
    int iImage = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON button{};
        UINT nID = lpIDArray ? lpIDArray[i] : 0;
        button.idCommand = static_cast<int>(nID);
        button.fsState = TBSTATE_ENABLED;
        if (nID == 0) {
            button.fsStyle = TBSTYLE_SEP;
            // For a separator this field is its width in pixels, not an image index.
            button.iBitmap = 6;
        } else {
            button.fsStyle = TBSTYLE_BUTTON;
            button.iBitmap = iImage++;
        }
        if (!SendMessage(TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button))) return FALSE;
    }
    m_nCount = nIDCount;
    SetSizes(m_sizeButton, m_sizeImage);
    return TRUE;
}

// Ownership passes to the bar even when adding the images fails, so callers must not delete the
// handle afterwards. A null handle drops the current bitmap and returns FALSE.
BOOL CToolBar::SetBitmap(HBITMAP hbmImageWell) {
    if (m_hbmImageWell != nullptr) ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hbmImageWell;
    if (hbmImageWell == nullptr) return FALSE;
    BITMAP bm{};
    ::GetObjectA(hbmImageWell, sizeof(bm), &bm);
    // The number of images in the strip: 80 pixels at 16 each make 5. The test avoids dividing by
    // a zero width.
    int count = m_sizeImage.cx > 0 ? bm.bmWidth / m_sizeImage.cx : 0;
    // With a null instance the control reads the second field as a bitmap handle instead of a
    // resource id.
    TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(hbmImageWell)};
    return SendMessage(TB_ADDBITMAP, count, reinterpret_cast<LPARAM>(&add)) != -1;
}

namespace {
// Button pictures are drawn in the standard greys; they take the system's button colours, as the
// framework's tool bars do, so that the grey background is the button's own face and a disabled
// button shows its picture embossed rather than a blank square.
void MapButtonColors(HBITMAP hbm) {
    DIBSECTION dib{};
    // GetObject fills the whole DIBSECTION only for a DIB section; other bitmaps give no direct
    // access to their pixels and stay as they are.
    if (::GetObjectA(hbm, sizeof(dib), &dib) != sizeof(dib) || dib.dsBm.bmBits == nullptr) return;
    const int bytes = dib.dsBm.bmBitsPixel / 8;
    // Only 24- and 32-bit pixels hold their colour directly; in other depths the picture is left
    // unchanged.
    if (bytes != 3 && bytes != 4) return;
    const struct { COLORREF from; int to; } kMap[] = {
        {RGB(0, 0, 0), COLOR_BTNTEXT},
        {RGB(128, 128, 128), COLOR_BTNSHADOW},
        {RGB(192, 192, 192), COLOR_BTNFACE},
        {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT},
    };
    auto* bits = static_cast<BYTE*>(dib.dsBm.bmBits);
    for (int y = 0; y < dib.dsBm.bmHeight; ++y) {
        // Steps by the stored row width, which includes the padding at the end of a row.
        BYTE* row = bits + static_cast<size_t>(y) * static_cast<size_t>(dib.dsBm.bmWidthBytes);
        for (int x = 0; x < dib.dsBm.bmWidth; ++x) {
            BYTE* p = row + static_cast<size_t>(x) * static_cast<size_t>(bytes);
            // Pixels lie in memory as blue, green, red. Only exact matches are mapped: RGB(192,
            // 192, 192) becomes the button face, RGB(191, 192, 192) stays.
            const COLORREF color = RGB(p[2], p[1], p[0]);
            for (const auto& m : kMap) {
                if (color != m.from) continue;
                const COLORREF to = ::GetSysColor(m.to);
                p[0] = GetBValue(to);
                p[1] = GetGValue(to);
                p[2] = GetRValue(to);
                break;
            }
        }
    }
}
}  // namespace

BOOL CToolBar::LoadBitmap(LPCSTR lpszResourceName) {
    // LR_CREATEDIBSECTION is what gives MapButtonColors pixels it can write to.
    HBITMAP hbm = static_cast<HBITMAP>(
        ::LoadImageA(AfxGetResourceHandle(), lpszResourceName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (hbm != nullptr) MapButtonColors(hbm);
    return hbm != nullptr && SetBitmap(hbm);
}

namespace {
// The tool-bar resource: a header, then one command id per item (0 a separator).
#pragma pack(push, 1)
struct ToolBarResourceHeader {
    WORD wVersion;
    // Width and height are those of one image, not of the button around it.
    WORD wWidth;
    WORD wHeight;
    WORD wItemCount;
};
#pragma pack(pop)
static_assert(sizeof(ToolBarResourceHeader) == 8);

constexpr WORD kToolBarResourceVersion = 1;
}  // namespace

// The resource is checked completely before the bar is touched. A failure after that, such as a
// missing bitmap, returns FALSE with the new sizes and buttons already in place.
BOOL CToolBar::LoadToolBar(LPCSTR lpszResourceName) {
    if (lpszResourceName == nullptr) return FALSE;
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRsrc = ::FindResourceA(hInst, lpszResourceName, MAKEINTRESOURCEA(RT_TOOLBAR));
    if (hRsrc == nullptr) return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInst, hRsrc);
    DWORD cbSize = ::SizeofResource(hInst, hRsrc);
    const BYTE* pData = hGlobal != nullptr ? static_cast<const BYTE*>(::LockResource(hGlobal)) : nullptr;
    // A damaged resource (short, unknown version, more items than bytes) loads nothing.
    if (pData == nullptr || cbSize < sizeof(ToolBarResourceHeader)) return FALSE;
    ToolBarResourceHeader header;
    ::memcpy(&header, pData, sizeof(header));
    if (header.wVersion != kToolBarResourceVersion || header.wWidth == 0 || header.wHeight == 0) return FALSE;
    // Five items need 8 + 5 * 2 = 18 bytes; a longer resource is accepted and its tail ignored.
    if (cbSize < sizeof(header) + size_t{header.wItemCount} * sizeof(WORD)) return FALSE;
    std::vector<UINT> ids(header.wItemCount);
    for (size_t i = 0; i < ids.size(); ++i) {
        WORD id;
        ::memcpy(&id, pData + sizeof(header) + i * sizeof(WORD), sizeof(id));
        ids[i] = id;
    }
    // The button frames the image with the common control's standard 7-pixel margin.
    CSize sizeImage(header.wWidth, header.wHeight);
    // A 16 by 15 image gives a 23 by 22 button, the same as the class defaults.
    CSize sizeButton(header.wWidth + 7, header.wHeight + 7);
    SetSizes(sizeButton, sizeImage);
    if (!SetButtons(ids.data(), static_cast<int>(ids.size()))) return FALSE;
    return LoadBitmap(lpszResourceName);
}

// Gives -1 when no button has the command.
int CToolBar::CommandToIndex(UINT nIDFind) const {
    return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, nIDFind));
}

// The zeroed structure makes the result 0 when the control has no such index, the same value a
// separator made by SetButtons gives.
UINT CToolBar::GetItemID(int nIndex) const {
    TBBUTTON button{};
    SendMessage(TB_GETBUTTON, nIndex, reinterpret_cast<LPARAM>(&button));
    return static_cast<UINT>(button.idCommand);
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    SendMessage(TB_GETITEMRECT, nIndex, reinterpret_cast<LPARAM>(lpRect));
}

UINT CToolBar::GetButtonStyle(int nIndex) const {
    TBBUTTON button{};
    SendMessage(TB_GETBUTTON, nIndex, reinterpret_cast<LPARAM>(&button));
    // Style in the low word, state (TBSTATE_ flags) in the high word; SetButtonStyle and
    // SetButtonInfo unpack the same layout, so a value read here can be changed and written back.
    return MAKELONG(button.fsStyle, button.fsState);
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
    // Without TBIF_BYINDEX the message below expects a command id, hence the lookup.
    UINT nID = GetItemID(nIndex);
    TBBUTTONINFOA info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_STYLE | TBIF_STATE;
    info.fsStyle = static_cast<BYTE>(LOWORD(nStyle));
    info.fsState = static_cast<BYTE>(HIWORD(nStyle));
    SendMessage(TB_SETBUTTONINFOA, nID, reinterpret_cast<LPARAM>(&info));
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const {
    TBBUTTON button{};
    SendMessage(TB_GETBUTTON, nIndex, reinterpret_cast<LPARAM>(&button));
    nID = static_cast<UINT>(button.idCommand);
    nStyle = MAKELONG(button.fsStyle, button.fsState);
    iImage = button.iBitmap;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage) {
    TBBUTTONINFOA info{};
    info.cbSize = sizeof(info);
    // TBIF_BYINDEX makes the control find the button by position, which is needed since the
    // command id itself is being replaced.
    info.dwMask = TBIF_COMMAND | TBIF_STYLE | TBIF_STATE | TBIF_IMAGE | TBIF_BYINDEX;
    info.idCommand = static_cast<int>(nID);
    info.fsStyle = static_cast<BYTE>(LOWORD(nStyle));
    info.fsState = static_cast<BYTE>(HIWORD(nStyle));
    info.iImage = iImage;
    SendMessage(TB_SETBUTTONINFOA, nIndex, reinterpret_cast<LPARAM>(&info));
}

BOOL CToolBar::IsDragPoint(CPoint ptClient) const {
    // Buttons take their own presses; separators and the border grab the bar.
    return CommandFromPoint(ptClient) == 0;
}

UINT CToolBar::CommandFromPoint(CPoint ptClient) const {
    POINT pt = ptClient;
    const int index = static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&pt)));
    // A negative result means that the point is on no button.
    if (index < 0) return 0;
    // A separator counts as no command, which lets IsDragPoint treat it as a place to grab the
    // bar.
    return (LOWORD(GetButtonStyle(index)) & TBSTYLE_SEP) != 0 ? 0 : GetItemID(index);
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    int count = static_cast<int>(SendMessage(TB_BUTTONCOUNT));
    // Buttons that wrap stand in rows: the bar is as large as the rows together.
    CRect rows(0, 0, 0, 0);
    bool wraps = false;
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        SendMessage(TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
        wraps = wraps || (button.fsState & TBSTATE_WRAP) != 0;
        RECT rect{};
        GetItemRect(i, &rect);
        rows.UnionRect(rows, &rect);
    }
    // The rows fix the size here, so bStretch and bHorz play no part.
    if (wraps) {
        return CSize(rows.right + m_cxLeftBorder + m_cxRightBorder, rows.bottom + m_cyTopBorder + m_cyBottomBorder);
    }
    int length = 0;
    for (int i = 0; i < count; ++i) {
        RECT rect{};
        GetItemRect(i, &rect);
        length += bHorz ? rect.right - rect.left : rect.bottom - rect.top;
    }
    CSize size;
    if (bHorz) {
        size.cx = bStretch ? 32767 : length + m_cxLeftBorder + m_cxRightBorder;
        // Three buttons 23 wide and 22 high with zero borders give 69 by 24; stretched, the width
        // is 32767 instead.
        size.cy = m_sizeButton.cy + m_cyTopBorder + m_cyBottomBorder + 2;
    } else {
        size.cx = m_sizeButton.cx + m_cxLeftBorder + m_cxRightBorder;
        size.cy = bStretch ? 32767 : length + m_cyTopBorder + m_cyBottomBorder;
    }
    return size;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    CToolCmdUI state;
    state.m_pOther = this;
    int count = static_cast<int>(SendMessage(TB_BUTTONCOUNT));
    state.m_nIndexMax = static_cast<UINT>(count);
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        TBBUTTON button{};
        SendMessage(TB_GETBUTTON, state.m_nIndex, reinterpret_cast<LPARAM>(&button));
        // Separators have no command to update.
        if (button.fsStyle & TBSTYLE_SEP) continue;
        state.m_nID = static_cast<UINT>(button.idCommand);
        if (state.m_nID == 0) continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    // Covers controls placed on the bar as child windows, which the button loop does not reach.
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}
