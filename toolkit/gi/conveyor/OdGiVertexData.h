#pragma once
// Per-vertex attributes handed with meshes and shells: the vertex normals, true
// colours and texture coordinates (one per vertex each, or null) and the
// orientation of the faces they belong to.

#include "runtime/OdCmEntityColor.h"
#include "runtime/OdaCommon.h"

class OdGePoint3d;
class OdGeVector3d;

class OdGiVertexData {
public:
    const OdGeVector3d* normals = nullptr;
    OdInt32 orientation = 0;
    const OdCmEntityColor* trueColors = nullptr;
    const OdGePoint3d* mappingCoords = nullptr;
};
