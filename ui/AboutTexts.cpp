/*
 * Chooses the unit for a byte count and formats it, and asks Windows for the free physical memory.
 */
#include "ui/AboutTexts.h"

CString FormatFreeMemory(LPCSTR format, uint64_t availableBytes) {
    constexpr uint64_t kKilobyteLimit = 10240000;
    const bool kilo = availableBytes < kKilobyteLimit;
    const uint64_t shown = availableBytes >> (kilo ? 10 : 20);
    CString text;
    // Capped at INT32_MAX because %d reads an int.
    text.Format(format, static_cast<int>(shown > INT32_MAX ? INT32_MAX : shown), kilo ? 'K' : 'M');
    return text;
}

uint64_t GetAvailableMemory() {
    MEMORYSTATUS status{};
    status.dwLength = sizeof(status);
    ::GlobalMemoryStatus(&status);
    return status.dwAvailPhys;
}
