/*
 * Presents view table records as viewports: a common adapter serves what both record classes
 * share, and two derived ones serve viewport configurations and named views. The methods convert
 * the object with odDbAdapterObject and forward to the record. The camera is the part with real
 * arithmetic: setView() stores target, centre point, direction and twist, and target(),
 * direction() and upVector() rebuild the camera from them. A configuration reads its UCS and
 * elevation from the database unless it keeps its own. A named view stores no grid, snap, icon or
 * screen data, so its adapter gives fixed answers and drops what is set.
 */
#include "present/OdDbAbstractViewportDataForAbstractViewTabRec.h"

#include "db/core/OdDbDatabase.h"
#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "present/OdDbAdapterObject.h"
#include "present/OdDbViewportDataCamera.h"
#include "present/OdDbViewportExtents.h"
#include "present/OdDbViewportVisualStyle.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbAbstractViewportDataForAbstractViewTabRec, OdDbAbstractViewportData)
OD_RX_DEFINE_CLASS(OdDbAbstractViewportDataForDbVpTabRec, OdDbAbstractViewportDataForAbstractViewTabRec)
OD_RX_DEFINE_CLASS(OdDbAbstractViewportDataForDbViewTabRec, OdDbAbstractViewportDataForAbstractViewTabRec)

namespace {

// The database's model-space value stands in unless the configuration keeps its own UCS.
OdDbDatabase* ucsDatabaseOf(const OdDbViewportTableRecord* pRecord)
{
    // A null result means that the record itself is to be read. elevation(), ucsName() and
    // getUcs() all choose by this one test, so the three describe the same UCS.
    if (pRecord->isUcsSavedWithViewport())
        return nullptr;
    // Also null for a record outside a database, which then falls back to its own values.
    return pRecord->database();
}

}  // namespace

// ---- the common view-record bodies ----

void OdDbAbstractViewportDataForAbstractViewTabRec::rxInit()
{
    // This descriptor is the parent of the two derived adapters, so this has to run before their
    // rxInit() methods, and after OdDbAbstractViewportData has its own.
    odgiRegisterNodeClass(g_pDesc, u"OdDbAbstractViewportDataForAbstractViewTabRec", OdDbAbstractViewportData::desc(),
                          nullptr);
}

void OdDbAbstractViewportDataForAbstractViewTabRec::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdGePoint3d OdDbAbstractViewportDataForAbstractViewTabRec::target(const OdRxObject* pView) const
{
    const OdDbAbstractViewTableRecordPtr pRecord = odDbAdapterObject<OdDbAbstractViewTableRecord>(pView);
    // setView() takes the view offset off the target before storing it and keeps the offset as the
    // centre point. Both parts are needed here to get back the target that was passed in.
    return odDbOffsetTarget(pRecord->target(), pRecord->centerPoint(), upVector(pView), direction(pView));
}

OdGeVector3d OdDbAbstractViewportDataForAbstractViewTabRec::direction(const OdRxObject* pView) const
{
    // target() and upVector() go through this method instead of reading the record, so all three
    // work with the same direction.
    return odDbReadDirection(odDbAdapterObject<OdDbAbstractViewTableRecord>(pView)->viewDirection());
}

// The record holds no up vector. It is worked out from the direction and the twist angle, the two
// values setView() leaves behind for it.
OdGeVector3d OdDbAbstractViewportDataForAbstractViewTabRec::upVector(const OdRxObject* pView) const
{
    return odDbUpVector(direction(pView), odDbAdapterObject<OdDbAbstractViewTableRecord>(pView)->viewTwist());
}

double OdDbAbstractViewportDataForAbstractViewTabRec::fieldWidth(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbAbstractViewTableRecord>(pView)->width();
}

double OdDbAbstractViewportDataForAbstractViewTabRec::fieldHeight(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbAbstractViewTableRecord>(pView)->height();
}

bool OdDbAbstractViewportDataForAbstractViewTabRec::isPerspective(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbAbstractViewTableRecord>(pView)->perspectiveEnabled();
}

OdGePoint2d OdDbAbstractViewportDataForAbstractViewTabRec::viewOffset2d(const OdRxObject* pView) const
{
    // The same centre point that target() adds back, so a caller who uses both gets the pair that
    // was given to setView().
    return odDbAdapterObject<OdDbAbstractViewTableRecord>(pView)->centerPoint();
}

bool OdDbAbstractViewportDataForAbstractViewTabRec::supportsViewOffset(const OdRxObject* pView) const
{
    // Called for its class check alone; the answer is the same for both kinds of record.
    odDbAdapterObject<OdDbAbstractViewTableRecord>(pView);
    return true;
}

double OdDbAbstractViewportDataForAbstractViewTabRec::viewTwist(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbAbstractViewTableRecord>(pViewport)->viewTwist();
}

