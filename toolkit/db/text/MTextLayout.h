#pragma once
// The MText layout's records and steps. An MText's contents are parsed into a list of
// TextProps fragments, measured, grouped into words (MTextWord) and paragraphs
// (MTextParagraph) whose words are broken into lines (MTextLine); lines get their advances,
// the block is placed by its attachment point, and every line's words become positioned
// TextFragment records in the fragment cache.
//
// Coordinates are those of the layout plane: x to the right along the text, y up, the
// block's top at the location's y and lines going down from it. All records are plain
// values; arrays share their buffers until changed. Words and lines hold pointers to
// fragments that the fragment list owns (an OdList never moves its elements), so the list
// must outlive them.
//
// Zero tests use kOdGeDefaultTol on both sides.

#include "db/core/OdCmColor.h"
#include "db/text/ParagraphProps.h"
#include "db/text/TextPropsStack.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeTol.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

#include <cstddef>

class OdGeMatrix3d;
class OdGiContext;
class OdDbHostAppServices;

// The text engine's zero test.
inline bool isTextZero(double v)
{
    return !(v > kOdGeDefaultTol) && !(v < -kOdGeDefaultTol);
}

typedef OdArray<TextFragment> TextFragmentArray;
typedef OdArray<double, OdMemoryAllocator<double>> MTextDoubleArray;

// An MText's layout inputs and measured results; copied whole by value.
struct MTextLayoutData {
    double m_definedWidth = 0.0;   // wrapping only when positive
    double m_definedHeight = 0.0;  // the background box and dynamic columns
    double m_textHeight = 0.2;
    double m_lineSpacingFactor = 1.0;
    double m_actualHeight = 0.0;  // result
    double m_actualWidth = 0.0;   // result
    double m_firstLineTop = 0.0;  // result: the highest fragment top of the first line
    double m_lastLineDepth = 0.0; // result: |lowest fragment bottom| of the last line
    OdGePoint3d m_location;
    OdGeVector3d m_xDirection = OdGeVector3d::kXAxis;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    OdString m_contents;
    // When set, the x direction and normal are the images of the X and Z axes under it.
    const OdGeMatrix3d* m_pTransform = nullptr;
    OdInt32 m_columnCount = 1;       // result
    OdInt16 m_lineSpacingStyle = 1;  // 1 at least, 2 exactly
    OdUInt8 m_attachment = 1;        // 1-9: top, middle, bottom rows of left, centre, right
    OdUInt8 m_drawingDirection = 1;  // 1, 2 horizontal; 0, 3, 4 vertical; 5+ as the style says
    OdUInt8 m_contentsFromField = 0;
    OdUInt8 m_laidOutVertically = 0;  // result
    OdUInt8 m_splitLongWords = 0;     // cut a word wider than the line into pieces
};

struct MTextColumnSettings {
    double m_gutter = 0.0;
    double m_columnWidth = 0.0;
    double m_lastColumnHeight = 0.0;    // result
    MTextDoubleArray m_manualHeights;   // dynamic columns without auto height
    MTextDoubleArray m_columnWidths;    // result: the widest line of each column
    MTextDoubleArray m_columnHeights;   // result: each column's running height
    OdInt32 m_columnCount = 0;          // static columns
    OdUInt32 m_columnType = 0;          // 0 none, 1 static, 2 dynamic
    OdUInt8 m_autoHeight = 0;
};

struct MTextBackground {
    double m_borderScale = 0.0;  // the box reaches (factor - 1) x text height beyond the text
    OdCmColor m_fillColor;
    OdUInt8 m_flags = 0;         // 0x01 fill, 0x02 the drawing background's colour, 0x10 frame
};

// One column of vertically laid-out text; the values the layout does not use stay 0.
struct VerticalColumn {
    double m_width = 0.0;
    double m_length = 0.0;  // the running length without the last character's trailing gap
    double m_unused[5] = {};
    double m_largestInkHeight = 0.0;
    double m_unused2[3] = {};
};

typedef OdArray<TextProps*, OdMemoryAllocator<TextProps*>> TextPropsPtrArray;

