/*
 * Supplies the default bodies of the conveyor's optional operations. Some of them turn into a
 * plainer call on the same object, which is dispatched virtually, so a receiver that overrides
 * only the plain operation still gets the geometry. The others take no action and, where an answer
 * is due, give 0 or false.
 */
#include "gi/conveyor/OdGiConveyorGeometry.h"

#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"

void OdGiConveyorGeometry::textProcEx(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                      const OdChar* msg, OdInt32 length, bool raw,
                                      const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion,
                                      const OdGeExtents3d*)
{
    textProc(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
}

void OdGiConveyorGeometry::xlineProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    // The sum is a point, so this picks the two-point overload and does not call itself again.
    xlineProc(base, base + direction);
}

void OdGiConveyorGeometry::rayProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    rayProc(base, base + direction);
}

void OdGiConveyorGeometry::extentsProc(const OdGePoint3d*, bool) {}

OdUInt32 OdGiConveyorGeometry::processingKindQuery()
{
    return 0;
}

bool OdGiConveyorGeometry::boundedBlockProc(OdUInt32, const OdGePoint3d&, const OdGeBoundBlock3d*)
{
    return false;
}

void OdGiConveyorGeometry::bezierPolyDrawProc(OdInt32 numVertices, const OdGePoint3d* vertexList,
                                              OdInt32 faceListSize, const OdInt32* faceList, const OdUInt8*,
                                              const OdGiFaceData* pFaceData)
{
    shellProc(numVertices, vertexList, faceListSize, faceList, nullptr, pFaceData, nullptr);
}

void OdGiConveyorGeometry::boundaryInfoProc(const OdGeBoundBlock3d&, OdUInt32&) {}
