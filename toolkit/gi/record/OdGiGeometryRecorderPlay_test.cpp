/*
 * Exercises the playback half of the geometry recorder: primitives are recorded or raw bytes laid
 * out by hand, the stream is rewound, and playUntil turns it back into calls on a destination
 * geometry. The stream's own cursor ties the steps together: after recording it marks the end, it
 * has to return to 0 before playback, and afterwards it shows how much was consumed. Well-formed
 * streams are compared call by call through a recording sink or a small probe. Damaged, truncated
 * or inconsistent streams, a failed allocation and a throwing destination are checked by error
 * code, mostly together with the number of records delivered before the failure.
 */
#include "gi/record/OdGiGeometryRecorder.h"

#include "gi/testing/GeometryRecordSamples.h"
#include "gi/testing/RecordingConveyorGeometry.h"
#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const OdGePoint3d kPlayOrigin(0, 0, 0);
const OdGeVector3d kPlayZ(0, 0, 1);

// Plays everything recorded from the start up to the recorder's position.
void playAll(OdGiGeometryRecorder& recorder, OdGiConveyorGeometry& destination)
{
    // The end has to be read before the seek, since rewinding moves the same cursor that tell()
    // reports.
    const OdUInt32 end = OdUInt32(recorder.tell());
    recorder.seek(0, OdDb::kSeekFromStart);
    OdGiGeometryRecorder::playUntil(recorder, destination, end);
}

// Copies the stream from its start up to the cursor, so the cursor must stand at the end of the
// data when this is called. Reading the bytes brings it back there, which leaves the recorder
// ready for another call or for playAll.
std::vector<OdUInt8> playTestBytes(OdGiGeometryRecorder& recorder)
{
    std::vector<OdUInt8> bytes(std::size_t(recorder.tell()));
    recorder.seek(0, OdDb::kSeekFromStart);
    recorder.getBytes(bytes.data(), OdUInt32(bytes.size()));
    return bytes;
}

// A stream holding exactly the given bytes.
void writePlayTestBytes(OdBlob& blob, const void* pData, std::size_t n)
{
    // Writing leaves the cursor behind the last byte; the rewind lets playUntil start at the first
    // op code. Callers have to supply the end themselves, because tell() is 0 from here on.
    blob.putBytes(pData, OdUInt32(n));
    blob.seek(0, OdDb::kSeekFromStart);
}

// Answers for the arguments the recording sink does not keep: which optional
// arrays and vectors arrived, and the colours.
class PointerProbeGeometry : public OdGiEmptyGeometry {
public:
    // The flags describe the latest call only, whereas colorWords grows with each polypoint call.
    // The tests therefore use a fresh probe for each playback.
    bool normal = false, extrusion = false;
    OdGeVector3d normalValue;
    bool colors = false, normals = false, extrusions = false, markers = false;
    std::vector<OdUInt32> colorWords;

    void polygonProc(OdInt32, const OdGePoint3d*, const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion) override
    {
        normal = pNormal != nullptr;
        extrusion = pExtrusion != nullptr;
        // The vector is copied during the call, so the test does not depend on the pointer staying
        // valid after playback. Without a normal, normalValue keeps its earlier content and must
        // not be read.
        if (pNormal)
            normalValue = *pNormal;
    }
    void polypointProc(OdInt32 n, const OdGePoint3d*, const OdCmEntityColor* pColors, const OdGeVector3d* pNormals,
                       const OdGeVector3d* pExtrusions, const OdInt32* pMarkers) override
    {
        colors = pColors != nullptr;
        normals = pNormals != nullptr;
        extrusions = pExtrusions != nullptr;
        markers = pMarkers != nullptr;
        // The null test sits in the loop condition, so a call without colours adds nothing to
        // colorWords even when n is positive.
        for (OdInt32 i = 0; pColors && i < n; ++i)
            colorWords.push_back(pColors[i].color());
    }
};

