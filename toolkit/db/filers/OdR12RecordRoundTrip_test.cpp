// Every entity of the R12 records of this folder written and read back as a
// version-16 file, and damaged records that must fail cleanly or be repaired.

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdResBuf.h"
#include "db/filers/testing/R12TestFixture.h"
#include "db/objects/OdDbArc.h"
#include "db/objects/OdDbAttribute.h"
#include "db/objects/OdDbBlockBegin.h"
#include "db/objects/OdDbCircle.h"
#include "db/objects/OdDbFace.h"
#include "db/objects/OdDbLine.h"
#include "db/objects/OdDbMInsertBlock.h"
#include "db/objects/OdDbPoint.h"
#include "db/objects/OdDbShape.h"
#include "db/objects/OdDbSolid.h"
#include "db/objects/OdDbText.h"
#include "ge/OdGeMatrix3d.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// What varies between the round trips of one entity.
struct Extras {
    const char* name;
    bool extrusion;
    double thickness;
    // When set, dress adds the entity to the database under the handle 0x1234ABCD, and
    // expectCommon wants that value in the reader's header; otherwise it wants 0 there.
    bool handle;
    OdUInt16 color;  // 256: by layer
    int linetype;    // -1 by layer, -2 by block, else a list position
    bool xdata;
};

// The order matters: the damaged-record test takes the entry at index 1 as its fullest case. The
// last entry names the linetype at position 0, which must stay distinct from "by layer" although
// both could pass for an unset value.
const Extras kExtras[] = {
    {"plain", false, 0.0, false, 256, -1, false},
    {"everything", true, 1.5, true, 3, 1, true},
    {"by block", false, 0.0, true, 0, -2, false},
    {"extrusion only", true, 0.0, false, 256, 0, false},
};

// Adds the common entity data to the base fixture's round trip. A test sets the geometry, calls
// dress, sends the entity through roundTrip and hands source and copy to expectCommon, all with
// the same Extras entry. Normal and thickness are not part of dress, because each entity class has
// its own setters for them.
class R12RoundTrip : public R12Test {
protected:
    // Gives the entity what the case asks for; the extrusion direction if any.
    void dress(OdDbEntity* pEntity, const Extras& c)
    {
        pEntity->setLayer(tables.layers[1]);
        pEntity->setColorIndex(c.color);
        pEntity->setLinetype(c.linetype == -1   ? pDb->getLinetypeByLayerId()
                             : c.linetype == -2 ? pDb->getLinetypeByBlockId()
                                                : tables.linetypes[c.linetype]);
        if (c.xdata) {
            // The chain runs 1001 (application name), 1070 (the number 12), 1000 (the string).
            // expectCommon walks it by position with next(), so a change of order here has to be
            // made there too.
            OdResBufPtr pChain = OdResBuf::newRb(1001, u"APP2");
            OdResBufPtr pNumber = OdResBuf::newRb(1070);
            pNumber->setInt16(12);
            pChain->setNext(pNumber)->setNext(OdResBuf::newRb(1000, u"text"));
            pEntity->setXData(pChain);
        }
        if (c.handle)
            pDb->addNewObject(pEntity, tables.modelSpace, OdDbHandle(0x1234ABCD));
    }
    static OdGeVector3d normalOf(const Extras& c)
    {
        // The tilted direction has unit length, 0.36 + 0.64 = 1, but neither 0.6 nor 0.8 is exact
        // in binary. This is why several of the tests compare normals with isEqualTo.
        return c.extrusion ? OdGeVector3d(0.6, 0.0, 0.8) : OdGeVector3d::kZAxis;
    }
    // The common data that came back.
    void expectCommon(const OdDbEntity* pSource, const OdDbEntity* pRead, const Extras& c)
    {
        EXPECT_EQ(pRead->layerId(), pSource->layerId());
        EXPECT_EQ(pRead->colorIndex(), pSource->colorIndex());
        EXPECT_EQ(pRead->linetypeId(), pSource->linetypeId());
        // The handle is looked up in the reader's header and not on the entity. The header
        // describes the record read last, so this check has to run before the next round trip.
        EXPECT_EQ(reader.header().handle, c.handle ? 0x1234ABCDu : 0u);
        const OdResBufPtr pData = pRead->xDataOf(u"APP2");
        EXPECT_EQ(pData.isNull(), !c.xdata);
        // A failed EXPECT does not end the test, so the null check is repeated here to keep a
        // missing chain from being dereferenced.
        if (c.xdata && !pData.isNull()) {
            EXPECT_EQ(pData->next()->getInt16(), 12);
            EXPECT_EQ(pData->next()->next()->getString(), OdString(u"text"));
        }
    }
};