// Stores a camera in the record's own terms. upVector is expected to be of unit length and at
// right angles to direction: it scales the vertical offset as it stands and also determines the
// twist.
void OdDbAbstractViewportDataForAbstractViewTabRec::setView(OdRxObject* pView, const OdGePoint3d& target,
                                                            const OdGeVector3d& direction, const OdGeVector3d& upVector,
                                                            double fieldWidth, double fieldHeight, bool bPerspective,
                                                            const OdGePoint2d& viewOffset) const
{
    const OdDbAbstractViewTableRecordPtr pRecord = odDbAdapterObject<OdDbAbstractViewTableRecord>(pView);
    pRecord->setViewDirection(direction);
    // Points to the right of the view: with up (0, 1, 0) and direction (0, 0, 1) it is (1, 0, 0).
    // It is normalised below where it scales a length.
    OdGeVector3d x = upVector.crossProduct(direction);
    if (odDbIsViewOffset(viewOffset)) {
        x.normalize();
        // With that x axis, target (10, 5, 0) and offset (2, 1) are stored as target (8, 4, 0) and
        // centre point (2, 1).
        pRecord->setTarget(target - x * viewOffset.x - upVector * viewOffset.y);
        pRecord->setCenterPoint(viewOffset);
    } else {
        pRecord->setTarget(target);
        // The centre point is cleared too. One left from an earlier view would be added to the new
        // target by target().
        pRecord->setCenterPoint(OdGePoint2d(0.0, 0.0));
    }

    // A zero side is derived from the other and the record's present proportions.
    const double w0 = pRecord->width();
    // Both old sides are read before either is overwritten below, since their ratio is what a
    // missing side is derived from.
    const double h0 = pRecord->height();
    const bool noW = odDbIsZeroLength(fieldWidth);
    const bool noH = odDbIsZeroLength(fieldHeight);
    double height = fieldHeight;
    double width = fieldWidth;
    // Applies when exactly one side is missing and the record has usable proportions. With a
    // record 200 wide and 100 high, height 50 alone gives width 50 * 200 / 100 = 100, and width 50
    // alone gives height 25. In the remaining cases the sides are stored as given, zeros included.
    if (!(noW == noH || odDbIsZeroLength(w0) || odDbIsZeroLength(h0))) {
        if (noW)
            width = fieldHeight * w0 / h0;
        else
            height = fieldWidth * h0 / w0;
    }
    pRecord->setHeight(height);
    pRecord->setWidth(width);
    pRecord->setPerspectiveEnabled(bPerspective);
    // The twist stands in the record for the up vector; upVector() turns it back using the
    // direction stored above.
    pRecord->setViewTwist(odDbTwistOf(x, direction));
}

double OdDbAbstractViewportDataForAbstractViewTabRec::lensLength(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbAbstractViewTableRecord>(pView)->lensLength();
}

void OdDbAbstractViewportDataForAbstractViewTabRec::setLensLength(OdRxObject* pView, double lensLength) const
{
    odDbAdapterObject<OdDbAbstractViewTableRecord>(pView)->setLensLength(lensLength);
}

OdInt32 OdDbAbstractViewportDataForAbstractViewTabRec::renderMode(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbAbstractViewTableRecord>(pView)->renderMode();
}

void OdDbAbstractViewportDataForAbstractViewTabRec::setRenderMode(OdRxObject* pView, OdInt32 mode) const
{
    // The mode is converted before it is stored, so renderMode() reads back the converted value
    // and not necessarily the argument.
    odDbAdapterObject<OdDbAbstractViewTableRecord>(pView)->setRenderMode(odDbStoredRenderMode(mode));
}

OdDbStub* OdDbAbstractViewportDataForAbstractViewTabRec::visualStyle(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbAbstractViewTableRecord>(pView)->visualStyleId();
}

void OdDbAbstractViewportDataForAbstractViewTabRec::setVisualStyle(OdRxObject* pView, OdDbStub* visualStyleId) const
{
    odDbAdapterObject<OdDbAbstractViewTableRecord>(pView)->setVisualStyleId(OdDbObjectId(visualStyleId));
}

// Switch A is front clipping, and viewDistanceA() is the distance that goes with it.
bool OdDbAbstractViewportDataForAbstractViewTabRec::viewSwitchA(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbAbstractViewTableRecord>(pView)->frontClipEnabled();
}

void OdDbAbstractViewportDataForAbstractViewTabRec::setViewSwitchA(OdRxObject* pView, bool bOn) const
{
    odDbAdapterObject<OdDbAbstractViewTableRecord>(pView)->setFrontClipEnabled(bOn);
}

