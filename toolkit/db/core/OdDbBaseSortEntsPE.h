#pragma once
// OdDbBaseSortEntsPE: what the graphics system reads of a draw-order table,
// given as a toolkit object. Declared for the graphics side, which calls it; until the presentation
// layer registers an implementation every operation throws OdError code 3.

#include "runtime/OdRxObject.h"

class OdDbStub;

class OdDbBaseSortEntsPE : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbBaseSortEntsPE)

    // The block record that owns the table.
    virtual OdDbStub* blockId(const OdRxObject* pObject) const;

    // OdError 313 when registered already, 255 when not registered.
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbBaseSortEntsPE> OdDbBaseSortEntsPEPtr;
