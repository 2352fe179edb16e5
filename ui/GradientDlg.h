// CGradientDlg: "Edit Gradient" (template 20002), the editor of one gradient of a drawing's table:
// its kind, its stops (in the stops editor), its rotation (linear) and its centre (radial, by a
// click in the preview).
//
// Mode 0 edits a new gradient ("New Gradient"): OK keeps it, "Apply to selected" keeps it and
// ends the dialog with CAttributeEditors::kApplyResult. Mode 1 edits a gradient in place; its
// "Preview" check box makes every change show at once in the drawing's views (hint 3, no
// sender), and Cancel or unchecking it puts the gradient back as it was.
//
// The target is changed only while the preview is on, on OK and on "Apply to selected". The
// dialog never grows the drawing's tables, and never leaves fewer than two stops.
#pragma once

#include "resources/dash_gradient_resource.h"
#include "shapes/GradientPack.h"
#include "ui/GradientEditWnd.h"
#include "ui/NumberEdit.h"

#include <afxwin.h>

#include <cstdint>

class CKestraneDoc;

class CGradientDlg : public CDialog {
public:
    enum { IDD = IDD_GRADIENT };
    enum Mode : uint8_t { kNewGradient = 0, kEditGradient = 1 };

    CGradientDlg(CKestraneDoc* doc, CGradientPack* target, int mode, CWnd* pParent = nullptr);

    // The gradient being edited: the working copy, or the target while the preview is on.
    CGradientPack& Current() { return *m_current; }
    bool IsPreviewOn() const { return m_previewOn != 0; }

    // Both windows repaint at once; with the preview on, or when forced, the drawing's views are
    // refreshed.
    void Changed(bool force);
    // The rotation for a linear gradient, the centre note for a radial one.
    void ShowControls();

    CStatic m_modePlace;
    CStatic m_rotationLabel;
    CStatic m_centreNote;
    CButton m_apply;
    CComboBox m_type;
    CButton m_previewCheck;
    CNumberEdit m_rotation;
    CGradientEditWnd m_stops;
    CGradientPreviewWnd m_preview;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnTypeChange();
    afx_msg void OnRotationChange();
    afx_msg void OnPreview();
    afx_msg void OnApplyToSelected();

private:
    void RepaintWindows();
    void RefreshViews();
    // Replaces a hidden place-holder by a window of the same place and id.
    template <class Window>
    void CreateOver(Window& window, int id);

    CGradientPack m_saved;
    CGradientPack m_working;
    CGradientPack* m_target;
    CGradientPack* m_current;
    uint8_t m_previewOn = 0;
    uint8_t m_mode;
    CKestraneDoc* m_doc;
    // The rotation text as last loaded: an unchanged text keeps the angle exactly.
    CString m_loadedRotation;
    bool m_loading = false;

    DECLARE_MESSAGE_MAP()
};
