/*
 * Checks what an MText answers about its place, size, rotation and style, with and without
 * annotation-scale data, and how a change of attachment moves its location. The fixture supplies
 * one styled text in a database; tests set its implementation directly and then ask through the
 * public methods. For the scale tests a helper adds a default datum and a second one that is made
 * current, and switching the current scale decides whether the datum or the text itself answers.
 * Smaller tests cover a line's thickness and the choice of font file names.
 */
#include "db/objects/OdDbMText.h"

#include "db/objects/OdDbAnnotativeObjectPE.h"
#include "db/objects/OdDbLine.h"
#include "db/objects/OdDbMTextContextData.h"
#include "db/objects/OdDbScale.h"
#include "db/objects/OdDbTextStyleTableRecord.h"
#include "db/objects/testing/ContextDataTestObjects.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "db/text/ShxFileName.h"
#include "db/text/testing/MTextMeasuringContext.h"
#include "runtime/testing/OdErrorCodeOf.h"
#include "runtime/testing/TestFontServices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// m_scope takes m_context and so has to be declared after it, as members are built in declaration
// order.
class MTextQueries : public EntityTest {
protected:
    RegisteredTestFontServices m_fonts;
    OdStaticRxObject<MTextMeasuringContext> m_context;
    MeasuringContextScope m_scope{m_context};
    OdDbTextStyleTableRecordPtr pStyle = OdDbTextStyleTableRecord::createObject();
    OdDbMTextPtr pText = OdDbMText::createObject();

    MTextQueries()
    {
        m_context.m_pDatabase = pDb.get();
        pStyle->setFileName(u"plain.shx");
        impl().m_textStyleId = pDb->addNewObject(pStyle);
        pDb->addNewObject(pText);
        impl().m_layout.m_textHeight = 1.0;
        // The contents are written without laying out, so the fragment cache is still empty when a
        // test begins. Tests that look at the cache rely on this.
        impl().m_layout.m_contents = u"ab";
    }
    OdDbMTextImpl& impl() { return *pText->mtextImpl(); }
    // The lookup goes through the database's annotation-scale collection, and the context found
    // there is returned as an annotation scale.
    OdDbAnnotationScalePtr scaleNamed(const OdChar* name)
    {
        cannoscale(pDb);
        return OdDbAnnotationScale::query(
            pDb->objectContextManager()->contextCollection(kAnnotationScalesCollection)->getContext(name).get());
    }
    // Gives the text a collection of annotation-scale data: a default datum for "1:1"
    // and, for "1:2" made current, the datum returned.
    OdDbMTextContextDataPtr scaleDataForHalf()
    {
        auto pCollection = std::make_unique<OdContextDataCollection>(OdString(kAnnotationScalesCollection));
        const OdDbMTextContextDataPtr pDefault = OdDbMTextContextData::createObject();
        pDefault->setContext(scaleNamed(u"1:1"));
        // Only the "1:1" datum is marked as default. The "1:2" datum is not, and that is what
        // makes it answer in place of the text once its scale is current.
        pDefault->setIsDefault(true);
        pCollection->addContextData(pDefault);
        const OdDbMTextContextDataPtr pHalf = OdDbMTextContextData::createObject();
        pHalf->setContext(scaleNamed(u"1:2"));
        pCollection->addContextData(pHalf);
        impl().m_contextData.addCollection(pCollection);
        // Making "1:2" current is the last step, so both data are in place when the text is next
        // asked. Tests change the returned datum afterwards, and the text answers with the changed
        // values.
        pDb->setCurrentAnnotationScale(scaleNamed(u"1:2"));
        return pHalf;
    }
};

