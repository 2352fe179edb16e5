#pragma once
// The two shapes that need no geometry: OverallSpace holds and meets every box,
// so a query reports the whole tree at once; NoSpace meets none, so a query
// reports only the entities without a bounded box.

#include "gi/si/OdSiShape.h"

class OverallSpace : public OdSiShape {
public:
    bool contains(const OdGeExtents3d&, bool, const OdGeTol&) const override { return true; }
    bool intersects(const OdGeExtents3d&, bool, const OdGeTol&) const override { return true; }
};

class NoSpace : public OdSiShape {
public:
    bool contains(const OdGeExtents3d&, bool, const OdGeTol&) const override { return false; }
    bool intersects(const OdGeExtents3d&, bool, const OdGeTol&) const override { return false; }
};
