#pragma once
// OdGiPassingSimplifier: a simplifier for a node that changes some primitives and hands the
// rest on untouched. Raster images, metafiles, extents, Bezier poly-draws, boundary information,
// point lists and rows of dots go whole to passTarget() (the node's destination) instead of being
// reduced.

#include "gi/simplifier/OdGiGeometrySimplifier.h"

class OdGiPassingSimplifier : public OdGiGeometrySimplifier {
public:
    void rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiRasterImage* pImage, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPoints,
                         bool transparency, double brightness, double contrast, double fade) override;
    void metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                      const OdRxObject* pMetafile, bool dcAligned, bool allowClipping) override;
    void extentsProc(const OdGePoint3d* extents, bool transformed) override;
    void bezierPolyDrawProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                            const OdInt32* faceList, const OdUInt8* pointTypes,
                            const OdGiFaceData* pFaceData) override;
    void boundaryInfoProc(const OdGeBoundBlock3d& block, OdUInt32& flags) override;
    void polypointProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdCmEntityColor* pColors,
                       const OdGeVector3d* pNormals, const OdGeVector3d* pExtrusions,
                       const OdInt32* pSubEntMarkers) override;
    void rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint,
                       const OdGeVector3d& dirToNextPoint) override;

protected:
    // Where the primitives passed on go.
    virtual OdGiConveyorGeometry& passTarget() const = 0;
};
