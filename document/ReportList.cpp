#include "document/ReportList.h"

void CReportList::DeleteAll() {
    for (INT_PTR i = 0; i < GetSize(); ++i) delete GetAt(i);
    RemoveAll();
    m_currentReport = nullptr;
}

CVxReport* CReportList::TakeAt(int index) {
    CVxReport* report = GetAt(index);
    RemoveAt(index);
    // The next report window must not open on a report the drawing no longer has.
    if (m_currentReport == report) m_currentReport = nullptr;
    return report;
}

BOOL CReportList::IsReportNameUnique(LPCSTR name) const {
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (GetAt(i)->m_strName.Compare(name) == 0) return FALSE;
    }
    return TRUE;
}

CVxReport* CReportList::FindReportById(uint32_t id) const {
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (GetAt(i)->m_nId == id) return GetAt(i);
    }
    return nullptr;
}
