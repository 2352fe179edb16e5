#pragma once
// OdGiGeometryRecorder: a conveyor geometry that draws nothing. Every primitive
// that reaches it is written, as one op-coded record, at the current position of
// the paged stream that the recorder itself is; playUntil replays records from a
// stream into any conveyor geometry.
//
// The stream is a same-process format in the host's layout (little-endian). Every
// record starts with its op code (int32). Object references (text styles, images,
// metafiles, layers, linetypes, materials) are written as raw addresses at the
// pointer's width and are never owned or followed: a recording is valid only
// while the objects it names are alive. Characters are 16-bit code units. An
// optional vector that is absent is written as 24 zero bytes, and read back as
// absent when all three components lie within kOdGeDefaultTol of zero.
//
// Recording checks nothing about the primitives; only a page that cannot be had
// throws (9), leaving the records written before readable.
//
// playUntil trusts nothing it reads: a count that is negative, that does not fit
// in the bytes left before the stream's length, or whose product overflows throws
// 46 before anything is sized, as does a record cut short; an op code without a
// handler throws 5, and so does a NURBS record whose counts make no curve. Either
// way the records before the bad one have been delivered and nothing of the bad
// one reaches the destination. Arrays read for one destination call live only for
// that call.
//
// Typical use: seek to 0, draw into the recorder, read tell() as the end, seek to
// 0 and playUntil that end. Writing again after a seek overwrites from there; the
// length stays, and bytes beyond the new end are simply never replayed.

#include "gi/conveyor/OdGiConveyorGeometry.h"
#include "runtime/OdBlob.h"

class OdGiGeometryRecorder : public OdGiConveyorGeometry, public OdBlob {
public:
    // The op codes this recorder writes. 6 and 19 belong to the symbol stream of
    // compound linetypes; every other value has no handler here.
    enum OpCode : OdInt32 {
        kOpCircle = 1,
        kOpCircle3Points = 2,
        kOpCircularArc = 3,
        kOpCircularArc3Points = 4,
        kOpPolyline = 5,
        kOpPolygon = 7,
        kOpMesh = 8,
        kOpShell = 9,
        kOpText = 11,
        kOpShape = 12,
        kOpNurbs = 13,
        kOpEllipArc = 14,
        kOpRasterImage = 15,
        kOpMetafile = 16,
        kOpXline = 17,
        kOpRay = 18,
        kOpPolypoint = 36,
        kOpRowOfDots = 37,
    };

    OdGiGeometryRecorder() = default;
    ~OdGiGeometryRecorder() override = default;

    // Plays records from source's position while the low 32 bits of the position
    // are below end (unsigned); a record once begun is read whole.
    static void playUntil(OdBlob& source, OdGiConveyorGeometry& destination, OdUInt32 end);

    // Edges and faces of a shell's data blocks: the face list walked from entry 0,
    // each header h followed by |h| indexes; E sums |h|, F counts headers above 0.
    // The walk stops at the first header at or beyond faceListSize.
    static void shellDataCounts(OdInt32 faceListSize, const OdInt32* faceList, OdInt64& numEdges,
                                OdInt64& numFaces);
    // Edges r(c-1) + c(r-1) and faces (r-1)(c-1) of a mesh; a mesh without rows or
    // columns has none.
    static void meshDataCounts(OdInt64 rows, OdInt64 columns, OdInt64& numEdges, OdInt64& numFaces);

