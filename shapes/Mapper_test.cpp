/*
 * Checks the mappers with small values whose results can be worked out by hand. ZoomDocument
 * stands in for a drawing document and zooms by bit shifts, so CDocMapper's results can be traced
 * to exact numbers. ZoomLineWeights switches the shared preference for a scope and puts it back,
 * which keeps the tests independent of each other's order. The cases concentrate on where the
 * mappers part ways: halves, negative values, the ends of the range, and pen widths with the
 * preference on and off.
 */
#include "shapes/Mapper.h"

#include "platform/testing/gtest_wine.h"
#include "shapes/DrawingPreferences.h"

namespace {

// A document zoomed by 2^shift, without rulers or free factor, in the documented formulas.
class ZoomDocument : public CMapperDocument {
public:
    explicit ZoomDocument(int shift) : m_shift(shift) {}

    // The direction is chosen by sign because shifting by a negative count is undefined.
    int32_t ZoomFixed(int32_t v) const override { return m_shift >= 0 ? v << m_shift : v >> -m_shift; }
    // Shifting right drops the low bits, so the way back through ZoomFixed is exact only when
    // those were zero, as with 0x20000 and 0x8000 at shift 2.
    int32_t UnzoomFixed(int32_t v) const override { return m_shift >= 0 ? v >> m_shift : v << -m_shift; }
    int ApplyZoom(int v) const override { return ZoomFixed(v); }
    float ZoomFloat(float v) const override { return v * static_cast<float>(1 << m_shift); }
    // The 18 added to each coordinate here is taken off again in ViewToDoc before scaling. Lengths
    // go through DocToView directly and do not carry it.
    POINT DocToViewPoint(const LongPoint& p) const override { return {DocToView(p.x) + 18, DocToView(p.y) + 18}; }
    RECT DocToViewRect(const LongRect& r) const override {
        return {DocToView(r.left) + 18, DocToView(r.top) + 18, DocToView(r.right) + 18, DocToView(r.bottom) + 18};
    }
    // The bias is just under half a device unit at the current zoom, so halves go down as in
    // CMapper. At shift 1 a device unit is 0x8000: 0x4000 + 0x3FFF still gives 0, while 0x4001
    // gives 1.
    int DocToView(int32_t v) const override { return (v + (0x7FFF >> m_shift)) >> (16 - m_shift); }
    LongPoint ViewToDoc(const POINT& p) const override { return {ViewToDocLength(p.x - 18), ViewToDocLength(p.y - 18)}; }
    LongRect ViewToDocRect(const RECT& r) const override {
        return {ViewToDocLength(r.left - 18), ViewToDocLength(r.top - 18), ViewToDocLength(r.right - 18),
                ViewToDocLength(r.bottom - 18)};
    }
    // Inverse of DocToView for whole device units: at shift 1, 10 << 15 is 0x50000.
    int32_t ViewToDocLength(int v) const override { return v << (16 - m_shift); }
    int32_t GetResolution() const override { return m_resolution; }
    bool IsEnglishUnits() const override { return m_english; }

    int m_shift;
    int32_t m_resolution = 72;
    bool m_english = true;
};

// Sets "ZoomLineWeights" for one test.
class ZoomLineWeights {
public:
    // The old value is saved in the initialiser, before the body overwrites it. The object must be
    // a named local: a temporary would restore the preference at the end of its own statement.
    explicit ZoomLineWeights(bool on) : m_saved(DrawingPreferences::Current().zoomLineWeights) {
        DrawingPreferences::Current().zoomLineWeights = on;
    }
    ~ZoomLineWeights() { DrawingPreferences::Current().zoomLineWeights = m_saved; }

private:
    bool m_saved;
};

// The pairs one step apart, such as 0x18000 and 0x18001, pin the exact point where the result
// changes. INT32_MIN is there because its magnitude does not fit in 32 bits.
TEST(Mapper, BaseRoundsToTheNearestUnitHalvesTowardZero) {
    struct Case {
        const char* name;
        int32_t in;
        int want;
    };
    const Case cases[] = {
        {"1.5", 0x18000, 1},
        {"just over 1.5", 0x18001, 2},
        {"-1", -0x10000, -1},
        {"-1.5", -0x18000, -1},
        {"just under -1.5", -0x18001, -2},
        {"smallest value", INT32_MIN, -32768},
    };
    CMapper mapper;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mapper.DocToDeviceLength(&c.in), c.want);
        POINT p;
        // The returned address must be the caller's own output, since callers may use the result
        // directly in an expression.
        EXPECT_EQ(mapper.DocToDevicePoint(&p, LongPoint(c.in, c.in)), &p);
        EXPECT_EQ(p.x, c.want);
        EXPECT_EQ(p.y, c.want);
    }
    // Four different edges reveal any mix-up between them, and each one is rounded by itself: 2.5
    // gives 2 and 0.5 gives 0.
    RECT r;
    mapper.DocToDeviceRect(&r, LongRect(0x18000, -0x18001, 0x28000, 0x8000));
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.top, -2);
    EXPECT_EQ(r.right, 2);
    EXPECT_EQ(r.bottom, 0);
}

