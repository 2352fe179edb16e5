/*
 * Measures what a viewport or a viewport configuration shows, in eye coordinates. TemporaryGsView
 * builds a view, gives it model or paper space and copies the object's view into it; callers then
 * ask it for extents and for its world-to-eye matrix. When it finds nothing, the same matrix
 * carries the drawing limits into eye coordinates, so both answers share one frame. For a layout's
 * own viewport, the rectangles of its neighbours can be merged in between those two steps.
 */
#include "present/OdDbViewportExtents.h"

#include "db/core/OdDbDatabase.h"
#include "db/objects/OdAbstractViewPE.h"
#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/OdDbAbstractViewportData.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbLayout.h"
#include "db/objects/OdDbViewport.h"
#include "ge/OdGeBoundBlock3d.h"
#include "gs/properties/OdGsModuleObject.h"
#include "gs/view/OdGsViewImpl.h"
#include "present/OdGiContextForDbDatabase.h"
#include "runtime/OdError.h"
#include "runtime/OdGiDrawable.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRegistration.h"
#include "runtime/OdRxSystemServices.h"

namespace {

constexpr const OdChar* kGsViewClassName = u"OdGsViewImpl";
constexpr int kDeviceSize = 1000;

// A graphics view of the object's drawing, set up as a layout would show the
// object, for one measurement. Members go in reverse order: the view and its
// extension before the context it draws through, then the module, then the
// database.
class TemporaryGsView {
public:
    // The object must have a database, which the callers check first. A throw on the way destroys
    // the members made so far. When the class creates no object, the early return leaves m_pView
    // null, which extents() and worldToEye() allow for.
    TemporaryGsView(const OdDbObject* pObject, bool bPaperSpace) : m_pDb(pObject->database())
    {
        // The module's presence is all that matters; what loading answers is not used.
        if (odrxSystemServices)
            m_pModule = odrxLoadModule(kOdGsModuleName, &odgsCreateModule);
        // The lookup follows the load, so that a class registered by loading the module is found
        // here.
        const OdRxDictionaryPtr pClasses = odrxClassDictionary();
        const OdRxObjectPtr pEntry = pClasses.isNull() ? OdRxObjectPtr() : pClasses->getAt(kGsViewClassName);
        const OdRxClass* pViewClass = dynamic_cast<const OdRxClass*>(pEntry.get());
        if (!pViewClass)
            throw OdError(eNotInitializedYet);
        const OdRxObjectPtr pCreated = odrxCreateObject(kGsViewClassName);
        if (pCreated.isNull())
            return;
        const OdRxObjectPtr pAsView = pCreated->queryExtension(pViewClass);
        m_pView = dynamic_cast<OdGsViewImpl*>(pAsView.get());
        if (m_pView.isNull())
            throw OdError(eNotThatKindOfClass);
        m_pViewPE = OdAbstractViewPE::query(m_pView.get());
        if (m_pViewPE.isNull())
            throw OdError_NotThatKindOfClass(m_pView->rxClass(), OdAbstractViewPE::desc());

        m_context.setDatabase(m_pDb.get(), false);
        m_pView->setUserGiContext(&m_context);
        OdGsClientViewInfo info;
        m_context.fillClientViewInfo(pObject->objectId(), info);
        m_pView->init(nullptr, &info, false);
        const OdDbObjectId spaceId = bPaperSpace ? m_pDb->getPaperSpaceId() : m_pDb->getModelSpaceId();
        // A space's block that is no drawable gives the view nothing to find.
        const OdGiDrawablePtr pSpace = OdGiDrawable::query(spaceId.safeOpenObject().get());
        if (pSpace)
            m_pView->add(pSpace.get(), nullptr);
        m_pViewPE->copyView(m_pView.get(), pObject);
        m_pView->setViewport(OdGsDCRect{{0, 0}, {kDeviceSize, kDeviceSize}});
    }
    // The view is given the address of m_context, so a copied object would draw through the
    // context of another one.
    TemporaryGsView(const TemporaryGsView&) = delete;
    TemporaryGsView& operator=(const TemporaryGsView&) = delete;

