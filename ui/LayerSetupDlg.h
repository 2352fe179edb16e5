// CLayerSetupDlg: the modeless Layer Setup dialog (template 203) in which the user creates,
// names, orders, hides, greys, merges, deletes and rescales the layers of the active drawing.
// The main frame owns it and creates it on first use; closing it destroys the window, not the
// object. It follows the active drawing whenever it is activated and when the main frame
// refreshes its palettes (unless it is itself the active window); without a drawing every
// control is disabled.
//
// The document is borrowed: the dialog forgets it as soon as it is no longer an open document
// of the application.
#pragma once

#include "resources/resource.h"
#include "ui/LayerListBox.h"

#include <afxwin.h>

#include <vector>

class CKestraneDoc;

class CLayerSetupDlg : public CDialog {
public:
    enum { IDD = IDD_LAYER_SETUP };
    enum class Family { kNone = -1, kEnglish = 1, kMetric = 2 };

    CLayerSetupDlg() = default;

    BOOL Create(CWnd* pParent) { return CDialog::Create(IDD, pParent); }

    // Binds to the drawing of the active drawing view (or keeps the previous drawing while it is
    // still open) and refreshes everything.
    void AttachToActiveDocument();
    void RefreshIfInactive();
    // Binds to doc (null: none) and refreshes the title, the scale list, the layer list and the
    // controls.
    void AttachToDocument(CKestraneDoc* doc);
    CKestraneDoc* GetDocument() const { return m_pDoc; }

    // The Arrange menu's choices for the caret layer: ID_LAYER_TO_FRONT .. ID_LAYER_BACKWARD.
    void ArrangeLayer(UINT command);
    // Enables and fills the controls for the selected layers.
    void UpdateControls();

    // The arrow keys in the list move a single selection, wrapping around.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CLayerListBox m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Enter does nothing and Escape closes, as the close box does.
    void OnOK() override {}
    void OnCancel() override { DestroyWindow(); }
    // A message box of string id, formatted with argument when given; the button pressed.
    int ShowMessage(UINT id, UINT type, LPCSTR argument = nullptr);

    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnClose();
    afx_msg void OnSelChange();
    afx_msg void OnEditLayer();
    afx_msg void OnAdd();
    afx_msg void OnRename();
    afx_msg void OnDelete();
    afx_msg void OnHidden();
    afx_msg void OnGrayed();
    afx_msg void OnMerge();
    afx_msg void OnArrange();
    afx_msg void OnScaleChange();

private:
    // The selected rows, ascending.
    std::vector<int> SelectedRows() const;
    void FillLayers();
    void FillScales();
    // Moves a single selection one row up or down, wrapping at both ends.
    void StepSelection(int step);
    // Toggles a three-state box and writes the new state to every selected layer.
    void ToggleFlag(int id, bool hidden);
    bool IsOpenDocument(const CKestraneDoc* doc) const;

    CEdit m_name;
    CComboBox m_scales;
    CKestraneDoc* m_pDoc = nullptr;
    bool m_busy = false;  // one of the dialog's message boxes is up
    bool m_enabled = false;
    Family m_family = Family::kNone;

    DECLARE_MESSAGE_MAP()
};
