// The parameters of the MText codes: numbers, heights and widths, fonts, paragraph
// properties and stacked fractions. Every reader stops at the end of the contents.
#include "db/text/OdMTextIterator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Only the ASCII digits count, so the 0 that marks the end of the contents is no digit and the
// loops built on this test stop there.
bool isDigit(OdUInt16 c)
{
    return c >= u'0' && c <= u'9';
}

// The integer a text starts with (an optional sign, then digits), held within 32 bits.
OdInt64 leadingInteger(const OdString& text)
{
    const OdChar* p = text.c_str();
    bool negative = false;
    if (*p == u'+' || *p == u'-')
        negative = *p++ == u'-';
    OdInt64 value = 0;
    // The cap is applied after each digit, so the 64-bit product cannot overflow however many
    // digits follow: "2147483648" gives 2147483647, and with a minus sign -2147483647. A text with
    // no digit after the sign gives 0.
    for (; isDigit(*p); ++p)
        value = std::min<OdInt64>(value * 10 + (*p - u'0'), INT32_MAX);
    return negative ? -value : value;
}

// Tells a relative number from an absolute one by its last character alone. readNumberText also
// lets an x stand inside the text, so "2x" is relative and "2x3" is not.
bool endsInX(const OdString& text)
{
    const int n = text.getLength();
    return n > 0 && (text.getAt(n - 1) == u'x' || text.getAt(n - 1) == u'X');
}

// Compares the last four characters in upper case, so "simplex.shx" and "SIMPLEX.SHX" both match.
// The length test comes first because right(4) needs four characters to compare.
bool hasFontFileExtension(const OdString& name)
{
    static const OdChar* const kExtensions[] = {u".SHX", u".TTF", u".TTC", u".OTF"};
    const int n = name.getLength();
    if (n < 4)
        return false;
    OdString tail = name.right(4);
    tail.makeUpper();
    for (const OdChar* ext : kExtensions) {
        if (tail == ext)
            return true;
    }
    return false;
}

}  // namespace

// Reads digits up to ";" or "|", which it consumes, while a different character is put back for
// the caller. From "42|7" one call gives 42 and the next 7; with no digit, or at the end of the
// contents, the result is 0.
int OdMTextIterator::readInteger()
{
    std::uint32_t value = 0;
    for (;;) {
        const OdUInt16 c = readChar();
        if (c == 0 || c == u';' || c == u'|')
            break;
        if (!isDigit(c)) {
            putBack();
            break;
        }
        // Unsigned arithmetic makes a long run of digits wrap modulo 2^32, where a signed product
        // would be undefined behaviour: "4294967297" gives 1.
        value = value * 10u + std::uint32_t(c - u'0');
    }
    return int(value);
}

void OdMTextIterator::changeAlignment(TextProps& props)
{
    // Digits with "-" among them; the number is what the collected text starts with.
    OdString text;
    for (;;) {
        const OdUInt16 c = readChar();
        if (c == 0 || c == u';' || c == u'|')
            break;
        if (!isDigit(c) && c != u'-') {
            putBack();
            break;
        }
        text += OdChar(c);
    }
    // The whole run of digits and minus signs has been consumed, but only its start counts: "5-3"
    // gives 5. A negative number such as -2 is stored as 0, so m_alignment stays within 0 to
    // 2147483647.
    const OdInt64 value = leadingInteger(text);
    props.m_alignment = value < 0 ? 0 : OdInt32(value);
}

// Collects the longest text that can pass for a number: blanks are skipped, one sign is taken,
// then digits and "-" with at most one point, one x and one e. The text is returned unconverted so
// that changeHeight and changeWidth can still see a trailing x.
OdString OdMTextIterator::readNumberText()
{
    OdString text;
    OdUInt16 c = readChar();
    while (c == u' ' || c == u'\t')
        c = readChar();
    if (c == u'+' || c == u'-') {
        text += OdChar(c);
        c = readChar();
    }
    bool point = false;
    bool x = false;
    bool e = false;
    for (;; c = readChar()) {
        if (c == u'.') {
            // A point is taken only once, and only before an x or e. "1.2.3" therefore gives "1.2"
            // and leaves ".3" to be read as text.
            if (point || x || e)
                break;
            point = true;
        } else if (c == u'x' || c == u'X') {
            if (x)
                break;
            x = true;
        } else if (c == u'e' || c == u'E') {
            if (e)
                break;
            // The loop goes on after the e and accepts "-" at each position, which keeps an
            // exponent such as "1e-5" in one piece.
            e = true;
        } else if (!isDigit(c) && c != u'-') {
            break;
        }
        text += OdChar(c);
    }
    // The closing ";" belongs to the code and stays consumed. Other characters go back, so in
    // "2.5xyz" the y is the next character read; "|" goes back too, unlike in readInteger.
    if (c != u';' && c != 0)
        putBack();
    return text;
}

