// The R12 records of the simple entities, texts, blocks and inserts: what the
// readers take from a record made here, and what the writers put into one.

#include "db/filers/OdR12FileReader.h"
#include "db/filers/OdR12FileWriter.h"
#include "db/filers/testing/R12TestFixture.h"
#include "db/objects/OdDbArc.h"
#include "db/objects/OdDbAttribute.h"
#include "db/objects/OdDbBlockBegin.h"
#include "db/objects/OdDbCircle.h"
#include "db/objects/OdDbFace.h"
#include "db/objects/OdDbLine.h"
#include "db/objects/OdDbMInsertBlock.h"
#include "db/objects/OdDbShape.h"
#include "db/objects/OdDbSolid.h"
#include "db/objects/OdDbText.h"
#include "ge/OdGeMatrix3d.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The alias gives these tests a suite name of their own while they use R12Test's reader, writer
// and tables. The test framework builds a new fixture for each test, so header values left by one
// don't reach the next.
typedef R12Test R12Records;

// The doubles of a record, in order.
std::vector<double> doublesOf(const OdBinaryData& record)
{
    std::vector<double> values;
    OdStaticRxObject<OdDwgByteFiler> filer;
    filer.openRead(&record);
    // Fewer than eight bytes at the end are left out, so this suits records made of doubles from
    // the start; a smaller field in front would shift the values after it.
    while (filer.bytesLeft() >= 8)
        values.push_back(filer.readDouble());
    return values;
}

// The arguments of read are the type, the option bits, the common flags and the record body. With
// flags 0 no elevation comes first, so the body starts at the centre.
TEST_F(R12Records, NegativeRadiusReadsAsZero)
{
    const OdBinaryData circle = bytesOf([](OdDbDwgFiler& f) {
        for (double v : {1.0, 2.0, -2.5})
            f.writeDouble(v);
    });
    EXPECT_EQ(OdDbCirclePtr(read(3, 0, 0, circle))->radius(), 0.0);
    const OdBinaryData arc = bytesOf([](OdDbDwgFiler& f) {
        for (double v : {1.0, 2.0, -2.5, 0.5, 1.5})
            f.writeDouble(v);
    });
    // The two angles follow the negative radius. Their exact values show that replacing the radius
    // by zero does not disturb the fields read after it.
    const OdDbArcPtr pArc = read(8, 0, 0, arc);
    EXPECT_EQ(pArc->radius(), 0.0);
    EXPECT_EQ(pArc->startAngle(), 0.5);
    EXPECT_EQ(pArc->endAngle(), 1.5);
}

