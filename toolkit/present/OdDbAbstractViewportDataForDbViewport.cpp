/*
 * Adapts a viewport entity to the generic viewport-data interface, so that calling code can read
 * and change its camera, clipping, UCS, grid and snap without knowing the class. A typical
 * accessor casts the object it is handed to OdDbViewport and forwards to it; extents and copying
 * go to shared helpers that receive *this and can call back through the same interface. The camera
 * is the part with real arithmetic: setView splits a target into stored target and view centre,
 * and target, upVector and fieldWidth rebuild the camera from those fields. UCS reads choose
 * between the entity and its database. No state is kept here.
 */
#include "present/OdDbAbstractViewportDataForDbViewport.h"

#include "db/core/OdDbDatabase.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbScale.h"
#include "db/objects/OdDbViewport.h"
#include "ge/OdGeTol.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "present/OdDbAdapterObject.h"
#include "present/OdDbViewportDataCamera.h"
#include "present/OdDbViewportExtents.h"
#include "present/OdDbViewportVisualStyle.h"
#include "runtime/OdError.h"

#include <cmath>

// Supplies the out-of-line side of OD_RX_DECLARE_CLASS in the header. The second argument names
// the base class and has to agree with the base whose desc() rxInit passes on.
OD_RX_DEFINE_CLASS(OdDbAbstractViewportDataForDbViewport, OdDbAbstractViewportData)

namespace {

// The database value stands in unless the viewport keeps its own UCS.
OdDbDatabase* ucsDatabaseOf(const OdDbViewport* pViewport)
{
    // Null tells elevation, ucsName and getUcs to read the entity itself.
    if (pViewport->isUcsSavedWithViewport())
        return nullptr;
    // This can be null as well, for an entity that belongs to no database; callers then fall back
    // to the entity's own values, so they need just one null test.
    return pViewport->database();
}

}  // namespace

void OdDbAbstractViewportDataForDbViewport::rxInit()
{
    // Has to run before code relies on the class descriptor, and is paired with one rxUninit;
    // g_pDesc is the descriptor both of them work on.
    odgiRegisterNodeClass(g_pDesc, u"OdDbAbstractViewportDataForDbViewport", OdDbAbstractViewportData::desc(), nullptr);
}

void OdDbAbstractViewportDataForDbViewport::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

// Rebuilds the point the camera looks at from two stored fields, which is the reverse of the split
// made in setView. In plan view with no twist, a stored target of (8,9,0) and a centre of (2,1)
// give (10,10,0). The up vector and direction come from this class's own methods, so the shift
// uses the same axes that callers see.
OdGePoint3d OdDbAbstractViewportDataForDbViewport::target(const OdRxObject* pView) const
{
    const OdDbViewportPtr pViewport = odDbAdapterObject<OdDbViewport>(pView);
    return odDbOffsetTarget(pViewport->viewTarget(), pViewport->viewCenter(), upVector(pView), direction(pView));
}

OdGeVector3d OdDbAbstractViewportDataForDbViewport::direction(const OdRxObject* pView) const
{
    return odDbReadDirection(odDbAdapterObject<OdDbViewport>(pView)->viewDirection());
}

// Goes through direction() instead of the stored field, so a zero stored direction has already
// been replaced before the up vector is derived from it.
OdGeVector3d OdDbAbstractViewportDataForDbViewport::upVector(const OdRxObject* pView) const
{
    return odDbUpVector(direction(pView), odDbAdapterObject<OdDbViewport>(pView)->twistAngle());
}

// The entity stores a view height but no view width, so the width follows from the paper
// proportions. Paper 8 wide and 4 high with a view height of 10 gives 8 * 10 / 4 = 20.
double OdDbAbstractViewportDataForDbViewport::fieldWidth(const OdRxObject* pView) const
{
    const OdDbViewportPtr pViewport = odDbAdapterObject<OdDbViewport>(pView);
    const double paperHeight = pViewport->height();
    // Guards the division below. A flat viewport reports a width of 0 instead of an infinite or
    // undefined one.
    if (std::fabs(paperHeight) <= kOdGeDefaultTol)
        return 0.0;
    return pViewport->width() * pViewport->viewHeight() / paperHeight;
}

