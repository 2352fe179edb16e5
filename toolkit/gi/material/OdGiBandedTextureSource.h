#pragma once
// The two procedural texture descriptions the toolkit can generate itself:
// banded (stripes bent by noise) and veined (a sine disturbed by turbulence).
// Implemented outside the toolkit like every texture description; the texture
// entry reads their colours (material colour records: a true colour, a colour
// index, or any other method for a default) and their numbers.

#include "gi/material/OdGiMaterialTraitsData.h"
#include "gi/material/OdGiProceduralGenerator.h"

class OdGiBandedTextureSource : public OdGiProceduralTextureSource {
    OD_RX_DECLARE_CLASS(OdGiBandedTextureSource)
    static void rxInit();
    static void rxUninit();

    virtual const OdGiMaterialColorRecord* colour1() const = 0;
    virtual const OdGiMaterialColorRecord* colour2() const = 0;
    virtual double bandNoiseAmount() const = 0;
    virtual double bandFrequency() const = 0;
    virtual double bandWidth() const = 0;
};

typedef OdSmartPtr<OdGiBandedTextureSource> OdGiBandedTextureSourcePtr;

class OdGiVeinedTextureSource : public OdGiProceduralTextureSource {
    OD_RX_DECLARE_CLASS(OdGiVeinedTextureSource)
    static void rxInit();
    static void rxUninit();

    virtual const OdGiMaterialColorRecord* colour1() const = 0;
    virtual const OdGiMaterialColorRecord* colour2() const = 0;
    virtual double veinTurbulence() const = 0;
    virtual double veinNoiseSize() const = 0;
};

typedef OdSmartPtr<OdGiVeinedTextureSource> OdGiVeinedTextureSourcePtr;
