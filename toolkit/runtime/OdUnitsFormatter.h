#pragma once

#include "runtime/OdString.h"

// Distances and angles as the texts drawings show. Holds no state: every
// operation is a pure function of its arguments.
//
// Linear modes: 1 exponent form ("1.23E+03"), 2 decimal, 3 feet and decimal
// inches, 4 feet and fractional inches (values in inches), 5 fractional; any
// other mode is decimal. Values too large for a mode's form are written in
// mode 1. Angular modes (angles in radians): 0 and unlisted decimal degrees,
// 1 degrees/minutes/seconds, 2 grads ("g"), 3 radians ("r"), 4 surveyor's
// bearings ("N 45d E").
//
// Precision counts decimals; in the fractional forms it is the power of two
// of the finest fraction (4 means sixteenths). Negative precisions count as 0.
// Zero-suppression bits: kNoZeroFeet, kNoZeroInches, kNoLeadingZero,
// kNoTrailingZeros. Separators are optional wide texts (null for none). The
// inch mark and the seconds mark are '"'.
class OdUnitsFormatter {
public:
    enum ZeroSuppression {
        kNoZeroFeet = 0x01,       // feet forms: a feet part of zero is not written
        kNoZeroInches = 0x02,     // feet forms: after written feet, zero inches are not written
        kNoLeadingZero = 0x04,    // decimal text below 1: no "0" before the point
        kNoTrailingZeros = 0x08,  // decimal text: no trailing zeros, nor a bare point
    };

    // fractionDash 0 writes "1'-5 3/4\"", non-zero "1'5-3/4\"".
    static OdString formatLinear(double value, int mode, int precision, int zeroSuppression, int fractionDash,
        const OdChar* decimalSeparator, const OdChar* thousandsSeparator);
    // noBlanks drops the blanks of surveyor's bearings ("N45d0'E").
    static OdString formatAngle(double angle, int mode, int precision, int zeroSuppression, int noBlanks,
        const OdChar* decimalSeparator);
    // At most 340 places: enough for 16 significant digits of any double.
    static OdString formatDecimal(double value, int precision, int zeroSuppression,
        const OdChar* decimalSeparator, const OdChar* thousandsSeparator);
    // Writes its own sign.
    static OdString formatFeetFractionalInches(bool negative, int feet, int wholeInches, int numerator,
        int denominator, int zeroSuppression, int fractionDash);

    // "45d", "45d30'" or "45d30'15.5\"" by precision (seconds get precision - 4
    // decimals from precision 5 on, at most 340).
    static OdString formatDms(int degrees, int minutes, double seconds, int precision);
    // Rounds to the precision's unit (dmsScale) and splits; degrees do not wrap.
    static void splitDms(double value, int precision, int& degrees, int& minutes, double& seconds);
    // Rounding units per degree: 1, 60 (precision 1-2), 3600 (3-4), then x10 per step.
    static double dmsScale(int precision);
    // value rounded to 1/2^precision as whole + numerator/denominator in lowest
    // terms; a zero numerator keeps denominator 2^precision.
    static void splitFraction(double value, int precision, int& whole, int& numerator, int& denominator);
    // Lowers precision so that the text of value has at most 16 significant digits.
    static void limitPrecision(double value, int& precision);
    // True when value shows as zero at the precision.
    static bool roundsToZero(double value, int precision);
    // 10^n and x^n by repeated multiplication; n <= 0 gives 1.
    static double powerOfTen(int n);
    static double power(int n, double x);
};
