#include "db/objects/OdDbAbstractPlotData.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbAbstractPlotData, OdRxObject)

namespace {

// Until the presentation layer gives the operation its body.
[[noreturn]] void notYetImplemented()
{
    throw OdError(eNotImplementedYet);
}

}  // namespace

void OdDbAbstractPlotData::copyFrom(OdRxObject*, const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbAbstractPlotData::isStandardScale(const OdRxObject*) const
{
    notYetImplemented();
}

double OdDbAbstractPlotData::customScale(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbAbstractPlotData::setCustomScale(OdRxObject*, double) const
{
    notYetImplemented();
}

OdInt16 OdDbAbstractPlotData::stdScaleType(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbAbstractPlotData::setStdScaleType(OdRxObject*, OdInt16) const
{
    notYetImplemented();
}

OdString OdDbAbstractPlotData::plotStyleSheet(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbAbstractPlotData::setPlotStyleSheet(OdRxObject*, const OdString&) const
{
    notYetImplemented();
}

OdInt16 OdDbAbstractPlotData::shadePlot(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbAbstractPlotData::setShadePlotWithId(OdRxObject*, OdInt16, OdDbStub*) const
{
    notYetImplemented();
}

void OdDbAbstractPlotData::setShadePlot(OdRxObject*, OdInt16) const
{
    notYetImplemented();
}

OdDbStub* OdDbAbstractPlotData::shadePlotId(const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbAbstractPlotData::plotSwitch(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbAbstractPlotData::setPlotSwitch(OdRxObject*, bool) const
{
    notYetImplemented();
}

bool OdDbAbstractPlotData::isPlainShading(const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbAbstractPlotData::isShadedOutput(const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbAbstractPlotData::plotSwitchB(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbAbstractPlotData::setPlotSwitchB(OdRxObject*, bool) const
{
    notYetImplemented();
}

void OdDbAbstractPlotData::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdDbAbstractPlotData", OdRxObject::desc(), nullptr);
}

void OdDbAbstractPlotData::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
