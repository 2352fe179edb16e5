/*
 * Pins down the byte layout that the geometry recorder writes and checks that recorded streams
 * play back. Most tests make one call on a fresh recorder, then compare the stream length with a
 * sum of field sizes or read single fields at fixed offsets. Others cover the edge and face counts
 * that size the attribute blocks, recording over old data, calls that leave no record, and records
 * larger than a page. Playback tests take the end from tell, seek to the start and then call
 * playUntil. A change to a record's layout has to be matched by the offsets and sums here.
 */
#include "gi/record/OdGiGeometryRecorder.h"

#include "ge/OdGeEllipArc3d.h"
#include "ge/OdGePoint2d.h"
#include "gi/conveyor/OdGiEdgeData.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/conveyor/OdGiVertexData.h"
#include "gi/testing/RecordingConveyorGeometry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The bytes recorded so far, read without disturbing the recorder's position.
std::vector<OdUInt8> recordedBytes(OdGiGeometryRecorder& recorder)
{
    // The position is saved because reading moves it. The size comes from length, not tell, so
    // after a rewind the result would also include old bytes behind the position.
    const OdUInt64 position = recorder.tell();
    std::vector<OdUInt8> bytes(std::size_t(recorder.length()));
    recorder.seek(0, OdDb::kSeekFromStart);
    recorder.getBytes(bytes.data(), OdUInt32(bytes.size()));
    recorder.seek(OdInt64(position), OdDb::kSeekFromStart);
    return bytes;
}

// Copies the value out instead of casting the pointer, since fields are packed without padding.
// The marker at offset 60 in a polyline record, for example, is a 64-bit value that is not 8-byte
// aligned.
template <class T>
T recordedValueAt(const std::vector<OdUInt8>& bytes, std::size_t offset)
{
    T v;
    std::memcpy(&v, bytes.data() + offset, sizeof(T));
    return v;
}

const OdGePoint3d kRecOrigin(0, 0, 0);
const OdGePoint3d kRecP1(1, 2, 3);
const OdGePoint3d kRecP2(4, 5, 6);
const OdGeVector3d kRecZ(0, 0, 1);
const OdGeVector3d kRecExtrusion(0, 0, 5);
// Object references take the size of a pointer in the stream, so the sizes of shape, metafile and
// text records depend on the platform.
constexpr std::size_t kRecRef = sizeof(void*);

struct RecordSizeCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and use the
    // constants above.
    void (*record)(OdGiGeometryRecorder&);
    std::size_t size;
};