// Switch B is back clipping, paired with viewDistanceB().
bool OdDbAbstractViewportDataForAbstractViewTabRec::viewSwitchB(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbAbstractViewTableRecord>(pView)->backClipEnabled();
}

void OdDbAbstractViewportDataForAbstractViewTabRec::setViewSwitchB(OdRxObject* pView, bool bOn) const
{
    odDbAdapterObject<OdDbAbstractViewTableRecord>(pView)->setBackClipEnabled(bOn);
}

// Switch C places the front clip at the eye. It is kept apart from switch A, so setting one does
// not touch the other here.
bool OdDbAbstractViewportDataForAbstractViewTabRec::viewSwitchC(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbAbstractViewTableRecord>(pView)->frontClipAtEye();
}

void OdDbAbstractViewportDataForAbstractViewTabRec::setViewSwitchC(OdRxObject* pView, bool bOn) const
{
    odDbAdapterObject<OdDbAbstractViewTableRecord>(pView)->setFrontClipAtEye(bOn);
}

// Returns the stored distance whether or not front clipping is on; viewSwitchA() tells if it
// applies.
double OdDbAbstractViewportDataForAbstractViewTabRec::viewDistanceA(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbAbstractViewTableRecord>(pView)->frontClipDistance();
}

void OdDbAbstractViewportDataForAbstractViewTabRec::setViewDistanceA(OdRxObject* pView, double distance) const
{
    odDbAdapterObject<OdDbAbstractViewTableRecord>(pView)->setFrontClipDistance(distance);
}

double OdDbAbstractViewportDataForAbstractViewTabRec::viewDistanceB(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbAbstractViewTableRecord>(pView)->backClipDistance();
}

void OdDbAbstractViewportDataForAbstractViewTabRec::setViewDistanceB(OdRxObject* pView, double distance) const
{
    odDbAdapterObject<OdDbAbstractViewTableRecord>(pView)->setBackClipDistance(distance);
}

// Writes to the record in every case, whereas a configuration may read its elevation from the
// database. The value set here shows in elevation() once the UCS is saved with the viewport.
void OdDbAbstractViewportDataForAbstractViewTabRec::setElevation(OdRxObject* pView, double elevation) const
{
    odDbAdapterObject<OdDbAbstractViewTableRecord>(pView)->setElevation(elevation);
}

// Leaves the caller's array as it is: nothing is added and nothing is cleared, so old contents
// remain.
void OdDbAbstractViewportDataForAbstractViewTabRec::objectIdList(const OdRxObject* pViewport, OdArray<OdDbStub*>&) const
{
    odDbAdapterObject<OdDbAbstractViewTableRecord>(pViewport);
}

// Drops the list, in keeping with objectIdList(), which reports none.
void OdDbAbstractViewportDataForAbstractViewTabRec::setObjectIdList(OdRxObject* pViewport,
                                                                    const OdArray<OdDbStub*>&) const
{
    odDbAdapterObject<OdDbAbstractViewTableRecord>(pViewport);
}

OdInt32 OdDbAbstractViewportDataForAbstractViewTabRec::orthoUcsType(const OdRxObject* pViewport,
                                                                    OdDbDatabase* pDb) const
{
    // The query fills type and says by its result whether it applies. On false 0 is returned,
    // whatever the query wrote into type.
    OdInt32 type = 0;
    return odDbAdapterObject<OdDbAbstractViewTableRecord>(pViewport)->isUcsOrthographic(type, pDb) ? type : 0;
}

void OdDbAbstractViewportDataForAbstractViewTabRec::copyUcsFrom(OdRxObject* pTarget, const OdRxObject* pSource) const
{
    // Hands itself over along with the objects, so that the shared routine can reach the target
    // through the methods of the derived adapter.
    odDbCopyUcs(*this, pTarget, pSource);
}

void OdDbAbstractViewportDataForAbstractViewTabRec::setUcs(OdRxObject* pViewport, const OdGePoint3d& origin,
                                                           const OdGeVector3d& xAxis, const OdGeVector3d& yAxis) const
{
    odDbAdapterObject<OdDbAbstractViewTableRecord>(pViewport)->setUcs(origin, xAxis, yAxis);
}

void OdDbAbstractViewportDataForAbstractViewTabRec::setUcsById(OdRxObject* pViewport, OdDbStub* ucsId) const
{
    odDbAdapterObject<OdDbAbstractViewTableRecord>(pViewport)->setUcs(OdDbObjectId(ucsId));
}

void OdDbAbstractViewportDataForAbstractViewTabRec::setOrthoUcs(OdRxObject* pViewport, OdInt32 type,
                                                                OdDbDatabase* pDb) const
{
    odDbAdapterObject<OdDbAbstractViewTableRecord>(pViewport)->setUcs(type, pDb);
}

