/*
 * Checks that a pen's bitmap survives both copying the pen and a round trip through an archive
 * while the DIB services are installed.
 */
#include "shapes/DibBitmapServices.h"

#include "platform/testing/gtest_wine.h"
#include "shapes/BitmapUtilities.h"
#include "shapes/PenModel.h"
#include "shapes/testing/DibTesting.h"

using namespace dibtesting;

namespace {

// Installs the services for one test.
class Installed {
public:
    Installed() { CBitmapServices::Install(&m_services); }
    // Install was given the address of a member, so it is withdrawn before that member goes, even
    // when an assertion leaves the test early.
    ~Installed() { CBitmapServices::Install(nullptr); }

private:
    CDibBitmapServices m_services;
};

TEST(DibBitmapServices, PatternPensCopyAndArchiveTheirBitmaps) {
    Installed services;
    PenModel pen;
    pen.AdoptBitmap(MakeSection(2, 1, 8, {1, 0, 0, 0}, {{0, 0, 0, 0}, {10, 20, 30, 0}}));
    PenModel copy(pen);
    ASSERT_NE(copy.GetBitmap(), nullptr);
    // A different handle with equal bits shows a real duplicate, not a shared bitmap.
    EXPECT_NE(copy.GetBitmap(), pen.GetBitmap());
    EXPECT_EQ(CompareBitmapBits(copy.GetBitmap(), pen.GetBitmap()), 0);

    const ByteVector bytes = Store([&](CArchive& ar) { ar << pen; });
    PenModel back;
    Load(bytes, [&](CArchive& ar) { ar >> back; });
    ASSERT_NE(back.GetBitmap(), nullptr);
    EXPECT_EQ(CompareBitmapBits(back.GetBitmap(), pen.GetBitmap()), 0);
}

}  // namespace
