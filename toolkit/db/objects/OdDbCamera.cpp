/*
 * Keeps camera entities in step with the views of a database. updateViewCameras walks the view
 * table and hands each view to syncCameraWithView, which makes, updates or erases a camera
 * according to the view's perspective setting. The link runs both ways: the camera stores the
 * view's id, and the view's extra id stores the camera's. setView writes both ends when linking,
 * and updateFromView then copies the view's geometry into the camera.
 */
#include "db/objects/OdDbCamera.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbDatabase.h"
#include "db/objects/OdAbstractViewPE.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbLayerTableRecord.h"
#include "db/objects/OdDbSymbolTable.h"

#include <cmath>

OD_RX_DEFINE_CLASS(OdDbCamera, OdDbEntity)

const OdChar kCameraLayerName[] = u"*temporary_system_cameras_layer";

namespace {

// The film gate the fields of view are measured against, in millimetres.
constexpr double kFilmWidth = 35.0;
constexpr double kFilmHeight = 24.0;

// An erased id counts as no camera, so a perspective view whose camera has been erased gets a new
// one on the next pass.
bool namesLiveObject(const OdDbObjectId& id)
{
    return !id.isNull() && !id.isErased();
}

OdDbObjectId cameraLayerId(OdDbDatabase* pDb)
{
    OdDbLayerTablePtr pTable = OdDbLayerTable::cast(pDb->getLayerTableId().safeOpenObject());
    const OdDbObjectId existing = pTable->getAt(kCameraLayerName);
    if (!existing.isNull())
        return existing;
    // The table was opened without asking for write access, which is taken only now that a layer
    // really has to be added.
    pTable->upgradeOpenSelf();
    OdDbLayerTableRecordPtr pLayer = OdDbLayerTableRecord::createObject();
    pLayer->setName(kCameraLayerName);
    return pTable->add(pLayer);
}

void addCamera(OdDbViewTableRecord* pView, OdDbDatabase* pDb)
{
    const OdDbObjectId layerId = cameraLayerId(pDb);
    OdDbBlockTableRecordPtr pModelSpace =
        OdDbBlockTableRecord::cast(pDb->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    OdDbCameraPtr pCamera = OdDbCamera::createObject();
    pCamera->setDatabaseDefaults(pDb);
    pCamera->setLayer(layerId);
    // Appending has to come before setView, because setView copies the camera's own object id into
    // the view and that id exists only once the camera is in the database.
    pModelSpace->appendOdDbEntity(pCamera);
    pCamera->assertWriteEnabled();
    pCamera->setView(pView->objectId());
    // With updating switched off the camera is still linked to its view but keeps its default
    // values. The setting is consulted only here, not when an existing camera is updated.
    if (pDb->cameraUpdateEnabled())
        pCamera->updateFromView();
}

}  // namespace

// cameraImpl() casts without a check, so the record handed to the base must be an OdDbCameraImpl.
OdDbCamera::OdDbCamera() : OdDbEntity(new OdDbCameraImpl) {}

OdSmartPtr<OdDbCamera> OdDbCamera::createObject()
{
    return odDbCreateObject<OdDbCamera>();
}

OdDbViewTableRecordPtr OdDbCamera::getView(OdDb::OpenMode mode) const
{
    assertReadEnabled();
    OdDbCameraImpl* pImpl = cameraImpl();
    if (!pImpl->m_viewId.isNull())
        return OdDbViewTableRecord::cast(pImpl->m_viewId.openObject(mode));
    // Made on the first request and kept, so later calls return the same view and see edits made
    // to it. The mode plays no part for this view.
    if (!isDatabaseResident() && pImpl->m_pTemporaryView.isNull())
        pImpl->m_pTemporaryView = OdDbViewTableRecord::createObject();
    return pImpl->m_pTemporaryView;
}

void OdDbCamera::setView(const OdDbObjectId& viewId)
{
    assertWriteEnabled();
    OdDbCameraImpl* pImpl = cameraImpl();
    if (viewId == pImpl->m_viewId)
        return;
    pImpl->m_viewId = viewId;
    pImpl->m_pTemporaryView.release();
    // Unlinking changes only the camera's side. The view linked before keeps its extra id unless
    // the caller clears it, as syncCameraWithView does.
    if (viewId.isNull())
        return;
    OdDbViewTableRecordPtr pView = OdDbViewTableRecord::cast(viewId.safeOpenObject(OdDb::kForWrite));
    if (pView.isNull())
        return;
    const OdDbObjectId ownId = pImpl->m_id;
    // Written only when it differs, so a view that already names this camera is not modified.
    if (pView->extraId() != ownId)
        pView->setExtraId(ownId);
}

void OdDbCamera::updateFromView()
{
    const OdDbViewTableRecordPtr pView = getView(OdDb::kForRead);
    if (pView.isNull())
        return;
    assertWriteEnabled();
    OdDbCameraImpl* pImpl = cameraImpl();
    // A protocol extension found for the view supplies the direction; without one the record's own
    // value is used.
    const OdAbstractViewPEPtr pViewPE = OdAbstractViewPE::query(pView);
    pImpl->m_direction = pViewPE.isNull() ? pView->viewDirection() : pViewPE->direction(pView);
    // The direction runs from the target to the eye, so adding it to the target gives the eye:
    // target (1, 2, 3) and direction (0, 0, 10) put the camera at (1, 2, 13).
    pImpl->m_position = pView->target() + pImpl->m_direction;
    pImpl->m_lensLength = pView->lensLength();
    // A lens of 50 gives 2 atan(35 / 100), about 0.673 radians or 38.6 degrees, across, and 2
    // atan(24 / 100), about 0.471 radians or 27.0 degrees, in height.
    pImpl->m_horizontalFov = 2.0 * std::atan(kFilmWidth / (2.0 * pImpl->m_lensLength));
    pImpl->m_verticalFov = 2.0 * std::atan(kFilmHeight / (2.0 * pImpl->m_lensLength));
    pImpl->m_twist = pView->viewTwist();
    pImpl->m_extraFlag = pView->extraFlag();
    pImpl->m_bFrontClip = pView->frontClipEnabled() ? 1 : 0;
    pImpl->m_frontClipDistance = pView->frontClipDistance();
    pImpl->m_bBackClip = pView->backClipEnabled() ? 1 : 0;
    pImpl->m_backClipDistance = pView->backClipDistance();
}

OdDbObjectId OdDbCamera::viewId() const
{
    assertReadEnabled();
    return cameraImpl()->m_viewId;
}

OdGePoint3d OdDbCamera::position() const
{
    assertReadEnabled();
    return cameraImpl()->m_position;
}

OdGeVector3d OdDbCamera::direction() const
{
    assertReadEnabled();
    return cameraImpl()->m_direction;
}

double OdDbCamera::lensLength() const
{
    assertReadEnabled();
    return cameraImpl()->m_lensLength;
}

double OdDbCamera::horizontalFieldOfView() const
{
    assertReadEnabled();
    return cameraImpl()->m_horizontalFov;
}

double OdDbCamera::verticalFieldOfView() const
{
    assertReadEnabled();
    return cameraImpl()->m_verticalFov;
}

double OdDbCamera::twist() const
{
    assertReadEnabled();
    return cameraImpl()->m_twist;
}

void OdDbCamera::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbCamera", OdDbEntity::desc(), &odDbNewInstance<OdDbCamera>);
}

