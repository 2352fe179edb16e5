/*
 * Checks the filling of linetype descriptions against records built in a test database. The
 * fixture makes one linetype with a plain dash, a shape dash and a text dash, and the tests read
 * it back under different annotation scales and database modes. Others cover the special
 * linetypes, ids that give no linetype record, and the route through a layer's protocol extension.
 * Several tests put stale values into the description first, because an empty one could not show
 * that old content is cleared.
 */
#include "present/OdDbLinetypeDescription.h"

#include "db/core/OdDbBaseLayerPE.h"
#include "db/objects/OdDbLayerTableRecord.h"
#include "db/objects/OdDbLinetypeTableRecord.h"
#include "db/objects/OdDbScale.h"
#include "present/testing/PresentTestSupport.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

// Holds the linetype record under test and the description being filled. Each test gets a fresh
// fixture, so changes to the record, the database modes or the current scale do not carry over.
class LinetypeDescriptions : public PresentTest {
protected:
    // Builds dashes of 2.0, -1.0 and -1.0, whose absolute lengths add up to the stored pattern
    // length of 4.0. The shape dash gets different values for scale, rotation and number, so that
    // a mix-up between these fields would show.
    LinetypeDescriptions()
    {
        pDashed = addRecord<OdDbLinetypeTableRecord>(pDb->getLinetypeTableId(), u"Dashed");
        OdLinetypeDash dash;
        dash.length = 2.0;
        pDashed->pattern().dashes.append(dash);
        OdLinetypeDash shape;
        shape.length = -1.0;
        shape.shapeScale = 0.5;
        shape.shapeRotation = 0.25;
        shape.shapeNumber = 3;
        shape.shapeOffset = OdGeVector2d(1.0, 1.0);
        shape.dashFlags = OdLinetypeDash::kShape | OdLinetypeDash::kOrientation;
        pDashed->pattern().dashes.append(shape);
        OdLinetypeDash text;
        text.length = -1.0;
        text.text = u"X";
        text.dashFlags = OdLinetypeDash::kText;
        pDashed->pattern().dashes.append(text);
        storeLength(pDashed, 4.0);
    }
    // Sets the valid flag together with the length, marking the stored value as current; the tests
    // then expect this number back, divided by the scale.
    static void storeLength(OdDbLinetypeTableRecord* pRecord, double length)
    {
        pRecord->pattern().patternLength = length;
        pRecord->pattern().flags |= OdLinetypePattern::kLengthValid;
    }
    // Makes a 1:2 annotation scale (0.5 paper units per drawing unit) current.
    void setAnnotationScale(double paperUnits, double drawingUnits)
    {
        // The scale is paper units over drawing units: 1.0 and 2.0 give 0.5, while 1e-11 and 1.0
        // give a value near zero. It becomes current in the database's own scale collection, where
        // the description code looks it up.
        OdDbAnnotationScalePtr pScale = OdDbAnnotationScale::createObject();
        pScale->m_paperUnits = paperUnits;
        pScale->m_drawingUnits = drawingUnits;
        pDb->objectContextManager()->contextCollection(kAnnotationScalesCollection)->setCurrentContext(pScale);
    }

    OdDbLinetypeTableRecordPtr pDashed;
    OdGiLinetype description;
};

// No annotation scale is set here, and the expected lengths equal the stored ones. The plain dash
// must end with no flags at all, the shape dash with the absolute rotation and shape bits, and the
// text dash with the text bit alone.
TEST_F(LinetypeDescriptions, CopiesEveryDashInOrderWithItsEmbeddedKind)
{
    EXPECT_TRUE(odDbLinetypeDescription(pDashed->objectId(), description));
    EXPECT_DOUBLE_EQ(description.patternLengthValue, 4.0);
    EXPECT_EQ(description.flags & OdGiLinetype::kPatternLengthValid, 0u);
    ASSERT_EQ(description.dashes.size(), 3u);
    EXPECT_DOUBLE_EQ(description.dashes[0].length, 2.0);
    EXPECT_EQ(description.dashes[0].flags, 0);
    const OdGiLinetypeDash& shape = description.dashes[1];
    EXPECT_EQ(shape.flags, OdGiLinetypeDash::kRotationAbsolute | OdGiLinetypeDash::kEmbeddedShape);
    EXPECT_EQ(shape.shapeNumber, 3);
    EXPECT_DOUBLE_EQ(shape.shapeScale, 0.5);
    EXPECT_EQ(description.dashes[2].flags, OdGiLinetypeDash::kEmbeddedText);
    EXPECT_EQ(description.dashes[2].textString, OdString(u"X"));
    EXPECT_EQ(description.flags & (OdGiLinetype::kByBlock | OdGiLinetype::kByLayer), 0u);
}

