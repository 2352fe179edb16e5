// CFieldNamesDlg: Edit Field Names (template 370). Shows the name of the first object-information
// field fixed and lets the user rename fields 2 to 5 of a drawing.
#pragma once

#include "resources/resource.h"

#include <afxwin.h>

class CKestraneDoc;

class CFieldNamesDlg : public CDialog {
public:
    enum { IDD = IDD_FIELD_NAMES };

    explicit CFieldNamesDlg(CWnd* pParent = nullptr);

    // The Edit Field Names command: runs the dialog on the document's names and on OK writes the
    // five names back and marks the document modified. Whether the user confirmed.
    static bool EditDocument(CKestraneDoc& doc, CWnd* pParent);

    CString m_names[5];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
