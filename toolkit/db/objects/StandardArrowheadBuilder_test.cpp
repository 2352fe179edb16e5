/*
 * Exercises the get-or-create and look-up calls for standard arrowhead blocks, checking block
 * names, entities, common properties and what a failed call leaves behind. The fixture's helpers
 * read the database back through object ids: one counts block records, the others walk a block's
 * entities in order. Tests that care about additions compare the count with one taken beforehand,
 * so blocks the database already holds do not matter. Two tests break the class registration or
 * the block table id on purpose and put it back before going on.
 */
#include "db/objects/StandardArrowheadBuilder.h"

#include "db/objects/OdDbArc.h"
#include "db/objects/OdDbBlockBegin.h"
#include "db/objects/OdDbCircle.h"
#include "db/objects/OdDbLine.h"
#include "db/objects/OdDbPolyline.h"
#include "db/objects/OdDbSolid.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Arrowheads : public EntityTest {
protected:
    // Reopened through the id on each call, so a count always sees the records added since the
    // last one.
    OdDbBlockTablePtr blockTable() const { return OdDbBlockTablePtr(pDb->getBlockTableId().safeOpenObject()); }
    int blockCount() const
    {
        int n = 0;
        for (OdDbSymbolTableIteratorPtr it = blockTable()->newIterator(); !it->done(); it->step())
            ++n;
        return n;
    }
    // The class names of the block's entities, in order.
    std::vector<std::string> entityKinds(const OdDbObjectId& blockId) const
    {
        std::vector<std::string> kinds;
        OdDbBlockTableRecordPtr pBlock(blockId.safeOpenObject());
        for (OdDbObjectIteratorPtr it = pBlock->newIterator(); !it->done(); it->step()) {
            const OdString name = it->entity()->rxClass()->name();
            std::string narrow;
            // Each character is cut down to a char, which loses nothing for the ASCII class names
            // compared here.
            for (int i = 0; i < name.getLength(); ++i)
                narrow += char(name.getAt(i));
            kinds.push_back(narrow);
        }
        return kinds;
    }
    std::vector<OdDbEntityPtr> entities(const OdDbObjectId& blockId) const
    {
        // The smart pointers keep the entities usable after the block record and the iterator go
        // out of scope.
        std::vector<OdDbEntityPtr> result;
        OdDbBlockTableRecordPtr pBlock(blockId.safeOpenObject());
        for (OdDbObjectIteratorPtr it = pBlock->newIterator(); !it->done(); it->step())
            result.push_back(it->entity());
        return result;
    }
};

TEST_F(Arrowheads, ClosedIsBuiltOnceUnderEitherSpelling)
{
    const int before = blockCount();
    const OdDbObjectId id = getStandardArrowheadBlockId(u"Closed", pDb);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(pDb->recordName(id), OdString(u"_Closed"));
    EXPECT_EQ(entityKinds(id), (std::vector<std::string>{"OdDbLine", "OdDbLine", "OdDbLine", "OdDbLine"}));
    EXPECT_EQ(blockCount(), before + 1);
    // Both spellings must lead to the first record. A second block under the other spelling would
    // change the id here and raise the count at the end to before + 2.
    EXPECT_EQ(getStandardArrowheadBlockId(u"_Closed", pDb), id);
    EXPECT_EQ(getStandardArrowheadBlockId(u"Closed", pDb), id);
    EXPECT_EQ(findStandardArrowheadBlockId(u"Closed", pDb), id);
    EXPECT_EQ(blockCount(), before + 1);
}

TEST_F(Arrowheads, NoneIsAnEmptyBlockWithItsMarkers)
{
    const OdDbObjectId id = getStandardArrowheadBlockId(u"None", pDb);
    EXPECT_EQ(pDb->recordName(id), OdString(u"_None"));
    EXPECT_TRUE(entityKinds(id).empty());
    OdDbBlockTableRecordPtr pBlock(id.safeOpenObject());
    // The markers are reached through ids in the impl and are not among the entities the iterator
    // yields, so the list above is empty although both ids are set.
    const auto* pImpl = static_cast<OdDbBlockTableRecordImpl*>(pBlock->impl());
    EXPECT_FALSE(pImpl->m_blockBeginId.isNull());
    EXPECT_FALSE(pImpl->m_blockEndId.isNull());
    EXPECT_EQ(pBlock->openBlockBegin()->ownerId(), id);
}

