#pragma once
// OdGsModelViewRecord: what a graphics-cache model keeps per view: the view
// properties cached geometry may depend on, and a change word whose top bit says the
// view's geometry must be regenerated.

#include "runtime/OdaCommon.h"

struct OdGsModelViewRecord {
    static constexpr OdUInt32 kRegenerate = 0x80000000;
    OdUInt32 changes = 0;
};
