/*
 * Computes gradient noise by finding the lattice cell of a point, taking a gradient at each corner
 * through a shuffled index table, and blending the corner values with a smooth curve. The tables
 * are filled by setSeed or by the first evaluation that needs them, from the thread's random
 * source. Turbulence and fbm are sums of noise3 at scaled points. The evaluating methods may fill
 * tables or rewrite the fbm weights, so they change the object.
 */
#include "gi/material/OdGiNoiseGeneratorImpl.h"

#include "ge/OdGeTol.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/material/OdGiRandom.h"

#include <cmath>

OD_RX_DEFINE_CLASS(OdGiNoiseGenerator, OdRxObject)

void OdGiNoiseGenerator::rxInit()
{
    // The registered constructor makes an OdGiNoiseGeneratorImpl, which is how createObject can
    // return the abstract class.
    odgiRegisterNodeClass(g_pDesc, u"OdGiNoiseGenerator", OdRxObject::desc(),
                          &odgiNodePseudoConstructor<OdGiNoiseGeneratorImpl, OdGiNoiseGenerator>);
}

void OdGiNoiseGenerator::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdGiNoiseGeneratorPtr OdGiNoiseGenerator::createObject()
{
    return odgiCreateNode<OdGiNoiseGenerator>();
}

namespace {

// Moves coordinates from -4096 up to zero or above, where truncation rounds down. As 4096 is a
// multiple of 256, the lattice index is not shifted: -2.25 becomes 4093.75, which gives index 253
// and offset 0.75.
constexpr double kNoiseOffset = 4096.0;

// A gradient component in -1 ... 255/256.
double noiseRnd()
{
    // The remainder lies in 0 to 511; a draw of 300 gives 44 / 256 = 0.171875.
    return double(odGiRandomDraw() % 512 - 256) / 256.0;
}

// Scales v to unit length. A vector whose components were all drawn as 0 has no direction and
// stays zero, which avoids a division by zero.
template <int N>
void noiseNormalize(double (&v)[N])
{
    double s = 0.0;
    for (double c : v)
        s += c * c;
    s = std::sqrt(s);
    for (double& c : v)
        c = s > kOdGeDefaultTol ? c / s : 0.0;
}

// Runs from 0 at t = 0 to 1 at t = 1 with zero slope at both ends, so neighbouring cells join
// without a crease. For t = 0.25 it gives 0.0625 * 2.5 = 0.15625.
double noiseSCurve(double t)
{
    return t * t * (3.0 - 2.0 * t);
}

double noiseLerp(double t, double a, double b)
{
    return a + t * (b - a);
}

// The lattice cell of a finite coordinate: its two indices (the truncated
// coordinate modulo 256, in floating point so that no value overflows an
// integer) and the offsets from them.
struct NoiseCell {
    int b0, b1;
    double r0, r1;
};

NoiseCell noiseCell(double c)
{
    const double t = c + kNoiseOffset;
    const double whole = std::trunc(t);
    double index = std::fmod(whole, 256.0);
    // fmod keeps the sign of its first argument. For -5000.5, t is -904.5, whole is -904 and the
    // remainder is -136, which becomes index 120.
    if (index < 0.0)
        index += 256.0;
    NoiseCell cell;
    cell.b0 = int(index);
    // The mask wraps the neighbour of 255 round to 0.
    cell.b1 = (cell.b0 + 1) & 0xFF;
    cell.r0 = t - whole;
    cell.r1 = cell.r0 - 1.0;
    return cell;
}

OdGePoint3d noiseScaled(const OdGePoint3d& p, double f)
{
    return OdGePoint3d(p.x * f, p.y * f, p.z * f);
}

}  // namespace