// The text is dropped after the conversion, so a caller that must know about a trailing x has to
// call readNumberText itself.
double OdMTextIterator::readDouble()
{
    return readNumberText().toDouble();
}

// Reads a number of a paragraph code: digits, "-" and one point, with no leading blanks, x or e.
// Unlike readNumberText it puts back the character that ends the number, even ";", because the
// paragraph loops decide by that separator whether to go on. "-1.5.2;" gives "-1.5" and leaves
// ".2;".
OdString OdMTextIterator::readPlainNumber()
{
    OdString text;
    bool point = false;
    for (;;) {
        const OdUInt16 c = readChar();
        if (c == 0)
            break;
        if (c == u'.' && point) {
            putBack();
            break;
        }
        if (!isDigit(c) && c != u'-' && c != u'.') {
            putBack();
            break;
        }
        point = point || c == u'.';
        text += OdChar(c);
    }
    return text;
}

void OdMTextIterator::changeColorIndex(TextProps& props)
{
    const OdUInt16 index = OdUInt16(leadingInteger(readNumberText()));
    try {
        props.m_color.setColorIndex(OdInt16(index));
    } catch (const OdError&) {
        // An index that setColorIndex refuses with an OdError turns into ByLayer instead of ending
        // the parse; "\C300;" takes this path.
        props.m_color.setColorMethod(OdCmEntityColor::kByLayer);
    }
}

void OdMTextIterator::changeHeight(TextProps& props)
{
    const OdString text = readNumberText();
    const double value = text.toDouble();
    // A trailing x multiplies the current height: from 2.0, "2x" gives 4.0, while "3" simply gives
    // 3.0. The product is tested again below since it can overflow although the number itself was
    // finite, as with 1e308 times 2.0.
    const double height = endsInX(text) ? props.style().textSize() * value : value;
    // Only a finite height above 0 is taken: an overflowing number leaves the height as it was.
    if (value > 0.0 && std::isfinite(height) && height > 0.0)
        props.editStyle().setTextSize(height);
}

void OdMTextIterator::changeWidth(TextProps& props)
{
    const OdString text = readNumberText();
    const double value = text.toDouble();
    double width = endsInX(text) ? props.style().xScale() * value : value;
    // NaN fails both comparisons, so it needs its own test to be held at 10. Unlike a height, a
    // width is set whatever the number was: an infinite one becomes 10, and an empty or negative
    // one becomes 0.1.
    if (std::isnan(width) || width > 10.0)
        width = 10.0;
    else if (width < 0.1)
        width = 0.1;
    props.editStyle().setXScale(width);
}

