/*
 * Measures how far the program's start has come and prints one line for each mark. Mark takes the
 * wall-clock time since the process was created and its CPU time from two helpers, both of which
 * give 0 when the system call fails.
 */
#include "app/StartupTimes.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

// 100-ns units since the process was made.
ULONGLONG SinceProcessStart() {
    FILETIME created{}, exited{}, kernel{}, user{}, now{};
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    ::GetSystemTimePreciseAsFileTime(&now);
    const ULARGE_INTEGER from{{created.dwLowDateTime, created.dwHighDateTime}};
    const ULARGE_INTEGER to{{now.dwLowDateTime, now.dwHighDateTime}};
    // The system clock can be set back; the result is then 0 rather than a huge unsigned number.
    return to.QuadPart > from.QuadPart ? to.QuadPart - from.QuadPart : 0;
}

// 100-ns units of CPU the process has used.
ULONGLONG ProcessCpu() {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    const ULARGE_INTEGER k{{kernel.dwLowDateTime, kernel.dwHighDateTime}};
    const ULARGE_INTEGER u{{user.dwLowDateTime, user.dwHighDateTime}};
    return k.QuadPart + u.QuadPart;
}

}  // namespace

void CStartupTimes::Mark(const char* step) {
    // The environment is read once, at the first mark; setting the variable later has no effect.
    static const bool enabled = std::getenv("KESTRANE_STARTUP_TIMES") != nullptr;
    if (!enabled) return;
    static ULONGLONG last = 0;
    const ULONGLONG now = SinceProcessStart();
    // 10,000 units make a millisecond, so 15,000,000 prints as 1500.0. At the first mark last is 0
    // and both times agree.
    std::fprintf(stderr, "start-up %-28s %8.1f ms (+%7.1f ms), CPU %8.1f ms\n", step, now / 1e4,
                 (now - last) / 1e4, ProcessCpu() / 1e4);
    std::fflush(stderr);
    last = now;
}
