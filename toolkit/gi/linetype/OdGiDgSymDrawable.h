#pragma once
// OdGiDgSymDrawable: one recorded symbol of a compound linetype: its geometry
// stream and the extents of what it drew. It draws nothing itself; the compound
// node replays its stream at every placement. Made counted (OdRxObjectImpl).

#include "ge/OdGePoint3d.h"
#include "gi/linetype/OdGiDgSymContainer.h"
#include "runtime/OdGiDrawable.h"
#include "runtime/OdResult.h"

class OdGeExtents3d;

class OdGiDgSymDrawable : public OdGiDrawable {
public:
    OdGePoint3d extentsMin{1e20, 1e20, 1e20};
    OdGePoint3d extentsMax{-1e20, -1e20, -1e20};
    OdGiDgSymContainer container;

    bool isPersistent() const override { return false; }
    OdDbStub* id() const override { return nullptr; }
    void setGsNode(OdGsCache*) override {}
    OdGsCache* gsNode() const override { return nullptr; }

    // The recorded extents; eNotApplicable (4) while they are invalid (a symbol
    // that drew nothing).
    OdResult getGeomExtents(OdGeExtents3d& extents) const;

protected:
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits*) const override { return 0; }
    bool drawWorldImpl(OdGiWorldDraw*) const override { return true; }
    void drawViewportImpl(OdGiViewportDraw*) const override {}
};
typedef OdSmartPtr<OdGiDgSymDrawable> OdGiDgSymDrawablePtr;
