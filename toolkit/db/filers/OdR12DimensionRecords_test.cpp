// The R12 DIMENSION and VIEWPORT records: which optional fields each version
// reads, the kind the type byte gives, the dimension-style index under audit,
// the viewport's link to its VX record, and each kind written and read back.

#include "db/filers/testing/R12TestFixture.h"
#include "db/objects/OdDbDimStyleTableRecord.h"
#include "db/objects/OdDbDimensionKinds.h"
#include "db/objects/OdDbPolylineKinds.h"
#include "db/objects/OdDbVertex.h"
#include "db/objects/OdDbViewport.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

// Puts one dimension style into the database and registers it with both the reader and the writer.
// Records name a style by its position in that list, so the two lists must agree for a round trip
// to give back the same style.
class R12Dimensions : public R12Test {
protected:
    R12Dimensions()
    {
        styleId = R12TestTables::addRecord(pDb->getDimStyleTableId(), OdDbDimStyleTableRecord::createObject(),
                                           u"ISO");
        // The style is the first entry appended here, which makes it index 0 in the records below.
        reader.appendRecord(kDimStyleTable, styleId);
        writer.appendRecord(kDimStyleTable, styleId);
    }
    // The fields every dimension record starts with: no block, definition point
    // (1, 2, 3 from version 12), text position (4, 5).
    static void head(OdDbDwgFiler& f, int version)
    {
        f.writeInt16(-1);
        f.writeDouble(1.0);
        f.writeDouble(2.0);
        if (version >= 12)
            f.writeDouble(3.0);
        f.writeDouble(4.0);
        f.writeDouble(5.0);
    }
    OdDbObjectId addVx(const OdChar* name, OdUInt8 flags = 0)
    {
        const OdDbVXTableRecordPtr pVx = OdDbVXTableRecord::createObject();
        pVx->setFlags(flags);
        return R12TestTables::addRecord(pDb->getVXTableId(), pVx, name);
    }
    // A viewport record at the address, read by the reader.
    R12Read readViewportAt(OdInt32 address, OdInt16 number)
    {
        // The address is how a viewport finds its VX record, so it has to be in the header before
        // the record is read.
        reader.header().entityAddress = address;
        // The body holds the centre point, the width, the height and then the viewport number.
        return read(24, 0, 0, bytesOf([&](OdDbDwgFiler& f) {
            f.writePoint3d(OdGePoint3d(5, 6, 0));
            f.writeDouble(8.0);
            f.writeDouble(4.0);
            f.writeInt16(number);
        }));
    }
    // A VX record read into a record of the VX table.
    OdDbObjectId readVx(const OdChar* name, OdInt32 address, OdInt16 number, OdUInt8 flags = 0)
    {
        // The record joins the table before it is read, because the reader fills it through its
        // id. The flags are set on the object here and are not part of the bytes below.
        const OdDbObjectId id = addVx(name, flags);
        const OdBinaryData bytes = bytesOf([&](OdDbDwgFiler& f) {
            f.writeInt32(address);
            f.writeInt16(number);
        });
        OdStaticRxObject<OdDwgByteFiler> filer;
        filer.openRead(&bytes);
        // After this call the reader remembers the address, and a viewport read later at the same
        // address is linked to this record.
        reader.readVxRecord(&filer, OdDbSymbolTableRecordPtr(id.safeOpenObject(OdDb::kForWrite)));
        return id;
    }

    // Index 0 in the style lists of both the reader and the writer.
    OdDbObjectId styleId;
};

TEST_F(R12Dimensions, AngleAndNormalBitsBelongToTheirVersions)
{
    reader.setVersion(11);
    // Bits 0x4000 and 0x2000 are both set, but the bytes end after the head. Version 11 must
    // ignore the two bits; reading a field for either would run past the end of the record.
    const OdDbRotatedDimensionPtr pOld =
        read(23, 0x6000, 0, bytesOf([](OdDbDwgFiler& f) { head(f, 11); }));
    EXPECT_EQ(pOld->dimensionImpl()->m_common.m_dAngleC, 0.0);
    EXPECT_EQ(pOld->normal(), OdGeVector3d::kZAxis);
    // The z is 0 because the version 11 head carries two coordinates for this point.
    EXPECT_EQ(pOld->dimensionImpl()->m_common.m_definitionPoint, OdGePoint3d(1, 2, 0));

    reader.setVersion(13);  // 0x2000 reads common angle C; 0x200 is not a field here
    // Of the two option bits set, one has a field behind it, so a single double follows the head.
    // The oblique angle must stay 0.
    const OdDbRotatedDimensionPtr p13 = read(23, 0x2200, 0, bytesOf([](OdDbDwgFiler& f) {
        head(f, 13);
        f.writeDouble(0.75);
    }));
    EXPECT_EQ(p13->dimensionImpl()->m_common.m_dAngleC, 0.75);
    EXPECT_EQ(p13->linearImpl()->m_dOblique, 0.0);
    EXPECT_EQ(p13->dimensionImpl()->m_common.m_definitionPoint, OdGePoint3d(1, 2, 3));
}

