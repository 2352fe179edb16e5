// MText lines: folding words into a line's measures, the spacing between lines, and placing
// a line's words into the fragment cache.

#include "db/text/MTextLayout.h"
#include "ge/OdGeTol.h"

#include <algorithm>
#include <cmath>

namespace {

// A factor that is not finite counts as 1, so that no position becomes NaN.
double finiteFactor(double factor)
{
    return std::isfinite(factor) ? factor : 1.0;
}

// These flags keep a fragment that has no text: addWord drops a fragment only when it has neither
// text nor one of them.
bool hasBreakOrTab(const TextProps& f)
{
    return f.m_lineBreak || f.m_tab || f.m_paragraphBreak || f.m_columnBreak;
}

// The line's start within its paragraph's indents (the first line takes the first-line
// indent as well).
double indentTerm(const ParagraphProps& paragraph, bool firstLine)
{
    // The sum is clamped, so a left indent of 2 with a first-line indent of -3 gives 0, not -1.
    return std::max(paragraph.m_leftIndent + (firstLine ? paragraph.m_firstIndent : 0.0), 0.0);
}

}  // namespace

// Regroups the word's fragments into the line's entries and adds each kept fragment to the line's
// measures. The line holds the same fragment pointers as the word, so the fragment list must stay
// alive.
void MTextLine::addWord(const MTextWord& word)
{
    // A stacked fraction or a tab keeps its entry to itself: the cache makes one fragment of
    // each entry, with the first fragment's format.
    bool joinLast = !m_words.isEmpty() && !m_words.last().isEmpty() && !m_words.last().first().m_stacked &&
                    !m_words.last().first().m_tab;
    // A word that stays whole shares its fragment list instead of copying it: a long word
    // cut a character a line makes one word a line.
    const bool whole = !joinLast && !word.isEmpty() &&
                       std::all_of(word.m_fragments.begin(), word.m_fragments.end(), [](const TextProps* p) {
                           // These conditions mean the loop below would drop nothing and split
                           // nowhere, so sharing the list gives the same entry as building it.
                           return (p->hasText() || hasBreakOrTab(*p)) && !p->m_stacked && !p->m_unmergeable;
                       });
    if (whole) {
        for (const TextProps* p : word.m_fragments)
            addFragmentMetrics(*p);
        // Only the fragments are carried over. The other measures stay at their defaults because
        // place runs computeMetrics on its own copy before reading them.
        MTextWord kept;
        kept.m_fragments = word.m_fragments;
        m_words.append(kept);
        return;
    }
    MTextWord pending;
    // Closes the entry being built. With nothing pending it does nothing, so calling it twice in a
    // row adds no empty entry.
    auto flush = [&]() {
        if (!pending.isEmpty()) {
            m_words.append(pending);
            pending = MTextWord();
        }
    };
    for (TextProps* p : word.m_fragments) {
        const TextProps& f = *p;
        if (!f.hasText() && !hasBreakOrTab(f))
            continue;
        addFragmentMetrics(f);
        // A stacked fragment is closed off on both sides, while an unmergeable one only starts a
        // new entry that later fragments may join. Clearing joinLast sends the rest of the word to
        // new entries; otherwise they would be appended to an entry that precedes this one.
        if (f.m_stacked || f.m_unmergeable) {
            flush();
            joinLast = false;
            pending.m_fragments.append(p);
            if (f.m_stacked)
                flush();
        } else if (joinLast) {
            m_words.last().m_fragments.append(p);
        } else {
            pending.m_fragments.append(p);
        }
    }
    flush();
}

