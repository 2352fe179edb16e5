/*
 * Ties a layout helper to one device, layout and database, and turns the database's change notices
 * into work for the graphics side. attach() checks the device's context, then joins or creates the
 * model cache that helpers of one database count and share; detach() gives that count back.
 * Notices about objects go to the shared model, or invalidate the device when the helper has no
 * model. The two state functions at the end write and read the common start of a saved section, so
 * their field order has to stay the same.
 */
#include "present/OdGsLayoutHelperInt.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbObject.h"
#include "db/objects/OdDbViewport.h"
#include "gs/filer/OdGsFiler.h"
#include "present/OdDbLayoutUpdater.h"
#include "present/OdGiContextForDbDatabase.h"
#include "runtime/OdGiDrawable.h"

namespace {

// The database's shared cache, when its graphics-cache slot holds one.
OdGsLayoutHelperIntCache* sharedCacheOf(const OdDbDatabase* pDb)
{
    return pDb ? dynamic_cast<OdGsLayoutHelperIntCache*>(pDb->gsNode()) : nullptr;
}

OdDbStub* ownerStubOf(const OdDbObject* pObject)
{
    return pObject->ownerId().stub();
}

}  // namespace

OdSmartPtr<OdGiDrawable> OdGsLayoutHelperInt::openDrawable(OdDbStub* id)
{
    const OdDbObjectPtr pObject = OdDbObjectId(id).openObject(OdDb::kForRead, false);
    return OdGiDrawable::query(pObject.get());
}

void OdGsLayoutHelperInt::attach(OdGsDevice* pDevice, const OdDbObjectId& layoutId)
{
    // A device without a database context is refused before the helper takes anything from it.
    OdGiContext* pUserContext = pDevice->userGiContext();
    if (!pUserContext)
        throw OdError_NotThatKindOfClass(nullptr, OdGiContextForDbDatabase::desc());
    // The conversion throws for a context of another class, and it runs before any member is set,
    // so a refused attach leaves the helper unbound.
    const OdGiContextForDbDatabasePtr pContext(pUserContext);
    m_pDevice = pDevice;
    m_layoutId = layoutId;
    m_pDb = pContext->database();
    if (pContext->cacheModelWanted() && m_pDb) {
        if (OdGsLayoutHelperIntCache* pCache = sharedCacheOf(m_pDb)) {
            // A cache that does not fit is left alone and this helper simply goes without a model.
            // The plotting answer is compared only when the cache was made for this same context;
            // for another context compatibility alone decides.
            const bool bCompatible = pDevice->isModelCompatible(pCache->m_pModel.get());
            const bool bPlottingChanged =
                pCache->m_pContext == pContext.get() && pCache->m_bPlotting != pContext->isPlotGeneration();
            if (bCompatible && !bPlottingChanged) {
                ++pCache->m_refCount;
                m_pGsModel = pCache->m_pModel;
            }
        } else {
            OdGsModelPtr pModel = pDevice->createModel();
            if (pModel) {
                auto* pNew = new OdGsLayoutHelperIntCache;
                pNew->m_pModel = pModel;
                pNew->m_bPlotting = pContext->isPlotGeneration();
                pNew->m_pContext = pContext.get();
                pNew->m_refCount = 1;
                // The model opens objects by id through this function, so it is installed before
                // other helpers can find the model in the database's slot.
                pModel->setOpenDrawableFn(&OdGsLayoutHelperInt::openDrawable);
                m_pDb->setGsNode(pNew);
                m_pGsModel = pModel;
            }
        }
    }
    // The flag outlives detach(), so attaching again to the same database does not register the
    // reactor a second time.
    if (m_pDb && !m_bReactorAdded) {
        m_pDb->addReactor(this);
        m_bReactorAdded = true;
    }
    // From here on the database's layouts are presented: they follow its header values.
    if (m_pDb)
        OdDbLayoutUpdater::instance().installIn(m_pDb);
}

void OdGsLayoutHelperInt::detach()
{
    m_pDevice.release();
    m_layoutId = OdDbObjectId();
    m_activeViewIndex = 0;
    // This has to run while m_pDb is still set, since the cache is found through the database.
    // Only a helper holding the cached model lowers the count: with two helpers it goes 2, 1, 0,
    // and the one that reaches 0 empties the slot before deleting the cache, so the slot never
    // names a deleted object.
    if (m_pGsModel) {
        OdGsLayoutHelperIntCache* pCache = sharedCacheOf(m_pDb);
        if (pCache && pCache->m_pModel == m_pGsModel && --pCache->m_refCount == 0) {
            m_pDb->setGsNode(nullptr);
            delete pCache;
        }
    }
    m_pDb = nullptr;
    m_pGsModel.release();
}

// Call this before detach(), which clears m_pDb; without the pointer there is no database left to
// leave.
void OdGsLayoutHelperInt::leaveDatabase()
{
    if (m_pDb && m_bReactorAdded)
        m_pDb->removeReactor(this);
    m_bReactorAdded = false;
}

