/*
 * Checks the plot-style pattern tables and the default plot-style record against fixed values.
 * Each table test except the threaded one makes its own OdPsPatternTables, calls init with the
 * flags it needs and reads records by code, so those tests share no state. The threaded test works
 * on the module-wide instance, which it empties first. The fill tests call static builders, which
 * need no init. The arrays at the top give exact results for a few codes, and loops over codes 1
 * to 30 check rules that hold for each record.
 */
#include "gi/plotgen/OdPsPatternTables.h"
#include "gi/plotgen/PlotStyleData.h"

#include "runtime/OdError.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

struct PsRunCase {
    int code;
    std::vector<OdInt32> runs;
};
// Code 1 is a dash of 16 and a gap of 9, so its runs are 16 - 1 = 15 and 9 + 1 = 10, and the total
// stays 25. The 9 after the dot of code 2 is not adjusted. In code 22 the two passes share the
// halves out as 39 + 40 = 79, twice 39.5.
const PsRunCase kPsRunCases[] = {
    {1, {15, 10}},
    {2, {0, 9}},
    {3, {13, 6, 0, 6}},
    // 39.5 is not whole: two passes.
    {22, {0, 39, 0, 40}},
    {29, {23, 6, 0, 6, 0, 6, 0, 6, 23, 7, 0, 6, 0, 6, 0, 6}},
};

struct PsMaskCase {
    int code;
    OdInt16 unitsPerBit;
    OdUInt16 bits;
};
// Bit 0 is the start of the pattern. Code 1 draws 16 of its 25 units, and 16 / 25 of sixteen bits
// is about 10, hence the ten low bits of 0x03FF. In 0x0101 bits 0 and 8 are set, so the dot comes
// back every eight bits.
const PsMaskCase kPsMaskCases[] = {
    {1, 2, 0x03FF},
    // Two repetitions of a dot.
    {2, 1, 0x0101},
    {3, 2, 0x11FF},
    {22, 2, 0x0001},
};

// Copies the first count runs only, because the array has kMaxRuns slots whatever the pattern and
// the unused ones would spoil the comparison.
std::vector<OdInt32> psRuns(const OdPsPatternTables::RunLengths& record)
{
    return std::vector<OdInt32>(record.runs, record.runs + record.count);
}

}  // namespace

TEST(OdPsPatternTables, RunLengthsOfTheFixedPatterns)
{
    OdPsPatternTables tables;
    tables.init(OdPsPatternTables::kRunLengths);
    ASSERT_TRUE(tables.isReady(OdPsPatternTables::kRunLengths));
    // init builds just the tables it is asked for, so the linetype flag must still be unset.
    EXPECT_FALSE(tables.isReady(OdPsPatternTables::kLinetypes));
    for (const PsRunCase& c : kPsRunCases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(psRuns(tables.runLengths(c.code)), c.runs);
    }
    EXPECT_EQ(tables.runLengths(0).count, 0);
    // Every record fits and holds something.
    for (int code = 1; code < OdPsPatternTables::kNumLinetypes; ++code) {
        const auto& record = tables.runLengths(code);
        EXPECT_LE(record.count, OdPsPatternTables::kMaxRuns);
        EXPECT_GT(record.count, 0);
    }
}

TEST(OdPsPatternTables, MasksOfTheFixedPatterns)
{
    OdPsPatternTables tables;
    tables.init(OdPsPatternTables::kMasks);
    for (const PsMaskCase& c : kPsMaskCases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(tables.mask(c.code).unitsPerBit, c.unitsPerBit);
        EXPECT_EQ(tables.mask(c.code).bits, c.bits);
    }
    // The solid code keeps the defaults of Mask, with every bit drawn.
    EXPECT_EQ(tables.mask(0).unitsPerBit, 0);
    EXPECT_EQ(tables.mask(0).bits, 0xFFFF);
    for (int code = 1; code < OdPsPatternTables::kNumLinetypes; ++code) {
        SCOPED_TRACE(code);
        EXPECT_GE(tables.mask(code).unitsPerBit, 1);
        EXPECT_NE(tables.mask(code).bits, 0);   // every pattern draws something
        EXPECT_TRUE(tables.mask(code).bits & 1);   // and starts drawn
    }
}