// Must be called in text order: the ink end is taken from the width summed so far, and several
// fields simply keep the value of the last fragment.
void MTextLine::addFragmentMetrics(const TextProps& f)
{
    const TextPropsMetrics& m = f.metrics();
    const double h = f.style().textSize();
    m_largestTextHeight = std::max(m_largestTextHeight, h);
    if (f.m_stacked)
        m_largestStackedHeight = std::max(m_largestStackedHeight, m.m_totalHeight);
    if (f.hasText()) {
        m_lastVisibleTextHeight = h;
        if (!f.m_stacked)
            m_lowestBottom = std::min(m_lowestBottom, m.m_inkMin.y);
        // Overwritten by each fragment with text, so the last one decides. An advance of 5 with
        // ink ending at 4.2 leaves 0.8; a break without text leaves the value alone.
        m_trailingBlank = m.m_advance - m.m_inkMax.x;
    }
    // Has to come before m_highestTop is raised, or the comparison could never succeed.
    if (m.m_inkMax.y > m_highestTop)
        m_highestTopTextHeight = h;
    // The text height counts even when the ink is lower, so a line of small letters is still as
    // tall as its text size.
    m_highestTop = std::max({m_highestTop, m.m_inkMax.y, h});
    // A fragment whose advance is all trailing blank does not move the ink end, so blanks at the
    // end of a line stay out of the ink width.
    if (f.m_stacked)
        m_inkEnd = m_width + m.m_inkWidth;
    else if (std::fabs(m.m_advance - m.m_trailingBlankWidth) > kOdGeDefaultTol)
        m_inkEnd = m_width + m.m_inkMax.x;
    m_width += m.m_advance;
    m_columnBreak = f.m_columnBreak ? 1 : 0;
}

// Run this once, after the last word is added: the width is reduced in place and a second call
// would subtract again. With width 10, trailing blank 0.5, bearing 0.2 and ink end 9.5, both the
// width and the ink width become 9.3.
void MTextLine::remeasure()
{
    double bearing = 0.0;
    if (!m_words.isEmpty() && !m_words.first().isEmpty() && !m_words.first().first().m_stacked)
        bearing = m_words.first().first().leadingBearing();
    m_leadingBearing = bearing;
    m_width -= m_trailingBlank + bearing;
    m_inkWidth = m_inkEnd - bearing;
}

// Sets the distance down to this baseline from the previous line's measures, so lines must be
// handled from top to bottom. Paragraph styles 1 to 3 are worked out here; any other value takes
// the MText's own spacing.
void MTextLine::computeSpacing(bool firstLine, const MTextLayoutData& data, const MTextLine* pPrevious,
    const ParagraphProps& paragraph, bool remeasureFirst)
{
    const OdUInt32 s = paragraph.m_hasLineSpacing ? paragraph.m_lineSpacingStyle : 0;
    if (s < 1 || s > 3) {
        computeDefaultSpacing(firstLine, data, pPrevious, remeasureFirst);
        const double f = finiteFactor(data.m_lineSpacingFactor);
        const double h = data.m_textHeight;
        const double m = m_largestTextHeight;
        // The default spacing does not read m_depth itself; it is filled in for a following line
        // that uses paragraph style 1 or 3. With both heights 0.3 and factor 1 it is 0.2.
        m_depth = (m / 2.0 + h / 2.0) * (f - 1.0) + (m / 3.0 + h / 3.0);
        m_paragraphSpacingStyle = 0;
        return;
    }
    if (remeasureFirst)
        remeasure();
    const bool first = firstLine || !pPrevious;
    const double f = finiteFactor(paragraph.m_lineSpacingFactor);
    const double h = data.m_textHeight;
    const double m = m_largestTextHeight;
    const double u = m_largestStackedHeight;
    const double a = m_highestTop;
    // Depends on the MText's text height alone, whatever the line contains: height 0.3 and factor
    // 1 give 0.3 for the first line, a depth of 0.2, and so 0.5 for the next.
    if (s == 1) {
        m_advance = h * f + (first ? 0.0 : pPrevious->m_depth);
        m_depth = h * f * 2.0 / 3.0;
    } else if (s == 3) {
        // Follows the line's real contents. With text and top both 0.3 and factor 2 the depth is
        // 0.4 + 0.3 = 0.7, and an equal next line advances by 1.0.
        const double tallest = std::max(a, u);
        m_advance = first ? tallest : pPrevious->m_depth + tallest;
        m_depth = m * 2.0 / 3.0 * f + (f - 1.0) * tallest;
    } else {
        // Here k is a minimum that taller text overrides. For a first line with h = 0.3 and f = 2,
        // k is 0.6: text of 0.45 gives 0.65, text of 0.3 gives 0.7, and text of 0.6 or more gives
        // its own height.
        const double k = h * f;
        const double g = h * 4.0 / 3.0 * (f - 1.0);
        if (first) {
            if (k <= m)
                m_advance = m;
            else if (h < m)
                m_advance = (k - m) * 4.0 / 3.0 + m;
            else
                m_advance = g + h;
        } else {
            const double p = pPrevious->m_largestTextHeight;
            double l;
            // The part owed to the previous line. The middle case reduces to (k + p) / 3, which
            // meets the first case at k = p, so the spacing does not jump there.
            if (k <= p)
                l = p * 2.0 / 3.0;
            else if (h < p)
                l = h * 5.0 / 3.0 * f - p - (k - p) * 4.0 / 3.0;
            else
                l = (f + 1.0) * h / 3.0;
            double g2;
            if (k <= m)
                g2 = 0.0;
            else if (h < m)
                g2 = (k - m) * 4.0 / 3.0;
            else
                g2 = g;
            m_advance = g2 + l + std::max(m, u);
        }
        m_depth = (f + 1.0) * h / 3.0;
    }
    // Makes alignmentHeight use the tallest of the line's tops when place aligns words vertically,
    // whatever style the MText itself has.
    m_spacingStyle = 1;
    m_referenceHeight = m;
    m_paragraphSpacingStyle = OdInt32(s);
}