struct MTextWord {
    double m_advance = 0.0;
    double m_width = 0.0;  // advance less the blank of the last fragment that is not a tab
    double m_leadingBearing = 0.0;
    double m_wordHeight = 0.0;
    double m_leftOverhang = 0.0;
    OdInt32 m_alignment = 0;  // the first fragment's "\A" value
    TextPropsPtrArray m_fragments;
    OdUInt8 m_flag = 1;

    bool isEmpty() const { return m_fragments.isEmpty(); }
    TextProps& first() const { return *m_fragments.first(); }
    TextProps& last() const { return *m_fragments.last(); }
    bool startsWithTab() const { return !isEmpty() && first().m_tab; }
    bool isLineBreak() const { return !isEmpty() && last().m_lineBreak; }
    double blank() const { return m_advance - m_width; }

    // Appends the fragment, or its text to the last fragment's when the two can merge.
    void addFragment(TextProps* pFragment, OdGiContext& context);
    void computeMetrics(bool withBearing);
    // Where the word starts so that its alignment point lands on a tab at tabPosition.
    double tabStartX(double pen, double tabPosition, double width, OdInt32 kind, OdGiContext& context) const;
    // The distance from the word's start to the character, or the whole advance without it.
    double advanceToChar(OdChar c, OdGiContext& context) const;
    // The character count (and the blanks) that justification spreads over.
    OdInt32 countChars(OdInt32& blanks, bool trim) const;
    // The word as one cached fragment (two for a stacked fraction) at position.
    void appendToCache(const OdGePoint3d& position, TextFragmentArray& cache, bool paragraphStart, bool trim,
        OdGiContext& context) const;
    // Justified (kind 4) or distributed (kind 5) placement from pen with gap g.
    void appendJustified(OdGePoint3d& pen, TextFragmentArray& cache, bool paragraphStart, double gap, OdUInt32 kind,
        OdGiContext& context) const;
};
typedef OdArray<MTextWord> MTextWordArray;

struct MTextLine {
    double m_advance = 0.0;        // from the previous baseline (or the block top) to this one
    double m_width = 0.0;          // the sum of the advances
    double m_lowestBottom = 0.0;
    double m_highestTop = 0.0;
    double m_leadingBearing = 0.0;
    double m_inkEnd = 0.0;
    double m_highestTopTextHeight = 0.0;
    double m_largestTextHeight = 0.0;
    double m_largestStackedHeight = 0.0;
    double m_lastVisibleTextHeight = 0.0;
    double m_referenceHeight = 0.0;
    MTextWordArray m_words;
    OdInt16 m_spacingStyle = 0;
    double m_startOffset = 0.0;  // from the paragraph origin, never below 0
    double m_trailingBlank = 0.0;
    OdUInt8 m_columnBreak = 0;
    double m_inkWidth = 0.0;
    double m_depth = 0.0;        // kept below the baseline
    OdUInt8 m_lastLineOfParagraph = 0;
    OdInt32 m_paragraphSpacingStyle = 0;

    void addWord(const MTextWord& word);
    void addFragmentMetrics(const TextProps& fragment);
    // The leading bearing, width and ink width from the words held.
    void remeasure();
    void computeSpacing(bool firstLine, const MTextLayoutData& data, const MTextLine* pPrevious,
        const ParagraphProps& paragraph, bool remeasureFirst);
    void computeDefaultSpacing(bool firstLine, const MTextLayoutData& data, const MTextLine* pPrevious,
        bool remeasureFirst);
    OdInt32 countChars(OdInt32& blanks) const;
    double alignmentHeight(OdInt16 spacingStyle) const;
    // Places the line's words below pen.y into the cache; pen.y moves to its baseline.
    void place(OdGePoint3d& pen, bool centre, bool right, bool firstLine, const ParagraphProps& paragraph,
        TextFragmentArray& cache, double width, OdGiContext& context) const;
};
typedef OdArray<MTextLine> MTextLineArray;

struct MTextParagraph {
    ParagraphProps m_props;
    MTextLineArray m_lines;

