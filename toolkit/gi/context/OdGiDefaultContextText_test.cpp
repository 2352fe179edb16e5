/*
 * Checks how the default context draws and measures text, and how it turns a handle into an id.
 * The text tests share a fixture that registers font services handing out a chosen test font:
 * styleOf loads that font into a style, measure sends the style through the cached path, and drawn
 * uses a fresh calculator. The outline test font records the characters it draws, so its counts
 * show when the cache answered. The cache and the services are shared between tests, so the
 * fixture clears them before and after. The handle test installs its own stub readers and removes
 * them at the end.
 */
#include "gi/context/OdGiDefaultContext.h"

#include "ge/OdGeExtents3d.h"
#include "gi/context/OdDbBaseDatabasePE.h"
#include "gi/context/OdGiStubReaders.h"
#include "gi/context/OdGiTextExtentsCache.h"
#include "gi/conveyor/OdGiConveyorWorldGeometry.h"
#include "gi/testing/PlainGiContext.h"
#include "gi/testing/RecordingConveyorGeometry.h"
#include "gi/testing/RecordingWorldDraw.h"
#include "gi/testing/TestShapeFonts.h"
#include "gi/testing/TestOutlineFont.h"
#include "gi/testing/VectorizerClasses.h"
#include "gi/vectorizer/OdGiFastExtCalc.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxSystemServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// Font services that hand out the fonts a test gives, so that loading a style marks a
// stroke font as such.
class GivenFontServices : public OdDbFontServices {
public:
    void loadStyleFont(OdGiTextStyleData& style, OdDbDatabase*) override { style.setFontObjects(pFont, pBigFont); }
    TextFontPtr defaultFont() override { return TextFontPtr(); }

    TextFontPtr pFont;
    TextFontPtr pBigFont;
};

struct MeasuredText {
    OdGePoint3d min, max, end;
};

class DefaultContextText : public VectorizerClassesFixture {
protected:
    DefaultContextText()
    {
        // An entry left by an earlier test could answer a measurement and upset the counts of
        // drawn characters, so the cache is emptied before and after.
        odgiTextExtentsCacheUninit();
        odrxSysRegistry()->putAt(odFontServicesName, m_pFonts.get());
    }
    ~DefaultContextText() override
    {
        odrxSysRegistry()->remove(odFontServicesName);
        odgiTextExtentsCacheUninit();
    }

    // The font has to be in the services before loadStyleFont runs, since loading fetches it from
    // there. Each call also replaces the font handed out to styles loaded later.
    template <class Font>
    OdGiTextStyleData styleOf(const OdSmartPtr<Font>& pFont, double size = 1.0)
    {
        m_pFonts->pFont = TextFontPtr(pFont.get());
        OdGiTextStyleData style;
        style.setFontName(OdString(u"test.shx"));
        style.setTextSize(size);
        style.loadStyleFont(nullptr);
        return style;
    }

    // The default length of -1 measures up to the terminator. The result may come from the cache,
    // which drawn bypasses.
    MeasuredText measure(const OdGiTextStyleData& style, const OdChar* text, OdInt32 length = -1, OdUInt32 flags = 0)
    {
        MeasuredText m;
        context.textExtentsBox(&style, text, length, flags, m.min, m.max, &m.end);
        return m;
    }

    // The box and end of a text drawn through a fast extents calculator.
    MeasuredText drawn(const OdGiTextStyleData& style, const OdChar* text, OdInt32 length, OdUInt32 flags)
    {
        // Unlike measure, this keeps the style's mirroring and works on a calculator of its own,
        // so each call draws the text again.
        OdStaticRxObject<OdGiFastExtCalc> calc;
        calc.setContext(&context);
        MeasuredText m;
        context.drawText(&calc, m.end, text, length, &style, flags);
        OdGeExtents3d box;
        calc.getExtents(box);
        m.min = box.minPoint();
        m.max = box.maxPoint();
        return m;
    }