TEST(OdPsPatternTables, LinetypeRecords)
{
    OdPsPatternTables tables;
    tables.init(OdPsPatternTables::kLinetypes);
    ASSERT_EQ(tables.numLinetypes(), 31u);
    EXPECT_TRUE(tables.linetype(0).dashes.isEmpty());
    OdGiLinetype code1 = tables.linetype(1);
    EXPECT_FALSE(code1.flags & OdGiLinetype::kPatternLengthValid);
    ASSERT_EQ(code1.dashes.size(), 2u);
    EXPECT_EQ(code1.dashes[0].length, 16.0);
    EXPECT_EQ(code1.dashes[1].length, -9.0);
    EXPECT_EQ(code1.dashes[0].flags, 0);
    // A gap is stored as a negative length but counts by its size here: 16 + 9 = 25, not 7.
    EXPECT_EQ(code1.patternLength(), 25.0);
    OdGiLinetype code30 = tables.linetype(30);
    EXPECT_EQ(code30.dashes.size(), 10u);
    EXPECT_DOUBLE_EQ(code30.patternLength(), 77.0);
    // Code 31 is solid too but has no record, so it lies one past the last index.
    EXPECT_THROW(tables.linetype(31), OdError);
}

TEST(OdPsPatternTables, ReadinessFollowsInitAndUninit)
{
    OdPsPatternTables tables;
    // Without a lock even an empty request is answered false; init(0) creates the lock and builds
    // no table.
    EXPECT_FALSE(tables.isReady(0));
    EXPECT_FALSE(tables.isReady(1));
    tables.init(0);
    EXPECT_TRUE(tables.isReady(0));
    EXPECT_FALSE(tables.isReady(1));
    // requireLinetypes does not build the records on demand, so after init(0) alone it throws.
    EXPECT_THROW(tables.requireLinetypes(), OdError);
    tables.init(1);
    EXPECT_TRUE(tables.isReady(1));
    EXPECT_EQ(&tables.requireLinetypes(), &tables);
    tables.init(7);
    EXPECT_TRUE(tables.isReady(7));
    tables.uninit(2);
    EXPECT_FALSE(tables.isReady(2));
    // 5 is 1 + 4: dropping the run lengths must leave the other two tables ready.
    EXPECT_TRUE(tables.isReady(5));
    tables.uninit(7);
    for (int flags = 0; flags <= 7; ++flags)
        EXPECT_FALSE(tables.isReady(flags)) << flags;
    EXPECT_EQ(tables.numLinetypes(), 0u);
    // A new init starts over, and a second one builds nothing twice.
    tables.init(1);
    tables.init(1);
    EXPECT_TRUE(tables.isReady(1));
    EXPECT_EQ(tables.numLinetypes(), 31u);
}

TEST(OdPsPatternTables, EightThreadsGetOneBuild)
{
    OdPsPatternTables& shared = OdPsPatternTables::instance(0);
    // The instance may already hold tables, so it is emptied and given just its lock; what the
    // threads then compete for is the building of the linetype records.
    shared.uninit(7);
    shared.init(0);
    std::atomic<int> ready{0};
    std::vector<OdPsPatternTables*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&, i] {
            ++ready;
            // Each thread spins until all eight have arrived, so that their init calls overlap as
            // much as possible.
            while (ready.load() < 8) {
            }
            seen[i] = &OdPsPatternTables::instance(1).requireLinetypes();
        });
    }
    for (std::thread& t : threads)
        t.join();
    for (OdPsPatternTables* p : seen)
        EXPECT_EQ(p, &shared);
    // A second build would have appended another 31 records.
    EXPECT_EQ(shared.numLinetypes(), 31u);
}

