// Move Object (template 365): an offset (relative mode) or a target point for the selection's
// reference corner (absolute mode), lengths in the drawing's units at the active layer's scale,
// with a move-a-copy flag and a target layer. Apply and Apply Reverse move the selection at once
// through the target and take its new corner; Apply && Close ends with OK for the caller to
// move by GetOffset(); Done ends with Cancel.
#pragma once

#include "resources/dialogs_resource.h"
#include "shapes/LongPoint.h"
#include "ui/NumberEdit.h"

#include <afxwin.h>

class CKestraneDoc;
class CMoveTarget;

class CMoveObjectDlg : public CDialog {
public:
    enum { IDD = IDD_MOVE_OBJECT };
    enum Mode : int { kAbsolute = 0, kRelative = 1 };

    // The target and the document are the caller's and outlive the dialog.
    CMoveObjectDlg(CMoveTarget& target, CKestraneDoc& doc, CWnd* pParent = nullptr);

    // The offset the fields give now: the typed values (relative), or the typed point less the
    // reference corner (absolute).
    LongPoint GetOffset() const;

    LongPoint m_point{0, 0};  // the reference corner
    LongPoint m_typed{0, 0};  // what the fields hold
    int m_copy = 0;
    int m_mode = kAbsolute;
    int m_layer = -1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    afx_msg void OnApply();
    afx_msg void OnApplyReverse();
    afx_msg void OnAbsolute();
    afx_msg void OnRelative();

private:
    void ReadFields();
    void ShowMode();
    void Apply(bool reverse);

    CMoveTarget& m_target;
    CKestraneDoc& m_doc;
    CNumberEdit m_x;
    CNumberEdit m_y;

    DECLARE_MESSAGE_MAP()
};
