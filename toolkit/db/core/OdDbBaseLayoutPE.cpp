#include "db/core/OdDbBaseLayoutPE.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbBaseLayoutPE, OdRxObject)

namespace {

// Until the presentation layer gives the operation its body.
[[noreturn]] void notYetImplemented()
{
    throw OdError(eNotImplementedYet);
}

}  // namespace

OdString OdDbBaseLayoutPE::layoutName(const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbBaseLayoutPE::isModelLayout(const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbBaseLayoutPE::printLineweights(const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbBaseLayoutPE::showPlotStyles(const OdRxObject*) const
{
    notYetImplemented();
}

OdString OdDbBaseLayoutPE::plotSettingsText(const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbBaseLayoutPE::paperSize(const OdRxObject*, double&, double&) const
{
    notYetImplemented();
}

OdInt16 OdDbBaseLayoutPE::plotRotation(const OdRxObject*) const
{
    notYetImplemented();
}

double OdDbBaseLayoutPE::topMargin(const OdRxObject*) const
{
    notYetImplemented();
}

double OdDbBaseLayoutPE::rightMargin(const OdRxObject*) const
{
    notYetImplemented();
}

double OdDbBaseLayoutPE::bottomMargin(const OdRxObject*) const
{
    notYetImplemented();
}

double OdDbBaseLayoutPE::leftMargin(const OdRxObject*) const
{
    notYetImplemented();
}

OdDbStub* OdDbBaseLayoutPE::layoutIdOfBlock(const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbBaseLayoutPE::hasNoOverallViewport(const OdRxObject*) const
{
    notYetImplemented();
}

OdInt32 OdDbBaseLayoutPE::blockRecordOperation(const OdRxObject*, OdInt32) const
{
    notYetImplemented();
}

bool OdDbBaseLayoutPE::useStandardScale(const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbBaseLayoutPE::stdScale(const OdRxObject*, double&) const
{
    notYetImplemented();
}

bool OdDbBaseLayoutPE::customPrintScale(const OdRxObject*, double&, double&) const
{
    notYetImplemented();
}

OdInt16 OdDbBaseLayoutPE::plotType(const OdRxObject*) const
{
    notYetImplemented();
}

OdString OdDbBaseLayoutPE::plotViewName(const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbBaseLayoutPE::plotWindowArea(const OdRxObject*, double&, double&, double&, double&) const
{
    notYetImplemented();
}

bool OdDbBaseLayoutPE::plotOrigin(const OdRxObject*, double&, double&) const
{
    notYetImplemented();
}

bool OdDbBaseLayoutPE::paperSizeAgain(const OdRxObject*, double&, double&) const
{
    notYetImplemented();
}

OdInt16 OdDbBaseLayoutPE::plotPaperUnits(const OdRxObject*) const
{
    notYetImplemented();
}

OdDbStub* OdDbBaseLayoutPE::blockTableRecordId(const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbBaseLayoutPE::paperSpaceLinetypeScaling(const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbBaseLayoutPE::layoutExtents(const OdRxObject*, OdGePoint3d&, OdGePoint3d&) const
{
    notYetImplemented();
}

void OdDbBaseLayoutPE::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdDbBaseLayoutPE", OdRxObject::desc(), nullptr);
}

void OdDbBaseLayoutPE::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
