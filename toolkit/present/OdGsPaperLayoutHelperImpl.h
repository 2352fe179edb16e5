#pragma once
// OdGsPaperLayoutHelperImpl: the layout helper of a paper-space layout. Its
// wrapped device holds an overall view of the sheet and one view per viewport
// entity, each placed on the device where its viewport lies on the sheet
// (through the overall view's world-to-device matrix). The helper keeps those
// views in step with their viewports: position and size, visibility under the
// database's limit of active viewports (the overall view counts as one), clip
// boundaries of viewports clipped by an entity, linetype and lineweight scales,
// and, when the sheet is drawn after the viewports, a further view (the active
// model view) that shows the overall viewport's contents. It saves and restores
// its state in section 1 of a graphics-cache stream (kind byte 1).
//
// Made only by createObject (a heap object, count 1, detached), bound by
// helperInt().attach, filled by the layout view set-up (setOverallView,
// setupViewportViewAt, addViewportView) and linked by linkViews. Its class is
// the interface's, OdGsPaperLayoutHelper. One view record per view of the
// wrapped device, at the view's index; the helper owns the records and the
// active model view.

#include "db/objects/OdDbLayout.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "present/OdGsLayoutHelperImpl.h"
#include "runtime/OdArray.h"

class OdDbViewport;
class OdGeMatrix3d;
class OdGiContextForDbDatabase;

