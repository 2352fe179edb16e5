#pragma once
// Per-face attributes handed with meshes and shells: each member is an array
// with one entry per face (holes not counted), or null when the attribute is
// absent. The arrays belong to the caller.

#include "runtime/OdCmEntityColor.h"
#include "runtime/OdaCommon.h"

class OdDbStub;
class OdGeVector3d;
class OdGiMapper;

class OdGiFaceData {
public:
    const OdUInt16* colors = nullptr;
    const OdCmEntityColor* trueColors = nullptr;
    OdDbStub* const* layerIds = nullptr;
    const OdInt32* selectionMarkers = nullptr;
    // 0 invisible.
    const OdUInt8* visibility = nullptr;
    const OdGeVector3d* normals = nullptr;
    OdDbStub* const* materialIds = nullptr;
    const OdGiMapper* mappers = nullptr;
    // Transparencies as the sub-entity traits take them.
    const OdUInt32* transparencies = nullptr;
};