TEST_F(R12RoundTrip, LinesPointsCirclesArcs)
{
    for (const Extras& c : kExtras) {
        SCOPED_TRACE(c.name);
        const OdGeVector3d normal = normalOf(c);

        const OdDbLinePtr pLine = OdDbLine::createObject();
        // With extrusion the start lies at height 3 and the end at 0, so one height cannot stand
        // in for both. In the other cases the line is flat.
        pLine->setStartPoint(OdGePoint3d(1, 2, c.extrusion ? 3 : 0));
        pLine->setEndPoint(OdGePoint3d(4, 5, 0));
        pLine->setNormal(normal);
        pLine->setThickness(c.thickness);
        dress(pLine, c);
        const OdDbLinePtr pLineBack(roundTrip(pLine).get());
        EXPECT_EQ(pLineBack->startPoint(), pLine->startPoint());
        EXPECT_EQ(pLineBack->endPoint(), pLine->endPoint());
        EXPECT_TRUE(pLineBack->normal().isEqualTo(normal));
        EXPECT_EQ(pLineBack->thickness(), c.thickness);
        expectCommon(pLine, pLineBack, c);

        const OdDbPointPtr pPoint = OdDbPoint::createObject();
        pPoint->setPosition(OdGePoint3d(7, 8, 9));
        pPoint->setNormal(normal);
        pPoint->setThickness(c.thickness);
        pPoint->setEcsRotation(c.extrusion ? 0.5 : 0.0);
        dress(pPoint, c);
        const OdDbPointPtr pPointBack(roundTrip(pPoint).get());
        EXPECT_EQ(pPointBack->position(), pPoint->position());
        EXPECT_EQ(pPointBack->ecsRotation(), pPoint->ecsRotation());
        EXPECT_EQ(pPointBack->thickness(), c.thickness);
        expectCommon(pPoint, pPointBack, c);

        const OdDbCirclePtr pCircle = OdDbCircle::createObject();
        pCircle->setCenter(OdGePoint3d(1, 1, 2));
        pCircle->setRadius(3.0);
        pCircle->setNormal(normal);
        pCircle->setThickness(c.thickness);
        dress(pCircle, c);
        const OdDbCirclePtr pCircleBack(roundTrip(pCircle).get());
        // The centre may differ within the geometry tolerance, while the radius and the thickness
        // have to come back equal.
        EXPECT_TRUE(pCircleBack->center().isEqualTo(pCircle->center()));
        EXPECT_EQ(pCircleBack->radius(), 3.0);
        EXPECT_TRUE(pCircleBack->normal().isEqualTo(normal));
        EXPECT_EQ(pCircleBack->thickness(), c.thickness);
        expectCommon(pCircle, pCircleBack, c);

        const OdDbArcPtr pArc = OdDbArc::createObject();
        pArc->setCenter(OdGePoint3d(-1, 1, 0));
        pArc->setRadius(2.0);
        pArc->setStartAngle(0.25);
        pArc->setEndAngle(2.5);
        pArc->setNormal(normal);
        pArc->setThickness(c.thickness);
        dress(pArc, c);
        const OdDbArcPtr pArcBack(roundTrip(pArc).get());
        EXPECT_TRUE(pArcBack->center().isEqualTo(pArc->center()));
        EXPECT_EQ(pArcBack->startAngle(), 0.25);
        EXPECT_EQ(pArcBack->endAngle(), 2.5);
        EXPECT_EQ(pArcBack->thickness(), c.thickness);
        expectCommon(pArc, pArcBack, c);
    }
}