// The index is written only on a match, so the caller's value survives a miss. Having no device
// counts as a miss.
bool OdGsLayoutHelperInt::findView(const OdGsView* pView, OdInt32& index) const
{
    if (!m_pDevice)
        return false;
    const OdInt32 count = m_pDevice->numViews();
    for (OdInt32 i = 0; i < count; ++i) {
        if (m_pDevice->viewAt(i) == pView) {
            index = i;
            return true;
        }
    }
    return false;
}

bool OdGsLayoutHelperInt::findViewByViewport(const OdDbObjectId& viewportId, OdInt32& index) const
{
    if (!m_pDevice)
        return false;
    const OdInt32 count = m_pDevice->numViews();
    for (OdInt32 i = 0; i < count; ++i) {
        OdGsClientViewInfo info;
        m_pDevice->viewAt(i)->clientViewInfo(info);
        if (info.viewportObjectId == viewportId.stub()) {
            index = i;
            return true;
        }
    }
    return false;
}

bool OdGsLayoutHelperInt::linkingAllowed() const
{
    if (!m_pDevice)
        return true;
    OdGiContext* pContext = m_pDevice->userGiContext();
    if (!pContext)
        return true;
    return !OdGiContextForDbDatabasePtr(pContext)->linkReactorsDisabled();
}

bool OdGsLayoutHelperInt::isViewportWithoutView(const OdDbObject* pObject)
{
    const auto* pViewport = dynamic_cast<const OdDbViewport*>(pObject);
    return pViewport && !pViewport->gsView();
}

void OdGsLayoutHelperInt::objectAppended(const OdDbDatabase*, const OdDbObject* pObject)
{
    // onAdded() takes no mode, so the mode has to be set on the model first. It stays set
    // afterwards, which is why the unerase path sets its own.
    if (m_pGsModel) {
        m_pGsModel->setAdditionMode(OdGsModel::kNewObject);
        m_pGsModel->onAdded(pObject, ownerStubOf(pObject));
    } else if (m_pDevice) {
        m_pDevice->invalidate();
    }
}

void OdGsLayoutHelperInt::objectModified(const OdDbDatabase*, const OdDbObject* pObject)
{
    // The callback comes first, so the helper has already followed the change, for example to
    // another active view, when the model or device hears of it.
    if (m_pCallback)
        m_pCallback->onObjectModified(pObject);
    if (m_pGsModel)
        m_pGsModel->onModified(pObject, ownerStubOf(pObject));
    else if (m_pDevice)
        m_pDevice->invalidate();
}

void OdGsLayoutHelperInt::objectErased(const OdDbDatabase* pDb, const OdDbObject* pObject, bool erased)
{
    if (!erased && m_pCallback && linkingAllowed() && isViewportWithoutView(pObject))
        m_pCallback->onViewportsChanged(pDb);
    if (m_pGsModel) {
        if (erased) {
            m_pGsModel->onErased(pObject, ownerStubOf(pObject));
        } else {
            m_pGsModel->setAdditionMode(OdGsModel::kBroughtBack);
            m_pGsModel->onAdded(pObject, ownerStubOf(pObject));
        }
    } else if (m_pDevice) {
        m_pDevice->invalidate();
    }
}

void OdGsLayoutHelperInt::maxActiveViewportsChanged(const OdDbDatabase* pDb)
{
    if (m_pCallback)
        m_pCallback->onViewportsChanged(pDb);
    if (m_pDevice)
        m_pDevice->invalidate();
}

void OdGsLayoutHelperInt::databaseToBeDestroyed(const OdDbDatabase*)
{
    // The database forgets its reactors after this notice.
    m_bReactorAdded = false;
    // The database still exists during this notice, which lets detach() clear its cache slot.
    detach();
}

void OdGsLayoutHelperInt::writeStateHead(OdGsFiler* pFiler, OdUInt8 helperKind) const
{
    pFiler->writeSectionBegin(kDeviceStateSection);
    pFiler->writeDbHash(m_pDb);
    pFiler->writeHandle(m_layoutId.stub());
    pFiler->writeInt32D(OdUInt32(m_activeViewIndex));
    pFiler->writeByteA(helperKind);
}

bool OdGsLayoutHelperInt::readStateHead(OdGsFiler* pFiler, OdDbObjectId& layoutId, OdInt32& activeIndex) const
{
    // A filer already standing in this section must have had its hash and layout handle consumed,
    // because reading goes on directly with the active index.
    if (pFiler->currentSection() == OdInt32(kDeviceStateSection)) {
        activeIndex = OdInt32(pFiler->readInt32D());
    } else {
        if (pFiler->readSection() != OdInt32(kDeviceStateSection)) {
            pFiler->rewindSection();
            return false;
        }
        // All fields are read even when the hash differs, to keep the stream in step; only the use
        // of the layout and index depends on it.
        const bool bSameDb = pFiler->checkDbHash(m_pDb);
        OdDbStub* pStoredLayout = pFiler->readHandle();
        const OdInt32 storedIndex = OdInt32(pFiler->readInt32D());
        if (bSameDb) {
            layoutId = OdDbObjectId(pStoredLayout);
            activeIndex = storedIndex;
        }
    }
    pFiler->readByteA();
    return true;
}