// Lets a caller who already has the extents skip the measuring: with bUseGiven the stated answer
// is returned, extents stays untouched and the object is not even checked. Otherwise the derived
// class's viewExtents() decides. The matrix is not used.
bool OdDbAbstractViewportDataForAbstractViewTabRec::viewExtentsWith(const OdRxObject* pViewport,
                                                                    OdGeBoundBlock3d& extents, bool bUseGiven,
                                                                    bool bGivenAnswer, const OdGeMatrix3d*) const
{
    if (bUseGiven)
        return bGivenAnswer;
    return viewExtents(pViewport, extents);
}

bool OdDbAbstractViewportDataForAbstractViewTabRec::setRenderModeFromVisualStyle(OdRxObject* pView,
                                                                                 const OdRxObject* pViewport) const
{
    // Passes this adapter on for the same reason as copyUcsFrom(): the mode is to be set through
    // the adapter that belongs to pView.
    return odDbSetRenderModeFromVisualStyle(*this, pView, pViewport);
}

double OdDbAbstractViewportDataForAbstractViewTabRec::annotationScale(const OdRxObject* pViewport) const
{
    // View records carry no annotation scale here, so a valid object gives 0. Callers should not
    // divide by the result.
    odDbAdapterObject<OdDbAbstractViewTableRecord>(pViewport);
    return 0.0;
}

void OdDbAbstractViewportDataForAbstractViewTabRec::copySettingsFrom(OdRxObject* pTarget,
                                                                     const OdRxObject* pSource) const
{
    odDbCopyViewportSettings(*this, pTarget, pSource);
}

OdInt16 OdDbAbstractViewportDataForAbstractViewTabRec::navigationDisplay(const OdRxObject* pViewport) const
{
    return odDbNavigationDisplay(pViewport);
}

// A refused setting comes back as the result code and is not thrown here, so the caller has to
// look at it.
OdResult OdDbAbstractViewportDataForAbstractViewTabRec::setNavigationDisplay(OdRxObject* pViewport,
                                                                             OdInt16 setting) const
{
    return odDbSetNavigationDisplay(pViewport, setting);
}

// ---- viewport configurations ----

void OdDbAbstractViewportDataForDbVpTabRec::rxInit()
{
    // Registered below the common view-record adapter, whose descriptor must therefore exist
    // already.
    odgiRegisterNodeClass(g_pDesc, u"OdDbAbstractViewportDataForDbVpTabRec",
                          OdDbAbstractViewportDataForAbstractViewTabRec::desc(), nullptr);
}

void OdDbAbstractViewportDataForDbVpTabRec::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

bool OdDbAbstractViewportDataForDbVpTabRec::viewExtents(const OdRxObject* pView, OdGeBoundBlock3d& extents) const
{
    // The temporary smart pointer lives until the end of the full expression, so the record stays
    // held while the helper uses the raw pointer.
    return odDbVpTabRecViewExtents(odDbAdapterObject<OdDbViewportTableRecord>(pView).get(), extents);
}

// True here and false for named views; it tells a caller whether the corners are stored values or
// just the fixed unit square.
bool OdDbAbstractViewportDataForDbVpTabRec::hasCorners(const OdRxObject* pView) const
{
    odDbAdapterObject<OdDbViewportTableRecord>(pView);
    return true;
}

OdGePoint2d OdDbAbstractViewportDataForDbVpTabRec::lowerLeftCorner(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbViewportTableRecord>(pView)->lowerLeftCorner();
}

OdGePoint2d OdDbAbstractViewportDataForDbVpTabRec::upperRightCorner(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbViewportTableRecord>(pView)->upperRightCorner();
}

void OdDbAbstractViewportDataForDbVpTabRec::setCorners(OdRxObject* pView, const OdGePoint2d& lowerLeft,
                                                       const OdGePoint2d& upperRight) const
{
    odDbAdapterObject<OdDbViewportTableRecord>(pView)->setCorners(lowerLeft, upperRight);
}

double OdDbAbstractViewportDataForDbVpTabRec::elevation(const OdRxObject* pView) const
{
    const OdDbViewportTableRecordPtr pRecord = odDbAdapterObject<OdDbViewportTableRecord>(pView);
    // The false asks for the model-space value. With the UCS saved in the viewport, or without a
    // database, the record's own elevation is returned.
    if (OdDbDatabase* pDb = ucsDatabaseOf(pRecord.get()))
        return pDb->currentElevation(false);
    return pRecord->elevation();
}

// A UCS can be given for any configuration, because either the database or the record supplies
// one.
bool OdDbAbstractViewportDataForDbVpTabRec::hasUcs(const OdRxObject* pViewport) const
{
    odDbAdapterObject<OdDbViewportTableRecord>(pViewport);
    return true;
}