    OdStaticRxObject<PlainGiContext> context;
    OdSmartPtr<GivenFontServices> m_pFonts = OdRxObjectImpl<GivenFontServices>::createObject();
};

void expectSame(const MeasuredText& a, const MeasuredText& b)
{
    EXPECT_TRUE(a.min.isEqualTo(b.min)) << a.min.x << " " << b.min.x;
    EXPECT_TRUE(a.max.isEqualTo(b.max)) << a.max.x << " " << b.max.x;
    EXPECT_TRUE(a.end.isEqualTo(b.end)) << a.end.x << " " << b.end.x;
}

TEST_F(DefaultContextText, AStyleMeasuresTheInkAndThePenOfItsText)
{
    OdGiTextStyleData style = styleOf(TestOutlineFont::create(), 2.0);
    style.setXScale(0.5);
    const MeasuredText m = measure(style, u"AB");
    // Font units scale by 2 * 0.5 / 10 across and 2 / 10 up.
    EXPECT_TRUE(m.min.isEqualTo(OdGePoint3d(0.1, 0.0, 0.0)));
    // "A" inks units 1 to 7 and advances 8. "B" therefore ends its ink at unit 15 and the pen
    // stops at 16, which at 0.1 a unit gives 1.5 and 1.6.
    EXPECT_TRUE(m.max.isEqualTo(OdGePoint3d(1.5, 2.0, 0.0)));
    EXPECT_TRUE(m.end.isEqualTo(OdGePoint3d(1.6, 0.0, 0.0)));
}

TEST_F(DefaultContextText, AFontOfHeightZeroCountsAsHeightOne)
{
    const OdGiTextStyleData style = styleOf(TestOutlineFont::create(0.0));
    const MeasuredText m = measure(style, u"A");
    // With the height taken as 1 and a size of 1, font units pass through unscaled: ink up to 7 by
    // 10 and an advance of 8.
    EXPECT_TRUE(m.max.isEqualTo(OdGePoint3d(7.0, 10.0, 0.0)));
    EXPECT_TRUE(m.end.isEqualTo(OdGePoint3d(8.0, 0.0, 0.0)));
}

TEST_F(DefaultContextText, ObliquingShearsOnlyUpToEightyFiveDegreesEitherWay)
{
    struct ObliqueCase {
        double degrees;
        bool shears;
    };
    // 280 and 274 degrees are slants of 80 and 86 degrees the other way, so they fall on either
    // side of the limit of 85, as 80 and 86 do.
    const ObliqueCase kCases[] = {{80.0, true}, {280.0, true}, {86.0, false}, {274.0, false}, {0.0, false}};
    const auto pFont = TestOutlineFont::create();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.degrees);
        OdGiTextStyleData style = styleOf(pFont);
        style.setObliquingAngle(c.degrees * kDeg);
        const MeasuredText m = measure(style, u"A");
        // Unsheared, "A" inks x 0.1 to 0.7; the shear moves its top by tan(angle).
        const bool sheared = m.max.x > 0.7 + 1e-9 || m.min.x < 0.1 - 1e-9;
        EXPECT_EQ(sheared, c.shears);
        if (c.shears) {
            const double top = std::tan(c.degrees * kDeg);
            // The tangent of 80 degrees is about 5.671, so the right edge moves from 0.7 to 6.371.
            // At 280 degrees the tangent has the opposite sign and the left edge moves from 0.1 to
            // -5.571.
            EXPECT_NEAR(top > 0 ? m.max.x : m.min.x, (top > 0 ? 0.7 : 0.1) + top, 1e-9);
        }
        EXPECT_NEAR(m.end.x, 0.8, 1e-12);
    }
}