TEST(OdPsPatternTables, FillPatterns)
{
    OdPsHatchPattern patterns[8];
    OdPsPatternTables::buildFillPatterns(patterns, 0.48, 65, 8);
    const OdPsHatchPattern& code68 = patterns[68 - 65];
    ASSERT_EQ(code68.size(), 1u);
    EXPECT_EQ(code68[0].angle, 0.0);
    // The line spacing of 10 is scaled by 0.48 to 4.8.
    EXPECT_NEAR(code68[0].offset.y, 4.8, 1e-12);
    EXPECT_EQ(code68[0].offset.x, 0.0);
    EXPECT_TRUE(code68[0].dashes.isEmpty());
    const size_t lineCounts[8] = {4, 2, 2, 1, 1, 1, 4, 1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(patterns[i].size(), lineCounts[i]) << 65 + i;
    // Code 65: the second line is the first moved by one dash.
    const OdPsHatchPattern& code65 = patterns[0];
    EXPECT_NEAR(code65[1].basePoint.y, 4 * 0.48, 1e-12);
    ASSERT_EQ(code65[1].dashes.size(), 2u);
    EXPECT_NEAR(code65[1].dashes[1], -6 * 0.48, 1e-12);
    EXPECT_NEAR(code65[3].basePoint.x, 4 * 0.48, 1e-12);
    // Code 64 empties the pattern it is given.
    OdPsPatternTables::buildFillPatterns(patterns, 1.0, 64, 1);
    EXPECT_TRUE(patterns[0].isEmpty());
}

TEST(OdPsPatternTables, BadFillRequests)
{
    // Three slots fit the longest request below, codes 71 to 73.
    OdPsHatchPattern patterns[3];
    try {
        OdPsPatternTables::buildFillPatterns(nullptr, 1.0, 65, 1);
        ADD_FAILURE() << "no error";
    }
    catch (const OdError& e) {
        EXPECT_EQ(e.code(), OdResult(417));
    }
    struct BadCode {
        int first, count, built;
    };
    // built is the number of patterns finished before the bad code is reached: 71 with count 3
    // builds 71 and 72, then fails on 73.
    const BadCode kBad[] = {{72, 2, 1}, {73, 1, 0}, {63, 1, 0}, {71, 3, 2}};
    for (const BadCode& c : kBad) {
        SCOPED_TRACE(c.first);
        // Emptied so that a pattern left by the previous case cannot pass for one built by this
        // case.
        for (auto& p : patterns)
            p.clear();
        try {
            OdPsPatternTables::buildFillPatterns(patterns, 1.0, c.first, c.count);
            ADD_FAILURE() << "no error";
        }
        catch (const OdError& e) {
            EXPECT_EQ(e.code(), eInvalidIndex);
        }
        for (int i = 0; i < c.built; ++i)
            EXPECT_FALSE(patterns[i].isEmpty());
    }
}

TEST(PlotStyleData, Defaults)
{
    PlotStyleData data;
    // Two fields are changed first, so that the checks below see setDefaults restore them and not
    // just the constructor's values.
    data.linetype = 3;
    data.lineweight = 0.35;
    data.setDefaults();
    EXPECT_EQ(data.color.color(), 0xC2FFFFFFu);
    EXPECT_EQ(data.flags, 0);
    EXPECT_EQ(data.adaptiveLinetype, 0);
    EXPECT_EQ(data.screening, 100);
    EXPECT_EQ(data.firstIndex, -1);
    EXPECT_EQ(data.secondIndex, -1);
    EXPECT_EQ(data.linetype, 31);
    EXPECT_EQ(data.fillStyle, 73);
    EXPECT_EQ(data.endStyle, 4);
    EXPECT_EQ(data.joinStyle, 5);
    EXPECT_EQ(data.extraValue, 0.0);
    EXPECT_EQ(data.lineweight, -1.0);
    EXPECT_EQ(PlotStyleData::defaultRecord().flags, PlotStyleData::kDefaultRecord);
    EXPECT_EQ(PlotStyleData::defaultRecord().fillStyle, 73);
}
