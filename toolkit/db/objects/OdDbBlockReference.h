#pragma once
// OdDbBlockReference: places a block definition into a drawing at a position,
// with scale factors, a rotation about its normal, and owns the attributes it
// carries (in an entity container). Getters begin with the read guard, setters
// with the write guard.

#include "db/iterators/OdContextDataManager.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbEntity.h"
#include "db/objects/OdEntityContainer.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeScale3d.h"
#include "ge/OdGeVector3d.h"

class OdDbAuditInfo;

class OdDbBlockReferenceImpl : public OdDbEntityImpl, public OdEntityContainer {
public:
    explicit OdDbBlockReferenceImpl(OdDbObject* pOwner) : m_pOwner(pOwner) {}
    OdDbObject* owner() const override { return m_pOwner; }
    OdEntityContainer* collection() override { return this; }
    OdGePoint3d* storedPoint() override { return &m_position; }
    OdContextDataManager* contextDataManager() const override { return &m_contextData; }

    OdGePoint3d m_position;
    OdGeScale3d m_scaleFactors;
    double m_dRotation = 0.0;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    // A block record already open, used instead of opening the id (loaders set it).
    OdSmartPtr<OdDbBlockTableRecord> m_pCachedBlockRecord;
    OdDbObjectId m_blockRecordId;
    // Whether the block record took the reference into its list.
    OdUInt8 m_nRegistration = 0;
    // The reference's data per annotation scale.
    mutable OdContextDataManager m_contextData;

private:
    OdDbObject* m_pOwner;
};

class OdDbBlockReference : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbBlockReference)

    // A new reference; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbBlockReference> createObject();

    OdDbObjectId blockTableRecord() const;
    // The cached record, else the record opened for read; null when it does not
    // open; OdError_NotThatKindOfClass when it is not a block record.
    OdSmartPtr<OdDbBlockTableRecord> openBlockTableRecord() const;
    // Moves the reference to another block: the old block forgets it, the new one
    // notes it (both opened for write). The current id changes and opens nothing.
    void setBlockTableRecord(const OdDbObjectId& blockId);

    OdGePoint3d position() const;
    void setPosition(const OdGePoint3d& position);
    OdGeScale3d scaleFactors() const;
    void setScaleFactors(const OdGeScale3d& scale);
    double rotation() const;
    void setRotation(double rotation);
    OdGeVector3d normal() const;
    void setNormal(const OdGeVector3d& normal);

    // Block coordinates to world: rotation about the normal, the normal's plane,
    // the scale, and the block's base point moved to the position. While the
    // reference has a datum for the current annotation scale that is not the
    // default one, its scale, position (in the normal's plane) and rotation
    // stand instead; a datum of another class than OdDbBlockRefScaleData throws
    // OdError_NotThatKindOfClass.
    OdGeMatrix3d blockTransform() const;
    // The attributes, from the first, skipping erased ones.
    OdDbObjectIteratorPtr attributeIterator() const;
    // Appends an attribute (write guard) and gives its id (null outside a database).
    OdDbObjectId appendAttribute(OdDbEntity* pAttribute);
    // A scale factor is valid when its magnitude is above 1e-15 and below 1e99.
    // When any is not, the fault is reported (to pAuditInfo, counted as found and
    // fixed, else as a warning to the host) with messages 702 and 703, and every
    // invalid factor becomes 1.
    void auditScaleFactors(OdDbAuditInfo* pAuditInfo);

    OdDbBlockReferenceImpl* blockRefImpl() const { return static_cast<OdDbBlockReferenceImpl*>(impl()); }

    static void rxInit();
    static void rxUninit();

protected:
    OdDbBlockReference();
};
typedef OdSmartPtr<OdDbBlockReference> OdDbBlockReferencePtr;

// An object's class name and handle text, "Null" for no object.
OdString objectDescription(const OdDbObject* pObject);
