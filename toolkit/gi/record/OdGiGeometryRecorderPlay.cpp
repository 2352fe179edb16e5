// Playback of the recorder's stream. Every handler reads its whole record into
// locals first and calls the destination last, so that a record that fails to
// read delivers nothing.
#include "gi/record/OdGiGeometryRecorder.h"

#include "ge/OdGeEllipArc3d.h"
#include "ge/OdGeKnotArray.h"
#include "ge/OdGeNurbCurve3d.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGeTol.h"
#include "gi/conveyor/OdGiEdgeData.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/conveyor/OdGiVertexData.h"
#include "gi/material/OdGiMapper.h"
#include "runtime/OdArray.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Turns a stretch of the stream back into conveyor calls: the loop takes an op code, and the
// handler for that code pulls its fields through a GiRecordReader before making one destination
// call. Nothing but the stream position links one record to the next, so a handler must consume
// exactly the bytes its record holds, or the next op code is read from the middle of data. The
// mesh and shell handlers must first work out edge and face counts from the geometry, because the
// optional data blocks that follow store no counts. The arrays behind those blocks sit in a
// GiPlayShellData on the handler's stack until the destination returns.
class OdDbStub;

namespace {

// Used for elements that are filled as raw bytes. The mappers below and the curve's points and
// weights keep the default allocator instead.
template <class T>
using GiPlayArray = OdArray<T, OdMemoryAllocator<T>>;

// Reads the items of one record from the stream, refusing any count that the
// bytes left cannot hold before it sizes anything.
class GiRecordReader {
public:
    explicit GiRecordReader(OdBlob& source) : m_source(source) {}

    // Copies sizeof(T) bytes over a local, so T must be a plain type whose layout matches what was
    // written. Going through a copy also means that the item need not be aligned in the stream,
    // which matters after the one- and two-byte fields.
    template <class T>
    T value()
    {
        T v;
        m_source.getBytes(&v, sizeof(T));
        return v;
    }
    OdInt32 int32() { return value<OdInt32>(); }
    // Arc types, ellipse flags and the vertex orientation take two bytes in the stream. Widening
    // keeps the sign, so 0xFFFF comes back as -1.
    OdInt32 int16() { return value<OdInt16>(); }
    // Reads a byte and compares it, since a bool filled directly with a value other than 0 or 1
    // would be undefined; a byte of 2 counts as true.
    bool flag() { return value<OdUInt8>() != 0; }
    OdGePoint3d point() { return value<OdGePoint3d>(); }
    OdGeVector3d vector() { return value<OdGeVector3d>(); }
    template <class T>
    T* reference()
    {
        // The cast from void* adjusts nothing, so the address must have been written from a
        // pointer to the same type T. A null address comes back as null.
        return static_cast<T*>(value<void*>());
    }
    // A vector, or absent (false) when it reads as zero.
    bool optionalVector(OdGeVector3d& v)
    {
        // The caller's vector is filled even when the answer is false; playPolygon relies on this
        // to pass on a zero normal.
        v = vector();
        return !isZero(v);
    }
    static bool isZero(const OdGeVector3d& v)
    {
        // The test is made per component and includes the tolerance itself, so a tiny but non-zero
        // vector also reads as absent. A NaN component fails its comparison and makes the vector
        // count as present.
        return std::fabs(v.x) <= kOdGeDefaultTol && std::fabs(v.y) <= kOdGeDefaultTol &&
               std::fabs(v.z) <= kOdGeDefaultTol;
    }

