/*
 * Checks OdVector's contents, capacity and error codes using vectors of OdUInt32. Expected
 * capacities are exact numbers, so a change to the growth rule shows up here even when the
 * elements stay right. Several tests start from a vector with no spare room, built by makeFull,
 * because only then does the next insertion have to move the storage. Contents are compared
 * through items, which copies them into a std::vector.
 */
#include "runtime/OdVector.h"
#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

typedef OdVector<OdUInt32> UIntVector;

std::vector<OdUInt32> items(const UIntVector& v)
{
    return std::vector<OdUInt32>(v.begin(), v.end());
}

// Capacity equals length on return, even if returning copies the vector, since the copy
// constructor keeps the source's capacity.
UIntVector makeFull(std::initializer_list<OdUInt32> values, int growBy = -200)
{
    UIntVector v(unsigned(values.size()), growBy);
    for (OdUInt32 x : values)
        v.append(x);
    return v;
}

TEST(OdVector, InsertRemoveAndErase)
{
    UIntVector v;
    v.append(1);
    v.append(3);
    v.insertAt(1, 2);
    v.insertAt(3, 4);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(odErrorCodeOf([&] { v.insertAt(5, 9); }), eInvalidIndex);
    v.removeAt(0);
    EXPECT_EQ(v[0], 2u);
    EXPECT_EQ(odErrorCodeOf([&] { v.removeAt(3); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { v.at(3); }), eInvalidIndex);
    EXPECT_EQ(v.physicalLength() >= 4u, true);  // removal keeps the capacity

    // The vector holds 2, 3, 4 here; erasing the first element moves 3 and 4 down, so the returned
    // address now holds 3.
    OdUInt32* at = v.erase(v.begin(), v.begin() + 1);
    EXPECT_EQ(*at, 3u);
    EXPECT_EQ(v.size(), 2u);
    // first at or past the length, and last before first, are refused before anything changes.
    EXPECT_EQ(odErrorCodeOf([&] { v.erase(v.end(), v.end()); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { v.erase(v.begin() + 1, v.begin()); }), eInvalidIndex);
    EXPECT_EQ(v.size(), 2u);
    v.erase(v.begin(), v.end());
    EXPECT_TRUE(v.isEmpty());
}

// The vector is filled to length, then resized to request; want is the capacity expected after
// that one growth.
struct GrowthCase {
    const char* name;
    int growBy;
    unsigned length;
    unsigned request;
    unsigned want;
};
// A request of 9 rounds up to two steps of 8; length 10 grows by 5 to 15, or by 20 to 30.
const GrowthCase kGrowth[] = {
    {"steps of 8, length 3, request 9", 8, 3, 9, 16},
    {"50 percent of 10, request 11", -50, 10, 11, 15},
    {"200 percent of 10, request 11", -200, 10, 11, 30},
};

TEST(OdVector, GrowthRule)
{
    for (const GrowthCase& c : kGrowth) {
        SCOPED_TRACE(c.name);
        UIntVector v(c.length, c.growBy);
        v.resize(c.length, 5);
        v.resize(c.request);
        EXPECT_EQ(v.physicalLength(), c.want);
        EXPECT_EQ(v.size(), c.request);
    }
    UIntVector exact;
    exact.setPhysicalLength(7);
    EXPECT_EQ(exact.physicalLength(), 7u);
}

TEST(OdVector, FirstGrowthIsExactThenTriples)
{
    UIntVector v;
    v.resize(4);
    EXPECT_EQ(v.physicalLength(), 4u);
    // The percentage applies to the length before growth: nothing on the first resize, then 4 plus
    // 200 percent gives 12.
    v.append(1);
    EXPECT_EQ(v.physicalLength(), 12u);
}

TEST(OdVector, InsertingAnOwnElementWhileGrowingKeepsItsValue)
{
    UIntVector v = makeFull({10, 20, 30});
    ASSERT_EQ(v.physicalLength(), v.size());
    // The argument refers into storage that this insertion replaces, so the value must be read
    // before the old block is freed.
    v.insertAt(0, v[2]);
    EXPECT_EQ(items(v), (std::vector<OdUInt32>{30, 10, 20, 30}));
    UIntVector w = makeFull({1, 2});
    w.insertAt(1, 3, w[1]);
    EXPECT_EQ(items(w), (std::vector<OdUInt32>{1, 2, 2, 2, 2}));
    UIntVector r = makeFull({1, 2, 3});
    // A full vector first copies the range into a temporary one, then inserts from there.
    r.insert(r.begin() + 1, r.begin(), r.end());
    EXPECT_EQ(items(r), (std::vector<OdUInt32>{1, 1, 2, 3, 2, 3}));
}

TEST(OdVector, BadRangesAreRefused)
{
    UIntVector v = makeFull({1, 2, 3});
    const OdUInt32 other[] = {7, 8};
    EXPECT_EQ(odErrorCodeOf([&] { v.insert(v.end() + 1, other, other + 2); }), eInvalidInput);
    EXPECT_EQ(odErrorCodeOf([&] { v.insert(v.begin(), other + 2, other); }), eInvalidInput);
    EXPECT_EQ(items(v), (std::vector<OdUInt32>{1, 2, 3}));
    v.insert(v.end(), other, other + 2);
    EXPECT_EQ(items(v), (std::vector<OdUInt32>{1, 2, 3, 7, 8}));
}

TEST(OdVector, CopyTakesTheSourceCapacityAndAssignmentTheLength)
{
    UIntVector v(10, 4);
    v.append(1);
    v.append(2);
    const UIntVector copy(v);
    EXPECT_EQ(copy.physicalLength(), 10u);
    EXPECT_EQ(items(copy), items(v));

    UIntVector small(1, 4);
    // Capacity 1 is too small for two elements, so assignment allocates exactly 2, ignoring both
    // the grow-by of 4 and the source's capacity of 10.
    small = v;
    EXPECT_EQ(small.physicalLength(), 2u);
    EXPECT_EQ(items(small), (std::vector<OdUInt32>{1, 2}));
    UIntVector& self = small;
    small = self;
    EXPECT_EQ(items(small), (std::vector<OdUInt32>{1, 2}));
}

TEST(OdVector, FailedGrowthKeepsStorageAndLength)
{
    UIntVector v = makeFull({1, 2, 3});
    const OdUInt32* storage = v.begin();
    {
        // Request 0 is the new block for the growth. It fails before the old block is freed, so
        // the same address and elements must remain.
        AllocFailureInjector failNext(0);
        EXPECT_EQ(odErrorCodeOf([&] { v.insertAt(1, v[0]); }), eOutOfMemory);
        EXPECT_TRUE(failNext.failed());
    }
    EXPECT_EQ(v.begin(), storage);
    EXPECT_EQ(items(v), (std::vector<OdUInt32>{1, 2, 3}));
}

}  // namespace
