/*
 * Exercises a gradient value made of parallel position and colour arrays plus a kind, an angle and
 * a centre offset. The plain tests work on values alone: the blend arrays, copying and comparing,
 * and two stored forms that are written, read back and compared, with damaged input expected to
 * leave the target as it was. The painting tests draw on an in-memory surface and sample its
 * pixels. They need GDI+ running, so their fixture starts it once before the first of them and
 * shuts it down after the last.
 */
#include "shapes/GradientPack.h"

#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibTesting.h"

#include <afxwin.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A stop is the pair of entries at one index of both arrays, so positions and colours have to be
// added in the same order and number.
CGradientPack TwoStops(double a, double b, COLORREF first = kRed, COLORREF last = kBlue) {
    CGradientPack g;
    g.m_positions.Add(a);
    g.m_positions.Add(b);
    g.m_colors.Add(first);
    g.m_colors.Add(last);
    return g;
}

class GradientPaint : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(s_gdiplus.Startup()); }
    static void TearDownTestSuite() { s_gdiplus.Shutdown(); }
    static GdiplusSession s_gdiplus;
};
GdiplusSession GradientPaint::s_gdiplus;

// Near: within a few levels of each channel (GDI+ interpolates the end pixels).
bool Near(COLORREF a, COLORREF b, int tolerance = 24) {
    // The channel values are bytes that promote to int before the subtraction, so a difference may
    // go negative without wrapping and abs sees its true size.
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

TEST(GradientPack, BlendRunsFromZeroToOne) {
    struct Case {
        const char* name;
        double a, b;
        std::vector<float> positions;
    };
    // A blend has to start at 0 and end at 1. Stops at 0.2 and 0.8 therefore gain an entry at each
    // end and give four positions, while a stop already at 0 or 1 is not doubled.
    const Case cases[] = {
        {"stops at the ends", 0.0, 1.0, {0.0f, 1.0f}},
        {"stops inside", 0.2, 0.8, {0.0f, 0.2f, 0.8f, 1.0f}},
        {"first at the start only", 0.0, 0.5, {0.0f, 0.5f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> colors;
        std::vector<float> positions;
        TwoStops(c.a, c.b).MakeBlend(0x80, colors, positions);
        EXPECT_EQ(positions, c.positions);
        ASSERT_EQ(colors.size(), c.positions.size());
        // A COLORREF holds red in its low byte and ARGB holds it in the third, so red and blue
        // must change places: 0x000000FF becomes 0x80FF0000 with alpha 0x80.
        EXPECT_EQ(colors.front(), 0x80FF0000u);  // red as ARGB with the alpha
        EXPECT_EQ(colors.back(), 0x800000FFu);
    }
    CGradientPack none;
    std::vector<uint32_t> colors;
    std::vector<float> positions;
    // MFC throws its exceptions by pointer, hence the star in the expected type.
    EXPECT_THROW(none.MakeBlend(255, colors, positions), CInvalidArgException*);
}

TEST(GradientPack, CopyEqualityAndClear) {
    CGradientPack a = TwoStops(0.0, 1.0);
    a.m_bRadial = 1;
    a.m_angle = 30.0;
    a.m_centerX = -0.25;
    CGradientPack b;
    b = a;
    EXPECT_TRUE(b == a);
    // An assignment that emptied its target before copying would lose the stops here.
    b = b;  // onto itself: unchanged
    EXPECT_TRUE(b == a);

    CGradientPack c(a);
    // One representable step below 1.0 already counts as different, so positions compare exactly,
    // without a tolerance.
    c.m_positions[1] = std::nextafter(1.0, 0.0);
    EXPECT_FALSE(c == a);
    c = a;
    c.m_bRadial = 2;  // kinds compare as stored bytes
    EXPECT_FALSE(c == a);

    a.Clear();
    // Clear has to reset the kind, angle and centre as well as the stops, since all of them were
    // changed above.
    EXPECT_TRUE(a == CGradientPack());
    EXPECT_EQ(a.GetStopCount(), 0);
}

TEST(GradientPack, ArchiveFormRoundTrips) {
    CGradientPack g = TwoStops(0.25, 0.75);
    g.m_bRadial = 1;
    g.m_angle = 45.0;
    g.m_centerX = 0.1;
    g.m_centerY = -0.2;
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << g; });
    // Kind and count take 4 bytes each, a stop takes 8 for its position and 4 for its colour, and
    // the angle and centre take three doubles: 56 bytes in all.
    ASSERT_EQ(bytes.size(), 4u + 4u + 2 * 12u + 24u);
    EXPECT_EQ(bytes[0], 1);  // kind
    EXPECT_EQ(bytes[4], 2);  // count
    CGradientPack back;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> back; });
    EXPECT_TRUE(back == g);
}

