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

    // The version step of a block made for an older file: remembers the file
    // version the block was made for (0: none).
    void setVersion(OdDbObject* pRecord, int step, int version);

    OdGePoint3d m_origin;
    OdDbObjectIdArray m_references;
    OdDbObjectId m_blockBeginId;
    OdDbObjectId m_blockEndId;
    OdInt32 m_nVersion = 0;

private:
    OdDbObject* m_pOwner;
};

class OdDbBlockBegin;
class OdDbBlockEnd;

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
    // The markers that open and close the block's entities, opened in mode (read
    // guard). A block in a database that has none yet gets it (write guard),
    // owned by the block; outside a database the answer is null.
    OdSmartPtr<OdDbBlockBegin> openBlockBegin(OdDb::OpenMode mode = OdDb::kForRead);
    OdSmartPtr<OdDbBlockEnd> openBlockEnd(OdDb::OpenMode mode = OdDb::kForRead);

    // The container of the block's entities; no guard (loaders fill it).
    OdEntityContainer& entityContainer() const { return *blockImpl(); }

protected:
    OdDbBlockTableRecord();

private:
    OdDbBlockTableRecordImpl* blockImpl() const { return static_cast<OdDbBlockTableRecordImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbBlockTableRecord> OdDbBlockTableRecordPtr;
