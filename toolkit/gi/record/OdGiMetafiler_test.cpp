/*
 * Drives a metafiler through its drawing interface and checks the names, order and contents of the
 * records it leaves, in some tests also the calls that a replay makes on a recording sink. The
 * fixture links a metafiler, a metafile and a test context. Its names() reads the member
 * pMetafile, so tests that switch metafiles reassign that member or read through the metafiler.
 * Runs stay buffered, so the last polylines show up after flush(), another kind of primitive or a
 * change of metafile.
 */
#include "gi/record/OdGiMetafiler.h"

#include "gi/conveyor/OdGiFaceData.h"
#include "gi/context/OdGiRasterImageDesc.h"
#include "gi/record/OdGiGeometryMetafileRecords.h"
#include "gi/record/OdGiTraitsRecorder.h"
#include "gi/testing/MetafilerTestContext.h"
#include "gi/testing/RecordingConveyorGeometry.h"
#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> MfNames;

const OdGeVector3d kMfZ(0, 0, 1);
const OdGePoint3d kMfPts[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0),
                               OdGePoint3d(0, 1, 0)};
// One face: the count 4 followed by four vertex indices, which makes the face list size 5.
const OdInt32 kMfQuadFaces[5] = {4, 0, 1, 2, 3};

class OdGiMetafilerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both classes have to be registered before the createObject calls below.
        OdGiGeometryMetafile::rxInit();
        OdGiMetafiler::rxInit();
        pMetafiler = OdGiMetafiler::createObject();
        pMetafile = OdGiGeometryMetafile::createObject();
        pMetafiler->setMetafile(pMetafile);
        pMetafiler->setDrawContext(&context);
        // Links the context back to the metafiler, so that it can answer the notifications that
        // shell data sets off.
        context.pMetafiler = pMetafiler.get();
    }
    void TearDown() override
    {
        // The objects go before their classes are unregistered.
        pMetafiler.release();
        pMetafile.release();
        OdGiMetafiler::rxUninit();
        OdGiGeometryMetafile::rxUninit();
    }
    OdGiConveyorGeometry& geometry() { return *dynamic_cast<OdGiConveyorGeometry*>(pMetafiler.get()); }
    MfNames names() const { return metafileRecordNames(*pMetafile); }
    // n can be at most 4, the number of points in kMfPts. The defaults are the same for each call,
    // so consecutive calls are able to merge.
    void polyline(const OdGeVector3d* pNormal = &kMfZ, OdInt32 marker = 5, OdInt32 n = 2)
    {
        geometry().polylineProc(n, kMfPts, pNormal, nullptr, marker);
    }
    template <class T>
    const T& record(int index) const
    {
        // index must lie inside the list, because the walk does not look for its end. A record of
        // another type makes the reference cast throw std::bad_cast.
        const OdGiGeometryMetafile::Record* pRecord = pMetafile->head();
        for (int i = 0; i < index; ++i)
            pRecord = pRecord->next;
        return dynamic_cast<const T&>(*pRecord);
    }

    MetafilerTestContext context;
    OdGiMetafilerPtr pMetafiler;
    OdGiGeometryMetafilePtr pMetafile;
};

TEST_F(OdGiMetafilerTest, CompatiblePolylinesMergeIntoOneRecord)
{
    polyline();
    polyline(&kMfZ, 5, 3);
    polyline(&kMfZ, 5, 4);
    // The circle forces the run out ahead of itself, so no flush() is needed before the names are
    // compared.
    geometry().circleProc(kMfPts[0], 1.0, kMfZ, nullptr);
    EXPECT_EQ(names(), (MfNames{"RecPolylineArray", "RecCircle"}));
    const auto& run = record<RecPolylineArray>(0);
    // For a merged run count() is the number of polylines, here 3, and counts() holds the number
    // of points of each.
    EXPECT_EQ(run.count(), 3);
    ASSERT_NE(run.counts(), nullptr);
    EXPECT_EQ(std::vector<OdInt32>(run.counts(), run.counts() + 3), (std::vector<OdInt32>{2, 3, 4}));

    RecordingConveyorGeometry sink;
    pMetafile->play(sink, context);
    // Three polylines and one circle make 4 calls. The second polyline comes back with its 3
    // points and with {3, 5}, its point count and marker.
    ASSERT_EQ(sink.calls.size(), 4u);
    EXPECT_EQ(sink.calls[1].points.size(), 3u);
    EXPECT_EQ(sink.calls[1].ints, (std::vector<OdInt32>{3, 5}));
}

