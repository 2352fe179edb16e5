#pragma once
// OdDbObjectIterator: how an owner of entities hands them out, forward or
// backward, optionally skipping erased ones. A new iterator from an owner is
// already started. Copying one iterator into another is not supported (code 4,
// as for every toolkit object);
// clone gives an independent iterator at the same place.

#include "db/core/OdDbObjectId.h"
#include "runtime/OdRxObject.h"

class OdDbEntity;

class OdDbObjectIterator : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbObjectIterator)

    virtual void start(bool atBeginning = true, bool skipErased = true) = 0;
    virtual bool done() const = 0;
    // The current entity's id; the null id when done.
    virtual OdDbObjectId objectId() const = 0;
    // The current entity opened in the mode; null when done or when it does not open.
    virtual OdSmartPtr<OdDbEntity> entity(OdDb::OpenMode mode = OdDb::kForRead, bool openErasedEntity = false) = 0;
    virtual void step(bool forward = true, bool skipErased = true) = 0;
    // Stands on the entity; true when it was found. A null entity throws OdError
    // code 24.
    virtual bool seek(const OdDbEntity* pEntity) = 0;
    virtual bool seek(const OdDbObjectId& id) = 0;

    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbObjectIterator> OdDbObjectIteratorPtr;