TEST_F(R12Dimensions, TypeByteGivesTheKindAndItsFlags)
{
    // 0x1A is 0x02 + 0x08 + 0x10: the type byte, then two points of three doubles each, (1, 1, 0)
    // and (9, 1, 0).
    const OdDbAlignedDimensionPtr pAligned = read(23, 0x1A, 0, bytesOf([](OdDbDwgFiler& f) {
        head(f, 16);
        // 0xA1 is 0x80 + 0x20 + 0x01. The low part, 1, selects the aligned kind; the two high bits
        // are the flags expected true below, and 0x40 is clear, so the ordinate flag stays false.
        f.writeUInt8(0xA1);
        for (double v : {1.0, 1.0, 0.0, 9.0, 1.0, 0.0})
            f.writeDouble(v);
    }));
    ASSERT_FALSE(pAligned.isNull());
    const OdDbDimensionCommonData& common = pAligned->dimensionImpl()->m_common;
    EXPECT_TRUE(common.m_bUserText);
    EXPECT_TRUE(common.m_bSingleUseBlock);
    EXPECT_FALSE(common.m_bOrdinateAlongX);
    EXPECT_EQ(pAligned->linearImpl()->m_xLine2Point, OdGePoint3d(9, 1, 0));
    EXPECT_EQ(common.m_textPosition, OdGePoint3d(4, 5, 0));

    // Neither value names a dimension kind. The reader must fail before it hands back an object.
    for (OdUInt8 type : {OdUInt8(0x1F), OdUInt8(0x07)}) {
        const OdBinaryData record = bytesOf([&](OdDbDwgFiler& f) {
            head(f, 16);
            f.writeUInt8(type);
        });
        OdStaticRxObject<OdDwgByteFiler> filer;
        filer.openRead(&record);
        // The header is filled by hand because readEntity is called directly here, so that its
        // error code can be caught.
        reader.header().type = 23;
        reader.header().options = 0x02;
        reader.header().flags = 0;
        OdDbObjectPtr pResult;
        EXPECT_EQ(odErrorCodeOf([&] { reader.readEntity(&filer, pResult); }), eInvalidIndex);
        EXPECT_TRUE(pResult.isNull());
    }
}

TEST_F(R12Dimensions, TwoLineArcPointWithAZeroNormalIsNotTurned)
{
    // 0x4042 is 0x02 + 0x40 + 0x4000: the type byte, the arc point as two doubles, then the
    // normal.
    const OdDb2LineAngularDimensionPtr pAngular = read(23, 0x4042, 0, bytesOf([](OdDbDwgFiler& f) {
        head(f, 16);
        f.writeUInt8(2);
        f.writeDouble(7.0);
        f.writeDouble(8.0);
        // A zero vector gives no plane to turn the arc point into, so the point must come back as
        // stored, with z 0.
        f.writeVector3d(OdGeVector3d(0, 0, 0));
    }));
    ASSERT_FALSE(pAngular.isNull());
    EXPECT_EQ(pAngular->angularImpl()->m_arcPoint, OdGePoint3d(7, 8, 0));
    // The zero normal is kept as read and is not replaced by the Z axis.
    EXPECT_EQ(pAngular->normal(), OdGeVector3d(0, 0, 0));
}

