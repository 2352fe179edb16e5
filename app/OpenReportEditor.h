// Opening a drawing's report in its editor window.
#pragma once

#include <afxwin.h>

class CKestraneDoc;
class CVxReport;
class CViewTemplate;

// Activates the editor window of report when the drawing shows one already; otherwise makes
// report the drawing's report to open and creates an editor frame (CReportEditFrame with a
// CReportEditView) from the report windows' template, visible. False when the window cannot be
// made.
BOOL OpenReportEditor(CKestraneDoc& doc, CVxReport& report, CViewTemplate& windows);
