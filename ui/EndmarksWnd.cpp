/*
 * UM_SETCAPS delivers both mark kinds in one word; they are stored and the window is invalidated,
 * and Paint then copies one picture for each from the strip into the framed area. A click changes
 * nothing here and is only passed to the parent as a command.
 */
#include "ui/EndmarksWnd.h"

#include "resources/resource.h"
#include "shapes/GDIGuards.h"
#include "ui/RegisteredMessages.h"

namespace {
constexpr int kRowHeight = 13;
constexpr int kCellWidth = 25;
constexpr int kCellHeight = 11;
constexpr int kKinds = 16;

// Kinds outside the strip show its first row.
int RowOf(int kind) { return kind < kKinds ? kind : 0; }
}  // namespace

BEGIN_MESSAGE_MAP(CEndmarksWnd, CLineWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_REGISTERED_MESSAGE(UM_SETCAPS, &CEndmarksWnd::OnSetCaps)
END_MESSAGE_MAP()

CEndmarksWnd::CEndmarksWnd() { m_strip.LoadBitmap(IDB_ENDMARKS); }

void CEndmarksWnd::Paint(CDC* pDC, const CRect& client, bool enabled) {
    if (!enabled) {
        pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
        return;
    }
    CRect inner;
    DrawFrame(pDC, client, inner, ::GetSysColor(COLOR_BTNTEXT));
    if (m_strip.m_hObject == nullptr) return;
    CDC strip;
    if (!strip.CreateCompatibleDC(pDC)) return;
    // Declared after the strip's DC and therefore destroyed before it.
    CGDIObject<CBitmap> selected(&strip, m_strip);
    // A one-bit strip takes the text colour for its 0 bits and the background for its 1 bits.
    CGDITextColor text(pDC, ::GetSysColor(COLOR_BTNTEXT));
    CGDIBackColor back(pDC, ::GetSysColor(COLOR_WINDOW));
    // Both source and target skip one pixel at the top, so kind 3 is read from y = 13 x 3 + 1 =
    // 40.
    pDC->BitBlt(inner.left, inner.top + 1, kCellWidth, kCellHeight, &strip, 2, kRowHeight * RowOf(m_first) + 1,
                SRCCOPY);
    pDC->BitBlt(inner.left + kCellWidth, inner.top + 1, kCellWidth, kCellHeight, &strip, 27,
                kRowHeight * RowOf(m_second) + 1, SRCCOPY);
}

void CEndmarksWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    Paint(&dc, client, IsWindowEnabled() != FALSE);
}

void CEndmarksWnd::OnLButtonDown(UINT, CPoint) {
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CEndmarksWnd::OnSetCaps(WPARAM wParam, LPARAM) {
    // Kinds above 15 are kept as sent, and the getters return them unchanged; RowOf replaces them
    // only while painting.
    m_first = static_cast<uint8_t>(wParam & 0xFF);
    m_second = static_cast<uint8_t>((wParam >> 16) & 0xFF);
    Invalidate(TRUE);
    return 0;
}
