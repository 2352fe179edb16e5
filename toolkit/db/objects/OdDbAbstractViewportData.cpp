#include "db/objects/OdDbAbstractViewportData.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbAbstractViewportData, OdAbstractViewPE)

namespace {

// Until the presentation layer gives the operation its body.
[[noreturn]] void notYetImplemented()
{
    throw OdError(eNotImplementedYet);
}

}  // namespace

OdGePoint2d OdDbAbstractViewportData::lowerLeftCorner(const OdRxObject*) const
{
    notYetImplemented();
}

OdGePoint2d OdDbAbstractViewportData::upperRightCorner(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::setCorners(OdRxObject*, const OdGePoint2d&, const OdGePoint2d&) const
{
    notYetImplemented();
}

bool OdDbAbstractViewportData::hasCorners(const OdRxObject*) const
{
    notYetImplemented();
}

OdGePoint3d OdDbAbstractViewportData::target(const OdRxObject*) const
{
    notYetImplemented();
}

OdGeVector3d OdDbAbstractViewportData::direction(const OdRxObject*) const
{
    notYetImplemented();
}

OdGeVector3d OdDbAbstractViewportData::upVector(const OdRxObject*) const
{
    notYetImplemented();
}

double OdDbAbstractViewportData::fieldWidth(const OdRxObject*) const
{
    notYetImplemented();
}

double OdDbAbstractViewportData::fieldHeight(const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbAbstractViewportData::isPerspective(const OdRxObject*) const
{
    notYetImplemented();
}

OdGeVector2d OdDbAbstractViewportData::viewOffset(const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbAbstractViewportData::supportsViewOffset(const OdRxObject*) const
{
    notYetImplemented();
}

double OdDbAbstractViewportData::viewTwist(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::copyViewFrom(OdRxObject*, const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::setView(OdRxObject*, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
                                       double, double, bool, const OdGePoint2d&) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::setLensLength(OdRxObject*, double) const
{
    notYetImplemented();
}

double OdDbAbstractViewportData::lensLength(const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbAbstractViewportData::viewSwitchA(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::setViewSwitchA(OdRxObject*, bool) const
{
    notYetImplemented();
}

bool OdDbAbstractViewportData::viewSwitchB(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::setViewSwitchB(OdRxObject*, bool) const
{
    notYetImplemented();
}

bool OdDbAbstractViewportData::viewSwitchC(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::setViewSwitchC(OdRxObject*, bool) const
{
    notYetImplemented();
}

double OdDbAbstractViewportData::viewDistanceA(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::setViewDistanceA(OdRxObject*, double) const
{
    notYetImplemented();
}

double OdDbAbstractViewportData::viewDistanceB(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::setViewDistanceB(OdRxObject*, double) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::setRenderMode(OdRxObject*, OdInt32) const
{
    notYetImplemented();
}

OdInt32 OdDbAbstractViewportData::renderMode(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::setVisualStyle(OdRxObject*, OdDbStub*) const
{
    notYetImplemented();
}

OdDbStub* OdDbAbstractViewportData::visualStyle(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::objectIdList(const OdRxObject*, OdArray<OdDbStub*>&) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::setObjectIdList(OdRxObject*, const OdArray<OdDbStub*>&) const
{
    notYetImplemented();
}

bool OdDbAbstractViewportData::hasUcs(const OdRxObject*) const
{
    notYetImplemented();
}

OdInt32 OdDbAbstractViewportData::orthoUcsType(const OdRxObject*, OdDbStub*&) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::setUcs(OdRxObject*, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::setUcsById(OdRxObject*, OdDbStub*) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::setOrthoUcs(OdRxObject*, OdInt32, OdDbStub*) const
{
    notYetImplemented();
}

bool OdDbAbstractViewportData::ucsName(const OdRxObject*, OdDbStub*&) const
{
    notYetImplemented();
}

bool OdDbAbstractViewportData::getUcs(const OdRxObject*, OdGePoint3d&, OdGeVector3d&, OdGeVector3d&) const
{
    notYetImplemented();
}

double OdDbAbstractViewportData::elevation(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::setElevation(OdRxObject*, double) const
{
    notYetImplemented();
}

bool OdDbAbstractViewportData::viewExtents(const OdRxObject*, OdGeBoundBlock3d&) const
{
    notYetImplemented();
}

bool OdDbAbstractViewportData::viewExtentsWith(const OdRxObject*, OdGeBoundBlock3d&, const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::zoomExtentsToBox(OdRxObject*, const OdGeBoundBlock3d&) const
{
    notYetImplemented();
}

OdGeMatrix3d OdDbAbstractViewportData::worldToEyeMatrix(const OdRxObject*) const
{
    notYetImplemented();
}

OdGeMatrix3d OdDbAbstractViewportData::eyeToWorldMatrix(const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbAbstractViewportData::reserved59(const OdRxObject*) const
{
    notYetImplemented();
}

OdRxObjectPtr OdDbAbstractViewportData::settingsObject(const OdRxObject*, OdInt32) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::setRenderModeFromVisualStyle(OdRxObject*) const
{
    notYetImplemented();
}

double OdDbAbstractViewportData::annotationScale(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::copySettingsFrom(OdRxObject*, const OdRxObject*) const
{
    notYetImplemented();
}

OdInt16 OdDbAbstractViewportData::circleZoomPercent(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::setCircleZoomPercent(OdRxObject*, OdInt16) const
{
    notYetImplemented();
}

OdRxObject* OdDbAbstractViewportData::gsView(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::setGsView(OdRxObject*, OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbAbstractViewportData::navigationDisplay(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::setNavigationDisplay(OdRxObject*, bool) const
{
    notYetImplemented();
}

void OdDbAbstractViewportData::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdDbAbstractViewportData", OdAbstractViewPE::desc(), nullptr);
}

void OdDbAbstractViewportData::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
