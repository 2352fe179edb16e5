/*
 * Holds a viewport's view, size, UCS, frozen layers and on/off state in OdDbViewportImpl, behind
 * read and write guards. Layout questions climb from the owner block to its layout, and isOn,
 * number, isOverallViewport and paperViewKind rest on that path. The scale is never stored: it is
 * the height divided by the view height, so the scale setters rewrite the view height. The setUcs
 * overloads all go through the one that takes axes, which clears the ids and the orthographic
 * type; the other two fill in theirs afterwards.
 */
#include "db/objects/OdDbViewport.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/objects/OdAbstractViewPE.h"
#include "db/core/OdDbDatabase.h"
#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbLayout.h"
#include "db/objects/OdDbShadeStyle.h"
#include "db/objects/OdDbUCSTableRecord.h"
#include "ge/OdGeTol.h"
#include "runtime/OdError.h"
#include "gi/context/OdGsView.h"

#include <algorithm>
#include <cmath>
#include <vector>

OD_RX_DEFINE_CLASS(OdDbViewport, OdDbEntity)

namespace {

// Stored lengths must stay above this; the scale ratio divides by them.
constexpr double kShortestViewportLength = 1e-50;
// Snap increments must stay above this.
constexpr double kSmallestSnapIncrement = 1e-13;
constexpr double kFitMargin = 1.02;
// setRenderMode stores modes above this as 0, without an error: 6 stays 6, 7 becomes 0.
constexpr OdUInt8 kLastRenderMode = 6;

// The factors of standard scales 2 to 34, and whether the reciprocal is a power
// of two (then the height is multiplied by it, exactly).
struct StandardScale {
    double factor;
    double reciprocal;  // 0 when the height is divided by the factor
};
// Entry i belongs to scale i + 2, so the order fixes what a scale number means. Five factors are
// listed twice, such as 1.0 for scales 2 and 34 and 0.5 for 3 and 33.
const StandardScale kStandardScales[33] = {
    {1.0, 1},     {0.5, 2},     {0.25, 4},    {0.2, 0},     {0.125, 8},   {0.1, 0},
    {0.0625, 16}, {0.05, 0},    {0.03333333333333333, 0},  {0.025, 0},   {0.02, 0},
    {0.01, 0},    {2.0, 0.5},   {4.0, 0.25},  {8.0, 0.125}, {10.0, 0},    {100.0, 0},
    {0.0006510416666666666, 0}, {0.0013020833333333333, 0}, {0.0026041666666666665, 0},
    {0.005208333333333333, 0},  {0.0078125, 128}, {0.010416666666666666, 0}, {0.015625, 64},
    {0.020833333333333332, 0},  {0.03125, 32}, {0.041666666666666664, 0}, {0.0625, 16},
    {0.08333333333333333, 0},   {0.125, 8},   {0.25, 4},    {0.5, 2},     {1.0, 1},
};

// NaN fails every comparison: refuse it with the lengths that are too short.
void checkViewportLength(double length)
{
    if (!(length >= kShortestViewportLength))
        throw OdError(eInvalidInput);
}

}  // namespace

// Divides a by b with the result held to about 1e300 in size. Zero over anything is 0, even 0 / 0,
// and another a over zero gives 1e300 with the sign of a. customScale relies on this to get a
// finite number from a view height of 0.
double safeDivide(double a, double b)
{
    if (a == 0.0)
        return 0.0;
    if (b != 0.0) {
        int expA = 0;
        int expB = 0;
        std::frexp(a, &expA);
        std::frexp(b, &expB);
        // The exponents show the size of the quotient before a division that could overflow. For a
        // = 1e200 and b = 1e-200 they are 665 and -664; the difference of 1329 is too large, so
        // the result is 1e300.
        if (expA - expB < 997)
            return a / b;
    }
    const bool negative = (a < 0.0) != (b < 0.0);
    return negative ? -1e300 : 1e300;
}

OdDbViewport::OdDbViewport() : OdDbEntity(new OdDbViewportImpl) {}

OdSmartPtr<OdDbViewport> OdDbViewport::createObject()
{
    return odDbCreateObject<OdDbViewport>();
}

