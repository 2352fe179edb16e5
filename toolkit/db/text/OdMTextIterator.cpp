/*
 * Parses with one character of lookahead: process() reads the first character, then processFull()
 * or processPlain() dispatches on it until a zero that is no forced break. The format on top of
 * the stack also collects the pending run, with m_textStart and m_sourceStart marking where its
 * text and its source begin. flushFragment() ends a run at m_pCharStart, the start of the
 * character in hand, so it has to run before a further read moves that pointer or a code changes
 * the format.
 */
#include "db/text/OdMTextIterator.h"

#include "runtime/OdCmEntityColor.h"

#include <algorithm>

namespace {

// Characters that never begin a new fragment after an ideographic one.
constexpr OdChar kNoBreakBefore[] = {
    0x002C, 0x002E, 0x003A, 0x003B, 0x3001, 0x3002, 0x17D6, 0x203C, 0x203D, 0x2047, 0x2048, 0x2049, 0x3005,
    0x301C, 0x303C, 0x303B, 0x309C, 0x309D, 0x309E, 0x30A0, 0x30FB, 0x30FD, 0x30FE, 0xFE54, 0xFE55, 0xFF1A,
    0xFF1B, 0xFF65, 0xFF70, 0xFF9E, 0xFF9F, 0xFE11, 0xFE12, 0xFE50, 0xFE51, 0xFF0C, 0xFE0E, 0xFF61, 0xFF64,
};

// The table is not in ascending order (0xFE54 stands before 0xFE11), so the search has to be
// linear; a binary search would miss entries.
bool isNoBreakBefore(OdUInt16 ch)
{
    return std::find(std::begin(kNoBreakBefore), std::end(kNoBreakBefore), OdChar(ch)) != std::end(kNoBreakBefore);
}

constexpr OdChar kNoBreakSpace = 0x00A0;

}  // namespace

OdMTextIterator::OdMTextIterator(const OdString& contents, OdCodePageId codePage, const TextFontPtr& pFont,
    const TextFontPtr& pBigFont, OdDbDatabase* pDb)
    : OdTextIterator(contents.c_str(), contents.getLength(), true, codePage, pFont, pBigFont)
    , m_contents(contents)
    , m_pCharStart(m_pCursor)
    , m_pDb(pDb)
{
    // The copy shares the caller's block, so the text the base iterator points at is the
    // one this iterator keeps alive.
    m_pText = m_contents.c_str();
    // The cursor and the character start move along with m_pText, because every length is a
    // difference of pointers into one buffer.
    m_pCursor = m_pText;
    m_pCharStart = m_pText;
}

// m_contents stays empty here, so the reference that append() puts into a fragment keeps nothing
// alive.
OdMTextIterator::OdMTextIterator(const OdChar* text, int length, OdCodePageId codePage, const TextFontPtr& pFont,
    const TextFontPtr& pBigFont, OdDbDatabase* pDb)
    : OdTextIterator(text, length, true, codePage, pFont, pBigFont)
    , m_pCharStart(m_pCursor)
    , m_pDb(pDb)
{
}

OdMTextIterator::~OdMTextIterator() = default;

OdUInt16 OdMTextIterator::readChar()
{
    m_pCharStart = m_pCursor;
    return OdTextIterator::readChar();
}

const OdString* OdMTextIterator::percentSymbol(OdChar code)
{
    switch (code) {
    case u'c':
    case u'C': return &diameterSymbol();
    case u'd':
    case u'D': return &degreeSymbol();
    case u'p':
    case u'P': return &plusMinusSymbol();
    default: return nullptr;
    }
}

const OdString& OdMTextIterator::degreeSymbol()
{
    static const OdString s(OdChar(0x00B0), 1);
    return s;
}

const OdString& OdMTextIterator::diameterSymbol()
{
    static const OdString s(OdChar(0x00D8), 1);
    return s;
}

const OdString& OdMTextIterator::plusMinusSymbol()
{
    static const OdString s(OdChar(0x00B1), 1);
    return s;
}

