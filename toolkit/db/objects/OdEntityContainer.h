#pragma once
// OdEntityContainer: how an owner keeps its entities (a block its entities, a
// block reference its attributes). Entries are ids when the owner is in a
// database, counted entity pointers when it is not. A container read from an
// older file may hold its entities as a chain given by its first and last ids;
// the chain moves into the entries the first time an entity is appended.
//
// Chains are untrusted: loading ends at an entity already loaded or an id of
// another database and reports the chain as short (warning code 5 to the host,
// with the owner's id), as it does when the chain ends before its recorded last id.

#include "db/iterators/OdDbObjectIterator.h"
#include "db/iterators/OdPagedList.h"

class OdDbEntity;
class OdDbObject;

class OdEntityContainer {
public:
    explicit OdEntityContainer(OdUInt32 pageCapacity = OdPagedList::kDefaultPageCapacity)
        : m_entries(pageCapacity)
    {
    }
    virtual ~OdEntityContainer();
    OdEntityContainer(const OdEntityContainer&) = delete;
    OdEntityContainer& operator=(const OdEntityContainer&) = delete;

    // The owning object; its id tells whether the entries are ids.
    virtual OdDbObject* owner() const = 0;

    // Appends the entity (loading a pending chain first) and gives its id; the
    // null id for an owner outside a database. An owner outside a database whose
    // list already holds ids, or one in a database whose list holds pointers,
    // throws OdError code 138 and appends nothing.
    OdDbObjectId append(OdDbEntity* pEntity);
    // Moves a pending chain into the entries. A chain entry that is not an entity
    // throws OdError_NotThatKindOfClass; what was appended so far stays, and so
    // does the pending chain.
    void loadChain();
    // A started iterator: over the pending chain, else the ids (an owner in a
    // database) or the pointers.
    OdDbObjectIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true) const;
    // The pending chain's first id, else the first live entity's; null outside a database.
    OdDbObjectId firstEntityId() const;

    // Gives the container a chain read from a file.
    void setPendingChain(const OdDbObjectId& firstId, const OdDbObjectId& lastId);
    OdDbObjectId pendingFirstId() const { return m_pendingFirstId; }
    OdDbObjectId pendingLastId() const { return m_pendingLastId; }
    const OdPagedList& entries() const { return m_entries; }
    bool holdsIds() const { return m_bHoldsIds; }

protected:
    // Turns an entity being appended into its entry: in a database the entity
    // becomes resident (owned by the owner) and the entry is its id's stub;
    // outside one the entry is the entity, with a reference.
    virtual void* makeEntry(OdDbEntity* pEntity);

private:
    bool ownerResident() const;

    OdPagedList m_entries;
    OdDbObjectId m_pendingFirstId;
    OdDbObjectId m_pendingLastId;
    OdRxObjectPtr m_pCachedObject;
    bool m_bHoldsIds = false;
};