TEST_F(R12Records, LineWriterOmitsZOnlyWhenBothAreZero)
{
    // One end at z 0 and the other at z 5 is the mixed case: the flag stays clear and both z
    // values are stored, six doubles in all.
    const OdDbLinePtr pLine = OdDbLine::createObject();
    pLine->setStartPoint(OdGePoint3d(1, 2, 0));
    pLine->setEndPoint(OdGePoint3d(3, 4, 5));
    OdBinaryData record = bytesOf([&](OdDbDwgFiler& f) { writer.writeEntity(&f, pLine); });
    EXPECT_EQ(writer.header().flags & 0x04, 0);
    EXPECT_EQ(doublesOf(record), (std::vector<double>{1, 2, 0, 3, 4, 5}));

    pLine->setEndPoint(OdGePoint3d(3, 4, 0));
    // The header outlives a write, so its flags are cleared before the second one. With both z
    // values zero, bit 0x04 is set and four doubles remain.
    writer.header().flags = 0;
    record = bytesOf([&](OdDbDwgFiler& f) { writer.writeEntity(&f, pLine); });
    EXPECT_EQ(writer.header().flags & 0x04, 0x04);
    EXPECT_EQ(doublesOf(record), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(writer.header().type, 1);
    EXPECT_EQ(writer.header().options, 0);
}

TEST_F(R12Records, ThreeDLineOfVersion11TakesZByItsOptionBits)
{
    // Option bit 0x02 stands for the z of the end point. Bit 0x01 is clear, so the start has no z
    // in the body and gets 0, and the fifth double, 7, goes to the end.
    reader.setVersion(11);
    const OdBinaryData body = bytesOf([](OdDbDwgFiler& f) {
        for (double v : {1.0, 2.0, 3.0, 4.0, 7.0})
            f.writeDouble(v);
    });
    const OdDbLinePtr pLine = read(21, 0x02, 0, body);
    EXPECT_EQ(pLine->startPoint(), OdGePoint3d(1, 2, 0));
    EXPECT_EQ(pLine->endPoint(), OdGePoint3d(3, 4, 7));

    reader.setVersion(9);  // below 10 nothing follows the common data
    // Options 0x03 would ask for both z values, but the body is empty: below version 10 the bits
    // must not cause a read, and the end point stays at the origin.
    const OdDbLinePtr pOld = read(21, 0x03, 0, OdBinaryData());
    EXPECT_EQ(pOld->endPoint(), OdGePoint3d::kOrigin);
}

TEST_F(R12Records, FaceZByOptionBitsThenByTheFlag)
{
    reader.setVersion(12);
    // opts 0x05: z for corners 1 and 3.
    const OdBinaryData v12 = bytesOf([](OdDbDwgFiler& f) {
        // A z comes straight after its own corner's x and y, so the corners take 3, 2, 3 and 2
        // doubles, ten in all.
        for (double v : {1.0, 1.0, 10.0, 2.0, 2.0, 3.0, 3.0, 30.0, 4.0, 4.0})
            f.writeDouble(v);
    });
    const OdDbFacePtr pFace = read(22, 0x05, 0, v12);
    EXPECT_EQ(pFace->getVertexAt(0), OdGePoint3d(1, 1, 10));
    EXPECT_EQ(pFace->getVertexAt(1), OdGePoint3d(2, 2, 0));
    EXPECT_EQ(pFace->getVertexAt(2), OdGePoint3d(3, 3, 30));
    EXPECT_EQ(pFace->getVertexAt(3), OdGePoint3d(4, 4, 0));
    // In version 12 bit 0x01 announces the first corner's z, so it must not be taken for the edge
    // flags as well.
    EXPECT_EQ(pFace->invisibleEdges(), 0);

    reader.setVersion(13);  // every z (flags 0x04 clear), then the edges under opts 0x01
    const OdBinaryData v13 = bytesOf([](OdDbDwgFiler& f) {
        for (double v : {1.0, 1.0, 10.0, 2.0, 2.0, 20.0, 3.0, 3.0, 30.0, 4.0, 4.0, 40.0})
            f.writeDouble(v);
        // The same options 0x05 now mean something else: bit 0x01 announces this 16-bit edge
        // field, and bit 0x04 no longer governs a z. The body is twelve doubles and then the
        // edges.
        f.writeInt16(0x0A);
    });
    const OdDbFacePtr pNew = read(22, 0x05, 0, v13);
    EXPECT_EQ(pNew->getVertexAt(1), OdGePoint3d(2, 2, 20));
    EXPECT_EQ(pNew->getVertexAt(3), OdGePoint3d(4, 4, 40));
    EXPECT_EQ(pNew->invisibleEdges(), 0x0A);
}

TEST_F(R12Records, TraceWithExtrusionGivesWorldCornersAndWritesItsStoredOnesBack)
{
    const OdGeVector3d normal(1, 0, 0);
    const OdBinaryData body = bytesOf([&](OdDbDwgFiler& f) {
        // Common flag 0x04 puts the elevation ahead of the corners. Type 9 is not among the types
        // with their own z, so the double is read in version 12 and later too.
        f.writeDouble(2.5);  // elevation
        for (double v : {0.0, 0.0, 1.0, 0.0, 1.0, 1.0, 0.0, 1.0})
            f.writeDouble(v);
        f.writeVector3d(normal);
    });
    const OdDbSolidPtr pTrace = read(9, 0x01, 0x04, body);
    ASSERT_TRUE(OdDbTrace::query(pTrace));
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal);
    // The third stored corner is (1, 1) at elevation 2.5. The plane's z axis maps onto the normal
    // (1, 0, 0), so the elevation becomes the world x of the expected point.
    const OdGePoint3d want = OdGePoint3d(1.0, 1.0, 2.5).transformBy(toWorld);
    EXPECT_TRUE(pTrace->getPointAtWorld(2).isEqualTo(want));
    EXPECT_EQ(pTrace->normal(), normal);

    const OdBinaryData written = bytesOf([&](OdDbDwgFiler& f) { writer.writeEntity(&f, pTrace); });
    EXPECT_EQ(writer.header().type, 9);
    EXPECT_EQ(writer.header().options, 0x01);
    EXPECT_EQ(writer.header().elevation, 2.5);
    const std::vector<double> values = doublesOf(written);
    // Just the eight corner numbers are compared, as the extrusion announced by option 0x01
    // follows them. They start the body because the writer leaves the elevation in the header
    // instead of putting it in front.
    EXPECT_EQ(std::vector<double>(values.begin(), values.begin() + 8), (std::vector<double>{0, 0, 1, 0, 1, 1, 0, 1}));
}

