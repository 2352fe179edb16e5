/*
 * Answers queries about a drawing database for callers that hold it as a plain OdRxObject and its
 * ids as OdDbStub pointers. Most methods cast the object to OdDbDatabase and forward the call,
 * opening table records, dictionaries or layouts where the answer needs them. Work that belongs to
 * the presentation layer goes through a shared table of hooks, read under a lock, and throws while
 * the needed hook is unset. At start-up rxInit attaches the single instance to the database class
 * as an extension, and rxUninit detaches it before the classes are unregistered.
 */
#include "db/core/OdDbDatabasePE.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHandle.h"
#include "db/core/OdDbObjectContextManager.h"
#include "db/core/OdDbStatics.h"
#include "db/core/OdDbStub.h"
#include "db/objects/OdAbstractViewPE.h"
#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbLayout.h"
#include "db/objects/OdDbLayoutViewports.h"
#include "db/objects/OdDbLongTransaction.h"
#include "db/objects/OdDbObjectContextData.h"
#include "db/objects/OdDbSymbolTable.h"
#include "db/objects/OdDbTextStyleTableRecord.h"
#include "db/objects/OdDbViewport.h"
#include "db/text/OdDbTextIterator.h"
#include "gi/context/OdGiContext.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxIterator.h"
#include "runtime/OdRxObjectImpl.h"

#include <algorithm>
#include <cstdint>

namespace {

// Whether rxInit registered the interface, so that rxUninit takes it away again.
bool g_bRegisteredBase = false;

// The hook, or OdError 255 while the presentation layer has not set it.
template <class Hook>
Hook requiredHook(Hook OdDbDatabasePE::Hooks::*slot)
{
    // hooks() hands back a copy and releases its lock before returning, so the hook itself runs
    // unlocked and may call hooks() again without a deadlock.
    const Hook hook = OdDbDatabasePE::hooks().*slot;
    if (!hook)
        throwOdError(eNotInitializedYet);
    return hook;
}

// A database argument that may be null; another class throws.
OdDbDatabasePtr databaseOrNull(OdRxObject* pDb)
{
    return pDb ? OdDbDatabasePtr(pDb) : OdDbDatabasePtr();
}

// The result can be null, because openObject, unlike safeOpenObject, may return no object. Callers
// have to test it.
OdRxObjectPtr openedForRead(const OdDbObjectId& id)
{
    return OdRxObjectPtr(id.openObject().get());
}

}  // namespace

OD_RX_DEFINE_CLASS(OdDbDatabasePE, OdDbBaseDatabasePE)

std::mutex& OdDbDatabasePE::hookLock()
{
    // A static local is built on first use, and safely across threads, so the lock works even
    // during the start-up of other static objects.
    static std::mutex lock;
    return lock;
}

// The reference is handed out without locking. Whoever reads or writes through it must hold
// hookLock(), as hooks() does.
OdDbDatabasePE::Hooks& OdDbDatabasePE::hookTable()
{
    static Hooks table;
    return table;
}

// Returned by value: the copy is made while the lock is held, so the caller sees one consistent
// set of hooks.
OdDbDatabasePE::Hooks OdDbDatabasePE::hooks()
{
    const std::lock_guard<std::mutex> lock(hookLock());
    return hookTable();
}

// The pointer must be a database, since the cast throws for another class. The same holds for the
// other methods that build an OdDbDatabasePtr directly.
OdDbHostAppServices* OdDbDatabasePE::appServices(OdRxObject* pDb) const
{
    return OdDbDatabasePtr(pDb)->appServices();
}

OdString OdDbDatabasePE::fileName(OdRxObject* pDb) const
{
    return OdDbDatabasePtr(pDb)->getFilename();
}

void OdDbDatabasePE::raiseNestingCounter(OdRxObject* pDb) const
{
    OdDbDatabasePtr(pDb)->nestingCounter(1);
}

void OdDbDatabasePE::lowerNestingCounter(OdRxObject* pDb) const
{
    OdDbDatabasePtr(pDb)->nestingCounter(0);
}

