/*
 * Looks for an editor already showing this document and report, so asking again activates that
 * window instead of opening a second one.
 */
#include "app/OpenReportEditor.h"

#include "app/ViewTemplate.h"
#include "document/KestraneDoc.h"
#include "view/reports/ReportEditFrame.h"
#include "view/reports/ReportEditView.h"

BOOL OpenReportEditor(CKestraneDoc& doc, CVxReport& report, CViewTemplate& windows) {
    if (CReportEditFrame* pFrame = CReportEditFrame::FindEditor(&doc, &report)) {
        pFrame->MDIActivate();
        return TRUE;
    }
    // Set before CreateFrame, which is not handed the report.
    doc.SetCurrentReport(&report);
    return windows.CreateFrame(&doc, RUNTIME_CLASS(CReportEditView), RUNTIME_CLASS(CReportEditFrame), TRUE);
}
