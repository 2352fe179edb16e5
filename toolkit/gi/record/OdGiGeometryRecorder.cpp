/*
 * Serialises drawing primitives into the blob that the recorder itself is. A conveyor callback
 * passes its arguments to the matching record method, which writes an operation code and then the
 * arguments in a fixed order. The writes go through a small staging buffer, so a short record
 * reaches the blob in one piece. Values are stored as raw memory with no field names or record
 * length, so a reader must follow exactly the same order and work out the same counts. Text
 * styles, images and metafiles are stored as addresses only.
 */
#include "gi/record/OdGiGeometryRecorder.h"

#include "ge/OdGeEllipArc3d.h"
#include "ge/OdGeInterval.h"
#include "ge/OdGeNurbCurve3d.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGeTol.h"
#include "gi/conveyor/OdGiEdgeData.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/conveyor/OdGiVertexData.h"
#include "gi/material/OdGiMapper.h"

#include <algorithm>
#include <cstring>

namespace {

// Collects a record's small items and hands them to the stream in as few writes
// as possible; large arrays go straight through. A record is complete in the
// stream only after flush.
class GiRecordStage {
public:
    explicit GiRecordStage(OdBlob& blob) : m_blob(blob) {}

    // Appends bytes in order. With 250 bytes waiting, a 24-byte point does not fit, so the 250 are
    // written out and the point starts the buffer afresh. A block of exactly 256 bytes still fits
    // an empty buffer.
    void add(const void* pData, std::size_t numBytes)
    {
        if (m_used + numBytes > sizeof(m_buffer)) {
            // What is waiting must go out first, even when the new block bypasses the buffer;
            // otherwise a large array would land ahead of the fields that precede it.
            flush();
            if (numBytes > sizeof(m_buffer)) {
                putLarge(static_cast<const OdUInt8*>(pData), numBytes);
                return;
            }
        }
        std::memcpy(m_buffer + m_used, pData, numBytes);
        m_used += numBytes;
    }
    // Writes the memory image of the value, so the type passed in decides the width in the stream.
    // Callers cast to OdInt32 or OdInt64 where that width matters, and T has to be plain data.
    template <class T>
    void value(const T& v)
    {
        add(&v, sizeof(T));
    }
    // Only the low 16 bits are written, so the value must fit in them.
    void int16(OdInt32 v) { value(OdInt16(v)); }
    void byte(bool v) { value(OdUInt8(v ? 1 : 0)); }
    // Writes the address itself, not the object. No reference is taken here, so the object must
    // still be alive when the stream is read.
    void reference(const void* p) { value(p); }
    // Nothing for a count of 0 or below.
    void array(const void* pData, OdInt64 count, std::size_t elementSize)
    {
        if (count > 0)
            add(pData, std::size_t(count) * elementSize);
    }
    void optionalVector(const OdGeVector3d* pVector)
    {
        // A missing vector is written as zeros, which keeps the record length fixed. A reader
        // cannot tell it from a zero vector that was really passed.
        static const OdGeVector3d kAbsent(0.0, 0.0, 0.0);
        value(pVector ? *pVector : kAbsent);
    }
    // A presence byte, then the array when present.
    void presentArray(const void* pData, OdInt64 count, std::size_t elementSize)
    {
        // The byte reflects the pointer, not the count: a valid pointer with a count of 0 gives a
        // 1 followed by no data.
        byte(pData != nullptr);
        if (pData)
            array(pData, count, elementSize);
    }
    void flush()
    {
        // Nothing is written when the buffer is empty, for instance after a large array ended the
        // record.
        if (m_used) {
            m_blob.putBytes(m_buffer, OdUInt32(m_used));
            m_used = 0;
        }
    }

private:
    void putLarge(const OdUInt8* pData, std::size_t numBytes)
    {
        // putBytes is given a 32-bit length, so larger blocks are cut into pieces of 1 GiB; 2.5
        // GiB goes out as 1, 1 and 0.5.
        constexpr std::size_t kPiece = std::size_t(1) << 30;
        while (numBytes) {
            const std::size_t n = std::min(numBytes, kPiece);
            m_blob.putBytes(pData, OdUInt32(n));
            pData += n;
            numBytes -= n;
        }
    }