void MTextLine::computeDefaultSpacing(bool firstLine, const MTextLayoutData& data, const MTextLine* pPrevious,
    bool remeasureFirst)
{
    if (remeasureFirst)
        remeasure();
    const bool first = firstLine || !pPrevious;
    const double f = finiteFactor(data.m_lineSpacingFactor);
    const double h = data.m_textHeight;
    m_spacingStyle = data.m_lineSpacingStyle;
    // Exact spacing ignores the contents: height 0.3 and factor 1 give 0.3 for the first line and
    // 0.5 for each later one.
    if (data.m_lineSpacingStyle != 1) {
        m_advance = h * (first ? 1.0 : f * 1.6666666666666667);
        return;
    }
    // Set before the early return for a first line, because the next line reads it as the previous
    // line's reference height.
    m_referenceHeight = m_largestTextHeight;
    const double tallest = std::max(m_highestTop, m_largestStackedHeight);
    if (first) {
        m_advance = tallest;
        return;
    }
    // The previous line's descent.
    const MTextLine& prev = *pPrevious;
    const double a = prev.m_highestTop;
    const double b = prev.m_referenceHeight;
    const double c = prev.m_largestStackedHeight;
    const double t = prev.m_highestTopTextHeight;
    const double d = f - 1.0;
    double descent;
    // The stack is the tallest item here. The text's descent adds to it only when both terms are
    // positive: with f = 1, a = b = t = 0.3 and c = 0.35 both are 0.05, so the descent is 0.05.
    if (c > std::max(a, b)) {
        const double e1 = (t / 3.0 - (c - a)) * f;
        const double e2 = (b * 4.0 / 3.0 - c) * f;
        descent = d * c + ((e1 > 0.0 && e2 > 0.0) ? std::max(e1, e2) : 0.0);
    } else if (a <= b) {
        // The ordinary case, with no ink above the text height. At height 0.3 and factor 1 the
        // descent is 0.1, and the advance is 0.1 + 0.1 + 0.3 = 0.5.
        descent = b / 3.0 * f + d * b;
    } else if (b <= c) {
        descent = t / 3.0 * f + d * a;
    } else {
        // The tallest ink and the largest text may belong to different fragments, so the one that
        // needs more room wins.
        descent = std::max(d * a + t / 3.0 * f, b / 3.0 * f - (a - b) + d * b);
    }
    m_advance = h / 3.0 * f + descent + tallest;
}

OdInt32 MTextLine::countChars(OdInt32& blanks) const
{
    blanks = 0;
    OdInt32 count = 0;
    for (OdUInt32 i = 0; i < m_words.size(); ++i) {
        OdInt32 wordBlanks = 0;
        // Only the last word is counted trimmed, so that blanks ending the line take no share of
        // the justification.
        count += m_words[i].countChars(wordBlanks, i + 1 == m_words.size());
        blanks += wordBlanks;
    }
    return count;
}

double MTextLine::alignmentHeight(OdInt16 spacingStyle) const
{
    if (spacingStyle == 1)
        return std::max({m_highestTop, m_referenceHeight, m_largestStackedHeight});
    return m_largestTextHeight;
}