// The box is 10 by 2 with the location at its top left. Going to the bottom right adds (10, -2),
// so (1, 1) becomes (11, -1), and going back to 1 subtracts the same.
TEST_F(MTextQueries, ChangingTheAttachmentKeepsTheTextInPlace)
{
    impl().m_layout.m_definedWidth = 10.0;
    impl().m_layout.m_definedHeight = 2.0;
    impl().m_layout.m_location = OdGePoint3d(1.0, 1.0, 0.0);
    ASSERT_EQ(pText->setAttachmentMovingLocation(9), eOk);
    EXPECT_TRUE(pText->location().isEqualTo(OdGePoint3d(11.0, -1.0, 0.0)));
    EXPECT_EQ(pText->attachment(), 9);
    ASSERT_EQ(pText->setAttachmentMovingLocation(1), eOk);
    EXPECT_TRUE(pText->location().isEqualTo(OdGePoint3d(1.0, 1.0, 0.0)));

    // The same attachment changes nothing, not even the cache.
    pText->actualWidth();
    ASSERT_FALSE(impl().m_fragmentCache.isEmpty());
    EXPECT_EQ(pText->setAttachmentMovingLocation(1), eOk);
    EXPECT_FALSE(impl().m_fragmentCache.isEmpty());

    // The values lie just below and just above the range 1 to 9 and at the top of the byte type.
    for (const OdUInt8 bad : {OdUInt8(0), OdUInt8(10), OdUInt8(255)}) {
        SCOPED_TRACE(int(bad));
        EXPECT_EQ(pText->setAttachmentMovingLocation(bad), eInvalidInput);
        EXPECT_EQ(pText->attachment(), 1);
        EXPECT_TRUE(pText->location().isEqualTo(OdGePoint3d(1.0, 1.0, 0.0)));
    }
}

// The text runs up the y axis. Going from the top left to the top right is 10 along the text,
// which after the quarter turn is 10 in y. The tolerance allows for the cosine of pi/2 not being
// exactly 0.
TEST_F(MTextQueries, ARotatedTextMovesAlongItsOwnAxes)
{
    impl().m_layout.m_definedWidth = 10.0;
    impl().m_layout.m_definedHeight = 2.0;
    impl().m_layout.m_xDirection = OdGeVector3d(0.0, 1.0, 0.0);
    ASSERT_EQ(pText->setAttachmentMovingLocation(3), eOk);
    EXPECT_TRUE(pText->location().isEqualTo(OdGePoint3d(0.0, 10.0, 0.0), OdGeTol(1e-9)));
}

TEST_F(MTextQueries, RotationRunsFromZeroToTwoPi)
{
    struct RotationCase {
        OdGeVector3d direction;
        double want;
    };
    const double pi = std::acos(-1.0);
    // The last case is the one that needs the full turn added, since atan2 gives -pi/2 for it.
    const RotationCase cases[] = {
        {OdGeVector3d(1, 0, 0), 0.0},
        {OdGeVector3d(0, 1, 0), pi / 2},
        {OdGeVector3d(-1, 0, 0), pi},
        {OdGeVector3d(0, -1, 0), 3 * pi / 2},
    };
    for (const RotationCase& c : cases) {
        impl().m_layout.m_xDirection = c.direction;
        EXPECT_NEAR(pText->rotation(), c.want, 1e-12);
    }
}

TEST_F(MTextQueries, AStylelessTextTakesTheDatabasesDefaultStyle)
{
    const OdDbTextStyleTableRecordPtr pStandard = OdDbTextStyleTableRecord::createObject();
    pStandard->setName(u"Standard");
    // The fixture adds its own style to the database but not to the style table, so this test puts
    // one into the table for the text to fall back on.
    OdDbTextStyleTablePtr(pDb->getTextStyleTableId().safeOpenObject(OdDb::kForWrite))->add(pStandard);
    impl().m_textStyleId = OdDbObjectId();
    const OdDbObjectId id = pText->textStyleId();
    EXPECT_FALSE(id.isNull());
    EXPECT_EQ(id, pDb->firstTextStyleId());
    // The id found is also stored in the text, not merely returned.
    EXPECT_EQ(impl().m_textStyleId, id);
}

TEST_F(MTextQueries, TheColumnsWidthSpansColumnsAndGutters)
{
    impl().m_layout.m_definedWidth = 6.0;
    EXPECT_DOUBLE_EQ(pText->columnsWidth(), 6.0);
    impl().m_columns.m_columnType = 1;
    impl().m_columns.m_columnCount = 3;
    impl().m_columns.m_columnWidth = 4.0;
    impl().m_columns.m_gutter = 1.0;
    EXPECT_DOUBLE_EQ(pText->columnsWidth(), 14.0);
}

