// Fillet Setup (template 2228): the fillet tool's arc choice, trim mode and radius (a length in the
// drawing's units at the active layer's scale, above 0). Writes into the context on OK only; a
// radius that cannot be read says so, and one of 0 or less beeps; either keeps the dialog open on
// the radius.
#pragma once

#include "resources/dialogs_resource.h"
#include "ui/NumberEdit.h"

#include <afxwin.h>

class CFilletContext;
class CKestraneDoc;

class CFilletSetupDlg : public CDialog {
public:
    enum { IDD = IDD_FILLET_SETUP };

    // The document and the context are the caller's and outlive the dialog.
    CFilletSetupDlg(CKestraneDoc& doc, CFilletContext& context, CWnd* pParent = nullptr);

    int m_arc = 0;       // 0 the smaller arc, 1 the larger
    int m_trimMode = 0;  // 0 automatic, 1 manual, 2 no trim

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CKestraneDoc& m_doc;
    CFilletContext& m_context;
    CNumberEdit m_radius;
};