OdDbStub* OdDbAbstractViewportDataForDbVpTabRec::ucsName(const OdRxObject* pViewport) const
{
    const OdDbViewportTableRecordPtr pRecord = odDbAdapterObject<OdDbViewportTableRecord>(pViewport);
    // Must choose its source exactly as getUcs() does, or the name would belong to other axes than
    // the ones reported.
    if (OdDbDatabase* pDb = ucsDatabaseOf(pRecord.get()))
        return pDb->currentUcsName(false);
    return pRecord->ucsName();
}

void OdDbAbstractViewportDataForDbVpTabRec::getUcs(const OdRxObject* pViewport, OdGePoint3d& origin,
                                                   OdGeVector3d& xAxis, OdGeVector3d& yAxis) const
{
    const OdDbViewportTableRecordPtr pRecord = odDbAdapterObject<OdDbViewportTableRecord>(pViewport);
    // One branch fills all three outputs, so origin and axes are not mixed from two sources.
    if (OdDbDatabase* pDb = ucsDatabaseOf(pRecord.get()))
        pDb->currentUcs(false, origin, xAxis, yAxis);
    else
        pRecord->getUcs(origin, xAxis, yAxis);
}

// A configuration has no settings of its own. They are found by way of its database: the
// model-space block, then that block's layout, opened for reading or writing as asked.
OdRxObjectPtr OdDbAbstractViewportDataForDbVpTabRec::settingsObject(const OdRxObject* pViewport, bool bForWrite) const
{
    OdDbDatabase* pDb = odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->database();
    // Without a database there is no layout to reach, which is reported as an error and not as an
    // empty pointer.
    if (!pDb)
        throw OdError(eNoDatabase);
    const OdDbBlockTableRecordPtr pModelSpace(pDb->getModelSpaceId().safeOpenObject());
    // safeOpenObject() above throws when it fails, but openObject() gives a null pointer, so the
    // result can still be empty.
    return OdRxObjectPtr(pModelSpace->getLayoutId().openObject(bForWrite ? OdDb::kForWrite : OdDb::kForRead).get());
}

bool OdDbAbstractViewportDataForDbVpTabRec::isUcsSavedWithViewport(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->isUcsSavedWithViewport();
}

// Besides storing the flag, this changes where elevation(), ucsName() and getUcs() read from on
// their next call.
void OdDbAbstractViewportDataForDbVpTabRec::setUcsSavedWithViewport(OdRxObject* pViewport, bool bSaved) const
{
    odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->setUcsSavedWithViewport(bSaved);
}

bool OdDbAbstractViewportDataForDbVpTabRec::isUcsFollowModeOn(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->isUcsFollowModeOn();
}

void OdDbAbstractViewportDataForDbVpTabRec::setUcsFollowModeOn(OdRxObject* pViewport, bool bOn) const
{
    odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->setUcsFollowModeOn(bOn);
}

// The zoom percentage is the value the record calls its circle sides; it passes through unchanged
// in both directions.
OdInt16 OdDbAbstractViewportDataForDbVpTabRec::circleZoomPercent(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->circleSides();
}

void OdDbAbstractViewportDataForDbVpTabRec::setCircleZoomPercent(OdRxObject* pViewport, OdInt16 percent) const
{
    odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->setCircleSides(percent);
}

// The grid, icon and snap methods below read and write the record directly; the database fallback
// applies to the UCS and elevation alone.
bool OdDbAbstractViewportDataForDbVpTabRec::isGridOn(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->gridEnabled();
}

void OdDbAbstractViewportDataForDbVpTabRec::setGridOn(OdRxObject* pViewport, bool bOn) const
{
    odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->setGridEnabled(bOn);
}

OdGePoint2d OdDbAbstractViewportDataForDbVpTabRec::snapBase(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->snapBase();
}

void OdDbAbstractViewportDataForDbVpTabRec::setSnapBase(OdRxObject* pViewport, const OdGePoint2d& base) const
{
    odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->setSnapBase(base);
}

bool OdDbAbstractViewportDataForDbVpTabRec::isGridBoundToLimits(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->isGridBoundToLimits();
}

void OdDbAbstractViewportDataForDbVpTabRec::setGridBoundToLimits(OdRxObject* pViewport, bool bOn) const
{
    odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->setGridBoundToLimits(bOn);
}

bool OdDbAbstractViewportDataForDbVpTabRec::isGridAdaptive(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->isGridAdaptive();
}

void OdDbAbstractViewportDataForDbVpTabRec::setGridAdaptive(OdRxObject* pViewport, bool bOn) const
{
    odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->setGridAdaptive(bOn);
}

bool OdDbAbstractViewportDataForDbVpTabRec::isGridSubdivisionRestricted(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->isGridSubdivisionRestricted();
}

