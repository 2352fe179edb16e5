/*
 * Reports references to the collector and checks both its results: the list of owned stubs and the
 * flags left on the stubs. Each test has its own collector and makes its objects in the fixture's
 * databases, so no flags carry over between cases.
 */
#include "db/core/OdDbUndoReferenceCollector.h"

#include "db/core/OdDbStub.h"
#include "db/core/testing/DbTestFixtures.h"

#include <gtest/gtest.h>

namespace {

class UndoReferences : public DbTest {
protected:
    OdDbUndoReferenceCollector collector{pDb};
};

TEST_F(UndoReferences, OwnershipReferencesOfLiveObjectsAreListedOnce)
{
    const OdDbObjectId owned = pDb->addNewObject(newTestObject());
    collector.reportReference(owned, OdDb::kHardOwnershipRef);
    // The stub is already marked, so this report adds nothing and the entry keeps the type of the
    // first one.
    collector.reportReference(owned, OdDb::kSoftOwnershipRef);
    ASSERT_EQ(collector.collected().size(), 1u);
    EXPECT_EQ(collector.collected()[0].first, owned.stub());
    EXPECT_EQ(collector.collected()[0].second, OdDb::kHardOwnershipRef);
    EXPECT_TRUE(owned.stub()->flagsSet(OdDbStub::kUndoCollected));
}

TEST_F(UndoReferences, HardPointersAreOnlyMarked)
{
    const OdDbObjectId pointed = pDb->addNewObject(newTestObject());
    collector.reportReference(pointed, OdDb::kHardPointerRef);
    // A soft pointer reaches the default case and sets no flag, so the hard mark below comes from
    // the first report.
    collector.reportReference(pointed, OdDb::kSoftPointerRef);
    EXPECT_TRUE(collector.collected().empty());
    EXPECT_TRUE(pointed.stub()->flagsSet(OdDbStub::kReferencedHard));
    EXPECT_FALSE(pointed.stub()->flagsSet(OdDbStub::kUndoCollected));
}

TEST_F(UndoReferences, ErasedNullAndForeignIdsAreIgnored)
{
    const OdDbObjectId erased = pDb->addNewObject(newTestObject());
    // The flag alone makes the id count as erased; the object itself stays in place.
    erased.stub()->setFlags(OdDbStub::kErased);
    const OdDbObjectId foreign = pOtherDb->addNewObject(newTestObject());
    collector.reportReference(erased, OdDb::kHardOwnershipRef);
    collector.reportReference(OdDbObjectId(), OdDb::kHardOwnershipRef);
    collector.reportReference(foreign, OdDb::kHardOwnershipRef);
    EXPECT_TRUE(collector.collected().empty());
    // The database check comes before any flag is touched.
    EXPECT_FALSE(foreign.stub()->flagsSet(OdDbStub::kUndoCollected));
}

TEST_F(UndoReferences, SwitchedOffItMarksWithoutListing)
{
    const OdDbObjectId owned = pDb->addNewObject(newTestObject());
    collector.setCollecting(false);
    collector.reportReference(owned, OdDb::kSoftOwnershipRef);
    EXPECT_TRUE(collector.collected().empty());
    EXPECT_TRUE(owned.stub()->flagsSet(OdDbStub::kUndoCollected));
}

}  // namespace
