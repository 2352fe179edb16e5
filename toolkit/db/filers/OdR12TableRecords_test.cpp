// The R12 symbol-table records: the common part and each table's own, what the
// readers repair, what the writers refuse, and each kind written and read back.

#include "db/filers/OdR12Dispatch.h"
#include "db/filers/testing/R12TestFixture.h"
#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/OdDbDimStyleTableRecord.h"
#include "db/objects/OdDbUCSTableRecord.h"
#include "db/objects/StandardArrowheadBuilder.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Runs the base fixture's reader and writer over byte buffers made in the test. Both objects live
// as long as the test, so what a call gathers besides the record, such as blockOffsets(),
// vxLinks() or the writer's fixups, is looked up in them afterwards.
class R12Tables : public R12Test {
protected:
    // Reads the table part of a record (no common part) made in the test; the
    // record must be read to its last byte.
    void readPart(R12TableKind kind, OdDbSymbolTableRecord* pRecord, const OdBinaryData& bytes,
                  OdDbAuditInfo* pAudit = nullptr)
    {
        OdStaticRxObject<OdDwgByteFiler> filer;
        filer.setDatabase(pDb);
        filer.setAuditInfo(pAudit);
        filer.openRead(&bytes);
        // The routine is a pointer to a member function picked by kind. Calling it directly goes
        // round readRecord, so the bytes have to start at the part's own first field.
        const R12RecordReader routine = r12RecordReaders[kind];
        (reader.*routine)(&filer, pRecord);
        // A field that is skipped or read too short shows up here as leftover bytes, even when the
        // test compares no value of that field.
        EXPECT_EQ(filer.bytesLeft(), 0);
    }
    // The whole record written by the writer; false when it refused the record.
    bool writeWhole(R12TableKind kind, OdDbSymbolTableRecord* pRecord, OdBinaryData& bytes)
    {
        // Tests reuse one buffer for several records, and a refusal is checked by a size of 0, so
        // bytes of an earlier record must go first.
        bytes.clear();
        OdStaticRxObject<OdDwgByteFiler> filer;
        filer.setDatabase(pDb);
        filer.openWrite(&bytes);
        // A quiet refusal comes back as false. An error thrown by the writer passes through to the
        // caller, where the tests catch it with odErrorCodeOf.
        const bool written = writer.writeRecord(&filer, kind, pRecord);
        filer.close();
        return written;
    }
    // Goes through readRecord, so the common part in front of the table's fields is consumed as
    // well. No audit information is set; a test that counts repairs of a whole record opens its
    // own filer.
    void readWhole(R12TableKind kind, OdDbSymbolTableRecord* pRecord, const OdBinaryData& bytes)
    {
        OdStaticRxObject<OdDwgByteFiler> filer;
        filer.setDatabase(pDb);
        filer.openRead(&bytes);
        reader.readRecord(&filer, kind, pRecord);
        EXPECT_EQ(filer.bytesLeft(), 0);
    }
    // Makes a text field of exactly width bytes. "dashes" in 48 bytes gives 6 characters and 42
    // zeros, while a text of width characters or more fills the field and leaves no zero at its
    // end.
    static OdBinaryData fixed(const char* text, OdUInt32 width)
    {
        OdBinaryData bytes;
        bytes.resize(width, 0);
        for (OdUInt32 i = 0; i < width && text[i]; ++i)
            bytes[i] = OdUInt8(text[i]);
        return bytes;
    }
    // Adds a VX record to the database's own table and returns its id. The order of calls matters
    // where a link is stored as an index: V0 added before V1 puts V1 at index 1.
    OdDbObjectId addVx(const OdChar* name)
    {
        const OdDbVXTableRecordPtr pVx = OdDbVXTableRecord::createObject();
        return R12TestTables::addRecord(pDb->getVXTableId(), pVx, name);
    }
};