// Two wrong lengths are in play: 3.0 stored in the record and 9.0 left in the description. The
// record has no dashes, so both must give way to 0, and the stale dash must go as well.
TEST_F(LinetypeDescriptions, AContinuousLinetypeHasNoLengthWhateverItStores)
{
    OdDbLinetypeTableRecordPtr pContinuous =
        OdDbLinetypeTableRecordPtr(pDb->getLinetypeContinuousId().safeOpenObject(OdDb::kForWrite));
    storeLength(pContinuous, 3.0);
    description.patternLengthValue = 9.0;
    description.dashes.append(OdGiLinetypeDash());
    EXPECT_TRUE(odDbLinetypeDescription(pContinuous->objectId(), description));
    EXPECT_EQ(description.patternLengthValue, 0.0);
    EXPECT_TRUE(description.dashes.isEmpty());
}

TEST_F(LinetypeDescriptions, TheAnnotationScaleDividesLengthsInTiledModelMode)
{
    setAnnotationScale(1.0, 2.0);
    EXPECT_TRUE(odDbLinetypeDescription(pDashed->objectId(), description));
    EXPECT_DOUBLE_EQ(description.patternLengthValue, 8.0);
    EXPECT_DOUBLE_EQ(description.dashes[0].length, 4.0);
    const OdGiLinetypeDash& shape = description.dashes[1];
    EXPECT_DOUBLE_EQ(shape.shapeOffset.x, 2.0);
    EXPECT_DOUBLE_EQ(shape.shapeOffset.y, 2.0);
    EXPECT_DOUBLE_EQ(shape.shapeScale, 1.0);
    EXPECT_DOUBLE_EQ(shape.shapeRotation, 0.25);

    // Either condition failing is enough to stop the scaling. The two are switched off one at a
    // time, with the first restored before the second is tried, so each is tested alone.
    pDb->setAnnotativeLinetypeScaling(false);
    odDbLinetypeDescription(pDashed->objectId(), description);
    EXPECT_DOUBLE_EQ(description.dashes[0].length, 2.0);
    pDb->setAnnotativeLinetypeScaling(true);
    pDb->setTiledModelMode(false);
    odDbLinetypeDescription(pDashed->objectId(), description);
    EXPECT_DOUBLE_EQ(description.dashes[0].length, 2.0);
}

// Dividing by 1e-11 would make the first dash 2e11 long; it must keep its stored 2.0.
TEST_F(LinetypeDescriptions, AnAnnotationScaleOfNearlyZeroCountsAsOne)
{
    setAnnotationScale(1e-11, 1.0);
    odDbLinetypeDescription(pDashed->objectId(), description);
    EXPECT_DOUBLE_EQ(description.dashes[0].length, 2.0);
}

