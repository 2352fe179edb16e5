/*
 * Marks objects as annotative and keeps their per-scale data in step with the mark. The mark is a
 * flag at a fixed position in an extended-data record: readers count items to reach it, and
 * writers pass the stored chain through annoNormalisedRecord so that the position holds, then put
 * the whole chain back. For entities the mark goes with a collection of per-scale data, given a
 * datum for the current scale when switched on and emptied when switched off. Styles use the
 * record alone; multileaders keep a flag of their own beside the collection. A query finds these
 * extensions once rxInit has run.
 */
#include "db/objects/OdDbAnnotativeObjectPE.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbObjectContextManager.h"
#include "db/core/OdDbStatics.h"
#include "db/core/OdResBuf.h"
#include "db/iterators/OdContextDataManager.h"
#include "db/objects/OdDbBlockReference.h"
#include "db/objects/OdDbContextDataExt.h"
#include "db/objects/OdDbDimStyleTableRecord.h"
#include "db/objects/OdDbMLeader.h"
#include "db/objects/OdDbScale.h"
#include "db/objects/OdDbTextStyleTableRecord.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbAnnotativeObjectPE, OdRxObject)

const OdChar kAnnotativeApp[] = u"AcadAnnotative";

namespace {

// Group codes of extended data as in DXF: 1001 is an application name, 1000 a string, 1002 a brace
// that opens or closes a list, 1070 a 16-bit integer.
constexpr int kAnnoAppCode = 1001;
constexpr int kAnnoStringCode = 1000;
constexpr int kAnnoControlCode = 1002;
constexpr int kAnnoInt16Code = 1070;
// A 1070 item of another value found here is not overwritten as the version: a new item goes in
// before it, and the old one is then taken as the annotative flag.
constexpr OdInt16 kAnnoRecordVersion = 1;
// Item positions in the record, the application name being item 0.
constexpr int kAnnoFlagItem = 4;
// In a record that writeAnnotativeFlag built from nothing this position holds the closing brace,
// so a reader has to check the group code as well as the value.
constexpr int kAnnoSecondaryItem = 5;

// The object's record; null without one. A damaged stored item throws its code
// rather than handing out a record cut short that a writer would store back.
OdResBufPtr annoStoredRecord(const OdDbObject* pObject)
{
    OdResult status = eOk;
    OdResBufPtr pChain = pObject->xDataOf(kAnnotativeApp, &status);
    if (status != eOk)
        throw OdError(status);
    return pChain;
}

OdResBufPtr annoInt16Item(OdInt16 value)
{
    OdResBufPtr p = OdResBuf::newRb(kAnnoInt16Code);
    p->setInt16(value);
    return p;
}

// Places pItem right after pCurrent; pItem becomes the current item.
OdResBufPtr annoInsertAfter(OdResBuf* pCurrent, const OdResBufPtr& pItem)
{
    // The new item takes over the rest of the chain before pCurrent lets go of it. In the other
    // order the item would point to itself and the old tail would be lost.
    pItem->setNext(pCurrent->next().get());
    pCurrent->setNext(pItem.get());
    return pItem;
}

// The item after pCurrent when it has the group code, else null.
OdResBufPtr annoNextWithCode(const OdResBuf* pCurrent, int code)
{
    OdResBufPtr pNext = pCurrent->next();
    return pNext && pNext->restype() == code ? pNext : OdResBufPtr();
}

// False for a null item, so the result of annoNextWithCode can be passed straight in.
bool annoIsText(const OdResBufPtr& pItem, const OdChar* text)
{
    return pItem && pItem->getString() == OdString(text);
}

// The normalising walk of the writers. The annotative writer sets item 4; the
// secondary writer keeps item 4 (1 when missing) and sets item 5.
enum class AnnoWrite { kAnnotativeFlag, kSecondaryFlag };

// Walks from the head, one expected item per step. When the next item fits, the walk moves on to
// it; otherwise a right one is inserted and the stray item stays behind it, to be tried at the
// next step. A version of 2 followed by a flag of 1, written with false, so becomes 1, 0, 1: a new
// version, the old 2 overwritten as the flag, and the old 1 kept as the secondary flag. The caller
// still has to store the result with putXData.
OdResBufPtr annoNormalisedRecord(const OdDbObject* pObject, AnnoWrite what, bool bFlag)
{
    OdResBufPtr pHead = annoStoredRecord(pObject);
    if (!pHead)
        pHead = OdResBuf::newRb(kAnnoAppCode, kAnnotativeApp);
    OdResBufPtr pCur = pHead;

    OdResBufPtr pNext = annoNextWithCode(pCur, kAnnoStringCode);
    pCur = annoIsText(pNext, u"AnnotativeData") ? pNext
                                           : annoInsertAfter(pCur, OdResBuf::newRb(kAnnoStringCode, u"AnnotativeData"));
    pNext = annoNextWithCode(pCur, kAnnoControlCode);
    pCur = annoIsText(pNext, u"{") ? pNext : annoInsertAfter(pCur, OdResBuf::newRb(kAnnoControlCode, u"{"));
    pNext = annoNextWithCode(pCur, kAnnoInt16Code);
    pCur = pNext && pNext->getInt16() == kAnnoRecordVersion ? pNext : annoInsertAfter(pCur, annoInt16Item(kAnnoRecordVersion));

    const OdInt16 flagValue = bFlag ? 1 : 0;
    pNext = annoNextWithCode(pCur, kAnnoInt16Code);
    if (what == AnnoWrite::kAnnotativeFlag) {
        // An existing item is changed in place, whatever number it held, so the items after it
        // keep their positions.
        if (pNext)
            pNext->setInt16(flagValue);
        pCur = pNext ? pNext : annoInsertAfter(pCur, annoInt16Item(flagValue));
        // The secondary flag is optional here. It is stepped over so that the brace is looked for
        // behind it; otherwise a "}" would be put between the two flags and cut the second one off
        // from the record.
        if (OdResBufPtr pSecondary = annoNextWithCode(pCur, kAnnoInt16Code))
            pCur = pSecondary;
    } else {
        // Item 5 is found by counting, so item 4 has to exist before it can be placed. A stored
        // item 4 is left alone, even when it is 0.
        pCur = pNext ? pNext : annoInsertAfter(pCur, annoInt16Item(1));
        pNext = annoNextWithCode(pCur, kAnnoInt16Code);
        if (pNext)
            pNext->setInt16(flagValue);
        pCur = pNext ? pNext : annoInsertAfter(pCur, annoInt16Item(flagValue));
    }
    // Just the next item is looked at, so anything else found there, such as a further 1070 item,
    // ends up behind the inserted brace.
    if (!annoIsText(annoNextWithCode(pCur, kAnnoControlCode), u"}"))
        annoInsertAfter(pCur, OdResBuf::newRb(kAnnoControlCode, u"}"));
    return pHead;
}

// The item at the position of the record when it is a 1070 item of value 1.
bool annoRecordItemIsSet(const OdDbObject* pObject, int position)
{
    // Position 4 takes four steps from the application name. A chain that ends sooner leaves pItem
    // null and the answer is false. The items passed on the way are not checked.
    OdResBufPtr pItem = annoStoredRecord(pObject);
    for (int i = 0; pItem && i < position; ++i)
        pItem = pItem->next();
    return pItem && pItem->restype() == kAnnoInt16Code && pItem->getInt16() == 1;
}

// The object's "ACDB_ANNOTATIONSCALES" collection, made when missing; null for
// an object without a context data manager.
OdContextDataCollection* annoScaleDataOf(OdDbObject* pObject)
{
    OdContextDataManager* pManager = pObject->impl()->contextDataManager();
    if (!pManager)
        return nullptr;
    if (OdContextDataCollection* pCollection = pManager->getCollection(kAnnotationScalesCollection))
        return pCollection;
    auto pNew = std::make_unique<OdContextDataCollection>(OdString(kAnnotationScalesCollection));
    // The address is read before the call, since pNew may no longer hold the collection after it.
    OdContextDataCollection* pCollection = pNew.get();
    pManager->addCollection(pNew);
    return pCollection;
}

// The object's context-data extension; OdError_NotThatKindOfClass when its
// class has none.
OdDbContextDataExtPtr annoContextDataExtOf(const OdDbObject* pObject)
{
    const OdDbContextDataQueryPtr pQuery = OdDbContextDataQuery::query(pObject);
    if (!pQuery)
        throw OdError_NotThatKindOfClass(pObject->rxClass(), OdDbContextDataExt::desc());
    return OdDbContextDataExt::cast(pQuery.get());
}

OdDbDatabase* annoDatabaseNeeded(const OdDbObject* pObject)
{
    OdDbDatabase* pDb = pObject->database();
    if (!pDb)
        throw OdError(eNoDatabase);
    return pDb;
}

}  // namespace

