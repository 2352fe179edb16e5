/*
 * Checks the R12 reader against small records built by hand. A case usually writes a body through
 * a filer or lists its bytes, sets the version or header fields on the fixture's reader, reads one
 * entity and compares it with the fixture's tables. The read helper takes the type, the entity's
 * own option bits, the common part's flag bits and the body, which must hold just the fields those
 * bits announce. Most cases use lines and circles because their bodies are short, leaving the
 * common part, extended data and handles as the real subject.
 */
#include "db/filers/OdR12FileReader.h"

#include "db/core/OdResBuf.h"
#include "db/filers/OdR12Dispatch.h"
#include "db/filers/testing/R12TestFixture.h"
#include "db/objects/OdDbCircle.h"
#include "db/objects/OdDbLine.h"
#include "db/objects/OdDbSymbolTable.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

// Gives these cases a suite name of their own while they use the shared fixture unchanged.
typedef R12Test R12Frame;

// A line's points without z (flags 0x04).
OdBinaryData lineBody()
{
    return R12Test::bytesOf([](OdDbDwgFiler& f) {
        for (double v : {1.0, 2.0, 3.0, 4.0})
            f.writeDouble(v);
    });
}

// Looks only at the dispatch tables and name helpers, so it needs no fixture.
TEST(R12Dispatch, TablesAreLaidOutAsTheTypesAndClassesNumberThem)
{
    EXPECT_EQ(OdString(findR12EntityReader(1)->className), OdString(u"AcDbLine"));
    EXPECT_EQ(findR12EntityReader(21)->lowestVersion, 10);
    EXPECT_EQ(findR12EntityReader(24)->lowestVersion, 16);
    // Type 18 has an entry without a reader, unlike the types in the loop below, which have no
    // entry at all.
    EXPECT_EQ(findR12EntityReader(18)->reader, nullptr);
    for (int type : {0, 25, 255, -1})
        EXPECT_EQ(findR12EntityReader(type), nullptr) << type;
    // Strictly rising names rule out duplicates as well as disorder.
    for (int i = 1; i < kR12EntityWriterCount; ++i) {
        const OdString previous(r12EntityWriters[i - 1].className);
        EXPECT_LT(previous.compare(r12EntityWriters[i].className), 0) << i;
    }
    // Compares addresses, so a name must lead to its own entry and not just to one that looks the
    // same.
    for (const R12EntityWriterEntry& entry : r12EntityWriters)
        EXPECT_EQ(findR12EntityWriter(entry.className), &entry);
    // One letter short and one letter long: a lookup that accepted a prefix would fail here.
    EXPECT_EQ(findR12EntityWriter(u"AcDbLin"), nullptr);
    EXPECT_EQ(findR12EntityWriter(u"AcDbLinez"), nullptr);
    EXPECT_EQ(findR12EntityWriter(u"AcDbMInsertBlock")->type, 14);
    EXPECT_EQ(r12FileClassName(u"OdDbMInsertBlock"), OdString(u"AcDbMInsertBlock"));
    // Too short to carry the class prefix, so it must come back unchanged.
    EXPECT_EQ(r12FileClassName(u"Od"), OdString(u"Od"));
    EXPECT_EQ(r12ToolkitClassName(u"AcDbTrace"), OdString(u"OdDbTrace"));
}

// In these bytes a group starts with its code less 1000, followed here by a 16-bit value, low byte
// first. {70, 7, 0} is 1070 with 7, and {1, 1, 0} is 1001 with application index 1, which is APP2.
TEST_F(R12Frame, ExtendedDataKeepsEachApplicationsOwnGroups)
{
    // 1001 APP1, 1070 7, 1001 APP2, 1070 9 in the R12 layout.
    reader.header().extendedData = r12Bytes({1, 0, 0, 70, 7, 0, 1, 1, 0, 70, 9, 0});
    const OdDbEntityPtr pLine = read(1, 0, 0x04, lineBody());
    const OdResBufPtr pOne = pLine->xDataOf(u"APP1");
    ASSERT_FALSE(pOne.isNull());
    // The chain's first node names the application, so the first group is the one after it.
    EXPECT_EQ(pOne->next()->getInt16(), 7);
    EXPECT_TRUE(pOne->next()->next().isNull());
    const OdResBufPtr pTwo = pLine->xDataOf(u"APP2");
    ASSERT_FALSE(pTwo.isNull());
    EXPECT_EQ(pTwo->next()->getInt16(), 9);
    EXPECT_TRUE(pTwo->next()->next().isNull());
}

