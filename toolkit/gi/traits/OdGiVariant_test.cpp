/*
 * Tests a variant that is undefined or holds a boolean, integer, double, colour, string or table
 * of named variants. Most tests build one with createObject, set or setElem, then check its type
 * tag, its readers, its equality and the error codes. A table of readers and a factory giving one
 * variant per type drive the tests that pair types with operations. The fixture tests need the
 * variant's class registered, while a plain test near the end runs without that. The last tests
 * make chosen allocations fail and check that the old value survives.
 */
#include "gi/traits/OdGiVariant.h"

#include "gi/testing/VisualStyleClassesFixture.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <new>

namespace {

class GiVariant : public VisualStyleClassesFixture {};

// The top byte of the resulting word depends on the index: later checks expect 0xC3000005 for
// index 5 but 0xC0000000 for index 256.
OdCmEntityColor giVariantIndexColor(OdInt16 index)
{
    OdCmEntityColor color;
    color.setColorIndex(index);
    return color;
}

// Every reading and table operation, with the type that allows it.
struct GiVariantReader {
    const char* name;
    OdGiVariant::VariantType allowedType;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*read)(const OdGiVariant&);
};
// Results are cast to void since only the error code counts. Three entries share kTable, so a
// table passes three readers while each other type passes one.
const GiVariantReader kGiVariantReaders[] = {
    {"asBoolean", OdGiVariant::kBoolean, [](const OdGiVariant& v) { (void)v.asBoolean(); }},
    {"asInt", OdGiVariant::kInt, [](const OdGiVariant& v) { (void)v.asInt(); }},
    {"asDouble", OdGiVariant::kDouble, [](const OdGiVariant& v) { (void)v.asDouble(); }},
    {"asColor", OdGiVariant::kColor, [](const OdGiVariant& v) { (void)v.asColor(); }},
    {"asString", OdGiVariant::kString, [](const OdGiVariant& v) { (void)v.asString(); }},
    {"getElemCount", OdGiVariant::kTable, [](const OdGiVariant& v) { (void)v.getElemCount(); }},
    {"getElem by index", OdGiVariant::kTable,
     [](const OdGiVariant& v) {
         // Receives the element's name, which this overload writes through its second argument.
         OdString name;
         (void)v.getElem(0, name);
     }},
    {"getElem by name", OdGiVariant::kTable, [](const OdGiVariant& v) { (void)v.getElem(OdString(u"a")); }},
};

// One variant of each type.
OdGiVariantPtr giVariantOfType(OdGiVariant::VariantType type)
{
    OdGiVariantPtr p = OdGiVariant::createObject();
    // The argument's C++ type picks the set overload and with it the tag, hence the explicit
    // OdInt32 and OdString.
    switch (type) {
    case OdGiVariant::kBoolean: p->set(true); break;
    case OdGiVariant::kInt: p->set(OdInt32(7)); break;
    case OdGiVariant::kDouble: p->set(2.5); break;
    case OdGiVariant::kColor: p->set(giVariantIndexColor(3)); break;
    case OdGiVariant::kString: p->set(OdString(u"text")); break;
    // setElem turns the undefined variant into a table. Its one element makes both index 0 and the
    // name "a" valid for the readers above.
    case OdGiVariant::kTable: p->setElem(OdString(u"a"), *OdGiVariant::createObject(OdInt32(1))); break;
    // A type not listed, such as kUndefined, gives the variant back as created.
    default: break;
    }
    return p;
}

// An undefined variant has no default to read: even getElemCount throws instead of answering 0.
// Two undefined variants still compare equal.
TEST_F(GiVariant, ANewVariantIsUndefinedAndRefusesEveryRead)
{
    OdGiVariantPtr pNew = OdGiVariant::createObject();
    EXPECT_EQ(pNew->type(), OdGiVariant::kUndefined);
    for (const GiVariantReader& reader : kGiVariantReaders) {
        SCOPED_TRACE(reader.name);
        EXPECT_EQ(odErrorCodeOf([&] { reader.read(*pNew); }), eInvalidVariantType);
    }
    EXPECT_TRUE(*pNew == *OdGiVariant::createObject());
}