// Fills the tables with a fixed order of draws, on which the result for a seed depends. Each of
// the 256 entries takes 1 + 2 + 3 draws, which makes 1536, and the shuffle takes 255 more, 1791 in
// all.
void OdGiNoiseGeneratorImpl::init()
{
    for (int i = 0; i < kLattice; ++i) {
        m_perm[i] = i;
        m_grad1[i] = noiseRnd();
        for (double& c : m_grad2[i])
            c = noiseRnd();
        noiseNormalize(m_grad2[i]);
        for (double& c : m_grad3[i])
            c = noiseRnd();
        noiseNormalize(m_grad3[i]);
    }
    // Entries are only swapped, so the table remains a permutation of 0 to 255 and its values stay
    // valid indices.
    for (int i = kLattice - 1; i > 0; --i) {
        const int j = odGiRandomDraw() % kLattice;
        const OdInt32 k = m_perm[i];
        m_perm[i] = m_perm[j];
        m_perm[j] = k;
    }
    // Repeats the start of each table behind its end, so that the sum of two indices, at most 510,
    // needs no wrapping. The last two turns read entries 256 and 257, which the first two turns
    // wrote, so the loop must run upwards.
    for (int i = 0; i < kLattice + 2; ++i) {
        m_perm[kLattice + i] = m_perm[i];
        m_grad1[kLattice + i] = m_grad1[i];
        for (int c = 0; c < 2; ++c)
            m_grad2[kLattice + i][c] = m_grad2[i][c];
        for (int c = 0; c < 3; ++c)
            m_grad3[kLattice + i][c] = m_grad3[i][c];
    }
    m_needsInit = false;
}

void OdGiNoiseGeneratorImpl::setSeed(OdInt32 seed)
{
    // This restarts the sequence for the whole thread, so later draws elsewhere on it are affected
    // as well.
    odGiRandomSeed(OdUInt32(seed));
    init();
}

double OdGiNoiseGeneratorImpl::noise1(double x)
{
    if (m_needsInit)
        init();
    if (!std::isfinite(x))
        return 0.0;
    const NoiseCell cx = noiseCell(x);
    // Each end of the cell contributes its gradient times the distance from it. On a lattice point
    // r0 is 0, so u and the blend factor are both 0 and so is the result.
    const double u = cx.r0 * m_grad1[m_perm[cx.b0]];
    const double v = cx.r1 * m_grad1[m_perm[cx.b1]];
    return noiseLerp(noiseSCurve(cx.r0), u, v);
}

double OdGiNoiseGeneratorImpl::noise2(const OdGePoint2d& point)
{
    if (m_needsInit)
        init();
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return 0.0;
    const NoiseCell cx = noiseCell(point.x);
    const NoiseCell cy = noiseCell(point.y);
    // The index table is applied once for x and again after adding y, which gives each of the four
    // corners its own gradient. The sums stay inside the table thanks to its repeated start.
    const int i = m_perm[cx.b0];
    const int j = m_perm[cx.b1];
    const int b00 = m_perm[i + cy.b0], b10 = m_perm[j + cy.b0];
    const int b01 = m_perm[i + cy.b1], b11 = m_perm[j + cy.b1];
    auto dot = [this](int g, double rx, double ry) { return m_grad2[g][0] * rx + m_grad2[g][1] * ry; };
    const double sx = noiseSCurve(cx.r0);
    const double a = noiseLerp(sx, dot(b00, cx.r0, cy.r0), dot(b10, cx.r1, cy.r0));
    const double b = noiseLerp(sx, dot(b01, cx.r0, cy.r1), dot(b11, cx.r1, cy.r1));
    return noiseLerp(noiseSCurve(cy.r0), a, b);
}

double OdGiNoiseGeneratorImpl::noise3(const OdGePoint3d& point)
{
    if (m_needsInit)
        init();
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
        return 0.0;
    const NoiseCell cx = noiseCell(point.x);
    const NoiseCell cy = noiseCell(point.y);
    const NoiseCell cz = noiseCell(point.z);
    const int i = m_perm[cx.b0];
    const int j = m_perm[cx.b1];
    const int b00 = m_perm[i + cy.b0], b10 = m_perm[j + cy.b0];
    const int b01 = m_perm[i + cy.b1], b11 = m_perm[j + cy.b1];
    auto dot = [this](int g, double rx, double ry, double rz) {
        return m_grad3[g][0] * rx + m_grad3[g][1] * ry + m_grad3[g][2] * rz;
    };
    const double sx = noiseSCurve(cx.r0);
    const double sy = noiseSCurve(cy.r0);
    // Blends the four corners of one z plane. The z index k is added straight to the hashed
    // corner, without another pass through m_perm; both are at most 255, so the sum fits the
    // gradient table.
    auto layer = [&](int k, double rz) {
        const double a = noiseLerp(sx, dot(b00 + k, cx.r0, cy.r0, rz), dot(b10 + k, cx.r1, cy.r0, rz));
        const double b = noiseLerp(sx, dot(b01 + k, cx.r0, cy.r1, rz), dot(b11 + k, cx.r1, cy.r1, rz));
        return noiseLerp(sy, a, b);
    };
    return noiseLerp(noiseSCurve(cz.r0), layer(cz.b0, cz.r0), layer(cz.b1, cz.r1));
}

