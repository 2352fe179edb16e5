// A test with the application started as the program starts (its test profile cleared, an empty
// command line) and ended as the program ends: documents closed when asked, the main window
// closed, ExitInstance, the thread's messages drained and the profile removed again. App is the
// test's own application class when it answers the program's questions itself.
#pragma once

#include "app/MainFrame.h"
#include "app/testing/TestKestraneApp.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

#include <memory>

template <typename App>
class RunningAppTestOf : public ::testing::Test {
protected:
    void SetUp() override {
        TestKestraneApp::DeleteProfiles();
        m_app = std::make_unique<App>();
        m_app->m_lpCmdLine = const_cast<LPSTR>("");
        ASSERT_TRUE(m_app->InitInstance());
    }
    void TearDown() override {
        if (m_app->m_pMainWnd != nullptr && m_app->m_pMainWnd->m_hWnd != nullptr) {
            if (m_closeDocumentsFirst) m_app->CloseAllDocuments(FALSE);
            m_app->m_pMainWnd->SendMessage(WM_CLOSE);
        }
        m_app->ExitInstance();
        m_app.reset();
        DrainThreadMessages();
        TestKestraneApp::DeleteProfiles();
    }
    CMainFrame* Frame() const { return static_cast<CMainFrame*>(m_app->m_pMainWnd); }

    std::unique_ptr<App> m_app;
    // Closes the documents before the main window, so that none asks to be saved.
    bool m_closeDocumentsFirst = false;
};

using RunningAppTest = RunningAppTestOf<TestKestraneApp>;