TEST_F(R12RoundTrip, SolidsTracesFacesShapes)
{
    for (const Extras& c : kExtras) {
        SCOPED_TRACE(c.name);
        const OdGeVector3d normal = normalOf(c);
        for (bool trace : {false, true}) {
            // The cast gives both branches of the conditional one type. As this pointer holds a
            // solid or a trace alike, only the rxClass comparison below notices a trace that came
            // back as a plain solid.
            const OdDbSolidPtr pSolid = trace ? OdDbSolidPtr(OdDbTrace::createObject()) : OdDbSolid::createObject();
            for (OdUInt16 i = 0; i < 4; ++i)
                pSolid->setPointAt(i, OdGePoint3d(i, i * 2.0, 4.0));
            pSolid->setNormal(normal);
            pSolid->setThickness(c.thickness);
            dress(pSolid, c);
            const OdDbSolidPtr pBack(roundTrip(pSolid).get());
            EXPECT_EQ(pBack->rxClass(), pSolid->rxClass());
            for (OdUInt16 i = 0; i < 4; ++i)
                EXPECT_EQ(pBack->getPointAt(i), pSolid->getPointAt(i));
            EXPECT_EQ(pBack->normal(), pSolid->normal());
            EXPECT_EQ(pBack->thickness(), c.thickness);
            expectCommon(pSolid, pBack, c);
        }

        const OdDbFacePtr pFace = OdDbFace::createObject();
        // A face gets no normal or thickness here, so the extrusion flag serves as a switch for
        // its own variations: heights 0, 3, 6 and 9 instead of a flat face, and an edge mask of
        // 0x05, which has bits 0 and 2 set.
        for (OdUInt16 i = 0; i < 4; ++i)
            pFace->setVertexAt(i, OdGePoint3d(i, 1.0, c.extrusion ? i * 3.0 : 0.0));
        pFace->setInvisibleEdges(c.extrusion ? 0x05 : 0);
        dress(pFace, c);
        const OdDbFacePtr pFaceBack(roundTrip(pFace).get());
        for (OdUInt16 i = 0; i < 4; ++i)
            EXPECT_EQ(pFaceBack->getVertexAt(i), pFace->getVertexAt(i));
        EXPECT_EQ(pFaceBack->invisibleEdges(), pFace->invisibleEdges());
        expectCommon(pFace, pFaceBack, c);

        const OdDbShapePtr pShape = OdDbShape::createObject();
        pShape->setPosition(OdGePoint3d(2, 3, 4));
        pShape->setSize(1.5);
        // 130 needs all eight bits of a byte; passed through a signed byte it would come back as
        // -126.
        pShape->setShapeNumber(130);
        pShape->setRotation(c.extrusion ? 0.3 : 0.0);
        pShape->setWidthFactor(c.extrusion ? 0.7 : 1.0);
        pShape->setOblique(c.extrusion ? 0.2 : 0.0);
        pShape->setStyleId(tables.styles[1]);
        pShape->setNormal(normal);
        pShape->setThickness(c.thickness);
        dress(pShape, c);
        const OdDbShapePtr pShapeBack(roundTrip(pShape).get());
        EXPECT_EQ(pShapeBack->position(), pShape->position());
        EXPECT_EQ(pShapeBack->size(), 1.5);
        EXPECT_EQ(pShapeBack->shapeNumber(), 130);
        EXPECT_EQ(pShapeBack->rotation(), pShape->rotation());
        EXPECT_EQ(pShapeBack->widthFactor(), pShape->widthFactor());
        EXPECT_EQ(pShapeBack->oblique(), pShape->oblique());
        EXPECT_EQ(pShapeBack->styleId(), tables.styles[1]);
        EXPECT_TRUE(pShapeBack->normal().isEqualTo(normal));
        expectCommon(pShape, pShapeBack, c);
    }
}

// A text-like entity's own fields compared.
void expectSameText(const OdDbText* pA, const OdDbText* pB)
{
    EXPECT_EQ(pB->position(), pA->position());
    EXPECT_EQ(pB->height(), pA->height());
    EXPECT_EQ(pB->textString(), pA->textString());
    EXPECT_EQ(pB->rotation(), pA->rotation());
    EXPECT_EQ(pB->widthFactor(), pA->widthFactor());
    EXPECT_EQ(pB->oblique(), pA->oblique());
    EXPECT_EQ(pB->textStyle(), pA->textStyle());
    EXPECT_EQ(pB->generationFlags(), pA->generationFlags());
    EXPECT_EQ(pB->horizontalMode(), pA->horizontalMode());
    EXPECT_EQ(pB->verticalMode(), pA->verticalMode());
    // Compared in every case, so a text whose alignment point was never set must come back with
    // the same untouched value as its source.
    EXPECT_EQ(pB->alignmentPoint(), pA->alignmentPoint());
    EXPECT_TRUE(pB->normal().isEqualTo(pA->normal()));
    EXPECT_EQ(pB->thickness(), pA->thickness());
}

