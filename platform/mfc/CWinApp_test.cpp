// The application object: idle processing, the profile in the registry, the command line and
// the recent-file list.
#include <afxwin.h>

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Records the idle counts; OnIdle asks for more until count 3, then a thread message starts a
// second idle period, which ends the loop at its count 1.
class IdleApp : public TestWinApp {
public:
    BOOL OnIdle(LONG lCount) override {
        m_counts.push_back(lCount);
        // The base result is dropped: the default OnIdle already declines at count 1, and this
        // test needs the first period to run up to 3.
        TestWinApp::OnIdle(lCount);
        if (m_periods == 0 && lCount == 3) {
            // The period is counted before the message is posted. Once FALSE is returned, Run
            // blocks in GetMessage, and only a message that counts as activity sets the idle count
            // back to 0.
            ++m_periods;
            ::PostThreadMessageA(::GetCurrentThreadId(), WM_APP + 7, 0, 0);
            return FALSE;
        }
        // WM_QUIT carries the 5 in its wParam. PumpMessage then returns FALSE, and Run returns
        // what ExitInstance gives.
        if (m_periods == 1 && lCount == 1) {
            ::PostQuitMessage(5);
            return FALSE;
        }
        return TRUE;
    }
    std::vector<LONG> m_counts;
    int m_periods = 0;
};

TEST(CWinApp, IdleCountsRunFromZeroUntilOnIdleDeclines) {
    // Messages left in the thread's queue would be pumped by Run and could restart the count,
    // which would change the recorded sequence.
    DrainThreadMessages();
    IdleApp app;
    int exitCode = app.Run();
    EXPECT_EQ(exitCode, 5);
    // The first four entries belong to the first idle period, the last two to the period started
    // by the posted message.
    const std::vector<LONG> expected = {0, 1, 2, 3, 0, 1};
    EXPECT_EQ(app.m_counts, expected);
}

TEST(CWinApp, DefaultIdleAsksForMoreOnlyAtCountZero) {
    TestWinApp app;
    // The qualified call bypasses virtual dispatch, so it is the framework's own idle code that
    // answers and not an override in the test class.
    EXPECT_TRUE(app.CWinApp::OnIdle(0));
    EXPECT_FALSE(app.CWinApp::OnIdle(1));
    EXPECT_FALSE(app.CWinApp::OnIdle(2));
}

TEST(CWinApp, IdleDeletesTemporaryWrappers) {
    TestWinApp app;
    // With no object attached to the desktop window, FromHandle makes a temporary wrapper. The
    // permanent lookup below confirms that this registers nothing lasting.
    CWnd* pTemp = CWnd::FromHandle(::GetDesktopWindow());
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(::GetDesktopWindow()), nullptr);
    // Count 1 is the step at which the temporary maps are emptied, so pTemp must not be used after
    // this call.
    app.OnIdle(1);
    // A new temporary object now; the old one is gone (its handle was taken away first).
    CWnd* pAgain = CWnd::FromHandle(::GetDesktopWindow());
    EXPECT_EQ(pAgain->m_hWnd, ::GetDesktopWindow());
    app.OnIdle(1);
}

const char kTestKey[] = "KestraneTests";