double OdDbAbstractViewportDataForDbViewport::fieldHeight(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbViewport>(pView)->viewHeight();
}

bool OdDbAbstractViewportDataForDbViewport::isPerspective(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbViewport>(pView)->isPerspectiveOn();
}

// Returns the stored centre as it is. target() already includes this shift, so handing both values
// back to setView for a viewport other than number 1 splits them into the same stored target and
// centre again.
OdGePoint2d OdDbAbstractViewportDataForDbViewport::viewOffset2d(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbViewport>(pView)->viewCenter();
}

bool OdDbAbstractViewportDataForDbViewport::supportsViewOffset(const OdRxObject*) const
{
    return true;
}

double OdDbAbstractViewportDataForDbViewport::viewTwist(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewport>(pViewport)->twistAngle();
}

// Writes a complete camera into the entity. The vectors are expected to be perpendicular, with
// upVector of unit length, because upVector is used below as a measuring axis without being
// normalized. The stored fields are chosen so that target(), upVector() and the field size read
// back the same view, apart from the widening and the lost depth noted below.
void OdDbAbstractViewportDataForDbViewport::setView(OdRxObject* pView, const OdGePoint3d& target,
                                                    const OdGeVector3d& direction, const OdGeVector3d& upVector,
                                                    double fieldWidth, double fieldHeight, bool bPerspective,
                                                    const OdGePoint2d& viewOffset) const
{
    const OdDbViewportPtr pViewport = odDbAdapterObject<OdDbViewport>(pView);
    pViewport->setViewDirection(direction);
    // The view's horizontal axis: up cross direction, so up +Y with direction +Z gives +X. It is
    // normalized because the centre, the target shift and the twist all measure along it.
    OdGeVector3d x = upVector.crossProduct(direction);
    x.normalize();
    if (pViewport->number() == 1) {
        // The sheet's own viewport looks at the origin; where it looks goes to its centre.
        pViewport->setViewTarget(OdGePoint3d::kOrigin);
        // Projects the target on the view axes. In plan view (3,4,7) becomes the centre (3,4); the
        // depth of 7 along the direction is not stored, so target() reads back (3,4,0).
        const OdGeVector3d t = target.asVector();
        pViewport->setViewCenter(OdGePoint2d(t.dotProduct(x), t.dotProduct(upVector)));
        pViewport->setCenterPoint(OdGePoint3d::kOrigin);
    } else if (odDbIsViewOffset(viewOffset)) {
        // Takes the offset out of the target because target() adds the centre back. In plan view,
        // target (10,10,0) with offset (2,1) is stored as target (8,9,0) and centre (2,1).
        pViewport->setViewTarget(target - x * viewOffset.x - upVector * viewOffset.y);
        pViewport->setViewCenter(viewOffset);
    } else {
        // Without an offset the centre must be cleared too; a centre left from an earlier view
        // would shift what target() returns.
        pViewport->setViewTarget(target);
        pViewport->setViewCenter(OdGePoint2d(0.0, 0.0));
    }

    // This is a separate question from number() == 1 above: the number decides where the target is
    // stored, while this flag decides how the field size is stored.
    const bool overall = pViewport->isOverallViewport();
    double height = fieldHeight;
    // Fits the requested field into paper of fixed proportions. The overall viewport skips this
    // because its paper size is replaced by the field itself at the end.
    if (!overall) {
        const double pw = pViewport->width();
        const double ph = pViewport->height();
        // Both paper sides must be nonzero, since the ratios below divide by either of them. When
        // one is missing, the requested height is stored unchanged.
        const bool paperKnown = !odDbIsZeroLength(pw) && !odDbIsZeroLength(ph);
        // A field wider than the paper's proportions raises the height until the full width fits.
        // On 8 x 4 paper a 30 x 10 field has ratio 3 against 2, so the height becomes 30 * 4 / 8 =
        // 15 and fieldWidth() reads back 30. A 10 x 10 field keeps its height of 10 and reads back
        // 20 wide. The zero test on fieldHeight comes first to protect the division; a zero height
        // with a usable width takes the second branch, which derives the height from the width
        // alone.
        if (paperKnown && !odDbIsZeroLength(fieldHeight) && fieldWidth / fieldHeight > pw / ph)
            height = fieldWidth * ph / pw;
        else if (paperKnown && odDbIsZeroLength(fieldHeight) && !odDbIsZeroLength(fieldWidth))
            height = fieldWidth * ph / pw;
    }
    pViewport->setViewHeight(height);
    if (bPerspective)
        pViewport->setPerspectiveOn();
    else
        pViewport->setPerspectiveOff();
    // The up vector is not stored; it survives as this angle, from which upVector() derives it
    // again. The angle is taken from the normalized x axis and the same direction that was stored
    // above.
    pViewport->setTwistAngle(odDbTwistOf(x, direction));
    if (overall) {
        // With the paper size equal to the field, the formula in fieldWidth() gives back exactly
        // the requested width: a 30 x 10 field is stored as paper 30 x 10 with view height 10, and
        // 30 * 10 / 10 = 30.
        pViewport->setWidth(fieldWidth);
        pViewport->setHeight(fieldHeight);
    }
}