// The fragment's pointers lead into the contents, so it also takes a reference to them and can
// outlive the iterator.
TextProps& OdMTextIterator::append(TextPropsList& fragments, const TextProps& props)
{
    TextProps& added = fragments.push_back(props);
    added.m_contents = m_contents;
    return added;
}

// Without pending text or a forced break nothing is emitted and m_sourceStart stays put, so the
// source of a code read in between counts towards the next fragment.
void OdMTextIterator::flushFragment(TextPropsList& fragments, TextProps& props, bool forcedBreak)
{
    if (!props.m_textStart && !forcedBreak)
        return;
    if (props.m_textStart) {
        // m_text is filled only when a percent code was replaced; the units since then are still
        // to be added. For "a%%db" it holds "a" and the degree sign, "b" is appended here, and the
        // fragment has text length 3 but source length 5.
        if (!props.m_text.isEmpty()) {
            const int n = charsBetween(props.m_textStart, m_pCharStart);
            if (n > 0)
                props.m_text += OdString(props.m_textStart, n);
            // Points into the built string. The fragment's copy of m_text shares that block, so
            // the pointer stays good after props.m_text is cleared below.
            props.m_textStart = props.m_text.c_str();
            props.m_textLength = props.m_text.getLength();
        } else {
            props.m_textLength = charsBetween(props.m_textStart, m_pCharStart);
        }
    }
    if (props.m_sourceStart)
        props.m_sourceLength = charsBetween(props.m_sourceStart, m_pCharStart);
    props.m_forcedBreak = forcedBreak;
    append(fragments, props);

    props.m_unmergeable = false;
    props.m_text.empty();
    props.m_textStart = nullptr;
    props.m_textLength = 0;
    // The next source span begins where this one ended, so the spans adjoin without a gap.
    props.m_sourceStart = m_pCharStart;
    props.m_sourceLength = 0;
    props.m_forcedBreak = false;
    props.m_wideRun = false;
}

// Expects pending text to be flushed already, since it drops m_textStart. The span runs to
// m_pCursor rather than m_pCharStart, so it takes in the code that caused the marker.
void OdMTextIterator::appendMarker(TextPropsList& fragments, TextProps& props)
{
    props.m_sourceLength = props.m_sourceStart ? charsBetween(props.m_sourceStart, m_pCursor) : 0;
    props.m_textStart = nullptr;
    props.m_textLength = 0;
    append(fragments, props);
    props.m_sourceStart = m_pCursor;
    props.m_sourceLength = 0;
}

void OdMTextIterator::breakLine(TextPropsList& fragments, TextProps& props)
{
    props.m_lineBreak = true;
    appendMarker(fragments, props);
    props.m_lineBreak = false;
}

void OdMTextIterator::breakParagraph(TextPropsList& fragments, TextProps& props, ParagraphPropsArray& paragraphs)
{
    breakBlock(fragments, props, paragraphs, props.m_paragraphBreak);
}

void OdMTextIterator::breakColumn(TextPropsList& fragments, TextProps& props, ParagraphPropsArray& paragraphs)
{
    breakBlock(fragments, props, paragraphs, props.m_columnBreak);
}

// marker refers to a flag inside props, so the emitted copy carries it together with m_lineBreak,
// and it is cleared before the next fragment. paragraphs must not be empty; process() adds the
// first entry.
void OdMTextIterator::breakBlock(TextPropsList& fragments, TextProps& props, ParagraphPropsArray& paragraphs,
    bool& marker)
{
    marker = true;
    breakLine(fragments, props);
    marker = false;
    // The new paragraph starts with every property of the last one, tab stops included.
    paragraphs.append(paragraphs.last());
}

