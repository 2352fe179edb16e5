#pragma once
// The text engine's fragment records. TextFragment is a drawable piece of MText: a full text
// style, the text, position, colour, decoration lines and break markers. TextProps is a
// TextFragment with the layout data of the same piece: the measured extents, a stacked
// fraction's two texts, layout flags, and the spans of text and source it stands for.
//
// Both are plain values: copies share the strings' and arrays' buffers by reference count
// and copy the pointer fields as they are. A fragment's text start points into the MText
// contents or into its own text buffer; m_contents holds a reference to the contents'
// buffer, so the text start stays valid for as long as the fragment lives, whatever the
// caller does with its own string.

#include "ge/OdGePoint3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdCmEntityColor.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdString.h"

typedef OdArray<OdGePoint3d, OdMemoryAllocator<OdGePoint3d>> OdGePoint3dArray;

class TextFragment {
public:
    OdGiTextStyleData m_style;
    OdGePoint3d m_position;
    // The fragment's own text: in a cached fragment the text itself; in a TextProps only a
    // rewritten (percent codes) or assembled (stacked fraction) text.
    OdString m_text;
    OdCmEntityColor m_color;
    double m_width = 0.0;
    double m_height = 0.0;
    double m_endOffset = 0.0;
    bool m_upperPart = false;  // numerator of a stacked fraction
    bool m_lowerPart = false;  // denominator of a stacked fraction
    bool m_underlineLine = false;
    bool m_overlineLine = false;
    bool m_strikeLine = false;
    OdGePoint3d m_underlineStart, m_underlineEnd;
    OdGePoint3d m_overlineStart, m_overlineEnd;
    OdGePoint3d m_strikeStart, m_strikeEnd;
    bool m_measured = false;
    bool m_lineBreak = false;
    bool m_tab = false;
    bool m_paragraphBreak = false;  // always with m_lineBreak
    bool m_columnBreak = false;     // always with m_lineBreak
    bool m_fieldText = false;
    OdGePoint3dArray m_fieldBox;  // empty, or the four corners of a field's highlight
    OdInt32 m_alignment = 0;      // the last "\A" value
};

class TextProps : public TextFragment {
public:
    TextProps() = default;
    // The whole record back to its defaults (the style included).
    void init() { *this = TextProps(); }

    // Same colour, alignment, decoration flags, font objects (identity) and, within 1e-10,
    // obliquing, tracking, width factor and height; never for a stacked fraction's part.
    bool isSameFormat(const TextProps& other) const;
    // A stacked fraction with an upper or lower text, or any other fragment with text.
    bool hasText() const;
    double lineHeight(bool useInk) const;
    double wordHeight(bool useInk) const;
    // The ink box's start along the writing direction, not below 0 unless the style's
    // font is a file font (flag 0x20).
    double leadingBearing() const;
    void setLineBreak() { m_lineBreak = true; }
    // True when the font, or the big font through its double-byte code page, has a glyph.
    bool hasGlyph(OdChar ch) const;

    double m_advance = 0.0;
    double m_boxHeight = 0.0;
    double m_inkWidth = 0.0;
    double m_inkHeight = 0.0;
    double m_trailingBlankWidth = 0.0;
    OdGePoint3d m_inkMin, m_inkMax;
    double m_bearing = 0.0;
    double m_penEnd = 0.0;

    // A stacked fraction: both texts point into m_text.
    const OdChar* m_upperText = nullptr;
    OdInt32 m_upperLength = 0;
    const OdChar* m_lowerText = nullptr;
    OdInt32 m_lowerLength = 0;
    OdChar m_separator = 0;  // '/', '^' or '#'
    double m_upperInkWidth = 0.0;
    double m_lowerInkWidth = 0.0;
    double m_upperAdvance = 0.0;
    double m_lowerAdvance = 0.0;
    double m_fractionWidth = 0.0;
    double m_totalHeight = 0.0;
    double m_lowerHeight = 0.0;
    double m_upperHeight = 0.0;
    double m_upperInkStart = 0.0;
    double m_lowerInkStart = 0.0;
    double m_upperInkEnd = 0.0;
    OdChar m_alignChar = 0;
    double m_alignOffset = 0.0;

    bool m_forcedBreak = false;
    bool m_stacked = false;
    bool m_unmergeable = false;  // never merged into the fragment before it
    bool m_wideRun = false;      // began at an ideographic character
    OdInt32 m_kind = 0;          // 0 from the parser; 256 for fragments a layout adds

    const OdChar* m_textStart = nullptr;
    OdInt32 m_textLength = 0;
    const OdChar* m_sourceStart = nullptr;  // the codes included
    OdInt32 m_sourceLength = 0;

    double m_obliqueShiftBefore = 0.0;
    double m_obliqueShiftAfter = 0.0;
    double m_underlineStartX = 0.0;  // and strike-through
    double m_underlineEndX = 0.0;
    double m_overlineStartX = 0.0;
    double m_overlineEndX = 0.0;

    // Keeps the buffer that m_textStart and m_sourceStart point into alive.
    OdString m_contents;
};