double OdDbAbstractViewportDataForDbViewport::lensLength(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbViewport>(pView)->lensLength();
}

void OdDbAbstractViewportDataForDbViewport::setLensLength(OdRxObject* pView, double lensLength) const
{
    odDbAdapterObject<OdDbViewport>(pView)->setLensLength(lensLength);
}

bool OdDbAbstractViewportDataForDbViewport::viewExtents(const OdRxObject* pView, OdGeBoundBlock3d& extents) const
{
    // The helper gets *this to query the camera through this interface. The temporary smart
    // pointer lives until the whole return expression is done, so the raw pointer stays valid
    // during the call.
    return odDbViewportViewExtents(*this, odDbAdapterObject<OdDbViewport>(pView).get(), extents);
}

OdInt32 OdDbAbstractViewportDataForDbViewport::renderMode(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbViewport>(pView)->renderMode();
}

void OdDbAbstractViewportDataForDbViewport::setRenderMode(OdRxObject* pView, OdInt32 mode) const
{
    // The mode is filtered before the entity sees it, so renderMode() can differ from what was
    // passed in: 9 reads back as 0.
    odDbAdapterObject<OdDbViewport>(pView)->setRenderMode(odDbStoredRenderMode(mode));
}

OdDbStub* OdDbAbstractViewportDataForDbViewport::visualStyle(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbViewport>(pView)->visualStyleId();
}

void OdDbAbstractViewportDataForDbViewport::setVisualStyle(OdRxObject* pView, OdDbStub* visualStyleId) const
{
    odDbAdapterObject<OdDbViewport>(pView)->setVisualStyleId(OdDbObjectId(visualStyleId));
}

bool OdDbAbstractViewportDataForDbViewport::hasCorners(const OdRxObject* pView) const
{
    // The result is dropped on purpose. The cast is there for its class check, so an object of
    // another class throws here as it does in the other accessors; the corner methods below do the
    // same.
    odDbAdapterObject<OdDbViewport>(pView);
    return false;
}

OdGePoint2d OdDbAbstractViewportDataForDbViewport::lowerLeftCorner(const OdRxObject* pView) const
{
    odDbAdapterObject<OdDbViewport>(pView);
    return OdGePoint2d(0.0, 0.0);
}

OdGePoint2d OdDbAbstractViewportDataForDbViewport::upperRightCorner(const OdRxObject* pView) const
{
    odDbAdapterObject<OdDbViewport>(pView);
    return OdGePoint2d(1.0, 1.0);
}