TEST_F(OdGiMetafilerTest, SinglePolylineKeepsNoCounts)
{
    polyline(&kMfZ, 5, 4);
    pMetafiler->flush();
    ASSERT_EQ(names(), (MfNames{"RecPolylineArray"}));
    // With a single polyline count() means its points, 4, and counts() is null. A reader of the
    // record therefore has to look at counts() before it can interpret count().
    EXPECT_EQ(record<RecPolylineArray>(0).count(), 4);
    EXPECT_EQ(record<RecPolylineArray>(0).counts(), nullptr);
}

TEST_F(OdGiMetafilerTest, PolylinesBreakTheRunOnAnotherNormalOrMarker)
{
    struct Case {
        const char* what;
        OdGeVector3d secondNormal;
        bool secondHasNormal;
        OdInt32 secondMarker;
        size_t records;
    };
    // An x component of 1e-11 still passes as the same normal and 1e-9 does not, so the tolerance
    // lies between them. A missing normal does not match a given one, even where both polylines
    // have the same points.
    const Case cases[] = {
        {"normal within tolerance", OdGeVector3d(1e-11, 0, 1), true, 5, 1},
        {"normal beyond tolerance", OdGeVector3d(1e-9, 0, 1), true, 5, 2},
        {"no normal after a normal", kMfZ, false, 5, 2},
        {"other marker", kMfZ, true, 6, 2},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh metafile that is held by the metafiler and not by the fixture,
        // hence the reading through metafile() below.
        pMetafiler->setMetafile(OdGiGeometryMetafile::createObject());
        polyline(&kMfZ, 5);
        polyline(c.secondHasNormal ? &c.secondNormal : nullptr, c.secondMarker);
        pMetafiler->flush();
        EXPECT_EQ(metafileRecordNames(*pMetafiler->metafile()).size(), c.records) << c.what;
    }
    // A polyline with a normal after one without starts a second record too.
    pMetafiler->setMetafile(OdGiGeometryMetafile::createObject());
    polyline(nullptr);
    polyline(&kMfZ);
    pMetafiler->flush();
    EXPECT_EQ(metafileRecordNames(*pMetafiler->metafile()).size(), 2u);
}

TEST_F(OdGiMetafilerTest, EmptyPolylinesInfiniteLinesAndRaysLeaveNothing)
{
    polyline(&kMfZ, 5, 0);
    // A null vertex list counts as empty even though 3 points are announced.
    geometry().polylineProc(3, nullptr, &kMfZ, nullptr, 5);
    geometry().xlineProc(kMfPts[0], kMfPts[1]);
    geometry().rayProc(kMfPts[0], kMfPts[1]);
    geometry().xlineProc(kMfPts[0], kMfZ);
    geometry().rayProc(kMfPts[0], kMfZ);
    pMetafiler->flush();
    EXPECT_TRUE(names().empty());
    EXPECT_EQ(geometry().processingKindQuery(), 0u);
    EXPECT_FALSE(geometry().boundedBlockProc(1, kMfPts[0], nullptr));
}