// Tries six types against eight readers, 48 pairs, and expects no conversion in any of them: an
// integer, for example, cannot be read as a double.
TEST_F(GiVariant, EachReaderAcceptsOnlyItsOwnType)
{
    const OdGiVariant::VariantType types[] = {OdGiVariant::kBoolean, OdGiVariant::kInt, OdGiVariant::kDouble,
                                              OdGiVariant::kColor, OdGiVariant::kString, OdGiVariant::kTable};
    for (OdGiVariant::VariantType type : types) {
        OdGiVariantPtr p = giVariantOfType(type);
        // An independent copy, so that a reader which altered the value would show in the
        // comparison after the loop.
        const OdGiVariantPtr pBefore = OdGiVariant::createObject(*p);
        for (const GiVariantReader& reader : kGiVariantReaders) {
            SCOPED_TRACE(testing::Message() << "type " << int(type) << ", " << reader.name);
            EXPECT_EQ(odErrorCodeOf([&] { reader.read(*p); }),
                      reader.allowedType == type ? eOk : eInvalidVariantType);
        }
        // Checked after all eight readers have run, so refused reads are covered as well as the
        // accepted one.
        EXPECT_EQ(p->type(), type);
        EXPECT_TRUE(*p == *pBefore);
    }
}

TEST_F(GiVariant, ASetValueIsReadBackWithItsType)
{
    OdGiVariantPtr p = OdGiVariant::createObject(true);
    EXPECT_EQ(p->type(), OdGiVariant::kBoolean);
    EXPECT_TRUE(p->asBoolean());
    // A refused read must leave both the tag and the value alone, which is why the type is checked
    // again afterwards.
    EXPECT_EQ(odErrorCodeOf([&] { (void)p->asInt(); }), eInvalidVariantType);
    EXPECT_EQ(p->type(), OdGiVariant::kBoolean);

    // The same object now takes values of other types; each set replaces the tag together with the
    // value.
    p->set(OdInt32(-5));
    EXPECT_EQ(p->asInt(), -5);
    p->set(-0.25);
    EXPECT_EQ(p->asDouble(), -0.25);
    p->set(OdString(u"Name"));
    EXPECT_EQ(p->asString(), OdString(u"Name"));
    p->set(giVariantIndexColor(256));
    EXPECT_EQ(p->type(), OdGiVariant::kColor);
    // Index 256 does not follow the pattern of the small indexes: the top byte is 0xC0, not 0xC3,
    // and the low part is zero.
    EXPECT_EQ(p->asColor().color(), 0xC0000000u);
}

TEST_F(GiVariant, ANewColourIsTrueColourBlack)
{
    OdRxObjectPtr pColor = OdGiVariantColorContainer::desc()->create();
    ASSERT_FALSE(pColor.isNull());
    // The cast is unchecked and relies on this descriptor creating its own class. The word has top
    // byte 0xC2 with red, green and blue all zero.
    EXPECT_EQ(static_cast<OdGiVariantColorContainer*>(pColor.get())->m_color.color(), 0xC2000000u);
    EXPECT_EQ(pColor->rxClass(), OdGiVariantColorContainer::desc());
    // The colour container refuses copyFrom even when the source is the object itself, so the
    // error does not depend on a class mismatch.
    EXPECT_EQ(odErrorCodeOf([&] { pColor->copyFrom(pColor.get()); }), eNotApplicable);
}

TEST_F(GiVariant, WritingThroughAsColorChangesOnlyThatVariant)
{
    OdGiVariantPtr pSource = OdGiVariant::createObject(giVariantIndexColor(5));
    OdGiVariantPtr pCopy = OdGiVariant::createObject(*pSource);
    // asColor gives a writable reference, so the colour changes without a call to set. setRGB also
    // replaces the method: 0xC3000005 becomes 0xC2010203, with top byte 0xC2 and then 1, 2 and 3.
    pCopy->asColor().setRGB(1, 2, 3);
    EXPECT_EQ(pCopy->asColor().color(), 0xC2010203u);
    // Had the copy shared its colour object with the source, this would show the new RGB value.
    EXPECT_EQ(pSource->asColor().color(), 0xC3000005u);
    EXPECT_FALSE(*pSource == *pCopy);
}

