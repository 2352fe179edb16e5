#pragma once
// OdDbBlockTableRecord: a block definition: a named record of the block table
// that keeps the block's entities in an entity container, its base point (the
// point of the block that a reference places at its position) and the ids of the
// block references that insert it.

#include "db/objects/OdDbSymbolTable.h"
#include "db/objects/OdEntityContainer.h"
#include "ge/OdGePoint3d.h"

class OdDbBlockTableRecordImpl : public OdDbSymbolTableRecordImpl, public OdEntityContainer {
public:
    explicit OdDbBlockTableRecordImpl(OdDbObject* pOwner) : m_pOwner(pOwner) {}
    OdDbObject* owner() const override { return m_pOwner; }

    OdGePoint3d m_origin;
    OdDbObjectIdArray m_references;

private:
    OdDbObject* m_pOwner;
};

class OdDbBlockTableRecord : public OdDbSymbolTableRecord {
    OD_RX_DECLARE_CLASS(OdDbBlockTableRecord)

    static OdSmartPtr<OdDbBlockTableRecord> createObject();

    // Appends the entity to the block (write guard) and gives its id; a block
    // outside a database keeps the entity itself and gives the null id.
    OdDbObjectId appendOdDbEntity(OdDbEntity* pEntity);
    // The block's entities in the order they were appended (read guard).
    OdDbObjectIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true) const;
    OdGePoint3d origin() const;
    void setOrigin(const OdGePoint3d& origin);
    // Notes a block reference that inserts the block (write guard); false when it
    // was noted already.
    bool addReference(const OdDbObjectId& referenceId);
    // Forgets a block reference (write guard); nothing when it was not noted.
    void removeReference(const OdDbObjectId& referenceId);
    OdDbObjectIdArray references() const;

    // The container of the block's entities; no guard (loaders fill it).
    OdEntityContainer& entityContainer() const { return *blockImpl(); }

protected:
    OdDbBlockTableRecord();

private:
    OdDbBlockTableRecordImpl* blockImpl() const { return static_cast<OdDbBlockTableRecordImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbBlockTableRecord> OdDbBlockTableRecordPtr;