TEST_F(OdGiMetafilerTest, TraitsAreWrittenBeforeTheNextPrimitiveAsFarAsTheyChanged)
{
    OdGiSubEntityTraitsData traits;
    traits.color.setColorIndex(1);
    OdGiSubEntityTraitsData other = traits;
    other.color.setColorIndex(3);
    // The first save has nothing to compare with and gives a full RecTraits. The later one differs
    // in colour alone, 3 against 1, and gives the small colour record.
    EXPECT_TRUE(pMetafiler->saveTraits(traits, nullptr));
    polyline();
    // This closes the open run before the new colour is noted, so the two equal polylines end up
    // in separate records.
    EXPECT_TRUE(pMetafiler->saveTraits(other, nullptr));
    polyline();
    pMetafiler->flush();
    EXPECT_EQ(names(), (MfNames{"RecTraits", "RecPolylineArray", "RecTraitsSubTrueColorTM", "RecPolylineArray"}));

    // With draw flag 0x2 an unchanged notification keeps the run open.
    traits.drawFlags = 0x2;
    // Assigning the member as well keeps names() on the new list. setMetafile resets the
    // recorders, so a full RecTraits is expected again.
    pMetafiler->setMetafile(pMetafile = OdGiGeometryMetafile::createObject());
    pMetafiler->saveTraits(traits, nullptr);
    polyline();
    // The traits were recorded with the first polyline and have not changed since, so the changed
    // mask is 0 and the next polyline joins the open run.
    pMetafiler->saveTraits(traits, nullptr);
    polyline();
    pMetafiler->flush();
    EXPECT_EQ(names(), (MfNames{"RecTraits", "RecPolylineArray"}));
    EXPECT_EQ(record<RecPolylineArray>(1).count(), 2);
}

TEST_F(OdGiMetafilerTest, PendingTraitsNeedAMetafileAndBufferedGeometry)
{
    OdGiSubEntityTraitsData traits;
    pMetafiler->saveTraits(traits, nullptr);
    // No geometry is buffered, so the unforced flush writes nothing but keeps the traits pending;
    // the forced one then finds them.
    pMetafiler->flush(false);
    EXPECT_TRUE(names().empty());
    pMetafiler->flush(true);
    EXPECT_EQ(names(), (MfNames{"RecTraits"}));

    pMetafiler->setMetafile(nullptr);
    // One overload is given its traits and the other takes them from the context; both refuse
    // without a metafile.
    EXPECT_FALSE(pMetafiler->saveTraits(traits, nullptr));
    EXPECT_FALSE(pMetafiler->saveTraits());
}

TEST_F(OdGiMetafilerTest, PlainShellsMergeAndShellsWithDataStandAlone)
{
    OdGiFaceData normals;
    const OdGeVector3d faceNormals[1] = {kMfZ};
    normals.normals = faceNormals;
    geometry().shellProc(4, kMfPts, 5, kMfQuadFaces, nullptr, nullptr, nullptr);
    // Face normals override no traits, so this shell joins the run of the plain one, and the
    // descriptors tell the two apart by 0 and 1 normals.
    geometry().shellProc(4, kMfPts, 5, kMfQuadFaces, nullptr, &normals, nullptr);
    // The polyline forces out the shell run and then waits in its own buffer, which is why it is
    // missing from the names until the flush.
    polyline();
    EXPECT_EQ(names(), (MfNames{"RecShellArray"}));
    const auto& run = record<RecShellArray>(0);
    ASSERT_EQ(run.numShells(), 2);
    EXPECT_EQ(run.descriptors()[0].numFaceNormals, 0);
    EXPECT_EQ(run.descriptors()[1].numFaceNormals, 1);
    pMetafiler->flush();
    EXPECT_EQ(names(), (MfNames{"RecShellArray", "RecPolylineArray"}));

    // Per-face colours: the run is written out, then the traits, then the shell.
    pMetafiler->setMetafile(pMetafile = OdGiGeometryMetafile::createObject());
    geometry().shellProc(4, kMfPts, 5, kMfQuadFaces, nullptr, nullptr, nullptr);
    OdGiFaceData colours;
    const OdUInt16 faceColours[1] = {3};
    colours.colors = faceColours;
    // A shell with colours is not buffered, so the list is complete here without a flush().
    geometry().shellProc(4, kMfPts, 5, kMfQuadFaces, nullptr, &colours, nullptr);
    EXPECT_EQ(names(), (MfNames{"RecShellArray", "RecTraits", "RecShell"}));

    RecordingConveyorGeometry sink;
    pMetafile->play(sink, context);
    // The traits record makes no call on the sink, so three records replay as two calls.
    ASSERT_EQ(sink.calls.size(), 2u);
    EXPECT_EQ(sink.calls[0].name, "shellProc");
    EXPECT_EQ(sink.calls[1].faceList, (std::vector<OdInt32>(kMfQuadFaces, kMfQuadFaces + 5)));
}

