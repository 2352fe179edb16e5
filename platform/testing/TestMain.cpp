// The entry of the winelib test programs: runs the tests and ends the process with their result.
// It ends through _exit. Under Wine the C library's exit destroys the program's static objects
// after Wine has shut the process's Windows side down; a destructor that then calls into Wine
// finds the server gone, and Wine ends the process with status 0, so a failed run would pass.
#include "platform/testing/CrashReport.h"
#include "platform/testing/gtest_wine.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    InstallCrashReport();
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    std::fflush(nullptr);
    _exit(status);
}
