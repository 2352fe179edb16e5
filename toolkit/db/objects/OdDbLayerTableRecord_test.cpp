/*
 * Exercises flags and colours on layers that belong to no table, then the choice of the active
 * record in the database's viewport table. ViewportTables holds its table open for write for the
 * whole test so that addViewport can add records. The order of adding matters there, because the
 * first matching live record is the one expected.
 */
#include "db/objects/OdDbLayerTableRecord.h"

#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/testing/EntityTestFixtures.h"

#include <gtest/gtest.h>

namespace {

class Layers : public EntityTest {
protected:
    OdDbLayerTableRecordPtr layerOfColor(OdUInt16 index, bool bOff)
    {
        OdDbLayerTableRecordPtr pLayer = OdDbLayerTableRecord::createObject();
        OdCmColor color;
        color.setColorIndex(index);
        pLayer->setColor(color);
        pLayer->setIsOff(bOff);
        return pLayer;
    }
};

TEST_F(Layers, AnOffLayerGivesItsColorNegatedOnlyWhenAsked)
{
    struct Case { const char* name; bool bOff; bool negate; OdInt16 want; };
    // Only off together with negate changes the sign; each other pairing leaves 5 as it is.
    const Case kCases[] = {
        {"off, negated", true, true, -5},
        {"off, plain", true, false, 5},
        {"on, negated", false, true, 5},
        {"on, plain", false, false, 5},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layerOfColor(5, c.bOff)->colorIndexForFile(c.negate), c.want);
    }
}

TEST_F(Layers, FrozenAndLockedAreBitsOfTheFlagByte)
{
    OdDbLayerTableRecordPtr pLayer = OdDbLayerTableRecord::createObject();
    pLayer->setFlags(0x04);
    EXPECT_TRUE(pLayer->isLocked());
    EXPECT_FALSE(pLayer->isFrozen());
    pLayer->setIsFrozen(true);
    // 0x04 with the frozen bit 0x01 added; the locked bit must survive both changes.
    EXPECT_EQ(pLayer->flags(), 0x05);
    pLayer->setIsFrozen(false);
    EXPECT_EQ(pLayer->flags(), 0x04);
    EXPECT_FALSE(pLayer->isOff());
}

class ViewportTables : public EntityTest {
protected:
    OdDbObjectId addViewport(const OdChar* name)
    {
        OdDbViewportTableRecordPtr pRecord = OdDbViewportTableRecord::createObject();
        pRecord->setName(name);
        return pTable->add(pRecord);
    }

    OdDbViewportTablePtr pTable{pDb->getViewportTableId().safeOpenObject(OdDb::kForWrite)};
};

TEST_F(ViewportTables, TheActiveRecordIsTheFirstLiveOneOfThatNameInAnyCase)
{
    EXPECT_TRUE(pTable->activeViewportId().isNull());
    addViewport(u"A");
    EXPECT_TRUE(pTable->activeViewportId().isNull());
    pDb->impl()->undoFiler(pDb, true);  // erased records stay in memory
    // The erased record comes first and matches by name, so a search that ignored erasure would
    // return it instead of the later upper-case one.
    const OdDbObjectId erased = addViewport(u"*Active");
    ASSERT_EQ(erased.safeOpenObject(OdDb::kForWrite)->erase(), eOk);
    const OdDbObjectId upper = addViewport(u"*ACTIVE");
    EXPECT_EQ(pTable->activeViewportId(), upper);
}

}  // namespace
