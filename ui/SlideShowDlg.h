// CSlideShowDlg (template 2232): how a drawing's layers are shown as slides: advanced by hand or
// every 1 to 999 seconds, with or without layer 1 under every slide. It starts from the
// drawing's slide-show settings and writes them back on Play (OK); a drawing of one layer has no
// master to offer. The seconds are checked only when the show advances by itself.
#pragma once

#include "resources/saved_views_resource.h"
#include "ui/NumberEdit.h"

#include <afxwin.h>

class CKestraneDoc;

class CSlideShowDlg : public CDialog {
public:
    enum { IDD = IDD_SLIDE_SHOW };
    static constexpr int kMinSeconds = 1;
    static constexpr int kMaxSeconds = 999;

    explicit CSlideShowDlg(CKestraneDoc* pDoc, CWnd* pParent = nullptr);

    int m_automatic = 0;  // radio group 1101 "Manually" 0, 1102 "Automatically: Every" 1
    int m_master = 0;     // check box 1104
    int m_seconds = 2;    // edit 1103

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnManually();
    afx_msg void OnAutomatically();

private:
    CKestraneDoc* m_pDoc;
    CNumberEdit m_secondsField;

    DECLARE_MESSAGE_MAP()
};