TEST_F(Arrowheads, NamesOfNoKindAddNothing)
{
    const int before = blockCount();
    // The near misses matter most: a trailing space is not trimmed, and a lone underscore leaves
    // no kind after the prefix.
    for (const OdChar* name : {u"", u".", u"Closed ", u"Arrow", u"_"}) {
        SCOPED_TRACE(int(OdString(name).getLength()));
        EXPECT_TRUE(getStandardArrowheadBlockId(name, pDb).isNull());
    }
    EXPECT_EQ(blockCount(), before);
    // Comes after the count check because this call does add a block.
    EXPECT_FALSE(getStandardArrowheadBlockId(u"oPeN30", pDb).isNull());  // any letter case builds
    EXPECT_EQ(odErrorCodeOf([&] { getStandardArrowheadBlockId(u"Closed", nullptr); }), eNoDatabase);
}

TEST_F(Arrowheads, DotIsAWideCircleAndATail)
{
    const OdDbObjectId id = getStandardArrowheadBlockId(u"Dot", pDb);
    const std::vector<OdDbEntityPtr> parts = entities(id);
    ASSERT_EQ(parts.size(), 2u);
    // A bulge of 1 is a half circle, so the two vertices at x = -0.25 and 0.25 close into a circle
    // of radius 0.25. The width of 0.5 reaches 0.25 to either side of it, from radius 0 to 0.5,
    // which fills the disc up to where the tail starts at x = -0.5.
    OdDbPolylinePtr pDot = OdDbPolyline::cast(parts[0]);
    ASSERT_EQ(pDot->numVerts(), 2u);
    EXPECT_TRUE(pDot->isClosed());
    EXPECT_EQ(pDot->getConstantWidth(), 0.5);
    EXPECT_EQ(pDot->getPointAt(0), OdGePoint2d(-0.25, 0));
    EXPECT_EQ(pDot->getPointAt(1), OdGePoint2d(0.25, 0));
    EXPECT_EQ(pDot->getBulgeAt(0), 1.0);
    EXPECT_EQ(pDot->getBulgeAt(1), 1.0);
    // One width for the whole polyline is held as the constant width, so no widths per vertex may
    // be stored.
    EXPECT_TRUE(static_cast<OdDbPolylineImpl*>(pDot->impl())->m_widths.isEmpty());
    OdDbLinePtr pTail = OdDbLine::cast(parts[1]);
    EXPECT_EQ(pTail->startPoint(), OdGePoint3d(-0.5, 0, 0));
    EXPECT_EQ(pTail->endPoint(), OdGePoint3d(-1, 0, 0));
}

TEST_F(Arrowheads, DatumFilledIsATriangle)
{
    const std::vector<OdDbEntityPtr> parts = entities(getStandardArrowheadBlockId(u"DatumFilled", pDb));
    ASSERT_EQ(parts.size(), 1u);
    OdDbSolidPtr pSolid = OdDbSolid::cast(parts[0]);
    EXPECT_EQ(pSolid->getPointAt(0), OdGePoint3d(0, 0.57735, 0));
    // A solid has four corners; repeating the third as the fourth makes it a triangle.
    EXPECT_EQ(pSolid->getPointAt(2), pSolid->getPointAt(3));
}

