// The text iterator over real stroke fonts: what only a shape font supplies (its flag word,
// its shapes as the glyphs it has, a big font's lead-byte ranges) decides the codes.
#include "gi/context/OdTextIterator.h"
#include "gi/context/ShapeFont.h"
#include "gi/testing/TestShapeFonts.h"
#include "runtime/testing/FakeSystemServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A main font with the given text flags and shapes for the codes listed.
TextFontPtr shapeFont(OdUInt16 textFlags, std::initializer_list<OdUInt16> codes = {})
{
    ShapeFontBuilder b;
    for (OdUInt16 code : codes)
        b.add(code, {0x10});
    ShapeFontPtr font = b.finish();
    font->setTextFlags(textFlags);
    return TextFontPtr(font.get());
}

// A big font named fileName with lead bytes 0x81 to 0xFE and shapes for the codes listed.
TextFontPtr shapeBigFont(const OdString& fileName, std::initializer_list<OdUInt16> codes)
{
    ShapeFontBuilder b(ShapeFont::kExtendedSubshapes);
    for (OdUInt16 code : codes)
        b.add(code, {0x10});
    ShapeFontPtr font = b.finish();
    font->setFileName(fileName);
    font->addLeadByteRange(0x81, 0xFE);
    return TextFontPtr(font.get());
}

struct ShapeTextDecoded {
    OdUInt16 ch;
    bool endReached;
};

// Every call until the first 0, the text copied into a block of exactly its counted length
// so that AddressSanitizer reports any read past it.
std::vector<ShapeTextDecoded> decodeCounted(const std::u16string& units, int length, bool raw, const TextFontPtr& font,
                                   const TextFontPtr& bigFont = TextFontPtr())
{
    std::unique_ptr<OdChar[]> block(new OdChar[units.size() + 1]);
    std::copy(units.begin(), units.end(), block.get());
    block[units.size()] = 0;
    OdTextIterator it(block.get(), length, raw, 0, font, bigFont);
    std::vector<ShapeTextDecoded> out;
    for (OdUInt16 ch = it.nextChar(); ch != 0; ch = it.nextChar())
        out.push_back({ch, it.properties().endReached});
    return out;
}

std::u16string codesOf(const std::vector<ShapeTextDecoded>& decoded)
{
    std::u16string s;
    for (const ShapeTextDecoded& d : decoded)
        s.push_back(char16_t(d.ch));
    return s;
}

class ShapeFontText : public ::testing::Test {
protected:
    FakeSystemServices m_system;
};

struct ShapeTextPercentCase {
    const char* name;
    const char16_t* text;
    OdUInt16 fontFlags;
    bool raw;
    std::u16string want;
};

