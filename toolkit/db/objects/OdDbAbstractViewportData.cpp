/*
 * Defines a protocol extension through which viewport settings of an object passed as OdRxObject
 * are read and written, and registers its class. Each call names the object it concerns, so no
 * state is kept between calls here. The operation bodies throw before looking at an argument,
 * which leaves objects and output parameters as the caller passed them. Only rxInit and rxUninit
 * do other work: they put the class descriptor in place and take it away again, and belong
 * together as a pair.
 */
#include "db/objects/OdDbAbstractViewportData.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"

// Ties the class to its parent OdAbstractViewPE. The descriptor g_pDesc that goes with it is what
// rxInit and rxUninit work on.
OD_RX_DEFINE_CLASS(OdDbAbstractViewportData, OdAbstractViewPE)

// Each operation throws OdError code 3 until the presentation layer gives it a body.

OdGeVector3d OdDbAbstractViewportData::direction(const OdRxObject*) const
{
    // No return statement follows, here or in the other bodies that have a result type. That
    // relies on throwOdError never coming back; running off the end of such a function would be
    // undefined behaviour.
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

OdGePoint2d OdDbAbstractViewportData::viewOffset2d(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

// Parameters stay unnamed throughout because the bodies don't read them, which also avoids
// unused-parameter warnings. The throw comes before any part of the view is stored, so there is no
// half-set view to undo.
void OdDbAbstractViewportData::setView(OdRxObject*, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
                                       double, double, bool, const OdGePoint2d&) const
{
    throwOdError(eNotImplementedYet);
}

// The mode isn't range-checked: 0, 6 and 9 all end in the same error. The type is OdInt32 here,
// wider than the OdUInt8 that OdDbAbstractViewTableRecord takes.
void OdDbAbstractViewportData::setRenderMode(OdRxObject*, OdInt32) const
{
    throwOdError(eNotImplementedYet);
}

double OdDbAbstractViewportData::viewTwist(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

// The caller's array is neither cleared nor filled; ids it held before the call are still there
// after the exception.
void OdDbAbstractViewportData::objectIdList(const OdRxObject*, OdArray<OdDbStub*>&) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setObjectIdList(OdRxObject*, const OdArray<OdDbStub*>&) const
{
    throwOdError(eNotImplementedYet);
}

// The exception is not an answer of false. A caller that wants to go on without a UCS has to catch
// it.
bool OdDbAbstractViewportData::hasUcs(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

// The database pointer isn't followed, so a null one gives the same error as a valid one.
OdInt32 OdDbAbstractViewportData::orthoUcsType(const OdRxObject*, OdDbDatabase*) const
{
    throwOdError(eNotImplementedYet);
}

// Neither the destination nor the source is touched, so the destination keeps the UCS it had.
void OdDbAbstractViewportData::copyUcsFrom(OdRxObject*, const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setUcs(OdRxObject*, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&) const
{
    throwOdError(eNotImplementedYet);
}

// The id arrives as a raw OdDbStub pointer, not as the OdDbObjectId the view records use, and
// nothing checks here what it names.
void OdDbAbstractViewportData::setUcsById(OdRxObject*, OdDbStub*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setOrthoUcs(OdRxObject*, OdInt32, OdDbDatabase*) const
{
    throwOdError(eNotImplementedYet);
}

OdDbStub* OdDbAbstractViewportData::ucsName(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

// Origin and axes are outputs by reference and aren't written. After the exception they still hold
// the caller's values and mustn't be taken for a UCS.
void OdDbAbstractViewportData::getUcs(const OdRxObject*, OdGePoint3d&, OdGeVector3d&, OdGeVector3d&) const
{
    throwOdError(eNotImplementedYet);
}

// The bounding block is left as it came in, whatever the two flags and the optional matrix are.
bool OdDbAbstractViewportData::viewExtentsWith(const OdRxObject*, OdGeBoundBlock3d&, bool, bool,
                                               const OdGeMatrix3d*) const
{
    throwOdError(eNotImplementedYet);
}

// No null pointer comes back to signal a lack of settings; control leaves by the exception.
OdRxObjectPtr OdDbAbstractViewportData::settingsObject(const OdRxObject*, bool) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbAbstractViewportData::setRenderModeFromVisualStyle(OdRxObject*, const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

double OdDbAbstractViewportData::annotationScale(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

// Doesn't go through the single getters and setters below, so giving those other bodies in a
// derived class wouldn't change what this call does.
void OdDbAbstractViewportData::copySettingsFrom(OdRxObject*, const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbAbstractViewportData::isUcsSavedWithViewport(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setUcsSavedWithViewport(OdRxObject*, bool) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbAbstractViewportData::isUcsFollowModeOn(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setUcsFollowModeOn(OdRxObject*, bool) const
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

bool OdDbAbstractViewportData::isGridOn(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setGridOn(OdRxObject*, bool) const
{
    throwOdError(eNotImplementedYet);
}

OdGePoint2d OdDbAbstractViewportData::snapBase(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setSnapBase(OdRxObject*, const OdGePoint2d&) const
{
    throwOdError(eNotImplementedYet);
}

// The grid bits of OdDbViewportTableRecord run the other way: its 0x1 means not bound, so flags of
// 0 stand for a grid bound to the limits.
bool OdDbAbstractViewportData::isGridBoundToLimits(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setGridBoundToLimits(OdRxObject*, bool) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbAbstractViewportData::isGridAdaptive(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setGridAdaptive(OdRxObject*, bool) const
{
    throwOdError(eNotImplementedYet);
}

// Here too the record's bit is the opposite of the question: 0x4 stands for not restricted.
bool OdDbAbstractViewportData::isGridSubdivisionRestricted(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setGridSubdivisionRestricted(OdRxObject*, bool) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbAbstractViewportData::isGridFollow(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setGridFollow(OdRxObject*, bool) const
{
    throwOdError(eNotImplementedYet);
}

OdInt16 OdDbAbstractViewportData::gridMajor(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setGridMajor(OdRxObject*, OdInt16) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbAbstractViewportData::isUcsIconVisible(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setUcsIconVisible(OdRxObject*, bool) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbAbstractViewportData::isUcsIconAtOrigin(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setUcsIconAtOrigin(OdRxObject*, bool) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbAbstractViewportData::isSnapOn(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setSnapOn(OdRxObject*, bool) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbAbstractViewportData::isSnapIsometric(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setSnapIsometric(OdRxObject*, bool) const
{
    throwOdError(eNotImplementedYet);
}

double OdDbAbstractViewportData::snapAngle(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setSnapAngle(OdRxObject*, double) const
{
    throwOdError(eNotImplementedYet);
}

// Grid and snap increments travel as OdGeVector2d here, while OdDbViewportTableRecord holds its
// spacings as OdGePoint2d.
OdGeVector2d OdDbAbstractViewportData::gridIncrement(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setGridIncrement(OdRxObject*, const OdGeVector2d&) const
{
    throwOdError(eNotImplementedYet);
}

OdGeVector2d OdDbAbstractViewportData::snapIncrement(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setSnapIncrement(OdRxObject*, const OdGeVector2d&) const
{
    throwOdError(eNotImplementedYet);
}

OdInt16 OdDbAbstractViewportData::snapIsoPair(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setSnapIsoPair(OdRxObject*, OdInt16) const
{
    throwOdError(eNotImplementedYet);
}

// Throws instead of returning null, so the result can't be used to ask whether a view is attached.
OdGsView* OdDbAbstractViewportData::gsView(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbAbstractViewportData::setGsView(OdRxObject*, OdGsView*) const
{
    throwOdError(eNotImplementedYet);
}

OdInt16 OdDbAbstractViewportData::navigationDisplay(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

// The one operation here with an OdResult, yet its failure arrives as an exception too. Checking
// the returned code alone isn't enough.
OdResult OdDbAbstractViewportData::setNavigationDisplay(OdRxObject*, OdInt16) const
{
    throwOdError(eNotImplementedYet);
}

// Has to run before the class is looked up through its descriptor. The parent's descriptor is
// fetched during this call, so OdAbstractViewPE must be registered first.
void OdDbAbstractViewportData::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdDbAbstractViewportData", OdAbstractViewPE::desc(), nullptr);
}

// Undoes rxInit using the same descriptor, so it belongs after the last use of the class.
void OdDbAbstractViewportData::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