// A bar counts when there is text in front of it: "X|WALLS" is a dependent name, "|LEADING" is
// not. The same flag byte and block index are given to both, so the name alone makes the
// difference.
TEST_F(R12Tables, CommonPartReadsItsDependencyBlockOnlyForBarredNames)
{
    const auto common = [](const char* name) {
        return bytesOf([&](OdDbDwgFiler& f) {
            f.writeUInt8(0x21);  // 0x20 is cleared
            OdBinaryData text = fixed(name, 32);
            f.writeBytes(text.asArrayPtr(), 32);
            // Index 0 stands for tables.blocks[0]. It is consumed for a plain name too, since
            // readPart accepts no leftover bytes, but it is then not used.
            f.writeInt16(0);
        });
    };
    const OdDbLayerTableRecordPtr pDependent = OdDbLayerTableRecord::createObject();
    readPart(kCommonRecordPart, pDependent, common("X|WALLS"));
    EXPECT_EQ(pDependent->getName(), OdString(u"X|WALLS"));
    EXPECT_EQ(pDependent->impl()->m_id, OdDbObjectId());
    EXPECT_EQ(static_cast<OdDbSymbolTableRecordImpl*>(pDependent->impl())->m_xrefBlockId, tables.blocks[0]);
    // 0x21 loses 0x20 and becomes 0x01; the barred name then adds 0x10, giving 0x11. The plain
    // name below stays at 0x01.
    EXPECT_EQ(pDependent->flags(), 0x11);

    const OdDbLayerTableRecordPtr pOwn = OdDbLayerTableRecord::createObject();
    readPart(kCommonRecordPart, pOwn, common("|LEADING"));
    EXPECT_TRUE(static_cast<OdDbSymbolTableRecordImpl*>(pOwn->impl())->m_xrefBlockId.isNull());
    EXPECT_EQ(pOwn->flags(), 0x01);

    // A name filling the whole field stops at its end.
    const OdDbLayerTableRecordPtr pLong = OdDbLayerTableRecord::createObject();
    readPart(kCommonRecordPart, pLong, common("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"));
    // 26 letters and six digits make 32 characters; "6789" did not fit into the field.
    EXPECT_EQ(pLong->getName(), OdString(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"));
}

// A count above 12 is cut to 12, and the reader then takes twelve doubles, no more. A count of 0
// takes none and leaves the dashes the record already had.
TEST_F(R12Tables, LinetypeDashCountIsCappedAtTwelve)
{
    // Builds the linetype's own fields: 48 bytes of description, a letter, the count byte, one
    // double and then the dashes. The count is independent of the number of doubles, so the two
    // can disagree.
    const auto linetype = [](OdUInt8 count, int doubles) {
        return bytesOf([&](OdDbDwgFiler& f) {
            OdBinaryData text = fixed("dashes", 48);
            f.writeBytes(text.asArrayPtr(), 48);
            f.writeUInt8('A');
            f.writeUInt8(count);
            f.writeDouble(6.0);
            // Dash i holds i + 1, so the last of twelve, at index 11, reads as 12.0 and a shift by
            // one would show.
            for (int i = 0; i < doubles; ++i)
                f.writeDouble(i + 1.0);
        });
    };
    // 15 is a little above the cap and 255 is the largest value the byte can hold.
    for (OdUInt8 count : {OdUInt8(15), OdUInt8(255)}) {
        const OdDbLinetypeTableRecordPtr pLinetype = OdDbLinetypeTableRecord::createObject();
        readPart(kLinetypeTable, pLinetype, linetype(count, 12));
        EXPECT_EQ(pLinetype->numDashes(), 12);
        EXPECT_EQ(pLinetype->dashLengthAt(11), 12.0);
        EXPECT_EQ(pLinetype->linetypeImpl()->m_description, OdString(u"dashes"));
        EXPECT_EQ(pLinetype->pattern().flags & OdLinetypePattern::kLengthValid, OdLinetypePattern::kLengthValid);
    }
    // The three dashes put in beforehand are what shows that a zero count does not clear the
    // pattern.
    const OdDbLinetypeTableRecordPtr pKept = OdDbLinetypeTableRecord::createObject();
    pKept->pattern().dashes.resize(3);
    readPart(kLinetypeTable, pKept, linetype(0, 0));
    EXPECT_EQ(pKept->numDashes(), 3);
}

// One stored layer colour and what the reader must make of it. The reports value is expected three
// times over: as errors, as fixes and as printed messages.
struct LayerColorCase {
    const char* name;
    OdInt16 stored;
    OdInt16 color;
    bool off;
    int reports;
};

// The sign carries the off state and the magnitude the colour index. -3 is a valid index 3 on an
// off layer; -300 keeps the layer off, but its magnitude lies past 255 and becomes 7, with one
// report.
const LayerColorCase kLayerColors[] = {
    {"off layer", -3, 3, true, 0},
    {"zero", 0, 7, false, 1},
    {"past 255", 256, 7, false, 1},
    {"off and past 255", -300, 7, true, 1},
};

TEST_F(R12Tables, LayerColoursAreRepairedAndReported)
{
    for (const LayerColorCase& c : kLayerColors) {
        SCOPED_TRACE(c.name);
        // A new audit for each case, so that its counters start again.
        R12CountingAudit audit;
        const OdDbLayerTableRecordPtr pLayer = OdDbLayerTableRecord::createObject();
        readPart(kLayerTable, pLayer, bytesOf([&](OdDbDwgFiler& f) {
                     f.writeInt16(c.stored);
                     // The linetype as an index into the list the fixture prepared; 1 must resolve
                     // to tables.linetypes[1].
                     f.writeInt16(1);
                     f.writeInt16(0);
                 }),
                 &audit);
        EXPECT_EQ(pLayer->color().colorIndex(), c.color);
        EXPECT_EQ(pLayer->isOff(), c.off);
        EXPECT_EQ(pLayer->linetypeObjectId(), tables.linetypes[1]);
        EXPECT_EQ(audit.numErrors(), c.reports);
        EXPECT_EQ(audit.numFixes(), c.reports);
        EXPECT_EQ(audit.m_nPrinted, c.reports);
    }
    // Without audit information the host is warned.
    const int warnings = host.m_nWarnings;
    const OdDbLayerTableRecordPtr pLayer = OdDbLayerTableRecord::createObject();
    readPart(kLayerTable, pLayer, bytesOf([](OdDbDwgFiler& f) {
        f.writeInt16(0);
        // 32766 is no position in the list but the mark for ByBlock. It costs no warning: the
        // single one expected below belongs to the colour 0.
        f.writeInt16(32766);
        f.writeInt16(0);
    }));
    EXPECT_EQ(host.m_nWarnings, warnings + 1);
    EXPECT_EQ(pLayer->linetypeObjectId(), pDb->getLinetypeByBlockId());
}

// The same bytes are read twice into the same layer. At first the linetype index is dropped
// because the name is barred; once the database is told to keep dependent records, the index
// resolves as for any other layer.
TEST_F(R12Tables, DependentLayerKeepsItsLinetypeOnlyWhenTheDatabaseSays)
{
    const OdBinaryData layer = bytesOf([](OdDbDwgFiler& f) {
        f.writeInt16(1);
        f.writeInt16(1);
        f.writeInt16(0);
    });
    const OdDbLayerTableRecordPtr pLayer = OdDbLayerTableRecord::createObject();
    // readPart leaves out the common part, where the name would come from, so the name is set by
    // hand before the layer routine looks at it.
    static_cast<OdDbSymbolTableRecordImpl*>(pLayer->impl())->m_name = u"X|WALLS";
    readPart(kLayerTable, pLayer, layer);
    EXPECT_TRUE(pLayer->linetypeObjectId().isNull());
    pDb->setDependentRecordsKept(true);
    readPart(kLayerTable, pLayer, layer);
    EXPECT_EQ(pLayer->linetypeObjectId(), tables.linetypes[1]);
}

// Corners that span no proper rectangle are replaced as a pair by the unit square, (0,0) to (1,1).
// The writer lets such corners through as they are, so the bad bytes can be made with it and the
// repair is the reader's.
TEST_F(R12Tables, ViewportConfigurationCornersAreReset)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In turn: left edge 0.5 past right edge 0.4, a coordinate that is not a number, and both axes
    // reversed. An ordering test written as "lower > upper" would miss the second, since
    // comparisons with NaN are false.
    const OdGePoint2d cases[][2] = {
        {OdGePoint2d(0.5, 0.0), OdGePoint2d(0.4, 1.0)},
        {OdGePoint2d(nan, 0.0), OdGePoint2d(1.0, 1.0)},
        {OdGePoint2d(2.0, 2.0), OdGePoint2d(1.0, 1.0)},
    };
    for (const auto& corners : cases) {
        R12CountingAudit audit;
        const OdDbViewportTableRecordPtr pRecord = OdDbViewportTableRecord::createObject();
        OdDbViewportTableRecordImpl* pImpl = pRecord->viewportRecordImpl();
        pImpl->m_lowerLeft = corners[0];
        pImpl->m_upperRight = corners[1];
        OdBinaryData bytes;
        ASSERT_TRUE(writeWhole(kViewportTable, pRecord, bytes));
        const OdDbViewportTableRecordPtr pBack = OdDbViewportTableRecord::createObject();
        // Opened here rather than through readWhole because the repair has to be counted in the
        // audit.
        OdStaticRxObject<OdDwgByteFiler> filer;
        filer.setDatabase(pDb);
        filer.setAuditInfo(&audit);
        filer.openRead(&bytes);
        reader.readRecord(&filer, kViewportTable, pBack);
        EXPECT_EQ(pBack->viewportRecordImpl()->m_lowerLeft, OdGePoint2d(0, 0));
        EXPECT_EQ(pBack->viewportRecordImpl()->m_upperRight, OdGePoint2d(1, 1));
        // One report per record, not per coordinate: the third case is reversed in x and in y and
        // still counts once.
        EXPECT_EQ(audit.numErrors(), 1);
        EXPECT_EQ(audit.m_nPrinted, 1);
    }
}

// The place of a block's entities is not known when its record is written, so the writer puts a
// four-byte placeholder and notes its position. The reader collects the stored offsets in its own
// list instead of setting them on the record.
TEST_F(R12Tables, BlockRecordsLeaveOffsetsAndPlaceholders)
{
    OdBinaryData bytes;
    const OdDbBlockTableRecordPtr pModel = OdDbBlockTableRecord::cast(pDb->getModelSpaceId().safeOpenObject(OdDb::kForRead));
    // Model space has no record of its own in the table; the refusal is quiet and leaves not even
    // the common part behind.
    EXPECT_FALSE(writeWhole(kBlockTable, pModel, bytes));
    EXPECT_EQ(bytes.size(), 0u);
    const OdDbBlockTableRecordPtr pDoor = OdDbBlockTableRecord::cast(tables.blocks[0].safeOpenObject(OdDb::kForRead));
    ASSERT_TRUE(writeWhole(kBlockTable, pDoor, bytes));
    ASSERT_EQ(writer.blockOffsetFixups().size(), 1u);
    const OdUInt32 at = writer.blockOffsetFixups()[0];
    // One flag byte, 32 bytes of name and the two-byte block index make 35, the length of the
    // common part. The tests below use 35 for the same reason.
    EXPECT_EQ(at, 1 + 32 + 2u);
    EXPECT_EQ(bytes.size(), at + 4);
    // Numbers are stored low byte first, so the fourth byte is the top one; 0x40 there is a mark
    // kept apart from the offset.
    EXPECT_EQ(bytes[at + 3], 0x40);

    // The top bits are masked off on reading: 0xC0001234 gives 0x1234. The record itself can be a
    // temporary, as the result is taken from the reader's list.
    readPart(kBlockTable, OdDbBlockTableRecord::createObject(),
             bytesOf([](OdDbDwgFiler& f) { f.writeInt32(OdInt32(0xC0001234)); }));
    ASSERT_EQ(reader.blockOffsets().size(), 1u);
    EXPECT_EQ(reader.blockOffsets()[0], 0x1234u);
}

// ByLayer and ByBlock are records in the database but have no place in the written table. Layers
// name them by special index values instead, as 32766 does for ByBlock.
TEST_F(R12Tables, SpecialLinetypesAreNotWritten)
{
    OdBinaryData bytes;
    for (const OdDbObjectId& id : {pDb->getLinetypeByLayerId(), pDb->getLinetypeByBlockId()}) {
        const OdDbSymbolTableRecordPtr pRecord = OdDbSymbolTableRecord::cast(id.safeOpenObject(OdDb::kForRead));
        EXPECT_FALSE(writeWhole(kLinetypeTable, pRecord, bytes));
        EXPECT_EQ(bytes.size(), 0u);
    }
}

// A linetype the writer has not listed is replaced by "Continuous". When that one is not listed
// either, no valid index is left and the writer throws instead of storing a wrong one.
TEST_F(R12Tables, LayerWriterFallsBackToContinuousThenRefuses)
{
    const OdDbLinetypeTableRecordPtr pOther = OdDbLinetypeTableRecord::createObject();
    const OdDbObjectId otherId = R12TestTables::addRecord(pDb->getLinetypeTableId(), pOther, u"OTHER");
    const OdDbLayerTableRecordPtr pLayer = OdDbLayerTableRecord::createObject();
    pLayer->setName(u"L");
    // Points the layer at the linetype that the writer's list does not hold.
    pLayer->layerImpl()->m_linetypeId = otherId;
    OdBinaryData bytes;
    ASSERT_TRUE(writeWhole(kLayerTable, pLayer, bytes));
    // The layer's own fields begin at 35 with the two-byte colour, so the low byte of the linetype
    // index is at 37.
    EXPECT_EQ(bytes[35 + 2], 0);  // "Continuous" is first in the list
    // This writer has had no tables listed, so even the fallback finds nothing.
    OdR12FileWriter bare(pDb);
    OdStaticRxObject<OdDwgByteFiler> filer;
    filer.openWrite(&bytes);
    EXPECT_EQ(odErrorCodeOf([&] { bare.writeRecord(&filer, kLayerTable, pLayer); }), eInvalidIndex);
}

// A VX record stores an address relative to a base and the index of the record it links to. The
// reader can't resolve the index yet, so it carries the number in the record's name and notes the
// record's id and address for linking later.
TEST_F(R12Tables, VxRecordsAddressesAndLinks)
{
    // Must be set before the record is read, since the reader adds it to the stored offset at
    // once.
    reader.setVxBaseAddress(0x1000);
    const OdDbObjectId vxId = addVx(u"V1");
    const OdDbVXTableRecordPtr pVx = OdDbVXTableRecord::cast(vxId.safeOpenObject(OdDb::kForWrite));
    readPart(kVxTable, pVx, bytesOf([](OdDbDwgFiler& f) {
        // The top bit is a mark and is dropped: 0x80000010 becomes 0x10, and with the base 0x1000
        // the address is 0x1010.
        f.writeInt32(OdInt32(0x80000010));
        f.writeInt16(2);
    }));
    EXPECT_EQ(pVx->vxImpl()->m_nAddress, 0x1010);
    EXPECT_EQ(pVx->getName(), OdString(u"2"));
    ASSERT_EQ(reader.vxLinks().size(), 1u);
    EXPECT_EQ(reader.vxLinks()[0].recordId, vxId);
    EXPECT_EQ(reader.vxLinks()[0].address, 0x1010);

    // Writer: a linked record outside the VX table is refused.
    const OdDbVXTableRecordPtr pLoose = OdDbVXTableRecord::createObject();
    pLoose->setName(u"LOOSE");
    pLoose->vxImpl()->m_viewportId = tables.layers[1];
    // A layer's id is valid but can't be found among the VX records, so there is no index to
    // write. The throw leaves the buffer empty.
    pLoose->vxImpl()->m_linkedVxId = tables.layers[1];
    OdBinaryData bytes;
    EXPECT_EQ(odErrorCodeOf([&] { writeWhole(kVxTable, pLoose, bytes); }), eInvalidKey);
    EXPECT_EQ(bytes.size(), 0u);
}

// An arrowhead name that matches no block must not fail the whole style: the id stays null and the
// reading goes on to the record's end.
TEST_F(R12Tables, UnknownArrowheadNameGivesTheNullBlock)
{
    const OdDbDimStyleTableRecordPtr pStyle = OdDbDimStyleTableRecord::createObject();
    pStyle->setName(u"STYLE");
    OdBinaryData bytes;
    ASSERT_TRUE(writeWhole(kDimStyleTable, pStyle, bytes));
    // The three block names follow 15 doubles, 14 bytes and two 16-byte texts.
    const OdUInt32 at = 35 + 15 * 8 + 14 + 32;
    const char name[] = "NOSUCHARROW";
    // sizeof counts the terminating zero, hence the - 1: eleven characters are written over the
    // field.
    for (OdUInt32 i = 0; i < sizeof(name) - 1; ++i)
        bytes[at + i] = OdUInt8(name[i]);
    const OdDbDimStyleTableRecordPtr pBack = OdDbDimStyleTableRecord::createObject();
    readWhole(kDimStyleTable, pBack, bytes);
    EXPECT_TRUE(pBack->dimStyleData().getObjectId(342).isNull());
    // The style was given no text style, and the database's first one takes its place on reading.
    EXPECT_EQ(pBack->dimStyleData().getObjectId(340), pDb->firstTextStyleId());
}

// Unlike a layer's colour, which is replaced by 7 and reported, a dimension style's colour outside
// the indices ends the read with an error.
TEST_F(R12Tables, DimensionStyleColourOutsideTheIndicesIsRefused)
{
    const OdDbDimStyleTableRecordPtr pStyle = OdDbDimStyleTableRecord::createObject();
    OdBinaryData bytes;
    ASSERT_TRUE(writeWhole(kDimStyleTable, pStyle, bytes));
    const OdUInt32 at = 35 + 15 * 8 + 14 + 32 + 99;  // $DIMCLRD
    // Low byte first: 0x2C is 44, and 0x01 in the next byte adds 256.
    bytes[at] = 0x2C;
    bytes[at + 1] = 0x01;  // 300
    OdStaticRxObject<OdDwgByteFiler> filer;
    filer.openRead(&bytes);
    EXPECT_EQ(odErrorCodeOf([&] { reader.readRecord(&filer, kDimStyleTable, pStyle); }), eInvalidInput);
}

// Writes a record of each kind except blocks, which have a test of their own, and reads it into a
// new object, so a value that matches must have come through the bytes or from a default. The
// values differ from the usual ones to make a swapped or skipped field visible.
TEST_F(R12Tables, EachKindRoundTrips)
{
    OdBinaryData bytes;
    const OdDbLinetypeTableRecordPtr pLinetype = OdDbLinetypeTableRecord::createObject();
    pLinetype->setName(u"DOTS");
    pLinetype->linetypeImpl()->m_description = u". . .";
    pLinetype->pattern().dashes.resize(2);
    // In a linetype pattern 0.0 is a dot and a negative length a gap.
    pLinetype->setDashLengthAt(0, 0.0);
    pLinetype->setDashLengthAt(1, -0.25);
    ASSERT_TRUE(writeWhole(kLinetypeTable, pLinetype, bytes));
    const OdDbLinetypeTableRecordPtr pLinetypeBack = OdDbLinetypeTableRecord::createObject();
    readWhole(kLinetypeTable, pLinetypeBack, bytes);
    EXPECT_EQ(pLinetypeBack->getName(), OdString(u"DOTS"));
    EXPECT_EQ(pLinetypeBack->linetypeImpl()->m_description, OdString(u". . ."));
    EXPECT_EQ(pLinetypeBack->numDashes(), 2);
    EXPECT_EQ(pLinetypeBack->dashLengthAt(1), -0.25);
    // The test never sets the length; it is the sum of the absolute dash lengths, 0 + 0.25.
    EXPECT_EQ(pLinetypeBack->patternLength(), 0.25);

    const OdDbLayerTableRecordPtr pLayer = OdDbLayerTableRecord::createObject();
    pLayer->setName(u"HIDDEN");
    OdCmColor color;
    color.setColorIndex(5);
    pLayer->setColor(color);
    // Colour and off state share one signed number in the record, so both are checked after
    // reading.
    pLayer->setIsOff(true);
    pLayer->layerImpl()->m_linetypeId = tables.linetypes[1];
    ASSERT_TRUE(writeWhole(kLayerTable, pLayer, bytes));
    const OdDbLayerTableRecordPtr pLayerBack = OdDbLayerTableRecord::createObject();
    readWhole(kLayerTable, pLayerBack, bytes);
    EXPECT_EQ(pLayerBack->color().colorIndex(), 5);
    EXPECT_TRUE(pLayerBack->isOff());
    EXPECT_EQ(pLayerBack->linetypeObjectId(), tables.linetypes[1]);

    const OdDbTextStyleTableRecordPtr pStyle = OdDbTextStyleTableRecord::createObject();
    pStyle->setName(u"ROMANS");
    pStyle->textStyleData().setTextSize(2.5);
    pStyle->textStyleData().setXScale(0.8);
    pStyle->textStyleData().setFontName(u"romans.shx");
    pStyle->textStyleData().setBigFontName(u"big.shx");
    pStyle->textStyleData().setVertical(true);
    ASSERT_TRUE(writeWhole(kTextStyleTable, pStyle, bytes));
    const OdDbTextStyleTableRecordPtr pStyleBack = OdDbTextStyleTableRecord::createObject();
    readWhole(kTextStyleTable, pStyleBack, bytes);
    EXPECT_EQ(pStyleBack->textStyleData().textSize(), 2.5);
    EXPECT_EQ(pStyleBack->textStyleData().xScale(), 0.8);
    EXPECT_EQ(pStyleBack->fileName(), OdString(u"romans.shx"));
    EXPECT_EQ(pStyleBack->bigFontFileName(), OdString(u"big.shx"));
    EXPECT_TRUE(pStyleBack->textStyleData().isFlagSet(OdGiTextStyleData::kVertical));

    const OdDbViewTableRecordPtr pView = OdDbViewTableRecord::createObject();
    pView->setName(u"FRONT");
    pView->viewImpl()->m_height = 12.0;
    pView->viewImpl()->m_centerPoint = OdGePoint2d(3, 4);
    // The one value in this view that is not meant to come back as it was set.
    pView->viewImpl()->m_viewMode = 0x03;
    pView->viewImpl()->m_renderMode = 2;
    ASSERT_TRUE(writeWhole(kViewTable, pView, bytes));
    const OdDbViewTableRecordPtr pViewBack = OdDbViewTableRecord::createObject();
    readWhole(kViewTable, pViewBack, bytes);
    EXPECT_EQ(pViewBack->viewImpl()->m_height, 12.0);
    EXPECT_EQ(pViewBack->viewImpl()->m_centerPoint, OdGePoint2d(3, 4));
    EXPECT_EQ(pViewBack->viewImpl()->m_viewMode, 0x10);  // written as 0, its bit 0x10 inverted
    EXPECT_EQ(pViewBack->viewImpl()->m_renderMode, 2);

    const OdDbUCSTableRecordPtr pUcs = OdDbUCSTableRecord::createObject();
    pUcs->setName(u"TILTED");
    pUcs->setOrigin(OdGePoint3d(1, 2, 3));
    pUcs->setYAxis(OdGeVector3d(0, 0, 1));
    ASSERT_TRUE(writeWhole(kUcsTable, pUcs, bytes));
    const OdDbUCSTableRecordPtr pUcsBack = OdDbUCSTableRecord::createObject();
    readWhole(kUcsTable, pUcsBack, bytes);
    EXPECT_EQ(pUcsBack->origin(), OdGePoint3d(1, 2, 3));
    EXPECT_EQ(pUcsBack->yAxis(), OdGeVector3d(0, 0, 1));

    const OdDbViewportTableRecordPtr pConfig = OdDbViewportTableRecord::createObject();
    pConfig->setName(u"*ACTIVE");
    OdDbViewportTableRecordImpl* pConfigImpl = pConfig->viewportRecordImpl();
    // The corner has to stay left of and below the upper right one, or the reader would replace
    // both with the unit square and the value would be lost.
    pConfigImpl->m_lowerLeft = OdGePoint2d(0.0, 0.5);
    pConfigImpl->m_height = 10.0;
    pConfigImpl->m_width = 20.0;
    pConfigImpl->m_bUcsIconAtOrigin = true;
    pConfigImpl->m_bGridOn = true;
    pConfigImpl->m_gridSpacing = OdGePoint2d(2, 3);
    ASSERT_TRUE(writeWhole(kViewportTable, pConfig, bytes));
    const OdDbViewportTableRecordPtr pConfigBack = OdDbViewportTableRecord::createObject();
    readWhole(kViewportTable, pConfigBack, bytes);
    const OdDbViewportTableRecordImpl* pBack = pConfigBack->viewportRecordImpl();
    EXPECT_EQ(pBack->m_lowerLeft, OdGePoint2d(0.0, 0.5));
    EXPECT_EQ(pBack->m_width, 20.0);
    // Not set above, yet expected on together with the origin flag.
    EXPECT_TRUE(pBack->m_bUcsIconOn);
    EXPECT_TRUE(pBack->m_bUcsIconAtOrigin);
    EXPECT_TRUE(pBack->m_bGridOn);
    EXPECT_EQ(pBack->m_gridSpacing, OdGePoint2d(2, 3));

    const OdDbRegAppTableRecordPtr pApp = OdDbRegAppTableRecord::createObject();
    pApp->setName(u"APP9");
    // The name has no bar, so neither 0x10 nor 0x20 survives the trip and 0x31 comes back as 0x01.
    pApp->setFlags(0x31);
    ASSERT_TRUE(writeWhole(kRegAppTable, pApp, bytes));
    const OdDbRegAppTableRecordPtr pAppBack = OdDbRegAppTableRecord::createObject();
    readWhole(kRegAppTable, pAppBack, bytes);
    EXPECT_EQ(pAppBack->getName(), OdString(u"APP9"));
    EXPECT_EQ(pAppBack->flags(), 0x01);

    const OdDbDimStyleTableRecordPtr pDimStyle = OdDbDimStyleTableRecord::createObject();
    pDimStyle->setName(u"ISO");
    // A reference into pDimStyle, used again below to compare the arrowhead id, so the record must
    // outlive it.
    OdDbDimStyleData& data = pDimStyle->dimStyleDataForWrite();
    data.setDouble(41, 2.5);
    data.setDouble(147, 0.625);
    // Set as a flag and read back below as the 16-bit value 1; key 78 is likewise set as a byte
    // and read as an integer.
    data.setFlag(71, true);
    data.setInt16(77, 1);
    data.setByte(78, 8);
    data.setString(3, u"<> mm");
    OdCmColor red;
    red.setColorIndex(1);
    data.setColor(176, red);
    // The record stores the block's name, not its id, so the block must exist in the same database
    // for the reader to find it again.
    data.setObjectId(342, getStandardArrowheadBlockId(u"_DOT", pDb));
    ASSERT_TRUE(writeWhole(kDimStyleTable, pDimStyle, bytes));
    const OdDbDimStyleTableRecordPtr pDimStyleBack = OdDbDimStyleTableRecord::createObject();
    readWhole(kDimStyleTable, pDimStyleBack, bytes);
    const OdDbDimStyleData& back = pDimStyleBack->dimStyleData();
    // Keys 40 and 177 were left alone: the defaults 1.0 and 0 have to survive next to the changed
    // values.
    EXPECT_EQ(back.getDouble(40), 1.0);
    EXPECT_EQ(back.getDouble(41), 2.5);
    EXPECT_EQ(back.getDouble(147), 0.625);
    EXPECT_EQ(back.getInt16(71), 1);
    EXPECT_EQ(back.getInt16(77), 1);
    EXPECT_EQ(back.getInt16(78), 8);
    EXPECT_EQ(back.getString(3), OdString(u"<> mm"));
    EXPECT_EQ(back.getColorIndex(176), 1);
    EXPECT_EQ(back.getColorIndex(177), 0);
    EXPECT_EQ(back.getObjectId(342), data.getObjectId(342));
    // Two null ids would also compare equal, so the id is checked on its own.
    EXPECT_FALSE(back.getObjectId(342).isNull());

    // A VX record with a viewport and a link: the placeholder, then the link's index.
    addVx(u"V0");
    const OdDbObjectId linkedId = addVx(u"V1");
    const OdDbVXTableRecordPtr pVx = OdDbVXTableRecord::createObject();
    pVx->setName(u"V2");
    pVx->setFlags(0x01);
    // The writer needs an id that is not null here; a layer's serves as well as a viewport's,
    // because a placeholder is written in its place.
    pVx->vxImpl()->m_viewportId = tables.layers[1];
    pVx->vxImpl()->m_linkedVxId = linkedId;
    ASSERT_TRUE(writeWhole(kVxTable, pVx, bytes));
    ASSERT_EQ(writer.vxFixups().size(), 1u);
    // The placeholder is the first field after the common part.
    EXPECT_EQ(writer.vxFixups()[0].position, 35u);
    // With a base of 0 the address shows what the placeholder itself holds.
    reader.setVxBaseAddress(0);
    const OdDbVXTableRecordPtr pVxBack = OdDbVXTableRecord::createObject();
    readWhole(kVxTable, pVxBack, bytes);
    EXPECT_EQ(pVxBack->vxImpl()->m_nAddress, 0);
    EXPECT_EQ(pVxBack->getName(), OdString(u"1"));  // the number carried until the viewport links
}

}  // namespace