// Device values survive the trip exactly because the shift leaves a zero fraction, so there is
// nothing to round. -32768 and 32767 are the outermost whole units that 16.16 can hold.
TEST(Mapper, BaseDevicePointsRoundTrip) {
    CMapper mapper;
    const POINT points[] = {{0, 0}, {-5, 7}, {-32768, 32767}};
    for (const POINT& p : points) {
        LongPoint d;
        mapper.DeviceToDocPoint(&d, p);
        EXPECT_EQ(d.x, p.x * 65536);
        POINT back;
        mapper.DocToDevicePoint(&back, d);
        EXPECT_EQ(back.x, p.x);
        EXPECT_EQ(back.y, p.y);
    }
    int32_t len = 0;
    EXPECT_EQ(*mapper.DeviceToDocLength(&len, -3), -3 * 65536);
    LongRect lr;
    mapper.DeviceToDocRect(&lr, RECT{1, 2, 3, 4});
    EXPECT_EQ(lr, LongRect(0x10000, 0x20000, 0x30000, 0x40000));
    EXPECT_EQ(mapper.ApplyZoom(17), 17);
    EXPECT_EQ(mapper.ZoomFloat(2.5f), 2.5f);
    int32_t z = 0;
    EXPECT_EQ(*mapper.ZoomFixed(&z, 1234), 1234);
    EXPECT_EQ(*mapper.UnitsToFixed(&z, 1.5), 0x18000);
    EXPECT_EQ(*mapper.UnitsToFixed(&z, -1.5), -0x17FFF);  // + 0.5, truncated toward zero
}

// Code 0x25 has a bit outside the 0x1F mask and must count as 5 points. Code 0 keeps a drawing
// width of 0 but still gets one pixel.
TEST(Mapper, PenWidthCodes) {
    struct Case {
        uint8_t code;
        int32_t width;
        short pixels;
    };
    const Case cases[] = {
        {129, 15729, 1}, {161, 0x8000, 1}, {193, 0xC000, 1}, {0, 0, 1}, {2, 0x20000, 2}, {0x25, 0x50000, 5},
        {31, 0x1F0000, 31},
    };
    CMapper mapper;
    for (const Case& c : cases) {
        // Converted to int so that the trace shows a number; a uint8_t would print as a character.
        SCOPED_TRACE(static_cast<int>(c.code));
        int32_t w = 0;
        EXPECT_EQ(*mapper.PenWidth(&w, c.code), c.width);
        EXPECT_EQ(mapper.PenPixelWidth(c.code), c.pixels);
    }
}

// Run-time class checks cannot tell a CFactorMapper from a plain CMapper, and the last expectation
// holds that down.
TEST(Mapper, RuntimeClasses) {
    CMapper base;
    ZoomDocument doc(0);
    CDocMapper docMapper(&doc);
    CFactorMapper factor(1.0, kNullPoint);
    EXPECT_STREQ(base.GetRuntimeClass()->m_lpszClassName, "CMapper");
    EXPECT_STREQ(docMapper.GetRuntimeClass()->m_lpszClassName, "CDocMapper");
    EXPECT_TRUE(docMapper.IsKindOf(RUNTIME_CLASS(CMapper)));
    EXPECT_STREQ(factor.GetRuntimeClass()->m_lpszClassName, "CMapper");
}

// Code 2 is 0x20000. With the preference off, the pixels stay at 2 and the drawing width is
// shifted right by 2 to 0x8000; with it on, the width stays and the pixels become 0x80000 >> 16 =
// 8.
TEST(DocMapper, LineWeightsAtFourTimesZoom) {
    ZoomDocument doc(2);
    CDocMapper mapper(&doc);
    int32_t w = 0;
    {
        // The inner scope ends this override before the next one saves the value it will restore.
        ZoomLineWeights off(false);
        EXPECT_EQ(mapper.PenPixelWidth(2), 2);
        EXPECT_EQ(*mapper.PenWidth(&w, 2), 0x8000);
        EXPECT_EQ(mapper.ZoomFloat(1.5f), 1.5f);
    }
    {
        ZoomLineWeights on(true);
        EXPECT_EQ(mapper.PenPixelWidth(2), 8);
        EXPECT_EQ(*mapper.PenWidth(&w, 2), 0x20000);
        EXPECT_EQ(mapper.ZoomFloat(1.5f), 6.0f);
    }
}

