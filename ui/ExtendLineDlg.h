// Extend (template 2226): what the selected lines extend to, 0 an existing line or 1 a reference
// line. The caller reads m_option after OK.
#pragma once

#include "resources/dialogs_resource.h"

#include <afxwin.h>

class CExtendLineDlg : public CDialog {
public:
    enum { IDD = IDD_EXTEND_LINE };

    explicit CExtendLineDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

    int m_option = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Radio(pDX, IDC_EXTEND_EXISTING, m_option);
    }
};
