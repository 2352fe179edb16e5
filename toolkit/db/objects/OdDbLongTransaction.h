#pragma once
// OdDbLongTransaction: checks objects out of one place of a drawing for editing
// and keeps the set of objects it works on, its work set. An entry is primary
// when the object was put in directly, secondary when a primary one needs it,
// and marked removed when it was taken out again. Entries are ordered by id.

#include "db/core/OdDbObject.h"

#include <map>

class OdDbLongTransWorkSetIterator;

struct OdDbIdLess {
    bool operator()(const OdDbObjectId& a, const OdDbObjectId& b) const { return a < b; }
};

class OdDbLongTransactionImpl : public OdDbObjectImpl {
public:
    enum EntryFlags : OdUInt8 { kPrimary = 0x1, kRemoved = 0x2 };
    typedef std::map<OdDbObjectId, OdUInt8, OdDbIdLess> WorkSet;

    WorkSet m_workSet;
    OdDbObjectId m_firstId;
};

class OdDbLongTransaction : public OdDbObject {
    OD_RX_DECLARE_CLASS(OdDbLongTransaction)

    static OdSmartPtr<OdDbLongTransaction> createObject();

    // A started iterator over the work set (read guard); the transaction must
    // outlive it.
    OdSmartPtr<OdDbLongTransWorkSetIterator> newWorkSetIterator(bool includeRemoved = false,
                                                                bool includeSecondary = false) const;
    // Whether the id is in the work set (read guard); unless includeErased, an
    // entry marked removed or an erased object is not.
    bool workSetHas(const OdDbObjectId& id, bool includeErased = false) const;
    // The id the transaction keeps (read guard).
    OdDbObjectId firstId() const;

    OdDbLongTransactionImpl* longTransImpl() const { return static_cast<OdDbLongTransactionImpl*>(impl()); }

    static void rxInit();
    static void rxUninit();

protected:
    OdDbLongTransaction();
};
typedef OdSmartPtr<OdDbLongTransaction> OdDbLongTransactionPtr;

// The name of the long-transaction manager service in the system registry.
extern const OdChar odLongTransactionManagerName[];
// The registered long-transaction manager service (the registry keeps it), or null.
OdRxObject* longTransactionManager();