// At shift 1 a drawing unit is two device units, so 5 maps to 10 and 1.5 to 3, each moved by the
// document's 18. The length of 5 gives a plain 10.
TEST(DocMapper, ConversionsAreTheDocumentsWithItsRulers) {
    ZoomDocument doc(1);
    CDocMapper mapper(&doc);
    POINT p;
    mapper.DocToDevicePoint(&p, LongPoint(0x50000, 0x18000));
    EXPECT_EQ(p.x, 10 + 18);
    EXPECT_EQ(p.y, 3 + 18);
    LongPoint d;
    mapper.DeviceToDocPoint(&d, p);
    EXPECT_EQ(d, LongPoint(0x50000, 0x18000));
    const int32_t len = 0x50000;
    EXPECT_EQ(mapper.DocToDeviceLength(&len), 10);
    int32_t back = 0;
    EXPECT_EQ(*mapper.DeviceToDocLength(&back, 10), 0x50000);
    EXPECT_EQ(mapper.ApplyZoom(3), 6);
    doc.m_shift = 2;  // a zoom change shows at the next call
    EXPECT_EQ(mapper.ApplyZoom(3), 12);
}

// One ruler unit is 72 drawing units in the English case, with no further factor. The metric case
// goes through the rounded tenth, which is why the expected value is not 2.8 x 65536.
TEST(DocMapper, RulerUnitsByResolutionAndUnits) {
    ZoomDocument doc(0);
    CDocMapper mapper(&doc);
    int32_t v = 0;
    EXPECT_EQ(*mapper.UnitsToFixed(&v, 1.0), 72 * 65536);
    doc.m_english = false;
    doc.m_resolution = 28;
    // 28 x 6554 / 65536 = 2.80017..., as 16.16 plus a half.
    EXPECT_EQ(*mapper.UnitsToFixed(&v, 1.0), static_cast<int32_t>(28.0 * 6554.0 / 65536.0 * 65536.0 + 0.5));
}

// The inputs are 1.5 and 2.5, so the results also show CMapper's rounding of halves toward zero.
TEST(DocMapper, WithoutDocumentItMapsAsTheIdentity) {
    CDocMapper mapper;
    POINT p;
    mapper.DocToDevicePoint(&p, LongPoint(0x18000, 0x28000));
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 2);
}

// Offsets from the origin are halved: (30 - 10) x 0.5 = 10 and (20 - 10) x 0.5 = 5. The way back
// doubles them and adds 10 again.
TEST(FactorMapper, ScalesAboutItsOrigin) {
    CFactorMapper mapper(0.5, LongPoint(10 << 16, 10 << 16));
    POINT p;
    mapper.DocToDevicePoint(&p, LongPoint(30 << 16, 20 << 16));
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 5);
    LongPoint d;
    mapper.DeviceToDocPoint(&d, POINT{10, 5});
    EXPECT_EQ(d, LongPoint(30 << 16, 20 << 16));

    // The rectangle's left-top corner is the mapper's origin and so lands on device 0. All edges
    // map to whole device units, so truncation loses nothing and the return trip is exact.
    RECT r;
    mapper.DocToDeviceRect(&r, LongRect(10 << 16, 10 << 16, 30 << 16, 20 << 16));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 10);
    LongRect lr;
    mapper.DeviceToDocRect(&lr, r);
    EXPECT_EQ(lr, LongRect(10 << 16, 10 << 16, 30 << 16, 20 << 16));
}

// The negative length shows truncation toward zero, where rounding down would give -2.
TEST(FactorMapper, LengthsTruncateAndPenWidthsFollowTheFactor) {
    CFactorMapper unit(1.0, kNullPoint);
    const int32_t oneAndAHalf = 0x18000;
    EXPECT_EQ(unit.DocToDeviceLength(&oneAndAHalf), 1);
    const int32_t minus = -0x18000;
    EXPECT_EQ(unit.DocToDeviceLength(&minus), -1);

    CFactorMapper printer(4.0, kNullPoint);
    // Turned off explicitly to show that this mapper ignores it: code 2 still becomes 8 pixels at
    // factor 4.
    ZoomLineWeights off(false);
    EXPECT_EQ(printer.PenPixelWidth(2), 8);
    int32_t z = 0;
    EXPECT_EQ(*printer.ZoomFixed(&z, 0x10000), 0x40000);
    EXPECT_EQ(printer.ApplyZoom(3), 12);
    // 5 x 65536 / 0.0 is positive infinity, which passes the upper bound in Truncate.
    CFactorMapper zero(0.0, kNullPoint);
    EXPECT_EQ(*zero.DeviceToDocLength(&z, 5), INT32_MAX);  // saturates rather than overflowing
}

// 0.00001 is about 0.66 of the smallest 16.16 step and rounds to a full step in either direction.
// The last case is exactly half a step, which goes up to 1.
TEST(Mapper, DoubleToFixedRoundsHalfAwayFromZero) {
    EXPECT_EQ(DoubleToFixed(1.5), 0x18000);
    EXPECT_EQ(DoubleToFixed(-1.5), -98304);
    EXPECT_EQ(DoubleToFixed(0.00001), 1);
    EXPECT_EQ(DoubleToFixed(-0.00001), -1);
    EXPECT_EQ(DoubleToFixed(0.5 / 65536.0), 1);
}

}  // namespace
