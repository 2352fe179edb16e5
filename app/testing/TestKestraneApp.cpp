#include "app/testing/TestKestraneApp.h"

#include <string>

TestKestraneApp::TestKestraneApp() { SetRegistryKey(kRegistryKey); }

TestKestraneApp::~TestKestraneApp() = default;

int TestKestraneApp::DoMessageBox(LPCSTR lpszPrompt, UINT, UINT) {
    m_messages.emplace_back(lpszPrompt != nullptr ? lpszPrompt : "");
    return m_reply;
}

CDocument* TestKestraneApp::OpenDocumentFile(LPCSTR lpszFileName) {
    if (!m_bRecordOpens) return CKestraneApp::OpenDocumentFile(lpszFileName);
    m_opened.emplace_back(lpszFileName != nullptr ? lpszFileName : "");
    return nullptr;
}

void TestKestraneApp::DeleteProfiles() {
    ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\") + kRegistryKey).c_str());
    // Start-up's profile: the maker's key and the application name an application object of this
    // program gets (asked of a short-lived one, so called while no other application lives).
    std::string profile;
    {
        CWinApp probe(nullptr);
        profile = probe.m_pszAppName != nullptr ? probe.m_pszAppName : "";
    }
    if (!profile.empty()) ::RegDeleteTreeA(HKEY_CURRENT_USER, ("Software\\Quorvane\\" + profile).c_str());
}
