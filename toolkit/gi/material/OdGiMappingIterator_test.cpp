/*
 * Checks the walks on small hand-made arrays, mostly by comparing vertex indices, face counters
 * and the addresses of the returned normals and coordinates. Comparing addresses shows which array
 * entry a walk chose, not merely that the values agree. The shell tests share one face list, and
 * the other walks use short index lists of their own.
 */
#include "gi/material/OdGiMappingIterator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Points whose x is their index, so a visit shows which vertex it was.
std::vector<OdGePoint3d> iteratorPoints(int n)
{
    std::vector<OdGePoint3d> points;
    for (int i = 0; i < n; ++i)
        points.emplace_back(double(i), 0.0, 0.0);
    return points;
}

// A face of three vertices and a hole of four: nine entries, two of them counts, which leaves
// seven vertices to visit.
const OdInt32 kTwoFaces[] = {3, 0, 1, 2, -4, 3, 4, 5, 6};

TEST(OdGiMappingIterator, AShellWalksEveryFaceAndCountsFaces)
{
    const auto points = iteratorPoints(7);
    std::vector<OdGePoint2d> coords(7);
    OdGiMappingIteratorShell walk(points.data(), coords.data(), 9, kTwoFaces);
    EXPECT_EQ(walk.vertexCount(), 7u);
    EXPECT_TRUE(walk.hasFaces());
    std::vector<OdInt32> visited, faces;
    int steps = 0;
    for (; !walk.done(); walk.next(), ++steps) {
        visited.push_back(walk.vertexIndex());
        faces.push_back(walk.faceIndex());
        EXPECT_EQ(walk.point()->x, double(walk.vertexIndex()));
        EXPECT_EQ(walk.coord(), coords.data() + walk.vertexIndex());
    }
    // Seven steps over nine entries show that neither count was visited as a vertex.
    EXPECT_EQ(steps, 7);
    EXPECT_EQ(visited, (std::vector<OdInt32>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(faces, (std::vector<OdInt32>{0, 0, 0, 1, 1, 1, 1}));
}

TEST(OdGiMappingIterator, AShellChoosesVertexThenFaceThenSingleNormals)
{
    const auto points = iteratorPoints(7);
    std::vector<OdGePoint2d> coords(7);
    const OdGeVector3d single(0.0, 0.0, 9.0);
    const OdGeVector3d faceNormals[] = {{1.0, 0.0, 0.0}, {2.0, 0.0, 0.0}};
    std::vector<OdGeVector3d> vertexNormals;
    for (int i = 0; i < 7; ++i)
        vertexNormals.emplace_back(0.0, double(i), 0.0);
    OdGiMappingIteratorShell walk(points.data(), coords.data(), 9, kTwoFaces);
    // No normals are bound at construction, so the walk answers null.
    EXPECT_EQ(walk.normal(), nullptr);
    // The single normal is bound too, to show that face normals win over it.
    walk.setNormals(&single, faceNormals, nullptr);
    std::vector<const OdGeVector3d*> got;
    for (; !walk.done(); walk.next())
        got.push_back(walk.normal());
    EXPECT_EQ(got, (std::vector<const OdGeVector3d*>{&faceNormals[0], &faceNormals[0], &faceNormals[0],
                                                     &faceNormals[1], &faceNormals[1], &faceNormals[1],
                                                     &faceNormals[1]}));
    walk.setNormals(&single, faceNormals, vertexNormals.data());
    // The walk stands at its end and setNormals does not move it, so the loop has to start with a
    // reset.
    for (walk.reset(); !walk.done(); walk.next())
        EXPECT_EQ(walk.normal(), &vertexNormals[walk.vertexIndex()]);
    walk.setNormals(&single, nullptr, nullptr);
    // Puts the walk back on a vertex, since a vertex may be read only while done is false.
    walk.reset();
    EXPECT_EQ(walk.normal(), &single);
}

TEST(OdGiMappingIterator, ShellPrevStepsBackIntoThePreviousFace)
{
    const auto points = iteratorPoints(7);
    std::vector<OdGePoint2d> coords(7);
    OdGiMappingIteratorShell walk(points.data(), coords.data(), 9, kTwoFaces);
    // Three steps from vertex 0 reach the first vertex of the second face, where prev has to look
    // for the face before.
    for (int i = 0; i < 3; ++i)
        walk.next();
    ASSERT_EQ(walk.vertexIndex(), 3);
    walk.prev();
    EXPECT_EQ(walk.vertexIndex(), 2);
    EXPECT_EQ(walk.faceIndex(), 0);
    EXPECT_EQ(walk.vertexInFace(), 2);
    // Two steps forward and one back end inside the second face, which covers the short branch of
    // prev that leaves the face index alone.
    walk.next();
    walk.next();
    walk.prev();
    EXPECT_EQ(walk.vertexIndex(), 3);
    EXPECT_EQ(walk.faceIndex(), 1);
    EXPECT_EQ(walk.vertexInFace(), 0);
}

TEST(OdGiMappingIterator, ATriangleWalkCountsTriangles)
{
    const auto points = iteratorPoints(4);
    std::vector<OdGePoint2d> coords(4);
    // The triangles share vertices 1 and 2, so a vertex index alone does not tell which triangle
    // is being walked.
    const OdInt32 indices[] = {0, 1, 2, 2, 1, 3};
    const OdGeVector3d faceNormals[] = {{1.0, 0.0, 0.0}, {2.0, 0.0, 0.0}};
    OdGiMappingIteratorTri walk(points.data(), coords.data(), 6, indices);
    walk.setNormals(nullptr, faceNormals, nullptr);
    std::vector<OdInt32> triangles, visited;
    for (; !walk.done(); walk.next()) {
        triangles.push_back(walk.triangleIndex());
        visited.push_back(walk.vertexIndex());
        EXPECT_EQ(walk.normal(), &faceNormals[walk.triangleIndex()]);
    }
    EXPECT_EQ(triangles, (std::vector<OdInt32>{0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(visited, (std::vector<OdInt32>{0, 1, 2, 2, 1, 3}));
    walk.reset();
    for (int i = 0; i < 3; ++i)
        walk.next();
    // Goes from the first corner of triangle 1 to the last corner of triangle 0. Both corners name
    // vertex 2, so it is the triangle index that proves the step.
    walk.prev();
    EXPECT_EQ(walk.triangleIndex(), 0);
    EXPECT_EQ(walk.vertexIndex(), 2);
}

// The shell walk is left out because its constructor reads the first count and so needs a
// non-empty list.
TEST(OdGiMappingIterator, EmptyWalksAreDoneAtOnce)
{
    const auto points = iteratorPoints(1);
    std::vector<OdGePoint2d> coords(1);
    const OdInt32 indices[] = {0};
    OdGiMappingIteratorSimple simple(0, points.data(), coords.data());
    OdGiMappingIteratorPoly poly(points.data(), coords.data(), 0, indices);
    OdGiMappingIteratorTri tri(points.data(), coords.data(), 0, indices);
    // The casts give the braced list a single element type; without them the three pointer types
    // would not deduce.
    for (OdGiMappingIterator* pWalk : {static_cast<OdGiMappingIterator*>(&simple),
                                       static_cast<OdGiMappingIterator*>(&poly),
                                       static_cast<OdGiMappingIterator*>(&tri)}) {
        EXPECT_TRUE(pWalk->done());
        EXPECT_EQ(pWalk->vertexCount(), 0u);
    }
    EXPECT_FALSE(simple.hasFaces());
    EXPECT_FALSE(poly.hasFaces());
    EXPECT_TRUE(tri.hasFaces());
}

TEST(OdGiMappingIterator, ReinitRestartsWithTheSameNormals)
{
    const auto points = iteratorPoints(5);
    std::vector<OdGePoint2d> coords(5);
    std::vector<OdGeVector3d> vertexNormals(5, OdGeVector3d(0.0, 0.0, 1.0));
    const OdInt32 first[] = {4, 3};
    const OdInt32 second[] = {1, 2, 0};
    OdGiMappingIteratorPoly walk(points.data(), coords.data(), 2, first);
    walk.setNormals(nullptr, nullptr, vertexNormals.data());
    // Moves off the start, so that visiting vertex 1 first after reinit proves the position was
    // reset.
    walk.next();
    // The index walk takes its length from the index count, 3, and ignores the point count, 5.
    walk.reinit(5, points.data(), coords.data(), 3, second);
    std::vector<OdInt32> visited;
    for (; !walk.done(); walk.next()) {
        visited.push_back(walk.vertexIndex());
        EXPECT_EQ(walk.normal(), &vertexNormals[walk.vertexIndex()]);
        EXPECT_EQ(walk.coord(), &coords[walk.vertexIndex()]);
    }
    EXPECT_EQ(visited, (std::vector<OdInt32>{1, 2, 0}));

    // The simple walk takes the point count and ignores indices.
    OdGiMappingIteratorSimple simple(1, points.data(), coords.data());
    const OdGeVector3d single(1.0, 0.0, 0.0);
    simple.setNormals(&single, nullptr, nullptr);
    // With one point this step already reaches the end, so reinit has to bring the walk back.
    simple.next();
    // The arrays are shifted by two, so an x of 2.0 shows both the new base and position 0; the
    // index count of 9 must not affect the vertex count.
    simple.reinit(3, points.data() + 2, coords.data() + 2, 9, second);
    EXPECT_EQ(simple.vertexCount(), 3u);
    EXPECT_EQ(simple.point()->x, 2.0);
    // The normal bound before reinit is still in use, as reinit replaces only the count, points
    // and coordinates.
    EXPECT_EQ(simple.normal(), &single);
}

}  // namespace