// Removes the key with its whole subtree. The result is ignored because the key need not exist,
// which lets each test call this before its first write.
void DeleteTestKey() { ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\") + kTestKey).c_str()); }

// The first block writes and destroys its application object, so the values read in the second
// block can only come from the registry.
TEST(CWinApp, ProfileValuesOutliveTheApplicationObject) {
    DeleteTestKey();
    // The leading zero byte would cut the block short if it were handled as a C string anywhere on
    // the way.
    const BYTE bytes[] = {0x00, 0x01, 0xFE, 0xFF, 0x7F};
    {
        TestWinApp app("ProfileApp");
        app.SetRegistryKey(kTestKey);
        EXPECT_STREQ(app.m_pszProfileName, "ProfileApp");
        EXPECT_TRUE(app.WriteProfileInt("Numbers", "Answer", 42));
        EXPECT_TRUE(app.WriteProfileInt("Numbers", "Negative", -7));
        EXPECT_TRUE(app.WriteProfileString("Texts", "Home", "C:\\Kestrane"));
        EXPECT_TRUE(app.WriteProfileBinary("Blocks", "Placement", const_cast<LPBYTE>(bytes), sizeof(bytes)));
    }
    {
        TestWinApp app("ProfileApp");
        app.SetRegistryKey(kTestKey);
        EXPECT_EQ(app.GetProfileInt("Numbers", "Answer", 0), 42u);
        // GetProfileInt returns a UINT, so -7 comes back as 4294967289 and the cast restores the
        // sign.
        EXPECT_EQ(static_cast<int>(app.GetProfileInt("Numbers", "Negative", 0)), -7);
        EXPECT_EQ(app.GetProfileInt("Numbers", "Missing", 99), 99u);
        EXPECT_EQ(app.GetProfileInt("No Section", "Answer", 3), 3u);
        EXPECT_STREQ(app.GetProfileString("Texts", "Home").GetString(), "C:\\Kestrane");
        EXPECT_STREQ(app.GetProfileString("Texts", "Missing", "fallback").GetString(), "fallback");
        // GetProfileBinary allocates the buffer with new[] and passes it to the caller, who frees
        // it with delete[].
        LPBYTE pData = nullptr;
        UINT nBytes = 0;
        ASSERT_TRUE(app.GetProfileBinary("Blocks", "Placement", &pData, &nBytes));
        ASSERT_EQ(nBytes, sizeof(bytes));
        EXPECT_EQ(std::vector<BYTE>(pData, pData + nBytes), std::vector<BYTE>(bytes, bytes + sizeof(bytes)));
        delete[] pData;
        // pData still holds the freed address here, so the null check below proves that a failed
        // read resets both output arguments.
        EXPECT_FALSE(app.GetProfileBinary("Blocks", "Missing", &pData, &nBytes));
        EXPECT_EQ(pData, nullptr);
        EXPECT_EQ(nBytes, 0u);
        // A value of the wrong type reads as absent.
        EXPECT_EQ(app.GetProfileInt("Texts", "Home", 11), 11u);
    }
    HKEY hKey = nullptr;
    // The path shows the layout in the registry: registry key, then profile name, then section.
    // EXPECT is used so that a failure still reaches the clean-up below.
    EXPECT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\KestraneTests\\ProfileApp\\Numbers", 0, KEY_READ, &hKey),
              ERROR_SUCCESS);
    if (hKey != nullptr) ::RegCloseKey(hKey);
    DeleteTestKey();
}

// With room for three, the list goes from c, b, a to A, c, b when the first file returns in
// capitals, then to d, A, c, which drops b.
TEST(CWinApp, RecentFilesKeepNewestFirstWithoutDuplicates) {
    DeleteTestKey();
    {
        TestWinApp app("RecentApp");
        app.SetRegistryKey(kTestKey);
        // The registry key is set first because the stored list is read from under it.
        app.LoadStdProfileSettings(3);
        ASSERT_NE(app.m_pRecentFileList, nullptr);
        app.AddToRecentFileList("C:\\a.kd4");
        app.AddToRecentFileList("C:\\b.kd4");
        app.AddToRecentFileList("C:\\c.kd4");
        app.AddToRecentFileList("C:\\A.KD4");  // the same file: moves to the front
        app.AddToRecentFileList("C:\\d.kd4");  // pushes the oldest out
        CRecentFileList& list = *app.m_pRecentFileList;
        EXPECT_STREQ(list[0].GetString(), "C:\\d.kd4");
        EXPECT_STREQ(list[1].GetString(), "C:\\A.KD4");  // the newer spelling replaces the older
        EXPECT_STREQ(list[2].GetString(), "C:\\c.kd4");
        // ExitInstance is what saves the list, and the second block depends on it. The result is 0
        // because no quit message was pumped.
        EXPECT_EQ(app.ExitInstance(), 0);
    }
    {
        TestWinApp app("RecentApp");
        app.SetRegistryKey(kTestKey);
        app.LoadStdProfileSettings(3);
        EXPECT_STREQ((*app.m_pRecentFileList)[0].GetString(), "C:\\d.kd4");
        EXPECT_STREQ((*app.m_pRecentFileList)[2].GetString(), "C:\\c.kd4");
        // The stored names count from 1, so File2 holds the entry at index 1.
        EXPECT_STREQ(app.GetProfileString("Recent File List", "File2").GetString(), "C:\\A.KD4");
    }
    DeleteTestKey();
}

// One row of the parse test: the input line and the expected results, with an empty string where
// no file or printer is expected.
struct CommandLineCase {
    const char* name;
    const char* line;
    int command;
    const char* file;
    const char* printer;
};

const CommandLineCase kCommandLines[] = {
    {"nothing", "", CCommandLineInfo::FileNew, "", ""},
    {"one file", "drawing.kd4", CCommandLineInfo::FileOpen, "drawing.kd4", ""},
    {"quoted path with blanks", "\"C:\\My Drawings\\a b.kd4\"", CCommandLineInfo::FileOpen, "C:\\My Drawings\\a b.kd4", ""},
    {"print", "/p x.kd4", CCommandLineInfo::FilePrint, "x.kd4", ""},
    {"print to", "/pt x.kd4 \"Laser 1\" drv LPT1:", CCommandLineInfo::FilePrintTo, "x.kd4", "Laser 1"},
    {"dde", "/dde", CCommandLineInfo::FileDDE, "", ""},
    {"dash flag", "-Register", CCommandLineInfo::AppRegister, "", ""},
};

