/*
 * Checks that geometry records, linked into a metafile or played alone, hand the conveyor the
 * primitives and data they were built from. The fixture registers the metafile class around each
 * test, and a recording sink keeps the calls of a replay for inspection. Further tests cover
 * registration errors, the life of the record allocator, copying of caller arrays, the shell run
 * that shrinks to one quad, and the boundary stored with a raster image.
 */
#include "gi/record/OdGiGeometryMetafile.h"

#include "gi/record/OdGiGeometryMetafileRecords.h"
#include "ge/OdGeScale3d.h"
#include "gi/context/OdGiRasterImageDesc.h"
#include "gi/testing/RecordingConveyorGeometry.h"
#include "gi/testing/TestViewport.h"
#include "gi/testing/TestDrawContext.h"
#include "runtime/OdMtAllocatorSet.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each test starts with the metafile class registered and must leave it registered, because
// unregistering twice is an error and TearDown unregisters once more.
class OdGiGeometryMetafileTest : public ::testing::Test {
protected:
    void SetUp() override { OdGiGeometryMetafile::rxInit(); }
    void TearDown() override { OdGiGeometryMetafile::rxUninit(); }

    // Links records in the order given.
    static void appendMetafileRecords(OdGiGeometryMetafile& metafile,
                                      std::initializer_list<OdGiGeometryMetafile::Record*> records)
    {
        // A null tail starts the chain; appendRecord then returns the tail that the next record is
        // linked behind.
        OdGiGeometryMetafile::Record* pTail = nullptr;
        for (auto* pRecord : records)
            pTail = metafile.appendRecord(pRecord, pTail);
    }
    // Replays the metafile and returns the names of the calls in order. The sink is emptied first,
    // so afterwards it holds this replay alone and the test can look at the arguments in
    // sink.calls.
    std::vector<std::string> playedMetafileCalls(const OdGiGeometryMetafile& metafile)
    {
        sink.calls.clear();
        metafile.play(sink, context);
        std::vector<std::string> names;
        for (const auto& call : sink.calls)
            names.push_back(call.name);
        return names;
    }

    // Passed to every replay made through the fixture; a test that needs a view sets it here.
    TestDrawContext context;
    RecordingConveyorGeometry sink;
};

const OdGeVector3d kMetaZ(0, 0, 1);

TEST_F(OdGiGeometryMetafileTest, EmptyMetafileReplaysNothing)
{
    OdGiGeometryMetafilePtr pMetafile = OdGiGeometryMetafile::createObject();
    ASSERT_FALSE(pMetafile.isNull());
    // The smart pointer holds the one reference that the new object starts with.
    EXPECT_EQ(pMetafile->refCount(), 1);
    EXPECT_EQ(pMetafile->head(), nullptr);
    EXPECT_TRUE(playedMetafileCalls(*pMetafile).empty());
}

// Walks the class through a repeated init, an uninit, a repeated uninit and a new init, checking
// the descriptor between the steps.
TEST_F(OdGiGeometryMetafileTest, Registration)
{
    ASSERT_NE(OdGiGeometryMetafile::desc(), nullptr);
    EXPECT_EQ(odMetafileObjectDesc(), OdGiGeometryMetafile::desc());
    // A second registration is refused with an error, and the next line shows that the first one
    // stays in force.
    EXPECT_EQ(odErrorCodeOf([] { OdGiGeometryMetafile::rxInit(); }), OdResult(313));
    EXPECT_EQ(odMetafileObjectDesc(), OdGiGeometryMetafile::desc());
    OdGiGeometryMetafile::rxUninit();
    EXPECT_EQ(odMetafileObjectDesc(), nullptr);
    // Without the class, creating an object and unregistering again fail with the same code.
    EXPECT_EQ(odErrorCodeOf([] { OdGiGeometryMetafile::createObject(); }), OdResult(255));
    EXPECT_EQ(odErrorCodeOf([] { OdGiGeometryMetafile::rxUninit(); }), OdResult(255));
    EXPECT_EQ(odMetafileObjectDesc(), nullptr);
    // Registered again so that the rxUninit in TearDown has something to undo.
    OdGiGeometryMetafile::rxInit();
    EXPECT_EQ(odMetafileObjectDesc(), OdGiGeometryMetafile::desc());
}

