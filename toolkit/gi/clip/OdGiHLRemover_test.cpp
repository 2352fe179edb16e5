/*
 * Runs the hidden-line remover on small scenes and checks the pieces it keeps, the traits they are
 * drawn with and the errors it raises. A typical test calls enable(true) so that geometry is
 * collected, sends triangles as shells with fill type 1 and segments as polylines, then calls
 * process. Pieces are read back through results while no destination is set. With a destination,
 * they are drawn into HlrSink and the records are cleared, so a test picks one of the two ways.
 * Larger z is nearer the viewer unless z is inverted.
 */
#include "gi/clip/OdGiHLRemover.h"
#include "gi/clip/OdGiHLRemoverImpl.h"
#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/testing/GiNodeClassesFixture.h"
#include "gi/testing/TestDrawContext.h"
#include "gi/testing/TestGiContext.h"
#include "runtime/OdGiDrawableTraits.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"
#include "runtime/testing/TestThreadPoolModule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

typedef std::vector<OdGePoint3d> Points;

// Each polyline received, with the colour and lineweight in force then.
class HlrSink : public OdGiEmptyGeometry {
public:
    struct Line {
        Points points;
        OdUInt32 color;
        OdInt32 lineWeight;
        OdInt32 fillType;
    };
    void polylineProc(OdInt32 n, const OdGePoint3d* pts, const OdGeVector3d*, const OdGeVector3d*, OdInt32) override
    {
        // Points are copied and traits read during the call, because the remover changes the
        // traits between lines and restores them after drawing. Without pTraits the three values
        // are 0.
        lines.push_back(Line{Points(pts, pts + n), pTraits ? pTraits->trueColor().color() : 0,
                             pTraits ? pTraits->lineWeight() : 0, pTraits ? pTraits->fillType() : 0});
    }
    // Not owned. SetUp points it at the traits of the same context the remover draws with.
    const OdGiSubEntityTraits* pTraits = nullptr;
    std::vector<Line> lines;
};

// Links one entry point to a fresh remover for each test. No destination is set here, so records
// stay readable after process unless the test sets one itself.
class HLRemover : public GiNodeClassesFixture {
protected:
    void SetUp() override
    {
        GiNodeClassesFixture::SetUp();
        // The classes are registered before the remover is created, and TearDown unregisters them
        // in reverse order after releasing it.
        OdThreadPoolService::rxInit();
        OdGiHLRemover::rxInit();
        OdGiHlrResults::rxInit();
        context.traits().setContext(&giContext);
        pRemover = OdGiHLRemover::createObject();
        pRemover->setDrawContext(&context);
        OdArray<double> deviations;
        for (int i = 0; i < 5; ++i)
            deviations.append(0.01);
        pRemover->setDeviation(deviations);
        pRemover->input().addSourceNode(entry);
        sink.pTraits = &context.traits();
    }
    void TearDown() override
    {
        // The source is detached while both ends still exist, and the remover is released before
        // its class is unregistered.
        pRemover->input().removeSourceNode(entry);
        pRemover.release();
        OdGiHlrResults::rxUninit();
        OdGiHLRemover::rxUninit();
        OdThreadPoolService::rxUninit();
        GiNodeClassesFixture::TearDown();
    }
    // An unchecked downcast that gives tests the thread count, the stores and the index, which
    // they read through the implementation class.
    OdGiHLRemoverImpl& impl() { return static_cast<OdGiHLRemoverImpl&>(*pRemover.get()); }
    OdGiConveyorGeometry& geometry() { return entry.geometry(); }

    // A filled triangle: in the remover it becomes one triangle and no lines.
    void addTriangle(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c)
    {
        const OdGePoint3d pts[3] = {a, b, c};
        // A face list holds the vertex count of a face followed by its indices, so this is one
        // face of 3 vertices.
        const OdInt32 faces[4] = {3, 0, 1, 2};
        context.traits().setFillType(1);
        geometry().shellProc(3, pts, 4, faces, nullptr, nullptr, nullptr);
        // Fill type is left at 2, not put back to its earlier value, so a test that needs another
        // one sets it after adding its triangles.
        context.traits().setFillType(2);
    }
    void addTheTriangle() { addTriangle(OdGePoint3d(0, 0, 1), OdGePoint3d(10, 0, 1), OdGePoint3d(0, 10, 1)); }
    void addLine(const Points& points) { geometry().polylineProc(OdInt32(points.size()), points.data(), nullptr, nullptr, -1); }

