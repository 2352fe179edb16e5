// The drawing context's pictures whose source reaches outside their pixels: a source past any side,
// or far outside, draws as the source clipped to the picture draws, reads no pixel outside it and
// sizes nothing by the source, at every depth, shown smaller and larger than its pixels.
#include "shapes/DrawingContext.h"

#include "shapes/BitmapUtilities.h"
#include "shapes/Mapper.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/DibTesting.h"
#include "platform/testing/PeakMemory.h"
#include "platform/testing/gtest_wine.h"

#include <string>

namespace {

constexpr LongPoint PixelAt(int x, int y) { return {x << 16, y << 16}; }
constexpr COLORREF kPaper = RGB(255, 255, 255);

constexpr int kPictureWidth = 96;
constexpr int kPictureHeight = 40;

// What a paint of these small pictures may add to the peak memory: a band of rows, the result and
// GDI+'s buffers. Twice the 1 MB measured at most; a paint sized by a source reaching 1.4 billion
// pixels out held gigabytes.
constexpr SIZE_T kSmallPaintPeak = SIZE_T{2} << 20;

struct OutsideSource {
    const char* name;
    RECT stated;
    RECT onPicture;
};

const OutsideSource kOutsideSources[] = {
    {"sound", {0, 0, kPictureWidth, kPictureHeight}, {0, 0, kPictureWidth, kPictureHeight}},
    {"past the right", {8, 4, kPictureWidth + 128, kPictureHeight}, {8, 4, kPictureWidth, kPictureHeight}},
    {"before the left", {-128, 0, kPictureWidth - 8, kPictureHeight}, {0, 0, kPictureWidth - 8, kPictureHeight}},
    {"above the top", {0, -30, kPictureWidth, kPictureHeight - 4}, {0, 0, kPictureWidth, kPictureHeight - 4}},
    {"below the bottom", {4, 0, kPictureWidth, kPictureHeight + 30}, {4, 0, kPictureWidth, kPictureHeight}},
    {"past every side", {-9, -7, kPictureWidth + 11, kPictureHeight + 13}, {0, 0, kPictureWidth, kPictureHeight}},
    {"far left", {-1400000000, 0, kPictureWidth, kPictureHeight}, {0, 0, kPictureWidth, kPictureHeight}},
    {"far right and below", {0, 0, 2000000000, 2000000000}, {0, 0, kPictureWidth, kPictureHeight}},
    {"far above", {0, INT32_MIN + 1, kPictureWidth, 5}, {0, 0, kPictureWidth, 5}},
    {"wholly outside", {kPictureWidth + 10, 0, kPictureWidth + 40, kPictureHeight}, {kPictureWidth, 0, kPictureWidth, kPictureHeight}},
};

class OutsideSourceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_gdiplus.Startup(); }
    static void TearDownTestSuite() { s_gdiplus.Shutdown(); }

    // Draws the picture's source into the destination (pixels of the surface) on a white surface.
    static void Draw(DibSurface& surface, const RECT& source, const RECT& destination, HBITMAP picture) {
        surface.Clear(kPaper);
        CMapper mapper;
        CDrawingContext dc(&surface.Dc(), &mapper);
        dc.DrawBitmap(source, LongRect::FromPoints(PixelAt(destination.left, destination.top), PixelAt(destination.right, destination.bottom)),
                      picture);
    }

    static GdiplusSession s_gdiplus;
};

GdiplusSession OutsideSourceTest::s_gdiplus;

TEST_F(OutsideSourceTest, APaintReadsOnlyThePicturesPixelsAndDrawsWhatTheClippedSourceDraws) {
    const RECT destinations[] = {{10, 10, 34, 20}, {2, 2, 194, 82}};  // a quarter, twice
    for (int bits : {1, 4, 8, 24, 32}) {
        HBITMAP picture = MakeDistinctSection(bits, kPictureWidth, kPictureHeight);
        ASSERT_NE(picture, nullptr);
        for (const RECT& destination : destinations) {
            for (const OutsideSource& c : kOutsideSources) {
                SCOPED_TRACE(std::to_string(bits) + " bits, " + std::to_string(destination.right - destination.left) +
                             " pixels wide: " + c.name);
                const RECT clipped = SourceOnPicture(c.stated, kPictureWidth, kPictureHeight);
                EXPECT_EQ(clipped.left, c.onPicture.left);
                EXPECT_EQ(clipped.top, c.onPicture.top);
                EXPECT_EQ(clipped.right, c.onPicture.right);
                EXPECT_EQ(clipped.bottom, c.onPicture.bottom);

                DibSurface stated(200, 90);
                DibSurface onPicture(200, 90);
                SIZE_T peak = 0;
                {
                    const PeakMemoryWatch watch;
                    Draw(stated, c.stated, destination, picture);
                    peak = watch.Growth();
                }
                Draw(onPicture, c.onPicture, destination, picture);
                EXPECT_EQ(stated.CountDifferences(onPicture), 0);
                EXPECT_LT(peak, kSmallPaintPeak);
                const bool shows = c.onPicture.right > c.onPicture.left && c.onPicture.bottom > c.onPicture.top;
                const int inside = (destination.right - destination.left) * (destination.bottom - destination.top);
                EXPECT_EQ(stated.CountPixels(kPaper, destination.left, destination.top, destination.right,
                                             destination.bottom) < inside / 2,
                          shows)
                    << "drawn where the picture shows";
            }
        }
        ::DeleteObject(picture);
    }
}

// A part of a picture starting at an odd column shown at a quarter of its pixels: each device
// pixel the rounded average of the 4 x 4 pixels it covers, at every depth the rows are read at.
TEST_F(OutsideSourceTest, EachDevicePixelOfAPictureShownSmallerIsTheAverageOfThePixelsItCovers) {
    const RECT source{3, 2, 3 + 88, 2 + 36};
    const RECT destination{5, 7, 5 + 22, 7 + 9};
    for (int bits : {1, 4, 8, 24}) {
        SCOPED_TRACE(std::to_string(bits) + " bits");
        HBITMAP picture = MakeDistinctSection(bits, kPictureWidth, kPictureHeight);
        ASSERT_NE(picture, nullptr);
        const BitmapPixels pixels = GetBitmapPixels32(picture);
        ASSERT_EQ(pixels.width, kPictureWidth);
        DibSurface surface(40, 24);
        Draw(surface, source, destination, picture);
        ::DeleteObject(picture);
        for (int r = 0; r < 9; ++r) {
            for (int c = 0; c < 22; ++c) {
                int sums[3] = {0, 0, 0};
                for (int y = source.top + 4 * r; y < source.top + 4 * r + 4; ++y) {
                    for (int x = source.left + 4 * c; x < source.left + 4 * c + 4; ++x) {
                        const uint32_t p = pixels.pixels[static_cast<size_t>((kPictureHeight - 1 - y) * kPictureWidth + x)];
                        for (int k = 0; k < 3; ++k) sums[k] += static_cast<int>((p >> (8 * k)) & 0xFF);
                    }
                }
                const COLORREF shown = surface.Pixel(destination.left + c, destination.top + r);
                EXPECT_NEAR(GetBValue(shown), (sums[0] + 8) / 16, 1) << c << ", " << r;
                EXPECT_NEAR(GetGValue(shown), (sums[1] + 8) / 16, 1) << c << ", " << r;
                EXPECT_NEAR(GetRValue(shown), (sums[2] + 8) / 16, 1) << c << ", " << r;
            }
        }
    }
}

}  // namespace