    // A count read from the stream: 46 unless it is 0 or more.
    OdInt32 count()
    {
        const OdInt32 n = int32();
        // Refusing negatives here lets callers convert the count to unsigned; -1 would otherwise
        // become 4294967295 elements. Fields where a negative has a meaning or sizes nothing are
        // read with int32() instead.
        if (n < 0)
            throw OdError(eEndOfFile);
        return n;
    }
    // 46 unless count elements of elementSize bytes lie before the stream's length.
    void checkFits(OdInt64 count, std::size_t elementSize)
    {
        // The min keeps the unsigned subtraction from wrapping when the position stands past the
        // length: at position 120 of 100 bytes, 0 bytes are left rather than an enormous number.
        const OdUInt64 left = m_source.length() - std::min(m_source.tell(), m_source.length());
        // The sign and the upper bound are tested before the multiplication, so the product of a
        // 31-bit count and a small element size stays within 64 bits. For example, 10 points of 24
        // bytes need 240 bytes, and 239 left are refused.
        if (count < 0 || count > std::numeric_limits<OdInt32>::max() || OdUInt64(count) * elementSize > left)
            throw OdError(eEndOfFile);
    }
    // count elements into a; null for none.
    template <class T, class A>
    const T* array(OdArray<T, A>& a, OdInt64 count)
    {
        checkFits(count, sizeof(T));
        // Nothing is sized for an empty array, so the destination sees a null pointer beside its
        // zero count, even where a presence byte said the array was there.
        if (count == 0)
            return nullptr;
        a.resize(OdUInt32(count));
        bytes(a.data(), OdUInt64(count) * sizeof(T));
        // The pointer leads into a, so a must stay alive and must not be resized until the
        // destination call has returned.
        return a.data();
    }
    // A presence byte, then the array when present.
    template <class T, class A>
    const T* presentArray(OdArray<T, A>& a, OdInt64 count)
    {
        // An absent array takes just its presence byte. A present one has no count of its own in
        // the stream, so n must equal the count used when recording or every later field shifts.
        return flag() ? array(a, count) : nullptr;
    }

private:
    void bytes(void* pData, OdUInt64 numBytes)
    {
        // getBytes is given a 32-bit size, while an array can be larger than that: 200 million
        // points of 24 bytes are 4.8 billion bytes. Pieces of 1 GiB keep the cast below from
        // dropping high bits, so 2.5 GiB is read as 1, 1 and 0.5.
        constexpr OdUInt64 kPiece = OdUInt64(1) << 30;
        auto* pOut = static_cast<OdUInt8*>(pData);
        while (numBytes) {
            const OdUInt64 n = std::min(numBytes, kPiece);
            m_source.getBytes(pOut, OdUInt32(n));
            pOut += n;
            numBytes -= n;
        }
    }

    // Borrowed, so the blob must outlive the reader. The reading position lives in the blob, which
    // is how a handler leaves it at the next record for playUntil.
    OdBlob& m_source;
};

// The arrays behind the data blocks of one mesh or shell.
struct GiPlayShellData {
    GiPlayArray<OdUInt16> edgeColors;
    GiPlayArray<OdCmEntityColor> edgeTrueColors;
    // Addresses exactly as they were recorded; the arrays own the pointers' storage, not the
    // objects behind them.
    GiPlayArray<OdDbStub*> edgeLayers;
    GiPlayArray<OdDbStub*> edgeLinetypes;
    GiPlayArray<OdInt32> edgeMarkers;
    GiPlayArray<OdUInt8> edgeVisibilities;
    GiPlayArray<OdUInt16> faceColors;
    GiPlayArray<OdCmEntityColor> faceTrueColors;
    GiPlayArray<OdDbStub*> faceLayers;
    GiPlayArray<OdInt32> faceMarkers;
    GiPlayArray<OdGeVector3d> faceNormals;
    GiPlayArray<OdUInt8> faceVisibilities;
    GiPlayArray<OdDbStub*> faceMaterials;
    // Mappers are real objects rather than plain numbers, hence the default allocator, which
    // constructs the elements.
    OdArray<OdGiMapper> faceMappers;
    GiPlayArray<OdUInt32> faceTransparencies;
    GiPlayArray<OdGeVector3d> vertexNormals;
    GiPlayArray<OdCmEntityColor> vertexTrueColors;
    GiPlayArray<OdGePoint3d> vertexMappingCoords;
    // These three blocks hold pointers into the arrays above. The struct must therefore outlive
    // the destination call that receives them.
    OdGiEdgeData edgeData;
    OdGiFaceData faceData;
    OdGiVertexData vertexData;

