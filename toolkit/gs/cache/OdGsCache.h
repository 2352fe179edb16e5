#pragma once
// OdGsCache: what a drawable's graphics-system link points at: an object that caches
// the drawable's geometry for a graphics-cache model. Operations after the OdRxObject
// ones: 11 the model that owns the cache, 12 forget the cached geometry, 13 the
// cached extents (false when the cache holds none).

#include "ge/OdGeExtents3d.h"
#include "runtime/OdRxObject.h"

class OdGiDrawable;
class OdGsModel;

class OdGsCache : public OdRxObject {
public:
    virtual OdGsModel* model() const = 0;
    virtual void reset(const OdGiDrawable* pDrawable) = 0;
    virtual bool extents(OdGeExtents3d& extents) const = 0;
};
