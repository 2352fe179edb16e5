#pragma once
// OdDbStub: the small per-object record an OdDbObjectId points at. It keeps the
// object's handle, owner and database, a counted reference to the object while it
// is in memory, and a word of flags (below). Stubs are made and freed by the stub
// factory (OdDbStubFactory) and owned by their database's id map.
//
// Extension entries hang off the stub in a singly linked list of nodes {entry,
// next}, one per set extension bit from 0x10000 upwards, in bit order; with
// kSingleExtension the extension field is the one entry itself. The redirection
// target (another stub) is the entry of kRedirectTarget.

#include "db/core/OdDbHandle.h"
#include "db/core/OdDbObjectId.h"
#include "runtime/OdRxObject.h"

class OdDbStub {
public:
    enum Flags : OdUInt32 {
        kErased = 0x2,
        kLoadable = 0x8,              // can be read from the database's file on demand
        kUndoCollected = 0x20,        // collected by the undo reference collector
        kReferencedHard = 0x40,       // referenced with type 1 while filed for undo
        kRedirected = 0x100,          // stands for the stub of its redirection target
        kNoLock = 0x200,              // opening needs no per-stub lock
        kSharedRead = 0x400,          // holds an extra reference for shared reading
        kAddedMark = 0x800,           // set when an object is added, as the database's format fields say
        kFirstExtension = 0x10000,    // an entry of another kind, first in the list
        kRedirectTarget = 0x20000,    // the redirection target entry is present
        kSingleExtension = 0x800000,  // the extension field is the one entry itself
        kMissing = 0x10000000,        // the stub failed to produce its object
        kPlaceholder1 = 0x20000000,   // the object field holds a placeholder
        kPlaceholder2 = 0x80000000,
        kExtensionBits = kFirstExtension | kRedirectTarget,
        kPlaceholders = kPlaceholder1 | kPlaceholder2
    };

    struct ExtensionNode {
        void* pEntry;
        ExtensionNode* pNext;
    };

    OdDbStub(OdDbDatabase* pDb, OdUInt64 handle) : m_handle(handle), m_pDatabase(pDb) {}
    ~OdDbStub();
    OdDbStub(const OdDbStub&) = delete;
    OdDbStub& operator=(const OdDbStub&) = delete;

    OdUInt32 flags() const { return m_flags; }
    bool flagsSet(OdUInt32 mask) const { return (m_flags & mask) != 0; }
    void setFlags(OdUInt32 mask) { m_flags |= mask; }
    void clearFlags(OdUInt32 mask) { m_flags &= ~mask; }
    // Sets or clears the erased bit alone.
    void setErasedBit(bool bErased) { bErased ? setFlags(kErased) : clearFlags(kErased); }

    const OdDbHandle& handle() const { return m_handle; }
    OdDbDatabase* database() const { return m_pDatabase; }
    OdRxObject* object() const { return m_pObject; }
    // Replaces the held object (counted), without touching the object itself.
    void setObject(OdRxObject* pObject) { m_pObject = pObject; }
    const OdDbObjectId& owner() const { return m_owner; }
    void setOwner(const OdDbObjectId& owner) { m_owner = owner; }

    // The entry of one extension bit, or null when the bit is clear.
    void* extension(OdUInt32 bit) const;
    // Sets the entry of one extension bit (a list node is added when the bit was clear).
    void setExtension(OdUInt32 bit, void* pEntry);
    OdDbStub* redirectionTarget() const { return static_cast<OdDbStub*>(extension(kRedirectTarget)); }
    // Makes this stub stand for pTarget (flag 0x100 and the target entry).
    void redirectTo(OdDbStub* pTarget);

    // Holds pObject (counted), clears erased and missing, and makes this stub the
    // object's id and this stub's database its database.
    void attachObject(OdDbObject* pObject);
    // Drops the held object. When someone else also references it (and the object
    // field holds no placeholder) a database object whose id is this stub loses
    // its id and database first.
    void detachObject();
    // Marks the object missing and detaches it.
    void markMissing();

private:
    void freeExtensions();

    OdUInt32 m_flags = 0;
    void* m_pExtension = nullptr;
    OdDbHandle m_handle;
    OdRxObjectPtr m_pObject;
    OdDbObjectId m_owner;
    OdDbDatabase* m_pDatabase;
};

// What an id's stub keeps, read without opening the object or following a
// redirection: the handle (0 for the null id), the database and the owner (null
// for the null id). The graphics context's identifier answers and the database
// protocol extension share these bodies.
OdUInt64 odDbStubHandle(OdDbStub* id);
OdDbDatabase* odDbStubDatabase(OdDbStub* id);
OdDbStub* odDbStubOwner(OdDbStub* id);
