#pragma once
// OdDbBaseLayerPE: what the graphics system reads and sets of a layer record,
// given as a toolkit object. Declared for the graphics side, which calls it; until the presentation
// layer registers an implementation every operation throws OdError code 3.

#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdGiLinetype;

class OdDbBaseLayerPE : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbBaseLayerPE)

    // Empty for a null layer.
    virtual OdString name(const OdRxObject* pObject) const;
    virtual bool isOff(const OdRxObject* pObject) const;
    virtual bool isFrozen(const OdRxObject* pObject) const;
    // The setters work on records open for read too.
    virtual void setIsOff(OdRxObject* pObject, bool bOff) const;
    virtual void setIsFrozen(OdRxObject* pObject, bool bFrozen) const;
    virtual bool layerLinetypeDescription(const OdRxObject* pObject, OdGiLinetype& description) const;

    // OdError 313 when registered already, 255 when not registered.
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbBaseLayerPE> OdDbBaseLayerPEPtr;
