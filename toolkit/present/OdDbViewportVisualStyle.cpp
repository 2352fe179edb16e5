/*
 * Carries view settings between viewport-like objects and into graphics views. The copy functions
 * read through the source's own viewport data and write through the adapter passed in, so source
 * and target may be of different classes. The plot path reads a mode from the viewport's settings
 * object, then gives the view a render mode and a visual style, found by name or by the id kept in
 * the settings. The navigation display value stands apart: a short extended-data chain on the
 * object, read and rewritten by a pair of functions.
 */
#include "present/OdDbViewportVisualStyle.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdResBuf.h"
#include "db/objects/OdDbAbstractPlotData.h"
#include "db/objects/OdDbAbstractViewportData.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbVisualStyle.h"
#include "gi/context/OdGsView.h"
#include "gs/view/OdGsViewImpl.h"
#include "present/OdDbAdapterObject.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxSystemServices.h"

namespace {

constexpr const OdChar* kNavigationApp = u"ACAD_NAV_VCDISPLAY";
// Serves both as the answer when no value is stored and as the highest value accepted.
constexpr OdInt16 kDefaultNavigationDisplay = 3;
constexpr int kAppNameCode = 1001;
constexpr int kInt16Code = 1070;

OdDbDatabase* databaseOfObject(const OdRxObject* pObject)
{
    const OdDbObjectPtr pDbObject = OdDbObject::query(pObject);
    return pDbObject.isNull() ? nullptr : pDbObject->database();
}

}  // namespace

void odDbCopyUcs(const OdDbAbstractViewportData& adapter, OdRxObject* pTarget, const OdRxObject* pSource)
{
    if (!pSource)
        return;
    const OdDbAbstractViewportDataPtr pSourceData(pSource);
    if (!pSourceData->hasUcs(pSource))
        return;
    // The source's database is preferred; the target's stands in for a source that belongs to
    // none.
    OdDbDatabase* pDb = databaseOfObject(pSource);
    if (!pDb)
        pDb = databaseOfObject(pTarget);
    const OdInt32 orthoType = pSourceData->orthoUcsType(pSource, pDb);
    // An orthographic kind goes before a UCS id, and an id before plain axes. The elevation is
    // copied after whichever of the three was used.
    if (orthoType >= 1) {
        adapter.setOrthoUcs(pTarget, orthoType, pDb);
    } else {
        const OdDbObjectId ucsId = pSourceData->ucsName(pSource);
        // With an erased id there is no record to refer the target to, so origin and axes are
        // copied by value.
        if (ucsId.isErased()) {
            OdGePoint3d origin;
            OdGeVector3d xAxis(0.0, 0.0, 0.0);
            OdGeVector3d yAxis(0.0, 0.0, 0.0);
            pSourceData->getUcs(pSource, origin, xAxis, yAxis);
            adapter.setUcs(pTarget, origin, xAxis, yAxis);
        } else {
            adapter.setUcsById(pTarget, ucsId);
        }
    }
    adapter.setElevation(pTarget, pSourceData->elevation(pSource));
}

void odDbCopyViewportSettings(const OdDbAbstractViewportData& adapter, OdRxObject* pTarget, const OdRxObject* pSource)
{
    const OdDbAbstractViewportDataPtr pSourceData(pSource);
    const OdDbAbstractViewportData& s = *pSourceData;
    // SettingsAreCopiedInTheirOrder compares this sequence call by call, so a setting added or
    // moved here changes its list too.
    adapter.setUcsSavedWithViewport(pTarget, s.isUcsSavedWithViewport(pSource));
    adapter.setUcsFollowModeOn(pTarget, s.isUcsFollowModeOn(pSource));
    adapter.setUcsIconVisible(pTarget, s.isUcsIconVisible(pSource));
    adapter.setUcsIconAtOrigin(pTarget, s.isUcsIconAtOrigin(pSource));
    adapter.setCircleZoomPercent(pTarget, s.circleZoomPercent(pSource));
    adapter.setSnapOn(pTarget, s.isSnapOn(pSource));
    adapter.setSnapIsometric(pTarget, s.isSnapIsometric(pSource));
    adapter.setSnapAngle(pTarget, s.snapAngle(pSource));
    adapter.setGridIncrement(pTarget, s.gridIncrement(pSource));
    adapter.setSnapIncrement(pTarget, s.snapIncrement(pSource));
    adapter.setSnapIsoPair(pTarget, s.snapIsoPair(pSource));
    adapter.setGridOn(pTarget, s.isGridOn(pSource));
    adapter.setSnapBase(pTarget, s.snapBase(pSource));
    adapter.setGridBoundToLimits(pTarget, s.isGridBoundToLimits(pSource));
    adapter.setGridAdaptive(pTarget, s.isGridAdaptive(pSource));
    adapter.setGridSubdivisionRestricted(pTarget, s.isGridSubdivisionRestricted(pSource));
    adapter.setGridFollow(pTarget, s.isGridFollow(pSource));
    adapter.setGridMajor(pTarget, s.gridMajor(pSource));
}

