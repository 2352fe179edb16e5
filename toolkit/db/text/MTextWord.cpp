// MText words: merging fragments into a word, a word's metrics, tab alignment points and the
// word turned into cached fragments.

#include "db/text/MTextLayout.h"
#include "ge/OdGeTol.h"

#include <algorithm>

namespace {

OdString textOf(const TextProps& fragment)
{
    const OdInt32 n = fragment.textLength();
    return n > 0 ? OdString(fragment.text(), n) : OdString();
}

// A copy of the fragment holding n characters of text, measured raw.
TextProps measuredPart(const TextProps& fragment, const OdChar* text, OdInt32 n, OdGiContext& context)
{
    // The copy borrows the caller's characters through m_textStart, so it must not outlive them.
    // The metrics are reset so that no value of the whole fragment stays in the part's.
    TextProps part(fragment);
    part.m_stacked = false;
    part.m_textStart = text;
    part.m_textLength = n;
    part.editMetrics() = TextPropsMetrics();
    part.measure(context, true);
    return part;
}

// Only U+0020 is cut; tabs and other kinds of space stay.
void trimTrailingBlanks(OdString& text)
{
    int n = text.getLength();
    const OdChar* p = text.c_str();
    while (n > 0 && p[n - 1] == u' ')
        --n;
    if (n != text.getLength())
        text = text.left(n);
}

// Makes the fragment's own buffer hold text and points the fragment at it.
void setOwnText(TextProps& fragment, const OdString& text)
{
    fragment.m_text = text;
    // The pointer is taken after the assignment, since assigning can replace the buffer it would
    // point into.
    fragment.m_textStart = fragment.m_text.c_str();
    fragment.m_textLength = fragment.m_text.getLength();
}

constexpr OdUInt16 kDecorations =
    OdGiTextStyleData::kStyleFlag0x08 | OdGiTextStyleData::kStyleFlag0x10 | OdGiTextStyleData::kStyleFlag0x200;

}  // namespace

// Text joins the last fragment, which is changed in place and measured again as a whole: "ab" then
// "cd" become one "abcd". A leading blank, a tab, a stack or an unmergeable fragment is appended
// by pointer instead and must outlive the word.
void MTextWord::addFragment(TextProps* pFragment, OdGiContext& context)
{
    TextProps& p = *pFragment;
    if (!isEmpty() && p.hasText() && p.text()[0] != u' ' && !p.m_unmergeable && !p.m_tab && !p.m_stacked) {
        TextProps& tail = last();
        if (tail.hasText() && !tail.m_tab && !tail.m_stacked) {
            OdString joined = textOf(tail);
            joined += textOf(p);
            setOwnText(tail, joined);
            m_flag = 1;
            tail.measure(context, false);
            return;
        }
    }
    m_fragments.append(pFragment);
}

// The width is the advance less the blank after the last fragment that is no tab. With an advance
// of 5, no trailing blank width and ink 4.2 wide, the blank is 0.8 and the width 4.2. Tabs are
// skipped in that search but still count in the advance. An empty word keeps its earlier height
// and alignment.
void MTextWord::computeMetrics(bool withBearing)
{
    m_advance = 0.0;
    for (const TextProps* p : m_fragments)
        m_advance += p->metrics().m_advance;
    double blank = 0.0;
    for (OdUInt32 i = m_fragments.size(); i-- > 0;) {
        const TextProps& f = *m_fragments[i];
        if (f.m_tab)
            continue;
        const TextPropsMetrics& m = f.metrics();
        blank = m.m_trailingBlankWidth != 0.0 ? m.m_trailingBlankWidth : m.m_advance - m.m_inkWidth;
        break;
    }
    m_width = m_advance - blank;
    m_leadingBearing = 0.0;
    m_leftOverhang = 0.0;
    if (isEmpty())
        return;
    const TextProps& f0 = first();
    if (!f0.m_stacked) {
        if (withBearing)
            m_leadingBearing = f0.leadingBearing();
        else
            m_leftOverhang = -std::min(f0.metrics().m_inkMin.x, 0.0);
    }
    m_wordHeight = f0.wordHeight(false);
    m_alignment = f0.m_alignment;
}

