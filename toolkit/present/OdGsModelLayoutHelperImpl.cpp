/*
 * Applies lineweights, tracks the active view and stores the state for a set of device views.
 * update() compares the current settings with those last applied, touches the views only where
 * needed and then lets the wrapped device draw. The active view is an index kept in m_int, moved
 * here by a hit test, a viewport table change or a loaded state. linkViews() supplies the table's
 * id and the callback, which following the table depends on.
 */
#include "present/OdGsModelLayoutHelperImpl.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/objects/OdDbLayout.h"
#include "db/objects/OdDbSymbolTable.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"
#include "present/OdGiContextForDbDatabase.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdTruncatedInt.h"

#include <algorithm>
#include <cmath>

namespace {

// The factor array and the count handed to the views both use this size, so they must change
// together.
constexpr OdInt32 kLineweightTableSize = 24;
// The helper kinds written after the active index.
constexpr OdUInt8 kModelHelperKind = 0;

}  // namespace

OdGsModelLayoutHelperImplPtr OdGsModelLayoutHelperImpl::createObject()
{
    return OdRxObjectImpl<OdGsModelLayoutHelperImpl>::createObject();
}

// Each width is factor times x, rounded by adding a half and cutting off: at 0.55, factor 6 gives
// 3.3 + 0.5 = 3.8, so 3, and factor 30 gives 17.
void OdGsModelLayoutHelperImpl::fillLineweightTable(OdArray<OdUInt8>& table, double x)
{
    static const int kFactors[kLineweightTableSize] = {2, 2, 2, 2, 2, 2, 2, 2, 6, 6, 8, 10,
                                                        10, 12, 14, 16, 18, 20, 20, 24, 26, 28, 30, 30};
    table.clear();
    table.reserve(kLineweightTableSize);
    // Widths past a byte are held at 255 pixels; a scale that is no number gives 0.
    for (int factor : kFactors)
        table.append(odTruncatedInt<OdUInt8>(x * factor + 0.5));
}

// Without a layout the matrix alone decides: 10 device units per world unit give 0.1, or about
// 0.0039 when measurementSystem() is 0. With a layout that figure is dropped and the scale is
// measured again through the print scale and paper units.
double OdGsModelLayoutHelperImpl::lineweightToDcScale(const OdGsView* pView, const OdDbDatabase* pDb,
                                                      const OdDbLayout* pLayout, bool bPlotting)
{
    const OdGeMatrix3d m = pView->worldToDeviceMatrix();
    // In a view turned by a quarter the scale sits off the diagonal. The larger of the pair is
    // taken because a turn or a flipped axis makes one of them negative.
    const bool bTurned = std::fabs(m(0, 1)) > kOdGeDefaultTol;
    double d = bTurned ? std::max(m(0, 1), m(1, 0)) : std::max(m(0, 0), m(1, 1));
    d *= 0.01;
    if (pDb->measurementSystem() == 0)
        d /= 25.4;
    if (!pLayout)
        return d;
    if (bPlotting && !pLayout->printLineweights() && !pLayout->showPlotStyles())
        return 0.0;
    double e = 1.0;
    if (pLayout->useStandardScale()) {
        pLayout->stdScaleFactor(e);
    } else {
        double numerator = 1.0, denominator = 1.0;
        pLayout->customPrintScale(numerator, denominator);
        e = numerator / denominator;
    }
    e = std::fabs(e);
    // Written as a negated comparison so that a scale that is no number, such as 0 / 0, also
    // becomes 1.
    if (!(e > kOdGeDefaultTol))
        e = 1.0;
    // Subtracting two mapped points removes the matrix's translation. With e = 0.5 and m(1, 1) =
    // 10 the step is 2 world units, or 20 device units, so v becomes 0.2.
    const OdGePoint3d p0 = m * OdGePoint3d::kOrigin;
    const OdGePoint3d p1 = m * OdGePoint3d(0.0, 1.0 / e, 0.0);
    double v = bTurned ? std::fabs(p1.x - p0.x) : std::fabs(p1.y - p0.y);
    v *= 0.01;
    if (pLayout->plotPaperUnits() == 0)
        v /= 25.4;
    // Multiplying by e cancels the 1 / e in the step: 0.5 * 0.2 gives 0.1 again, whatever the
    // print scale.
    if (v != 0.0 && bPlotting && pLayout->scaleLineweights())
        return e * v;
    return v;
}

void OdGsModelLayoutHelperImpl::updateLineweights(OdGiContextForDbDatabase* pContext)
{
    OdDbDatabase* pDb = m_int.database();
    const bool lw = pDb->lineweightDisplay();
    OdDbHostAppServices* pHost = pDb->appServices();
    // Without host services the last applied scale is used, so no scale change is seen.
    const double scale = pHost ? pHost->lineweightDisplayScale() : m_lineweightDisplayScale;
    const bool physical = pContext->physicalLineweights();
    const bool plot = pContext->isPlotGeneration();
    // Physical widths depend on the view matrices, which can change while the settings do not, so
    // they are redone on every update outside plotting. A scale change during a plot is not stored
    // and therefore still counts as a difference once the plot is over.
    const bool rebuild = lw != m_bLineweightDisplay ||
                         (std::fabs(scale - m_lineweightDisplayScale) > kOdGeDefaultTol && !plot) ||
                         (lw && physical && !plot);
    if (!rebuild)
        return;
    OdGsDevice& device = dev();
    const OdInt32 count = device.numViews();
    if (lw && physical) {
        const OdDbObjectPtr pObject = m_int.layoutId().openObject(OdDb::kForRead);
        // If the layout does not open, the pointer is null and the scale comes from the view
        // matrix alone.
        const OdDbLayout* pLayout = dynamic_cast<const OdDbLayout*>(pObject.get());
        for (OdInt32 i = 0; i < count; ++i) {
            OdGsView* pView = device.viewAt(i);
            pView->setLineweightScale(lineweightToDcScale(pView, pDb, pLayout, plot) * scale);
        }
    } else if (lw) {
        OdArray<OdUInt8> table;
        fillLineweightTable(table, scale);
        for (OdInt32 i = 0; i < count; ++i)
            device.viewAt(i)->setLineweightPixelTable(kLineweightTableSize, table.getPtr());
    } else if (m_bLineweightDisplay) {
        // Runs once per switching off, because the stored switch is lowered below. With the
        // display already off, a new scale is only stored.
        for (OdInt32 i = 0; i < count; ++i)
            device.viewAt(i)->setLineweightScale(0.0);
    }
    m_bLineweightDisplay = lw;
    m_lineweightDisplayScale = scale;
}

