#pragma once
// The dash pattern of a linetype: a list of dashes, each a signed length (a gap
// when negative, a dot when 0) that may carry a shape or a text drawn at its
// place, and the cached length of one repetition of the pattern.

#include "db/core/OdDbObjectId.h"
#include "ge/OdGeVector2d.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

struct OdLinetypeDash {
    enum Flags : OdUInt16 {
        kOrientation = 0x01,  // the shape or text keeps its own rotation
        kText = 0x02,         // the dash carries a text
        kShape = 0x04         // the dash carries a shape
    };

    // A fresh dash: every number 0, no text, no style.
    double length = 0.0;
    double shapeScale = 0.0;     // scaled with the linetype scale when drawn, like the offset
    double shapeRotation = 0.0;  // not scaled
    OdUInt16 dashFlags = 0;
    OdUInt16 shapeNumber = 0;    // within the style's shape file
    OdGeVector2d shapeOffset;
    OdString text;
    OdDbObjectId shapeStyle;
};

struct OdLinetypePattern {
    enum Flags : OdUInt32 {
        kLengthValid = 0x04  // patternLength holds the sum of the dashes
    };

    OdUInt32 flags = 0;
    double patternLength = 0.0;
    OdArray<OdLinetypeDash> dashes;  // in drawing order
};

// The pattern's length: the cached one when valid, else the sum of the absolute
// dash lengths, which is then cached.
double linetypePatternLength(OdLinetypePattern& pattern);

// Makes the dash at index a fresh dash of the length; the cached length becomes
// invalid. An index outside the dashes throws OdError_InvalidIndex.
void linetypeSetDashLengthAt(OdLinetypePattern& pattern, OdInt32 index, double length);
