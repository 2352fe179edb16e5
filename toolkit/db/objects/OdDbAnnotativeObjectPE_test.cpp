/*
 * Tests how objects become annotative, from the raw record in extended data up to the scale a
 * viewport reports. The first tests put hand-built item chains on an entity, run a reader or
 * writer and compare the outcome as "code:value" texts. The middle ones switch objects on and off
 * through the extension a query finds for them and inspect the per-scale data, partly with a test
 * extension that counts what it makes. The last ones check which scale is chosen when the usual
 * source names none. The fixtures share the database pDb, in which each test builds its own
 * objects.
 */
#include "db/objects/OdDbAnnotativeObjectPE.h"

#include "db/core/OdResBuf.h"
#include "db/core/testing/ResBufChain.h"
#include "db/objects/OdDbBlockReference.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbLeader.h"
#include "db/objects/OdDbMLeader.h"
#include "db/objects/OdDbMText.h"
#include "db/objects/OdDbMTextContextData.h"
#include "db/objects/OdDbBlockRefScaleData.h"
#include "db/objects/OdDbScale.h"
#include "db/objects/OdDbTextStyleTableRecord.h"
#include "db/objects/OdDbVariableEntry.h"
#include "db/objects/OdDbViewport.h"
#include "db/objects/OdDbXrecord.h"
#include "db/objects/testing/ContextDataTestObjects.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

OdResBufPtr annoText(int code, const OdChar* value)
{
    return OdResBuf::newRb(code, value);
}

OdResBufPtr annoInt16(OdInt16 value, int code = 1070)
{
    OdResBufPtr p = OdResBuf::newRb(code);
    p->setInt16(value);
    return p;
}

// The items of a chain as "code:value" texts.
std::vector<std::string> annoItemsOf(const OdResBufPtr& pChain)
{
    // A 1070 item is read as a number and anything else as a string, so a chain given here should
    // hold just these two kinds. Characters are narrowed one by one, which is enough for the ASCII
    // texts used in the tests.
    std::vector<std::string> items;
    for (OdResBufPtr p = pChain; p; p = p->next()) {
        std::string value;
        if (p->restype() == 1070) {
            value = std::to_string(p->getInt16());
        } else {
            const OdString stored = p->getString();
            for (const OdChar* c = stored.c_str(); *c; ++c)
                value += char(*c);
        }
        items.push_back(std::to_string(p->restype()) + ":" + value);
    }
    return items;
}

// Positions 0 to 3 of a sound record. The first text a test adds through annoWithHead is therefore
// item 4, the annotative flag, and the second is item 5: the secondary flag or the closing brace.
const std::vector<std::string> kAnnoHead = {"1001:AcadAnnotative", "1000:AnnotativeData", "1002:{", "1070:1"};

std::vector<std::string> annoWithHead(std::initializer_list<const char*> rest)
{
    std::vector<std::string> items = kAnnoHead;
    items.insert(items.end(), rest.begin(), rest.end());
    return items;
}

class Annotative : public EntityTest {
protected:
    // Registers the application up front, for the tests that put a chain on an entity without
    // going through writeAnnotativeFlag.
    Annotative() { pDb->newRegApp(kAnnotativeApp); }

    OdDbAnnotativeObjectPEPtr peOf(const OdDbObject* pObject)
    {
        return OdDbAnnotativeObjectPE::query(pObject);
    }
    // A resident entity holding the given annotative data.
    OdDbEntityPtr entityWith(const OdResBufPtr& pChain)
    {
        // The entity joins the database before it is given its data. A null chain leaves it
        // without a record, the starting point for the tests that build one from nothing.
        const OdDbEntityPtr p = newTestEntity();
        pDb->addNewObject(p);
        if (pChain)
            p->putXData(pChain);
        return p;
    }
    std::vector<std::string> recordOf(const OdDbObject* pObject)
    {
        return annoItemsOf(pObject->xDataOf(kAnnotativeApp));
    }
    // Gives the scale object held by the database's own collection, so tests can compare it by
    // address with the context of a datum.
    OdDbAnnotationScalePtr scaleNamed(const OdChar* name)
    {
        return OdDbAnnotationScale::query(pDb->objectContextManager()
                                              ->contextCollection(kAnnotationScalesCollection)
                                              ->getContext(name)
                                              .get());
    }
};

