// Dash tables: 16 line patterns of 16 bytes each. Byte 0 of a pattern is its number of lengths n
// (0 to 14); bytes 1 to n are lengths in points, alternately drawn and skipped, starting with a
// drawn one; the rest are 0xFF. Pattern 0 is solid. A document carries its own table; a new
// document starts from the built-in one below.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

inline constexpr int kDashPatternCount = 16;
inline constexpr int kDashPatternSize = 16;
inline constexpr int kDashTableSize = kDashPatternCount * kDashPatternSize;
inline constexpr int kMaxDashLengths = 14;
inline constexpr uint8_t kDashUnused = 0xFF;

// The built-in table (256 bytes).
const uint8_t* DefaultDashTable();

// The lengths of one dash record as every drawing of it reads them (the strokes, the line-style
// menu, the dash editor's sample). Only the record's 16 bytes are read: the lengths run from
// byte 1 up to the first 255. A record that cannot be a pattern draws solid (count 0): first
// byte 0; a 255 or a 0 right after a non-zero first byte; no 255 in bytes 1 to 15. Zero lengths
// further on keep their place (they take no room), so dashes stay at odd positions.
struct DashLengths {
    int count = 0;
    uint8_t lengths[kMaxDashLengths] = {};

    bool IsSolid() const;
};
DashLengths ReadDashRecord(const uint8_t* record);

// The drawn runs [from, to) of a line `length` units long that starts with the pattern's first
// dash, the last run cut at the line's end; one run over the whole line when it is solid.
std::vector<std::pair<int, int>> DashRuns(const DashLengths& dash, int length);
