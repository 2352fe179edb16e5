#pragma once
// The traits of a visual-style object: the one id it names itself by.

#include "runtime/OdGiDrawableTraits.h"

class OdGiVisualStyleTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiVisualStyleTraits)
    OD_GI_DECLARE_RXCLASS()

public:
    virtual void setVisualStyle(OdDbStub* visualStyleId) = 0;
    virtual OdDbStub* visualStyle() const = 0;
};
