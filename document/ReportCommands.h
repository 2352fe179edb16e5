// A drawing's report commands, which its message map runs: Data > Report Formats..., and for
// report i of the list Print Report (34000 + i), Update Report Link (35000 + i) and Break Report
// Link (36000 + i); and what Report Formats asks of the drawing: renaming a report, reading
// another drawing for its reports and copying one of them in.
//
// Ids beyond the reports do nothing; Report Formats and Print Report do nothing until report
// windows (CReportWindows) are installed.
#pragma once

#include <afxwin.h>

class CKestraneDoc;
class CVxReport;

void RunReportFormats(CKestraneDoc& doc);
void RunReportPrint(CKestraneDoc& doc, UINT nID);
void RunReportUpdateLink(CKestraneDoc& doc, UINT nID);
void RunReportBreakLink(CKestraneDoc& doc, UINT nID);
// Sends report to the spreadsheet program (CVxReport::ExportToSpreadsheet); a failure is told to
// the user in its own words.
void SendReportToSpreadsheet(CVxReport& report, int newLinkMode);
// A report's item is enabled while the drawing has that report (the pop-ups' placeholder,
// report 0, is disabled in a drawing without reports).
void UpdateReportCommand(const CKestraneDoc& doc, CCmdUI* pCmdUI);

// Gives report index the name: nothing when it has that name already (case counts); false, with
// nothing changed, when another report has it; otherwise every view hears hint 20 and the drawing
// is marked modified, so that closing it asks before the name is lost.
bool RenameReport(CKestraneDoc& doc, int index, LPCSTR name);
// A copy of source (a report of another drawing) added at the end of the list, named as NewReport
// names it from source's name (asking again while the name is taken). Everything else is copied
// through the report's archive form: rows, widths, font, link and identity; an identity that a
// report of the drawing already has is replaced by a fresh one, so that report windows find their
// own report again after an undo. Null, with nothing added, when the user cancels the name
// question.
CVxReport* CopyReport(CKestraneDoc& doc, const CVxReport& source);
// Reads the drawing file at path into doc, which is only a source of reports and never shown: the
// archive form for ".kd4" and ".kst", the drawing-file reader otherwise. The document takes the
// path (not into the recent files). False after "Failed to open document." when the file cannot
// be read.
bool OpenReportSource(CKestraneDoc& doc, LPCSTR path);