TEST_F(OdGiMetafilerTest, RecordsAppendBehindAnExistingList)
{
    geometry().circleProc(kMfPts[0], 1.0, kMfZ, nullptr);
    polyline();
    OdGiGeometryMetafilePtr pOther = OdGiGeometryMetafile::createObject();
    // The switch writes the waiting polyline into the old metafile, so pOther starts with nothing.
    pMetafiler->setMetafile(pOther);
    EXPECT_EQ(names(), (MfNames{"RecCircle", "RecPolylineArray"}));
    // The tail found here is the polyline record, so the dots become the third entry.
    pMetafiler->setMetafileForAppend(pMetafile);
    geometry().rowOfDotsProc(2, kMfPts[0], kMfZ);
    EXPECT_EQ(names().size(), 3u);
    EXPECT_TRUE(metafileRecordNames(*pOther).empty());
    EXPECT_EQ(odErrorCodeOf([&] { pMetafiler->setMetafileForAppend(nullptr); }), eInvalidInput);
}

// Each row: what fails, and what the metafile holds afterwards (a circle recorded
// before stays in every case).
TEST_F(OdGiMetafilerTest, FailuresLeaveTheListAsItWas)
{
    const int kBig = 6000;  // beyond one chunk of the record allocator
    std::vector<OdGePoint3d> many(kBig, kMfPts[1]);
    struct Case {
        const char* what;
        std::function<void(OdGiConveyorGeometry&)> draw;
        OdResult code;
    };
    // An OdRxObject of no further kind, which a metafile record refuses.
    class MfPlainObject : public OdRxObject {
    public:
        OdRxObjectPtr clone() const override
        {
            return OdRxObjectPtr(new OdRxObjectImpl<MfPlainObject>, kOdRxObjAttach);
        }
    };
    // Declared before the cases because the last one captures it by reference.
    OdStaticRxObject<MfPlainObject> plain;
    const Case cases[] = {
        {"merge buffer cannot grow",
         [&](OdGiConveyorGeometry& g) { g.polylineProc(kBig, many.data(), &kMfZ, nullptr, 5); }, eOutOfMemory},
        {"record cannot be allocated",
         [&](OdGiConveyorGeometry& g) { g.polygonProc(kBig, many.data(), &kMfZ, nullptr); }, eOutOfMemory},
        {"metafile object of another class",
         [&](OdGiConveyorGeometry& g) { g.metafileProc(kMfPts[0], kMfZ, kMfZ, &plain, false, false); },
         eNotThatKindOfClass},
    };
    for (const Case& c : cases) {
        pMetafiler->setMetafile(pMetafile = OdGiGeometryMetafile::createObject());
        // Recorded before the injector exists, so this allocation is not the one that fails.
        geometry().circleProc(kMfPts[0], 1.0, kMfZ, nullptr);
        {
            // The injector gets 0 in the two out-of-memory rows and -1 in the class row. Its scope
            // ends before the flush, which thus runs without it.
            AllocFailureInjector injector(c.code == eOutOfMemory ? 0 : -1);
            EXPECT_EQ(odErrorCodeOf([&] { c.draw(geometry()); }), c.code) << c.what;
        }
        // If the failed polyline had left a partly filled run behind, this flush would bring it
        // out as a second record.
        pMetafiler->flush();
        EXPECT_EQ(names(), (MfNames{"RecCircle"})) << c.what;
    }
}

