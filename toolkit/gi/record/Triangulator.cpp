/*
 * Turns one polygon into a face list, reserves room for its triangles and runs the base class's
 * face triangulation, which hands each triangle back through triangleOut.
 */
#include "gi/record/Triangulator.h"

#include "runtime/OdError.h"

#include <algorithm>
#include <limits>

void Triangulator::triangulatePolygon(const OdGePoint3d* points, OdInt32 numIndices, const OdInt32* indices)
{
    if (numIndices < 3)
        return;
    const OdInt64 n = numIndices;
    // Every size is worked out in 64 bits first: one that cannot be had is out of
    // memory, not a wrapped count.
    constexpr OdInt64 kMaxLength = std::numeric_limits<OdInt32>::max();
    // The triangle indices reach the limit first: 715827884 points need 2147483646 of them, which
    // still fits, and one point more does not.
    if (n + 1 > kMaxLength || 3 * (n - 2) > kMaxLength)
        throw OdError(eOutOfMemory);
    OdArray<OdInt32, OdMemoryAllocator<OdInt32>> faceList(OdUInt32(n + 1), 1);
    faceList.push_back(numIndices);
    faceList.insert(faceList.end(), indices, indices + numIndices);
    if (triangleIndices.physicalLength() < OdUInt32(3 * (n - 2)))
        triangleIndices.setPhysicalLength(OdUInt32(3 * (n - 2)));
    if (triangleNormals.physicalLength() < OdUInt32(n - 2))
        triangleNormals.setPhysicalLength(OdUInt32(n - 2));
    // The vertex count is the largest index plus one, so indices 5, 1, 3 give 6. The length check
    // above guarantees at least one index here.
    const OdInt32 numVertices = *std::max_element(indices, indices + numIndices) + 1;
    setVertexData(numVertices, points, nullptr);
    triangulateFace(numIndices + 1, faceList.getPtr(), nullptr);
}

void Triangulator::triangleOut(const OdInt32* vertices, const OdGeVector3d* pNormal)
{
    triangleIndices.insert(triangleIndices.end(), vertices, vertices + 3);
    triangleNormals.push_back(pNormal ? *pNormal : OdGeVector3d(0.0, 0.0, 0.0));
}