void OdDbAbstractViewportDataForDbVpTabRec::setGridSubdivisionRestricted(OdRxObject* pViewport, bool bOn) const
{
    odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->setGridSubdivisionRestricted(bOn);
}

bool OdDbAbstractViewportDataForDbVpTabRec::isGridFollow(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->isGridFollow();
}

void OdDbAbstractViewportDataForDbVpTabRec::setGridFollow(OdRxObject* pViewport, bool bOn) const
{
    odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->setGridFollow(bOn);
}

OdInt16 OdDbAbstractViewportDataForDbVpTabRec::gridMajor(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->gridMajor();
}

void OdDbAbstractViewportDataForDbVpTabRec::setGridMajor(OdRxObject* pViewport, OdInt16 frequency) const
{
    odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->setGridMajor(frequency);
}

bool OdDbAbstractViewportDataForDbVpTabRec::isUcsIconVisible(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->iconEnabled();
}

void OdDbAbstractViewportDataForDbVpTabRec::setUcsIconVisible(OdRxObject* pViewport, bool bOn) const
{
    odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->setIconEnabled(bOn);
}

bool OdDbAbstractViewportDataForDbVpTabRec::isUcsIconAtOrigin(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->iconAtOrigin();
}

void OdDbAbstractViewportDataForDbVpTabRec::setUcsIconAtOrigin(OdRxObject* pViewport, bool bOn) const
{
    odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->setIconAtOrigin(bOn);
}

bool OdDbAbstractViewportDataForDbVpTabRec::isSnapOn(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->snapEnabled();
}

void OdDbAbstractViewportDataForDbVpTabRec::setSnapOn(OdRxObject* pViewport, bool bOn) const
{
    odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->setSnapEnabled(bOn);
}

bool OdDbAbstractViewportDataForDbVpTabRec::isSnapIsometric(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->isometricSnapEnabled();
}

void OdDbAbstractViewportDataForDbVpTabRec::setSnapIsometric(OdRxObject* pViewport, bool bOn) const
{
    odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->setIsometricSnapEnabled(bOn);
}

double OdDbAbstractViewportDataForDbVpTabRec::snapAngle(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->snapAngle();
}

void OdDbAbstractViewportDataForDbVpTabRec::setSnapAngle(OdRxObject* pViewport, double angle) const
{
    odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->setSnapAngle(angle);
}

OdGeVector2d OdDbAbstractViewportDataForDbVpTabRec::gridIncrement(const OdRxObject* pViewport) const
{
    // The record keeps the spacing as a point and the interface uses a vector, so the type changes
    // while the numbers stay.
    return OdGeVector2d(odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->gridIncrements().asVector());
}

void OdDbAbstractViewportDataForDbVpTabRec::setGridIncrement(OdRxObject* pViewport, const OdGeVector2d& increment) const
{
    // Adding the vector to the origin gives the point the record wants: (10, 5) becomes the point
    // (10, 5).
    odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->setGridIncrements(OdGePoint2d::kOrigin + increment);
}

// Converted between point and vector in the same way as the grid spacing.
OdGeVector2d OdDbAbstractViewportDataForDbVpTabRec::snapIncrement(const OdRxObject* pViewport) const
{
    return OdGeVector2d(odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->snapIncrements().asVector());
}

void OdDbAbstractViewportDataForDbVpTabRec::setSnapIncrement(OdRxObject* pViewport, const OdGeVector2d& increment) const
{
    odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->setSnapIncrements(OdGePoint2d::kOrigin + increment);
}

OdInt16 OdDbAbstractViewportDataForDbVpTabRec::snapIsoPair(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->snapPair();
}

void OdDbAbstractViewportDataForDbVpTabRec::setSnapIsoPair(OdRxObject* pViewport, OdInt16 pair) const
{
    odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->setSnapPair(pair);
}

// Hands out a plain pointer and adds no reference, so a caller who wants to keep the view has to
// hold it separately.
OdGsView* OdDbAbstractViewportDataForDbVpTabRec::gsView(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->gsView();
}

void OdDbAbstractViewportDataForDbVpTabRec::setGsView(OdRxObject* pViewport, OdGsView* pView) const
{
    odDbAdapterObject<OdDbViewportTableRecord>(pViewport)->setGsView(pView);
}

// ---- named views ----

void OdDbAbstractViewportDataForDbViewTabRec::rxInit()
{
    // A sibling of the configuration adapter below the same parent, which has to be registered
    // first.
    odgiRegisterNodeClass(g_pDesc, u"OdDbAbstractViewportDataForDbViewTabRec",
                          OdDbAbstractViewportDataForAbstractViewTabRec::desc(), nullptr);
}

void OdDbAbstractViewportDataForDbViewTabRec::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

