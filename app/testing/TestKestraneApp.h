// The application object for tests: its profile lives under a key of its own (removed before and
// after each use), and messages it would show are recorded instead and answered with m_reply.
#pragma once

#include "app/KestraneApp.h"

#include <string>
#include <vector>

class TestKestraneApp : public CKestraneApp {
public:
    static constexpr char kRegistryKey[] = "KestraneShellTests";

    TestKestraneApp();
    ~TestKestraneApp() override;

    int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;
    // While m_bRecordOpens is set, paths to open are recorded and nothing opens.
    CDocument* OpenDocumentFile(LPCSTR lpszFileName) override;

    // Removes the test profile and what start-up writes under the maker's key for this program.
    static void DeleteProfiles();

    std::vector<std::string> m_messages;
    int m_reply = IDOK;
    bool m_bRecordOpens = false;
    std::vector<std::string> m_opened;
};
