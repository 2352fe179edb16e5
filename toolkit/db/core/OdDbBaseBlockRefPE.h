#pragma once
// OdDbBaseBlockRefPE: what the graphics system reads of a block reference,
// given as a toolkit object. Declared for the graphics side, which calls it; until the presentation
// layer registers an implementation every operation throws OdError code 3.

#include "runtime/OdRxObject.h"

class OdDbStub;
class OdGeMatrix3d;
class OdRxIterator;

class OdDbBaseBlockRefPE : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbBaseBlockRefPE)

    virtual OdDbStub* blockTableRecord(const OdRxObject* pObject) const;
    virtual void blockTransform(const OdRxObject* pObject, OdGeMatrix3d& transform) const;
    virtual OdSmartPtr<OdRxIterator> newAttribIterator(const OdRxObject* pObject, bool bSkipErased) const;
    virtual bool isVariantKind(const OdRxObject* pObject) const;
    virtual OdInt32 objectOperation(OdRxObject* pObject) const;
    virtual bool alwaysTrue(const OdRxObject* pObject) const;
    virtual bool isExactVariantKind(const OdRxObject* pObject) const;
    virtual bool isExactlyBlockReference(const OdRxObject* pObject) const;

    // OdError 313 when registered already, 255 when not registered.
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbBaseBlockRefPE> OdDbBaseBlockRefPEPtr;