TEST_F(R12Records, ShapeStyleIndexAbove255IsWrittenAsZero)
{
    // A separate writer takes the 300 appends, so the fixture's own style list is not changed.
    OdR12FileWriter many(pDb);
    for (int i = 0; i < 299; ++i)
        many.appendRecord(kTextStyleTable, tables.styles[0]);
    many.appendRecord(kTextStyleTable, tables.styles[1]);  // the 300th
    const OdDbShapePtr pShape = OdDbShape::createObject();
    pShape->setStyleId(tables.styles[1]);
    pShape->setShapeNumber(7);
    const OdBinaryData written = bytesOf([&](OdDbDwgFiler& f) { many.writeEntity(&f, pShape); });
    // Three doubles fill bytes 0 to 23, the shape number is byte 24 and the style index is byte
    // 25. The 300th style has index 299, or 0x12B, which one byte cannot hold; cutting it to 0x2B
    // would name style 43, so 0 is expected.
    ASSERT_EQ(written.size(), 3 * 8 + 2u);
    EXPECT_EQ(written[24], 7);
    EXPECT_EQ(written[25], 0);
    EXPECT_EQ(many.header().options, 0);
}

OdBinaryData textBody(OdDbDwgFiler& f)
{
    // The part a text has whatever its options: x, y, height and the string. There is no z among
    // them, which is why the position reads back with z 0 when no elevation is given.
    f.writeDouble(1.0);
    f.writeDouble(2.0);
    f.writeDouble(0.5);
    f.writeString(u"Hello");
    return OdBinaryData();
}

TEST_F(R12Records, TextOptionsByVersion)
{
    // The optional fields stand in the order of their bits: rotation is 0x01, horizontal alignment
    // 0x20, extrusion 0x80 and vertical alignment 0x100. Together the nine bits make 0x1FF.
    const auto withOptions = [](bool extrusion, bool vertical) {
        return R12Test::bytesOf([&](OdDbDwgFiler& f) {
            textBody(f);
            f.writeDouble(0.25);  // rotation
            f.writeDouble(0.8);   // width
            f.writeDouble(0.1);   // oblique
            f.writeUInt8(1);      // style NOTES
            f.writeUInt8(0xFF);   // generation: only 0x06 taken
            f.writeUInt8(2);      // horizontal
            f.writePoint2d(OdGePoint2d(6, 7));
            if (extrusion)
                f.writeVector3d(OdGeVector3d(0, 1, 0));
            if (vertical)
                f.writeUInt8(3);
        });
    };
    reader.setVersion(14);
    const OdDbTextPtr pText = read(7, 0x1FF, 0, withOptions(true, true));
    EXPECT_EQ(pText->textString(), OdString(u"Hello"));
    EXPECT_EQ(pText->position(), OdGePoint3d(1, 2, 0));
    EXPECT_EQ(pText->height(), 0.5);
    EXPECT_EQ(pText->rotation(), 0.25);
    EXPECT_EQ(pText->widthFactor(), 0.8);
    EXPECT_EQ(pText->oblique(), 0.1);
    EXPECT_EQ(pText->textStyle(), tables.styles[1]);
    EXPECT_EQ(pText->generationFlags(), 0x06);
    EXPECT_EQ(pText->horizontalMode(), 2);
    EXPECT_EQ(pText->alignmentPoint(), OdGePoint3d(6, 7, 0));
    EXPECT_EQ(pText->normal(), OdGeVector3d(0, 1, 0));
    EXPECT_EQ(pText->verticalMode(), 3);

    // The options still name nine fields, but the body holds seven. The reader has to limit the
    // bits by version, or it would look for an extrusion beyond the end of the record.
    reader.setVersion(11);  // seven fields: no extrusion, no vertical alignment
    const OdDbTextPtr pOld = read(7, 0x1FF, 0, withOptions(false, false));
    EXPECT_EQ(pOld->normal(), OdGeVector3d::kZAxis);
    EXPECT_EQ(pOld->verticalMode(), 0);
    // Version 12 adds the extrusion but not the vertical alignment, so the body ends after the
    // vector.
    reader.setVersion(12);  // eight
    EXPECT_EQ(OdDbTextPtr(read(7, 0x1FF, 0, withOptions(true, false)))->normal(), OdGeVector3d(0, 1, 0));
}

