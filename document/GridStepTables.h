// The snap-grid steps offered per drawing scale, in four fixed tables chosen by the units code:
// decimal inches, fractional inches, metric (centimetres) and decimal feet (tenths of a foot).
// Each row belongs to one scale index of the system's scale table and lists up to ten named
// real distances; a step's value is that distance's paper length at the row's scale, in the
// table's unit, as a reduced fraction.
#pragma once

#include <cstdint>
#include <vector>

struct GridStep {
    const char* name;      // as the menus show it
    int stringNumber;      // 1-based within the table: string id = table's first id + number - 1
    int64_t numerator;     // the paper length in the table's unit
    int64_t denominator;
};

struct GridStepRow {
    int scaleIndex;
    std::vector<GridStep> steps;
};

struct GridStepTable {
    int firstStringId;
    std::vector<GridStepRow> rows;  // one per scale index 1 .. count
};

// The table for a units code: decimal feet for 0x4002, else decimal inches when bit 0x4000 is
// set, else fractional inches when bit 0x400 is set, else metric.
const GridStepTable& GridStepTableFor(int32_t unitsCode);
// The row of the table whose scale index is k, or null.
const GridStepRow* FindGridStepRow(const GridStepTable& table, int k);
