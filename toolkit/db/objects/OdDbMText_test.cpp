/*
 * Checks the property accessors and column height lookup of OdDbMText on one fresh object made by
 * the fixture. The open mode is changed directly on the implementation to show when the guards
 * refuse a call.
 */
#include "db/objects/OdDbMText.h"

#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

class MTexts : public EntityTest {
protected:
    OdDbMTextPtr pText = OdDbMText::createObject();
};

TEST_F(MTexts, SettersReadBackAndGettersNeedTheTextOpen)
{
    pText->setAttachment(5);
    pText->setColumnAutoHeight(true);
    pText->setLocation(OdGePoint3d(1, 2, 3));
    EXPECT_EQ(pText->attachment(), 5);
    EXPECT_TRUE(pText->columnAutoHeight());
    EXPECT_EQ(pText->location(), OdGePoint3d(1, 2, 3));
    // The text was writable until here; from now on the getters must throw.
    pText->impl()->setOpenMode(OdDb::kNotOpen);
    EXPECT_EQ(odErrorCodeOf([&] { pText->width(); }), eNotOpenForRead);
    EXPECT_EQ(odErrorCodeOf([&] { pText->columnType(); }), eNotOpenForRead);
    pText->impl()->setOpenMode(OdDb::kForRead);
    EXPECT_EQ(odErrorCodeOf([&] { pText->setAttachment(1); }), eNotOpenForWrite);
    // The refused setter left the earlier 5 in place.
    EXPECT_EQ(pText->attachment(), 5);
}

TEST_F(MTexts, ColumnHeightsAreCheckedByIndex)
{
    // One height is stored, so index 0 is valid while 1 and -1 both throw.
    pText->mtextImpl()->m_columns.m_manualHeights.append(4.5);
    EXPECT_EQ(pText->columnHeight(0), 4.5);
    EXPECT_EQ(odErrorCodeOf([&] { pText->columnHeight(1); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { pText->columnHeight(-1); }), eInvalidIndex);
}

}  // namespace