    OdBlob& m_blob;
    std::size_t m_used = 0;
    // Room for a whole fixed-size record: a circle takes 4 + 24 + 8 + 24 + 24 = 84 bytes and so
    // reaches the blob in one write.
    OdUInt8 m_buffer[256] = {};
};

// One byte tells whether there is edge data; if so, six optional arrays follow, all with n items.
// For 3 edges with only 16-bit colours that is 1 + 1 + 6 + 5 = 13 bytes, the last five being the
// absence bytes of the other arrays.
void stageEdgeData(GiRecordStage& out, const OdGiEdgeData* pData, OdInt64 n)
{
    out.byte(pData != nullptr);
    if (!pData)
        return;
    out.presentArray(pData->colors, n, sizeof(OdUInt16));
    out.presentArray(pData->trueColors, n, sizeof(OdCmEntityColor));
    // The ids are copied as pointer-sized values, so their width in the stream is that of the
    // running process.
    out.presentArray(pData->layerIds, n, sizeof(void*));
    out.presentArray(pData->lineTypeIds, n, sizeof(void*));
    out.presentArray(pData->selectionMarkers, n, sizeof(OdInt32));
    out.presentArray(pData->visibility, n, sizeof(OdUInt8));
}

// The normals go before the visibilities, although the structure holds them the
// other way round.
void stageFaceData(GiRecordStage& out, const OdGiFaceData* pData, OdInt64 n)
{
    out.byte(pData != nullptr);
    if (!pData)
        return;
    // Nine presence bytes are written in this order even if no array is set, so empty face data
    // takes 10 bytes while a null pointer takes one. Any change of order must be matched by the
    // reader.
    out.presentArray(pData->colors, n, sizeof(OdUInt16));
    out.presentArray(pData->trueColors, n, sizeof(OdCmEntityColor));
    out.presentArray(pData->layerIds, n, sizeof(void*));
    out.presentArray(pData->selectionMarkers, n, sizeof(OdInt32));
    out.presentArray(pData->normals, n, sizeof(OdGeVector3d));
    out.presentArray(pData->visibility, n, sizeof(OdUInt8));
    out.presentArray(pData->materialIds, n, sizeof(void*));
    // Mappers are stored whole, 144 bytes per face, not as addresses.
    out.presentArray(pData->mappers, n, sizeof(OdGiMapper));
    out.presentArray(pData->transparencies, n, sizeof(OdUInt32));
}

void stageVertexData(GiRecordStage& out, const OdGiVertexData* pData, OdInt64 n)
{
    out.byte(pData != nullptr);
    if (!pData)
        return;
    // The orientation has no presence byte; it is written whenever there is vertex data, ahead of
    // the optional arrays.
    out.int16(pData->orientation);
    out.presentArray(pData->normals, n, sizeof(OdGeVector3d));
    out.presentArray(pData->trueColors, n, sizeof(OdCmEntityColor));
    out.presentArray(pData->mappingCoords, n, sizeof(OdGePoint3d));
}

}  // namespace

// These types are copied byte for byte, so their sizes are part of the stream layout. A change in
// one of them stops the build here instead of silently shifting the fields that follow.
static_assert(sizeof(OdGePoint3d) == 24 && sizeof(OdGeVector3d) == 24 && sizeof(OdGePoint2d) == 16);
static_assert(sizeof(OdCmEntityColor) == 4 && sizeof(OdGiMapper) == 144);

// Counts the edges and faces that the attribute arrays of a shell must cover. Each loop in the
// list is a header with its corner count, followed by that many indices. A negative header marks a
// hole, whose edges count but which is no face of its own: {4, 0, 1, 2, 3, -3, 4, 5, 6} gives 7
// edges and 1 face.
void OdGiGeometryRecorder::shellDataCounts(OdInt32 faceListSize, const OdInt32* faceList, OdInt64& numEdges,
                                           OdInt64& numFaces)
{
    numEdges = 0;
    numFaces = 0;
    for (OdInt64 i = 0; i < faceListSize;) {
        // Widened before the sign is changed, so that even the lowest 32-bit value can be negated.
        const OdInt64 h = faceList[i];
        const OdInt64 n = h < 0 ? -h : h;
        numEdges += n;
        if (h > 0)
            ++numFaces;
        // Steps over the header as well as the indices, so a header of 0 still moves on by one
        // entry and the loop ends.
        i += n + 1;
    }
}

// Counts the grid lines between neighbouring vertices and the cells between them. A mesh of 2 x 3
// vertices has 2 * 2 + 3 * 1 = 7 edges and 1 * 2 = 2 faces.
void OdGiGeometryRecorder::meshDataCounts(OdInt64 rows, OdInt64 columns, OdInt64& numEdges, OdInt64& numFaces)
{
    // The formulas do not hold for an empty mesh: 0 x 0 would give (-1) * (-1) = 1 face, and 0 x 3
    // would give -3 edges.
    if (rows <= 0 || columns <= 0) {
        numEdges = numFaces = 0;
        return;
    }
    numEdges = rows * (columns - 1) + columns * (rows - 1);
    numFaces = (rows - 1) * (columns - 1);
}

