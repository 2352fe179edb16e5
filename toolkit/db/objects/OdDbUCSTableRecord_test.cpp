/*
 * Exercises UCS records made with createObject: the lookup of orthographic origins, the default
 * and changed axes, the guards for reading and writing, and adding a record to the UCS table of
 * the fixture's database.
 */
#include "db/objects/OdDbUCSTableRecord.h"

#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

class UcsRecords : public EntityTest {};

TEST_F(UcsRecords, OrthographicOriginsFallBackToTheRecordsOrigin)
{
    OdDbUCSTableRecordPtr pRecord = OdDbUCSTableRecord::createObject();
    pRecord->setOrigin(OdGePoint3d(1, 2, 3));
    EXPECT_EQ(pRecord->originForOrthoKind(1), OdGePoint3d(1, 2, 3));  // empty list
    pRecord->setOriginForOrthoKind(2, OdGePoint3d(5, 0, 0));
    pRecord->setOriginForOrthoKind(4, OdGePoint3d(0, 6, 0));
    // Sets kind 2 a second time, with kind 4 listed in between, to show that (7, 0, 0) replaces
    // (5, 0, 0) and leaves kind 4 alone.
    pRecord->setOriginForOrthoKind(2, OdGePoint3d(7, 0, 0));
    EXPECT_EQ(pRecord->originForOrthoKind(2), OdGePoint3d(7, 0, 0));
    EXPECT_EQ(pRecord->originForOrthoKind(4), OdGePoint3d(0, 6, 0));
    EXPECT_EQ(pRecord->originForOrthoKind(3), OdGePoint3d(1, 2, 3));
}

TEST_F(UcsRecords, AxesAndGuards)
{
    OdDbUCSTableRecordPtr pRecord = OdDbUCSTableRecord::createObject();
    EXPECT_EQ(pRecord->xAxis(), OdGeVector3d::kXAxis);
    pRecord->setXAxis(OdGeVector3d::kYAxis);
    pRecord->setYAxis(OdGeVector3d::kZAxis);
    EXPECT_EQ(pRecord->xAxis(), OdGeVector3d::kYAxis);
    EXPECT_EQ(pRecord->yAxis(), OdGeVector3d::kZAxis);
    // The open mode is set on the implementation directly, so each guard can be made to fail
    // without first adding the record to a database.
    pRecord->impl()->setOpenMode(OdDb::kNotOpen);
    EXPECT_EQ(odErrorCodeOf([&] { pRecord->origin(); }), eNotOpenForRead);
    pRecord->impl()->setOpenMode(OdDb::kForRead);
    EXPECT_EQ(odErrorCodeOf([&] { pRecord->setOrigin(OdGePoint3d()); }), eNotOpenForWrite);
}

TEST_F(UcsRecords, TheUcsTableTakesTheRecord)
{
    OdDbUCSTableRecordPtr pRecord = OdDbUCSTableRecord::createObject();
    pRecord->setName(u"Front");
    OdDbSymbolTablePtr pTable(pDb->getUCSTableId().safeOpenObject(OdDb::kForWrite));
    const OdDbObjectId id = pTable->add(pRecord);
    EXPECT_EQ(pTable->recordIdAt(0), id);
}

}  // namespace
