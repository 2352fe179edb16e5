#pragma once
// The description of a compound linetype as its drawable writes it and the
// compound linetyper keeps it: DgStroke (one element of a component's pattern),
// DgComponent (a pattern laid along the curve, perhaps offset sideways),
// DgLinetypeRecord (the components of one linetype with its recorded symbols) and
// DgLinetypeModifiers (an entity's own changes to the pattern: scales, widths, fit
// and segment modes). DgModifierState is what the node decodes from the
// modifiers of the entity being drawn.
//
// Lengths, widths and offsets are unscaled drawing units. Copies of a record share
// its component array (copy-on-write) and rebuild its symbol map, each drawable
// gaining a reference; a copy that fails leaves nothing half built.

#include "runtime/OdArray.h"
#include "runtime/OdGiDrawable.h"
#include "runtime/OdStdAllocator.h"

#include <map>

class OdDbStub;
class OdGeCurve3d;
class OdGiLineStyleModifiersData;
class OdGiSubEntityTraits;

struct DgStroke {
    enum Flags : OdUInt32 {
        kDash = 0x1,          // drawn; clear: a gap
        kStraight = 0x2,      // measured along the chord and drawn as one straight segment
        kStretchable = 0x4,   // scaled by the modifiers and the component's stretch
        kWidens = 0x20,       // a wide stroke may grow towards its end
        kNarrows = 0x40,      // a wide stroke may shrink towards its end
        kCountsAsDash = 0x80, // takes the modifiers' dash scale as a dash does
    };
    enum SymbolFlags : OdUInt32 {
        kSymbolAtStart = 0x1,
        kSymbolAtEnd = 0x2,
        kSymbolAtVertices = 0x4,
        kSymbolUpright = 0x8,
        kSymbolFixedDirection = 0x10,
        kSymbolKeepsSize = 0x20,
        kSymbolUnclipped = 0x40,
        kSymbolColors = 0x200,
        kSymbolLineWeights = 0x400,
    };
    // Where the stroke's symbol sits on the stroke.
    enum Anchor : OdUInt32 { kAnchorNone = 0, kAnchorStart = 1, kAnchorEnd = 2, kAnchorMiddle = 3 };

    OdUInt32 flags = 0;
    double length = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
    // 0 no width, 1 left of the curve, 2 right, 3 both sides.
    OdInt32 widthMode = 0;
    // 0 flat, 1 open sides, 2 square, 3/4/5 round of 16/8/10 points, 30 round by deviation.
    OdInt32 capMode = 0;
    OdUInt32 symbolFlags = 0;
    OdDbStub* symbolId = nullptr;
    OdUInt32 symbolAnchor = kAnchorNone;
    double symbolOffset[2] = {0.0, 0.0};
    double symbolRotation = 0.0;
    double symbolScale = 1.0;
};

struct DgComponent {
    enum Flags : OdUInt32 {
        kCentred = 0x1,
        kFitRepetitions = 0x2,
        kPerSegment = 0x4,
        kEqualEnds = 0x8,
        kViewScaled = 0x10,
        kViewRange = 0x20,
    };

    OdUInt32 flags = 0;
    double length = 0.0;
    double phase = 0.0;
    OdInt32 repetitions = 0;
    double offset = 0.0;
    OdArray<DgStroke> strokes;
};

class DgLinetypeRecord {
public:
    enum Flags : OdUInt32 {
        kNoComponents = 0x1,
        kManyComponents = 0x4,
        kNamesSymbols = 0x8,
    };
    // On the toolkit's heap, so that a failing copy shows as std::bad_alloc.
    typedef std::map<OdDbStub*, OdGiDrawablePtr, std::less<OdDbStub*>,
                     OdStdAllocator<std::pair<OdDbStub* const, OdGiDrawablePtr>>>
        SymbolMap;

    DgLinetypeRecord() = default;
    DgLinetypeRecord(const DgLinetypeRecord&) = default;
    // Builds the copy aside and swaps it in.
    DgLinetypeRecord& operator=(const DgLinetypeRecord& other);
    DgLinetypeRecord(DgLinetypeRecord&&) noexcept = default;
    DgLinetypeRecord& operator=(DgLinetypeRecord&&) noexcept = default;

    // Back to a default record, releasing the symbols.
    void reset();

    OdUInt32 flags = kNoComponents;
    OdArray<DgComponent> components;
    double patternLength = 0.0;
    SymbolMap symbols;
    double scaleRatio = 1.0;
    OdUInt32 cachedFlags = 0;
};

// Values of the traits' line-style modifiers block, by name.
struct DgLinetypeModifiers {
    enum Flags : OdUInt32 {
        kDashScale = 0x1,
        kGapScale = 0x2,
        kWidthMask = 0xc,
        kConstantWidth = 0x4,
        kTaperedWidth = 0xc,
        kFitMask = 0x70,
        kAbsoluteWidths = 0x80,
        kSegmentMask = 0x300,
    };

    DgLinetypeModifiers() = default;
    explicit DgLinetypeModifiers(const OdGiLineStyleModifiersData& data);

    OdUInt32 flags = 0;
    double dashScale = 1.0;
    double gapScale = 1.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
    double shift = 0.0;
};

// The modifiers of the entity being drawn, decoded; what the node and its applier share.
struct DgModifierState {
    enum : OdUInt16 { kLoaded = 0x1, kActive = 0x2 };

    // Takes the traits' modifiers when they have a non-zero flag word; otherwise
    // forgets the last ones (only when some were loaded).
    void refresh(const OdGiSubEntityTraits* pTraits);
    void reset();
    bool active() const { return (modifierState & kActive) != 0; }

    OdUInt16 modifierState = 0;
    DgLinetypeModifiers modifiers;
    // 1 constant, 2 tapered, 0 the strokes' own.
    OdInt32 widthMode = 0;
    OdInt32 fitKindOverride = 0;
    OdInt32 segmentMode = 0;
    // The length of the curve being dashed, for tapered widths, and that curve
    // (null once its component is done).
    double curveLength = 0.0;
    const OdGeCurve3d* pLengthCurve = nullptr;
};
