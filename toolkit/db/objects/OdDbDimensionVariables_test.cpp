/*
 * Tests how dimension variables are resolved from overrides, styles and defaults, and how style
 * data returns colours. The fixture puts a dimension into a database, writes override lists into
 * its extended data and adds a style with known values. The tests then compare what the typed
 * lookups return, with 0.2 standing for the override of 147, 0.3 for the style and 0.09 or 0.625
 * for the default.
 */
#include "db/objects/OdDbDimension.h"

#include "db/core/testing/ResBufChain.h"
#include "db/objects/OdDbDimStyleTableRecord.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

// The constructor of OdDbDimension is protected, so the tests need a derived class to create one.
class TestDimension : public OdDbDimension {};

class DimensionVariables : public EntityTest {
protected:
    DimensionVariables()
    {
        // The name is registered before any test stores extended data under it.
        pDb->newRegApp(u"ACAD");
        pDb->addNewObject(pDim);
    }
    static OdResBufPtr text(int code, const OdString& value) { return OdResBuf::newRb(code, value); }
    static OdResBufPtr int16(OdInt16 value)
    {
        OdResBufPtr p = OdResBuf::newRb(1070);
        p->setInt16(value);
        return p;
    }
    static OdResBufPtr real(double value)
    {
        OdResBufPtr p = OdResBuf::newRb(1040);
        p->setDouble(value);
        return p;
    }
    // Stores the items, in order, behind a 1001 item naming the application. The items are linked
    // to one another in place, so a call needs freshly made ones. Later calls within a test
    // replace the earlier list.
    void overrides(std::initializer_list<OdResBufPtr> items)
    {
        OdResBufPtr pHead = text(1001, u"ACAD");
        OdResBufPtr pTail = pHead;
        for (const OdResBufPtr& p : items) {
            pTail->setNext(p.get());
            pTail = p;
        }
        pDim->putXData(pHead);
    }
    // Adds a style with one variable of each stored form: a real (147), a flag (71), a text (3)
    // and an object id (341).
    OdDbObjectId addStyle(const OdChar* name)
    {
        OdDbDimStyleTablePtr pTable(pDb->getDimStyleTableId().safeOpenObject(OdDb::kForWrite));
        OdDbDimStyleTableRecordPtr pStyle = OdDbDimStyleTableRecord::createObject();
        pStyle->setName(name);
        pStyle->dimStyleDataForWrite().setDouble(147, 0.3);
        pStyle->dimStyleDataForWrite().setFlag(71, true);
        pStyle->dimStyleDataForWrite().setString(3, u"<>mm");
        pStyle->dimStyleDataForWrite().setObjectId(341, pDb->getLayerZeroId());
        return pTable->add(pStyle);
    }

    OdDbDimensionPtr pDim{OdRxObjectImpl<TestDimension>::createObject()};
};

TEST_F(DimensionVariables, AnOverrideIsFoundWithoutOpeningTheStyle)
{
    overrides({text(1002, u"{"), int16(147), real(0.2), text(1002, u"}")});
    const OdDbObjectId styleId = addStyle(u"Standard");
    // The style is marked as not open and holds 0.3, so 0.2 can only have come from the override.
    styleId.safeOpenObject()->impl()->setOpenMode(OdDb::kNotOpen);
    EXPECT_EQ(OdDbDimension::dimgap(styleId, pDim), 0.2);
}

