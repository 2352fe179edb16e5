// The horizontal MText layout: the contents parsed into fragments, fragments grouped into
// words and paragraphs, paragraphs broken into lines (tabs, indents, wrapping), line spacing,
// and the block placed by its attachment point into the fragment cache.
//
// Every step makes progress: each word is looked at once, a line takes at least one
// character, and a word cut into pieces loses at least one character per line.

#include "db/text/MTextLayout.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/text/OdMTextIterator.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The appended mark of fragments that a layout adds to the list itself.
constexpr OdInt32 kAppendedKind = 256;
// Characters a first guess at a piece of a long word holds, per character that fits.
constexpr double kPieceGuessFactor = 1.5;
// Tab positions closer than this count as one.
constexpr double kTabTolerance = 1e-5;

// Only U+0020 counts as a blank here. A no-break space does not, so it neither starts nor ends a
// word, and an empty run has no blank at either end.
bool endsWithBlank(const TextProps& f)
{
    const OdInt32 n = f.textLength();
    return n > 0 && f.text()[n - 1] == u' ';
}

bool startsWithBlank(const TextProps& f)
{
    return f.textLength() > 0 && f.text()[0] == u' ';
}

// Adds a fragment made during the layout to the list, which owns it.
TextProps* appendToList(TextPropsList& list, const TextProps& fragment)
{
    TextProps& added = list.push_back(fragment);
    // buildMTextParagraphs() stops at the first fragment with this mark. Without it, fragments
    // added at the end of the list would be laid out a second time as if they had been parsed.
    added.m_kind = kAppendedKind;
    return &added;
}

// The breaking of one paragraph's words into lines.
class LineBreaker {
public:
    LineBreaker(MTextParagraph& paragraph, MTextWordArray& words, MTextLayoutWork& work)
        : m_paragraph(paragraph), m_props(paragraph.m_props), m_words(words), m_work(work)
    {
        const MTextLayoutData& data = work.m_data;
        const double width = data.m_definedWidth;
        // Wrapping needs a width greater than a tenth of the text height: at height 1 a width of
        // 0.1 does not wrap and 0.11 does.
        m_wraps = data.m_textHeight < 10.0 * width && width > 0.0;
        // An infinite edge lets the comparisons with it work unchanged when nothing wraps.
        m_rightEdge = m_wraps ? width - m_props.m_rightIndent : std::numeric_limits<double>::infinity();
        m_leftIndent = std::max(m_props.m_leftIndent, 0.0);
        // The first line starts at the sum of both indents, held at zero: left 4 and first -3
        // start it at 1, left 1 and first -3 at 0.
        m_pen = m_inkEnd = m_line.m_startOffset = std::max(m_props.m_leftIndent + m_props.m_firstIndent, 0.0);
    }

