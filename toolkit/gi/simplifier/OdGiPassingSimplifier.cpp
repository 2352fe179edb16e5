/*
 * Hands the arguments of each override unchanged to the call of the same name on passTarget(). The
 * target is asked for anew at every primitive, so a destination changed between two calls counts
 * from the next one. Nothing is stored, copied or checked for null on the way.
 */
#include "gi/simplifier/OdGiPassingSimplifier.h"

void OdGiPassingSimplifier::rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u,
                                            const OdGeVector3d& v, const OdGiRasterImage* pImage,
                                            const OdGePoint2d* uvBoundary, OdUInt32 numBoundPoints,
                                            bool transparency, double brightness, double contrast, double fade)
{
    passTarget().rasterImageProc(origin, u, v, pImage, uvBoundary, numBoundPoints, transparency, brightness,
                                 contrast, fade);
}

void OdGiPassingSimplifier::metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                         const OdRxObject* pMetafile, bool dcAligned, bool allowClipping)
{
    passTarget().metafileProc(origin, u, v, pMetafile, dcAligned, allowClipping);
}

// No count travels with the pointer, so the caller and the target must agree on how many points
// lie behind it.
void OdGiPassingSimplifier::extentsProc(const OdGePoint3d* extents, bool transformed)
{
    passTarget().extentsProc(extents, transformed);
}

// faceListSize counts the entries of faceList, not the faces: a single face {2, 0, 1} comes with a
// size of 3.
void OdGiPassingSimplifier::bezierPolyDrawProc(OdInt32 numVertices, const OdGePoint3d* vertexList,
                                               OdInt32 faceListSize, const OdInt32* faceList,
                                               const OdUInt8* pointTypes, const OdGiFaceData* pFaceData)
{
    passTarget().bezierPolyDrawProc(numVertices, vertexList, faceListSize, faceList, pointTypes, pFaceData);
}

// flags is a reference, so whatever the target writes into it reaches the caller directly.
void OdGiPassingSimplifier::boundaryInfoProc(const OdGeBoundBlock3d& block, OdUInt32& flags)
{
    passTarget().boundaryInfoProc(block, flags);
}

void OdGiPassingSimplifier::polypointProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                          const OdCmEntityColor* pColors, const OdGeVector3d* pNormals,
                                          const OdGeVector3d* pExtrusions, const OdInt32* pSubEntMarkers)
{
    passTarget().polypointProc(numPoints, vertexList, pColors, pNormals, pExtrusions, pSubEntMarkers);
}

// The row stays a start point and a step; it is not expanded into numPoints points.
void OdGiPassingSimplifier::rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint,
                                          const OdGeVector3d& dirToNextPoint)
{
    passTarget().rowOfDotsProc(numPoints, startPoint, dirToNextPoint);
}
