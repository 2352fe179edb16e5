/*
 * Looks drawing scales up by index or by ratio and gives the resolution numbers that belong to a
 * units code. Two constant tables hold the ratios and names, one for each unit system, and an
 * English flag picks the table. The lookups accept indexes from 1 to ScaleCount, which keeps entry
 * 0 out of reach. ConvertScaleIndex joins the two directions: index to ratio in the old table,
 * then ratio to index in the new one.
 */
#include "document/ScaleTables.h"

namespace {

// Ratios stand unreduced and are compared number by number, so a search for 1 : 16 does not find
// the entry 3 : 48.
struct ScaleEntry {
    uint16_t first;
    uint16_t second;
    const char* name;
};

// Index 0 holds the entry count in its second number.
const ScaleEntry kEnglish[kEnglishScaleCount + 1] = {
    {0, kEnglishScaleCount, nullptr},
    {10, 1, "10X"},
    {4, 1, "4X"},
    {2, 1, "2X"},
    {1, 1, "1 : 1"},
    {1, 2, "1 : 2"},
    {1, 4, "3\" = 1'"},
    {1, 8, "1 1/2\" = 1'"},
    {1, 12, "1\" = 1'"},
    {3, 48, "3/4\" = 1'"},
    {1, 24, "1/2\" = 1'"},
    {3, 96, "3/8\" = 1'"},
    {1, 48, "1/4\" = 1'"},
    {1, 64, "3/16\" = 1'"},
    {1, 96, "1/8\" = 1'"},
    {1, 192, "1/16\" = 1'"},
    {1, 120, "1\"= 10'"},
    {1, 240, "1\" = 20'"},
    {1, 360, "1\" = 30'"},
    {1, 480, "1\" = 40'"},
    {1, 600, "1\" = 50'"},
    {1, 1200, "1\" = 100'"},
    {1, 2400, "1\" = 200'"},
    {1, 6000, "1\" = 500'"},
    {1, 12000, "1\" = 1K'"},
    {1, 60000, "1\" = 5K'"},
    {65535, 65535, "Automatic"},
};

// The position of an entry is its scale index, which drawings store, so entries cannot be
// reordered: 1 : 1250 and 1 : 2500 stay at 21 and 22, after 1 : 10000.
const ScaleEntry kMetric[kMetricScaleCount + 1] = {
    {0, kMetricScaleCount, nullptr},
    {10, 1, "10 : 1"},
    {5, 1, "5 : 1"},
    {4, 1, "4 : 1"},
    {5, 2, "2.5 : 1"},
    {2, 1, "2 : 1"},
    {1, 1, "1 : 1"},
    {1, 2, "1 : 2"},
    {2, 5, "1 : 2.5"},
    {1, 5, "1 : 5"},
    {1, 10, "1 : 10"},
    {1, 20, "1 : 20"},
    {1, 25, "1 : 25"},
    {1, 50, "1 : 50"},
    {1, 100, "1 : 100"},
    {1, 200, "1 : 200"},
    {1, 500, "1 : 500"},
    {1, 1000, "1 : 1K"},
    {1, 2000, "1 : 2K"},
    {1, 5000, "1 : 5K"},
    {1, 10000, "1 : 10K"},
    {1, 1250, "1 : 1250"},
    {1, 2500, "1 : 2500"},
    {65535, 65535, "Automatic"},
};

const ScaleEntry* Table(bool english) {
    return english ? kEnglish : kMetric;
}

}  // namespace

int ScaleCount(bool english) {
    return english ? kEnglishScaleCount : kMetricScaleCount;
}

// The last metric index the stored table and the program's share.
constexpr int kMetricScaleShift = 20;

// Metric 20 is stored as 20, 21 as 22 and 23 as 24; English indexes and -1 pass unchanged.
int16_t StoredScaleIndex(bool english, int32_t index) {
    return static_cast<int16_t>(!english && index > kMetricScaleShift ? index + 1 : index);
}

// Metric 22 reads back as 21. A stored 21, which StoredScaleIndex does not write for metric, also
// reads as 21.
int32_t ReadStoredScaleIndex(bool english, int16_t stored) {
    return !english && stored > kMetricScaleShift + 1 ? stored - 1 : stored;
}

bool ScaleTableRatio(bool english, int index, ScaleRatio& out) {
    if (index < 1 || index > ScaleCount(english)) return false;
    const ScaleEntry& e = Table(english)[index];
    out = {e.first, e.second};
    return true;
}

const char* ScaleName(bool english, int index) {
    if (index < 1 || index > ScaleCount(english)) return nullptr;
    return Table(english)[index].name;
}

bool FindScaleIndex(int& index, int32_t unitsCode, const ScaleRatio& ratio) {
    const bool english = IsEnglishUnits(unitsCode);
    index = english ? kDefaultEnglishScale : kDefaultMetricScale;
    const int count = ScaleCount(english);
    for (int i = 1; i <= count; ++i) {
        const ScaleEntry& e = Table(english)[i];
        if (e.first == ratio.first && e.second == ratio.second) {
            index = i;
            return true;
        }
    }
    return false;
}

// The ratio is taken out before the search overwrites index. Metric 7 (1 : 2) becomes English 5;
// metric 10 (1 : 10) has no English match, so index becomes 4 and the result is false.
bool ConvertScaleIndex(int& index, int32_t newUnitsCode, int32_t oldUnitsCode) {
    ScaleRatio ratio{1, 1};
    if (index >= 1) {
        if (!ScaleTableRatio(IsEnglishUnits(oldUnitsCode), index, ratio)) ratio = {1, 1};
    }
    return FindScaleIndex(index, newUnitsCode, ratio);
}

int32_t ResolutionForUnits(int32_t unitsCode) {
    // Tested first, because this code also carries an English bit and would otherwise give 72.
    if (unitsCode == kDecimalFeetUnits) return 86;
    return IsEnglishUnits(unitsCode) ? 72 : 28;
}

double ResolutionFactorOf(int32_t resolution) {
    switch (resolution) {
    case 28: return 71.12;
    case 72: return 72.0;
    case 86: return 71.666666667;
    default: return 1.0;
    }
}
