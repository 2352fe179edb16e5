#pragma once
// OdGsModelLayoutHelperImpl: the layout helper of the model-space layout, one
// view per active viewport record. Before each update it brings its views'
// lineweights in line with the database: a pixel table from the host's display
// scale, or (with physical lineweights) a scale from the view's device matrix
// and the layout's plot settings; switching the display off resets the views
// once. It follows the viewport table to keep the active view on the active
// record, and saves and restores its state in section 1 of a graphics-cache
// stream.
//
// Made only by createObject (a heap object, count 1, detached), then bound by
// helperInt().attach and linked by linkViews. Its class is the interface's,
// OdGsModelLayoutHelper.

#include "present/OdGsLayoutHelperImpl.h"

class OdDbLayout;

class OdGsModelLayoutHelperImpl : public OdGsLayoutHelperImpl<OdGsModelLayoutHelper>,
                                  public OdGsLayoutHelperIntCallback {
public:
    static OdSmartPtr<OdGsModelLayoutHelperImpl> createObject();

    // Lineweights brought in line (see the class comment), contextual colours
    // updated, then the wrapped device updates. A device without a context, or
    // a helper without a database, only updates the wrapped device.
    void update(OdGsDCRect* pUpdatedRect = nullptr) override;
    // Section 1: hash, layout, active index, kind 0, lineweight switch and
    // scale, viewport table; then the wrapped device's state. True.
    bool saveDeviceState(OdGsFiler* pFiler) const override;
    // The helper's section (read whole before anything changes; a foreign
    // section is passed to the wrapped device), then the wrapped device's
    // state. False for a section that does not end where it should.
    bool loadDeviceState(OdGsFiler* pFiler) override;
    // The topmost visible view that contains the point becomes active.
    bool setActiveViewportAtPoint(const OdGePoint2d& devicePoint) override;

    // Links every view to its viewport record, remembers the viewport table
    // and starts following the database.
    void linkViews();

    // The viewport table changed: the active view follows its active record.
    void onObjectModified(const OdDbObject* pObject) override;
    void onViewportsChanged(const OdDbDatabase* pDb) override;

    bool lineweightDisplay() const { return m_bLineweightDisplay; }
    double lineweightDisplayScale() const { return m_lineweightDisplayScale; }
    OdDbObjectId viewportTableId() const { return m_viewportTableId; }

    // 24 pixel widths for the lineweight indices at display scale x.
    static void fillLineweightTable(OdArray<OdUInt8>& table, double x);
    // Device units per lineweight unit of the view; with a layout, as it plots.
    static double lineweightToDcScale(const OdGsView* pView, const OdDbDatabase* pDb, const OdDbLayout* pLayout,
                                      bool bPlotting);

protected:
    OdGsModelLayoutHelperImpl() = default;

private:
    void updateLineweights(OdGiContextForDbDatabase* pContext);

    bool m_bLineweightDisplay = false;
    double m_lineweightDisplayScale = 0.55;
    OdDbObjectId m_viewportTableId;
};
typedef OdSmartPtr<OdGsModelLayoutHelperImpl> OdGsModelLayoutHelperImplPtr;