TEST(GradientPack, UnevenArraysWriteTheShorterCount) {
    CGradientPack g = TwoStops(0.0, 1.0);
    // This third colour has no position, so it is left out and the count written is 2.
    g.m_colors.Add(0x123456);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << g; });
    CGradientPack back;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> back; });
    EXPECT_EQ(back.m_positions.GetSize(), 2);
    EXPECT_EQ(back.m_colors.GetSize(), 2);
}

TEST(GradientPack, AnyNonZeroKindReadsAsRadial) {
    Bytes bytes;
    AppendInt32(bytes, 7);
    AppendInt32(bytes, 0);
    // With a count of 0 the three doubles follow at once, and these 24 zero bytes supply them.
    bytes.resize(bytes.size() + 24, 0);
    CGradientPack back;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> back; });
    EXPECT_EQ(back.m_bRadial, 1);
}

TEST(GradientPack, DamagedArchiveFormsLeaveTheGradientAlone) {
    const CGradientPack original = TwoStops(0.0, 1.0);
    Bytes negative;
    AppendInt32(negative, 0);
    AppendInt32(negative, -1);
    Bytes huge;
    AppendInt32(huge, 0);
    // This many stops of 12 bytes would need about 25 GB while 40 bytes follow, so the load has to
    // end as a short read and not as a failed allocation.
    AppendInt32(huge, 0x7FFFFFFF);
    huge.resize(huge.size() + 40, 0);
    Bytes cut = StoreBytes([&](CArchive& ar) { ar << original; });
    // The missing byte belongs to the last double, after every stop has been read. The target
    // stays unchanged only if nothing is stored in it before the whole form has arrived.
    cut.resize(cut.size() - 1);

    CGradientPack g = original;
    EXPECT_EQ(LoadFailure(negative, [&](CArchive& ar) { ar >> g; }), -2);
    EXPECT_EQ(LoadFailure(huge, [&](CArchive& ar) { ar >> g; }), CArchiveException::endOfFile);
    EXPECT_EQ(LoadFailure(cut, [&](CArchive& ar) { ar >> g; }), CArchiveException::endOfFile);
    EXPECT_TRUE(g == original);
}

TEST(GradientPack, NativeRecordIsLittleEndianAndUnpadded) {
    // Each colour has three different low bytes, so a wrong byte order would show in the offsets
    // checked below.
    CGradientPack g = TwoStops(0.0, 1.0, 0x00332211, 0x00665544);
    g.m_bRadial = 1;
    g.m_angle = 90.0;
    CMemFile file;
    g.WriteNative(file);
    // Here the kind is one byte: 1 + 4 for the count + 2 * 12 for the stops + 24 for the three
    // doubles.
    ASSERT_EQ(file.GetLength(), 53u);
    Bytes bytes(53);
    file.SeekToBegin();
    file.Read(bytes.data(), 53);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 2);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[5 + 8], 0x11);  // first colour after its position
    EXPECT_EQ(bytes[5 + 12 + 8], 0x44);
    double angle = 0;
    // The angle starts at offset 29, which is not aligned for a double, so it is copied out and
    // not read through a cast pointer.
    std::memcpy(&angle, bytes.data() + 5 + 24, 8);
    EXPECT_EQ(angle, 90.0);

    file.SeekToBegin();
    CGradientPack back;
    back.ReadNative(file);
    EXPECT_TRUE(back == g);
}

TEST(GradientPack, CutNativeRecordIsAnErrorAndChangesNothing) {
    CMemFile file;
    TwoStops(0.0, 1.0).WriteNative(file);
    // Offset 29 is where the stops end, so 40 bytes hold both stops and the angle but cut the next
    // double short.
    file.SetLength(40);
    file.SeekToBegin();
    CGradientPack g;
    try {
        g.ReadNative(file);
        ADD_FAILURE() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::endOfFile);
        // A caught MFC exception belongs to the handler, which must delete it through its own
        // method.
        e->Delete();
    }
    EXPECT_TRUE(g == CGradientPack());
}

TEST(GradientPack, GradientTableReadsAtMostItsCapacity) {
    CGradientPack table[3];
    table[0] = TwoStops(0.0, 1.0);
    table[1] = TwoStops(0.1, 0.9);
    table[2] = TwoStops(0.2, 0.8);
    CMemFile file;
    WriteGradientTable(file, table, 3);
    EXPECT_EQ(file.GetLength(), 4u + 3 * 53u);
    file.SeekToBegin();
    CGradientPack two[2];
    // The result is the number of records stored, 2, and not the 3 that the table announces.
    EXPECT_EQ(ReadGradientTable(file, two, 2), 2);
    EXPECT_TRUE(two[1] == table[1]);
    EXPECT_EQ(file.GetPosition(), file.GetLength());  // the dropped record was read past
}

