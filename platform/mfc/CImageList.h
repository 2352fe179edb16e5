// CImageList: wrapper of a common-control image list. Owns the list it created (the destructor
// destroys it) unless detached.
#pragma once

#include <afx.h>

#include <commctrl.h>

class CDC;

// Most members forward straight to the ImageList_ functions and return their result unchanged, so
// failures show up as those functions report them: FALSE, null, or -1 from the Add calls.
class CImageList : public CObject {
    DECLARE_DYNCREATE(CImageList)
public:
    CImageList() = default;
    ~CImageList() override { DeleteImageList(); }

    // Null while no list is held, so Create or Attach has to come before the inline calls below,
    // which pass this handle on as it is.
    HIMAGELIST m_hImageList = nullptr;
    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // Cuts bitmap resource nBitmapID into images cx wide; crMask is the transparent colour.
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL Create(LPCSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    BOOL DeleteImageList();

    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const { return ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo); }
    int Add(HBITMAP hbmImage, HBITMAP hbmMask) { return ImageList_Add(m_hImageList, hbmImage, hbmMask); }
    int Add(HBITMAP hbmImage, COLORREF crMask) { return ImageList_AddMasked(m_hImageList, hbmImage, crMask); }
    // Index -1 makes ImageList_ReplaceIcon append instead of replace. The list copies the picture,
    // so the caller still owns hIcon.
    int Add(HICON hIcon) { return ImageList_ReplaceIcon(m_hImageList, -1, hIcon); }
    // Later images move down by one: after Remove(1) the former image 2 is image 1. Index -1
    // removes them all.
    BOOL Remove(int nImage) { return ImageList_Remove(m_hImageList, nImage); }
    BOOL Replace(int nImage, HBITMAP hbmImage, HBITMAP hbmMask) { return ImageList_Replace(m_hImageList, nImage, hbmImage, hbmMask); }
    // The icon returned is a new one, which the caller must free with DestroyIcon.
    HICON ExtractIcon(int nImage) { return ImageList_ExtractIcon(nullptr, m_hImageList, nImage); }
    COLORREF SetBkColor(COLORREF cr) { return ImageList_SetBkColor(m_hImageList, cr); }
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    BOOL SetDragCursorImage(int nDrag, POINT ptHotSpot) {
        return ImageList_SetDragCursorImage(m_hImageList, nDrag, ptHotSpot.x, ptHotSpot.y);
    }
    BOOL BeginDrag(int nImage, POINT ptHotSpot) { return ImageList_BeginDrag(m_hImageList, nImage, ptHotSpot.x, ptHotSpot.y); }
    static void EndDrag() { ImageList_EndDrag(); }
    static BOOL DragMove(POINT pt) { return ImageList_DragMove(pt.x, pt.y); }
    static BOOL DragShowNolock(BOOL bShow) { return ImageList_DragShowNolock(bShow); }
    // The point is relative to the window's upper-left corner, not to its client area, and updates
    // of the window stay locked until DragLeave.
    static BOOL DragEnter(HWND hWndLock, POINT point) { return ImageList_DragEnter(hWndLock, point.x, point.y); }
    static BOOL DragLeave(HWND hWndLock) { return ImageList_DragLeave(hWndLock); }
};