OdSmartPtr<OdGiContext> OdDbDatabasePE::createGiContext(OdRxObject* pDb) const
{
    return requiredHook(&Hooks::createGiContext)(pDb);
}

// Appends to both arrays without clearing them. Each view adds one name and two points, so with
// arrays that start empty, view i has its corners at points 2i and 2i + 1.
void OdDbDatabasePE::viewsOfLayout(OdRxObject* pDb, OdDbStub* layoutId, OdArray<OdString>& names,
                                   OdArray<OdGePoint3d, OdMemoryAllocator<OdGePoint3d>>& points) const
{
    const OdDbDatabasePtr pDatabase(pDb);
    const OdDbViewTablePtr pTable(pDatabase->getViewTableId().safeOpenObject());
    const OdDbSymbolTableIteratorPtr pIter = pTable->newIterator(true, true);
    const OdDbBlockTableRecordPtr pModel(pDatabase->getModelSpaceId().safeOpenObject());
    const OdDbObjectId modelLayoutId = pModel->getLayoutId();
    const OdDbObjectId layout(layoutId);
    for (; !pIter->done(); pIter->step(true, true)) {
        const OdDbViewTableRecordPtr pView(pIter->getRecord().get());
        // The cast is unchecked and relies on the implementation object of a view record being an
        // OdDbViewTableRecordImpl.
        const bool bPaperView = static_cast<const OdDbViewTableRecordImpl*>(pView->viewImpl())->m_bPaperSpace != 0;
        // A view is kept if it refers to the requested layout. When that layout is the model one,
        // views not marked as paper space are kept too, whatever layout they refer to.
        if (pView->viewInfoReferencedId() != layout && (bPaperView || modelLayoutId != layout))
            continue;
        names.append(pView->getName());
        // The adapter comes from the view's class and holds no view of its own, so the view is
        // passed to each call.
        const OdAbstractViewPEPtr pAdapter(pView.get());
        const OdGePoint3d target = pAdapter->target(pView.get());
        const double halfHeight = pAdapter->fieldHeight(pView.get()) / 2.0;
        const double halfWidth = pAdapter->fieldWidth(pView.get()) / 2.0;
        // The upper right corner goes first, then the lower left. A target of (10, 5) with width 6
        // and height 4 gives (13, 7) and (7, 3).
        points.append(OdGePoint3d(target.x + halfWidth, target.y + halfHeight, 0.0));
        points.append(OdGePoint3d(target.x - halfWidth, target.y - halfHeight, 0.0));
    }
}

OdBaseTextIteratorPtr OdDbDatabasePE::createTextIterator(OdRxObject* pDb, const OdChar* text, int length,
    bool raw, const OdGiTextStyleData& style) const
{
    // A style code page of 0 means none is set, and the database's is used. The database is
    // consulted just in that case.
    const OdCodePageId cp = style.codePage() != 0 ? style.codePage() : codePage(pDb);
    return OdDbTextIteratorImpl::createObject(text, length, raw, cp, style);
}

OdRxObjectPtr OdDbDatabasePE::setupActiveLayoutViews(OdGsDevice* pDevice, OdGiContext* pContext) const
{
    return requiredHook(&Hooks::setupActiveLayoutViews)(pDevice, pContext);
}

OdRxObjectPtr OdDbDatabasePE::setupLayoutViews(OdGsDevice* pDevice, OdGiContext* pContext,
                                               OdDbStub* layoutId) const
{
    // The hook takes the layout id first, unlike this method, where it comes last.
    return requiredHook(&Hooks::setupLayoutViews)(layoutId, pDevice, pContext);
}

void OdDbDatabasePE::setupPalette(OdGsDevice* pDevice, OdGiContext* pContext, OdDbStub* layoutId,
                                  OdUInt32 backgroundColor) const
{
    requiredHook(&Hooks::applyLayoutPalette)(pDevice, pContext, layoutId, backgroundColor);
}

