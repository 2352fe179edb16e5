/*
 * Draws a preview of one fill and turns a left click into a WM_COMMAND for the parent. The window
 * keeps its own copy of the fill, so a later change in the document shows only after SetDocument
 * or SetFill is called again. The document pointer is still needed at paint time, for the palette
 * and the packed items.
 */
#include "ui/FillWnd.h"

#include "ui/LineStyleWnd.h"

#include "document/KestraneDoc.h"
#include "resources/resource.h"
#include "shapes/GDIGuards.h"

namespace {
// The height of the "N" of an empty fill, by which it is centred vertically.
constexpr int kLetterHeight = 14;
}  // namespace

BEGIN_MESSAGE_MAP(CFillWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CFillWnd::CreateWnd(const RECT& rect, CWnd* pParent, UINT nID) {
    return CLineStyleWnd::CreateSwatch(*this, rect, pParent, nID);
}

void CFillWnd::SetDocument(CKestraneDoc* pDocument) {
    m_pDocument = pDocument;
    // A null document keeps the last fill, but Paint then shows button face.
    if (pDocument != nullptr) m_fill = pDocument->GetAttributes().m_fill;
}

void CFillWnd::SetFill(const FillModel& fill) {
    m_fill = fill;
    // The fill may be set before the window exists; there is nothing to repaint then.
    if (m_hWnd != nullptr) Invalidate(TRUE);
}

void CFillWnd::Paint(CDC* pDC, const CRect& client, bool enabled) {
    if (m_pDocument == nullptr || !enabled) {
        pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
        return;
    }
    if (m_fill.kind == kKindNone) {
        CGDIStockObject font(pDC, DEFAULT_GUI_FONT);
        const UINT oldAlign = pDC->SetTextAlign(TA_CENTER);
        // In a 30 by 20 client the text is anchored at x 15 and y (20 - 14) / 2 = 3. ETO_OPAQUE
        // also fills the rest of the rectangle with the background colour.
        pDC->ExtTextOut((client.left + client.right) / 2, (client.top + client.bottom - kLetterHeight) / 2,
                        ETO_OPAQUE | ETO_CLIPPED, &client, "N", 1, nullptr);
        pDC->SetTextAlign(oldAlign);
        return;
    }
    CPalette* palette = CPalette::FromHandle(m_pDocument->GetPaletteHandle());
    CPalette* oldPalette = palette != nullptr ? pDC->SelectPalette(palette, FALSE) : nullptr;
    if (palette != nullptr) pDC->RealizePalette();
    if (m_fill.kind == kKindColor) {
        CBrush brush;
        // The low 16 bits are the palette index: 0x01000003 paints entry 3.
        if (brush.CreateSolidBrush(PALETTEINDEX(static_cast<WORD>(m_fill.value & 0xFFFF)))) pDC->FillRect(&client, &brush);
    } else if (m_fill.kind == kKindPacked) {
        // A fill that names no item of the document paints nothing rather than failing the paint.
        const int index = static_cast<int>(m_fill.value);
        if (index >= 0 && index < m_pDocument->GetPackedItemCount()) {
            m_pDocument->FillPackedItemRect(index, pDC, client, m_fill.opacity);
        }
    }
    // Takes the document's palette out of the DC again before the caller gets it back.
    if (oldPalette != nullptr) pDC->SelectPalette(oldPalette, FALSE);
}

void CFillWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    Paint(&dc, client, IsWindowEnabled() != FALSE);
}

void CFillWnd::OnLButtonDown(UINT, CPoint) {
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILL_SWATCH, 0), reinterpret_cast<LPARAM>(m_hWnd));
}