// Fills the fields that expectSameText compares. Position, height, string, style and thickness are
// set in every case, the others only with extrusion, so the remaining cases cover a text with
// those fields left as created. Layer, colour, linetype, extended data and handle still need a
// call to dress.
void dressText(OdDbText* pText, const Extras& c, const OdDbObjectId& styleId)
{
    pText->setPosition(OdGePoint3d(1, 2, 3));
    pText->setHeight(2.5);
    pText->setTextString(u"Kestrane");
    pText->setTextStyle(styleId);
    pText->setThickness(c.thickness);
    if (c.extrusion) {
        pText->setRotation(0.5);
        pText->setWidthFactor(0.9);
        pText->setOblique(0.1);
        pText->setGenerationFlags(0x04);
        pText->setHorizontalMode(4);
        pText->setVerticalMode(2);
        // The point has the same z as the position, 3, so these cases do not cover a text whose
        // two points lie at different heights.
        pText->setAlignmentPoint(OdGePoint3d(9, 8, 3));
        pText->setNormal(OdGeVector3d(0, 0.6, 0.8));
    }
}

TEST_F(R12RoundTrip, TextsAndAttributes)
{
    for (const Extras& c : kExtras) {
        SCOPED_TRACE(c.name);
        const OdDbTextPtr pText = OdDbText::createObject();
        dressText(pText, c, tables.styles[1]);
        dress(pText, c);
        const OdDbTextPtr pTextBack(roundTrip(pText).get());
        expectSameText(pText, pTextBack);
        expectCommon(pText, pTextBack, c);

        const OdDbAttributeDefinitionPtr pDefinition = OdDbAttributeDefinition::createObject();
        // The definition takes the first style and the text above the second, so that the style
        // index is tried with two different records.
        dressText(pDefinition, c, tables.styles[0]);
        pDefinition->setPrompt(u"Width?");
        pDefinition->setTag(u"WIDTH");
        pDefinition->setAttributeFlags(0x0A);
        pDefinition->setFieldLength(c.extrusion ? 8 : 0);
        dress(pDefinition, c);
        const OdDbAttributeDefinitionPtr pDefBack(roundTrip(pDefinition).get());
        expectSameText(pDefinition, pDefBack);
        EXPECT_EQ(pDefBack->prompt(), OdString(u"Width?"));
        EXPECT_EQ(pDefBack->tag(), OdString(u"WIDTH"));
        EXPECT_EQ(pDefBack->attributeFlags(), 0x0A);
        EXPECT_EQ(pDefBack->fieldLength(), pDefinition->fieldLength());
        expectCommon(pDefinition, pDefBack, c);
    }
}

TEST_F(R12RoundTrip, TextWithoutStyleTakesTheFirstStyle)
{
    const OdDbTextPtr pText = OdDbText::createObject();
    pText->setTextString(u"x");
    const OdDbTextPtr pBack(roundTrip(pText).get());
    EXPECT_EQ(pBack->textStyle(), pDb->firstTextStyleId());
}

TEST_F(R12RoundTrip, BlockWithBeginAndEnd)
{
    OdDbBlockTableRecordPtr pDoor(tables.blocks[0].safeOpenObject(OdDb::kForWrite));
    pDoor->setOrigin(OdGePoint3d(1, 2, 3));
    pDoor->setPathName(u"door.dwg");
    pDoor->downgradeOpen();
    // The begin entity is created empty: origin and path name belong to the block table record,
    // and the context finds that record through currentBlock. It therefore has to be set before
    // the record is written, and likewise on the reader before the record is read.
    writer.header().currentBlock = tables.blocks[0];
    const OdDbBlockBeginPtr pBegin = OdDbBlockBegin::createObject();
    OdBinaryData record;
    ASSERT_TRUE(writeR12Record(writer, pBegin, record));
    EXPECT_EQ(writer.header().options, 0x02);
    EXPECT_EQ(writer.header().elevation, 3.0);

    // Read into another block record of a fresh reader.
    const OdDbObjectId copyId = R12TestTables::addRecord(pDb->getBlockTableId(), OdDbBlockTableRecord::createObject(), u"COPY");
    reader.header().currentBlock = copyId;
    OdDbObjectPtr pRead;
    // Part of the data sits in the header and not in the record's bytes, so the reader gets the
    // writer's header together with them.
    ASSERT_TRUE(readR12Record(reader, writer.header(), record, pRead));
    OdDbBlockTableRecordPtr pCopy(copyId.safeOpenObject());
    EXPECT_EQ(pCopy->origin(), OdGePoint3d(1, 2, 3));  // z travels as the elevation
    EXPECT_EQ(pCopy->pathName(), OdString(u"door.dwg"));
    EXPECT_EQ(pRead->ownerId(), copyId);

    const OdDbBlockEndPtr pEnd = OdDbBlockEnd::createObject();
    ASSERT_TRUE(writeR12Record(writer, pEnd, record));
    ASSERT_TRUE(readR12Record(reader, writer.header(), record, pRead));
    ASSERT_TRUE(OdDbBlockEnd::query(pRead));
    EXPECT_EQ(OdDbObjectPtr(pCopy->openBlockEnd()).get(), pRead.get());
    // A second end takes the first one's id: the block keeps one.
    const OdDbObjectId endId = pRead->objectId();
    ASSERT_TRUE(readR12Record(reader, writer.header(), record, pRead));
    EXPECT_EQ(pRead->objectId(), endId);
}

