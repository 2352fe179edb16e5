// CPrintSlidesDlg: how the layers of a drawing print as slides (template 240): each reduced to
// fit one sheet or at full size over the drawing's pages, and whether layer 1 prints under
// every other layer as a master. A drawing of one layer has no master to offer.
#pragma once

#include "resources/dialogs_resource.h"

#include <afxwin.h>

class CKestraneDoc;

class CPrintSlidesDlg : public CDialog {
public:
    enum { IDD = IDD_PRINT_SLIDES };

    CPrintSlidesDlg(const CKestraneDoc* pDoc, CWnd* pParent = nullptr);

    int m_size = 0;    // 0 "Reduced To Fit", 1 "Full Size"
    int m_master = 0;  // "Use Layer-1 as master"

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    const CKestraneDoc* m_pDoc;
};