TEST_F(Annotative, TheWritersBuildAMissingRecord)
{
    // The annotative writer leaves out the secondary flag, so position 5 holds the brace and
    // secondaryFlag answers false.
    const OdDbEntityPtr pEntity = entityWith(nullptr);
    writeAnnotativeFlag(pEntity, true);
    EXPECT_EQ(recordOf(pEntity), annoWithHead({"1070:1", "1002:}"}));
    EXPECT_TRUE(readAnnotativeFlag(pEntity));
    EXPECT_FALSE(peOf(pEntity)->secondaryFlag(pEntity));

    // The secondary writer needs an item 4 in front of its own and gives it 1, although the flag
    // being written is false. The second call finds the items in place and changes item 5 alone.
    const OdDbEntityPtr pOther = entityWith(nullptr);
    EXPECT_EQ(peOf(pOther)->setSecondaryFlag(pOther, false), eOk);
    EXPECT_EQ(recordOf(pOther), annoWithHead({"1070:1", "1070:0", "1002:}"}));
    EXPECT_EQ(peOf(pOther)->setSecondaryFlag(pOther, true), eOk);
    EXPECT_TRUE(peOf(pOther)->secondaryFlag(pOther));
    EXPECT_EQ(recordOf(pOther), annoWithHead({"1070:1", "1070:1", "1002:}"}));
}

TEST_F(Annotative, TheWalkRepairsStoredRecordsInPlace)
{
    struct RepairCase {
        const char* name;
        std::vector<OdResBufPtr> stored;  // after 1001 "AcadAnnotative"
        bool bSecondary;                  // setSecondaryFlag(true), else writeAnnotativeFlag(false)
        std::vector<std::string> want;
    };
    // In the case of the stray string, "kept" is not a 1070 item, so the version 1, the flag 0 and
    // the brace are inserted before it one after the other, and it ends up behind the record. In
    // the first case without a closing brace, the 1070 items 1, 1, 0 are read as version, flag and
    // secondary flag: the flag turns to 0, the last 0 stays and the brace is added.
    const RepairCase cases[] = {
        {"cut after the application name", {}, false, annoWithHead({"1070:0", "1002:}"})},
        {"cut after the application name, secondary", {}, true, annoWithHead({"1070:1", "1070:1", "1002:}"})},
        {"version 2 where 1 belongs",
         {annoText(1000, u"AnnotativeData"), annoText(1002, u"{"), annoInt16(2), annoInt16(1), annoText(1002, u"}")},
         false,
         annoWithHead({"1070:0", "1070:1", "1002:}"})},
        {"ends after the brace", {annoText(1000, u"AnnotativeData"), annoText(1002, u"{")}, false, annoWithHead({"1070:0", "1002:}"})},
        {"a string where the version belongs",
         {annoText(1000, u"AnnotativeData"), annoText(1002, u"{"), annoText(1000, u"kept")},
         false,
         annoWithHead({"1070:0", "1002:}", "1000:kept"})},
        {"no closing brace",
         {annoText(1000, u"AnnotativeData"), annoText(1002, u"{"), annoInt16(1), annoInt16(1), annoInt16(0)},
         false,
         annoWithHead({"1070:0", "1070:0", "1002:}"})},
        {"no closing brace, secondary",
         {annoText(1000, u"AnnotativeData"), annoText(1002, u"{"), annoInt16(1), annoInt16(1)},
         true,
         annoWithHead({"1070:1", "1070:1", "1002:}"})},
        {"items after the brace stay",
         {annoText(1000, u"AnnotativeData"), annoText(1002, u"{"), annoInt16(1), annoInt16(1), annoText(1002, u"}"), annoInt16(7),
          annoText(1002, u"}")},
         true,
         annoWithHead({"1070:1", "1070:1", "1002:}", "1070:7", "1002:}"})},
        {"a lower-case key is no key",
         {annoText(1000, u"annotativedata")},
         false,
         {"1001:AcadAnnotative", "1000:AnnotativeData", "1002:{", "1070:1", "1070:0", "1002:}", "1000:annotativedata"}},
    };
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.name);
        OdResBufPtr pChain = annoText(1001, kAnnotativeApp);
        OdResBufPtr pLast = pChain;
        // Each item goes behind the last one, while pChain keeps hold of the head that is stored
        // on the entity.
        for (const OdResBufPtr& p : c.stored) {
            pLast->setNext(p.get());
            pLast = p;
        }
        const OdDbEntityPtr pEntity = entityWith(pChain);
        // The secondary cases write true and the others false, so item 4 tells the writers apart:
        // a stored 1 stays in the former and turns to 0 in the latter.
        if (c.bSecondary)
            peOf(pEntity)->setSecondaryFlag(pEntity, true);
        else
            writeAnnotativeFlag(pEntity, false);
        EXPECT_EQ(recordOf(pEntity), c.want);
    }
}

