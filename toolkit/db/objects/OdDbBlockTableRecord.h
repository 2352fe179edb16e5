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

    enum BlockFlags : OdUInt8 {
        kHasAttributes = 0x02,  // an attribute was appended
        kFromExternalReference = 0x04,  // the block is another drawing's, read from its path
        kReferenced = 0x10      // a reference id was noted
    };

    OdGePoint3d m_origin;
    // Ids of the block references that insert the block; a forgotten one leaves
    // a null entry, so that positions recorded for undo stay valid.
    OdDbObjectIdArray m_references;
    // A block that stands for another one: its entities are the other's.
    OdDbObjectId m_redirectId;
    // The layout whose sheet the block holds (model space and paper spaces).
    OdDbObjectId m_layoutId;
    OdDbObjectId m_blockBeginId;
    OdDbObjectId m_blockEndId;
    OdInt32 m_nVersion = 0;
    // The file an external block is read from; empty for a block of its own.
    OdString m_pathName;

private:
    OdDbObject* m_pOwner;
};

class OdDbBlockBegin;
class OdDbBlockEnd;

class OdDbBlockTableRecord : public OdDbSymbolTableRecord {
    OD_RX_DECLARE_CLASS(OdDbBlockTableRecord)

    static OdSmartPtr<OdDbBlockTableRecord> createObject();

    // Appends the entity to the block (write guard, with its own undo entry) and
    // gives its id; a block outside a database keeps the entity itself and gives
    // the null id.
    OdDbObjectId appendOdDbEntity(OdDbEntity* pEntity);
    // The block's entities (read guard): those of the block it stands for when it
    // is redirected; with sorted, in the draw order of the block's draw-order
    // table when it has one, else in the order they were appended.
    OdDbObjectIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true, bool sorted = false) const;
    OdGePoint3d origin() const;
    void setOrigin(const OdGePoint3d& origin);
    OdString pathName() const;
    void setPathName(const OdString& pathName);
    // Notes a block reference that inserts pRecord (write guard, with its own undo
    // entry); false when the record or the id is null.
    static bool addReferenceId(OdDbBlockTableRecord* pRecord, const OdDbObjectId& referenceId);
    // Opens the record for write (erased included) and forgets a block reference:
    // its entry becomes the null id, so the list keeps its length. Nothing when
    // the id is not noted.
    static void removeReferenceId(const OdDbObjectId& recordId, const OdDbObjectId& referenceId);
    OdDbObjectIdArray references() const;

    // The objects the block owns and keeps one id of each.
    enum OwnedObject { kBlockBeginObject, kBlockEndObject };
    // The owned object opened in mode. A block in a database that has none yet
    // makes it once (write access is taken when the block is only open for
    // read), owned by the block; outside a database the answer is null.
    OdDbObjectPtr ownedObject(OwnedObject which, OdDb::OpenMode mode = OdDb::kForRead);
    // The markers that open and close the block's entities, through ownedObject.
    OdSmartPtr<OdDbBlockBegin> openBlockBegin(OdDb::OpenMode mode = OdDb::kForRead);
    OdSmartPtr<OdDbBlockEnd> openBlockEnd(OdDb::OpenMode mode = OdDb::kForRead);

    // The layout whose sheet the block holds; null for other blocks.
    OdDbObjectId getLayoutId() const;
    void setLayoutId(const OdDbObjectId& layoutId);
    // Whether the block holds a layout's sheet (its layout id is not null).
    bool isLayout() const;
    // Flag kFromExternalReference.
    bool isFromExternalReference() const;
    // The file version the block was made for (0: none).
    OdInt32 blockValue() const;

    // The redirect to another block (no guard; loaders set it).
    void setRedirectId(const OdDbObjectId& id) { blockImpl()->m_redirectId = id; }

    // Partial undo entries of a block: appending an entity, noting and
    // forgetting a reference.
    enum UndoCode : OdInt16 { kUndoAppend = 1, kUndoAddReference = 6, kUndoRemoveReference = 8 };

    // The container of the block's entities; no guard (loaders fill it).
    OdEntityContainer& entityContainer() const { return *blockImpl(); }

protected:
    OdDbBlockTableRecord();

private:
    OdDbBlockTableRecordImpl* blockImpl() const { return static_cast<OdDbBlockTableRecordImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbBlockTableRecord> OdDbBlockTableRecordPtr;
