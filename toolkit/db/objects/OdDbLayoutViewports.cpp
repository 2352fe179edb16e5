/*
 * Maintains a layout's viewport lists, its paper geometry and the auxiliary objects its viewports
 * own. refreshLayoutViewports is the base of the first group: the iterators and getViewportArray
 * call it before they touch a list, and it reads the block only when the two lists differ in
 * length. The paper functions fill in a missing sheet size and turn size, margins, scale and
 * rotation into a box. ensureLayoutViewportObjects ties the rest together, giving the first
 * viewport its auxiliary object before the cameras are updated.
 */
#include "db/objects/OdDbLayoutViewports.h"

#include "db/core/OdDbDatabase.h"
#include "db/objects/LayoutVpIter.h"
#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbCamera.h"
#include "db/objects/OdDbSymbolTable.h"
#include "db/objects/OdDbViewport.h"
#include "db/objects/OdDbViewportAux.h"
#include "ge/OdGeTol.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <cmath>
#include <utility>

void refreshLayoutViewports(const OdDbLayout* pLayout)
{
    OdDbLayoutImpl* pImpl = pLayout->layoutImpl();
    // Equal lengths mean that nothing was listed since the last read. Two empty lists count as
    // current as well, so the block is not read until a viewport has been listed.
    if (pImpl->m_viewportIds.size() == pImpl->m_viewportsOverallFirst.size())
        return;
    OdDbDatabase* pDb = pImpl->m_pDatabase;
    if (pDb && pImpl->m_blockId == pDb->getModelSpaceId()) {
        // Model space keeps no list here; emptying both makes the lengths equal again and ends the
        // stale state.
        pImpl->m_viewportIds.clear();
        pImpl->m_viewportsOverallFirst.clear();
        return;
    }
    // The lengths stay unequal, so a refresh after the block has been set will still read it.
    if (pImpl->m_blockId.isNull())
        return;  // no block to read yet
    const OdDbBlockTableRecordPtr pBlock(pImpl->m_blockId.safeOpenObject());
    OdDbObjectIdArray viewports;
    for (OdDbObjectIteratorPtr pIter = pBlock->newIterator(true, false); !pIter->done(); pIter->step(true, false)) {
        const OdDbObjectId id = pIter->objectId();
        // The second argument lets erased viewports open too; without it they would drop out of
        // the list and shift the positions that layoutPosition counts.
        const OdDbObjectPtr pObject = id.openObject(OdDb::kForRead, true);
        if (pObject && OdDbViewport::query(pObject.get()))
            viewports.append(id);
    }
    const OdDbObjectId oldFirst =
        pImpl->m_viewportsOverallFirst.isEmpty() ? OdDbObjectId() : pImpl->m_viewportsOverallFirst.first();
    pImpl->m_viewportIds = viewports;
    OdDbObjectIdArray overallFirst = viewports;
    OdDbObjectIdArray::size_type at = 0;
    // With block order A, B, C and B first before, the result is B, A, C. If the old first
    // viewport has left the block, find fails and block order stands. Either way both lists end
    // with the same length, which stops the next refresh early.
    if (!oldFirst.isNull() && !overallFirst.isEmpty() && overallFirst.first() != oldFirst &&
        overallFirst.find(oldFirst, at)) {
        overallFirst.removeAt(at);
        overallFirst.insertAt(0, oldFirst);
    }
    pImpl->m_viewportsOverallFirst = overallFirst;
}

OdDbObjectIteratorPtr newLayoutViewportIterator(const OdDbLayout* pLayout)
{
    refreshLayoutViewports(pLayout);
    return LayoutVpIter::createAt(pLayout, &pLayout->layoutImpl()->m_viewportsOverallFirst, true, true);
}

OdDbObjectIteratorPtr newLayoutBlockOrderIterator(const OdDbLayout* pLayout)
{
    refreshLayoutViewports(pLayout);
    return LayoutVpIter::createAt(pLayout, &pLayout->layoutImpl()->m_viewportIds, true, true);
}

void getViewportArray(const OdDbLayout* pLayout, OdDbObjectIdArray& ids)
{
    // Whatever the caller's array held is discarded, even when the layout has no viewports.
    ids.clear();
    for (OdDbObjectIteratorPtr pIter = newLayoutBlockOrderIterator(pLayout); !pIter->done(); pIter->step())
        ids.append(pIter->objectId());
}

