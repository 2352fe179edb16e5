// A section's rows read a band at a time at its own depth: the bytes GetDIBits gives at that depth,
// for sections kept top-down and bottom-up, of every depth with a palette and deeper; and a
// picture's archive record written through them a band at a time, not as a copy of the picture.
#include "shapes/BitmapUtilities.h"
#include "shapes/SectionRows.h"

#include "platform/testing/DibTesting.h"
#include "platform/testing/MeasuredFigure.h"
#include "platform/testing/PeakMemory.h"

#include "platform/testing/gtest_wine.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Every scan line of the section at its own depth, bottom first, as GetDIBits gives them.
std::vector<uint8_t> GdiRows(HBITMAP section, int width, int height, int bpp) {
    std::vector<uint8_t> memory(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(memory.data());
    info->bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, static_cast<WORD>(bpp), BI_RGB, 0, 0, 0, 0, 0};
    const size_t stride = (static_cast<size_t>(width) * static_cast<size_t>(bpp) + 31) / 32 * 4;
    std::vector<uint8_t> rows(stride * static_cast<size_t>(height));
    HDC dc = ::CreateCompatibleDC(nullptr);
    ::GetDIBits(dc, section, 0, static_cast<UINT>(height), rows.data(), info, DIB_RGB_COLORS);
    ::DeleteDC(dc);
    return rows;
}

// Rows with the bits past each row's last pixel cleared: they hold no pixel, and a blit leaves them
// as the band had them.
std::vector<uint8_t> PixelBits(std::vector<uint8_t> rows, int width, int bpp) {
    const size_t stride = (static_cast<size_t>(width) * static_cast<size_t>(bpp) + 31) / 32 * 4;
    const size_t used = static_cast<size_t>(width) * static_cast<size_t>(bpp);
    for (size_t row = 0; row + stride <= rows.size(); row += stride) {
        for (size_t bit = used; bit < stride * 8; ++bit) rows[row + bit / 8] &= static_cast<uint8_t>(~(0x80u >> (bit % 8)));
    }
    return rows;
}

TEST(SectionRows, BandsGiveTheRowsGdiGivesAtEveryDepthInEitherOrder) {
    constexpr int kWidth = 45;
    constexpr int kHeight = 11;
    const std::vector<RGBQUAD> colours = {{255, 255, 255, 0}, {0, 0, 0, 0}, {10, 200, 30, 0}, {90, 80, 70, 0}};
    for (int bpp : {1, 4, 8, 24, 32}) {
        for (int direction : {1, -1}) {
            SCOPED_TRACE(std::to_string(bpp) + (direction < 0 ? " top-down" : " bottom-up"));
            const size_t stride = (static_cast<size_t>(kWidth) * static_cast<size_t>(bpp) + 31) / 32 * 4;
            std::vector<uint8_t> pixels(stride * kHeight);
            for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 131 % 253);
            std::vector<RGBQUAD> table;
            for (int i = 0; bpp <= 8 && i < (1 << bpp); ++i) table.push_back(colours[static_cast<size_t>(i) % 4]);
            HBITMAP section = MakeSection(kWidth, direction * kHeight, bpp, pixels, table);
            ASSERT_NE(section, nullptr);
            const std::vector<uint8_t> want = GdiRows(section, kWidth, kHeight, bpp);
            std::vector<uint8_t> got;
            {
                CSectionRows rows(section, 4);
                ASSERT_TRUE(rows.IsOpen());
                ASSERT_EQ(rows.Stride(), stride);
                for (int first = 0; first < kHeight; first += 4) {
                    const int count = std::min(4, kHeight - first);
                    const uint8_t* band = rows.Read(first, count);
                    ASSERT_NE(band, nullptr);
                    got.insert(got.end(), band, band + stride * static_cast<size_t>(count));
                }
                EXPECT_EQ(rows.Read(kHeight - 2, 4), nullptr);  // past the top
            }
            EXPECT_EQ(PixelBits(got, kWidth, bpp), PixelBits(want, kWidth, bpp));
            ::DeleteObject(section);
        }
    }
}

// Takes what the archive writes and keeps none of it.
class DiscardingFile : public CMemFile {
public:
    void Write(const void*, UINT count) override { m_written += count; }
    uint64_t m_written = 0;
};

TEST(SectionRows, APicturesArchiveRecordIsWrittenABandAtATime) {
    constexpr int kWidth = 8192;
    constexpr int kHeight = 8192;
    const size_t stride = kWidth / 8;
    HBITMAP plan = MakeSection(kWidth, kHeight, 1, std::vector<uint8_t>(stride * kHeight, 0x7F),
                               {{0, 0, 0, 0}, {255, 255, 255, 0}});
    ASSERT_NE(plan, nullptr);
    DiscardingFile file;
    {
        const PeakMemoryWatch watch;
        CArchive ar(&file, CArchive::store);
        WriteDIBToArchive(ar, plan);
        ar.Close();
        ShowMeasuredBytes("the archive record of an 8 MB 1-bit picture", watch.Growth());
        // Measured 1.0 MB (a band of rows) for the 8 MB picture; twice that, rounded up.
        EXPECT_LT(watch.Growth(), SIZE_T{2100} << 10);
    }
    EXPECT_EQ(file.m_written, 40 + stride * kHeight + 2 * sizeof(RGBQUAD));
    ::DeleteObject(plan);
}

}  // namespace