// The measured width spans all three columns, 2 x 1.0 + 3 x 4.0 = 14.0, although the short text
// fills only one, as the single entry in m_columnWidths shows.
TEST_F(MTextQueries, StaticColumnsLayOutThroughTheEntity)
{
    impl().m_columns.m_columnType = 1;
    impl().m_columns.m_columnCount = 3;
    impl().m_columns.m_columnWidth = 4.0;
    impl().m_columns.m_gutter = 1.0;
    impl().m_layout.m_definedHeight = 10.0;
    EXPECT_DOUBLE_EQ(pText->actualWidth(), 14.0);
    EXPECT_EQ(impl().m_columns.m_columnWidths.size(), 1u);
}

TEST_F(MTextQueries, TheCurrentScalesDatumAnswersWhenItIsNotTheDefault)
{
    impl().m_layout.m_location = OdGePoint3d(1.0, 2.0, 0.0);
    const OdDbMTextContextDataPtr pHalf = scaleDataForHalf();
    pHalf->setLocation(OdGePoint3d(5.0, 6.0, 0.0));
    pHalf->setAttachment(5);
    pHalf->setDirection(OdGeVector3d(0.0, 1.0, 0.0));
    MTextColumnSettings columns;
    columns.m_columnType = 1;
    columns.m_columnCount = 2;
    columns.m_columnWidth = 3.0;
    columns.m_gutter = 1.0;
    pHalf->setColumnSettings(columns);
    EXPECT_TRUE(pText->location().isEqualTo(OdGePoint3d(5.0, 6.0, 0.0)));
    EXPECT_EQ(pText->attachment(), 5);
    EXPECT_TRUE(pText->direction().isEqualTo(OdGeVector3d(0.0, 1.0, 0.0)));
    // Two columns of 3.0 and one gutter of 1.0 give 7.0. These settings exist only in the datum,
    // so the value cannot come from the text.
    EXPECT_DOUBLE_EQ(pText->columnsWidth(), 7.0);
    EXPECT_DOUBLE_EQ(pText->actualWidth(), 7.0);
    // Measuring for the datum leaves the text's own cache alone; it was empty before and must
    // still be.
    EXPECT_TRUE(impl().m_fragmentCache.isEmpty());

    // The default datum leaves the text's own values.
    pDb->setCurrentAnnotationScale(scaleNamed(u"1:1"));
    EXPECT_TRUE(pText->location().isEqualTo(OdGePoint3d(1.0, 2.0, 0.0)));
    EXPECT_EQ(pText->attachment(), 1);
}

// The datum starts at (5, 5) and the box is 10 by 2, so the move from 1 to 9 takes it to (15, 3).
// The text's own attachment and location must not follow, as the datum is not the default one.
TEST_F(MTextQueries, AMovedAttachmentGoesToTheApplyingDatum)
{
    impl().m_layout.m_definedWidth = 10.0;
    impl().m_layout.m_definedHeight = 2.0;
    const OdDbMTextContextDataPtr pHalf = scaleDataForHalf();
    pHalf->setLocation(OdGePoint3d(5.0, 5.0, 0.0));
    ASSERT_EQ(pText->setAttachmentMovingLocation(9), eOk);
    EXPECT_TRUE(pHalf->location().isEqualTo(OdGePoint3d(15.0, 3.0, 0.0)));
    EXPECT_EQ(pHalf->attachment(), 9);
    EXPECT_EQ(impl().m_layout.m_attachment, 1);
    EXPECT_TRUE(impl().m_layout.m_location.isEqualTo(OdGePoint3d::kOrigin));
}

TEST_F(MTextQueries, AnAnnotativeTextScalesItsHeightToTheDefaultScale)
{
    TestContextDataExtScope ext;
    impl().m_layout.m_textHeight = 2.0;
    scaleDataForHalf();
    EXPECT_DOUBLE_EQ(pText->textHeight(), 2.0);  // not marked annotative
    pDb->newRegApp(kAnnotativeApp);
    writeAnnotativeFlag(pText, true);
    // The stored height of 2.0 is multiplied by the default scale, 1, and divided by the current
    // one, 0.5. Back at "1:1" the default datum applies and the stored height is returned
    // unchanged.
    EXPECT_DOUBLE_EQ(pText->textHeight(), 4.0);
    pDb->setCurrentAnnotationScale(scaleNamed(u"1:1"));
    EXPECT_DOUBLE_EQ(pText->textHeight(), 2.0);
}