void OdDbDatabasePE::applyPlotSettings(OdGsDCRect& plotRect, OdGsLayoutHelper* pHelper, OdRxObject* pDb) const
{
    // The cast comes before the hook lookup, so an object of the wrong class is reported ahead of
    // a missing hook.
    const OdDbDatabasePtr pDatabase(pDb);
    requiredHook(&Hooks::applyPlotSettings)(plotRect, pHelper, pDatabase.get());
}

// The last argument has no name and is ignored.
void OdDbDatabasePE::zoomToExtents(const OdGsDCRect& rect, OdGsLayoutHelper* pHelper, OdRxObject* pDb,
                                   bool bTight, OdUInt32) const
{
    // Checked before anything is resized, so that a failed call leaves the helper as it was.
    if (!pDb)
        throwOdError(eNullObjectId);
    const OdDbDatabasePtr pDatabase(pDb);
    requiredHook(&Hooks::zoomToExtents)(rect, pHelper, pDatabase.get(), bTight);
}

void OdDbDatabasePE::loadPlotStyleTable(OdGiContext* pContext, OdRxObject* pDb) const
{
    const OdDbDatabasePtr pDatabase(pDb);
    requiredHook(&Hooks::loadPlotStyleTable)(pContext, pDatabase.get());
}

OdSmartPtr<OdRxIterator> OdDbDatabasePE::newLayerIterator(OdRxObject* pDb) const
{
    const OdDbDatabasePtr pDatabase(pDb);
    return requiredHook(&Hooks::newLayerIterator)(pDatabase.get());
}

// Goes through currentLayoutId, so the two agree on which layout is current.
OdRxObjectPtr OdDbDatabasePE::currentLayout(OdRxObject* pDb) const
{
    return openedForRead(OdDbObjectId(currentLayoutId(OdDbDatabasePtr(pDb).get())));
}

void OdDbDatabasePE::setMaxActiveViewports(OdRxObject* pDb, OdInt32 count) const
{
    const OdDbDatabasePtr pDatabase(pDb);
    // The database keeps a positive 16-bit count: anything else would be cut to a wrong one.
    if (count < 1 || count > 0x7FFF)
        throwOdError(eInvalidInput);
    // The range check makes this cast lossless. Without it, 65537 would arrive as 1 and 32768 as a
    // negative number.
    pDatabase->setMaxActiveViewports(OdInt16(count));
}

OdSmartPtr<OdRxIterator> OdDbDatabasePE::newLayoutIterator(OdRxObject* pDb) const
{
    const OdDbDatabasePtr pDatabase(pDb);
    // Opened with no null check: safeOpenObject throws if the dictionary cannot be opened, so the
    // iterator always has a dictionary behind it.
    const OdDbDictionaryPtr pLayouts(pDatabase->getLayoutDictionaryId(true).safeOpenObject());
    return OdSmartPtr<OdRxIterator>(pLayouts->newIterator(1));
}

// With no layout dictionary the id is null, and so is the object returned.
OdRxObjectPtr OdDbDatabasePE::findLayout(OdRxObject* pDb, const OdString& key) const
{
    return openedForRead(OdDbObjectId(findLayoutId(pDb, key)));
}

// Finds the layout a viewport shows. A model space viewport record gives the model layout, as does
// a viewport entity inside a paper layout. The first viewport of a paper layout stands for the
// sheet itself and gives that paper layout. Other kinds of object give null.
OdRxObjectPtr OdDbDatabasePE::layoutOfObject(OdRxObject* pDb, OdDbStub* objectId) const
{
    const OdDbDatabasePtr pDatabase(pDb);
    const OdDbObjectPtr pObject = OdDbObjectId(objectId).openObject();
    if (!pObject)
        return OdRxObjectPtr();
    OdDbObjectId blockId;
    // query() returns null for another class, where building a typed pointer would throw, so the
    // kinds can be tried in turn.
    if (OdDbViewportTableRecord::query(pObject.get()))
        blockId = pDatabase->getModelSpaceId();
    else if (OdDbViewport::query(pObject.get()))
        blockId = pObject->ownerId();
    // For an object that is neither kind of viewport, blockId is still null here, and the null
    // block leads to the null result below.
    const OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::query(blockId.openObject().get());
    if (!pBlock)
        return OdRxObjectPtr();
    const OdDbLayoutPtr pLayout = OdDbLayout::query(pBlock->getLayoutId().openObject().get());
    // The model space test comes first so that a viewport record, whose id is not compared as a
    // paper viewport, keeps the model layout already found.
    if (pLayout && pLayout->getBlockTableRecordId() != pDatabase->getModelSpaceId() &&
        pLayout->firstViewportId() != OdDbObjectId(objectId))
        return modelLayout(pDb);
    return OdRxObjectPtr(pLayout.get());
}