// Runs a whole sequence in file order: the insert, its two attributes, the sequence end. The
// insert sets complexPending in both contexts and the sequence end clears it, so the records
// cannot be reordered. Each pass uses the same contexts, and the second one starts with the flag
// cleared by the first.
TEST_F(R12RoundTrip, InsertWithTwoAttributesAndItsSequenceEnd)
{
    for (bool multiple : {false, true}) {
        SCOPED_TRACE(multiple);
        const OdDbBlockReferencePtr pInsert =
            multiple ? OdDbBlockReferencePtr(OdDbMInsertBlock::createObject()) : OdDbBlockReference::createObject();
        pDb->addNewObject(pInsert, tables.modelSpace);
        pInsert->setBlockTableRecord(tables.blocks[0]);
        pInsert->setPosition(OdGePoint3d(10, 20, 30));
        pInsert->setScaleFactors(OdGeScale3d(2, 3, 4));
        pInsert->setRotation(0.5);
        pInsert->setNormal(OdGeVector3d(0, -0.6, 0.8));
        if (multiple) {
            const OdDbMInsertBlockPtr pArray(pInsert.get());
            pArray->setColumns(3);
            pArray->setRows(2);
            // Only the column spacing is set. The row spacing is expected as 0 below, which would
            // show a column value read into the wrong field.
            pArray->setColumnSpacing(5);
        }
        std::vector<OdDbAttributePtr> attributes;
        for (const OdChar* value : {u"A", u"B"}) {
            OdDbAttributePtr pAttribute = OdDbAttribute::createObject();
            pAttribute->setTextString(value);
            pAttribute->setTag(u"TAG");
            pAttribute->setTextStyle(tables.styles[0]);
            pInsert->appendAttribute(pAttribute);
            attributes.push_back(pAttribute);
        }
        writer.header().entityAddress = 777;
        const OdDbBlockReferencePtr pBack(roundTrip(pInsert).get());
        EXPECT_EQ(pBack->rxClass(), pInsert->rxClass());
        EXPECT_TRUE(writer.header().complexPending);
        EXPECT_TRUE(reader.header().complexPending);
        EXPECT_EQ(pBack->blockTableRecord(), tables.blocks[0]);
        // Reading turns the stored position out of the plane of the normal, and that rounds, so
        // the position is compared within tolerance. Scales, rotation and normal are expected to
        // be equal.
        EXPECT_TRUE(pBack->position().isEqualTo(pInsert->position()));
        EXPECT_EQ(pBack->scaleFactors().sx, 2.0);
        EXPECT_EQ(pBack->scaleFactors().sy, 3.0);
        EXPECT_EQ(pBack->scaleFactors().sz, 4.0);
        EXPECT_EQ(pBack->rotation(), 0.5);
        EXPECT_EQ(pBack->normal(), pInsert->normal());
        if (multiple) {
            const OdDbMInsertBlockPtr pArray(pBack.get());
            EXPECT_EQ(pArray->columns(), 3);
            EXPECT_EQ(pArray->rows(), 2);
            EXPECT_EQ(pArray->columnSpacing(), 5.0);
            EXPECT_EQ(pArray->rowSpacing(), 0.0);
        }
        // The attributes travel while both contexts still have complexPending set, as they would
        // between an insert and its sequence end in a file.
        for (const OdDbAttributePtr& pAttribute : attributes) {
            const OdDbAttributePtr pAttributeBack(roundTrip(pAttribute).get());
            expectSameText(pAttribute, pAttributeBack);
            EXPECT_EQ(pAttributeBack->tag(), OdString(u"TAG"));
        }
        OdBinaryData record;
        ASSERT_TRUE(writeR12Record(writer, OdDbSequenceEnd::createObject(), record));
        // The body of a sequence end takes four bytes, whether a single or a multiple insert came
        // before it.
        EXPECT_EQ(record.size(), 4u);
        OdDbObjectPtr pEnd;
        ASSERT_TRUE(readR12Record(reader, writer.header(), record, pEnd));
        EXPECT_FALSE(writer.header().complexPending);
        EXPECT_FALSE(reader.header().complexPending);
    }
}

