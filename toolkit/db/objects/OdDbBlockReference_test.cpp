/*
 * Exercises a block reference inside a database: report and repair of scale factors, the
 * block-to-world matrix, the change of block, the attributes and the class registration. Two
 * databases are in play: pRef lives in the fixture's pDb, while the references whose messages are
 * read go into pScaleDb, whose host returns a known text for message 702. Blocks come from
 * newBlock() still open for write, so a test can change them at once.
 */
#include "db/objects/OdDbBlockReference.h"

#include "db/core/OdDbAuditInfo.h"
#include "db/objects/OdDbAttribute.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Gives message 702 a fixed pattern, so that the formatted factors can be compared as text; other
// codes go to the base class.
class ScaleMessages : public TestHostServices {
public:
    OdString formatMessage(OdUInt32 messageCode) override
    {
        if (messageCode == 702)
            return OdString(u"invalid scale %g, %g, %g");
        return TestHostServices::formatMessage(messageCode);
    }
};

// Keeps the four texts of a report in the order of the arguments: index 1 is the invalid value,
// index 3 the default. The counts of errors and fixes stay with the base class.
class RecordingAudit : public OdDbAuditInfo {
public:
    void printError(const OdString& name, const OdString& value, const OdString& validation,
                    const OdString& defaultValue) override
    {
        reports.push_back({name, value, validation, defaultValue});
    }
    std::vector<std::vector<OdString>> reports;
};

class BlockReferences : public EntityTest {
protected:
    BlockReferences()
    {
        // pRef already exists here, since member initialisers run before the constructor's body.
        pDb->addNewObject(pRef);
    }
    OdDbBlockTableRecordPtr newBlock(const OdString& name)
    {
        OdDbBlockTablePtr pBlocks(pDb->getBlockTableId().safeOpenObject(OdDb::kForWrite));
        OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::createObject();
        pBlock->setName(name);
        pBlocks->add(pBlock);
        return pBlock;
    }

    // Declared before the database that uses it, so it is destroyed after that database.
    OdStaticRxObject<ScaleMessages> scaleHost;
    OdDbDatabasePtr pScaleDb = OdDbDatabase::createObject(&scaleHost);
    OdDbBlockReferencePtr pRef = OdDbBlockReference::createObject();
};

TEST_F(BlockReferences, InvalidScaleFactorsAreReportedOnceAndRepaired)
{
    struct Case {
        const char* name;
        OdGeScale3d in;
        OdGeScale3d out;
        const char16_t* listed;
    };
    // 1e-16 lies below the lower bound; 1e99 is the upper bound itself, which is excluded. -3
    // stays, as only the magnitude counts.
    const Case cases[] = {
        {"too small", OdGeScale3d(1, 1e-16, 2), OdGeScale3d(1, 1, 2), u"invalid scale 1, 1e-16, 2"},
        {"upper bound", OdGeScale3d(-3, 1e99, 0.5), OdGeScale3d(-3, 1, 0.5), u"invalid scale -3, 1e+99, 0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OdDbBlockReferencePtr pBad = OdDbBlockReference::createObject();
        pScaleDb->addNewObject(pBad);
        pBad->setScaleFactors(c.in);
        RecordingAudit audit;
        pBad->auditScaleFactors(&audit);
        ASSERT_EQ(audit.reports.size(), 1u);
        // The text lists the factors as they were before the repair.
        EXPECT_EQ(audit.reports[0][1], OdString(c.listed));
        EXPECT_EQ(audit.reports[0][3], OdString(u"1.0"));
        EXPECT_EQ(audit.numErrors(), 1);
        EXPECT_EQ(audit.numFixes(), 1);
        const OdGeScale3d s = pBad->scaleFactors();
        EXPECT_EQ(s.sx, c.out.sx);
        EXPECT_EQ(s.sy, c.out.sy);
        EXPECT_EQ(s.sz, c.out.sz);

        // Without an audit the host is warned.
        pBad->setScaleFactors(c.in);
        // The first audit had repaired the factors, hence the second setting. The count is
        // compared with its present value because one host serves both cases.
        const int warnings = scaleHost.m_nWarnings;
        pBad->auditScaleFactors(nullptr);
        EXPECT_EQ(scaleHost.m_nWarnings, warnings + 1);
        EXPECT_NE(scaleHost.m_lastWarning.find(OdString(c.listed)), -1);
        // The class name comes from objectDescription(), whose text begins the warning.
        EXPECT_NE(scaleHost.m_lastWarning.find(OdString(u"OdDbBlockReference")), -1);
    }
}

TEST_F(BlockReferences, ValidScaleFactorsAreLeftAlone)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    RecordingAudit audit;
    // Just inside the bounds: 1e-14 is above 1e-15, and 9e98 is below 1e99.
    pRef->setScaleFactors(OdGeScale3d(-2, 1e-14, 9e98));
    pRef->auditScaleFactors(&audit);
    EXPECT_TRUE(audit.reports.empty());
    EXPECT_EQ(audit.numErrors(), 0);
    pRef->setScaleFactors(OdGeScale3d(nan, 1, 1));
    pRef->auditScaleFactors(&audit);
    // This would also fail for a NaN left in place, as NaN equals no number.
    EXPECT_EQ(pRef->scaleFactors().sx, 1.0);
}

