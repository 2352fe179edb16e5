/*
 * Paints a framed box with a line-width bar and its label, and a thin separator line. An update
 * message stores the pen state and width code and invalidates the window when either changed; the
 * later paint reads them back and passes them to static drawing code. That code takes the state as
 * arguments, so it can draw on a device context without a window. The frame is drawn first because
 * it yields the inner rectangle that places the bar and the label.
 */
#include "ui/LineWnd.h"

#include "ui/RegisteredMessages.h"

#include "shapes/GDIGuards.h"
#include "shapes/PenModel.h"

#include <algorithm>

void CLineWnd::DrawFrame(CDC* pDC, const CRect& rect, CRect& inner, COLORREF border, int) {
    constexpr COLORREF kShadow = RGB(0xC0, 0xC0, 0xC0);
    // FillSolidRect changes the background colour of the device context, so the guard takes the
    // present one before the first fill.
    CGDIBackColor back(pDC, pDC->GetBkColor());
    pDC->FillSolidRect(rect.right - 1, rect.top + 1, 1, rect.Height() - 1, kShadow);
    pDC->FillSolidRect(rect.left + 1, rect.bottom - 1, rect.Width() - 1, 1, kShadow);
    CBrush frame;
    if (frame.CreateSolidBrush(border)) {
        const CRect outline(rect.left, rect.top, rect.right - 1, rect.bottom - 1);
        pDC->FrameRect(&outline, &frame);
    }
    // For a rectangle (0, 0, 8, 7) the outline is (0, 0, 7, 6), this area (1, 1, 6, 5) and inner
    // (2, 2, 5, 4). If the brush cannot be created only the border is missing; inner is still set.
    const CRect white(rect.left + 1, rect.top + 1, rect.right - 2, rect.bottom - 2);
    pDC->FillSolidRect(&white, RGB(255, 255, 255));
    inner = white;
    inner.DeflateRect(1, 1);
}

BEGIN_MESSAGE_MAP(CLineWidthWnd, CLineWnd)
    ON_WM_PAINT()
    ON_REGISTERED_MESSAGE(UM_LINEWIDTH_UPDATE, &CLineWidthWnd::OnLineWidthUpdate)
END_MESSAGE_MAP()

CString CLineWidthWnd::WidthLabel(int widthCode, bool none) {
    CString label;
    switch (widthCode) {
    case PenModel::kWidthQuarter: label = "H"; break;
    case PenModel::kWidthHalf: label = "0.5"; break;
    case PenModel::kWidthThreeQuarter: label = "0.75"; break;
    default: label.Format("%d", widthCode); break;
    }
    return none ? "N" + label : label;
}

int CLineWidthWnd::BarThickness(int widthCode) {
    switch (widthCode) {
    case PenModel::kWidthQuarter:
    case PenModel::kWidthHalf:
    case PenModel::kWidthThreeQuarter: return 1;
    default: return widthCode;
    }
}

void CLineWidthWnd::Paint(CDC* pDC, const CRect& client, bool enabled) const {
    PaintWidth(pDC, client, enabled, m_widthCode, m_none != 0);
}

void CLineWidthWnd::PaintWidth(CDC* pDC, const CRect& client, bool enabled, int widthCode, bool none) {
    const COLORREF border = enabled ? RGB(0, 0, 0) : ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF text = ::GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    CRect inner;
    DrawFrame(pDC, client, inner, border);
    const int thickness = BarThickness(widthCode);
    // A code beyond the box fills it rather than drawing outside it.
    const int bar = std::clamp(thickness, 0, std::max(0, inner.Height()));
    // A client of 60 by 24 has inner rows 2 to 20, 19 in all, so a bar of 4 starts at row 2 + (19
    // - 4) / 2 = 9. In a tiny client the inner height can be negative; the max above keeps the
    // upper bound of the clamp at zero or more.
    pDC->FillSolidRect(inner.left, inner.top + (inner.Height() - bar) / 2, inner.Width(), bar, border);

    CFont font;
    font.CreatePointFont(80, "Arial", pDC);
    CGDIObject<CFont> selected(pDC, font);
    CGDITextColor textColor(pDC, text);
    CGDIBackColor backColor(pDC, RGB(255, 255, 255));
    // The opaque white ground cuts the label out of the bar, which would otherwise run through the
    // digits.
    CGDIBackMode mode(pDC, OPAQUE);
    CRect box = inner;
    pDC->DrawText(WidthLabel(widthCode, none), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CLineWidthWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    Paint(&dc, client, IsWindowEnabled() != FALSE);
}

LRESULT CLineWidthWnd::OnLineWidthUpdate(WPARAM wParam, LPARAM lParam) {
    const int none = static_cast<int>(wParam);
    const int widthCode = static_cast<int>(lParam);
    // The raw values are compared, so 1 followed by 2 in wParam counts as a change although both
    // show the "N".
    if (none != m_none || widthCode != m_widthCode) {
        m_none = none;
        m_widthCode = widthCode;
        Invalidate(TRUE);
    }
    return 1;
}

BEGIN_MESSAGE_MAP(CSepWnd, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CSepWnd::Paint(CDC* pDC, const CRect& client) {
    CGDIBackColor back(pDC, pDC->GetBkColor());
    pDC->FillSolidRect(client.left + 2, client.top + client.Height() / 2, client.Width() - 2, 1,
                       ::GetSysColor(COLOR_BTNSHADOW));
}

void CSepWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    Paint(&dc, client);
}
