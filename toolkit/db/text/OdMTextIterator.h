#pragma once
// OdMTextIterator: the MText content parser. process() walks the contents once, from the
// current position to the end, and cuts them into fragments: runs of text of one format,
// and markers for line, paragraph and column breaks, tabs, stacked fractions and paragraph
// properties. Every fragment is a copy of the format stack's top, appended to the list;
// each paragraph gets a ParagraphProps.
//
// Contents are untrusted: nothing is read past their end or a parameter's, every turn of
// the loop consumes a character, and a code, brace or field that is not closed stays text
// or changes nothing. Nesting depth costs heap (the format stack), never call stack.
//
// The iterator reads the contents undecoded for percent codes (it handles "%%c", "%%d" and
// "%%p" itself) and decodes the "\U+" and "\M+" escapes.

#include "db/text/ParagraphProps.h"
#include "db/text/TextPropsStack.h"
#include "gi/context/OdTextIterator.h"

class OdDbDatabase;

class OdMTextIterator : public OdTextIterator {
public:
    // Parses a copy of contents (sharing its buffer, which the fragments keep alive).
    OdMTextIterator(const OdString& contents, OdCodePageId codePage, const TextFontPtr& pFont,
        const TextFontPtr& pBigFont, OdDbDatabase* pDb = nullptr);
    // Parses length units at text (-1: up to a zero unit); text must outlive the fragments.
    OdMTextIterator(const OdChar* text, int length, OdCodePageId codePage, const TextFontPtr& pFont,
        const TextFontPtr& pBigFont, OdDbDatabase* pDb = nullptr);
    ~OdMTextIterator() override;

    // Records where the character begins, then reads it undecoded.
    OdUInt16 readChar() override;
    const OdChar* charStart() const { return m_pCharStart; }

    // Switches the layout sets before parsing: "%<...>%" fields, breaking at ideographic
    // characters, and keeping code spans (a paragraph code becomes a fragment, a tab's
    // source span includes it, and font codes do not load fonts).
    void setFieldsEnabled(bool on) { m_fieldsEnabled = on; }
    void setWideBreaking(bool on) { m_wideBreaking = on; }
    void setKeepCodeSpans(bool on) { m_keepCodeSpans = on; }

    // The stack must hold at least one format. Gives true when a forced break was met.
    bool process(TextPropsList& fragments, TextPropsStack& stack, ParagraphPropsArray& paragraphs, bool plain);

    // Emission: appends at most one fragment (an empty one for a forced break) and resets
    // props for the next one.
    void flushFragment(TextPropsList& fragments, TextProps& props, bool forcedBreak);
    void breakLine(TextPropsList& fragments, TextProps& props);
    void breakParagraph(TextPropsList& fragments, TextProps& props, ParagraphPropsArray& paragraphs);
    void breakColumn(TextPropsList& fragments, TextProps& props, ParagraphPropsArray& paragraphs);
    void addTab(TextPropsList& fragments, TextProps& props);

    // Code parameters, read from the current position.
    void changeAlignment(TextProps& props);
    // "\C": an index colour from a decimal number; an index the colour rejects gives by layer.
    void changeColorIndex(TextProps& props);
    OdUInt16 changeFont(TextProps& props, bool byFileName);
    void changeHeight(TextProps& props);
    void changeWidth(TextProps& props);
    OdUInt16 changeParagraph(TextPropsList& fragments, TextProps& props, ParagraphProps& paragraph);
    OdUInt16 readParagraphOptions(TextProps& props, ParagraphProps& paragraph);
    OdUInt16 changeStack(TextPropsList& fragments, TextProps& props);
    int readInteger();
    OdString readNumberText();
    double readDouble();
    OdString readPlainNumber();
    static void replacePercentCodes(OdString& text);

    // The symbol of a "%%" code letter ("c", "d", "p" in either case); null for any other.
    static const OdString* percentSymbol(OdChar code);
    static const OdString& degreeSymbol();
    static const OdString& diameterSymbol();
    static const OdString& plusMinusSymbol();

private:
    // The decoding read of the next character, recording where it begins.
    OdUInt16 readDecoded()
    {
        m_pCharStart = m_pCursor;
        return nextChar();
    }
    // Puts the character just read back, so that the next read gives it again.
    void putBack() { m_pCursor = m_pCharStart; }
    void startText(TextProps& props) const
    {
        if (!props.m_textStart)
            props.m_textStart = m_pCharStart;
    }
    int charsBetween(const OdChar* from, const OdChar* to) const { return to > from ? int(to - from) : 0; }
    void appendMarker(TextPropsList& fragments, TextProps& props);
    TextProps& append(TextPropsList& fragments, const TextProps& props);
    // The field that starts at the "%" just read, when a ">%" closes it before another "%<".
    bool fieldAhead() const;
    void tryPercentCode(TextProps& props);
    // Field start and end at the "%" or ">" in hand; false when it is no field's.
    bool openField(TextPropsList& fragments, TextProps& props);
    bool closeField(TextPropsList& fragments, TextProps& props);
    void breakBlock(TextPropsList& fragments, TextProps& props, ParagraphPropsArray& paragraphs, bool& marker);
    void sameFormatAsLast(const TextPropsList& fragments, TextProps& props) const;
    // One backslash code; false when the parse must end (a font code cut at the end).
    bool backslashCode(TextPropsList& fragments, TextPropsStack& stack, ParagraphPropsArray& paragraphs,
        OdUInt16& ch, bool& readNext);
    void startTextAfterBreak(TextPropsList& fragments, TextProps& props);
    void ordinaryChar(TextPropsList& fragments, TextProps& props, OdUInt16 ch, int& glue);
    bool processFull(TextPropsList& fragments, TextPropsStack& stack, ParagraphPropsArray& paragraphs, OdUInt16 ch);
    bool processPlain(TextPropsList& fragments, TextPropsStack& stack, OdUInt16 ch);

    OdString m_contents;
    const OdChar* m_pCharStart;
    double m_baseHeight = 0.0;
    bool m_fieldsEnabled = false;
    bool m_wideBreaking = false;
    bool m_keepCodeSpans = false;
    bool m_inField = false;
    OdDbDatabase* m_pDb;
};

// Turns "\~" into the no-break space U+00A0, leaving an escaped backslash followed by "~"
// as it is.
void replaceNoBreakSpaceCodes(OdString& contents);
