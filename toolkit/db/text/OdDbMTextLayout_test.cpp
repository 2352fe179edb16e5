#include "db/objects/OdDbMText.h"

#include "db/fields/OdDbField.h"
#include "db/objects/OdDbTextStyleTableRecord.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "db/text/testing/MTextMeasuringContext.h"
#include "db/text/testing/RecordingWorldDraw.h"
#include "runtime/testing/OdErrorCodeOf.h"
#include "runtime/testing/TestFontServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Members are built in declaration order, and m_scope takes m_context, so it has to stay below it.
// The style and the text come last, when the fonts and the measuring context already exist.
class MTextLayoutEntry : public EntityTest {
protected:
    RegisteredTestFontServices m_fonts;
    OdStaticRxObject<MTextMeasuringContext> m_context;
    MeasuringContextScope m_scope{m_context};
    OdDbTextStyleTableRecordPtr pStyle = OdDbTextStyleTableRecord::createObject();
    OdDbMTextPtr pText = OdDbMText::createObject();

    MTextLayoutEntry()
    {
        // The context and the text share one database. The height of 1.0 lets the tests state
        // widths and heights directly as multiples of the text height.
        m_context.m_pDatabase = pDb.get();
        pStyle->setFileName(u"plain.shx");
        impl().m_textStyleId = pDb->addNewObject(pStyle);
        pDb->addNewObject(pText);
        impl().m_layout.m_textHeight = 1.0;
    }
    OdDbMTextImpl& impl() { return *pText->mtextImpl(); }
    // Writing m_contents directly does not touch the fragments of an earlier layout, so the cache
    // is cleared first. Without that, a second call in the same test could return the old
    // fragments. The last argument, false, asks for layout without drawing, which is why no draw
    // object is needed.
    void layOut(const OdString& contents)
    {
        impl().m_layout.m_contents = contents;
        impl().m_fragmentCache.clear();
        impl().layoutText(nullptr, pText.get(), false);
    }
    std::u16string text(OdUInt32 i)
    {
        // The length is passed explicitly, so the copy does not depend on a terminator, and the
        // result compares directly with u"" literals.
        const OdString& t = impl().m_fragmentCache[i].m_text;
        return std::u16string(reinterpret_cast<const char16_t*>(t.c_str()), t.getLength());
    }
};

// Gives the text a "TEXT" field whose value is shown.
void giveTextField(OdDbDatabase* pDb, OdDbMText* pText, const OdString& shown)
{
    OdDbFieldPtr pField = OdDbField::createObject();
    pDb->addNewObject(pField);
    pField->fieldImpl()->m_evaluatorId = u"AcVar";
    pField->fieldImpl()->m_code = u"\\AcVar Filename";
    // The field is put into its evaluated state by hand together with the text it shows, so the
    // layout finds a finished value and the test needs no evaluator.
    pField->fieldImpl()->m_evaluationState = OdDbFieldImpl::kEvaluatedTextFinal;
    pField->fieldImpl()->m_evaluatedText = shown;
    pText->setField(u"TEXT", pField);
}

TEST_F(MTextLayoutEntry, AnUnchangedStyleKeepsTheCachedLayout)
{
    layOut(u"ab cd");
    ASSERT_EQ(impl().m_fragmentCache.size(), 1u);
    EXPECT_DOUBLE_EQ(impl().m_layout.m_actualWidth, 4.3);
    // The count after the first layout is the reference. An equal count after the second call
    // means the cache was used, and a higher one after the style change means the text was
    // measured again. One fragment at the end shows that the new layout replaced the old one and
    // was not appended to it.
    const int measured = m_context.m_measured;
    impl().layoutText(nullptr, pText.get(), false);
    EXPECT_EQ(m_context.m_measured, measured);
    pStyle->setTextSize(2.5);
    impl().layoutText(nullptr, pText.get(), false);
    EXPECT_GT(m_context.m_measured, measured);
    EXPECT_EQ(impl().m_fragmentCache.size(), 1u);
}