TEST_F(R12Dimensions, StyleIndexPastTheTableIsSwallowedOnlyUnderAudit)
{
    // The record asks for style 5, while the reader's list holds a single style at index 0.
    const OdBinaryData record = bytesOf([](OdDbDwgFiler& f) {
        head(f, 16);
        f.writeInt16(5);
    });
    R12CountingAudit audit;
    R12TestController controller;
    // With an audit attached the bad index does not stop the read: the dimension is kept and its
    // style is left null.
    controller.m_pAudit = &audit;
    const OdDbRotatedDimensionPtr pKept = read(23, 0x8000, 0, record, &controller);
    ASSERT_FALSE(pKept.isNull());
    EXPECT_TRUE(pKept->dimensionStyle().isNull());

    OdStaticRxObject<OdDwgByteFiler> filer;
    filer.openRead(&record);
    // The type and flags are not set again, so this read relies on the header left by the one
    // above. This filer has been given no audit, and the same bytes now fail.
    reader.header().options = 0x8000;
    OdDbObjectPtr pResult;
    EXPECT_EQ(odErrorCodeOf([&] { reader.readEntity(&filer, pResult); }), eInvalidIndex);
    EXPECT_TRUE(pResult.isNull());

    // Index 0 is a valid style, which shows that the index counts from zero.
    const OdDbRotatedDimensionPtr pStyled = read(23, 0x8000, 0, bytesOf([](OdDbDwgFiler& f) {
        head(f, 16);
        f.writeInt16(0);
    }));
    EXPECT_EQ(pStyled->dimensionStyle(), styleId);
}