// ---- the record ----

void writeAnnotativeFlag(OdDbObject* pObject, bool bAnnotative)
{
    // The record is built first, so a damaged stored item throws before anything is registered or
    // stored. The name is registered before data filed under it are put on the object.
    const OdResBufPtr pRecord = annoNormalisedRecord(pObject, AnnoWrite::kAnnotativeFlag, bAnnotative);
    if (OdDbDatabase* pDb = pObject->database())
        pDb->newRegApp(kAnnotativeApp);
    pObject->putXData(pRecord);
}

bool readAnnotativeFlag(const OdDbObject* pObject)
{
    return annoRecordItemIsSet(pObject, kAnnoFlagItem);
}

// ---- the shared interface ----

OdResult OdDbAnnotativeObjectPE::unsupportedQuery(const OdDbObject*, bool& bAnswer) const
{
    bAnswer = false;
    return eNotImplementedYet;
}

bool OdDbAnnotativeObjectPE::secondaryFlag(const OdDbObject* pObject) const
{
    return annoRecordItemIsSet(pObject, kAnnoSecondaryItem);
}

// On an object without a record this leaves item 4 at 1, so the object reads as annotative
// afterwards, even when bFlag is false.
OdResult OdDbAnnotativeObjectPE::setSecondaryFlag(OdDbObject* pObject, bool bFlag)
{
    pObject->putXData(annoNormalisedRecord(pObject, AnnoWrite::kSecondaryFlag, bFlag));
    return eOk;
}

