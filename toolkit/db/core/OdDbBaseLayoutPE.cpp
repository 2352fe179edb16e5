/*
 * Holds the class description of OdDbBaseLayoutPE and the default body of each layout and plot
 * query. The bodies share no state and do not call one another, so a derived class has to override
 * every query that its callers use. One left out throws even when a related one is implemented.
 */
#include "db/core/OdDbBaseLayoutPE.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbBaseLayoutPE, OdRxObject)

// Each operation throws OdError code 3 until the presentation layer gives it a body.

OdString OdDbBaseLayoutPE::layoutName(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseLayoutPE::isModelLayout(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseLayoutPE::printLineweights(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseLayoutPE::showPlotStyles(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdString OdDbBaseLayoutPE::plotSettingsText(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseLayoutPE::paperSize(const OdRxObject*, double&, double&) const
{
    // Neither width nor height is written before the throw, so a caller that catches the error
    // must not read them unless it set them itself.
    throwOdError(eNotImplementedYet);
}

OdInt16 OdDbBaseLayoutPE::plotRotation(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

double OdDbBaseLayoutPE::topMargin(const OdRxObject*) const
{
    // The margins come back as plain doubles with no success flag, so the exception is the one way
    // to tell a missing answer from a margin of 0.
    throwOdError(eNotImplementedYet);
}

double OdDbBaseLayoutPE::rightMargin(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

double OdDbBaseLayoutPE::bottomMargin(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

double OdDbBaseLayoutPE::leftMargin(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdDbStub* OdDbBaseLayoutPE::layoutIdOfBlock(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseLayoutPE::hasNoOverallViewport(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdInt32 OdDbBaseLayoutPE::blockRecordOperation(const OdRxObject*, OdInt32) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseLayoutPE::useStandardScale(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseLayoutPE::stdScale(const OdRxObject*, double&) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseLayoutPE::customPrintScale(const OdRxObject*, double&, double&) const
{
    throwOdError(eNotImplementedYet);
}

OdInt16 OdDbBaseLayoutPE::plotType(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdString OdDbBaseLayoutPE::plotViewName(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseLayoutPE::plotWindowArea(const OdRxObject*, double&, double&, double&, double&) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseLayoutPE::plotOrigin(const OdRxObject*, double&, double&) const
{
    throwOdError(eNotImplementedYet);
}

// A virtual of its own that does not forward to paperSize. Overriding paperSize alone leaves this
// one throwing, so the two have to be overridden together.
bool OdDbBaseLayoutPE::paperSizeAgain(const OdRxObject*, double&, double&) const
{
    throwOdError(eNotImplementedYet);
}

OdInt16 OdDbBaseLayoutPE::plotPaperUnits(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdDbStub* OdDbBaseLayoutPE::blockTableRecordId(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseLayoutPE::paperSpaceLinetypeScaling(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseLayoutPE::layoutExtents(const OdRxObject*, OdGePoint3d&, OdGePoint3d&) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbBaseLayoutPE::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdDbBaseLayoutPE", OdRxObject::desc(), nullptr);
}

void OdDbBaseLayoutPE::rxUninit()
{
    // Needs an earlier rxInit, since a class that is not registered is an error here and not a
    // silent no-op.
    odgiUnregisterNodeClass(g_pDesc);
}