TEST_F(Annotative, TheSecondaryFlagIsItemFive)
{
    // Six items put the closing brace at position 5, so the secondary flag is false while item 4
    // reads as set. The chain cut after its name runs out before either position is reached.
    const OdDbEntityPtr pSix = entityWith(
        resBufChain({annoText(1001, kAnnotativeApp), annoText(1000, u"AnnotativeData"), annoText(1002, u"{"), annoInt16(1), annoInt16(1),
                     annoText(1002, u"}")}));
    EXPECT_FALSE(peOf(pSix)->secondaryFlag(pSix));
    EXPECT_TRUE(peOf(pSix)->isAnnotative(pSix));
    const OdDbEntityPtr pCut = entityWith(resBufChain({annoText(1001, kAnnotativeApp)}));
    EXPECT_FALSE(peOf(pCut)->secondaryFlag(pCut));
    EXPECT_FALSE(peOf(pCut)->isAnnotative(pCut));
    // Item 5 must be a 1070 item of value 1.
    const OdDbEntityPtr pTwo = entityWith(resBufChain({annoText(1001, kAnnotativeApp), annoText(1000, u"AnnotativeData"),
                                                        annoText(1002, u"{"), annoInt16(1), annoInt16(1), annoInt16(2)}));
    EXPECT_FALSE(peOf(pTwo)->secondaryFlag(pTwo));
}

TEST_F(Annotative, ManyItemsAfterTheRecordAreLeftAlone)
{
    // A complete record with both flags 0, so the writer has nothing to insert and just item 5
    // should change.
    OdResBufPtr pChain = resBufChain({annoText(1001, kAnnotativeApp), annoText(1000, u"AnnotativeData"), annoText(1002, u"{"),
                                      annoInt16(1), annoInt16(0), annoInt16(0), annoText(1002, u"}")});
    OdResBufPtr pLast = pChain;
    while (pLast->next())
        pLast = pLast->next();
    // The values run from 0 to 9999, which fit a 16-bit item. Among them are 0 and 1, which a walk
    // that ran past the brace could take for flags or a version.
    for (int i = 0; i < 10000; ++i) {
        const OdResBufPtr p = annoInt16(OdInt16(i));
        pLast->setNext(p.get());
        pLast = p;
    }
    const OdDbEntityPtr pEntity = entityWith(pChain);
    const std::vector<std::string> before = recordOf(pEntity);
    peOf(pEntity)->setSecondaryFlag(pEntity, true);
    std::vector<std::string> after = recordOf(pEntity);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[5], "1070:1");
    // Puts the old text back at the one position that may differ, so the next comparison covers
    // the whole chain, including the 10000 items behind the record.
    after[5] = before[5];
    EXPECT_EQ(after, before);
}

TEST_F(Annotative, TheAnswersOfTheSharedInterface)
{
    const OdDbEntityPtr pEntity = entityWith(nullptr);
    // Starts as true, so that the call is seen to clear it.
    bool bAnswer = true;
    EXPECT_EQ(peOf(pEntity)->unsupportedQuery(pEntity, bAnswer), eNotImplementedYet);
    EXPECT_FALSE(bAnswer);
    // An entity without per-scale data cannot be made annotative.
    EXPECT_EQ(peOf(pEntity)->setAnnotative(pEntity, true), eNotImplementedYet);
    // Neither can a block reference.
    const OdDbBlockReferencePtr pReference = OdDbBlockReference::createObject();
    EXPECT_EQ(peOf(pReference)->setAnnotative(pReference, true), eNotApplicable);
    // The refusal comes before the marker is written, so no record is left on the reference.
    EXPECT_FALSE(pReference->xDataOf(kAnnotativeApp));
}