    void run()
    {
        for (OdUInt32 i = 0; i < m_words.size(); ++i)
            step(m_words[i], i);
        // Words still on the open line have not been stored yet. If there are none and the text
        // ended in a line break, the break gets an empty line of its own, so "a\n" has two lines.
        // Column and paragraph breaks are left out because no line of this paragraph follows them.
        if (m_lineWords > 0) {
            closeLine(0.0);
        } else if (!m_words.isEmpty()) {
            const MTextWord& last = m_words.last();
            if (last.isLineBreak() && !last.last().m_columnBreak && !last.last().m_paragraphBreak) {
                m_line.addWord(last);
                ++m_lineWords;
                closeLine(0.0);
            }
        }
        if (!m_paragraph.m_lines.isEmpty())
            m_paragraph.m_lines.last().m_lastLineOfParagraph = 1;
    }

private:
    // Puts one word on a line, taking the first case below that holds. A leading tab is resolved
    // before the metrics are computed, because its width depends on the pen and is part of the
    // word's width.
    void step(MTextWord& word, OdUInt32 index)
    {
        if (word.startsWithTab()) {
            if (!resolveTab(word, index, false))
                return;
        }
        word.computeMetrics(true);
        // The test uses the width up to the ink end, while append() moves the pen by the full
        // advance. A blank at the end of a word may therefore pass the right edge without causing
        // a wrap.
        if (!word.isLineBreak() && (!m_wraps || m_pen + word.m_width <= m_rightEdge)) {
            append(word);
            return;
        }
        if (word.isLineBreak()) {
            // A word that stood alone on its line has already closed it and set the pen to zero.
            // The break that follows belongs to that line; giving it a line of its own would add
            // an empty one. Raising the word count and setting the flag makes a second break start
            // a new line.
            if (isTextZero(m_pen) && !m_paragraph.m_lines.isEmpty() && m_lastLineWords == 1 &&
                !m_lastLineEndsWithBreak) {
                m_paragraph.m_lines.last().addWord(word);
                m_lastLineEndsWithBreak = true;
                ++m_lastLineWords;
                return;
            }
            m_line.addWord(word);
            ++m_lineWords;
            closeLine(m_leftIndent);
            m_pen = m_inkEnd = m_leftIndent;
            return;
        }
        const bool split = m_work.m_data.m_splitLongWords != 0;
        // Nothing stands on the line yet, so moving the word to another line would gain no room:
        // it is cut, or it overhangs on a line by itself.
        if (m_lineWords == 0 && !isTextZero(word.m_advance)) {
            if (split) {
                // The pieces are cut to the whole distance up to the right edge, so this line
                // gives up its indent.
                m_line.m_startOffset = 0.0;
                splitInto(word);
            } else {
                m_line.addWord(word);
                ++m_lineWords;
                closeLine(0.0);
                m_pen = m_inkEnd = 0.0;
            }
            return;
        }
        // A word right after a leading tab stays with the tab even when it is too wide, and a word
        // without width takes no room worth a new line.
        if ((m_lineWords == 1 && m_lineStartsWithTab && !word.startsWithTab()) || isTextZero(word.m_width)) {
            append(word);
            return;
        }
        // The open line holds just one run that starts with a blank. It is discarded and the word
        // takes its place, so the blank does not become a line that looks empty.
        if (m_lineWords == 1 && m_lineIsLeadingBlank && !m_paragraph.m_lines.isEmpty()) {
            m_line = MTextLine();
            m_line.addWord(word);
            m_lineWords = 1;
            closeLine(0.0);
            m_pen = m_inkEnd = 0.0;
            return;
        }
        closeLine(m_leftIndent);
        m_pen = m_inkEnd = m_leftIndent;
        // The tab was measured from the old line's pen and has to be resolved again from the new
        // line's start. With the last argument true the call does not drop the word, so its result
        // is not needed.
        if (word.startsWithTab()) {
            resolveTab(word, index, true);
            word.computeMetrics(true);
        }
        if (split && !isTextZero(word.m_advance) && m_pen + word.m_width > m_rightEdge)
            splitInto(word);
        else
            append(word);
    }

    void append(const MTextWord& word)
    {
        // Both flags describe the first word of the line, so they are set before it is counted.
        if (m_lineWords == 0) {
            m_lineStartsWithTab = word.startsWithTab();
            m_lineIsLeadingBlank = word.m_fragments.size() == 1 && startsWithBlank(word.first());
        }
        m_line.addWord(word);
        ++m_lineWords;
        m_inkEnd = m_pen + word.m_width;
        m_pen += word.m_advance;
        // Trailing blanks wider than the text height count as occupied when the next tab looks for
        // its stop. The ink end moves to that of the last fragment if it lies further on,
        // otherwise to the pen.
        if (word.blank() > m_work.m_data.m_textHeight) {
            const TextPropsMetrics& m = word.last().metrics();
            const double inked = m_pen - (m.m_advance - m.m_inkWidth);
            m_inkEnd = inked - m_inkEnd > kOdGeDefaultTol ? inked : m_pen;
        }
    }