bool applyPlotSettingsDefaults(OdDbPlotSettings* pSettings, OdDbDatabase* pDb)
{
    OdDbPlotSettingsImpl* pImpl = pSettings->plotSettingsImpl();
    pSettings->assertReadEnabled();
    // Both sides must differ from zero for the sheet to count as set; one missing side is enough
    // to replace the whole set of defaults.
    if (std::fabs(pImpl->m_paperSize[0]) > kOdGePaperTol && std::fabs(pImpl->m_paperSize[1]) > kOdGePaperTol)
        return false;
    // Thrown before the first assignment, so the settings are unchanged when there is no database
    // to take the units from.
    if (!pDb)
        throw OdError(eNoDatabase);
    pSettings->assertWriteEnabled();
    pImpl->m_plotType = 5;
    pImpl->m_plotRotation = 1;
    pImpl->m_plotDeviceName = u"none_device";
    if (pDb->measurementSystem() == 1) {
        pImpl->m_paperSize[0] = 297.0;
        pImpl->m_paperSize[1] = 210.0;
        pImpl->m_plotPaperUnits = 1;
        pImpl->m_leftMargin = 20.0;
        pImpl->m_bottomMargin = 7.5;
        pImpl->m_rightMargin = 20.0;
        pImpl->m_topMargin = 7.5;
        pImpl->m_canonicalMediaName = u"ISO_A4_(210.00_x_297.00_MM)";
        // The limits are the paper seen from the corner of its margins: 297 - 20 = 277 and 210 -
        // 7.5 = 202.5.
        pDb->setPaperLimitsMin(OdGePoint2d(-20.0, -7.5));
        pDb->setPaperLimitsMax(OdGePoint2d(277.0, 202.5));
    } else {
        pImpl->m_paperSize[0] = 279.4;
        pImpl->m_paperSize[1] = 215.9;
        // The first two are not 6.35: stored so by the sheets this mirrors.
        pImpl->m_leftMargin = 6.35001;
        pImpl->m_bottomMargin = 6.35001;
        pImpl->m_rightMargin = 6.35;
        pImpl->m_topMargin = 6.35;
        pImpl->m_canonicalMediaName = u"Letter_(8.50_x_11.00_Inches)";
        // The sheet is stored in millimetres but these limits are in inches: 6.35 / 25.4 = 0.25,
        // 279.4 / 25.4 - 0.25 = 10.75 and 215.9 / 25.4 - 0.25 = 8.25.
        pDb->setPaperLimitsMin(OdGePoint2d(-0.25, -0.25));
        pDb->setPaperLimitsMax(OdGePoint2d(10.75, 8.25));
    }
    return true;
}

void layoutPaperExtents(const OdDbPlotSettings* pSettings, OdGeExtents2d& box)
{
    pSettings->assertReadEnabled();
    const OdDbPlotSettingsImpl* pImpl = pSettings->plotSettingsImpl();
    // The margins m1..m4 in stored order, P1 and P2 the paper lengths as stored.
    double m[4] = {pImpl->m_leftMargin, pImpl->m_bottomMargin, pImpl->m_rightMargin, pImpl->m_topMargin};
    double p1 = pImpl->m_paperSize[0];
    double p2 = pImpl->m_paperSize[1];
    double ix = pImpl->m_paperImageOrigin.x;
    double iy = pImpl->m_paperImageOrigin.y;
    double ox = pImpl->m_plotOrigin[0];
    double oy = pImpl->m_plotOrigin[1];

    const double k = (pImpl->m_plotLayoutFlags & OdDbPlotSettingsImpl::kUseStandardScale)
                         ? pImpl->m_stdScaleFactor
                         : pImpl->m_customScaleNumerator / pImpl->m_customScaleDenominator;
    const bool bScaled = std::fabs(k) > kOdGePaperTol;
    // A scale near zero cannot be divided by, so these values become 0 instead. The plot origin
    // takes no part in the scaling, only in the unit conversion below.
    for (double* v : {&ix, &iy, &p1, &p2, &m[0], &m[1], &m[2], &m[3]})
        *v = bScaled ? *v / k : 0.0;
    if (pImpl->m_plotPaperUnits == 0) {
        for (double* v : {&ix, &iy, &p1, &p2, &m[0], &m[1], &m[2], &m[3], &ox, &oy})
            *v /= 25.4;
    }
    // The margins turn with the paper, so that afterwards m[3] is the one at the left and m[2] the
    // one at the bottom. With the A4 defaults, rotation 1, scale 1 and zero origins, p2 becomes
    // 297, p1 210 and m (7.5, 20, 7.5, 20): the box runs from (-20, -7.5) to (277, 202.5), just
    // like the paper limits.
    switch (pImpl->m_plotRotation) {
    case 1:
        std::swap(p1, p2);
        std::swap(ix, iy);
        std::rotate(m, m + 1, m + 4);  // (m2, m3, m4, m1)
        break;
    case 2:
        std::rotate(m, m + 2, m + 4);  // (m3, m4, m1, m2)
        break;
    case 3:
        std::swap(p1, p2);
        std::swap(ix, iy);
        std::rotate(m, m + 3, m + 4);  // (m4, m1, m2, m3)
        break;
    default:
        break;
    }
    const double left = -(ix + ox) - m[3];
    const double right = p2 - (ix + ox + m[3]);
    const double bottom = -(iy + oy) - m[2];
    const double top = p1 - (iy + oy + m[2]);
    const OdGePoint2d corners[4] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
    for (const OdGePoint2d& corner : corners) {
        // A box that already has extents is enlarged, not replaced; a caller who wants the sheet
        // alone has to pass an empty one.
        if (box.isValidExtents())
            box.addPoint(corner);
        else
            box.set(corner, corner);
    }
}