bool OdDbViewport::statusBit(OdUInt32 bit) const
{
    assertReadEnabled();
    return (viewportImpl()->m_status & bit) != 0;
}

void OdDbViewport::setStatusBit(OdUInt32 bit, bool bOn)
{
    assertWriteEnabled();
    OdUInt32& status = viewportImpl()->m_status;
    status = bOn ? status | bit : status & ~bit;
}

OdDbObjectId OdDbViewport::nonRectClipEntityId() const
{
    assertReadEnabled();
    return viewportImpl()->m_nonRectClipEntityId;
}

void OdDbViewport::setNonRectClipEntityId(const OdDbObjectId& clipEntityId)
{
    assertWriteEnabled();
    viewportImpl()->m_nonRectClipEntityId = clipEntityId;
}

OdGePoint2d OdDbViewport::viewCenter() const
{
    assertReadEnabled();
    return viewportImpl()->m_viewCenter;
}

void OdDbViewport::setViewCenter(const OdGePoint2d& value)
{
    assertWriteEnabled();
    viewportImpl()->m_viewCenter = value;
}

OdGeVector3d OdDbViewport::viewDirection() const
{
    assertReadEnabled();
    return viewportImpl()->m_viewDirection;
}

void OdDbViewport::setViewDirection(const OdGeVector3d& value)
{
    assertWriteEnabled();
    viewportImpl()->m_viewDirection = value;
}

OdGePoint3d OdDbViewport::viewTarget() const
{
    assertReadEnabled();
    return viewportImpl()->m_viewTarget;
}

void OdDbViewport::setViewTarget(const OdGePoint3d& value)
{
    assertWriteEnabled();
    viewportImpl()->m_viewTarget = value;
}

double OdDbViewport::viewHeight() const
{
    assertReadEnabled();
    return viewportImpl()->m_viewHeight;
}

// The length is checked before the guard, so 0, a negative number or NaN throws eInvalidInput
// whatever the open mode; setWidth and setHeight do the same. Changing the height or the view
// height alone also changes the scale.
void OdDbViewport::setViewHeight(double value)
{
    checkViewportLength(value);
    assertWriteEnabled();
    viewportImpl()->m_viewHeight = value;
}

double OdDbViewport::width() const
{
    assertReadEnabled();
    return viewportImpl()->m_width;
}

void OdDbViewport::setWidth(double value)
{
    checkViewportLength(value);
    assertWriteEnabled();
    viewportImpl()->m_width = value;
}

double OdDbViewport::height() const
{
    assertReadEnabled();
    return viewportImpl()->m_height;
}

void OdDbViewport::setHeight(double value)
{
    checkViewportLength(value);
    assertWriteEnabled();
    viewportImpl()->m_height = value;
}

double OdDbViewport::lensLength() const
{
    assertReadEnabled();
    return viewportImpl()->m_lensLength;
}

void OdDbViewport::setLensLength(double value)
{
    assertWriteEnabled();
    viewportImpl()->m_lensLength = value;
}

double OdDbViewport::frontClipDistance() const
{
    assertReadEnabled();
    return viewportImpl()->m_frontClipDistance;
}

void OdDbViewport::setFrontClipDistance(double value)
{
    assertWriteEnabled();
    viewportImpl()->m_frontClipDistance = value;
}

double OdDbViewport::backClipDistance() const
{
    assertReadEnabled();
    return viewportImpl()->m_backClipDistance;
}

void OdDbViewport::setBackClipDistance(double value)
{
    assertWriteEnabled();
    viewportImpl()->m_backClipDistance = value;
}

double OdDbViewport::twistAngle() const
{
    assertReadEnabled();
    return viewportImpl()->m_twistAngle;
}

void OdDbViewport::setTwistAngle(double value)
{
    assertWriteEnabled();
    viewportImpl()->m_twistAngle = value;
}

OdDbObjectId OdDbViewport::visualStyleId() const
{
    assertReadEnabled();
    return viewportImpl()->m_visualStyleId;
}

void OdDbViewport::setVisualStyleId(const OdDbObjectId& value)
{
    assertWriteEnabled();
    viewportImpl()->m_visualStyleId = value;
}