TEST_F(R12Dimensions, EachKindRoundTrips)
{
    // The fields get different values, so one that is skipped or swapped with another on the way
    // shows up in the checks below.
    const OdDbRotatedDimensionPtr pRotated = OdDbRotatedDimension::createObject();
    OdDbDimensionCommonData& common = pRotated->dimensionImpl()->m_common;
    common.m_dimStyleId = styleId;
    common.m_blockId = tables.blocks[0];
    common.m_definitionPoint = OdGePoint3d(1, 2, 3);
    // The head of a record has room for just x and y of the text position, so the 6 checks that
    // the z survives as well.
    common.m_textPosition = OdGePoint3d(4, 5, 6);
    common.m_cloneInsertionPoint = OdGePoint2d(7, 8);
    common.m_text = u"<>";
    common.m_dAngleA = 0.1;
    common.m_dValueB = 0.2;
    common.m_dAngleC = 0.3;
    // A normal other than the Z axis makes the writer store it, and the points must still come
    // back unchanged.
    common.m_normal = OdGeVector3d(0, 0, -1);
    common.m_bUserText = true;
    pRotated->linearImpl()->m_xLine1Point = OdGePoint3d(1, 0, 0);
    pRotated->linearImpl()->m_xLine2Point = OdGePoint3d(5, 0, 0);
    pRotated->linearImpl()->m_dRotation = 0.5;
    pRotated->linearImpl()->m_dOblique = 0.25;
    // The cast gives null if the record came back as another kind, so the assertion after it also
    // checks the kind in the type byte.
    const OdDbRotatedDimensionPtr pRotatedBack = OdDbRotatedDimension::cast(roundTrip(pRotated));
    ASSERT_FALSE(pRotatedBack.isNull());
    const OdDbDimensionCommonData& back = pRotatedBack->dimensionImpl()->m_common;
    EXPECT_EQ(back.m_dimStyleId, styleId);
    EXPECT_EQ(back.m_blockId, tables.blocks[0]);
    EXPECT_EQ(back.m_definitionPoint, OdGePoint3d(1, 2, 3));
    EXPECT_EQ(back.m_textPosition, OdGePoint3d(4, 5, 6));
    EXPECT_EQ(back.m_cloneInsertionPoint, OdGePoint2d(7, 8));
    EXPECT_EQ(back.m_text, OdString(u"<>"));
    EXPECT_EQ(back.m_dAngleA, 0.1);
    EXPECT_EQ(back.m_dValueB, 0.2);
    EXPECT_EQ(back.m_dAngleC, 0.3);
    EXPECT_EQ(back.m_normal, OdGeVector3d(0, 0, -1));
    EXPECT_TRUE(back.m_bUserText);
    EXPECT_EQ(pRotatedBack->linearImpl()->m_xLine2Point, OdGePoint3d(5, 0, 0));
    EXPECT_EQ(pRotatedBack->linearImpl()->m_dRotation, 0.5);
    EXPECT_EQ(pRotatedBack->linearImpl()->m_dOblique, 0.25);

    const OdDbAlignedDimensionPtr pAligned = OdDbAlignedDimension::createObject();
    pAligned->linearImpl()->m_xLine1Point = OdGePoint3d(1, 1, 1);
    // Aligned and rotated dimensions share the same linear data, so the oblique angle has to
    // survive for this kind too.
    pAligned->linearImpl()->m_dOblique = 0.5;
    const OdDbAlignedDimensionPtr pAlignedBack = OdDbAlignedDimension::cast(roundTrip(pAligned));
    ASSERT_FALSE(pAlignedBack.isNull());
    EXPECT_EQ(pAlignedBack->linearImpl()->m_xLine1Point, OdGePoint3d(1, 1, 1));
    EXPECT_EQ(pAlignedBack->linearImpl()->m_dOblique, 0.5);

    const OdDb2LineAngularDimensionPtr pTwoLine = OdDb2LineAngularDimension::createObject();
    // One point out of the array is set, to check that it returns to the same slot.
    pTwoLine->angularImpl()->m_points[2] = OdGePoint3d(3, 3, 3);
    // The arc point is stored as two coordinates, so the test keeps its z at 0.
    pTwoLine->angularImpl()->m_arcPoint = OdGePoint3d(2, 1, 0);
    const OdDb2LineAngularDimensionPtr pTwoLineBack = OdDb2LineAngularDimension::cast(roundTrip(pTwoLine));
    ASSERT_FALSE(pTwoLineBack.isNull());
    EXPECT_EQ(pTwoLineBack->angularImpl()->m_points[2], OdGePoint3d(3, 3, 3));
    EXPECT_EQ(pTwoLineBack->angularImpl()->m_arcPoint, OdGePoint3d(2, 1, 0));

    const OdDb3PointAngularDimensionPtr pThree = OdDb3PointAngularDimension::createObject();
    pThree->angularImpl()->m_points[0] = OdGePoint3d(1, 0, 0);
    pThree->angularImpl()->m_points[1] = OdGePoint3d(0, 1, 0);
    const OdDb3PointAngularDimensionPtr pThreeBack = OdDb3PointAngularDimension::cast(roundTrip(pThree));
    ASSERT_FALSE(pThreeBack.isNull());
    EXPECT_EQ(pThreeBack->angularImpl()->m_points[1], OdGePoint3d(0, 1, 0));

    const OdDbDiametricDimensionPtr pDiametric = OdDbDiametricDimension::createObject();
    // Diametric and radial dimensions hold the same data. What tells them apart after reading is
    // the kind alone, which the cast checks.
    pDiametric->radialImpl()->m_chordPoint = OdGePoint3d(2, 0, 0);
    pDiametric->radialImpl()->m_dLeaderLength = 1.5;
    const OdDbDiametricDimensionPtr pDiametricBack = OdDbDiametricDimension::cast(roundTrip(pDiametric));
    ASSERT_FALSE(pDiametricBack.isNull());
    EXPECT_EQ(pDiametricBack->radialImpl()->m_chordPoint, OdGePoint3d(2, 0, 0));
    EXPECT_EQ(pDiametricBack->radialImpl()->m_dLeaderLength, 1.5);

    const OdDbRadialDimensionPtr pRadial = OdDbRadialDimension::createObject();
    pRadial->radialImpl()->m_chordPoint = OdGePoint3d(0, 2, 0);
    const OdDbRadialDimensionPtr pRadialBack = OdDbRadialDimension::cast(roundTrip(pRadial));
    ASSERT_FALSE(pRadialBack.isNull());
    EXPECT_EQ(pRadialBack->radialImpl()->m_chordPoint, OdGePoint3d(0, 2, 0));

    const OdDbOrdinateDimensionPtr pOrdinate = OdDbOrdinateDimension::createObject();
    pOrdinate->ordinateImpl()->m_definingPoint = OdGePoint3d(1, 2, 0);
    pOrdinate->ordinateImpl()->m_leaderEndPoint = OdGePoint3d(3, 4, 0);
    // This flag has no field of its own; it travels in the type byte beside the kind.
    pOrdinate->dimensionImpl()->m_common.m_bOrdinateAlongX = true;
    const OdDbOrdinateDimensionPtr pOrdinateBack = OdDbOrdinateDimension::cast(roundTrip(pOrdinate));
    ASSERT_FALSE(pOrdinateBack.isNull());
    EXPECT_EQ(pOrdinateBack->ordinateImpl()->m_definingPoint, OdGePoint3d(1, 2, 0));
    EXPECT_EQ(pOrdinateBack->ordinateImpl()->m_leaderEndPoint, OdGePoint3d(3, 4, 0));
    EXPECT_TRUE(pOrdinateBack->dimensionImpl()->m_common.m_bOrdinateAlongX);
}

