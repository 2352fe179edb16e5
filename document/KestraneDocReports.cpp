// The drawing's reports: making and removing them as the user does.
#include "document/KestraneDoc.h"

#include "document/FreeName.h"
#include "resources/shell_resource.h"

#include <memory>

// Without a name the first free "Untitled Report-n" from n = count + 1. A name that is taken is
// asked for again (the rename dialog); null, with nothing added, when the user cancels.
CVxReport* CKestraneDoc::NewReport(LPCSTR name) {
    auto report = std::make_unique<CVxReport>(TRUE);
    const FreeNameRule rule{IDS_KIND_REPORT, IDS_REPORT_NAME, "Untitled Report-%d",
                            static_cast<int>(m_reports.GetSize()),
                            [this](LPCSTR candidate) { return m_reports.IsReportNameUnique(candidate) != FALSE; }};
    if (!ChooseFreeName(rule, name, report->m_strName)) return nullptr;
    CVxReport* added = report.get();
    m_reports.Add(report.release());
    SetModifiedFlag(TRUE);
    return added;
}

void CKestraneDoc::ReportEdited(const CVxReport& report) {
    for (INT_PTR i = 0; i < m_reports.GetSize(); ++i) {
        if (m_reports.GetAt(i) != &report) continue;
        SetModifiedFlag(TRUE);
        return;
    }
}

void CKestraneDoc::DeleteReport(int index) {
    UpdateAllViews(nullptr, kHintReportDeleted, m_reports.GetAt(index));
    m_reports.TakeAt(index);
    SetModifiedFlag(TRUE);
}
