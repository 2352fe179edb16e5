// CFileDialogEx: the Save As dialog of drawings (the old-style hooked dialog, so that its two
// overrides take effect). The name box follows the chosen type: its name gets the type's
// extension. A name entered without an extension is written with the type's extension, so the
// question about replacing a file asks about that name.
#pragma once

#include <afxdlgs.h>

class CFileDialogEx : public CFileDialog {
    DECLARE_DYNAMIC(CFileDialogEx)
public:
    CFileDialogEx(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags, LPCSTR lpszFilter,
                  CWnd* pParentWnd = nullptr);

    // The name box (control 1152) shows the file title with the chosen type's extension.
    void OnTypeChange() override;
    // A name with an extension is accepted as entered. Otherwise the name box takes the type's
    // extension, and when the name with it is a file that exists (and the dialog asks before
    // replacing), string 248 asks through the prompts: No keeps the dialog open.
    BOOL OnFileNameOK() override;

    // The chosen type's pattern without its first character (".k55"); empty for no type.
    CString GetTypeExtension() const;
};
