/*
 * Checks, from a table of paths and current folders, when GetDisplayName cuts a path to its file
 * name, leaves it whole or shortens its middle. The paths go straight into slot 0, past Add, so
 * they are tested exactly as written.
 */
#include <afxwin.h>

#include "CRecentFileList.h"

#include "platform/testing/gtest_wine.h"

#include <cstring>

namespace {

// One row: name labels a failure, want is the expected text.
struct NameCase {
    const char* name;
    const char* path;
    const char* curDir;
    const char* want;
};

const NameCase kDisplayNames[] = {
    {"a file in the current folder", "Z:\\tmp\\plan.k55", "Z:\\tmp", "plan.k55"},
    {"the current folder is a drive", "Z:\\plan.k55", "Z:\\", "plan.k55"},
    {"a folder whose name begins with the current one's", "Z:\\tmp\\records-rect.k55", "Z:\\tmp\\rec",
     "Z:\\tmp\\records-rect.k55"},
    {"a file in a folder below the current one", "Z:\\tmp\\a\\plan.k55", "Z:\\tmp", "Z:\\tmp\\a\\plan.k55"},
    {"a long path keeps its first folder and name", "C:\\drawings\\projects\\2026\\house\\plan.k55", "Z:\\tmp",
     "C:\\drawings\\...\\plan.k55"},
};

}  // namespace

TEST(CRecentFileList, DisplayNamesShortenToTheFileOnlyInsideTheCurrentFolder) {
    for (const NameCase& c : kDisplayNames) {
        SCOPED_TRACE(c.name);
        // No length is given, so the default limit of 30 characters applies.
        CRecentFileList list(0, "Recent File List", "File%d", 4);
        list[0] = c.path;
        CString name;
        ASSERT_TRUE(list.GetDisplayName(name, 0, c.curDir, static_cast<int>(std::strlen(c.curDir))));
        EXPECT_STREQ(name.GetString(), c.want);
    }
}
