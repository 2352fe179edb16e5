/*
 * Exercises the record extensions the way callers reach them: each is looked up on its record
 * class by interface descriptor, then given a record to read or change. The cases cover null and
 * wrong-class arguments, open modes, erased objects, cached ids and work-set filters. Iterators
 * are drained by a shared walk that turns them into lists of ids, so order and omissions can be
 * compared directly. Several tests write to a record's implementation object to set up a state,
 * then check that the extension reports it.
 */
#include "db/core/OdDbBaseBlockPE.h"
#include "db/core/OdDbBaseBlockRefPE.h"
#include "db/core/OdDbBaseLayerPE.h"
#include "db/core/OdDbBaseLongTransactionPE.h"
#include "db/core/OdDbBaseSortEntsPE.h"
#include "db/iterators/OdDbLongTransWorkSetIterator.h"
#include "db/objects/OdDbAttribute.h"
#include "db/objects/OdDbBlockReference.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbLayerTableRecord.h"
#include "db/objects/OdDbLongTransaction.h"
#include "db/objects/OdDbMInsertBlock.h"
#include "db/objects/OdDbSortentsTable.h"
#include "present/OdDbIteratorWrappers.h"
#include "present/testing/PresentTestSupport.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The extension must already be attached to the record class, because the tests use the result
// without checking it for null.
template <class PE>
OdSmartPtr<PE> extensionOf(const OdRxClass* pRecordClass)
{
    return OdSmartPtr<PE>(pRecordClass->getExtension(PE::desc()));
}

class RecordExtensions : public PresentTest {
protected:
    // The layer comes back open for write; a test that needs it open for read has to downgrade it.
    OdDbLayerTableRecordPtr addLayer(const OdChar* name)
    {
        return addRecord<OdDbLayerTableRecord>(pDb->getLayerTableId(), name);
    }
    // Walks the iterator to its end: the ids of the objects it hands out.
    static std::vector<OdDbObjectId> walk(OdRxIterator* pIter)
    {
        std::vector<OdDbObjectId> ids;
        // An empty iterator is done at once, so object() is not called on it. With three objects,
        // next() answers true, true, false and the body runs three times.
        for (bool more = !pIter->done(); more; more = pIter->next()) {
            const OdDbObjectPtr pObject = OdDbObject::cast(pIter->object());
            // An object that is no database object is recorded as a null id instead of being
            // dropped, so it shows up as a mismatch in the caller's comparison.
            ids.push_back(pObject ? pObject->objectId() : OdDbObjectId());
        }
        // The loop ends on what next() returned; this checks that done() agrees.
        EXPECT_TRUE(pIter->done());
        return ids;
    }

    // Initialised while the fixture is being constructed, which is before SetUp runs, so the
    // extensions have to be attached by then.
    OdDbBaseLayerPEPtr pLayerPE = extensionOf<OdDbBaseLayerPE>(OdDbLayerTableRecord::desc());
};

TEST_F(RecordExtensions, ANullLayerIsNamelessNeitherOffNorFrozenAndUnchangeable)
{
    EXPECT_TRUE(pLayerPE->name(nullptr).isEmpty());
    EXPECT_FALSE(pLayerPE->isOff(nullptr));
    EXPECT_FALSE(pLayerPE->isFrozen(nullptr));
    // The setters return nothing to compare; the test passes if they accept null without throwing.
    pLayerPE->setIsOff(nullptr, true);
    pLayerPE->setIsFrozen(nullptr, true);
}

TEST_F(RecordExtensions, ALayerIsReadAndSetThroughItsExtension)
{
    const OdDbLayerTableRecordPtr pLayer = addLayer(u"Walls");
    pLayerPE->setIsOff(pLayer, true);
    pLayerPE->setIsFrozen(pLayer, true);
    EXPECT_EQ(pLayerPE->name(pLayer), OdString(u"Walls"));
    EXPECT_TRUE(pLayerPE->isOff(pLayer));
    EXPECT_TRUE(pLayerPE->isFrozen(pLayer));
    // The layer was open for write before the calls, and the setters must not close or downgrade
    // it.
    EXPECT_TRUE(pLayer->isWriteEnabled());
}