// A null object is accepted here and skips the class check, unlike in the other methods of this
// adapter. The extents are left as passed in, so the false result has to be heeded.
bool OdDbAbstractViewportDataForDbViewTabRec::viewExtents(const OdRxObject* pView, OdGeBoundBlock3d&) const
{
    // A named view has no contents of its own to measure.
    if (pView)
        odDbAdapterObject<OdDbViewTableRecord>(pView);
    return false;
}

// Tells callers that the corners below are not stored in the record.
bool OdDbAbstractViewportDataForDbViewTabRec::hasCorners(const OdRxObject* pView) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pView);
    return false;
}

// Together with upperRightCorner() this describes the unit square from (0, 0) to (1, 1), the same
// for each named view.
OdGePoint2d OdDbAbstractViewportDataForDbViewTabRec::lowerLeftCorner(const OdRxObject* pView) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pView);
    return OdGePoint2d(0.0, 0.0);
}

OdGePoint2d OdDbAbstractViewportDataForDbViewTabRec::upperRightCorner(const OdRxObject* pView) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pView);
    return OdGePoint2d(1.0, 1.0);
}

// Both corners are dropped after the class check, so the unit square is still reported afterwards.
void OdDbAbstractViewportDataForDbViewTabRec::setCorners(OdRxObject* pView, const OdGePoint2d&,
                                                         const OdGePoint2d&) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pView);
}

double OdDbAbstractViewportDataForDbViewTabRec::elevation(const OdRxObject* pView) const
{
    // Read from the record without the database fallback that a configuration has.
    return odDbAdapterObject<OdDbViewTableRecord>(pView)->elevation();
}

// A UCS is optional for a named view. This answer and isUcsSavedWithViewport() come from the same
// association, so they agree.
bool OdDbAbstractViewportDataForDbViewTabRec::hasUcs(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewTableRecord>(pViewport)->isUcsAssociatedToView();
}

// Does not test the association itself; hasUcs() tells whether the name and the axes from getUcs()
// mean anything.
OdDbStub* OdDbAbstractViewportDataForDbViewTabRec::ucsName(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewTableRecord>(pViewport)->ucsName();
}

void OdDbAbstractViewportDataForDbViewTabRec::getUcs(const OdRxObject* pViewport, OdGePoint3d& origin,
                                                     OdGeVector3d& xAxis, OdGeVector3d& yAxis) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport)->getUcs(origin, xAxis, yAxis);
}

OdRxObjectPtr OdDbAbstractViewportDataForDbViewTabRec::settingsObject(const OdRxObject* pViewport, bool) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
    // An empty pointer, even when writing was asked for. Code that serves both kinds of record has
    // to test the result before using it.
    return OdRxObjectPtr();
}

bool OdDbAbstractViewportDataForDbViewTabRec::isUcsSavedWithViewport(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewTableRecord>(pViewport)->isUcsAssociatedToView();
}

void OdDbAbstractViewportDataForDbViewTabRec::setUcsSavedWithViewport(OdRxObject* pViewport, bool bSaved) const
{
    // A named view can only lose its UCS here.
    const OdDbViewTableRecordPtr pRecord = odDbAdapterObject<OdDbViewTableRecord>(pViewport);
    // False removes the association, after which hasUcs() answers false. True changes nothing, so
    // it does not bring a removed UCS back.
    if (!bSaved)
        pRecord->disassociateUcsFromView();
}

// From here on the properties have no place in a named view. Getters check the class and return a
// constant, and setters check it and discard the value, so a caller can treat both record classes
// alike as long as it does not expect to read back what it set.
bool OdDbAbstractViewportDataForDbViewTabRec::isUcsFollowModeOn(const OdRxObject* pViewport) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
    return false;
}

void OdDbAbstractViewportDataForDbViewTabRec::setUcsFollowModeOn(OdRxObject* pViewport, bool) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
}

OdInt16 OdDbAbstractViewportDataForDbViewTabRec::circleZoomPercent(const OdRxObject* pViewport) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
    // Stays 100 even after setCircleZoomPercent() was called with another value.
    return 100;
}

void OdDbAbstractViewportDataForDbViewTabRec::setCircleZoomPercent(OdRxObject* pViewport, OdInt16) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
}

bool OdDbAbstractViewportDataForDbViewTabRec::isGridOn(const OdRxObject* pViewport) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
    return false;
}

void OdDbAbstractViewportDataForDbViewTabRec::setGridOn(OdRxObject* pViewport, bool) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
}

OdGePoint2d OdDbAbstractViewportDataForDbViewTabRec::snapBase(const OdRxObject* pViewport) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
    return OdGePoint2d(0.0, 0.0);
}

void OdDbAbstractViewportDataForDbViewTabRec::setSnapBase(OdRxObject* pViewport, const OdGePoint2d&) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
}

