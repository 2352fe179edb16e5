/*
 * Turns a report command's id into an index in the drawing's report list, drops an index past the
 * end, and then acts on that report. Commands that open a window make the report current first,
 * since the preview is handed only the document. Updating and breaking a link work on the report
 * directly. The remaining functions rename a report in place, copy one through an in-memory
 * archive, or fill a second document from a file.
 */
#include "document/ReportCommands.h"

#include "document/DocumentReportDrawing.h"
#include "document/KestraneDoc.h"
#include "document/Prompts.h"
#include "document/ReportWindows.h"
#include "document/formats/DrawingFileDispatch.h"
#include "resources/report_windows_resource.h"
#include "resources/resource.h"

#include <afxres.h>

void RunReportFormats(CKestraneDoc& doc) {
    CReportWindows* windows = CReportWindows::Installed();
    int chosen = -1;
    if (windows == nullptr || !windows->RunReportFormats(doc, chosen)) return;
    // The choice comes back through chosen, which starts at -1, so an answer without a valid index
    // is dropped before GetAt sees it.
    if (chosen < 0 || chosen >= doc.GetReports().GetCount()) return;
    doc.SetCurrentReport(doc.GetReports().GetAt(chosen));
    windows->OpenReportEditor(doc, *doc.GetReports().GetCurrentReport());
}

void RunReportPrint(CKestraneDoc& doc, UINT nID) {
    const int index = static_cast<int>(nID - ID_REPORT_PRINT_FIRST);
    CReportWindows* windows = CReportWindows::Installed();
    int output = CReportWindows::kPrinter;
    // The index is tested first, so an id past the list never brings up the printer-or-screen
    // question.
    if (index >= doc.GetReports().GetCount() || windows == nullptr || !windows->RunPrintReportTo(output)) return;
    doc.SetCurrentReport(doc.GetReports().GetAt(index));
    windows->OpenReportPreview(doc, output == CReportWindows::kPrinter);
}

void UpdateReportCommand(const CKestraneDoc& doc, CCmdUI* pCmdUI) {
    const UINT id = pCmdUI->m_nID;
    // Ranges are tried from the highest down, as an id in a higher range also passes the lower
    // tests. With 35002 the update range is taken, the index is 2, and the item needs at least
    // three reports.
    const UINT first = id >= ID_REPORT_BREAK_LINK_FIRST    ? ID_REPORT_BREAK_LINK_FIRST
                       : id >= ID_REPORT_UPDATE_LINK_FIRST ? ID_REPORT_UPDATE_LINK_FIRST
                                                           : ID_REPORT_PRINT_FIRST;
    pCmdUI->Enable(static_cast<int>(id - first) < doc.GetReports().GetCount());
}

void RunReportUpdateLink(CKestraneDoc& doc, UINT nID) {
    const int index = static_cast<int>(nID - ID_REPORT_UPDATE_LINK_FIRST);
    if (index >= doc.GetReports().GetCount()) return;
    CVxReport* report = doc.GetReports().GetAt(index);
    EvaluateReport(*report, doc, FALSE);
    SendReportToSpreadsheet(*report, -1);
}

void SendReportToSpreadsheet(CVxReport& report, int newLinkMode) {
    const CString failure = report.ExportToSpreadsheet(newLinkMode);
    if (!failure.IsEmpty()) CPrompts::Current().ShowText(failure.GetString(), MB_OK, 0);
}

void RunReportBreakLink(CKestraneDoc& doc, UINT nID) {
    const int index = static_cast<int>(nID - ID_REPORT_BREAK_LINK_FIRST);
    if (index >= doc.GetReports().GetCount()) return;
    CVxReport* report = doc.GetReports().GetAt(index);
    // Read before ClearExportLink wipes the three fields; afterwards a link that was there could
    // not be told from none.
    const bool linked = !report->m_strLink.IsEmpty() || report->m_nLinkMode != CVxReport::kNotLinked ||
                        report->m_nLinkValue != 0;
    report->ClearExportLink();
    // The broken link is kept with the drawing: closing it must not lose the change unasked.
    if (linked) doc.SetModifiedFlag(TRUE);
}

bool RenameReport(CKestraneDoc& doc, int index, LPCSTR name) {
    CVxReport* report = doc.GetReports().GetAt(index);
    // Tested before uniqueness, because the uniqueness search includes this report and would
    // refuse its own name.
    if (report->m_strName.Compare(name) == 0) return true;
    if (!doc.GetReports().IsReportNameUnique(name)) return false;
    report->m_strName = name;
    doc.UpdateAllViews(nullptr, kHintReportName, report);
    doc.SetModifiedFlag(TRUE);
    return true;
}

CVxReport* CopyReport(CKestraneDoc& doc, const CVxReport& source) {
    CMemFile buffer(1024);
    {
        // The storing archive has its own block so that it is closed, its buffer flushed to the
        // memory file, before reading starts.
        CArchive ar(&buffer, CArchive::store, 4096);
        const_cast<CVxReport&>(source).Serialize(ar);
        ar.Close();
    }
    CVxReport* copy = doc.NewReport(source.m_strName.GetString());
    if (copy == nullptr) return nullptr;
    // Loading overwrites the name with the source's, so the one NewReport settled on is set aside
    // here and put back afterwards.
    const CString name = copy->m_strName;
    buffer.SeekToBegin();
    try {
        CArchive ar(&buffer, CArchive::load, 4096);
        // Read as the report's own schema, the form it was just stored in (identity included).
        ar.SetObjectSchema(2);
        copy->Serialize(ar);
        ar.Close();
    } catch (...) {
        // A report that stored itself reads back; should it not, no half copy stays.
        doc.DeleteReport(static_cast<int>(doc.GetReports().GetCount()) - 1);
        delete copy;
        throw;
    }
    copy->m_strName = name;
    while (doc.GetReports().FindReportById(copy->m_nId) != copy) copy->m_nId = CVxReport(FALSE).m_nId;
    return copy;
}

bool OpenReportSource(CKestraneDoc& doc, LPCSTR path) {
    CFile file;
    bool read = false;
    doc.DeleteContents();
    doc.FillNewDocument(false);
    if (file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        // Only a whole drawing holds reports: an image or an older product's drawing holds none.
        const DrawingFileIdentity identity = IdentifyDrawingFile(file);
        read = HoldsWholeDrawing(identity.kind) && ReadIdentifiedFile(doc, file, identity).outcome.IsRead();
    }
    if (!read) {
        // A read that failed midway can leave part of a drawing behind, so the document is emptied
        // again.
        doc.DeleteContents();
        CPrompts::Current().ShowMessage(IDS_FAILED_TO_OPEN_FILE, MB_OK | MB_ICONEXCLAMATION, path);
        return false;
    }
    doc.SetPathName(path, FALSE);
    return true;
}
