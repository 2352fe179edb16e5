/*
 * Checks the generator on small images whose pixels can be worked out from its ramp. The fixture
 * registers the classes around each test, so a test that unregisters one has to put it back.
 * TestImage supplies a buffer full of markers, which shows both untouched pixels and writes past
 * the end. Most pixel checks read the ramp back through colorRamp() and compare against its
 * entries.
 */
#include "gi/material/OdGiProceduralGeneratorImpl.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/material/OdGiNoiseGenerator.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace {

class ProceduralGenerator : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Parents come before the classes derived from them, and TearDown runs the same list
        // backwards.
        OdGiTextureSource::rxInit();
        OdGiProceduralTextureSource::rxInit();
        OdGiProceduralGeneratorPE::rxInit();
        OdGiProceduralGenerator::rxInit();
        OdGiNoiseGenerator::rxInit();
    }
    void TearDown() override
    {
        OdGiNoiseGenerator::rxUninit();
        OdGiProceduralGenerator::rxUninit();
        OdGiProceduralGeneratorPE::rxUninit();
        OdGiProceduralTextureSource::rxUninit();
        OdGiTextureSource::rxUninit();
    }
};

// Pixel form, 0xAARRGGBB. Each turns into the other when red and blue are exchanged, so a
// forgotten exchange would show.
constexpr OdUInt32 kBlue = 0x000000FFu;
constexpr OdUInt32 kRed = 0x00FF0000u;

// A pixel buffer of width x height words, each set to a marker.
struct TestImage {
    // The one extra word is a guard behind the last pixel and gives an image of width 0 some
    // storage too.
    TestImage(OdUInt32 w, OdUInt32 h) : words(std::size_t(w) * h + 1, 0xDEADBEEFu)
    {
        // Points into words, which must therefore not be resized afterwards; a copied TestImage
        // would still point at the original's buffer.
        image.pixels = reinterpret_cast<OdUInt8*>(words.data());
        image.width = w;
        image.height = h;
    }
    OdUInt32 pixel(OdUInt32 x, OdUInt32 y) const
    {
        OdUInt32 word = 0;
        std::memcpy(&word, image.pixels + (std::size_t(y) * image.width + x) * 4, 4);
        return word;
    }
    std::vector<OdUInt32> words;
    OdGiImageBGRA32 image;
};

// Does the red and blue exchange itself, as the generator's helper is local to its own source
// file.
OdUInt32 rampEntryAsPixel(const OdGiColorRamp& ramp, OdUInt32 i)
{
    const OdUInt32 c = ramp.colours[i];
    return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
}

TEST_F(ProceduralGenerator, ABandedRampRunsThereAndBack)
{
    OdGiProceduralGeneratorPtr p = OdGiProceduralGenerator::createObject();
    TestImage img(256, 8);
    // No noise, frequency 1 and band width 1 reduce the index to 256 * y / 8, that is 32 entries a
    // row.
    p->generateBanded(kBlue, kRed, 0.0, 1.0, 1.0, &img.image, 1.0);
    const OdGiColorRamp& ramp = p->colorRamp();
    ASSERT_EQ(ramp.colours.size(), 256u);
    EXPECT_EQ(rampEntryAsPixel(ramp, 0), kBlue);
    // The turning point is trunc(255 * 0.5) = 127.
    EXPECT_EQ(rampEntryAsPixel(ramp, 127), kRed);
    EXPECT_EQ(rampEntryAsPixel(ramp, 255), kBlue);
    for (OdUInt32 y = 0; y < 8; ++y) {
        // The last row asks for entry 224, so no index wraps here.
        const OdUInt32 want = rampEntryAsPixel(ramp, 256 * y / 8);
        // Only the noise term depends on x, and its amount is 0, so columns far apart must agree.
        for (OdUInt32 x : {0u, 100u, 255u})
            EXPECT_EQ(img.pixel(x, y), want);
    }
    EXPECT_EQ(img.pixel(0, 0), kBlue);
    EXPECT_EQ(img.words.back(), 0xDEADBEEFu);
}

