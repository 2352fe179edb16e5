/*
 * Checks how a text style moves its typeface between the style data and the "ACAD" extended data,
 * and what drawing code receives. The fixture puts one style, "Notes", into the database's text
 * style table, and the tests change it directly through pStyle. Hand-built chains of result
 * buffers stand in for loaded descriptions, both whole and damaged. The last test reads the style
 * back by id through giTextStyle.
 */
#include "db/objects/OdDbTextStyleTableRecord.h"

#include "db/core/testing/ResBufChain.h"
#include "db/objects/testing/EntityTestFixtures.h"

#include <gtest/gtest.h>

namespace {

class TextStyles : public EntityTest {
protected:
    // Adding the style to the table makes it database-resident, which the font setters need before
    // they drop the cached font string.
    TextStyles()
    {
        pDb->newRegApp(u"ACAD");
        OdDbTextStyleTablePtr pTable(pDb->getTextStyleTableId().safeOpenObject(OdDb::kForWrite));
        pStyle->setName(u"Notes");
        styleId = pTable->add(pStyle);
    }
    // The items after the application name of the "ACAD" data; -1 without data.
    int descriptionItems()
    {
        OdResBufPtr p = pStyle->xDataOf(u"ACAD");
        if (!p)
            return -1;
        int n = 0;
        for (p = p->next(); p; p = p->next())
            ++n;
        return n;
    }
    static OdResBufPtr rb(int code, const OdString& text)
    {
        return OdResBuf::newRb(code, text);
    }
    static OdResBufPtr rb32(int code, OdInt32 value)
    {
        OdResBufPtr p = OdResBuf::newRb(code);
        p->setInt32(value);
        return p;
    }

    OdDbTextStyleTableRecordPtr pStyle = OdDbTextStyleTableRecord::createObject();
    OdDbObjectId styleId;
};

TEST_F(TextStyles, AFontFileKeepsTheTypefaceTheStyleNamedInItsDescription)
{
    // Bold with 0 and 34 packs into the descriptor as the bold bit plus 34 in the low byte, which
    // is the value expected further down.
    pStyle->textStyleData().setFont(u"Arial", true, false, 0, 34);
    // The data forgets "Arial" at this call, so the extended data is the one place left to find
    // it.
    pStyle->setFileName(u"txt.shx");
    EXPECT_EQ(pStyle->fileName(), OdString(u"txt.shx"));
    const OdResBufPtr pApp = pStyle->xDataOf(u"ACAD");
    ASSERT_TRUE(pApp);
    const OdResBufPtr pTypeface = pApp->next();
    ASSERT_TRUE(pTypeface);
    EXPECT_EQ(pTypeface->restype(), 1000);
    EXPECT_EQ(pTypeface->getString(), OdString(u"Arial"));
    const OdResBufPtr pFlags = pTypeface->next();
    ASSERT_TRUE(pFlags);
    EXPECT_EQ(pFlags->restype(), 1071);
    EXPECT_EQ(OdUInt32(pFlags->getInt32()), OdGiTextStyleData::kBold | 34u);
    // The descriptor must end the chain, with nothing after it.
    EXPECT_FALSE(pFlags->next());
}

TEST_F(TextStyles, AStyleWithoutTypefaceReplacesAnEarlierDescription)
{
    EXPECT_EQ(descriptionItems(), -1);
    pStyle->setFileName(u"romans.shx");
    EXPECT_EQ(descriptionItems(), -1);  // nothing written where there was nothing
    // Writing extended data leaves the style's own typeface empty, so the next setFileName has no
    // typeface to save and clears "Old".
    pStyle->putXData(resBufChain({rb(1001, u"ACAD"), rb(1000, u"Old"), rb32(1071, 7)}));
    pStyle->setFileName(u"romans.shx");
    // Accepts -1 or 0, that is, no data at all or just the application name; what matters is that
    // the old items are gone.
    EXPECT_LE(descriptionItems(), 0);
}

// The descriptor must come back whole, with the italic bit that was also passed on its own to
// setFont.
TEST_F(TextStyles, AWholeDescriptionGivesTheTypeface)
{
    pStyle->putXData(resBufChain({rb(1001, u"ACAD"), rb(1000, u"Arial"), rb32(1071, OdInt32(OdGiTextStyleData::kItalic))}));
    EXPECT_TRUE(pStyle->applyFontDescription());
    EXPECT_EQ(pStyle->textStyleData().typeface(), OdString(u"Arial"));
    EXPECT_EQ(pStyle->textStyleData().typefaceDescriptor(), OdGiTextStyleData::kItalic);
}

// Each chain fails a different check of applyFontDescription, and both file names and the empty
// typeface must survive.
TEST_F(TextStyles, ADamagedDescriptionLeavesTheFontNames)
{
    const OdResBufPtr kDamaged[] = {
        resBufChain({rb(1001, u"ACAD"), rb(1000, u"Arial")}),         // no 1071
        resBufChain({rb(1001, u"ACAD"), rb32(1071, 3)}),              // no typeface
        resBufChain({rb(1001, u"ACAD"), rb(1000, u"x"), rb(1000, u"y")}),  // wrong type
    };
    for (const OdResBufPtr& pChain : kDamaged) {
        // The names are set before the damaged chain is written, because setFileName replaces any
        // description and would remove the one under test.
        pStyle->setFileName(u"txt.shx");
        pStyle->setBigFontFileName(u"big.shx");
        pStyle->putXData(pChain);
        EXPECT_FALSE(pStyle->applyFontDescription());
        EXPECT_EQ(pStyle->fileName(), OdString(u"txt.shx"));
        EXPECT_EQ(pStyle->bigFontFileName(), OdString(u"big.shx"));
        EXPECT_TRUE(pStyle->textStyleData().typeface().isEmpty());
    }
    // Cut after the application name: the bare name removes the data.
    pStyle->putXData(resBufChain({rb(1001, u"ACAD")}));
    EXPECT_FALSE(pStyle->applyFontDescription());
    EXPECT_EQ(pStyle->fileName(), OdString(u"txt.shx"));
}

TEST_F(TextStyles, TheDrawingStyleCopiesTheDataAndName)
{
    pStyle->setFileName(u"txt.shx");
    pStyle->setTextSize(2.5);
    pStyle->textStyleData().setCachedFontString(u"cached");
    // Set after the cached string on purpose: a change of the big font alone must clear it.
    pStyle->setBigFontFileName(u"big.shx");
    EXPECT_TRUE(pStyle->textStyleData().cachedFontString().isEmpty());  // the font changed
    OdGiTextStyleData style;
    OdString name;
    // The stored names come back unchanged whether or not font services are there to load the
    // fonts.
    OdDbTextStyleTableRecord::giTextStyle(styleId, style, &name);
    EXPECT_EQ(name, OdString(u"Notes"));
    EXPECT_EQ(style.fontFileName(), OdString(u"txt.shx"));
    EXPECT_EQ(style.bigFontFileName(), OdString(u"big.shx"));
    EXPECT_EQ(style.textSize(), 2.5);
}

}  // namespace