// The module destroys the record allocator at shut-down and builds it again at
// start-up; in between nothing can be recorded.
TEST_F(OdGiGeometryMetafileTest, RecordAllocatorFollowsTheModule)
{
    ASSERT_NE(odgiMetafileRecordAllocator(), nullptr);
    // This build comes on top of an allocator that already exists, yet the single destroy below is
    // enough to leave none.
    odgiBuildMetafileRecordAllocator();
    OdMtAllocatorSet* pBuilt = odgiMetafileRecordAllocator();
    EXPECT_EQ(pBuilt->count(), 2u);
    odgiDestroyMetafileRecordAllocator();
    EXPECT_EQ(odgiMetafileRecordAllocator(), nullptr);
    EXPECT_EQ(odErrorCodeOf([] { OdGiGeometryMetafile::createObject(); }), eNotInitializedYet);
    // The error arises while the record is being made, so the delete is not reached; it would only
    // free a record that was made after all.
    EXPECT_EQ(odErrorCodeOf([] { delete new RecRowOfDots(1, OdGePoint3d(), kMetaZ); }), eNotInitializedYet);
    odgiBuildMetafileRecordAllocator();
    ASSERT_NE(odgiMetafileRecordAllocator(), nullptr);
    // With the allocator rebuilt, the class needs no new registration: objects, records and replay
    // work again.
    OdGiGeometryMetafilePtr pMetafile = OdGiGeometryMetafile::createObject();
    appendMetafileRecords(*pMetafile, {new RecRowOfDots(1, OdGePoint3d(), kMetaZ)});
    EXPECT_EQ(playedMetafileCalls(*pMetafile), (std::vector<std::string>{"rowOfDotsProc"}));
}

// Puts twelve kinds of record into one metafile and compares the calls with the order in which the
// records were linked. The arguments are then spot-checked by position, so the record list and the
// expected names must be changed together.
TEST_F(OdGiGeometryMetafileTest, EveryRecordReplaysItsPrimitiveEachTime)
{
    // Two rows of three points, row by row, which is also the 2 x 3 mesh recorded below; pts[4] is
    // (1, 1, 0).
    const OdGePoint3d pts[6] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0),
                                OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 1, 0)};
    const OdGeVector3d extrusion(0, 0, 4);
    // End points that replace those of the elliptical arc; they do not lie on it, so finding them
    // in the replay shows they came from the record.
    const OdGePoint3d ends[2] = {pts[1], pts[2]};
    // One face of four corners, the left cell of the grid: points 0, 1, 4 and 3.
    const OdInt32 faceList[5] = {4, 0, 1, 4, 3};
    OdGiGeometryMetafilePtr pMetafile = OdGiGeometryMetafile::createObject();
    appendMetafileRecords(
        *pMetafile,
        {new RecCircle(pts[0], 2.0, kMetaZ, &extrusion), new RecCircle3pt(pts[0], pts[1], pts[4], nullptr),
         new RecCircularArc(pts[0], 1.0, kMetaZ, OdGeVector3d(1, 0, 0), 0.5, 2, nullptr),
         new RecCircularArc3pt(pts[0], pts[4], pts[2], 1, &extrusion), RecPolygon::create(3, pts, &kMetaZ, nullptr),
         RecPolylineArray::create(2, pts, 0, nullptr, nullptr, nullptr, 9),
         new RecEllipArc(OdGeEllipArc3d(pts[0], OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2, 1, 0, 1), ends, 0,
                         nullptr),
         new RecMesh(2, 3, pts, nullptr, nullptr, nullptr), new RecShell(6, pts, 5, faceList, nullptr, nullptr, nullptr),
         new RecMetafile(pts[0], OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), nullptr, true, false),
         new RecPolypoint(2, pts, nullptr, nullptr, nullptr, nullptr), new RecRowOfDots(3, pts[1], kMetaZ)});
    const std::vector<std::string> expected = {
        "circleProc",   "circleProc(3)", "circularArcProc", "circularArcProc(3)", "polygonProc", "polylineProc",
        "ellipArcProc", "meshProc",      "shellProc",       "metafileProc",       "polypointProc", "rowOfDotsProc"};
    EXPECT_EQ(playedMetafileCalls(*pMetafile), expected);
    ASSERT_EQ(sink.calls.size(), expected.size());
    EXPECT_EQ(sink.calls[0].extrusion, extrusion);
    EXPECT_EQ(sink.calls[0].numbers, (std::vector<double>{2.0}));
    // An extrusion that was null on recording has to come back as absent, not as a zero vector.
    EXPECT_FALSE(sink.calls[1].extrusion.has_value());
    // The radius comes first, then the sweep angle; the arc type is kept among the integers.
    EXPECT_EQ(sink.calls[2].numbers, (std::vector<double>{1.0, 0.5}));
    EXPECT_EQ(sink.calls[2].ints, (std::vector<OdInt32>{2}));
    EXPECT_EQ(sink.calls[3].extrusion, extrusion);
    EXPECT_EQ(sink.calls[4].normal, kMetaZ);
    EXPECT_EQ(sink.calls[4].points.size(), 3u);
    // The point count, then the marker: two points and marker 9.
    EXPECT_EQ(sink.calls[5].ints, (std::vector<OdInt32>{2, 9}));
    EXPECT_EQ(sink.calls[6].points, (std::vector<OdGePoint3d>{pts[1], pts[2]}));
    EXPECT_EQ(sink.calls[7].points.size(), 6u);
    EXPECT_EQ(sink.calls[8].faceList, (std::vector<OdInt32>(faceList, faceList + 5)));
    EXPECT_TRUE(sink.calls[9].flag);
    EXPECT_EQ(sink.calls[11].ints, (std::vector<OdInt32>{3}));
    // A second replay must give the same calls, so playing may not use up or alter the records.
    EXPECT_EQ(playedMetafileCalls(*pMetafile), expected);
}

