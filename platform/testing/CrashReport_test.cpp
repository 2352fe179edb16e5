// A crash under Wine shows only as an exit status unless the process says what ended it: the
// report names the exception, the test that was running and, through the innermost note, what
// that test was doing (a mutation run saves the input it was reading).
#include "platform/testing/CrashReport.h"

#include "platform/testing/ArchiveFuzzer.h"
#include "platform/testing/gtest_wine.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// What the report writes for an access violation, read back from the standard error.
std::string ReportOfAnAccessViolation() {
    std::fflush(stderr);
    const std::string path = testing::TempDir() + "crash-report.txt";
    FILE* file = std::fopen(path.c_str(), "w+");
    const int saved = ::dup(2);
    ::dup2(::fileno(file), 2);
    WriteCrashReport("exception", EXCEPTION_ACCESS_VIOLATION, nullptr);
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(file);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(path.c_str());
    return text.str();
}

TEST(CrashReport, NamesTheExceptionTheTestAndTheInnermostNote) {
    const CrashNoteScope outer([] { std::fprintf(stderr, "outer note\n"); });
    {
        const CrashNoteScope inner([] { std::fprintf(stderr, "inner note\n"); });
        const std::string report = ReportOfAnAccessViolation();
        EXPECT_NE(report.find("The process ends: exception 0xc0000005"), std::string::npos) << report;
        EXPECT_NE(report.find("in CrashReport.NamesTheExceptionTheTestAndTheInnermostNote"), std::string::npos)
            << report;
        EXPECT_NE(report.find("inner note"), std::string::npos) << report;
        EXPECT_EQ(report.find("outer note"), std::string::npos) << report;
    }
    const std::string report = ReportOfAnAccessViolation();
    EXPECT_NE(report.find("outer note"), std::string::npos) << report;
}

TEST(CrashReport, AMutationRunSavesTheInputThatEndsTheProcess) {
    std::string report;
    const auto read = [&](CArchive&) { report = ReportOfAnAccessViolation(); };
    RunMutatedInputs("crash-report", Bytes(16, 0x41), read, 1, 7, nullptr, LeftBehind(), MutationGuards());
    EXPECT_NE(report.find("crash-report: input 0 ended the process, saved as mutated-crash-report-0.bin"),
              std::string::npos)
        << report;
    std::ifstream saved("mutated-crash-report-0.bin", std::ios::binary);
    EXPECT_TRUE(saved.good());
    saved.close();
    std::remove("mutated-crash-report-0.bin");
}

}  // namespace