void OdMTextIterator::addTab(TextPropsList& fragments, TextProps& props)
{
    // With code spans kept the span ends behind the tab character, otherwise in front of it.
    const OdChar* spanEnd = m_keepCodeSpans ? m_pCursor : m_pCharStart;
    props.m_sourceLength = props.m_sourceStart ? charsBetween(props.m_sourceStart, spanEnd) : 0;
    props.m_textStart = nullptr;
    props.m_textLength = 0;
    props.m_tab = true;
    props.m_unmergeable = true;
    append(fragments, props);
    props.m_text.empty();
    props.m_textStart = nullptr;
    props.m_textLength = 0;
    props.m_sourceStart = m_pCharStart;
    props.m_sourceLength = 0;
    props.m_tab = false;
    props.m_unmergeable = true;
}

// Takes back the m_unmergeable mark that backslashCode() set when the code changed nothing, such
// as a colour code repeating the colour of the last fragment.
void OdMTextIterator::sameFormatAsLast(const TextPropsList& fragments, TextProps& props) const
{
    if (!fragments.empty() && props.isSameFormat(fragments.back()))
        props.m_unmergeable = false;
}

bool OdMTextIterator::fieldAhead() const
{
    // The "%" in hand begins at m_pCharStart and "<" follows it; look for ">%" before
    // another "%<". Each look stops at the next "%<", so a text full of them is read in
    // linear time.
    const OdChar* p = m_pCursor + 1;
    for (int left = unitsLeft(p); left > 0 && *p != 0; ++p, --left) {
        // p[1] is read only while a second unit is left, so a text given by length is not overrun.
        // In "%<a%<b>%" the first "%" meets the second "%<" and stays text; the second one finds
        // ">%" and opens a field.
        const OdChar next = left > 1 ? p[1] : OdChar(0);
        if (p[0] == u'%' && next == u'<')
            return false;
        if (p[0] == u'>' && next == u'%')
            return true;
    }
    return false;
}

bool OdMTextIterator::openField(TextPropsList& fragments, TextProps& props)
{
    if (!m_fieldsEnabled || unitAt(m_pCursor, 0) != u'<' || !fieldAhead())
        return false;
    // Flushed before the "<" is read, so the text in front of the field ends at the "%" and does
    // not get the field flag.
    flushFragment(fragments, props, false);
    readDecoded();  // the "<"; the field's text starts behind it
    m_inField = true;
    props.m_unmergeable = true;
    props.m_fieldText = true;
    return true;
}

bool OdMTextIterator::closeField(TextPropsList& fragments, TextProps& props)
{
    if (!m_inField || unitAt(m_pCursor, 0) != u'%')
        return false;
    // Set again because a "}" inside the field can bring back a format that was saved before the
    // field opened.
    props.m_fieldText = true;
    flushFragment(fragments, props, false);
    readDecoded();  // the "%"
    props.m_unmergeable = true;
    m_inField = false;
    props.m_fieldText = false;
    return true;
}

// Needs m_textStart to be set, which the caller does with startText(). An unknown letter changes
// nothing, so the "%" remains part of the run.
void OdMTextIterator::tryPercentCode(TextProps& props)
{
    // The "%" in hand is m_pCharStart; the cursor is behind it.
    if (unitAt(m_pCursor, 0) != u'%')
        return;
    const OdString* pSymbol = percentSymbol(unitAt(m_pCursor, 1));
    if (!pSymbol)
        return;
    const int n = charsBetween(props.m_textStart, m_pCharStart);
    if (n > 0)
        props.m_text += OdString(props.m_textStart, n);
    props.m_text += *pSymbol;
    m_pCursor += 2;
    // The run goes on behind the code; flushFragment() later adds only the units from here.
    props.m_textStart = m_pCursor;
}

bool OdMTextIterator::process(TextPropsList& fragments, TextPropsStack& stack, ParagraphPropsArray& paragraphs,
    bool plain)
{
    if (stack.empty())
        throw OdError(eInvalidInput);
    // Taken before any height code is read, so the default tab follows the initial format: a text
    // size of 2.5 gives a tab of 10.
    m_baseHeight = stack.top().style().textSize();
    const OdUInt16 ch = readDecoded();

    ParagraphProps paragraph;
    paragraph.m_defaultTab = 4.0 * m_baseHeight;
    paragraphs.append(paragraph);

    stack.top().m_sourceStart = m_pCharStart;
    // Formats pushed from here on carry the contents' reference, so that emitting a fragment
    // copies it once rather than copying and then replacing it.
    stack.top().m_contents = m_contents;
    m_inField = false;
    return plain ? processPlain(fragments, stack, ch) : processFull(fragments, stack, paragraphs, ch);
}

