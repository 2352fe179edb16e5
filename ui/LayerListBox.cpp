/*
 * Draws a list box row by row from the layer pointer kept as item data, so no text is stored in
 * the list and a renamed or hidden layer needs just a repaint. The owner sets the active layer
 * through SetActiveLayer and then invalidates the list, because DrawItem compares pointers at
 * paint time. A row is a square for the mark, as wide as the row is high, followed by the name.
 */
#include "ui/LayerListBox.h"

#include "document/Layer.h"
#include "resources/resource.h"

namespace {

constexpr int kIconSize = 16;  // the mark sits in the icon's top-left 9 x 8 pixels
constexpr int kMarkWidth = 9;
constexpr int kMarkHeight = 8;

// Loaded without LR_SHARED, so the caller owns the icon and must destroy it; a failed load gives
// null, and DrawItem then leaves the mark out.
HICON LoadMark(UINT id) {
    return static_cast<HICON>(
        ::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id), IMAGE_ICON, kIconSize, kIconSize, 0));
}

}  // namespace

CLayerListBox::CLayerListBox() : m_activeIcon(LoadMark(IDI_LAYER_ACTIVE)), m_visibleIcon(LoadMark(IDI_LAYER_VISIBLE)) {}

CLayerListBox::~CLayerListBox() {
    if (m_activeIcon != nullptr) ::DestroyIcon(m_activeIcon);
    if (m_visibleIcon != nullptr) ::DestroyIcon(m_visibleIcon);
}

void CLayerListBox::SelectOnly(int row) {
    // Index -1 addresses all rows of a multiple-selection list, so this clears the selection
    // before one row is set.
    SetSel(-1, FALSE);
    SetSel(row, TRUE);
    SetCaretIndex(row);
}

void CLayerListBox::DrawItem(LPDRAWITEMSTRUCT item) {
    // An empty list sends -1 when it takes the focus; there is no item data to read.
    if (item->itemID == static_cast<UINT>(-1)) return;
    const CRect row(item->rcItem);
    if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        const bool selected = (item->itemState & ODS_SELECTED) != 0;
        const COLORREF back = ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
        const COLORREF text = ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        if (m_textHeight == 0) {
            TEXTMETRICA metrics{};
            ::GetTextMetricsA(item->hDC, &metrics);
            m_textHeight = metrics.tmHeight;
        }
        const int height = row.Height();
        const COLORREF oldBack = ::SetBkColor(item->hDC, back);
        const COLORREF oldText = ::SetTextColor(item->hDC, text);
        const auto* layer = reinterpret_cast<const CLayer*>(item->itemData);
        // ETO_OPAQUE fills the whole row with the background, so the mark must be drawn after the
        // text.
        const CString name = layer != nullptr ? layer->GetName() : CString();
        ::ExtTextOutA(item->hDC, row.left + height, row.top + (height - m_textHeight) / 2, ETO_OPAQUE | ETO_CLIPPED,
                      &row, name.GetString(), static_cast<UINT>(name.GetLength()), nullptr);
        ::SetBkColor(item->hDC, oldBack);
        ::SetTextColor(item->hDC, oldText);
        HICON mark = nullptr;
        // Tested before visibility, so an active layer shows the active mark even when hidden.
        if (layer != nullptr && layer == m_pActive) {
            mark = m_activeIcon;
        } else if (layer != nullptr && !layer->IsHidden()) {
            mark = m_visibleIcon;
        }
        if (mark != nullptr) {
            ::DrawIconEx(item->hDC, row.left + (height - kMarkWidth) / 2, row.top + (height - kMarkHeight) / 2, mark,
                         kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
        }
    }
    // A focus change inverts the rectangle again; a full repaint draws it for the focused row.
    const bool focusChange = (item->itemAction & ODA_FOCUS) != 0;
    const bool focusedRepaint = (item->itemAction & ODA_DRAWENTIRE) != 0 && (item->itemState & ODS_FOCUS) != 0;
    if (focusChange || focusedRepaint) ::DrawFocusRect(item->hDC, &row);
}