// One record can hold several polylines over a single point array. The counts cut the array into
// consecutive pieces, and a record without counts is a single polyline.
TEST_F(OdGiGeometryMetafileTest, PolylineArrayReplaysOnePolylinePerCount)
{
    const OdGePoint3d pts[5] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0),
                                OdGePoint3d(3, 0, 0), OdGePoint3d(4, 0, 0)};
    // The counts add up to the five points: the first polyline takes points 0 and 1, the second
    // starts at point 2.
    const OdInt32 counts[2] = {2, 3};
    OdGiGeometryMetafilePtr pMetafile = OdGiGeometryMetafile::createObject();
    auto* pRecord = RecPolylineArray::create(5, pts, 2, counts, &kMetaZ, nullptr, -1);
    EXPECT_EQ(pRecord->count(), 2);
    appendMetafileRecords(*pMetafile, {pRecord});
    EXPECT_EQ(playedMetafileCalls(*pMetafile), (std::vector<std::string>{"polylineProc", "polylineProc"}));
    EXPECT_EQ(sink.calls[0].points, (std::vector<OdGePoint3d>{pts[0], pts[1]}));
    EXPECT_EQ(sink.calls[1].points, (std::vector<OdGePoint3d>{pts[2], pts[3], pts[4]}));
    // The normal is given once for the whole record, and the last polyline receives it too.
    EXPECT_EQ(sink.calls[1].normal, kMetaZ);

    // Without counts: one polyline of every point, its count the point count.
    auto* pSingle = RecPolylineArray::create(5, pts, 0, nullptr, nullptr, nullptr, 4);
    // Here count() is the number of points, 5, while above it was the number of polylines, 2;
    // counts() being null tells the two forms apart.
    EXPECT_EQ(pSingle->count(), 5);
    EXPECT_EQ(pSingle->counts(), nullptr);
    OdGiGeometryMetafilePtr pOther = OdGiGeometryMetafile::createObject();
    appendMetafileRecords(*pOther, {pSingle});
    EXPECT_EQ(playedMetafileCalls(*pOther), (std::vector<std::string>{"polylineProc"}));
    EXPECT_EQ(sink.calls[0].ints, (std::vector<OdInt32>{5, 4}));
}

