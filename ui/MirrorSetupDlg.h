// Mirror Setup (template 3440): whether Mirror turns the selection over (0) or a copy of it (1).
// The caller reads m_choice after OK.
#pragma once

#include "resources/dialogs_resource.h"

#include <afxwin.h>

class CMirrorSetupDlg : public CDialog {
public:
    enum { IDD = IDD_MIRROR_SETUP };

    explicit CMirrorSetupDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

    int m_choice = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Radio(pDX, IDC_MIRROR_OBJECTS, m_choice);
    }
};