void OdMTextIterator::ordinaryChar(TextPropsList& fragments, TextProps& props, OdUInt16 ch, int& glue)
{
    // A code from 0x80 to 0x9F that the font lacks, or that meets no font at all, ends the run and
    // is left out of the text, though the source span still covers it.
    if (ch >= 0x80 && ch <= 0x9F && !(props.style().font() && props.style().font()->hasCharacter(ch))) {
        flushFragment(fragments, props, false);
        return;
    }
    startText(props);
    if (!m_wideBreaking)
        return;
    // glue is 1 for the character right after a no-break space: it is set to 2 here and
    // processFull() counts it down at the end of the turn. Such a character joins the run even
    // when it is ideographic. Otherwise each ideographic character starts a fragment, and so does
    // the first other character behind one, unless m_lastChar is in the table: U+3042, "a", U+3042
    // gives three fragments.
    const bool wide = m_props.ideographic;
    if (!wide || glue == 1) {
        if (ch == kNoBreakSpace) {
            glue = 2;
        } else if (isNoBreakBefore(m_lastChar)) {
        } else if (props.m_wideRun && glue != 1) {
            startTextAfterBreak(fragments, props);
            props.m_wideRun = false;
        }
    }
    if (wide && glue != 1) {
        startTextAfterBreak(fragments, props);
        // Set after the call, because a flush inside it clears m_wideRun.
        props.m_wideRun = true;
    }
}

void OdMTextIterator::startTextAfterBreak(TextPropsList& fragments, TextProps& props)
{
    // A character that begins its own fragment: what was collected before it is emitted,
    // and nothing when this character is the first one collected.
    if (props.m_textStart != m_pCharStart)
        flushFragment(fragments, props, false);
    props.m_textStart = m_pCharStart;
}

