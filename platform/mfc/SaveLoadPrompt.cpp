#include <afxwin.h>

#include "SaveLoadPrompt.h"

#include "ArchiveFormatFault.h"
#include "NamedFilePrompt.h"

CString SaveLoadPrompt(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) {
    if (e != nullptr && e->IsKindOf(RUNTIME_CLASS(CUserException))) return CString();
    CString prompt;
    if (!bSaving && IsArchiveFormatFault(e)) {
        // A damaged or foreign file reads as a file of the wrong format.
        AfxFormatString1(prompt, AFX_IDP_FAILED_INVALID_FORMAT, lpszPathName);
    }
    if (prompt.IsEmpty()) {
        char text[512] = {};
        if (e != nullptr && e->IsKindOf(RUNTIME_CLASS(CFileException)) && e->GetErrorMessage(text, sizeof(text)) &&
            text[0] != '\0') {
            prompt = text;
        }
    }
    if (prompt.IsEmpty()) AfxFormatString1(prompt, nIDPDefault, lpszPathName);
    if (prompt.IsEmpty()) prompt = bSaving ? "Failed to save document." : "Failed to open document.";
    // A failed load names its file: with several opened at once (a drop, the command line) the
    // user must see which failed.
    if (!bSaving) prompt = NamedFilePrompt(lpszPathName, prompt);
    return prompt;
}