void OdDbCamera::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

void updateViewCameras(OdDbDatabase* pDb)
{
    if (!pDb)
        return;
    OdDbViewTablePtr pTable = OdDbViewTable::cast(pDb->getViewTableId().safeOpenObject());
    for (OdDbSymbolTableIteratorPtr pIt = pTable->newIterator(true, true); !pIt->done(); pIt->step(true, true)) {
        const OdDbViewTableRecordPtr pView = OdDbViewTableRecord::query(pIt->getRecord(OdDb::kForRead));
        if (!pView.isNull())
            syncCameraWithView(pView);
    }
}

void syncCameraWithView(OdDbViewTableRecord* pView)
{
    OdDbDatabase* pDb = pView->database();
    // Such a view is left wholly alone: it gets no camera, and one it already has is neither
    // updated nor erased.
    if (pView->flagBit0() || !pDb)
        return;
    const OdDbObjectId cameraId = pView->extraId();
    if (pView->perspectiveEnabled()) {
        if (!namesLiveObject(cameraId)) {
            addCamera(pView, pDb);
            return;
        }
        // query answers null for an object of another class, where cast would throw, so a foreign
        // id is left in place.
        const OdDbCameraPtr pCamera = OdDbCamera::query(cameraId.openObject(OdDb::kForWrite));
        if (pCamera.isNull())
            return;
        pCamera->assertWriteEnabled();
        pCamera->updateFromView();
        return;
    }
    if (!namesLiveObject(cameraId))
        return;
    const OdDbObjectPtr pObject = cameraId.openObject(OdDb::kForWrite);
    if (pObject.isNull())
        return;
    // The cast comes before any change, so when it throws the view still has its extra id.
    const OdDbCameraPtr pCamera = OdDbCamera::cast(pObject);
    // updateViewCameras opens its views for reading; the guard provides the write access needed to
    // clear the extra id.
    OdDbUpgradeOpenGuard writable(pView);
    pView->setExtraId(OdDbObjectId());
    pCamera->assertWriteEnabled();
    // Both ends of the link are cleared before the erase, so neither object goes on naming the
    // other.
    pCamera->setView(OdDbObjectId());
    pCamera->erase();
}