TEST_F(Annotative, AnAnnotativeObjectGetsItsDatumForTheCurrentScale)
{
    // Supplies the extension that makes data for the test entity, counts them and keeps the last
    // template. Without it setAnnotative would throw eNotThatKindOfClass.
    TestContextDataExtScope ext;
    const TestAnnoEntityPtr pText = newTestAnnoEntity();
    pDb->addNewObject(pText);
    const OdDbAnnotativeObjectPEPtr pPE = peOf(pText);
    ASSERT_EQ(pPE->setAnnotative(pText, true), eOk);
    EXPECT_TRUE(pPE->isAnnotative(pText));
    OdContextDataCollection* pCollection = pText->manager().getCollection(kAnnotationScalesCollection);
    ASSERT_TRUE(pCollection);
    ASSERT_EQ(pCollection->count(), 1u);
    // The database has no other current scale set, so the datum is for 1:1. Contexts are compared
    // by address: the datum must refer to the scale of the collection, not to an equal one.
    const OdDbAnnotationScalePtr pOneToOne = scaleNamed(u"1:1");
    EXPECT_EQ(pCollection->entries()[0].data->context().get(), pOneToOne.get());
    EXPECT_TRUE(pCollection->entries()[0].data->isDefault());
    EXPECT_EQ(currentScaleContextData(pText).get(), pCollection->entries()[0].data.get());

    // Data already there are kept.
    ASSERT_EQ(pPE->setAnnotative(pText, true), eOk);
    // Still 1 after two calls: the second found a count of 1 in the collection and returned before
    // asking the extension for anything.
    EXPECT_EQ(ext.m_ext.m_nCreated, 1);

    // Off: the data go, the collection stays.
    ASSERT_EQ(pPE->setAnnotative(pText, false), eOk);
    EXPECT_FALSE(pPE->isAnnotative(pText));
    EXPECT_EQ(pText->manager().getCollection(kAnnotationScalesCollection), pCollection);
    EXPECT_EQ(pCollection->count(), 0u);
    EXPECT_FALSE(currentScaleContextData(pText));
}

TEST_F(Annotative, AScaleWithoutADatumFallsBackToTheDefaultDatum)
{
    TestContextDataExtScope ext;
    const TestAnnoEntityPtr pText = newTestAnnoEntity();
    EXPECT_FALSE(annotationContextData(pText));
    pDb->addNewObject(pText);
    EXPECT_FALSE(annotationContextData(pText));  // no data yet
    ASSERT_EQ(peOf(pText)->setAnnotative(pText, true), eOk);
    OdContextDataCollection* pCollection = pText->manager().getCollection(kAnnotationScalesCollection);
    ASSERT_TRUE(pCollection);
    const OdDbObjectContextDataPtr pDefault = pCollection->defaultContextData();
    ASSERT_TRUE(pDefault);
    EXPECT_EQ(annotationContextData(pText).get(), pDefault.get());
    // This 1:8 is a context made for the test, with no datum in the collection, so the look-up
    // finds no match and gives the default. Asking for 1:1 below gives the same datum, but through
    // a match.
    const TestContextPtr pOther = newTestContext(pDb->addNewObject(newTestObject()), u"1:8");
    EXPECT_EQ(annotationContextData(pText, pOther).get(), pDefault.get());
    EXPECT_EQ(annotationContextData(pText, scaleNamed(u"1:1")).get(), pDefault.get());
}

TEST_F(Annotative, AnObjectOutsideADatabaseCannotTakeAScale)
{
    TestContextDataExtScope ext;
    const TestAnnoEntityPtr pText = newTestAnnoEntity();
    // The object has a context data manager, so it gets past the refusals and fails when its
    // database is asked for, before the extension makes a datum.
    EXPECT_EQ(odErrorCodeOf([&] { peOf(pText)->setAnnotative(pText, true); }), eNoDatabase);
    EXPECT_EQ(ext.m_ext.m_nCreated, 0);
}

TEST_F(Annotative, AnObjectWithoutAContextDataExtensionIsRefused)
{
    // No TestContextDataExtScope is set up here, so the class of the entity has no extension that
    // could make a datum.
    const TestAnnoEntityPtr pText = newTestAnnoEntity();
    pDb->addNewObject(pText);
    EXPECT_EQ(odErrorCodeOf([&] { peOf(pText)->setAnnotative(pText, true); }), eNotThatKindOfClass);
}

