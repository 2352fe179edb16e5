// CStatic: wrapper of a static control (text, frame, bitmap, icon); does not own the window's
// lifetime nor the images it is given.
#pragma once

#include "CWnd.h"

// Passes bitmaps and icons to and from a static control by message, and lets a derived class paint
// an owner-drawn one. The parent's WM_DRAWITEM comes back through OnChildNotify, which calls
// DrawItem.
class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF) {
        return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
    }
    // Returns the image shown before, so the caller can release it if it owns it.
    HBITMAP SetBitmap(HBITMAP hBitmap) {
        return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
    }
    HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
    HICON SetIcon(HICON hIcon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon))); }
    HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    // Other messages go to the base class. TRUE reports the drawing as handled, even when DrawItem
    // is not overridden and paints nothing.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult != nullptr) *pResult = TRUE;
        return TRUE;
    }
};
