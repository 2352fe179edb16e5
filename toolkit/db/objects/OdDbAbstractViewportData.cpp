#include "db/objects/OdDbAbstractViewportData.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbAbstractViewportData, OdAbstractViewPE)

// Each operation throws OdError code 3 until the presentation layer gives it a body.






OdGeVector3d OdDbAbstractViewportData::direction(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}


double OdDbAbstractViewportData::fieldWidth(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

double OdDbAbstractViewportData::fieldHeight(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}


OdGeVector2d OdDbAbstractViewportData::viewOffset(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}


double OdDbAbstractViewportData::viewTwist(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::copyViewFrom(OdRxObject*, const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setView(OdRxObject*, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
                                       double, double, bool, const OdGePoint2d&) const
{
    throwOdError(eNotImplementedYet);
}













void OdDbAbstractViewportData::setRenderMode(OdRxObject*, OdInt32) const
{
    throwOdError(eNotImplementedYet);
}




void OdDbAbstractViewportData::objectIdList(const OdRxObject*, OdArray<OdDbStub*>&) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setObjectIdList(OdRxObject*, const OdArray<OdDbStub*>&) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbAbstractViewportData::hasUcs(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdInt32 OdDbAbstractViewportData::orthoUcsType(const OdRxObject*, OdDbStub*&) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setUcs(OdRxObject*, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setUcsById(OdRxObject*, OdDbStub*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setOrthoUcs(OdRxObject*, OdInt32, OdDbStub*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbAbstractViewportData::ucsName(const OdRxObject*, OdDbStub*&) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbAbstractViewportData::getUcs(const OdRxObject*, OdGePoint3d&, OdGeVector3d&, OdGeVector3d&) const
{
    throwOdError(eNotImplementedYet);
}




bool OdDbAbstractViewportData::viewExtentsWith(const OdRxObject*, OdGeBoundBlock3d&, const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::zoomExtentsToBox(OdRxObject*, const OdGeBoundBlock3d&) const
{
    throwOdError(eNotImplementedYet);
}

OdGeMatrix3d OdDbAbstractViewportData::worldToEyeMatrix(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdGeMatrix3d OdDbAbstractViewportData::eyeToWorldMatrix(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbAbstractViewportData::reserved59(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdRxObjectPtr OdDbAbstractViewportData::settingsObject(const OdRxObject*, OdInt32) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setRenderModeFromVisualStyle(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

double OdDbAbstractViewportData::annotationScale(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::copySettingsFrom(OdRxObject*, const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdInt16 OdDbAbstractViewportData::circleZoomPercent(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setCircleZoomPercent(OdRxObject*, OdInt16) const
{
    throwOdError(eNotImplementedYet);
}

OdRxObject* OdDbAbstractViewportData::gsView(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setGsView(OdRxObject*, OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbAbstractViewportData::navigationDisplay(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setNavigationDisplay(OdRxObject*, bool) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdDbAbstractViewportData", OdAbstractViewPE::desc(), nullptr);
}

void OdDbAbstractViewportData::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
