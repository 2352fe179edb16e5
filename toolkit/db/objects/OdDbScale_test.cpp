/*
 * Checks the scale list together with the two context collections that mirror it: default filling,
 * lists that already exist, ratios, renaming with undo, and registration. The helpers fetch
 * collections and records afresh from the database, so the tests look at what was stored and not
 * at local copies. Asking for the scale list is itself what creates and fills it.
 */
#include "db/objects/OdDbScale.h"

#include "db/core/OdDbObjectContextManager.h"
#include "db/core/OdDbUndoFiler.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ScaleList : public EntityTest {
protected:
    OdDbObjectContextCollectionPtr collection(const OdChar* name)
    {
        return pDb->objectContextManager()->contextCollection(name);
    }
    OdDbDictionaryPtr namedObjects()
    {
        return OdDbDictionaryPtr(pDb->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite));
    }
    OdDbDictionaryPtr scaleList()
    {
        // Passing true makes a missing list, so the first call on a new database also adds the
        // default scales and their contexts.
        return OdDbDictionaryPtr(pDb->getScaleListDictionaryId(true).safeOpenObject(OdDb::kForWrite));
    }
    OdDbScalePtr scaleOf(const OdChar* key)
    {
        return OdDbScalePtr(scaleList()->getAt(key, OdDb::kForWrite));
    }
};

TEST_F(ScaleList, ANewListHoldsTheDefaultScalesInBothHomes)
{
    const OdDbDictionaryPtr pList = scaleList();
    ASSERT_EQ(pList->numEntries(), 33u);
    std::vector<OdString> keys;
    for (OdDbDictionaryIteratorPtr pIter = pList->newIterator(1); !pIter->done(); pIter->next())
        keys.push_back(pIter->name());
    EXPECT_EQ(keys.front(), OdString(u"A0"));
    // A0 to A9 take indexes 0 to 9 and B0 starts at 10, so B7, the first feet-and-inches scale, is
    // at 17.
    EXPECT_EQ(keys[17], OdString(u"B7"));
    EXPECT_EQ(keys.back(), OdString(u"D2"));
    int unitScales = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        const OdDbScalePtr pScale(pList->getAt(keys[i], OdDb::kForRead));
        unitScales += pScale->isUnitScale() ? 1 : 0;
        for (const OdChar* name : {kAnnotationScalesCollection, kAnnotationScaleViewCollection}) {
            const OdDbAnnotationScalePtr pContext = OdDbAnnotationScale::query(collection(name)->getContext(pScale->scaleName()));
            ASSERT_TRUE(pContext);
            EXPECT_EQ(pContext->m_scaleId, pScale->objectId());
            EXPECT_EQ(pContext->m_drawingUnits, pScale->drawingUnits());
        }
        // The query above accepts both kinds, as the view class derives from the plain one; this
        // one proves that the view collection holds the derived kind.
        EXPECT_TRUE(OdDbAnnotationScaleView::query(
            collection(kAnnotationScaleViewCollection)->getContext(pScale->scaleName())));
    }
    EXPECT_EQ(unitScales, 1);
    EXPECT_TRUE(scaleOf(u"A0")->isUnitScale());
    EXPECT_EQ(scaleOf(u"A0")->scaleName(), OdString(u"1:1"));
    EXPECT_EQ(collection(kAnnotationScalesCollection)->count(), 33u);
    const OdDbAnnotationScalePtr pCurrent = OdDbAnnotationScale::query(pDb->currentAnnotationScale());
    ASSERT_TRUE(pCurrent);
    EXPECT_EQ(pCurrent->m_name, OdString(u"1:1"));
    // The database and the collection must name the very same object as current, not two equal
    // ones.
    EXPECT_EQ(collection(kAnnotationScalesCollection)->currentContext().get(), pCurrent.get());
}

TEST_F(ScaleList, ScalesAreRatiosOfPaperToDrawingUnits)
{
    const OdDbScalePtr pQuarter = scaleOf(u"C4");
    EXPECT_EQ(pQuarter->scaleName(), OdString(u"1/4\" = 1'-0\""));
    EXPECT_DOUBLE_EQ(pQuarter->scale(), 0.25 / 12);
    // A zero divisor must give 0, not infinity.
    pQuarter->setDrawingUnits(0.0);
    EXPECT_EQ(pQuarter->scale(), 0.0);
    pQuarter->impl()->setOpenMode(OdDb::kNotOpen);
    EXPECT_EQ(odErrorCodeOf([&] { pQuarter->scale(); }), eNotOpenForRead);
}

