#include "runtime/OdVector.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

TEST(OdVector, InsertRemoveAndErase)
{
    OdVector<OdUInt32> v;
    v.append(1);
    v.append(3);
    v.insertAt(1, 2);
    v.insertAt(3, 4);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(odErrorCodeOf([&] { v.insertAt(5, 9); }), eInvalidIndex);
    v.removeAt(0);
    EXPECT_EQ(v[0], 2u);
    EXPECT_EQ(odErrorCodeOf([&] { v.removeAt(3); }), eInvalidIndex);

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

}  // namespace
