#pragma once
// OdGiForObliqueExtCalc: the extents calculator whose regeneration kind is 4, so
// that slanted text is measured by its drawn outlines rather than by its cell.
// Use it as OdStaticRxObject<OdGiForObliqueExtCalc>.

#include "gi/vectorizer/OdGiExtCalc.h"

class OdGiForObliqueExtCalc : public OdGiExtCalc {
public:
    OdInt32 regenerationKind() const override;
};
