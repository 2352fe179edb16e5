#pragma once
// Per-vertex attributes handed with meshes and shells: the vertex normals (one
// per vertex, or null) and the orientation of the faces they belong to.

#include "runtime/OdaCommon.h"

class OdGeVector3d;

class OdGiVertexData {
public:
    const OdGeVector3d* normals = nullptr;
    OdInt32 orientation = 0;
};
