// CSelectObjectInfoDlg: Object Information (template 360), the information part of Select
// Special: for each of the five fields whether it counts and the text it must equal. The labels
// are the drawing's field names, set by the caller.
#pragma once

#include "resources/dialogs_resource.h"

#include <afxwin.h>

class CSelectObjectInfoDlg : public CDialog {
public:
    enum { IDD = IDD_SELECT_OBJECT_INFO };

    explicit CSelectObjectInfoDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

    int m_use[5] = {0, 0, 0, 0, 0};
    CString m_values[5];
    CString m_labels[5];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
