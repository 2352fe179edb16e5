#pragma once
// OdGsModelViewRecord: what a graphics-cache model keeps per view (by the model's
// local id of the view): the view properties that cached geometry may depend on, and
// a change word. Cached geometry made for one view serves another when the two
// records agree in every property the geometry depended on (isCompatible, with the
// geometry's viewport-dependency bits as the mask).
//
// Each compared member is governed by one mask bit (below); the members without a bit
// are kept but never compared. The change word's top bit says the record is not valid
// for its view (its geometry must be regenerated); bits 0 to 30 are the properties
// that changed since the view was last drawn. Copies share the frozen-layer list.

#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdaCommon.h"

class OdDbStub;

struct OdGsModelViewRecord {
    typedef OdArray<OdDbStub*, OdMemoryAllocator<OdDbStub*>> LayerArray;

    // The mask bit of each compared member.
    enum Mask : OdUInt32 {
        kIds = 0x1,
        kRegenKind = 0x2,
        kRenderMode = 0x4,
        kMatrix = 0x8,
        kDeviation = 0x40,
        kEyeLocation = 0x800,
        kEyeTarget = 0x1000,
        kUpVector = 0x2000,
        kEyeDirection = 0x4000,
        kViewCorners = 0x8000,
        kClipDistances = 0x10000,
        kFrozenLayers = 0x20000,
        kValueE = 0x40000,
        kWordF = 0x1000000,
        kWordG = 0x2000000,
        kWordH = 0x4000000,
    };
    // The change word's top bit.
    static constexpr OdUInt32 kRegenerate = 0x80000000;

    // Whether geometry made for other serves the view of this record, for the
    // properties the mask names. Mask 0 without bCompareFrozenLayers: compatible at
    // once. The deviation is one-sided: only a value below other's (by more than the
    // tolerance) is incompatible. With bCompareFrozenLayers, a mask holding
    // kFrozenLayers is incompatible whatever the lists, and otherwise the two
    // frozen-layer lists must be equal.
    bool isCompatible(const OdGsModelViewRecord& other, OdUInt32 mask, bool bCompareFrozenLayers) const;

    // Whether the record is not valid for its view.
    bool isUnused() const { return (changes & kRegenerate) != 0; }
    // The properties changed since the view was last drawn (without the top bit).
    OdUInt32 changedProperties() const { return changes & ~kRegenerate; }

    OdUInt32 ids[2] = {0, 0};
    OdUInt32 regenKind = 0;
    OdUInt32 renderMode = 0;
    OdGeMatrix3d matrix;
    OdGePoint3d eyeLocation;
    OdGePoint3d eyeTarget;
    OdGeVector3d upVector;
    OdGeVector3d eyeDirection;
    OdGePoint2d viewCorners[2];
    double deviation = 0.0;
    OdUInt8 deviationExtra[8] = {};
    OdUInt8 reserved[16] = {};
    double valueB = 0.0;
    double frontClip = 0.0;
    double backClip = 0.0;
    LayerArray frozenLayers;
    double valueE = 0.0;
    OdUInt32 wordF = 0;
    OdUInt32 wordG = 0;
    OdUInt32 wordH = 0;
    OdUInt32 changes = 0;
};