TEST_F(Annotative, ResettingRemakesEveryDatumFromTheDefaultsScale)
{
    TestContextDataExtScope ext;
    const TestAnnoEntityPtr pText = newTestAnnoEntity();
    pDb->addNewObject(pText);
    ASSERT_EQ(peOf(pText)->setAnnotative(pText, true), eOk);
    OdContextDataCollection* pCollection = pText->manager().getCollection(kAnnotationScalesCollection);
    const OdDbAnnotationScalePtr pHalf = scaleNamed(u"1:2");
    // Added by hand and not through the extension, so the count of made data is still 1 before the
    // reset.
    pCollection->addContextData(newTestDatum(pHalf));

    ASSERT_EQ(peOf(pText)->resetScaleDependentData(pText), eOk);
    // One datum from setAnnotative and one for each of the two in the collection: 1 + 2 = 3.
    EXPECT_EQ(ext.m_ext.m_nCreated, 3);
    // The template is the default's scale even for the 1:2 datum, which stands second in the
    // collection.
    EXPECT_EQ(ext.m_ext.m_pLastTemplate.get(), scaleNamed(u"1:1").get());
    ASSERT_EQ(pCollection->count(), 2u);
    // The mark has to survive the copy into the default datum, and must not spread to the other
    // one.
    EXPECT_TRUE(pCollection->entries()[0].data->isDefault());
    EXPECT_FALSE(pCollection->entries()[1].data->isDefault());
    EXPECT_EQ(pCollection->entries()[1].data->context().get(), pHalf.get());
    // Stored, being resident.
    EXPECT_FALSE(pCollection->entries()[1].storedId.isNull());
    EXPECT_FALSE(pCollection->dictionaryId().isNull());
}

TEST_F(Annotative, StylesCarryTheMarkerOnly)
{
    // A style needs no collection: where a plain entity without per-scale data answers
    // eNotImplementedYet, the style is accepted and gets the same kind of record.
    const OdDbTextStyleTableRecordPtr pStyle = OdDbTextStyleTableRecord::createObject();
    pDb->addNewObject(pStyle);
    const OdDbAnnotativeObjectPEPtr pPE = peOf(pStyle);
    ASSERT_TRUE(pPE);
    EXPECT_EQ(pPE->setAnnotative(pStyle, true), eOk);
    EXPECT_TRUE(pPE->isAnnotative(pStyle));
    EXPECT_EQ(recordOf(pStyle), annoWithHead({"1070:1", "1002:}"}));
    // There are no per-scale data to remake, which counts as success.
    EXPECT_EQ(pPE->resetScaleDependentData(pStyle), eOk);
}

TEST_F(Annotative, AMultileaderKeepsItsOwnFlag)
{
    // Given the multileader class, so that the count and the template come from the test extension
    // and not from the one the class has itself.
    TestContextDataExtScope ext(OdDbMLeader::desc());
    const OdDbMLeaderPtr pLeader = OdDbMLeader::createObject();
    pDb->addNewObject(pLeader);
    const OdDbAnnotativeObjectPEPtr pPE = peOf(pLeader);
    ASSERT_EQ(pPE->setAnnotative(pLeader, true), eOk);
    EXPECT_TRUE(pPE->isAnnotative(pLeader));
    // The flag is stored in the multileader, so switching it on must leave no record in the
    // extended data.
    EXPECT_FALSE(pLeader->xDataOf(kAnnotativeApp));
    OdContextDataCollection* pCollection = pLeader->impl()->contextDataManager()->getCollection(kAnnotationScalesCollection);
    ASSERT_EQ(pCollection->count(), 1u);
    EXPECT_TRUE(pCollection->entries()[0].data->isDefault());
    EXPECT_EQ(ext.m_ext.m_pLastTemplate.get(), scaleNamed(u"1:1").get());

    // The secondary flag and the reset belong to the record and to the object extension; the
    // multileader extension overrides them with fixed answers.
    EXPECT_FALSE(pPE->secondaryFlag(pLeader));
    EXPECT_EQ(pPE->setSecondaryFlag(pLeader, true), eNotImplementedYet);
    EXPECT_EQ(pPE->resetScaleDependentData(pLeader), eNotImplementedYet);

    ASSERT_EQ(pPE->setAnnotative(pLeader, false), eOk);
    EXPECT_FALSE(pPE->isAnnotative(pLeader));
    EXPECT_EQ(pCollection->count(), 0u);

    const OdDbMLeaderPtr pLoose = OdDbMLeader::createObject();
    // The extension found for the first multileader serves this one as well, as it keeps nothing
    // about the object it was queried on. The throw comes before the flag is set.
    EXPECT_EQ(odErrorCodeOf([&] { pPE->setAnnotative(pLoose, true); }), eNoDatabase);
}

