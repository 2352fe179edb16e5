/*
 * Gives the plot data extension callable default bodies, so an implementation can derive from it
 * and override the operations it supports. The defaults touch none of their arguments, so a call
 * that ends here leaves the objects passed to it unchanged. Registration is separate: rxInit and
 * rxUninit add and remove only the description of this class.
 */
#include "db/objects/OdDbAbstractPlotData.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbAbstractPlotData, OdRxObject)

// Each operation throws OdError code 3 until the presentation layer gives it a body.

void OdDbAbstractPlotData::copyFrom(OdRxObject*, const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbAbstractPlotData::isStandardScale(const OdRxObject*) const
{
    // No return statement follows, so this relies on throwOdError never returning; if it did,
    // control would run off the end of a non-void function. The same holds for the other
    // operations with a result.
    throwOdError(eNotImplementedYet);
}

double OdDbAbstractPlotData::customScale(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractPlotData::setCustomScale(OdRxObject*, double) const
{
    throwOdError(eNotImplementedYet);
}

OdInt16 OdDbAbstractPlotData::stdScaleType(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractPlotData::setStdScaleType(OdRxObject*, OdInt16) const
{
    throwOdError(eNotImplementedYet);
}

OdString OdDbAbstractPlotData::plotStyleSheet(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractPlotData::setPlotStyleSheet(OdRxObject*, const OdString&) const
{
    throwOdError(eNotImplementedYet);
}

OdInt16 OdDbAbstractPlotData::shadePlot(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractPlotData::setShadePlotWithId(OdRxObject*, OdInt16, OdDbStub*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractPlotData::setShadePlot(OdRxObject*, OdInt16) const
{
    // Independent of setShadePlotWithId: neither default forwards to the other, so an
    // implementation has to override both.
    throwOdError(eNotImplementedYet);
}

OdDbStub* OdDbAbstractPlotData::shadePlotId(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbAbstractPlotData::plotSwitch(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractPlotData::setPlotSwitch(OdRxObject*, bool) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbAbstractPlotData::isPlainShading(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbAbstractPlotData::isShadedOutput(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbAbstractPlotData::plotSwitchB(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractPlotData::setPlotSwitchB(OdRxObject*, bool) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractPlotData::rxInit()
{
    // Pairs with rxUninit, which takes the same description away again.
    odgiRegisterNodeClass(g_pDesc, u"OdDbAbstractPlotData", OdRxObject::desc(), nullptr);
}

void OdDbAbstractPlotData::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
