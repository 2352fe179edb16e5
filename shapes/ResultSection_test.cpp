// The section a paint makes its result in: the thread's one, lent to one paint after another and
// grown for a larger one, or one of the lease's own while it is lent or past what is kept.
#include "shapes/ResultSection.h"

#include "platform/testing/gtest_wine.h"

TEST(ResultSection, OnePaintAfterAnotherIsLentTheThreadsSectionGrownWhenItAsksForMore) {
    uint32_t* first = nullptr;
    size_t firstStride = 0;
    {
        const CResultSection lease(300, 20);
        ASSERT_NE(lease.Bits(), nullptr);
        EXPECT_GE(lease.Stride(), size_t{300});
        first = lease.Bits();
        firstStride = lease.Stride();
        first[firstStride * 19 + 299] = 0x12345678u;  // the last pixel asked for can be written
    }
    {
        const CResultSection smaller(40, 10);
        EXPECT_EQ(smaller.Bits(), first);
        EXPECT_EQ(smaller.Stride(), firstStride);
        const CResultSection meanwhile(40, 10);
        ASSERT_NE(meanwhile.Bits(), nullptr);
        EXPECT_NE(meanwhile.Bits(), first) << "a second lease while the first holds the section";
    }
    {
        const CResultSection taller(20, 500);
        ASSERT_NE(taller.Bits(), nullptr);
        EXPECT_GE(taller.Stride(), firstStride) << "grown both ways";
        taller.Bits()[taller.Stride() * 499 + 19] = 1;
        taller.Dc().SetPixel(0, 0, RGB(1, 2, 3));
        ::GdiFlush();
        EXPECT_EQ(taller.Bits()[0] & 0xFFFFFF, 0x010203u) << "the section is the DC's";
    }
    const CResultSection past(4097, 2304);
    ASSERT_NE(past.Bits(), nullptr);
    EXPECT_EQ(past.Stride(), size_t{4097});
    const CResultSection kept(300, 500);
    EXPECT_NE(kept.Bits(), past.Bits()) << "a section past the kept size is not kept";
}
