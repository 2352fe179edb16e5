#pragma once
// The text engine's fragment records. TextFragment is a drawable piece of MText: a full text
// style, the text, position, colour, decoration lines and break markers. TextProps is a
// TextFragment with the layout data of the same piece: the measured extents, a stacked
// fraction's two texts, layout flags, and the spans of text and source it stands for.
//
// Both are plain values: copies share the style and the strings' and arrays' buffers by
// reference count and copy the pointer fields as they are. The fields that only measuring and the layouts
// fill are kept apart (geometry(), metrics()) and take no room until written. A fragment's
// text start points into the MText contents or into its own text buffer; m_contents holds
// a reference to the contents' buffer, so the text start stays valid for as long as the
// fragment lives, whatever the caller does with its own string.

#include "ge/OdGePoint3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdCmEntityColor.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdString.h"

#include <memory>

class OdGeMatrix3d;
class OdGiContext;
class TextProps;

typedef OdArray<OdGePoint3d, OdMemoryAllocator<OdGePoint3d>> OdGePoint3dArray;

// A part of a fragment that only measuring and the layouts fill: absent (reading gives the
// defaults) until the first write through edit(). Copies copy it whole. The parser emits
// one fragment per word or ideograph, so keeping these fields out of line keeps a long
// MText's fragment list small.
template <class Part>
class TextFragmentPart {
public:
    TextFragmentPart() = default;
    TextFragmentPart(const TextFragmentPart& other) : m_pPart(other.m_pPart ? new Part(*other.m_pPart) : nullptr) {}
    TextFragmentPart& operator=(const TextFragmentPart& other)
    {
        if (this != &other)
            m_pPart.reset(other.m_pPart ? new Part(*other.m_pPart) : nullptr);
        return *this;
    }
    const Part& get() const { return m_pPart ? *m_pPart : defaults(); }
    Part& edit()
    {
        if (!m_pPart)
            m_pPart.reset(new Part());
        return *m_pPart;
    }

private:
    static const Part& defaults()
    {
        static const Part part;
        return part;
    }
    std::unique_ptr<Part> m_pPart;
};

// A fragment's placement and measured ink box, its decoration lines and field box.
struct TextFragmentGeometry {
    OdGePoint3d m_position;
    double m_width = 0.0;
    double m_height = 0.0;
    double m_endOffset = 0.0;
    bool m_underlineLine = false;
    bool m_overlineLine = false;
    bool m_strikeLine = false;
    bool m_measured = false;
    OdGePoint3d m_underlineStart, m_underlineEnd;
    OdGePoint3d m_overlineStart, m_overlineEnd;
    OdGePoint3d m_strikeStart, m_strikeEnd;
    OdGePoint3dArray m_fieldBox;  // empty, or the four corners of a field's highlight
};

class TextFragment {
public:
    // The style defaults of a new OdGiTextStyleData (which needs the system services).
    TextFragment();

    // The text style. Copies share one style until one of them changes it: the parser
    // emits a fragment per word or ideograph, mostly in the same style.
    const OdGiTextStyleData& style() const { return *m_pStyle; }
    OdGiTextStyleData& editStyle();

    // The fragment's own text: in a cached fragment the text itself; in a TextProps only a
    // rewritten (percent codes) or assembled (stacked fraction) text.
    OdString m_text;
    OdCmEntityColor m_color;
    OdInt32 m_alignment = 0;   // the last "\A" value
    bool m_upperPart = false;  // numerator of a stacked fraction
    bool m_lowerPart = false;  // denominator of a stacked fraction
    bool m_lineBreak = false;
    bool m_tab = false;
    bool m_paragraphBreak = false;  // always with m_lineBreak
    bool m_columnBreak = false;     // always with m_lineBreak
    bool m_fieldText = false;

    // Position, measured size, decoration lines and field box.
    const TextFragmentGeometry& geometry() const { return m_geometry.get(); }
    TextFragmentGeometry& editGeometry() { return m_geometry.edit(); }

    // Turn the measured decoration of p (the fragment this one was made from) into explicit
    // lines at p's position, and clear the style flag that asked for it (nothing without it).
    void takeUnderline(const TextProps& p);
    void takeOverline(const TextProps& p);
    void takeStrikeThrough(const TextProps& p);
    // Moves the position and every present decoration line.
    void transformBy(const OdGeMatrix3d& m);
    // Width, height and end offset of the own text, once: later calls do nothing.
    void measureExtents(OdGiContext& context);

private:
    std::shared_ptr<OdGiTextStyleData> m_pStyle;
    TextFragmentPart<TextFragmentGeometry> m_geometry;
};

// What measuring finds of a TextProps: advance, ink box, and a stacked fraction's metrics.
struct TextPropsMetrics {
    double m_advance = 0.0;
    double m_boxHeight = 0.0;
    double m_inkWidth = 0.0;
    double m_inkHeight = 0.0;
    double m_trailingBlankWidth = 0.0;
    OdGePoint3d m_inkMin, m_inkMax;
    double m_bearing = 0.0;
    double m_penEnd = 0.0;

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
    double m_alignOffset = 0.0;

    double m_obliqueShiftBefore = 0.0;
    double m_obliqueShiftAfter = 0.0;
    double m_underlineStartX = 0.0;  // and strike-through
    double m_underlineEndX = 0.0;
    double m_overlineStartX = 0.0;
    double m_overlineEndX = 0.0;
};

class TextProps : public TextFragment {
public:
    TextProps() = default;
    // The whole record back to its defaults (the style included).
    void init() { *this = TextProps(); }

    // Same colour, alignment, decoration flags, font objects (identity) and, within kOdGeDefaultTol,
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

    // Measuring through the context's text extents (TextPropsMeasure.cpp). measure fills
    // the metrics from the text (raw: no codes decoded); a fragment without text is left
    // alone, a stacked fraction is measured part by part. A failing extents call counts as
    // an empty box.
    void measure(OdGiContext& context, bool raw);
    // Oblique shifts and decoration line ends of measured horizontal text.
    void measureDecorations();
    // The upper and lower texts, the fraction's metrics, and the stacked flag set again.
    void measureStacked(OdGiContext& context);
    // The two drawable parts of a measured stacked fraction, with its bar as a line.
    void splitStacked(TextFragment& upper, TextFragment& lower) const;
    // The text this fragment stands for.
    const OdChar* text() const { return m_textStart; }
    OdInt32 textLength() const { return m_textStart ? m_textLength : 0; }

    const TextPropsMetrics& metrics() const { return m_metrics.get(); }
    TextPropsMetrics& editMetrics() { return m_metrics.edit(); }

    // A stacked fraction: both texts point into m_text.
    const OdChar* m_upperText = nullptr;
    const OdChar* m_lowerText = nullptr;
    OdInt32 m_upperLength = 0;
    OdInt32 m_lowerLength = 0;
    OdChar m_separator = 0;  // '/', '^' or '#'
    OdChar m_alignChar = 0;

    bool m_forcedBreak = false;
    bool m_stacked = false;
    bool m_unmergeable = false;  // never merged into the fragment before it
    bool m_wideRun = false;      // began at an ideographic character
    OdInt32 m_kind = 0;          // 0 from the parser; 256 for fragments a layout adds

    const OdChar* m_textStart = nullptr;
    const OdChar* m_sourceStart = nullptr;  // the codes included
    OdInt32 m_textLength = 0;
    OdInt32 m_sourceLength = 0;

    // Keeps the buffer that m_textStart and m_sourceStart point into alive.
    OdString m_contents;

private:
    TextFragmentPart<TextPropsMetrics> m_metrics;
};
