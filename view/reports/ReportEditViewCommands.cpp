// The report editor's commands: rows, justification, font, the edit control's clipboard and undo,
// Export Report, Clone and filling a row from a shape's object information.
#include "document/DocumentReportDrawing.h"
#include "document/Prompts.h"
#include "document/ReportCommands.h"
#include "view/reports/ReportEditView.h"

#include "document/KestraneDoc.h"
#include "resources/reports_resource.h"
#include "resources/resource.h"
#include "shapes/VxShape.h"
#include "ui/CloneDialogs.h"
#include "ui/TextFontDlg.h"
#include "view/KestraneView.h"
#include "view/ToolPrompts.h"

#include <afxdlgs.h>

#include <memory>

BEGIN_MESSAGE_MAP(CReportEditView, CScrollView)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_CAPTURECHANGED()
    ON_WM_DESTROY()
    ON_EN_CHANGE(IDC_REPORT_CELL_EDIT, &CReportEditView::OnCellEditChange)
    ON_COMMAND(ID_FILE_CLOSE, &CReportEditView::OnFileClose)
    ON_COMMAND(ID_REPORT_EXPORT, &CReportEditView::OnExportReport)
    ON_COMMAND(ID_REPORT_INSERT_ROW, &CReportEditView::OnInsertRow)
    ON_COMMAND(ID_REPORT_DELETE_ROW, &CReportEditView::OnDeleteRow)
    ON_UPDATE_COMMAND_UI(ID_REPORT_DELETE_ROW, &CReportEditView::OnUpdateDeleteRow)
    ON_COMMAND(ID_EDIT_CUT, &CReportEditView::OnEditCut)
    ON_COMMAND(ID_EDIT_COPY, &CReportEditView::OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, &CReportEditView::OnEditPaste)
    ON_COMMAND(ID_EDIT_UNDO, &CReportEditView::OnEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CReportEditView::OnUpdateEditCutCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CReportEditView::OnUpdateEditCutCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CReportEditView::OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CReportEditView::OnUpdateEditUndo)
    ON_COMMAND(ID_TEXT_FONT, &CReportEditView::OnTextFont)
    ON_COMMAND_RANGE(ID_TEXT_LEFT, ID_TEXT_RIGHT, &CReportEditView::OnJustify)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TEXT_LEFT, ID_TEXT_RIGHT, &CReportEditView::OnUpdateJustify)
END_MESSAGE_MAP()

void CReportEditView::OnDestroy() {
    EndEditing();
    // A drawing view still waiting to pick a shape for this view must not call it once it is gone.
    // It is still waiting for this view: another request, or its own end, would have answered.
    if (CKestraneView* pView = m_pPickingView) {
        m_pPickingView = nullptr;
        pView->GetToolPrompts().EndPickMode();
    }
    CScrollView::OnDestroy();
}

void CReportEditView::OnFileClose() {
    // The report lives in the drawing: closing its window asks nothing.
    if (CFrameWnd* pFrame = GetParentFrame()) pFrame->DestroyWindow();
}

// -- Rows ---------------------------------------------------------------------------------------

void CReportEditView::OnInsertRow() {
    if (m_pReport == nullptr) return;
    EndEditing();
    ReportCommands::InsertRows(*m_pReport, m_rows);
    MarkModified();
    UpdateGridSize();
    Invalidate();
}

void CReportEditView::OnDeleteRow() {
    if (m_pReport == nullptr || !ReportCommands::CanDeleteRows(*m_pReport, m_rows)) return;
    EndEditing();
    ReportCommands::DeleteRows(*m_pReport, m_rows);
    if (m_nCurrentRow >= m_pReport->GetRowCount()) m_nCurrentRow = 0;
    MarkModified();
    UpdateGridSize();
    Invalidate();
}

void CReportEditView::OnUpdateDeleteRow(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_pReport != nullptr && ReportCommands::CanDeleteRows(*m_pReport, m_rows));
}

// -- The edit control's own commands ------------------------------------------------------------

void CReportEditView::OnEditCut() {
    if (m_pEdit != nullptr) m_pEdit->SendMessage(WM_CUT);
}