    void splitInto(const MTextWord& word)
    {
        splitLongWord(word, m_paragraph.m_lines, m_line, m_rightEdge, m_work);
        // The state is set as if one word had just closed a line. If the last piece closed its
        // line too, m_line is empty and the pen is zero, so a line break that follows joins the
        // last piece in step().
        m_lastLineWords = 1;
        m_lastLineEndsWithBreak = false;
        m_lineWords = m_line.m_words.isEmpty() ? 0 : 1;
        m_lineStartsWithTab = false;
        m_lineIsLeadingBlank = false;
        m_pen = m_line.m_width;
        m_inkEnd = m_line.m_inkEnd;
    }

    // Stores the open line and starts an empty one at nextStart. The pen and the ink end are left
    // alone, so a caller with more words to place must set them.
    void closeLine(double nextStart)
    {
        m_lastLineWords = m_lineWords;
        m_lastLineEndsWithBreak = !m_line.m_words.isEmpty() && m_line.m_words.last().isLineBreak();
        m_paragraph.m_lines.append(m_line);
        m_line = MTextLine();
        m_line.m_startOffset = nextStart;
        m_lineWords = 0;
        m_lineStartsWithTab = false;
        m_lineIsLeadingBlank = false;
    }

    // The word without its leading tab, with fresh metrics.
    static MTextWord withoutTab(const MTextWord& word)
    {
        MTextWord rest = word;
        rest.m_fragments.removeAt(0);
        rest.computeMetrics(false);
        return rest;
    }

    // Resolves the word's leading tab from the pen: false when the word is to be dropped.
    bool resolveTab(MTextWord& word, OdUInt32 index, bool again)
    {
        // The stop is searched from the pen as it is now. The resulting width is written into the
        // tab fragment itself, so the caller has to compute the word's metrics afterwards.
        const MTextTabPosition tab = mtextTabPosition(m_props, m_pen, m_inkEnd);
        // At the start of a line a tab past the right edge is useless, and another line would not
        // help. Text behind it is kept without the tab; a lone tab is dropped on the first try.
        if (m_wraps && tab.m_position > m_rightEdge && (again || m_lineWords == 0)) {
            if (word.m_fragments.size() > 1) {
                word.m_fragments.removeAt(0);
                return true;
            }
            if (!again)
                return false;
        }
        double x = tab.m_position;
        bool hung = false;
        const bool hanging = m_props.m_firstIndent < 0.0 && (again || m_hangingTab);
        if (hanging) {
            // The left indent acts as a tab stop in a paragraph with a hanging first line. With
            // left 4, first -4, a "1." ending at 2 and a default tab of 8, the tab would go to 8
            // but ends at 4, in line with the later lines.
            if ((m_leftIndent > m_pen && tab.m_position > m_leftIndent) ||
                (tab.m_position < m_leftIndent && !tab.m_explicit)) {
                x = m_leftIndent;
                hung = true;
                m_hangingTab = false;
            }
            if (again)
                m_hangingTab = false;
        }
        const bool aligned = !hung && !(again && m_props.m_firstIndent < 0.0) && word.m_fragments.size() > 1;
        if (aligned && (tab.m_kind == 1 || tab.m_kind == 2)) {
            const MTextWord rest = withoutTab(word);
            double collected = rest.m_advance;
            double lastBlank = rest.blank();
            // A centre or right tab moves everything up to the next tab or break, not just its own
            // word, so the following words are added as long as they stay left of the right edge.
            for (OdUInt32 j = index + 1; j < m_words.size(); ++j) {
                MTextWord& next = m_words[j];
                if (next.isEmpty() || next.startsWithTab() || next.isLineBreak() || next.first().m_paragraphBreak)
                    break;
                next.computeMetrics(false);
                if (m_pen + collected + next.m_width >= m_rightEdge)
                    break;
                collected += next.m_advance;
                lastBlank = next.blank();
            }
            // The blank after the last collected word does not count. For a right stop at 10 and
            // text 3 wide the tab ends at 7; for a centre stop it ends at 8.5.
            const double r = collected - lastBlank;
            x = tab.m_kind == 2 ? tab.m_position - r : tab.m_position - r / 2.0;
        } else if (aligned && tab.m_kind >= 3 && tab.m_kind <= 5) {
            const MTextWord rest = withoutTab(word);
            x = rest.tabStartX(m_pen, tab.m_position, rest.m_width, tab.m_kind, m_work.m_context);
        }
        // A tab does not pull text back over what is already there. If the aligned start lies left
        // of the pen, the tab gets zero width.
        if (x - m_pen <= kOdGeDefaultTol)
            x = m_pen;
        TextProps& t = word.first();
        TextPropsMetrics& m = t.editMetrics();
        const double span = x - m_pen;
        // The metrics hold the tab's width, while the end offset below holds its position on the
        // line.
        m.m_advance = m.m_inkWidth = m.m_trailingBlankWidth = m.m_underlineEndX = m.m_overlineEndX = span;
        t.editGeometry().m_endOffset = x;
        return true;
    }

