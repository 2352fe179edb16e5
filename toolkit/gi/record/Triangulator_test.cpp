/*
 * Checks the triangles and normals that polygons of different shapes give, and what is left after
 * an allocation fails. A probe class overrides triangulateFace to note the face list, the reserved
 * room and the vertex count, then lets the real triangulation run. The expected sizes follow from
 * n points giving n - 2 triangles.
 */
#include "gi/record/Triangulator.h"

#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Shows what the entry hands to the face triangulation.
class FaceListProbe : public Triangulator {
public:
    std::vector<OdInt32> faceList;
    unsigned indexRoom = 0;
    unsigned normalRoom = 0;
    OdInt32 vertexCount = 0;

    // Runs after the reservations and before the first triangle is stored, so the room noted here
    // is what triangulatePolygon reserved and not what appending added. The base call at the end
    // keeps the results real.
    void triangulateFace(OdInt32 entrySize, const OdInt32* faceEntry, const OdGeVector3d* pNormal) override
    {
        faceList.assign(faceEntry, faceEntry + entrySize);
        indexRoom = triangleIndices.physicalLength();
        normalRoom = triangleNormals.physicalLength();
        vertexCount = m_vertexCount;
        Triangulator::triangulateFace(entrySize, faceEntry, pNormal);
    }
};

// Copies the indices into a standard vector, so that they can be compared with a literal list and
// printed when a check fails.
std::vector<OdInt32> triangulatedIndices(const Triangulator& t)
{
    return std::vector<OdInt32>(t.triangleIndices.begin(), t.triangleIndices.end());
}

TEST(Triangulator, ThreePointsAreOneTriangleWithoutANormal)
{
    // The points the polygon does not use lie far off at (9, 9, 9). The indices are out of order
    // as well, so the result shows that they are passed through unsorted.
    const OdGePoint3d pts[6] = {OdGePoint3d(9, 9, 9), OdGePoint3d(0, 0, 0), OdGePoint3d(9, 9, 9),
                                OdGePoint3d(1, 0, 0), OdGePoint3d(9, 9, 9), OdGePoint3d(0, 1, 0)};
    const OdInt32 indices[3] = {5, 1, 3};
    FaceListProbe t;
    t.triangulatePolygon(pts, 3, indices);
    EXPECT_EQ(t.faceList, (std::vector<OdInt32>{3, 5, 1, 3}));
    EXPECT_EQ(t.vertexCount, 6);
    EXPECT_EQ(triangulatedIndices(t), (std::vector<OdInt32>{5, 1, 3}));
    ASSERT_EQ(t.triangleNormals.size(), 1u);
    EXPECT_EQ(t.triangleNormals[0], OdGeVector3d(0, 0, 0));
}

// A pentagon in the middle of a larger vertex list: its triangles use its own
// indices and carry the computed normal.
TEST(Triangulator, FaceInsideALargerShell)
{
    std::vector<OdGePoint3d> pts(10, OdGePoint3d(50, 50, 50));
    pts[7] = OdGePoint3d(0, 0, 0);
    pts[2] = OdGePoint3d(2, 0, 0);
    pts[9] = OdGePoint3d(3, 2, 0);
    pts[4] = OdGePoint3d(1, 3, 0);
    pts[5] = OdGePoint3d(-1, 2, 0);
    const OdInt32 indices[5] = {7, 2, 9, 4, 5};
    FaceListProbe t;
    t.triangulatePolygon(pts.data(), 5, indices);
    EXPECT_EQ(t.faceList, (std::vector<OdInt32>{5, 7, 2, 9, 4, 5}));
    // Five points make three triangles: room for 3 * 3 = 9 indices and 3 normals. The vertex count
    // below is 10 because the largest index is 9.
    EXPECT_EQ(t.indexRoom, 9u);
    EXPECT_EQ(t.normalRoom, 3u);
    EXPECT_EQ(t.vertexCount, 10);
    ASSERT_EQ(t.triangleIndices.size(), 9u);
    ASSERT_EQ(t.triangleNormals.size(), 3u);
    for (const OdInt32 i : triangulatedIndices(t))
        EXPECT_NE(std::find(indices, indices + 5, i), indices + 5) << i;
    // The simplifier's face normal (a face turning clockwise seen from it), unit
    // length and the same for every triangle.
    const OdGeVector3d computed = t.triangleNormals[0];
    EXPECT_TRUE(computed.isEqualTo(OdGeVector3d(0, 0, -1), 1e-12));
    for (const auto& normal : t.triangleNormals)
        EXPECT_EQ(normal, computed);
}