double OdDbViewport::elevation() const
{
    assertReadEnabled();
    return viewportImpl()->m_elevation;
}

void OdDbViewport::setElevation(double value)
{
    assertWriteEnabled();
    viewportImpl()->m_elevation = value;
}

OdInt16 OdDbViewport::circleSides() const
{
    assertReadEnabled();
    return viewportImpl()->m_circleSides;
}

void OdDbViewport::setCircleSides(OdInt16 value)
{
    assertWriteEnabled();
    viewportImpl()->m_circleSides = value;
}

OdGeVector3d OdDbViewport::viewOffset() const
{
    assertReadEnabled();
    return viewportImpl()->m_viewOffset;
}

void OdDbViewport::setViewOffset(const OdGeVector3d& value)
{
    assertWriteEnabled();
    viewportImpl()->m_viewOffset = value;
}

OdGePoint2d OdDbViewport::snapBase() const
{
    assertReadEnabled();
    return viewportImpl()->m_snapBase;
}

void OdDbViewport::setSnapBase(const OdGePoint2d& value)
{
    assertWriteEnabled();
    viewportImpl()->m_snapBase = value;
}

OdGeVector2d OdDbViewport::gridIncrement() const
{
    assertReadEnabled();
    return viewportImpl()->m_gridIncrement;
}

void OdDbViewport::setGridIncrement(const OdGeVector2d& value)
{
    assertWriteEnabled();
    viewportImpl()->m_gridIncrement = value;
}

double OdDbViewport::snapAngle() const
{
    assertReadEnabled();
    return viewportImpl()->m_snapAngle;
}

void OdDbViewport::setSnapAngle(double value)
{
    assertWriteEnabled();
    viewportImpl()->m_snapAngle = value;
}

OdInt16 OdDbViewport::snapIsoPair() const
{
    assertReadEnabled();
    return viewportImpl()->m_snapIsoPair;
}

void OdDbViewport::setSnapIsoPair(OdInt16 value)
{
    assertWriteEnabled();
    viewportImpl()->m_snapIsoPair = value;
}

OdInt16 OdDbViewport::gridMajor() const
{
    assertReadEnabled();
    return viewportImpl()->m_gridMajor;
}

void OdDbViewport::setGridMajor(OdInt16 value)
{
    assertWriteEnabled();
    viewportImpl()->m_gridMajor = value;
}

OdString OdDbViewport::plotStyleSheet() const
{
    assertReadEnabled();
    return viewportImpl()->m_plotStyleSheet;
}

void OdDbViewport::setPlotStyleSheet(const OdString& value)
{
    assertWriteEnabled();
    viewportImpl()->m_plotStyleSheet = value;
}

OdInt16 OdDbViewport::shadePlotMode() const
{
    assertReadEnabled();
    return viewportImpl()->m_shadePlotMode;
}

void OdDbViewport::setShadePlotMode(OdInt16 value)
{
    assertWriteEnabled();
    viewportImpl()->m_shadePlotMode = value;
}

OdUInt8 OdDbViewport::renderMode() const
{
    assertReadEnabled();
    return viewportImpl()->m_renderMode;
}

void OdDbViewport::setRenderMode(OdUInt8 mode)
{
    assertWriteEnabled();
    viewportImpl()->m_renderMode = mode > kLastRenderMode ? OdUInt8(0) : mode;
}

OdGeVector2d OdDbViewport::snapIncrement() const
{
    assertReadEnabled();
    return viewportImpl()->m_snapIncrement;
}

void OdDbViewport::setSnapIncrement(const OdGeVector2d& increment)
{
    // Both components have to pass, so (0.5, 0) is dropped whole and the old increment stays. A
    // refused value returns without an error and before the guard, so it needs no write access.
    if (!(increment.x >= kSmallestSnapIncrement) || !(increment.y >= kSmallestSnapIncrement))
        return;
    assertWriteEnabled();
    viewportImpl()->m_snapIncrement = increment;
}

OdDbObjectId OdDbViewport::shadePlotId() const
{
    assertReadEnabled();
    return viewportImpl()->m_shadePlotId;
}

