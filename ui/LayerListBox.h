// CLayerListBox: the owner-drawn layer list of Layer Setup. Each row's item data is a CLayer*
// (borrowed from the document); a row shows the layer's name after a mark: the active-layer
// icon for the layer marked active, else the visible-layer icon for a shown layer, nothing for a
// hidden one. Owns its two icons.
#pragma once

#include <afxwin.h>

class CLayer;

class CLayerListBox : public CListBox {
public:
    CLayerListBox();
    ~CLayerListBox() override;
    CLayerListBox(const CLayerListBox&) = delete;
    CLayerListBox& operator=(const CLayerListBox&) = delete;

    void SetActiveLayer(const CLayer* layer) { m_pActive = layer; }
    const CLayer* GetActiveLayer() const { return m_pActive; }
    CLayer* GetLayer(int row) const { return static_cast<CLayer*>(GetItemDataPtr(row)); }
    int GetCaretIndex() const { return static_cast<int>(SendMessage(LB_GETCARETINDEX)); }
    void SetCaretIndex(int row) { SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(row), FALSE); }
    // Makes row the only selected row and the caret.
    void SelectOnly(int row);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    HICON m_activeIcon = nullptr;
    HICON m_visibleIcon = nullptr;
    int m_textHeight = 0;  // measured at the first row drawn
    const CLayer* m_pActive = nullptr;
};