// ---- Damaged records.

typedef R12RoundTrip R12BadRecords;

// Cuts each record at every length from 0 to one byte short. Each attempt must give the same error
// code, a null result and an id map of unchanged size. A record of four bytes is tried with 0, 1,
// 2 and 3 bytes; an empty record has no shorter prefix and only gets the complete read at the end.
TEST_F(R12BadRecords, CutAnywhereFailsWithNothingLeftBehind)
{
    // One written record of each kind; every shorter prefix must fail cleanly.
    std::vector<OdDbEntityPtr> entities;
    const Extras& full = kExtras[1];
    {
        // Normals off the z axis, a slant, an edge mask and the like bring in fields that a plain
        // entity's record can leave out. An insert's normal, for instance, is only in the body
        // when its option bit is set. An entity added here should get such values too, or the cuts
        // will miss those fields.
        OdDbLinePtr p = OdDbLine::createObject();
        p->setEndPoint(OdGePoint3d(1, 2, 3));
        p->setNormal(normalOf(full));
        entities.push_back(p);
        OdDbCirclePtr pCircle = OdDbCircle::createObject();
        pCircle->setNormal(normalOf(full));
        entities.push_back(pCircle);
        OdDbArcPtr pArc = OdDbArc::createObject();
        pArc->setNormal(normalOf(full));
        entities.push_back(pArc);
        entities.push_back(OdDbPoint::createObject());
        entities.push_back(OdDbTrace::createObject());
        OdDbFacePtr pFace = OdDbFace::createObject();
        pFace->setInvisibleEdges(3);
        pFace->setVertexAt(0, OdGePoint3d(0, 0, 1));
        entities.push_back(pFace);
        OdDbShapePtr pShape = OdDbShape::createObject();
        pShape->setOblique(0.5);
        entities.push_back(pShape);
        OdDbTextPtr pText = OdDbText::createObject();
        dressText(pText, full, tables.styles[1]);
        entities.push_back(pText);
        OdDbAttributeDefinitionPtr pDef = OdDbAttributeDefinition::createObject();
        dressText(pDef, full, tables.styles[1]);
        pDef->setFieldLength(3);
        entities.push_back(pDef);
        OdDbAttributePtr pAtt = OdDbAttribute::createObject();
        dressText(pAtt, full, tables.styles[1]);
        entities.push_back(pAtt);
        OdDbMInsertBlockPtr pInsert = OdDbMInsertBlock::createObject();
        pInsert->setRowSpacing(2.0);
        pInsert->setNormal(OdGeVector3d(0, 1, 0));
        entities.push_back(pInsert);
        entities.push_back(OdDbBlockBegin::createObject());
        entities.push_back(OdDbBlockEnd::createObject());
    }
    // The block begin takes its data from the current block, so the path name has to be in place
    // before the loop writes that record.
    OdDbBlockTableRecordPtr pDoor(tables.blocks[0].safeOpenObject(OdDb::kForWrite));
    pDoor->setPathName(u"door.dwg");
    pDoor->downgradeOpen();
    writer.header().currentBlock = tables.blocks[0];
    for (const OdDbEntityPtr& pEntity : entities) {
        SCOPED_TRACE(OdString(pEntity->rxClass()->name()).narrow());
        dress(pEntity, full);
        OdBinaryData record;
        ASSERT_TRUE(writeR12Record(writer, pEntity, record));
        // A copy, so that all the reads below get the header exactly as it was when this record
        // was written.
        const OdR12EntityHeader written = writer.header();
        for (OdUInt32 cut = 0; cut < record.size(); ++cut) {
            OdBinaryData shorter = record;
            shorter.resize(cut);
            // Counted anew before each attempt, so that only ids added by this one read can make a
            // difference. A read that fails after it has made an id must take that id out again.
            const OdUInt32 stubs = pDb->impl()->idMap().size();
            // The result starts as a real object, because a null one could not show that the
            // failed read clears it.
            OdDbObjectPtr pResult = OdDbLine::createObject();
            EXPECT_EQ(odErrorCodeOf([&] { readR12Record(reader, written, shorter, pResult); }), eDwgObjectImproperlyRead)
                << cut;
            EXPECT_TRUE(pResult.isNull()) << cut;
            EXPECT_EQ(pDb->impl()->idMap().size(), stubs) << cut;
        }
        // The uncut record is read last and by the same reader. This shows that the failures came
        // from the missing bytes and that they left the reader usable.
        OdDbObjectPtr pResult;
        EXPECT_TRUE(readR12Record(reader, written, record, pResult));
        EXPECT_FALSE(pResult.isNull());
        // An insert can leave a sequence open, and no sequence end follows here to close it. Both
        // contexts are reset so that the next kind starts afresh.
        reader.header().complexPending = false;
        writer.header().complexPending = false;
    }
}