void OdDbViewport::setShadePlot(OdInt16 mode, const OdDbObjectId& id)
{
    assertWriteEnabled();
    // Mode and id are stored as a pair here, whereas setShadePlotMode leaves the id as it is. The
    // id matters to isShadePlotSimple, which looks at the render mode only while the id is null.
    viewportImpl()->m_shadePlotMode = mode;
    viewportImpl()->m_shadePlotId = id;
}

bool OdDbViewport::isUcsSavedWithViewport() const
{
    assertReadEnabled();
    return viewportImpl()->m_bUcsSavedWithViewport != 0;
}

void OdDbViewport::setUcsSavedWithViewport(bool bSaved)
{
    assertWriteEnabled();
    viewportImpl()->m_bUcsSavedWithViewport = bSaved ? 1 : 0;
}

OdGePoint3d OdDbViewport::centerPoint() const
{
    assertReadEnabled();
    return viewportImpl()->m_centerPoint;
}

void OdDbViewport::setCenterPoint(const OdGePoint3d& center)
{
    assertWriteEnabled();
    viewportImpl()->m_centerPoint = center;
}

OdGsView* OdDbViewport::gsView() const
{
    assertReadEnabled();
    return viewportImpl()->m_pGsView;
}

// Read access is enough: the view is transient, nothing saved changes.
void OdDbViewport::setGsView(OdGsView* pView)
{
    assertReadEnabled();
    viewportImpl()->m_pGsView = pView;
}

OdDbObjectId OdDbViewport::ownedObjectId() const
{
    assertReadEnabled();
    return viewportImpl()->m_ownedObjectId;
}

OdInt32 OdDbViewport::layoutViewValue() const
{
    assertReadEnabled();
    return viewportImpl()->m_layoutViewValue;
}

void OdDbViewport::setOwnedObject(OdDbObject* pObject)
{
    OdDbDatabase* pDb = database();
    if (!pDb)
        throw OdError(eNoDatabase);
    assertWriteEnabled();
    viewportImpl()->m_ownedObjectId = pDb->addNewObject(pObject, objectId());
}

bool OdDbViewport::isShadePlotSimple() const
{
    assertReadEnabled();
    const OdDbViewportImpl* pImpl = viewportImpl();
    if (pImpl->m_shadePlotId.isNull())
        return pImpl->m_renderMode == 0 || pImpl->m_renderMode == 1;
    return odDbIsShadePlotObjectSimple(pImpl->m_shadePlotId);
}

// ---- on and off, layout ----

OdDbObjectId OdDbViewport::layoutId() const
{
    assertReadEnabled();
    const OdDbObjectPtr pOwner = ownerId().openObject();
    if (!pOwner)
        return OdDbObjectId();
    const OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::query(pOwner.get());
    if (!pBlock)
        throw OdError_NotThatKindOfClass(pOwner->rxClass(), OdDbBlockTableRecord::desc());
    return pBlock->getLayoutId();
}

// Returns the position the layout reports for this viewport, or -1 when no layout is found.
// Callers choose skipErased: isOn and setOn pass true, number and isUcsOrthographic pass false.
OdInt32 OdDbViewport::layoutPosition(bool skipErased) const
{
    const OdDbObjectPtr pObject = layoutId().openObject();
    const OdDbLayoutPtr pLayout = OdDbLayout::query(pObject.get());
    return pLayout ? pLayout->layoutPosition(objectId(), skipErased) : -1;
}

// The overall viewport is the first id in the layout's array; an empty array gives false. An
// object that is not a layout throws here, while layoutPosition answers -1 for it.
bool OdDbViewport::isOverallViewport() const
{
    const OdDbObjectPtr pObject = layoutId().openObject();
    if (!pObject)
        return false;
    const OdDbLayoutPtr pLayout = OdDbLayout::query(pObject.get());
    if (!pLayout)
        throw OdError_NotThatKindOfClass(pObject->rxClass(), OdDbLayout::desc());
    const OdDbObjectIdArray viewports = pLayout->getViewportArray();
    return !viewports.isEmpty() && viewports[0] == objectId();
}

// A clear status bit is not enough: the viewport also needs a position above 0 in its layout, so
// one outside a layout (-1) is not on.
bool OdDbViewport::isOn() const
{
    if (statusBit(OdDbViewportImpl::kOff))
        return false;
    return layoutPosition(true) > 0;
}

