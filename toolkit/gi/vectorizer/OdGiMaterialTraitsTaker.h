#pragma once
// OdGiMaterialTraitsTaker: what a material writes its traits into while a
// vectorizer reads them: the current material traits record. It lives inside its
// owner: reference counting does nothing.

#include "gi/material/OdGiMaterialTraitsData.h"
#include "runtime/OdGiDrawableTraits.h"

class OdGiMaterialTraitsTaker : public OdGiMaterialTraits {
public:
    OdGiMaterialTraitsTaker() = default;
    OdGiMaterialTraitsTaker(const OdGiMaterialTraitsTaker&) = delete;
    OdGiMaterialTraitsTaker& operator=(const OdGiMaterialTraitsTaker&) = delete;

    void addRef() override {}
    void release() override {}

    OdGiMaterialTraitsData& currentRecord() { return m_current; }
    const OdGiMaterialTraitsData& currentRecord() const { return m_current; }
    // Back to a fresh record.
    void resetCurrentRecord() { m_current = OdGiMaterialTraitsData(); }

private:
    OdGiMaterialTraitsData m_current;
};
