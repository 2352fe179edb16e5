#pragma once
// OdDbLayout: a sheet of the drawing: the block that holds its entities and the
// list of its viewports, the first of which (on a paper sheet) is the overall
// viewport that shows the sheet itself. Getters begin with the read guard,
// setters with the write guard.

#include "db/objects/OdDbPlotSettings.h"

class OdDbLayoutImpl : public OdDbPlotSettingsImpl {
public:
    OdDbObjectId m_blockId;
    OdDbObjectIdArray m_viewportIds;  // in the order the viewports were listed
};

class OdDbLayout : public OdDbPlotSettings {
    OD_RX_DECLARE_CLASS(OdDbLayout)

    // A new layout; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbLayout> createObject();

    OdDbObjectId getBlockTableRecordId() const;
    void setBlockTableRecordId(const OdDbObjectId& blockId);
    OdDbObjectIdArray getViewportArray() const;
    void addViewport(const OdDbObjectId& viewportId);

    // The 1-based position of the viewport in the list: with skipErased,
    // erased viewports are not counted (and not found); without, they are
    // counted and an erased viewport answers -1 for itself. -1 when not listed.
    OdInt32 layoutPosition(const OdDbObjectId& viewportId, bool skipErased) const;
    // The model-space layout's first viewport is the viewport table's active
    // record; another layout's is the first live viewport of its list, or null.
    OdDbObjectId firstViewportId() const;

    static void rxInit();
    static void rxUninit();

protected:
    OdDbLayout();

private:
    OdDbLayoutImpl* layoutImpl() const { return static_cast<OdDbLayoutImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbLayout> OdDbLayoutPtr;
