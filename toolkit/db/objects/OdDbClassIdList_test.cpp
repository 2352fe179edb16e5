/*
 * Checks a list of the ids of one class's objects, here OdDbLine, gathered from the blocks of a
 * database. The fixture appends entities to two blocks in a known order and records the line ids
 * in that same order, so the vector doubles as the expected result. The tests cover filling the
 * list, searching it with a predicate, and the rule that a filled list keeps its contents until it
 * is marked stale.
 */
#include "db/objects/OdDbClassIdList.h"

#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbCircle.h"
#include "db/objects/OdDbLine.h"
#include "db/objects/OdDbSymbolTable.h"
#include "db/objects/testing/EntityTestFixtures.h"

namespace {

// Two blocks: lines at x = 1 and x = 2 (and a circle) in the first, a line at
// x = 3 in the second.
class ClassIdLists : public EntityTest {
protected:
    ClassIdLists()
    {
        first = addBlock(u"FIRST");
        second = addBlock(u"SECOND");
        lines.push_back(addLine(first, 1.0));
        // Placed between the two lines so that a rebuild has to pass over an entity of another
        // class; its id is not recorded in lines.
        addEntity(first, OdDbCircle::createObject().get());
        lines.push_back(addLine(first, 2.0));
        lines.push_back(addLine(second, 3.0));
    }
    OdDbObjectId addBlock(const OdChar* name)
    {
        OdDbSymbolTablePtr pTable(pDb->getBlockTableId().safeOpenObject(OdDb::kForWrite));
        OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::createObject();
        pBlock->setName(name);
        return pTable->add(pBlock.get());
    }
    OdDbObjectId addEntity(const OdDbObjectId& blockId, OdDbEntity* pEntity)
    {
        OdDbBlockTableRecordPtr pBlock(blockId.safeOpenObject(OdDb::kForWrite));
        return pBlock->appendOdDbEntity(pEntity);
    }
    OdDbObjectId addLine(const OdDbObjectId& blockId, double x)
    {
        OdSmartPtr<OdDbLine> pLine = OdDbLine::createObject();
        pLine->setStartPoint(OdGePoint3d(x, 0, 0));
        return addEntity(blockId, pLine.get());
    }
    static std::function<bool(const OdDbObject&)> startsBeyond(double x)
    {
        // x is captured by value because the function outlives this call; an object that is not a
        // line never matches.
        return [x](const OdDbObject& object) {
            const OdDbLine* pLine = dynamic_cast<const OdDbLine*>(&object);
            return pLine && pLine->startPoint().x > x;
        };
    }

    OdDbObjectId first, second;
    std::vector<OdDbObjectId> lines;
    OdDbClassIdList list{OdDbLine::desc()};
};

}  // namespace

TEST_F(ClassIdLists, ARebuildListsTheEntitiesOfTheClassInBlockOrder)
{
    EXPECT_TRUE(list.isStale());
    list.rebuild(pDb);
    EXPECT_FALSE(list.isStale());
    EXPECT_EQ(std::vector<OdDbObjectId>(list.ids().begin(), list.ids().end()), lines);
    // Marked stale again, it lists anew rather than twice.
    list.markStale();
    list.rebuild(pDb);
    EXPECT_EQ(list.ids().size(), lines.size());
}

TEST_F(ClassIdLists, TheFirstMatchIsFoundAcrossBlocks)
{
    // There is no rebuild first, so the search has to fill the stale list itself. Lines at 2 and 3
    // both lie beyond 1.5, and the earlier in block order is expected.
    EXPECT_EQ(list.findFirstMatchingId(pDb, startsBeyond(1.5)), lines[1]);
    EXPECT_EQ(list.findFirstMatchingId(pDb, startsBeyond(2.5)), lines[2]);
    EXPECT_TRUE(list.findFirstMatchingId(pDb, startsBeyond(9.0)).isNull());
}

TEST_F(ClassIdLists, AnEntityAddedLaterIsFoundOnlyOnceTheListIsStale)
{
    list.rebuild(pDb);
    // Appending does not refresh the filled list, so the search below misses this line although 10
    // is beyond 9.
    const OdDbObjectId late = addLine(second, 10.0);
    EXPECT_TRUE(list.findFirstMatchingId(pDb, startsBeyond(9.0)).isNull());
    list.markStale();
    EXPECT_EQ(list.findFirstMatchingId(pDb, startsBeyond(9.0)), late);
}