TEST_F(RecordExtensions, SettingALayerOpenForReadLeavesItOpenForRead)
{
    const OdDbLayerTableRecordPtr pLayer = addLayer(u"Doors");
    pLayer->downgradeOpen();
    // Asserted first, since the later checks prove nothing unless the layer starts open for read.
    ASSERT_FALSE(pLayer->isWriteEnabled());
    pLayerPE->setIsFrozen(pLayer, true);
    // Checked after each setter separately: each has to gain write access for its own change and
    // give it up again, while the flags read at the end show that both changes were kept.
    EXPECT_FALSE(pLayer->isWriteEnabled());
    pLayerPE->setIsOff(pLayer, true);
    EXPECT_FALSE(pLayer->isWriteEnabled());
    EXPECT_TRUE(pLayer->isFrozen());
    EXPECT_TRUE(pLayer->isOff());
}

TEST_F(RecordExtensions, ObjectsOfAnotherClassAreRefused)
{
    // Neither object is added to the database; the refusal depends on class alone. The layer
    // extension is given the block, and the other four are given the layer.
    const OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::createObject();
    const OdDbLayerTableRecordPtr pLayer = OdDbLayerTableRecord::createObject();
    const OdDbBaseBlockPEPtr pBlockPE = extensionOf<OdDbBaseBlockPE>(OdDbBlockTableRecord::desc());
    const OdDbBaseBlockRefPEPtr pRefPE = extensionOf<OdDbBaseBlockRefPE>(OdDbBlockReference::desc());
    const OdDbBaseSortEntsPEPtr pSortPE = extensionOf<OdDbBaseSortEntsPE>(OdDbSortentsTable::desc());
    const OdDbBaseLongTransactionPEPtr pTransPE =
        extensionOf<OdDbBaseLongTransactionPE>(OdDbLongTransaction::desc());
    EXPECT_EQ(odErrorCodeOf([&] { pLayerPE->name(pBlock); }), eNotThatKindOfClass);
    EXPECT_EQ(odErrorCodeOf([&] { pLayerPE->setIsOff(pBlock, true); }), eNotThatKindOfClass);
    EXPECT_EQ(odErrorCodeOf([&] { pBlockPE->isLayout(pLayer); }), eNotThatKindOfClass);
    EXPECT_EQ(odErrorCodeOf([&] { pRefPE->blockTableRecord(pLayer); }), eNotThatKindOfClass);
    EXPECT_EQ(odErrorCodeOf([&] { pSortPE->blockId(pLayer); }), eNotThatKindOfClass);
    EXPECT_EQ(odErrorCodeOf([&] { pTransPE->transactionId(pLayer); }), eNotThatKindOfClass);
}

TEST_F(RecordExtensions, ABlockRecordTellsItsFlagsValueAndLayout)
{
    const OdDbBaseBlockPEPtr pPE = extensionOf<OdDbBaseBlockPE>(OdDbBlockTableRecord::desc());
    // A fresh record gives the baseline: no flags and no layout, so all three answers start false.
    const OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::createObject();
    EXPECT_FALSE(pPE->blockFlag10(pBlock));
    EXPECT_FALSE(pPE->isFromExternalReference(pBlock));
    EXPECT_FALSE(pPE->isLayout(pBlock));
    pBlock->setFlags(OdDbBlockTableRecordImpl::kReferenced | OdDbBlockTableRecordImpl::kFromExternalReference);
    // Written straight into the implementation object; 21 is just a value to recognise when
    // blockValue returns it.
    static_cast<OdDbBlockTableRecordImpl*>(pBlock->impl())->m_nVersion = 21;
    // The id of a layer is enough to make isLayout answer true, so the extension goes by the id
    // being set and does not check what it refers to.
    pBlock->setLayoutId(pDb->getLayerZeroId());
    EXPECT_TRUE(pPE->blockFlag10(pBlock));
    EXPECT_TRUE(pPE->isFromExternalReference(pBlock));
    EXPECT_EQ(pPE->blockValue(pBlock), 21);
    EXPECT_TRUE(pPE->isLayout(pBlock));
}

