// CFileDialogEx: the Save As dialog of drawings (the old-style hooked dialog, so that its two
// overrides take effect). The name box follows the chosen type: its name gets the type's
// extension. A name is written under the name the type gives it (NameForType), so the question
// about replacing a file asks about that name.
#pragma once

#include <afxdlgs.h>

class CFileDialogEx : public CFileDialog {
    DECLARE_DYNAMIC(CFileDialogEx)
public:
    CFileDialogEx(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags, LPCSTR lpszFilter,
                  CWnd* pParentWnd = nullptr);

    // The name box shows the file title with the chosen type's extension.
    void OnTypeChange() override;
    // A name the chosen type leaves as entered is accepted. Otherwise the name box takes the
    // name the type gives it, and when that is a file that exists (and the dialog asks before
    // replacing), string 248 asks through the prompts: No keeps the dialog open.
    BOOL OnFileNameOK() override;
    // The filter list as given ("name|*.ext|...||").
    CString GetFilterText() const;

    // The chosen type's pattern without its first character (".k55"); empty for no type.
    CString GetTypeExtension() const;

private:
    void SetNameBox(LPCSTR name);
};
