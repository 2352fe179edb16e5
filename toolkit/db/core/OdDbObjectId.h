#pragma once
// OdDbObjectId: how every database object is reached. An id is a value holding one
// pointer to the object's stub (OdDbStub); the null pointer is the null id. The
// stub outlives the object's presence in memory, so an id stays valid while its
// object is unloaded, erased or missing; it is the stub that says which.
//
// Ids of different databases compare through redirection: when both stubs are
// non-null and belong to different databases, both are first resolved to the
// stubs they redirect to. No id operation throws, except the opening ones.

#include "db/core/OdDbHandle.h"
#include "runtime/OdArray.h"
#include "runtime/OdResult.h"
#include "runtime/OdSmartPtr.h"

class OdDbStub;
class OdDbDatabase;
class OdDbObject;
typedef OdSmartPtr<OdDbObject> OdDbObjectPtr;

namespace OdDb {
// How an object is open: -1 not open, 0 for read, 1 for write, 2 for notify.
enum OpenMode { kNotOpen = -1, kForRead = 0, kForWrite = 1, kForNotify = 2 };
}  // namespace OdDb

class OdDbObjectId {
public:
    constexpr OdDbObjectId() = default;
    constexpr OdDbObjectId(OdDbStub* pStub) : m_pStub(pStub) {}

    static const OdDbObjectId kNull;

    bool isNull() const { return m_pStub == nullptr; }
    void setNull() { m_pStub = nullptr; }
    operator OdDbStub*() const { return m_pStub; }
    OdDbStub* stub() const { return m_pStub; }

    bool operator==(const OdDbObjectId& other) const;
    bool operator!=(const OdDbObjectId& other) const { return !(*this == other); }
    bool operator<(const OdDbObjectId& other) const;

    // The stub this id stands for: a redirected id becomes its target (null when
    // the stub has no target), any other id stays itself.
    OdDbObjectId resolveRedirection() const;
    // The database of the (resolved) stub; null for the null id.
    OdDbDatabase* database() const;
    // The stub's own database, without redirection.
    OdDbDatabase* stubDatabase() const;
    // The (resolved) stub's handle; the null handle for the null id or a redirected
    // id without target.
    const OdDbHandle& getHandle() const;
    bool isErased() const;
    bool isValid() const;

    // Opens the object: the result code, and the object in pObject (null on failure).
    OdResult openObjectImpl(OdDbObjectPtr& pObject, OdDb::OpenMode mode = OdDb::kForRead,
                            bool openErased = false) const;
    // openObjectImpl without the code.
    OdDbObjectPtr openObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;
    // openObjectImpl that throws OdError_WithId for every code but 0.
    OdDbObjectPtr safeOpenObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;

private:
    OdDbStub* m_pStub = nullptr;
};

class OdDbObjectIdArray : public OdArray<OdDbObjectId> {
public:
    using OdArray<OdDbObjectId>::OdArray;
    // Searches from startIndex with the id comparison: false at once for an empty
    // array; a start index not below the length throws OdError_InvalidIndex.
    bool find(const OdDbObjectId& id, size_type& foundAt, size_type startIndex = 0) const;
};
