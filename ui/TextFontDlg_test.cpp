// The Font commands' dialog: the system's font dialog opened on the font given, answered through
// its controls.
#include "ui/TextFontDlg.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "ui/testing/CommonDialogAnswers.h"
#include "ui/testing/DialogAnswerer.h"

#include <cstring>
#include <string>

namespace {

// A negative height asks for a character height in pixels, without internal leading. The face must
// fit lfFaceName: 31 characters and the terminator.
LOGFONTA FontOf(const char* face, LONG height) {
    LOGFONTA font{};
    std::strcpy(font.lfFaceName, face);
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    return font;
}

TEST(TextFontDlg, TheChosenFaceAndSizeAreWrittenBack) {
    TestWinApp app;
    LOGFONTA font = FontOf("Tahoma", -16);
    bool shown = false;
    std::string face;
    DialogAnswerer answer([&](HWND dlg) {
        shown = IsFontDialog(dlg);
        // A face other than the starting one, so that a font left unchanged would fail the check.
        face = OtherFontFace(dlg, "Tahoma");
        // 48 points at the screen's 96 pixels an inch.
        AnswerFontDialog(dlg, face, 48);
    });
    ASSERT_TRUE(CTextFontDlg::Choose(font, nullptr));
    EXPECT_TRUE(shown);
    EXPECT_EQ(answer.m_shown, 1);
    ASSERT_FALSE(face.empty());
    EXPECT_EQ(font.lfFaceName, face);
    // 48 points are 48 * 96 / 72 = 64 pixels, negative as a character height.
    EXPECT_EQ(font.lfHeight, -64);
}

TEST(TextFontDlg, CancelledLeavesTheFontAsItWas) {
    TestWinApp app;
    LOGFONTA font = FontOf("Tahoma", -16);
    // Another face and size are chosen before cancelling, so a choice that leaked into font would
    // show.
    DialogAnswerer answer([](HWND dlg) { AnswerFontDialog(dlg, OtherFontFace(dlg, "Tahoma"), 48, IDCANCEL); });
    EXPECT_FALSE(CTextFontDlg::Choose(font, nullptr));
    EXPECT_STREQ(font.lfFaceName, "Tahoma");
    EXPECT_EQ(font.lfHeight, -16);
}

}  // namespace
