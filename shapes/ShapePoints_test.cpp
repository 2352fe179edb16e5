/*
 * Checks the vertex runs in two ways: their archive form, by storing to bytes and loading back,
 * and their behaviour as a container, by comparing with a plain vector. The archive tests cover
 * the exact bytes, streams cut short and runs lying across the buffer's edge. The others watch the
 * pool's count of live blocks to see where vertices are kept, and put one run through a chain of
 * edits.
 */
#include "shapes/ShapePoints.h"

#include "shapes/ShapePool.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <vector>

namespace {

// Three vertices, so a run of them fits inside the owner. The values cover a negative, one wider
// than 16 bits and both ends of int32.
const std::vector<LongPoint> kPoints = {{1, 2}, {-3, 0x10000}, {0x7FFFFFFF, INT32_MIN}};

TEST(ShapePoints, ArchiveFormIsEachVertexAsTwoInt32) {
    const Bytes stored = StoreBytes([&](CArchive& ar) { StorePoints(ar, kPoints); });
    const Bytes oneByOne = StoreBytes([&](CArchive& ar) {
        for (const LongPoint& p : kPoints) ar << p.x << p.y;
    });
    EXPECT_EQ(stored, oneByOne);
    // Low byte first: -3 is FD FF FF FF and 0x10000 is 00 00 01 00.
    EXPECT_EQ(stored, (Bytes{1, 0, 0, 0, 2, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF, 0, 0, 1, 0,
                             0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0x80}));
    // LoadPoints fills the span it is given and does not size it, so the room is made first.
    ShapePoints back(kPoints.size());
    LoadBytes(stored, [&](CArchive& ar) { LoadPoints(ar, back); });
    EXPECT_EQ(back, kPoints);
}

TEST(ShapePoints, AStreamThatEndsInsideARunRaisesEndOfFile) {
    Bytes stored = StoreBytes([&](CArchive& ar) { StorePoints(ar, kPoints); });
    // Leaves 23 of the 24 bytes, so only the last coordinate is incomplete.
    stored.pop_back();
    ShapePoints back(kPoints.size());
    EXPECT_EQ(LoadFailure(stored, [&](CArchive& ar) { LoadPoints(ar, back); }), CArchiveException::endOfFile);
}

// A run read whole: a few vertices at every place across the buffer's edge (where the buffer may
// hold the run but not the inside room past it), a run longer than one read step, and what
// follows the run read after it.
TEST(ShapePoints, RunsReadBackWholeAtEveryPlaceInTheBuffer) {
    // Four is the last count that fits inside and five the first that needs a block; 5000 is read
    // as one step of 4096 and another of 904.
    for (const size_t count : {size_t{0}, size_t{1}, size_t{3}, ShapePoints::kInline, ShapePoints::kInline + 1, size_t{5000}}) {
        std::vector<LongPoint> points;
        for (size_t i = 0; i < count; ++i) points.push_back({static_cast<int32_t>(i), -static_cast<int32_t>(i)});
        const Bytes stored = StoreBytes([&](CArchive& ar) {
            StorePoints(ar, points);
            // A marker behind the run: it reads back right only if the load took exactly count
            // vertices, even where it copied the whole inside room.
            ar << int32_t{0x12345678};
        });
        // Short runs try every offset, since their path depends on whether 32 bytes are still
        // buffered; longer ones move by 37 bytes to keep the number of loads down.
        for (size_t lead = 0; lead <= kEdgeBuffer; lead += count <= ShapePoints::kInline ? 1 : 37) {
            SCOPED_TRACE(testing::Message() << count << " vertices after " << lead << " bytes");
            int32_t after = 0;
            // Starts with a vertex in it, so that a count of 0 has to replace something.
            ShapePoints back{{9, 9}};
            LoadBytesAfter(lead, stored, [&](CArchive& ar) {
                back = LoadPointRun(ar, count);
                ar >> after;
            });
            EXPECT_EQ(back, points);
            EXPECT_EQ(after, 0x12345678);
        }
        // An empty run stores only the 4 marker bytes, and taking 5 off that size would wrap
        // around.
        if (count == 0) continue;
        Bytes cut = stored;
        // Drops the marker and one byte of the last vertex: for one vertex, 7 of 12 bytes remain.
        cut.resize(cut.size() - 5);
        EXPECT_EQ(LoadFailure(cut, [&](CArchive& ar) { LoadPointRun(ar, count); }), CArchiveException::endOfFile);
    }
}

// A few vertices live inside the owner; a longer run's block given back is what the next run of
// that size takes.
TEST(ShapePoints, FewLiveInsideAndLongRunsComeFromTheShapePool) {
    // Counts are compared with this starting value, as other blocks may be live already.
    const size_t live = CShapePool::LiveBlocks();
    const ShapePoints few(kPoints.begin(), kPoints.end());
    EXPECT_EQ(CShapePool::LiveBlocks(), live);
    const LongPoint* first = nullptr;
    {
        const ShapePoints points(ShapePoints::kInline + 1);
        EXPECT_EQ(CShapePool::LiveBlocks(), live + 1);
        // Kept only to compare addresses; the block is given back when points goes out of scope.
        first = points.data();
    }
    EXPECT_EQ(CShapePool::LiveBlocks(), live);
    // Nothing may take a block of this size between the release above and this line, or the
    // addresses would differ.
    const ShapePoints again(ShapePoints::kInline + 1);
    EXPECT_EQ(again.data(), first);
}

// Each edit done to the vertices and to a plain list gives the same run, across the change from
// vertices kept inside to a block and back.
TEST(ShapePoints, EditsMatchAPlainList) {
    using Edit = void (*)(ShapePoints&, std::vector<LongPoint>&);
    struct EditCase {
        const char* name;
        Edit edit;
    };
    const LongPoint p{7, -7};
    // The edits build on each other, so their order matters: the sizes run 5, 6, 7, 14, 15, 3, 2,
    // 6, 2, 1, 9, 0. Moving or dropping one can put the iterator offsets of a later one out of
    // range.
    const EditCase kEdits[] = {
        {"push to five", [](ShapePoints& a, std::vector<LongPoint>& b) {
             for (int i = 0; i < 5; ++i) a.push_back({i, i}), b.push_back({i, i});
         }},
        {"push its own vertex", [](ShapePoints& a, std::vector<LongPoint>& b) {
             a.push_back(a.front()), b.push_back(b.front());
         }},
        {"insert in the middle", [](ShapePoints& a, std::vector<LongPoint>& b) {
             a.insert(a.begin() + 2, {9, 9}), b.insert(b.begin() + 2, {9, 9});
         }},
        {"insert its own run", [](ShapePoints& a, std::vector<LongPoint>& b) {
             // A vector may not insert a range of its own elements, so the plain list needs this
             // copy; ShapePoints makes one itself.
             const std::vector<LongPoint> own(b);
             a.insert(a.begin() + 1, a.begin(), a.end()), b.insert(b.begin() + 1, own.begin(), own.end());
         }},
        {"insert its own vertex", [](ShapePoints& a, std::vector<LongPoint>& b) {
             a.insert(a.end(), a[1]);
             const LongPoint copy = b[1];
             b.insert(b.end(), copy);
         }},
        {"erase a range", [](ShapePoints& a, std::vector<LongPoint>& b) {
             // Keeps the first vertex and the last two, so 15 become 3.
             a.erase(a.begin() + 1, a.end() - 2), b.erase(b.begin() + 1, b.end() - 2);
         }},
        {"erase one", [](ShapePoints& a, std::vector<LongPoint>& b) { a.erase(a.begin()), b.erase(b.begin()); }},
        {"grow with zeros", [](ShapePoints& a, std::vector<LongPoint>& b) { a.resize(6), b.resize(6); }},
        {"shrink", [](ShapePoints& a, std::vector<LongPoint>& b) { a.resize(2), b.resize(2); }},
        {"assign its own tail", [](ShapePoints& a, std::vector<LongPoint>& b) {
             a.assign(a.begin() + 1, a.end()), b.assign(b.begin() + 1, b.end());
         }},
        {"assign many", [](ShapePoints& a, std::vector<LongPoint>& b) {
             const std::vector<LongPoint> many(9, LongPoint{1, 1});
             a.assign(many.begin(), many.end()), b.assign(many.begin(), many.end());
         }},
        {"clear", [](ShapePoints& a, std::vector<LongPoint>& b) { a.clear(), b.clear(); }},
    };
    // Stays on a block once the first edit has outgrown the inside room; the short copies made of
    // it below are what live inside again.
    ShapePoints points;
    std::vector<LongPoint> plain;
    for (const EditCase& c : kEdits) {
        SCOPED_TRACE(c.name);
        c.edit(points, plain);
        EXPECT_EQ(points, plain);
        // Copies and moves keep the run, wherever it lives; the moved-from run is empty.
        ShapePoints copy(points);
        EXPECT_EQ(copy, plain);
        ShapePoints moved(std::move(copy));
        EXPECT_EQ(moved, plain);
        EXPECT_TRUE(copy.empty());
        ShapePoints other{p};
        // One vertex lives inside other, so this swap goes through moves instead of exchanging
        // block pointers.
        other.swap(moved);
        EXPECT_EQ(other, plain);
        EXPECT_EQ(moved, (std::vector<LongPoint>{p}));
    }
}

}  // namespace