TEST_F(DimensionVariables, LaterPairsAreFoundAndAPairCutShortEndsTheWalk)
{
    // The item before the opening brace is skipped, and 147 is reached after the pair of 40.
    overrides({text(1000, u"before"), text(1002, u"{"), int16(40), real(2.0), int16(147), real(0.2), text(1002, u"}")});
    EXPECT_EQ(OdDbDimension::dimgap(OdDbObjectId(), pDim), 0.2);
    EXPECT_EQ(OdDbDimension::dimscale(OdDbObjectId(), pDim), 2.0);

    // The code 147 is the last item and has no value after it, so the walk ends and the default is
    // used.
    overrides({text(1002, u"{"), int16(40), real(2.0), int16(147)});
    EXPECT_EQ(OdDbDimension::dimgap(OdDbObjectId(), pDim), 0.09);
    // Here the pair is complete but its value is a text, which typedVariable turns into no value.
    overrides({text(1002, u"{"), int16(147), text(1000, u"x"), text(1002, u"}")});
    EXPECT_EQ(OdDbDimension::dimgap(OdDbObjectId(), pDim), 0.09);
    // A missing closing brace does no harm to the pairs before it: 40 is found, and 147 simply
    // runs off the end.
    overrides({text(1002, u"{"), int16(40), real(3.0)});  // no "}"
    EXPECT_EQ(OdDbDimension::dimscale(OdDbObjectId(), pDim), 3.0);
    EXPECT_EQ(OdDbDimension::dimgap(OdDbObjectId(), pDim), 0.09);
    // The walk stops at the leading real, so the valid pair after it is not reached.
    overrides({text(1002, u"{"), real(1.0), int16(147), real(0.2)});  // not a code first
    EXPECT_EQ(OdDbDimension::dimgap(OdDbObjectId(), pDim), 0.09);
}

TEST_F(DimensionVariables, AWrongTypeGivesTheMetricDefaultInAMetricDatabase)
{
    pDb->setMeasurementSystem(1);
    // The override is found but is no double, so the units decide: 0.625 here against 0.09 for the
    // same list in an imperial database.
    overrides({text(1002, u"{"), int16(147), text(1000, u"x"), text(1002, u"}")});
    EXPECT_EQ(OdDbDimension::dimgap(OdDbObjectId(), pDim), 0.625);
}

TEST_F(DimensionVariables, TheLastOfManyPairsIsFound)
{
    // Builds 10000 pairs of which only the last has the code 147; the others carry 41 and 1.0, so
    // a wrong match would show as 1.0.
    OdResBufPtr pHead = text(1001, u"ACAD");
    OdResBufPtr pTail = text(1002, u"{");
    pHead->setNext(pTail.get());
    for (int i = 0; i < 10000; ++i) {
        OdResBufPtr pCode = int16(OdInt16(i == 9999 ? 147 : 41));
        OdResBufPtr pValue = real(i == 9999 ? 0.7 : 1.0);
        pTail->setNext(pCode.get());
        pCode->setNext(pValue.get());
        pTail = pValue;
    }
    // Kept as a chain rather than in the object: extended data has a size limit.
    class ChainDimension : public OdDbDimension {
    public:
        // Replaces the form of xDataOf that overrideOf calls first; as it does not throw, the
        // second form is not used.
        OdResBufPtr xDataOf(const OdString&) const override { return m_pChain; }
        OdResBufPtr m_pChain;
    };
    OdSmartPtr<ChainDimension> pChained = OdRxObjectImpl<ChainDimension>::createObject();
    pChained->m_pChain = pHead;
    EXPECT_EQ(OdDbDimension::dimgap(OdDbObjectId(), pChained), 0.7);
}

TEST_F(DimensionVariables, StyleValuesComeInTheirOverrideForm)
{
    const OdDbObjectId styleId = addStyle(u"Standard");
    const OdResBufPtr pText = OdDbDimension::dimensionVariable(styleId, 3, pDim);
    ASSERT_TRUE(pText);
    // A style value comes as the item an override would hold: 1000 for a text, 1070 for a flag and
    // 1005 for an object's handle.
    EXPECT_EQ(pText->restype(), 1000);
    EXPECT_EQ(pText->getString(), OdString(u"<>mm"));
    const OdResBufPtr pFlag = OdDbDimension::dimensionVariable(styleId, 71, pDim);
    ASSERT_TRUE(pFlag);
    EXPECT_EQ(pFlag->restype(), 1070);
    EXPECT_EQ(pFlag->getInt16(), 1);
    // The variable 72 was not set by addStyle, yet it has a value, 0, whereas the code 5 further
    // down gives null.
    EXPECT_EQ(OdDbDimension::dimensionVariable(styleId, 72, pDim)->getInt16(), 0);
    const OdResBufPtr pHandle = OdDbDimension::dimensionVariable(styleId, 341, pDim);
    ASSERT_TRUE(pHandle);
    EXPECT_EQ(pHandle->restype(), 1005);
    EXPECT_EQ(pHandle->getHandle(), pDb->getLayerZeroId().getHandle());
    EXPECT_FALSE(OdDbDimension::dimensionVariable(styleId, 5, pDim));
    EXPECT_EQ(OdDbDimension::dimgap(styleId, pDim), 0.3);
}