TEST_F(OdGiMetafilerTest, ImageToConvertWithoutTheServiceKeepsItsSettings)
{
    OdSmartPtr<OdGiRasterImageDesc> pImage = OdRxObjectImpl<OdGiRasterImageDesc>::createObject();
    pImage->setImageSize(4, 2);
    pImage->setBitDepth(24);
    OdGiPixelFormatInfo format;
    // Three colours of 8 bits make up the 24 bits per pixel, with green starting at bit 8 and blue
    // at bit 16.
    format.numRedBits = format.numGreenBits = format.numBlueBits = 8;
    format.greenOffset = 8;
    format.blueOffset = 16;
    format.bitsPerPixel = 24;
    pImage->setPixelFormat(format);
    geometry().rasterImageProc(kMfPts[0], OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), pImage.get(), nullptr, 0,
                               true, 70.0, 40.0, 10.0);
    ASSERT_EQ(names(), (MfNames{"RecRasterImage"}));
    RecordingConveyorGeometry sink;
    pMetafile->play(sink, context);
    ASSERT_EQ(sink.calls.size(), 1u);
    // The sink receives another object than the one drawn, while brightness, contrast and fade
    // come back unchanged.
    EXPECT_NE(sink.calls[0].object, pImage.get());
    EXPECT_EQ(sink.calls[0].numbers, (std::vector<double>{70.0, 40.0, 10.0}));
    EXPECT_EQ(sink.calls[0].ints, (std::vector<OdInt32>{4}));
}

TEST_F(OdGiMetafilerTest, GeometryWithoutAMetafileIsDropped)
{
    pMetafiler->setMetafile(nullptr);
    // This and the next two calls return before they touch a buffer, so a metafile set afterwards
    // has nothing to receive.
    polyline();
    geometry().shellProc(4, kMfPts, 5, kMfQuadFaces, nullptr, nullptr, nullptr);
    geometry().circleProc(kMfPts[0], 1.0, kMfZ, nullptr);
    pMetafiler->setMetafile(pMetafile);
    pMetafiler->flush();
    EXPECT_TRUE(names().empty());
}

TEST_F(OdGiMetafilerTest, Registration)
{
    // The class is already registered by SetUp, so a second registration fails. After rxUninit
    // both creating an object and unregistering again fail as well.
    EXPECT_EQ(odErrorCodeOf([] { OdGiMetafiler::rxInit(); }), OdResult(313));
    OdGiMetafiler::rxUninit();
    EXPECT_EQ(odErrorCodeOf([] { OdGiMetafiler::createObject(); }), OdResult(255));
    EXPECT_EQ(odErrorCodeOf([] { OdGiMetafiler::rxUninit(); }), OdResult(255));
    // Registered again because TearDown unregisters the class once more. The metafiler made in
    // SetUp still answers after the gap.
    OdGiMetafiler::rxInit();
    EXPECT_FALSE(pMetafiler->queryExtension(OdGiMetafiler::desc()).isNull());
    EXPECT_EQ(pMetafiler->rxClass(), OdGiMetafiler::desc());
}

TEST_F(OdGiMetafilerTest, ByBlockRecordsReplayAfterTheMetafilerIsGone)
{
    OdGiSubEntityTraitsData byBlock;
    byBlock.color.setColorIndex(4);
    // The context is given the address, so the colour change further down reaches it without
    // another assignment.
    context.pByBlock = &byBlock;
    OdGiFaceData layers;
    OdDbStub* const faceLayers[1] = {reinterpret_cast<OdDbStub*>(0x10)};
    layers.layerIds = faceLayers;
    geometry().shellProc(4, kMfPts, 5, kMfQuadFaces, nullptr, &layers, nullptr);
    // Colour 4 becomes 5 between two otherwise equal shells, so the second one adds just the
    // by-block colour change ahead of its own record.
    byBlock.color.setColorIndex(5);
    geometry().shellProc(4, kMfPts, 5, kMfQuadFaces, nullptr, &layers, nullptr);
    EXPECT_EQ(names(), (MfNames{"RecTraits", "RecByLayerTraits", "RecShell", "ByBlock::RecTraitsSubTrueColorTM",
                                "RecShell"}));
    // Unlinked before the release, so that the context does not go on pointing at a node that is
    // gone.
    context.pMetafiler = nullptr;
    pMetafiler.release();

    // A separate context that was never linked to the metafiler: what the replay needs has to come
    // from the records. The by-block colour ends at 5, the last one recorded.
    MetafilerTestContext replay;
    RecordingConveyorGeometry sink;
    pMetafile->play(sink, replay);
    ASSERT_NE(replay.pByBlockObject, nullptr);
    EXPECT_EQ(replay.pByBlockObject->trueColor().colorIndex(), 5);
    EXPECT_EQ(sink.calls.size(), 2u);
}

}  // namespace
