/*
 * Pins down the colour, vector and point interpolators that give a point on a face a value blended
 * from the values at its vertices. Each test calls interpolateInFace with per-vertex values, the
 * vertices, an index list and a query point, and compares the result with one worked out by hand.
 * Two tests go below that level, calling collinearWeights for the raw weights and makeTrueColor
 * for the rounding. The fixtures are constants, so the tests share no changing state and can run
 * in any order.
 */
#include "gi/clip/InterpolateVertData.h"

#include <gtest/gtest.h>

namespace {

OdCmEntityColor rgb(OdUInt8 r, OdUInt8 g, OdUInt8 b)
{
    OdCmEntityColor c;
    c.setRGB(r, g, b);
    return c;
}

// Right angle with legs of 3, so the centroid is (1, 1, 0) and each vertex weighs exactly one
// third there.
const OdGePoint3d kTriangle[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(3, 0, 0), OdGePoint3d(0, 3, 0)};
const OdInt32 kTriangleIndices[3] = {0, 1, 2};
// One full channel per vertex, so each channel of a blended result shows the weight of its own
// vertex times 255.
const OdCmEntityColor kPrimaries[3] = {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255)};

TEST(InterpolateVertData, PrimariesMeetAsGreyAtTheCentroid)
{
    // Every weight is 1/3 and 255 / 3 = 85 = 0x55 in each channel; the top byte 0xC2 marks a true
    // colour.
    const OdCmEntityColor c =
        InterpolateColors::interpolateInFace(kPrimaries, kTriangle, 3, kTriangleIndices, OdGePoint3d(1, 1, 0));
    EXPECT_EQ(c.color(), 0xC2555555u);
}

TEST(InterpolateVertData, PointAtAVertexTakesItsValue)
{
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(InterpolateColors::interpolateInFace(kPrimaries, kTriangle, 3, kTriangleIndices, kTriangle[i]),
                  kPrimaries[i]);
    }
}

TEST(InterpolateVertData, PointOffThePlaneTakesTheValueOfItsFoot)
{
    // Different axes and lengths keep the three contributions apart, and would expose a result
    // scaled back to unit length.
    const OdGeVector3d normals[3] = {OdGeVector3d(0, 0, 2), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 4, 0)};
    // The foot of (1, 1, 7) on the plane z = 0 is (1, 1, 0), the centroid, so the height of 7 must
    // not change the weights.
    const OdGeVector3d above =
        InterpolateVectors::interpolateInFace(normals, kTriangle, 3, kTriangleIndices, OdGePoint3d(1, 1, 7));
    const OdGeVector3d on =
        InterpolateVectors::interpolateInFace(normals, kTriangle, 3, kTriangleIndices, OdGePoint3d(1, 1, 0));
    EXPECT_TRUE(above.isEqualTo(on));
    // Linear and not normalised: a third of each.
    EXPECT_TRUE(on.isEqualTo(OdGeVector3d(2.0 / 3, 4.0 / 3, 2.0 / 3), 1e-12));
}

TEST(InterpolateVertData, CollinearTriangleBlendsTheTwoNearestVertices)
{
    const OdGePoint3d line[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(10, 0, 0)};
    // The third value is far from the others in x, y and z, so even a small weight on it would
    // spoil the expected (2, 4, 0).
    const OdGePoint3d coords[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 8, 0), OdGePoint3d(100, 100, 100)};
    // The squared distances to the vertices are 1, 1 and 81; the two nearest tie and get one half
    // each.
    const OdGePoint3d halfway =
        InterpolatePoints::interpolateInFace(coords, line, 3, kTriangleIndices, OdGePoint3d(1, 0, 0));
    EXPECT_TRUE(halfway.isEqualTo(OdGePoint3d(2, 4, 0)));
    // Nearer to the second: its weight is the other's share of the squared distances.
    double w[3];
    // The squared distances are 2.25 and 0.25, summing to 2.5. Each vertex takes the other's
    // distance as its share, giving 0.1 to the first and 0.9 to the second.
    collinearWeights(OdGePoint3d(1.5, 0, 0), line[0], line[1], line[2], w);
    EXPECT_DOUBLE_EQ(w[0], 0.25 / 2.5);
    EXPECT_DOUBLE_EQ(w[1], 2.25 / 2.5);
    EXPECT_EQ(w[2], 0.0);
    // On the third vertex its own squared distance is 0, so the other near vertex's distance is
    // the whole sum and the weight is exactly 1.
    collinearWeights(line[2], line[0], line[1], line[2], w);
    EXPECT_EQ(w[2], 1.0);
}