// Does nothing when the bit is already clear, and then read access is enough; otherwise
// setStatusBit demands write access before anything changes. setOff works the same way round.
void OdDbViewport::setOn()
{
    if (!statusBit(OdDbViewportImpl::kOff))
        return;
    setStatusBit(OdDbViewportImpl::kOff, false);
    // A viewport without a place in a layout can't be on, so the request is remembered in
    // m_bOnPending.
    if (layoutPosition(true) == -1)
        viewportImpl()->m_bOnPending = 1;
    OdGsView* pView = viewportImpl()->m_pGsView;
    if (pView && !pView->isVisible())
        pView->show();
}

void OdDbViewport::setOff()
{
    if (statusBit(OdDbViewportImpl::kOff))
        return;
    setStatusBit(OdDbViewportImpl::kOff, true);
    OdGsView* pView = viewportImpl()->m_pGsView;
    if (pView && pView->isVisible())
        pView->hide();
}

OdInt32 OdDbViewport::number() const
{
    const OdInt32 n = layoutPosition(false);
    // Groups as (n != -1 && off) ? -1 : n. A viewport at position 3 that is switched off answers
    // -1, the same as one without a layout; switched on, it answers 3.
    return n != -1 && statusBit(OdDbViewportImpl::kOff) ? -1 : n;
}

bool OdDbViewport::isOnPending() const
{
    assertReadEnabled();
    return viewportImpl()->m_bOnPending != 0;
}

// Tells how the overall viewport departs from a plain plan view, as bits: 1 for a direction other
// than +Z or a twist, 2 for a render mode other than 0, 4 for perspective. A twisted view in
// render mode 3 gives 1 | 2 = 3. A viewport other than the overall one gives 0.
int OdDbViewport::paperViewKind() const
{
    if (!isOverallViewport())
        return 0;
    const OdDbViewportImpl* pImpl = viewportImpl();
    int kind = 0;
    if (!pImpl->m_viewDirection.isCodirectionalTo(OdGeVector3d::kZAxis) ||
        std::fabs(pImpl->m_twistAngle) > kOdGeDefaultTol)
        kind |= 1;
    if (pImpl->m_renderMode != 0)
        kind |= 2;
    if (pImpl->m_status & OdDbViewportImpl::kPerspective)
        kind |= 4;
    return kind;
}

// Gives pView a plan version of this viewport's view, changing just what paperViewKind reports;
// kind 2 alone resets the render mode and skips setView. Both extensions are looked up before
// anything is written, so a missing one throws with pView unchanged.
void OdDbViewport::copyPlanViewTo(OdRxObject* pView) const
{
    const int kind = paperViewKind();
    if (kind == 0 || !pView)
        return;
    const OdAbstractViewPEPtr pOwnExtension = OdAbstractViewPE::query(this);
    if (!pOwnExtension)
        throw OdError_NotThatKindOfClass(rxClass(), OdAbstractViewPE::desc());
    const OdAbstractViewPEPtr pViewExtension = OdAbstractViewPE::query(pView);
    if (!pViewExtension)
        throw OdError_NotThatKindOfClass(pView->rxClass(), OdAbstractViewPE::desc());
    if (kind & (1 | 4)) {
        const OdDbViewportImpl* pImpl = viewportImpl();
        // The view center is added to the target in x and y, the plane a plan view shows: target
        // (10, 20, 0) and center (3, 4) give (13, 24, 0).
        const OdGePoint3d target =
            pImpl->m_viewTarget + OdGeVector3d(pImpl->m_viewCenter.x, pImpl->m_viewCenter.y, 0.0);
        pViewExtension->setView(pView, target, OdGeVector3d::kZAxis, OdGeVector3d::kYAxis,
                                pOwnExtension->fieldWidth(this), pOwnExtension->fieldHeight(this), false,
                                pOwnExtension->viewOffset2d(this));
    }
    if (kind & 2)
        pViewExtension->setRenderMode(pView, 0);
}

// ---- UCS ----

void OdDbViewport::getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const
{
    assertReadEnabled();
    origin = viewportImpl()->m_ucsOrigin;
    xAxis = viewportImpl()->m_ucsXAxis;
    yAxis = viewportImpl()->m_ucsYAxis;
}