    // Every record's visible and hidden points, in store order.
    std::vector<std::pair<Points, Points>> readResults(OdUInt32* pCount = nullptr)
    {
        std::vector<std::pair<Points, Points>> out;
        OdGiHlrResultsPtr pResults = pRemover->results(pCount);
        // After process, the field named points holds the hidden pieces, and it is expected to be
        // empty when hidden pieces are not collected.
        while (const OdGiHlrResults::Data* pData = pResults->nextData())
            out.emplace_back(Points(pData->visible.begin(), pData->visible.end()),
                             Points(pData->points.begin(), pData->points.end()));
        return out;
    }

    FakeSystemServices services;
    HlrSink sink;
    OdGiConveyorEntryPoint entry;
    OdGiHLRemoverPtr pRemover;
    OdStaticRxObject<TestGiContext> giContext;
    TestDrawContext context;
};

void expectPoints(const Points& got, const Points& want)
{
    // A failed ASSERT leaves only this helper, not the calling test. It keeps the loop from
    // indexing past the shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9);
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9);
        EXPECT_NEAR(got[i].z, want[i].z, 1e-9);
    }
}

OdGePoint3d P(double x, double y, double z)
{
    return OdGePoint3d(x, y, z);
}

// One polyline against the triangle of addTheTriangle, with the point pairs expected in each list.
// The hidden list applies only when hidden pieces are collected.
struct SegmentCase {
    const char* name;
    Points line;
    bool zInverted;
    Points visible;
    Points hidden;
};

// The triangle lies at z = 1 under x + y <= 10. For the line from (1, 2, 0) to (8, 2, 2), z
// reaches 1 at parameter 0.5, where x = 1 + 0.5 * 7 = 4.5, so the first half is hidden; inverting
// z swaps the halves. A segment lying along an edge that covers it goes to neither list, and so
// does a hidden segment with no length in xy. One that starts in front yields its start point
// twice.
const SegmentCase kSegments[] = {
    {"no triangle over it", {P(20, 20, 0), P(30, 30, 0)}, false, {P(20, 20, 0), P(30, 30, 0)}, {}},
    {"in the triangle's plane", {P(1, 1, 1), P(2, 2, 1)}, false, {P(1, 1, 1), P(2, 2, 1)}, {}},
    {"behind", {P(1, 1, 0), P(2, 2, 0)}, false, {}, {P(1, 1, 0), P(2, 2, 0)}},
    {"in front", {P(1, 1, 2), P(2, 2, 2)}, false, {P(1, 1, 2), P(2, 2, 2)}, {}},
    {"through the triangle", {P(1, 2, 0), P(8, 2, 2)}, false, {P(4.5, 2, 1), P(8, 2, 2)}, {P(1, 2, 0), P(4.5, 2, 1)}},
    {"through it, z inverted", {P(1, 2, 0), P(8, 2, 2)}, true, {P(1, 2, 0), P(4.5, 2, 1)}, {P(4.5, 2, 1), P(8, 2, 2)}},
    {"behind, z inverted", {P(1, 1, 0), P(2, 2, 0)}, true, {P(1, 1, 0), P(2, 2, 0)}, {}},
    {"touching a corner only", {P(9, -1, 0), P(11, 1, 0)}, false, {P(9, -1, 0), P(11, 1, 0)}, {}},
    {"along an edge that hides it", {P(0, 0, 0), P(10, 0, 0)}, false, {}, {}},
    {"one point", {P(1, 1, 0)}, false, {}, {}},
    {"a point behind", {P(1, 1, 0), P(1, 1, 0.5)}, false, {}, {}},
    {"a point in front", {P(1, 1, 3), P(1, 1, 0)}, false, {P(1, 1, 3), P(1, 1, 3)}, {}},
};

