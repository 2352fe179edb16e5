#pragma once
// OdTextIterator: reads a text of UTF-16 units one displayable character at a time, the way
// the text engine draws it. It decodes the percent codes of single-line text ("%%d", "%%c",
// "%%p", "%%%", the "%%u", "%%o", "%%k" toggles, "%%v" and "%%nnn") unless made raw, the
// escapes "\U+XXXX" and "\M+nXXXX", and turns characters into the codes the font or the big
// font draws. It owns nothing: the text must outlive it; the fonts are shared.
//
// The text is either ended by a zero unit (length -1) or counted (length units, a zero unit
// before that still ends it). No read ever looks at a unit past the end, including the
// look-aheads of escapes, percent codes and lead-byte pairs.

#include "runtime/OdCharMapper.h"
#include "runtime/OdFontServices.h"

// What the iterator knows about the character it returned last.
struct OdCharacterProperties {
    bool underlineOn = false;  // toggled by "%%u"
    bool overlineOn = false;   // toggled by "%%o"
    bool strikeOn = false;     // toggled by "%%k"
    bool endReached = false;   // the character is the last one, or the text has ended
    bool fromBigFont = false;  // the character is a code of the big font
    bool ideographic = false;  // a full-width character
    bool charTaken = false;    // a call found a character
    bool reserved = false;
};
static_assert(sizeof(OdCharacterProperties) == 8, "eight per-character flags");

class OdTextIterator {
public:
    // Font flag bits that choose the symbol codes, in the order they are tried.
    enum FontFlags : OdUInt16 {
        kFlag02 = 0x02,        // draws Unicode; 176 degree and plus/minus, 8709 diameter
        kFlag04 = 0x04,        // 127, 128, 129; also maps "%%256" to "%%258"
        kFlag10 = 0x10,        // 248, 241, 237
        kUnicodeFont = 0x20,   // 176, 177, 216; characters are drawn as they are
        kFlag40 = 0x40,        // 126, 96, 110
        kFlag80 = 0x80,        // plus/minus 177
        kFlag200 = 0x200       // 94, 200, 201
    };

    // length -1: the text ends at a zero unit. raw: percent codes are not decoded.
    OdTextIterator(const OdChar* text, int length, bool raw, OdCodePageId codePage, const TextFontPtr& pFont,
        const TextFontPtr& pBigFont);
    virtual ~OdTextIterator();
    OdTextIterator(const OdTextIterator&) = delete;
    OdTextIterator& operator=(const OdTextIterator&) = delete;

    // The unit at the current position, undecoded; the position advances by one. At the
    // end of the text gives 0 and stays.
    virtual OdUInt16 readChar();
    // The next decoded character; 0 at the end (and for "%%v" when it stops).
    OdUInt16 nextChar();
    // The current character, decoding one first when there is none yet.
    OdUInt16 currentChar();
    // The current character and every following one up to the end (the 0 not appended).
    void appendRemaining(OdCharArray& chars);

    const OdCharacterProperties& properties() const { return m_props; }
    const OdCharacterProperties* currentCharProperties() const { return &m_props; }
    const OdChar* currentPosition() const { return m_pCursor; }
    bool stopped() const { return m_stopped; }
    OdUInt16 lastChar() const { return m_lastChar; }

    // "%%v" gives 0 and sets stopped(); "\U+" and "\M+" escapes are decoded.
    void setPercentVStops(bool on) { m_percentVStops = on; }
    void setDecodeEscapes(bool on) { m_decodeEscapes = on; }

    // The codes the font draws the three symbols with (256, 257, 258 without a font).
    static OdUInt16 degreeCode(const TextFont* pFont);
    static OdUInt16 plusMinusCode(const TextFont* pFont);
    static OdUInt16 diameterCode(const TextFont* pFont);
    static bool isIdeographic(OdUInt16 ch);

protected:
    // Units that may still be read from p: the counted rest, or unbounded (the zero unit
    // then ends the text).
    int unitsLeft(const OdChar* p) const;
    bool atEnd(const OdChar* p) const { return unitsLeft(p) <= 0 || *p == 0; }
    // The unit k places after p, or 0 when the text ends before it.
    OdChar unitAt(const OdChar* p, int k) const;

    const OdChar* m_pText;
    int m_nLength;
    OdCharacterProperties m_props;
    OdCodePageId m_codePage;
    OdCodePageId m_bigFontCodePage = 0;
    OdUInt16 m_current = 0;
    bool m_hasCurrent = false;
    bool m_stopped = false;
    TextFontPtr m_pBigFont;
    TextFontPtr m_pFont;
    const OdChar* m_pCursor;
    bool m_decodePercent;
    bool m_percentVStops = false;
    bool m_decodeEscapes = true;
    OdUInt16 m_lastChar = 0;

private:
    OdUInt16 symbolCode(OdUInt16 ch) const;
    OdUInt16 fontFlags() const { return m_pFont ? m_pFont->flags() : 0; }
    OdCodePageId bigFontCodePage();
    void decodeMultiByteEscape();
    void decodeUnicodeEscape();
    // Decodes a "%%" sequence at the cursor; false when it was a toggle or a skipped code
    // and the next character must be read instead.
    bool decodePercent();
    void decodePlain();

    bool m_bigFontCodePageKnown = false;
};

// Escapes at p, with at most unitsLeft units readable: "\U+XXXX" (either case of "U" and
// of the hex digits) and "\M+nXXXX" (n a digit 0 to 5).
bool odIsUnicodeEscape(const OdChar* p, int unitsLeft);
bool odIsMultiByteEscape(const OdChar* p, int unitsLeft);
