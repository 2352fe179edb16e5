/*
 * Builds the default dash table, decodes one 16-byte record into lengths, and cuts a line into its
 * drawn runs. A record passes through ReadDashRecord into a DashLengths and from there to
 * DashRuns, so an unreadable one arrives with count 0 and comes out as a single solid run. The
 * default table is built on first request and then shared by all callers.
 */
#include "shapes/DashTable.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

using Table = std::array<uint8_t, kDashTableSize>;

Table MakeDefaultTable() {
    const std::initializer_list<uint8_t> patterns[kDashPatternCount] = {
        {},
        {6, 2},
        {12, 2},
        {24, 3},
        {48, 4},
        {6, 2, 1, 2},
        {12, 2, 1, 2},
        {24, 3, 2, 3},
        {48, 4, 2, 4},
        {6, 2, 1, 2, 1, 2},
        {12, 2, 1, 2, 1, 2},
        {24, 3, 2, 2, 2, 3},
        {48, 4, 2, 2, 2, 4},
        {12, 2, 1, 2, 1, 2, 1, 2},
        {24, 3, 2, 2, 2, 2, 2, 3},
        {48, 4, 2, 3, 2, 3, 2, 4},
    };
    Table table;
    // The fill supplies the end mark behind each pattern: {6, 2} is stored as 2, 6, 2, 255 and so
    // on. The longest patterns have 8 lengths and take 9 bytes.
    table.fill(kDashUnused);
    for (int i = 0; i < kDashPatternCount; ++i) {
        uint8_t* pattern = table.data() + i * kDashPatternSize;
        pattern[0] = static_cast<uint8_t>(patterns[i].size());
        int j = 1;
        for (uint8_t length : patterns[i]) pattern[j++] = length;
    }
    return table;
}

}  // namespace

const uint8_t* DefaultDashTable() {
    static const Table table = MakeDefaultTable();
    return table.data();
}

bool DashLengths::IsSolid() const {
    // Without a positive gap nothing is ever skipped.
    for (int i = 1; i < count; i += 2) {
        if (lengths[i] > 0) return false;
    }
    return true;
}

DashLengths ReadDashRecord(const uint8_t* record) {
    DashLengths dash;
    if (record[0] == 0 || record[1] == 0 || record[1] == kDashUnused) return dash;
    int end = 1;
    while (end < kDashPatternSize && record[end] != kDashUnused) ++end;
    // Past this point end is at most 15, so the count is at most 14 and fits the lengths array.
    if (end == kDashPatternSize) return dash;
    dash.count = end - 1;
    for (int i = 0; i < dash.count; ++i) dash.lengths[i] = record[i + 1];
    return dash;
}

std::vector<std::pair<int, int>> DashRuns(const DashLengths& dash, int length) {
    std::vector<std::pair<int, int>> runs;
    if (length <= 0) return runs;
    if (dash.IsSolid()) {
        runs.emplace_back(0, length);
        return runs;
    }
    // The first dash is positive, so every round of the pattern moves on.
    int x = 0;
    // Count 0 was handled as solid above, so the modulo never divides by zero. Lengths {4, 2} on a
    // line of 15 give [0, 4), [6, 10) and [12, 15). With an odd count the last dash touches the
    // first of the next round, and they stay separate runs.
    for (int i = 0; x < length; i = (i + 1) % dash.count) {
        const int next = std::min(length, x + dash.lengths[i]);
        if (i % 2 == 0 && next > x) runs.emplace_back(x, next);
        x = next;
    }
    return runs;
}