TEST_F(HLRemover, SegmentsAgainstOneTriangle)
{
    for (const SegmentCase& c : kSegments) {
        SCOPED_TRACE(c.name);
        // Collecting hidden pieces must not change the visible ones, so each case runs both ways
        // against the same visible list.
        for (const bool collect : {false, true}) {
            SCOPED_TRACE(collect ? "hidden collected" : "visible only");
            pRemover->enable(true);
            pRemover->setZInverted(c.zInverted);
            pRemover->setCollectHidden(collect);
            addTheTriangle();
            addLine(c.line);
            pRemover->process();
            OdUInt32 count = 0;
            const auto results = readResults(&count);
            // Even a single point or a wholly hidden line keeps its record, so the count is 1 in
            // every case.
            ASSERT_EQ(count, 1u);
            ASSERT_EQ(results.size(), 1u);
            expectPoints(results[0].first, c.visible);
            expectPoints(results[0].second, collect ? c.hidden : Points());
            // Empties the stores for the next round; with the old record left in, the count would
            // be 2.
            pRemover->clear();
        }
    }
}

TEST_F(HLRemover, ResultsComeInStoreOrderAndRewind)
{
    pRemover->enable(true);
    addTheTriangle();
    addLine({P(1, 1, 0), P(2, 2, 0)});
    addLine({P(20, 20, 0), P(30, 30, 0)});
    addLine({P(1, 1, 2), P(2, 2, 2), P(3, 3, 2)});
    pRemover->process();
    OdUInt32 count = 0;
    auto results = readResults(&count);
    ASSERT_EQ(count, 3u);
    EXPECT_TRUE(results[0].first.empty());  // wholly hidden
    expectPoints(results[1].first, {P(20, 20, 0), P(30, 30, 0)});
    // Visible points are stored as one pair per segment, so the middle vertex of this three-point
    // line appears twice.
    expectPoints(results[2].first, {P(1, 1, 2), P(2, 2, 2), P(2, 2, 2), P(3, 3, 2)});
    OdGiHlrResultsPtr pResults = pRemover->results();
    while (pResults->nextData()) {
    }
    pResults->rewind();
    // Only the first record is wholly hidden, so an empty visible list shows that the cursor is
    // back at the start.
    EXPECT_EQ(pResults->nextData()->visible.size(), 0u);
}

TEST_F(HLRemover, VisiblePiecesReachTheDestinationWithTheirTraitsWhichAreRestoredAfter)
{
    pRemover->output().setDestGeometry(sink);
    pRemover->enable(true);
    addTheTriangle();
    context.traits().setColor(3);
    context.traits().setLineWeight(25);
    addLine({P(1, 2, 0), P(8, 2, 2)});
    context.traits().setColor(5);
    context.traits().setLineWeight(50);
    addLine({P(20, 20, 0), P(30, 30, 0)});
    addLine({P(1, 1, 0), P(2, 2, 0)});
    // Values unlike those of any line are set just before process, so that a missing restore would
    // show in the checks below.
    context.traits().setColor(1);
    context.traits().setLineWeight(9);
    context.traits().setFillType(1);
    const int modifiedBefore = context.traitsModified;
    pRemover->process();

    // Three lines went in, but the last is wholly hidden and sends nothing to the destination.
    ASSERT_EQ(sink.lines.size(), 2u);
    expectPoints(sink.lines[0].points, {P(4.5, 2, 1), P(8, 2, 2)});
    OdCmEntityColor color3;
    color3.setColorIndex(3);
    OdCmEntityColor color5;
    color5.setColorIndex(5);
    EXPECT_EQ(sink.lines[0].color, color3.color());
    EXPECT_EQ(sink.lines[0].lineWeight, 25);
    // The pieces arrive with fill type 2 although 1 was in force when process was called.
    EXPECT_EQ(sink.lines[0].fillType, 2);
    expectPoints(sink.lines[1].points, {P(20, 20, 0), P(30, 30, 0)});
    EXPECT_EQ(sink.lines[1].color, color5.color());
    EXPECT_EQ(sink.lines[1].lineWeight, 50);

    OdCmEntityColor color1;
    color1.setColorIndex(1);
    EXPECT_EQ(context.traits().trueColor().color(), color1.color());
    EXPECT_EQ(context.traits().lineWeight(), 9);
    EXPECT_EQ(context.traits().fillType(), 1);
    // Two lines with different traits need two changes and the restore a third, hence more than 2.
    EXPECT_GT(context.traitsModified, modifiedBefore + 2);
    // Drawn records are cleared.
    OdUInt32 count = 99;
    // The count starts at 99, so reading 0 shows that results wrote it.
    pRemover->results(&count);
    EXPECT_EQ(count, 0u);
}