TEST_F(R12Records, AttributeFieldLengthComesBeforeTheTextOptions)
{
    const OdBinaryData body = bytesOf([](OdDbDwgFiler& f) {
        f.writeDouble(1.0);
        f.writeDouble(2.0);
        f.writeDouble(0.5);
        f.writeString(u"42");
        f.writeString(u"SIZE");
        // 0xF9 has its high bits set on purpose: masked with 0x0F it gives the 0x09 expected
        // below.
        f.writeUInt8(0xF9);  // only the low four bits are taken
        // The field length takes option bit 0x01, which moves the text options up by one: rotation
        // is 0x01 for a plain text and 0x02 here.
        f.writeUInt8(12);    // field length
        f.writeDouble(0.75); // rotation: bit 0x02
    });
    const OdDbAttributePtr pAttribute = read(16, 0x03, 0, body);
    EXPECT_EQ(pAttribute->textString(), OdString(u"42"));
    EXPECT_EQ(pAttribute->tag(), OdString(u"SIZE"));
    EXPECT_EQ(pAttribute->attributeFlags(), 0x09);
    EXPECT_EQ(pAttribute->fieldLength(), 12);
    EXPECT_EQ(pAttribute->rotation(), 0.75);

    // The definition has one string more, the prompt, between its value and its tag. Options 0x02
    // leave out the field length, so the rotation follows the flags byte directly, yet its bit is
    // still 0x02.
    const OdBinaryData definition = bytesOf([](OdDbDwgFiler& f) {
        f.writeDouble(1.0);
        f.writeDouble(2.0);
        f.writeDouble(0.5);
        f.writeString(u"0");
        f.writeString(u"Size?");
        f.writeString(u"SIZE");
        f.writeUInt8(0x02);
        f.writeDouble(0.75);
    });
    const OdDbAttributeDefinitionPtr pDefinition = read(15, 0x02, 0, definition);
    EXPECT_EQ(pDefinition->prompt(), OdString(u"Size?"));
    EXPECT_EQ(pDefinition->attributeFlags(), 0x02);
    EXPECT_EQ(pDefinition->rotation(), 0.75);
}

TEST_F(R12Records, PostLoadSwitchIsAskedOnlyOfAController)
{
    const OdBinaryData body = bytesOf([](OdDbDwgFiler& f) {
        textBody(f);
        f.writeUInt8(1);  // horizontal alignment
    });
    // The same record is read three times, so the outcome depends on the controller alone: none,
    // one with the switch as constructed, and one with it turned on. Option 0x20 is the horizontal
    // alignment that can leave work pending.
    EXPECT_FALSE(OdDbTextPtr(read(7, 0x20, 0, body))->isAlignmentPending());  // no controller
    R12TestController controller;
    EXPECT_FALSE(OdDbTextPtr(read(7, 0x20, 0, body, &controller))->isAlignmentPending());
    controller.setPostLoadSwitch(true);
    EXPECT_TRUE(OdDbTextPtr(read(7, 0x20, 0, body, &controller))->isAlignmentPending());
}

