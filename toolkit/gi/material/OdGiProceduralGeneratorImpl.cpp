/*
 * Computes banded and veined textures by turning one number per pixel into an entry of a colour
 * ramp. Both generators first create the seeded noise, then fill the ramp if it is empty, then
 * write the image row by row. The ramp outlives the call, so the colours of a later call have no
 * effect while it holds entries. Colours have red and blue exchanged on the way into the ramp and
 * again on the way out.
 */
#include "gi/material/OdGiProceduralGeneratorImpl.h"

#include "ge/OdGeTol.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/material/OdGiNoiseGenerator.h"

#include <cmath>
#include <cstring>

OD_RX_DEFINE_CLASS(OdGiProceduralTextureSource, OdGiTextureSource)
OD_RX_DEFINE_CLASS(OdGiProceduralGeneratorPE, OdRxObject)
OD_RX_DEFINE_CLASS(OdGiProceduralGenerator, OdRxObject)

void OdGiProceduralTextureSource::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiProceduralTextureSource", OdGiTextureSource::desc(), nullptr);
}

void OdGiProceduralTextureSource::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdGiProceduralGeneratorPE::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiProceduralGeneratorPE", OdRxObject::desc(), nullptr);
}

void OdGiProceduralGeneratorPE::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdGiProceduralGenerator::rxInit()
{
    // The interface is abstract, so the pseudo-constructor is given the implementation class to
    // build and the interface to present it as.
    odgiRegisterNodeClass(g_pDesc, u"OdGiProceduralGenerator", OdRxObject::desc(),
                          &odgiNodePseudoConstructor<OdGiProceduralGeneratorImpl, OdGiProceduralGenerator>);
}

void OdGiProceduralGenerator::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdGiProceduralGeneratorPtr OdGiProceduralGenerator::createObject()
{
    return odgiCreateNode<OdGiProceduralGenerator>();
}

namespace {

constexpr OdInt32 kProceduralSeed = 32000;

// 0xAARRGGBB and 0xAABBGGRR into each other.
OdUInt32 swapRedBlue(OdUInt32 colour)
{
    // Alpha and green stay in place, the outer two colour bytes change over: 0x11223344 becomes
    // 0x11443322, and a second call restores it.
    return (colour & 0xFF00FF00u) | ((colour & 0xFFu) << 16) | ((colour >> 16) & 0xFFu);
}

void writePixel(OdGiImageBGRA32& image, OdUInt64 index, OdUInt32 colour)
{
    // The 64-bit index keeps the byte offset from wrapping in very large images, and memcpy needs
    // no alignment of the buffer.
    std::memcpy(image.pixels + index * 4, &colour, 4);
}

OdGiNoiseGeneratorPtr seededNoise()
{
    OdGiNoiseGeneratorPtr pNoise = OdGiNoiseGenerator::createObject();
    // Seeding anew for each image makes equal arguments give equal noise, whatever was generated
    // before.
    pNoise->setSeed(kProceduralSeed);
    return pNoise;
}

}  // namespace

bool OdGiProceduralGeneratorImpl::generateByExtension(OdGiProceduralTextureSourcePtr pTexture,
                                                      OdGiImageBGRA32* pImage, double sampleScale)
{
    const OdRxClass* pProtocol = OdGiProceduralGeneratorPE::desc();
    // Without a protocol description there is nothing to ask for, and the answer is false as if no
    // extension were attached.
    OdRxObjectPtr pExtension = pProtocol ? queryExtension(pProtocol) : OdRxObjectPtr();
    if (pExtension.isNull())
        return false;
    return static_cast<OdGiProceduralGeneratorPE*>(pExtension.get())->generateTexture(pTexture, pImage, sampleScale);
}

OdUInt32 OdGiProceduralGeneratorImpl::blend(OdUInt32 a, OdUInt32 b, double t)
{
    OdUInt32 result = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const double ca = double((a >> shift) & 0xFFu);
        const double cb = double((b >> shift) & 0xFFu);
        // Working in double lets a falling channel blend without unsigned wrap-around: 0xFF to
        // 0x00 at 0.5 is 127.5, stored as 0x7F.
        const double c = std::trunc(ca + (cb - ca) * t);
        result |= (OdUInt32(OdInt64(c)) & 0xFFu) << shift;
    }
    return result;
}

double OdGiProceduralGeneratorImpl::rampPosition(double t) const
{
    // NaN fails each comparison below and would otherwise reach the callers' conversion to an
    // integer.
    if (std::isnan(t))
        return 0.0;
    if (m_ramp.repeat) {
        // Exactly 1.0 is left alone, or the end of the ramp would wrap to its start. Otherwise
        // 1.25 becomes 0.25 and -0.25 becomes 0.75.
        if (t < 0.0 || t > 1.0)
            t -= std::floor(t);
        // An infinite t has become NaN by the subtraction, and takes position 0.
        return std::isfinite(t) ? t : 0.0;
    }
    return t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
}

OdUInt32 OdGiProceduralGeneratorImpl::rampIndex(double index) const
{
    const double n = double(m_ramp.colours.size());
    if (index < 0.0) {
        // One modulo, not a loop of additions.
        index = std::fmod(index, n);
        // fmod keeps the sign of its first argument: with 16 entries -3 stays -3 and becomes 13
        // here, while -16 gives zero and needs no addition.
        if (index < 0.0)
            index += n;
    }
    if (index >= n)
        index = m_ramp.repeat ? std::fmod(index, n) : n - 1.0;
    return OdUInt32(index);
}

