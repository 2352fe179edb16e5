#pragma once
// Per-edge attributes handed with meshes and shells: each member is an array
// with one entry per edge (edges numbered as the mesh or shell numbers them), or
// null when the attribute is absent. The arrays belong to the caller.

#include "runtime/OdCmEntityColor.h"
#include "runtime/OdaCommon.h"

class OdDbStub;

class OdGiEdgeData {
public:
    const OdUInt16* colors = nullptr;
    const OdCmEntityColor* trueColors = nullptr;
    OdDbStub* const* layerIds = nullptr;
    OdDbStub* const* lineTypeIds = nullptr;
    const OdInt32* selectionMarkers = nullptr;
    // 0 invisible, 1 visible, 2 silhouette.
    const OdUInt8* visibility = nullptr;
};