    MTextParagraph& m_paragraph;
    const ParagraphProps& m_props;
    MTextWordArray& m_words;
    MTextLayoutWork& m_work;
    MTextLine m_line;
    bool m_wraps = false;
    double m_rightEdge = 0.0;
    double m_leftIndent = 0.0;
    // The pen includes the blanks after the last word and m_inkEnd normally stops before them. Tab
    // searches need both.
    double m_pen = 0.0;
    double m_inkEnd = 0.0;
    // True until a tab has been sent to the left indent, or has been resolved a second time on a
    // new line.
    bool m_hangingTab = true;
    OdUInt32 m_lineWords = 0;
    bool m_lineStartsWithTab = false;
    bool m_lineIsLeadingBlank = false;
    // This and the next field describe the line closed last. They decide whether a line break may
    // still join it.
    OdUInt32 m_lastLineWords = 0;
    bool m_lastLineEndsWithBreak = false;
};

// A copy of the fragment holding count characters of its text from offset, measured.
TextProps* measuredPiece(const TextProps& fragment, OdInt32 offset, OdInt32 count, MTextLayoutWork& work)
{
    // Made in the list itself: a long word cut a character a line makes a piece a line.
    TextProps& piece = work.m_fragments.push_back(fragment);
    piece.m_kind = kAppendedKind;
    // The piece points into the source fragment's characters instead of copying them, so that text
    // must stay in place for as long as the piece is used.
    piece.m_textStart = fragment.text() + offset;
    piece.m_textLength = count;
    piece.editMetrics() = TextPropsMetrics();
    piece.measure(work.m_context, false);
    return &piece;
}

}  // namespace

// Finds where a tab typed at the pen ends: at a tab stop of the paragraph, or else on the grid of
// default tabs. A grid position is returned with kind 0 and as not explicit.
MTextTabPosition mtextTabPosition(const ParagraphProps& paragraph, double pen, double inkEnd)
{
    const double interval = paragraph.m_defaultTab;
    double grid;
    if (interval > kTabTolerance && std::isfinite(interval)) {
        // The next multiple beyond the ink end: with interval 4 and ink ending at 0.9 it is 4. If
        // a blank has carried the pen to 4.2 from ink ending at 3.9, 4 is already passed and the
        // tab goes to 8. The second test does the same when rounding leaves both just short of a
        // multiple.
        grid = (std::floor(inkEnd / interval) + 1.0) * interval;
        if (pen > grid || (std::fabs(pen - inkEnd) <= kOdGeDefaultTol && std::fabs(pen - grid) <= kOdGeDefaultTol))
            grid += interval;
    } else {
        // Without a usable interval a division would fail, so the tab ends a hair past the pen.
        grid = pen + kTabTolerance;
    }
    for (const TabStop& stop : paragraph.m_tabStops) {
        // The first stop beyond the ink end decides, which relies on the stops being in ascending
        // order. If the pen has already reached it, the default grid applies.
        if (stop.m_position > inkEnd) {
            if (stop.m_position > pen + kTabTolerance)
                return MTextTabPosition{stop.m_position, stop.m_kind, stop.m_explicit};
            break;
        }
    }
    return MTextTabPosition{grid, 0, false};
}