TEST_F(R12BadRecords, NaNCoordinatesAreStoredAsRead)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The body is the centre's x and y, the radius and then the normal, which is there because the
    // options passed to read are 0x01.
    const OdBinaryData circle = bytesOf([&](OdDbDwgFiler& f) {
        f.writeDouble(nan);
        f.writeDouble(1.0);
        f.writeDouble(nan);
        f.writeVector3d(OdGeVector3d(1, 0, 0));
    });
    const OdDbCirclePtr pCircle = read(3, 0x01, 0, circle);
    // NaN is unequal even to itself, so EXPECT_EQ cannot be used for these values.
    EXPECT_TRUE(std::isnan(pCircle->radius()));
    // The body starts with the block's index, then x, y and the normal. A normal with a NaN in it
    // gives no direction to turn by: the position keeps its numbers, and y is still exactly 2.
    const OdBinaryData insert = bytesOf([&](OdDbDwgFiler& f) {
        f.writeInt16(0);
        f.writeDouble(nan);
        f.writeDouble(2.0);
        f.writeVector3d(OdGeVector3d(nan, 0, 0));
    });
    const OdDbBlockReferencePtr pInsert = read(14, 0x100, 0, insert);
    EXPECT_TRUE(std::isnan(pInsert->position().x));
    EXPECT_EQ(pInsert->position().y, 2.0);
    // A zero normal has no direction either, so (1, 2, 0) must come back without being turned.
    const OdDbBlockReferencePtr pZero = read(14, 0x100, 0, bytesOf([&](OdDbDwgFiler& f) {
        f.writeInt16(0);
        f.writeDouble(1.0);
        f.writeDouble(2.0);
        f.writeVector3d(OdGeVector3d(0, 0, 0));
    }));
    EXPECT_EQ(pZero->position(), OdGePoint3d(1, 2, 0));
    // Regression: a normal shorter than the geometry tolerance once failed in the
    // transform; it turns the position by its direction.
    const auto insertWithNormal = [&](const OdGeVector3d& normal) {
        return bytesOf([&](OdDbDwgFiler& f) {
            f.writeInt16(0);
            f.writeDouble(1.0);
            f.writeDouble(2.0);
            f.writeVector3d(normal);
        });
    };
    // The square of 1e-150 is 1e-300, which a double still holds, so the length does not vanish
    // and a direction can be found. The result has to match the one for a full-length y axis.
    const OdDbBlockReferencePtr pShort = read(14, 0x100, 0, insertWithNormal(OdGeVector3d(0, 1e-150, 0)));
    EXPECT_TRUE(pShort->position().isEqualTo(OdGePoint3d(1, 2, 0).transformBy(OdGeMatrix3d::planeToWorld(OdGeVector3d::kYAxis))));
    // Only the transform uses the direction; the entity keeps the short normal as it was read, not
    // scaled to unit length.
    EXPECT_EQ(pShort->normal(), OdGeVector3d(0, 1e-150, 0));
}

