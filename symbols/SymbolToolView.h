// CSymbolToolView: the symbol palette's form (template 305): a drop-down list of the library's
// symbols (each line's item data is the entry's index), Place, which hands the chosen symbol to
// the active drawing view for placing by clicks, the Unscaled box, the symbol's units and scale,
// and a small bitmap that swaps the palette for the full library window.
//
// Ownership: the controls are child windows of the form; the entries belong to the library. The
// block handed to the drawing view is the view's from then on.
#pragma once

#include <afxwin.h>
#include <afxext.h>

#include "platform/mfc/GlobalBlock.h"

class CSymLibEntry;
class CSymbolLibraryDoc;

class CSymbolToolView : public CFormView {
    DECLARE_DYNCREATE(CSymbolToolView)

public:
    CSymbolToolView();
    ~CSymbolToolView() override = default;

    CSymbolLibraryDoc* GetLibrary() const;
    CSymLibEntry* GetSelectedEntry() const;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;

    // The block Place hands over for the selected entry: its resolution and scale index, its
    // datum, the packed items its shape uses, one shape. Empty without a selection.
    CGlobalBlock MakePlacementBlock();

    afx_msg void OnSelChange();
    afx_msg void OnPlace();
    afx_msg void OnOpenLibraryWindow();

    CButton m_unscaled;
    CStatic m_units;
    CButton m_place;
    CComboBox m_list;

protected:
    DECLARE_MESSAGE_MAP()
};