TEST_F(R12Dimensions, WriterRefusesAStyleMissingFromItsList)
{
    const OdDbRotatedDimensionPtr pDimension = OdDbRotatedDimension::createObject();
    // A layer id stands in for a style that was not appended to the writer's list, so no index can
    // be found for it.
    pDimension->dimensionImpl()->m_common.m_dimStyleId = tables.layers[1];
    OdBinaryData record;
    OdStaticRxObject<OdDwgByteFiler> filer;
    filer.openWrite(&record);
    EXPECT_EQ(odErrorCodeOf([&] { writer.writeEntity(&filer, pDimension); }), eInvalidIndex);
    // The lookup fails before the first byte goes out, so the stream holds no partial record.
    EXPECT_EQ(record.size(), 0u);
}

TEST_F(R12Dimensions, ViewportWithoutAMatchingVxRecordKeepsItsState)
{
    // The VX record is at 0x100 and the viewport at 0x200, so the two must not be paired.
    readVx(u"A", 0x100, 0, 0x01);
    const OdDbViewportPtr pViewport = readViewportAt(0x200, 2);
    ASSERT_FALSE(pViewport.isNull());
    EXPECT_TRUE(pViewport->viewportImpl()->m_vxRecordId.isNull());
    // With no VX record to take the on or off state from, the viewport is not switched off.
    EXPECT_EQ(pViewport->viewportImpl()->m_status & OdDbViewportImpl::kOff, 0u);
    EXPECT_EQ(pViewport->viewportImpl()->m_centerPoint, OdGePoint3d(5, 6, 0));
    EXPECT_EQ(pViewport->width(), 8.0);
    EXPECT_EQ(pViewport->height(), 4.0);
}

TEST_F(R12Dimensions, ViewportLinksToItsVxRecord)
{
    addVx(u"T0");
    // T0 is record 0 of the VX table and T1 is record 1, so the number 1 read below has to resolve
    // to this id.
    const OdDbObjectId target = addVx(u"T1");
    const OdDbObjectId vxId = readVx(u"A", 0x300, 1);  // names record 1 of the VX table
    // Must be set before the viewport is read. The viewport carries the same number, 1, so its VX
    // record becomes the database's current one.
    reader.setActiveViewportNumber(1);
    const OdDbViewportPtr pViewport = readViewportAt(0x300, 1);
    ASSERT_FALSE(pViewport.isNull());
    EXPECT_EQ(pViewport->viewportImpl()->m_vxRecordId, vxId);
    const OdDbVXTableRecordPtr pVx = OdDbVXTableRecord::cast(vxId.safeOpenObject(OdDb::kForRead));
    EXPECT_EQ(pVx->vxImpl()->m_linkedVxId, target);
    // Linking renames the record from "A" to the viewport's number.
    EXPECT_EQ(pVx->getName(), OdString(u"1"));
    EXPECT_EQ(pDb->currentViewportRecordId(), vxId);
    // The flag byte's bit 0x01 is clear: the viewport is off.
    EXPECT_NE(pViewport->viewportImpl()->m_status & OdDbViewportImpl::kOff, 0u);
}

TEST_F(R12Dimensions, VxRecordPastTheTableLeavesTheViewportUnlinked)
{
    for (const OdChar* name : {u"T0", u"T1"})
        addVx(name);
    // Reading the VX record succeeds even with the number 500. The number is looked up later, when
    // the viewport at the same address is read, and that is where the error appears.
    readVx(u"A", 0x400, 500);  // the VX table holds 3
    const OdBinaryData record = bytesOf([](OdDbDwgFiler& f) {
        f.writePoint3d(OdGePoint3d(5, 6, 0));
        f.writeDouble(8.0);
        f.writeDouble(4.0);
        f.writeInt16(2);
    });
    OdStaticRxObject<OdDwgByteFiler> filer;
    filer.openRead(&record);
    reader.header().type = 24;
    reader.header().options = 0;
    reader.header().flags = 0;
    // The address matches the VX record's, so the read goes on to the linking step and does not
    // leave the viewport merely unpaired.
    reader.header().entityAddress = 0x400;
    OdDbObjectPtr pResult;
    EXPECT_EQ(odErrorCodeOf([&] { reader.readEntity(&filer, pResult); }), eInvalidIndex);
    EXPECT_TRUE(pResult.isNull());
    // The last entry in the reader's links is the record just read. Both of its ids must still be
    // null, so a failed link leaves nothing half done.
    const OdDbVXTableRecordPtr pVx = OdDbVXTableRecord::cast(reader.vxLinks().back().recordId.safeOpenObject(OdDb::kForRead));
    EXPECT_TRUE(pVx->vxImpl()->m_linkedVxId.isNull());
    EXPECT_TRUE(pVx->vxImpl()->m_viewportId.isNull());
}