// ---- the classes' own context-data extensions ----

TEST_F(Annotative, ATextTakesItsDatumForTheCurrentScaleThroughItsOwnExtension)
{
    // No test extension here: the datum comes from the one registered for the text class, which is
    // why its kind is checked along with its scale.
    const OdDbMTextPtr pText = OdDbMText::createObject();
    pDb->addNewObject(pText);
    ASSERT_EQ(peOf(pText)->setAnnotative(pText, true), eOk);
    const OdDbObjectContextDataPtr pData = currentScaleContextData(pText);
    ASSERT_TRUE(pData);
    EXPECT_TRUE(OdDbMTextContextData::query(pData.get()));
    EXPECT_EQ(pData->context().get(), scaleNamed(u"1:1").get());
    EXPECT_TRUE(pData->isDefault());
}

TEST_F(Annotative, EachClassWithScaleDataMakesItsOwnKindOfDatum)
{
    // Each object is paired with the class its datum must have. The multileader is expected to use
    // the common base class, the other two a class of their own.
    const struct {
        const char* name;
        OdDbObjectPtr pObject;
        OdRxClass* pDataClass;
    } cases[] = {
        {"text", OdDbMText::createObject(), OdDbMTextContextData::desc()},
        {"leader", OdDbLeader::createObject(), OdDbLeaderObjectContextData::desc()},
        {"multileader", OdDbMLeader::createObject(), OdDbObjectContextData::desc()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pDb->addNewObject(c.pObject);
        ASSERT_EQ(peOf(c.pObject)->setAnnotative(c.pObject, true), eOk);
        OdContextDataCollection* pCollection =
            c.pObject->impl()->contextDataManager()->getCollection(kAnnotationScalesCollection);
        ASSERT_TRUE(pCollection);
        ASSERT_EQ(pCollection->count(), 1u);
        // Compares the exact class. A query would also accept a derived one, and so could not tell
        // the base class expected for the multileader from a more special kind.
        EXPECT_EQ(pCollection->entries()[0].data->rxClass(), c.pDataClass);
    }
    // A block reference is not made annotative, but its class has an extension too.
    const OdDbBlockReferencePtr pReference = OdDbBlockReference::createObject();
    const OdDbContextDataQueryPtr pQuery = OdDbContextDataQuery::query(pReference);
    ASSERT_TRUE(pQuery);
    // Calls the extension directly, because setAnnotative refuses a block reference before it gets
    // that far.
    const OdDbObjectContextDataPtr pData =
        OdDbContextDataExt::cast(pQuery.get())->createContextData(pReference, scaleNamed(u"1:2"), scaleNamed(u"1:1"));
    EXPECT_TRUE(OdDbBlockRefScaleData::query(pData.get()));
}

TEST_F(Annotative, ResettingATextsDataSizesEachDatumFromTheDefaultScale)
{
    const OdDbMTextPtr pText = OdDbMText::createObject();
    // Set on the implementation before any datum exists, so that the data made from the text start
    // from a width of 10.
    static_cast<OdDbMTextImpl*>(pText->impl())->m_layout.m_definedWidth = 10.0;
    pDb->addNewObject(pText);
    ASSERT_EQ(peOf(pText)->setAnnotative(pText, true), eOk);
    OdContextDataCollection* pCollection = annotationScaleData(pText);
    ASSERT_TRUE(pCollection);
    // Built by hand with no width set, so the width checked after the reset shows what the reset
    // worked out.
    const OdDbMTextContextDataPtr pHalf = OdDbMTextContextData::createObject();
    pHalf->setContext(scaleNamed(u"1:2"));
    pCollection->addContextData(pHalf);

    ASSERT_EQ(peOf(pText)->resetScaleDependentData(pText), eOk);
    // The pointer taken before the reset still shows the new width, because the reset copies into
    // the datum already in the collection. The width is 10 times the ratio of the scales, 1 /
    // (1/2) = 2, which gives 20.
    ASSERT_EQ(pCollection->count(), 2u);
    // At 1:2 the text is drawn twice as large as at the default 1:1.
    EXPECT_DOUBLE_EQ(pHalf->width(), 20.0);
    EXPECT_FALSE(pHalf->isDefault());
    // The default datum has the template's own scale, a ratio of 1, so its width stays 10. It must
    // also still be marked as the default after the copy.
    const OdDbMTextContextDataPtr pDefault = OdDbMTextContextData::query(pCollection->defaultContextData().get());
    ASSERT_TRUE(pDefault);
    EXPECT_DOUBLE_EQ(pDefault->width(), 10.0);
    EXPECT_TRUE(pDefault->isDefault());
}

TEST_F(Annotative, TheMultileaderExtensionsSeventhQueryIsFalse)
{
    const OdDbMLeaderPtr pLeader = OdDbMLeader::createObject();
    // The query is not part of the shared interface, so the pointer is narrowed to the concrete
    // class. The extension is one static object and outlives the temporary smart pointer it is
    // taken from.
    const auto* pPE = dynamic_cast<const OdDbAnnotativeMLeaderPEImpl*>(peOf(pLeader).get());
    ASSERT_TRUE(pPE);
    EXPECT_FALSE(pPE->unsupportedFlag(pLeader));
}

// ---- the current scale ----

TEST_F(Annotative, TheCurrentScaleFallsBackFromTheVariableToOneToOne)
{
    // With no variable stored, the name 1:1 is used.
    EXPECT_EQ(cannoscale(pDb)->getName(), OdString(u"1:1"));

    // Unset again, the variable names it.
    const OdDbDictionaryPtr pNamed(pDb->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite));
    const OdDbDictionaryPtr pVariables = OdDbDictionary::createObject();
    pNamed->setAt(u"AcDbVariableDictionary", pVariables);
    const OdDbVariableEntryPtr pVariable = OdDbVariableEntry::createObject();
    pVariable->setValue(u"1:4");
    pVariables->setAt(u"CANNOSCALE", pVariable);
    // cannoscale makes the scale it finds the current one, so the 1:1 from the first call has to
    // be cleared before the variable is looked at. The same holds for the second change of the
    // value.
    pDb->setCurrentAnnotationScale(nullptr);
    EXPECT_EQ(cannoscale(pDb)->getName(), OdString(u"1:4"));
    EXPECT_EQ(pDb->currentAnnotationScale().get(), scaleNamed(u"1:4").get());

    // A name no scale has falls back to "1:1".
    pVariable->setValue(u"no such scale");
    pDb->setCurrentAnnotationScale(nullptr);
    EXPECT_EQ(cannoscale(pDb)->getName(), OdString(u"1:1"));
}

