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

// Keys as close as 8 bytes and as far as a shape apart, entered highest first (a list built by
// adding at its head is stored so): each keeps its index, also when entered through a located
// place. Keys that crowd the map make it spread them rather than search ever longer runs: a map
// that stayed packed would take minutes over the closest of these.
TEST(PointerIndexMap, PackedKeysEnteredHighestFirstKeepTheirIndex) {
    for (const uintptr_t spacing : {uintptr_t{8}, uintptr_t{24}, uintptr_t{48}, uintptr_t{96}, uintptr_t{176}}) {
        SCOPED_TRACE(spacing);
        constexpr uint32_t kKeys = 300000;
        const uintptr_t base = uintptr_t{1} << 40;
        const auto key = [&](uint32_t i) { return reinterpret_cast<const void*>(base + i * spacing); };
        PointerIndexMap map;
        map.Reserve(kKeys);
        for (uint32_t i = kKeys; i-- > 0;) {
            if (i % 2 == 0) {
                map.InsertAt(map.Locate(key(i)), key(i), i + 1);
            } else {
                map.Insert(key(i), i + 1);
            }
        }
        ASSERT_EQ(map.Size(), kKeys);
        for (uint32_t i = 0; i < kKeys; ++i) {
            const auto* index = map.Find(key(i));
            ASSERT_NE(index, nullptr) << i;
            ASSERT_EQ(*index, i + 1) << i;
        }
        EXPECT_EQ(map.Find(reinterpret_cast<const void*>(base + spacing / 2)), nullptr);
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

// A map takes over the array an earlier map on its thread left: none of the earlier keys is
// found in it, also while another map holds an array of its own.
TEST(PointerIndexMap, AMapAfterAnotherStartsEmpty) {
    std::vector<uint64_t> objects(20000);
    {
        PointerIndexMap first;
        for (size_t i = 0; i < objects.size(); ++i) first.Insert(&objects[i], static_cast<uint32_t>(i + 1));
    }
    for (const size_t reserve : {size_t{0}, size_t{10}, size_t{50000}, size_t{0}}) {
        SCOPED_TRACE(reserve);
        PointerIndexMap later;
        PointerIndexMap beside;
        if (reserve != 0) later.Reserve(reserve);
        for (size_t i = 0; i < objects.size(); i += 2) EXPECT_EQ(later.Find(&objects[i]), nullptr) << i;
        for (size_t i = 0; i < objects.size(); i += 3) later.Insert(&objects[i], static_cast<uint32_t>(i + 7));
        for (size_t i = 0; i < objects.size(); i += 5) beside.Insert(&objects[i], static_cast<uint32_t>(i + 9));
        EXPECT_EQ(later.Size(), (objects.size() + 2) / 3);
        for (size_t i = 0; i < objects.size(); ++i) {
            const auto* index = later.Find(&objects[i]);
            if (i % 3 != 0) {
                ASSERT_EQ(index, nullptr) << i;
                continue;
            }
            ASSERT_NE(index, nullptr) << i;
            EXPECT_EQ(*index, i + 7);
        }
        for (size_t i = 0; i < objects.size(); i += 5) EXPECT_EQ(*beside.Find(&objects[i]), i + 9) << i;
    }
}

// A place located for a key stays good until the map changes; after a change the key is still
// entered once, with the index given.
TEST(PointerIndexMap, InsertAtAfterTheMapChanged) {
    std::vector<uint64_t> objects(200);
    PointerIndexMap map;
    const PointerIndexMap::Place early = map.Locate(&objects[0]);
    EXPECT_EQ(early.found, nullptr);
    for (size_t i = 1; i < objects.size(); ++i) map.Insert(&objects[i], static_cast<uint32_t>(i));
    map.InsertAt(early, &objects[0], 500);
    const PointerIndexMap::Place fresh = map.Locate(&objects[0]);
    ASSERT_NE(fresh.found, nullptr);
    EXPECT_EQ(*fresh.found, 500u);
    EXPECT_EQ(map.Size(), objects.size());
    for (size_t i = 1; i < objects.size(); ++i) EXPECT_EQ(*map.Find(&objects[i]), i) << i;
    uint64_t other = 0;
    const PointerIndexMap::Place absent = map.Locate(&other);
    EXPECT_EQ(absent.found, nullptr);
    map.InsertAt(absent, &other, 900);
    EXPECT_EQ(*map.Find(&other), 900u);
    EXPECT_EQ(map.Size(), objects.size() + 1);
}

}  // namespace
