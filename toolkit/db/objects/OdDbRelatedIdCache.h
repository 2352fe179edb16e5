#pragma once
// OdDbRelatedIdCache: an id that an object learns from its owner and keeps in
// its implementation, so that the owner is asked once. An implementation that
// keeps one derives from OdDbRelatedIdCache; an owner that knows the id derives
// from OdDbRelatedIdSource.

#include "db/core/OdDbObjectId.h"

class OdDbObject;

class OdDbRelatedIdCache {
public:
    virtual ~OdDbRelatedIdCache() = default;

    OdDbObjectId m_cachedRelatedId;  // null until learnt
};

class OdDbRelatedIdSource {
public:
    virtual ~OdDbRelatedIdSource() = default;
    // The id that the objects it owns cache.
    virtual OdDbObjectId relatedId() const = 0;
};

// Read guard on the object. The cached id when set; else the id that the
// object's owner gives, cached when it belongs to the object's own database (an
// id of another database is answered but not kept). Null when the
// implementation keeps no such id or the owner does not open or know one.
OdDbObjectId cachedRelatedId(const OdDbObject* pObject);