TEST(Triangulator, CollinearPointsGiveNoTriangle)
{
    const OdGePoint3d pts[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0),
                                OdGePoint3d(3, 3, 0)};
    const OdInt32 indices[4] = {0, 1, 2, 3};
    Triangulator t;
    t.triangulatePolygon(pts, 4, indices);
    EXPECT_TRUE(t.triangleIndices.isEmpty());
    EXPECT_TRUE(t.triangleNormals.isEmpty());
    // The room is reserved before the triangulation finds that there is nothing to draw: four
    // points ask for 3 * 2 = 6 indices and 2 normals.
    EXPECT_EQ(t.triangleIndices.physicalLength(), 6u);
    EXPECT_EQ(t.triangleNormals.physicalLength(), 2u);
}

TEST(Triangulator, FewerThanThreePointsGiveNothing)
{
    const OdGePoint3d pts[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
    const OdInt32 indices[2] = {0, 1};
    for (const OdInt32 n : {-1, 0, 1, 2}) {
        FaceListProbe t;
        t.triangulatePolygon(pts, n, indices);
        // An empty face list shows that triangulateFace was not reached at all, also for the
        // negative count.
        EXPECT_TRUE(t.faceList.empty());
        EXPECT_TRUE(t.triangleIndices.isEmpty());
    }
}

TEST(Triangulator, SecondPolygonAppends)
{
    const OdGePoint3d pts[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0),
                                OdGePoint3d(0, 1, 0)};
    const OdInt32 first[3] = {0, 1, 2};
    const OdInt32 second[3] = {0, 2, 3};
    Triangulator t;
    t.triangulatePolygon(pts, 3, first);
    t.triangulatePolygon(pts, 3, second);
    EXPECT_EQ(triangulatedIndices(t), (std::vector<OdInt32>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(t.triangleNormals.size(), 2u);
}

// Lets the first, second and third allocation of a call fail in turn. The triangle stored
// beforehand must survive each failure, while the reserved room may have grown.
TEST(Triangulator, FailedFaceListKeepsWhatItHeld)
{
    const OdGePoint3d pts[5] = {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(3, 2, 0),
                                OdGePoint3d(1, 3, 0), OdGePoint3d(-1, 2, 0)};
    const OdInt32 triangle[3] = {0, 1, 2};
    const OdInt32 pentagon[5] = {0, 1, 2, 3, 4};
    Triangulator t;
    t.triangulatePolygon(pts, 3, triangle);
    const unsigned indexRoom = t.triangleIndices.physicalLength();
    const unsigned normalRoom = t.triangleNormals.physicalLength();
    for (long failing = 0; failing < 3; ++failing) {
        SCOPED_TRACE(failing);
        OdResult code = eOk;
        {
            // The face list, then the two reservations.
            AllocFailureInjector injector(failing);
            // The injector lives only for this call, since the vectors built by the checks below
            // allocate memory too.
            code = odErrorCodeOf([&] { t.triangulatePolygon(pts, 5, pentagon); });
        }
        EXPECT_EQ(code, eOutOfMemory);
        EXPECT_EQ(triangulatedIndices(t), (std::vector<OdInt32>{0, 1, 2}));
        EXPECT_EQ(t.triangleNormals.size(), 1u);
        EXPECT_GE(t.triangleIndices.physicalLength(), indexRoom);
        EXPECT_GE(t.triangleNormals.physicalLength(), normalRoom);
    }
    t.triangulatePolygon(pts, 5, pentagon);
    // The 3 indices of the first triangle and 9 of the pentagon: the failed attempts added none.
    EXPECT_EQ(t.triangleIndices.size(), 12u);
}

}  // namespace
