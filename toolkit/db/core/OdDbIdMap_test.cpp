#include "db/core/OdDbIdMap.h"

#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace {

std::vector<OdUInt64> handlesInOrder(const OdDbIdMap& map)
{
    std::vector<OdUInt64> handles;
    map.forEach([&](const OdDbStub* pStub) { handles.push_back(pStub->handle()); });
    return handles;
}

TEST(OdDbIdMap, HandlesOrderAsUnsigned64BitNumbers)
{
    OdDbIdMap map;
    const OdUInt64 high = OdUInt64(1) << 32;
    map.add(nullptr, high);
    map.add(nullptr, 0xFFFFFFFFu);
    map.add(nullptr, 0x80000000u);
    map.add(nullptr, 5);
    EXPECT_EQ(handlesInOrder(map), (std::vector<OdUInt64>{5, 0x80000000u, 0xFFFFFFFFu, high}));
    EXPECT_EQ(map.handleSeed(), high + 1);
}

TEST(OdDbIdMap, SeedRisesAboveTheLargestHandleOnly)
{
    OdDbIdMap map;
    map.add(nullptr, 0xFFFFFFFFu);
    EXPECT_EQ(map.handleSeed(), OdUInt64(1) << 32);  // carries into the high word
    map.add(nullptr, 0x10);
    EXPECT_EQ(map.handleSeed(), OdUInt64(1) << 32);
}

TEST(OdDbIdMap, ADuplicateHandleThrowsAndChangesNothing)
{
    OdDbIdMap map;
    OdDbStub* pStub = map.add(nullptr, 0x42);
    map.add(nullptr, 0x43);
    const OdUInt64 seed = map.handleSeed();
    EXPECT_EQ(odErrorCodeOf([&] { map.add(nullptr, 0x42); }), eDuplicateHandle);
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.find(0x42), pStub);
    EXPECT_EQ(map.handleSeed(), seed);
}

TEST(OdDbIdMap, TheTwentyThirdKeySplitsTheLeafAroundTheTwelfth)
{
    OdDbIdMap map;
    for (OdUInt64 h = 1; h <= 23; ++h)
        map.add(nullptr, h * 10);
    EXPECT_EQ(handlesInOrder(map).size(), 23u);
    for (OdUInt64 h = 1; h <= 23; ++h)
        EXPECT_NE(map.find(h * 10), nullptr);
    EXPECT_EQ(map.find(125), nullptr);
    // The root holds the 12th smallest alone, over two leaves of 11 keys.
    const auto nodes = map.nodeHandles();
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0], (std::vector<OdUInt64>{120}));
    EXPECT_EQ(nodes[1].size(), 11u);
    EXPECT_EQ(nodes[1].front(), 10u);
    EXPECT_EQ(nodes[1].back(), 110u);
    EXPECT_EQ(nodes[2].size(), 11u);
    EXPECT_EQ(nodes[2].front(), 130u);
    EXPECT_EQ(nodes[2].back(), 230u);
}

TEST(OdDbIdMap, StaysOrderedAndFindableAfterManyRandomInserts)
{
    OdDbIdMap map;
    std::mt19937_64 random(20261212);
    std::set<OdUInt64> added;
    while (added.size() < 100000) {
        // Mix small handles with ones that use the high word.
        const OdUInt64 h = (random() & 1) ? random() % 1000000 + 1 : random() | 1;
        if (added.insert(h).second)
            map.add(nullptr, h);
    }
    EXPECT_EQ(map.size(), 100000u);
    const auto inOrder = handlesInOrder(map);
    EXPECT_TRUE(std::equal(inOrder.begin(), inOrder.end(), added.begin(), added.end()));
    for (OdUInt64 h : added)
        ASSERT_NE(map.find(h), nullptr) << h;
    EXPECT_EQ(map.handleSeed(), *added.rbegin() + 1);
}

}  // namespace
