/*
 * Finds the view a layout helper works on and hands it, with a model-or-paper flag, to the shared
 * fitting and zoom functions. Both entry points resolve the view first, so a bad helper throws
 * before any fitting starts.
 */
#include "present/OdDbLayoutHelperFitting.h"

#include "gi/context/OdGsView.h"
#include "present/OdDbLayoutViewFitting.h"
#include "present/OdGsLayoutHelper.h"
#include "runtime/OdError.h"

namespace {

// The helper's own view, and whether the helper shows model space.
struct HelperView {
    OdGsViewPtr pView;
    bool bModel = false;
};

HelperView helperViewOf(OdGsLayoutHelper* pHelper)
{
    if (!pHelper)
        throwOdError(eNullPtr);
    HelperView view;
    // The cast gives null for a helper of another kind, while the paper pointer built in the other
    // branch throws when the helper is not a paper one.
    if (const OdGsModelLayoutHelperPtr pModel = OdGsModelLayoutHelper::cast(pHelper)) {
        view.pView = pModel->activeView();
        view.bModel = true;
    } else {
        view.pView = OdGsPaperLayoutHelperPtr(pHelper)->overallView();
    }
    if (view.pView.isNull())
        throwOdError(eNullPtr);
    return view;
}

}  // namespace

void odDbApplyPlotSettings(OdGsDCRect& plotRect, OdGsLayoutHelper* pHelper, OdDbDatabase* pDb)
{
    const HelperView view = helperViewOf(pHelper);
    fitViewToLayoutPlot(plotRect, pHelper, view.pView.get(), view.bModel, pDb);
}

void odDbZoomToExtents(const OdGsDCRect& rect, OdGsLayoutHelper* pHelper, OdDbDatabase* pDb, bool bTight)
{
    const HelperView view = helperViewOf(pHelper);
    zoomViewToLayoutExtents(rect, pHelper, view.pView.get(), view.bModel, pDb, bTight);
}
