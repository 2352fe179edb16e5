// The prompts seam: what the program's own prompts show, and test prompts that nest.
#include "document/Prompts.h"

#include "document/testing/TestPrompts.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/dialogs_resource.h"
#include "resources/resource.h"

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(Prompts, WithNoneInstalledTheProgramsOwnShowTheFormattedMessage) {
    // An installed double would answer instead, and the calls below would not reach the program's
    // own prompts.
    ASSERT_EQ(CPrompts::Installed(), nullptr);
    TestWinApp app;
    // The application's reply comes back unchanged, even for the box below that has only an OK
    // button.
    app.m_reply = IDNO;
    EXPECT_EQ(CPrompts::Current().ShowMessage(IDS_FILE_NOT_FOUND, MB_YESNO, "C:\\plans\\gate.k55"), IDNO);
    EXPECT_EQ(CPrompts::Current().ShowMessage(IDS_FILL_NOT_MODIFIABLE, MB_OK, nullptr), IDNO);
    // The first string has the path formatted in; the second, given no argument, is shown as
    // loaded.
    EXPECT_EQ(app.m_messages,
              (std::vector<std::string>{"Cannot find the file:\nC:\\plans\\gate.k55", "You may not modify this fill."}));
}

TEST(Prompts, TheProgramsOwnReportAnErrorInItsOwnWords) {
    TestWinApp app;
    CFileException error(CFileException::fileNotFound, -1, "C:\\plans\\gate.k55");
    CPrompts::Current().ReportError(error, MB_OK);
    ASSERT_EQ(app.m_messages.size(), 1u);
    char text[256] = {};
    // The expected words come from the exception itself, so the test does not depend on the
    // framework's wording.
    error.GetErrorMessage(text, sizeof(text));
    EXPECT_EQ(app.m_messages[0], text);
}

TEST(Prompts, TestPromptsRecordAndAnswerWhileTheyLive) {
    {
        CTestPrompts prompts;
        prompts.answer = IDCANCEL;
        // Constructing the double is enough to install it.
        EXPECT_EQ(&CPrompts::Current(), &prompts);
        EXPECT_EQ(CPrompts::Current().ShowMessage(IDS_FILE_NOT_FOUND, MB_OKCANCEL | MB_ICONSTOP, "gate"), IDCANCEL);
        CPrompts::Current().Beep(MB_OK);
        CPrompts::Current().Beep(MB_ICONHAND);
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].id, UINT{IDS_FILE_NOT_FOUND});
        EXPECT_EQ(prompts.messages[0].argument, "gate");
        EXPECT_EQ(prompts.messages[0].type, UINT{MB_OKCANCEL | MB_ICONSTOP});
        EXPECT_EQ(prompts.beeps, 2);
    }
    // Its destructor takes it out again, so later tests start with none installed.
    EXPECT_EQ(CPrompts::Installed(), nullptr);
}

// Two drawings' prompts may end in either order: the one still living answers, and once both
// end none is left installed.
TEST(Prompts, TestPromptsEndingOutOfTurnLeaveTheOthersInstalled) {
    auto outer = std::make_unique<CTestPrompts>();
    auto middle = std::make_unique<CTestPrompts>();
    auto inner = std::make_unique<CTestPrompts>();
    // The middle one is not the current one, so ending it must leave inner answering.
    middle.reset();
    EXPECT_EQ(CPrompts::Installed(), inner.get());
    inner.reset();
    // Ending inner has to skip the destroyed middle one and go back to outer.
    EXPECT_EQ(CPrompts::Installed(), outer.get());
    // The beep reaches outer through Current, which shows that it answers again and is not just
    // registered.
    CPrompts::Current().Beep(MB_OK);
    EXPECT_EQ(outer->beeps, 1);
    outer.reset();
    EXPECT_EQ(CPrompts::Installed(), nullptr);
}

}  // namespace