TEST_F(ScaleList, AListWithEntriesIsLeftAlone)
{
    OdDbDictionaryPtr pList = OdDbDictionary::createObject();
    // The list is entered before anything asks for it, so the defaults get no chance to be added.
    namedObjects()->setAt(u"ACAD_SCALELIST", pList);
    OdDbScalePtr pOwn = OdDbScale::createObject();
    pOwn->setScaleName(u"Own");
    pList->setAt(u"X", pOwn);
    fillDefaultScaleList(pDb);
    EXPECT_EQ(pList->numEntries(), 1u);
    // Asking with true must find this list and leave its single entry alone, just like the direct
    // call before it.
    EXPECT_EQ(pDb->getScaleListDictionaryId(true), pList->objectId());
    EXPECT_EQ(pList->numEntries(), 1u);
    EXPECT_EQ(collection(kAnnotationScalesCollection)->count(), 0u);

    // Mirroring is a separate step: the collections were still empty after the fill was refused,
    // and the record "Own" reaches both of them here.
    syncScaleContexts(pList->objectId());
    EXPECT_TRUE(collection(kAnnotationScalesCollection)->hasContext(u"Own"));
    EXPECT_TRUE(collection(kAnnotationScaleViewCollection)->hasContext(u"Own"));
}

TEST_F(ScaleList, AnEmptyListIsFilled)
{
    OdDbDictionaryPtr pList = OdDbDictionary::createObject();
    // The id is kept to show that the empty dictionary is filled in place and not replaced by a
    // new one.
    const OdDbObjectId id = namedObjects()->setAt(u"ACAD_SCALELIST", pList);
    EXPECT_EQ(pDb->getScaleListDictionaryId(true), id);
    EXPECT_EQ(pList->numEntries(), 33u);
}

TEST_F(ScaleList, AnEntryThatIsNotADictionaryIsRefused)
{
    namedObjects()->setAt(u"ACAD_SCALELIST", newTestObject());
    EXPECT_EQ(odErrorCodeOf([&] { pDb->getScaleListDictionaryId(true); }), eNotThatKindOfClass);
    EXPECT_EQ(odErrorCodeOf([&] { fillDefaultScaleList(pDb); }), eNotThatKindOfClass);
    EXPECT_EQ(collection(kAnnotationScalesCollection)->count(), 0u);
    // The failed calls must leave the undo suspension count balanced, although they ended by
    // throwing.
    EXPECT_EQ(pDb->impl()->m_nUndoSuspension.load(), 0);
}

TEST_F(ScaleList, RenamingMovesBothContextRecordsAndRecordsTheOldName)
{
    const OdDbScalePtr pHalf = scaleOf(u"A1");
    // Held to prove later that the rename moves this object instead of making a new context.
    const OdRxObjectPtr pContext = collection(kAnnotationScalesCollection)->getContext(u"1:2");
    pDb->impl()->m_nPass = 1;
    OdDbUndoFiler* pUndo = pDb->impl()->undoFiler(pDb, true);
    // The stream's length before the rename; the record found afterwards must start at or beyond
    // it.
    const OdUInt64 from = pUndo->stream()->length();
    pHalf->setScaleName(u"Half");
    for (const OdChar* name : {kAnnotationScalesCollection, kAnnotationScaleViewCollection}) {
        EXPECT_FALSE(collection(name)->hasContext(u"1:2"));
        ASSERT_TRUE(collection(name)->hasContext(u"Half"));
        EXPECT_EQ(OdDbAnnotationScale::query(collection(name)->getContext(u"Half"))->m_name, OdString(u"Half"));
    }
    EXPECT_EQ(collection(kAnnotationScalesCollection)->getContext(u"Half").get(), pContext.get());
    EXPECT_EQ(pHalf->scaleName(), OdString(u"Half"));

    // The entry behind the scale's record head: class, code 0, the old name.
    const OdInt32 head = pUndo->lastRecordPosition();
    ASSERT_GE(OdUInt64(head), from);
    pUndo->seek(head, OdDb::kSeekFromStart);
    // The reads must follow the written order exactly: an integer, the object's id, a flag, then
    // the class pointer. That leaves the filer at the code, where applyPartialUndo expects it.
    pUndo->readInt32();
    EXPECT_EQ(pUndo->readSoftPointerId(), pHalf->objectId());
    EXPECT_FALSE(pUndo->readBool());
    const auto* pClass = reinterpret_cast<const OdRxClass*>(pUndo->readIntPtr());
    EXPECT_EQ(pClass, OdDbScale::desc());
    pHalf->applyPartialUndo(pUndo, pClass);
    // The reads above left the filer inside the stream, so it is put back at the end.
    pUndo->seek(0, OdDb::kSeekFromEnd);
    EXPECT_EQ(pHalf->scaleName(), OdString(u"1:2"));
    EXPECT_TRUE(collection(kAnnotationScalesCollection)->hasContext(u"1:2"));
}

TEST_F(ScaleList, ARecordOutsideADatabaseOnlyTakesTheName)
{
    OdDbScalePtr pScale = OdDbScale::createObject();
    pScale->setScaleName(u"1:3");
    EXPECT_EQ(pScale->scaleName(), OdString(u"1:3"));
}

TEST_F(ScaleList, ContextRecordsNeedTheirClassRegistered)
{
    OdDbScale::rxUninit();
    EXPECT_EQ(odErrorCodeOf([] { OdDbAnnotationScale::createObject(); }), eNotInitializedYet);
    EXPECT_EQ(odErrorCodeOf([] { OdDbScale::createObject(); }), eNotInitializedYet);
    // Registration is static state shared by the whole test process, so the classes are put back
    // before the test ends.
    OdDbScale::rxInit();
}

}  // namespace