TEST(CWinApp, ParseCommandLine) {
    for (const auto& c : kCommandLines) {
        SCOPED_TRACE(c.name);
        TestWinApp app;
        // The copy gives m_lpCmdLine a writable buffer, which has to live until parsing is done
        // because only its address is stored.
        std::string line(c.line);
        app.m_lpCmdLine = line.data();
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(static_cast<int>(info.m_nShellCommand), c.command);
        EXPECT_STREQ(info.m_strFileName.GetString(), c.file);
        EXPECT_STREQ(info.m_strPrinterName.GetString(), c.printer);
    }
}

TEST(CWinApp, SplitCommandLineFollowsTheRuntimeQuotingRules) {
    std::vector<CString> args;
    // Without the C++ escapes the input reads a "b c" d\"e "f\\" g, where the quote after d is a
    // literal one and does not open a quoted part.
    AfxSplitCommandLine("a \"b c\" d\\\"e \"f\\\\\" g", args);
    ASSERT_EQ(args.size(), 5u);
    EXPECT_STREQ(args[0].GetString(), "a");
    EXPECT_STREQ(args[1].GetString(), "b c");
    EXPECT_STREQ(args[2].GetString(), "d\"e");
    EXPECT_STREQ(args[3].GetString(), "f\\");  // two backslashes before a quote give one
    EXPECT_STREQ(args[4].GetString(), "g");
}

TEST(CWinApp, MessageBoxesGoThroughTheApplication) {
    TestWinApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    // m_reply is the answer the test application gives in place of a user, and m_messages records
    // the texts it was asked to show.
    app.m_reply = IDNO;
    EXPECT_EQ(AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC), IDNO);
    ASSERT_EQ(app.m_messages.size(), 1u);
    EXPECT_EQ(app.m_messages[0], "Failed to open document.");
    CString text;
    AfxFormatString2(text, AFX_IDP_PARSE_INT_RANGE, "1", "10");
    EXPECT_STREQ(text.GetString(), "Enter an integer between 1 and 10.");
}

TEST(CWinApp, AFileNoDocumentTypeTakesIsRefusedByName) {
    TestWinApp app;
    // The path is passed in quotes, but the message below shows it without them.
    EXPECT_EQ(app.OpenDocumentFile("\"C:\\plans\\site.xyz\""), nullptr);
    ASSERT_EQ(app.m_messages.size(), 1u);
    EXPECT_EQ(app.m_messages[0], "C:\\plans\\site.xyz\nFailed to open document.");
}

TEST(CWinApp, ApplicationObjectIsCurrentWhileItLives) {
    {
        TestWinApp app;
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_STREQ(AfxGetAppName(), "KestraneTest");
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
}

// What Print Setup chose stays the printer of every later print and preview, without asking
// the system for its default again.
TEST(CWinApp, PrinterChosenInPrintSetupIsTheOneLaterPrintsGet) {
    TestWinApp app;
    const char device[] = "Chosen Printer";
    // The block holds the header, 15 bytes of device name with its terminator, and one byte each
    // for the empty driver and port. With an 8-byte header the strings start at 8, 9 and 24, and
    // the block is 25 bytes long. GMEM_ZEROINIT supplies the two empty strings.
    HGLOBAL names = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES) + sizeof(device) + 2);
    ASSERT_NE(names, nullptr);
    auto* devNames = static_cast<DEVNAMES*>(::GlobalLock(names));
    devNames->wDriverOffset = sizeof(DEVNAMES);  // empty driver
    devNames->wDeviceOffset = sizeof(DEVNAMES) + 1;
    devNames->wOutputOffset = static_cast<WORD>(sizeof(DEVNAMES) + 1 + sizeof(device));  // empty port
    std::memcpy(reinterpret_cast<char*>(devNames) + devNames->wDeviceOffset, device, sizeof(device));
    ::GlobalUnlock(names);
    app.SelectPrinter(names, nullptr, TRUE);  // the application owns it now

    // The second round shows that the first one did not use up the selection. Comparing the handle
    // itself rules out a fresh copy or a new system default.
    for (int print = 0; print < 2; ++print) {
        PRINTDLGA pd{};
        pd.lStructSize = sizeof(pd);
        ASSERT_TRUE(app.GetPrinterDeviceDefaults(&pd));
        ASSERT_EQ(pd.hDevNames, names);
        const auto* got = static_cast<const DEVNAMES*>(::GlobalLock(pd.hDevNames));
        EXPECT_STREQ(reinterpret_cast<const char*>(got) + got->wDeviceOffset, device);
        ::GlobalUnlock(pd.hDevNames);
    }
}

}  // namespace