// The same question as in the test before, but without the test extension scope, so the answer
// depends on the extension that the class itself has registered.
TEST_F(MTextQueries, AnAnnotativeTextAnswersItsHeightThroughItsClasssOwnExtension)
{
    impl().m_layout.m_textHeight = 2.0;
    scaleDataForHalf();
    pDb->newRegApp(kAnnotativeApp);
    writeAnnotativeFlag(pText, true);
    EXPECT_DOUBLE_EQ(pText->textHeight(), 4.0);
}

// The collection holds a test datum in place of an MText one. Both the query and the change raise
// the error, and the attachment is still 1 because the datum's class is checked before any value
// is written.
TEST_F(MTextQueries, ADatumOfAnotherClassIsRefused)
{
    auto pCollection = std::make_unique<OdContextDataCollection>(OdString(kAnnotationScalesCollection));
    pCollection->addContextData(newTestDatum(scaleNamed(u"1:1")));
    impl().m_contextData.addCollection(pCollection);
    EXPECT_EQ(odErrorCodeOf([&] { pText->location(); }), eNotThatKindOfClass);
    EXPECT_EQ(odErrorCodeOf([&] { pText->setAttachmentMovingLocation(5); }), eNotThatKindOfClass);
    EXPECT_EQ(impl().m_layout.m_attachment, 1);
}

TEST_F(MTextQueries, ALineAnswersItsThickness)
{
    const OdDbLinePtr pLine = OdDbLine::createObject();
    static_cast<OdDbLineImpl*>(pLine->impl())->m_dThickness = 2.5;
    EXPECT_EQ(pLine->thickness(), 2.5);
    // With the object marked as not open, the read check must raise its error and no thickness is
    // returned.
    pLine->impl()->setOpenMode(OdDb::kNotOpen);
    EXPECT_EQ(odErrorCodeOf([&] { pLine->thickness(); }), eNotOpenForRead);
}

TEST(ShxFileName, OnlyANameWithoutAThreeLetterExtensionIsCompleted)
{
    struct NameCase {
        const OdChar* name;
        const OdChar* want;
    };
    // The extension has to be exactly three letters long but need not be "shx": "txt.abc" stays as
    // it is, while "a.b" is completed to "a.b.shx". An empty name stays empty, so a style without
    // a font does not end up with ".shx".
    const NameCase cases[] = {
        {u"romns", u"romns.shx"}, {u"romns.shx", u"romns.shx"}, {u"txt.abc", u"txt.abc"},
        {u"", u""},               {u"ab", u"ab.shx"},           {u"a.b", u"a.b.shx"},
        {u".shx", u".shx"},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(completeShxFileName(c.name), OdString(c.want));
}

TEST_F(MTextQueries, AStyleNamesItsShapeFontsCompletedAndItsTypefaceByTheHostsFile)
{
    OdGiTextStyleData style;
    style.setFontName(u"romns");
    style.setBigFontName(u"bigfont");
    EXPECT_EQ(OdDbTextStyleTableRecordImpl::fontFileName(style, pDb.get()), OdString(u"romns.shx"));
    EXPECT_EQ(OdDbTextStyleTableRecordImpl::bigFontFileName(style), OdString(u"bigfont.shx"));
    // An unset big font must remain unset and not be completed to a bare extension.
    style.setBigFontName(OdString());
    EXPECT_EQ(OdDbTextStyleTableRecordImpl::bigFontFileName(style), OdString());

    // A typeface: the host's file for it, else the stored font file as it stands.
    style.setTypefaceAndFontFile(u"Serif Sans", u"serifs");
    // The host has no entry for the typeface yet, so the stored name is returned, and without
    // ".shx", since completion is for shape fonts. With a null database the result is the same
    // stored name.
    EXPECT_EQ(OdDbTextStyleTableRecordImpl::fontFileName(style, pDb.get()), OdString(u"serifs"));
    EXPECT_EQ(OdDbTextStyleTableRecordImpl::fontFileName(style, nullptr), OdString(u"serifs"));
    // Once the host knows a file for the typeface, that file takes precedence over the stored
    // name.
    host.m_trueTypeFiles[OdString(u"Serif Sans")] = u"serifsans.ttf";
    EXPECT_EQ(OdDbTextStyleTableRecordImpl::fontFileName(style, pDb.get()), OdString(u"serifsans.ttf"));
}

}  // namespace