    // False when the view found nothing (or no view was made).
    bool extents(OdGeBoundBlock3d& extents) const { return m_pView && m_pView->viewExtents(extents); }
    // Without a view the default matrix is the identity, so limits passed through it keep their
    // world coordinates.
    OdGeMatrix3d worldToEye() const { return m_pView ? m_pView->worldToEyeMatrix() : OdGeMatrix3d(); }

private:
    OdDbDatabasePtr m_pDb;
    OdRxModulePtr m_pModule;
    OdStaticRxObject<OdGiContextForDbDatabase> m_context;
    OdSmartPtr<OdGsViewImpl> m_pView;
    OdAbstractViewPEPtr m_pViewPE;
};

// The block between two limit corners at z = 0, as a block (not a box) moved
// by the matrix, then squared to the axes when it still lies along them.
void setLimitsBlock(OdGeBoundBlock3d& extents, const OdGePoint2d& lo, const OdGePoint2d& hi,
                    const OdGeMatrix3d& worldToEye)
{
    extents.setMinMax(OdGePoint3d(lo.x, lo.y, 0.0), OdGePoint3d(hi.x, hi.y, 0.0));
    // As a general block the rectangle keeps its own sides through a rotation, and their
    // directions can be tested below. Limits (-2, -1) and (10, 5) give sides of 12, 6 and 0 before
    // the transform.
    extents.setToBox(false);
    extents.transformBy(worldToEye);
    OdGePoint3d base;
    OdGeVector3d sides[3];
    extents.getParallelepiped(base, sides[0], sides[1], sides[2]);
    alignBoxToAxes(extents, sides[0], sides[1], sides[2]);
}

bool isAxisAligned(const OdGeVector3d& side)
{
    // The zero-length test lets flat blocks pass: limits have no depth, so their third side has no
    // direction to compare. A side of (-2, 0, 0) passes as parallel to x, while (0.7, 0.7, 0)
    // fails.
    return side.isZeroLength() || side.isParallelTo(OdGeVector3d::kXAxis) || side.isParallelTo(OdGeVector3d::kYAxis) ||
           side.isParallelTo(OdGeVector3d::kZAxis);
}

}  // namespace

void alignBoxToAxes(OdGeBoundBlock3d& extents, const OdGeVector3d& side1, const OdGeVector3d& side2,
                    const OdGeVector3d& side3)
{
    if (isAxisAligned(side1) && isAxisAligned(side2) && isAxisAligned(side3))
        extents.setToBox(true);
}

bool odDbVpTabRecViewExtents(const OdDbViewportTableRecord* pRecord, OdGeBoundBlock3d& extents)
{
    OdDbDatabase* pDb = pRecord->database();
    if (!pDb)
        throw OdError(eNoDatabase);
    // Kept alive past the extents query because the fallback needs its matrix. A configuration is
    // measured in model space, hence false.
    const TemporaryGsView view(pRecord, false);
    if (view.extents(extents))
        return true;
    const OdGePoint2d lo = pDb->modelLimitsMin();
    const OdGePoint2d hi = pDb->modelLimitsMax();
    setLimitsBlock(extents, lo, hi, view.worldToEye());
    // The block is written in either case. With both limits at (-2, -1) it shrinks to a point and
    // the answer is false.
    return !lo.isEqualTo(hi);
}

bool gsViewExtents(const OdDbViewport* pViewport, OdGeBoundBlock3d& extents, OdGeMatrix3d& worldToEye)
{
    // Returns before touching extents or worldToEye, so the caller's starting values remain.
    if (!pViewport->database())
        return false;
    const TemporaryGsView view(pViewport, pViewport->isOverallViewport());
    const bool bHave = view.extents(extents);
    // Set even when nothing was found, because limitsExtents places the limits with it.
    worldToEye = view.worldToEye();
    return bHave;
}

void limitsExtents(const OdDbViewport* pViewport, OdGeBoundBlock3d& extents, const OdGeMatrix3d& worldToEye)
{
    OdDbDatabase* pDb = pViewport->database();
    if (!pDb)
        throw OdError(eNoDatabase);
    if (pViewport->isOverallViewport())
        setLimitsBlock(extents, pDb->paperLimitsMin(), pDb->paperLimitsMax(), worldToEye);
    else
        setLimitsBlock(extents, pDb->modelLimitsMin(), pDb->modelLimitsMax(), worldToEye);
}

