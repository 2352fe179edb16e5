#pragma once
// OdDbAbstractViewportData: the view of a view-bearing record (a viewport
// entity, a viewport table record or a view table record), given as a toolkit
// object: corners, camera, lens, render mode and visual style, frozen layers,
// coordinate system, extents, settings and the graphics view shown for it.
// Declared for the graphics side, which calls it; until the presentation
// layer registers an implementation every operation throws OdError code 3.

#include "db/objects/OdAbstractViewPE.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeVector2d.h"
#include "runtime/OdArray.h"

class OdDbStub;
class OdGeBoundBlock3d;

class OdDbAbstractViewportData : public OdAbstractViewPE {
    OD_RX_DECLARE_CLASS(OdDbAbstractViewportData)

    OdGeVector3d direction(const OdRxObject* pViewport) const override;
    double fieldWidth(const OdRxObject* pView) const override;
    double fieldHeight(const OdRxObject* pView) const override;
    virtual OdGeVector2d viewOffset(const OdRxObject* pViewport) const;
    virtual double viewTwist(const OdRxObject* pViewport) const;
    virtual void copyViewFrom(OdRxObject* pTarget, const OdRxObject* pSource) const;
    void setView(OdRxObject* pView, const OdGePoint3d& target, const OdGeVector3d& direction, const OdGeVector3d& upVector, double fieldWidth, double fieldHeight, bool bPerspective, const OdGePoint2d& viewOffset) const override;
    void setRenderMode(OdRxObject* pView, OdInt32 mode) const override;
    virtual void objectIdList(const OdRxObject* pViewport, OdArray<OdDbStub*>& ids) const;
    virtual void setObjectIdList(OdRxObject* pViewport, const OdArray<OdDbStub*>& ids) const;
    virtual bool hasUcs(const OdRxObject* pViewport) const;
    virtual OdInt32 orthoUcsType(const OdRxObject* pViewport, OdDbStub*& baseUcsId) const;
    virtual void setUcs(OdRxObject* pViewport, const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis) const;
    virtual void setUcsById(OdRxObject* pViewport, OdDbStub* ucsId) const;
    virtual void setOrthoUcs(OdRxObject* pViewport, OdInt32 type, OdDbStub* baseUcsId) const;
    virtual bool ucsName(const OdRxObject* pViewport, OdDbStub*& ucsId) const;
    virtual bool getUcs(const OdRxObject* pViewport, OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;
    virtual bool viewExtentsWith(const OdRxObject* pViewport, OdGeBoundBlock3d& extents, const OdRxObject* pExtra) const;
    virtual void zoomExtentsToBox(OdRxObject* pViewport, const OdGeBoundBlock3d& extents) const;
    virtual OdGeMatrix3d worldToEyeMatrix(const OdRxObject* pViewport) const;
    virtual OdGeMatrix3d eyeToWorldMatrix(const OdRxObject* pViewport) const;
    // A slot kept free.
    virtual bool reserved59(const OdRxObject* pViewport) const;
    virtual OdRxObjectPtr settingsObject(const OdRxObject* pViewport, OdInt32 openMode) const;
    virtual void setRenderModeFromVisualStyle(OdRxObject* pViewport) const;
    virtual double annotationScale(const OdRxObject* pViewport) const;
    virtual void copySettingsFrom(OdRxObject* pViewport, const OdRxObject* pSource) const;
    virtual OdInt16 circleZoomPercent(const OdRxObject* pViewport) const;
    virtual void setCircleZoomPercent(OdRxObject* pViewport, OdInt16 percent) const;
    // The graphics view shown for the object (not counted).
    virtual OdRxObject* gsView(const OdRxObject* pViewport) const;
    virtual void setGsView(OdRxObject* pViewport, OdRxObject* pView) const;
    virtual bool navigationDisplay(const OdRxObject* pViewport) const;
    virtual void setNavigationDisplay(OdRxObject* pViewport, bool bOn) const;

    // OdError 313 when registered already, 255 when not registered.
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbAbstractViewportData> OdDbAbstractViewportDataPtr;