TEST_F(R12Frame, EveryApplicationNamedLosesItsTopFlagBitWithOrWithoutGroups)
{
    for (const OdDbObjectId& id : tables.apps) {
        const OdDbSymbolTableRecordPtr pApp(id.safeOpenObject(OdDb::kForWrite));
        // 0x81 sets the top bit and the lowest one, so the final 0x01 shows that only the top bit
        // was cleared.
        pApp->setFlags(0x81);
    }
    // 1001 APP1 with no groups, 1001 APP2, 1070 9.
    reader.header().extendedData = r12Bytes({1, 0, 0, 1, 1, 0, 70, 9, 0});
    const OdDbEntityPtr pLine = read(1, 0, 0x04, lineBody());
    // APP1 is followed at once by another application, so it gets no data, yet its flag must still
    // change.
    EXPECT_TRUE(pLine->xDataOf(u"APP1").isNull());
    EXPECT_FALSE(pLine->xDataOf(u"APP2").isNull());
    for (const OdDbObjectId& id : tables.apps)
        EXPECT_EQ(OdDbSymbolTableRecordPtr(id.safeOpenObject())->flags(), 0x01);
}

// Counts leave out the node that names the application, so 0 would mean an application stored
// without groups, which differs from -1.
struct XDataCase {
    const char* name;
    OdBinaryData bytes;
    int app1Groups;  // -1: no data for APP1
    int app2Groups;
};

TEST_F(R12Frame, DamagedOrUnnamedExtendedDataIsDropped)
{
    // Complete groups before the damage are kept and the rest is dropped. In "value cut" the first
    // 1070 is whole and the second has one of its two bytes, so APP1 keeps 1 group. An index past
    // the table loses only its own groups and APP2 still gets its one, while a first group without
    // an application loses everything, even the APP1 after it.
    const XDataCase cases[] = {
        {"first group no application", r12Bytes({70, 5, 0, 1, 0, 0, 70, 7, 0}), -1, -1},
        {"application index past the table", r12Bytes({1, 9, 0, 70, 7, 0, 1, 1, 0, 70, 9, 0}), -1, 1},
        {"string running past the bytes", r12Bytes({1, 0, 0, 70, 7, 0, 0, 200, 'a', 'b'}), 1, -1},
        {"application index cut", r12Bytes({1, 0}), -1, -1},
        {"second application cut", r12Bytes({1, 0, 0, 70, 7, 0, 1, 1}), 1, -1},
        {"value cut", r12Bytes({1, 0, 0, 70, 7, 0, 70, 1}), 1, -1},
    };
    for (const XDataCase& c : cases) {
        SCOPED_TRACE(c.name);
        reader.header().extendedData = c.bytes;
        const OdDbEntityPtr pLine = read(1, 0, 0x04, lineBody());
        ASSERT_FALSE(pLine.isNull());
        for (const auto& [name, want] : {std::pair{u"APP1", c.app1Groups}, std::pair{u"APP2", c.app2Groups}}) {
            const OdResBufPtr pData = pLine->xDataOf(name);
            int groups = -1;
            if (!pData.isNull()) {
                groups = 0;
                for (OdResBufPtr p = pData->next(); p; p = p->next())
                    ++groups;
            }
            EXPECT_EQ(groups, want);
        }
    }
}

// A negative index means layer zero, but one past the end gives a null id instead of falling back.
// With two layers, index 2 is the first that is out of range.
TEST_F(R12Frame, LayerIndexes)
{
    reader.header().layerIndex = -1;
    EXPECT_EQ(OdDbEntityPtr(read(1, 0, 0x04, lineBody()))->layerId(), pDb->getLayerZeroId());
    reader.header().layerIndex = 1;
    EXPECT_EQ(OdDbEntityPtr(read(1, 0, 0x04, lineBody()))->layerId(), tables.layers[1]);
    reader.header().layerIndex = 2;  // the table's count
    EXPECT_TRUE(OdDbEntityPtr(read(1, 0, 0x04, lineBody()))->layerId().isNull());
}