TEST_F(R12Dimensions, FirstViewportWrittenSetsTheActiveNumberAndPatchesItsVxRecord)
{
    const OdDbViewportPtr pFirst = OdDbViewport::createObject();
    // The viewport needs a database id first, because its VX record refers to it by that id.
    const OdDbObjectId firstId = pDb->addNewObject(pFirst, OdDbObjectId(), OdDbHandle());
    const OdDbViewportPtr pSecond = OdDbViewport::createObject();
    pDb->addNewObject(pSecond, OdDbObjectId(), OdDbHandle());
    pFirst->viewportImpl()->m_centerPoint = OdGePoint3d(1, 2, 0);
    pFirst->viewportImpl()->m_width = 3.0;

    // Its VX record, written before it into the same stream.
    const OdDbVXTableRecordPtr pVx = OdDbVXTableRecord::createObject();
    pVx->setName(u"VX");
    pVx->setFlags(0x01);
    // This id lets the writer find the VX record that belongs to the viewport it is writing.
    pVx->vxImpl()->m_viewportId = firstId;
    OdBinaryData stream;
    OdStaticRxObject<OdDwgByteFiler> filer;
    filer.setDatabase(pDb);
    filer.openWrite(&stream);
    // The viewport's address is not known yet. The VX record goes out first, and its address field
    // is patched when the viewport is written.
    ASSERT_TRUE(writer.writeRecord(&filer, kVxTable, pVx));
    const OdUInt32 vxEnd = stream.size();
    // The address to be patched in; it has to be set before the first viewport is written.
    writer.header().entityAddress = 0x5678;
    ASSERT_TRUE(writer.writeEntity(&filer, pFirst));
    EXPECT_EQ(writer.activeViewportNumber(), 1);
    ASSERT_TRUE(writer.writeEntity(&filer, pSecond));
    // The second viewport takes the next number but does not replace the active one.
    EXPECT_EQ(writer.activeViewportNumber(), 1);
    // The counter holds the next number to give out: 1 and 2 are used, so it stands at 3.
    EXPECT_EQ(writer.viewportCounter(), 3);
    filer.close();
    // A viewport takes 24 bytes for the centre, 16 for width and height and 2 for the number, 42
    // in all. Two of them add 84, so the patch overwrote bytes in place and did not lengthen the
    // stream.
    ASSERT_EQ(stream.size(), vxEnd + 2 * (24 + 16 + 2));
    // The address 0x5678 is stored low byte first, inside the VX record written earlier.
    EXPECT_EQ(stream[35], 0x78);
    EXPECT_EQ(stream[36], 0x56);

    // Read back: the VX record, then the viewport at the address it carries.
    const OdDbObjectId vxId = addVx(u"BACK");
    OdStaticRxObject<OdDwgByteFiler> in;
    in.setDatabase(pDb);
    in.openRead(&stream);
    // The VX record has to be read before the viewport, since this is what gives the reader the
    // address to match.
    reader.readRecord(&in, kVxTable, OdDbSymbolTableRecordPtr(vxId.safeOpenObject(OdDb::kForWrite)));
    reader.header().type = 24;
    reader.header().options = 0;
    reader.header().flags = 0;
    reader.header().entityAddress = 0x5678;
    OdDbObjectPtr pResult;
    ASSERT_TRUE(reader.readEntity(&in, pResult));
    const OdDbViewportPtr pBack = OdDbViewport::cast(pResult);
    EXPECT_EQ(pBack->viewportImpl()->m_vxRecordId, vxId);
    EXPECT_EQ(pBack->viewportImpl()->m_centerPoint, OdGePoint3d(1, 2, 0));
    EXPECT_EQ(pBack->width(), 3.0);
    // The VX flag bit 0x01 was set when written, so the viewport comes back switched on.
    EXPECT_EQ(pBack->viewportImpl()->m_status & OdDbViewportImpl::kOff, 0u);
}

}  // namespace