// Adds a resident viewport and the means to give it scale info: a record in its extension
// dictionary with references to entries of the scale list. The keys of that list are not scale
// names: the entry under "A3" is the scale 1:5, the one under "B1" is 1:100.
class ViewportScale : public Annotative {
protected:
    ViewportScale()
    {
        pViewport = OdDbViewport::createObject();
        pDb->addNewObject(pViewport);
    }
    OdDbXrecordPtr scaleInfo()
    {
        // The extension dictionary has to exist before its id can be opened.
        pViewport->createExtensionDictionary();
        const OdDbDictionaryPtr pExtension(pViewport->extensionDictionaryId().safeOpenObject(OdDb::kForWrite));
        const OdDbXrecordPtr pInfo = OdDbXrecord::createObject();
        pExtension->setAt(u"ASDK_XREC_ANNOTATION_SCALE_INFO", pInfo);
        return pInfo;
    }
    OdDbScalePtr scaleRecord(const OdChar* key)
    {
        // Opened for write, as the tests change the unit-scale flag of the entries they fetch.
        const OdDbDictionaryPtr pList(pDb->getScaleListDictionaryId(true).safeOpenObject(OdDb::kForWrite));
        return OdDbScalePtr(pList->getAt(key, OdDb::kForWrite));
    }
    // 340 is a DXF group code for a hard pointer to another object.
    OdResBufPtr reference(const OdDbObjectId& id, int code = 340)
    {
        OdResBufPtr p = OdResBuf::newRb(code);
        p->setObjectId(id);
        return p;
    }

