// The drawing's reports: making, naming, finding and removing them.
#include "document/KestraneDoc.h"

#include "document/FreeName.h"
#include "resources/shell_resource.h"

#include <memory>

// The document's contents are being emptied.
void CKestraneDoc::DeleteAllReports() {
    for (INT_PTR i = 0; i < m_reports.GetSize(); ++i) delete m_reports[i];
    m_reports.RemoveAll();
    m_currentReport = nullptr;
}

BOOL CKestraneDoc::IsReportNameUnique(LPCSTR name) const {
    for (INT_PTR i = 0; i < m_reports.GetSize(); ++i) {
        if (m_reports[i]->m_strName.Compare(name) == 0) return FALSE;
    }
    return TRUE;
}

// Without a name the first free "Untitled Report-n" from n = count + 1. A name that is taken is
// asked for again (the rename dialog); null, with nothing added, when the user cancels.
CVxReport* CKestraneDoc::NewReport(LPCSTR name) {
    auto report = std::make_unique<CVxReport>(TRUE);
    const FreeNameRule rule{IDS_KIND_REPORT, IDS_REPORT_NAME, "Untitled Report-%d", GetReportCount(),
                            [this](LPCSTR candidate) { return IsReportNameUnique(candidate) != FALSE; }};
    if (!ChooseFreeName(rule, name, report->m_strName)) return nullptr;
    CVxReport* added = report.get();
    m_reports.Add(report.release());
    SetModifiedFlag(TRUE);
    return added;
}

void CKestraneDoc::DeleteReport(int index) {
    CVxReport* report = m_reports.GetAt(index);
    UpdateAllViews(nullptr, kHintReportDeleted, report);
    m_reports.RemoveAt(index);
    // The next report window must not open on a report the drawing no longer has.
    if (m_currentReport == report) m_currentReport = nullptr;
    SetModifiedFlag(TRUE);
}

// The first report of that identity, or null.
CVxReport* CKestraneDoc::FindReportById(uint32_t id) const {
    for (INT_PTR i = 0; i < m_reports.GetSize(); ++i) {
        if (m_reports[i]->m_nId == id) return m_reports[i];
    }
    return nullptr;
}

int CKestraneDoc::GetReportLayerCount() const { return GetLayerCount(); }

void CKestraneDoc::GetReportLayerRatio(int layer, ScaleRatio& out) const {
    m_units.GetScaleRatio(GetLayer(layer)->m_scaleIndex, out);
}

const CObList& CKestraneDoc::GetReportLayerShapes(int layer) const { return GetLayer(layer)->m_shapes; }

CDimUnit CKestraneDoc::GetReportUnits() const { return m_dims.m_dimUnit; }