// pen.x is the left edge, middle or right edge of the column, depending on the flags. From it come
// p, where the next word starts, and s, the origin that tab offsets are measured from. Lines must
// be placed in order, since pen.y carries each baseline to the next line.
void MTextLine::place(OdGePoint3d& pen, bool centre, bool right, bool firstLine, const ParagraphProps& paragraph,
    TextFragmentArray& cache, double width, OdGiContext& context) const
{
    const double x0 = pen.x;
    const OdUInt32 kind = paragraph.m_alignment;
    // Kind 4 leaves the paragraph's last line unstretched; kind 5 stretches that one too.
    const bool justify =
        paragraph.m_hasAlignment && (kind == 5 || (kind == 4 && m_lastLineOfParagraph == 0));
    double p;
    double s;
    if (justify) {
        if (centre) {
            p = x0 - width / 2.0;
            s = p - m_startOffset;
        } else if (right) {
            p = x0 - width;
            s = p - m_startOffset;
        } else {
            p = x0 + m_startOffset;
            s = x0;
        }
    } else if (centre) {
        if (paragraph.m_firstIndent < 0.0)
            p = x0 - (m_inkWidth - indentTerm(paragraph, firstLine)) / 2.0;
        else
            p = x0 - m_inkWidth / 2.0;
        s = p - m_startOffset;
    } else if (right) {
        p = x0 - m_inkWidth;
        s = p - m_startOffset;
    } else {
        p = x0 + m_startOffset;
        s = x0;
    }
    pen.y -= m_advance;
    const double baseline = pen.y;

    if (justify) {
        OdInt32 blanks = 0;
        const OdInt32 chars = countChars(blanks);
        // Kind 5 opens a gap between every two characters, kind 4 only at blanks. A line with no
        // gap falls through to ordinary placement, which also avoids dividing by zero.
        const OdInt32 gaps = kind == 5 ? chars - 1 : blanks;
        if (gaps >= 1) {
            const double v = indentTerm(paragraph, firstLine);
            // Width 10, right indent 1, ink 6, left indent 1 and 4 blanks give 0.5 each. The gap
            // is negative when the ink is wider than the room, and the line is then drawn
            // together.
            const double gap = (width - paragraph.m_rightIndent - m_inkWidth - v) / gaps;
            if (std::fabs(gap) > kOdGeDefaultTol) {
                OdGePoint3d at(p, baseline, pen.z);
                for (OdUInt32 i = 0; i < m_words.size(); ++i) {
                    MTextWord word = m_words[i];
                    word.computeMetrics(i == 0);
                    at.x -= word.m_leadingBearing;
                    word.appendJustified(at, cache, firstLine && i == 0, gap, kind, context);
                }
                return;
            }
        }
        p = centre ? x0 - m_inkWidth / 2.0 : right ? x0 - m_inkWidth : x0;
    }

    const double lineHeight = alignmentHeight(m_spacingStyle);
    for (OdUInt32 i = 0; i < m_words.size(); ++i) {
        MTextWord word = m_words[i];
        word.computeMetrics(i == 0);
        word.m_advance += word.m_leftOverhang;
        double x;
        // The word follows a tab, whose final position is known only now that s is. The tab moves
        // first, then x is chosen so that the word's ink, not its origin, starts there. Requiring
        // i > 0 keeps a tab cached by an earlier line from being moved.
        if (!cache.isEmpty() && cache.last().m_tab && i > 0) {
            TextFragment& tab = cache.last();
            tab.editGeometry().m_position.x = s + tab.geometry().m_endOffset;
            x = tab.geometry().m_position.x - word.first().metrics().m_inkMin.x;
        } else {
            x = p - word.m_leadingBearing;
        }
        // With a line height of 0.5 and a word height of 0.3, alignment 1 raises the word by 0.1
        // and alignment 2 by 0.2.
        double y = baseline;
        if (word.m_alignment == 1)
            y = baseline + (lineHeight - word.m_wordHeight) / 2.0;
        else if (word.m_alignment == 2)
            y = baseline + lineHeight - word.m_wordHeight;
        word.appendToCache(OdGePoint3d(x, y, pen.z), cache, firstLine && i == 0, i + 1 == m_words.size(), context);
        p = x + word.m_advance;
    }

    // Blanks at the end of the cache take no decoration with them.
    if (cache.isEmpty())
        return;
    OdUInt32 stop = cache.size() - 1;
    for (;;) {
        TextFragment& f = cache[stop];
        // An entry with empty text also counts as blank, while a tab ends the walk. The first
        // cache entry is never stepped past, so the index cannot wrap below 0.
        bool blankOnly = !f.m_tab;
        for (int c = 0; blankOnly && c < f.m_text.getLength(); ++c)
            blankOnly = f.m_text.c_str()[c] == u' ';
        if (!blankOnly || stop == 0)
            break;
        TextFragmentGeometry& g = f.editGeometry();
        g.m_underlineLine = false;
        g.m_overlineLine = false;
        --stop;
    }
    TextFragment& kept = cache[stop];
    // Runs only when blank entries after this one lost their decoration. Its own trailing blanks
    // are cut and it is measured again, so that the lines end at its last visible character.
    if (stop + 1 != cache.size() && (kept.geometry().m_underlineLine || kept.geometry().m_overlineLine)) {
        int n = kept.m_text.getLength();
        while (n > 0 && kept.m_text.c_str()[n - 1] == u' ')
            --n;
        if (n != kept.m_text.getLength()) {
            kept.m_text = kept.m_text.left(n);
            kept.editGeometry().m_measured = false;
            kept.measureExtents(context);
            TextFragmentGeometry& g = kept.editGeometry();
            const double end = g.m_position.x + g.m_endOffset;
            g.m_underlineEnd.x = end;
            g.m_overlineEnd.x = end;
        }
    }
    TextFragment& lastFragment = cache.last();
    lastFragment.m_lineBreak = true;
    int n = lastFragment.m_text.getLength();
    while (n > 0 && lastFragment.m_text.c_str()[n - 1] == u' ')
        --n;
    // Only the text is cut; the geometry stays as measured.
    if (n != lastFragment.m_text.getLength())
        lastFragment.m_text = lastFragment.m_text.left(n);
}

