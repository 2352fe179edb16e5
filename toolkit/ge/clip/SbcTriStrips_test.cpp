/*
 * Checks the strips and the triangle lists made from them. Small loops are compared with literal
 * results, while generated contours are compared with a reference area and with the indices and
 * points rebuilt from the strips. The last tests feed bad loops and failing allocations and expect
 * the matching OdError code. Fixed seeds keep the generated inputs the same from run to run.
 */
#include "ge/clip/SbcClipper.h"
#include "ge/clip/SbcLoopTriangulation.h"

#include "ge/OdGeVector3d.h"
#include "ge/testing/SbcTestPolygons.h"
#include "runtime/OdError.h"
#include "runtime/testing/AllocFailureInjector.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// Counterclockwise from the lowest point, with two vertices sharing height 0, so the loop spans
// two bands.
const OdGePoint2d kDiamond[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

}  // namespace

TEST(SbcTriStrips, DiamondGivesOneStripOfTwoTriangles)
{
    StripsHolder strips(sbcLoopToStrips(kDiamond, 4));
    ASSERT_EQ(1, strips->numStrips);
    const SbcVertexList& strip = strips->strips[0];
    // The bottom point starts the strip, the right and left points at height 0 follow, and the top
    // ends it.
    const SbcVertex want[] = {{0, -1}, {1, 0}, {-1, 0}, {0, 1}};
    ASSERT_EQ(4, strip.numVertices);
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(want[v].x, strip.vertices[v].x) << v;
        EXPECT_EQ(want[v].y, strip.vertices[v].y) << v;
    }

    OdArray<OdInt32> faces;
    OdArray<OdGePoint3d> vertices;
    EXPECT_EQ(2, sbcLoopToTriangles(kDiamond, 4, faces, vertices, OdGeMatrix3d::kIdentity));
    // Two groups of a count and three indices. The second triangle is 2, 1, 3 rather than 1, 2, 3,
    // which keeps both counterclockwise.
    const OdInt32 wantFaces[] = {3, 0, 1, 2, 3, 2, 1, 3};
    ASSERT_EQ(8u, faces.size());
    for (unsigned i = 0; i < 8; ++i)
        EXPECT_EQ(wantFaces[i], faces[i]) << i;
    ASSERT_EQ(4u, vertices.size());
    EXPECT_EQ(OdGePoint3d(-1, 0, 0), vertices[2]);
}

TEST(SbcTriStrips, LoopAtOneHeightGivesNothing)
{
    // All points lie at y = 2, so the loop has no height and encloses no area.
    const OdGePoint2d flat[] = {{0, 2}, {5, 2}, {3, 2}};
    StripsHolder strips(sbcLoopToStrips(flat, 3));
    EXPECT_EQ(0, strips->numStrips);
    EXPECT_EQ(nullptr, strips->strips);

    // Arrays that held something are emptied, shared ones without touching their other owners.
    OdArray<OdInt32> faces;
    faces.push_back(9);
    const OdArray<OdInt32> facesShared(faces);
    OdArray<OdGePoint3d> vertices;
    vertices.push_back(OdGePoint3d(1, 2, 3));
    EXPECT_EQ(0, sbcLoopToTriangles(flat, 3, faces, vertices, OdGeMatrix3d::kIdentity));
    EXPECT_EQ(0u, faces.size());
    EXPECT_EQ(0u, vertices.size());
    EXPECT_EQ(1u, facesShared.size());
}

// Every face starts with 3; the odd triangles of a strip have their first two indices swapped;
// the vertices are the strip's points lifted to z = 0 and moved by the matrix.
TEST(SbcTriStrips, TrianglesFollowTheStripsThroughTheMatrix)
{
    RandomContours random(11);
    const TestContour loop = random.radial(14, 0, 0, 1, 4);
    std::vector<OdGePoint2d> points;
    for (const SbcVertex& v : loop)
        points.emplace_back(v.x, v.y);
    // Scaling acts first, then the translation: (3, 1) becomes (16, 22, 5). In the other order x
    // would be 26.
    const OdGeMatrix3d transform =
        OdGeMatrix3d::translation(OdGeVector3d(10, 20, 5)) * OdGeMatrix3d::scaling(2.0);

    StripsHolder strips(sbcLoopToStrips(points.data(), int(points.size())));
    OdArray<OdInt32> faces;
    OdArray<OdGePoint3d> vertices;
    const int triangles = sbcLoopToTriangles(points.data(), int(points.size()), faces, vertices, transform);

    int wantTriangles = 0;
    // Offsets of the current strip in the shared arrays: a strip of 5 vertices moves base by 5 and
    // face by 12, four entries for each of its 3 triangles.
    unsigned base = 0;
    unsigned face = 0;
    for (OdInt32 s = 0; s < strips->numStrips; ++s) {
        const SbcVertexList& strip = strips->strips[s];
        EXPECT_GT(strip.numVertices, 2);
        for (OdInt32 j = 0; j < strip.numVertices; ++j) {
            const OdGePoint3d& p = vertices[base + unsigned(j)];
            EXPECT_DOUBLE_EQ(10 + 2 * strip.vertices[j].x, p.x);
            EXPECT_DOUBLE_EQ(20 + 2 * strip.vertices[j].y, p.y);
            EXPECT_DOUBLE_EQ(5.0, p.z);
        }
        for (OdInt32 j = 0; j + 2 < strip.numVertices; ++j, face += 4) {
            // With base 5 and j = 1, first is 6 and the odd triangle reads 7, 6, 8.
            const OdInt32 first = OdInt32(base) + j;
            EXPECT_EQ(3, faces[face]);
            EXPECT_EQ(j % 2 ? first + 1 : first, faces[face + 1]);
            EXPECT_EQ(j % 2 ? first : first + 1, faces[face + 2]);
            EXPECT_EQ(first + 2, faces[face + 3]);
            ++wantTriangles;
        }
        base += unsigned(strip.numVertices);
    }
    EXPECT_EQ(wantTriangles, triangles);
    // Equal totals show that nothing was appended beyond the strips' own points and faces.
    EXPECT_EQ(base, vertices.size());
    EXPECT_EQ(face, faces.size());
    // The strips were made without the matrix, so their area is compared in the loop's own
    // coordinates.
    EXPECT_NEAR(referenceArea(kSbcUnion, {loop}, {}), stripsArea(*strips.get()), 1e-12);
}

