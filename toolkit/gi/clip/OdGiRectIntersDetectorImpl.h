#pragma once
// OdGiRectIntersDetectorImpl: the rectangle intersection detector over the
// geometry simplifier, which reduces curves, text, meshes and shells to the
// outputs tested here. Segments are first decided by the regions of their ends
// (a 27 x 27 table built once per node); areas that no segment decides are tested
// by the section of the prism in their plane. Undecided segments and edge-on
// faces go through the internal chain: connector, prism intersector, destination.
//
// Regions: per axis 0 below, 1 within, 2 above (z only against the limits that
// are set; no tolerance); the region is 9x + 3y + z, 13 the inside.

#include "gi/clip/OdGiOrthoPrismIntersector.h"
#include "gi/clip/OdGiRectIntersDetector.h"
#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/conveyor/OdGiConveyorNodeImpl.h"
#include "gi/simplifier/OdGiGeometrySimplifier.h"

class OdGePlane;

class OdGiRectIntersDetectorImpl
    : public OdGiConveyorNodeImpl<OdGiRectIntersDetectorImpl, OdGiRectIntersDetector>,
      public OdGiGeometrySimplifier {
public:
    enum Outcome : OdUInt8 { kMisses, kMeets, kUndecided };
    // What the overlap of a polygon A with the section B found.
    enum Overlap { kNone, kCrossing, kContained };

    OdGiRectIntersDetectorImpl();
    ~OdGiRectIntersDetectorImpl() override;

    void setRectangle(const OdArray<OdGePoint2d>& points, bool clipLower, double lowerZ, bool clipUpper,
                      double upperZ) override;
    void setRectangle(const OdGePoint2d* corners, bool clipLower, double lowerZ, bool clipUpper,
                      double upperZ) override;
    void getRectangle(OdArray<OdGePoint2d>& points, bool& clipLower, double& lowerZ, bool& clipUpper,
                      double& upperZ) const override;
    void setDeviation(const OdGiDeviation* pDeviation) override { OdGiGeometrySimplifier::setDeviation(pDeviation); }
    void setDeviation(const OdArray<double>& deviations) override
    {
        OdGiGeometrySimplifier::setDeviation(deviations);
    }
    void setDrawContext(OdGiConveyorContext* pDrawContext) override;
    void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) override
    {
        OdGiConveyorNodeImpl::assignDestGeometry(pDestGeometry);
    }
    void setDestGeometry(OdGiConveyorGeometry& destGeometry) override;

    bool isActive() const;
    int region(const OdGePoint3d& point) const;
    Outcome outcome(int regionA, int regionB) const { return Outcome(m_regionTable[regionA * 27 + regionB]); }

    using OdGiGeometrySimplifier::rayProc;
    using OdGiGeometrySimplifier::xlineProc;
    void polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                      const OdGeVector3d* pExtrusion, OdInt32 baseSubEntMarker) override;
    void polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                     const OdGeVector3d* pExtrusion) override;
    void xlineProc(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void rayProc(const OdGePoint3d& base, const OdGePoint3d& through) override;
    void xlineProc(const OdGePoint3d& base, const OdGeVector3d& direction) override;
    void rayProc(const OdGePoint3d& base, const OdGeVector3d& direction) override;
    void extentsProc(const OdGePoint3d* extents, bool transformed) override;
    void boundaryInfoProc(const OdGeBoundBlock3d& block, OdUInt32& flags) override;
    void rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiRasterImage* pImage, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPoints,
                         bool transparency, double brightness, double contrast, double fade) override;
    void metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                      const OdRxObject* pMetafile, bool dcAligned, bool allowClipping) override;
    void polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList) override;
    void triangleOut(const OdInt32* vertices, const OdGeVector3d* pNormal) override;
    void triangulateFace(OdInt32 entrySize, const OdInt32* faceEntry, const OdGeVector3d* pNormal) override;

    // The tests; true when a meeting was reported (or the drawable is done).
    bool outlineTest(const OdGePoint3d* points, OdInt32 count, bool closed);
    bool polygonTest(const OdGePoint3d* points, OdInt32 count);
    void faceTest(OdInt32 entrySize, const OdInt32* faceEntry, const OdGeVector3d* pNormal);
    static Overlap overlapTest(const OdGePoint2d* a, int countA, const OdGePoint2d* b, int countB);

private:
    OdGiConveyorGeometry& sourcesTarget() override;
    void buildRegionTable();
    void store(const OdGePoint2d& first, const OdGePoint2d& second, bool clipLower, double lowerZ, bool clipUpper,
               double upperZ);
    void relinkInternal();
    void report();
    bool drawableDone() const;
    bool edgeOnTest(const OdGePoint3d* points, OdInt32 count);
    // The prism's section in the plane, in the plane's 2D coordinates.
    void sectionInPlane(const OdGePlane& plane, OdArray<OdGePoint2d>& section) const;

    OdGePoint2d m_minCorner;
    OdGePoint2d m_maxCorner;
    double m_lowerZ = 0.0;
    double m_upperZ = 0.0;
    bool m_clipLower = false;
    bool m_clipUpper = false;
    OdGiOrthoPrismIntersectorPtr m_pIntersector;
    OdGiConveyorConnector m_connector;
    OdUInt8 m_regionTable[27 * 27];
};