// The stored contents differ from the field's value on purpose, so the fragment text tells which
// of the two was laid out.
TEST_F(MTextLayoutEntry, TheTextFieldGivesTheContents)
{
    giveTextField(pDb.get(), pText.get(), u"shown");
    layOut(u"stored");
    ASSERT_EQ(impl().m_fragmentCache.size(), 1u);
    EXPECT_EQ(text(0), u"shown");
}

TEST_F(MTextLayoutEntry, MeasuringWithoutADrawFillsTheCacheOnceAndBoxesTheFields)
{
    // A new group ends the fragment, so the first one ends in blanks.
    giveTextField(pDb.get(), pText.get(), u"ab  {cd}");
    impl().m_layout.m_contents = u"stored";
    // Unlike layOut, this does not clear the cache. It is still empty here, so the first call
    // fills it and the second must add no measurements.
    impl().measure(nullptr, pText.get());
    ASSERT_EQ(impl().m_fragmentCache.size(), 2u);
    const int measured = m_context.m_measured;
    impl().measure(nullptr, pText.get());
    EXPECT_EQ(m_context.m_measured, measured);

    // The field box of "ab  " ends at its last visible character; it reaches from the
    // baseline to the top of "Ay/" (0.7 in this font).
    const TextFragment& first = impl().m_fragmentCache[0];
    EXPECT_EQ(text(0), u"ab  ");
    ASSERT_TRUE(first.m_fieldText);
    const OdGePoint3dArray& box = first.geometry().m_fieldBox;
    ASSERT_EQ(box.size(), 4u);
    // The corners run from the fragment's position up to the top left, across to the top right and
    // down to the bottom right. The width of 2.0 covers "ab" alone, as the two trailing blanks are
    // left out.
    const OdGePoint3d at = first.geometry().m_position;
    EXPECT_TRUE(box[0].isEqualTo(at));
    EXPECT_TRUE(box[1].isEqualTo(at + OdGeVector3d(0.0, 0.7, 0.0)));
    EXPECT_TRUE(box[2].isEqualTo(at + OdGeVector3d(2.0, 0.7, 0.0)));
    EXPECT_TRUE(box[3].isEqualTo(at + OdGeVector3d(2.0, 0.0, 0.0)));
    EXPECT_EQ(impl().m_fragmentCache[1].geometry().m_fieldBox.size(), 4u);
}

// The x direction is the y axis, so the text's own up direction is the negative x axis. The box
// height of 0.7 therefore shows up as x = -0.7, and the lean of about 0.546 x 0.7 = 0.382 as y.
TEST_F(MTextLayoutEntry, AFieldBoxLeansWithSlantedTextAndTurnsWithTheText)
{
    giveTextField(pDb.get(), pText.get(), u"ab");
    pStyle->textStyleData().setObliquingAngle(0.5);
    impl().m_layout.m_xDirection = OdGeVector3d::kYAxis;
    impl().measure(nullptr, pText.get());
    ASSERT_EQ(impl().m_fragmentCache.size(), 1u);
    const OdGePoint3dArray& box = impl().m_fragmentCache[0].geometry().m_fieldBox;
    ASSERT_EQ(box.size(), 4u);
    // The top left corner leans by tan(0.5) x 0.7 along the text, which runs up the y axis.
    const OdGeVector3d up = box[1] - box[0];
    EXPECT_NEAR(up.y, std::tan(0.5) * 0.7, 1e-12);
    EXPECT_NEAR(up.x, -0.7, 1e-12);
}

