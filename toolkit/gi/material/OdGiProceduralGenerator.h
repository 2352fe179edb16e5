#pragma once
// OdGiProceduralGenerator: fills a caller's pixel buffer with a computed
// texture: banded (stripes along v bent by gradient noise, the first colour to
// the second and back) or veined (a sine of u disturbed by turbulence, the
// second colour to the first). Both look their colours up in a colour ramp the
// generator builds for the width of its first image and keeps. A protocol
// extension on the generator's class (OdGiProceduralGeneratorPE) may generate
// any texture description instead.
//
// Colours given and pixels written are 0xAARRGGBB; ramp entries are 0xAABBGGRR
// (red and blue exchanged). Each generation seeds the thread's random source
// with 32000 (OdGiRandom.h).
//
// The classes "OdGiProceduralGeneratorPE" (no pseudo-constructor) and
// "OdGiProceduralGenerator" (parent OdRxObject) are registered in that order;
// generators are created only through the second (OdError 255 while
// unregistered).

#include "gi/context/OdGiRasterImageBGRA32.h"
#include "gi/material/OdGiTextureSource.h"
#include "runtime/OdArray.h"

// A texture computed by a procedure; implemented outside the toolkit.
class OdGiProceduralTextureSource : public OdGiTextureSource {
    OD_RX_DECLARE_CLASS(OdGiProceduralTextureSource)
    static void rxInit();
    static void rxUninit();
};

typedef OdSmartPtr<OdGiProceduralTextureSource> OdGiProceduralTextureSourcePtr;

// The extension an application may attach to the generator's class.
class OdGiProceduralGeneratorPE : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiProceduralGeneratorPE)
    static void rxInit();
    static void rxUninit();

    // Fills the image and answers true, or false for a description it does not handle.
    virtual bool generateTexture(OdGiProceduralTextureSourcePtr pTexture, OdGiImageBGRA32* pImage,
                                 double sampleScale) = 0;
};

class OdGiColorRamp {
public:
    // Entries 0xAABBGGRR.
    OdArray<OdUInt32> colours;
    // Not 0: positions and indices outside the ramp wrap around; 0: they are clamped.
    OdUInt32 repeat = 1;
};

class OdGiProceduralGenerator : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiProceduralGenerator)
    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGiProceduralGenerator> createObject();

    // The extension's answer; false, the image untouched, without one.
    virtual bool generateByExtension(OdGiProceduralTextureSourcePtr pTexture, OdGiImageBGRA32* pImage,
                                     double sampleScale) = 0;
    // A band width within kOdGeDefaultTol of 0, or an index that is not finite, takes ramp
    // entry 0. OdError 255 when the noise generator's class is not registered.
    virtual void generateBanded(OdUInt32 colour1, OdUInt32 colour2, double noiseAmount, double frequency,
                                double bandWidth, OdGiImageBGRA32* pImage, double sampleScale) = 0;
    virtual void generateVeined(OdUInt32 colour1, OdUInt32 colour2, double turbulenceWeight, double noiseSize,
                                OdGiImageBGRA32* pImage, double sampleScale) = 0;
    // Shares the colour array (copied on write) and takes the repeat flag.
    virtual void setColorRamp(const OdGiColorRamp& ramp) = 0;
    virtual OdGiColorRamp& colorRamp() = 0;
};

typedef OdSmartPtr<OdGiProceduralGenerator> OdGiProceduralGeneratorPtr;