OdDbStub* OdDbDatabasePE::findLayoutId(OdRxObject* pDb, const OdString& key) const
{
    const OdDbDatabasePtr pDatabase(pDb);
    // Passing false means a null id may come back, hence the check. newLayoutIterator passes true
    // and opens the result straight away.
    const OdDbObjectId dictionaryId = pDatabase->getLayoutDictionaryId(false);
    if (dictionaryId.isNull())
        return nullptr;
    return OdDbDictionaryPtr(dictionaryId.safeOpenObject())->getAt(key);
}

// Never returns null for a layout that cannot be opened: both safeOpenObject calls throw instead.
OdRxObjectPtr OdDbDatabasePE::modelLayout(OdRxObject* pDb) const
{
    const OdDbDatabasePtr pDatabase(pDb);
    const OdDbBlockTableRecordPtr pModel(pDatabase->getModelSpaceId().safeOpenObject());
    return OdRxObjectPtr(pModel->getLayoutId().safeOpenObject().get());
}

OdDbDate OdDbDatabasePE::firstTimeStamp(OdRxObject* pDb) const
{
    return OdDbDatabasePtr(pDb)->firstTimeStamp();
}

OdDbDate OdDbDatabasePE::secondTimeStamp(OdRxObject* pDb) const
{
    return OdDbDatabasePtr(pDb)->secondTimeStamp();
}

OdString OdDbDatabasePE::currentLayerName(OdRxObject* pDb) const
{
    const OdDbDatabasePtr pDatabase(pDb);
    return pDatabase->recordName(pDatabase->currentLayerId());
}

OdString OdDbDatabasePE::currentLinetypeName(OdRxObject* pDb) const
{
    const OdDbDatabasePtr pDatabase(pDb);
    return pDatabase->recordName(pDatabase->currentLinetypeId());
}

OdInt32 OdDbDatabasePE::fileVersion(OdRxObject* pDb) const
{
    return OdDbDatabasePtr(pDb)->fileVersion();
}

OdInt32 OdDbDatabasePE::otherVersion(OdRxObject* pDb) const
{
    return OdDbDatabasePtr(pDb)->otherVersion();
}

OdInt16 OdDbDatabasePE::measurement(OdRxObject* pDb) const
{
    return OdDbDatabasePtr(pDb)->measurementSystem();
}

bool OdDbDatabasePE::linetypeDescription(OdDbStub* linetypeId, OdGiLinetype& description) const
{
    return requiredHook(&Hooks::linetypeDescription)(linetypeId, description);
}

// On a false result the style is left as the caller passed it. An id that opens as something other
// than a text style throws while the typed pointer is built.
bool OdDbDatabasePE::textStyleOf(OdDbStub* textStyleId, OdGiTextStyleData& style) const
{
    if (!textStyleId)
        return false;
    const OdDbObjectPtr pObject = OdDbObjectId(textStyleId).openObject();
    if (!pObject)
        return false;
    const OdDbTextStyleTableRecordPtr pRecord(pObject.get());
    OdDbTextStyleTableRecord::giTextStyle(pRecord->objectId(), style);
    return true;
}

OdRxObjectPtr OdDbDatabasePE::openObject(OdDbStub* objectId) const
{
    return openedForRead(OdDbObjectId(objectId));
}