// A height field with its grid lines, seen from above: most lines are partly
// hidden by the ridges in front of them.
void drawHeightField(OdGiConveyorGeometry& geometry, TestDrawContext& context, int n)
{
    // Heights run from 0 to 4. A step in j raises the height by 3 or lowers it by 2, which makes
    // the ridges.
    const auto height = [](int i, int j) { return double((i * 7 + j * 3) % 5); };
    std::vector<OdGePoint3d> grid;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            grid.push_back(P(i, j, height(i, j)));
    std::vector<OdInt32> faces;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Index of the cell's lower-left vertex in rows of n + 1. With n = 12 the first cell
            // has corners 0, 1, 14 and 13, split along the diagonal from 0 to 14.
            const OdInt32 a = j * (n + 1) + i;
            faces.insert(faces.end(), {3, a, a + 1, a + n + 2, 3, a, a + n + 2, a + n + 1});
        }
    context.traits().setFillType(1);
    geometry.shellProc(OdInt32(grid.size()), grid.data(), OdInt32(faces.size()), faces.data(), nullptr, nullptr,
                       nullptr);
    context.traits().setFillType(2);
    for (int j = 0; j <= n; ++j) {
        std::vector<OdGePoint3d> row;
        for (int i = 0; i <= n; ++i)
            row.push_back(P(i, j + 0.5 * (j < n), height(i, j) + 0.25));
        geometry.polylineProc(OdInt32(row.size()), row.data(), nullptr, nullptr, -1);
    }
}

TEST_F(HLRemover, FourPoolThreadsGiveTheRecordsOfOneThread)
{
    pRemover->enable(true);
    pRemover->setCollectHidden(true);
    // No thread pool module is loaded yet, so this remover works with a single job.
    EXPECT_EQ(impl().threadCount(), 1u);
    drawHeightField(geometry(), context, 12);
    pRemover->process();
    const auto oneThread = readResults();

    auto* pModule = new OdRxObjectImpl<TestThreadPoolModule>();
    services.services().addModule(pModule, 0);
    pModule->release();
    // A second remover is needed because the thread count is set up at enabling, and the module
    // has to be loaded before that.
    OdGiHLRemoverPtr pPooled = OdGiHLRemover::createObject();
    OdGiConveyorEntryPoint pooledEntry;
    pPooled->setDrawContext(&context);
    pPooled->input().addSourceNode(pooledEntry);
    pPooled->enable(true);
    pPooled->setCollectHidden(true);
    EXPECT_EQ(static_cast<OdGiHLRemoverImpl&>(*pPooled.get()).threadCount(), 4u);
    drawHeightField(pooledEntry.geometry(), context, 12);
    pPooled->process();
    EXPECT_EQ(pModule->pool().queuesMade, 1);
    // Shows that the pool really ran jobs; otherwise the comparison below could pass with one
    // thread doing everything.
    EXPECT_FALSE(pModule->pool().runners().empty());

    std::vector<std::pair<Points, Points>> pooled;
    OdGiHlrResultsPtr pResults = pPooled->results();
    while (const OdGiHlrResults::Data* pData = pResults->nextData())
        pooled.emplace_back(Points(pData->visible.begin(), pData->visible.end()),
                            Points(pData->points.begin(), pData->points.end()));
    ASSERT_EQ(pooled.size(), oneThread.size());
    bool somethingHidden = false;
    for (std::size_t i = 0; i < pooled.size(); ++i) {
        SCOPED_TRACE(i);
        // Compared exactly, without a tolerance: how records are shared out among threads must not
        // alter a single bit of the results.
        EXPECT_EQ(pooled[i].first, oneThread[i].first);
        EXPECT_EQ(pooled[i].second, oneThread[i].second);
        somethingHidden = somethingHidden || !pooled[i].second.empty();
    }
    // Guards against a scene in which nothing is hidden, where equal empty lists would prove
    // little.
    EXPECT_TRUE(somethingHidden);
    pResults.release();
    // pooledEntry is declared after pPooled and so is destroyed first; it has to be unlinked
    // before that.
    pPooled->input().removeSourceNode(pooledEntry);
}

