// DimFormat: the choices of one dimension: its type (0 linear, 1 radial, 2 angular), text
// placement, witness lines, arrows, leader, radius symbol, tolerances (in the standard's length
// unit, degrees for angular dimensions), a label that replaces the measured value, and round-off
// to the n-th snap-grid step of the document (0 none). Flags hold 0 or 1.
//
// Archive form (little-endian): int16 dimType; bytes textCentered, textFramed, arrowsInside,
// useLabel, witnessLines (written 1 for any non-zero flag; read as 1 only from a byte of exactly
// 1); int16 textDisplay, leader, radiusSymbol, toleranceMode; float64 tolerance1, tolerance2;
// labelText as an archive string; int16 roundOff.
#pragma once

#include <afx.h>

#include <cstdint>

// Where a dimension's value text stands: level, or turned along the dimension line and centred
// on it, above it or below it.
enum DimTextDisplay : int16_t { kTextHorizontal = 0, kTextAlongLine = 1, kTextAbove = 2, kTextBelow = 3 };
// Which way the leader of a level text runs from the dimension line's end.
enum DimLeader : int16_t { kLeaderNone = 0, kLeaderLeft = 1, kLeaderRight = 2 };

class DimFormat {
public:
    // Change-mask bits of Compare.
    enum : uint16_t {
        kRoundOffChanged = 0x0001,
        kWitnessLinesChanged = 0x0002,
        kArrowsInsideChanged = 0x0004,
        kTextCenteredChanged = 0x0008,
        kTextFramedChanged = 0x000C,
        kTextDisplayChanged = 0x0010,
        kLeaderChanged = 0x0020,
        kRadiusSymbolChanged = 0x0040,
        kToleranceModeChanged = 0x0080,
        kTolerance2Changed = 0x0100,
        kLabelTextChanged = 0x0200,
        kUseLabelChanged = 0x0400,
        kTolerance1Changed = 0x0C80,
        kStandardChanged = 0x8000,  // added by the format dialog for a selected dimension
    };

    void Init();
    // The defaults of a dimension type for a standard's unit kind.
    void InitForType(int16_t type, int16_t unitKind);
    // Every field, the type included.
    void Copy(const DimFormat& from);
    // Every field but the type, unless apply is 0.
    void CopyFrom(const DimFormat& from, uint16_t apply);
    // The ORed change bits of the fields that differ (the type is not compared); 0 when equal.
    uint16_t Compare(const DimFormat& other) const;

    int16_t dimType = 0;
    uint8_t textCentered = 0;
    uint8_t textFramed = 0;
    uint8_t arrowsInside = 1;
    uint8_t useLabel = 0;
    uint8_t witnessLines = 1;
    int16_t textDisplay = kTextHorizontal;  // a DimTextDisplay
    int16_t leader = kLeaderNone;           // a DimLeader
    int16_t radiusSymbol = 1; // 0 none, 1 leading, 2 trailing
    int16_t toleranceMode = 0;  // 0 none, 1 one, 2 two, 3 limits
    double tolerance1 = 0.5;
    double tolerance2 = 0.5;
    CString labelText;
    int16_t roundOff = 0;
};

void WriteDimFormat(CArchive& ar, const DimFormat& format);
// A short stream raises the archive's end-of-file exception with the fields read so far changed.
void ReadDimFormat(CArchive& ar, DimFormat& format);