TEST_F(ProceduralGenerator, ANewGeneratorKeepsItsFirstRamp)
{
    OdGiProceduralGeneratorPtr p = OdGiProceduralGenerator::createObject();
    TestImage first(16, 2);
    p->generateBanded(kBlue, kRed, 0.0, 1.0, 1.0, &first.image, 1.0);
    // Shares the array with the generator. As it is copied on write, an unchanged pointer later
    // shows that the second call did not write to it.
    const OdArray<OdUInt32> kept = p->colorRamp().colours;
    TestImage second(64, 4);
    // Other colours and another width: a rebuilt ramp would have 64 entries instead of 16.
    p->generateVeined(0x00112233u, 0x00445566u, 0.5, 1.0, &second.image, 1.0);
    EXPECT_EQ(p->colorRamp().colours.size(), 16u);
    EXPECT_EQ(p->colorRamp().colours.getPtr(), kept.getPtr());
    for (OdUInt32 y = 0; y < 4; ++y) {
        for (OdUInt32 x = 0; x < 64; ++x) {
            const OdUInt32 px = second.pixel(x, y);
            bool inRamp = false;
            for (OdUInt32 i = 0; i < 16; ++i)
                inRamp = inRamp || px == rampEntryAsPixel(p->colorRamp(), i);
            EXPECT_TRUE(inRamp);
        }
    }
}

TEST_F(ProceduralGenerator, UnturbulentVeinsStartMidRamp)
{
    OdGiProceduralGeneratorPtr p = OdGiProceduralGenerator::createObject();
    TestImage img(10, 3);
    // Weight 0 leaves sin(u), which is 0 in column 0. The position is then 0.5, and trunc(9 * 0.5)
    // selects entry 4.
    p->generateVeined(kBlue, kRed, 0.0, 1.0, &img.image, 1.0);
    const OdGiColorRamp& ramp = p->colorRamp();
    // Veins run from the second colour to the first, so red is at the start.
    EXPECT_EQ(rampEntryAsPixel(ramp, 0), kRed);
    EXPECT_EQ(rampEntryAsPixel(ramp, 9), kBlue);
    for (OdUInt32 y = 0; y < 3; ++y)
        EXPECT_EQ(img.pixel(0, y), rampEntryAsPixel(ramp, 4));
}

TEST_F(ProceduralGenerator, WidthZeroWritesNothing)
{
    OdGiProceduralGeneratorPtr p = OdGiProceduralGenerator::createObject();
    TestImage img(0, 5);
    p->generateBanded(kBlue, kRed, 0.5, 1.0, 1.0, &img.image, 1.0);
    // The banded call left the ramp empty, so this one goes through the filling branch with width
    // 0 as well.
    p->generateVeined(kBlue, kRed, 0.5, 1.0, &img.image, 1.0);
    EXPECT_TRUE(p->colorRamp().colours.isEmpty());
    EXPECT_EQ(img.words[0], 0xDEADBEEFu);
}

TEST_F(ProceduralGenerator, DegenerateBandsTakeTheFirstEntry)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct BandCase {
        const char* name;
        double noiseAmount, frequency, bandWidth;
    };
    // The first two cases count as a band width of zero; the other two give an index that is not
    // finite.
    const BandCase cases[] = {
        {"band width 0", 0.0, 1.0, 0.0},
        {"band width 1e-11", 0.0, 1.0, 1e-11},
        {"infinite frequency", 0.0, inf, 1.0},
        {"NaN noise amount", nan, 1.0, 1.0},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.name);
        OdGiProceduralGeneratorPtr p = OdGiProceduralGenerator::createObject();
        TestImage img(8, 4);
        p->generateBanded(kBlue, kRed, c.noiseAmount, c.frequency, c.bandWidth, &img.image, 1.0);
        // Row 0 is left out because v = 0 leads to entry 0 in an ordinary band too and would prove
        // nothing.
        for (OdUInt32 y = 1; y < 4; ++y)
            EXPECT_EQ(img.pixel(3, y), rampEntryAsPixel(p->colorRamp(), 0));
    }
    // A huge negative index wraps at once.
    OdGiProceduralGeneratorPtr p = OdGiProceduralGenerator::createObject();
    TestImage img(8, 4);
    // The index is finite but enormous, about -2e300 in row 1. The check is that the call ends and
    // stays inside the buffer.
    p->generateBanded(kBlue, kRed, 0.0, -1e300, 1.0, &img.image, 1.0);
    EXPECT_EQ(img.words.back(), 0xDEADBEEFu);
}