TEST_F(DefaultContextText, MeasuringTheSameTextTwiceDrawsItOnce)
{
    const auto pFont = TestOutlineFont::create();
    const OdGiTextStyleData style = styleOf(pFont);
    const MeasuredText first = measure(style, u"AB");
    // The font records one entry for each character drawn. The count has to stay at 2 after the
    // second measurement, which shows that the cache answered it.
    ASSERT_EQ(pFont->m_drawn.size(), 2u);
    const MeasuredText second = measure(style, u"AB");
    expectSame(first, second);
    EXPECT_EQ(pFont->m_drawn.size(), 2u);
}

TEST_F(DefaultContextText, MirroredStylesMeasureAsTheUnmirroredStyle)
{
    const auto pFont = TestOutlineFont::create();
    // Size 3 over a font height of 10 gives 0.3 a unit. Drawn with x mirrored, the ink nearest the
    // origin is the left edge of "A" at unit 1, so the box ends at -0.3 on its right side.
    const OdGiTextStyleData plain = styleOf(pFont, 3.0);
    const MeasuredText want = measure(plain, u"AB");
    OdGiTextStyleData mirroredX = plain;
    mirroredX.setVertical(true);  // flag 0x80
    OdGiTextStyleData mirroredY = plain;
    mirroredY.setStyleFlag0x02(true);
    expectSame(measure(mirroredX, u"AB"), want);
    expectSame(measure(mirroredY, u"AB"), want);
    // Drawn, the mirrored text does lie the other way.
    EXPECT_LT(drawn(mirroredX, u"AB", -1, 0).max.x, 0.0);
}

TEST_F(DefaultContextText, MeasuringPartOfATextKeepsACopyOfThatPart)
{
    const auto pFont = TestOutlineFont::create();
    const OdGiTextStyleData style = styleOf(pFont);
    // A writable array, because the test overwrites the characters after measuring to see whether
    // the cached key still depends on the caller's memory.
    OdChar text[] = u"ABCDEF";
    const MeasuredText part = measure(style, text, 3);
    EXPECT_EQ(pFont->m_drawn.size(), 3u);
    text[0] = u'X';
    text[1] = u'Y';
    text[2] = u'Z';
    // The stored key kept "ABC": the whole text "ABC" finds it, "XYZ" does not.
    expectSame(measure(style, u"ABC"), part);
    EXPECT_EQ(pFont->m_drawn.size(), 3u);
    // The buffer now reads XYZ, so the lookup fails and three more characters are drawn, bringing
    // the count from 3 to 6.
    measure(style, text, 3);
    EXPECT_EQ(pFont->m_drawn.size(), 6u);
}

TEST_F(DefaultContextText, ACharacterThroughADrawObjectIsASingleCharacterText)
{
    const auto pFont = TestOutlineFont::create();
    pFont->m_stroke = true;
    const OdGiTextStyleData style = styleOf(pFont, 2.0);
    OdStaticRxObject<OdGiFastExtCalc> calc;
    calc.setContext(&context);
    MeasuredText character;
    context.drawCharacter(&calc, character.end, u'%', &style);
    OdGeExtents3d box;
    calc.getExtents(box);
    character.min = box.minPoint();
    character.max = box.maxPoint();
    expectSame(character, drawn(style, u"%", 1, 0x10));
    // A stroke font's single character is drawn as it stands, without decoding.
    expectSame(drawn(style, u"%%d", -1, 0x10), character);
    // One glyph comes from drawCharacter and one from each of the two drawn calls: although "%%d"
    // holds three characters, its first alone is drawn.
    ASSERT_EQ(pFont->m_drawn.size(), 3u);
    for (const auto& d : pFont->m_drawn)
        EXPECT_EQ(d.code, OdUInt32(u'%'));
}

