#pragma once
// The database's answers to OdDbBaseBlockPE (block table records) and
// OdDbBaseBlockRefPE (block references). Each operation casts its object to the
// record class (OdError_NotThatKindOfClass for another class) unless it says
// otherwise. Stateless; one static instance of each is attached to its record
// class when the presentation layer registers.

#include "db/core/OdDbBaseBlockPE.h"
#include "db/core/OdDbBaseBlockRefPE.h"

class OdDbBaseBlockPEImpl : public OdDbBaseBlockPE {
public:
    // Bit 0x10 of the record's flag byte: a block reference was noted.
    bool blockFlag10(const OdRxObject* pObject) const override;
    bool isFromExternalReference(const OdRxObject* pObject) const override;
    // The file version the block was made for (0: none).
    OdInt32 blockValue(const OdRxObject* pObject) const override;
    bool isLayout(const OdRxObject* pObject) const override;
};

class OdDbBaseBlockRefPEImpl : public OdDbBaseBlockRefPE {
public:
    OdDbStub* blockTableRecord(const OdRxObject* pObject) const override;
    void blockTransform(const OdRxObject* pObject, OdGeMatrix3d& transform) const override;
    // The reference's attributes from the first, skipping erased ones with the flag.
    OdSmartPtr<OdRxIterator> newAttribIterator(const OdRxObject* pObject, bool bSkipErased) const override;
    // Whether the object is a multiple insert (answers for that class); not cast.
    bool isVariantKind(const OdRxObject* pObject) const override;
    // Asks a non-null object for its class; 0.
    OdInt32 objectOperation(OdRxObject* pObject) const override;
    bool alwaysTrue(const OdRxObject* pObject) const override;
    // Whether the object's class is exactly the multiple-insert class; not cast.
    bool isExactVariantKind(const OdRxObject* pObject) const override;
    // Whether the object's class is exactly the block-reference class; not cast.
    bool isExactlyBlockReference(const OdRxObject* pObject) const override;
};

// The shared bodies that the long-transaction extension uses too: 0, after
// asking a non-null object for its class; and true.
OdInt32 odDbPresentObjectOperation(OdRxObject* pObject);
bool odDbPresentAlwaysTrue();