void OdDbAbstractViewportDataForDbViewport::setCorners(OdRxObject* pView, const OdGePoint2d&, const OdGePoint2d&) const
{
    odDbAdapterObject<OdDbViewport>(pView);
}

bool OdDbAbstractViewportDataForDbViewport::viewSwitchA(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbViewport>(pView)->isFrontClipOn();
}

void OdDbAbstractViewportDataForDbViewport::setViewSwitchA(OdRxObject* pView, bool bOn) const
{
    const OdDbViewportPtr pViewport = odDbAdapterObject<OdDbViewport>(pView);
    // The entity offers separate on and off calls instead of one taking a flag, hence the choice
    // here and in the similar setters below.
    bOn ? pViewport->setFrontClipOn() : pViewport->setFrontClipOff();
}

bool OdDbAbstractViewportDataForDbViewport::viewSwitchB(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbViewport>(pView)->isBackClipOn();
}

void OdDbAbstractViewportDataForDbViewport::setViewSwitchB(OdRxObject* pView, bool bOn) const
{
    const OdDbViewportPtr pViewport = odDbAdapterObject<OdDbViewport>(pView);
    bOn ? pViewport->setBackClipOn() : pViewport->setBackClipOff();
}

bool OdDbAbstractViewportDataForDbViewport::viewSwitchC(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbViewport>(pView)->isFrontClipAtEye();
}

void OdDbAbstractViewportDataForDbViewport::setViewSwitchC(OdRxObject* pView, bool bOn) const
{
    const OdDbViewportPtr pViewport = odDbAdapterObject<OdDbViewport>(pView);
    bOn ? pViewport->setFrontClipAtEyeOn() : pViewport->setFrontClipAtEyeOff();
}

double OdDbAbstractViewportDataForDbViewport::viewDistanceA(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbViewport>(pView)->frontClipDistance();
}

void OdDbAbstractViewportDataForDbViewport::setViewDistanceA(OdRxObject* pView, double distance) const
{
    odDbAdapterObject<OdDbViewport>(pView)->setFrontClipDistance(distance);
}

double OdDbAbstractViewportDataForDbViewport::viewDistanceB(const OdRxObject* pView) const
{
    return odDbAdapterObject<OdDbViewport>(pView)->backClipDistance();
}

void OdDbAbstractViewportDataForDbViewport::setViewDistanceB(OdRxObject* pView, double distance) const
{
    odDbAdapterObject<OdDbViewport>(pView)->setBackClipDistance(distance);
}

double OdDbAbstractViewportDataForDbViewport::elevation(const OdRxObject* pView) const
{
    const OdDbViewportPtr pViewport = odDbAdapterObject<OdDbViewport>(pView);
    // The database keeps separate current values for paper and model space, and the overall flag
    // selects between them.
    if (OdDbDatabase* pDb = ucsDatabaseOf(pViewport.get()))
        return pDb->currentElevation(pViewport->isOverallViewport());
    return pViewport->elevation();
}

void OdDbAbstractViewportDataForDbViewport::setElevation(OdRxObject* pView, double elevation) const
{
    // Writes to the entity, whereas elevation() asks the database while the UCS is not saved with
    // the viewport. In that state the value written here is not the one read back.
    odDbAdapterObject<OdDbViewport>(pView)->setElevation(elevation);
}

// Appends the frozen layers to ids without clearing it, so a caller wanting just this viewport's
// layers must pass an empty array.
void OdDbAbstractViewportDataForDbViewport::objectIdList(const OdRxObject* pViewport, OdArray<OdDbStub*>& ids) const
{
    OdDbObjectIdArray layers;
    odDbAdapterObject<OdDbViewport>(pViewport)->getFrozenLayers(layers);
    for (const OdDbObjectId& id : layers) {
        // Null ids and layers erased since they were frozen are left out, so the caller receives
        // ids of existing layers.
        if (!id.isNull() && !id.isErased())
            ids.append(id);
    }
}

