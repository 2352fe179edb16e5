// CReportList: the drawing's reports in order, and the report the next report window opens on.
// The list owns its reports: whatever it holds when it goes, or when DeleteAll empties it, is
// deleted; TakeAt hands a report to the taker. The report the next window opens on is one of the
// list's or null, never one that has left the list through DeleteAll or TakeAt. What the user
// sees as a change (a new report, a deleted one) goes through the document, which marks the
// drawing modified and tells the views.
#pragma once

#include "reports/VxReport.h"

#include <afxtempl.h>

#include <cstdint>

class CReportList : public CTypedPtrArray<CObArray, CVxReport*> {
public:
    CReportList() = default;
    ~CReportList() override { DeleteAll(); }
    CReportList(const CReportList&) = delete;
    CReportList& operator=(const CReportList&) = delete;

    // Deletes every report and empties the list.
    void DeleteAll();
    // Takes report index off the list and gives it to the caller.
    CVxReport* TakeAt(int index);
    // Names are compared case-sensitively.
    BOOL IsReportNameUnique(LPCSTR name) const;
    // The first report of that identity, or null.
    CVxReport* FindReportById(uint32_t id) const;
    CVxReport* GetCurrentReport() const { return m_currentReport; }
    void SetCurrentReport(CVxReport* report) { m_currentReport = report; }

private:
    CVxReport* m_currentReport = nullptr;
};
