#pragma once
// The material traits record: what a material tells a renderer, copied member by
// member (map records copy their file names and share their texture
// descriptions). Its seven map records are the material's channels 0 to 6, in
// member order; the channel flag word after them has bit 0x01 << k set when
// channel k's map is present (0 at construction: no channel).

#include "gi/material/OdGiMapper.h"
#include "gi/material/OdGiTextureSource.h"
#include "runtime/OdCmEntityColor.h"
#include "runtime/OdString.h"

class OdGiMaterialColorRecord {
public:
    OdGiMaterialColorRecord() { color.setColorMethod(OdCmEntityColor::kTrueColor); }

    OdInt32 method = 0;
    double factor = 1.0;
    OdCmEntityColor color;
};

class OdGiMaterialMapRecord {
public:
    // 1 a file, 2 a procedural texture.
    OdInt32 source = 1;
    OdString fileName;
    double blendFactor = 1.0;
    OdGiMapper mapper;
    OdGiTextureSourcePtr texture;
};

class OdGiMaterialTraitsData {
public:
    enum { kChannelCount = 7 };

    OdGiMaterialColorRecord color1;
    OdGiMaterialColorRecord color2;
    OdGiMaterialMapRecord map2;
    OdGiMaterialColorRecord color3;
    OdGiMaterialMapRecord map3;
    double value3 = 0.0;
    OdGiMaterialMapRecord map4;
    double value5 = 0.0;
    OdGiMaterialMapRecord map5;
    OdGiMaterialMapRecord map6;
    double value7 = 0.0;
    OdGiMaterialMapRecord map7;
    double real1 = 0.0;
    double real2 = 0.0;
    double real3 = 0.0;
    OdInt32 integer1 = 0;
    OdInt32 integer2 = 1;
    OdInt32 integer3 = 0;
    double real4 = 100.0;
    double real5 = 100.0;
    double real6 = 100.0;
    double real7 = 100.0;
    OdInt32 switchValue = 1;
    OdInt32 integer4 = 0;
    double real8 = 0.0;
    OdGiMaterialMapRecord map8;
    OdInt32 integer5 = 0;
    double real9 = 1.0;
    OdInt32 integer6 = 3;
    OdInt32 integer7 = 3;
    OdUInt32 channelFlags = 0;

    static OdUInt32 channelFlag(int channel) { return 0x01u << channel; }
    bool hasChannel(int channel) const { return (channelFlags & channelFlag(channel)) != 0; }
    // The map of channel 0 to 6.
    OdGiMaterialMapRecord& channelMap(int channel);
    const OdGiMaterialMapRecord& channelMap(int channel) const;
    // Sets the channel flag word from the maps: a channel is present when its map
    // names a file or holds a texture.
    void recomputeChannelFlags();
};
