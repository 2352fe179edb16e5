// CSymbolLibraryView: the library window's form (template 273): the symbols' names in a sorted
// list (each line's item data is the entry's index in the library), the selected symbol's name
// and four fields, its units and scale, and a preview in which the datum can be moved. Symbols
// come in by Edit > Paste (a shape list, a DIB, text or an enhanced metafile) and leave by Copy,
// Cut and Clear; a small bitmap swaps the window for the library's palette.
//
// Ownership: the controls and the preview are child windows of the form and go with it; the
// entries belong to the library.
#pragma once

#include <afxwin.h>
#include <afxext.h>

class CSymLibEntry;
class CSymbolLibraryDoc;
class CSymbolScrollView;
class CVxShape;

class CSymbolLibraryView : public CFormView {
    DECLARE_DYNCREATE(CSymbolLibraryView)

public:
    CSymbolLibraryView();
    ~CSymbolLibraryView() override = default;

    CSymbolLibraryDoc* GetLibrary() const;
    // The entry of the selected line, or null.
    CSymLibEntry* GetSelectedEntry() const;
    CSymbolScrollView* GetPreview() const { return m_pPreview; }
    bool IsEditingDatum() const { return !m_bDisplayOnly; }

    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Refills the list from the library and selects the current entry (selectCurrent) or the
    // line above the one that was selected.
    void RefillList(bool selectCurrent);
    // Deletes the selected symbol.
    void DeleteSelected();
    // The selected symbol to the clipboard as a shape list and a bitmap; false when the
    // clipboard could not be opened or emptied, or nothing is selected.
    bool CopySelected();
    // A new symbol from the clipboard; true when one was added.
    bool PasteFromClipboard();
    // A screen-compatible bitmap of the shape on white (the caller owns it): its extent's size at
    // one pixel a point, or, for a shape larger than kMaxClipboardPictureSide pixels a side, the
    // shape scaled down to fit that side, its proportions kept.
    HBITMAP RenderSymbolBitmap(CVxShape* shape);
    static constexpr int kMaxClipboardPictureSide = 1024;

    afx_msg void OnEditPaste();
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    afx_msg void OnEditCopy();
    afx_msg void OnEditCut();
    afx_msg void OnEditClear();
    afx_msg void OnUpdateEditSelection(CCmdUI* pCmdUI);
    afx_msg void OnRename();
    afx_msg void OnFind();
    afx_msg void OnDatum();
    afx_msg void OnCenterDatum();
    afx_msg void OnSelChange();
    afx_msg void OnNameChange();
    afx_msg void OnOpenPalette();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);

    CStatic m_units;
    CButton m_rename;
    CButton m_find;
    CButton m_datum;
    CListBox m_list;
    CEdit m_field5;
    CEdit m_field4;
    CEdit m_field3;
    CEdit m_field2;
    CEdit m_name;

protected:
    // Adds the entry to the library, marks it modified and shows it selected.
    void AddPasted(CSymLibEntry* entry);
    void EndDatumEditing();
    void EnableControls(bool any);

    bool m_bDisplayOnly = true;
    CSymbolScrollView* m_pPreview = nullptr;
    bool m_bInitialized = false;

    DECLARE_MESSAGE_MAP()
};

// "%s %s": the units name (English or Metric) and the scale name of the entry's drawing.
CString FormatSymbolUnits(const CSymLibEntry& entry);