TEST_F(GiVariant, SetElemTurnsAnyValueIntoATableAndReplacesByName)
{
    OdGiVariantPtr p = OdGiVariant::createObject(OdInt32(9));
    // The integer 9 is dropped, not kept as an element: the table starts with "width" alone.
    p->setElem(OdString(u"width"), *OdGiVariant::createObject(OdInt32(1)));
    EXPECT_EQ(p->type(), OdGiVariant::kTable);
    ASSERT_EQ(p->getElemCount(), 1);
    // A borrowed pointer into the table, kept to see whether replacing the element also replaces
    // its object.
    OdGiVariant* pFirst = p->getElem(OdString(u"width"));
    ASSERT_NE(pFirst, nullptr);

    p->setElem(OdString(u"width"), *OdGiVariant::createObject(2.5));
    ASSERT_EQ(p->getElemCount(), 1);
    // The element keeps its value object and takes the new value.
    EXPECT_EQ(p->getElem(OdString(u"width")), pFirst);
    EXPECT_TRUE(*pFirst == *OdGiVariant::createObject(2.5));

    // Names are case-sensitive, so "Width" is added beside "width" instead of replacing it.
    p->setElem(OdString(u"Width"), *OdGiVariant::createObject(true));
    EXPECT_EQ(p->getElemCount(), 2);
    // Starts with other text so that the check below proves getElem wrote the name. New elements
    // go to the end, which puts "Width" at index 1.
    OdString name(u"unchanged");
    EXPECT_EQ(p->getElem(1, name), p->getElem(OdString(u"Width")));
    EXPECT_EQ(name, OdString(u"Width"));
    // An unknown name gives null, not an error, so callers must test the pointer before use.
    EXPECT_EQ(p->getElem(OdString(u"WIDTH")), nullptr);
}

// On a one-element table, index 1 is the first past the end and gives null, while -1 throws
// eInvalidIndex. Neither writes to the caller's name.
TEST_F(GiVariant, GetElemPastTheEndGivesNullAndLeavesTheName)
{
    OdGiVariantPtr p = giVariantOfType(OdGiVariant::kTable);
    OdString name(u"kept");
    EXPECT_EQ(p->getElem(1, name), nullptr);
    EXPECT_EQ(name, OdString(u"kept"));
    EXPECT_EQ(odErrorCodeOf([&] { (void)p->getElem(-1, name); }), eInvalidIndex);
    EXPECT_EQ(name, OdString(u"kept"));
}

TEST_F(GiVariant, TablesCompareByNamesAndValuesInAnyOrder)
{
    OdGiVariantPtr pOne = OdGiVariant::createObject();
    pOne->setElem(OdString(u"a"), *OdGiVariant::createObject(OdInt32(1)));
    pOne->setElem(OdString(u"b"), *OdGiVariant::createObject(OdString(u"x")));
    OdGiVariantPtr pOther = OdGiVariant::createObject();
    pOther->setElem(OdString(u"b"), *OdGiVariant::createObject(OdString(u"x")));
    pOther->setElem(OdString(u"a"), *OdGiVariant::createObject(OdInt32(1)));
    EXPECT_TRUE(*pOne == *pOther);
    // Equality is checked both ways round, since a comparison that walks just one of the tables
    // could give different answers.
    EXPECT_TRUE(*pOther == *pOne);

    pOther->setElem(OdString(u"c"), *OdGiVariant::createObject(false));
    // Every element of pOne is also in pOther, so walking pOne alone finds no difference; the
    // sizes, 2 against 3, must count too.
    EXPECT_FALSE(*pOne == *pOther);
    EXPECT_FALSE(*pOther == *pOne);

    // Same size and same values as pOne; only the case of "B" differs.
    OdGiVariantPtr pRenamed = OdGiVariant::createObject();
    pRenamed->setElem(OdString(u"a"), *OdGiVariant::createObject(OdInt32(1)));
    pRenamed->setElem(OdString(u"B"), *OdGiVariant::createObject(OdString(u"x")));
    EXPECT_FALSE(*pOne == *pRenamed);
}