// The extrusion always takes up 24 bytes, given or not, so this record has the same length each
// time.
void OdGiGeometryRecorder::recordCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                        const OdGeVector3d* pExtrusion)
{
    GiRecordStage out(*this);
    out.value(OdInt32(kOpCircle));
    out.value(center);
    out.value(radius);
    out.value(normal);
    out.optionalVector(pExtrusion);
    out.flush();
}

// Has its own operation code, as the defining points are stored as given and not turned into a
// centre and radius.
void OdGiGeometryRecorder::recordCircle3Points(const OdGePoint3d& first, const OdGePoint3d& second,
                                               const OdGePoint3d& third, const OdGeVector3d* pExtrusion)
{
    GiRecordStage out(*this);
    out.value(OdInt32(kOpCircle3Points));
    out.value(first);
    out.value(second);
    out.value(third);
    out.optionalVector(pExtrusion);
    out.flush();
}

void OdGiGeometryRecorder::recordCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                             const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                                             const OdGeVector3d* pExtrusion)
{
    GiRecordStage out(*this);
    out.value(OdInt32(kOpCircularArc));
    out.value(center);
    out.value(radius);
    out.value(normal);
    out.value(startVector);
    out.value(sweepAngle);
    // The arc type takes 2 bytes, so the extrusion after it does not start on a multiple of 4; a
    // reader has to copy the fields out one at a time.
    out.int16(arcType);
    out.optionalVector(pExtrusion);
    out.flush();
}

void OdGiGeometryRecorder::recordCircularArc3Points(const OdGePoint3d& start, const OdGePoint3d& point,
                                                    const OdGePoint3d& end, OdInt32 arcType,
                                                    const OdGeVector3d* pExtrusion)
{
    GiRecordStage out(*this);
    out.value(OdInt32(kOpCircularArc3Points));
    out.value(start);
    out.value(point);
    out.value(end);
    out.int16(arcType);
    out.optionalVector(pExtrusion);
    out.flush();
}

// Writes the points and then a flag word that says which optional fields follow: 1 for the normal,
// 2 for the extrusion, 4 for the marker. A normal together with marker 9 gives flags 5, then 24
// bytes and 8 bytes.
void OdGiGeometryRecorder::recordPolyline(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                          const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion,
                                          OdInt32 baseSubEntMarker)
{
    GiRecordStage out(*this);
    out.value(OdInt32(kOpPolyline));
    out.value(numPoints);
    out.array(vertexList, numPoints, sizeof(OdGePoint3d));
    // A marker of -1 means none, so it sets no flag and is not written.
    const OdInt32 flags = (pNormal ? 1 : 0) | (pExtrusion ? 2 : 0) | (baseSubEntMarker != -1 ? 4 : 0);
    out.value(flags);
    if (pNormal)
        out.value(*pNormal);
    if (pExtrusion)
        out.value(*pExtrusion);
    if (baseSubEntMarker != -1)
        out.value(OdInt64(baseSubEntMarker));
    out.flush();
}

// Unlike the polyline there is no flag word: the normal and the extrusion are always in place, as
// zeros when absent.
void OdGiGeometryRecorder::recordPolygon(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                         const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion)
{
    GiRecordStage out(*this);
    out.value(OdInt32(kOpPolygon));
    out.value(numPoints);
    out.array(vertexList, numPoints, sizeof(OdGePoint3d));
    out.optionalVector(pNormal);
    out.optionalVector(pExtrusion);
    out.flush();
}

void OdGiGeometryRecorder::recordMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList,
                                      const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                                      const OdGiVertexData* pVertexData)
{
    OdInt64 numEdges = 0;
    OdInt64 numFaces = 0;
    // The edge and face counts are not stored. A reader has to derive them from the rows and
    // columns by the same formulas in order to find the end of each attribute array.
    meshDataCounts(rows, columns, numEdges, numFaces);
    // Multiplied in 64 bits, since 50000 x 50000 vertices exceed the 32-bit range. The test on
    // both factors also stops two negative ones from making a positive count.
    const OdInt64 numVertices = rows > 0 && columns > 0 ? OdInt64(rows) * columns : 0;
    GiRecordStage out(*this);
    out.value(OdInt32(kOpMesh));
    out.value(rows);
    out.value(columns);
    out.array(vertexList, numVertices, sizeof(OdGePoint3d));
    stageEdgeData(out, pEdgeData, numEdges);
    stageFaceData(out, pFaceData, numFaces);
    stageVertexData(out, pVertexData, numVertices);
    out.flush();
}

