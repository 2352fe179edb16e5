// Trim Setup (template 2230): the trim mode of the view's trim context, automatic or manual. It
// starts from the context's mode and writes the choice back on OK only.
#pragma once

#include "resources/dialogs_resource.h"

#include <afxwin.h>

class CTrimContext;

class CTrimSetupDlg : public CDialog {
public:
    enum { IDD = IDD_TRIM_SETUP };

    // The context is the caller's and outlives the dialog.
    explicit CTrimSetupDlg(CTrimContext& context, CWnd* pParent = nullptr);

    int m_mode = 0;  // 0 automatic, 1 manual

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CTrimContext& m_context;
};
