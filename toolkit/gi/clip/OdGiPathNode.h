#pragma once
// OdGiPathNode: one element of the path by which a selection reactor is told
// which drawable was hit: the drawable, its persistent id, the selection marker
// of the hit and the element of the drawable that contains it (null at the top).
// Path nodes belong to whoever reports them and live only for the call.

#include "runtime/OdaCommon.h"

class OdDbStub;
class OdGiDrawable;

class OdGiPathNode {
public:
    virtual const OdGiPathNode* parent() const = 0;
    virtual OdDbStub* persistentDrawableId() const = 0;
    virtual const OdGiDrawable* transientDrawable() const = 0;
    virtual OdInt32 selectionMarker() const = 0;

protected:
    OdGiPathNode() = default;
    OdGiPathNode(const OdGiPathNode&) = default;
    OdGiPathNode& operator=(const OdGiPathNode&) = default;
    ~OdGiPathNode() = default;
};