TEST_F(ProceduralGenerator, RampFillsWrapOrClamp)
{
    // The fill methods belong to the implementation and not to the interface, so the test makes
    // the implementation object directly.
    OdStaticRxObject<OdGiProceduralGeneratorImpl> g;
    OdGiColorRamp& ramp = g.colorRamp();
    ramp.colours.resize(5);
    g.fillByIndices(0x00000000u, 0x000000FFu, 0, 4);
    // Entry 2 of 0 to 4 is blended at 0.5: 127.5, cut to 0x7F.
    EXPECT_EQ(ramp.colours[2], 0x0000007Fu);
    // Index 7 wraps to 7 % 5 = 2 at both ends, and a single entry takes the first colour.
    g.fillByIndices(0x11u, 0x22u, 7, 7);
    EXPECT_EQ(ramp.colours[2], 0x11u);
    ramp.repeat = 0;
    // With repeat off, 9 is held at the last entry, 4.
    g.fillByIndices(0x33u, 0x44u, 9, 9);
    EXPECT_EQ(ramp.colours[4], 0x33u);
    g.fillByPositions(0x55u, 0x66u, -3.0, -3.0);
    EXPECT_EQ(ramp.colours[0], 0x55u);
    EXPECT_EQ(OdGiProceduralGeneratorImpl::blend(0xFF000000u, 0x00000000u, 0.5), 0x7F000000u);
    ramp.colours.resize(0);
    // Has to return before the wrap, which would take a remainder by zero.
    g.fillByIndices(1, 2, 0, 3);
    EXPECT_TRUE(ramp.colours.isEmpty());
}

// An extension that paints every pixel with one colour.
class PaintingExtension : public OdGiProceduralGeneratorPE {
public:
    // Ignores the description, which is why the test below can pass a null one.
    bool generateTexture(OdGiProceduralTextureSourcePtr, OdGiImageBGRA32* pImage, double) override
    {
        const OdUInt32 colour = 0x12345678u;
        for (OdUInt32 i = 0; i < pImage->width * pImage->height; ++i)
            std::memcpy(pImage->pixels + 4 * i, &colour, 4);
        return true;
    }
};

TEST_F(ProceduralGenerator, TheExtensionGeneratesWhenThereIsOne)
{
    OdGiProceduralGeneratorPtr p = OdGiProceduralGenerator::createObject();
    TestImage img(2, 2);
    EXPECT_FALSE(p->generateByExtension(OdGiProceduralTextureSourcePtr(), &img.image, 1.0));
    EXPECT_EQ(img.pixel(1, 1), 0xDEADBEEFu);
    OdSmartPtr<PaintingExtension> pExtension = OdRxObjectImpl<PaintingExtension>::createObject();
    // Attached to the class and not to p, yet p, created earlier, finds it on its next call.
    OdGiProceduralGenerator::desc()->addExtension(OdGiProceduralGeneratorPE::desc(), pExtension);
    EXPECT_TRUE(p->generateByExtension(OdGiProceduralTextureSourcePtr(), &img.image, 1.0));
    EXPECT_EQ(img.pixel(1, 1), 0x12345678u);
    // The description is shared by the whole class, so the extension is taken off again before
    // TearDown unregisters it.
    OdGiProceduralGenerator::desc()->removeExtension(OdGiProceduralGeneratorPE::desc());
}

TEST_F(ProceduralGenerator, ItNeedsTheNoiseClass)
{
    OdGiProceduralGeneratorPtr p = OdGiProceduralGenerator::createObject();
    // The generator already exists and its own class stays registered, so the errors below come
    // from creating the noise object.
    OdGiNoiseGenerator::rxUninit();
    TestImage img(4, 4);
    EXPECT_EQ(odErrorCodeOf([&] { p->generateBanded(kBlue, kRed, 0.0, 1.0, 1.0, &img.image, 1.0); }),
              eNotInitializedYet);
    EXPECT_EQ(odErrorCodeOf([&] { p->generateVeined(kBlue, kRed, 0.0, 1.0, &img.image, 1.0); }),
              eNotInitializedYet);
    // The error came before the first pixel was written.
    EXPECT_EQ(img.pixel(0, 0), 0xDEADBEEFu);
    // Restores what SetUp registered, as TearDown unregisters this class again.
    OdGiNoiseGenerator::rxInit();
    // The class is still registered from SetUp, and a second registration is refused.
    EXPECT_EQ(odErrorCodeOf(&OdGiProceduralGenerator::rxInit), eExtendedError);
    {
        // The inner block ends the injector's life right after the failed creation, before
        // TearDown runs.
        AllocFailureInjector injector(0);
        EXPECT_THROW((void)OdGiProceduralGenerator::createObject(), std::bad_alloc);
    }
}

}  // namespace
