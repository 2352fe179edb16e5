#pragma once
// OdGiConveyorGeometry: the one interface through which primitives travel down a
// conveyor; every node receives through it and sends to a destination of the same
// kind. OdGiEmptyGeometry accepts everything and does nothing with it.
//
// Arguments belong to the caller and live only for the call: a receiver that needs
// them later copies them, and never writes through them (except the flag word of
// boundaryInfoProc). Single points, vectors, curves and the polyline come by
// reference; arrays and optional vectors or records by pointer, null meaning
// absent. Selection markers are signed, -1 for none. Arc types: 0 open, 1 closed
// through the centre, 2 closed by the chord.
//
// The interface holds no data and no reference count: it is a base of a node or of
// a vectorizer, whose owner manages its lifetime.

#include "runtime/OdCmEntityColor.h"
#include "runtime/OdaCommon.h"

class OdGeBoundBlock3d;
class OdGeEllipArc3d;
class OdGeExtents3d;
class OdGeMatrix3d;
class OdGeNurbCurve3d;
class OdGePoint2d;
class OdGePoint3d;
class OdGeVector3d;
class OdGiEdgeData;
class OdGiFaceData;
class OdGiPolyline;
class OdGiRasterImage;
class OdGiTextStyleData;
class OdGiVertexData;
class OdRxObject;

class OdGiConveyorGeometry {
public:
    virtual ~OdGiConveyorGeometry() = default;

    // The polyline with pXfm applied to its points first (null: none), segments
    // fromIndex up to one before toIndex (0: up to the last segment).
    virtual void plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm = nullptr,
                           OdUInt32 fromIndex = 0, OdUInt32 toIndex = 0) = 0;
    // A slot kept for layout only: it does nothing in every class.
    virtual void unusedProc(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) final {}
    virtual void polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                              const OdGeVector3d* pExtrusion, OdInt32 baseSubEntMarker) = 0;
    virtual void polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                             const OdGeVector3d* pExtrusion) = 0;
    // Two points of an infinite line.
    virtual void xlineProc(const OdGePoint3d& first, const OdGePoint3d& second) = 0;
    // The base point and a second point on the ray.
    virtual void rayProc(const OdGePoint3d& base, const OdGePoint3d& through) = 0;
    // rows x columns vertices, row by row.
    virtual void meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList,
                          const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                          const OdGiVertexData* pVertexData) = 0;
    // Each loop of the face list is a vertex count then that many vertex indexes;
    // a negative count is a hole of the face before it.
    virtual void shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                           const OdInt32* faceList, const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                           const OdGiVertexData* pVertexData) = 0;
    // The circle through three points.
    virtual void circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                            const OdGeVector3d* pExtrusion) = 0;
    virtual void circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                            const OdGeVector3d* pExtrusion) = 0;
    // The arc from start through point to end.
    virtual void circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                 OdInt32 arcType, const OdGeVector3d* pExtrusion) = 0;
    // The arc from center + startVector turning by sweepAngle (radians) about normal.
    virtual void circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                 const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                                 const OdGeVector3d* pExtrusion) = 0;
    // endPointOverrides, when given, are two points that stand for the arc's ends.
    virtual void ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides, OdInt32 arcType,
                              const OdGeVector3d* pExtrusion) = 0;
    virtual void nurbsProc(const OdGeNurbCurve3d& nurbsCurve) = 0;
    // The text's own x and y axes map to u and v at position; length -1 reads up
    // to the terminating zero.
    virtual void textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                          const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle,
                          const OdGeVector3d* pExtrusion) = 0;
    // textProc with the text's boxes known in advance (null: not known): two boxes
    // in the text's own coordinates, the one widened to the font's full line first,
    // then the measured one. By default the boxes are dropped and textProc called.
    virtual void textProcEx(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                            const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle,
                            const OdGeVector3d* pExtrusion, const OdGeExtents3d* pTextBoxes);
    virtual void shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                           OdInt32 shapeNumber, const OdGiTextStyleData* pTextStyle,
                           const OdGeVector3d* pExtrusion) = 0;
    // origin is the lower left corner, u steps one pixel column, v one pixel row
    // upwards; the boundary is in pixels, rows counted down from the top.
    virtual void rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                 const OdGiRasterImage* pImage, const OdGePoint2d* uvBoundary,
                                 OdUInt32 numBoundPoints, bool transparency, double brightness, double contrast,
                                 double fade) = 0;
    virtual void metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                              const OdRxObject* pMetafile, bool dcAligned, bool allowClipping) = 0;
    // By default the two-point forms with base and base + direction (a zero
    // direction gives two equal points).
    virtual void xlineProc(const OdGePoint3d& base, const OdGeVector3d& direction);
    virtual void rayProc(const OdGePoint3d& base, const OdGeVector3d& direction);
    // A box (minimum, maximum) that the geometry to come lies in; it follows the
    // transforms on its way when transformed is true. By default nothing.
    virtual void extentsProc(const OdGePoint3d* extents, bool transformed);
    // Answered by the end of the chain; 0 by default.
    virtual OdUInt32 processingKindQuery();
    // True when the receiver has dealt with the geometry the block encloses, so that
    // it need not be sent; false by default.
    virtual bool boundedBlockProc(OdUInt32 code, const OdGePoint3d& point, const OdGeBoundBlock3d* pBlock);
    // A shell whose vertices include Bezier control points (one point type each).
    // By default the control polygon is drawn as a shell with the face data only.
    virtual void bezierPolyDrawProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                    const OdInt32* faceList, const OdUInt8* pointTypes,
                                    const OdGiFaceData* pFaceData);
    // Collects in flags how the nodes on the way change geometry: 1 a transform, 2
    // one that does not keep shapes, 4 a degenerate or projective one. By default
    // nothing.
    virtual void boundaryInfoProc(const OdGeBoundBlock3d& block, OdUInt32& flags);
    virtual void polypointProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdCmEntityColor* pColors,
                               const OdGeVector3d* pNormals, const OdGeVector3d* pExtrusions,
                               const OdInt32* pSubEntMarkers) = 0;
    virtual void rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint,
                               const OdGeVector3d& dirToNextPoint) = 0;

