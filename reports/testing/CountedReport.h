// Reports and rows that count how many of them are alive, so that tests can tell that a refused
// load leaves nothing behind. Written to an archive they carry their own class names; a reader
// that asks for a report or a row takes them as such.
#pragma once

#include "reports/VxReport.h"

class CCountedReportRow : public CVxReportRow {
    DECLARE_SERIAL(CCountedReportRow)

public:
    CCountedReportRow();
    ~CCountedReportRow() override;
};

class CCountedReport : public CVxReport {
    DECLARE_SERIAL(CCountedReport)

public:
    // Without rows; AddCountedRow adds them.
    CCountedReport();
    ~CCountedReport() override;

    CCountedReportRow* AddCountedRow(int16_t kind);
};

// The reports and rows of these classes alive now.
int LiveCountedReportObjects();
