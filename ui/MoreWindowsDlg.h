// CMoreWindowsDlg: the window list (template 5443, "Select Window"): every document window of the
// main frame's MDI client, sorted by title; the chosen one is brought to the front (restored when
// minimised). Each line's item data is the window's handle.
#pragma once

#include "resources/shell_resource.h"

#include <afxwin.h>

class CMoreWindowsDlg : public CDialog {
public:
    enum { IDD = IDD_MORE_WINDOWS };

    // hWndMDIClient: the client whose windows are listed; null takes the main frame's.
    explicit CMoreWindowsDlg(HWND hWndMDIClient = nullptr, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDoubleClickList();

    // The window brought to the front, once the dialog closed with OK.
    HWND m_hWndChosen = nullptr;

private:
    HWND m_hWndMDIClient;

    DECLARE_MESSAGE_MAP()
};
