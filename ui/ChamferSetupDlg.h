// Chamfer Setup (template 2231): the chamfer tool's trim mode and its two lengths, shown and typed
// in the drawing's units at the active layer's scale. Writes into the context on OK only; a length
// that cannot be read says so and keeps the dialog open on it.
#pragma once

#include "resources/dialogs_resource.h"
#include "ui/NumberEdit.h"

#include <afxwin.h>

class CChamferContext;
class CKestraneDoc;

class CChamferSetupDlg : public CDialog {
public:
    enum { IDD = IDD_CHAMFER_SETUP };

    // The document and the context are the caller's and outlive the dialog.
    CChamferSetupDlg(CKestraneDoc& doc, CChamferContext& context, CWnd* pParent = nullptr);

    int m_trimMode = 0;  // 0 automatic, 1 manual, 2 no trim

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CKestraneDoc& m_doc;
    CChamferContext& m_context;
    CNumberEdit m_line1;
    CNumberEdit m_line2;
};