TEST(OdGiGeometryPlayer, EveryKindReplaysAsRecorded)
{
    OdGiGeometryRecorder recorder;
    const auto ends = recordEveryGeometryKind(recorder);
    // Asserted rather than expected, because ends.back() and the fixed indices below rely on all
    // 18 records being there.
    ASSERT_EQ(ends.size(), 18u);
    RecordingConveyorGeometry sink;
    playAll(recorder, sink);
    // Listed in recording order, so the position here is the index used below: 8 is the text, 9
    // the shape, 11 the elliptical arc, 12 the raster image and 17 the row of dots.
    const char* const names[] = {"circleProc",   "circleProc(3)", "circularArcProc", "circularArcProc(3)",
                                 "polylineProc", "polygonProc",   "meshProc",        "shellProc",
                                 "textProc",     "shapeProc",     "nurbsProc",       "ellipArcProc",
                                 "rasterImageProc", "metafileProc", "xlineProc",     "rayProc",
                                 "polypointProc", "rowOfDotsProc"};
    ASSERT_EQ(sink.calls.size(), 18u);
    for (std::size_t i = 0; i < 18; ++i)
        EXPECT_EQ(sink.calls[i].name, names[i]) << i;
    // Playback has to stop exactly behind the last record, neither short of it nor past it.
    EXPECT_EQ(recorder.tell(), ends.back());
    EXPECT_EQ(sink.calls[8].text, u"text");
    EXPECT_EQ(sink.calls[8].ints[0], -1);
    EXPECT_TRUE(sink.calls[8].flag);
    EXPECT_EQ(sink.calls[9].ints[0], 42);
    EXPECT_EQ(sink.calls[12].ints[0], 3);
    EXPECT_EQ(sink.calls[12].numbers, (std::vector<double>{40.0, 60.0, 10.0}));
    ASSERT_TRUE(sink.calls[11].ellipse.has_value());
    EXPECT_DOUBLE_EQ(sink.calls[11].ellipse->majorRadius, 2.0);
    EXPECT_DOUBLE_EQ(sink.calls[11].ellipse->minorRadius, 1.0);
    EXPECT_EQ(sink.calls[11].points.size(), 2u);
    EXPECT_EQ(sink.calls[17].ints[0], 5);

    // Replayed into a second recorder, the same bytes come out.
    OdGiGeometryRecorder copy;
    recorder.seek(0, OdDb::kSeekFromStart);
    OdGiGeometryRecorder::playUntil(recorder, copy, OdUInt32(ends.back()));
    // Both cursors stand at the end here, one after being played and the other after being
    // written, which is what playTestBytes needs. Comparing bytes also covers arguments that the
    // sink checks above leave out.
    EXPECT_EQ(playTestBytes(copy), playTestBytes(recorder));
}