// Sizes are sums of packed fields: 4 bytes for the op code, 24 for a point or vector, 8 for a
// double. The circle by centre is 4 + 24 + 8 + 24 + 24 = 84, which shows that its extrusion takes
// 24 bytes even when null. The arc by centre adds a start vector, an angle and a 2-byte arc type:
// 84 + 24 + 8 + 2 = 118.
const RecordSizeCase kRecordSizes[] = {
    {"circle by centre", [](OdGiGeometryRecorder& r) { r.circleProc(kRecOrigin, 1.0, kRecZ, nullptr); }, 84},
    {"circle through three points", [](OdGiGeometryRecorder& r) { r.circleProc(kRecOrigin, kRecP1, kRecP2, &kRecExtrusion); },
     100},
    {"arc by centre",
     [](OdGiGeometryRecorder& r) { r.circularArcProc(kRecOrigin, 1.0, kRecZ, OdGeVector3d(1, 0, 0), 2.0, 1, nullptr); },
     118},
    {"arc through three points", [](OdGiGeometryRecorder& r) { r.circularArcProc(kRecOrigin, kRecP1, kRecP2, 0, nullptr); },
     102},
    {"shape",
     [](OdGiGeometryRecorder& r) { r.shapeProc(kRecOrigin, kRecZ, kRecZ, 7, nullptr, nullptr); }, 4 + 72 + 4 + kRecRef + 24},
    {"metafile",
     [](OdGiGeometryRecorder& r) { r.metafileProc(kRecOrigin, kRecZ, kRecZ, nullptr, true, true); }, 4 + 72 + kRecRef + 2},
    {"xline", [](OdGiGeometryRecorder& r) { r.xlineProc(kRecOrigin, kRecP1); }, 52},
    {"ray", [](OdGiGeometryRecorder& r) { r.rayProc(kRecOrigin, kRecP1); }, 52},
    {"xline by direction", [](OdGiGeometryRecorder& r) { r.xlineProc(kRecOrigin, kRecZ); }, 52},
    {"row of dots", [](OdGiGeometryRecorder& r) { r.rowOfDotsProc(3, kRecOrigin, kRecZ); }, 56},
    {"elliptic arc",
     [](OdGiGeometryRecorder& r) {
         // Without end points or extrusion the record is 4 + 3 * 24 for centre and scaled axes, 2
         // * 8 for the angles and 2 * 2 for type and flags, 96 in all.
         r.ellipArcProc(OdGeEllipArc3d(kRecOrigin, OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2, 1, 0, 1), nullptr,
                        0, nullptr);
     },
     96},
    {"elliptic arc with extrusion",
     [](OdGiGeometryRecorder& r) {
         // Here the extrusion is optional, unlike in the circle records: it adds its 24 bytes only
         // when given.
         r.ellipArcProc(OdGeEllipArc3d(kRecOrigin, OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2, 1, 0, 1), nullptr,
                        0, &kRecExtrusion);
     },
     120},
    {"polyline of two points, nothing flagged",
     [](OdGiGeometryRecorder& r) {
         // Op code, point count, two points and the flag word. A marker of -1 counts as none and
         // is not written.
         const OdGePoint3d pts[2] = {kRecOrigin, kRecP1};
         r.polylineProc(2, pts, nullptr, nullptr, -1);
     },
     4 + 4 + 48 + 4},
    {"polygon without vectors",
     [](OdGiGeometryRecorder& r) {
         // Polygons have no flag word, so both vectors take their 48 bytes even though null is
         // passed for each.
         const OdGePoint3d pts[3] = {kRecOrigin, kRecP1, kRecP2};
         r.polygonProc(3, pts, nullptr, nullptr);
     },
     4 + 4 + 72 + 48},
};

TEST(OdGiGeometryRecorder, RecordSizesIncludeTheOpCode)
{
    for (const auto& c : kRecordSizes) {
        SCOPED_TRACE(c.name);
        // A fresh recorder for each case makes position and length equal to the size of that one
        // record.
        OdGiGeometryRecorder recorder;
        c.record(recorder);
        EXPECT_EQ(recorder.tell(), c.size);
        EXPECT_EQ(recorder.length(), c.size);
    }
}

// Both optional parts follow the fixed 96 bytes: the extrusion at 96, then the two end points at
// 120 and 144, which gives 96 + 24 + 48 = 168. A reader has to take them in this order.
TEST(OdGiGeometryRecorder, EllipticArcWithBothFlagsWritesTheExtrusionFirst)
{
    OdGiGeometryRecorder recorder;
    const OdGePoint3d ends[2] = {kRecP1, kRecP2};
    recorder.ellipArcProc(OdGeEllipArc3d(kRecOrigin, OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2, 1, 0, 1), ends, 2,
                          &kRecExtrusion);
    const auto bytes = recordedBytes(recorder);
    ASSERT_EQ(bytes.size(), 168u);
    EXPECT_EQ(recordedValueAt<OdInt32>(bytes, 0), OdGiGeometryRecorder::kOpEllipArc);
    // Major axis times the major radius, minor axis times the minor radius.
    EXPECT_EQ(recordedValueAt<OdGeVector3d>(bytes, 28), OdGeVector3d(2, 0, 0));
    EXPECT_EQ(recordedValueAt<OdGeVector3d>(bytes, 52), OdGeVector3d(0, 1, 0));
    // The arc type passed as 2 comes first, then the flag word, where 3 means that both optional
    // parts are present.
    EXPECT_EQ(recordedValueAt<OdInt16>(bytes, 92), 2);
    EXPECT_EQ(recordedValueAt<OdInt16>(bytes, 94), 3);
    EXPECT_EQ(recordedValueAt<OdGeVector3d>(bytes, 96), kRecExtrusion);
    EXPECT_EQ(recordedValueAt<OdGePoint3d>(bytes, 120), kRecP1);
    EXPECT_EQ(recordedValueAt<OdGePoint3d>(bytes, 144), kRecP2);
}