TEST_F(ShapeFontText, PercentCodesWithShapeFonts)
{
    const ShapeTextPercentCase cases[] = {
        {"degree by flag 0x40", u"%%d", 0x40, false, u"~"},
        {"degree by flag 0x20", u"%%d", 0x20, false, u"\u00B0"},
        {"three digits", u"%%065", 0x20, false, u"A"},
        {"only three digits are read", u"%%1234", 0x20, false, u"{4"},
        {"raw", u"%%d", 0x20, true, u"%%d"},
        {"percent itself", u"%%%", 0x20, false, u"%"},
        {"a letter that is no code", u"%%zq", 0x20, false, u"zq"},
        {"toggled twice", u"%%u%%uA", 0x20, false, u"A"},
        {"degree escape", u"\\U+00B0", 0x40, false, u"~"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string text(c.text);
        EXPECT_EQ(codesOf(decodeCounted(text, -1, c.raw, shapeFont(c.fontFlags))), c.want);
        EXPECT_EQ(codesOf(decodeCounted(text, int(text.size()), c.raw, shapeFont(c.fontFlags))), c.want);
    }
    // Without a font the degree is code 256.
    EXPECT_EQ(codesOf(decodeCounted(u"%%d", -1, false, TextFontPtr())), u"\u0100");
}

TEST_F(ShapeFontText, CountedTextEnds)
{
    EXPECT_TRUE(decodeCounted(u"", -1, false, shapeFont(0x20)).empty());
    const std::vector<ShapeTextDecoded> abc = decodeCounted(u"abcd", 3, false, shapeFont(0x20));
    ASSERT_EQ(abc.size(), 3u);
    EXPECT_FALSE(abc[1].endReached);
    EXPECT_EQ(abc[2].ch, u'c');
    EXPECT_TRUE(abc[2].endReached);
}

TEST_F(ShapeFontText, BadCountedTextsAreReadWithinTheirLength)
{
    const struct {
        const char* name;
        std::u16string units;
        std::u16string want;
    } cases[] = {
        {"Unicode escape cut short", u"\\U+00", u"\\U+00"},
        {"escape cut by the length", u"\\U+00B", u"\\U+00B"},
        {"a single percent", u"%", u"%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<OdChar[]> block(new OdChar[c.units.size()]);
        std::copy(c.units.begin(), c.units.end(), block.get());
        OdTextIterator it(block.get(), int(c.units.size()), false, 0, shapeFont(0x20), TextFontPtr());
        std::u16string got;
        for (OdUInt16 ch = it.nextChar(); ch != 0; ch = it.nextChar())
            got.push_back(char16_t(ch));
        EXPECT_EQ(got, c.want);
    }
    // "%%" counted as one unit is one percent sign.
    const OdChar percents[] = {u'%', u'%'};
    OdTextIterator it(percents, 1, false, 0, shapeFont(0x20), TextFontPtr());
    EXPECT_EQ(it.nextChar(), u'%');
    EXPECT_EQ(it.nextChar(), 0);
}

TEST_F(ShapeFontText, HundredThousandTogglesThenALetter)
{
    std::u16string text;
    for (int i = 0; i < 100000; ++i)
        text += u"%%u";
    text += u"A";
    OdTextIterator it(reinterpret_cast<const OdChar*>(text.c_str()), int(text.size()), false, 0, shapeFont(0x20),
                      TextFontPtr());
    EXPECT_EQ(it.nextChar(), u'A');
    EXPECT_FALSE(it.properties().underlineOn);
}

TEST_F(ShapeFontText, BigFontGlyphsComeFromItsShapes)
{
    // U+4E00 is 0xD2BB in the code page of "gbcbig.shx".
    const OdChar escape[] = u"\\U+4E00";
    OdTextIterator it(escape, -1, false, 0, shapeFont(0), shapeBigFont(u"gbcbig.shx", {0xD2BB}));
    EXPECT_EQ(it.nextChar(), 0xD2BB);
    EXPECT_TRUE(it.properties().fromBigFont);
    EXPECT_TRUE(it.properties().ideographic);
    // Without the shape the escape stays the Unicode character.
    OdTextIterator without(escape, -1, false, 0, shapeFont(0), shapeBigFont(u"gbcbig.shx", {0xD2BC}));
    EXPECT_EQ(without.nextChar(), 0x4E00);
    EXPECT_FALSE(without.properties().fromBigFont);

    const OdChar multiByte[] = u"\\M+1829F";
    OdTextIterator mb(multiByte, -1, false, 0, shapeFont(0x20), TextFontPtr());
    EXPECT_EQ(mb.nextChar(), 0x829F);
    EXPECT_TRUE(mb.properties().ideographic);
}

TEST_F(ShapeFontText, LeadBytePairOfAShapeBigFont)
{
    const TextFontPtr big = shapeBigFont(u"custom.shx", {0x8141});
    const OdChar text[] = {0x81, 0x41, 0x81};
    OdTextIterator it(text, 3, false, 0, shapeFont(0x02), big);
    EXPECT_EQ(it.nextChar(), 0x8141);
    EXPECT_TRUE(it.properties().fromBigFont);
    EXPECT_TRUE(it.properties().ideographic);
    // A lead byte in the last counted unit stands alone.
    EXPECT_EQ(it.nextChar(), 0x81);
    EXPECT_FALSE(it.properties().fromBigFont);
    EXPECT_EQ(it.nextChar(), 0);
    // A following digit keeps the pair from counting as ideographic.
    const TextFontPtr digits = shapeBigFont(u"custom.shx", {0x8131});
    const OdChar digit[] = {0x81, u'1'};
    OdTextIterator d(digit, 2, false, 0, shapeFont(0x02), digits);
    EXPECT_EQ(d.nextChar(), 0x8131);
    EXPECT_FALSE(d.properties().ideographic);
}

}  // namespace
