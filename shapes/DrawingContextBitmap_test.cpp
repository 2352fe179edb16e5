// The drawing context's pictures whose source reaches outside their pixels: a source past any side,
// or far outside, draws as the source clipped to the picture draws, reads no pixel outside it and
// sizes nothing by the source, at every depth, shown smaller and larger than its pixels; the pixels
// of a picture shown no larger than its own, and what a repeated paint of one holds.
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

// What a paint of a picture shown no larger than its pixels may add to the peak memory when the
// same paint came before: twice the 720 KB measured (a band of a 24-bit picture's rows); a paint
// that makes its 2 MB result in a new section each time adds 3.2 MB.
constexpr SIZE_T kRepeatedPaintPeak = SIZE_T{1440} << 10;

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

// The device pixels of a part of a picture starting at an odd column shown at its own size and at
// a quarter of it: at each opaque depth the rows are read at, exactly the rounded average of the
// n x n pixels each covers (its own pixel at n = 1); where the pixels carry alpha, that average
// weighed by alpha laid over the paper, to within a rounding.
TEST_F(OutsideSourceTest, EachDevicePixelOfAPictureShownNoLargerIsTheAverageOfThePixelsItCovers) {
    const RECT source{3, 2, 3 + 88, 2 + 36};
    for (int n : {1, 4}) {
        const RECT destination{5, 7, 5 + 88 / n, 7 + 36 / n};
        for (int bits : {1, 4, 8, 24, 32}) {
            SCOPED_TRACE(std::to_string(bits) + " bits, 1/" + std::to_string(n));
            HBITMAP picture = MakeDistinctSection(bits, kPictureWidth, kPictureHeight);
            ASSERT_NE(picture, nullptr);
            const BitmapPixels pixels = GetBitmapPixels32(picture);
            ASSERT_EQ(pixels.width, kPictureWidth);
            // The alpha of 32-bit pixels from the section's own bits, which come in rows as stored.
            const auto* stored = static_cast<const uint32_t*>(SectionBits(picture));
            DibSurface surface(100, 50);
            Draw(surface, source, destination, picture);
            const int tolerance = bits == 32 ? 1 : 0;
            for (int r = 0; r < destination.bottom - destination.top; ++r) {
                for (int c = 0; c < destination.right - destination.left; ++c) {
                    uint64_t sums[3] = {0, 0, 0};
                    uint64_t alphas = 0;
                    for (int y = source.top + n * r; y < source.top + n * r + n; ++y) {
                        for (int x = source.left + n * c; x < source.left + n * c + n; ++x) {
                            const auto at = static_cast<size_t>((kPictureHeight - 1 - y) * kPictureWidth + x);
                            const uint32_t p = pixels.pixels[at];
                            const uint64_t alpha = bits == 32 ? stored[at] >> 24 : 255;
                            for (int k = 0; k < 3; ++k) sums[k] += ((p >> (8 * k)) & 0xFF) * alpha;
                            alphas += alpha;
                        }
                    }
                    const uint64_t count = static_cast<uint64_t>(n) * static_cast<uint64_t>(n);
                    const uint64_t alpha = (alphas + count / 2) / count;
                    const COLORREF shown = surface.Pixel(destination.left + c, destination.top + r);
                    const int channels[3] = {GetBValue(shown), GetGValue(shown), GetRValue(shown)};
                    for (int k = 0; k < 3; ++k) {
                        const uint64_t average = alphas != 0 ? (sums[k] + alphas / 2) / alphas : 0;
                        const auto want = static_cast<int>((average * alpha + 255 * (255 - alpha) + 127) / 255);
                        EXPECT_NEAR(channels[k], want, tolerance) << "channel " << k << " at " << c << ", " << r;
                    }
                }
            }
            ::DeleteObject(picture);
        }
    }
}

// A window's worth of a picture painted again, at its own size and at half of it: the result goes
// into the section the paint before made it in, no new pages, and the same pixels come out.
TEST_F(OutsideSourceTest, APaintRepeatedMakesItsResultInTheSectionOfThePaintBefore) {
    const RECT source{0, 0, 1600, 1200};
    for (int bits : {1, 8, 24, 32}) {
        HBITMAP picture = MakeDistinctSection(bits, 1600, 1200);
        ASSERT_NE(picture, nullptr);
        for (int n : {1, 2}) {
            SCOPED_TRACE(std::to_string(bits) + " bits, 1/" + std::to_string(n));
            const RECT destination{10, 10, 10 + 1600 / n, 10 + 1200 / n};
            DibSurface first(820, 620);
            DibSurface again(820, 620);
            Draw(first, source, destination, picture);
            SIZE_T peak = 0;
            {
                const PeakMemoryWatch watch;
                Draw(again, source, destination, picture);
                peak = watch.Growth();
            }
            EXPECT_LT(peak, kRepeatedPaintPeak);
            EXPECT_EQ(again.CountDifferences(first), 0);
            EXPECT_LT(again.CountPixels(kPaper), 820 * 620 / 4) << "the picture drawn";
        }
        ::DeleteObject(picture);
    }
}

}  // namespace