// For a tab at 10 and a width of 4, kind 2 starts the word at 6 and kind 1 at 8. Kind 5 counts the
// trailing blank too, as it uses the full advance.
double MTextWord::tabStartX(double pen, double tabPosition, double width, OdInt32 kind, OdGiContext& context) const
{
    double x;
    switch (kind) {
    case 2:
        x = tabPosition - width;
        break;
    case 1:
        x = tabPosition - width / 2.0;
        break;
    case 5:
        x = tabPosition - m_advance;
        break;
    case 3:
        x = tabPosition - advanceToChar(u'.', context);
        break;
    default:
        x = tabPosition - advanceToChar(u',', context);
        break;
    }
    // A word never starts left of the pen: with the pen at 7, the start at 6 above becomes 7.
    return x - pen > kOdGeDefaultTol ? x : pen;
}

// The distance from the word's start to the first c, summed over the fragments before it; without
// a c it is the whole advance. For "12.5" and a point, only "12" is measured.
double MTextWord::advanceToChar(OdChar c, OdGiContext& context) const
{
    if (isEmpty() || first().m_lineBreak || first().m_stacked)
        return 0.0;
    double a = 0.0;
    for (const TextProps* p : m_fragments) {
        const OdInt32 n = p->textLength();
        const OdChar* text = p->text();
        const OdChar* at = n > 0 ? std::find(text, text + n, c) : nullptr;
        if (!at || at == text + n) {
            a += p->metrics().m_advance;
            continue;
        }
        OdInt32 i = OdInt32(at - text);
        // No text precedes c in this fragment, so c itself is measured to find where its ink
        // begins.
        if (i == 0)
            return a - measuredPart(*p, text, 1, context).metrics().m_inkMin.x;
        // A blank is counted into the distance, which then ends after it.
        if (c == u' ')
            ++i;
        const TextProps before = measuredPart(*p, text, i, context);
        const double inkStart = before.metrics().m_inkMin.x;
        return a + before.metrics().m_advance - (inkStart > kOdGeDefaultTol ? inkStart : 0.0);
    }
    return a;
}

// Trimming affects only blanks, not the returned count: "ab" with two blanks after it returns 4,
// with blanks 0 when trimmed and 2 otherwise. A stack counts as its longer part, so 1/16 gives 2.
OdInt32 MTextWord::countChars(OdInt32& blanks, bool trim) const
{
    blanks = 0;
    if (isEmpty() || first().m_lineBreak)
        return 0;
    if (first().m_stacked) {
        const TextProps& f = first();
        return std::max(f.m_upperText ? f.m_upperLength : 0, f.m_lowerText ? f.m_lowerLength : 0);
    }
    OdInt32 count = 0;
    OdString joined;
    for (const TextProps* p : m_fragments) {
        count += p->textLength();
        joined += textOf(*p);
    }
    if (trim)
        trimTrailingBlanks(joined);
    const OdChar* s = joined.c_str();
    for (int i = 0; i < joined.getLength(); ++i)
        blanks += s[i] == u' ' ? 1 : 0;
    return count;
}

