// The drawing's report commands: Report Formats, and printing, updating and breaking the link of
// one report; and what Report Formats' Load... asks of the drawing: reading another drawing for
// its reports and copying one of them in.
#include "document/KestraneDoc.h"
#include "document/ReportWindows.h"
#include "document/formats/DrawingFileDispatch.h"
#include "resources/report_windows_resource.h"

#include <afxres.h>

#include <cstring>

void CKestraneDoc::OnReportFormats() {
    CReportWindows* windows = CReportWindows::Installed();
    int chosen = -1;
    if (windows == nullptr || !windows->RunReportFormats(*this, chosen)) return;
    if (chosen < 0 || chosen >= GetReportCount()) return;
    m_currentReport = GetReport(chosen);
    windows->OpenReportEditor(*this, *m_currentReport);
}

void CKestraneDoc::OnReportPrint(UINT nID) {
    const int index = static_cast<int>(nID - ID_REPORT_PRINT_FIRST);
    CReportWindows* windows = CReportWindows::Installed();
    int output = CReportWindows::kPrinter;
    if (index >= GetReportCount() || windows == nullptr || !windows->RunPrintReportTo(output)) return;
    m_currentReport = GetReport(index);
    windows->OpenReportPreview(*this, output == CReportWindows::kPrinter);
}

void CKestraneDoc::OnUpdateReportCommand(CCmdUI* pCmdUI) {
    const UINT id = pCmdUI->m_nID;
    const UINT first = id >= ID_REPORT_BREAK_LINK_FIRST    ? ID_REPORT_BREAK_LINK_FIRST
                       : id >= ID_REPORT_UPDATE_LINK_FIRST ? ID_REPORT_UPDATE_LINK_FIRST
                                                           : ID_REPORT_PRINT_FIRST;
    pCmdUI->Enable(static_cast<int>(id - first) < GetReportCount());
}

void CKestraneDoc::OnReportUpdateLink(UINT nID) {
    const int index = static_cast<int>(nID - ID_REPORT_UPDATE_LINK_FIRST);
    if (index >= GetReportCount()) return;
    CVxReport* report = GetReport(index);
    report->Evaluate(*this, FALSE);
    report->ExportToSpreadsheet(-1);
}

void CKestraneDoc::OnReportBreakLink(UINT nID) {
    const int index = static_cast<int>(nID - ID_REPORT_BREAK_LINK_FIRST);
    if (index >= GetReportCount()) return;
    CVxReport* report = GetReport(index);
    const bool linked = !report->m_strLink.IsEmpty() || report->m_nLinkMode != CVxReport::kNotLinked ||
                        report->m_nLinkValue != 0;
    report->ClearExportLink();
    // The broken link is kept with the drawing: closing it must not lose the change unasked.
    if (linked) SetModifiedFlag(TRUE);
}

CVxReport* CKestraneDoc::CopyReport(const CVxReport& source) {
    CMemFile buffer(1024);
    {
        CArchive ar(&buffer, CArchive::store, 4096);
        const_cast<CVxReport&>(source).Serialize(ar);
        ar.Close();
    }
    CVxReport* copy = NewReport(source.m_strName.GetString());
    if (copy == nullptr) return nullptr;
    const CString name = copy->m_strName;
    buffer.SeekToBegin();
    try {
        CArchive ar(&buffer, CArchive::load, 4096);
        copy->Serialize(ar);
        ar.Close();
    } catch (...) {
        // A report that stored itself reads back; should it not, no half copy stays.
        DeleteReport(GetReportCount() - 1);
        delete copy;
        throw;
    }
    copy->m_strName = name;
    while (FindReportById(copy->m_nId) != copy) copy->m_nId = CVxReport(FALSE).m_nId;
    return copy;
}

bool CKestraneDoc::OpenReportSource(LPCSTR path) {
    LPCSTR dot = std::strrchr(path, '.');
    const bool archive = dot != nullptr && (lstrcmpiA(dot, ".kd4") == 0 || lstrcmpiA(dot, ".kst") == 0);
    bool read = false;
    try {
        DeleteContents();
        FillNewDocument(false);
        if (archive) {
            CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
            CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
            ar.m_pDocument = this;
            Serialize(ar);
            ar.Close();
            // An empty stream holds no drawing: a drawing has at least one layer.
            read = GetLayerCount() > 0;
        } else {
            read = ReadDrawingFile(*this, path);
        }
    } catch (CException* e) {
        e->Delete();
    }
    if (!read) {
        DeleteContents();
        ShowMessage(AFX_IDP_FAILED_TO_OPEN_DOC, MB_OK | MB_ICONEXCLAMATION, nullptr);
        return false;
    }
    SetPathName(path, FALSE);
    return true;
}