void fillParagraphLines(MTextParagraph& paragraph, MTextWordArray& words, MTextLayoutWork& work)
{
    LineBreaker(paragraph, words, work).run();
}

// Cuts a word into lines of availableWidth. Full lines go to lines; what is left after the last
// cut stays open in line, which may end up empty. Both callers pass an empty line, as remaining
// starts at the full width.
void splitLongWord(const MTextWord& word, MTextLineArray& lines, MTextLine& line, double availableWidth,
    MTextLayoutWork& work)
{
    double remaining = availableWidth;
    OdUInt32 onLine = line.m_words.isEmpty() ? 0 : 1;
    auto close = [&]() {
        lines.append(line);
        line = MTextLine();
        onLine = 0;
        remaining = availableWidth;
    };
    auto place = [&](TextProps* p) {
        MTextWord piece;
        piece.m_fragments.append(p);
        line.addWord(piece);
        ++onLine;
    };
    for (TextProps* p : word.m_fragments) {
        const TextProps& f = *p;
        const double advance = f.metrics().m_advance;
        if (f.m_stacked || !f.hasText()) {
            // A stacked fragment cannot be cut. It moves to a fresh line if the current one is too
            // full, and one wider than a whole line stands alone and closes that line.
            if (f.m_stacked && onLine > 0 && advance > remaining)
                close();
            place(p);
            if (f.m_stacked && advance > remaining)
                close();
            else
                remaining -= advance;
            continue;
        }
        const OdInt32 n = f.textLength();
        const double perChar = advance / n;
        OdInt32 guess = 1;
        // Starting near the right length saves measurements: at width 3 and 1 per character the
        // guess is 4, one character more than fits. The comparison with n comes before the
        // conversion, so a huge quotient does not overflow the integer.
        if (perChar > 0.0) {
            const double fit = availableWidth * kPieceGuessFactor / perChar;
            if (fit >= 1.0)
                guess = fit >= double(n) ? n : OdInt32(fit);
        } else {
            guess = n;
        }
        OdInt32 offset = 0;
        while (offset < n) {
            const OdInt32 left = n - offset;
            OdInt32 count = std::min(guess, left);
            TextProps* pPiece = measuredPiece(f, offset, count, work);
            // The rest of the fragment fits, so the line stays open for whatever follows the word.
            if (remaining > pPiece->metrics().m_advance && count == left) {
                place(pPiece);
                remaining -= pPiece->metrics().m_advance;
                break;
            }
            const OdInt32 tried = count;
            while (pPiece->metrics().m_inkWidth > remaining && count > 1) {
                --count;
                pPiece->m_textLength = count;
                pPiece->editMetrics() = TextPropsMetrics();
                pPiece->measure(work.m_context, false);
            }
            // Not even one character fits behind what is on the line, so the same offset is tried
            // again on an empty line. There a single character is accepted even if too wide, which
            // keeps the loop moving.
            if (count == 1 && pPiece->metrics().m_inkWidth > remaining && onLine > 0) {
                close();
                continue;
            }
            place(pPiece);
            close();
            offset += count;
            // Pieces only shrink: a guess never grows past what the last line took.
            guess = count < tried ? tried : count;
        }
    }
}