TEST_F(DimensionVariables, AStyleThatDoesNotOpenFallsBackToTheCurrentStyle)
{
    const OdDbObjectId styleId = addStyle(u"Standard");
    // The layer's id opens, but not as a dimension style, so it is treated like the null id and
    // the current style answers.
    EXPECT_EQ(OdDbDimension::dimgap(pDb->getLayerZeroId(), pDim), 0.3);
    EXPECT_EQ(OdDbDimension::dimgap(OdDbObjectId(), pDim), 0.3);
    pDb->setCurrentDimStyleId(pDb->getLayerZeroId());
    // The fallback has no further fallback: a current style of another class is an error, not a
    // reason for the default.
    EXPECT_EQ(odErrorCodeOf([&] { OdDbDimension::dimgap(OdDbObjectId(), pDim); }), eNotThatKindOfClass);
    pDb->setCurrentDimStyleId(styleId);
    EXPECT_EQ(OdDbDimension::dimgap(OdDbObjectId(), pDim), 0.3);
}

TEST_F(DimensionVariables, WithoutAnyValueTheDefaultDependsOnTheUnitsAndTheHostHears)
{
    struct Case { const char* name; OdInt16 measurement; OdInt16 want; };
    const Case kCases[] = {{"imperial", 0, 0}, {"metric", 1, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        pDb->setMeasurementSystem(c.measurement);
        // The count is taken before the lookup so that the difference shows exactly one warning
        // for one missing value.
        const int warnings = host.m_nWarnings;
        EXPECT_EQ(OdDbDimension::dimtad(OdDbObjectId(), pDim), c.want);
        EXPECT_EQ(host.m_nWarnings - warnings, 1);
        EXPECT_EQ(host.m_lastWarningCode, OdResult(312));
        EXPECT_EQ(host.m_lastWarningId, pDim->objectId());
    }
    const int warnings = host.m_nWarnings;
    // With neither a style nor a dimension there is no database, hence the imperial 0 and no
    // warning.
    EXPECT_EQ(OdDbDimension::dimtad(OdDbObjectId(), nullptr), 0);
    // This dimension was not added to a database, so the result is the same as for null.
    OdDbDimensionPtr pLoose{OdRxObjectImpl<TestDimension>::createObject()};
    EXPECT_EQ(OdDbDimension::dimtad(OdDbObjectId(), pLoose), 0);
    EXPECT_EQ(host.m_nWarnings, warnings);
}

}  // namespace

// A true colour must come back with its components and its colour method, and a colour that was
// not set must read as by block.
TEST(DimensionStyleData, ColoursComeBackWholeAndUnsetOnesByBlock)
{
    OdDbDimStyleData data;
    OdCmColor trueColor;
    trueColor.setRGB(12, 34, 56);
    data.setColor(176, trueColor);
    EXPECT_EQ(data.getColor(176).color(), trueColor.color());
    EXPECT_TRUE(data.getColor(176).isByColor());
    for (const int unset : {70, 177, 178})
        EXPECT_TRUE(data.getColor(unset).isByBlock()) << unset;
    EXPECT_EQ(odErrorCodeOf([&] { data.getColor(3); }), 5);  // a text variable
}
