// Expand and Contract (template 313): the horizontal and vertical factors and whether they are
// linked. Linked, a change of one factor is copied into the other. OK and Cancel both keep what
// was typed (a factor of 0 or less becoming 1); a factor that is not a number is refused on OK
// and, on Cancel, leaves that factor as it was. Owns the linked picture, freed with the dialog.
#pragma once

#include "resources/dialogs_resource.h"
#include "ui/NumberEdit.h"

#include <afxwin.h>

class CContractExpandDlg : public CDialog {
public:
    enum { IDD = IDD_CONTRACT_EXPAND };
    enum Mode : int { kExpand = 0, kContract = 1 };

    explicit CContractExpandDlg(int mode, CWnd* pParent = nullptr) : CDialog(IDD, pParent), m_mode(mode) {}

    double m_x = 1.5;
    double m_y = 1.5;
    BOOL m_linked = TRUE;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnChangeX();
    afx_msg void OnChangeY();
    afx_msg void OnLinked();

private:
    void CopyFactor(int from, int to);
    void ShowLinked();
    static void KeepPositive(double& factor);

    int m_mode;
    bool m_lastEditedY = false;
    bool m_copying = false;
    CBitmap m_linkedPicture;
    CNumberEdit m_xField;
    CNumberEdit m_yField;

    DECLARE_MESSAGE_MAP()
};
