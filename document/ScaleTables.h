// The built-in drawing scales of the two unit systems. A scale index is 1-based into the table
// of the document's system; -1 stands for the document's custom ratio. A ratio first : second
// draws a real length L as L * first / second. The last entry of each table (65535 : 65535)
// stands for the "Automatic" choice and takes part in searches like any other.
#pragma once

#include "shapes/FixedGeometry.h"

#include <cstdint>
#include <initializer_list>

inline constexpr int kEnglishScaleCount = 26;
inline constexpr int kMetricScaleCount = 23;
inline constexpr int kDefaultEnglishScale = 4;  // 1 : 1
inline constexpr int kDefaultMetricScale = 6;   // 1 : 1
// String ids of the scale names: index i is string base + i.
inline constexpr int kEnglishScaleNameBase = 138;
inline constexpr int kMetricScaleNameBase = 163;

// The units code marks the English system with a bit of this mask.
inline constexpr int32_t kEnglishUnitsMask = 0x4400;
inline constexpr int32_t kDecimalFeetUnits = 0x4002;
inline bool IsEnglishUnits(int32_t unitsCode) { return (unitsCode & kEnglishUnitsMask) != 0; }
// The code a document holds until its units are set (the formatter leaves its units as they
// are for it).
inline constexpr int32_t kProvisionalUnitsCode = 0x4404;
// The units codes the unit formatter knows.
inline bool IsKnownUnitsCode(int32_t unitsCode) {
    for (int32_t known : {0, 1, 2, 3, 0x403, 0x404, 0x4000, 0x4001, 0x4002}) {
        if (unitsCode == known) return true;
    }
    return false;
}
// The units codes a drawing file may hold: the known ones and the provisional one the program
// writes itself.
inline bool IsStorableUnitsCode(int32_t unitsCode) {
    return IsKnownUnitsCode(unitsCode) || unitsCode == kProvisionalUnitsCode;
}

int ScaleCount(bool english);
// A scale index of a unit system: -1 (the custom ratio) or an entry of its table (from 1).
inline bool IsScaleIndexOf(bool english, int32_t index) {
    return index == -1 || (index >= 1 && index <= ScaleCount(english));
}
// A layer's or the drawing's scale index as the drawing files store it, and back: the stored
// metric table has one entry more from 21 on, so metric indexes above 20 move up one.
int16_t StoredScaleIndex(bool english, int32_t index);
int32_t ReadStoredScaleIndex(bool english, int16_t stored);
// The ratio of table entry index (1 .. count); false for an index outside the table.
bool ScaleTableRatio(bool english, int index, ScaleRatio& out);
// The name of a table entry as the scale menus show it, or null outside the table.
const char* ScaleName(bool english, int index);

// The first index 1..count of the units code's table whose ratio equals ratio; index is first set
// to the system's default and stays so when nothing matches.
bool FindScaleIndex(int& index, int32_t unitsCode, const ScaleRatio& ratio);
// The ratio of index in the old code's table (1 : 1 when index is below 1) looked up in the new
// code's table as FindScaleIndex does.
bool ConvertScaleIndex(int& index, int32_t newUnitsCode, int32_t oldUnitsCode);

// Drawing units per unit of the system: 72 English, 86 decimal feet, 28 metric.
int32_t ResolutionForUnits(int32_t unitsCode);
// The factor of a resolution used when the unit family changes (28 -> 71.12, 72 -> 72,
// 86 -> 71.666666667, any other -> 1).
double ResolutionFactorOf(int32_t resolution);
