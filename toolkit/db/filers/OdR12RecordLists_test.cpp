/*
 * Tests the record lists from both sides, and the fixed-width text writer byte by byte. The
 * fixture fills one list with two ids, which the reader's look-up turns from index into id and the
 * writer's look-ups from id into index. The text cases write through a filer into a memory buffer
 * and compare its bytes and the change in the host's warning count.
 */
#include "db/filers/OdR12RecordLists.h"

#include "db/filers/OdDwgByteFiler.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class R12Lists : public EntityTest {
protected:
    R12Lists()
    {
        // The ids go in past append, so the marks have to be sized by hand: lookupRecordId throws
        // where there are fewer marks than ids.
        OdR12RecordList& layers = lists.list(kLayerTable);
        layers.m_ids.append(pDb->getLayerZeroId());
        layers.m_ids.append(pDb->getLinetypeContinuousId());
        layers.m_used.resize(2, 0);
    }
    OdR12RecordLists lists;
};

TEST_F(R12Lists, ReaderLookUpsMarkWhatTheyFind)
{
    OdDbObjectId id;
    EXPECT_TRUE(lists.lookupRecordId(kLayerTable, 1, id));
    EXPECT_EQ(id, pDb->getLinetypeContinuousId());
    EXPECT_EQ(lists.list(kLayerTable).m_used[1], 1);

    // The id starts non-null, so the look-up at 2, one past the last entry, shows that a miss
    // overwrites it with null.
    id = pDb->getLayerZeroId();
    for (OdInt32 index : {2, -1, 0x7FFFFFFF}) {
        EXPECT_FALSE(lists.lookupRecordId(kLayerTable, index, id));
        EXPECT_TRUE(id.isNull());
    }
    EXPECT_EQ(lists.list(kLayerTable).m_used[0], 0);  // nothing else marked
    EXPECT_EQ(odErrorCodeOf([&] { lists.list(R12TableKind(11)); }), eInvalidIndex);
}

TEST_F(R12Lists, WriterPositions)
{
    EXPECT_EQ(lists.indexOf(kLayerTable, pDb->getLinetypeContinuousId()), 1);
    EXPECT_EQ(lists.indexOf16(kLayerTable, pDb->getLinetypeContinuousId()), 1);
    EXPECT_EQ(lists.indexOf(kLayerTable, OdDbObjectId()), -1);
    EXPECT_EQ(lists.indexOf(kLayerTable, pDb->getBlockTableId()), -1);
    EXPECT_EQ(odErrorCodeOf([&] { lists.indexOf16(kLayerTable, pDb->getBlockTableId()); }), eInvalidIndex);
}

TEST_F(R12Lists, FixedLengthStrings)
{
    struct Case {
        const char* name;
        OdUInt32 length;
        std::vector<OdUInt8> want;
        int warnings;
    };
    const Case cases[] = {
        {"padded", 5, {0x41, 0x42, 0x43, 0, 0}, 0},
        {"exact", 3, {0x41, 0x42, 0x43}, 0},
        {"cut", 2, {0x41, 0x42}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The host keeps its count across the cases, so only the difference belongs to this one.
        const int before = host.m_nWarnings;
        OdBinaryData data;
        OdStaticRxObject<OdDwgByteFiler> filer;
        filer.setDatabase(pDb);
        filer.openWrite(&data);
        writeFixedLengthString(&filer, u"ABC", c.length, u"LAYER1");
        filer.close();
        EXPECT_EQ(std::vector<OdUInt8>(data.begin(), data.end()), c.want);
        EXPECT_EQ(host.m_nWarnings - before, c.warnings);
        if (c.warnings) {
            EXPECT_NE(host.m_lastWarning.find(u"LAYER1"), -1);
        }
    }
}

TEST_F(R12Lists, LayoutBlocks)
{
    EXPECT_TRUE(isLayoutBlock(pDb, pDb->getModelSpaceId()));
    EXPECT_TRUE(isLayoutBlock(pDb, pDb->getPaperSpaceId()));
    EXPECT_FALSE(isLayoutBlock(pDb, pDb->getLayerZeroId()));
}

}  // namespace
