// CRenameDlg: asks for another name when a layer or a report about to be added has the name of
// an existing one (template 450). The callers show it again while the name stays taken.
// CRenameDlgPrompt is the document's rename prompt done by this dialog; the application
// installs one at start-up.
#pragma once

#include "document/RenamePrompt.h"
#include "resources/shell_resource.h"

#include <afxwin.h>

class CRenameDlg : public CDialog {
public:
    enum { IDD = IDD_RENAME };

    // kindId names the kind of object: string 1160 ("Layer") or 1161 ("Report").
    CRenameDlg(LPCSTR name, UINT kindId, CWnd* pParent = nullptr);

    CString m_name;     // edit 4
    CString m_prompt;   // static 1161: "<Kind> name:"
    CString m_message;  // static 101: the name and the kind, in lower case, twice

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CRenameDlgPrompt : public CRenamePrompt {
public:
    BOOL AskName(CString& name, UINT wordId) override;
};