TEST_F(DefaultContextText, ExtraSpacingReplacesOrAddsToEveryAdvance)
{
    const auto pFont = TestOutlineFont::create();
    pFont->m_advances = {{u'A', 8.0}, {u'B', 20.0}, {u'C', 4.0}};
    struct SpacingCase {
        const char* name;
        bool replaces;
        double wantEnd;
    };
    // Size 2, spacing 1.5: each character moves by 3 more, or by exactly 3; the advances
    // of 8, 20 and 4 font units are 1.6, 4 and 0.8. Tracking does not count with spacing.
    const SpacingCase kCases[] = {{"replaces", true, 9.0}, {"adds", false, 6.4 + 9.0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        OdGiTextStyleData style = styleOf(pFont, 2.0);
        style.setTrackingPercent(2.0);
        style.setExtraSpacingInUse(true);
        style.setSpacingReplacesAdvance(c.replaces);
        style.setExtraSpacing(1.5);
        EXPECT_NEAR(drawn(style, u"ABC", -1, 0).end.x, c.wantEnd, 1e-12);
        // The cache is not cleared between the two cases, so an equal key would return 9.0 for the
        // second one. The differing results show that the replace setting is part of the key.
        EXPECT_NEAR(measure(style, u"ABC").end.x, c.wantEnd, 1e-12);
    }
}

TEST_F(DefaultContextText, StylesThatDifferOnlyInSpacingMeasureApart)
{
    const auto pFont = TestOutlineFont::create();
    OdGiTextStyleData style = styleOf(pFont);
    style.setExtraSpacingInUse(true);
    style.setExtraSpacing(1.0);
    const MeasuredText one = measure(style, u"AB");
    style.setExtraSpacing(2.0);
    // Font, text and size are as before, so just the spacing can separate the two entries: two
    // characters of 0.8 plus 1 each make 3.6, plus 2 each make 5.6.
    const MeasuredText two = measure(style, u"AB");
    EXPECT_NEAR(one.end.x, 0.8 * 2 + 2.0, 1e-12);
    EXPECT_NEAR(two.end.x, 0.8 * 2 + 4.0, 1e-12);
}

TEST_F(DefaultContextText, RawTextIsDecoratedByTheStyleOtherTextByItsCodes)
{
    const auto pFont = TestOutlineFont::create();
    OdGiTextStyleData style = styleOf(pFont);
    style.setStyleFlag0x08(true);  // underline
    style.setStyleFlag0x10(true);  // overline
    RecordingWorldDraw draw;
    OdGePoint3d end;
    context.drawText(&draw, end, u"%%uA", -1, &style, 0x04);
    ASSERT_EQ(pFont->m_drawn.size(), 4u);  // "%", "%", "u", "A": nothing decoded
    for (const auto& d : pFont->m_drawn)
        EXPECT_EQ(d.flags & 0x20C, OdGiTextRenderState::kUnderline | OdGiTextRenderState::kOverline);

    pFont->m_drawn.clear();
    context.drawText(&draw, end, u"%%uAB%%uC", -1, &style, 0);
    ASSERT_EQ(pFont->m_drawn.size(), 3u);
    // The first %%u switches the underline on for A and B, and the second switches it off for C.
    // The overline is absent throughout, so the style's own flags do not count when the text is
    // decoded.
    const OdUInt16 wantFlags[] = {OdGiTextRenderState::kUnderline, OdGiTextRenderState::kUnderline, 0};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pFont->m_drawn[i].code, OdUInt32(u'A' + i));
        EXPECT_EQ(pFont->m_drawn[i].flags & 0x20C, wantFlags[i]);
    }
}

// A plain text goes whole to the draw object's geometry in a default style of the height;
// width and obliquing are not used.
TEST_F(DefaultContextText, PlainTextIsTheGeometrysRawTextInADefaultStyle)
{
    RecordingWorldDraw draw;
    context.drawPlainText(&draw, OdGePoint3d(1.0, 2.0, 0.0), 2.5, 9.0, 0.7, OdString(u"Ab"));
    ASSERT_EQ(draw.recorder.texts.size(), 1u);
    const auto& t = draw.recorder.texts[0];
    EXPECT_TRUE(t.position.isEqualTo(OdGePoint3d(1.0, 2.0, 0.0)));
    EXPECT_TRUE(t.normal.isEqualTo(OdGeVector3d(0.0, 0.0, 1.0)));
    EXPECT_TRUE(t.direction.isEqualTo(OdGeVector3d(1.0, 0.0, 0.0)));
    EXPECT_EQ(t.text, OdString(u"Ab"));
    EXPECT_EQ(t.length, -1);
    EXPECT_TRUE(t.raw);
    EXPECT_EQ(t.size, 2.5);
}

