#pragma once
// OdGiNoiseGenerator: gradient noise in one, two and three dimensions over a
// lattice of 256 entries, and three sums of it: turbulence, signed turbulence
// (clamped to -1 ... 1) and fractional Brownian motion.
//
// A generator fills its tables from the thread's random source (OdGiRandom.h):
// at setSeed, which makes them a function of the seed alone, or else at its
// first evaluation, from wherever that thread's sequence stands. Filling takes
// 1791 draws. Noise is 0 at every lattice point and for a coordinate that is not
// finite.
//
// The class "OdGiNoiseGenerator" (parent OdRxObject) makes the implementation;
// generators are created only through it (OdError 255 while unregistered).

#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "runtime/OdRxObject.h"

class OdGiNoiseGenerator : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiNoiseGenerator)
    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGiNoiseGenerator> createObject();

    // Seeds the thread's random source and fills the tables from it.
    virtual void setSeed(OdInt32 seed) = 0;
    virtual double noise1(double x) = 0;
    virtual double noise2(const OdGePoint2d& point) = 0;
    virtual double noise3(const OdGePoint3d& point) = 0;
    // Dimension 0 gives 0 and touches nothing; 1 and 2 read the first coordinates;
    // any other the three.
    virtual double noise(const OdGePoint3d& point, OdInt32 dimension) = 0;
    // The sum of |noise3(p f)| / f for f = frequency, frequency / 2, ... down to 1
    // (0 below 1, and for a frequency that is not finite).
    virtual double turbulence(const OdGePoint3d& point, double frequency) = 0;
    virtual double signedTurbulence(const OdGePoint3d& point, double frequency) = 0;
    // Octave i weighs (lacunarity^i)^-h; a fractional part of octaves adds the next
    // octave scaled by it. Octaves are clamped to 0 ... 9; a NaN gives no term.
    virtual double fbm(const OdGePoint3d& point, double h, double lacunarity, double octaves) = 0;
};

typedef OdSmartPtr<OdGiNoiseGenerator> OdGiNoiseGeneratorPtr;
