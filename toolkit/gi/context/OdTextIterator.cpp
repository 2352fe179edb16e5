/*
 * Turns UTF-16 text into the character codes that a main font and an optional big font draw.
 * nextChar drives the decoding: it tries an escape, then a "%%" sequence, then a plain character,
 * and the chosen decoder moves m_pCursor and leaves its result in m_current and m_props. Symbol
 * codes depend on the main font's flags, while big font codes come from a code page conversion
 * that is kept if the big font holds the result. Look-aheads go through unitsLeft and unitAt,
 * which keep them inside a counted text and before a zero unit.
 */
#include "gi/context/OdTextIterator.h"

#include <climits>

namespace {

// Gives -1 for a unit that is no hex digit. Zero is one of these, so readableHex also stops at the
// terminator of an unbounded text.
int hexDigit(OdChar c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Needs four units already checked by readableHex, because a -1 from hexDigit would be mixed into
// the value. "00B0" gives 11 * 16 + 0 = 176.
OdUInt16 hexValue(const OdChar* p)
{
    OdUInt16 v = 0;
    for (int i = 0; i < 4; ++i)
        v = OdUInt16(v * 16 + hexDigit(p[i]));
    return v;
}

// The units of an escape are compared one at a time, so a zero unit (which matches
// nothing) stops the comparison before anything after it is read.
bool escapeHead(const OdChar* p, int unitsLeft, OdChar upper, OdChar lower)
{
    return unitsLeft >= 3 && p[0] == u'\\' && (p[1] == upper || p[1] == lower) && p[2] == u'+';
}

// The count guards a counted text; in a zero-ended one unitsLeft is INT_MAX, and the loop leaves
// at the first unit that is not hex, before reading beyond the terminator.
bool readableHex(const OdChar* p, int unitsLeft, int at)
{
    if (unitsLeft < at + 4)
        return false;
    for (int i = at; i < at + 4; ++i) {
        if (hexDigit(p[i]) < 0)
            return false;
    }
    return true;
}

}  // namespace

bool odIsUnicodeEscape(const OdChar* p, int unitsLeft)
{
    return escapeHead(p, unitsLeft, u'U', u'u') && readableHex(p, unitsLeft, 3);
}

// The digit at index 3 moves the hex digits to index 4, so this escape needs 8 units where the
// Unicode one needs 7.
bool odIsMultiByteEscape(const OdChar* p, int unitsLeft)
{
    return escapeHead(p, unitsLeft, u'M', u'm') && unitsLeft >= 4 && p[3] >= u'0' && p[3] <= u'5' &&
           readableHex(p, unitsLeft, 4);
}

// A null text gets length 0 even when -1 was passed, so it reads as empty.
OdTextIterator::OdTextIterator(const OdChar* text, int length, bool raw, OdCodePageId codePage,
    const TextFontPtr& pFont, const TextFontPtr& pBigFont)
    : m_pText(text)
    , m_nLength(text ? length : 0)
    , m_codePage(codePage)
    , m_pBigFont(pBigFont)
    , m_pFont(pFont)
    , m_pCursor(text)
    , m_decodePercent(!raw)
{
    // A negative length other than -1 reads nothing.
    if (m_nLength < -1)
        m_nLength = 0;
}

OdTextIterator::~OdTextIterator() = default;

int OdTextIterator::unitsLeft(const OdChar* p) const
{
    if (!m_pText)
        return 0;
    if (m_nLength == -1)
        return INT_MAX;
    return int(m_pText + m_nLength - p);
}

// Walks from p instead of reading p[k] directly: a zero unit on the way ends the text, and what
// lies behind it may not be readable.
OdChar OdTextIterator::unitAt(const OdChar* p, int k) const
{
    const int left = unitsLeft(p);
    for (int i = 0; i <= k; ++i) {
        if (i >= left || p[i] == 0)
            return 0;
    }
    return p[k];
}

// Takes Unicode values, so a big font or multi-byte code has to be judged by the character it
// stands for. The ranges have gaps: 0x3002 and 0xFF1A are not counted, 0x3003 and 0xFF19 are.
bool OdTextIterator::isIdeographic(OdUInt16 ch)
{
    return ch == 0x3000 || (ch >= 0x3003 && ch <= 0x30FF) || (ch >= 0x4E00 && ch <= 0x9FFF) ||
           (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFF10 && ch <= 0xFF19) || (ch >= 0xFF20 && ch <= 0xFF3A) ||
           (ch >= 0xFF40 && ch <= 0xFF5A);
}

// The order of the tests decides when several bits are set: flags 0x60 give 126, because 0x40 is
// tested before 0x20. No font counts as no flags and gives 256.
OdUInt16 OdTextIterator::degreeCode(const TextFont* pFont)
{
    const OdUInt16 f = pFont ? pFont->flags() : 0;
    if (f & kFlag40)
        return 126;
    if (f & kFlag10)
        return 248;
    if (f & kFlag04)
        return 127;
    if (f & (kUnicodeFont | kFlag02))
        return 176;
    if (f & kFlag200)
        return 94;
    return 256;
}

OdUInt16 OdTextIterator::plusMinusCode(const TextFont* pFont)
{
    const OdUInt16 f = pFont ? pFont->flags() : 0;
    // This bit is tested first and matters to plus/minus alone; the other two symbols ignore it.
    if (f & kFlag80)
        return 177;
    if (f & kFlag40)
        return 96;
    if (f & kFlag10)
        return 241;
    if (f & kFlag04)
        return 128;
    if (f & (kUnicodeFont | kFlag02))
        return 177;
    if (f & kFlag200)
        return 200;
    return 257;
}

OdUInt16 OdTextIterator::diameterCode(const TextFont* pFont)
{
    const OdUInt16 f = pFont ? pFont->flags() : 0;
    if (f & kFlag40)
        return 110;
    if (f & kFlag10)
        return 237;
    if (f & kFlag04)
        return 129;
    // Tested apart from kFlag02, unlike in the other two functions, because the codes differ here:
    // a font with both bits gives 216, not 8709.
    if (f & kUnicodeFont)
        return 216;
    if (f & kFlag02)
        return 8709;
    if (f & kFlag200)
        return 201;
    return 258;
}

// Maps a symbol written as itself or as a "\U+" escape to the same code as its percent code.
// Callers take 0 as "not a symbol" and go on converting.
OdUInt16 OdTextIterator::symbolCode(OdUInt16 ch) const
{
    switch (ch) {
    case 176: return degreeCode(m_pFont.get());
    case 177: return plusMinusCode(m_pFont.get());
    case 216:
    case 8709: return diameterCode(m_pFont.get());
    default: return 0;
    }
}

// Looked up once and kept. The separate flag is needed since 0 is a valid outcome and would
// otherwise cause a new lookup for each character. Call it only with a big font set, as m_pBigFont
// is used unchecked.
OdCodePageId OdTextIterator::bigFontCodePage()
{
    if (!m_bigFontCodePageKnown) {
        m_bigFontCodePageKnown = true;
        m_bigFontCodePage = odCodePageOfBigFont(m_pBigFont->fileName());
        if (m_bigFontCodePage == 0 && odIsBigFontCodePage(m_codePage))
            m_bigFontCodePage = m_codePage;
        // The toolkit's own narrow code page is never a double-byte one, so the system's
        // code page adds nothing here.
    }
    return m_bigFontCodePage;
}

OdUInt16 OdTextIterator::readChar()
{
    if (atEnd(m_pCursor)) {
        m_current = 0;
        return 0;
    }
    m_current = *m_pCursor++;
    return m_current;
}

// A character that was already decoded is given again without moving the cursor.
OdUInt16 OdTextIterator::currentChar()
{
    if (!m_hasCurrent)
        nextChar();
    return m_current;
}

// Starts with the character nextChar returned last, so that one is appended again. A "%%v" stop
// also gives 0 and ends the loop before the end of the text.
void OdTextIterator::appendRemaining(OdCharArray& chars)
{
    for (OdUInt16 ch = currentChar(); ch != 0; ch = nextChar())
        chars.append(OdChar(ch));
}

OdUInt16 OdTextIterator::nextChar()
{
    m_stopped = false;
    // Toggles and skipped codes read on: a loop, so that a long run of them uses no stack.
    for (;;) {
        if (atEnd(m_pCursor)) {
            m_props.endReached = true;
            m_current = 0;
            m_hasCurrent = true;
            return 0;
        }
        if (unitAt(m_pCursor, 1) == 0)
            m_props.endReached = true;
        m_props.charTaken = true;
        // These two describe one character and are cleared on each pass; the underline, overline
        // and strike states carry over until toggled again.
        m_props.fromBigFont = false;
        m_props.ideographic = false;
        m_current = 0;

        const int left = unitsLeft(m_pCursor);
        if (m_decodeEscapes && odIsMultiByteEscape(m_pCursor, left)) {
            decodeMultiByteEscape();
        } else if (m_decodeEscapes && odIsUnicodeEscape(m_pCursor, left)) {
            decodeUnicodeEscape();
        } else if (m_pCursor[0] == u'%' && unitAt(m_pCursor, 1) == u'%') {
            // False means that the cursor has passed a code that draws nothing. At least three
            // units were consumed, so the loop gets nearer to the end with each pass.
            if (!decodePercent())
                continue;
        } else {
            decodePlain();
        }
        // Tested again after decoding, since a code can take several units: with "\U+0041" at the
        // end, seven units were left before and none now.
        if (atEnd(m_pCursor))
            m_props.endReached = true;
        m_hasCurrent = true;
        return m_current;
    }
}

// The code is returned as written. It is converted to Unicode just to set the ideographic flag, as
// isIdeographic knows only Unicode values.
void OdTextIterator::decodeMultiByteEscape()
{
    const OdCodePageId escapeCodePage = odCodePageOfEscapeDigit(char(m_pCursor[3]));
    m_current = hexValue(m_pCursor + 4);
    m_pCursor += 8;
    if (m_pBigFont && m_pBigFont->hasCharacter(m_current))
        m_props.fromBigFont = true;
    if (escapeCodePage != 0) {
        OdChar wide = 0;
        if (OdCharMapper::multiByteCharToWide(m_current, escapeCodePage, wide) == eOk && isIdeographic(wide))
            m_props.ideographic = true;
    }
}

void OdTextIterator::decodeUnicodeEscape()
{
    m_current = hexValue(m_pCursor + 3);
    m_pCursor += 7;
    // Symbols come first, so "\U+00B0" follows the main font's flags even when a big font is
    // present.
    const OdUInt16 symbol = symbolCode(m_current);
    if (symbol != 0) {
        m_current = symbol;
    } else if (m_pBigFont) {
        const OdCodePageId cp = odCodePageOfBigFont(m_pBigFont->fileName());
        OdUInt16 code = 0;
        if (cp != 0 && OdCharMapper::wideToMultiByteChar(OdChar(m_current), cp, code, false) == eOk &&
            m_pBigFont->hasCharacter(code)) {
            m_props.fromBigFont = true;
            // Must run before m_current is replaced, because the test needs the Unicode value and
            // not the big font's code.
            m_props.ideographic = isIdeographic(m_current);
            m_current = code;
        }
    }
    m_lastChar = m_current;
}

bool OdTextIterator::decodePercent()
{
    // In raw mode one percent sign is taken and the second is left for the next call, so "%%d"
    // comes out as three characters.
    if (!m_decodePercent) {
        m_current = u'%';
        ++m_pCursor;
        m_lastChar = m_current;
        return true;
    }
    m_pCursor += 2;
    const OdChar c = unitAt(m_pCursor, 0);
    switch (c) {
    case 0:
        // "%%" closes the text: nothing follows to decode, and nothing past it is read.
        m_current = 0;
        break;
    case u'%':
        m_current = u'%';
        ++m_pCursor;
        break;
    case u'c':
    case u'C':
        m_current = diameterCode(m_pFont.get());
        ++m_pCursor;
        break;
    case u'd':
    case u'D':
        m_current = degreeCode(m_pFont.get());
        ++m_pCursor;
        break;
    case u'p':
    case u'P':
        m_current = plusMinusCode(m_pFont.get());
        ++m_pCursor;
        break;
    case u'u':
    case u'U':
        m_props.underlineOn = !m_props.underlineOn;
        ++m_pCursor;
        return false;
    case u'o':
    case u'O':
        m_props.overlineOn = !m_props.overlineOn;
        ++m_pCursor;
        return false;
    case u'k':
    case u'K':
        m_props.strikeOn = !m_props.strikeOn;
        ++m_pCursor;
        return false;
    default:
        if ((c == u'v' || c == u'V') && m_percentVStops) {
            // The 0 does not mean the end here; m_stopped tells the two apart, and the next call
            // reads on behind the "v".
            m_current = 0;
            m_stopped = true;
            ++m_pCursor;
            break;
        }
        int digits = 0;
        unsigned value = 0;
        // Takes at most three digits, so the value stays within 999. In "%%0654" the digits 0, 6
        // and 5 give 65, and the 4 remains as text.
        for (OdChar d = c; digits < 3 && d >= u'0' && d <= u'9'; d = unitAt(m_pCursor, ++digits))
            value = value * 10 + unsigned(d - u'0');
        if (digits > 0) {
            m_current = OdUInt16(value);
            m_pCursor += digits;
            // 256 to 258 are the codes the symbol functions give without a font; here they become
            // the font's own, so "%%256" gives 127 when only 0x04 is set.
            if (fontFlags() & kFlag04) {
                if (m_current == 256)
                    m_current = degreeCode(m_pFont.get());
                else if (m_current == 257)
                    m_current = plusMinusCode(m_pFont.get());
                else if (m_current == 258)
                    m_current = diameterCode(m_pFont.get());
            }
        } else if (m_pBigFont) {
            // With a big font an unknown code is dropped together with its letter; without one the
            // letter itself is returned, so "%%q" gives "q".
            ++m_pCursor;
            return false;
        } else {
            m_current = c;
            ++m_pCursor;
        }
        break;
    }
    m_lastChar = m_current;
    return true;
}

void OdTextIterator::decodePlain()
{
    const OdUInt16 u = *m_pCursor++;
    // Keeps the unit as read, whatever code it is turned into below.
    m_lastChar = u;
    m_current = u;

    const OdUInt16 symbol = symbolCode(u);
    if (symbol != 0) {
        m_current = symbol;
        return;
    }
    const OdUInt16 flags = fontFlags();
    // A font with this flag takes the unit unchanged, and the big font is not asked.
    if (flags & kUnicodeFont) {
        m_props.ideographic = isIdeographic(u);
        return;
    }
    if (m_pBigFont) {
        const OdCodePageId cp = bigFontCodePage();
        bool converted = false;
        OdUInt16 code = 0;
        if (cp != 0) {
            converted = OdCharMapper::wideToMultiByteChar(OdChar(u), cp, code, false) == eOk;
            if (converted && m_pBigFont->hasCharacter(code)) {
                m_props.fromBigFont = true;
                m_props.ideographic = isIdeographic(u);
                m_current = code;
                return;
            }
        }
        if (!(flags & kFlag02)) {
            // The main font is tried with the converted code first. The big font gets the
            // unconverted unit only if the main font has neither form; failing that, the unit
            // stays as it is.
            const bool mainHasCode = converted && m_pFont && m_pFont->hasCharacter(code);
            if (mainHasCode) {
                m_current = code;
            } else if (!(m_pFont && m_pFont->hasCharacter(u)) && m_pBigFont->hasCharacter(u)) {
                m_props.fromBigFont = true;
            }
            return;
        }
        const OdChar next = unitAt(m_pCursor, 0);
        // Two units that each hold one byte may form a double-byte code: 0x81 and 0x41 give
        // 0x8141. The second is consumed only if the big font has the pair; otherwise it is
        // decoded on its own next time.
        if (u <= 0xFF && next != 0 && next <= 0xFF && m_pBigFont->isLeadByte(u)) {
            const OdUInt16 pair = OdUInt16(u << 8 | next);
            if (m_pBigFont->hasCharacter(pair)) {
                m_props.fromBigFont = true;
                m_props.ideographic = !(next >= u'0' && next <= u'9');
                ++m_pCursor;
                m_current = pair;
                return;
            }
        }
    }
    // Reached without a big font only, as the branch above has returned for such fonts. If both
    // conversions fail, the unit itself remains the result.
    if (!(flags & kFlag02)) {
        m_props.ideographic = isIdeographic(u);
        OdUInt16 narrow = 0;
        if (OdCharMapper::wideToMultiByteChar(OdChar(u), m_codePage, narrow, false) == eOk ||
            OdCharMapper::wideCharToMultiByteCp(OdChar(u), m_codePage, narrow) == eOk)
            m_current = narrow;
        return;
    }
    // For fonts with 0x02 the ideographic space 0x3000 is not flagged, unlike on the other paths.
    m_props.ideographic = isIdeographic(u) && u != 0x3000;
}
