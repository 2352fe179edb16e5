// The report windows and dialogs that the drawing document's report commands open: the Report
// Formats and Print Report To dialogs, the report editor and the report preview. They are
// dialogs and views, above the document: the application installs them at start-up. Until one is
// installed the report commands do nothing.
#pragma once

#include "shapes/InstalledService.h"

class CKestraneDoc;
class CVxReport;

class CReportWindows : public CInstalledService<CReportWindows> {
public:
    // Print Report To's choices.
    enum Output { kPrinter = 0, kScreen = 1 };

    virtual ~CReportWindows() = default;

    // The Report Formats dialog on the drawing; true, with the index of the report chosen, when
    // the user asked to edit one.
    virtual bool RunReportFormats(CKestraneDoc& doc, int& chosen) = 0;
    // The Print Report To dialog; true, with the choice, when confirmed.
    virtual bool RunPrintReportTo(int& output) = 0;
    // Activates the window of an editor of report (a report of doc) when there is one, otherwise
    // opens a new editor on the drawing's report to open.
    virtual void OpenReportEditor(CKestraneDoc& doc, CVxReport& report) = 0;
    // Opens a preview of the drawing's report to open: shown, or hidden, printed and closed
    // again (no window is left, whatever the printing did).
    virtual void OpenReportPreview(CKestraneDoc& doc, bool print) = 0;
};