TEST_F(MTextLayoutEntry, DrawingThroughTheLayoutDrawsTheCachedFragments)
{
    OdStaticRxObject<RecordingWorldDraw> draw;
    // The paragraph break gives two lines with one fragment each, hence two text calls for one
    // drawing and four after the second.
    impl().m_layout.m_contents = u"ab\\Pcd";
    impl().m_background.m_flags = 0x10;
    impl().m_background.m_borderScale = 1.5;
    impl().layoutText(&draw, pText.get(), true);
    EXPECT_EQ(draw.textCount(), 2);
    EXPECT_EQ(draw.count("polyline"), 1);  // the frame
    // A cached layout is drawn again without laying out.
    const int measured = m_context.m_measured;
    impl().layoutText(&draw, pText.get(), true);
    EXPECT_EQ(draw.textCount(), 4);
    EXPECT_EQ(m_context.m_measured, measured);
}

// The text is laid out first so that the cache holds something. The failing call must not leave
// those fragments behind, as they belong to the former style.
TEST_F(MTextLayoutEntry, AStyleOfAnotherClassThrowsAndLeavesTheCacheEmpty)
{
    layOut(u"ab");
    ASSERT_FALSE(impl().m_fragmentCache.isEmpty());
    impl().m_textStyleId = addEntity();
    EXPECT_EQ(odErrorCodeOf([&] { impl().layoutText(nullptr, pText.get(), false); }), eNotThatKindOfClass);
    EXPECT_TRUE(impl().m_fragmentCache.isEmpty());
}

TEST_F(MTextLayoutEntry, WithoutAGraphicsContextFactoryTheLayoutIsRefused)
{
    // setHook returns the hook it replaces. It is put back at the end because the hook is not
    // owned by the fixture and would otherwise stay empty for later tests. odErrorCodeOf catches
    // the error, so the restoring line is reached.
    const auto previous = OdDbDatabasePE::setHook(&OdDbDatabasePE::Hooks::createGiContext, {});
    impl().m_layout.m_contents = u"ab";
    EXPECT_EQ(odErrorCodeOf([&] { impl().layoutText(nullptr, pText.get(), false); }), eNotInitializedYet);
    OdDbDatabasePE::setHook(&OdDbDatabasePE::Hooks::createGiContext, previous);
}

TEST_F(MTextLayoutEntry, TheDirectionChoosesTheLayout)
{
    // Direction 3 runs vertically whatever the style says.
    impl().m_layout.m_drawingDirection = 3;
    layOut(u"ab");
    EXPECT_EQ(impl().m_fragmentCache.size(), 1u);
    EXPECT_EQ(impl().m_layout.m_laidOutVertically, 1);
    EXPECT_TRUE(impl().m_fragmentCache[0].style().isFlagSet(OdGiTextStyleData::kStyleFlag0x04));
    // Direction 5 and above follow the style, whose flag 0x04 is clear here.
    impl().m_layout.m_drawingDirection = 5;
    layOut(u"ab");
    EXPECT_EQ(impl().m_fragmentCache.size(), 1u);
    EXPECT_EQ(impl().m_layout.m_laidOutVertically, 0);
    // Columns are laid out.
    impl().m_layout.m_drawingDirection = 1;
    impl().m_columns.m_columnType = 1;
    impl().m_columns.m_columnCount = 2;
    impl().m_columns.m_columnWidth = 3.0;
    // The columns were set by direct writes, so the cache from the layout before has to be cleared
    // by hand. The short text reports one column although two are set.
    impl().m_fragmentCache.clear();
    EXPECT_EQ(odErrorCodeOf([&] { impl().layoutText(nullptr, pText.get(), false); }), eOk);
    EXPECT_EQ(impl().m_layout.m_columnCount, 1);
}

// ---- Damaged or extreme input: each lays out, without a crash or a hang.

struct HeightCase {
    const char* name;
    double height;
};
const HeightCase kBadHeights[] = {
    {"zero", 0.0},
    {"negative", -1.0},
    {"not a number", std::numeric_limits<double>::quiet_NaN()},
    {"infinite", std::numeric_limits<double>::infinity()},
};