    // The three blocks in stream order; each answers null when absent.
    const OdGiEdgeData* readEdgeData(GiRecordReader& in, OdInt64 n)
    {
        // One byte covers the whole block, and when it is zero nothing more belongs to the block.
        // A present block without arrays still takes 7 bytes: this one and six presence bytes.
        if (!in.flag())
            return nullptr;
        // The order of these statements is the stream order, so exchanging two of them would
        // misread both arrays. With 10 edges, a present colour array takes 1 + 20 bytes.
        edgeData.colors = in.presentArray(edgeColors, n);
        edgeData.trueColors = in.presentArray(edgeTrueColors, n);
        edgeData.layerIds = in.presentArray(edgeLayers, n);
        edgeData.lineTypeIds = in.presentArray(edgeLinetypes, n);
        edgeData.selectionMarkers = in.presentArray(edgeMarkers, n);
        edgeData.visibility = in.presentArray(edgeVisibilities, n);
        return &edgeData;
    }
    // Normals come before the visibilities in the stream. The mappers are sized
    // with the default record before the stream's bytes replace them.
    const OdGiFaceData* readFaceData(GiRecordReader& in, OdInt64 n)
    {
        if (!in.flag())
            return nullptr;
        // Nine presence bytes follow the block's own, so a face block without arrays takes 10
        // bytes. When n is 0, as for a mesh of one row, an array marked present still comes out
        // null.
        faceData.colors = in.presentArray(faceColors, n);
        faceData.trueColors = in.presentArray(faceTrueColors, n);
        faceData.layerIds = in.presentArray(faceLayers, n);
        faceData.selectionMarkers = in.presentArray(faceMarkers, n);
        faceData.normals = in.presentArray(faceNormals, n);
        faceData.visibility = in.presentArray(faceVisibilities, n);
        faceData.materialIds = in.presentArray(faceMaterials, n);
        faceData.mappers = in.presentArray(faceMappers, n);
        faceData.transparencies = in.presentArray(faceTransparencies, n);
        return &faceData;
    }
    const OdGiVertexData* readVertexData(GiRecordReader& in, OdInt64 n)
    {
        if (!in.flag())
            return nullptr;
        // The orientation has no presence byte: it is read whenever the block exists, even if no
        // normals follow.
        vertexData.orientation = in.int16();
        vertexData.normals = in.presentArray(vertexNormals, n);
        vertexData.trueColors = in.presentArray(vertexTrueColors, n);
        vertexData.mappingCoords = in.presentArray(vertexMappingCoords, n);
        return &vertexData;
    }
};

}  // namespace

void OdGiGeometryRecorder::playUntil(OdBlob& source, OdGiConveyorGeometry& destination, OdUInt32 end)
{
    // The position is advanced by the reads themselves and tested between records. The comparison
    // uses 32 bits, so a position of 4294967306 counts as 10, and an end of 0 plays nothing.
    while (OdUInt32(source.tell()) < end) {
        OdInt32 op = 0;
        // The position must stand on an op code here; the stream holds no marker by which a wrong
        // starting point could be noticed.
        source.getBytes(&op, sizeof(op));
        switch (op) {
        case kOpCircle:
            playCircle(source, destination);
            break;
        case kOpCircle3Points:
            playCircle3Points(source, destination);
            break;
        case kOpCircularArc:
            playCircularArc(source, destination);
            break;
        case kOpCircularArc3Points:
            playCircularArc3Points(source, destination);
            break;
        case kOpPolyline:
            playPolyline(source, destination);
            break;
        case kOpPolygon:
            playPolygon(source, destination);
            break;
        case kOpMesh:
            playMesh(source, destination);
            break;
        case kOpShell:
            playShell(source, destination);
            break;
        case kOpText:
            playText(source, destination);
            break;
        case kOpShape:
            playShape(source, destination);
            break;
        case kOpNurbs:
            playNurbs(source, destination);
            break;
        case kOpEllipArc:
            playEllipArc(source, destination);
            break;
        case kOpRasterImage:
            playRasterImage(source, destination);
            break;
        case kOpMetafile:
            playMetafile(source, destination);
            break;
        case kOpXline:
            playXline(source, destination);
            break;
        case kOpRay:
            playRay(source, destination);
            break;
        case kOpPolypoint:
            playPolypoint(source, destination);
            break;
        case kOpRowOfDots:
            playRowOfDots(source, destination);
            break;
        default:
            // A record stores no length, so an unknown one cannot be skipped and playback has to
            // stop. The position is left just behind the op code.
            throw OdError(eInvalidInput);
        }
    }
}

