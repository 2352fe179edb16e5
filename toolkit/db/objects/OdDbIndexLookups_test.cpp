/*
 * Checks the look-ups against the tables of a database supplied by the EntityTest fixture. The
 * lineweight cases run from a table; the others read records by position and compare them with ids
 * the database itself reports. Several tests depend on the starting content: one layer, and the
 * linetypes ByBlock, ByLayer and Continuous in that order. Error paths are reached by changing the
 * database's table id or its named dictionary.
 */
#include "db/objects/OdDbIndexLookups.h"

#include "db/objects/OdDbDefaultedDictionary.h"
#include "db/objects/OdDbSymbolTable.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

struct LineweightCase {
    const char* name;
    OdInt16 lineWeight;
    OdUInt8 want;
};
// 7 lies between two table values (5 and 9) and 212 just above the largest, so both check that no
// nearest value is chosen.
const LineweightCase kLineweights[] = {
    {"zero is the first place, never the unused ones", 0, 0},
    {"the thickest", 211, 23},
    {"by layer", -1, 29},
    {"by block", -2, 30},
    {"default", -3, 31},
    {"not a standard lineweight", 7, kNoLineweightIndex},
    {"beyond the table", 212, kNoLineweightIndex},
};

TEST(Lineweights, IndexOfEachKind)
{
    for (const auto& c : kLineweights) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lineweightIndex(c.lineWeight), c.want);
    }
}

class IndexLookups : public EntityTest {
protected:
    OdDbSymbolTablePtr linetypes() const { return OdDbSymbolTablePtr(pDb->getLinetypeTableId().safeOpenObject()); }
};

TEST_F(IndexLookups, RecordsByPositionInTheOrderTheyWereAdded)
{
    EXPECT_EQ(layerIdByIndex(pDb, 0, OdDbObjectId()), pDb->getLayerZeroId());
    EXPECT_EQ(linetypeIdByIndex(pDb, 0, OdDbObjectId()), pDb->getLinetypeByBlockId());
    EXPECT_EQ(linetypeIdByIndex(pDb, 2, OdDbObjectId()), pDb->getLinetypeContinuousId());
}

TEST_F(IndexLookups, PositionsOutsideTheTableGiveTheDefault)
{
    const OdDbObjectId fallback = pDb->getLinetypeContinuousId();
    const OdInt32 count = 3;  // ByBlock, ByLayer, Continuous
    // One below the start, the first position past the end and the largest 32-bit value: each must
    // give the fallback instead of an error.
    for (OdInt32 index : {-1, count, 0x7FFFFFFF}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(linetypeIdByIndex(pDb, index, fallback), fallback);
        EXPECT_EQ(layerIdByIndex(pDb, index, fallback), fallback);
    }
    EXPECT_EQ(layerIdByIndex(pDb, 1, fallback), fallback);  // layer "0" alone
}

TEST_F(IndexLookups, ATableIdOfAnotherClassIsRefused)
{
    // A dictionary opens but is no symbol table, so the class check fails; the null id set
    // afterwards fails earlier, at the opening.
    pDb->impl()->m_layerTableId = pDb->getNamedObjectsDictionaryId();
    EXPECT_EQ(odErrorCodeOf([&] { layerIdByIndex(pDb, 0, OdDbObjectId()); }), eNotThatKindOfClass);
    pDb->impl()->m_layerTableId = OdDbObjectId();
    EXPECT_EQ(odErrorCodeOf([&] { layerIdByIndex(pDb, 0, OdDbObjectId()); }), eNotOpenForRead);
}

TEST_F(IndexLookups, SixteenBitIndexOfARecord)
{
    const OdDbSymbolTablePtr pTable = linetypes();
    EXPECT_EQ(symbolTableIndexOf(pTable, pDb->getLinetypeContinuousId()), 2);
    // The layer's id is valid but belongs to another table: the table itself answers 0xFFFF, and
    // symbolTableIndexOf turns that into an exception.
    EXPECT_EQ(pTable->recordIndex16(pDb->getLayerZeroId()), 0xFFFF);
    EXPECT_EQ(odErrorCodeOf([&] { symbolTableIndexOf(pTable, pDb->getLayerZeroId()); }), eInvalidKey);
    EXPECT_EQ(odErrorCodeOf([&] { pTable->recordIdAt(3); }), eInvalidIndex);
}

TEST_F(IndexLookups, LinetypeTableKnowsItsSpecialRecords)
{
    OdDbLinetypeTablePtr pTable(pDb->getLinetypeTableId().safeOpenObject());
    EXPECT_EQ(pTable->byBlockId(), pTable->getAt(u"ByBlock"));
    // The upper-case name has to find the record too, since names are looked up without regard to
    // case.
    EXPECT_EQ(pTable->byLayerId(), pTable->getAt(u"BYLAYER"));
    EXPECT_FALSE(pTable->byBlockId().isNull());
}

TEST_F(IndexLookups, PlotStylesByIndexFallBackToTheDefaultEntry)
{
    EXPECT_TRUE(plotStyleIdByIndex(pDb, 0).isNull());  // no dictionary yet
    const OdDbObjectId dictionaryId = pDb->getPlotStyleNameDictionaryId(true);
    ASSERT_FALSE(dictionaryId.isNull());
    OdDbDefaultedDictionaryPtr pDict(dictionaryId.safeOpenObject(OdDb::kForWrite));
    const OdDbObjectId normal = pDict->getAt(u"Normal");
    ASSERT_FALSE(normal.isNull());
    EXPECT_EQ(pDict->defaultId(), normal);
    const OdDbObjectId style = pDict->setAt(u"Thin", OdDbPlaceHolder::createObject());
    // Ends the write access before plotStyleIdByIndex opens the same dictionary for read.
    pDict.release();

    EXPECT_EQ(plotStyleIdByIndex(pDb, 0), normal);
    EXPECT_EQ(plotStyleIdByIndex(pDb, 1), style);
    for (OdInt32 index : {-1, 2, 0x7FFFFFFF})
        EXPECT_EQ(plotStyleIdByIndex(pDb, index), normal);
    EXPECT_EQ(pDb->getPlotStyleNameDictionaryId(true), dictionaryId);
}

TEST_F(IndexLookups, APlotStyleDictionaryWithoutADefaultIsRefused)
{
    OdDbDictionaryPtr pNamed(pDb->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite));
    // A plain dictionary takes the place of the defaulted one, so the conversion in
    // plotStyleIdByIndex throws.
    pNamed->setAt(u"ACAD_PLOTSTYLENAME", OdDbDictionary::createObject());
    pNamed.release();
    EXPECT_EQ(odErrorCodeOf([&] { plotStyleIdByIndex(pDb, 0); }), eNotThatKindOfClass);
}

}  // namespace
