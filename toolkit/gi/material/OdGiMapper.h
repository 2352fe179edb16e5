#pragma once
// OdGiMapper: a texture mapper record, a plain value copied by value and stored as
// it is (144 bytes: four 32-bit codes, then the 4x4 transform of doubles). A code
// of 0 means "take the default mapper's"; a new record holds 1, 1, 1, 1 and the
// identity.

#include "ge/OdGeMatrix3d.h"
#include "runtime/OdaCommon.h"

class OdGiMapper {
public:
    OdInt32 projection = 1;
    OdInt32 uTiling = 1;
    OdInt32 vTiling = 1;
    OdInt32 autoTransform = 1;
    OdGeMatrix3d transform;

    // True when a code differs or the transforms differ beyond the global tolerance.
    bool isDifferent(const OdGiMapper& other) const
    {
        return projection != other.projection || uTiling != other.uTiling || vTiling != other.vTiling ||
               autoTransform != other.autoTransform || transform != other.transform;
    }
};

static_assert(sizeof(OdGiMapper) == 144, "a mapper record is 144 bytes");
