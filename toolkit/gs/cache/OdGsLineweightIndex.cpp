#include "gs/cache/OdGsLineweightIndex.h"

#include "db/objects/OdDbIndexLookups.h"

#include <limits>

// The standard table of the database numbers the same lineweights at the same positions;
// its places past 23 (the by-layer and default codes) count as none here.
OdUInt32 odGsLineweightIndex(OdInt32 lineweight)
{
    if (lineweight <= 0 || lineweight > std::numeric_limits<OdInt16>::max())
        return 0;
    const OdUInt8 index = lineweightIndex(OdInt16(lineweight));
    return index <= kOdGsMaxLineweightIndex ? index : 0;
}

OdInt32 odGsLineweightByIndex(OdUInt32 index)
{
    if (index == 0 || index > kOdGsMaxLineweightIndex)
        return 0;
    return lineweightByIndex(OdUInt8(index));
}
