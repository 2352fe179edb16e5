/*
 * Checks the noise generator for repeatable results, zeros on the lattice, the make-up of its sums
 * and the handling of extreme input. Most tests seed a generator first, which fixes its tables
 * whatever the thread has drawn before. A few look into the implementation class to see the lazy
 * fill, the gradients and the weights. Draw counts are checked against the thread's random source
 * directly.
 */
#include "gi/material/OdGiNoiseGeneratorImpl.h"

#include "gi/material/OdGiRandom.h"
#include "runtime/OdError.h"
#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <new>

namespace {

// Registers the class for each test and removes it afterwards, so a test must leave it registered
// when it ends.
class NoiseGenerator : public ::testing::Test {
protected:
    void SetUp() override { OdGiNoiseGenerator::rxInit(); }
    void TearDown() override { OdGiNoiseGenerator::rxUninit(); }

    // Seeding also fills the tables, so the returned generator draws nothing more during
    // evaluation.
    static OdGiNoiseGeneratorPtr seeded(OdInt32 seed)
    {
        OdGiNoiseGeneratorPtr p = OdGiNoiseGenerator::createObject();
        p->setSeed(seed);
        return p;
    }
};

// Includes negative fractions, a coordinate below the internal offset of -4096 and values far
// beyond the 256 entries of the lattice.
const OdGePoint3d kNoisePoints[] = {
    {0.3, 0.7, 0.1}, {-2.25, 5.5, 3.125}, {100.01, -0.5, 7.75}, {-5000.5, 0.25, 1e6 + 0.5}, {1e12 + 0.3, 2.2, -3.3},
};

TEST_F(NoiseGenerator, TheSameSeedGivesTheSameNoise)
{
    OdGiNoiseGeneratorPtr a = seeded(32000);
    OdGiNoiseGeneratorPtr b = seeded(32000);
    OdGiNoiseGeneratorPtr c = seeded(32001);
    // One differing point is enough, since two seeds may agree at some points by chance.
    bool anyDifferent = false;
    for (const OdGePoint3d& p : kNoisePoints) {
        EXPECT_EQ(a->noise3(p), b->noise3(p));
        EXPECT_EQ(a->noise2(OdGePoint2d(p.x, p.y)), b->noise2(OdGePoint2d(p.x, p.y)));
        EXPECT_EQ(a->noise1(p.x), b->noise1(p.x));
        EXPECT_EQ(a->turbulence(p, 8.0), b->turbulence(p, 8.0));
        EXPECT_EQ(a->fbm(p, 0.5, 2.0, 4.5), b->fbm(p, 0.5, 2.0, 4.5));
        anyDifferent = anyDifferent || a->noise3(p) != c->noise3(p);
    }
    EXPECT_TRUE(anyDifferent);
}

TEST_F(NoiseGenerator, NoiseIsZeroOnTheLattice)
{
    OdGiNoiseGeneratorPtr p = seeded(7);
    EXPECT_EQ(p->noise3(OdGePoint3d(0.0, 0.0, 0.0)), 0.0);
    EXPECT_EQ(p->noise3(OdGePoint3d(3.0, -2.0, 17.0)), 0.0);
    EXPECT_EQ(p->noise2(OdGePoint2d(3.0, -2.0)), 0.0);
    EXPECT_EQ(p->noise1(-9.0), 0.0);
    // Off the lattice the value is not zero, so the zeros above do not merely come from empty
    // tables.
    EXPECT_NE(p->noise3(OdGePoint3d(0.5, 0.25, 0.75)), 0.0);
}

TEST_F(NoiseGenerator, DimensionZeroTouchesNothing)
{
    OdGiNoiseGeneratorPtr p = OdGiNoiseGenerator::createObject();
    // The registered constructor makes this type, so the static cast is valid.
    auto& impl = static_cast<OdGiNoiseGeneratorImpl&>(*p);
    const OdGePoint3d point(0.3, 0.6, 0.9);
    EXPECT_EQ(p->noise(point, 0), 0.0);
    EXPECT_TRUE(impl.needsInit());
    // Dimension 7 falls to the three-dimensional case, and this first real evaluation fills the
    // tables.
    EXPECT_EQ(p->noise(point, 7), p->noise3(point));
    EXPECT_FALSE(impl.needsInit());
    EXPECT_EQ(p->noise(point, 1), p->noise1(0.3));
    EXPECT_EQ(p->noise(point, 2), p->noise2(OdGePoint2d(0.3, 0.6)));
}

TEST_F(NoiseGenerator, TurbulenceSumsOctavesDownToOne)
{
    OdGiNoiseGeneratorPtr g = seeded(11);
    const OdGePoint3d p(0.37, 1.41, -2.72);
    // Scales the point with the same products as the generator, so a single octave can be compared
    // exactly.
    auto n = [&](double f) { return std::fabs(g->noise3(OdGePoint3d(p.x * f, p.y * f, p.z * f))); };
    // The halving starts below 1, so there is no term.
    EXPECT_EQ(g->turbulence(p, 0.5), 0.0);
    EXPECT_EQ(g->turbulence(p, 1.0), n(1.0));
    EXPECT_DOUBLE_EQ(g->turbulence(p, 4.0), n(4.0) / 4.0 + n(2.0) / 2.0 + n(1.0));
    EXPECT_EQ(g->turbulence(p, std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_EQ(g->turbulence(p, std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_EQ(g->signedTurbulence(p, std::numeric_limits<double>::infinity()), 0.0);
}

TEST_F(NoiseGenerator, SignedTurbulenceStaysWithinOne)
{
    OdGiNoiseGeneratorPtr g = seeded(3);
    for (int i = -20; i <= 20; ++i) {
        for (int j = -20; j <= 20; ++j) {
            // A frequency of 64 adds seven octaves, from 64 down to 1.
            const double t = g->signedTurbulence(OdGePoint3d(i * 0.37, j * 0.41, 0.5), 64.0);
            EXPECT_GE(t, -1.0);
            EXPECT_LE(t, 1.0);
        }
    }
}

TEST_F(NoiseGenerator, FbmWeighsEachOctave)
{
    OdGiNoiseGeneratorPtr g = seeded(5);
    const OdGePoint3d p(0.21, 0.43, 0.65);
    const double h = 0.8, l = 2.5;
    auto n = [&](int octave) {
        const double f = std::pow(l, octave);
        return g->noise3(OdGePoint3d(p.x * f, p.y * f, p.z * f));
    };
    // 2.5 octaves make three full terms and half of the fourth.
    const double four = n(0) + n(1) * std::pow(l, -h) + n(2) * std::pow(l, -2 * h) + n(3) * std::pow(l, -3 * h) * 0.5;
    // The generator scales the point step by step while n uses a power, so rounding may differ
    // slightly and a tolerance is needed.
    EXPECT_NEAR(g->fbm(p, h, l, 2.5), four, 1e-15);
    const double three = n(0) + n(1) * std::pow(l, -h) + n(2) * std::pow(l, -2 * h);
    EXPECT_NEAR(g->fbm(p, h, l, 3.0), three, 1e-15);
    // With h 0 every weight is 1, whatever the lacunarity.
    g->fbm(p, 0.0, 0.0, 4.0);
    const auto& impl = static_cast<const OdGiNoiseGeneratorImpl&>(*g);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(impl.fbmWeights()[i], 1.0);
}

TEST_F(NoiseGenerator, OctavesOutsideTheTableAreClamped)
{
    OdGiNoiseGeneratorPtr g = seeded(5);
    const OdGePoint3d p(0.21, 0.43, 0.65);
    EXPECT_EQ(g->fbm(p, 0.5, 2.0, 10.0), g->fbm(p, 0.5, 2.0, 9.0));
    EXPECT_EQ(g->fbm(p, 0.5, 2.0, 1e9), g->fbm(p, 0.5, 2.0, 9.0));
    EXPECT_EQ(g->fbm(p, 0.5, 2.0, std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_EQ(g->fbm(p, 0.5, 2.0, -3.0), 0.0);
    // 8.5 rounds up to nine full octaves and adds half of the tenth, which uses the last entry of
    // the weight table.
    EXPECT_NE(g->fbm(p, 0.5, 2.0, 8.5), g->fbm(p, 0.5, 2.0, 8.0));
}

TEST_F(NoiseGenerator, CoordinatesThatAreNotFiniteGiveZero)
{
    OdGiNoiseGeneratorPtr g = seeded(5);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(g->noise1(inf), 0.0);
    EXPECT_EQ(g->noise2(OdGePoint2d(nan, 0.5)), 0.0);
    EXPECT_EQ(g->noise3(OdGePoint3d(0.5, -inf, 0.5)), 0.0);
    // Far coordinates stay on the table.
    EXPECT_TRUE(std::isfinite(g->noise3(OdGePoint3d(1e300, -1e300, 0.5))));
    // Doubles of this size are 128 apart, so the 0.5 is lost in rounding and the coordinate is
    // -1e18 itself.
    EXPECT_TRUE(std::isfinite(g->noise1(-1e18 + 0.5)));
}

TEST_F(NoiseGenerator, OneDimensionalGradientsAreSteps)
{
    OdGiNoiseGeneratorPtr g = seeded(1234);
    const auto& impl = static_cast<const OdGiNoiseGeneratorImpl&>(*g);
    for (int i = 0; i < OdGiNoiseGeneratorImpl::kTableSize; ++i) {
        const double v = impl.grad1()[i];
        EXPECT_GE(v, -1.0);
        EXPECT_LE(v, 255.0 / 256.0);
        // Gradients are whole multiples of 1/256, and multiplying by a power of two is exact, so
        // no tolerance is needed.
        EXPECT_EQ(v * 256.0, std::trunc(v * 256.0));
    }
    EXPECT_EQ(impl.grad1()[256], impl.grad1()[0]);
    // Index 513 is the last of the table. It repeats entry 257, which is itself a repeat of entry
    // 1.
    EXPECT_EQ(impl.grad1()[257 + 256], impl.grad1()[257]);
}

TEST_F(NoiseGenerator, FillingTheTablesTakes1791Draws)
{
    odGiRandomSeed(99);
    for (int i = 0; i < 1791; ++i)
        (void)odGiRandomDraw();
    // The 1792nd draw after the seed. A fill that took one draw more or fewer would leave the
    // sequence at another place.
    const int expected = odGiRandomDraw();
    seeded(99);
    EXPECT_EQ(odGiRandomDraw(), expected);
    // A lazy fill draws from where the thread's sequence stands.
    odGiRandomSeed(99);
    OdGiNoiseGeneratorPtr lazy = OdGiNoiseGenerator::createObject();
    (void)lazy->noise1(0.5);
    // The evaluation filled the tables with the same 1791 draws, so the sequence stands where it
    // did after setSeed.
    EXPECT_EQ(odGiRandomDraw(), expected);
    // Filling lazily right after seeding gives the same tables as setSeed; the second evaluation
    // draws nothing.
    EXPECT_EQ(lazy->noise1(0.5), seeded(99)->noise1(0.5));
}

TEST(OdGiRandom, TheRecurrenceIsTheRuntimeLibrarys)
{
    odGiRandomSeed(1);
    // These are the well-known first values of rand() in the Microsoft C runtime after srand(1).
    EXPECT_EQ(odGiRandomDraw(), 41);
    EXPECT_EQ(odGiRandomDraw(), 18467);
    EXPECT_EQ(odGiRandomDraw(), 6334);
}

TEST_F(NoiseGenerator, BadRegistrationAndAllocationAreRefused)
{
    EXPECT_EQ(odErrorCodeOf(&OdGiNoiseGenerator::rxInit), eExtendedError);
    {
        AllocFailureInjector injector(0);
        EXPECT_THROW((void)OdGiNoiseGenerator::createObject(), std::bad_alloc);
        // Confirms that the exception came from the injected failure.
        EXPECT_TRUE(injector.failed());
    }
    OdGiNoiseGenerator::rxUninit();
    EXPECT_EQ(odErrorCodeOf(&OdGiNoiseGenerator::rxUninit), eNotInitializedYet);
    EXPECT_EQ(odErrorCodeOf([] { (void)OdGiNoiseGenerator::createObject(); }), eNotInitializedYet);
    // TearDown removes the class again and would raise eNotInitializedYet if it were missing.
    OdGiNoiseGenerator::rxInit();
}

}  // namespace