    OdDbViewportPtr pViewport;
};

TEST_F(ViewportScale, WithoutScaleInfoTheFlaggedScaleOrOneToOneHolds)
{
    EXPECT_EQ(pViewport->annotationScale()->getName(), OdString(u"1:1"));
    // Moves the flag from "A0" to "A3", so that one entry is flagged at a time and the 1:5 can
    // come from it alone.
    scaleRecord(u"A0")->setIsUnitScale(false);
    scaleRecord(u"A3")->setIsUnitScale(true);
    EXPECT_EQ(pViewport->annotationScale()->getName(), OdString(u"1:5"));
    scaleRecord(u"A3")->setIsUnitScale(false);
    // Confirms that no entry is flagged any more, so the 1:1 that follows is found by its name.
    EXPECT_FALSE(findFlaggedScale(pDb));
    EXPECT_EQ(pViewport->annotationScale()->getName(), OdString(u"1:1"));

    // Outside a database there is no scale list to fall back on, and the answer is null.
    const OdDbViewportPtr pLoose = OdDbViewport::createObject();
    EXPECT_FALSE(pLoose->annotationScale());
}

TEST_F(ViewportScale, WithoutOneToOneTheCollectionsCurrentContextHolds)
{
    cannoscale(pDb);  // fills the collection from the scale list
    const OdDbObjectContextCollectionPtr pScales =
        pDb->objectContextManager()->contextCollection(kAnnotationScalesCollection);
    // Takes away the scale that the fallback by name would find.
    pScales->removeContext(u"1:1");
    const OdDbAnnotationScalePtr pQuarter = scaleNamed(u"1:4");
    ASSERT_TRUE(pQuarter);
    // Makes sure the current context is not also the first one; otherwise the two fallbacks
    // checked below could not be told apart.
    ASSERT_NE(pScales->contexts().begin()->second.get(), pQuarter.get());
    pScales->setCurrentContext(pQuarter);
    EXPECT_EQ(pViewport->annotationScale().get(), pQuarter.get());
    // With no current context either, the first context holds.
    pScales->setCurrentContext(nullptr);
    EXPECT_EQ(pViewport->annotationScale().get(), pScales->contexts().begin()->second.get());
}

TEST_F(ViewportScale, TheLastScaleTheInfoRefersToHolds)
{
    const OdDbObjectId layer = pDb->getLayerZeroId();
    // The last reference is to a layer and is passed over, so the last scale is "B1", named 1:100,
    // and it wins over "A2" before it.
    scaleInfo()->writeChain(resBufChain({reference(scaleRecord(u"A2")->objectId()), reference(layer),
                                         reference(scaleRecord(u"B1")->objectId()), reference(layer)}));
    EXPECT_EQ(pViewport->annotationScale()->getName(), OdString(u"1:100"));
}

TEST_F(ViewportScale, InfoNamingNoScaleLeavesTheFallback)
{
    // The string reads like the name of a scale but is no reference, and the one reference is to a
    // layer, so the info counts as naming nothing.
    scaleInfo()->writeChain(resBufChain({reference(pDb->getLayerZeroId()), annoText(1, u"1:2")}));
    EXPECT_EQ(pViewport->annotationScale()->getName(), OdString(u"1:1"));
}

TEST_F(ViewportScale, InfoOfAnotherClassIsRefused)
{
    pViewport->createExtensionDictionary();
    const OdDbDictionaryPtr pExtension(pViewport->extensionDictionaryId().safeOpenObject(OdDb::kForWrite));
    // A dictionary under the key where a record belongs raises an error, whereas a viewport with
    // no entry there at all falls back to 1:1.
    pExtension->setAt(u"ASDK_XREC_ANNOTATION_SCALE_INFO", OdDbDictionary::createObject());
    EXPECT_EQ(odErrorCodeOf([&] { pViewport->annotationScale(); }), eNotThatKindOfClass);
}

}  // namespace
