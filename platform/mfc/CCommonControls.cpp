// Out-of-line members of the common-control wrappers.
#include <afxwin.h>

#include "CImageList.h"
#include "CSliderCtrl.h"
#include "CSpinButtonCtrl.h"
#include "CToolTipCtrl.h"

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
IMPLEMENT_DYNCREATE(CImageList, CObject)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
    // The tooltip window class has to be registered before a window of it can be created.
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    return CWnd::CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr, nullptr);
}

namespace {
// The control knows a tool by the pair hwnd and uId. DelTool and UpdateTipText rebuild that pair
// here, so they must be given the same window and id as AddTool was.
TTTOOLINFOA MakeToolInfo(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
    TTTOOLINFOA info{};
    info.cbSize = sizeof(info);
    info.hwnd = pWnd->m_hWnd;
    if (nIDTool == 0) {
        // A whole window as the tool: identified by its handle.
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        // A child window names its parent as the tool's owner; a window without a parent stands
        // for itself.
        info.hwnd = ::GetParent(pWnd->m_hWnd) ? ::GetParent(pWnd->m_hWnd) : pWnd->m_hWnd;
        info.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
    } else {
        // TTF_SUBCLASS lets the control watch the window's mouse messages itself, so nobody has to
        // relay them. The rectangle is in client coordinates; removing a tool or changing its text
        // works without one.
        info.uFlags = TTF_SUBCLASS;
        info.uId = nIDTool;
        if (lpRect != nullptr) info.rect = *lpRect;
    }
    return info;
}
}  // namespace

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    TTTOOLINFOA info = MakeToolInfo(pWnd, nIDTool, lpRectTool);
    info.lpszText = const_cast<LPSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    TTTOOLINFOA info = MakeToolInfo(pWnd, nIDTool, lpRectTool);
    // With a resource id in lpszText the control loads the string itself, from the module given
    // here.
    info.hinst = AfxGetResourceHandle();
    info.lpszText = MAKEINTRESOURCEA(nIDText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
    TTTOOLINFOA info = MakeToolInfo(pWnd, nIDTool, nullptr);
    SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
    TTTOOLINFOA info = MakeToolInfo(pWnd, nIDTool, nullptr);
    info.lpszText = const_cast<LPSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
    // Turning the id into a resource name selects the overload below. There cx is the width of one
    // image and the bitmap's width gives the count: 64 pixels with cx 16 make four images.
    return Create(MAKEINTRESOURCEA(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask) {
    return Attach(ImageList_LoadImageA(AfxGetResourceHandle(), lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP,
                                       LR_CREATEDIBSECTION));
}

// Takes ownership of the handle. The previous list is destroyed only once a new one is there, so a
// failed Create returns FALSE and leaves the old images in place.
BOOL CImageList::Attach(HIMAGELIST hImageList) {
    if (hImageList == nullptr) return FALSE;
    DeleteImageList();
    m_hImageList = hImageList;
    return TRUE;
}

// Hands ownership to the caller, who must destroy the list from then on.
HIMAGELIST CImageList::Detach() {
    HIMAGELIST h = m_hImageList;
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::DeleteImageList() {
    if (m_hImageList == nullptr) return FALSE;
    // Detaching first empties the member, so no destroyed handle stays behind and a second call
    // just returns FALSE.
    return ImageList_Destroy(Detach());
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
    return ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}
