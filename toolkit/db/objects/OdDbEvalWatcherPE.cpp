/*
 * Brings a dependent entity up to date when an object it watches changes. odDbNotifyWatcher finds
 * the extension for the watcher's class, opens the watcher for write and passes both objects to
 * the extension's watchedObjectModified. Dimensions, tables and feature control frames stop after
 * the write guard, while a leader goes on to attach itself to the watched object again.
 */
#include "db/objects/OdDbEvalWatcherPE.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbStatics.h"
#include "db/objects/OdDbDimension.h"
#include "db/objects/OdDbFcf.h"
#include "db/objects/OdDbLeader.h"
#include "db/objects/OdDbTable.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbEvalWatcherPE, OdRxObject)

namespace {

void checkWatcher(const OdDbObject* pWatcher)
{
    if (!pWatcher)
        throw OdError(eInvalidInput);
}

// Casts the watcher (OdError_NotThatKindOfClass for another class) and marks
// it modified with undo recorded.
template <class T>
void markWatcherModified(OdDbObject* pWatcher)
{
    // Null has to be refused first, as there would be no entity to call the guard on below.
    checkWatcher(pWatcher);
    // The cast comes before the guard, so a watcher of the wrong class is left unmarked and
    // records no undo.
    OdSmartPtr<T> pEntity = T::cast(pWatcher);
    pEntity->assertWriteEnabled(true, true);
}

}  // namespace

void OdDbEvalWatcherPE::watchedObjectNotified(OdDbObject*, OdDbObject*) {}

void OdDbDimensionWatcherPE::watchedObjectModified(OdDbObject* pWatcher, OdDbObject*)
{
    checkWatcher(pWatcher);
    // OdDbDimension's own cast does not throw.
    if (OdDbDimension::query(pWatcher).isNull())
        throw OdError_NotThatKindOfClass(pWatcher->rxClass(), OdDbDimension::desc());
    pWatcher->assertWriteEnabled(true, true);
}

void OdDbTableWatcherPE::watchedObjectModified(OdDbObject* pWatcher, OdDbObject*)
{
    markWatcherModified<OdDbTable>(pWatcher);
}

void OdDbFcfWatcherPE::watchedObjectModified(OdDbObject* pWatcher, OdDbObject*)
{
    markWatcherModified<OdDbFcf>(pWatcher);
}

void OdDbLeaderWatcherPE::watchedObjectModified(OdDbObject* pWatcher, OdDbObject* pWatched)
{
    checkWatcher(pWatcher);
    // Returning ahead of the write guard keeps the leader unmodified, with no undo recorded, when
    // there is nothing to attach to.
    if (!pWatched || pWatched->isErased())
        return;
    pWatcher->assertWriteEnabled(true, true);
    const OdDbLeaderPtr pLeader = OdDbLeader::query(pWatcher);
    if (pLeader.isNull())
        return;
    OdDbLeaderImpl* pImpl = pLeader->leaderImpl();
    pImpl->reattachToAnnotation(OdDbLeaderImpl::currentDataRecord(pLeader), pWatched, pLeader);
}

void odDbNotifyWatcher(OdDbObject* pWatcher, const OdDbObject* pWatched)
{
    // The description is null while the extension class is not registered, and then there is
    // nothing to look up.
    if (!pWatcher || !OdDbEvalWatcherPE::desc())
        return;
    const OdDbEvalWatcherPEPtr pExtension = OdDbEvalWatcherPE::query(pWatcher);
    if (pExtension.isNull())
        return;
    // The upgrade must come before the handler, whose write guard demands a watcher that is open
    // for write.
    pWatcher->upgradeOpenSelf();
    pExtension->watchedObjectModified(pWatcher, const_cast<OdDbObject*>(pWatched));
}

void OdDbEvalWatcherPE::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbEvalWatcherPE", OdRxObject::desc());
    OdDbDimension::desc()->addExtension(g_pDesc, &odDbDimensionWatcherPE());
    OdDbTable::desc()->addExtension(g_pDesc, &odDbTableWatcherPE());
    OdDbFcf::desc()->addExtension(g_pDesc, &odDbFcfWatcherPE());
    OdDbLeader::desc()->addExtension(g_pDesc, &odDbLeaderWatcherPE());
}

void OdDbEvalWatcherPE::rxUninit()
{
    // The description is the key under which the extensions were added, so they are removed before
    // it is unregistered. An entity class may already be gone, hence the null test for each one.
    if (g_pDesc) {
        for (OdRxClass* pClass : {OdDbLeader::desc(), OdDbFcf::desc(), OdDbTable::desc(), OdDbDimension::desc()})
            if (pClass)
                pClass->removeExtension(g_pDesc);
    }
    odDbUnregisterClass(g_pDesc);
}