// The record is 80 bytes after its op code: centre 24, radius 8, normal 24, extrusion 24. The
// extrusion takes its bytes even when absent, so the length is fixed.
void OdGiGeometryRecorder::playCircle(OdBlob& source, OdGiConveyorGeometry& destination)
{
    GiRecordReader in(source);
    // Each field is read in a statement of its own. C++ does not fix the order in which call
    // arguments are evaluated, so reads placed inside the destination call could happen out of
    // stream order.
    const OdGePoint3d center = in.point();
    const double radius = in.value<double>();
    const OdGeVector3d normal = in.vector();
    OdGeVector3d extrusion;
    const bool bExtrusion = in.optionalVector(extrusion);
    destination.circleProc(center, radius, normal, bExtrusion ? &extrusion : nullptr);
}

// Four triples of doubles, 96 bytes after the op code. Passing three points selects the other
// circleProc overload.
void OdGiGeometryRecorder::playCircle3Points(OdBlob& source, OdGiConveyorGeometry& destination)
{
    GiRecordReader in(source);
    const OdGePoint3d first = in.point();
    const OdGePoint3d second = in.point();
    const OdGePoint3d third = in.point();
    OdGeVector3d extrusion;
    const bool bExtrusion = in.optionalVector(extrusion);
    destination.circleProc(first, second, third, bExtrusion ? &extrusion : nullptr);
}

void OdGiGeometryRecorder::playCircularArc(OdBlob& source, OdGiConveyorGeometry& destination)
{
    GiRecordReader in(source);
    const OdGePoint3d center = in.point();
    const double radius = in.value<double>();
    const OdGeVector3d normal = in.vector();
    const OdGeVector3d startVector = in.vector();
    const double sweepAngle = in.value<double>();
    // Two bytes in the stream, four in the call. The extrusion behind it therefore starts at an
    // offset that is not a multiple of 8, and the record comes to 114 bytes after its op code.
    const OdInt32 arcType = in.int16();
    OdGeVector3d extrusion;
    const bool bExtrusion = in.optionalVector(extrusion);
    destination.circularArcProc(center, radius, normal, startVector, sweepAngle, arcType,
                                bExtrusion ? &extrusion : nullptr);
}

void OdGiGeometryRecorder::playCircularArc3Points(OdBlob& source, OdGiConveyorGeometry& destination)
{
    GiRecordReader in(source);
    const OdGePoint3d start = in.point();
    const OdGePoint3d point = in.point();
    const OdGePoint3d end = in.point();
    // The arc type lies between the points and the extrusion, giving 98 bytes after the op code.
    const OdInt32 arcType = in.int16();
    OdGeVector3d extrusion;
    const bool bExtrusion = in.optionalVector(extrusion);
    destination.circularArcProc(start, point, end, arcType, bExtrusion ? &extrusion : nullptr);
}

void OdGiGeometryRecorder::playPolyline(OdBlob& source, OdGiConveyorGeometry& destination)
{
    GiRecordReader in(source);
    const OdInt32 n = in.count();
    GiPlayArray<OdGePoint3d> points;
    const OdGePoint3d* pPoints = in.array(points, n);
    // The flags follow the points and say which optional fields come next; a clear bit means that
    // no bytes were written. With 3 points and flags 5 (normal and marker), the record holds 4 +
    // 72 + 4 + 24 + 8 = 112 bytes after the op code.
    const OdInt32 flags = in.int32();
    OdGeVector3d normal;
    OdGeVector3d extrusion;
    // The value passed on when bit 4 is clear.
    OdInt32 marker = -1;
    if (flags & 1)
        normal = in.vector();
    // Presence comes from the flag and not from the value, so a zero vector recorded here still
    // reaches the destination as a non-null pointer.
    if (flags & 2)
        extrusion = in.vector();
    // The marker takes 8 bytes in the stream, of which the low 32 bits are kept: 4294967303
    // becomes 7, and a stored -1 stays -1.
    if (flags & 4)
        marker = OdInt32(OdUInt32(OdUInt64(in.value<OdInt64>())));
    destination.polylineProc(n, pPoints, (flags & 1) ? &normal : nullptr, (flags & 2) ? &extrusion : nullptr,
                             marker);
}

