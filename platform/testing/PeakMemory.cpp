#include "platform/testing/PeakMemory.h"

#include <psapi.h>

#include <cstdio>

namespace {

PROCESS_MEMORY_COUNTERS Counters() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters))) return {};
    return counters;
}

// Writing 5 to the kernel's clear_refs of a process sets its resident high-water mark back to
// what it holds now; Wine reads the peak working set from that mark. The test programs run on
// the C library of the system they were built on, which opens the kernel's own path.
void ResetPeak() {
    if (std::FILE* file = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", file);
        std::fclose(file);
    }
}

}  // namespace

PeakMemoryWatch::PeakMemoryWatch() {
    ResetPeak();
    const PROCESS_MEMORY_COUNTERS now = Counters();
    m_start = now.WorkingSetSize;
}

SIZE_T PeakMemoryWatch::Growth() const {
    const SIZE_T peak = Counters().PeakWorkingSetSize;
    return peak > m_start ? peak - m_start : 0;
}
