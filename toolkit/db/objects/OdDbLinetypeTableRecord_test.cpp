/*
 * Exercises a linetype record's access to the dashes of its pattern: the cached pattern length,
 * the shape or text a dash carries, and whether a bad index or a closed record is reported first.
 * The tests put dashes straight into the array behind pattern() and read them back through the
 * per-index accessors. Such direct edits leave the cached length alone, while setDashLengthAt
 * drops it, and several expectations rest on that difference.
 */
#include "db/objects/OdDbLinetypeTableRecord.h"

#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

class Linetypes : public EntityTest {
protected:
    // A record whose pattern holds dashes of the lengths.
    void dashes(std::initializer_list<double> lengths)
    {
        for (double length : lengths) {
            OdLinetypeDash dash;
            dash.length = length;
            pRecord->pattern().dashes.append(dash);
        }
    }
    // A dash whose shape fields are set to non-zero values, so that a cleared field shows. The
    // layer zero id only stands in as some non-null id for the style: the tests compare it or
    // check it for null.
    OdLinetypeDash shapeDash()
    {
        OdLinetypeDash dash;
        dash.length = 0.3;
        dash.shapeScale = 2.0;
        dash.shapeRotation = 0.5;
        dash.dashFlags = OdLinetypeDash::kShape | OdLinetypeDash::kOrientation;
        dash.shapeNumber = 132;
        dash.shapeOffset = OdGeVector2d(0.1, 0.2);
        dash.text = u"GAS";
        dash.shapeStyle = pDb->getLayerZeroId();
        return dash;
    }

    OdDbLinetypeTableRecordPtr pRecord = OdDbLinetypeTableRecord::createObject();
};

TEST_F(Linetypes, PatternLengthSumsAbsoluteDashLengths)
{
    // 0.5 + 0.25 + 0.0 = 0.75: the zero-length dash adds nothing to the sum but still counts as a
    // dash.
    dashes({0.5, -0.25, 0.0});
    EXPECT_EQ(pRecord->numDashes(), 3);
    EXPECT_DOUBLE_EQ(pRecord->patternLength(), 0.75);
    pRecord->setDashLengthAt(1, -1.0);
    // The flag has to be read before the next patternLength call, which sums again (0.5 + 1.0 +
    // 0.0 = 1.5) and sets it.
    EXPECT_FALSE(pRecord->pattern().flags & OdLinetypePattern::kLengthValid);
    EXPECT_DOUBLE_EQ(pRecord->patternLength(), 1.5);
    EXPECT_DOUBLE_EQ(pRecord->dashLengthAt(1), -1.0);
}

TEST_F(Linetypes, AnEmptyPatternHasLengthZeroAndCachesIt)
{
    // The first call stores 0.0 and marks it valid, so an empty pattern is not summed again.
    EXPECT_EQ(pRecord->patternLength(), 0.0);
    EXPECT_TRUE(pRecord->pattern().flags & OdLinetypePattern::kLengthValid);
    // The cached length stands until a dash length changes.
    pRecord->pattern().dashes.append(OdLinetypeDash());
    // Written past setDashLengthAt, so the valid flag stays set and the sum of 4.0 is not seen.
    pRecord->pattern().dashes[0].length = 4.0;
    EXPECT_EQ(pRecord->patternLength(), 0.0);
}

TEST_F(Linetypes, SettingADashLengthDropsItsShape)
{
    pRecord->pattern().dashes.append(shapeDash());
    EXPECT_EQ(pRecord->shapeNumberAt(0), 132);
    EXPECT_TRUE(pRecord->orientationFlagAt(0));
    // Setting the length makes the dash a plain one: even its orientation flag and text go, not
    // just the shape number.
    pRecord->setDashLengthAt(0, 0.6);
    EXPECT_EQ(pRecord->dashLengthAt(0), 0.6);
    EXPECT_EQ(pRecord->shapeNumberAt(0), 0);
    EXPECT_EQ(pRecord->shapeScaleAt(0), 0.0);
    EXPECT_EQ(pRecord->shapeRotationAt(0), 0.0);
    EXPECT_TRUE(pRecord->shapeOffsetAt(0).isZeroLength());
    EXPECT_TRUE(pRecord->shapeStyleAt(0).isNull());
    EXPECT_TRUE(pRecord->textAt(0).isEmpty());
    EXPECT_FALSE(pRecord->orientationFlagAt(0));
}

TEST_F(Linetypes, ATextDashHasNoShapeNumber)
{
    OdLinetypeDash dash = shapeDash();
    // The field still holds 132, but the accessor goes by the flags and answers 0 for a text dash.
    // Text, style and offset are given as stored.
    dash.dashFlags = OdLinetypeDash::kText;
    pRecord->pattern().dashes.append(dash);
    EXPECT_EQ(pRecord->shapeNumberAt(0), 0);
    EXPECT_EQ(pRecord->textAt(0), OdString(u"GAS"));
    EXPECT_EQ(pRecord->shapeStyleAt(0), pDb->getLayerZeroId());
    EXPECT_EQ(pRecord->shapeOffsetAt(0), OdGeVector2d(0.1, 0.2));
}

// Accessors that test the index first refuse it even on a record that is not
// open; the others need the record open before they look at the index.
TEST_F(Linetypes, BadIndicesAreRefusedBeforeOrAfterTheReadGuard)
{
    dashes({0.5, -0.25});
    // With the record closed and the index bad, both checks would fail, so the error code tells
    // which one runs first.
    pRecord->impl()->setOpenMode(OdDb::kNotOpen);
    // With two dashes the valid indices are 0 and 1; these are the nearest values outside on
    // either side.
    for (int index : {-1, 2}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(odErrorCodeOf([&] { pRecord->dashLengthAt(index); }), eInvalidIndex);
        EXPECT_EQ(odErrorCodeOf([&] { pRecord->shapeScaleAt(index); }), eInvalidIndex);
        EXPECT_EQ(odErrorCodeOf([&] { pRecord->shapeOffsetAt(index); }), eInvalidIndex);
        EXPECT_EQ(odErrorCodeOf([&] { pRecord->shapeNumberAt(index); }), eInvalidIndex);
        EXPECT_EQ(odErrorCodeOf([&] { pRecord->shapeStyleAt(index); }), eInvalidIndex);
        EXPECT_EQ(odErrorCodeOf([&] { pRecord->setDashLengthAt(index, 1.0); }), eInvalidIndex);
        EXPECT_EQ(odErrorCodeOf([&] { pRecord->shapeRotationAt(index); }), eNotOpenForRead);
        EXPECT_EQ(odErrorCodeOf([&] { pRecord->textAt(index); }), eNotOpenForRead);
        EXPECT_EQ(odErrorCodeOf([&] { pRecord->orientationFlagAt(index); }), eNotOpenForRead);
    }
    // Now the read guard passes, so the same accessors get as far as their index check.
    pRecord->impl()->setOpenMode(OdDb::kForRead);
    EXPECT_EQ(odErrorCodeOf([&] { pRecord->shapeRotationAt(2); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { pRecord->textAt(2); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { pRecord->textAt(-1); }), eInvalidIndex);
    // Nothing was touched.
    EXPECT_EQ(pRecord->numDashes(), 2);
    EXPECT_EQ(pRecord->dashLengthAt(0), 0.5);
    EXPECT_EQ(pRecord->dashLengthAt(1), -0.25);
}

}  // namespace
