#pragma once
// OdDbAbstractViewportDataForDbViewport: the viewport data of a paper-space
// viewport entity (OdDbViewport; another class throws
// OdError_NotThatKindOfClass). The graphics camera (target, direction, up
// vector, field width and height) is converted to and from the entity's
// stored view (view target, direction, twist, view centre, view height, and
// the field width derived from its paper size). Switches, distances and
// settings are the entity's status bits and fields. Stateless; one static
// instance is attached to the viewport class when the presentation layer
// registers.

#include "db/objects/OdDbAbstractViewportData.h"

class OdDbAbstractViewportDataForDbViewport : public OdDbAbstractViewportData {
    OD_RX_DECLARE_CLASS(OdDbAbstractViewportDataForDbViewport)

    // The camera. target: the stored target moved by the view centre along
    // the view's x axis and up vector; a zero direction reads as +Z; up: the
    // plane y axis of the direction, turned by minus the twist.
    OdGePoint3d target(const OdRxObject* pView) const override;
    OdGeVector3d direction(const OdRxObject* pView) const override;
    OdGeVector3d upVector(const OdRxObject* pView) const override;
    // Paper width x view height / paper height; 0 for a paper height near 0.
    double fieldWidth(const OdRxObject* pView) const override;
    double fieldHeight(const OdRxObject* pView) const override;
    bool isPerspective(const OdRxObject* pView) const override;
    OdGePoint2d viewOffset2d(const OdRxObject* pView) const override;
    bool supportsViewOffset(const OdRxObject* pView) const override;
    double viewTwist(const OdRxObject* pViewport) const override;
    // The paper viewport (number 1) keeps its target at the origin and takes
    // the target as its view centre; the overall viewport also takes W and H
    // as its paper size. Another viewport widens its height to keep its
    // paper's proportions. View heights and paper sizes below 1e-50 throw
    // OdError 5.
    void setView(OdRxObject* pView, const OdGePoint3d& target, const OdGeVector3d& direction,
                 const OdGeVector3d& upVector, double fieldWidth, double fieldHeight, bool bPerspective,
                 const OdGePoint2d& viewOffset) const override;
    double lensLength(const OdRxObject* pView) const override;
    void setLensLength(OdRxObject* pView, double lensLength) const override;
    bool viewExtents(const OdRxObject* pView, OdGeBoundBlock3d& extents) const override;

    // A mode outside 0 to 6 is stored as 0.
    OdInt32 renderMode(const OdRxObject* pView) const override;
    void setRenderMode(OdRxObject* pView, OdInt32 mode) const override;
    OdDbStub* visualStyle(const OdRxObject* pView) const override;
    void setVisualStyle(OdRxObject* pView, OdDbStub* visualStyleId) const override;
    // Corners are (0,0)-(1,1) and not kept.
    bool hasCorners(const OdRxObject* pView) const override;
    OdGePoint2d lowerLeftCorner(const OdRxObject* pView) const override;
    OdGePoint2d upperRightCorner(const OdRxObject* pView) const override;
    void setCorners(OdRxObject* pView, const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) const override;
    // Status bits 0x2, 0x4 and 0x10 (inverted: on while the bit is clear).
    bool viewSwitchA(const OdRxObject* pView) const override;
    void setViewSwitchA(OdRxObject* pView, bool bOn) const override;
    bool viewSwitchB(const OdRxObject* pView) const override;
    void setViewSwitchB(OdRxObject* pView, bool bOn) const override;
    bool viewSwitchC(const OdRxObject* pView) const override;
    void setViewSwitchC(OdRxObject* pView, bool bOn) const override;
    double viewDistanceA(const OdRxObject* pView) const override;
    void setViewDistanceA(OdRxObject* pView, double distance) const override;
    double viewDistanceB(const OdRxObject* pView) const override;
    void setViewDistanceB(OdRxObject* pView, double distance) const override;
    double elevation(const OdRxObject* pView) const override;
    void setElevation(OdRxObject* pView, double elevation) const override;