bool OdMTextIterator::processFull(TextPropsList& fragments, TextPropsStack& stack, ParagraphPropsArray& paragraphs,
    OdUInt16 ch)
{
    bool forced = false;
    int glue = 0;
    while (ch != 0 || m_stopped) {
        bool readNext = true;
        TextProps& top = stack.top();
        if (ch == 0) {
            flushFragment(fragments, top, false);
            // The first flush emits the pending text, this one an empty fragment that carries the
            // forced break.
            flushFragment(fragments, top, true);
            forced = true;
        } else {
            switch (ch) {
            case u'\t':
                top.m_unmergeable = true;
                flushFragment(fragments, top, false);
                addTab(fragments, top);
                // The text behind the tab gets a source span that leaves the tab out.
                top.m_sourceStart = m_pCursor;
                break;
            case u'\n':
                flushFragment(fragments, top, false);
                breakLine(fragments, top);
                break;
            case u'\r':
                flushFragment(fragments, top, false);
                break;
            // A run of spaces stays with the text before it: "ab  cd" gives "ab  " and "cd". The
            // loop has then already read the "c", so readNext is cleared to let the next turn
            // handle it.
            case u' ':
                if (!top.m_textStart) {
                    flushFragment(fragments, top, false);
                    top.m_textStart = m_pCharStart;
                }
                do {
                    ch = readDecoded();
                } while (ch == u' ');
                flushFragment(fragments, top, false);
                readNext = false;
                break;
            case u'%':
                if (!openField(fragments, top)) {
                    startText(top);
                    tryPercentCode(top);
                }
                break;
            case u'>':
                if (!closeField(fragments, top))
                    startText(top);
                break;
            case u'\\':
                // Inside a field a backslash starts no code. When backslashCode() gives false, the
                // zero character and the cleared m_stopped together end the loop.
                if (!m_inField && !backslashCode(fragments, stack, paragraphs, ch, readNext)) {
                    ch = 0;
                    m_stopped = false;
                    readNext = false;
                }
                break;
            case u'{':
                // Flushed before the push, so the copy starts without pending text and the outer
                // format does not emit it a second time.
                flushFragment(fragments, top, false);
                stack.push(top);
                stack.top().m_unmergeable = true;
                break;
            case u'}': {
                flushFragment(fragments, top, false);
                // A "}" without a partner leaves the bottom format in place, so the stack never
                // runs empty.
                if (stack.size() > 1) {
                    // top is gone after the pop, so its source start is saved first. The restored
                    // format still holds the position from before the group and would count the
                    // group's source again.
                    const OdChar* sourceStart = top.m_sourceStart;
                    stack.pop();
                    stack.top().m_sourceStart = sourceStart;
                }
                TextProps& now = stack.top();
                now.m_unmergeable = true;
                // A font code in the group may have switched the fonts used for decoding, so the
                // reader returns to those of the restored format.
                m_pFont = now.style().font();
                m_pBigFont = now.style().bigFont();
                break;
            }
            default:
                ordinaryChar(fragments, top, ch, glue);
                break;
            }
        }
        if (!readNext)
            continue;
        if (glue > 0)
            --glue;
        if (ch == 0 && !m_stopped)
            break;
        ch = readDecoded();
    }
    // startText() makes this flush emit even when nothing is pending, so empty contents still give
    // one fragment, of length zero, with the final format.
    TextProps& top = stack.top();
    startText(top);
    flushFragment(fragments, top, false);
    return forced;
}

bool OdMTextIterator::backslashCode(TextPropsList& fragments, TextPropsStack& stack,
    ParagraphPropsArray& paragraphs, OdUInt16& ch, bool& readNext)
{
    TextProps& top = stack.top();
    flushFragment(fragments, top, false);
    // Kept because the next read moves m_pCharStart to the letter.
    const OdChar* backslash = m_pCharStart;
    const OdUInt16 letter = readDecoded();
    if (letter != u'P' && letter != u'~')
        top.m_unmergeable = true;
    switch (letter) {
    case u'A':
    case u'a':
        changeAlignment(top);
        break;
    case u'C':
        changeColorIndex(top);
        sameFormatAsLast(fragments, top);
        break;
    case u'c': {
        // The lowest byte is the first colour component: 255 gives (255, 0, 0) and 16711680, or
        // 0xFF0000, gives (0, 0, 255).
        const unsigned value = unsigned(readInteger());
        top.m_color.setRGB(OdUInt8(value & 0xFF), OdUInt8((value >> 8) & 0xFF), OdUInt8((value >> 16) & 0xFF));
        sameFormatAsLast(fragments, top);
        break;
    }
    case u'F':
    case u'f':
        if (changeFont(top, letter == u'F') == 0)
            return false;
        break;
    case u'H':
    case u'h':
        changeHeight(top);
        break;
    case u'W':
    case u'w':
        changeWidth(top);
        break;
    case u'Q':
    case u'q':
        // The angle is written in degrees and stored in radians: 15 becomes about 0.262.
        top.editStyle().setObliquingAngle(readDouble() * 3.141592653589793 / 180.0);
        sameFormatAsLast(fragments, top);
        break;
    case u'T':
    case u't':
        top.editStyle().setTrackingPercent(readDouble());
        break;
    case u'L':
    case u'l':
        // The letter's case is the value: a capital sets the flag, a small letter clears it. The
        // "O" and "K" codes work the same way.
        top.editStyle().setStyleFlag0x08(letter == u'L');
        break;
    case u'O':
    case u'o':
        top.editStyle().setStyleFlag0x10(letter == u'O');
        break;
    case u'K':
    case u'k':
        top.editStyle().setStyleFlag0x200(letter == u'K');
        break;
    case u'P':
        breakParagraph(fragments, top, paragraphs);
        top.m_sourceStart = m_pCursor;
        break;
    case u'N':
        breakColumn(fragments, top, paragraphs);
        top.m_sourceStart = m_pCursor;
        break;
    case u'p':
        changeParagraph(fragments, top, paragraphs.last());
        if (!m_keepCodeSpans)
            top.m_sourceStart = m_pCursor;
        break;
    case u'S':
    case u's':
        changeStack(fragments, top);
        break;
    // The escaped character becomes a fragment of its own. In "a\{b" the text is "{", length 1,
    // while the source span covers both units; "b" is already read and goes to the next turn. The
    // mark is set again because the flush cleared it.
    case u'\\':
    case u'{':
    case u'}':
        top.m_textStart = m_pCharStart;
        ch = readDecoded();
        flushFragment(fragments, top, false);
        top.m_unmergeable = true;
        readNext = false;
        break;
    // m_pCharStart is at the "%", so the flush emits the backslash alone. The "%" then goes
    // through the main loop and can still open a field or begin a percent code.
    case u'%':
        top.m_unmergeable = false;
        top.m_textStart = backslash;
        flushFragment(fragments, top, false);
        ch = u'%';
        readNext = false;
        break;
    default:
        // Unknown (or cut off at the end): the backslash and the letter stay text.
        top.m_unmergeable = true;
        top.m_textStart = backslash;
        ch = readDecoded();
        readNext = false;
        break;
    }
    return true;
}