TEST(OdGiGeometryPlayer, PlaysUpToTheEndAndFinishesARecordBegun)
{
    OdGiGeometryRecorder recorder;
    recorder.circleProc(kPlayOrigin, 1.0, kPlayZ, nullptr);
    recorder.rayProc(kPlayOrigin, OdGePoint3d(1, 0, 0));
    // The circle takes 84 bytes: a 4-byte op code, a centre of 24, a radius of 8, and a normal and
    // an extrusion of 24 each. The ray takes 4 + 24 + 24 = 52, so the stream ends at 84 + 52 =
    // 136.
    ASSERT_EQ(recorder.tell(), 136u);
    // The end is compared only between records. With end 84 playback stops behind the circle; with
    // end 100 the ray starts at 84, before the end, and is played in full up to 136. End 1000
    // still delivers both records before the error.
    struct { OdUInt32 end; std::size_t calls; } cases[] = {{0, 0}, {84, 1}, {100, 2}, {136, 2}, {1000, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        RecordingConveyorGeometry sink;
        recorder.seek(0, OdDb::kSeekFromStart);
        // Past the stream's length, the next op code runs out of bytes.
        const OdResult code = odErrorCodeOf([&] { OdGiGeometryRecorder::playUntil(recorder, sink, c.end); });
        EXPECT_EQ(code, c.end > 136 ? eEndOfFile : eOk);
        EXPECT_EQ(sink.calls.size(), c.calls);
    }
}

TEST(OdGiGeometryPlayer, ZeroVectorsReplayAsAbsent)
{
    // The lengths 1e-11 and 1e-9 lie on either side of the tolerance below which a vector counts
    // as zero. The shorter one replays like a null extrusion.
    const OdGeVector3d tiny(0, 0, 1e-11);
    OdGiGeometryRecorder recorder;
    recorder.circleProc(kPlayOrigin, 1.0, kPlayZ, nullptr);
    recorder.circleProc(kPlayOrigin, 1.0, kPlayZ, &tiny);
    const OdGeVector3d small(0, 0, 1e-9);
    recorder.circleProc(kPlayOrigin, 1.0, kPlayZ, &small);
    RecordingConveyorGeometry sink;
    playAll(recorder, sink);
    ASSERT_EQ(sink.calls.size(), 3u);
    EXPECT_FALSE(sink.calls[0].extrusion.has_value());
    EXPECT_FALSE(sink.calls[1].extrusion.has_value());
    ASSERT_TRUE(sink.calls[2].extrusion.has_value());
    // Compared exactly: a short vector that is kept comes back unchanged, not scaled to unit
    // length.
    EXPECT_EQ(sink.calls[2].extrusion->z, 1e-9);
}

TEST(OdGiGeometryPlayer, PolygonNormalFollowsItsExtrusion)
{
    const OdGePoint3d pts[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0)};
    const OdGeVector3d extrusion(0, 0, 3);
    // The last two members are what the destination should receive, not what was recorded. They
    // differ in the first case, where a null normal comes back as a non-null pointer because an
    // extrusion is present.
    struct { const char* name; const OdGeVector3d* pNormal; const OdGeVector3d* pExtrusion; bool normal, extrusion; }
        cases[] = {
            {"extrusion without normal", nullptr, &extrusion, true, true},
            {"neither", nullptr, nullptr, false, false},
            {"normal only", &kPlayZ, nullptr, true, false},
        };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OdGiGeometryRecorder recorder;
        recorder.polygonProc(3, pts, c.pNormal, c.pExtrusion);
        PointerProbeGeometry probe;
        playAll(recorder, probe);
        EXPECT_EQ(probe.normal, c.normal);
        EXPECT_EQ(probe.extrusion, c.extrusion);
        if (probe.normal) {
            // When only the extrusion was recorded, the normal that arrives is the zero vector, so
            // a destination cannot take a non-null pointer to mean a usable direction.
            EXPECT_EQ(probe.normalValue, c.pNormal ? *c.pNormal : OdGeVector3d(0, 0, 0));
        }
    }
}

TEST(OdGiGeometryPlayer, PolylineMarkerAndEmptyArrays)
{
    const OdGePoint3d pts[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
    OdGiGeometryRecorder recorder;
    recorder.polylineProc(2, pts, nullptr, nullptr, 7);
    recorder.polylineProc(2, pts, &kPlayZ, nullptr, -1);
    recorder.polylineProc(0, nullptr, nullptr, nullptr, -1);
    RecordingConveyorGeometry sink;
    playAll(recorder, sink);
    ASSERT_EQ(sink.calls.size(), 3u);
    // The sink's ints hold the point count followed by the marker, so {2, 7} is two points with
    // marker 7. In the later calls -1 must come back as -1.
    EXPECT_EQ(sink.calls[0].ints, (std::vector<OdInt32>{2, 7}));
    EXPECT_FALSE(sink.calls[0].normal.has_value());
    EXPECT_EQ(sink.calls[1].ints, (std::vector<OdInt32>{2, -1}));
    EXPECT_EQ(sink.calls[1].normal, kPlayZ);
    EXPECT_EQ(sink.calls[2].ints, (std::vector<OdInt32>{0, -1}));
}

TEST(OdGiGeometryPlayer, TextLengthsReplay)
{
    OdGiGeometryRecorder recorder;
    // Length -1 means the text runs to its terminator, while a length of 0 or more is a count. The
    // second call passes 3 with six characters, so only "abc" is replayed.
    recorder.textProc(kPlayOrigin, kPlayZ, kPlayZ, u"abcd", -1, false, nullptr, nullptr);
    recorder.textProc(kPlayOrigin, kPlayZ, kPlayZ, u"abcdef", 3, false, nullptr, nullptr);
    recorder.textProc(kPlayOrigin, kPlayZ, kPlayZ, u"", -1, false, nullptr, nullptr);
    RecordingConveyorGeometry sink;
    playAll(recorder, sink);
    ASSERT_EQ(sink.calls.size(), 3u);
    EXPECT_EQ(sink.calls[0].ints[0], -1);
    EXPECT_EQ(sink.calls[0].text, u"abcd");
    EXPECT_EQ(sink.calls[1].ints[0], 3);
    EXPECT_EQ(sink.calls[1].text, u"abc");
    // An empty terminated text is written with m = 0, which reads as a counted text.
    EXPECT_EQ(sink.calls[2].ints[0], 0);
    EXPECT_EQ(sink.calls[2].text, u"");
}

TEST(OdGiGeometryPlayer, MeshWithFaceDataKeepsTheNextRecordIntact)
{
    // Two rows of three points make (2 - 1) * (3 - 1) = 2 faces, hence two entries in each face
    // array.
    const OdGePoint3d pts[6] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0),
                                OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 1, 0)};
    const OdGeVector3d normals[2] = {OdGeVector3d(0, 0, 1), OdGeVector3d(0, 1, 0)};
    const OdUInt32 transparencies[2] = {5, 6};
    OdGiFaceData faceData;
    faceData.normals = normals;
    faceData.transparencies = transparencies;
    OdGiGeometryRecorder recorder;
    recorder.meshProc(2, 3, pts, nullptr, &faceData, nullptr);
    // Acts as a sentinel: if playback read too few or too many bytes of face data, the circle's op
    // code, centre or radius would come from the wrong place.
    recorder.circleProc(OdGePoint3d(7, 8, 9), 2.5, kPlayZ, nullptr);
    RecordingConveyorGeometry sink;
    // The face data holds bare pointers without a length, so the sink is told before playback how
    // many normals to copy.
    sink.expectedFaceNormals = 2;
    playAll(recorder, sink);
    ASSERT_EQ(sink.calls.size(), 2u);
    EXPECT_EQ(sink.calls[0].ints, (std::vector<OdInt32>{2, 3}));
    EXPECT_TRUE(sink.calls[0].hasFaceData);
    EXPECT_FALSE(sink.calls[0].hasEdgeData);
    EXPECT_FALSE(sink.calls[0].hasVertexData);
    EXPECT_EQ(sink.calls[0].faceNormals, (std::vector<OdGeVector3d>{normals[0], normals[1]}));
    EXPECT_EQ(sink.calls[1].points[0], OdGePoint3d(7, 8, 9));
    EXPECT_EQ(sink.calls[1].numbers[0], 2.5);
}