    // Moves x for the paragraph's own alignment and indents and updates the attachment's
    // centre and right flags.
    void alignColumnLine(double& x, bool& centre, bool& right, double width) const;
    void place(OdGePoint3d& pen, bool centre, bool right, double width, TextFragmentArray& cache,
        OdGiContext& context) const;
};
typedef OdArray<MTextParagraph> MTextParagraphArray;

struct MTextTabPosition {
    double m_position = 0.0;
    OdInt32 m_kind = 0;
    bool m_explicit = false;
};

// The tab a word lands on from pen, given where the ink before it ends.
MTextTabPosition mtextTabPosition(const ParagraphProps& paragraph, double pen, double inkEnd);

// What one horizontal layout works with.
struct MTextLayoutWork {
    OdGiContext& m_context;
    TextPropsList& m_fragments;
    const MTextLayoutData& m_data;
    OdDbHostAppServices* m_pServices = nullptr;  // substitute fonts; none without
};

// Breaks a paragraph's words into lines (the words' tab fragments are resolved on the way).
void fillParagraphLines(MTextParagraph& paragraph, MTextWordArray& words, MTextLayoutWork& work);
// Cuts a word wider than availableWidth into pieces, closing a line after each but the last,
// which is left in line (still open).
void splitLongWord(const MTextWord& word, MTextLineArray& lines, MTextLine& line, double availableWidth,
    MTextLayoutWork& work);
// Replaces the fragment by pieces in substitute fonts for the characters its font lacks;
// false (nothing done) when no piece was made.
bool splitByFontFallback(TextProps& fragment, MTextWord& word, MTextLayoutWork& work);
// Groups the fragments into words and paragraphs and fills every paragraph's lines.
MTextParagraphArray buildMTextParagraphs(const ParagraphPropsArray& paragraphs, MTextLayoutWork& work);

// The horizontal layout without columns: results go to data (sizes, column count 1) and to
// the cache. The cache is filled only when the whole layout succeeds; more fragments than an
// array can index fail with OdError 9.
void layoutHorizontalMText(OdGiContext& context, MTextLayoutData& data, const OdGiTextStyleData& style,
    std::size_t fragmentLimit, TextFragmentArray& cache, OdDbHostAppServices* pServices = nullptr);
// The column layout (column type 1 static, 2 dynamic): results go to data (sizes, and in
// the column count the index of the last column) and to the settings' result arrays.
// A manual-heights array shorter than the column count throws OdError_InvalidIndex
// before anything is laid out.
void layoutMTextColumns(OdGiContext& context, MTextLayoutData& data, MTextColumnSettings& columns,
    const OdGiTextStyleData& style, std::size_t fragmentLimit, TextFragmentArray& cache,
    OdDbHostAppServices* pServices = nullptr);
// The vertical layout: characters run down columns that follow each other to the right; a
// column ends at a break or, when the defined width is more than a tenth of the text
// height, where the next character would pass it. Results go to data (actual width and
// height, column count 1) and to the cache; text without characters leaves both as they were.
void layoutVerticalMText(OdGiContext& context, MTextLayoutData& data, const OdGiTextStyleData& style,
    std::size_t fragmentLimit, TextFragmentArray& cache);
// The contents parsed into fragments and paragraph records, as the layouts need them;
// wideBreaking splits text at ideographic characters.
void parseMTextContents(OdGiContext& context, const MTextLayoutData& data, const OdGiTextStyleData& style,
    TextPropsList& fragments, ParagraphPropsArray& paragraphs, bool wideBreaking = true);
// The axes text is drawn along: the images of X and Z under the data's transform when it
// has one, else its x direction and normal; y = normal x x (unit length). Null data: the
// world axes.
void computeLayoutAxes(const MTextLayoutData* pData, OdGeVector3d& xAxis, OdGeVector3d& yAxis, OdGeVector3d& normal);
// The plane matrix (location, x direction, normal) that takes layout coordinates into the
// world; false (plane untouched) when it is the identity or the axes are degenerate.
bool mtextPlaneMatrix(const MTextLayoutData& data, OdGeMatrix3d& plane);
// The plane matrix (location, x direction, normal) applied to every cached fragment.
void transformMTextCache(const MTextLayoutData& data, TextFragmentArray& cache);