TEST_F(MTextLayoutEntry, AHeightThatIsNotPositiveAndFiniteLaysOutEmpty)
{
    for (const HeightCase& c : kBadHeights) {
        SCOPED_TRACE(c.name);
        // The sizes start at 7.0, so the zeros checked below must have been written by this layout
        // and are not left over from an earlier one.
        impl().m_layout.m_actualWidth = impl().m_layout.m_actualHeight = 7.0;
        impl().m_layout.m_textHeight = c.height;
        layOut(u"ab cd");
        EXPECT_TRUE(impl().m_fragmentCache.isEmpty());
        EXPECT_EQ(impl().m_layout.m_actualWidth, 0.0);
        EXPECT_EQ(impl().m_layout.m_actualHeight, 0.0);
    }
}

TEST_F(MTextLayoutEntry, AWidthThatIsNotANonNegativeNumberDoesNotWrap)
{
    // One fragment as wide as the whole text, 6.8, shows that no line was broken at either width.
    for (double width : {std::numeric_limits<double>::quiet_NaN(), -5.0}) {
        impl().m_layout.m_definedWidth = width;
        layOut(u"aa bb cc");
        EXPECT_EQ(impl().m_fragmentCache.size(), 1u);
        EXPECT_DOUBLE_EQ(impl().m_layout.m_actualWidth, 6.8);
    }
}

TEST_F(MTextLayoutEntry, ALineSpacingFactorThatIsNotFiniteCountsAsOne)
{
    impl().m_layout.m_lineSpacingStyle = 2;
    for (double factor : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        impl().m_layout.m_lineSpacingFactor = factor;
        layOut(u"a\nb");
        // The sum is 3.0: 1.0 for the first line, 5/3 of the text height for the step to the
        // second line at factor 1, and 1/3 below. With factor 0 the middle term drops out and 1.0
        // + 1/3 remains.
        EXPECT_DOUBLE_EQ(impl().m_layout.m_actualHeight, 1.0 + 1.6666666666666667 + 1.0 / 3.0);
    }
    // Finite factors, 0 included, are used as they are.
    impl().m_layout.m_lineSpacingFactor = 0.0;
    layOut(u"a\nb");
    EXPECT_DOUBLE_EQ(impl().m_layout.m_actualHeight, 1.0 + 1.0 / 3.0);
    // A paragraph's own factor likewise.
    MTextLayoutData data;
    data.m_textHeight = 1.0;
    ParagraphProps paragraph;
    paragraph.m_hasLineSpacing = true;
    paragraph.m_lineSpacingStyle = 1;
    MTextLine first;
    MTextLine second;
    for (double factor : {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
        paragraph.m_lineSpacingFactor = factor;
        // The first line has no line before it and gets nullptr; the second is given the first. At
        // factor 1 they advance 1.0 and 5/3. With the paragraph's style 1 and factor 0 even the
        // first line advances by 0.0, unlike the whole-text case above, where the first line keeps
        // its 1.0.
        first.computeSpacing(true, data, nullptr, paragraph, false);
        second.computeSpacing(false, data, &first, paragraph, false);
        EXPECT_DOUBLE_EQ(first.m_advance, 1.0);
        EXPECT_DOUBLE_EQ(second.m_advance, 1.0 + 2.0 / 3.0);
    }
    paragraph.m_lineSpacingFactor = 0.0;
    first.computeSpacing(true, data, nullptr, paragraph, false);
    EXPECT_DOUBLE_EQ(first.m_advance, 0.0);
}

// The single word is broken after each character, giving 100000 fragments. The count is large so
// that a layout whose work grows much faster than the text would show up as a hang. The falling y
// of the first two fragments shows that they are on separate lines.
TEST_F(MTextLayoutEntry, AVeryNarrowWidthGivesOneCharacterPerLine)
{
    const int n = 100000;
    impl().m_layout.m_definedWidth = 1e-6;
    impl().m_layout.m_textHeight = 2e-6;
    impl().m_layout.m_splitLongWords = 1;
    layOut(OdString(std::u16string(std::size_t(n), u'x').c_str()));
    ASSERT_EQ(impl().m_fragmentCache.size(), OdUInt32(n));
    EXPECT_EQ(text(0), u"x");
    EXPECT_EQ(text(n - 1), u"x");
    EXPECT_GT(impl().m_fragmentCache[0].geometry().m_position.y,
              impl().m_fragmentCache[1].geometry().m_position.y);
}

TEST_F(MTextLayoutEntry, TabsBeyondTheEdgeAtALineStartAreDropped)
{
    const std::u16string tabs(10000, u'\t');
    // Only fragments flagged as tabs are counted, so the result does not depend on what other
    // fragments the layout makes.
    auto tabsKept = [&] {
        int kept = 0;
        for (const TextFragment& f : impl().m_fragmentCache)
            kept += f.m_tab ? 1 : 0;
        return kept;
    };
    // The first stop (4) lies beyond the edge: every tab at a line start goes.
    impl().m_layout.m_definedWidth = 3.0;
    layOut(OdString((tabs + u"b").c_str()));
    EXPECT_EQ(tabsKept(), 0);
    EXPECT_EQ(text(impl().m_fragmentCache.size() - 1), u"b");
    // Within the edge a tab takes a line of its own when the next one does not fit.
    impl().m_layout.m_definedWidth = 5.0;
    // With the edge at 5 the stop at 4 fits but a second one does not, so the tabs spread over
    // lines and all 10000 are kept.
    layOut(OdString((u"a" + tabs + u"b").c_str()));
    EXPECT_EQ(tabsKept(), 10000);
    EXPECT_EQ(text(impl().m_fragmentCache.size() - 1), u"b");
}

TEST_F(MTextLayoutEntry, AFragmentWithoutItsFontMeasuresEmptyAndTheLayoutGoesOn)
{
    // The font change is confined to the braces, so " ef" returns to the style's font after the
    // part whose font cannot be found.
    layOut(u"ab {\\Fmissing.shx;cd} ef");
    ASSERT_FALSE(impl().m_fragmentCache.isEmpty());
    EXPECT_TRUE(std::isfinite(impl().m_layout.m_actualWidth));
}

}  // namespace