TEST_F(GradientPaint, LinearEndsShowTheEndColours) {
    struct Case {
        const char* name;
        double angle;
        POINT first;  // where the first colour shows
        POINT last;
    };
    // Angles that differ by a full turn must paint alike: 450 is 90 + 360 and -270 is 90 - 360.
    const Case cases[] = {
        {"angle 0: first at the top", 0.0, {10, 0}, {10, 19}},
        {"angle 90: first at the right", 90.0, {19, 10}, {0, 10}},
        {"angle -90: first at the left", -90.0, {0, 10}, {19, 10}},
        {"angle 450 as 90", 450.0, {19, 10}, {0, 10}},
        {"angle -270 as 90", -270.0, {19, 10}, {0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DibSurface surface(20, 20);
        const RECT rect{0, 0, 20, 20};
        CGradientPack g = TwoStops(0.0, 1.0);
        g.m_angle = c.angle;
        g.PaintDC(surface.Dc().GetSafeHdc(), rect, 255);
        // Over 20 pixels one step is about 13 levels, so an end pixel stays within the default
        // tolerance of 24.
        EXPECT_TRUE(Near(surface.Pixel(c.first.x, c.first.y), kRed)) << std::hex << surface.Pixel(c.first.x, c.first.y);
        EXPECT_TRUE(Near(surface.Pixel(c.last.x, c.last.y), kBlue)) << std::hex << surface.Pixel(c.last.x, c.last.y);
    }
}

TEST_F(GradientPaint, SingleStopPaintsOneColour) {
    DibSurface surface(8, 8);
    CGradientPack g;
    g.m_positions.Add(0.5);
    g.m_colors.Add(RGB(0, 128, 0));
    g.PaintDC(surface.Dc().GetSafeHdc(), RECT{0, 0, 8, 8}, 255);
    EXPECT_EQ(surface.CountPixels(RGB(0, 128, 0)), 64);
}

TEST_F(GradientPaint, RadialRimAndCentre) {
    // 60 x 60: the circle's radius is half the diagonal plus a twentieth of it, so it covers the
    // corners, where the first stop's colour nearly shows.
    DibSurface surface(60, 60);
    // Half the diagonal is about 42.4 and the radius about 46.7. A corner thus lies some nine
    // tenths of the way out and is about 25 levels off pure red, which needs the tolerance of 40.
    CGradientPack g = TwoStops(0.0, 1.0);
    g.m_bRadial = 1;
    g.PaintDC(surface.Dc().GetSafeHdc(), RECT{0, 0, 60, 60}, 255);
    EXPECT_TRUE(Near(surface.Pixel(30, 30), kBlue, 40)) << std::hex << surface.Pixel(30, 30);
    EXPECT_TRUE(Near(surface.Pixel(0, 0), kRed, 40)) << std::hex << surface.Pixel(0, 0);
    EXPECT_TRUE(Near(surface.Pixel(59, 59), kRed, 40)) << std::hex << surface.Pixel(59, 59);
}

TEST_F(GradientPaint, RadialPaintsOnlyInsideTheRectangle) {
    DibSurface surface(60, 60, RGB(0, 255, 0));
    CGradientPack g = TwoStops(0.0, 1.0);
    g.m_bRadial = 1;
    // The offset is a fraction of the rectangle's size: -0.25 of 40 pixels moves the centre from x
    // = 30 to x = 20.
    g.m_centerX = -0.25;
    g.PaintDC(surface.Dc().GetSafeHdc(), RECT{10, 10, 50, 50}, 255);
    EXPECT_EQ(surface.CountPixels(RGB(0, 255, 0), 0, 0, 60, 10), 600);
    // The four numbers are edges, not a size: x from 50 to 60 over all 60 rows gives 600 untouched
    // green pixels.
    EXPECT_EQ(surface.CountPixels(RGB(0, 255, 0), 50, 0, 60, 60), 600);
    EXPECT_TRUE(Near(surface.Pixel(20, 30), kBlue, 60)) << std::hex << surface.Pixel(20, 30);  // the moved centre
    EXPECT_TRUE(Near(surface.Pixel(49, 30), kRed, 100)) << std::hex << surface.Pixel(49, 30);
}

TEST_F(GradientPaint, NoStopsIsAnError) {
    DibSurface surface(4, 4);
    CGradientPack none;
    EXPECT_THROW(none.PaintDC(surface.Dc().GetSafeHdc(), RECT{0, 0, 4, 4}, 255), CInvalidArgException*);
}

TEST_F(GradientPaint, SwatchBitmapIs32By32) {
    CGradientPack g = TwoStops(0.0, 1.0);
    HBITMAP swatch = g.MakeBitmap(255);
    // The returned bitmap belongs to the caller, which deletes it at the end, so a null handle
    // stops the test first.
    ASSERT_NE(swatch, nullptr);
    BITMAP bm{};
    ::GetObjectA(swatch, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 32);
    EXPECT_EQ(bm.bmHeight, 32);
    ::DeleteObject(swatch);
}

}  // namespace
