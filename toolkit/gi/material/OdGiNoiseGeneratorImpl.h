/*
 * Declares the noise generator's tables and the evaluations that read them. The tables belong to
 * the object and are filled once by setSeed or lazily by the first evaluation, with m_needsInit
 * telling which state holds.
 */
#pragma once
// The implementation of OdGiNoiseGenerator (see there for the contract).

#include "gi/material/OdGiNoiseGenerator.h"

class OdGiNoiseGeneratorImpl : public OdGiNoiseGenerator {
public:
    // The table size is 514: the 256 lattice entries followed by their first 258 again.
    enum { kLattice = 256, kTableSize = 2 * kLattice + 2, kMaxOctaves = 10 };

    void setSeed(OdInt32 seed) override;
    double noise1(double x) override;
    double noise2(const OdGePoint2d& point) override;
    double noise3(const OdGePoint3d& point) override;
    double noise(const OdGePoint3d& point, OdInt32 dimension) override;
    double turbulence(const OdGePoint3d& point, double frequency) override;
    double signedTurbulence(const OdGePoint3d& point, double frequency) override;
    double fbm(const OdGePoint3d& point, double h, double lacunarity, double octaves) override;

    // This and the two accessors below expose internal state for reading; the pointers are good as
    // long as the generator lives.
    bool needsInit() const { return m_needsInit; }
    const double* grad1() const { return m_grad1; }
    const double* fbmWeights() const { return m_fbmWeights; }

private:
    void init();
    template <class TTerm>
    double turbulenceSum(const OdGePoint3d& point, double frequency, TTerm term, bool& bAdded);

    // Shuffled indices 0 to 255, which choose the gradient of a lattice corner.
    OdInt32 m_perm[kTableSize] = {};
    double m_grad3[kTableSize][3] = {};
    double m_grad2[kTableSize][2] = {};
    double m_grad1[kTableSize] = {};
    bool m_needsInit = true;
    // Scratch space of fbm, holding the weights of its latest call.
    double m_fbmWeights[kMaxOctaves] = {};
};
