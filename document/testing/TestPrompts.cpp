/*
 * Replaces message boxes and dialogs so that tests run without a user. Messages from both show
 * methods end up in messages, then onMessage runs, then answer is returned. Instances form a chain
 * through m_previous, which the destructor repairs whichever order they end in.
 */
#include "document/testing/TestPrompts.h"

CTestPrompts::CTestPrompts() : m_previous(Installed()) { Install(this); }

CTestPrompts::~CTestPrompts() {
    // Usually the newest ends first; one that ends out of turn is taken out of the chain.
    if (Installed() == this) {
        Install(m_previous);
        return;
    }
    // With A, B and C installed in that order, ending B makes C point to A. The walk stops at the
    // first prompts object of another class.
    for (auto* p = dynamic_cast<CTestPrompts*>(Installed()); p != nullptr; p = dynamic_cast<CTestPrompts*>(p->m_previous)) {
        if (p->m_previous == this) {
            p->m_previous = m_previous;
            return;
        }
    }
}

int CTestPrompts::ShowMessage(UINT stringId, UINT type, LPCSTR argument) {
    CString text;
    text.LoadString(stringId);
    if (argument != nullptr) {
        // Format writes into text, so the pattern has to be a separate copy.
        const CString pattern = text;
        text.Format(pattern, argument);
    }
    messages.push_back({stringId, argument != nullptr ? argument : "", type, text.GetString()});
    // The message is already recorded when the hook runs, and answer is read afterwards, so the
    // hook can inspect the one and change the other.
    if (onMessage) onMessage();
    return answer;
}

int CTestPrompts::ShowText(LPCSTR text, UINT type, UINT helpId) {
    messages.push_back({helpId, "", type, text != nullptr ? text : ""});
    if (onMessage) onMessage();
    return answer;
}

std::vector<std::string> CTestPrompts::Texts() const {
    std::vector<std::string> out;
    for (const Message& m : messages) out.push_back(m.text);
    return out;
}

void CTestPrompts::ReportError(CException& e, UINT) {
    char text[512] = {};
    e.GetErrorMessage(text, sizeof(text));
    errors.emplace_back(text);
}

void CTestPrompts::Beep(UINT) { ++beeps; }

bool CTestPrompts::RunPageSetup(CPrinterSettings&) { return pageSetupConfirmed; }

INT_PTR CTestPrompts::RunFileDialog(CFileDialog& dlg) { return fileDialog ? fileDialog(dlg) : IDCANCEL; }