// Reads the font name, an optional big font name after a comma and the options after "|", and only
// then applies them to the style, since the options are part of the setFont call. The result is
// the last character read, or 0 when the contents end within the first name.
OdUInt16 OdMTextIterator::changeFont(TextProps& props, bool byFileName)
{
    OdGiTextStyleData& style = props.editStyle();
    // These are copies because the calls further down overwrite the style. An empty name needs the
    // old typeface, descriptor or font file again, and a code without a big font name needs the
    // old big font.
    const OdString savedFontFile = style.fontFileName();
    const OdString savedTypeface = style.typeface();
    const OdString savedBigFontFile = style.bigFontFileName();
    const OdUInt32 savedDescriptor = style.typefaceDescriptor();
    const TextFontPtr savedBigFont = m_pBigFont;
    m_pBigFont = TextFontPtr();
    OdUInt32 options = 0;

    OdString name;
    OdUInt16 c = readChar();
    for (; c != u',' && c != u';' && c != u'|'; c = readChar()) {
        if (c == 0)
            return 0;  // cut off: the format stays as it was
        // Line breaks inside a name are dropped, so a name that was wrapped over two lines is
        // still read as one.
        if (c != u'\r' && c != u'\n')
            name += OdChar(c);
    }
    OdString bigFontName;
    bool hasBigFontName = false;
    if (c == u',') {
        // The flag records the comma, not the name: "\Fa,;" asks for an empty big font name,
        // whereas "\Fa;" lets the saved big font be put back below.
        hasBigFontName = true;
        for (c = readChar(); c != 0 && c != u';' && c != u'|'; c = readChar()) {
            if (c != u'\r' && c != u'\n')
                bigFontName += OdChar(c);
        }
    }
    if (c == u'|') {
        // Each option reads at least its letter, so the loop ends at the contents' end.
        while (m_current != u';') {
            c = readChar();
            if (c == 0 || c == u';')
                break;
            switch (c) {
            case u'b':
                options = readInteger() != 0 ? options | OdGiTextStyleData::kBold : options & ~OdGiTextStyleData::kBold;
                break;
            case u'i':
                options =
                    readInteger() != 0 ? options | OdGiTextStyleData::kItalic : options & ~OdGiTextStyleData::kItalic;
                break;
            case u'c': {
                const int charset = readInteger();
                // The c value fills bits 8 to 15 of the options and the p value bits 0 to 7, each
                // cut to one byte. Clearing the old bits first makes a repeated option replace the
                // earlier one. "c2" with "p34" gives 0x0222.
                options = (options & ~0xFF00u) | (OdUInt32(charset) & 0xFF) << 8;
                style.setCodePage(odCodePageOfCharset(charset));
                break;
            }
            case u'p':
                options = (options & ~0xFFu) | (OdUInt32(readInteger()) & 0xFF);
                break;
            default:
                // The number of an unknown option is read and ignored, otherwise its digits would
                // be taken for option letters.
                readInteger();
                break;
            }
            c = m_current;
        }
    }

    if (name.isEmpty()) {
        // An empty name applies the current font again. Bold, italic and the two low bytes are
        // unpacked from the saved descriptor, and the options word of this code is not used.
        if (!savedTypeface.isEmpty()) {
            style.setFont(savedTypeface, (savedDescriptor & OdGiTextStyleData::kBold) != 0,
                (savedDescriptor & OdGiTextStyleData::kItalic) != 0, OdUInt8(savedDescriptor >> 8),
                OdUInt8(savedDescriptor));
        } else {
            style.setFontName(savedFontFile);
        }
    } else if (hasFontFileExtension(name)) {
        // A name with a font file extension goes this way even when byFileName is false. The
        // descriptor is rebuilt from this code's options alone, so with no options given the bits
        // of a former typeface are cleared to 0.
        style.setFontName(name);
        style.setTypefaceDescriptor(options & (OdGiTextStyleData::kBold | OdGiTextStyleData::kItalic | 0xFFFFu));
    } else if (!byFileName) {
        style.setFont(name, (options & OdGiTextStyleData::kBold) != 0, (options & OdGiTextStyleData::kItalic) != 0,
            OdUInt8(options >> 8), OdUInt8(options));
    } else {
        style.setFontName(name);
    }
    style.setStyleFlag0x01(false);
    if (hasBigFontName)
        style.setBigFontName(bigFontName);

    // While code spans are kept only the names and flags in the style change, and no font is
    // loaded.
    if (!m_keepCodeSpans) {
        style.setCachedFontString(OdString());
        style.loadStyleFont(m_pDb);
        m_pFont = style.font();
        // A new file font without a big font name keeps the former big font. It is put back after
        // loadStyleFont, name and loaded font together, and m_pBigFont is then taken from the
        // style so that the iterator and the style agree.
        if (!hasBigFontName && m_pFont && m_pFont->isFileFont()) {
            style.setBigFontName(savedBigFontFile);
            style.setBigFont(savedBigFont);
            style.setFontLoaded(true);
        }
        m_pBigFont = style.bigFont();
    }
    return m_current;
}

// Handles two notations. Plain i, l and t values are stored as written; an x switches to values in
// text heights, and a different letter hands the rest to readParagraphOptions. The result is the
// character that ended the code, ";" or 0.
OdUInt16 OdMTextIterator::changeParagraph(TextPropsList& fragments, TextProps& props, ParagraphProps& paragraph)
{
    OdUInt16 last = 0;
    // The flag is kept in the paragraph properties, so after one x later codes for the same
    // properties are read in text heights even without an x.
    if (paragraph.m_unitsAreTextHeights) {
        last = readParagraphOptions(props, paragraph);
    } else {
        for (;;) {
            const OdUInt16 c = readDecoded();
            last = c;
            if (c == 0 || c == u';')
                break;
            if (c == u',')
                continue;
            if (c == u'i') {
                paragraph.m_firstIndent = readPlainNumber().toDouble();
            } else if (c == u'l') {
                paragraph.m_leftIndent = readPlainNumber().toDouble();
            } else if (c == u't') {
                paragraph.m_tabStops.clear();
                for (;;) {
                    TabStop stop;
                    stop.m_position = readPlainNumber().toDouble();
                    stop.m_explicit = true;
                    paragraph.m_tabStops.append(stop);
                    // This read takes one separator and so moves the loop forward even when no
                    // number was found. The tab list runs to the end of the code: after t, no
                    // other option is recognised here.
                    last = readDecoded();
                    if (last == 0 || last == u';')
                        break;
                }
                break;
            } else if (c == u'x') {
                paragraph.m_unitsAreTextHeights = true;
                last = readParagraphOptions(props, paragraph);
                break;
            } else {
                // The letter goes back because readParagraphOptions has to read it itself.
                // m_unitsAreTextHeights is still false here, so that method uses a scale of 1.0
                // for the indents.
                putBack();
                last = readParagraphOptions(props, paragraph);
                break;
            }
        }
    }
    if (m_keepCodeSpans) {
        // The code gets an empty fragment of its own that covers its source characters; "\pi1;"
        // gives a length of 5. Afterwards m_sourceStart moves behind the code, so the next
        // fragment does not count these characters again.
        props.m_sourceLength = props.m_sourceStart ? int(m_pCursor - props.m_sourceStart) : 0;
        props.m_textStart = nullptr;
        props.m_textLength = 0;
        props.m_lineBreak = false;
        props.m_paragraphBreak = false;
        append(fragments, props);
        props.m_sourceStart = m_pCursor;
        props.m_sourceLength = 0;
    }
    return last;
}