TEST(OdGiGeometryRecorder, PolylineFlagWordNamesWhatFollows)
{
    const OdGePoint3d pts[2] = {kRecOrigin, kRecP1};
    {
        OdGiGeometryRecorder recorder;
        recorder.polylineProc(2, pts, &kRecZ, nullptr, 7);
        const auto bytes = recordedBytes(recorder);
        ASSERT_EQ(bytes.size(), 4u + 4 + 48 + 4 + 24 + 8);
        EXPECT_EQ(recordedValueAt<OdInt32>(bytes, 4), 2);
        // The flag word sits behind the points, at 4 + 4 + 2 * 24 = 56. The value 5 is 1 for the
        // normal plus 4 for the marker, and the parts follow in that order.
        EXPECT_EQ(recordedValueAt<OdInt32>(bytes, 56), 5);
        EXPECT_EQ(recordedValueAt<OdGeVector3d>(bytes, 60), kRecZ);
        EXPECT_EQ(recordedValueAt<OdInt64>(bytes, 84), 7);
    }
    {
        OdGiGeometryRecorder recorder;
        // Only -1 stands for no marker; other negative values such as -2 are recorded.
        recorder.polylineProc(2, pts, nullptr, nullptr, -2);
        const auto bytes = recordedBytes(recorder);
        ASSERT_EQ(bytes.size(), 4u + 4 + 48 + 4 + 8);
        EXPECT_EQ(recordedValueAt<OdInt32>(bytes, 56), 4);
        // Sign-extended to 64 bits.
        EXPECT_EQ(recordedValueAt<OdInt64>(bytes, 60), -2);
    }
}

TEST(OdGiGeometryRecorder, TextCountsTerminatedTextNegatively)
{
    const OdChar* text = u"hello";
    {
        OdGiGeometryRecorder recorder;
        recorder.textProc(kRecOrigin, kRecZ, kRecZ, text, -1, false, nullptr, nullptr);
        const auto bytes = recordedBytes(recorder);
        // The count is at 4 + 3 * 24 = 76. A length of -1 makes the recorder measure the text, and
        // the minus sign keeps the fact that it was terminated. Only the 5 characters, 10 bytes,
        // are stored, without the terminator.
        EXPECT_EQ(recordedValueAt<OdInt32>(bytes, 76), -5);
        EXPECT_EQ(std::memcmp(bytes.data() + 80, text, 10), 0);
        EXPECT_EQ(bytes.size(), 80u + 10 + 1 + kRecRef + 24);
    }
    {
        OdGiGeometryRecorder recorder;
        recorder.textProc(kRecOrigin, kRecZ, kRecZ, text, 3, true, nullptr, nullptr);
        const auto bytes = recordedBytes(recorder);
        // An explicit length stays positive and cuts the text to 3 characters, so the raw flag
        // follows at 80 + 6 = 86.
        EXPECT_EQ(recordedValueAt<OdInt32>(bytes, 76), 3);
        EXPECT_EQ(std::memcmp(bytes.data() + 80, text, 6), 0);
        EXPECT_EQ(bytes.size(), 80u + 6 + 1 + kRecRef + 24);
        EXPECT_EQ(bytes[86], 1);
    }
}