// Builds a shell from local arrays, alters them, and expects the replay to show the values from
// before the change. The number of edge and face items is not passed in; it has to follow from the
// face list.
TEST_F(OdGiGeometryMetafileTest, ShellDataIsCopiedAndCountedByTheFaceList)
{
    const OdGePoint3d pts[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0),
                                OdGePoint3d(0, 1, 0)};
    // One triangle, hence 3 edges and 1 face: exactly the lengths of the colour and normal arrays
    // below. The fourth vertex is used by no face.
    OdInt32 faceList[4] = {3, 0, 1, 2};
    OdUInt16 edgeColors[3] = {1, 2, 3};
    OdGeVector3d faceNormals[1] = {kMetaZ};
    OdGiEdgeData edgeData;
    edgeData.colors = edgeColors;
    OdGiFaceData faceData;
    faceData.normals = faceNormals;
    OdGiGeometryMetafilePtr pMetafile = OdGiGeometryMetafile::createObject();
    appendMetafileRecords(*pMetafile, {new RecShell(4, pts, 4, faceList, &edgeData, &faceData, nullptr)});
    // The caller's arrays may change or go once the record is made.
    faceList[1] = 3;
    // A record that kept the caller's pointers would now replay colour 99 first and the face list
    // {3, 3, 1, 2}.
    edgeColors[0] = 99;
    faceNormals[0] = OdGeVector3d(1, 0, 0);
    // The attribute arrays reach the sink as bare pointers without a length, so the test states
    // how many items to read.
    sink.expectedEdges = 3;
    sink.expectedFaceNormals = 1;
    playedMetafileCalls(*pMetafile);
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0].faceList, (std::vector<OdInt32>{3, 0, 1, 2}));
    EXPECT_EQ(sink.calls[0].edgeColors, (std::vector<OdUInt16>{1, 2, 3}));
    EXPECT_EQ(sink.calls[0].faceNormals, (std::vector<OdGeVector3d>{kMetaZ}));
    EXPECT_FALSE(sink.calls[0].hasVertexData);
}

TEST_F(OdGiGeometryMetafileTest, DataOfNoElementsIsNotKept)
{
    // The colour pointer is valid, so it is the edge count of 1 * 0 + 1 * 0 = 0 that makes the
    // record drop the edge data, not a missing array.
    const OdUInt16 colors[1] = {5};
    OdGiEdgeData edgeData;
    edgeData.colors = colors;
    OdGiFaceData faceData;
    const OdGePoint3d vertex[1];
    OdGiGeometryMetafilePtr pMetafile = OdGiGeometryMetafile::createObject();
    // A single row has no faces; a 1 x 1 mesh no edges either.
    appendMetafileRecords(*pMetafile, {new RecMesh(1, 1, vertex, &edgeData, &faceData, nullptr)});
    playedMetafileCalls(*pMetafile);
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_FALSE(sink.calls[0].hasEdgeData);
    EXPECT_FALSE(sink.calls[0].hasFaceData);
}

TEST_F(OdGiGeometryMetafileTest, PolypointWithoutColoursReplaysNoColours)
{
    // Notes only whether the two arrays arrive. Both flags start at the opposite of what the test
    // expects, so the test also fails if polypointProc is never called.
    class ColourProbe : public OdGiEmptyGeometry {
    public:
        bool colors = true, markers = false;
        void polypointProc(OdInt32, const OdGePoint3d*, const OdCmEntityColor* pColors, const OdGeVector3d*,
                           const OdGeVector3d*, const OdInt32* pMarkers) override
        {
            colors = pColors != nullptr;
            markers = pMarkers != nullptr;
        }
    };
    const OdGePoint3d pts[2];
    const OdInt32 markers[2] = {1, 2};
    RecPolypoint record(2, pts, nullptr, nullptr, nullptr, markers);
    ColourProbe probe;
    // A record can be played by itself, from the stack and without a metafile around it.
    record.play(probe, context);
    EXPECT_FALSE(probe.colors);
    EXPECT_TRUE(probe.markers);
}

