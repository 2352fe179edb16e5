#include "shapes/DashTable.h"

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
