#pragma once
// OdDbLayout: a sheet of the drawing: the block that holds its entities and the
// list of its viewports, the first of which (on a paper sheet) is the overall
// viewport that shows the sheet itself. Getters begin with the read guard,
// setters with the write guard.

#include "db/objects/OdDbPlotSettings.h"
#include "ge/OdGePoint3d.h"

class OdDbLayoutImpl : public OdDbPlotSettingsImpl {
public:
    // Bits of m_layoutFlags.
    enum LayoutFlags : OdUInt16 { kPaperLinetypeScaling = 0x1, kLimitsCheck = 0x2 };

    OdGePoint2d m_limitsMin;
    OdGePoint2d m_limitsMax;
    OdGePoint3d m_insertionBase;
    OdGePoint3d m_extentsMin;
    OdGePoint3d m_extentsMax;
    OdUInt16 m_layoutFlags = 0;
    // The named coordinate system of the layout's space; null: the world.
    OdDbObjectId m_ucsNameId;
    OdString m_layoutName;
    OdDbObjectId m_blockId;
    // The viewports of the block in block order (erased ones included), and the
    // same ids with the one that was first before the last refresh kept first.
    // Listing a viewport (addViewport) makes the two lengths differ, which makes
    // the next refresh read the block again (refreshLayoutViewports).
    OdDbObjectIdArray m_viewportIds;
    OdDbObjectIdArray m_viewportsOverallFirst;
    // The viewport last made current on the sheet; null: the overall viewport.
    OdDbObjectId m_activeViewportId;
};

class OdDbLayout : public OdDbPlotSettings {
    OD_RX_DECLARE_CLASS(OdDbLayout)

    // A new layout; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbLayout> createObject();

    OdDbObjectId getBlockTableRecordId() const;
    void setBlockTableRecordId(const OdDbObjectId& blockId);
    OdString getLayoutName() const;
    void setLayoutName(const OdString& name);
    OdGePoint3d getExtentsMin() const;
    OdGePoint3d getExtentsMax() const;
    // The paper-space linetype-scaling flag (0x1 of the layout flags).
    bool paperLinetypeScaling() const;
    // The viewports in block order, erased ones included (after a refresh).
    OdDbObjectIdArray getViewportArray() const;
    // Lists a viewport: the next refresh reads the block's viewports.
    void addViewport(const OdDbObjectId& viewportId);

    // The 1-based position of the viewport in the list: with skipErased,
    // erased viewports are not counted (and not found); without, they are
    // counted and an erased viewport answers -1 for itself. -1 when not listed.
    OdInt32 layoutPosition(const OdDbObjectId& viewportId, bool skipErased) const;
    // The model-space layout's first viewport is the viewport table's active
    // record; another layout's is the first live viewport of its list, or null.
    OdDbObjectId firstViewportId() const;
    // The viewport the user works in: the model-space layout's is the viewport
    // table's active record; a sheet's is the one last set, or its first
    // viewport while none is set or the one set is erased.
    OdDbObjectId activeViewportId() const;
    void setActiveViewportId(const OdDbObjectId& viewportId);

    static void rxInit();
    static void rxUninit();

    OdDbLayoutImpl* layoutImpl() const { return static_cast<OdDbLayoutImpl*>(impl()); }

protected:
    OdDbLayout();
};
typedef OdSmartPtr<OdDbLayout> OdDbLayoutPtr;