TEST_F(DefaultContextText, OutlineFontsDrawSurrogatePairsAndConvertWholeStrings)
{
    const auto pFont = TestOutlineFont::create();
    pFont->m_pairs = true;
    const OdGiTextStyleData style = styleOf(pFont);
    RecordingConveyorGeometry recorder;
    OdStaticRxObject<OdGiConveyorWorldGeometry> into(recorder);
    // The middle two units form one code point: 0x10000 + (0x3D << 10) + 0x200 is 0x1F600. Four
    // units therefore give three drawn characters.
    const OdChar text[] = {u'A', 0xD83D, 0xDE00, u'B', 0};
    context.drawText(into, OdGePoint3d(10.0, 0.0, 0.0), OdGeVector3d(2.0, 0.0, 0.0), OdGeVector3d(0.0, 2.0, 0.0),
                     text, -1, false, &style, nullptr);
    ASSERT_EQ(pFont->m_drawn.size(), 3u);
    EXPECT_EQ(pFont->m_drawn[1].code, 0x1F600u);
    ASSERT_EQ(recorder.calls.size(), 3u);
    // One font unit is 2 / 10 along u: the pair starts after "A"'s 8 units.
    EXPECT_TRUE(recorder.calls[0].points[0].isEqualTo(OdGePoint3d(10.2, 0.0, 0.0)));
    EXPECT_TRUE(recorder.calls[1].points[0].isEqualTo(OdGePoint3d(11.8, 0.0, 0.0)));
    // "B" starts after two advances of 8 units and inks up to its unit 7, so its right edge lies
    // at unit 23; 23 * 0.2 from 10 is 14.6.
    EXPECT_TRUE(recorder.calls[2].points[2].isEqualTo(OdGePoint3d(10.0 + 23 * 0.2, 2.0, 0.0)));

    pFont->m_drawn.clear();
    // In this mode the font converts the text in a single call. The conversion count of 1 and the
    // offset in the drawn code show that, and the underline from %%u still reaches the second
    // character.
    pFont->m_wholeString = true;
    context.drawText(into, OdGePoint3d(), OdGeVector3d(1.0, 0.0, 0.0), OdGeVector3d(0.0, 1.0, 0.0), u"%%uAB", -1,
                     false, &style, nullptr);
    EXPECT_EQ(pFont->m_conversions, 1);
    ASSERT_EQ(pFont->m_drawn.size(), 2u);
    EXPECT_EQ(pFont->m_drawn[0].code, u'A' + TestOutlineFont::kConvertedOffset);
    EXPECT_EQ(pFont->m_drawn[1].flags & OdGiTextRenderState::kUnderline, OdGiTextRenderState::kUnderline);
}

TEST_F(DefaultContextText, OnlyStrokeFontOutlinesCarryTheExtrusion)
{
    const OdGeVector3d thickness(0.0, 0.0, 3.0);
    for (bool stroke : {true, false}) {
        SCOPED_TRACE(stroke);
        const auto pFont = TestOutlineFont::create();
        pFont->m_stroke = stroke;
        const OdGiTextStyleData style = styleOf(pFont);
        RecordingConveyorGeometry recorder;
        OdStaticRxObject<OdGiConveyorWorldGeometry> into(recorder);
        context.drawText(into, OdGePoint3d(), OdGeVector3d(1.0, 0.0, 0.0), OdGeVector3d(0.0, 1.0, 0.0), u"A", -1,
                         true, &style, &thickness);
        ASSERT_EQ(recorder.calls.size(), 1u);
        // The same vector is passed in both rounds, yet the outline font's call carries no
        // extrusion, because drawText hands it on just for a style with the stroke-font flag.
        EXPECT_EQ(recorder.calls[0].extrusion.has_value(), stroke);
        if (stroke) {
            EXPECT_EQ(*recorder.calls[0].extrusion, thickness);
        }
    }
}

