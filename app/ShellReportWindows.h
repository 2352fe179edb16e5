// CShellReportWindows: the report dialogs and windows as the application gives them to the
// drawing's report commands. The windows are made with the application's view template (the
// report windows' menu and accelerators), which must outlive this object.
#pragma once

#include "app/ViewTemplate.h"
#include "document/ReportWindows.h"

class CShellReportWindows : public CReportWindows {
public:
    explicit CShellReportWindows(CViewTemplate& views) : m_views(views) {}

    bool RunReportFormats(CKestraneDoc& doc, int& chosen) override;
    bool RunPrintReportTo(int& output) override;
    void OpenReportEditor(CKestraneDoc& doc, CVxReport& report) override;
    void OpenReportPreview(CKestraneDoc& doc, bool print) override;

private:
    CViewTemplate& m_views;
};
