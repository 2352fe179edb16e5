/*
 * Opens real message boxes to check which of several nested answerers handles them, including when
 * the older one ends first.
 */
#include "ui/testing/DialogAnswerer.h"

#include "platform/testing/gtest_wine.h"

#include <memory>

namespace {

// The command is posted so that the box handles it from its own message loop, after the activation
// hook has returned.
void Close(HWND dlg) { ::PostMessageA(dlg, WM_COMMAND, IDOK, 0); }

int AskOnce() { return ::MessageBoxA(nullptr, "Question", "Answerer", MB_OKCANCEL); }

TEST(DialogAnswerer, OnlyTheNewestAnswersAndTheOneBeforeAnswersAgainAfterIt) {
    DialogAnswerer outer(Close);
    {
        DialogAnswerer inner(Close);
        EXPECT_EQ(AskOnce(), IDOK);
        EXPECT_EQ(inner.m_shown, 1);
        EXPECT_EQ(outer.m_shown, 0);
    }
    EXPECT_EQ(AskOnce(), IDOK);
    EXPECT_EQ(outer.m_shown, 1);
}

TEST(DialogAnswerer, OneEndingOutOfTurnLeavesTheNewestAnswering) {
    // Held by pointer so that it can end before inner, which scope order would not allow.
    auto outer = std::make_unique<DialogAnswerer>(Close);
    DialogAnswerer inner(Close);
    outer.reset();
    EXPECT_EQ(AskOnce(), IDOK);
    EXPECT_EQ(inner.m_shown, 1);
}

}  // namespace
