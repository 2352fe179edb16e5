/*
 * Checks that ending a one-off alignment restores the earlier settings, and that the program
 * shares one set.
 */
#include "view/AlignmentSettings.h"

#include "platform/testing/gtest_wine.h"

TEST(AlignmentSettings, AOneOffAlignmentPutsTheSettingsInForceBack) {
    AlignmentSettings s;
    s.mode = 3;
    s.flags = 0x01;
    s.value = 7;
    s.BeginOneOff(1, 0x14);
    EXPECT_EQ(s.mode, 1);
    EXPECT_EQ(s.flags, 0x14);
    EXPECT_EQ(s.value, 0x14);
    s.BeginOneOff(1, 0x04);  // another button before the click
    // The second begin saved nothing because a one-off was already running, so this restores 3,
    // 0x01 and 7 rather than 1, 0x14 and 0x14.
    s.EndOneOff();
    EXPECT_EQ(s.mode, 3);
    EXPECT_EQ(s.flags, 0x01);
    EXPECT_EQ(s.value, 7);
    EXPECT_FALSE(s.oneOff);
    s.mode = 2;
    s.EndOneOff();  // nothing to put back
    EXPECT_EQ(s.mode, 2);
}

TEST(AlignmentSettings, OneSetServesTheWholeProgram) {
    EXPECT_EQ(&AlignmentSettings::Current(), &AlignmentSettings::Current());
}
