// DimStandard: the sizes of a dimensioning standard, all lengths in one unit (unitKind 0 inches,
// any other value millimetres), the tolerance text scales in percent.
//
// Archive form (little-endian, 74 bytes): int16 unitKind; float64 witnessExtension, witnessGap,
// textGap, leaderLength, outsideLineLength; int32 toleranceTextScale, toleranceSpaceScale;
// float64 centerMarkLength, centerMarkGap, centerMarkExtension. Nothing is validated on reading
// (bounds are the dialogs'); a short stream raises the archive's end-of-file exception with the
// fields read so far changed.
#pragma once

#include <afx.h>

#include <cstdint>

struct DimStandard {
    int16_t unitKind = 0;
    double witnessExtension = 0.0;
    double witnessGap = 0.0;
    double textGap = 0.0;
    double leaderLength = 0.0;
    double outsideLineLength = 0.0;
    int32_t toleranceTextScale = 0;
    int32_t toleranceSpaceScale = 0;
    double centerMarkLength = 0.0;
    double centerMarkGap = 0.0;
    double centerMarkExtension = 0.0;

    // The defaults of the kind: inches for 0, millimetres for any other kind.
    void Init(int16_t kind);
    void Copy(const DimStandard& from);
    // True when any field differs (doubles compared exactly).
    bool Differs(const DimStandard& other) const;
    // Converts every length to the new kind's unit (x 25.4 or x 1/25.4); the percentages stay.
    void ConvertUnits(int16_t kind);
};

void WriteDimStandard(CArchive& ar, const DimStandard& standard);
void ReadDimStandard(CArchive& ar, DimStandard& standard);