// A non-zero extrusion passes the normal as read, even a zero one.
void OdGiGeometryRecorder::playPolygon(OdBlob& source, OdGiConveyorGeometry& destination)
{
    GiRecordReader in(source);
    const OdInt32 n = in.count();
    GiPlayArray<OdGePoint3d> points;
    const OdGePoint3d* pPoints = in.array(points, n);
    OdGeVector3d normal;
    const bool bNormal = in.optionalVector(normal);
    OdGeVector3d extrusion;
    const bool bExtrusion = in.optionalVector(extrusion);
    // The two vectors are not independent. With normal (0,0,0) and extrusion (0,0,1) the
    // destination gets pointers to both, while the same normal without an extrusion becomes null.
    if (bExtrusion)
        destination.polygonProc(n, pPoints, &normal, &extrusion);
    else
        destination.polygonProc(n, pPoints, bNormal ? &normal : nullptr, nullptr);
}

void OdGiGeometryRecorder::playMesh(OdBlob& source, OdGiConveyorGeometry& destination)
{
    GiRecordReader in(source);
    const OdInt32 rows = in.count();
    const OdInt32 columns = in.count();
    // The product is formed in 64 bits, because 65536 rows by 65536 columns would wrap to 0 in 32
    // bits and pass as an empty mesh.
    const OdInt64 numVertices = OdInt64(rows) * columns;
    if (numVertices > std::numeric_limits<OdInt32>::max())
        throw OdError(eEndOfFile);
    GiPlayArray<OdGePoint3d> points;
    const OdGePoint3d* pPoints = in.array(points, numVertices);
    OdInt64 numEdges = 0;
    OdInt64 numFaces = 0;
    // These counts size the edge and face arrays, so they must be known before the data blocks are
    // read. A mesh of 3 rows and 4 columns has 3*3 + 4*2 = 17 edges and 2*3 = 6 faces.
    meshDataCounts(rows, columns, numEdges, numFaces);
    GiPlayShellData data;
    const OdGiEdgeData* pEdgeData = data.readEdgeData(in, numEdges);
    const OdGiFaceData* pFaceData = data.readFaceData(in, numFaces);
    const OdGiVertexData* pVertexData = data.readVertexData(in, numVertices);
    destination.meshProc(rows, columns, pPoints, pEdgeData, pFaceData, pVertexData);
}

void OdGiGeometryRecorder::playShell(OdBlob& source, OdGiConveyorGeometry& destination)
{
    GiRecordReader in(source);
    const OdInt32 numVertices = in.count();
    GiPlayArray<OdGePoint3d> points;
    const OdGePoint3d* pPoints = in.array(points, numVertices);
    // The number of entries in the list, headers and indexes together, and not the number of
    // faces.
    const OdInt32 faceListSize = in.count();
    GiPlayArray<OdInt32> faceList;
    const OdInt32* pFaceList = in.array(faceList, faceListSize);
    OdInt64 numEdges = 0;
    OdInt64 numFaces = 0;
    // The walk over the list gives the sizes of the blocks that follow. The list
    // 4,0,1,2,3,-3,4,5,6 has 9 entries and yields 4 + 3 = 7 edges but 1 face, since the negative
    // header adds edges without a face. An empty list gives a null pointer, which the walk does
    // not touch.
    shellDataCounts(faceListSize, pFaceList, numEdges, numFaces);
    GiPlayShellData data;
    const OdGiEdgeData* pEdgeData = data.readEdgeData(in, numEdges);
    const OdGiFaceData* pFaceData = data.readFaceData(in, numFaces);
    const OdGiVertexData* pVertexData = data.readVertexData(in, numVertices);
    destination.shellProc(numVertices, pPoints, faceListSize, pFaceList, pEdgeData, pFaceData, pVertexData);
}