OdDbObjectId OdDbViewport::ucsId() const
{
    assertReadEnabled();
    return viewportImpl()->m_ucsId;
}

void OdDbViewport::setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis)
{
    OdGeVector3d x;
    OdGeVector3d y;
    unitUcsAxes(xAxis, yAxis, x, y);
    assertWriteEnabled();
    OdDbViewportImpl* pImpl = viewportImpl();
    pImpl->m_ucsOrigin = origin;
    pImpl->m_ucsXAxis = x;
    pImpl->m_ucsYAxis = y;
    // Bare axes belong to no UCS record and no orthographic type, so what an earlier UCS left
    // behind is cleared. The other overloads have to write their own values after calling this
    // one.
    pImpl->m_ucsId = OdDbObjectId();
    pImpl->m_baseUcsId = OdDbObjectId();
    pImpl->m_orthoUcsType = 0;
}

void OdDbViewport::setUcs(const OdDbObjectId& ucsId)
{
    const OdDbUCSTableRecordPtr pUcs = openUcsRecord(ucsId);
    setUcs(pUcs->origin(), pUcs->xAxis(), pUcs->yAxis());
    // Has to follow the call above, which nulls the id. The axes were copied from the record, so
    // later changes to it do not reach the viewport until setUcs runs again.
    viewportImpl()->m_ucsId = ucsId;
    viewportImpl()->m_baseUcsId = OdDbObjectId();
}

void OdDbViewport::setUcs(OdInt32 orthoType, OdDbDatabase* pDb)
{
    // The viewport's own database wins; the argument is used only while the viewport has none.
    if (viewportImpl()->m_pDatabase || !pDb)
        pDb = viewportImpl()->m_pDatabase;
    const bool paperSpace = isOverallViewport();
    OdGePoint3d origin;
    OdGeVector3d x;
    OdGeVector3d y;
    orthoUcsAxes(pDb, orthoType, paperSpace, origin, x, y);
    setUcs(origin, x, y);
    // Written last because the axes overload sets the type to 0 and nulls the base id. The base id
    // recorded here is what isUcsOrthographic compares later.
    viewportImpl()->m_orthoUcsType = orthoType;
    viewportImpl()->m_baseUcsId = pDb->ucsBaseId(paperSpace);
}

// The type is handed out even when the answer is false, so callers have to look at the result
// first. True needs a type of 1 to 6 and a recorded base UCS that is still the one the database
// names; changing the database's base UCS turns the answer to false.
bool OdDbViewport::isUcsOrthographic(OdInt32& type, OdDbDatabase* pDb) const
{
    assertReadEnabled();
    type = viewportImpl()->m_orthoUcsType;
    if (type < 1 || type > 6)
        return false;
    if (viewportImpl()->m_pDatabase || !pDb)
        pDb = viewportImpl()->m_pDatabase;
    if (!pDb)
        return false;
    const OdInt32 n = layoutPosition(false);
    const bool paperSpace = (n != -1 && statusBit(OdDbViewportImpl::kOff)) || n < 2;
    return viewportImpl()->m_baseUcsId == pDb->ucsBaseId(paperSpace);
}

// ---- frozen layers ----

void OdDbViewport::freezeLayers(const OdDbObjectIdArray& layerIds)
{
    // New ids go to the end of the list in the order given, without those already listed and
    // without repeats. With A frozen and B, A, C, B passed in, added becomes B, C, B and the list
    // ends as A, B, C.
    assertWriteEnabled();
    OdDbObjectIdArray& frozen = viewportImpl()->m_frozenLayers;
    // Sorted copies of what is listed keep a long list from costing a search per id.
    std::vector<OdDbObjectId> listed(frozen.begin(), frozen.end());
    std::sort(listed.begin(), listed.end());
    std::vector<OdDbObjectId> added;
    added.reserve(layerIds.size());
    for (const OdDbObjectId& id : layerIds) {
        if (std::binary_search(listed.begin(), listed.end(), id))
            continue;
        added.push_back(id);
    }
    // Repeats among the new ids: the first occurrence stays.
    std::vector<OdDbObjectId> seen(added);
    std::sort(seen.begin(), seen.end());
    std::vector<bool> taken(seen.size(), false);
    OdDbObjectIdArray result(frozen);
    result.reserve(frozen.size() + OdUInt32(added.size()));
    for (const OdDbObjectId& id : added) {
        // lower_bound finds the first of equal ids, so repeats of an id share one slot in taken.
        // With seen sorted as B, B, C, both B's land on slot 0 and the second is skipped.
        const std::size_t at = std::size_t(std::lower_bound(seen.begin(), seen.end(), id) - seen.begin());
        if (taken[at])
            continue;
        taken[at] = true;
        result.append(id);
    }
    frozen = result;
}

