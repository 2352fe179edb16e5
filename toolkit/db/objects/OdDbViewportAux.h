#pragma once
// OdDbViewportAux: the object a viewport or viewport configuration owns for the
// graphics side. It carries nothing of its own yet; a viewport that gets one
// from the active configuration gets a copy of that configuration's object.

#include "db/core/OdDbObject.h"

class OdDbViewportAux : public OdDbObject {
    OD_RX_DECLARE_CLASS(OdDbViewportAux)

    static OdSmartPtr<OdDbViewportAux> createObject();

    // Copies another auxiliary object (OdError_NotThatKindOfClass for another class).
    void copyFrom(const OdRxObject* pSource) override;

    static void rxInit();
    static void rxUninit();

protected:
    OdDbViewportAux();
};
typedef OdSmartPtr<OdDbViewportAux> OdDbViewportAuxPtr;
