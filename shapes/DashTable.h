// Dash tables: 16 line patterns of 16 bytes each. Byte 0 of a pattern is its number of lengths n
// (0 to 14); bytes 1 to n are lengths in points, alternately drawn and skipped, starting with a
// drawn one; the rest are 0xFF. Pattern 0 is solid. A document carries its own table; a new
// document starts from the built-in one below.
#pragma once

#include <cstdint>

inline constexpr int kDashPatternCount = 16;
inline constexpr int kDashPatternSize = 16;
inline constexpr int kDashTableSize = kDashPatternCount * kDashPatternSize;
inline constexpr int kMaxDashLengths = 14;
inline constexpr uint8_t kDashUnused = 0xFF;

// The built-in table (256 bytes).
const uint8_t* DefaultDashTable();