// Runs four operations on eight seeds, 32 cases, each with two subject contours and one clip
// contour. The area check alone would not notice degenerate strips, hence the separate test of the
// vertex counts.
TEST(SbcTriStrips, StripsCoverTheClippedArea)
{
    for (SbcOp op : {kSbcDifference, kSbcIntersection, kSbcXor, kSbcUnion}) {
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(std::to_string(int(op)) + " seed " + std::to_string(seed));
            RandomContours random(seed);
            // Subject and clip draw from one generator, so changing the order of these calls
            // changes the inputs.
            const std::vector<TestContour> a = {random.scattered(9, 10), random.radial(7, 5, 5, 1, 3)};
            const std::vector<TestContour> b = {random.radial(11, 5, 5, 2, 6)};
            PolygonHolder subject(makePolygon(a));
            PolygonHolder clip(makePolygon(b));
            StripsHolder strips;
            sbcClipToStrips(op, subject.get(), clip.get(), strips.get());
            for (OdInt32 s = 0; s < strips->numStrips; ++s)
                EXPECT_GT(strips->strips[s].numVertices, 2);
            EXPECT_NEAR(referenceArea(op, a, b), stripsArea(*strips.get()), 1e-9);
        }
    }
}

TEST(SbcTriStrips, BadLoopsAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const OdGePoint2d withNaN[] = {{0, 0}, {1, nan}, {0, 1}};
    struct Case {
        const char* name;
        const OdGePoint2d* points;
        int n;
    };
    // Each case has a single defect: the negative count comes with valid points, and the null
    // array with a positive count.
    const Case cases[] = {
        {"negative count", kDiamond, -4},
        {"no points", nullptr, 3},
        {"NaN", withNaN, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OdArray<OdInt32> faces;
        OdArray<OdGePoint3d> vertices;
        try {
            sbcLoopToTriangles(c.points, c.n, faces, vertices, OdGeMatrix3d::kIdentity);
            // Reached only if the call returned without throwing.
            ADD_FAILURE() << "accepted";
        } catch (const OdError& error) {
            EXPECT_EQ(eInvalidInput, error.code());
        }
    }
    // No points at all enclose nothing.
    StripsHolder none(sbcLoopToStrips(nullptr, 0));
    EXPECT_EQ(0, none->numStrips);
    sbcFreeStrips(nullptr);
}

// Moves the failing request one further on each attempt until a call completes. The arrays are
// kept between attempts, so each call starts from what the one before left in them.
TEST(SbcTriStrips, MemoryFailureAtEveryStepLeavesNothingBehind)
{
    RandomContours random(3);
    const TestContour loop = random.scattered(10, 10);
    std::vector<OdGePoint2d> points;
    for (const SbcVertex& v : loop)
        points.emplace_back(v.x, v.y);
    OdArray<OdInt32> faces;
    faces.push_back(1);
    OdArray<OdGePoint3d> vertices;
    bool finished = false;
    int failures = 0;
    // The upper bound ends the test if no attempt ever completes; finished then stays false and is
    // reported below.
    for (long request = 0; !finished && request < 10000; ++request) {
        AllocFailureInjector injector(request);
        try {
            sbcLoopToTriangles(points.data(), int(points.size()), faces, vertices, OdGeMatrix3d::kIdentity);
            // A call that returns normally must not have swallowed a failed request.
            EXPECT_FALSE(injector.failed()) << request;
            finished = true;
        } catch (const OdError& error) {
            ++failures;
            EXPECT_EQ(eOutOfMemory, error.code());
        }
    }
    EXPECT_TRUE(finished);
    // Guards against a test that passes without having made several different requests fail.
    EXPECT_GT(failures, 3);
}
