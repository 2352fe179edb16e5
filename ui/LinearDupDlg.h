// CLinearDupDlg: Linear Duplication (template 250). Rows of copies of the selection in one or two
// directions: per direction the number of copies including the original (1 to 9999) and the
// step, entered as a distance and an angle or as an x and a y offset. The step fields are
// numeric edits of the active document (lengths 16.16, angles 16.16 degrees); their stored
// values (CNumberEdit::GetFixedValue) are the steps after OK. One command makes at most 9999
// copies of a shape, so two directions whose counts multiply past that are refused on OK.
#pragma once

#include "resources/dialogs_resource.h"
#include "ui/NumberEdit.h"

#include <afxwin.h>

class CKestraneDoc;

class CLinearDupDlg : public CDialog {
public:
    enum { IDD = IDD_LINEAR_DUPLICATION };
    enum Distribution : int { kByDistance = 0, kByOffset = 1 };
    static constexpr int kMostCopies = 9999;

    // The document is the caller's and outlives the dialog.
    explicit CLinearDupDlg(CKestraneDoc* pDoc, CWnd* pParent = nullptr);

    // First direction: distance or dX (1108), angle or dY (1109); second: 1115 and 1116.
    CNumberEdit m_secondAngle;
    CNumberEdit m_secondDistance;
    CNumberEdit m_firstAngle;
    CNumberEdit m_firstDistance;
    CNumberEdit m_firstCountField;   // 1106
    CNumberEdit m_secondCountField;  // 1113
    CStatic m_firstAngleLabel;
    CStatic m_firstDistanceLabel;
    CStatic m_secondDistanceLabel;
    CStatic m_secondAngleLabel;

    int m_directions = 0;  // 0 one direction, 1 two
    int m_secondDistribution = kByDistance;
    int m_firstDistribution = kByDistance;
    int m_firstCount = 1;
    int m_secondCount = 1;
    CKestraneDoc* m_pDoc;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnDirections();
    afx_msg void OnFirstByDistance();
    afx_msg void OnFirstByOffset();
    afx_msg void OnSecondByDistance();
    afx_msg void OnSecondByOffset();

private:
    // Shows one direction's step the other way: distance and angle become dX and dY or back.
    void SwitchDistribution(int& current, int wanted, CNumberEdit& first, CNumberEdit& second, CStatic& firstLabel,
                            CStatic& secondLabel);

    DECLARE_MESSAGE_MAP()
};