// Divides a fragment into runs for characters its font lacks, using substitute fonts from the
// services. Returns false with the word unchanged if no substitute is used; the caller then adds
// the fragment itself. On true the pieces are already measured and in the word.
bool splitByFontFallback(TextProps& fragment, MTextWord& word, MTextLayoutWork& work)
{
    const TextFontPtr& pFont = fragment.style().font();
    if (pFont && pFont->isFileFont() && (pFont->flags() & 0x02) == 0)
        return false;
    if (!work.m_pServices)
        return false;
    const OdInt32 n = fragment.textLength();
    const OdChar* text = fragment.text();
    OdString runFont;  // empty: the fragment's own font
    OdInt32 runStart = 0;
    bool made = false;
    auto finishRun = [&](OdInt32 end) {
        if (end <= runStart)
            return;
        TextProps piece(fragment);
        piece.m_text = OdString(text + runStart, end - runStart);
        piece.m_textStart = piece.m_text.c_str();
        piece.m_textLength = piece.m_text.getLength();
        piece.m_unmergeable = true;
        piece.editMetrics() = TextPropsMetrics();
        if (!runFont.isEmpty()) {
            piece.editStyle().setFont(runFont, false, false, 0, 34);
            piece.editStyle().loadStyleFont(work.m_context.database());
        }
        TextProps* p = appendToList(work.m_fragments, piece);
        p->measure(work.m_context, false);
        word.addFragment(p, work.m_context);
    };
    // With "abXYc", where X and Y need the same substitute, the runs are "ab", "XY" and "c": one
    // is finished at X, one at c and the last after the loop.
    for (OdInt32 i = 0; i < n; ++i) {
        if (fragment.hasGlyph(text[i])) {
            if (!runFont.isEmpty()) {
                finishRun(i);
                runFont = OdString();
                runStart = i;
            }
            continue;
        }
        const OdString substitute = work.m_pServices->substituteFontForCharacter(pFont.get(), text[i]);
        // A character without a substitute stays in the current run, as does one that needs the
        // font already in use.
        if (substitute.isEmpty() || substitute == runFont)
            continue;
        finishRun(i);
        runFont = substitute;
        runStart = i;
        made = true;
    }
    if (!made)
        return false;
    const bool endsInFallback = !runFont.isEmpty();
    finishRun(n);
    // If the text ends in a substitute font, an empty fragment in the original style follows, so
    // the word's last fragment has the fragment's own font again.
    if (endsInFallback) {
        TextProps tail(fragment);
        tail.m_text = OdString();
        tail.m_textStart = nullptr;
        tail.m_textLength = 0;
        tail.m_unmergeable = true;
        tail.editMetrics() = TextPropsMetrics();
        word.addFragment(appendToList(work.m_fragments, tail), work.m_context);
    }
    return true;
}

// Walks the parsed fragments once, gathering them into words and breaking the words into lines at
// the end of each paragraph. Words hold pointers into the fragment list, so the list must outlive
// the result.
MTextParagraphArray buildMTextParagraphs(const ParagraphPropsArray& paragraphs, MTextLayoutWork& work)
{
    MTextParagraphArray out;
    OdUInt32 index = 0;
    ParagraphProps current = paragraphs.isEmpty() ? ParagraphProps() : paragraphs[0];
    MTextWordArray words;
    MTextWord open;
    auto closeWord = [&]() {
        if (!open.isEmpty()) {
            words.append(open);
            open = MTextWord();
        }
    };
    auto layOut = [&]() {
        MTextParagraph paragraph;
        paragraph.m_props = current;
        fillParagraphLines(paragraph, words, work);
        out.append(paragraph);
        words.clear();
    };
    TextPropsList& list = work.m_fragments;
    for (auto it = list.begin(); it != list.end(); ++it) {
        TextProps& f = *it;
        if (f.m_kind == kAppendedKind)
            break;
        if (f.hasText()) {
            // A stacked fragment joins the open word without closing it, so no wrap can separate
            // it from the text directly before it.
            if (f.m_stacked) {
                f.measure(work.m_context, false);
                open.m_fragments.append(&f);
                continue;
            }
            if (startsWithBlank(f))
                closeWord();
            if (!splitByFontFallback(f, open, work)) {
                f.measure(work.m_context, false);
                open.addFragment(&f, work.m_context);
            }
            if (endsWithBlank(f) || f.m_wideRun || f.m_lineBreak)
                closeWord();
            continue;
        }
        // An empty run (the parser ends the contents with one) adds nothing to a line, so it
        // must not make a line of its own either.
        if (!f.m_lineBreak && !f.m_tab && !f.m_columnBreak && !f.m_paragraphBreak)
            continue;
        // A tab or break ends the word before it. A tab stays in the open word, so the text behind
        // it joins it and it stands first in its word, as LineBreaker expects.
        closeWord();
        if (f.m_columnBreak || f.m_paragraphBreak) {
            ++index;
            // If there are fewer property records than paragraphs, the last one used carries on.
            const ParagraphProps next = index < paragraphs.size() ? paragraphs[index] : current;
            // A paragraph break becomes a word just when its paragraph is otherwise empty, so that
            // the paragraph still gets a line. After text it adds nothing.
            if (words.isEmpty() || f.m_columnBreak) {
                open.m_fragments.append(&f);
                closeWord();
            }
            layOut();
            current = next;
            continue;
        }
        open.m_fragments.append(&f);
        if (f.m_lineBreak)
            closeWord();
    }
    // Text after the last break forms a paragraph too, but a final paragraph break leaves no words
    // and thus no empty paragraph.
    closeWord();
    if (!words.isEmpty())
        layOut();
    return out;
}