namespace {

// Every record of a polyline, a vertex, a face record, a dimension of each kind
// and a viewport, cut inside any of its fields, fails with the filer's error and
// hands back nothing.
TEST_F(R12Dimensions, RecordsCutShortFailWithTheFilersError)
{
    // The entities are given values beyond their defaults where a field is optional, so that the
    // field is written and can be cut.
    std::vector<OdDbEntityPtr> entities;
    const OdDbPolyFaceMeshPtr pMesh = OdDbPolyFaceMesh::createObject();
    pMesh->meshImpl()->m_numVertices = 3;
    pMesh->meshImpl()->m_curveType = 5;
    entities.push_back(pMesh.get());
    const OdDbPolyFaceMeshVertexPtr pVertex = OdDbPolyFaceMeshVertex::createObject();
    pVertex->setPosition(OdGePoint3d(1, 2, 3));
    entities.push_back(pVertex.get());
    const OdDbFaceRecordPtr pFace = OdDbFaceRecord::createObject();
    for (OdUInt16 i = 0; i < 4; ++i)
        pFace->setVertexAt(i, OdInt16(i + 1));
    entities.push_back(pFace.get());
    const OdDb2dVertexPtr p2dVertex = OdDb2dVertex::createObject();
    p2dVertex->setBulge(1.0);
    p2dVertex->setTangent(0.5);
    entities.push_back(p2dVertex.get());
    const OdDbRotatedDimensionPtr pRotated = OdDbRotatedDimension::createObject();
    pRotated->dimensionImpl()->m_common.m_text = u"12";
    pRotated->dimensionImpl()->m_common.m_dimStyleId = styleId;
    pRotated->dimensionImpl()->m_common.m_normal = OdGeVector3d(0, 1, 0);
    pRotated->linearImpl()->m_xLine1Point = OdGePoint3d(1, 0, 0);
    entities.push_back(pRotated.get());
    const OdDb2LineAngularDimensionPtr pAngular = OdDb2LineAngularDimension::createObject();
    pAngular->angularImpl()->m_arcPoint = OdGePoint3d(1, 1, 0);
    entities.push_back(pAngular.get());
    const OdDbRadialDimensionPtr pRadial = OdDbRadialDimension::createObject();
    pRadial->radialImpl()->m_dLeaderLength = 2.0;
    entities.push_back(pRadial.get());
    const OdDbOrdinateDimensionPtr pOrdinate = OdDbOrdinateDimension::createObject();
    pOrdinate->ordinateImpl()->m_leaderEndPoint = OdGePoint3d(1, 1, 1);
    entities.push_back(pOrdinate.get());
    // The vector's pointer takes its own reference before the temporary one is released at the end
    // of the statement.
    entities.push_back(OdDbViewport::createObject().get());

    for (const OdDbEntityPtr& pEntity : entities) {
        SCOPED_TRACE(OdString(pEntity->rxClass()->name()).narrow());
        OdBinaryData record;
        // Writing also leaves the writer's header describing this record; the cut copies below are
        // read with that header.
        ASSERT_TRUE(writeR12Record(writer, pEntity, record));
        // The lengths run from 0 to one byte less than the whole record. A viewport of 42 bytes is
        // tried at 0 to 41.
        for (OdUInt32 length = 0; length < record.size(); ++length) {
            // Done again on each pass, so that a failed read before it cannot change how the next
            // vertex is taken.
            read(19, 0x01, 0, r12Bytes({0x40}));  // a polyface mesh open for the vertices
            // The cut is made on a copy, because the whole record is needed for the next length.
            OdBinaryData cut = record;
            cut.resize(length);
            OdDbObjectPtr pResult;
            EXPECT_EQ(odErrorCodeOf([&] { readR12Record(reader, writer.header(), cut, pResult); }),
                      eDwgObjectImproperlyRead);
            EXPECT_TRUE(pResult.isNull());
        }
    }
}

}  // namespace
