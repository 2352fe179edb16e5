// The storing archive's address map: every key keeps the index it was given across growth, and
// an address never entered is not found.
#include "platform/mfc/PointerIndexMap.h"

#include "platform/testing/gtest_wine.h"

#include <cstdint>
#include <vector>

namespace {

TEST(PointerIndexMap, KeysKeepTheirIndexAcrossGrowth) {
    // Neighbouring addresses 8 bytes apart, as objects of one pool lie: the worst case for a
    // hash of the low bits.
    std::vector<uint64_t> objects(10000);
    PointerIndexMap map;
    for (size_t i = 0; i < objects.size(); ++i) map.Insert(&objects[i], static_cast<uint32_t>(i + 1));
    ASSERT_EQ(map.Size(), objects.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        const auto* index = map.Find(&objects[i]);
        ASSERT_NE(index, nullptr) << i;
        EXPECT_EQ(*index, i + 1);
    }
    uint64_t elsewhere = 0;
    EXPECT_EQ(map.Find(&elsewhere), nullptr);
}

// Addresses a power of two apart, as blocks of one size from large aligned chunks lie: each keeps
// its index, and an address between them is not found. The keys are only compared, never read.
TEST(PointerIndexMap, KeysAPowerOfTwoApartKeepTheirIndex) {
    for (const uintptr_t spacing : {uintptr_t{16}, uintptr_t{1} << 12, uintptr_t{1} << 20, uintptr_t{1} << 24}) {
        const uintptr_t base = uintptr_t{1} << 40;
        PointerIndexMap map;
        for (uint32_t i = 0; i < 5000; ++i) map.Insert(reinterpret_cast<const void*>(base + i * spacing), i + 1);
        for (uint32_t i = 0; i < 5000; ++i) {
            const auto* index = map.Find(reinterpret_cast<const void*>(base + i * spacing));
            ASSERT_NE(index, nullptr) << spacing << " " << i;
            EXPECT_EQ(*index, i + 1);
        }
        EXPECT_EQ(map.Find(reinterpret_cast<const void*>(base + spacing / 2)), nullptr) << spacing;
    }
}

TEST(PointerIndexMap, AKeyEnteredTwiceKeepsItsFirstIndex) {
    int a = 0;
    PointerIndexMap map;
    EXPECT_EQ(map.Find(&a), nullptr);
    map.Reserve(3000);
    map.Insert(&a, 7);
    map.Insert(&a, 9);
    EXPECT_EQ(map.Size(), 1u);
    EXPECT_EQ(*map.Find(&a), 7u);
}

}  // namespace