OdUInt16 OdMTextIterator::readParagraphOptions(TextProps& /*props*/, ParagraphProps& paragraph)
{
    // The scale is fixed on entry, so the caller must set m_unitsAreTextHeights before the call.
    // It applies to the three indents only; paragraph spacing and tab positions are multiplied by
    // m_baseHeight in either case. With a base height of 2.0, "xi1.5" gives 3.0.
    const double scale = paragraph.m_unitsAreTextHeights ? m_baseHeight : 1.0;
    for (;;) {
        const OdUInt16 c = readDecoded();
        if (c == 0 || c == u';')
            return c;
        switch (c) {
        case u'a':
            paragraph.m_spaceAfter = m_baseHeight * readPlainNumber().toDouble();
            paragraph.m_hasSpaceAfter = true;
            break;
        case u'b':
            paragraph.m_spaceBefore = m_baseHeight * readPlainNumber().toDouble();
            paragraph.m_hasSpaceBefore = true;
            break;
        case u'i':
            paragraph.m_firstIndent = scale * readPlainNumber().toDouble();
            break;
        case u'l':
            paragraph.m_leftIndent = scale * readPlainNumber().toDouble();
            break;
        case u'r':
            paragraph.m_rightIndent = scale * readPlainNumber().toDouble();
            break;
        case u'q': {
            static const OdChar kLetters[] = u"lcrjd";
            const OdUInt16 l = readDecoded();
            paragraph.m_hasAlignment = false;
            // The stored value is the place of the letter plus one, so "c" gives 2 and "d" gives
            // 5. The bound of 5 leaves out the array's terminating 0, which would otherwise match
            // the end of the contents. An unknown letter clears the flag and leaves m_alignment as
            // it was.
            for (int i = 0; i < 5; ++i) {
                if (l == kLetters[i]) {
                    paragraph.m_alignment = OdUInt32(i + 1);
                    paragraph.m_hasAlignment = true;
                }
            }
            if (l == 0)
                return 0;
            break;
        }
        case u's': {
            const OdUInt16 l = readDecoded();
            // Only e, a and m are followed by a factor: "se1.5" gives style 1 and factor 1.5. With
            // a different letter no number is read and the spacing is marked as not set.
            const OdUInt32 style = l == u'e' ? 1 : l == u'a' ? 2 : l == u'm' ? 3 : 0;
            if (style != 0) {
                paragraph.m_lineSpacingStyle = style;
                paragraph.m_lineSpacingFactor = readPlainNumber().toDouble();
                paragraph.m_hasLineSpacing = true;
            } else {
                paragraph.m_hasLineSpacing = false;
            }
            if (l == 0)
                return 0;
            break;
        }
        case u't': {
            paragraph.m_tabStops.clear();
            OdInt32 kind = 0;
            for (;;) {
                const OdUInt16 k = readDecoded();
                if (k == u'D') {
                    const OdUInt16 d = readDecoded();
                    if (d == u'.')
                        kind = 3;
                    else if (d == u',')
                        kind = 4;
                    else if (d == u' ')
                        kind = 5;
                } else if (k == u'c') {
                    kind = 1;
                } else if (k == u'r') {
                    kind = 2;
                } else {
                    putBack();
                    // The character is the start of the number, so it goes back for
                    // readPlainNumber. The kind has to be reset because it outlives the loop pass:
                    // in "c4,3" the second stop would otherwise take over kind 1.
                    kind = 0;
                }
                TabStop stop;
                stop.m_kind = kind;
                stop.m_position = m_baseHeight * readPlainNumber().toDouble();
                stop.m_explicit = true;
                paragraph.m_tabStops.append(stop);
                const OdUInt16 s = readDecoded();
                if (s == 0 || s == u';')
                    return s;
                // Only a comma continues the list. A different separator is consumed and the outer
                // loop goes on with the next option.
                if (s != u',')
                    break;
            }
            break;
        }
        // Commas between options end up here, as do unknown letters; each is skipped on its own.
        default:
            break;
        }
    }
}