void parseMTextContents(OdGiContext& context, const MTextLayoutData& data, const OdGiTextStyleData& style,
    TextPropsList& fragments, ParagraphPropsArray& paragraphs, bool wideBreaking)
{
    OdString contents = data.m_contents;
    // The codes are replaced in a local copy before parsing. "a\~b" then holds U+00A0, which is
    // not taken for a blank, and stays one word.
    replaceNoBreakSpaceCodes(contents);
    OdDbDatabase* pDb = context.database();
    OdMTextIterator it(contents, pDb ? pDb->codePage() : 0, style.font(), style.bigFont(), pDb);
    it.setFieldsEnabled(data.m_contentsFromField != 0);
    it.setWideBreaking(wideBreaking);
    it.setKeepCodeSpans(false);
    TextPropsStack stack;
    TextProps base;
    base.editStyle() = style;
    stack.push(base);
    it.process(fragments, stack, paragraphs, false);
}

// Builds the turn from the flat layout into the text's plane. Returns false and leaves result as
// it was if the directions are parallel, zero or not finite, or if nothing would move.
bool mtextPlaneMatrix(const MTextLayoutData& data, OdGeMatrix3d& result)
{
    OdGeVector3d x = data.m_xDirection;
    OdGeVector3d z = data.m_normal;
    if (data.m_pTransform) {
        x = *data.m_pTransform * OdGeVector3d::kXAxis;
        z = *data.m_pTransform * OdGeVector3d::kZAxis;
    }
    OdGeVector3d y = z.crossProduct(x);
    const double length = y.length();
    if (!std::isfinite(length) || length <= kOdGeDefaultTol)
        return false;
    if (std::fabs(length - 1.0) > kOdGeDefaultTol)
        y *= 1.0 / length;
    OdGeMatrix3d axes;
    axes.setCoordSystem(OdGePoint3d::kOrigin, x, y, z);
    const OdGeVector3d offset = data.m_location.asVector();
    // The offset is taken away before the turn and added again after it, so the text turns about
    // its location and that point stays fixed.
    OdGeMatrix3d plane = OdGeMatrix3d::translation(offset);
    plane.rightMultiplyBy(axes);
    plane.rightMultiplyBy(OdGeMatrix3d::translation(-offset));
    if (plane.isEqualTo(OdGeMatrix3d()))
        return false;
    result = plane;
    return true;
}

void transformMTextCache(const MTextLayoutData& data, TextFragmentArray& cache)
{
    OdGeMatrix3d plane;
    if (!mtextPlaneMatrix(data, plane))
        return;
    for (OdUInt32 i = 0; i < cache.size(); ++i)
        cache[i].transformBy(plane);
}