struct LinetypeCase {
    const char* name;
    int version;
    bool hasField;
    int value;
    int want;  // -1 ByLayer, -2 ByBlock, else the list position
};

TEST_F(R12Frame, LinetypeByteOrWordByVersion)
{
    // Before version 14 the field is one byte, where 255 means ByBlock; from 14 it is a word with
    // 32766 and 32767 reserved. Without the field the entity is ByLayer, and the case's value is
    // not written.
    const LinetypeCase cases[] = {
        {"old byte 255", 11, true, 255, -2}, {"old byte 1", 11, true, 1, 1},
        {"new word 32766", 14, true, 32766, -2}, {"new word 32767", 14, true, 32767, -1},
        {"new word 0", 14, true, 0, 0}, {"absent", 14, false, 0, -1},
    };
    for (const LinetypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        reader.setVersion(c.version);
        OdBinaryData body = bytesOf([&](OdDbDwgFiler& f) {
            if (c.hasField) {
                // The width has to follow the version, or the circle's three doubles would be read
                // from the wrong place.
                if (c.version >= 14)
                    f.writeInt16(OdInt16(c.value));
                else
                    f.writeUInt8(OdUInt8(c.value));
            }
            f.writeDouble(0.0);
            f.writeDouble(0.0);
            f.writeDouble(5.0);
        });
        const OdDbEntityPtr pCircle = read(3, 0, c.hasField ? 0x02 : 0, body);
        const OdDbObjectId want = c.want == -1   ? pDb->getLinetypeByLayerId()
                                  : c.want == -2 ? pDb->getLinetypeByBlockId()
                                                 : tables.linetypes[c.want];
        EXPECT_EQ(pCircle->linetypeId(), want);
    }
}

TEST_F(R12Frame, HandleBytesMostSignificantFirst)
{
    struct HandleCase {
        int count;
        OdUInt64 want;
    };
    // The body holds the bytes 1, 2, 3 and so on up to the count. With 255 of them only the last
    // eight fit a 64-bit handle: 248 to 255, or F8 to FF. Three bytes give 0x010203, and a count
    // of 0 gives handle 0.
    for (const HandleCase& c : {HandleCase{0, 0}, HandleCase{8, 0x0102030405060708ull},
                                HandleCase{255, 0xF8F9FAFBFCFDFEFFull}, HandleCase{3, 0x010203}}) {
        SCOPED_TRACE(c.count);
        const OdBinaryData body = bytesOf([&](OdDbDwgFiler& f) {
            f.writeUInt8(OdUInt8(c.count));
            for (int i = 1; i <= c.count; ++i)
                f.writeUInt8(OdUInt8(i));
            // Center and radius. They follow the handle, so a reader that stopped after eight
            // handle bytes would take them from the wrong place.
            for (int i = 0; i < 3; ++i)
                f.writeDouble(1.0);
        });
        const OdDbObjectPtr pCircle = read(3, 0, 0x20, body);
        ASSERT_FALSE(pCircle.isNull());
        EXPECT_EQ(reader.header().handle, c.want);
        EXPECT_EQ(reader.lastRegisteredHandle(), c.want);
    }
}

TEST_F(R12Frame, LinesOfVersion12CarryTheirOwnZ)
{
    reader.setVersion(12);
    // flags 0x04: the points carry no z and no elevation is read.
    const OdBinaryData body = bytesOf([](OdDbDwgFiler& f) {
        for (double v : {1.0, 2.0, 3.0, 4.0})
            f.writeDouble(v);
    });
    // The body has just four doubles. Reading an elevation first, as version 11 does with this
    // same flag, would run past its end.
    const OdDbLinePtr pLine = read(1, 0, 0x04, body);
    EXPECT_EQ(pLine->startPoint(), OdGePoint3d(1.0, 2.0, 0.0));
    EXPECT_EQ(pLine->endPoint(), OdGePoint3d(3.0, 4.0, 0.0));
}