void OdDbAbstractViewportDataForDbViewport::setObjectIdList(OdRxObject* pViewport, const OdArray<OdDbStub*>& ids) const
{
    const OdDbViewportPtr pEntity = odDbAdapterObject<OdDbViewport>(pViewport);
    // Thawing first makes the list a replacement instead of an addition: layers frozen earlier but
    // absent from ids end up thawed, and an empty ids leaves no layer frozen by this call.
    pEntity->thawAllLayers();
    OdDbObjectIdArray layers;
    for (OdDbStub* id : ids)
        layers.append(OdDbObjectId(id));
    pEntity->freezeLayers(layers);
}

bool OdDbAbstractViewportDataForDbViewport::hasUcs(const OdRxObject* pViewport) const
{
    odDbAdapterObject<OdDbViewport>(pViewport);
    // True for any viewport entity, because getUcs() has a source either way: the entity's own UCS
    // or the database's current one.
    return true;
}

OdInt32 OdDbAbstractViewportDataForDbViewport::orthoUcsType(const OdRxObject* pViewport, OdDbDatabase*) const
{
    const OdDbViewportPtr pEntity = odDbAdapterObject<OdDbViewport>(pViewport);
    // A stored kind describes the entity's own UCS, so it is not reported while the database's UCS
    // is in effect. The database argument plays no part in the answer.
    if (!pEntity->isUcsSavedWithViewport())
        return 0;
    return pEntity->viewportImpl()->m_orthoUcsType;
}

void OdDbAbstractViewportDataForDbViewport::copyUcsFrom(OdRxObject* pTarget, const OdRxObject* pSource) const
{
    // Both objects are passed on uncast; the helper works on them with this adapter at hand.
    odDbCopyUcs(*this, pTarget, pSource);
}

void OdDbAbstractViewportDataForDbViewport::setUcs(OdRxObject* pViewport, const OdGePoint3d& origin,
                                                   const OdGeVector3d& xAxis, const OdGeVector3d& yAxis) const
{
    odDbAdapterObject<OdDbViewport>(pViewport)->setUcs(origin, xAxis, yAxis);
}

void OdDbAbstractViewportDataForDbViewport::setUcsById(OdRxObject* pViewport, OdDbStub* ucsId) const
{
    // Wrapping the stub in an OdDbObjectId selects the setUcs overload for a named UCS, as opposed
    // to those taking axes or an orthographic type.
    odDbAdapterObject<OdDbViewport>(pViewport)->setUcs(OdDbObjectId(ucsId));
}

void OdDbAbstractViewportDataForDbViewport::setOrthoUcs(OdRxObject* pViewport, OdInt32 type, OdDbDatabase* pDb) const
{
    odDbAdapterObject<OdDbViewport>(pViewport)->setUcs(type, pDb);
}

OdDbStub* OdDbAbstractViewportDataForDbViewport::ucsName(const OdRxObject* pViewport) const
{
    const OdDbViewportPtr pEntity = odDbAdapterObject<OdDbViewport>(pViewport);
    // Uses the same source test as getUcs() and elevation(), so name, axes and elevation describe
    // one and the same UCS. Change the three together.
    if (OdDbDatabase* pDb = ucsDatabaseOf(pEntity.get()))
        return pDb->currentUcsName(pEntity->isOverallViewport());
    return pEntity->ucsId();
}

void OdDbAbstractViewportDataForDbViewport::getUcs(const OdRxObject* pViewport, OdGePoint3d& origin,
                                                   OdGeVector3d& xAxis, OdGeVector3d& yAxis) const
{
    const OdDbViewportPtr pEntity = odDbAdapterObject<OdDbViewport>(pViewport);
    if (OdDbDatabase* pDb = ucsDatabaseOf(pEntity.get()))
        pDb->currentUcs(pEntity->isOverallViewport(), origin, xAxis, yAxis);
    else
        pEntity->getUcs(origin, xAxis, yAxis);
}

