#pragma once
// OdGsTransientManagerPEImpl: the transient-manager extension of vectorizing devices.
// One static instance (counting does nothing); attach adds it to the class of
// OdGsBaseVectorizeDevice under OdGiTransientManagerPE (replacing an earlier one),
// detach removes it. Objects that are not vectorizing devices have no manager and
// ignore a new one.

#include "gi/context/OdGiTransientManagerPE.h"

class OdGsTransientManagerPEImpl : public OdGiTransientManagerPE {
public:
    OdRxObject* transientManager(OdRxObject* pObject) const override;
    void setTransientManager(OdRxObject* pObject, OdRxObject* pManager) const override;

    static OdGsTransientManagerPEImpl& instance();
    // Both need the device and extension classes registered (OdError 255 otherwise).
    static void attach();
    static void detach();
};