OdDbStub* OdDbDatabasePE::getObjectId(OdRxObject* pDb, OdUInt64 handle) const
{
    return OdDbDatabasePtr(pDb)->objectIdForHandle(OdDbHandle(handle), false);
}

OdUInt64 OdDbDatabasePE::handleOf(OdDbStub* objectId) const
{
    return objectId ? odDbStubHandle(objectId) : 0;
}

OdRxObject* OdDbDatabasePE::databaseOf(OdDbStub* objectId) const
{
    return objectId ? odDbStubDatabase(objectId) : nullptr;
}

// Gives the owner's handle, not its id. A result of 0 stands both for a null id and for an object
// without an owner.
OdUInt64 OdDbDatabasePE::ownerOf(OdDbStub* objectId) const
{
    OdDbStub* pOwner = objectId ? odDbStubOwner(objectId) : nullptr;
    return pOwner ? odDbStubHandle(pOwner) : 0;
}

OdCodePageId OdDbDatabasePE::codePage(OdRxObject* pDb) const
{
    return OdDbDatabasePtr(pDb)->codePage();
}

// A null database gives a null id here and in the next three methods, instead of an exception.
OdDbStub* OdDbDatabasePE::modelSpaceId(OdRxObject* pDb) const
{
    const OdDbDatabasePtr pDatabase = databaseOrNull(pDb);
    return pDatabase ? (OdDbStub*)pDatabase->getModelSpaceId() : nullptr;
}

OdDbStub* OdDbDatabasePE::paperSpaceId(OdRxObject* pDb) const
{
    const OdDbDatabasePtr pDatabase = databaseOrNull(pDb);
    return pDatabase ? (OdDbStub*)pDatabase->getPaperSpaceId() : nullptr;
}

OdDbStub* OdDbDatabasePE::currentLayoutId(OdRxObject* pDb) const
{
    const OdDbDatabasePtr pDatabase = databaseOrNull(pDb);
    return pDatabase ? (OdDbStub*)activeLayoutIdOf(pDatabase.get()) : nullptr;
}

OdDbStub* OdDbDatabasePE::namedObjectsDictionaryId(OdRxObject* pDb) const
{
    const OdDbDatabasePtr pDatabase = databaseOrNull(pDb);
    return pDatabase ? (OdDbStub*)pDatabase->getNamedObjectsDictionaryId() : nullptr;
}

// A null database is ignored without an error.
void OdDbDatabasePE::setUndoRecording(OdRxObject* pDb, bool bOn) const
{
    if (pDb)
        OdDbDatabasePtr(pDb)->setUndoRecording(bOn);
}

// Tests the lowest bit of the object's flags. Null and objects that are not database objects give
// false.
bool OdDbDatabasePE::objectFlag(OdRxObject* pObject) const
{
    const OdDbObjectPtr pDbObject = OdDbObject::query(pObject);
    return pDbObject && (pDbObject->impl()->m_flags & 0x1) != 0;
}

OdRxObjectPtr OdDbDatabasePE::openObjectAgain(OdDbStub* objectId) const
{
    return openObject(objectId);
}

// Collects the ids of the annotation scale contexts and the id of the current one. On a false
// result, scales is left untouched, because it is filled in at the very end.
bool OdDbDatabasePE::annotationScales(OdRxObject* pDb, AnnotationScales& scales) const
{
    const OdDbDatabasePtr pDatabase(pDb);
    const OdDbObjectContextManagerPtr pManager = pDatabase->objectContextManager();
    const OdDbObjectContextCollectionPtr pCollection =
        pManager ? pManager->contextCollection(kAnnotationScalesCollection) : OdDbObjectContextCollectionPtr();
    if (!pCollection)
        return false;
    // The collection marks one context as its current one.
    const OdRxObjectPtr pCurrent = pCollection->currentContext();
    OdArray<OdDbStub*> ids;
    OdDbStub* currentId = nullptr;
    for (const auto& entry : pCollection->contexts()) {
        const OdDbObjectContextPtr pContext = OdDbObjectContext::query(entry.second.get());
        OdDbStub* id = pContext ? (OdDbStub*)pContext->contextId() : nullptr;
        // A null id is appended too when the entry is not a database context, so the array has as
        // many elements as the collection.
        ids.append(id);
        // The current context is recognised by being the same object, not by name or value. If no
        // entry matches, currentId stays null.
        if (!currentId && pCurrent && entry.second.get() == pCurrent.get())
            currentId = id;
    }
    // The ids are ordered by address, which says nothing about the scales' sizes or names.
    // Comparing them as integers gives a defined order, which < on unrelated pointers does not
    // promise. Since sorting moves the entries, the current one is remembered by id rather than by
    // position.
    std::sort(ids.begin(), ids.end(),
              [](OdDbStub* a, OdDbStub* b) { return std::uintptr_t(a) < std::uintptr_t(b); });
    scales.ids = ids;
    scales.currentId = currentId;
    return true;
}