// Lays the contents out flat, then moves them into their plane. The sizes found are written to
// data along the way, but cache is assigned as the last step, so an exception before that leaves
// the caller's fragments as they were.
void layoutHorizontalMText(OdGiContext& context, MTextLayoutData& data, const OdGiTextStyleData& style,
    std::size_t fragmentLimit, TextFragmentArray& cache, OdDbHostAppServices* pServices)
{
    data.m_columnCount = 1;
    TextPropsList fragments;
    ParagraphPropsArray paragraphProps;
    parseMTextContents(context, data, style, fragments, paragraphProps);
    if (fragments.size() > fragmentLimit)
        throw OdError(eOutOfMemory);

    MTextLayoutWork work{context, fragments, data, pServices};
    MTextParagraphArray paragraphs = buildMTextParagraphs(paragraphProps, work);

    // Line spacing, down the whole text.
    const MTextLine* pPrevious = nullptr;
    double running = 0.0;
    double widest = 0.0;
    double lastBottom = 0.0;
    MTextParagraph* pParagraphs = paragraphs.asArrayPtr();
    for (OdUInt32 p = 0; p < paragraphs.size(); ++p) {
        MTextParagraph& paragraph = pParagraphs[p];
        if (paragraph.m_lines.isEmpty())
            continue;
        MTextLine* pLines = paragraph.m_lines.asArrayPtr();
        for (OdUInt32 i = 0; i < paragraph.m_lines.size(); ++i) {
            MTextLine& line = pLines[i];
            // Spacing runs on across paragraphs: a paragraph's first line is spaced from the last
            // line of the one before.
            line.computeSpacing(!pPrevious, data, pPrevious, paragraph.m_props, true);
            if (!pPrevious)
                data.m_firstLineTop = line.m_highestTop;
            widest = std::max(widest, line.m_width);
            running += line.m_advance;
            lastBottom = line.m_lowestBottom;
            pPrevious = &line;
        }
    }
    double block = 0.0;
    if (pPrevious) {
        // The last line decides what is added below its baseline, and its paragraph's style goes
        // before that of the whole text. In the final case just a bottom below the baseline adds
        // height.
        if (pPrevious->m_paragraphSpacingStyle == 1)
            block = pPrevious->m_depth + running;
        else if (data.m_lineSpacingStyle == 2)
            block = data.m_textHeight / 3.0 + running;
        else
            block = running - std::min(lastBottom, 0.0);
    } else {
        data.m_firstLineTop = 0.0;
    }
    data.m_lastLineDepth = std::fabs(lastBottom);
    data.m_actualHeight = block;
    data.m_actualWidth = widest;

    // Values 1 to 9 run row by row from the top left, and others count as 1. Value 5 gives column
    // 1 and row 1, the middle; 9 gives the bottom right.
    const OdUInt8 attachment = data.m_attachment >= 1 && data.m_attachment <= 9 ? data.m_attachment : 1;
    const int column = (attachment - 1) % 3;
    const int row = (attachment - 1) / 3;
    const bool centre = column == 1;
    const bool right = column == 2;
    OdGePoint3d origin = data.m_location;
    // The lines run downwards from the origin, so it is raised by half the block for the middle
    // row and by all of it for the bottom row.
    origin.y += row == 0 ? 0.0 : row == 1 ? block / 2.0 : block;

    // Room for a cached fragment per listed one: growing the cache a step at a time would
    // copy every fragment (and its placement record) again at each step.
    TextFragmentArray placed;
    placed.reserve(OdUInt32(std::min<std::size_t>(fragments.size(), fragmentLimit)));
    for (OdUInt32 p = 0; p < paragraphs.size(); ++p) {
        // Just x is set back for each paragraph; y is not, so the paragraphs follow one another
        // down the page.
        origin.x = data.m_location.x;
        paragraphs[p].place(origin, centre, right, data.m_definedWidth, placed, context);
    }
    if (!placed.isEmpty())
        placed.last().m_lineBreak = false;
    transformMTextCache(data, placed);
    cache = placed;
}
