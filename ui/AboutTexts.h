// Texts of the About box that are computed rather than loaded.
#pragma once

#include <afx.h>

#include <cstdint>

// The free-memory line: format (string 1036, "%d%c bytes free") with the bytes in K (shifted
// right by 10) below 10240000 bytes, else in M (shifted right by 20).
CString FormatFreeMemory(LPCSTR format, uint64_t availableBytes);
// The available physical memory as the system reports it.
uint64_t GetAvailableMemory();