TEST_F(OdGiGeometryMetafileTest, MetafileObjectOfAnotherClassIsRefused)
{
    // Only an object of the registered metafile class passes the check.
    class PlainObject : public OdRxObject {
    public:
        OdRxObjectPtr clone() const override { return OdRxObjectPtr(new OdRxObjectImpl<PlainObject>, kOdRxObjAttach); }
    };
    // The object lives on the stack and outlasts the attempt below to refer to it.
    OdStaticRxObject<PlainObject> object;
    // The constructor is expected to throw, so the delete runs only if the object was wrongly
    // accepted.
    EXPECT_EQ(odErrorCodeOf([&] {
                  delete new RecMetafile(OdGePoint3d(), kMetaZ, kMetaZ, &object, false, false);
              }),
              eNotThatKindOfClass);
}

// Three unit squares side by side, 3 x 1 world units; the view maps one world
// unit to scale device units.
class ShellArrayFixture {
public:
    // The squares share no vertices. Each brings its own four and a face list that counts from 0
    // again, as indices are relative to the shell; the run therefore has 12 vertices and 15 face
    // list entries.
    ShellArrayFixture()
    {
        for (int i = 0; i < 3; ++i) {
            vertices.push_back(OdGePoint3d(i, 0, 0));
            vertices.push_back(OdGePoint3d(i + 1, 0, 0));
            vertices.push_back(OdGePoint3d(i + 1, 1, 0));
            vertices.push_back(OdGePoint3d(i, 1, 0));
            const OdInt32 faces[5] = {4, 0, 1, 2, 3};
            faceLists.insert(faceLists.end(), faces, faces + 5);
            // Four vertices and five face list entries per shell, with no face normals and no
            // point types.
            descriptors.push_back(shellDescriptor{4, 5, 0, 0});
        }
    }
    // The run only points into the vectors of this fixture; create copies from them. The caller
    // owns the record that is returned.
    RecShellArray* make(const OdGiConveyorContext* pContext, OdInt32 mode) const
    {
        MetafileShellRun run;
        run.numShells = 3;
        run.descriptors = descriptors.data();
        run.numVertices = OdInt32(vertices.size());
        run.vertices = vertices.data();
        run.faceListSize = OdInt32(faceLists.size());
        run.faceLists = faceLists.data();
        return RecShellArray::create(run, pContext, mode);
    }

    std::vector<OdGePoint3d> vertices;
    std::vector<OdInt32> faceLists;
    std::vector<shellDescriptor> descriptors;
};

// Plays the same three squares at several scales and expects either one quad or three shells,
// depending on the device size and on whether extents were stored.
TEST_F(OdGiGeometryMetafileTest, ShellRunSmallOnTheDeviceReplaysAsOneQuad)
{
    ShellArrayFixture shells;
    OdStaticRxObject<TestGsView> view;
    context.pView = &view;
    // The scales are device units per world unit; shellCalls is 1 when the quad is expected and 3
    // when each square is drawn.
    struct Case {
        const char* what;
        OdInt32 mode;
        double xScale, yScale;
        size_t shellCalls;
    };
    // The run is 3 x 1 world units, so an x scale of 4/3 gives 4 device units and 100/3 gives 100.
    // The third case sits exactly on the limit, which no longer counts as small. The last repeats
    // the first scale, but mode 0 stores no box to measure.
    const Case cases[] = {
        {"3 x 100 device units", 2, 1.0, 100.0, 1},
        {"100 x 3 device units", 2, 100.0 / 3.0, 3.0, 1},
        {"4 x 4 device units", 2, 4.0 / 3.0, 4.0, 3},
        {"extents mode 0", 0, 1.0, 100.0, 3},
    };
    for (const Case& c : cases) {
        view.worldToDevice = OdGeMatrix3d::scaling(OdGeScale3d(c.xScale, c.yScale, 1.0));
        // A new record for each case, since the extents mode is fixed when the record is made.
        std::unique_ptr<RecShellArray> pRecord(shells.make(&context, c.mode));
        sink.calls.clear();
        pRecord->play(sink, context);
        ASSERT_EQ(sink.calls.size(), c.shellCalls) << c.what;
        if (c.shellCalls == 1) {
            // The face list equals that of a single square, so it is the points that prove the
            // quad: they span the whole run from x = 0 to x = 3.
            EXPECT_EQ(sink.calls[0].faceList, (std::vector<OdInt32>{4, 0, 1, 2, 3})) << c.what;
            EXPECT_EQ(sink.calls[0].points,
                      (std::vector<OdGePoint3d>{OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(3, 1, 0),
                                                OdGePoint3d(3, 0, 0)}))
                << c.what;
            // The quad is sent with no face data at all, whereas a shell gets a face data
            // structure even when that holds no normals.
            EXPECT_FALSE(sink.calls[0].hasFaceData) << c.what;
        } else {
            // The third shell must begin at vertex 8 of the run, which shows that the replay moved
            // on by four vertices per shell.
            EXPECT_EQ(sink.calls[2].points.front(), OdGePoint3d(2, 0, 0)) << c.what;
            EXPECT_TRUE(sink.calls[2].hasFaceData) << c.what;
        }
    }
    // Without a view every shell is replayed.
    context.pView = nullptr;
    // Made with mode 2, so a valid box is stored; it is the missing view that prevents the quad.
    std::unique_ptr<RecShellArray> pRecord(shells.make(&context, 2));
    sink.calls.clear();
    pRecord->play(sink, context);
    EXPECT_EQ(sink.calls.size(), 3u);
}