TEST_F(HLRemover, AnAbortBeforeTheFirstJobLeavesEveryRecordUndrawn)
{
    auto* pModule = new OdRxObjectImpl<TestThreadPoolModule>();
    services.services().addModule(pModule, 0);
    pModule->release();
    pRemover->enable(true);
    addTheTriangle();
    addLine({P(20, 20, 0), P(30, 30, 0)});
    addLine({P(21, 20, 0), P(31, 30, 0)});
    // Set after the geometry is collected, so both records exist and only their processing is cut
    // off. Neither line is near the triangle, so without the abort both would be visible.
    context.bAbort = true;
    pRemover->process();
    const auto results = readResults();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].first.empty());
    EXPECT_TRUE(results[1].first.empty());
}

TEST_F(HLRemover, WithoutEnablingNothingIsCollectedAndProcessOnlyStartsANewIndex)
{
    pRemover->output().setDestGeometry(sink);
    addTheTriangle();
    addLine({P(1, 1, 0), P(2, 2, 0)});
    ASSERT_EQ(sink.lines.size(), 1u);  // passed straight through
    sink.lines.clear();
    // Only the address is kept, for the comparison after process; the old index is not read
    // through it.
    const OdSiSpatialIndex* pIndex = &impl().triangleIndex();
    pRemover->process();
    EXPECT_TRUE(sink.lines.empty());
    EXPECT_EQ(impl().threadCount(), 0u);
    EXPECT_NE(&impl().triangleIndex(), pIndex);
    EXPECT_FALSE(pRemover->enabled());

    // Disabling again routes the sources back past the remover.
    pRemover->enable(true);
    addLine({P(1, 1, 0), P(2, 2, 0)});
    EXPECT_TRUE(sink.lines.empty());
    pRemover->enable(false);
    addLine({P(1, 1, 0), P(2, 2, 0)});
    // One line, not two: disabling does not send on the line collected while the remover was
    // enabled.
    EXPECT_EQ(sink.lines.size(), 1u);
}

TEST_F(HLRemover, AThinTriangleIsStoredButNeverIndexed)
{
    pRemover->enable(true);
    // The triangle is 10 long but only 1e-11 wide, well under the 1e-9 that the remover's
    // tolerances start from.
    addTriangle(P(0, 0, 1), P(10, 0, 1), P(10, 1e-11, 1));
    EXPECT_EQ(impl().triangleCount(), 1u);
    OdGeExtents3d box;
    // extents returns false because the index is empty, although the triangle is in the store.
    EXPECT_FALSE(impl().triangleIndex().extents(box));
}

TEST_F(HLRemover, LinesWithEqualTraitsShareOneKey)
{
    pRemover->enable(true);
    context.traits().setColor(3);
    addLine({P(0, 0, 0), P(1, 0, 0)});
    context.traits().setColor(4);
    addLine({P(0, 0, 0), P(1, 0, 0)});
    context.traits().setColor(3);
    addLine({P(0, 0, 0), P(1, 0, 0)});
    OdGiHlrResultsPtr pResults = pRemover->results();
    const OdGiHlrResults::Traits* a = pResults->nextData()->pTraits;
    const OdGiHlrResults::Traits* b = pResults->nextData()->pTraits;
    const OdGiHlrResults::Traits* c = pResults->nextData()->pTraits;
    // Keys are compared by address: the third line finds the first line's key again even though
    // another colour came between them.
    EXPECT_EQ(a, c);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->marker, -1);
}