TEST_F(R12Records, BlockBeginInPaperSpaceSetsThePaperSpaceOrigin)
{
    reader.setVersion(14);
    // The 16-bit paper space field is read from version 14 on and only with this bit set. Without
    // either condition its two bytes would be taken as the start of the origin.
    reader.header().extraFlags = 0x04;
    const OdBinaryData body = bytesOf([](OdDbDwgFiler& f) {
        f.writeInt16(1);  // paper space
        f.writeDouble(3.0);
        f.writeDouble(4.0);
        f.writeString(u"xref.dwg");
    });
    // Option 0x02 announces the path string after the origin.
    const OdDbObjectPtr pBegin = read(12, 0x02, 0, body);
    reader.header().extraFlags = 0;
    ASSERT_TRUE(OdDbBlockBegin::query(pBegin));
    const OdDbBlockTableRecordPtr pPaper(tables.paperSpace.safeOpenObject());
    EXPECT_EQ(pPaper->origin(), OdGePoint3d(3, 4, 0));
    EXPECT_EQ(pPaper->pathName(), OdString(u"xref.dwg"));
    EXPECT_EQ(pBegin->ownerId(), tables.paperSpace);
    EXPECT_EQ(OdDbObjectPtr(pPaper->openBlockBegin()).get(), pBegin.get());
    // The model space origin must stay as it was, which shows that the marker's block was chosen
    // by the paper space field and not by the current block.
    const OdDbBlockTableRecordPtr pModel(tables.modelSpace.safeOpenObject());
    EXPECT_EQ(pModel->origin(), OdGePoint3d::kOrigin);
}

OdBinaryData insertBody(const std::function<void(OdDbDwgFiler&)>& more, OdInt16 block = 0)
{
    // The fixed part of an insert is the block's index and the x and y of its position; the
    // callback adds whatever the options announce. Index 0 refers to tables.blocks[0].
    return R12Test::bytesOf([&](OdDbDwgFiler& f) {
        f.writeInt16(block);
        f.writeDouble(5.0);
        f.writeDouble(6.0);
        more(f);
    });
}

TEST_F(R12Records, InsertOptionsChooseTheClass)
{
    // Bit 0x100 is the extrusion, which doesn't ask for an array, so the class must be exactly the
    // plain block reference.
    const OdDbObjectPtr pPlain = read(14, 0x100, 0, insertBody([](OdDbDwgFiler& f) { f.writeVector3d(OdGeVector3d(0, 0, -1)); }));
    EXPECT_EQ(pPlain->rxClass(), OdDbBlockReference::desc());
    EXPECT_EQ(OdDbBlockReferencePtr(pPlain)->normal(), OdGeVector3d(0, 0, -1));
    EXPECT_EQ(OdDbBlockReferencePtr(pPlain)->blockTableRecord(), tables.blocks[0]);

    // The column count alone, bit 0x10, is enough to make a multiple insert, and the absent row
    // count becomes 1.
    const OdDbMInsertBlockPtr pColumns = read(14, 0x10, 0, insertBody([](OdDbDwgFiler& f) { f.writeInt16(4); }));
    EXPECT_EQ(pColumns->columns(), 4);
    EXPECT_EQ(pColumns->rows(), 1);
    // A count of 0 is raised to 1. The row count -2 is taken as an unsigned 16-bit number, 65536 -
    // 2 = 65534, and so is kept as 0xFFFE.
    const OdDbMInsertBlockPtr pZero = read(14, 0x30, 0, insertBody([](OdDbDwgFiler& f) {
        f.writeInt16(0);
        f.writeInt16(-2);
    }));
    EXPECT_EQ(pZero->columns(), 1);
    EXPECT_EQ(pZero->rows(), 0xFFFE);
}

