/*
 * Passes each prompt on to the MFC or Windows call that shows or sounds it, while Current picks
 * the installed prompts or falls back to one shared static object.
 */
#include "document/Prompts.h"

#include "document/PrinterSettings.h"

#include <afxdlgs.h>
#include <afxwin.h>

CPrompts& CPrompts::Current() {
    static CPrompts program;
    CPrompts* installed = Installed();
    return installed != nullptr ? *installed : program;
}

int CPrompts::ShowMessage(UINT stringId, UINT type, LPCSTR argument) {
    CString text;
    text.LoadString(stringId);
    if (argument != nullptr) {
        // Format writes its result into text, so the pattern must come from a separate string.
        CString pattern = text;
        text.Format(pattern, argument);
    }
    return AfxMessageBox(text, type);
}

int CPrompts::ShowText(LPCSTR text, UINT type, UINT helpId) { return AfxMessageBox(text, type, helpId); }

void CPrompts::ReportError(CException& e, UINT type) { e.ReportError(type); }

void CPrompts::Beep(UINT type) { ::MessageBeep(type); }

bool CPrompts::RunPageSetup(CPrinterSettings& settings) { return settings.DoPageSetup(AfxGetMainWnd()); }

INT_PTR CPrompts::RunFileDialog(CFileDialog& dlg) { return dlg.DoModal(); }
