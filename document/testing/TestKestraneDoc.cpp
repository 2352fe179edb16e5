/*
 * Runs a document without windows and keeps what it sends out. Updates reach hints through the
 * attached recorder view, and rename questions take their answers from the front of nameAnswers.
 * Both helpers are members, so the destructor detaches them before they are destroyed.
 */
#include "document/testing/TestKestraneDoc.h"

CTestKestraneDoc::CTestKestraneDoc() : m_previousPrompt(CRenamePrompt::Installed()) {
    // Otherwise removing the last view in the destructor would make MFC delete the document a
    // second time.
    m_bAutoDelete = FALSE;
    SetTitle("Drawing1");
    AddView(&m_recorder);
    CRenamePrompt::Install(&m_prompt);
}

CTestKestraneDoc::~CTestKestraneDoc() {
    CRenamePrompt::Install(m_previousPrompt);
    RemoveView(&m_recorder);
}

void CTestKestraneDoc::MakeNewDrawing() {
    PageSetup page = GetPageSetup();
    page.m_pageSize = {558, 805};
    page.m_pageCount = {1, 1};
    SetPageSetup(page, kUnmarked);
    UnitsSettings units = GetUnitsSettings();
    units.m_scaleIndex = 4;
    SetUnitsSettings(units, kUnmarked);
    NewLayer(nullptr);
    // Cleared last, because the setup steps above can themselves send hints and mark the document.
    hints.clear();
    modified = 0;
}

void CTestKestraneDoc::SetModifiedFlag(BOOL bModified) {
    if (bModified) ++modified;
    CKestraneDoc::SetModifiedFlag(bModified);
}

std::vector<LPARAM> CTestKestraneDoc::TakeHints() {
    std::vector<LPARAM> out;
    for (const Hint& h : hints) out.push_back(h.hint);
    hints.clear();
    return out;
}

BOOL CTestKestraneDoc::CNameAnswers::AskName(CString& name, UINT wordId) {
    m_doc.askedWords.push_back(wordId);
    if (m_doc.nameAnswers.empty()) return FALSE;
    name = m_doc.nameAnswers.front().c_str();
    m_doc.nameAnswers.pop_front();
    return TRUE;
}
