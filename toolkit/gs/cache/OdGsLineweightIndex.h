#pragma once
// The graphics system's lineweight index: 1 to 23 for the standard lineweights from 5 to
// 211 hundredths of a millimetre, in increasing order; 0 for every other value (0 itself,
// by layer, by block, the default code and non-standard values).

#include "runtime/OdaCommon.h"

constexpr OdUInt32 kOdGsMaxLineweightIndex = 23;

OdUInt32 odGsLineweightIndex(OdInt32 lineweight);
// The lineweight of an index; 0 for index 0 and any index past 23.
OdInt32 odGsLineweightByIndex(OdUInt32 index);