double OdGiNoiseGeneratorImpl::noise(const OdGePoint3d& point, OdInt32 dimension)
{
    switch (dimension) {
    case 0: return 0.0;
    case 1: return noise1(point.x);
    case 2: return noise2(OdGePoint2d(point.x, point.y));
    // Negative dimensions end up here too.
    default: return noise3(point);
    }
}

// Adds term(noise) / f while halving f, and reports through bAdded whether there was any octave. A
// frequency of 5 uses 5, 2.5 and 1.25 and stops at 0.625. Below 1 noise3 is not called, so
// unfilled tables stay unfilled.
template <class TTerm>
double OdGiNoiseGeneratorImpl::turbulenceSum(const OdGePoint3d& point, double frequency, TTerm term, bool& bAdded)
{
    bAdded = false;
    // An infinite frequency would halve forever.
    if (!std::isfinite(frequency))
        return 0.0;
    double sum = 0.0;
    for (double f = frequency; f >= 1.0; f /= 2.0) {
        sum += term(noise3(noiseScaled(point, f))) / f;
        bAdded = true;
    }
    return sum;
}

double OdGiNoiseGeneratorImpl::turbulence(const OdGePoint3d& point, double frequency)
{
    bool bAdded = false;
    // The absolute value is taken per octave, so the terms cannot cancel out; the sum is not
    // clamped.
    return turbulenceSum(point, frequency, [](double n) { return std::fabs(n); }, bAdded);
}

double OdGiNoiseGeneratorImpl::signedTurbulence(const OdGePoint3d& point, double frequency)
{
    bool bAdded = false;
    const double sum = turbulenceSum(point, frequency, [](double n) { return n; }, bAdded);
    if (!bAdded)
        return sum;
    return sum > 1.0 ? 1.0 : (sum < -1.0 ? -1.0 : sum);
}

double OdGiNoiseGeneratorImpl::fbm(const OdGePoint3d& point, double h, double lacunarity, double octaves)
{
    // The weight table has ten entries: at most nine whole octaves and a part of a tenth.
    if (std::isnan(octaves))
        return 0.0;
    // Keeps the count within 0 to 9, so the last index used below is at most 9.
    octaves = octaves < 0.0 ? 0.0 : (octaves > kMaxOctaves - 1 ? kMaxOctaves - 1 : octaves);
    const int whole = int(std::ceil(octaves));
    const double fraction = octaves - std::trunc(octaves);
    // For 2.5 octaves whole is 3 and the fraction 0.5, so four weights are needed: three full
    // octaves and half of the fourth.
    const int weights = fraction > 0.0 ? whole + 1 : whole;
    // Overwrites the member table on each call; entries past the ones needed keep the values of
    // earlier calls.
    for (int i = 0; i < weights; ++i)
        m_fbmWeights[i] = std::pow(std::pow(lacunarity, double(i)), -h);
    double sum = 0.0;
    OdGePoint3d p = point;
    int i = 0;
    for (; double(i) < octaves; ++i) {
        sum += noise3(p) * m_fbmWeights[i];
        // Scaled after use, so when the loop ends p and i already stand at the next octave, ready
        // for the fractional term.
        p = noiseScaled(p, lacunarity);
    }
    if (fraction > 0.0)
        sum += noise3(p) * fraction * m_fbmWeights[i];
    return sum;
}