// Converts x from the attachment's anchor to the paragraph's. In a column 10 wide with centre
// attachment, x arrives at 5, and a left-aligned paragraph moves it to 0.
void MTextParagraph::alignColumnLine(double& x, bool& centre, bool& right, double width) const
{
    const ParagraphProps& pp = m_props;
    const double leftIndent = std::max(pp.m_leftIndent, 0.0);
    if (pp.m_hasAlignment) {
        switch (pp.m_alignment) {
        case 1:
            if (centre)
                x -= width / 2.0;
            else if (right)
                x -= width;
            centre = right = false;
            break;
        case 2:
            if (right)
                x -= width / 2.0;
            else if (!centre)
                x += width / 2.0;
            centre = true;
            right = false;
            // Centres between the indents: a right indent of 2 and a left one of 1 shift the
            // middle by -0.5.
            x -= (pp.m_rightIndent - leftIndent) / 2.0;
            break;
        case 3:
            if (centre)
                x += width / 2.0;
            else if (!right)
                x += width;
            centre = false;
            right = true;
            x -= pp.m_rightIndent;
            break;
        // Other kinds, such as justified text, keep the attachment's x and flags, which
        // MTextLine::place handles itself.
        default:
            break;
        }
        return;
    }
    if (pp.m_firstIndent < 0.0)
        return;
    if (centre)
        x -= (pp.m_rightIndent - leftIndent) / 2.0;
    else if (right)
        x -= pp.m_rightIndent;
}

// The flags are copies, but pen is shared: pen.y ends below the paragraph and pen.x stays shifted
// by alignColumnLine, so a caller must reset x before the next paragraph.
void MTextParagraph::place(OdGePoint3d& pen, bool centre, bool right, double width, TextFragmentArray& cache,
    OdGiContext& context) const
{
    auto spacing = [&](bool set, double value) {
        if (!set)
            return;
        // A spacing that is set but zero becomes a sixteenth of the default tab, for example 0.25
        // for a tab of 4.
        pen.y -= isTextZero(value) ? m_props.m_defaultTab / 16.0 : value;
    };
    spacing(m_props.m_hasSpaceBefore, m_props.m_spaceBefore);
    alignColumnLine(pen.x, centre, right, width);
    for (OdUInt32 i = 0; i < m_lines.size(); ++i)
        m_lines[i].place(pen, centre, right, i == 0, m_props, cache, width, context);
    spacing(m_props.m_hasSpaceAfter, m_props.m_spaceAfter);
}