// A scale of 0.5 is current, so a dash that was scaled by mistake would read 4.0 instead of 2.0.
TEST_F(LinetypeDescriptions, ByLayerAndByBlockAreFlaggedAndNeverScaled)
{
    setAnnotationScale(1.0, 2.0);
    struct Case { const char* name; OdDbObjectId id; OdUInt32 flag; };
    const Case cases[] = {
        {"ByLayer", pDb->getLinetypeByLayerId(), OdGiLinetype::kByLayer},
        {"ByBlock", pDb->getLinetypeByBlockId(), OdGiLinetype::kByBlock},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OdDbLinetypeTableRecordPtr pRecord(c.id.safeOpenObject(OdDb::kForWrite));
        // The dash is added so that there is a length on which scaling could show.
        OdLinetypeDash dash;
        dash.length = 2.0;
        pRecord->pattern().dashes.append(dash);
        // Both flags start set, so the check below proves that the wrong one is cleared as well as
        // that the right one is present.
        description.flags = OdGiLinetype::kByBlock | OdGiLinetype::kByLayer;
        EXPECT_TRUE(odDbLinetypeDescription(c.id, description));
        EXPECT_EQ(description.flags & (OdGiLinetype::kByBlock | OdGiLinetype::kByLayer), c.flag);
        EXPECT_DOUBLE_EQ(description.dashes[0].length, 2.0);
    }
}

// A null id opens no object, which takes the path that returns false. The length, the dash and the
// ByLayer flag set beforehand must all be gone.
TEST_F(LinetypeDescriptions, AMissingLinetypeEmptiesTheDescription)
{
    description.flags = OdGiLinetype::kByLayer;
    description.patternLengthValue = 5.0;
    description.dashes.append(OdGiLinetypeDash());
    EXPECT_FALSE(odDbLinetypeDescription(nullptr, description));
    EXPECT_EQ(description.patternLengthValue, 0.0);
    EXPECT_TRUE(description.dashes.isEmpty());
    EXPECT_EQ(description.flags & OdGiLinetype::kByLayer, 0u);
}

// Layer zero's id opens an object, but not a linetype record, so the call throws instead of
// returning false as it does for a null id.
TEST_F(LinetypeDescriptions, AnIdOfAnotherClassIsRefused)
{
    EXPECT_EQ(odErrorCodeOf([&] { odDbLinetypeDescription(pDb->getLayerZeroId(), description); }),
              eNotThatKindOfClass);
}

// The layer route differs from odDbLinetypeDescription in two ways: the dash stays 2.0 although a
// scale of 0.5 is current, and the ByBlock flag set beforehand survives.
TEST_F(LinetypeDescriptions, ALayerGivesItsLinetypeUnscaled)
{
    setAnnotationScale(1.0, 2.0);
    OdDbLayerTableRecordPtr pLayer = addRecord<OdDbLayerTableRecord>(pDb->getLayerTableId(), u"Pipes");
    pLayer->setLinetypeObjectId(pDashed->objectId());
    const OdDbBaseLayerPEPtr pPE = OdDbBaseLayerPE::cast(pLayer);
    ASSERT_FALSE(pPE.isNull());
    description.flags = OdGiLinetype::kByBlock;
    EXPECT_TRUE(pPE->layerLinetypeDescription(pLayer, description));
    EXPECT_DOUBLE_EQ(description.dashes[0].length, 2.0);
    EXPECT_EQ(description.flags, OdGiLinetype::kByBlock);

    // A null layer returns false and leaves the description as it was, including the valid flag
    // that a new OdGiLinetype starts with.
    OdGiLinetype untouched;
    untouched.patternLengthValue = 7.0;
    EXPECT_FALSE(pPE->layerLinetypeDescription(nullptr, untouched));
    EXPECT_EQ(untouched.patternLengthValue, 7.0);
    EXPECT_EQ(untouched.flags, OdGiLinetype::kPatternLengthValid);

    // A layer with a null linetype id also returns false, but here the dashes from the call above
    // are removed.
    pLayer->setLinetypeObjectId(OdDbObjectId());
    EXPECT_FALSE(pPE->layerLinetypeDescription(pLayer, description));
    EXPECT_TRUE(description.dashes.isEmpty());
}

// The record has three dashes, so 0 to 2 are valid; 3 is the first index past the end and -1 the
// last one before the start.
TEST_F(LinetypeDescriptions, ADashIndexPastTheRecordIsRefusedByTheRecord)
{
    EXPECT_EQ(odErrorCodeOf([&] { pDashed->dashLengthAt(3); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { pDashed->textAt(-1); }), eInvalidIndex);
}

}  // namespace
