#include "platform/testing/CrashReport.h"

#include "platform/testing/gtest_wine.h"

#include <windows.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <utility>

namespace {

CrashNoteScope* g_note = nullptr;
const std::function<void()>* g_noteCall = nullptr;
std::atomic<bool> g_reported{false};

// Once: a fault met while the process goes down is not reported again.
void Report(const char* what, unsigned long code, const void* address) {
    if (!g_reported.exchange(true)) WriteCrashReport(what, code, address);
}

// Under Wine a fault in the program's own frames does not reach the process's last filter (the
// frames of native code have no handler tables to walk), so faults are seen as they are raised.
// Only the kinds that no code of ours handles are reported.
LONG WINAPI SeeFault(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* record = info != nullptr ? info->ExceptionRecord : nullptr;
    if (record == nullptr) return EXCEPTION_CONTINUE_SEARCH;
    switch (record->ExceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_STACK_OVERFLOW:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
        Report("exception", record->ExceptionCode, record->ExceptionAddress);
        break;
    default:
        break;
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

// An abort (a failed check of the C++ library, a corrupted heap) ends a winelib process with
// status 1 and no word: it is reported, then ends the process as an abort does.
void SeeAbort(int) {
    Report("abort", 0, nullptr);
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

}  // namespace

void InstallCrashReport() {
    ::AddVectoredExceptionHandler(1, &SeeFault);
    std::signal(SIGABRT, &SeeAbort);
}

void WriteCrashReport(const char* what, unsigned long code, const void* address) {
    std::fprintf(stderr, "\nThe process ends: %s", what);
    if (code != 0) std::fprintf(stderr, " 0x%08lx at %p", code, address);
    if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        std::fprintf(stderr, " in %s.%s", test->test_suite_name(), test->name());
    }
    std::fprintf(stderr, "\n");
    std::fflush(stderr);
    if (g_noteCall != nullptr && *g_noteCall) (*g_noteCall)();
    std::fflush(nullptr);
}

CrashNoteScope::CrashNoteScope(std::function<void()> note) : m_note(std::move(note)), m_outer(g_note) {
    g_note = this;
    g_noteCall = &m_note;
}

CrashNoteScope::~CrashNoteScope() {
    g_note = m_outer;
    g_noteCall = m_outer != nullptr ? &m_outer->m_note : nullptr;
}