void CReportEditView::OnEditCopy() {
    if (m_pEdit != nullptr) m_pEdit->SendMessage(WM_COPY);
}

void CReportEditView::OnEditPaste() {
    if (m_pEdit != nullptr) m_pEdit->SendMessage(WM_PASTE);
}

void CReportEditView::OnEditUndo() {
    if (m_pEdit != nullptr) m_pEdit->SendMessage(EM_UNDO);
}

void CReportEditView::OnUpdateEditCutCopy(CCmdUI* pCmdUI) {
    int start = 0;
    int end = 0;
    if (m_pEdit != nullptr) m_pEdit->GetSel(start, end);
    pCmdUI->Enable(m_pEdit != nullptr && start != end);
}

void CReportEditView::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_pEdit != nullptr && ::IsClipboardFormatAvailable(CF_TEXT));
}

void CReportEditView::OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pEdit != nullptr && m_pEdit->CanUndo()); }

// -- Justification and font ---------------------------------------------------------------------

void CReportEditView::OnJustify(UINT nID) { Justify(static_cast<int>(nID - ID_TEXT_LEFT)); }

void CReportEditView::Justify(int value) {
    if (m_pReport == nullptr) return;
    if (m_pEdit != nullptr) {
        CVxReportRow& cells = *m_pReport->GetRow(m_nCurrentRow);
        if (cells.m_justify[m_nCurrentColumn] == value) return;
        cells.m_justify[m_nCurrentColumn] = static_cast<uint8_t>(value);
        MarkModified();
        // An edit control's alignment is fixed when it is made: it is made again over the cell.
        BeginEditing(m_nCurrentRow, m_nCurrentColumn);
        return;
    }
    if (m_rows.IsEmpty() && m_columns.IsEmpty()) return;
    ReportCommands::Justify(*m_pReport, m_rows, m_columns, value);
    MarkModified();
    Invalidate(FALSE);
}