void OdGiGeometryRecorder::recordShell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                       const OdInt32* faceList, const OdGiEdgeData* pEdgeData,
                                       const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData)
{
    OdInt64 numEdges = 0;
    OdInt64 numFaces = 0;
    // Only the face list tells how many items the edge and face arrays hold, so it is walked once
    // before anything is written.
    shellDataCounts(faceListSize, faceList, numEdges, numFaces);
    GiRecordStage out(*this);
    out.value(OdInt32(kOpShell));
    out.value(numVertices);
    out.array(vertexList, numVertices, sizeof(OdGePoint3d));
    out.value(faceListSize);
    // The list has to precede the attribute data, because a reader needs it to count the edges and
    // faces for the arrays that follow.
    out.array(faceList, faceListSize, sizeof(OdInt32));
    stageEdgeData(out, pEdgeData, numEdges);
    stageFaceData(out, pFaceData, numFaces);
    stageVertexData(out, pVertexData, numVertices);
    out.flush();
}

void OdGiGeometryRecorder::recordText(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                      const OdChar* msg, OdInt32 length, bool raw,
                                      const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion)
{
    // A terminated text is written with its character count negated.
    OdInt32 m = length;
    // A length of -1 means the text ends at its terminator. For "abc" the loop counts 3 and the
    // record gets -3 and three characters, without the terminator. A null or empty text gives 0.
    if (length == -1) {
        OdInt32 k = 0;
        while (msg && msg[k])
            ++k;
        m = -k;
    }
    GiRecordStage out(*this);
    out.value(OdInt32(kOpText));
    out.value(position);
    out.value(u);
    out.value(v);
    out.value(m);
    // The sign only marks how the text was given; the number of characters written is the absolute
    // value, formed in 64 bits.
    out.array(msg, m < 0 ? -OdInt64(m) : OdInt64(m), sizeof(OdChar));
    out.byte(raw);
    out.reference(pTextStyle);
    out.optionalVector(pExtrusion);
    out.flush();
}

// Laid out like a text record, but with a shape number where the characters would be.
void OdGiGeometryRecorder::recordShape(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                       OdInt32 shapeNumber, const OdGiTextStyleData* pTextStyle,
                                       const OdGeVector3d* pExtrusion)
{
    GiRecordStage out(*this);
    out.value(OdInt32(kOpShape));
    out.value(position);
    out.value(u);
    out.value(v);
    out.value(shapeNumber);
    out.reference(pTextStyle);
    out.optionalVector(pExtrusion);
    out.flush();
}

// Only the definition is kept: playback rebuilds the curve as non-periodic.
void OdGiGeometryRecorder::recordNurbs(const OdGeNurbCurve3d& nurbsCurve)
{
    int degree = 0;
    bool rational = false;
    bool periodic = false;
    OdGeKnotArray knots(kOdGeKnotTol);
    OdArray<OdGePoint3d> controlPoints;
    OdArray<double> weights;
    // The degree, knots, control points and weights are written below; the rational and periodic
    // flags are fetched only because the call returns them.
    nurbsCurve.getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
    GiRecordStage out(*this);
    out.value(OdInt32(kOpNurbs));
    out.value(OdInt32(degree));
    // Each of the three arrays is preceded by its own count, because their lengths differ; the
    // number of weights may be 0, and then only the count is written.
    out.value(OdInt32(knots.length()));
    out.array(knots.getPtr(), knots.length(), sizeof(double));
    out.value(OdInt32(controlPoints.size()));
    out.array(controlPoints.getPtr(), controlPoints.size(), sizeof(OdGePoint3d));
    out.value(OdInt32(weights.size()));
    out.array(weights.getPtr(), weights.size(), sizeof(double));
    out.flush();
}