namespace {

// A record of each table, cut inside any of its fields, fails with the filer's error.
TEST_F(R12Tables, RecordsCutShortFailWithTheFilersError)
{
    // The order matters in one place: the linetype is reached by its index, 1, after the list is
    // built.
    std::vector<std::pair<R12TableKind, OdDbSymbolTableRecordPtr>> records = {
        {kBlockTable, OdDbBlockTableRecord::createObject().get()},
        {kLinetypeTable, OdDbLinetypeTableRecord::createObject().get()},
        {kLayerTable, OdDbLayerTableRecord::createObject().get()},
        {kTextStyleTable, OdDbTextStyleTableRecord::createObject().get()},
        {kViewTable, OdDbViewTableRecord::createObject().get()},
        {kUcsTable, OdDbUCSTableRecord::createObject().get()},
        {kViewportTable, OdDbViewportTableRecord::createObject().get()},
        {kRegAppTable, OdDbRegAppTableRecord::createObject().get()},
        {kDimStyleTable, OdDbDimStyleTableRecord::createObject().get()},
        {kVxTable, OdDbVXTableRecord::createObject().get()},
    };
    // Two dashes give the record a variable part, so that some of the cuts fall inside the dash
    // lengths.
    OdDbLinetypeTableRecord::cast(records[1].second)->pattern().dashes.resize(2);
    for (const auto& entry : records) {
        SCOPED_TRACE(int(entry.first));
        OdBinaryData bytes;
        ASSERT_TRUE(writeWhole(entry.first, entry.second, bytes));
        // Runs from an empty buffer to one byte short of the record. The full length is left out
        // because it would read without error.
        for (OdUInt32 length = 0; length < bytes.size(); ++length) {
            OdBinaryData cut = bytes;
            cut.resize(length);
            OdStaticRxObject<OdDwgByteFiler> filer;
            filer.openRead(&cut);
            // The failed reads leave their partial values in the record that was written. That
            // does no harm, as its bytes were made before the loop.
            EXPECT_EQ(odErrorCodeOf([&] { reader.readRecord(&filer, entry.first, entry.second); }),
                      eDwgObjectImproperlyRead);
        }
    }
}

}  // namespace