TEST(OdGiGeometryPlayer, PolypointPassesOnlyTheFlaggedArrays)
{
    const OdGePoint3d pts[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
    OdCmEntityColor colors[2];
    colors[0].setRGB(1, 2, 3);
    colors[1].setRGB(4, 5, 6);
    OdGiGeometryRecorder recorder;
    // Colours are the only optional array given; the three others must arrive as null pointers,
    // not as pointers to empty or zeroed data.
    recorder.polypointProc(2, pts, colors, nullptr, nullptr, nullptr);
    PointerProbeGeometry probe;
    playAll(recorder, probe);
    EXPECT_TRUE(probe.colors);
    EXPECT_FALSE(probe.normals);
    EXPECT_FALSE(probe.extrusions);
    EXPECT_FALSE(probe.markers);
    EXPECT_EQ(probe.colorWords, (std::vector<OdUInt32>{colors[0].color(), colors[1].color()}));
}

// Op code, then raw items, as they would stand in a stream.
struct BadStreamCase {
    const char* name;
    std::vector<OdInt32> words;
    OdResult code;
};

// Each row starts with an op code and lists the 32-bit words behind it. Negative counts must end
// in eEndOfFile rather than be taken as empty or huge arrays. The 65536 x 65536 mesh has 2^32
// points, which would wrap to 0 in 32 bits and pass for an empty mesh. The degree 3 curve has two
// knots (four zero words), no points and no weights, yet would need 0 + 3 + 1 = 4 knots.
const BadStreamCase kBadStreams[] = {
    {"op code 0", {0}, eInvalidInput},
    {"op code 6", {6}, eInvalidInput},
    {"op code 10", {10}, eInvalidInput},
    {"op code 19", {19}, eInvalidInput},
    {"op code 38", {38}, eInvalidInput},
    {"op code -1", {-1}, eInvalidInput},
    {"polyline count 2^31 - 1", {5, 0x7FFFFFFF, 0, 0, 0, 0, 0, 0}, eEndOfFile},
    {"polyline count -5", {5, -5, 0}, eEndOfFile},
    {"polypoint count -1", {36, -1, 0}, eEndOfFile},
    {"shell vertex count -2", {9, -2, 0, 0}, eEndOfFile},
    {"mesh 65536 x 65536", {8, 65536, 65536, 0, 0, 0, 0}, eEndOfFile},
    {"mesh rows -1", {8, -1, 2, 0, 0}, eEndOfFile},
    {"image boundary count -1", {15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0},
     eEndOfFile},
    {"nurbs knot count -1", {13, 3, -1, 0}, eEndOfFile},
    {"nurbs of degree 3 with 2 knots", {13, 3, 2, 0, 0, 0, 0, 0, 0}, eInvalidInput},
    {"nurbs of degree 0", {13, 0, 0, 0, 0}, eInvalidInput},
};

TEST(OdGiGeometryPlayer, BadStreams)
{
    const OdGePoint3d pts[1];
    for (const auto& c : kBadStreams) {
        SCOPED_TRACE(c.name);
        // One good record first: it is delivered before the bad one is refused.
        OdGiGeometryRecorder recorder;
        recorder.polylineProc(1, pts, nullptr, nullptr, -1);
        // The words are appended at the cursor, directly behind the good record, so the end that
        // playAll takes from tell() includes them.
        recorder.putBytes(c.words.data(), OdUInt32(c.words.size() * sizeof(OdInt32)));
        RecordingConveyorGeometry sink;
        EXPECT_EQ(odErrorCodeOf([&] { playAll(recorder, sink); }), c.code);
        // Exactly one call also shows that nothing of the bad record reached the sink.
        ASSERT_EQ(sink.calls.size(), 1u);
        EXPECT_EQ(sink.calls[0].name, "polylineProc");
    }
}

TEST(OdGiGeometryPlayer, TextOfLowestLengthIsRefused)
{
    OdGiGeometryRecorder recorder;
    recorder.textProc(kPlayOrigin, kPlayZ, kPlayZ, u"abc", -1, false, nullptr, nullptr);
    const auto bytes = playTestBytes(recorder);
    std::vector<OdUInt8> bad(bytes);
    // This is -2147483648, which has no positive counterpart in 32 bits; a length obtained by
    // plain negation would overflow.
    const OdInt32 lowest = OdInt32(0x80000000);
    // The length stands at offset 76, behind the 4-byte op code and three items of 24 bytes:
    // position, normal and direction. A change to that layout has to be followed here.
    std::memcpy(bad.data() + 76, &lowest, 4);
    OdBlob blob;
    writePlayTestBytes(blob, bad.data(), bad.size());
    RecordingConveyorGeometry sink;
    EXPECT_EQ(odErrorCodeOf([&] { OdGiGeometryRecorder::playUntil(blob, sink, OdUInt32(bad.size())); }), eEndOfFile);
    EXPECT_TRUE(sink.calls.empty());
}

TEST(OdGiGeometryPlayer, NurbsCountsThatMakeNoCurve)
{
    // A sound curve has knots = points + degree + 1: 4 = 2 + 1 + 1 and 6 = 3 + 2 + 1, whereas 5
    // knots for 3 points of degree 2 fall short. The degree -1 row satisfies the sum, 1 = 1 - 1 +
    // 1, so only a check of the degree itself can refuse it. Weights number either 0 or the same
    // as the points.
    struct { const char* name; OdInt32 degree, knots, points, weights; OdResult code; } cases[] = {
        {"sound, no weights", 1, 4, 2, 0, eOk},
        {"sound, weighted", 2, 6, 3, 3, eOk},
        {"knots one short", 2, 5, 3, 0, eInvalidInput},
        {"weights neither none nor one each", 1, 4, 2, 1, eInvalidInput},
        {"degree -1", -1, 1, 1, 0, eInvalidInput},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OdBlob blob;
        // The record is built by hand because the counts must be free to disagree: op code 13,
        // degree, knot count, knots, point count, points, weight count, weights.
        const OdInt32 head[3] = {13, c.degree, c.knots};
        blob.putBytes(head, sizeof(head));
        for (OdInt32 i = 0; i < c.knots; ++i) {
            // The first half of the knots is 0 and the rest 1, which never decreases: four knots
            // give 0, 0, 1, 1. Bad rows are thus refused for their counts, not for their knot
            // order.
            const double knot = i < c.knots / 2 ? 0.0 : 1.0;
            blob.putBytes(&knot, sizeof(knot));
        }
        blob.putBytes(&c.points, 4);
        for (OdInt32 i = 0; i < c.points; ++i) {
            const OdGePoint3d p(i, i * i, 0);
            blob.putBytes(&p, sizeof(p));
        }
        blob.putBytes(&c.weights, 4);
        for (OdInt32 i = 0; i < c.weights; ++i) {
            const double w = 1.0;
            blob.putBytes(&w, sizeof(w));
        }
        const OdUInt32 end = OdUInt32(blob.tell());
        blob.seek(0, OdDb::kSeekFromStart);
        RecordingConveyorGeometry sink;
        EXPECT_EQ(odErrorCodeOf([&] { OdGiGeometryRecorder::playUntil(blob, sink, end); }), c.code);
        EXPECT_EQ(sink.calls.size(), c.code == eOk ? 1u : 0u);
    }
}

// Cut after every byte, a stream delivers exactly its complete records and then
// runs out of bytes; at a record boundary it ends cleanly.
TEST(OdGiGeometryPlayer, StreamCutAfterEveryByte)
{
    OdGiGeometryRecorder recorder;
    const auto ends = recordEveryGeometryKind(recorder);
    const auto bytes = playTestBytes(recorder);
    // Runs from the empty stream up to and including the full length, so the uncut stream is
    // tested as well.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        OdBlob blob;
        writePlayTestBytes(blob, bytes.data(), cut);
        RecordingConveyorGeometry sink;
        std::size_t complete = 0;
        // An entry of ends is the position just behind a record, so a record counts as complete
        // once that position is not beyond the cut.
        while (complete < ends.size() && ends[complete] <= cut)
            ++complete;
        // The end lies beyond the cut, as a caller's end would for a damaged stream.
        const OdResult code =
            odErrorCodeOf([&] { OdGiGeometryRecorder::playUntil(blob, sink, OdUInt32(bytes.size())); });
        // Only the uncut stream gives eOk. A cut on an inner record boundary still reports
        // eEndOfFile, as playback goes on to look for the next op code before the requested end.
        ASSERT_EQ(code, cut == bytes.size() ? eOk : eEndOfFile) << cut;
        ASSERT_EQ(sink.calls.size(), complete) << cut;
    }
}

