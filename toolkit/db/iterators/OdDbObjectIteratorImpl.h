#pragma once
// The three object iterators an entity owner hands out, by how it keeps its
// entities: OdDbObjectIteratorImpl walks a paged list of ids,
// OdDbNonDBROObjectIteratorImpl a paged list of entity pointers (an owner
// outside a database), OdDbAc15ListObjectIteratorImpl the older chain in which
// every entity records its previous and next entity.
//
// The list iterators hold no reference to their list: its owner outlives them.
// Chains come from files: a walk that comes back to an entity it already passed
// in its direction, or reaches an id of another database, ends there.

#include "db/iterators/OdDbObjectIterator.h"
#include "db/iterators/OdPagedList.h"

#include <unordered_set>

class OdDbObjectIteratorImpl : public OdDbObjectIterator {
public:
    explicit OdDbObjectIteratorImpl(const OdPagedList* pList) : m_pList(pList) {}

    OdRxObjectPtr clone() const override;
    void start(bool atBeginning, bool skipErased) override;
    bool done() const override { return !m_position.isValid(); }
    OdDbObjectId objectId() const override;
    // An opened object that is not an entity throws OdError_NotThatKindOfClass.
    OdSmartPtr<OdDbEntity> entity(OdDb::OpenMode mode, bool openErasedEntity) override;
    void step(bool forward, bool skipErased) override;
    bool seek(const OdDbEntity* pEntity) override;
    // Searches the whole list from its first entry, erased entries included; on
    // failure the iterator stands at the end (done).
    bool seek(const OdDbObjectId& id) override;

    const OdPagedList::Position& position() const { return m_position; }

protected:
    // Steps over erased entries in the direction.
    virtual void skipErased(bool forward);
    // Stands on the first entry equal to pEntry, or at the end.
    bool seekEntry(const void* pEntry);

    const OdPagedList* m_pList;
    OdPagedList::Position m_position;
};

class OdDbNonDBROObjectIteratorImpl : public OdDbObjectIteratorImpl {
public:
    using OdDbObjectIteratorImpl::OdDbObjectIteratorImpl;

    OdRxObjectPtr clone() const override;
    // Entities outside a database have no ids: throws OdError code 4.
    OdDbObjectId objectId() const override;
    // The stored entity (both arguments ignored); null when done.
    OdSmartPtr<OdDbEntity> entity(OdDb::OpenMode mode, bool openErasedEntity) override;
    // By pointer identity.
    bool seek(const OdDbEntity* pEntity) override;
    using OdDbObjectIteratorImpl::seek;

protected:
    // Entities outside a database are never erased.
    void skipErased(bool forward) override;
};

class OdDbAc15ListObjectIteratorImpl : public OdDbObjectIterator {
public:
    OdDbAc15ListObjectIteratorImpl(const OdDbObjectId& firstId, const OdDbObjectId& lastId)
        : m_firstId(firstId), m_lastId(lastId)
    {
    }

    OdRxObjectPtr clone() const override;
    void start(bool atBeginning, bool skipErased) override;
    bool done() const override { return m_current.isNull(); }
    OdDbObjectId objectId() const override { return m_current; }
    OdSmartPtr<OdDbEntity> entity(OdDb::OpenMode mode, bool openErasedEntity) override;
    // Opens the current entity (OdError_WithId when it does not open,
    // OdError_NotThatKindOfClass when it is not an entity) to follow its link.
    void step(bool forward, bool skipErased) override;
    bool seek(const OdDbEntity* pEntity) override;
    // Walks from the start (skipping erased entities there) to the id.
    bool seek(const OdDbObjectId& id) override;

private:
    // Moves to the next or previous entity of the chain, or ends the walk.
    void moveTo(const OdDbObjectId& id, bool forward);
    void chainSkip(bool forward);
    // The link of the current entity in the direction; null when it does not open.
    OdDbObjectId neighbour(bool forward, bool mustOpen) const;

    OdDbObjectId m_current;
    OdDbObjectId m_firstId;
    OdDbObjectId m_lastId;
    // Entities passed since the walk last turned.
    std::unordered_set<OdDbStub*> m_passed;
    bool m_bForward = true;
};

// The owners' factories. A null list throws OdError code 20.
OdDbObjectIteratorPtr newObjectIterator(const OdPagedList* pList);
OdDbObjectIteratorPtr newNonDBROObjectIterator(const OdPagedList* pList);
OdDbObjectIteratorPtr newAc15ListIterator(const OdDbObjectId& firstId, const OdDbObjectId& lastId);