TEST_F(RecordExtensions, ABlockReferenceTellsItsBlockTransformAndKind)
{
    const OdDbBaseBlockRefPEPtr pPE = extensionOf<OdDbBaseBlockRefPE>(OdDbBlockReference::desc());
    const OdDbBlockReferencePtr pRef = OdDbBlockReference::createObject();
    // A position away from the origin keeps the expected transform from being the identity that
    // the matrix starts with, so the comparison would catch a call that wrote nothing.
    pRef->setPosition(OdGePoint3d(3.0, 4.0, 0.0));
    OdGeMatrix3d transform;
    pPE->blockTransform(pRef, transform);
    EXPECT_EQ(transform, pRef->blockTransform());
    EXPECT_EQ(pPE->blockTableRecord(pRef), nullptr);
    EXPECT_TRUE(pPE->isExactlyBlockReference(pRef));
    EXPECT_FALSE(pPE->isVariantKind(pRef));
    EXPECT_FALSE(pPE->isExactVariantKind(pRef));
    EXPECT_TRUE(pPE->alwaysTrue(pRef));
    EXPECT_EQ(pPE->objectOperation(pRef), 0);
    EXPECT_EQ(pPE->objectOperation(nullptr), 0);

    // A multiple insert is accepted as a block reference argument, yet isExactlyBlockReference
    // rejects it, so that test looks at the exact class and not at the base class.
    const OdDbMInsertBlockPtr pMInsert = OdDbMInsertBlock::createObject();
    EXPECT_TRUE(pPE->isVariantKind(pMInsert));
    EXPECT_TRUE(pPE->isExactVariantKind(pMInsert));
    EXPECT_FALSE(pPE->isExactlyBlockReference(pMInsert));
}

TEST_F(RecordExtensions, TheAttributeWalkSkipsErasedAttributesOnlyWithItsFlag)
{
    const OdDbBaseBlockRefPEPtr pPE = extensionOf<OdDbBaseBlockRefPE>(OdDbBlockReference::desc());
    const OdDbBlockReferencePtr pRef = OdDbBlockReference::createObject();
    // The reference joins the database before the attributes are appended, so they receive ids
    // that can be opened later.
    pDb->addNewObject(pRef);
    std::vector<OdDbObjectId> attributes;
    for (int i = 0; i < 3; ++i)
        attributes.push_back(pRef->appendAttribute(OdDbAttribute::createObject()));
    pDb->impl()->undoFiler(pDb, true);  // the erased attribute stays in memory
    // Erasing the middle one puts the gap inside the walk: with the flag the iterator has to step
    // from the first attribute to the third.
    ASSERT_EQ(attributes[1].safeOpenObject(OdDb::kForWrite)->erase(), eOk);

    OdRxIteratorPtr pLive = pPE->newAttribIterator(pRef, true);
    EXPECT_EQ(walk(pLive), (std::vector<OdDbObjectId>{attributes[0], attributes[2]}));
    OdRxIteratorPtr pAll = pPE->newAttribIterator(pRef, false);
    EXPECT_EQ(walk(pAll), attributes);
}

TEST_F(RecordExtensions, TheLayerWalkStepsOverErasedLayers)
{
    // Just the ids are kept. The temporary layer pointers are released at the end of each
    // statement, so the erase below can open its layer for write.
    const OdDbObjectId walls = addLayer(u"Walls")->objectId();
    const OdDbObjectId gone = addLayer(u"Gone")->objectId();
    const OdDbObjectId doors = addLayer(u"Doors")->objectId();
    pDb->impl()->undoFiler(pDb, true);
    ASSERT_EQ(gone.safeOpenObject(OdDb::kForWrite)->erase(), eOk);
    const OdDbSymbolTablePtr pTable(pDb->getLayerTableId().safeOpenObject());
    OdRxIteratorPtr pIter = SymbolTableIteratorWrapper::createObject(pTable->newIterator(true, true));
    // The layer every database starts with comes first, then the added ones in the order of their
    // creation, with the erased one missing.
    EXPECT_EQ(walk(pIter), (std::vector<OdDbObjectId>{pDb->getLayerZeroId(), walls, doors}));
    // Asking again after the end must stay harmless: no further step and a null object.
    EXPECT_FALSE(pIter->next());
    EXPECT_TRUE(pIter->object().isNull());
}

