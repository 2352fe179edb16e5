#include "document/testing/TestPrompts.h"

CTestPrompts::CTestPrompts() : m_previous(Installed()) { Install(this); }

CTestPrompts::~CTestPrompts() {
    // Usually the newest ends first; one that ends out of turn is taken out of the chain.
    if (Installed() == this) {
        Install(m_previous);
        return;
    }
    for (auto* p = dynamic_cast<CTestPrompts*>(Installed()); p != nullptr; p = dynamic_cast<CTestPrompts*>(p->m_previous)) {
        if (p->m_previous == this) {
            p->m_previous = m_previous;
            return;
        }
    }
}

int CTestPrompts::ShowMessage(UINT stringId, UINT type, LPCSTR argument) {
    messages.push_back({stringId, argument != nullptr ? argument : "", type});
    return answer;
}

void CTestPrompts::ReportError(CException& e, UINT) {
    char text[512] = {};
    e.GetErrorMessage(text, sizeof(text));
    errors.emplace_back(text);
}

void CTestPrompts::Beep(UINT) { ++beeps; }

bool CTestPrompts::RunPageSetup(CPrinterSettings&) { return pageSetupConfirmed; }

INT_PTR CTestPrompts::RunFileDialog(CFileDialog& dlg) { return fileDialog ? fileDialog(dlg) : IDCANCEL; }