protected:
    constexpr OdGiConveyorGeometry() = default;
    OdGiConveyorGeometry(const OdGiConveyorGeometry&) = default;
    OdGiConveyorGeometry& operator=(const OdGiConveyorGeometry&) = default;
};

// Every operation that the interface leaves open does nothing; the interface's
// defaults stay, so they end in these.
class OdGiEmptyGeometry : public OdGiConveyorGeometry {
public:
    constexpr OdGiEmptyGeometry() = default;
    using OdGiConveyorGeometry::rayProc;
    using OdGiConveyorGeometry::xlineProc;

    void plineProc(const OdGiPolyline&, const OdGeMatrix3d*, OdUInt32, OdUInt32) override {}
    void polylineProc(OdInt32, const OdGePoint3d*, const OdGeVector3d*, const OdGeVector3d*, OdInt32) override {}
    void polygonProc(OdInt32, const OdGePoint3d*, const OdGeVector3d*, const OdGeVector3d*) override {}
    void xlineProc(const OdGePoint3d&, const OdGePoint3d&) override {}
    void rayProc(const OdGePoint3d&, const OdGePoint3d&) override {}
    void meshProc(OdInt32, OdInt32, const OdGePoint3d*, const OdGiEdgeData*, const OdGiFaceData*,
                  const OdGiVertexData*) override
    {
    }
    void shellProc(OdInt32, const OdGePoint3d*, OdInt32, const OdInt32*, const OdGiEdgeData*, const OdGiFaceData*,
                   const OdGiVertexData*) override
    {
    }
    void circleProc(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&, const OdGeVector3d*) override {}
    void circleProc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d*) override {}
    void circularArcProc(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&, OdInt32,
                         const OdGeVector3d*) override
    {
    }
    void circularArcProc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d&, double, OdInt32,
                         const OdGeVector3d*) override
    {
    }
    void ellipArcProc(const OdGeEllipArc3d&, const OdGePoint3d*, OdInt32, const OdGeVector3d*) override {}
    void nurbsProc(const OdGeNurbCurve3d&) override {}
    void textProc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32, bool,
                  const OdGiTextStyleData*, const OdGeVector3d*) override
    {
    }
    void shapeProc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, OdInt32, const OdGiTextStyleData*,
                   const OdGeVector3d*) override
    {
    }
    void rasterImageProc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiRasterImage*,
                         const OdGePoint2d*, OdUInt32, bool, double, double, double) override
    {
    }
    void metafileProc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdRxObject*, bool,
                      bool) override
    {
    }
    void polypointProc(OdInt32, const OdGePoint3d*, const OdCmEntityColor*, const OdGeVector3d*,
                       const OdGeVector3d*, const OdInt32*) override
    {
    }
    void rowOfDotsProc(OdInt32, const OdGePoint3d&, const OdGeVector3d&) override {}
};

// The common empty geometry, every node output's destination until it is linked,
// and the one the spatial filter's outputs start on (the filter tells an
// unconnected output by it). Both are constant-initialised, so that static
// constructors elsewhere may use them, and live until the program ends.
extern OdGiEmptyGeometry* const g_pEmptyGeometry;
extern OdGiEmptyGeometry* const g_pSpatialFilterEmptyGeometry;

inline OdGiEmptyGeometry& odgiEmptyGeometry()
{
    return *g_pEmptyGeometry;
}