TEST_F(GiVariant, NestedTablesAreCopiedDeeply)
{
    OdGiVariantPtr pInner = OdGiVariant::createObject();
    pInner->setElem(OdString(u"colour"), *OdGiVariant::createObject(giVariantIndexColor(1)));
    OdGiVariantPtr pOuter = OdGiVariant::createObject();
    pOuter->setElem(OdString(u"inner"), *pInner);
    pOuter->setElem(OdString(u"n"), *OdGiVariant::createObject(OdInt32(4)));

    OdGiVariantPtr pCopy = OdGiVariant::createObject(*pOuter);
    EXPECT_TRUE(*pCopy == *pOuter);
    OdString name;
    // Index order is the order of insertion: "inner" is 0 and "n" is 1.
    EXPECT_EQ(pCopy->getElem(1, name)->asInt(), 4);
    EXPECT_EQ(name, OdString(u"n"));
    // Writes through two levels of borrowed pointers. If the copy shared its inner table or that
    // table's colour with the original, the write would reach pOuter and the next two checks would
    // fail.
    pCopy->getElem(OdString(u"inner"))->getElem(OdString(u"colour"))->asColor().setRGB(9, 9, 9);
    EXPECT_FALSE(*pCopy == *pOuter);
    EXPECT_EQ(pOuter->getElem(OdString(u"inner"))->getElem(OdString(u"colour"))->asColor().color(), 0xC3000001u);
}

TEST_F(GiVariant, CopyingAnUndefinedValueMakesTheDestinationUndefined)
{
    // The destination starts with a colour, so the copy has to drop a held object and not just
    // leave an empty value alone.
    OdGiVariantPtr pCopy = giVariantOfType(OdGiVariant::kColor);
    OdStaticRxObject<OdGiVariant> undefined;
    *pCopy = undefined;
    EXPECT_EQ(pCopy->type(), OdGiVariant::kUndefined);
    EXPECT_EQ(odErrorCodeOf([&] { (void)pCopy->asColor(); }), eInvalidVariantType);
    EXPECT_TRUE(*pCopy == undefined);
}

TEST_F(GiVariant, ATableAssignedToItselfOrToOneOfItsOwnElementsStaysValid)
{
    OdGiVariantPtr pTable = OdGiVariant::createObject();
    pTable->setElem(OdString(u"a"), *OdGiVariant::createObject(OdInt32(1)));
    pTable->setElem(OdString(u"b"), *OdGiVariant::createObject(2.0));
    // A separate copy to compare with, which the assignments below cannot disturb.
    const OdGiVariantPtr pBefore = OdGiVariant::createObject(*pTable);

    *pTable = *pTable;
    EXPECT_TRUE(*pTable == *pBefore);

    // The source lives in the table that the copy replaces: it must not be
    // read after that table is released.
    OdGiVariantPtr pNested = OdGiVariant::createObject();
    pNested->setElem(OdString(u"inner"), *pBefore);
    // Points into pNested, so it must not be used once the assignment has replaced that table.
    OdGiVariant* pInner = pNested->getElem(OdString(u"inner"));
    *pNested = *pInner;
    EXPECT_TRUE(*pNested == *pBefore);

    // And a table copied into one of its own elements holds the table as it was.
    OdGiVariantPtr pSelfNested = OdGiVariant::createObject(*pBefore);
    // This pointer stays usable, because the assignment changes the element's value and not the
    // table holding it. The element ends as {a: 1, b: 2.0} and the outer table as {a: {a: 1, b:
    // 2.0}, b: 2.0}.
    OdGiVariant* pElement = pSelfNested->getElem(OdString(u"a"));
    *pElement = *pSelfNested;
    EXPECT_TRUE(*pElement == *pBefore);
}