TEST_F(RecordExtensions, TheDrawOrderExtensionCachesTheOwningBlock)
{
    const OdDbBaseSortEntsPEPtr pPE = extensionOf<OdDbBaseSortEntsPE>(OdDbSortentsTable::desc());
    const OdDbBlockTableRecordPtr pBlock = addRecord<OdDbBlockTableRecord>(pDb->getBlockTableId(), u"Parts");
    pBlock->createExtensionDictionary();
    const OdDbDictionaryPtr pExtension(pBlock->extensionDictionaryId().safeOpenObject(OdDb::kForWrite));
    const OdDbSortentsTablePtr pTable = OdDbSortentsTable::createObject();
    // The table is linked to the block only through the extension dictionary, so the block's id
    // has to be found by way of the owners.
    pExtension->setAt(u"ACAD_SORTENTS", pTable);
    // Shows that storing the table did not fill the cached id; the blockId call below does, and
    // the last check finds it there.
    EXPECT_TRUE(pTable->sortentsImpl()->m_blockId.isNull());
    EXPECT_EQ(pPE->blockId(pTable), pBlock->objectId().stub());
    EXPECT_EQ(pTable->sortentsImpl()->m_blockId, pBlock->objectId());
}

TEST_F(RecordExtensions, ALongTransactionTellsItsIdWorkSetAndOwners)
{
    const OdDbBaseLongTransactionPEPtr pPE = extensionOf<OdDbBaseLongTransactionPE>(OdDbLongTransaction::desc());
    const OdDbLongTransactionPtr pTrans = OdDbLongTransaction::createObject();
    pDb->addNewObject(pTrans);
    const OdDbObjectId kept = addEntity();
    const OdDbObjectId removed = addEntity();
    const OdDbObjectId secondary = addEntity();
    OdDbLongTransactionImpl* pImpl = pTrans->longTransImpl();
    // The implementation's fields are filled by hand, which gives the three entries exactly the
    // flags wanted. The transaction's id is then read back from this field.
    pImpl->m_firstId = kept;
    pImpl->m_workSet[kept] = OdDbLongTransactionImpl::kPrimary;
    pImpl->m_workSet[removed] = OdDbLongTransactionImpl::kPrimary | OdDbLongTransactionImpl::kRemoved;
    pImpl->m_workSet[secondary] = 0;

    EXPECT_EQ(pPE->transactionId(pTrans), kept.stub());
    // The last argument admits removed entries. The layer's id is not in the set at all, so it
    // stays outside even with that argument true.
    EXPECT_TRUE(pPE->isInWorkSet(pTrans, kept, false));
    EXPECT_FALSE(pPE->isInWorkSet(pTrans, removed, false));
    EXPECT_TRUE(pPE->isInWorkSet(pTrans, removed, true));
    EXPECT_FALSE(pPE->isInWorkSet(pTrans, pDb->getLayerZeroId(), true));

    OdRxIteratorPtr pPrimary = pPE->newWorkSetIterator(pTrans, false, false);
    // With both options off, one entry is dropped for being marked removed and another for lacking
    // the primary flag, which leaves one of the three.
    EXPECT_EQ(walk(pPrimary), (std::vector<OdDbObjectId>{kept}));
    OdRxIteratorPtr pAll = pPE->newWorkSetIterator(pTrans, true, true);
    EXPECT_EQ(walk(pAll).size(), 3u);

    // The owner is given as a handle number, not as an id, and a null id gives 0.
    EXPECT_EQ(pPE->ownerOf(pDb->getLayerZeroId()), OdUInt64(pDb->getLayerTableId().getHandle()));
    EXPECT_EQ(pPE->ownerOf(nullptr), 0u);
    EXPECT_EQ(pPE->objectOperation(pTrans), 0);
}

}  // namespace