TEST(OdGiGeometryPlayer, LocalArrayThatCannotBeHadIsOutOfMemory)
{
    std::vector<OdGePoint3d> pts(50);
    OdGiGeometryRecorder recorder;
    recorder.polylineProc(50, pts.data(), nullptr, nullptr, -1);
    recorder.polylineProc(50, pts.data(), nullptr, nullptr, -1);
    const OdUInt32 end = OdUInt32(recorder.tell());
    recorder.seek(0, OdDb::kSeekFromStart);
    RecordingConveyorGeometry sink;
    // The first record's array is the first allocation, the second record's the second.
    OdResult code = eOk;
    {
        // The argument is the number of allocations that succeed first, so 1 makes the second
        // fail. The surrounding block ends the injector's life before the assertions run, and code
        // is declared outside it to outlive the block.
        AllocFailureInjector failSecond(1);
        code = odErrorCodeOf([&] { OdGiGeometryRecorder::playUntil(recorder, sink, end); });
    }
    EXPECT_EQ(code, eOutOfMemory);
    // The first polyline was delivered before the failure; the second must not arrive with a
    // missing or partial array.
    EXPECT_EQ(sink.calls.size(), 1u);
}

TEST(OdGiGeometryPlayer, DestinationErrorsPassThrough)
{
    class ThrowingGeometry : public OdGiEmptyGeometry {
    public:
        void rayProc(const OdGePoint3d&, const OdGePoint3d&) override { throw OdError(eNotApplicable); }
    };
    OdGiGeometryRecorder recorder;
    recorder.rayProc(kPlayOrigin, OdGePoint3d(1, 1, 1));
    recorder.rayProc(kPlayOrigin, OdGePoint3d(1, 1, 1));
    ThrowingGeometry destination;
    EXPECT_EQ(odErrorCodeOf([&] { playAll(recorder, destination); }), eNotApplicable);
    // One ray record is 4 + 24 + 24 = 52 bytes. The record is read in full before the destination
    // is called, so the cursor stands behind the first ray and the second is untouched.
    EXPECT_EQ(recorder.tell(), 52u);
}

}  // namespace