// Both lines go through one reader, so the 5.0 of the first would show up as the second's z if the
// header kept it.
TEST_F(R12Frame, AnEntityNeverTakesTheElevationOfTheOneBefore)
{
    reader.setVersion(11);
    const OdBinaryData withElevation = bytesOf([](OdDbDwgFiler& f) {
        f.writeDouble(5.0);
        for (double v : {1.0, 2.0, 3.0, 4.0})
            f.writeDouble(v);
    });
    const OdDbLinePtr pFirst = read(1, 0, 0x04, withElevation);
    EXPECT_EQ(pFirst->startPoint().z, 5.0);
    const OdBinaryData without = bytesOf([](OdDbDwgFiler& f) {
        for (double v : {1.0, 2.0, 3.0, 4.0})
            f.writeDouble(v);
    });
    const OdDbLinePtr pSecond = read(1, 0, 0, without);
    EXPECT_EQ(pSecond->startPoint().z, 0.0);
    EXPECT_EQ(pSecond->endPoint().z, 0.0);
}

TEST_F(R12Frame, TypesWithoutDataOrRoutine)
{
    // Types that are known but yield no object: the call succeeds, gives null and leaves the filer
    // at 0.
    for (OdUInt8 type : {5, 6, 10}) {
        SCOPED_TRACE(type);
        // Starts with an object so that a null afterwards proves the reader cleared it.
        OdDbObjectPtr pResult = OdDbLine::createObject();
        OdStaticRxObject<OdDwgByteFiler> filer;
        const OdBinaryData record = r12Bytes({1, 2, 3});
        filer.openRead(&record);
        reader.header().type = type;
        EXPECT_TRUE(reader.readEntity(&filer, pResult));
        EXPECT_TRUE(pResult.isNull());
        EXPECT_EQ(filer.tell(), 0u);
    }
    // Unlike the types above, these make the call return false. 18 has an entry without a reader
    // and the others have no entry; again no byte is consumed.
    for (OdUInt8 type : {0, 18, 25, 255}) {
        SCOPED_TRACE(type);
        OdDbObjectPtr pResult;
        OdStaticRxObject<OdDwgByteFiler> filer;
        const OdBinaryData record = r12Bytes({1, 2, 3});
        filer.openRead(&record);
        reader.header().type = type;
        EXPECT_FALSE(reader.readEntity(&filer, pResult));
        EXPECT_TRUE(pResult.isNull());
        EXPECT_EQ(filer.tell(), 0u);
    }
}

TEST_F(R12Frame, ShortOrZeroExtrusionBecomesZ)
{
    // The second vector is not zero, only too short to give a direction, and must be treated like
    // the first.
    for (const OdGeVector3d& direction : {OdGeVector3d(0, 0, 0), OdGeVector3d(1e-8, 0, 0)}) {
        const OdBinaryData body = bytesOf([&](OdDbDwgFiler& f) {
            for (double v : {1.0, 2.0, 3.0})
                f.writeDouble(v);
            f.writeVector3d(direction);
        });
        R12CountingAudit audit;
        R12TestController controller;
        controller.m_pAudit = &audit;
        const OdDbCirclePtr pCircle = read(3, 0x01, 0, body, &controller);
        EXPECT_EQ(pCircle->normal(), OdGeVector3d::kZAxis);
        EXPECT_EQ(pCircle->center(), OdGePoint3d(1.0, 2.0, 0.0));
        // The circle has no id while it is read: there is nothing to report against.
        EXPECT_EQ(audit.numErrors(), 0);
    }
}

TEST_F(R12Frame, FixedStringsStopAtTheirFirstZero)
{
    const OdBinaryData record = r12Bytes({'A', 'B', 0, 'C', 'D', 'E'});
    OdStaticRxObject<OdDwgByteFiler> filer;
    filer.openRead(&record);
    // The field is four bytes wide, so the C after the zero is consumed but left out of the text.
    // The next read therefore starts at D.
    EXPECT_EQ(OdString(reader.readFixedString(&filer, 4)), OdString(u"AB"));
    // A text that fills its field has no closing zero, and both characters count.
    EXPECT_EQ(OdString(reader.readFixedString(&filer, 2)), OdString(u"DE"));
    // All six bytes are used up, so even one more must raise the error instead of giving an empty
    // text.
    EXPECT_EQ(odErrorCodeOf([&] { reader.readFixedString(&filer, 1); }), eDwgObjectImproperlyRead);
}

}  // namespace