// A negative count is a terminated text: length -1 with |m| characters.
void OdGiGeometryRecorder::playText(OdBlob& source, OdGiConveyorGeometry& destination)
{
    GiRecordReader in(source);
    const OdGePoint3d position = in.point();
    const OdGeVector3d u = in.vector();
    const OdGeVector3d v = in.vector();
    const OdInt32 m = in.int32();
    // The smallest 32-bit integer has no positive counterpart, so negating it on the next line
    // would overflow.
    if (m == std::numeric_limits<OdInt32>::min())
        throw OdError(eEndOfFile);
    // The sign carries the kind of text and the magnitude its size: -5 means 5 characters passed
    // with length -1, and 5 means 5 characters passed with length 5.
    const OdInt32 numChars = m < 0 ? -m : m;
    // Checked here as well as inside array(), because the next line already reserves memory from
    // the count.
    in.checkFits(numChars, sizeof(OdChar));
    // Reserves one extra place for the terminator; the sum is made unsigned so that the largest
    // count does not overflow.
    GiPlayArray<OdChar> text(OdUInt32(numChars) + 1, 1);
    in.array(text, numChars);
    // Needed for the length of -1, where the end is found by the terminator. It also gives an
    // empty text a valid pointer to a single zero in place of null.
    text.push_back(0);
    const bool raw = in.flag();
    const auto* pTextStyle = in.reference<const OdGiTextStyleData>();
    OdGeVector3d extrusion;
    const bool bExtrusion = in.optionalVector(extrusion);
    destination.textProc(position, u, v, text.getPtr(), m < 0 ? -1 : m, raw, pTextStyle,
                         bExtrusion ? &extrusion : nullptr);
}

void OdGiGeometryRecorder::playShape(OdBlob& source, OdGiConveyorGeometry& destination)
{
    GiRecordReader in(source);
    const OdGePoint3d position = in.point();
    const OdGeVector3d u = in.vector();
    const OdGeVector3d v = in.vector();
    // An identifier and not a count, so a negative value is passed through unchanged.
    const OdInt32 shapeNumber = in.int32();
    const auto* pTextStyle = in.reference<const OdGiTextStyleData>();
    OdGeVector3d extrusion;
    const bool bExtrusion = in.optionalVector(extrusion);
    destination.shapeProc(position, u, v, shapeNumber, pTextStyle, bExtrusion ? &extrusion : nullptr);
}

// Counts that make no curve are refused (5) before a curve is built.
void OdGiGeometryRecorder::playNurbs(OdBlob& source, OdGiConveyorGeometry& destination)
{
    GiRecordReader in(source);
    const OdInt32 degree = in.int32();
    const OdInt32 numKnots = in.count();
    GiPlayArray<double> knotValues;
    in.array(knotValues, numKnots);
    const OdInt32 numPoints = in.count();
    // These two use the default allocator because the curve constructor below takes the arrays
    // themselves rather than pointers.
    OdArray<OdGePoint3d> points;
    in.array(points, numPoints);
    const OdInt32 numWeights = in.count();
    OdArray<double> weights;
    in.array(weights, numWeights);
    // Tested after the whole record is read, so a record cut short reports 46 before its counts
    // are judged. A cubic with 7 points needs 7 + 3 + 1 = 11 knots and either no weights or 7. The
    // sum is made in 64 bits because large counts could overflow 32.
    if (degree < 1 || OdInt64(numKnots) != OdInt64(numPoints) + degree + 1 ||
        (numWeights != 0 && numWeights != numPoints))
        throw OdError(eInvalidInput);
    OdGeKnotArray knots(kOdGeKnotTol);
    // The check above guarantees at least 2 knots, so the value array is not empty here.
    knots.set(numKnots, knotValues.getPtr(), kOdGeKnotTol);
    const OdGeNurbCurve3d curve(degree, knots, points, weights, false);
    destination.nurbsProc(curve);
}

// The radii are the lengths of the axis vectors as read.
void OdGiGeometryRecorder::playEllipArc(OdBlob& source, OdGiConveyorGeometry& destination)
{
    GiRecordReader in(source);
    const OdGePoint3d center = in.point();
    const OdGeVector3d majorAxis = in.vector();
    const OdGeVector3d minorAxis = in.vector();
    const double startAngle = in.value<double>();
    const double endAngle = in.value<double>();
    const OdInt32 arcType = in.int16();
    // Bit 1 adds an extrusion of 24 bytes and bit 2 two end points of 48. The record is 92 bytes
    // after the op code without them and 164 with both.
    const OdInt32 flags = in.int16();
    OdGeVector3d extrusion;
    OdGePoint3d ends[2];
    if (flags & 1)
        extrusion = in.vector();
    if (flags & 2) {
        ends[0] = in.point();
        ends[1] = in.point();
    }
    // The stream stores no separate radii: an axis of (3,4,0) carries both its direction and a
    // radius of 5, so the axes must have been recorded at full length.
    const OdGeEllipArc3d arc(center, majorAxis, minorAxis, majorAxis.length(), minorAxis.length(), startAngle,
                             endAngle);
    destination.ellipArcProc(arc, (flags & 2) ? ends : nullptr, arcType, (flags & 1) ? &extrusion : nullptr);
}