void OdGsModelLayoutHelperImpl::update(OdGsDCRect* pUpdatedRect)
{
    OdGiContext* pGiContext = dev().userGiContext();
    if (pGiContext && m_int.database()) {
        const OdGiContextForDbDatabasePtr pContext(pGiContext);
        updateLineweights(pContext.get());
        if (pContext->contextualColorsWanted()) {
            const OdInt32 count = dev().numViews();
            for (OdInt32 i = 0; i < count; ++i)
                pContext->updateContextualColors(dev().viewAt(i));
        }
    }
    dev().update(pUpdatedRect);
}

bool OdGsModelLayoutHelperImpl::saveDeviceState(OdGsFiler* pFiler) const
{
    // The filer may not want this section; the wrapped device's state is written either way. The
    // fields must keep the order in which loadDeviceState() reads them.
    if (pFiler->isWriteSection(OdGsLayoutHelperInt::kDeviceStateSection)) {
        m_int.writeStateHead(pFiler, kModelHelperKind);
        pFiler->writeByteA(m_bLineweightDisplay ? 1 : 0);
        pFiler->writeDouble(m_lineweightDisplayScale);
        pFiler->writeHandle(m_viewportTableId.stub());
        pFiler->writeSectionEnd();
    }
    dev().saveDeviceState(pFiler);
    return true;
}

bool OdGsModelLayoutHelperImpl::loadDeviceState(OdGsFiler* pFiler)
{
    // Everything is read into locals first: a section that turns out short or
    // unterminated changes nothing of the helper.
    OdDbObjectId layoutId = m_int.layoutId();
    // The current values serve as defaults, since the head leaves both untouched when the state
    // comes from another database.
    OdInt32 activeIndex = m_int.activeViewIndex();
    try {
        // The section has been rewound, so the device can read it from its start. Inside the try
        // an OdError from the device becomes false, while one from the final call below reaches
        // the caller.
        if (!m_int.readStateHead(pFiler, layoutId, activeIndex))
            return dev().loadDeviceState(pFiler);
        const bool bLineweightDisplay = pFiler->readByteA() != 0;
        const double lineweightScale = pFiler->readDouble();
        OdDbStub* pViewportTable = pFiler->readHandle();
        // A scale that is no number compares with nothing, so that no later scale change would
        // rebuild the views: such a section is damaged.
        if (!std::isfinite(lineweightScale) || !pFiler->checkEOF())
            return false;
        m_bLineweightDisplay = bLineweightDisplay;
        m_lineweightDisplayScale = lineweightScale;
        m_viewportTableId = OdDbObjectId(pViewportTable);
    } catch (const OdError&) {
        return false;
    }
    m_int.setLayoutId(layoutId);
    m_int.setActiveViewIndex(activeIndex);
    return dev().loadDeviceState(pFiler);
}

bool OdGsModelLayoutHelperImpl::setActiveViewportAtPoint(const OdGePoint2d& devicePoint)
{
    OdGsDevice& device = dev();
    // Later views lie on top, hence the walk from the end: where views 0 and 1 overlap, 1 wins. A
    // miss keeps the active view.
    for (OdInt32 i = device.numViews() - 1; i >= 0; --i) {
        OdGsView* pView = device.viewAt(i);
        if (pView->isVisible() && pView->pointInViewport(devicePoint)) {
            m_int.setActiveViewIndex(i);
            return true;
        }
    }
    return false;
}

void OdGsModelLayoutHelperImpl::linkViews()
{
    if (m_int.linkingAllowed())
        linkAllViews(nullptr);
    if (OdDbDatabase* pDb = m_int.database())
        m_viewportTableId = pDb->getViewportTableId();
    // Set last, so that no notice arrives before the table's id is known.
    m_int.setCallback(this);
}

void OdGsModelLayoutHelperImpl::onObjectModified(const OdDbObject* pObject)
{
    if (m_viewportTableId.isNull() || pObject->objectId() != m_viewportTableId || !m_int.linkingAllowed())
        return;
    const OdDbViewportTablePtr pTable(const_cast<OdDbObject*>(pObject));
    const OdDbObjectId activeId = pTable->activeViewportId();
    const OdGsViewPtr pActive = activeView();
    if (pActive) {
        OdGsClientViewInfo info;
        pActive->clientViewInfo(info);
        // Leaving early also keeps the current view when several show this viewport, as the search
        // below would pick the first of them.
        if (info.viewportObjectId == activeId.stub())
            return;
    }
    OdInt32 index = 0;
    if (m_int.findViewByViewport(activeId, index))
        m_int.setActiveViewIndex(index);
}

// Nothing to do for model space here; the notice that the viewport limit changed invalidates the
// device on its own.
void OdGsModelLayoutHelperImpl::onViewportsChanged(const OdDbDatabase*) {}
