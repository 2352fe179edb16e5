// CDimUnit: the unit formatter of a document. It turns 16.16 drawing lengths (at a scale ratio),
// lengths in drawing units, areas and 16.16 angles into the texts that dimensions, rulers,
// coordinate fields and reports show, and reads lengths and angles that the user types.
//
// Units codes (SetUnits): 0 millimetres, 1 centimetres, 2 decimetres, 3 metres, 0x403 fractional
// inches, 0x404 feet and fractional inches, 0x4000 decimal inches, 0x4001 feet and decimal inches,
// 0x4002 decimal feet. A value in units is in the unit of the kind, inches for the fractional
// kinds; a length in drawing units is value x fractionDenominator x unitFactor.
//
// Texts are 8-bit in the program's code page, the system's: the degree sign, the superscript two
// and the typographic quote marks are those of shapes/TextMarks.h in that code page (0xB0, 0xB2,
// 0x92 and 0x94 in code page 1252); the bytes 0xD0 and 0xD1 read as minus signs.
#pragma once

#include "shapes/FixedGeometry.h"

#include <afx.h>

#include <cstdint>

class CDimUnit {
public:
    enum Kind : int32_t {
        kMetres = 2,
        kDecimetres = 3,
        kCentimetres = 4,
        kMillimetres = 5,
        kDecimalFeet = 6,
        kDecimalInches = 7,
        kFeetFractionalInches = 8,
        kFeetDecimalInches = 9,
        kFractionalInches = 10,
    };

    CDimUnit() = default;

    // Stores the flag, precision and angle settings, then by the code the kind, factor and
    // fraction denominator. Returns 64 for the fraction codes, 1 for the other known codes, and
    // the code itself for an unknown one (which leaves kind, factor and denominator as they were).
    int32_t SetUnits(int16_t code, uint8_t hideMetric, int16_t precision, int32_t resolution, int16_t angleFormat,
                     int16_t anglePrecision);
    // SetUnits with a new code and resolution and the current other settings.
    int32_t ChangeUnits(int16_t code, int32_t resolution);

    long double LengthToUnits(const ScaleRatio& ratio, int32_t length) const;
    // Rounded: + 0.5, truncated toward zero.
    int32_t* UnitsToLength(int32_t* out, const ScaleRatio& ratio, double value) const;

    void FormatUnits(CString& out, double value, uint8_t noUnits) const;
    void FormatLength(CString& out, double length, uint8_t noUnits) const;
    void FormatArea(CString& out, double area) const;
    void FormatAngle(CString& out, int32_t angle, uint8_t wholeDegrees) const;
    void FormatDMS(CString& out, int32_t angle) const;

    // False for a text it cannot read; the output is then not to be used (an empty text leaves
    // it unchanged).
    bool ParseLength(LPCSTR text, double& out) const;
    // False for a text it cannot read; a refused mark leaves the output unchanged.
    bool ParseAngle(LPCSTR text, int32_t& out) const;
    // The one reading of a typed angle, that of ParseAngle, in degrees as typed: not folded into
    // a turn nor rounded to 16.16 ("45 30" and "45°30'" are 45.5, "-400" is -400). False, leaving
    // the output, for text not read to its end.
    static bool ReadDegrees(LPCSTR text, double& out);

    int32_t kind = 0;
    int32_t scaleIndex = 0;
    uint8_t hideMetricUnits = 0;
    double unitFactor = 1.0;
    int16_t fractionDenominator = 1;
    int16_t precision = 0;
    int16_t angleFormat = 0;
    int16_t anglePrecision = 0;
};
