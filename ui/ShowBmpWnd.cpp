/*
 * Holds the bitmap that an update message hands over and draws it in a framed box. The message
 * handler only swaps the bitmap and invalidates the window; the drawing follows with the next
 * paint message. Paint does all of it on whatever DC it is given, normally a memory image that
 * OnPaint then copies to the screen.
 */
#include "ui/ShowBmpWnd.h"

#include "ui/RegisteredMessages.h"

#include "shapes/GDIGuards.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CShowBmpWnd, CLineWnd)
    ON_WM_PAINT()
    ON_REGISTERED_MESSAGE(UM_SHOWBMP_UPDATE, &CShowBmpWnd::OnShowBmpUpdate)
END_MESSAGE_MAP()

LRESULT CShowBmpWnd::OnShowBmpUpdate(WPARAM wParam, LPARAM lParam) {
    // The old bitmap is deleted first, since attaching a new handle over it would lose the old
    // one.
    m_bitmap.DeleteObject();
    m_bitmap.Attach(reinterpret_cast<HBITMAP>(lParam));
    m_mode = static_cast<int>(wParam);
    if (m_hWnd != nullptr) Invalidate();
    return 1;
}

void CShowBmpWnd::Paint(CDC* pDC, const CRect& client, bool enabled) {
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    CRect inner;
    DrawFrame(pDC, client, inner, ::GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_BTNSHADOW));
    if (m_bitmap.m_hObject == nullptr) return;
    BITMAP info{};
    m_bitmap.GetBitmap(&info);
    // A larger bitmap is cut, not scaled: 30 pixels in an inner width of 15 show the leftmost 15.
    const int width = std::min(static_cast<int>(info.bmWidth), inner.Width());
    const int height = std::min(static_cast<int>(info.bmHeight), inner.Height());
    if (width <= 0 || height <= 0) return;
    CPoint at = client.TopLeft();
    if (m_mode == 0) {
        at = inner.TopLeft();
    } else if (m_mode == 1) {
        at = CPoint(inner.left + (inner.Width() - width) / 2, inner.top + (inner.Height() - height) / 2);
    }
    CDC memory;
    if (!memory.CreateCompatibleDC(pDC)) return;
    // Declared after memory, so it is destroyed before the DC it was selected into.
    CGDIObject<CBitmap> selected(&memory, m_bitmap);
    pDC->BitBlt(at.x, at.y, width, height, &memory, 0, 0, SRCCOPY);
}

void CShowBmpWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Through a memory image, so that the box does not flicker.
    CDC memory;
    CBitmap image;
    if (!memory.CreateCompatibleDC(&dc) || !image.CreateCompatibleBitmap(&dc, client.Width(), client.Height())) {
        // Without a memory image the box is drawn straight to the window, with the same result but
        // possible flicker.
        Paint(&dc, client, IsWindowEnabled() != FALSE);
        return;
    }
    CGDIObject<CBitmap> selected(&memory, image);
    Paint(&memory, client, IsWindowEnabled() != FALSE);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
}