TEST_F(DefaultContextText, NullOrEmptyTextsDrawNothingAndMeasureAsTheOrigin)
{
    const auto pFont = TestOutlineFont::create();
    const OdGiTextStyleData style = styleOf(pFont);
    for (const OdChar* text : {static_cast<const OdChar*>(nullptr), u"", u"AB"}) {
        const OdInt32 length = text && text[0] == u'A' ? 0 : -1;
        const MeasuredText m = measure(style, text, length);
        EXPECT_TRUE(m.min.isEqualTo(OdGePoint3d()));
        EXPECT_TRUE(m.max.isEqualTo(OdGePoint3d()));
        EXPECT_TRUE(m.end.isEqualTo(OdGePoint3d()));
    }
    EXPECT_TRUE(pFont->m_drawn.empty());
    OdGePoint3d min(1, 1, 1), max(2, 2, 2);
    context.textExtentsBox(nullptr, u"AB", -1, 0, min, max, nullptr);
    EXPECT_TRUE(min.isEqualTo(OdGePoint3d()) && max.isEqualTo(OdGePoint3d()));
}

TEST_F(DefaultContextText, OutlineFontsStackDownwardsWhenTheContextAsks)
{
    // "A" and "B" ink 6 of their 8 units across: centred in a cell of the height 10 they
    // move 2 units right; the first character also moves down a whole height.
    class VerticalContext : public PlainGiContext {
    public:
        bool verticalLayoutForOutlineFonts() const override { return true; }
    };
    const auto pFont = TestOutlineFont::create();
    OdGiTextStyleData style = styleOf(pFont);
    style.setStyleFlag0x04(true);
    OdStaticRxObject<VerticalContext> vertical;
    OdStaticRxObject<OdGiFastExtCalc> calc;
    calc.setContext(&vertical);
    OdGePoint3d end;
    vertical.drawText(&calc, end, u"AB", -1, &style, 0);
    OdGeExtents3d box;
    calc.getExtents(box);
    // At 0.1 a unit, ink from 1 to 7 moved right by 2 spans 0.3 to 0.9. "A" fills y from -1 to 0
    // and "B" from -2 to -1.
    EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint3d(0.3, -2.0, 0.0)));
    EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint3d(0.9, 0.0, 0.0)));
    // Each character moves the pen down a height after the first one's own step down: the
    // pen ends on the baseline of the cell below "B".
    EXPECT_TRUE(end.isEqualTo(OdGePoint3d(0.0, -3.0, 0.0)));
    ASSERT_EQ(pFont->m_drawn.size(), 2u);
    EXPECT_EQ(pFont->m_drawn[0].flags & OdGiTextRenderState::kVertical, OdGiTextRenderState::kVertical);
    // The default context leaves outline text horizontal.
    EXPECT_TRUE(drawn(style, u"AB", -1, 0).end.isEqualTo(OdGePoint3d(1.6, 0.0, 0.0)));
}

TEST_F(DefaultContextText, StrokeFontsMeasureThroughTheGlyphEngine)
{
    // "A": up 8, across 4 with the pen down, back down 8 with it up; height 10.
    ShapeFontBuilder builder;
    builder.add(u'A', {0x01, 0x84, 0x40, 0x02, 0x8C});
    builder.font->setTextFlags(0x20);
    const ShapeFontPtr pFont = builder.finish();
    const OdGiTextStyleData style = styleOf(pFont, 2.0);
    ASSERT_TRUE(style.isFlagSet(OdGiTextStyleData::kFileFont));
    const MeasuredText m = measure(style, u"AA");
    EXPECT_TRUE(m.min.isEqualTo(OdGePoint3d(0.0, 0.0, 0.0)));
    // Size 2 over height 10 is 0.2 a unit, so 4 across and 8 up become 0.8 and 1.6. The second "A"
    // starts where the first ended and reaches 1.6.
    EXPECT_TRUE(m.max.isEqualTo(OdGePoint3d(1.6, 1.6, 0.0)));
    EXPECT_TRUE(m.end.isEqualTo(OdGePoint3d(1.6, 0.0, 0.0)));
    OdGePoint3d min, max;
    context.characterExtentsBox(&style, u'A', min, max);
    EXPECT_TRUE(min.isEqualTo(OdGePoint3d(0.0, 0.0, 0.0)));
    EXPECT_TRUE(max.isEqualTo(OdGePoint3d(0.8, 1.6, 0.0)));
}

