#pragma once
// OdDbBaseLayerPEImpl: the database's answer to OdDbBaseLayerPE for layer
// records (OdDbLayerTableRecord; another class throws OdError_NotThatKindOfClass).
// A null layer has an empty name, is neither off nor frozen, and its setters
// do nothing. The setters work on a record open for read: it is upgraded to
// write for the change and put back to read on every exit. Stateless; one
// static instance is attached to the layer class when the presentation layer
// registers.

#include "db/core/OdDbBaseLayerPE.h"

class OdDbBaseLayerPEImpl : public OdDbBaseLayerPE {
public:
    OdString name(const OdRxObject* pObject) const override;
    bool isOff(const OdRxObject* pObject) const override;
    bool isFrozen(const OdRxObject* pObject) const override;
    void setIsOff(OdRxObject* pObject, bool bOff) const override;
    void setIsFrozen(OdRxObject* pObject, bool bFrozen) const override;
    // The layer's linetype, unscaled; ByBlock and ByLayer flags untouched. A
    // null layer answers false and leaves the description as it was; a
    // linetype that does not open empties it and answers false.
    bool layerLinetypeDescription(const OdRxObject* pObject, OdGiLinetype& description) const override;
};