// Backslashes, braces, tabs and percent codes are ordinary text here; only line ends, spaces and
// fields are treated apart.
bool OdMTextIterator::processPlain(TextPropsList& fragments, TextPropsStack& stack, OdUInt16 ch)
{
    bool forced = false;
    while (ch != 0 || m_stopped) {
        TextProps& top = stack.top();
        if (ch == 0) {
            flushFragment(fragments, top, false);
            flushFragment(fragments, top, true);
            forced = true;
        } else {
            switch (ch) {
            case u'\n':
                flushFragment(fragments, top, false);
                // A line feed breaks the line only after a forced break was met; otherwise it just
                // ends the run, so "\r\n" gives one break, from the carriage return.
                if (forced)
                    breakLine(fragments, top);
                break;
            case u'\r':
                flushFragment(fragments, top, false);
                breakLine(fragments, top);
                break;
            case u' ':
                if (!top.m_textStart) {
                    flushFragment(fragments, top, false);
                    top.m_textStart = m_pCharStart;
                }
                // Moves the cut behind the space, so the flush includes it. Each space ends a
                // fragment: "ab  cd" gives "ab ", " " and "cd".
                m_pCharStart = m_pCursor;
                flushFragment(fragments, top, false);
                break;
            case u'%':
                if (!openField(fragments, top))
                    startText(top);
                break;
            case u'>':
                if (!closeField(fragments, top))
                    startText(top);
                break;
            default:
                startText(top);
                break;
            }
        }
        if (ch == 0 && !m_stopped)
            break;
        ch = readDecoded();
    }
    TextProps& top = stack.top();
    startText(top);
    flushFragment(fragments, top, false);
    return forced;
}

void replaceNoBreakSpaceCodes(OdString& contents)
{
    static const OdChar kEscapedBackslash[] = {u'\\', u'\\', 0};
    static const OdChar kMarker[] = {0xFFFE, 0xEFFE, 0};
    static const OdChar kNoBreakCode[] = {u'\\', u'~', 0};
    static const OdChar kNoBreak[] = {kNoBreakSpace, 0};
    // Escaped backslashes are hidden first, since the second one of a pair followed by "~" would
    // otherwise be taken for a no-break code. They are put back once the codes are replaced.
    const int marked = contents.replace(kEscapedBackslash, kMarker);
    contents.replace(kNoBreakCode, kNoBreak);
    if (marked > 0)
        contents.replace(kMarker, kEscapedBackslash);
}
