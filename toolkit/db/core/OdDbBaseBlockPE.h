#pragma once
// OdDbBaseBlockPE: what the graphics system reads of a block table record,
// given as a toolkit object. Declared for the graphics side, which calls it; until the presentation
// layer registers an implementation every operation throws OdError code 3.

#include "runtime/OdRxObject.h"

class OdDbBaseBlockPE : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbBaseBlockPE)

    // Bit 0x10 of the record's second flag byte.
    virtual bool blockFlag10(const OdRxObject* pObject) const;
    virtual bool isFromExternalReference(const OdRxObject* pObject) const;
    virtual OdInt32 blockValue(const OdRxObject* pObject) const;
    virtual bool isLayout(const OdRxObject* pObject) const;

    // OdError 313 when registered already, 255 when not registered.
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbBaseBlockPE> OdDbBaseBlockPEPtr;
