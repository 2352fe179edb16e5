#pragma once
// The implementation of OdGiProceduralGenerator (see there for the contract).

#include "gi/material/OdGiProceduralGenerator.h"

class OdGiProceduralGeneratorImpl : public OdGiProceduralGenerator {
public:
    bool generateByExtension(OdGiProceduralTextureSourcePtr pTexture, OdGiImageBGRA32* pImage,
                             double sampleScale) override;
    void generateBanded(OdUInt32 colour1, OdUInt32 colour2, double noiseAmount, double frequency, double bandWidth,
                        OdGiImageBGRA32* pImage, double sampleScale) override;
    void generateVeined(OdUInt32 colour1, OdUInt32 colour2, double turbulenceWeight, double noiseSize,
                        OdGiImageBGRA32* pImage, double sampleScale) override;
    void setColorRamp(const OdGiColorRamp& ramp) override;
    OdGiColorRamp& colorRamp() override { return m_ramp; }

    // Each byte of a and b blended at t (0 to 1), truncated toward zero.
    static OdUInt32 blend(OdUInt32 a, OdUInt32 b, double t);
    // The ramp entries between two positions (0 to 1, wrapped or clamped) or two
    // indices run from colourA to colourB.
    void fillByPositions(OdUInt32 colourA, OdUInt32 colourB, double t0, double t1);
    void fillByIndices(OdUInt32 colourA, OdUInt32 colourB, OdUInt32 first, OdUInt32 last);

private:
    // A position brought into 0 ... 1 by the repeat rule (a NaN gives 0).
    double rampPosition(double t) const;
    // A whole index brought into the ramp by the repeat rule (N entries, N > 0).
    OdUInt32 rampIndex(double index) const;

    OdGiColorRamp m_ramp;
};