class OdGsPaperLayoutHelperImpl : public OdGsLayoutHelperImpl<OdGsPaperLayoutHelper>,
                                  public OdGsLayoutHelperIntCallback {
public:
    // Where a viewport's view lies on the sheet and how it is clipped.
    struct ViewRecord {
        OdGePoint2d lowerLeft;   // sheet (paper) units
        OdGePoint2d upperRight;
        bool clipPending = false;  // the clip entity becomes loops at the next update
        OdDbObjectId clipEntityId;
        OdInt32 loopCount = 0;     // 0: no clip boundary
        OdArray<int> loopSizes;
        OdArray<OdGePoint3d> loopPoints;  // loop after loop, sheet coordinates
    };

    static OdSmartPtr<OdGsPaperLayoutHelperImpl> createObject();
    ~OdGsPaperLayoutHelperImpl() override;

    // ---- Device operations of its own.
    // Brings the overall view's lineweights, the active model view and the
    // viewport views (rectangles, scales, clips) in line with the layout, then
    // updates the wrapped device; afterwards the sheet goes back where the
    // drawing order wants it. A helper whose layout does not open, or whose
    // device has no context or database, only updates the wrapped device.
    void update(OdGsDCRect* pUpdatedRect = nullptr) override;
    using OdGsLayoutHelperImpl<OdGsPaperLayoutHelper>::onSize;
    // Forwarded; with viewport views, each is placed again from its record.
    void onSize(const OdGsDCRectDouble& rect) override;
    // The view operations keep one record per view and link each view to its
    // viewport object through a paper link reactor.
    void addView(OdGsView* pView) override;
    void insertView(OdInt32 index, OdGsView* pView) override;
    // The record goes with the view when the device erased it.
    bool eraseView(OdInt32 index) override;
    // False when the view is not in the device.
    bool eraseView(OdGsView* pView) override;
    void eraseAllViews() override;
    // Section 1: hash, layout, active index, kind 1, active viewport, limit,
    // overall index; then the wrapped device's state. True.
    bool saveDeviceState(OdGsFiler* pFiler) const override;
    // The helper's section (read whole before anything changes; a foreign
    // section goes to the wrapped device), then the wrapped device's state.
    // False for a section that is short or does not end where it should.
    bool loadDeviceState(OdGsFiler* pFiler) override;
    // The topmost visible viewport view containing the point becomes active
    // (the overall view and a trailing active model view are passed over); at
    // a point outside them all the overall view does. False only without an
    // overall view.
    bool setActiveViewportAtPoint(const OdGePoint2d& devicePoint) override;

    // ---- Paper operations.
    // The view at the overall index; null when there is none.
    OdGsViewPtr overallView() const override;
    void setOverallView(OdGsView* pView) override;
    void setupViewportView(OdGsView* pView, OdDbObject* pViewport) override;
    OdGsViewPtr addViewportView(OdDbObject* pViewport) override;
    OdGsViewPtr insertViewportView(OdInt32 index, OdDbObject* pViewport) override;
    // Shows the first views up to the database's limit (an off viewport uses no
    // place) and hides the rest; true when it looked at the views, false when
    // linking is not allowed, the layout does not open, or the limit is the one
    // applied last and bForce is false.
    bool applyMaxActiveViewports(bool bForce) override;
    // Takes up the layout's viewports that have no view yet (within the limit)
    // and follows the layout's active viewport; true when either happened.
    // False when linking is not allowed or pLayout is null.
    bool syncWithLayout(OdDbObject* pLayout, bool bModified) override;

    // Sets the view at the index up from the viewport entity (nothing for null):
    // camera, frozen layers, its rectangle on the sheet, and its clip.
    // OdError_NotThatKindOfClass for an object that is no viewport or a view
    // without the view extension.
    void setupViewportViewAt(OdInt32 index, OdDbObject* pViewport);
    // Links every view to its viewport, starts following the database and
    // remembers the viewports, the active viewport and the limit.
    void linkViews();

    // The layout changed: the helper follows it. The limit changed or a
    // viewport without a view came back: views are looked at again.
    void onObjectModified(const OdDbObject* pObject) override;
    void onViewportsChanged(const OdDbDatabase* pDb) override;

    // OdError_InvalidIndex at or past the record count.
    const ViewRecord& viewRecord(OdInt32 index) const;
    OdInt32 numViewRecords() const { return OdInt32(m_viewRecords.size()); }
    OdGsView* activeModelView() const { return m_pActiveModelView.get(); }
    const OdDbObjectIdArray& viewportIds() const { return m_viewportIds; }
    OdDbObjectId activeViewportId() const { return m_activeViewportId; }
    OdInt32 maxActiveViewports() const { return m_maxActiveViewports; }
    OdInt32 overallViewIndex() const { return m_overallViewIndex; }
    bool viewportsFirst() const { return m_bViewportsFirst; }

protected:
    OdGsPaperLayoutHelperImpl() = default;

private:
    ViewRecord& record(OdInt32 index);
    // Replaces the record's loops (nothing when the device has no view there).
    void setViewportClip(OdInt32 index, OdInt32 loopCount, const int* pSizes, const OdGePoint3d* pPoints);
    // The view at the index placed on the device from its record.
    void placeViewportView(OdInt32 index, const OdGeMatrix3d& sheetToDevice);
    void updateViewportViews(OdGiContextForDbDatabase* pContext, OdGsView* pOverall, bool bLinetypeScaling,
                             double lineweightScale);
    void createActiveModelView(OdGiContextForDbDatabase* pContext, OdGsView* pOverall, const OdDbLayout* pLayout,
                               bool bViewportsFirst);
    // The sheet moved in and out of the views, and the overall viewport's
    // view, as the drawing order and the context's flags want before and
    // after the device's update.
    void arrangeSheetBeforeUpdate(OdGiContextForDbDatabase* pContext, OdGsView* pOverall, const OdDbLayout* pLayout,
                                  const OdDbObjectId& sheetId);
    void arrangeSheetAfterUpdate(OdGiContextForDbDatabase* pContext, const OdDbLayout* pLayout,
                                 const OdDbObjectId& sheetId);
    // The overall view's viewport object for read; null when there is none.
    OdDbObjectPtr overallViewport() const;
    // The layout for read; null when it does not open. OdError_NotThatKindOfClass
    // for an object of another class.
    OdDbLayoutPtr openLayout() const;
    // The active model view's index; -1 when it is not in the device.
    OdInt32 activeModelViewIndex() const;

    OdArray<ViewRecord> m_viewRecords;
    OdGsViewPtr m_pActiveModelView;
    OdDbObjectIdArray m_viewportIds;
    OdDbObjectId m_activeViewportId;
    OdInt32 m_maxActiveViewports = 0;
    OdInt32 m_overallViewIndex = 0;
    bool m_bViewportsFirst = false;
};
typedef OdSmartPtr<OdGsPaperLayoutHelperImpl> OdGsPaperLayoutHelperImplPtr;