TEST(OdGiGeometryRecorder, ShellAndMeshDataCounts)
{
    const OdInt32 faceList[] = {4, 0, 1, 2, 3, -3, 4, 5, 6};
    OdInt64 edges = 0;
    OdInt64 faces = 0;
    OdGiGeometryRecorder::shellDataCounts(9, faceList, edges, faces);
    // Both loops add edges, 4 + 3 = 7, but the negative header marks a hole, which adds no face.
    EXPECT_EQ(edges, 7);
    EXPECT_EQ(faces, 1);
    OdGiGeometryRecorder::meshDataCounts(3, 4, edges, faces);
    // A grid of 3 rows and 4 columns has 3 * 3 edges along the rows and 4 * 2 along the columns,
    // 17 in all, and 2 * 3 = 6 faces.
    EXPECT_EQ(edges, 17);
    EXPECT_EQ(faces, 6);
    OdGiGeometryRecorder::meshDataCounts(0, 4, edges, faces);
    EXPECT_EQ(edges, 0);
    EXPECT_EQ(faces, 0);
    // A header whose loop runs past the list ends the walk.
    const OdInt32 cut[] = {3, 0, 1, 2, 10, 0};
    OdGiGeometryRecorder::shellDataCounts(6, cut, edges, faces);
    // The loop that runs past the list still counts in full before the walk ends: 3 + 10 edges and
    // 2 faces.
    EXPECT_EQ(edges, 13);
    EXPECT_EQ(faces, 2);
    const OdInt32 lowest[] = {OdInt32(0x80000000), 1};
    OdGiGeometryRecorder::shellDataCounts(2, lowest, edges, faces);
    // The magnitude of the lowest 32-bit value does not fit in 32 bits, which is why the counts
    // are 64-bit. Its sign makes it a hole, so there is no face.
    EXPECT_EQ(edges, OdInt64(1) << 31);
    EXPECT_EQ(faces, 0);
}

// The attribute arrays carry no lengths, so their sizes follow from the face list: 7 edges, 1 face
// and 7 vertices. An array shorter than that would be read past its end. In the sums, a given
// array costs one byte plus its data. The total is 216 + 21 + 12 + 174 = 423 bytes.
TEST(OdGiGeometryRecorder, ShellBlocksAreSizedByTheFaceList)
{
    const OdGePoint3d pts[7];
    const OdInt32 faceList[] = {4, 0, 1, 2, 3, -3, 4, 5, 6};
    const OdUInt16 edgeColors[7] = {1, 2, 3, 4, 5, 6, 7};
    const OdUInt16 faceColors[1] = {9};
    const OdGeVector3d vertexNormals[7];
    OdGiEdgeData edgeData;
    edgeData.colors = edgeColors;
    OdGiFaceData faceData;
    faceData.colors = faceColors;
    OdGiVertexData vertexData;
    vertexData.normals = vertexNormals;
    OdGiGeometryRecorder recorder;
    recorder.shellProc(7, pts, 9, faceList, &edgeData, &faceData, &vertexData);
    const std::size_t geometry = 4 + 4 + 7 * 24 + 4 + 9 * 4;
    const std::size_t edgeBlock = 1 + (1 + 7 * 2) + 5;
    const std::size_t faceBlock = 1 + (1 + 1 * 2) + 8;
    const std::size_t vertexBlock = 1 + 2 + (1 + 7 * 24) + 2;
    EXPECT_EQ(recorder.length(), geometry + edgeBlock + faceBlock + vertexBlock);
}

