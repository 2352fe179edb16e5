/*
 * Tests the handle map through its public calls and through the shape of its tree, which the
 * fixture reads as a friend of the map. handlesInOrder shows whether the keys are sorted across
 * nodes, and nodeHandles shows how they are spread over the nodes. The cases cover unsigned
 * ordering, the handle seed, duplicates, the first split and a large random load.
 */
#include "db/core/OdDbIdMap.h"

#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

// A map's tree (the map lets this fixture read it).
class OdDbIdMapTest : public ::testing::Test {
protected:
    typedef OdDbIdMap::Node Node;

    // The handles in the order an in-order walk of the tree meets them.
    static std::vector<OdUInt64> handlesInOrder(const OdDbIdMap& map)
    {
        std::vector<OdUInt64> handles;
        walk(map.m_pRoot, handles);
        return handles;
    }
    // The handles of every node, breadth first from the root: the tree's shape.
    static std::vector<std::vector<OdUInt64>> nodeHandles(const OdDbIdMap& map)
    {
        std::vector<std::vector<OdUInt64>> nodes;
        std::vector<const Node*> queue;
        if (map.m_pRoot)
            queue.push_back(map.m_pRoot);
        // Goes by index because the queue grows inside the loop, which could invalidate iterators.
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const Node* pNode = queue[i];
            std::vector<OdUInt64>& keys = nodes.emplace_back();
            for (int k = 0; k < pNode->nKeys; ++k)
                keys.push_back(pNode->keys[k]->handle());
            // Leaves have only null children, so they add nothing to the queue.
            for (int k = 0; k <= pNode->nKeys; ++k) {
                if (pNode->children[k])
                    queue.push_back(pNode->children[k]);
            }
        }
        return nodes;
    }

private:
    static void walk(const Node* pNode, std::vector<OdUInt64>& handles)
    {
        if (!pNode)
            return;
        for (int i = 0; i < pNode->nKeys; ++i) {
            walk(pNode->children[i], handles);
            handles.push_back(pNode->keys[i]->handle());
        }
        // The child after the last key holds the largest handles and has no key of its own to
        // follow it.
        walk(pNode->children[pNode->nKeys], handles);
    }
};

namespace {

TEST_F(OdDbIdMapTest, HandlesOrderAsUnsigned64BitNumbers)
{
    OdDbIdMap map;
    // The low 32 bits of this handle are zero, so comparing only those would sort it first; a
    // signed 32-bit comparison would put 0x80000000 before 5.
    const OdUInt64 high = OdUInt64(1) << 32;
    map.add(nullptr, high);
    map.add(nullptr, 0xFFFFFFFFu);
    map.add(nullptr, 0x80000000u);
    map.add(nullptr, 5);
    EXPECT_EQ(handlesInOrder(map), (std::vector<OdUInt64>{5, 0x80000000u, 0xFFFFFFFFu, high}));
    EXPECT_EQ(map.handleSeed(), high + 1);
}

TEST_F(OdDbIdMapTest, SeedRisesAboveTheLargestHandleOnly)
{
    OdDbIdMap map;
    map.add(nullptr, 0xFFFFFFFFu);
    EXPECT_EQ(map.handleSeed(), OdUInt64(1) << 32);  // carries into the high word
    map.add(nullptr, 0x10);
    EXPECT_EQ(map.handleSeed(), OdUInt64(1) << 32);
}

TEST_F(OdDbIdMapTest, ADuplicateHandleThrowsAndChangesNothing)
{
    OdDbIdMap map;
    OdDbStub* pStub = map.add(nullptr, 0x42);
    map.add(nullptr, 0x43);
    // Taken after both adds, when it is 0x44, so the last check shows that the refused add did not
    // move it.
    const OdUInt64 seed = map.handleSeed();
    EXPECT_EQ(odErrorCodeOf([&] { map.add(nullptr, 0x42); }), eDuplicateHandle);
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.find(0x42), pStub);
    EXPECT_EQ(map.handleSeed(), seed);
}

TEST_F(OdDbIdMapTest, TheTwentyThirdKeySplitsTheLeafAroundTheTwelfth)
{
    OdDbIdMap map;
    // Ascending handles 10 to 230: the first 22 fill the root leaf, and 230 forces the split.
    for (OdUInt64 h = 1; h <= 23; ++h)
        map.add(nullptr, h * 10);
    EXPECT_EQ(handlesInOrder(map).size(), 23u);
    for (OdUInt64 h = 1; h <= 23; ++h)
        EXPECT_NE(map.find(h * 10), nullptr);
    // 125 falls between 120 and 130, so the search passes the root, enters the right leaf and ends
    // at a null child.
    EXPECT_EQ(map.find(125), nullptr);
    // The root holds the 12th smallest alone, over two leaves of 11 keys.
    const auto nodes = nodeHandles(map);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0], (std::vector<OdUInt64>{120}));
    EXPECT_EQ(nodes[1].size(), 11u);
    EXPECT_EQ(nodes[1].front(), 10u);
    EXPECT_EQ(nodes[1].back(), 110u);
    EXPECT_EQ(nodes[2].size(), 11u);
    EXPECT_EQ(nodes[2].front(), 130u);
    EXPECT_EQ(nodes[2].back(), 230u);
}

TEST_F(OdDbIdMapTest, StaysOrderedAndFindableAfterManyRandomInserts)
{
    OdDbIdMap map;
    // A fixed seed gives the same handles on each run, so a failure can be repeated.
    std::mt19937_64 random(20261212);
    std::set<OdUInt64> added;
    while (added.size() < 100000) {
        // Mix small handles with ones that use the high word.
        const OdUInt64 h = (random() & 1) ? random() % 1000000 + 1 : random() | 1;
        // The set filters out repeats, which the map would refuse by throwing, and gives the
        // expected order for the walk below.
        if (added.insert(h).second)
            map.add(nullptr, h);
    }
    EXPECT_EQ(map.size(), 100000u);
    const auto inOrder = handlesInOrder(map);
    EXPECT_TRUE(std::equal(inOrder.begin(), inOrder.end(), added.begin(), added.end()));
    for (OdUInt64 h : added)
        ASSERT_NE(map.find(h), nullptr) << h;
    // The set is ascending, so its last element is the largest handle, whatever the order of
    // insertion.
    EXPECT_EQ(map.handleSeed(), *added.rbegin() + 1);
}

}  // namespace