TEST_F(BlockReferences, TheTransformMovesTheBasePointToThePosition)
{
    OdDbBlockTableRecordPtr pBlock = newBlock(u"Door");
    pBlock->setOrigin(OdGePoint3d(10, 0, 0));
    pRef->setBlockTableRecord(pBlock->objectId());
    // The base point lands on the position, which is still the origin here.
    EXPECT_TRUE(OdGePoint3d(10, 0, 0).transformBy(pRef->blockTransform()).isEqualTo(OdGePoint3d::kOrigin));

    pRef->setPosition(OdGePoint3d(5, 5, 0));
    pRef->setScaleFactors(OdGeScale3d(2, 2, 2));
    // Half of pi, a quarter turn in radians.
    pRef->setRotation(std::acos(-1.0) / 2);
    // (11, 0, 0) is one unit right of the base point: scaled, turned a quarter left.
    EXPECT_TRUE(OdGePoint3d(11, 0, 0).transformBy(pRef->blockTransform()).isEqualTo(OdGePoint3d(5, 7, 0)));
}

TEST_F(BlockReferences, MovingToAnotherBlockUpdatesBothBlocks)
{
    OdDbBlockTableRecordPtr pDoor = newBlock(u"Door");
    OdDbBlockTableRecordPtr pWindow = newBlock(u"Window");
    const OdDbObjectId doorId = pDoor->objectId();
    pRef->setBlockTableRecord(doorId);
    EXPECT_EQ(pDoor->references().size(), 1u);
    EXPECT_EQ(pRef->blockRefImpl()->m_nRegistration, 1);
    // Marked as not open by hand, so that any opening would show in the mode checked below.
    pDoor->impl()->setOpenMode(OdDb::kNotOpen);
    pRef->setBlockTableRecord(doorId);  // the same block: nothing is opened
    EXPECT_EQ(pDoor->openMode(), OdDb::kNotOpen);
    pRef->setBlockTableRecord(pWindow->objectId());
    EXPECT_EQ(pRef->blockTableRecord(), pWindow->objectId());
    // The door forgets the reference; its entry stays as the null id.
    ASSERT_EQ(pDoor->references().size(), 1u);
    EXPECT_TRUE(pDoor->references()[0].isNull());
    EXPECT_EQ(pWindow->references().size(), 1u);
    EXPECT_EQ(pRef->openBlockTableRecord().get(), pWindow.get());
    // The layer record opens but is no block record, so its conversion to a block pointer throws.
    EXPECT_EQ(odErrorCodeOf([&] { pRef->setBlockTableRecord(pDb->getLayerZeroId()); }), eNotThatKindOfClass);
}

TEST_F(BlockReferences, AttributesAreIterated)
{
    const OdDbObjectId a = pRef->appendAttribute(OdDbAttribute::createObject());
    const OdDbObjectId b = pRef->appendAttribute(OdDbAttribute::createObject());
    std::vector<OdDbObjectId> ids;
    for (OdDbObjectIteratorPtr it = pRef->attributeIterator(); !it->done(); it->step())
        ids.push_back(it->objectId());
    // The iterator gives the attributes in the order they were appended.
    EXPECT_EQ(ids, (std::vector<OdDbObjectId>{a, b}));
    EXPECT_EQ(a.openObject()->ownerId(), pRef->objectId());
}

TEST_F(BlockReferences, CastsAndThePseudoConstructor)
{
    EXPECT_EQ(OdDbBlockReference::cast(pRef.get()).get(), pRef.get());
    EXPECT_TRUE(OdDbBlockReference::cast(nullptr).isNull());
    const OdDbAttributePtr pAttribute = OdDbAttribute::createObject();
    // A null pointer casts to null, but an object of another class throws instead of giving null.
    EXPECT_EQ(odErrorCodeOf([&] { OdDbBlockReference::cast(pAttribute.get()); }), eNotThatKindOfClass);
    // Registration is shared by the whole process, so rxInit() below has to put the class back for
    // later tests. EXPECT, unlike ASSERT, lets the run get there even when the check fails.
    OdDbBlockReference::rxUninit();
    EXPECT_EQ(odErrorCodeOf([] { OdDbBlockReference::createObject(); }), eNotInitializedYet);
    OdDbBlockReference::rxInit();
}

}  // namespace