TEST_F(GiVariant, DoublesCompareWithoutTolerance)
{
    // The two zeros differ in their sign bit, so comparing doubles byte by byte would fail here.
    EXPECT_TRUE(*OdGiVariant::createObject(0.0) == *OdGiVariant::createObject(-0.0));
    // 1e-15 is a few times the spacing of doubles just above 1.0, so the sum really is another
    // value.
    EXPECT_FALSE(*OdGiVariant::createObject(1.0) == *OdGiVariant::createObject(1.0 + 1e-15));
    OdGiVariantPtr pNan = OdGiVariant::createObject(std::numeric_limits<double>::quiet_NaN());
    OdGiVariantPtr pCopy = OdGiVariant::createObject(*pNan);
    // isnan has to confirm the copy, since a NaN is unequal to everything. The last check also
    // rules out a shortcut that calls a variant equal to itself by address.
    EXPECT_TRUE(std::isnan(pCopy->asDouble()));
    EXPECT_FALSE(*pNan == *pCopy);
    EXPECT_FALSE(*pNan == *pNan);
}

TEST_F(GiVariant, ValuesOfDifferentTypesDiffer)
{
    // Tags must match before values count: integer 1, true and 1.0 are three different variants.
    EXPECT_FALSE(*OdGiVariant::createObject(OdInt32(1)) == *OdGiVariant::createObject(true));
    EXPECT_FALSE(*OdGiVariant::createObject(OdInt32(1)) == *OdGiVariant::createObject(1.0));
    EXPECT_FALSE(*OdGiVariant::createObject(OdString(u"a")) == *OdGiVariant::createObject(OdString(u"A")));
    // The method byte counts: by layer and index 256 are different words.
    OdGiVariantPtr pRaw = OdGiVariant::createObject(giVariantIndexColor(7));
    EXPECT_FALSE(*pRaw == *OdGiVariant::createObject(giVariantIndexColor(8)));
}

TEST_F(GiVariant, CopyFromChecksItsSource)
{
    OdGiVariantPtr p = OdGiVariant::createObject(OdInt32(4));
    // A null source and one of another class give different codes. Both are refused before
    // anything is written, so p still reads 4.
    EXPECT_EQ(odErrorCodeOf([&] { p->copyFrom(nullptr); }), eNullPtr);
    OdRxObjectPtr pColor = OdGiVariantColorContainer::desc()->create();
    EXPECT_EQ(odErrorCodeOf([&] { p->copyFrom(pColor.get()); }), eNotLoadedInSharedRead);
    EXPECT_EQ(p->asInt(), 4);

    OdGiVariantPtr pSource = giVariantOfType(OdGiVariant::kTable);
    // The source arrives as a base pointer, and the integer becomes a table: copyFrom carries the
    // type over as well as the value.
    p->copyFrom(pSource.get());
    EXPECT_TRUE(*p == *pSource);
}

TEST_F(GiVariant, TheEmbeddedFormCountsNothing)
{
    OdStaticRxObject<OdGiVariant> embedded;
    embedded.set(OdInt32(3));
    {
        // The smart pointer's release at the closing brace must not destroy an object that lives
        // on the stack; the reads after the block depend on that.
        OdGiVariantPtr pHeld(&embedded);
        EXPECT_EQ(pHeld->refCount(), 1);
    }
    EXPECT_EQ(embedded.asInt(), 3);
    EXPECT_EQ(embedded.rxClass(), OdGiVariant::desc());
    EXPECT_EQ(OdGiVariant::cast(&embedded).get(), &embedded);
}

