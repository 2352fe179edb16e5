#pragma once
// OdDbAbstractViewportData: the view of a view-bearing record (a viewport
// entity, a viewport table record or a view table record), given as a toolkit
// object. Over the camera, corners, switches, render mode and visual style of
// OdAbstractViewPE it adds the twist, frozen layers, coordinate system,
// extents, plot render set-up, the per-viewport drawing-aid settings and the
// graphics view shown for the object.
//
// Declared for the graphics side, which calls it; the presentation layer
// registers one stateless implementation per record class (on the record class
// under both this class and OdAbstractViewPE). Every operation takes the
// object first; an object of another class raises OdError_NotThatKindOfClass.
// Until an implementation gives an operation a body it throws OdError code 3.

#include "db/objects/OdAbstractViewPE.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeVector2d.h"
#include "runtime/OdArray.h"
#include "runtime/OdResult.h"

class OdDbDatabase;
class OdDbStub;
class OdGeBoundBlock3d;
class OdGsView;

class OdDbAbstractViewportData : public OdAbstractViewPE {
    OD_RX_DECLARE_CLASS(OdDbAbstractViewportData)

    // The camera operations without a body in the view extension.
    OdGeVector3d direction(const OdRxObject* pView) const override;
    double fieldWidth(const OdRxObject* pView) const override;
    double fieldHeight(const OdRxObject* pView) const override;
    OdGePoint2d viewOffset2d(const OdRxObject* pView) const override;
    void setView(OdRxObject* pView, const OdGePoint3d& target, const OdGeVector3d& direction,
                 const OdGeVector3d& upVector, double fieldWidth, double fieldHeight, bool bPerspective,
                 const OdGePoint2d& viewOffset) const override;
    void setRenderMode(OdRxObject* pView, OdInt32 mode) const override;

    // The twist of the view about its direction, radians.
    virtual double viewTwist(const OdRxObject* pViewport) const;

    // Layers frozen in the viewport: appended to ids (null and erased ids
    // skipped); the setter replaces the list, each id once.
    virtual void objectIdList(const OdRxObject* pViewport, OdArray<OdDbStub*>& ids) const;
    virtual void setObjectIdList(OdRxObject* pViewport, const OdArray<OdDbStub*>& ids) const;

    // The coordinate system. hasUcs: the object keeps a UCS at all.
    // orthoUcsType: 1 to 6 when the UCS is that orthographic UCS over the base
    // UCS of pDb (null: the object's database), else 0.
    virtual bool hasUcs(const OdRxObject* pViewport) const;
    virtual OdInt32 orthoUcsType(const OdRxObject* pViewport, OdDbDatabase* pDb) const;
    // Copies the UCS and elevation of pSource (any object with a view
    // extension; null copies nothing) into pTarget.
    virtual void copyUcsFrom(OdRxObject* pTarget, const OdRxObject* pSource) const;
    virtual void setUcs(OdRxObject* pViewport, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                        const OdGeVector3d& yAxis) const;
    virtual void setUcsById(OdRxObject* pViewport, OdDbStub* ucsId) const;
    virtual void setOrthoUcs(OdRxObject* pViewport, OdInt32 type, OdDbDatabase* pDb) const;
    // The UCS shown: the object's own when it keeps one (or has no database),
    // else the database's current one of the object's space.
    virtual OdDbStub* ucsName(const OdRxObject* pViewport) const;
    virtual void getUcs(const OdRxObject* pViewport, OdGePoint3d& origin, OdGeVector3d& xAxis,
                        OdGeVector3d& yAxis) const;

    // The extents of the contents with an override: with bUseGiven the answer
    // is bGivenAnswer (a paper viewport still adds its other viewports, through
    // pWorldToEye when given); otherwise as viewExtents.
    virtual bool viewExtentsWith(const OdRxObject* pViewport, OdGeBoundBlock3d& extents, bool bUseGiven,
                                 bool bGivenAnswer, const OdGeMatrix3d* pWorldToEye) const;

    // The object that carries the viewport's plot settings (a layout, or the
    // viewport itself), opened for write when asked; null when there is none.
    virtual OdRxObjectPtr settingsObject(const OdRxObject* pViewport, bool bForWrite) const;
    // Gives pView (a graphics view) the render mode and visual style that the
    // viewport's shade-plot mode asks for; true when it decided the view's mode.
    virtual bool setRenderModeFromVisualStyle(OdRxObject* pView, const OdRxObject* pViewport) const;
    // The viewport's annotation scale; 0 when it keeps none.
    virtual double annotationScale(const OdRxObject* pViewport) const;
    // Copies every per-viewport setting below from pSource to pTarget.
    virtual void copySettingsFrom(OdRxObject* pTarget, const OdRxObject* pSource) const;

