/*
 * Runs the report dialogs and opens the report editor and preview for a document. The two dialog
 * methods hand back the user's choice, and the two window methods build their windows through the
 * shared view template m_views.
 */
#include "app/ShellReportWindows.h"

#include "app/OpenReportEditor.h"

#include "document/KestraneDoc.h"
#include "ui/ReportDialogs.h"
#include "view/reports/ReportPreFrame.h"
#include "view/reports/ReportPreView.h"

#include <afxres.h>

// chosen is written only after OK; on Cancel the caller's value stays as it was.
bool CShellReportWindows::RunReportFormats(CKestraneDoc& doc, int& chosen) {
    CReportFormatsDlg dlg(&doc, AfxGetMainWnd());
    if (dlg.DoModal() != IDOK) return false;
    chosen = dlg.m_nChosen;
    return true;
}

bool CShellReportWindows::RunPrintReportTo(int& output) {
    CReportOutputDlg dlg(AfxGetMainWnd());
    if (dlg.DoModal() != IDOK) return false;
    output = dlg.m_nOutput;
    return true;
}

void CShellReportWindows::OpenReportEditor(CKestraneDoc& doc, CVxReport& report) {
    ::OpenReportEditor(doc, report, m_views);
}

void CShellReportWindows::OpenReportPreview(CKestraneDoc& doc, bool print) {
    CFrameWnd* frame = nullptr;
    if (!m_views.CreateFrame(&doc, RUNTIME_CLASS(CReportPreView), RUNTIME_CLASS(CReportPreFrame), !print, &frame) ||
        !print) {
        return;
    }
    // Printed from a hidden window that goes again whatever the printing did: cancelled,
    // failed or done.
    const HWND hWnd = frame->m_hWnd;
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    // SendMessage returns only when the print command is finished, and the window may be gone by
    // then. The saved handle is tested because the frame object could no longer be read.
    if (::IsWindow(hWnd)) frame->DestroyWindow();
}