void OdGiGeometryRecorder::recordEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides,
                                          OdInt32 arcType, const OdGeVector3d* pExtrusion)
{
    OdGeInterval angles;
    arc.getInterval(angles);
    GiRecordStage out(*this);
    out.value(OdInt32(kOpEllipArc));
    out.value(arc.center());
    // Axis and radius are merged into one vector whose length is the radius: axis (1, 0, 0) with
    // radius 2 is stored as (2, 0, 0).
    out.value(arc.majorAxis() * arc.majorRadius());
    out.value(arc.minorAxis() * arc.minorRadius());
    out.value(angles.lowerBound());
    out.value(angles.upperBound());
    out.int16(arcType);
    // The flags are 16 bits wide here, not 32 as in the polyline: 1 for the extrusion, 2 for the
    // end points. With both set the value is 3, and the extrusion comes first.
    out.int16((pExtrusion ? 1 : 0) | (endPointOverrides ? 2 : 0));
    if (pExtrusion)
        out.value(*pExtrusion);
    // When given, the pointer must lead to two points, start and end; 48 bytes are copied.
    if (endPointOverrides)
        out.add(endPointOverrides, 2 * sizeof(OdGePoint3d));
    out.flush();
}

void OdGiGeometryRecorder::recordRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                             const OdGiRasterImage* pImage, const OdGePoint2d* uvBoundary,
                                             OdUInt32 numBoundPoints, bool transparency, double brightness,
                                             double contrast, double fade)
{
    GiRecordStage out(*this);
    out.value(OdInt32(kOpRasterImage));
    out.value(origin);
    out.value(u);
    out.value(v);
    out.reference(pImage);
    // The count is written even when it is 0; no boundary points follow then, and uvBoundary may
    // be null.
    out.value(OdInt32(numBoundPoints));
    out.array(uvBoundary, OdInt32(numBoundPoints), sizeof(OdGePoint2d));
    out.byte(transparency);
    out.value(brightness);
    out.value(contrast);
    out.value(fade);
    out.flush();
}

void OdGiGeometryRecorder::recordMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                          const OdRxObject* pMetafile, bool dcAligned, bool allowClipping)
{
    GiRecordStage out(*this);
    out.value(OdInt32(kOpMetafile));
    out.value(origin);
    out.value(u);
    out.value(v);
    // The metafile goes in as an address, so the stream does not contain its contents and does not
    // keep it alive.
    out.reference(pMetafile);
    out.byte(dcAligned);
    out.byte(allowClipping);
    out.flush();
}

void OdGiGeometryRecorder::recordXline(const OdGePoint3d& first, const OdGePoint3d& second)
{
    // An xline and a ray have the same layout, two points in 52 bytes with the code; the operation
    // code alone tells them apart.
    GiRecordStage out(*this);
    out.value(OdInt32(kOpXline));
    out.value(first);
    out.value(second);
    out.flush();
}

void OdGiGeometryRecorder::recordRay(const OdGePoint3d& base, const OdGePoint3d& through)
{
    GiRecordStage out(*this);
    out.value(OdInt32(kOpRay));
    out.value(base);
    out.value(through);
    out.flush();
}

// The optional arrays follow the flag word in the order of their bits, each with one item per
// point. Two points with colours and markers give flags 1 + 8 = 9, then 8 bytes of colours and 8
// bytes of markers.
void OdGiGeometryRecorder::recordPolypoint(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                           const OdCmEntityColor* pColors, const OdGeVector3d* pNormals,
                                           const OdGeVector3d* pExtrusions, const OdInt32* pSubEntMarkers)
{
    GiRecordStage out(*this);
    out.value(OdInt32(kOpPolypoint));
    out.value(numPoints);
    out.array(vertexList, numPoints, sizeof(OdGePoint3d));
    const OdInt32 flags = (pColors ? 1 : 0) | (pNormals ? 2 : 0) | (pExtrusions ? 4 : 0) | (pSubEntMarkers ? 8 : 0);
    out.value(flags);
    if (pColors)
        out.array(pColors, numPoints, sizeof(OdCmEntityColor));
    if (pNormals)
        out.array(pNormals, numPoints, sizeof(OdGeVector3d));
    if (pExtrusions)
        out.array(pExtrusions, numPoints, sizeof(OdGeVector3d));
    if (pSubEntMarkers)
        out.array(pSubEntMarkers, numPoints, sizeof(OdInt32));
    out.flush();
}

// The dots are not expanded: count, start and step take 56 bytes however many dots there are.
void OdGiGeometryRecorder::recordRowOfDots(OdInt32 numPoints, const OdGePoint3d& startPoint,
                                           const OdGeVector3d& dirToNextPoint)
{
    GiRecordStage out(*this);
    out.value(OdInt32(kOpRowOfDots));
    out.value(numPoints);
    out.value(startPoint);
    out.value(dirToNextPoint);
    out.flush();
}

