#pragma once
// OdGiLayerTraitsData: the traits a layer gives the geometry drawn on it, as the
// layer traits taker keeps them (a plain record, copied member by member). A new
// record holds the values a vectorizer falls back on when a layer cannot be
// opened: flags 0x40000 (output also when plotting), lineweight -3 (the
// default), plot-style name kind 3, colour index 7, no linetype, plot style or
// material, and opaque transparency by alpha.

#include "runtime/OdCmEntityColor.h"

class OdDbStub;

class OdGiLayerTraitsData {
public:
    // Bits of flags.
    enum LayerFlags : OdUInt32 {
        // A drawable on this layer takes the layer of its enclosing block.
        kByBlockLayer = 0x8000,
        // Geometry on the layer is hidden (the vectorizer's hidden bits 0x2 and 0x1).
        kHidden = 0x10000,
        kHiddenAlways = 0x20000,
        // The layer is output also while a plot is generated.
        kPlottable = 0x40000,
    };
    static constexpr OdInt32 kDefaultLineWeight = -3;
    static constexpr OdUInt32 kDefaultPlotStyleNameType = 3;
    static constexpr OdUInt32 kOpaqueByAlpha = 0x020000FF;

    OdGiLayerTraitsData() { color.setColorMethod(OdCmEntityColor::kIndexSeven); }

    OdUInt32 flags = kPlottable;
    OdInt32 lineWeight = kDefaultLineWeight;
    OdUInt32 plotStyleNameType = kDefaultPlotStyleNameType;
    OdCmEntityColor color;
    OdDbStub* lineType = nullptr;
    OdDbStub* plotStyleNameId = nullptr;
    OdDbStub* material = nullptr;
    OdUInt32 transparency = kOpaqueByAlpha;
};
