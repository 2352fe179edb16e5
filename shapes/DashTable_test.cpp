// Reading a dash record and walking it along a line at one unit per pixel.
#include "shapes/DashTable.h"

#include "platform/testing/gtest_wine.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// A 16-byte record: the given bytes, then 255 up to the end.
std::vector<uint8_t> Record(std::initializer_list<uint8_t> bytes) {
    // At most 16 bytes may be given. The reader needs one 255 after the lengths, so 15 given
    // bytes, a count and fourteen lengths, is the fullest readable record.
    std::vector<uint8_t> record(kDashPatternSize, kDashUnused);
    size_t i = 0;
    for (uint8_t b : bytes) record[i++] = b;
    return record;
}

// The line as '#' (drawn) and '.' (skipped).
std::string Line(const DashLengths& dash, int length) {
    // Writing by index relies on DashRuns keeping its runs inside the line, so the last one must
    // be cut at the length.
    std::string line(static_cast<size_t>(length), '.');
    for (const auto& [from, to] : DashRuns(dash, length)) {
        for (int x = from; x < to; ++x) line[static_cast<size_t>(x)] = '#';
    }
    return line;
}

struct RecordCase {
    const char* name;
    // Holds the full 16 bytes, since ReadDashRecord gets a bare pointer and may look as far as
    // byte 15.
    std::vector<uint8_t> record;
    std::vector<uint8_t> lengths;  // empty: solid
};

// The last two rows fail at different checks: all zeros stops at the first byte, while all sevens
// passes it and is refused because the search finds no 255.
const RecordCase kRecords[] = {
    {"first byte 0", Record({0, 4, 2}), {}},
    {"dash 4, gap 2", Record({2, 4, 2}), {4, 2}},
    {"the count byte only says dashed", Record({1, 4, 2}), {4, 2}},
    {"a zero further on keeps its place", Record({3, 4, 0, 2}), {4, 0, 2}},
    {"fourteen lengths", Record({14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}),
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    {"255 right after the count", Record({2, 255, 4}), {}},
    {"0 right after the count", Record({2, 0, 4, 2}), {}},
    {"all zeros", std::vector<uint8_t>(kDashPatternSize, 0), {}},
    {"no end mark", std::vector<uint8_t>(kDashPatternSize, 7), {}},
};

TEST(DashRecord, ReadsLengthsUpToTheEndMarkAndRefusesDamagedRecords) {
    for (const auto& c : kRecords) {
        SCOPED_TRACE(c.name);
        const DashLengths dash = ReadDashRecord(c.record.data());
        // Building a vector from the count compares the number of lengths and their values in one
        // step.
        EXPECT_EQ(std::vector<uint8_t>(dash.lengths, dash.lengths + dash.count), c.lengths);
    }
}

struct LineCase {
    const char* name;
    std::vector<uint8_t> record;
    int length;
    const char* line;
};

// In the zero dash row the lengths 2, 1, 0, 3 draw 2 and then skip 1 + 3 = 4, a round of 6 units
// that fits twice into 12. The two dashes row has a round of 3 + 1 + 1 + 2 = 7.
const LineCase kLines[] = {
    {"solid", Record({0}), 10, "##########"},
    {"4 on, 2 off, cut at the end", Record({2, 4, 2}), 15, "####..####..###"},
    {"two dashes", Record({4, 3, 1, 1, 2}), 14, "###.#..###.#.."},
    {"no positive gap is solid", Record({2, 4, 0}), 9, "#########"},
    {"a zero dash skips on", Record({4, 2, 1, 0, 3}), 12, "##....##...."},
    {"damaged draws solid", Record({2, 0, 3}), 5, "#####"},
    {"an empty line", Record({2, 4, 2}), 0, ""},
};

TEST(DashRecord, RunsAlongALine) {
    for (const auto& c : kLines) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Line(ReadDashRecord(c.record.data()), c.length), c.line);
    }
}

TEST(DashRecord, BuiltInPatternsAreAllReadable) {
    // Pattern 0 is solid and is checked on its own after the loop.
    for (int i = 1; i < kDashPatternCount; ++i) {
        SCOPED_TRACE(i);
        const uint8_t* record = DefaultDashTable() + i * kDashPatternSize;
        // The reader finds the count from the end mark and not from byte 0, so equality shows that
        // the two agree in the built-in table.
        EXPECT_EQ(ReadDashRecord(record).count, record[0]);
    }
    EXPECT_EQ(ReadDashRecord(DefaultDashTable()).count, 0);
}

}  // namespace