TEST_F(Arrowheads, EveryKindIsByBlockAndOnlyCurvesGetTheLineweight)
{
    // "None" is left out because its block has no entities and would fail the check that the list
    // is not empty.
    const OdChar* kinds[] = {u"Closed", u"Dot", u"ClosedBlank", u"Oblique", u"ArchTick", u"Open", u"Origin",
                             u"Origin2", u"Open90", u"Open30", u"DotBlank", u"DotSmall", u"BoxFilled",
                             u"BoxBlank", u"DatumFilled", u"DatumBlank", u"Integral", u"Small"};
    for (const OdChar* kind : kinds) {
        const OdDbObjectId id = getStandardArrowheadBlockId(kind, pDb);
        ASSERT_FALSE(id.isNull());
        const std::vector<OdDbEntityPtr> parts = entities(id);
        EXPECT_FALSE(parts.empty());
        for (const OdDbEntityPtr& pEntity : parts) {
            EXPECT_EQ(pEntity->colorIndex(), 0);
            EXPECT_EQ(pEntity->linetypeId(), pDb->getLinetypeByBlockId());
            // The query gives null for an entity of another class, so polylines and solids come
            // out as false and are expected to keep the by-layer lineweight.
            const bool curve = !OdDbLine::query(pEntity).isNull() || !OdDbCircle::query(pEntity).isNull() ||
                               !OdDbArc::query(pEntity).isNull();
            EXPECT_EQ(pEntity->lineWeight(), curve ? OdDbEntity::kLnWtByBlock : OdDbEntity::kLnWtByLayer);
        }
    }
    const std::vector<OdDbEntityPtr> integral = entities(getStandardArrowheadBlockId(u"Integral", pDb));
    OdDbArcPtr pArc = OdDbArc::cast(integral[1]);
    // Compared exactly, so a radius or angle that was rounded or recomputed on the way into the
    // arc would fail.
    EXPECT_EQ(pArc->radius(), 0.4541666700000001);
    EXPECT_EQ(pArc->startAngle(), 4.921828490624009);
}

TEST_F(Arrowheads, TheVersionStepFollowsTheFileVersion)
{
    // Set before the block is requested, since the new record gets its version while it is built:
    // 19 gives 19, and 20 gives 0.
    pDb->impl()->m_nFormatVersion = 19;
    OdDbBlockTableRecordPtr pOld(getStandardArrowheadBlockId(u"Small", pDb).safeOpenObject());
    EXPECT_EQ(static_cast<OdDbBlockTableRecordImpl*>(pOld->impl())->m_nVersion, 19);
    pDb->impl()->m_nFormatVersion = 20;
    // A different kind is needed here, as asking for "Small" again would return the block already
    // built, with its version of 19.
    OdDbBlockTableRecordPtr pNew(getStandardArrowheadBlockId(u"Open", pDb).safeOpenObject());
    EXPECT_EQ(static_cast<OdDbBlockTableRecordImpl*>(pNew->impl())->m_nVersion, 0);
}

TEST_F(Arrowheads, AFailedBuildLeavesNothingAndTheNextCallBuildsIt)
{
    // Without the line class the build stops part way, so the look-up that follows shows whether
    // the unfinished block was erased.
    OdDbLine::rxUninit();
    EXPECT_EQ(odErrorCodeOf([&] { getStandardArrowheadBlockId(u"Closed", pDb); }), eNotInitializedYet);
    EXPECT_TRUE(findStandardArrowheadBlockId(u"Closed", pDb).isNull());
    // Needed for the retry, and it leaves the classes registered for the fixture's destructor to
    // uninitialise.
    OdDbLine::rxInit();
    const OdDbObjectId id = getStandardArrowheadBlockId(u"Closed", pDb);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(entityKinds(id).size(), 4u);
}

TEST_F(Arrowheads, ABlockTableOfAnotherClassIsRefused)
{
    const int before = blockCount();
    const OdDbObjectId blockTableId = pDb->getBlockTableId();
    // The layer table does open, so the refusal comes from its class and not from a failed open.
    pDb->impl()->m_blockTableId = pDb->getLayerTableId();
    EXPECT_EQ(odErrorCodeOf([&] { getStandardArrowheadBlockId(u"Closed", pDb); }), eNotThatKindOfClass);
    // Restored before counting, because blockCount() opens the table through this same id.
    pDb->impl()->m_blockTableId = blockTableId;
    EXPECT_EQ(blockCount(), before);
}

}  // namespace
