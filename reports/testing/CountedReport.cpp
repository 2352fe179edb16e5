/*
 * Counts the living objects of both classes in one number, raised in each constructor and lowered
 * in each destructor.
 */
#include "reports/testing/CountedReport.h"

IMPLEMENT_SERIAL(CCountedReportRow, CVxReportRow, 1)
IMPLEMENT_SERIAL(CCountedReport, CVxReport, VERSIONABLE_SCHEMA | 2)

namespace {

int g_liveCounted = 0;

}  // namespace

CCountedReportRow::CCountedReportRow() {
    ++g_liveCounted;
}

CCountedReportRow::~CCountedReportRow() {
    --g_liveCounted;
}

CCountedReport::CCountedReport() : CVxReport(FALSE) {
    ++g_liveCounted;
}

CCountedReport::~CCountedReport() {
    --g_liveCounted;
}

// The report owns the row; the pointer returned is good only while the report keeps it.
CCountedReportRow* CCountedReport::AddCountedRow(int16_t kind) {
    auto* row = new CCountedReportRow;
    row->m_nKind = kind;
    AddRow(row);
    return row;
}

int LiveCountedReportObjects() {
    return g_liveCounted;
}
