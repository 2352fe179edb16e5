/*
 * Checks the free-memory text on both sides of the switch from K to M, and the manual's path next
 * to the program.
 */
#include "ui/AboutTexts.h"
#include "ui/OnlineManual.h"

#include "platform/testing/gtest_wine.h"

namespace {

TEST(AboutTexts, FreeMemoryInKilobytesOrMegabytes) {
    struct Case {
        uint64_t bytes;
        const char* want;
    };
    // Shifting drops the remainder: 10239999 >> 10 is 9999, and 10240000 >> 20 is 9.
    const Case cases[] = {
        {9437184, "9216K bytes free"},
        {12582912, "12M bytes free"},
        {10239999, "9999K bytes free"},
        {10240000, "9M bytes free"},
        {0, "0K bytes free"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_STREQ(FormatFreeMemory("%d%c bytes free", c.bytes), c.want);
    }
    EXPECT_GT(GetAvailableMemory(), 0u);
}

TEST(OnlineManual, PathIsBesideTheProgram) {
    EXPECT_STREQ(GetManualPath("C:\\Program Files\\Kestrane\\kestrane.exe", "Manual.pdf"),
                 "C:\\Program Files\\Kestrane\\Manual.pdf");
}

}  // namespace