OdResult OdDbAnnotativeObjectPE::resetScaleDependentData(OdDbObject* pObject)
{
    OdContextDataManager* pManager = pObject->impl()->contextDataManager();
    OdContextDataCollection* pCollection = pManager ? pManager->getCollection(kAnnotationScalesCollection) : nullptr;
    // Nothing to remake counts as success, and the write check is not reached.
    if (!pCollection)
        return eOk;
    pObject->assertWriteEnabled();
    const OdDbObjectContextDataPtr pDefault = pCollection->defaultContextData();
    // Fetched before the loop, so a class without the extension throws here with no datum changed
    // yet.
    const OdDbContextDataExtPtr pExt = annoContextDataExtOf(pObject);
    for (OdContextDataIterator it(pCollection); !it.done(); it.next()) {
        const OdDbObjectContextDataPtr pData = it.current();
        if (!pData)
            continue;
        const OdDbObjectContextPtr pContext = pData->context();
        // Without a default datum, each one uses its own scale as the template.
        const OdDbObjectContextPtr pTemplate = pDefault ? pDefault->context() : pContext;
        const OdDbObjectContextDataPtr pFresh = pExt->createContextData(pObject, pContext, pTemplate);
        if (!pFresh)
            continue;
        // Copying into the existing datum keeps pointers to it good. The default mark is set again
        // afterwards, as the copy may have overwritten it.
        pData->copyFrom(pFresh);
        if (pData == pDefault)
            pData->setIsDefault(true);
    }
    if (pObject->isDatabaseResident())
        pManager->saveToExtensionDictionary(pObject);
    return eOk;
}

void OdDbAnnotativeObjectPE::rxInit()
{
    // The descriptor has to exist before it can serve as the key of the extensions. Multileaders
    // get an entry of their own, which a query on one finds instead of the entity entry.
    odDbRegisterClass(g_pDesc, u"OdDbAnnotativeObjectPE", OdRxObject::desc());
    OdDbEntity::desc()->addExtension(g_pDesc, &odDbAnnotativeObjectPE());
    OdDbTextStyleTableRecord::desc()->addExtension(g_pDesc, &odDbAnnotativeStylePE());
    OdDbDimStyleTableRecord::desc()->addExtension(g_pDesc, &odDbAnnotativeStylePE());
    OdDbMLeader::desc()->addExtension(g_pDesc, &odDbAnnotativeMLeaderPE());
}

