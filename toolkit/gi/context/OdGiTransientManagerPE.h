#pragma once
// OdGiTransientManagerPE: the protocol extension through which callers read and replace
// the transient manager of an object (a device keeps one for its transient drawables)
// without knowing the object's class. Operations after the OdRxObject ones: 11 the
// manager (not counted; null when the object has none), 12 replace it.

#include "runtime/OdRxObject.h"

class OdGiTransientManagerPE : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiTransientManagerPE)

public:
    virtual OdRxObject* transientManager(OdRxObject* pObject) const = 0;
    virtual void setTransientManager(OdRxObject* pObject, OdRxObject* pManager) const = 0;

    // OdError 313 when registered; unregistering an unregistered class: 255.
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdGiTransientManagerPE> OdGiTransientManagerPEPtr;