void OdGiGeometryRecorder::playRasterImage(OdBlob& source, OdGiConveyorGeometry& destination)
{
    GiRecordReader in(source);
    const OdGePoint3d origin = in.point();
    const OdGeVector3d u = in.vector();
    const OdGeVector3d v = in.vector();
    const auto* pImage = in.reference<const OdGiRasterImage>();
    const OdInt32 numBoundary = in.count();
    GiPlayArray<OdGePoint2d> boundary;
    // Without boundary points the destination gets null and a count of 0. The later cast to
    // unsigned keeps the value, because count() has refused negatives.
    const OdGePoint2d* pBoundary = in.array(boundary, numBoundary);
    const bool transparency = in.flag();
    const double brightness = in.value<double>();
    const double contrast = in.value<double>();
    const double fade = in.value<double>();
    destination.rasterImageProc(origin, u, v, pImage, pBoundary, OdUInt32(numBoundary), transparency, brightness,
                                contrast, fade);
}

void OdGiGeometryRecorder::playMetafile(OdBlob& source, OdGiConveyorGeometry& destination)
{
    GiRecordReader in(source);
    const OdGePoint3d origin = in.point();
    const OdGeVector3d u = in.vector();
    const OdGeVector3d v = in.vector();
    // The address is handed on without being followed, so the metafile must still exist when the
    // destination uses it.
    const auto* pMetafile = in.reference<const OdRxObject>();
    const bool dcAligned = in.flag();
    const bool allowClipping = in.flag();
    destination.metafileProc(origin, u, v, pMetafile, dcAligned, allowClipping);
}

void OdGiGeometryRecorder::playXline(OdBlob& source, OdGiConveyorGeometry& destination)
{
    GiRecordReader in(source);
    const OdGePoint3d first = in.point();
    // Kept as a point and not turned into a direction, since the argument type decides which
    // xlineProc overload is called.
    const OdGePoint3d second = in.point();
    destination.xlineProc(first, second);
}

void OdGiGeometryRecorder::playRay(OdBlob& source, OdGiConveyorGeometry& destination)
{
    GiRecordReader in(source);
    const OdGePoint3d base = in.point();
    // The second point defines the direction, so swapping the two reads would move the start of
    // the ray and reverse it.
    const OdGePoint3d through = in.point();
    destination.rayProc(base, through);
}

void OdGiGeometryRecorder::playPolypoint(OdBlob& source, OdGiConveyorGeometry& destination)
{
    GiRecordReader in(source);
    const OdInt32 n = in.count();
    GiPlayArray<OdGePoint3d> points;
    const OdGePoint3d* pPoints = in.array(points, n);
    const OdInt32 flags = in.int32();
    GiPlayArray<OdCmEntityColor> colors;
    GiPlayArray<OdGeVector3d> normals;
    GiPlayArray<OdGeVector3d> extrusions;
    GiPlayArray<OdInt32> markers;
    // Each set bit adds one array of n elements, in the order of these four statements. With n = 2
    // and flags 10, 48 bytes of normals and 8 bytes of markers follow, and colours and extrusions
    // are null.
    const OdCmEntityColor* pColors = (flags & 1) ? in.array(colors, n) : nullptr;
    const OdGeVector3d* pNormals = (flags & 2) ? in.array(normals, n) : nullptr;
    const OdGeVector3d* pExtrusions = (flags & 4) ? in.array(extrusions, n) : nullptr;
    const OdInt32* pMarkers = (flags & 8) ? in.array(markers, n) : nullptr;
    destination.polypointProc(n, pPoints, pColors, pNormals, pExtrusions, pMarkers);
}

void OdGiGeometryRecorder::playRowOfDots(OdBlob& source, OdGiConveyorGeometry& destination)
{
    GiRecordReader in(source);
    // Read without the sign check of count(), because it sizes no array here; a negative number
    // reaches the destination as recorded.
    const OdInt32 n = in.int32();
    const OdGePoint3d start = in.point();
    const OdGeVector3d step = in.vector();
    destination.rowOfDotsProc(n, start, step);
}
