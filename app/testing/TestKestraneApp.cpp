#include "app/testing/TestKestraneApp.h"

#include <string>

TestKestraneApp::TestKestraneApp() { SetRegistryKey(kRegistryKey); }

TestKestraneApp::~TestKestraneApp() = default;

int TestKestraneApp::DoMessageBox(LPCSTR lpszPrompt, UINT, UINT) {
    m_messages.emplace_back(lpszPrompt != nullptr ? lpszPrompt : "");
    return IDOK;
}

CDocument* TestKestraneApp::OpenDocumentFile(LPCSTR lpszFileName) {
    if (!m_bRecordOpens) return CKestraneApp::OpenDocumentFile(lpszFileName);
    m_opened.emplace_back(lpszFileName != nullptr ? lpszFileName : "");
    return nullptr;
}

void TestKestraneApp::DeleteProfiles() {
    ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\") + kRegistryKey).c_str());
    char module[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string name(module);
    name = name.substr(name.find_last_of("\\/") + 1);
    name = name.substr(0, name.find('.'));
    ::RegDeleteTreeA(HKEY_CURRENT_USER, ("Software\\Quorvane\\" + name).c_str());
}
