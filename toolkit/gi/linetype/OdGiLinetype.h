#pragma once
// OdGiLinetype: a linetype pattern as the dash appliers take it, and
// OdGiLinetypeDash, one element of it. Lengths are unscaled drawing units; a
// positive length is a drawn dash, a negative one a gap of its absolute length,
// 0 a dot. Copies of a linetype share the dash array (copy-on-write).
//
// defaultDotPattern is the graphics module's one-dot pattern, shared by every
// applier that normalises an empty pattern; the module's start-up creates it and
// its shut-down releases it (null outside that span).

#include "runtime/OdArray.h"
#include "runtime/OdString.h"
#include "ge/OdGeVector2d.h"

class OdDbStub;

// A pattern that would need more repetitions than this is drawn solid.
constexpr double kOdGiMaxPatternRepetitions = 10000.0;

class OdGiLinetypeDash {
public:
    // Bits of flags.
    enum Flags : OdUInt16 {
        kRotationAbsolute = 0x1,   // rotation measured from the x axis, not the curve
        kEmbeddedText = 0x2,       // the element carries textString
        kEmbeddedShape = 0x4,      // the element carries shapeNumber
        kKeepUpright = 0x8,        // the element is turned so that it reads left to right
    };

    bool isEmbedded() const { return (flags & (kEmbeddedText | kEmbeddedShape)) != 0; }

    double length = 0.0;
    double shapeScale = 0.0;
    double shapeRotation = 0.0;
    OdUInt16 flags = 0;
    OdUInt16 shapeNumber = 0;
    OdGeVector2d shapeOffset{0.0, 0.0};
    OdString textString;
    OdDbStub* styleId = nullptr;
};

typedef OdArray<OdGiLinetypeDash> OdGiLinetypeDashArray;

class OdGiLinetype {
public:
    // Bits of flags.
    static constexpr OdUInt32 kByBlock = 0x1;              // the database's ByBlock linetype
    static constexpr OdUInt32 kByLayer = 0x2;              // the database's ByLayer linetype
    static constexpr OdUInt32 kPatternLengthValid = 0x4;   // patternLengthValue holds the pattern length

    // The declared length of one repetition; while it is not valid, the sum of
    // the absolute dash lengths, which is then stored and marked valid.
    double patternLength();
    // An empty pattern of declared length 0.
    void clear();

    OdUInt32 flags = kPatternLengthValid;
    double patternLengthValue = 0.0;
    OdGiLinetypeDashArray dashes;
};

// Gives an array's buffer back to the empty state (shared arrays keep theirs).
void releaseDashArray(OdGiLinetypeDashArray& dashes);

// The module-wide one-dot pattern; null before creation and after release.
extern OdGiLinetypeDashArray* defaultDotPattern;
// Creates it when missing; releases it and clears the global.
void odgiCreateDefaultDotPattern();
void odgiReleaseDefaultDotPattern();