void CReportEditView::OnUpdateJustify(CCmdUI* pCmdUI) {
    const int value = static_cast<int>(pCmdUI->m_nID - ID_TEXT_LEFT);
    if (m_pReport == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    if (m_pEdit != nullptr) {
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(m_pReport->GetRow(m_nCurrentRow)->m_justify[m_nCurrentColumn] == value);
        return;
    }
    pCmdUI->Enable(!m_rows.IsEmpty() || !m_columns.IsEmpty());
    pCmdUI->SetCheck(ReportCommands::CommonJustification(*m_pReport, m_rows, m_columns) == value);
}

void CReportEditView::OnTextFont() {
    if (m_pReport == nullptr) return;
    EndEditing();
    LOGFONTA font = m_pReport->m_logFont;
    if (!CTextFontDlg::Choose(font, this)) return;
    m_pReport->m_logFont = font;
    RecreateCellFont();
    UpdateGridSize();
    // The font is kept with the drawing: closing it must ask before losing it.
    MarkModified();
    Invalidate();
}

// -- Export Report ------------------------------------------------------------------------------

void CReportEditView::OnExportReport() {
    if (m_pReport == nullptr) return;
    CString filter;
    filter.LoadString(IDS_REPORT_TEXT_FILTER);
    CFileDialog dlg(FALSE, "txt", m_pReport->m_strName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this);
    if (CPrompts::Current().RunFileDialog(dlg) != IDOK) return;
    CWaitCursor wait;
    ExportToFile(dlg.GetPathName());
}

bool CReportEditView::ExportToFile(LPCSTR path) {
    CKestraneDoc* pDoc = GetDocument();
    if (m_pReport == nullptr || pDoc == nullptr) return false;
    EvaluateReport(*m_pReport, *pDoc, FALSE);
    Invalidate(FALSE);
    const CString text = ReportCommands::ExportText(*m_pReport);
    CFileException error;
    CFile* file = pDoc->GetFile(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &error);
    if (file == nullptr) {
        // A file that would not open is not ours to delete.
        CPrompts::Current().ReportError(error, MB_OK);
        return false;
    }
    try {
        file->Write(text.GetString(), static_cast<UINT>(text.GetLength()));
        file->Close();
        delete file;
        return true;
    } catch (CFileException* e) {
        file->Abort();
        delete file;
        CPrompts::Current().ReportError(*e, MB_OK);
        e->Delete();
    }
    // No half-written report is left behind.
    ::DeleteFileA(path);
    return false;
}

// -- Clone --------------------------------------------------------------------------------------

namespace {

// For a report linked already: 0 break the link and clone again, 1 keep it and update the whole
// clone; -1 when cancelled.
int AskCloneAgain(CWnd* pParent) {
    CCloneAgainDlg dlg(pParent);
    dlg.m_nChoice = 0;
    dlg.m_strMessage.LoadString(IDS_CLONE_ALREADY_LINKED);
    return dlg.DoModal() == IDOK ? dlg.m_nChoice : -1;
}

// How the clone is linked: 0 copy only, 1 link the results, 2 link all; -1 when cancelled.
int AskCloneOptions(CWnd* pParent) {
    CCloneOptionsDlg dlg(pParent);
    dlg.m_nChoice = 0;
    return dlg.DoModal() == IDOK ? dlg.m_nChoice : -1;
}

}  // namespace

void CReportEditView::Clone() {
    CKestraneDoc* pDoc = GetDocument();
    if (m_pReport == nullptr || pDoc == nullptr) return;
    if (m_pReport->m_nLinkMode != CVxReport::kNotLinked) {
        const int again = AskCloneAgain(this);
        if (again < 0) return;
        if (again == 1) {
            CWaitCursor wait;
            if (EvaluateReport(*m_pReport, *pDoc, TRUE)) {
                SendReportToSpreadsheet(*m_pReport, -1);
                EvaluateReport(*m_pReport, *pDoc, FALSE);
            }
            Invalidate(FALSE);
            return;
        }
    }
    const int mode = AskCloneOptions(this);
    if (mode < 0) return;
    CWaitCursor wait;
    if (EvaluateReport(*m_pReport, *pDoc, TRUE)) {
        SendReportToSpreadsheet(*m_pReport, mode);
        EvaluateReport(*m_pReport, *pDoc, FALSE);
    }
    Invalidate(FALSE);
}

// -- Obj Info. ----------------------------------------------------------------------------------

void CReportEditView::StartShapePick() {
    CKestraneDoc* pDoc = GetDocument();
    if (pDoc == nullptr) return;
    for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;) {
        if (auto* pView = dynamic_cast<CKestraneView*>(pDoc->GetNextView(pos))) {
            if (CFrameWnd* pFrame = pView->GetParentFrame()) pFrame->ActivateFrame();
            pView->GetToolPrompts().OnCommandFromSymbolTool(this);
            // Set after the call: asking again first ends this view's earlier pick, which answers.
            m_pPickingView = pView;
            return;
        }
    }
}

void CReportEditView::OnShapeSelected(CVxShape* shape) {
    m_pPickingView = nullptr;
    // A pick that ended without a shape changes nothing.
    if (shape == nullptr || m_pReport == nullptr) return;
    CString info[5];
    bool any = false;
    for (int i = 0; i < 5; ++i) {
        info[i] = shape->GetInfo(i);
        any = any || !info[i].IsEmpty();
    }
    if (!any) {
        if (GetDocument() != nullptr) CPrompts::Current().ShowMessage(IDS_NO_OBJECT_INFO, MB_ICONSTOP, nullptr);
        return;
    }
    if (CFrameWnd* pFrame = GetParentFrame()) pFrame->ActivateFrame();
    int row = -1;
    if (!m_rows.IsEmpty()) {
        row = m_rows.first;
    } else if (m_pEdit != nullptr) {
        row = m_nCurrentRow;
        EndEditing();
    }
    if (row < 0 || row >= m_pReport->GetRowCount()) return;
    if (!ReportCommands::FillFromObjectInfo(*m_pReport, row, info)) return;
    // The filled cells are kept with the drawing: closing it must ask before losing them.
    MarkModified();
    InvalidateLogical(RowRect(row));
}
