// A test whose drawings' messages are answered OK unseen while it runs, as a user dismissing each
// would (a question so answered is declined): for tests of what a drawing does, not of what it
// says. The prompts are the test's (prompts) should it look at what was said.
#pragma once

#include "document/testing/TestPrompts.h"
#include "platform/testing/gtest_wine.h"

class QuietPromptsTest : public ::testing::Test {
protected:
    QuietPromptsTest() { prompts.answer = IDOK; }

    CTestPrompts prompts;
};
