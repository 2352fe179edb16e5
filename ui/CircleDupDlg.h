// CCircleDupDlg: Circular Duplication (template 251). Copies of the selection around a centre:
// the first circle's copies (including the original, 1 to 9999) spread over an angle
// proportionally or by a fixed increment, each shape placed by its centre or its datum and
// optionally turned; concentric rings (1 to 9999) with their radius step and angle shift; the
// centre typed or given by the next click in the drawing. The angle, radius, shift and centre
// fields are numeric edits of the active document whose stored values
// (CNumberEdit::GetFixedValue) are read after OK. Copies times rings is at most 9999.
#pragma once

#include "resources/dialogs_resource.h"
#include "ui/NumberEdit.h"

#include <afxwin.h>

class CKestraneDoc;

class CCircleDupDlg : public CDialog {
public:
    enum { IDD = IDD_CIRCULAR_DUPLICATION };
    static constexpr int kMostCopies = 9999;

    // The document is the caller's and outlives the dialog.
    explicit CCircleDupDlg(CKestraneDoc* pDoc, CWnd* pParent = nullptr);

    CNumberEdit m_angle;     // 1104, 360 degrees at start
    CNumberEdit m_radius;    // 106
    CNumberEdit m_shift;     // 1108
    CNumberEdit m_centreY;   // 1110
    CNumberEdit m_centreX;   // 1109
    CButton m_nextClickBox;  // 1111
    CNumberEdit m_ringsField;
    CNumberEdit m_copiesField;

    int m_rotateCopies = TRUE;
    int m_distribution = 0;    // 0 proportionally, 1 incremental
    int m_referencePoint = 0;  // 0 each shape's centre, 1 its datum
    int m_rings = 1;
    int m_copies = 1;
    int m_nextClick = TRUE;
    CKestraneDoc* m_pDoc;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnNextClick();

private:
    void EnableCentre();

    DECLARE_MESSAGE_MAP()
};