bool odDbSetRenderModeFromVisualStyle(const OdDbAbstractViewportData& adapter, OdRxObject* pView,
                                      const OdRxObject* pViewport)
{
    if (!pView || pView->queryExtension(OdGsView::desc()).isNull())
        return false;
    const OdAbstractViewPEPtr pViewPE(pView);
    if (!pViewPE->takesPlotRenderMode(pView))
        return false;
    const OdRxObjectPtr pSettings = adapter.settingsObject(pViewport, false);
    if (pSettings.isNull())
        return false;
    const OdDbAbstractPlotDataPtr pPlotData(pSettings);
    OdInt16 mode = pPlotData->shadePlot(pSettings);
    // The switch wins over the stored mode, even over 0. A viewport set to 4 with the switch on is
    // treated as 2, and its stored style id is not read.
    if (pPlotData->plotSwitch(pSettings))
        mode = 2;

    switch (mode) {
    case 0:
        return false;
    case 1:
    case 2: {
        const OdSmartPtr<OdGsViewImpl> pGsView = castToGsViewImpl(pView);
        // A view that forces the mode itself gets its force flag in place of a render mode. Other
        // views, including those for which castToGsViewImpl answers null, take setRenderMode. The
        // visual style is set either way.
        if (mode == 1 && pGsView && pGsView->forcesMode1ForPlot())
            pGsView->forceMode1(true);
        else if (mode == 2 && pGsView && pGsView->forcesMode2ForPlot())
            pGsView->forceMode2(true);
        else
            pViewPE->setRenderMode(pView, mode);
        pViewPE->setVisualStyle(pView, visualStyleIdByName(pViewport, mode == 1 ? u"Wireframe" : u"Hidden"));
        return true;
    }
    case 3:
    case 5:
        pViewPE->setRenderMode(pView, 4);
        pViewPE->setVisualStyle(pView, visualStyleIdByName(pViewport, u"Gouraud"));
        return true;
    case 4: {
        const OdDbObjectId styleId = pPlotData->shadePlotId(pSettings);
        // The render mode follows from the type of the stored style: type 2 gives 4. An id that
        // opens no visual style gives 0 and is still handed to the view.
        pViewPE->setRenderMode(pView, renderModeOfVisualStyle(styleId));
        pViewPE->setVisualStyle(pView, styleId);
        return true;
    }
    default:
        // Modes beyond the known ones leave the view as it is, and count as decided.
        return true;
    }
}

OdInt16 odDbNavigationDisplay(const OdRxObject* pObject)
{
    const OdDbObjectPtr pDbObject = odDbAdapterObject<OdDbObject>(pObject);
    const OdResBufPtr pHead = pDbObject->xDataOf(kNavigationApp);
    const OdResBufPtr pItem = pHead.isNull() ? OdResBufPtr() : pHead->next();
    // The value counts only as the item right after the application name. If that item is missing
    // or has another code, such as 1071, the answer is 3.
    if (pItem.isNull() || pItem->restype() != kInt16Code)
        return kDefaultNavigationDisplay;
    return pItem->getInt16();
}

OdResult odDbSetNavigationDisplay(OdRxObject* pObject, OdInt16 setting)
{
    const OdDbObjectPtr pDbObject = odDbAdapterObject<OdDbObject>(pObject);
    // The unsigned comparison covers both ends of the range: -1 becomes 65535 and is refused just
    // as 4 is. It stands before the first write, so a refusal changes nothing.
    if (OdUInt16(setting) > OdUInt16(kDefaultNavigationDisplay))
        return eInvalidDate;
    OdResBufPtr pHead = pDbObject->xDataOf(kNavigationApp);
    OdResBufPtr pItem = pHead.isNull() ? OdResBufPtr() : pHead->next();
    if (pItem.isNull() || pItem->restype() != kInt16Code) {
        pItem = OdResBuf::newRb(kInt16Code);
        // An existing head is kept and just gets a new item. Without one, the application name is
        // registered before data is stored under it; an object outside a database skips the
        // registration.
        if (pHead.isNull()) {
            if (OdDbDatabase* pDb = pDbObject->database())
                pDb->newRegApp(kNavigationApp);
            pHead = OdResBuf::newRb(kAppNameCode, kNavigationApp);
        }
    }
    // The setting is the application's only item.
    pItem->setNext(nullptr);
    // Linking the head straight to the item drops the rest of the old chain: 1001, 1071, 1000
    // becomes 1001, 1070.
    pHead->setNext(pItem.get());
    pItem->setInt16(setting);
    pDbObject->putXData(pHead.get());
    return eOk;
}

OdInt32 renderModeOfVisualStyle(const OdDbObjectId& visualStyleId)
{
    const OdDbVisualStylePtr pStyle = OdDbVisualStyle::query(visualStyleId.openObject().get());
    // Type 4 also gives 0, so a caller cannot tell a missing style from that type.
    if (pStyle.isNull())
        return 0;
    switch (pStyle->type()) {
    case 0:
        return 3;
    case 1:
        return 5;
    case 2:
        return 4;
    case 4:
        return 0;
    case 5:
        return 1;
    case 6:
        return 2;
    default:
        return 6;
    }
}

OdDbObjectId visualStyleIdByName(const OdRxObject* pObject, const OdString& name)
{
    OdDbDatabase* pDb = odDbAdapterObject<OdDbObject>(pObject)->database();
    if (!pDb)
        return OdDbObjectId();
    const OdDbDictionaryPtr pStyles(pDb->visualStyleDictionaryId().safeOpenObject().get());
    return pStyles->getAt(name);
}

OdSmartPtr<OdGsViewImpl> castToGsViewImpl(const OdRxObject* pView)
{
    const OdRxDictionaryPtr pClasses = odrxClassDictionary();
    const OdRxObjectPtr pEntry = pClasses.isNull() ? OdRxObjectPtr() : pClasses->getAt(u"OdGsViewImpl");
    const OdRxClass* pViewClass = dynamic_cast<const OdRxClass*>(pEntry.get());
    if (!pViewClass)
        throw OdError(eNotInitializedYet);
    // Tested after the class lookup, so an unregistered class throws even for a null view.
    const OdRxObjectPtr pAsView = pView ? pView->queryExtension(pViewClass) : OdRxObjectPtr();
    return OdSmartPtr<OdGsViewImpl>(dynamic_cast<OdGsViewImpl*>(pAsView.get()));
}