TEST_F(HLRemover, BadInput)
{
    // A "ThreadPool" module that is no thread pool.
    auto* pModule = new OdRxObjectImpl<FakeModule>();
    pModule->m_name = u"ThreadPool";
    services.services().addModule(pModule, 0);
    pModule->release();
    EXPECT_EQ(odErrorCodeOf([&] { pRemover->enable(true); }), eNotThatKindOfClass);
    services.services().unloadModule(u"ThreadPool");
    // Enabling must succeed after the failed attempt, once the wrong module is gone.
    pRemover->enable(true);

    // A shell naming vertex 10 of 4 stores nothing.
    const OdGePoint3d pts[4] = {P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 0)};
    const OdInt32 faces[5] = {4, 0, 1, 2, 10};
    context.traits().setFillType(1);
    EXPECT_EQ(odErrorCodeOf([&] { geometry().shellProc(4, pts, 5, faces, nullptr, nullptr, nullptr); }),
              eInvalidIndex);
    // The bad index must be caught before anything is kept, so neither the vertex copy nor a
    // triangle made from the valid indices may remain.
    EXPECT_EQ(impl().triangleCount(), 0u);
    EXPECT_EQ(impl().vertexCopyCount(), 0u);
    EXPECT_EQ(impl().records().size(), 0u);

    // A record read past its page's count.
    context.traits().setFillType(2);
    addLine({P(0, 0, 0), P(1, 0, 0)});
    OdGiHLRemoverImpl::RecordStore::Page* pPage = impl().records().firstPage();
    ASSERT_NE(pPage, nullptr);
    // Valid indices end at count - 1, so count itself is the first one refused.
    EXPECT_EQ(odErrorCodeOf([&] { pPage->at(pPage->count); }), eInvalidIndex);
}

// Both functions are static, so no fixture, registered class or remover is needed.
TEST(HLRemoverIntervals, MergeAndComplement)
{
    const double t = 1e-9;
    OdGiHLRemoverImpl::Intervals intervals;
    // Added out of order to show that the list is kept sorted by start.
    OdGiHLRemoverImpl::mergeInterval(intervals, 0.5, 0.6, t);
    OdGiHLRemoverImpl::mergeInterval(intervals, 0.1, 0.2, t);
    OdGiHLRemoverImpl::mergeInterval(intervals, 0.8, 0.9, t);
    ASSERT_EQ(intervals.size(), 3u);
    EXPECT_EQ(intervals[0].s0, 0.1);
    // It overlaps the outer two as well, so all three join into one interval from 0.1 to 0.9.
    OdGiHLRemoverImpl::mergeInterval(intervals, 0.15, 0.85, t);  // swallows the middle one
    ASSERT_EQ(intervals.size(), 1u);
    EXPECT_EQ(intervals[0].s0, 0.1);
    EXPECT_EQ(intervals[0].s1, 0.9);

    const auto shown = OdGiHLRemoverImpl::complement(intervals, t);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].s0, 0.0);
    EXPECT_EQ(shown[0].s1, 0.1);
    EXPECT_EQ(shown[1].s0, 0.9);
    EXPECT_EQ(shown[1].s1, 1.0);
    // The complement is taken within [0, 1], so an interval reaching past both ends leaves
    // nothing.
    EXPECT_TRUE(OdGiHLRemoverImpl::complement({{-0.5, 1.5}}, t).empty());
    // An interval that begins right at 1 leaves the whole segment as one piece, with no empty
    // piece after it.
    ASSERT_EQ(OdGiHLRemoverImpl::complement({{1.0, 1.5}}, t).size(), 1u);
}

}  // namespace
