// A shape's information strings: held only while one is set, every string kept as given.
#include "shapes/ShapeInfoStrings.h"

#include "platform/testing/gtest_wine.h"

namespace {

TEST(ShapeInfoStrings, HeldOnlyWhileOneIsSet) {
    ShapeInfoStrings info;
    EXPECT_TRUE(info.IsEmpty());
    info.Set(2, CString());
    EXPECT_TRUE(info.IsEmpty());
    info.Set(4, "part 7");
    info.Set(0, "steel");
    EXPECT_FALSE(info.IsEmpty());
    EXPECT_STREQ(info[4], "part 7");
    EXPECT_STREQ(info[0], "steel");
    EXPECT_STREQ(info[1], "");

    ShapeInfoStrings copy(info);
    info.Set(4, CString());
    EXPECT_FALSE(info.IsEmpty());
    info.Set(0, CString());
    EXPECT_TRUE(info.IsEmpty());
    EXPECT_STREQ(info[0], "");
    // The copy has its own strings.
    EXPECT_STREQ(copy[4], "part 7");

    const CString none[ShapeInfoStrings::kCount];
    copy.Assign(none);
    EXPECT_TRUE(copy.IsEmpty());
}

}  // namespace