TEST_F(R12BadRecords, TextLengthPastTheRecord)
{
    // Three doubles, then a text length of 500 with a single two-byte character behind it. The
    // record has 24 + 2 + 2 = 28 bytes, so the length reaches far past its end and the read has to
    // stop with an error.
    const OdBinaryData body = bytesOf([](OdDbDwgFiler& f) {
        for (double v : {1.0, 2.0, 3.0})
            f.writeDouble(v);
        f.writeInt16(500);
        f.writeInt16(u'a');
    });
    OdDbObjectPtr pResult;
    OdStaticRxObject<OdDwgByteFiler> filer;
    filer.openRead(&body);
    // readEntity is called directly here, without the fixture's helper. It learns the kind of
    // entity and the optional fields from the header and not from the body, so these are set by
    // hand.
    reader.header().type = 7;
    reader.header().options = 0;
    reader.header().flags = 0;
    EXPECT_EQ(odErrorCodeOf([&] { reader.readEntity(&filer, pResult); }), eDwgObjectImproperlyRead);
    EXPECT_TRUE(pResult.isNull());
}

// The reader treats an index outside the list mildly: lookupRecordId gives a null id without
// throwing, and the insert is kept with no block but with its position. The writer is stricter, as
// the next test shows.
TEST_F(R12BadRecords, InsertOfABlockPastTheTableIsKept)
{
    const OdBinaryData body = bytesOf([](OdDbDwgFiler& f) {
        f.writeInt16(5);
        f.writeDouble(1.0);
        f.writeDouble(2.0);
    });
    const OdDbBlockReferencePtr pInsert = read(14, 0, 0, body);
    EXPECT_TRUE(pInsert->blockTableRecord().isNull());
    EXPECT_EQ(pInsert->position(), OdGePoint3d(1, 2, 0));
}

// The style is added to the database but not to the writer's list, so its position is -1, which
// indexOf16 refuses. The filer must still stand at 0 afterwards, which means that the index is
// looked up before the first byte goes out; otherwise a refused entity would leave half a record
// behind.
TEST_F(R12BadRecords, WriterRefusesAStyleOrBlockMissingFromItsList)
{
    const OdDbObjectId lost = R12TestTables::addRecord(pDb->getTextStyleTableId(), OdDbTextStyleTableRecord::createObject(), u"LOST");
    const OdDbTextPtr pText = OdDbText::createObject();
    pText->setTextString(u"abc");
    pText->setTextStyle(lost);
    OdBinaryData written;
    OdStaticRxObject<OdDwgByteFiler> filer;
    filer.openWrite(&written);
    EXPECT_EQ(odErrorCodeOf([&] { writer.writeEntity(&filer, pText); }), eInvalidIndex);
    EXPECT_EQ(filer.tell(), 0u);
    const OdDbShapePtr pShape = OdDbShape::createObject();
    pShape->setStyleId(lost);
    EXPECT_EQ(odErrorCodeOf([&] { writer.writeEntity(&filer, pShape); }), eInvalidIndex);
    const OdDbBlockReferencePtr pInsert = OdDbBlockReference::createObject();
    // The model-space block exists in the database, yet it has no position in the writer's block
    // list, so an insert of it is refused like the missing style.
    pInsert->setBlockTableRecord(tables.modelSpace);
    EXPECT_EQ(odErrorCodeOf([&] { writer.writeEntity(&filer, pInsert); }), eInvalidIndex);
    // The same filer served all three attempts, so this one check covers the shape and the insert.
    EXPECT_EQ(filer.tell(), 0u);
}

TEST_F(R12BadRecords, CreatedObjectOfAnotherClassLeavesTheResultEmpty)
{
    // The trace's class name made to create a line.
    OdDbTrace::rxUninit();
    OdRxClass* pImpostor = nullptr;
    odDbRegisterClass(pImpostor, u"OdDbTrace", OdDbEntity::desc(), &odDbNewInstance<OdDbLine>);
    OdDbObjectPtr pResult = OdDbLine::createObject();
    // 64 bytes are there to be read, so an error cannot be put down to an empty body. The position
    // of 0 checked at the end shows that the class is tested before any data is read.
    const OdBinaryData body(64, 0);
    OdStaticRxObject<OdDwgByteFiler> filer;
    filer.openRead(&body);
    reader.header().type = 9;
    // The code is stored and compared only after the classes are restored. The impostor must go
    // before rxInit, since both use the same name, and without this step later tests in the
    // process would get lines for traces.
    const OdResult code = odErrorCodeOf([&] { reader.readEntity(&filer, pResult); });
    odDbUnregisterClass(pImpostor);
    OdDbTrace::rxInit();
    EXPECT_EQ(code, eNotThatKindOfClass);
    EXPECT_TRUE(pResult.isNull());
    EXPECT_EQ(filer.tell(), 0u);
}

}  // namespace