// Reads up to ";" or the end of the contents and stores the text on both sides of the last
// separator in one string with two lengths. The stacked values go into the appended fragment, so
// the format passed in as props stays unstacked.
OdUInt16 OdMTextIterator::changeStack(TextPropsList& fragments, TextProps& props)
{
    TextProps& stacked = append(fragments, props);
    stacked.m_stacked = true;
    stacked.m_separator = 0;
    OdString buffer;
    int split = 0;
    const OdChar* pieceStart = m_pCursor;
    // Copies the characters from pieceStart up to the start of the one just read, which keeps
    // separators and backslashes out of the buffer. pieceStart must be moved after each call, or
    // the same characters are copied twice.
    auto takePiece = [&]() {
        const int n = charsBetween(pieceStart, m_pCharStart);
        if (n > 0)
            buffer += OdString(pieceStart, n);
    };
    OdUInt16 c = 0;
    for (;;) {
        c = readDecoded();
        if (c == 0 || c == u';')
            break;
        if (c == u'^' || c == u'/' || c == u'#') {
            takePiece();
            // Each separator overwrites the split, so the last one counts and earlier ones just
            // vanish: "1#2/3" gives "12" over "3".
            split = buffer.getLength();
            stacked.m_separator = OdChar(c);
            pieceStart = m_pCursor;
        } else if (c == u'~') {
            takePiece();
            // The character after "~" is not text but the one to align on: "1~,2" gives "1" over
            // "2" with "," as m_alignChar.
            stacked.m_alignChar = OdChar(readDecoded());
            split = buffer.getLength();
            stacked.m_separator = u'^';
            pieceStart = m_pCursor;
            if (stacked.m_alignChar == 0) {
                c = 0;
                break;
            }
        } else if (c == u'\\') {
            takePiece();
            // The next piece starts at the escaped character, and the read below steps over it
            // without testing it for a separator. "1\/2^3" thus gives "1/2" over "3".
            pieceStart = m_pCursor;
            if (readDecoded() == 0) {
                c = 0;
                break;
            }
        }
    }
    takePiece();
    if (stacked.m_separator != 0) {
        // The buffer is cut before the percent codes are replaced because the split counts
        // unreplaced characters. In "%%d/%%p" it is 3, while the lengths stored afterwards are 1
        // and 1.
        OdString upper = buffer.left(split);
        OdString lower = buffer.mid(split);
        replacePercentCodes(upper);
        replacePercentCodes(lower);
        stacked.m_text = upper + lower;
        stacked.m_upperLength = upper.getLength();
        stacked.m_lowerLength = lower.getLength();
    } else {
        replacePercentCodes(buffer);
        stacked.m_text = buffer;
        stacked.m_upperLength = buffer.getLength();
        stacked.m_lowerLength = 0;
        stacked.m_separator = u'^';
    }
    // Both pointers lead into the buffer of m_text, so they are set last and must be set again
    // whenever m_text changes. No terminator separates the two parts; only the lengths do.
    stacked.m_upperText = stacked.m_text.c_str();
    stacked.m_lowerText = stacked.m_upperText + stacked.m_upperLength;
    return c;
}

void OdMTextIterator::replacePercentCodes(OdString& text)
{
    const int n = text.getLength();
    if (text.find(u'%') < 0)
        return;
    const OdChar* p = text.c_str();
    OdString out;
    for (int i = 0; i < n; ++i) {
        // The bound makes sure that a third character exists; a "%%" at the very end is copied as
        // it is. A code percentSymbol does not know is copied too, one character at a time.
        if (p[i] == u'%' && i + 2 < n && p[i + 1] == u'%') {
            const OdString* pSymbol = percentSymbol(p[i + 2]);
            if (pSymbol) {
                out += *pSymbol;
                i += 2;
                continue;
            }
        }
        out += p[i];
    }
    // The result is built apart and assigned at the end, because p points into the buffer of text
    // during the loop.
    text = out;
}
