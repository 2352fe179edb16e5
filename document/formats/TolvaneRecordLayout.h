// Where each field of a Tolvane drawing (.kxt) lies: the 316-byte header, a layer record, a shape
// block, a shape record's fixed head and each kind's geometry, and the entries of the tables the
// records name. Offsets count from the start of the part they belong to (the file for the
// header, the record for a record or a table entry); every number is little-endian, a point is
// two s32 (x, y) and a rectangle four (left, top, right, bottom), all 16.16. Fields not listed
// are not read.
//
// A shape record's geometry starts where its head ends (ShapeHeadLayout::kSize) but for the line
// kinds, which have no fill: their points start at the fill word.
#pragma once

#include <cstdint>

namespace tolvane {

inline constexpr uint64_t kPointSize = 8;
// The s16 count that starts a table or a trailer.
inline constexpr uint64_t kCountSize = 2;

// The pen as the header and every shape record store it: a width and two words of bits.
//   word A: bits 8-9 alignment, 10-11 kind, 12-15 the first end's mark;
//   word B: bits 0-3 the last end's mark, 4-7 dash, bit 8 the quarter-point width.
struct PenLayout {
    static constexpr uint64_t kWidth = 0;   // s32, 16.16 points
    static constexpr uint64_t kWordA = 4;   // u16
    static constexpr uint64_t kWordB = 6;   // u16
    static constexpr uint64_t kColour = 8;  // s16, palette number or pattern index + 1
    static constexpr uint64_t kSize = 10;
    static constexpr int kAlignmentShift = 8;            // of word A
    static constexpr int kKindShift = 10;                // of word A
    static constexpr int kFirstMarkShift = 12;           // of word A
    static constexpr int kDashShift = 4;                 // of word B
    static constexpr uint16_t kQuarterWidthBit = 0x100;  // of word B
};
static_assert(PenLayout::kColour + 2 == PenLayout::kSize);

// A fill word: bits 0-1 the kind, the bits above the number + 1.
inline constexpr uint16_t kFillKindBits = 0x0003;
inline constexpr int kFillNumberShift = 2;

struct HeaderLayout {
    static constexpr uint64_t kSignature = 0;        // "QZDC"
    static constexpr uint64_t kSecondSignature = 4;  // "QZKT"
    static constexpr uint64_t kSignatureSize = 4;
    static constexpr uint64_t kPage = 80;           // rectangle
    static constexpr uint64_t kDrawing = 96;        // rectangle
    static constexpr uint64_t kLayerCount = 160;    // s16
    static constexpr uint64_t kFirstLayer = 162;    // s32 offset
    static constexpr uint64_t kColourCount = 166;   // s16
    static constexpr uint64_t kPatternCount = 168;  // s16
    static constexpr uint64_t kDashTable = 174;     // s32 offset
    static constexpr uint64_t kBitmapTable = 178;   // s32 offset
    static constexpr uint64_t kFill = 184;          // u16 fill word
    static constexpr uint64_t kPen = 186;           // PenLayout
    static constexpr uint64_t kRulers = 206;        // s16, non-zero: shown
    // The s16 at 216 holds a flag this program does not keep.
    static constexpr uint64_t kHidePageBreaks = 218;  // s16
    static constexpr uint64_t kHideGridLines = 220;   // s16
    static constexpr uint64_t kSnapToObject = 222;    // s16
    static constexpr uint64_t kPrevZoomShift = 236;   // s16
    static constexpr uint64_t kZoomShift = 238;       // s16
    static constexpr uint64_t kSkippedTable = 288;    // s32 offset
    static constexpr uint64_t kFontTable = 292;       // s32 offset
    static constexpr uint64_t kPalette = 304;         // s32 offset
    static constexpr uint64_t kPatternTable = 308;    // s32 offset
    static constexpr uint64_t kSize = 316;
};
static_assert(HeaderLayout::kSecondSignature == HeaderLayout::kSignature + HeaderLayout::kSignatureSize);
static_assert(HeaderLayout::kDrawing == HeaderLayout::kPage + 4 * 4);
static_assert(HeaderLayout::kPen + PenLayout::kSize <= HeaderLayout::kRulers);
static_assert(HeaderLayout::kPatternTable + 4 <= HeaderLayout::kSize);

struct LayerLayout {
    static constexpr uint64_t kName = 0;         // NUL-terminated
    static constexpr uint64_t kNameChars = 15;   // at most
    static constexpr uint64_t kFlags = 16;       // u16
    static constexpr uint64_t kScale = 18;       // s16, the scale index - 1
    static constexpr uint64_t kGridStep = 20;    // s16
    static constexpr uint64_t kHasShapes = 22;   // s32, non-zero when the layer has a block
    static constexpr uint64_t kBlock = 26;       // s32 file offset of the shape block
    static constexpr uint64_t kFirstShape = 30;  // s32 offset in the block, -1 for none
    static constexpr uint64_t kSize = 38;
    static constexpr uint16_t kActiveBit = 0x01;
    static constexpr uint16_t kShownBit = 0x02;
    static constexpr uint16_t kNotGreyedBit = 0x10;
};
static_assert(LayerLayout::kName + LayerLayout::kNameChars < LayerLayout::kFlags);
static_assert(LayerLayout::kFirstShape + 4 <= LayerLayout::kSize);

// A shape block: its header, the records, then two trailers that are skipped (an s16 count n and
// n 8-byte entries and 6 bytes, then an s16 count m and m 4-byte entries).
struct BlockLayout {
    static constexpr uint64_t kRecordBytes = 0;  // s32, the size of the records that follow
    static constexpr uint64_t kHeadSize = 18;
    static constexpr uint64_t kFirstTrailerEntry = 8;
    static constexpr uint64_t kFirstTrailerTail = 6;
    static constexpr uint64_t kSecondTrailerEntry = 4;
};

struct ShapeHeadLayout {
    static constexpr uint64_t kNext = 0;           // s32 offset in the block, -1 for the last
    static constexpr uint64_t kGroup = 8;          // s32 identifier of the group, -1 for none
    static constexpr uint64_t kOwner = 12;         // s32 identifier of an attached text's owner
    static constexpr uint64_t kExtent = 18;        // rectangle (a bitmap's destination)
    static constexpr uint64_t kAngle = 34;         // s32, 16.16 degrees
    static constexpr uint64_t kPen = 38;           // PenLayout
    static constexpr uint64_t kDimTextPlace = 48;  // s16, bits 0-1: an attached dimension text's place
    static constexpr uint64_t kKindWord = 50;      // u16, the kind in the low byte
    static constexpr uint64_t kDatum = 52;         // point
    static constexpr uint64_t kFill = 60;          // u16 fill word of a filled shape
    static constexpr uint64_t kSize = 62;
    static constexpr uint16_t kKindBits = 0x00FF;
    static constexpr uint16_t kLockedBit = 0x1000;
    static constexpr uint16_t kClosedBit = 0x2000;
};
static_assert(ShapeHeadLayout::kExtent + 4 * 4 == ShapeHeadLayout::kAngle);
static_assert(ShapeHeadLayout::kPen + PenLayout::kSize == ShapeHeadLayout::kDimTextPlace);
static_assert(ShapeHeadLayout::kDatum + kPointSize == ShapeHeadLayout::kFill);
static_assert(ShapeHeadLayout::kFill + 2 == ShapeHeadLayout::kSize);

// -- Geometry of each kind (offsets from the record's start) ----------------------------------

inline constexpr uint64_t kGeometry = ShapeHeadLayout::kSize;

// Circle (0x01): code 0 stores its centre and a point on it at kCentreRadius, codes 1 and 2 two
// or three points at kPoints.
struct CircleLayout {
    static constexpr uint64_t kCode = kGeometry;              // s16
    static constexpr uint64_t kCentreRadius = kGeometry + 6;  // two points
    static constexpr uint64_t kPoints = kGeometry + 14;       // two or three points
};
static_assert(CircleLayout::kCentreRadius + kPointSize == CircleLayout::kPoints);

// Ellipse (0x02).
struct EllipseLayout {
    static constexpr uint64_t kRadii = kGeometry + 2;    // two s32, x first
    static constexpr uint64_t kCentre = kGeometry + 10;  // point
};
static_assert(EllipseLayout::kRadii + 8 == EllipseLayout::kCentre);

// Arcs (0x03 to 0x05): code 0 stores three points at kPoints, code 2 at kThreePoints; code 3
// (elliptical) the three at kPoints and its radii corner as a vector from the first.
struct ArcLayout {
    static constexpr uint64_t kCode = kGeometry;              // s16
    static constexpr uint64_t kRadiiVector = kGeometry + 2;   // two s32
    static constexpr uint64_t kPoints = kGeometry + 10;       // three points
    static constexpr uint64_t kThreePoints = kGeometry + 18;  // three points
};
static_assert(ArcLayout::kRadiiVector + 8 == ArcLayout::kPoints);
static_assert(ArcLayout::kPoints + kPointSize == ArcLayout::kThreePoints);

// Rectangle (0x06).
struct RectangleLayout {
    static constexpr uint64_t kCorners = kGeometry;  // four points
};

// Rounded rectangle (0x07).
struct RndRectangleLayout {
    static constexpr uint64_t kCornerCode = kGeometry;    // s16, 1 to 3
    static constexpr uint64_t kOval = kGeometry + 2;      // two s32: the corner oval's width and height
    static constexpr uint64_t kCorners = kGeometry + 10;  // four points
};
static_assert(RndRectangleLayout::kOval + 8 == RndRectangleLayout::kCorners);

// Text (0x08): the style-run slots, then the skipped entries, then the characters (a byte each).
struct TextLayout {
    static constexpr uint64_t kFramed = kGeometry + 4;        // s16, non-zero: framed
    static constexpr uint64_t kLineSpacing = kGeometry + 10;  // s16, 1 one and a half, 2 double
    static constexpr uint64_t kAlignment = kGeometry + 12;    // s16, 1 centre, 2 right
    static constexpr uint64_t kCorners = kGeometry + 14;      // four points
    static constexpr uint64_t kRunsUsed = kGeometry + 60;     // s16
    static constexpr uint64_t kRunSlots = kGeometry + 62;     // s16
    static constexpr uint64_t kEntries = kGeometry + 66;      // s16
    static constexpr uint64_t kCharacters = kGeometry + 68;   // s16
    static constexpr uint64_t kRuns = kGeometry + 72;
    static constexpr uint64_t kEntrySize = 10;
};
static_assert(TextLayout::kCorners + 4 * kPointSize <= TextLayout::kRunsUsed);
static_assert(TextLayout::kCharacters + 2 <= TextLayout::kRuns);

struct TextRunLayout {
    static constexpr uint64_t kFirst = 0;    // s16, the index of its first character
    static constexpr uint64_t kFont = 4;     // s16, font table index
    static constexpr uint64_t kPoints = 6;   // s16, 0 for the default height
    static constexpr uint64_t kStyle = 8;    // s16 style bits
    static constexpr uint64_t kColour = 10;  // s16, palette number
    static constexpr uint64_t kSize = 12;
    static constexpr int16_t kBold = 0x02;
    static constexpr int16_t kItalic = 0x04;
    static constexpr int16_t kUnderline = 0x08;
    static constexpr int16_t kStrikeOut = 0x10;
};
static_assert(TextRunLayout::kColour + 2 == TextRunLayout::kSize);

// Bitmap (0x09): its destination is the head's extent.
struct BitmapLayout {
    static constexpr uint64_t kIndex = kGeometry;       // s16 into the bitmap table
    static constexpr uint64_t kSource = kGeometry + 2;  // four s16: left, top, right, bottom
};

// Attached text (0x21).
struct AttachedTextLayout {
    static constexpr uint64_t kFlags = kGeometry;        // u8
    static constexpr uint64_t kFont = kGeometry + 2;     // s16, font table index
    static constexpr uint64_t kPoints = kGeometry + 4;   // s16, 0 for the default height
    static constexpr uint64_t kAnchor = kGeometry + 38;  // point
    static constexpr uint64_t kValue = kGeometry + 54;   // NUL-terminated
    static constexpr uint8_t kKindBit = 0x01;            // the text's kind
    static constexpr uint8_t kDimensionBit = 0x02;       // a dimension line's text
};
static_assert(AttachedTextLayout::kAnchor + kPointSize <= AttachedTextLayout::kValue);

// Polygons (0x43 to 0x46), Bezier (0x47) and cubic (0x48) curves: a count, then points. A
// smoothed polygon's count is of its control points; its vertices follow them.
struct PointListLayout {
    static constexpr uint64_t kCount = kGeometry;       // s16
    static constexpr uint64_t kPoints = kGeometry + 2;  // points
};

// Line (0x81) and dimension line (0xA2).
struct LineLayout {
    static constexpr uint64_t kPoints = ShapeHeadLayout::kFill;  // two points
};

// -- Tables -------------------------------------------------------------------------------------

// Bitmap table: an s16 count, then the entries.
struct BitmapEntryLayout {
    static constexpr uint64_t kFirst = kCountSize;  // where the entries start in the table
    static constexpr uint64_t kByteSize = 2;        // s32
    static constexpr uint64_t kUsable = 6;          // s16, 0: no usable bitmap
    static constexpr uint64_t kOffset = 8;          // s32 file offset of a packed DIB
    static constexpr uint64_t kSize = 12;
};
static_assert(BitmapEntryLayout::kOffset + 4 == BitmapEntryLayout::kSize);

// Font table: an s16 count at its start, the entries after its head.
struct FontEntryLayout {
    static constexpr uint64_t kFirst = 14;      // where the entries start in the table
    static constexpr uint64_t kFace = 13;       // NUL-terminated
    static constexpr uint64_t kFaceChars = 31;  // at most
    static constexpr uint64_t kSize = 45;
};
static_assert(FontEntryLayout::kFace + FontEntryLayout::kFaceChars + 1 == FontEntryLayout::kSize);

// The dashes: copied into the start of the drawing's dash table.
inline constexpr uint64_t kDashesSize = 64;
// The table at the header's kSkippedTable: an s16 count and records of this size, read past.
inline constexpr uint64_t kSkippedRecordSize = 40;
// Palette entries: blue, green, red.
inline constexpr uint64_t kPaletteEntrySize = 3;

// Pattern table: each entry an s16 kind, then for kind 0 eight s16 rows (bottom row first, the
// pixels in the low byte), for any other an s16 colour count, 64 pixel indexes and the colours
// (red, green, blue).
struct PatternLayout {
    static constexpr uint64_t kKindSize = 2;
    static constexpr uint64_t kRowsSize = 16;
    static constexpr uint64_t kRowSize = 2;
    static constexpr uint64_t kIndexes = 2;  // after the colour count
    static constexpr uint64_t kIndexCount = 64;
    static constexpr uint64_t kColours = kIndexes + kIndexCount;
    static constexpr uint64_t kColourSize = 3;
};
static_assert(PatternLayout::kRowsSize == 8 * PatternLayout::kRowSize);

}  // namespace tolvane