// This and the callbacks after it pass their arguments on unchanged, so what goes into the stream
// is decided solely in the record methods.
void OdGiGeometryRecorder::polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                        const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion,
                                        OdInt32 baseSubEntMarker)
{
    recordPolyline(numPoints, vertexList, pNormal, pExtrusion, baseSubEntMarker);
}

void OdGiGeometryRecorder::polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                       const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion)
{
    recordPolygon(numPoints, vertexList, pNormal, pExtrusion);
}

void OdGiGeometryRecorder::xlineProc(const OdGePoint3d& first, const OdGePoint3d& second)
{
    recordXline(first, second);
}

void OdGiGeometryRecorder::rayProc(const OdGePoint3d& base, const OdGePoint3d& through)
{
    recordRay(base, through);
}

// Passes the attribute structures on without counts; recordMesh derives those from the rows and
// columns.
void OdGiGeometryRecorder::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList,
                                    const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                                    const OdGiVertexData* pVertexData)
{
    recordMesh(rows, columns, vertexList, pEdgeData, pFaceData, pVertexData);
}

void OdGiGeometryRecorder::shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                     const OdInt32* faceList, const OdGiEdgeData* pEdgeData,
                                     const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData)
{
    recordShell(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData, pVertexData);
}

// The two circle callbacks differ only in their parameters, but they lead to different operation
// codes, so playback can tell which form was used.
void OdGiGeometryRecorder::circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                                      const OdGeVector3d* pExtrusion)
{
    recordCircle3Points(first, second, third, pExtrusion);
}

void OdGiGeometryRecorder::circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                      const OdGeVector3d* pExtrusion)
{
    recordCircle(center, radius, normal, pExtrusion);
}

// As with the circles, the three-point form is kept as three points and not converted to a centre
// and angles.
void OdGiGeometryRecorder::circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point,
                                           const OdGePoint3d& end, OdInt32 arcType, const OdGeVector3d* pExtrusion)
{
    recordCircularArc3Points(start, point, end, arcType, pExtrusion);
}

void OdGiGeometryRecorder::circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                           const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                                           const OdGeVector3d* pExtrusion)
{
    recordCircularArc(center, radius, normal, startVector, sweepAngle, arcType, pExtrusion);
}

// A null endPointOverrides is valid and leads to a record without the two end points.
void OdGiGeometryRecorder::ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides,
                                        OdInt32 arcType, const OdGeVector3d* pExtrusion)
{
    recordEllipArc(arc, endPointOverrides, arcType, pExtrusion);
}

void OdGiGeometryRecorder::nurbsProc(const OdGeNurbCurve3d& nurbsCurve)
{
    recordNurbs(nurbsCurve);
}

// A length of -1 is handed on as it is; recordText finds the end of the text.
void OdGiGeometryRecorder::textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                    const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle,
                                    const OdGeVector3d* pExtrusion)
{
    recordText(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
}

void OdGiGeometryRecorder::shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                     OdInt32 shapeNumber, const OdGiTextStyleData* pTextStyle,
                                     const OdGeVector3d* pExtrusion)
{
    recordShape(position, u, v, shapeNumber, pTextStyle, pExtrusion);
}

// The image is stored by address, so it has to outlive the recorded stream, as do the text styles
// and metafiles.
void OdGiGeometryRecorder::rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                           const OdGiRasterImage* pImage, const OdGePoint2d* uvBoundary,
                                           OdUInt32 numBoundPoints, bool transparency, double brightness,
                                           double contrast, double fade)
{
    recordRasterImage(origin, u, v, pImage, uvBoundary, numBoundPoints, transparency, brightness, contrast, fade);
}

void OdGiGeometryRecorder::metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                        const OdRxObject* pMetafile, bool dcAligned, bool allowClipping)
{
    recordMetafile(origin, u, v, pMetafile, dcAligned, allowClipping);
}

// Any of the four optional arrays may be null; one that is given must hold numPoints items.
void OdGiGeometryRecorder::polypointProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                         const OdCmEntityColor* pColors, const OdGeVector3d* pNormals,
                                         const OdGeVector3d* pExtrusions, const OdInt32* pSubEntMarkers)
{
    recordPolypoint(numPoints, vertexList, pColors, pNormals, pExtrusions, pSubEntMarkers);
}

void OdGiGeometryRecorder::rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint,
                                         const OdGeVector3d& dirToNextPoint)
{
    recordRowOfDots(numPoints, startPoint, dirToNextPoint);
}