TEST_F(R12Records, MultipleInsertSpacingsAreWrittenInOrder)
{
    const OdDbMInsertBlockPtr pInsert = OdDbMInsertBlock::createObject();
    pInsert->setColumns(3);
    pInsert->setRows(2);
    pInsert->setColumnSpacing(2.0);
    pInsert->setRowSpacing(3.0);
    const OdBinaryData written = bytesOf([&](OdDbDwgFiler& f) { writer.writeEntity(&f, pInsert); });
    // The bits stand for columns, rows, column spacing and row spacing, in the order the fields
    // are read back. Distinct values make a swapped pair show up.
    EXPECT_EQ(writer.header().options, 0x10 | 0x20 | 0x40 | 0x80);
    OdStaticRxObject<OdDwgByteFiler> filer;
    filer.openRead(&written);
    EXPECT_EQ(filer.readInt16(), 0);
    filer.readDouble();
    filer.readDouble();
    EXPECT_EQ(filer.readInt16(), 3);
    EXPECT_EQ(filer.readInt16(), 2);
    EXPECT_EQ(filer.readDouble(), 2.0);
    EXPECT_EQ(filer.readDouble(), 3.0);
    // Nothing may follow the row spacing, as no extrusion bit was set.
    EXPECT_EQ(filer.bytesLeft(), 0);
}

TEST_F(R12Records, AttributesAfterAnInsertMakeTheSequenceEndCarryTheAddress)
{
    // Flag 0x80 says that attributes follow, which sets complexPending. The next sequence end then
    // carries a four-byte address and clears it; the one after that is read from an empty body.
    const OdDbObjectPtr pInsert = read(14, 0, 0x80, insertBody([](OdDbDwgFiler&) {}));
    EXPECT_TRUE(reader.header().complexPending);
    const OdDbObjectPtr pEnd = read(17, 0, 0, bytesOf([](OdDbDwgFiler& f) { f.writeInt32(0x1234); }));
    ASSERT_TRUE(OdDbSequenceEnd::query(pEnd));
    EXPECT_FALSE(reader.header().complexPending);
    // Nothing pending: no address.
    EXPECT_FALSE(read(17, 0, 0, OdBinaryData()).isNull());

    const OdDbSequenceEndPtr pSeqEnd = OdDbSequenceEnd::createObject();
    writer.header().complexPending = true;
    writer.header().entityAddress = 0x4321;
    OdBinaryData written = bytesOf([&](OdDbDwgFiler& f) { writer.writeEntity(&f, pSeqEnd); });
    // 0x4321 is stored low byte first. Writing it clears the pending mark, so the second sequence
    // end written below comes out empty.
    EXPECT_EQ(written, r12Bytes({0x21, 0x43, 0, 0}));
    EXPECT_FALSE(writer.header().complexPending);
    written = bytesOf([&](OdDbDwgFiler& f) { writer.writeEntity(&f, pSeqEnd); });
    EXPECT_TRUE(written.isEmpty());
}

TEST_F(R12Records, ScaleFactorsAreRepairedWithOneReport)
{
    R12CountingAudit audit;
    R12TestController controller;
    // The audit is attached to the controller, the place odR12FilerAuditInfo asks first.
    controller.m_pAudit = &audit;
    // Options 0x0B announce the three factors and leave bit 0x04 clear, so the doubles are x, y
    // and z in turn. The y factor 1e-16 counts as zero and becomes 1, while its neighbours keep
    // their values.
    const OdDbBlockReferencePtr pInsert = read(14, 0x0B, 0, insertBody([](OdDbDwgFiler& f) {
        f.writeDouble(1.0);
        f.writeDouble(1e-16);
        f.writeDouble(2.0);
    }), &controller);
    const OdGeScale3d scale = pInsert->scaleFactors();
    EXPECT_EQ(scale.sx, 1.0);
    EXPECT_EQ(scale.sy, 1.0);
    EXPECT_EQ(scale.sz, 2.0);
    // One bad factor has to give one error and one fix.
    EXPECT_EQ(audit.numErrors(), 1);
    EXPECT_EQ(audit.numFixes(), 1);
}

}  // namespace