bool OdDbAbstractViewportDataForDbViewport::viewExtentsWith(const OdRxObject* pViewport, OdGeBoundBlock3d& extents,
                                                            bool bUseGiven, bool bGivenAnswer,
                                                            const OdGeMatrix3d* pWorldToEye) const
{
    return odDbViewportViewExtentsWith(*this, odDbAdapterObject<OdDbViewport>(pViewport).get(), extents, bUseGiven,
                                       bGivenAnswer, pWorldToEye);
}

// Finds the object that holds the plot and display settings for this viewport.
OdRxObjectPtr OdDbAbstractViewportDataForDbViewport::settingsObject(const OdRxObject* pViewport, bool bForWrite) const
{
    const OdDbViewportPtr pEntity = odDbAdapterObject<OdDbViewport>(pViewport);
    const OdDbObjectPtr pOwner = pEntity->ownerId().openObject();
    // Tested before the number, so a viewport without an owner yields null whatever its number is.
    if (!pOwner)
        return OdRxObjectPtr();
    // The viewport is its own settings object here and is returned as already opened; bForWrite
    // has no effect on this path.
    if (pEntity->number() != 1)
        return OdRxObjectPtr(pEntity.get());
    // Viewport 1 reaches its layout through the block that owns it, and here bForWrite decides the
    // open mode.
    const OdDbBlockTableRecordPtr pBlock(pOwner);
    return OdRxObjectPtr(pBlock->getLayoutId().openObject(bForWrite ? OdDb::kForWrite : OdDb::kForRead).get());
}

bool OdDbAbstractViewportDataForDbViewport::setRenderModeFromVisualStyle(OdRxObject* pView,
                                                                         const OdRxObject* pViewport) const
{
    return odDbSetRenderModeFromVisualStyle(*this, pView, pViewport);
}

// Zero stands for "no scale": no database, no annotation scale, or a scale that cannot be
// evaluated. Callers must test for it before dividing.
double OdDbAbstractViewportDataForDbViewport::annotationScale(const OdRxObject* pViewport) const
{
    const OdDbViewportPtr pEntity = odDbAdapterObject<OdDbViewport>(pViewport);
    // Checked before the scale is requested, so an entity outside a database is not asked for one.
    if (!pEntity->database())
        return 0.0;
    const OdSmartPtr<OdDbAnnotationScale> pScale = pEntity->annotationScale();
    double scale = 0.0;
    if (pScale.isNull() || pScale->getScale(scale) != eOk)
        return 0.0;
    return scale;
}

void OdDbAbstractViewportDataForDbViewport::copySettingsFrom(OdRxObject* pTarget, const OdRxObject* pSource) const
{
    odDbCopyViewportSettings(*this, pTarget, pSource);
}

bool OdDbAbstractViewportDataForDbViewport::isUcsSavedWithViewport(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewport>(pViewport)->isUcsSavedWithViewport();
}

void OdDbAbstractViewportDataForDbViewport::setUcsSavedWithViewport(OdRxObject* pViewport, bool bSaved) const
{
    odDbAdapterObject<OdDbViewport>(pViewport)->setUcsSavedWithViewport(bSaved);
}

bool OdDbAbstractViewportDataForDbViewport::isUcsFollowModeOn(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewport>(pViewport)->isUcsFollowModeOn();
}

void OdDbAbstractViewportDataForDbViewport::setUcsFollowModeOn(OdRxObject* pViewport, bool bOn) const
{
    const OdDbViewportPtr pEntity = odDbAdapterObject<OdDbViewport>(pViewport);
    bOn ? pEntity->setUcsFollowModeOn() : pEntity->setUcsFollowModeOff();
}

OdInt16 OdDbAbstractViewportDataForDbViewport::circleZoomPercent(const OdRxObject* pViewport) const
{
    // The interface's zoom percentage and the entity's circle sides are the same number, passed
    // through without conversion in both directions.
    return odDbAdapterObject<OdDbViewport>(pViewport)->circleSides();
}