// A database object whose protocol extension finds handle 0x2A.
class HandleFindingPE : public OdDbBaseDatabasePE {
public:
    OdDbStub* getObjectId(OdRxObject* pDb, OdUInt64 handle) const override
    {
        lastDb = pDb;
        return handle == 0x2A ? reinterpret_cast<OdDbStub*>(std::uintptr_t(0x100)) : nullptr;
    }
    mutable OdRxObject* lastDb = nullptr;
};

class FakeDatabaseObject : public OdRxObject {
public:
    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override
    {
        // Answers for the one protocol class and leaves others to the base class. While pExtension
        // is null the query for it goes to the base as well, which lets the test play a database
        // that lacks the extension.
        if (pExtension && pProtocolClass == OdDbBaseDatabasePE::desc())
            return OdRxObjectPtr(pExtension);
        return OdRxObject::queryExtension(pProtocolClass);
    }
    OdDbBaseDatabasePE* pExtension = nullptr;
};

// At namespace scope so that the reader lambda below can return its address without a capture.
OdStaticRxObject<FakeDatabaseObject> g_fakeDatabase;

TEST(OdGiDefaultContextHandles, IdFromHandleAsksTheDatabaseExtension)
{
    // The class is registered here just when nothing else has done so, and the same flag decides
    // at the end whether to unregister it, so an earlier registration stays untouched.
    const bool registered = OdDbBaseDatabasePE::desc() == nullptr;
    if (registered)
        OdDbBaseDatabasePE::rxInit();
    static const OdGiStubReaders kReaders = {
        [](OdDbStub*) -> OdUInt64 { return 0; }, [](OdDbStub*) -> OdDbDatabase* { return nullptr; },
        [](OdDbStub*) -> OdDbStub* { return nullptr; },
        [](OdDbDatabase*) -> OdRxObject* { return &g_fakeDatabase; }};
    OdStaticRxObject<PlainGiContext> context;
    OdStaticRxObject<HandleFindingPE> extension;
    // The preconditions are added one at a time, and the lookup gives the null id until the
    // database, the readers and the extension are all there.
    EXPECT_EQ(context.idFromHandle(0x2A), nullptr);  // no database
    context.pDatabase = reinterpret_cast<OdDbDatabase*>(std::uintptr_t(0x80));  // never read: the readers answer
    EXPECT_EQ(context.idFromHandle(0x2A), nullptr);  // no readers
    odgiSetStubReaders(&kReaders);
    EXPECT_EQ(context.idFromHandle(0x2A), nullptr);  // no extension
    g_fakeDatabase.pExtension = &extension;
    EXPECT_EQ(context.idFromHandle(0x2A), reinterpret_cast<OdDbStub*>(std::uintptr_t(0x100)));
    EXPECT_EQ(extension.lastDb, &g_fakeDatabase);
    EXPECT_EQ(context.idFromHandle(0x2B), nullptr);
    // The extension is a local object while the database is global, so the pointer has to be
    // cleared before the test ends. The readers are taken out too, since they are shared with
    // other tests.
    g_fakeDatabase.pExtension = nullptr;
    odgiSetStubReaders(nullptr);
    if (registered)
        OdDbBaseDatabasePE::rxUninit();
}

}  // namespace