void MTextWord::appendToCache(const OdGePoint3d& position, TextFragmentArray& cache, bool paragraphStart, bool trim,
    OdGiContext& context) const
{
    if (isEmpty())
        return;
    // The word is const but its fragments are not: the position, and for decorated text the
    // characters and metrics, are written into the first one.
    TextProps& f0 = first();
    f0.editGeometry().m_position = position;
    if (f0.m_lineBreak && !f0.hasText()) {
        TextFragment t(f0);
        t.m_paragraphBreak = paragraphStart;
        cache.append(t);
        return;
    }
    if (f0.m_stacked) {
        TextFragment upper;
        TextFragment lower;
        f0.splitStacked(upper, lower);
        // Only the first part that has text carries the paragraph start.
        bool start = paragraphStart;
        if (!upper.m_text.isEmpty()) {
            upper.m_paragraphBreak = start;
            start = false;
            cache.append(upper);
        }
        if (!lower.m_text.isEmpty()) {
            lower.m_paragraphBreak = start;
            cache.append(lower);
        }
        return;
    }
    TextFragment t(f0);
    t.m_paragraphBreak = paragraphStart;
    OdString joined;
    for (const TextProps* p : m_fragments)
        joined += textOf(*p);
    t.m_text = joined;
    if ((f0.style().flags() & kDecorations) != 0) {
        const bool endsWithTab = last().m_tab;
        bool lines = false;
        if (endsWithTab || !joined.isEmpty()) {
            OdString own = joined;
            // Trimming shortens the text the lines are measured on; the cached text keeps its
            // blanks.
            if (trim)
                trimTrailingBlanks(own);
            // The first fragment now holds the whole word, so the joining above has to come before
            // this.
            setOwnText(f0, own);
            if (endsWithTab || !own.isEmpty()) {
                f0.measure(context, true);
                t.takeOverline(f0);
                t.takeUnderline(f0);
                t.takeStrikeThrough(f0);
                lines = true;
            }
        }
        // Nothing is left to draw lines along, so the cached copy drops the three flags.
        if (!lines) {
            OdGiTextStyleData& style = t.editStyle();
            style.setStyleFlag0x08(false);
            style.setStyleFlag0x10(false);
            style.setStyleFlag0x200(false);
        }
    }
    cache.append(t);
}

void MTextWord::appendJustified(OdGePoint3d& pen, TextFragmentArray& cache, bool paragraphStart, double gap,
    OdUInt32 kind, OdGiContext& context) const
{
    // Other kinds append nothing and leave the pen where it is.
    if ((kind != 4 && kind != 5) || isEmpty())
        return;
    const TextProps& f0 = first();
    if (f0.m_lineBreak || f0.m_stacked) {
        appendToCache(pen, cache, paragraphStart, false, context);
        return;
    }
    TextFragment t(f0);
    t.m_paragraphBreak = paragraphStart;
    auto emit = [&](const OdString& text) {
        t.m_text = text;
        TextFragmentGeometry& g = t.editGeometry();
        g.m_position = pen;
        // One fragment is reused for all pieces, so the mark left by the previous piece is cleared
        // before measuring.
        g.m_measured = false;
        t.measureExtents(context);
        cache.append(t);
        t.m_paragraphBreak = false;
        return t.geometry().m_endOffset;
    };
    // Each character becomes a piece followed by the gap, the last one included: three characters
    // move the pen by their end offsets plus three gaps.
    if (kind == 5) {
        OdString joined;
        for (const TextProps* p : m_fragments)
            joined += textOf(*p);
        const OdChar* s = joined.c_str();
        for (int i = 0; i < joined.getLength(); ++i)
            pen.x += emit(OdString(s + i, 1)) + gap;
        return;
    }
    // Text gathers until a fragment ends in blanks, and each of those blanks adds one gap. With a
    // gap of 0.5, a piece ending in two blanks moves the pen by its end offset plus 1.0. Blanks
    // before other characters in a fragment add none.
    OdString pending;
    for (const TextProps* p : m_fragments) {
        const OdString text = textOf(*p);
        int blanks = 0;
        while (blanks < text.getLength() && text.c_str()[text.getLength() - 1 - blanks] == u' ')
            ++blanks;
        pending += text;
        if (blanks > 0) {
            pen.x += emit(pending) + blanks * gap;
            pending = OdString();
        }
    }
    if (!pending.isEmpty())
        pen.x += emit(pending);
}