// Makes an 8 x 6 image. The bit depth is set both on the descriptor and in its pixel format so
// that the two agree.
OdSmartPtr<OdGiRasterImageDesc> metaTestImage(OdUInt32 bitDepth)
{
    OdSmartPtr<OdGiRasterImageDesc> pImage = OdRxObjectImpl<OdGiRasterImageDesc>::createObject();
    pImage->setImageSize(8, 6);
    pImage->setBitDepth(bitDepth);
    OdGiPixelFormatInfo format;
    format.bitsPerPixel = OdUInt8(bitDepth);
    pImage->setPixelFormat(format);
    return pImage;
}

// Checks the boundary that a raster image record stores for different inputs, that the record
// holds an image of its own, and that the display settings come through the replay.
TEST_F(OdGiGeometryMetafileTest, RasterImageBoundaryAndClone)
{
    OdSmartPtr<OdGiRasterImageDesc> pImage = metaTestImage(8);
    const OdGePoint2d two[2] = {OdGePoint2d(1, 2), OdGePoint2d(5, 4)};
    struct Case {
        const OdGePoint2d* boundary;
        OdUInt32 count;
        std::vector<OdGePoint2d> expected;
    };
    // With no boundary the whole 8 x 6 image is taken, from -0.5 to 7.5 and from -0.5 to 5.5. Two
    // points are opposite corners and are filled out to a rectangle: (1, 2) and (5, 4) add (1, 4)
    // and (5, 2). A single point is repeated four times.
    const Case cases[] = {
        {nullptr, 0,
         {OdGePoint2d(-0.5, -0.5), OdGePoint2d(-0.5, 5.5), OdGePoint2d(7.5, 5.5), OdGePoint2d(7.5, -0.5)}},
        {two, 2, {OdGePoint2d(1, 2), OdGePoint2d(1, 4), OdGePoint2d(5, 4), OdGePoint2d(5, 2)}},
        {two, 1, {two[0], two[0], two[0], two[0]}},
    };
    for (const Case& c : cases) {
        RecRasterImage record(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), pImage.get(), c.boundary,
                              c.count, false, 50.0, 50.0, 0.0, &context);
        const OdArray<OdGePoint2d>& boundary = record.boundary();
        EXPECT_EQ(std::vector<OdGePoint2d>(boundary.begin(), boundary.end()), c.expected);
        // A palette image at the default settings is stored as a clone.
        EXPECT_NE(record.image(), pImage.get());
        EXPECT_EQ(record.image()->imageWidth(), 8u);
        sink.calls.clear();
        record.play(sink, context);
        ASSERT_EQ(sink.calls.size(), 1u);
        EXPECT_EQ(sink.calls[0].numbers, (std::vector<double>{50.0, 50.0, 0.0}));
        // The replay passes four boundary points in each case, whatever number was given.
        EXPECT_EQ(sink.calls[0].ints, (std::vector<OdInt32>{4}));
    }
}

}  // namespace