    void objectIdList(const OdRxObject* pViewport, OdArray<OdDbStub*>& ids) const override;
    void setObjectIdList(OdRxObject* pViewport, const OdArray<OdDbStub*>& ids) const override;
    bool hasUcs(const OdRxObject* pViewport) const override;
    // The stored kind, 0 unless the UCS is saved with the viewport.
    OdInt32 orthoUcsType(const OdRxObject* pViewport, OdDbDatabase* pDb) const override;
    void copyUcsFrom(OdRxObject* pTarget, const OdRxObject* pSource) const override;
    void setUcs(OdRxObject* pViewport, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                const OdGeVector3d& yAxis) const override;
    void setUcsById(OdRxObject* pViewport, OdDbStub* ucsId) const override;
    void setOrthoUcs(OdRxObject* pViewport, OdInt32 type, OdDbDatabase* pDb) const override;
    // Without a UCS of its own the viewport shows the database's current one
    // of paper space (the overall viewport) or model space.
    OdDbStub* ucsName(const OdRxObject* pViewport) const override;
    void getUcs(const OdRxObject* pViewport, OdGePoint3d& origin, OdGeVector3d& xAxis,
                OdGeVector3d& yAxis) const override;
    bool viewExtentsWith(const OdRxObject* pViewport, OdGeBoundBlock3d& extents, bool bUseGiven, bool bGivenAnswer,
                         const OdGeMatrix3d* pWorldToEye) const override;
    // The paper viewport's layout, another viewport itself; null without an owner.
    OdRxObjectPtr settingsObject(const OdRxObject* pViewport, bool bForWrite) const override;
    bool setRenderModeFromVisualStyle(OdRxObject* pView, const OdRxObject* pViewport) const override;
    double annotationScale(const OdRxObject* pViewport) const override;
    void copySettingsFrom(OdRxObject* pTarget, const OdRxObject* pSource) const override;

    bool isUcsSavedWithViewport(const OdRxObject* pViewport) const override;
    void setUcsSavedWithViewport(OdRxObject* pViewport, bool bSaved) const override;
    bool isUcsFollowModeOn(const OdRxObject* pViewport) const override;
    void setUcsFollowModeOn(OdRxObject* pViewport, bool bOn) const override;
    OdInt16 circleZoomPercent(const OdRxObject* pViewport) const override;
    void setCircleZoomPercent(OdRxObject* pViewport, OdInt16 percent) const override;
    bool isGridOn(const OdRxObject* pViewport) const override;
    void setGridOn(OdRxObject* pViewport, bool bOn) const override;
    OdGePoint2d snapBase(const OdRxObject* pViewport) const override;
    void setSnapBase(OdRxObject* pViewport, const OdGePoint2d& base) const override;
    bool isGridBoundToLimits(const OdRxObject* pViewport) const override;
    void setGridBoundToLimits(OdRxObject* pViewport, bool bOn) const override;
    bool isGridAdaptive(const OdRxObject* pViewport) const override;
    void setGridAdaptive(OdRxObject* pViewport, bool bOn) const override;
    bool isGridSubdivisionRestricted(const OdRxObject* pViewport) const override;
    void setGridSubdivisionRestricted(OdRxObject* pViewport, bool bOn) const override;
    bool isGridFollow(const OdRxObject* pViewport) const override;
    void setGridFollow(OdRxObject* pViewport, bool bOn) const override;
    OdInt16 gridMajor(const OdRxObject* pViewport) const override;
    void setGridMajor(OdRxObject* pViewport, OdInt16 frequency) const override;
    bool isUcsIconVisible(const OdRxObject* pViewport) const override;
    void setUcsIconVisible(OdRxObject* pViewport, bool bOn) const override;
    bool isUcsIconAtOrigin(const OdRxObject* pViewport) const override;
    void setUcsIconAtOrigin(OdRxObject* pViewport, bool bOn) const override;
    bool isSnapOn(const OdRxObject* pViewport) const override;
    void setSnapOn(OdRxObject* pViewport, bool bOn) const override;
    bool isSnapIsometric(const OdRxObject* pViewport) const override;
    void setSnapIsometric(OdRxObject* pViewport, bool bOn) const override;
    double snapAngle(const OdRxObject* pViewport) const override;
    void setSnapAngle(OdRxObject* pViewport, double angle) const override;
    OdGeVector2d gridIncrement(const OdRxObject* pViewport) const override;
    void setGridIncrement(OdRxObject* pViewport, const OdGeVector2d& increment) const override;
    // An increment with a component below 1e-13 is ignored.
    OdGeVector2d snapIncrement(const OdRxObject* pViewport) const override;
    void setSnapIncrement(OdRxObject* pViewport, const OdGeVector2d& increment) const override;
    OdInt16 snapIsoPair(const OdRxObject* pViewport) const override;
    void setSnapIsoPair(OdRxObject* pViewport, OdInt16 pair) const override;
    OdGsView* gsView(const OdRxObject* pViewport) const override;
    void setGsView(OdRxObject* pViewport, OdGsView* pView) const override;
    OdInt16 navigationDisplay(const OdRxObject* pViewport) const override;
    OdResult setNavigationDisplay(OdRxObject* pViewport, OdInt16 setting) const override;

    // OdError 313 when registered already, 255 when not registered.
    static void rxInit();
    static void rxUninit();
};