void OdDbAnnotativeObjectPE::rxUninit()
{
    if (g_pDesc) {
        // Goes in the reverse order of rxInit, while g_pDesc is still there as the key. A class
        // whose descriptor is null is passed over.
        for (OdRxClass* pClass : {OdDbMLeader::desc(), OdDbDimStyleTableRecord::desc(),
                                  OdDbTextStyleTableRecord::desc(), OdDbEntity::desc()})
            if (pClass)
                pClass->removeExtension(g_pDesc);
    }
    odDbUnregisterClass(g_pDesc);
}

// ---- objects ----

bool OdDbAnnotativeObjectPEImpl::isAnnotative(const OdDbObject* pObject) const
{
    return readAnnotativeFlag(pObject);
}

OdResult OdDbAnnotativeObjectPEImpl::setAnnotative(OdDbObject* pObject, bool bAnnotative)
{
    pObject->assertWriteEnabled();
    // Both refusals come before the marker is written, so a refused object keeps its record
    // unchanged.
    if (OdDbBlockReference::query(pObject))
        return eNotApplicable;
    OdContextDataCollection* pCollection = annoScaleDataOf(pObject);
    if (!pCollection)
        return eNotImplementedYet;
    writeAnnotativeFlag(pObject, bAnnotative);
    if (!bAnnotative) {
        pCollection->removeAll(true);
        return eOk;
    }
    // Data already present are kept, so a repeated call makes no second datum.
    if (pCollection->count() != 0)
        return eOk;
    OdDbDatabase* pDb = annoDatabaseNeeded(pObject);
    const OdDbContextDataExtPtr pExt = annoContextDataExtOf(pObject);
    const OdDbAnnotationScalePtr pScale = cannoscale(pDb);
    pExt->addContext(pObject, pScale.get());
    return eOk;
}

// ---- styles ----

bool OdDbAnnotativeStylePE::isAnnotative(const OdDbObject* pObject) const
{
    return readAnnotativeFlag(pObject);
}

OdResult OdDbAnnotativeStylePE::setAnnotative(OdDbObject* pObject, bool bAnnotative)
{
    writeAnnotativeFlag(pObject, bAnnotative);
    return eOk;
}

// ---- multileaders ----

bool OdDbAnnotativeMLeaderPEImpl::isAnnotative(const OdDbObject* pObject) const
{
    return OdDbMLeader::cast(pObject)->annotativeFlag();
}

OdResult OdDbAnnotativeMLeaderPEImpl::setAnnotative(OdDbObject* pObject, bool bAnnotative)
{
    const OdDbMLeaderPtr pLeader = OdDbMLeader::cast(pObject);
    pObject->assertWriteEnabled();
    // Unlike in the object extension, a missing context data manager is no refusal here: the flag
    // is set all the same.
    if (OdContextDataCollection* pCollection = annoScaleDataOf(pObject)) {
        if (!bAnnotative) {
            pCollection->removeAll(true);
        } else if (pCollection->count() == 0) {
            OdDbDatabase* pDb = annoDatabaseNeeded(pObject);
            if (const OdDbAnnotationScalePtr pScale = cannoscale(pDb)) {
                // The scale is both the target and the template, so no other scale enters the new
                // datum.
                const OdDbObjectContextDataPtr pData =
                    annoContextDataExtOf(pObject)->createContextData(pObject, pScale.get(), pScale.get());
                pCollection->addContextData(pData);
                pCollection->setDefaultContext(pScale.get());
            }
        }
    }
    // Set last, so that a throw above, as for a multileader outside a database, leaves the flag as
    // it was.
    pLeader->setAnnotativeFlag(bAnnotative);
    return eOk;
}

bool OdDbAnnotativeMLeaderPEImpl::secondaryFlag(const OdDbObject*) const
{
    return false;
}

OdResult OdDbAnnotativeMLeaderPEImpl::setSecondaryFlag(OdDbObject*, bool)
{
    return eNotImplementedYet;
}

OdResult OdDbAnnotativeMLeaderPEImpl::resetScaleDependentData(OdDbObject*)
{
    return eNotImplementedYet;
}

bool OdDbAnnotativeMLeaderPEImpl::unsupportedFlag(const OdDbObject*) const
{
    return false;
}
