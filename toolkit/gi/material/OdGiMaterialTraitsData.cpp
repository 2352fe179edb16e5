/*
 * Maps a channel number to its map record and derives the channel flag word from the maps.
 * Assigning to a map does not update the flags; recomputeChannelFlags has to be called afterwards.
 */
#include "gi/material/OdGiMaterialTraitsData.h"

#include "runtime/OdError.h"

OdGiMaterialMapRecord& OdGiMaterialTraitsData::channelMap(int channel)
{
    // Casting const away is sound because this overload runs on a non-const object.
    return const_cast<OdGiMaterialMapRecord&>(static_cast<const OdGiMaterialTraitsData&>(*this).channelMap(channel));
}

const OdGiMaterialMapRecord& OdGiMaterialTraitsData::channelMap(int channel) const
{
    switch (channel) {
    case 0: return map2;
    case 1: return map3;
    case 2: return map4;
    case 3: return map5;
    case 4: return map6;
    case 5: return map7;
    case 6: return map8;
    default: throw OdError_InvalidIndex();
    }
}

void OdGiMaterialTraitsData::recomputeChannelFlags()
{
    channelFlags = 0;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        const OdGiMaterialMapRecord& map = channelMap(channel);
        // With a file name in map2 and a texture in map5, bits 0 and 3 are set and the word is
        // 0x09.
        if (!map.fileName.isEmpty() || !map.texture.isNull())
            channelFlags |= channelFlag(channel);
    }
}