void OdDbAbstractViewportDataForDbViewport::setCircleZoomPercent(OdRxObject* pViewport, OdInt16 percent) const
{
    odDbAdapterObject<OdDbViewport>(pViewport)->setCircleSides(percent);
}

bool OdDbAbstractViewportDataForDbViewport::isGridOn(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewport>(pViewport)->isGridOn();
}

void OdDbAbstractViewportDataForDbViewport::setGridOn(OdRxObject* pViewport, bool bOn) const
{
    const OdDbViewportPtr pEntity = odDbAdapterObject<OdDbViewport>(pViewport);
    bOn ? pEntity->setGridOn() : pEntity->setGridOff();
}

OdGePoint2d OdDbAbstractViewportDataForDbViewport::snapBase(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewport>(pViewport)->snapBase();
}

void OdDbAbstractViewportDataForDbViewport::setSnapBase(OdRxObject* pViewport, const OdGePoint2d& base) const
{
    odDbAdapterObject<OdDbViewport>(pViewport)->setSnapBase(base);
}

bool OdDbAbstractViewportDataForDbViewport::isGridBoundToLimits(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewport>(pViewport)->isGridBoundToLimits();
}

void OdDbAbstractViewportDataForDbViewport::setGridBoundToLimits(OdRxObject* pViewport, bool bOn) const
{
    odDbAdapterObject<OdDbViewport>(pViewport)->setGridBoundToLimits(bOn);
}

bool OdDbAbstractViewportDataForDbViewport::isGridAdaptive(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewport>(pViewport)->isGridAdaptive();
}

void OdDbAbstractViewportDataForDbViewport::setGridAdaptive(OdRxObject* pViewport, bool bOn) const
{
    odDbAdapterObject<OdDbViewport>(pViewport)->setGridAdaptive(bOn);
}

bool OdDbAbstractViewportDataForDbViewport::isGridSubdivisionRestricted(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewport>(pViewport)->isGridSubdivisionRestricted();
}

void OdDbAbstractViewportDataForDbViewport::setGridSubdivisionRestricted(OdRxObject* pViewport, bool bOn) const
{
    odDbAdapterObject<OdDbViewport>(pViewport)->setGridSubdivisionRestricted(bOn);
}

bool OdDbAbstractViewportDataForDbViewport::isGridFollow(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewport>(pViewport)->isGridFollow();
}

void OdDbAbstractViewportDataForDbViewport::setGridFollow(OdRxObject* pViewport, bool bOn) const
{
    odDbAdapterObject<OdDbViewport>(pViewport)->setGridFollow(bOn);
}

OdInt16 OdDbAbstractViewportDataForDbViewport::gridMajor(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewport>(pViewport)->gridMajor();
}

void OdDbAbstractViewportDataForDbViewport::setGridMajor(OdRxObject* pViewport, OdInt16 frequency) const
{
    odDbAdapterObject<OdDbViewport>(pViewport)->setGridMajor(frequency);
}

bool OdDbAbstractViewportDataForDbViewport::isUcsIconVisible(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewport>(pViewport)->isUcsIconVisible();
}

void OdDbAbstractViewportDataForDbViewport::setUcsIconVisible(OdRxObject* pViewport, bool bOn) const
{
    const OdDbViewportPtr pEntity = odDbAdapterObject<OdDbViewport>(pViewport);
    bOn ? pEntity->setUcsIconVisible() : pEntity->setUcsIconInvisible();
}

bool OdDbAbstractViewportDataForDbViewport::isUcsIconAtOrigin(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewport>(pViewport)->isUcsIconAtOrigin();
}