OdDbObjectId activeLayoutIdOf(OdDbDatabase* pDb)
{
    // The layout is found through the block of the current space, since the block holds the link
    // to its layout.
    const OdDbObjectId spaceId = pDb->tiledModelMode() ? pDb->getModelSpaceId() : pDb->getPaperSpaceId();
    const OdDbBlockTableRecordPtr pBlock(spaceId.safeOpenObject());
    return pBlock->getLayoutId();
}

OdDbObjectPtr newAuxObject()
{
    return OdDbViewportAux::createObject();
}

namespace {

// Whether the viewport is the overall one of the paper-space layout.
bool isPaperOverallViewport(OdDbDatabase* pDb, const OdDbViewport* pViewport)
{
    const OdDbBlockTableRecordPtr pPaper(pDb->getPaperSpaceId().safeOpenObject());
    const OdDbObjectPtr pLayout = pPaper->getLayoutId().openObject();
    // The raw pointer outlives the temporary that cast returns; pLayout is what keeps the object
    // open until the comparison is done.
    const OdDbLayout* pPaperLayout = pLayout ? OdDbLayout::cast(pLayout.get()).get() : nullptr;
    return pPaperLayout && pPaperLayout->firstViewportId() == pViewport->objectId();
}

// A copy of the active viewport configuration's auxiliary object; null when
// the configuration has none.
OdDbObjectPtr copyOfActiveConfigurationAux(OdDbDatabase* pDb)
{
    const OdDbViewportTablePtr pTable(pDb->getViewportTableId().safeOpenObject());
    const OdDbObjectPtr pRecord = pTable->activeViewportId().openObject();
    const OdDbViewportTableRecordPtr pActive = OdDbViewportTableRecord::cast(pRecord.get());
    if (!pActive || pActive->ownedObjectId().isNull())
        return OdDbObjectPtr();
    const OdDbObjectPtr pSource = pActive->ownedObjectId().openObject();
    if (!pSource)
        return OdDbObjectPtr();
    // Cloned because the viewport is to own its object: later changes to it must not reach the
    // configuration's.
    const OdRxObjectPtr pCopy = pSource->clone();
    OdDbViewportAuxPtr pAux = OdDbViewportAux::cast(pCopy.get());
    // A copy of another class is an error, unlike a missing source, which only gives null and lets
    // the caller create a new object.
    if (!pAux)
        throw OdError_NotThatKindOfClass(pCopy ? pCopy->rxClass() : nullptr, OdDbViewportAux::desc());
    return pAux;
}

}  // namespace

void ensureViewportAuxObject(OdDbObject* pObject)
{
    if (!pObject)
        return;
    OdDbDatabase* pDb = pObject->database();
    if (!pDb || pDb->stateFlag2000() || pDb->isAuxCreationOff())
        return;
    if (const OdDbViewportTableRecordPtr pRecord = OdDbViewportTableRecord::cast(pObject)) {
        // An object already owned is kept, so a repeated call changes nothing.
        if (!pRecord->ownedObjectId().isNull())
            return;
        // The caller may hold the object open for read only, as ensureLayoutViewportObjects does,
        // and attaching an owned object needs write access.
        OdDbUpgradeOpenGuard writable(pObject);
        const OdDbObjectPtr pAux = newAuxObject();
        pRecord->setOwnedObject(pAux.get());
        return;
    }
    const OdDbViewportPtr pViewport = OdDbViewport::cast(pObject);
    if (!pViewport || !pViewport->ownedObjectId().isNull())
        return;
    OdDbUpgradeOpenGuard writable(pObject);
    OdDbObjectPtr pAux;
    // The overall viewport starts with a new object, while other viewports take over the active
    // configuration's settings where it has any.
    if (!isPaperOverallViewport(pDb, pViewport.get()))
        pAux = copyOfActiveConfigurationAux(pDb);
    if (!pAux)
        pAux = newAuxObject();
    pViewport->setOwnedObject(pAux.get());
}

void ensureLayoutViewportObjects(const OdDbLayout* pLayout)
{
    OdDbDatabase* pDb = pLayout->database();
    if (!pDb)
        return;
    // For model space this is a viewport table record, for a sheet a viewport entity;
    // ensureViewportAuxObject handles both. When there is none to open, the cameras are still
    // updated.
    if (const OdDbObjectPtr pActive = pLayout->firstViewportId().openObject())
        ensureViewportAuxObject(pActive.get());
    updateViewCameras(pDb);
}