// A mesh has no face list, so 3 rows by 4 columns give 12 vertices, 17 edges and 6 faces for the
// attribute arrays. The blocks add up to 300 + 24 + 34 + 294 = 652 bytes.
TEST(OdGiGeometryRecorder, MeshBlocksAreSizedByRowsAndColumns)
{
    const OdGePoint3d pts[12];
    const OdUInt8 edgeVisibility[17] = {};
    const OdInt32 faceMarkers[6] = {};
    const OdGePoint3d coords[12];
    OdGiEdgeData edgeData;
    edgeData.visibility = edgeVisibility;
    OdGiFaceData faceData;
    faceData.selectionMarkers = faceMarkers;
    OdGiVertexData vertexData;
    vertexData.mappingCoords = coords;
    OdGiGeometryRecorder recorder;
    recorder.meshProc(3, 4, pts, &edgeData, &faceData, &vertexData);
    const std::size_t geometry = 4 + 4 + 4 + 12 * 24;
    const std::size_t edgeBlock = 1 + 5 + (1 + 17);
    const std::size_t faceBlock = 1 + 3 + (1 + 6 * 4) + 5;
    const std::size_t vertexBlock = 1 + 2 + 2 + (1 + 12 * 24);
    EXPECT_EQ(recorder.length(), geometry + edgeBlock + faceBlock + vertexBlock);
}

TEST(OdGiGeometryRecorder, RecordingAgainFromTheStartKeepsTheLength)
{
    OdGiGeometryRecorder recorder;
    recorder.circularArcProc(kRecOrigin, 1.0, kRecZ, OdGeVector3d(1, 0, 0), 2.0, 1, nullptr);
    ASSERT_EQ(recorder.length(), 118u);
    recorder.seek(0, OdDb::kSeekFromStart);
    recorder.rayProc(kRecOrigin, kRecP1);
    EXPECT_EQ(recorder.tell(), 52u);
    EXPECT_EQ(recorder.length(), 118u);

    // Played up to the new end, only the ray comes back; an end at the position reads nothing.
    RecordingConveyorGeometry sink;
    // The end must come from tell. Bytes 52 to 118 are the rest of the overwritten arc and do not
    // start at a record, so length would not do as the end.
    const OdUInt32 end = OdUInt32(recorder.tell());
    OdGiGeometryRecorder::playUntil(recorder, sink, end);
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(recorder.tell(), 52u);
    recorder.seek(0, OdDb::kSeekFromStart);
    OdGiGeometryRecorder::playUntil(recorder, sink, end);
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0].name, "rayProc");
    EXPECT_EQ(recorder.tell(), 52u);
}

TEST(OdGiGeometryRecorder, LightweightPolylinesAndQueriesRecordNothing)
{
    OdGiGeometryRecorder recorder;
    recorder.extentsProc(nullptr, false);
    EXPECT_EQ(recorder.processingKindQuery(), 0u);
    EXPECT_FALSE(recorder.boundedBlockProc(0, kRecOrigin, nullptr));
    EXPECT_EQ(recorder.length(), 0u);
    // No page is allocated until something is written.
    EXPECT_EQ(recorder.pageCount(), 0u);
}

TEST(OdGiGeometryRecorder, RecordsCrossPageBoundaries)
{
    // 200 points are 4800 bytes: the record spans two pages and reads back whole.
    std::vector<OdGePoint3d> pts;
    for (int i = 0; i < 200; ++i)
        pts.emplace_back(i, -i, 0.5 * i);
    OdGiGeometryRecorder recorder;
    recorder.polylineProc(200, pts.data(), nullptr, nullptr, -1);
    recorder.polylineProc(200, pts.data(), nullptr, nullptr, 3);
    // The records take 4 + 4 + 4800 + 4 = 4812 bytes and, with the 8-byte marker, 4820, together
    // 9632 bytes on three pages.
    EXPECT_EQ(recorder.pageCount(), 3u);
    RecordingConveyorGeometry sink;
    const OdUInt32 end = OdUInt32(recorder.tell());
    recorder.seek(0, OdDb::kSeekFromStart);
    OdGiGeometryRecorder::playUntil(recorder, sink, end);
    ASSERT_EQ(sink.calls.size(), 2u);
    for (const auto& call : sink.calls) {
        ASSERT_EQ(call.points.size(), 200u);
        EXPECT_EQ(call.points[199], pts[199]);
    }
    EXPECT_EQ(sink.calls[1].ints[1], 3);
}

}  // namespace