    // Per-viewport settings: the UCS kept with the viewport, the UCS following
    // the view, circle zoom percent, grid, snap and UCS icon.
    virtual bool isUcsSavedWithViewport(const OdRxObject* pViewport) const;
    virtual void setUcsSavedWithViewport(OdRxObject* pViewport, bool bSaved) const;
    virtual bool isUcsFollowModeOn(const OdRxObject* pViewport) const;
    virtual void setUcsFollowModeOn(OdRxObject* pViewport, bool bOn) const;
    virtual OdInt16 circleZoomPercent(const OdRxObject* pViewport) const;
    virtual void setCircleZoomPercent(OdRxObject* pViewport, OdInt16 percent) const;
    virtual bool isGridOn(const OdRxObject* pViewport) const;
    virtual void setGridOn(OdRxObject* pViewport, bool bOn) const;
    virtual OdGePoint2d snapBase(const OdRxObject* pViewport) const;
    virtual void setSnapBase(OdRxObject* pViewport, const OdGePoint2d& base) const;
    virtual bool isGridBoundToLimits(const OdRxObject* pViewport) const;
    virtual void setGridBoundToLimits(OdRxObject* pViewport, bool bOn) const;
    virtual bool isGridAdaptive(const OdRxObject* pViewport) const;
    virtual void setGridAdaptive(OdRxObject* pViewport, bool bOn) const;
    virtual bool isGridSubdivisionRestricted(const OdRxObject* pViewport) const;
    virtual void setGridSubdivisionRestricted(OdRxObject* pViewport, bool bOn) const;
    virtual bool isGridFollow(const OdRxObject* pViewport) const;
    virtual void setGridFollow(OdRxObject* pViewport, bool bOn) const;
    virtual OdInt16 gridMajor(const OdRxObject* pViewport) const;
    virtual void setGridMajor(OdRxObject* pViewport, OdInt16 frequency) const;
    virtual bool isUcsIconVisible(const OdRxObject* pViewport) const;
    virtual void setUcsIconVisible(OdRxObject* pViewport, bool bOn) const;
    virtual bool isUcsIconAtOrigin(const OdRxObject* pViewport) const;
    virtual void setUcsIconAtOrigin(OdRxObject* pViewport, bool bOn) const;
    virtual bool isSnapOn(const OdRxObject* pViewport) const;
    virtual void setSnapOn(OdRxObject* pViewport, bool bOn) const;
    virtual bool isSnapIsometric(const OdRxObject* pViewport) const;
    virtual void setSnapIsometric(OdRxObject* pViewport, bool bOn) const;
    virtual double snapAngle(const OdRxObject* pViewport) const;
    virtual void setSnapAngle(OdRxObject* pViewport, double angle) const;
    virtual OdGeVector2d gridIncrement(const OdRxObject* pViewport) const;
    virtual void setGridIncrement(OdRxObject* pViewport, const OdGeVector2d& increment) const;
    virtual OdGeVector2d snapIncrement(const OdRxObject* pViewport) const;
    virtual void setSnapIncrement(OdRxObject* pViewport, const OdGeVector2d& increment) const;
    virtual OdInt16 snapIsoPair(const OdRxObject* pViewport) const;
    virtual void setSnapIsoPair(OdRxObject* pViewport, OdInt16 pair) const;
    // The graphics view shown for the object: not counted, not saved; both run
    // only the object's read check, so they work on an object open for read.
    virtual OdGsView* gsView(const OdRxObject* pViewport) const;
    virtual void setGsView(OdRxObject* pViewport, OdGsView* pView) const;

    // The navigation display setting kept in the object's extended data, 0 to
    // 3 (3 without one). The setter answers 0, or 145 (nothing changed) for a
    // value above 3.
    virtual OdInt16 navigationDisplay(const OdRxObject* pViewport) const;
    virtual OdResult setNavigationDisplay(OdRxObject* pViewport, OdInt16 setting) const;

    // OdError 313 when registered already, 255 when not registered.
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbAbstractViewportData> OdDbAbstractViewportDataPtr;