// Uses TEST, not the fixture, so the class is unregistered and desc() is null. When all tests
// share one process, this holds only if the fixture undoes its registration after each test.
TEST(GiVariantUnregistered, CreateObjectNeedsTheClass)
{
    EXPECT_EQ(OdGiVariant::desc(), nullptr);
    EXPECT_EQ(odErrorCodeOf([] { (void)OdGiVariant::createObject(); }), eNotInitializedYet);
    EXPECT_EQ(odErrorCodeOf([] { (void)OdGiVariant::createObject(OdInt32(1)); }), eNotInitializedYet);
    // Values themselves need no registration.
    OdStaticRxObject<OdGiVariant> value;
    // A colour is the telling case here, because set must allocate a container for it even though
    // no class is registered.
    value.set(giVariantIndexColor(2));
    EXPECT_EQ(value.asColor().color(), 0xC3000002u);
}

TEST_F(GiVariant, AColourThatCannotBeAllocatedLeavesTheValue)
{
    OdGiVariantPtr p = OdGiVariant::createObject(OdInt32(6));
    {
        // Zero makes the first allocation request fail. The inner braces end the injector before
        // the variant is read again.
        AllocFailureInjector failFirst(0);
        EXPECT_THROW(p->set(giVariantIndexColor(1)), std::bad_alloc);
        // Confirms that the injected failure really happened.
        EXPECT_TRUE(failFirst.failed());
    }
    // The colour must be allocated before the integer is given up; the other order would leave
    // neither.
    EXPECT_EQ(p->type(), OdGiVariant::kInt);
    EXPECT_EQ(p->asInt(), 6);
}

// Repeats setElem with request 0, 1, 2 and so on failing, until a run meets no failure. If setElem
// makes N requests, runs 0 to N-1 must leave the variant unchanged and run N must succeed.
TEST_F(GiVariant, EveryFailedAllocationInSetElemLeavesTheVariant)
{
    const OdGiVariantPtr pValue = OdGiVariant::createObject(OdString(u"v"));
    // A table with a few elements, so that appending must grow the array.
    OdGiVariantPtr pStart = OdGiVariant::createObject();
    const OdChar* const names[] = {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h"};
    for (const OdChar* name : names)
        pStart->setElem(OdString(name), *pValue);
    // From an integer, setElem must build a new table; from a table, it must append to an existing
    // one.
    const OdGiVariant::VariantType kinds[] = {OdGiVariant::kInt, OdGiVariant::kTable};
    bool sawGrowthFailure = false;
    for (OdGiVariant::VariantType kind : kinds) {
        for (long failing = 0;; ++failing) {
            SCOPED_TRACE(testing::Message() << "type " << int(kind) << ", request " << failing);
            // Both variants are built afresh for each run and before the injector exists, so their
            // own allocations are not counted.
            OdGiVariantPtr p = kind == OdGiVariant::kInt ? OdGiVariant::createObject(OdInt32(6))
                                                          : OdGiVariant::createObject(*pStart);
            const OdGiVariantPtr pBefore = OdGiVariant::createObject(*p);
            OdResult code = eOk;
            bool badAlloc = false;
            bool failed = false;
            {
                AllocFailureInjector injector(failing);
                try {
                    // "new" is not among the names a to h, so this appends and does not replace.
                    p->setElem(OdString(u"new"), *pValue);
                } catch (const OdError& e) {
                    code = e.code();
                } catch (const std::bad_alloc&) {
                    badAlloc = true;
                }
                // Read while the injector still exists. The outcome goes into locals because the
                // checks below may allocate themselves.
                failed = injector.failed();
            }
            if (!failed) {
                EXPECT_EQ(code, eOk);
                EXPECT_NE(p->getElem(OdString(u"new")), nullptr);
                break;
            }
            // A failed request may surface either as std::bad_alloc or as an OdError with
            // eOutOfMemory.
            EXPECT_TRUE(badAlloc || code == eOutOfMemory);
            sawGrowthFailure = sawGrowthFailure || code == eOutOfMemory;
            EXPECT_TRUE(*p == *pBefore);
        }
    }
    // Without this the test could pass although no run had ever produced eOutOfMemory, the code
    // taken here as the sign of a failed array growth.
    EXPECT_TRUE(sawGrowthFailure);
}

}  // namespace