OdInt32 OdDbDatabasePE::longTransactionOf(OdRxObject* pObject) const
{
    if (!pObject)
        return 0;
    // dynamic_cast gives null both for a null manager and for one of another type, so either case
    // ends in 0, the same answer as for a null object.
    auto* pManager = dynamic_cast<OdApLongTransactionManagerService*>(longTransactionManager());
    return pManager ? pManager->transactionStateOf(pObject) : 0;
}

// A given reactor is added as it is and pCallback is then ignored. Without one, a new reactor is
// built around the callback. The returned object is the one to hand to removeReactor later.
OdRxObjectPtr OdDbDatabasePE::addXrefUnloadReactor(OdRxObject* pDb, OdRxObject* pReactor,
                                                   OdDbGsXrefUnloadCallback* pCallback) const
{
    const OdDbDatabasePtr pDatabase(pDb);
    OdDbDatabaseReactorPtr pAdded =
        pReactor ? OdDbDatabaseReactorPtr(pReactor) : OdDbGsXrefUnloadReactor::createObject(pCallback);
    pDatabase->addReactor(pAdded);
    return OdRxObjectPtr(pAdded.get());
}

void OdDbDatabasePE::removeReactor(OdRxObject* pDb, OdRxObject* pReactor) const
{
    OdDbDatabasePtr(pDb)->removeReactor(OdDbDatabaseReactorPtr(pReactor));
}

void OdDbDatabasePE::rxInit()
{
    // The base interface has to be registered first, because its descriptor is passed as the
    // parent class below. If it already exists, the flag stays as it was and rxUninit will not
    // remove it on this call's account.
    if (!OdDbBaseDatabasePE::desc()) {
        OdDbBaseDatabasePE::rxInit();
        g_bRegisteredBase = true;
    }
    odDbRegisterClass(g_pDesc, u"OdDbDatabasePE", OdDbBaseDatabasePE::desc());
    // The extension is stored under the base interface's descriptor, so code that knows just that
    // interface can find it. OdDbDatabase must be registered before this call, or nothing is
    // attached.
    if (OdDbDatabase::desc())
        OdDbDatabase::desc()->addExtension(OdDbBaseDatabasePE::desc(), &odDbDatabasePE());
}

void OdDbDatabasePE::rxUninit()
{
    // Removed only if the attached extension is this instance, so a replacement installed by other
    // code stays in place. This needs both descriptors, so it comes before the classes are
    // unregistered.
    if (OdDbDatabase::desc() && OdDbBaseDatabasePE::desc() &&
        OdDbDatabase::desc()->getExtension(OdDbBaseDatabasePE::desc()).get() == &odDbDatabasePE())
        OdDbDatabase::desc()->removeExtension(OdDbBaseDatabasePE::desc());
    odDbUnregisterClass(g_pDesc);
    // The base goes last, after the class derived from it. Clearing the flag lets a later rxInit
    // and rxUninit pair start afresh.
    if (g_bRegisteredBase && OdDbBaseDatabasePE::desc()) {
        OdDbBaseDatabasePE::rxUninit();
        g_bRegisteredBase = false;
    }
}