// The fixed answers are not uniformly off: bound to limits, adaptive and restricted subdivision
// read true, while the grid itself and grid follow read false.
bool OdDbAbstractViewportDataForDbViewTabRec::isGridBoundToLimits(const OdRxObject* pViewport) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
    return true;
}

void OdDbAbstractViewportDataForDbViewTabRec::setGridBoundToLimits(OdRxObject* pViewport, bool) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
}

bool OdDbAbstractViewportDataForDbViewTabRec::isGridAdaptive(const OdRxObject* pViewport) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
    return true;
}

void OdDbAbstractViewportDataForDbViewTabRec::setGridAdaptive(OdRxObject* pViewport, bool) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
}

bool OdDbAbstractViewportDataForDbViewTabRec::isGridSubdivisionRestricted(const OdRxObject* pViewport) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
    return true;
}

void OdDbAbstractViewportDataForDbViewTabRec::setGridSubdivisionRestricted(OdRxObject* pViewport, bool) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
}

bool OdDbAbstractViewportDataForDbViewTabRec::isGridFollow(const OdRxObject* pViewport) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
    return false;
}

void OdDbAbstractViewportDataForDbViewTabRec::setGridFollow(OdRxObject* pViewport, bool) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
}

OdInt16 OdDbAbstractViewportDataForDbViewTabRec::gridMajor(const OdRxObject* pViewport) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
    // A constant, so major lines are reported at every fifth grid line whatever setGridMajor() was
    // given.
    return 5;
}

void OdDbAbstractViewportDataForDbViewTabRec::setGridMajor(OdRxObject* pViewport, OdInt16) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
}

// Both icon answers are true, visible and at the origin, and the setters do not alter them.
bool OdDbAbstractViewportDataForDbViewTabRec::isUcsIconVisible(const OdRxObject* pViewport) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
    return true;
}

void OdDbAbstractViewportDataForDbViewTabRec::setUcsIconVisible(OdRxObject* pViewport, bool) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
}

bool OdDbAbstractViewportDataForDbViewTabRec::isUcsIconAtOrigin(const OdRxObject* pViewport) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
    return true;
}

void OdDbAbstractViewportDataForDbViewTabRec::setUcsIconAtOrigin(OdRxObject* pViewport, bool) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
}

bool OdDbAbstractViewportDataForDbViewTabRec::isSnapOn(const OdRxObject* pViewport) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
    return false;
}

void OdDbAbstractViewportDataForDbViewTabRec::setSnapOn(OdRxObject* pViewport, bool) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
}

bool OdDbAbstractViewportDataForDbViewTabRec::isSnapIsometric(const OdRxObject* pViewport) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
    return false;
}

void OdDbAbstractViewportDataForDbViewTabRec::setSnapIsometric(OdRxObject* pViewport, bool) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
}

double OdDbAbstractViewportDataForDbViewTabRec::snapAngle(const OdRxObject* pViewport) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
    return 0.0;
}

void OdDbAbstractViewportDataForDbViewTabRec::setSnapAngle(OdRxObject* pViewport, double) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
}

// A zero spacing, unlike the 1 by 1 that snapIncrement() gives. Code that steps by the grid
// spacing has to allow for zero.
OdGeVector2d OdDbAbstractViewportDataForDbViewTabRec::gridIncrement(const OdRxObject* pViewport) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
    return OdGeVector2d(0.0, 0.0);
}

void OdDbAbstractViewportDataForDbViewTabRec::setGridIncrement(OdRxObject* pViewport, const OdGeVector2d&) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
}

OdGeVector2d OdDbAbstractViewportDataForDbViewTabRec::snapIncrement(const OdRxObject* pViewport) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
    return OdGeVector2d(1.0, 1.0);
}

void OdDbAbstractViewportDataForDbViewTabRec::setSnapIncrement(OdRxObject* pViewport, const OdGeVector2d&) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
}

OdInt16 OdDbAbstractViewportDataForDbViewTabRec::snapIsoPair(const OdRxObject* pViewport) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
    return 0;
}

void OdDbAbstractViewportDataForDbViewTabRec::setSnapIsoPair(OdRxObject* pViewport, OdInt16) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
}

// No view is tied to a named view, so callers must expect null, even directly after setGsView().
OdGsView* OdDbAbstractViewportDataForDbViewTabRec::gsView(const OdRxObject* pViewport) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
    return nullptr;
}

// The pointer is neither kept nor referenced, so the record places no demand on the view's
// lifetime.
void OdDbAbstractViewportDataForDbViewTabRec::setGsView(OdRxObject* pViewport, OdGsView*) const
{
    odDbAdapterObject<OdDbViewTableRecord>(pViewport);
}
