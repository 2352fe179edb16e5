#pragma once
// OdAbstractViewPE: the view protocol extension that the presentation layer
// registers on view-like objects (viewports, view records). The database only
// declares it and calls it; an object without it answers null to the query.
//
// The extension is stateless: each operation gets the view object first. The
// camera and settings operations belong to the implementation for each kind of
// view object (until it gives them a body they throw OdError code 3); the eye
// matrices, copying a view, fitting a view to a box and the extents query with
// an override are worked out here from them.

#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector2d.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdRxObject.h"

class OdDbStub;
class OdGeBoundBlock3d;

class OdAbstractViewPE : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdAbstractViewPE)

    // The camera.
    virtual OdGePoint3d target(const OdRxObject* pView) const;
    // The direction from the target to the eye.
    virtual OdGeVector3d direction(const OdRxObject* pView) const = 0;
    virtual OdGeVector3d upVector(const OdRxObject* pView) const;
    // The visible size of the view, in drawing units.
    virtual double fieldWidth(const OdRxObject* pView) const = 0;
    virtual double fieldHeight(const OdRxObject* pView) const = 0;
    virtual bool isPerspective(const OdRxObject* pView) const;
    // The view centre relative to the target, in the view plane.
    virtual OdGePoint2d viewOffset2d(const OdRxObject* pView) const = 0;
    // Whether the object keeps a view offset of its own.
    virtual bool supportsViewOffset(const OdRxObject* pView) const;
    // Places the camera of pView.
    virtual void setView(OdRxObject* pView, const OdGePoint3d& target, const OdGeVector3d& direction,
                         const OdGeVector3d& upVector, double fieldWidth, double fieldHeight, bool bPerspective,
                         const OdGePoint2d& viewOffset) const = 0;
    virtual double lensLength(const OdRxObject* pView) const;
    virtual void setLensLength(OdRxObject* pView, double lensLength) const;
    // Fills extents with the extents of the view's contents in its eye
    // coordinates; false when it has none.
    virtual bool viewExtents(const OdRxObject* pView, OdGeBoundBlock3d& extents) const;

    // The settings copyView copies besides the camera.
    virtual OdInt32 renderMode(const OdRxObject* pView) const;
    virtual void setRenderMode(OdRxObject* pView, OdInt32 mode) const = 0;
    virtual OdDbStub* visualStyle(const OdRxObject* pView) const;
    virtual void setVisualStyle(OdRxObject* pView, OdDbStub* visualStyleId) const;
    // True when the two objects share their render settings, which then are not
    // copied between them.
    virtual bool sharesRenderSettings(const OdRxObject* pView, const OdRxObject* pOther) const;
    // Whether the view takes its render mode from the plot settings of the
    // viewport it shows (a graphics view's extension decides; false here).
    virtual bool takesPlotRenderMode(const OdRxObject* pView) const;
    virtual bool hasCorners(const OdRxObject* pView) const;
    virtual OdGePoint2d lowerLeftCorner(const OdRxObject* pView) const;
    virtual OdGePoint2d upperRightCorner(const OdRxObject* pView) const;
    virtual void setCorners(OdRxObject* pView, const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) const;
    virtual bool viewSwitchA(const OdRxObject* pView) const;
    virtual void setViewSwitchA(OdRxObject* pView, bool bOn) const;
    virtual bool viewSwitchB(const OdRxObject* pView) const;
    virtual void setViewSwitchB(OdRxObject* pView, bool bOn) const;
    virtual bool viewSwitchC(const OdRxObject* pView) const;
    virtual void setViewSwitchC(OdRxObject* pView, bool bOn) const;
    virtual double viewDistanceA(const OdRxObject* pView) const;
    virtual void setViewDistanceA(OdRxObject* pView, double distance) const;
    virtual double viewDistanceB(const OdRxObject* pView) const;
    virtual void setViewDistanceB(OdRxObject* pView, double distance) const;
    virtual double elevation(const OdRxObject* pView) const;
    virtual void setElevation(OdRxObject* pView, double elevation) const;

    // The eye coordinate system: origin the target, x up x direction, y the up
    // vector, z the direction (both normalised). worldToEye is its inverse.
    OdGeMatrix3d eyeToWorld(const OdRxObject* pView) const;
    OdGeMatrix3d worldToEye(const OdRxObject* pView) const;
    // Copies the camera and the settings of pSource into pView. A source without
    // the extension throws OdError_NotThatKindOfClass; a null source OdError 5.
    virtual void copyView(OdRxObject* pView, const OdRxObject* pSource) const;
    // Fits the view to the box (in its eye coordinates), or to its own extents
    // for null (false, nothing changed, when it has none). A parallel view shows
    // the box with its field widened by factor; a perspective view keeps its
    // angles and moves its camera back until the box is inside (false, nothing
    // changed, for a view whose lens makes the pyramid degenerate).
    virtual bool zoomExtents(OdRxObject* pView, const OdGeBoundBlock3d* pExtents, double factor) const;
    // The override answer when useOverride is set (the view is not asked), else
    // viewExtents.
    bool extentsOrOverride(const OdRxObject* pView, OdGeBoundBlock3d& extents, bool useOverride,
                           bool overrideAnswer) const;
    OdRxObjectPtr emptyQuery(const OdRxObject* pView, OdRxObject* pArgument) const;

    // Registers the class description (the extensions are registered by their makers).
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdAbstractViewPE> OdAbstractViewPEPtr;