void OdGiProceduralGeneratorImpl::fillByPositions(OdUInt32 colourA, OdUInt32 colourB, double t0, double t1)
{
    const double last = double(m_ramp.colours.size()) - 1.0;
    // With 256 entries position 0.5 is trunc(127.5) = 127. An empty ramp makes last -1; the test
    // for negatives below keeps that out of the unsigned conversion, and fillByIndices then
    // returns.
    const double first = std::trunc(last * rampPosition(t0));
    const double final = std::trunc(last * rampPosition(t1));
    fillByIndices(colourA, colourB, first < 0.0 ? 0u : OdUInt32(first), final < 0.0 ? 0u : OdUInt32(final));
}

void OdGiProceduralGeneratorImpl::fillByIndices(OdUInt32 colourA, OdUInt32 colourB, OdUInt32 first, OdUInt32 last)
{
    const OdUInt32 n = m_ramp.colours.size();
    if (n == 0)
        return;
    if (first >= n)
        first = m_ramp.repeat ? first % n : n - 1;
    if (last >= n)
        last = m_ramp.repeat ? last % n : n - 1;
    OdUInt32* pEntries = m_ramp.colours.asArrayPtr();
    // Equal ends would divide zero by zero in the loop, so the single entry simply takes colourA.
    if (first == last) {
        pEntries[first] = colourA;
        return;
    }
    // The first entry gets exactly colourA and the last exactly colourB. If last lies below first,
    // nothing is written.
    for (OdUInt32 i = first; i <= last && last > first; ++i)
        pEntries[i] = blend(colourA, colourB, double(i - first) / double(last - first));
}

void OdGiProceduralGeneratorImpl::setColorRamp(const OdGiColorRamp& ramp)
{
    m_ramp.colours = ramp.colours;
    m_ramp.repeat = ramp.repeat;
}

void OdGiProceduralGeneratorImpl::generateBanded(OdUInt32 colour1, OdUInt32 colour2, double noiseAmount,
                                                 double frequency, double bandWidth, OdGiImageBGRA32* pImage,
                                                 double sampleScale)
{
    // Comes before any change to ramp or image, so an error for the missing noise class leaves
    // both as they were.
    OdGiNoiseGeneratorPtr pNoise = seededNoise();
    const OdUInt32 width = pImage->width;
    const OdUInt32 height = pImage->height;
    if (m_ramp.colours.isEmpty()) {
        m_ramp.colours.resize(width);
        // The two runs share the middle entry, which both set to colour2: for width 256 they cover
        // 0 to 127 and 127 to 255.
        fillByPositions(swapRedBlue(colour1), swapRedBlue(colour2), 0.0, 0.5);
        fillByPositions(swapRedBlue(colour2), swapRedBlue(colour1), 0.5, 1.0);
    }
    const OdUInt32 n = m_ramp.colours.size();
    // A first image of width 0 leaves the ramp empty, and the next image sizes it.
    if (n == 0)
        return;
    const OdUInt32* pRamp = m_ramp.colours.getPtr();
    const bool bFlat = bandWidth <= kOdGeDefaultTol && bandWidth >= -kOdGeDefaultTol;
    for (OdUInt32 y = 0; y < height; ++y) {
        const double v = double(y) / double(height) * sampleScale;
        for (OdUInt32 x = 0; x < width; ++x) {
            const double u = double(x) / double(width) * sampleScale;
            const double noise = pNoise->noise3(OdGePoint3d(u, v, 0.0));
            // Without noise, 256 entries, band width 1 and frequency 1 put v = 3/8 at entry 96;
            // band width 0.5 would run through the ramp twice as fast. Noise shifts the index by
            // up to a quarter of the ramp per unit of noiseAmount * noise.
            const double r =
                (double(n) / bandWidth * v + std::floor(double(n) / 4.0) * noiseAmount * noise) * frequency;
            // The finite test must precede rampIndex, whose fmod would turn an infinity into NaN,
            // which has no defined integer value.
            const OdUInt32 index = bFlat || !std::isfinite(r) ? 0u : rampIndex(std::trunc(r));
            writePixel(*pImage, OdUInt64(y) * width + x, swapRedBlue(pRamp[index]));
        }
    }
}

void OdGiProceduralGeneratorImpl::generateVeined(OdUInt32 colour1, OdUInt32 colour2, double turbulenceWeight,
                                                 double noiseSize, OdGiImageBGRA32* pImage, double sampleScale)
{
    OdGiNoiseGeneratorPtr pNoise = seededNoise();
    const OdUInt32 width = pImage->width;
    const OdUInt32 height = pImage->height;
    if (m_ramp.colours.isEmpty()) {
        m_ramp.colours.resize(width);
        fillByPositions(swapRedBlue(colour2), swapRedBlue(colour1), 0.0, 1.0);
    }
    const OdUInt32 n = m_ramp.colours.size();
    if (n == 0)
        return;
    const OdUInt32* pRamp = m_ramp.colours.getPtr();
    for (OdUInt32 y = 0; y < height; ++y) {
        const double v = double(y) / double(height) * sampleScale;
        for (OdUInt32 x = 0; x < width; ++x) {
            const double u = double(x) / double(width) * sampleScale;
            const double t =
                pNoise->turbulence(OdGePoint3d(2.0 * u / noiseSize, 2.0 * v / noiseSize, 0.0), 1.0);
            // Moves the sine from -1 ... 1 to 0 ... 1, a ramp position. Turbulence shifts the
            // phase, so a weight of 0 leaves a plain sine of u.
            const double w = (std::sin(10.0 * turbulenceWeight * t + u) + 1.0) / 2.0;
            // Scaling by n - 1 lets position 1 reach the last entry and no further.
            const double index = std::trunc(double(n - 1) * rampPosition(w));
            writePixel(*pImage, OdUInt64(y) * width + x, swapRedBlue(pRamp[OdUInt32(index)]));
        }
    }
}