TEST(InterpolateVertData, SquareFaceIsLinearInTheTriangleHoldingThePoint)
{
    const OdGePoint3d square[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 4, 0),
                                   OdGePoint3d(0, 4, 0)};
    const OdInt32 indices[4] = {0, 1, 2, 3};
    // A value that is linear over the whole square comes back exactly anywhere in it.
    const OdGePoint3d coords[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(8, 0, 0), OdGePoint3d(8, 4, 0),
                                   OdGePoint3d(0, 4, 0)};
    struct Case {
        const char* name;
        OdGePoint3d at;
        OdGePoint3d want;
    };
    // The values follow (2x, y), so (3, 3.5) must give (6, 3.5) whichever diagonal splits the
    // square.
    const Case cases[] = {
        {"near the first corner", OdGePoint3d(1, 0.5, 0), OdGePoint3d(2, 0.5, 0)},
        {"near the third corner", OdGePoint3d(3, 3.5, 0), OdGePoint3d(6, 3.5, 0)},
        {"on the diagonal", OdGePoint3d(2, 2, 0), OdGePoint3d(4, 2, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(InterpolatePoints::interpolateInFace(coords, square, 4, indices, c.at).isEqualTo(c.want, OdGeTol(1e-9, 1e-9)));
    }
    // A corner value off the plane of the others: each triangle has its own plane.
    const OdCmEntityColor colors[4] = {rgb(0, 0, 0), rgb(200, 0, 0), rgb(0, 0, 0), rgb(0, 0, 0)};
    // Only the second corner is red, so the amount here depends on the split: 125 with the
    // diagonal from the first corner, 150 with the other. The check asks only for more than 0.
    const OdCmEntityColor nearSecond =
        InterpolateColors::interpolateInFace(colors, square, 4, indices, OdGePoint3d(3, 0.5, 0));
    const OdCmEntityColor atThird = InterpolateColors::interpolateInFace(colors, square, 4, indices, square[2]);
    EXPECT_GT(nearSecond.red(), 0);
    EXPECT_EQ(atThird.red(), 0);
}

TEST(InterpolateVertData, PointOutsideAPolygonalFaceGetsTheDefault)
{
    const OdGePoint3d square[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 4, 0),
                                   OdGePoint3d(0, 4, 0)};
    const OdInt32 indices[4] = {0, 1, 2, 3};
    // Non-zero values at every corner make a default result distinguishable from a blend.
    const OdCmEntityColor colors[4] = {rgb(9, 9, 9), rgb(9, 9, 9), rgb(9, 9, 9), rgb(9, 9, 9)};
    const OdGeVector3d normals[4] = {OdGeVector3d(0, 0, 1), OdGeVector3d(0, 0, 1), OdGeVector3d(0, 0, 1),
                                     OdGeVector3d(0, 0, 1)};
    // The default colour is black that still carries the true colour method byte; the default
    // vector below is zero.
    EXPECT_EQ(InterpolateColors::interpolateInFace(colors, square, 4, indices, OdGePoint3d(9, 9, 0)).color(),
              0xC2000000u);
    EXPECT_TRUE(InterpolateVectors::interpolateInFace(normals, square, 4, indices, OdGePoint3d(-1, 2, 0))
                    .isEqualTo(OdGeVector3d(0, 0, 0)));
    // A face whose points all coincide gives no triangle at all.
    const OdGePoint3d same[4] = {OdGePoint3d(1, 1, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(1, 1, 0),
                                 OdGePoint3d(1, 1, 0)};
    // The query is the shared point itself, and even so no vertex value is taken.
    EXPECT_EQ(InterpolateColors::interpolateInFace(colors, same, 4, indices, OdGePoint3d(1, 1, 0)).color(),
              0xC2000000u);
}

TEST(InterpolateVertData, ChannelsRoundHalfUpToTheirLowByte)
{
    struct Case {
        double value;
        OdUInt8 want;
    };
    // The rounded integer is cut to its low byte, not clamped: 256 is 0x100 and leaves 0, and -1
    // leaves 0xFF.
    const Case cases[] = {{254.5, 255}, {254.49, 254}, {0.5, 1}, {0.49, 0}, {256.0, 0}, {-1.0, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const OdCmEntityColor color = makeTrueColor(c.value, 0, c.value);
        EXPECT_EQ(color.red(), c.want);
        EXPECT_EQ(color.blue(), c.want);
        EXPECT_EQ(color.colorMethod(), OdCmEntityColor::kTrueColor);
    }
}

TEST(InterpolateVertData, ColourChannelsAreReadWhateverTheMethod)
{
    OdCmEntityColor indexed;
    indexed.setColorIndex(100);  // 0xC3000064: blue byte 100
    const OdCmEntityColor colors[3] = {indexed, indexed, indexed};
    // Blending three equal colours keeps blue at 100 (0x64), while the method byte changes from
    // 0xC3 to 0xC2.
    const OdCmEntityColor c =
        InterpolateColors::interpolateInFace(colors, kTriangle, 3, kTriangleIndices, OdGePoint3d(1, 1, 0));
    EXPECT_EQ(c.color(), 0xC2000064u);
}

} // namespace