bool addOtherViewports(const OdDbAbstractViewportData& adapter, const OdDbViewport* pViewport,
                       OdGeBoundBlock3d& extents, bool& bHave, const OdGeMatrix3d* pWorldToEye)
{
    if (!pViewport->isOverallViewport())
        return true;
    const OdDbLayoutPtr pLayout(pViewport->layoutId().safeOpenObject());
    const OdDbObjectIdArray viewports = pLayout->getViewportArray();
    if (viewports.size() <= 1)
        return true;
    // The block grows as a general one. The alignment after the loop makes it a box again where
    // its sides allow, also when the loop adds nothing.
    extents.setToBox(false);
    const OdGeMatrix3d worldToEye = pWorldToEye ? *pWorldToEye : adapter.worldToEye(pViewport);
    const OdGeVector3d x = OdGeVector3d::kXAxis;
    const OdGeVector3d y = OdGeVector3d::kYAxis;
    for (const OdDbObjectId& id : viewports) {
        if (id == pViewport->objectId())
            continue;
        const OdDbViewportPtr pOther = OdDbViewport::query(id.openObject().get());
        if (pOther.isNull())
            continue;
        // A centre of (2, 2) with width 4 and height 2 gives half sizes 2 and 1, so corners from
        // (0, 1) to (4, 3). A second rectangle of 2 by 2 at (8, 6) stretches the block to (9, 7).
        const OdGePoint3d c = pOther->centerPoint();
        const double hw = pOther->width() / 2.0;
        const double hh = pOther->height() / 2.0;
        const OdGePoint3d corners[4] = {c - x * hw - y * hh, c - x * hw + y * hh, c + x * hw - y * hh,
                                        c + x * hw + y * hh};
        for (const OdGePoint3d& corner : corners) {
            const OdGePoint3d p = worldToEye * corner;
            if (!bHave) {
                // Replaces whatever the block held, since bHave says it holds no result yet.
                extents.setMinMax(p, p);
                extents.setToBox(false);
                bHave = true;
            } else {
                extents.extend(p);
            }
        }
    }
    OdGePoint3d base;
    OdGeVector3d sides[3];
    extents.getParallelepiped(base, sides[0], sides[1], sides[2]);
    alignBoxToAxes(extents, sides[0], sides[1], sides[2]);
    return true;
}

bool odDbViewportViewExtents(const OdDbAbstractViewportData&, const OdDbViewport* pViewport, OdGeBoundBlock3d& extents)
{
    OdGeMatrix3d worldToEye;
    // A viewport without a database also ends up in limitsExtents, which throws eNoDatabase. Other
    // viewports are not added here, even for the sheet's own viewport.
    if (!gsViewExtents(pViewport, extents, worldToEye))
        limitsExtents(pViewport, extents, worldToEye);
    return true;
}

bool odDbViewportViewExtentsWith(const OdDbAbstractViewportData& adapter, const OdDbViewport* pViewport,
                                 OdGeBoundBlock3d& extents, bool bUseGiven, bool bGivenAnswer,
                                 const OdGeMatrix3d* pWorldToEye)
{
    if (bUseGiven) {
        // The caller's block is grown in place and no view is made. With bGivenAnswer false, the
        // first corner overwrites it.
        bool bHave = bGivenAnswer;
        addOtherViewports(adapter, pViewport, extents, bHave, pWorldToEye);
        return bHave;
    }
    OdGeMatrix3d worldToEye;
    bool bHave = gsViewExtents(pViewport, extents, worldToEye);
    // Runs before the limits, so rectangles found here take their place: on a 12 by 9 sheet where
    // the view finds nothing, the block covers just the other viewports. The null matrix makes
    // addOtherViewports ask the adapter for one.
    addOtherViewports(adapter, pViewport, extents, bHave, nullptr);
    if (!bHave)
        limitsExtents(pViewport, extents, worldToEye);
    return true;
}
