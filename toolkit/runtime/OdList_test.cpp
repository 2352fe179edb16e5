#include "runtime/OdList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Counts live copies, and throws on the copy that makes the count reach a limit.
struct Counted {
    static int live;
    static int throwAt;
    int value;
    explicit Counted(int v) : value(v) { ++live; }
    Counted(const Counted& other) : value(other.value)
    {
        if (live + 1 == throwAt)
            throw std::runtime_error("copy refused");
        ++live;
    }
    ~Counted() { --live; }
};
int Counted::live = 0;
int Counted::throwAt = -1;

TEST(OdList, ElementsKeepTheirValuesAndAddressesAcrossBlocks)
{
    // 64, 65, 128, 129 cross the first block boundaries; 1.1 million ints fill blocks of several megabytes.
    for (const std::size_t n : {std::size_t(1), std::size_t(64), std::size_t(65), std::size_t(128), std::size_t(129),
                                std::size_t(1100000)}) {
        OdList<std::int32_t> list;
        std::vector<const std::int32_t*> addresses;
        for (std::size_t i = 0; i < n; ++i)
            addresses.push_back(&list.push_back(std::int32_t(i * 7)));
        ASSERT_EQ(list.size(), n);
        std::size_t i = 0;
        for (const std::int32_t& v : list) {
            ASSERT_EQ(v, std::int32_t(i * 7)) << n << " at " << i;
            ASSERT_EQ(&v, addresses[i]) << n << " at " << i;
            ++i;
        }
        EXPECT_EQ(i, n);
        EXPECT_EQ(list.back(), std::int32_t((n - 1) * 7));
    }
}

TEST(OdList, AppendingAnElementOfTheListAtABlockBoundaryCopiesIt)
{
    OdList<std::string> list;
    for (int i = 0; i < 64; ++i)
        list.push_back(std::to_string(i));
    list.push_back(list.front());  // the first element, copied into a new block
    EXPECT_EQ(list.back(), "0");
    EXPECT_EQ(list.size(), 65u);
}

TEST(OdList, ClearDestroysEveryElementOnceAndTheListIsReusable)
{
    Counted::live = 0;
    {
        OdList<Counted> list;
        for (int i = 0; i < 300; ++i)
            list.push_back(Counted(i));
        EXPECT_EQ(Counted::live, 300);
        list.clear();
        EXPECT_EQ(Counted::live, 0);
        EXPECT_TRUE(list.empty());
        for (int i = 0; i < 70; ++i)
            list.push_back(Counted(i));
        EXPECT_EQ(list.back().value, 69);
        OdList<Counted> copy(list);
        EXPECT_EQ(Counted::live, 140);
    }
    EXPECT_EQ(Counted::live, 0);
}

TEST(OdList, ACopyThatFailsHalfWayLeavesNothingBehind)
{
    Counted::live = 0;
    OdList<Counted> list;
    for (int i = 0; i < 200; ++i)
        list.push_back(Counted(i));
    Counted::throwAt = 200 + 150;  // the 150th copy fails, in the list's third block
    EXPECT_THROW(OdList<Counted> copy(list), std::runtime_error);
    Counted::throwAt = -1;
    EXPECT_EQ(Counted::live, 200);  // and the sanitizer's leak check sees no block left
}

}  // namespace