// Appends to layerIds without emptying it first. Ids of erased layers stay in the stored list and
// are just left out of the copy.
void OdDbViewport::getFrozenLayers(OdDbObjectIdArray& layerIds) const
{
    assertReadEnabled();
    for (const OdDbObjectId& id : viewportImpl()->m_frozenLayers) {
        if (!id.isErased())
            layerIds.append(id);
    }
}

bool OdDbViewport::isLayerFrozen(const OdDbObjectId& layerId) const
{
    assertReadEnabled();
    for (const OdDbObjectId& id : viewportImpl()->m_frozenLayers) {
        if (id == layerId)
            return true;
    }
    return false;
}

void OdDbViewport::thawAllLayers()
{
    assertWriteEnabled();
    viewportImpl()->m_frozenLayers.clear();
}

// ---- scales ----

void OdDbViewport::setStandardScale(OdUInt32 index)
{
    assertWriteEnabled();
    if (index == 0) {
        scaleToFit();
        return;
    }
    // Index 1 is what standardScale returns when no scale matches; it names no factor, so it is
    // refused here.
    if (index < 2 || index > 34)
        throw OdError(eInvalidInput);
    const StandardScale& scale = kStandardScales[index - 2];
    OdDbViewportImpl* pImpl = viewportImpl();
    // The scale is reached by changing the view height, never the height. With a height of 10,
    // scale 4 gives 10 * 4 = 40 and scale 5 gives 10 / 0.2 = 50.
    const double viewHeight =
        scale.reciprocal != 0.0 ? pImpl->m_height * scale.reciprocal : pImpl->m_height / scale.factor;
    checkViewportLength(viewHeight);
    pImpl->m_viewHeight = viewHeight;
}

OdUInt32 OdDbViewport::standardScale() const
{
    assertReadEnabled();
    const double ratio = viewportImpl()->m_height / viewportImpl()->m_viewHeight;
    // The first match wins, so a viewport set to scale 34 reads back as 2. The result 1 means that
    // none matched within kOdGePaperTol.
    for (OdUInt32 index = 2; index <= 34; ++index) {
        const double difference = ratio - kStandardScales[index - 2].factor;
        if (!(difference > kOdGePaperTol) && !(difference < -kOdGePaperTol))
            return index;
    }
    return 1;
}

double OdDbViewport::customScale() const
{
    assertReadEnabled();
    return safeDivide(viewportImpl()->m_height, viewportImpl()->m_viewHeight);
}

void OdDbViewport::setCustomScale(double factor)
{
    // The negated test also refuses NaN. A factor of 0.5 on a height of 10 stores a view height of
    // 20; a huge factor can still make the quotient too short, so that is checked as well.
    if (!(factor > kOdGePaperTol))
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    const double viewHeight = viewportImpl()->m_height / factor;
    checkViewportLength(viewHeight);
    viewportImpl()->m_viewHeight = viewHeight;
}

void OdDbViewport::scaleToFit()
{
    const OdAbstractViewPEPtr pView = OdAbstractViewPE::query(this);
    if (!pView)
        throw OdError_NotThatKindOfClass(rxClass(), OdAbstractViewPE::desc());
    // The fit is left to the extension; without one the call throws instead of returning quietly
    // with the old view.
    pView->zoomExtents(this, nullptr, kFitMargin);
}

void OdDbViewport::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbViewport", OdDbEntity::desc(), &odDbNewInstance<OdDbViewport>);
}

void OdDbViewport::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