    // The recording of each primitive, one record each.
    void recordCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                      const OdGeVector3d* pExtrusion);
    void recordCircle3Points(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                             const OdGeVector3d* pExtrusion);
    void recordCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                           const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                           const OdGeVector3d* pExtrusion);
    void recordCircularArc3Points(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                  OdInt32 arcType, const OdGeVector3d* pExtrusion);
    void recordPolyline(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                        const OdGeVector3d* pExtrusion, OdInt32 baseSubEntMarker);
    void recordPolygon(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                       const OdGeVector3d* pExtrusion);
    void recordMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList, const OdGiEdgeData* pEdgeData,
                    const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData);
    void recordShell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                     const OdInt32* faceList, const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                     const OdGiVertexData* pVertexData);
    void recordText(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, const OdChar* msg,
                    OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion);
    void recordShape(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, OdInt32 shapeNumber,
                     const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion);
    void recordNurbs(const OdGeNurbCurve3d& nurbsCurve);
    void recordEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides, OdInt32 arcType,
                        const OdGeVector3d* pExtrusion);
    void recordRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                           const OdGiRasterImage* pImage, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPoints,
                           bool transparency, double brightness, double contrast, double fade);
    void recordMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                        const OdRxObject* pMetafile, bool dcAligned, bool allowClipping);
    void recordXline(const OdGePoint3d& first, const OdGePoint3d& second);
    void recordRay(const OdGePoint3d& base, const OdGePoint3d& through);
    void recordPolypoint(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdCmEntityColor* pColors,
                         const OdGeVector3d* pNormals, const OdGeVector3d* pExtrusions, const OdInt32* pSubEntMarkers);
    void recordRowOfDots(OdInt32 numPoints, const OdGePoint3d& startPoint, const OdGeVector3d& dirToNextPoint);

    // The conveyor operations. Lightweight polylines are not recorded; textProcEx,
    // the point-and-direction xline and ray and bezierPolyDrawProc keep the
    // interface's defaults and arrive as text, xline, ray and shell records.
    using OdGiConveyorGeometry::rayProc;
    using OdGiConveyorGeometry::xlineProc;
    void plineProc(const OdGiPolyline&, const OdGeMatrix3d*, OdUInt32, OdUInt32) override {}
    void polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                      const OdGeVector3d* pExtrusion, OdInt32 baseSubEntMarker) override;
    void polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                     const OdGeVector3d* pExtrusion) override;
    void xlineProc(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void rayProc(const OdGePoint3d& base, const OdGePoint3d& through) override;
    void meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList, const OdGiEdgeData* pEdgeData,
                  const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData) override;
    void shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                   const OdInt32* faceList, const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                   const OdGiVertexData* pVertexData) override;
    void circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                    const OdGeVector3d* pExtrusion) override;
    void circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                    const OdGeVector3d* pExtrusion) override;
    void circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                         OdInt32 arcType, const OdGeVector3d* pExtrusion) override;
    void circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                         const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                         const OdGeVector3d* pExtrusion) override;
    void ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides, OdInt32 arcType,
                      const OdGeVector3d* pExtrusion) override;
    void nurbsProc(const OdGeNurbCurve3d& nurbsCurve) override;
    void textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, const OdChar* msg,
                  OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle,
                  const OdGeVector3d* pExtrusion) override;
    void shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, OdInt32 shapeNumber,
                   const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion) override;
    void rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiRasterImage* pImage, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPoints,
                         bool transparency, double brightness, double contrast, double fade) override;
    void metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                      const OdRxObject* pMetafile, bool dcAligned, bool allowClipping) override;
    void polypointProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdCmEntityColor* pColors,
                       const OdGeVector3d* pNormals, const OdGeVector3d* pExtrusions,
                       const OdInt32* pSubEntMarkers) override;
    void rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint,
                       const OdGeVector3d& dirToNextPoint) override;

private:
    // The record handlers of playUntil, one per op code.
    static void playCircle(OdBlob& source, OdGiConveyorGeometry& destination);
    static void playCircle3Points(OdBlob& source, OdGiConveyorGeometry& destination);
    static void playCircularArc(OdBlob& source, OdGiConveyorGeometry& destination);
    static void playCircularArc3Points(OdBlob& source, OdGiConveyorGeometry& destination);
    static void playPolyline(OdBlob& source, OdGiConveyorGeometry& destination);
    static void playPolygon(OdBlob& source, OdGiConveyorGeometry& destination);
    static void playMesh(OdBlob& source, OdGiConveyorGeometry& destination);
    static void playShell(OdBlob& source, OdGiConveyorGeometry& destination);
    static void playText(OdBlob& source, OdGiConveyorGeometry& destination);
    static void playShape(OdBlob& source, OdGiConveyorGeometry& destination);
    static void playNurbs(OdBlob& source, OdGiConveyorGeometry& destination);
    static void playEllipArc(OdBlob& source, OdGiConveyorGeometry& destination);
    static void playRasterImage(OdBlob& source, OdGiConveyorGeometry& destination);
    static void playMetafile(OdBlob& source, OdGiConveyorGeometry& destination);
    static void playXline(OdBlob& source, OdGiConveyorGeometry& destination);
    static void playRay(OdBlob& source, OdGiConveyorGeometry& destination);
    static void playPolypoint(OdBlob& source, OdGiConveyorGeometry& destination);
    static void playRowOfDots(OdBlob& source, OdGiConveyorGeometry& destination);
};