void OdDbAbstractViewportDataForDbViewport::setUcsIconAtOrigin(OdRxObject* pViewport, bool bOn) const
{
    const OdDbViewportPtr pEntity = odDbAdapterObject<OdDbViewport>(pViewport);
    // Off does not hide the icon; it moves it to the corner. Visibility is the separate setting
    // above.
    bOn ? pEntity->setUcsIconAtOrigin() : pEntity->setUcsIconAtCorner();
}

bool OdDbAbstractViewportDataForDbViewport::isSnapOn(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewport>(pViewport)->isSnapOn();
}

void OdDbAbstractViewportDataForDbViewport::setSnapOn(OdRxObject* pViewport, bool bOn) const
{
    const OdDbViewportPtr pEntity = odDbAdapterObject<OdDbViewport>(pViewport);
    bOn ? pEntity->setSnapOn() : pEntity->setSnapOff();
}

bool OdDbAbstractViewportDataForDbViewport::isSnapIsometric(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewport>(pViewport)->isSnapIsometric();
}

void OdDbAbstractViewportDataForDbViewport::setSnapIsometric(OdRxObject* pViewport, bool bOn) const
{
    const OdDbViewportPtr pEntity = odDbAdapterObject<OdDbViewport>(pViewport);
    // Off selects the standard snap style and leaves snapping itself as it was; setSnapOn controls
    // that.
    bOn ? pEntity->setSnapIsometric() : pEntity->setSnapStandard();
}

double OdDbAbstractViewportDataForDbViewport::snapAngle(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewport>(pViewport)->snapAngle();
}

void OdDbAbstractViewportDataForDbViewport::setSnapAngle(OdRxObject* pViewport, double angle) const
{
    odDbAdapterObject<OdDbViewport>(pViewport)->setSnapAngle(angle);
}

OdGeVector2d OdDbAbstractViewportDataForDbViewport::gridIncrement(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewport>(pViewport)->gridIncrement();
}

void OdDbAbstractViewportDataForDbViewport::setGridIncrement(OdRxObject* pViewport, const OdGeVector2d& increment) const
{
    odDbAdapterObject<OdDbViewport>(pViewport)->setGridIncrement(increment);
}

OdGeVector2d OdDbAbstractViewportDataForDbViewport::snapIncrement(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewport>(pViewport)->snapIncrement();
}

void OdDbAbstractViewportDataForDbViewport::setSnapIncrement(OdRxObject* pViewport, const OdGeVector2d& increment) const
{
    // A rejected increment raises no error here, so snapIncrement() still returns the former value
    // after passing (0, 0.5), for example.
    odDbAdapterObject<OdDbViewport>(pViewport)->setSnapIncrement(increment);
}

OdInt16 OdDbAbstractViewportDataForDbViewport::snapIsoPair(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewport>(pViewport)->snapIsoPair();
}

void OdDbAbstractViewportDataForDbViewport::setSnapIsoPair(OdRxObject* pViewport, OdInt16 pair) const
{
    odDbAdapterObject<OdDbViewport>(pViewport)->setSnapIsoPair(pair);
}

OdGsView* OdDbAbstractViewportDataForDbViewport::gsView(const OdRxObject* pViewport) const
{
    return odDbAdapterObject<OdDbViewport>(pViewport)->gsView();
}

void OdDbAbstractViewportDataForDbViewport::setGsView(OdRxObject* pViewport, OdGsView* pView) const
{
    odDbAdapterObject<OdDbViewport>(pViewport)->setGsView(pView);
}

OdInt16 OdDbAbstractViewportDataForDbViewport::navigationDisplay(const OdRxObject* pViewport) const
{
    // Unlike the neighbouring accessors, this one and its setter pass the object on uncast, so
    // handling of its class is up to the helper.
    return odDbNavigationDisplay(pViewport);
}

OdResult OdDbAbstractViewportDataForDbViewport::setNavigationDisplay(OdRxObject* pViewport, OdInt16 setting) const
{
    // The outcome comes back as a result code that the caller has to check.
    return odDbSetNavigationDisplay(pViewport, setting);
}