namespace {

// A laid-out text moved by a setter: the next layout places its fragment anew.
struct MovedTextCase {
    const char* name;
    void (*change)(OdDbMText* pText);
    OdGeVector3d shift;  // of the one fragment's position
};
// The lambdas capture nothing and so convert to the plain function pointer in the table. The shift
// of -4.3 is the measured width of "ab cd".
const MovedTextCase kMovedTexts[] = {
    {"location", [](OdDbMText* p) { p->setLocation(OdGePoint3d(10, 20, 0)); }, OdGeVector3d(10, 20, 0)},
    // Top left to top right: the text moves left by its width.
    {"attachment", [](OdDbMText* p) { p->setAttachment(3); }, OdGeVector3d(-4.3, 0, 0)},
};

TEST_F(MTextLayoutEntry, MovingALaidOutTextPlacesItsFragmentsAnew)
{
    for (const MovedTextCase& c : kMovedTexts) {
        SCOPED_TRACE(c.name);
        // Both values are reset so that each case starts from the same place, whatever the case
        // before it changed.
        impl().m_layout.m_location = OdGePoint3d(0, 0, 0);
        impl().m_layout.m_attachment = 1;
        layOut(u"ab cd");
        ASSERT_EQ(impl().m_fragmentCache.size(), 1u);
        // This has to be a copy, since the next layout rebuilds the cache it is read from. The
        // cache is not cleared by hand after the change: the setter alone must bring about the new
        // placement.
        const OdGePoint3d before = impl().m_fragmentCache[0].geometry().m_position;
        c.change(pText.get());
        impl().layoutText(nullptr, pText.get(), false);
        ASSERT_EQ(impl().m_fragmentCache.size(), 1u);
        EXPECT_TRUE(impl().m_fragmentCache[0].geometry().m_position.isEqualTo(before + c.shift))
            << impl().m_fragmentCache[0].geometry().m_position.x;
    }
}

}  // namespace
