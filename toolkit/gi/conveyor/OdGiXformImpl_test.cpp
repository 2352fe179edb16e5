/*
 * Drives a transform node from an entry point into a recorder and compares what arrives with
 * points, kinds and flags worked out by hand. The fixture links the three; a test sets a matrix,
 * sends drawing calls through in() and reads recorder.calls. Since setTransform can relink the
 * entry to the node, to a translation node or straight to the recorder, some tests compare
 * destination addresses. Small helpers build matrices in which one property, such as a mirror, a
 * skew or a projective row, decides the result.
 */
#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/conveyor/OdGiPolyline.h"
#include "gi/conveyor/OdGiTranslationXformImpl.h"
#include "gi/conveyor/OdGiXformImpl.h"
#include "gi/testing/GiNodeClassesFixture.h"
#include "gi/testing/RecordingConveyorGeometry.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kXfTestPi = 3.14159265358979323846;

// Sets only the diagonal and relies on a new matrix being the identity. A negative factor gives a
// mirror and a zero factor a degenerate matrix.
OdGeMatrix3d xfTestScaling(double sx, double sy, double sz)
{
    OdGeMatrix3d m;
    m(0, 0) = sx;
    m(1, 1) = sy;
    m(2, 2) = sz;
    return m;
}

// The arguments are the images of the three axes and are used as given, so skewed or parallel axes
// can be built.
OdGeMatrix3d xfTestAxes(const OdGeVector3d& x, const OdGeVector3d& y, const OdGeVector3d& z)
{
    OdGeMatrix3d m;
    m.setCoordSystem(OdGePoint3d::kOrigin, x, y, z);
    return m;
}

// An entry point feeding a transform node that feeds a recorder.
class XformChain : public GiNodeClassesFixture {
protected:
    // The base fixture is set up before the node is created, and TearDown goes in the opposite
    // order. No matrix is set, so a test starts with the node in its initial state.
    void SetUp() override
    {
        GiNodeClassesFixture::SetUp();
        pXform = OdGiXform::createObject();
        pXform->input().addSourceNode(entry);
        pXform->output().setDestGeometry(recorder);
    }
    // The entry is a member of the fixture and outlives the released node, so the link between
    // them is undone first.
    void TearDown() override
    {
        pXform->input().removeSourceNode(entry);
        pXform.release();
        GiNodeClassesFixture::TearDown();
    }
    // Gives access to matrixKind, isMirrored and the like on the implementation. The unchecked
    // cast relies on createObject returning an OdGiXformImpl.
    OdGiXformImpl& impl() { return static_cast<OdGiXformImpl&>(*pXform.get()); }
    OdGiConveyorGeometry& in() { return entry.geometry(); }

    OdGiConveyorEntryPoint entry;
    RecordingConveyorGeometry recorder;
    OdGiXformPtr pXform;
};

TEST_F(XformChain, IdentityTakesTheNodeOutOfTheChain)
{
    // Holds before any matrix is set: a new node already counts as the identity, and the entry
    // points straight at the recorder.
    EXPECT_EQ(&entry.destGeometry(), &recorder);
    pXform->setTransform(OdGeMatrix3d::kIdentity);
    EXPECT_EQ(impl().matrixKind(), 0);
    EXPECT_EQ(&entry.destGeometry(), &recorder);
    // A rotation puts the node in, the identity takes it out again, with no source re-added.
    pXform->setTransform(OdGeMatrix3d::rotation(1.0, OdGeVector3d::kZAxis));
    // The cast converts the node to its geometry base, so that both sides compare the same base
    // address.
    EXPECT_EQ(&entry.destGeometry(), static_cast<OdGiConveyorGeometry*>(&impl()));
    pXform->setTransform(OdGeMatrix3d::kIdentity);
    EXPECT_EQ(&entry.destGeometry(), &recorder);
}

TEST_F(XformChain, TranslationIsHandedToTheTranslationNode)
{
    pXform->setTransform(OdGeMatrix3d::translation(OdGeVector3d(5, 0, 0)));
    EXPECT_EQ(impl().matrixKind(), 5);
    OdGiConveyorGeometry* pTarget = &entry.destGeometry();
    // Neither the recorder nor the node itself is the target, so a third object must be handling
    // the calls.
    EXPECT_NE(pTarget, &recorder);
    EXPECT_NE(pTarget, static_cast<OdGiConveyorGeometry*>(&impl()));

    const OdGePoint3d points[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 3)};
    const OdGeVector3d normal(0, 0, 1);
    in().polylineProc(2, points, &normal, nullptr, 4);
    in().circleProc(OdGePoint3d(1, 1, 0), 2.5, normal, nullptr);
    // The list needs only valid indices for the two vertices, not a sensible triangle, since the
    // test looks at whether it arrives unchanged.
    const OdInt32 faceList[4] = {3, 0, 1, 0};
    in().shellProc(2, points, 4, faceList, nullptr, nullptr, nullptr);
    ASSERT_EQ(recorder.calls.size(), 3u);
    // (1,2,3) moved by (5,0,0) is (6,2,3). The normal and the radius 2.5 must come through
    // untouched, because a translation affects neither.
    EXPECT_EQ(recorder.calls[0].points[1], OdGePoint3d(6, 2, 3));
    EXPECT_EQ(*recorder.calls[0].normal, normal);
    EXPECT_EQ(recorder.calls[1].points[0], OdGePoint3d(6, 1, 0));
    EXPECT_EQ(recorder.calls[1].numbers[0], 2.5);
    EXPECT_EQ(recorder.calls[2].faceList, std::vector<OdInt32>(faceList, faceList + 4));

    // A new destination reaches the translation node too.
    RecordingConveyorGeometry other;
    pXform->output().setDestGeometry(other);
    in().rayProc(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0));
    ASSERT_EQ(other.calls.size(), 1u);
    // The start of the ray moves by (5,0,0), while its direction, being a vector, does not.
    EXPECT_EQ(other.last().points[0], OdGePoint3d(5, 0, 0));
    EXPECT_EQ(other.last().vectors[0], OdGeVector3d(0, 1, 0));

    // A rotation afterwards puts the node itself in.
    pXform->setTransform(OdGeMatrix3d::rotation(1.0, OdGeVector3d::kZAxis));
    EXPECT_EQ(&entry.destGeometry(), static_cast<OdGiConveyorGeometry*>(&impl()));
}

// Uses the base fixture, without the chain, to test a translation node on its own.
TEST_F(GiNodeClassesFixture, TinyTranslationLeavesTheTranslationNodeInactive)
{
    OdGiTranslationXformPtr pNode = OdGiTranslationXform::createObject();
    RecordingConveyorGeometry dest;
    pNode->output().setDestGeometry(dest);
    // A shift of 1e-11 counts as none, so false is returned and a source added afterwards is
    // linked past the node.
    EXPECT_FALSE(pNode->setTranslation(OdGeVector3d(1e-11, 0, 0)));
    OdGiConveyorEntryPoint entry;
    pNode->input().addSourceNode(entry);
    EXPECT_EQ(&entry.destGeometry(), &dest);
    // Becoming active does not relink a source already linked; setting the destination does.
    EXPECT_TRUE(pNode->setTranslation(OdGeVector3d(1, 0, 0)));
    EXPECT_EQ(&entry.destGeometry(), &dest);
    pNode->output().setDestGeometry(dest);
    EXPECT_NE(&entry.destGeometry(), &dest);
    entry.geometry().rowOfDotsProc(3, OdGePoint3d(1, 1, 1), OdGeVector3d(1, 0, 0));
    // The first dot moves from (1,1,1) to (2,1,1); the step between dots is a vector and stays
    // (1,0,0).
    EXPECT_EQ(dest.last().points[0], OdGePoint3d(2, 1, 1));
    EXPECT_EQ(dest.last().vectors[0], OdGeVector3d(1, 0, 0));
    EXPECT_EQ(pNode->transform(), OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0)));
    // The entry and the node are both local, so they are unlinked before either is destroyed.
    pNode->input().removeSourceNode(entry);
}

TEST_F(XformChain, RotationWithUniformScaleKeepsCirclesCircles)
{
    // The right-hand factor acts first: (1,0,0) is scaled to (2,0,0) and then turned by 90 degrees
    // to (0,2,0), the centre expected below.
    pXform->setTransform(OdGeMatrix3d::rotation(kXfTestPi / 2, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(2.0));
    EXPECT_EQ(impl().matrixKind(), 1);
    EXPECT_DOUBLE_EQ(impl().uniformScale(), 2.0);
    in().circleProc(OdGePoint3d(1, 0, 0), 1.0, OdGeVector3d(0, 0, 1), nullptr);
    ASSERT_EQ(recorder.calls.size(), 1u);
    const auto& c = recorder.last();
    EXPECT_EQ(c.name, "circleProc");
    EXPECT_DOUBLE_EQ(c.numbers[0], 2.0);
    // The mapped normal would have length 2; the node brings it back to 1 and puts the scale into
    // the radius.
    EXPECT_NEAR(c.normal->length(), 1.0, 1e-15);
    EXPECT_TRUE(c.points[0].isEqualTo(OdGePoint3d(0, 2, 0)));
}

TEST_F(XformChain, UnequalScaleTurnsCirclesIntoEllipses)
{
    pXform->setTransform(xfTestScaling(2, 1, 1));
    EXPECT_EQ(impl().matrixKind(), 2);
    in().circleProc(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d(0, 0, 1), nullptr);
    // With radius 0 there is no ellipse, so this one must arrive as a single point, with the
    // centre moved from (3,0,0) to (6,0,0).
    in().circleProc(OdGePoint3d(3, 0, 0), 0.0, OdGeVector3d(0, 0, 1), nullptr);
    ASSERT_EQ(recorder.calls.size(), 2u);
    const auto& e = recorder.calls[0];
    EXPECT_EQ(e.name, "ellipArcProc");
    EXPECT_EQ(e.ints[0], 2);
    ASSERT_EQ(e.points.size(), 2u);
    // Both end overrides come from one evaluation, so exact equality can be asked for.
    EXPECT_EQ(e.points[0], e.points[1]);
    EXPECT_NEAR(e.ellipse->majorRadius, 2.0, 1e-12);
    EXPECT_NEAR(e.ellipse->minorRadius, 1.0, 1e-12);
    const auto& p = recorder.calls[1];
    EXPECT_EQ(p.name, "polylineProc");
    EXPECT_EQ(p.points.size(), 1u);
    EXPECT_EQ(p.points[0], OdGePoint3d(6, 0, 0));
    EXPECT_EQ(p.ints[1], -1);
    EXPECT_FALSE(p.normal.has_value());
}

TEST_F(XformChain, CollinearPointsBecomeStraightPieces)
{
    pXform->setTransform(xfTestScaling(2, 1, 1));
    const OdGePoint3d a(0, 0, 0), b(1, 0, 0), c(2, 0, 0);
    // One set of collinear points takes three routes: the circle becomes a polyline, the arc of
    // type 1 a polygon and the arc of type 0 a polyline.
    in().circleProc(a, b, c, nullptr);
    in().circularArcProc(a, b, c, 1, nullptr);
    in().circularArcProc(a, b, c, 0, nullptr);
    ASSERT_EQ(recorder.calls.size(), 3u);
    struct Want { const char* name; };
    const Want wants[] = {{"polylineProc"}, {"polygonProc"}, {"polylineProc"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recorder.calls[i].name, wants[i].name);
        ASSERT_EQ(recorder.calls[i].points.size(), 3u);
        // The last point (2,0,0) lands at (4,0,0), which shows that the fallbacks map their points
        // too.
        EXPECT_EQ(recorder.calls[i].points[2], OdGePoint3d(4, 0, 0));
    }
    EXPECT_EQ(recorder.calls[2].ints[1], -1);
}

TEST_F(XformChain, ThreePointArcsBecomeEllipsesWithMappedEnds)
{
    pXform->setTransform(xfTestScaling(2, 1, 1));
    // The upper half of the unit circle, given by its start, a point on the way and its end.
    in().circularArcProc(OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(-1, 0, 0), 0, nullptr);
    ASSERT_EQ(recorder.calls.size(), 1u);
    const auto& e = recorder.last();
    EXPECT_EQ(e.name, "ellipArcProc");
    // Compared exactly, because the overrides are the mapped input points and not points evaluated
    // on the ellipse.
    EXPECT_EQ(e.points[0], OdGePoint3d(2, 0, 0));
    EXPECT_EQ(e.points[1], OdGePoint3d(-2, 0, 0));
    // Stretching along the ellipse's own axes leaves its parameters alone, so a half circle still
    // spans pi.
    EXPECT_NEAR(e.ellipse->endParam - e.ellipse->startParam, kXfTestPi, 1e-9);
}

// The last row makes the divisor 1 + 0.1 z. At z = 1 everything is divided by 1.1, the number that
// recurs in the expected points.
OdGeMatrix3d xfTestProjective()
{
    OdGeMatrix3d m;
    m(3, 2) = 0.1;
    return m;
}

TEST_F(XformChain, ProjectiveMatrixSamplesCircles)
{
    pXform->setTransform(xfTestProjective());
    pXform->setPolylineZToZero(true);
    EXPECT_TRUE(impl().isProjective());
    // The kind describes the upper part of the matrix alone, so it stays 1 here; the projective
    // flag is what sends circles to sampling.
    EXPECT_EQ(impl().matrixKind(), 1);
    in().circleProc(OdGePoint3d(0, 0, 1), 1.0, OdGeVector3d(0, 0, 1), nullptr);
    in().circularArcProc(OdGePoint3d(0, 0, 1), 1.0, OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), -kXfTestPi / 2, 0,
                         nullptr);
    ASSERT_EQ(recorder.calls.size(), 2u);
    const auto& circle = recorder.calls[0];
    EXPECT_EQ(circle.name, "polylineProc");
    // A deviation of 0.001 on radius 1 takes about 70 chords, so 8 is a loose lower bound that
    // does not tie the test to the exact sampling.
    ASSERT_GT(circle.points.size(), 8u);
    // Exact equality holds because the last sample is overwritten with the first before both are
    // mapped.
    EXPECT_EQ(circle.points.front().x, circle.points.back().x);
    EXPECT_EQ(circle.points.front().y, circle.points.back().y);
    EXPECT_EQ(circle.points.front().z, circle.points.back().z);
    EXPECT_EQ(circle.ints[1], -1);
    // Flattening does not apply under a projective matrix.
    EXPECT_NEAR(circle.points[3].z, 1.0 / 1.1, 1e-12);
    const auto& arc = recorder.calls[1];
    // The sweep of -90 degrees runs from (1,0,1) to (0,-1,1), and both are divided by 1.1. A lost
    // sign would put the end at positive y.
    EXPECT_TRUE(arc.points.front().isEqualTo(OdGePoint3d(1 / 1.1, 0, 1 / 1.1)));
    EXPECT_TRUE(arc.points.back().isEqualTo(OdGePoint3d(0, -1 / 1.1, 1 / 1.1)));
}

TEST_F(XformChain, ProjectiveLastRowOverRotationSetsOnlyBitOne)
{
    OdGeMatrix3d m = OdGeMatrix3d::rotation(0.3, OdGeVector3d::kZAxis);
    m(3, 0) = 0.01;
    pXform->setTransform(m);
    EXPECT_EQ(impl().matrixKind(), 1);
    // Starting from a bit that is already set shows that the node adds its own bit and keeps the
    // caller's: 0x100 becomes 0x101.
    OdUInt32 flags = 0x100;
    in().boundaryInfoProc(OdGeBoundBlock3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1)), flags);
    EXPECT_EQ(flags, 0x101u);
}

TEST_F(XformChain, FlatteningZeroesOnlyPolylinesAndPolygons)
{
    // Turning about x gives the points with y = 1 and y = 2 a z other than 0, so a zero in the
    // result can come only from flattening.
    pXform->setTransform(OdGeMatrix3d::rotation(0.5, OdGeVector3d::kXAxis));
    pXform->setPolylineZToZero(true);
    EXPECT_TRUE(pXform->polylineZToZero());
    const OdGePoint3d points[3] = {OdGePoint3d(0, 1, 0), OdGePoint3d(0, 2, 0), OdGePoint3d(1, 1, 1)};
    in().polylineProc(3, points, nullptr, nullptr, -1);
    in().polygonProc(3, points, nullptr, nullptr);
    in().polypointProc(3, points, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(recorder.calls.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(recorder.calls[0].points[i].z, 0.0);
        EXPECT_EQ(recorder.calls[1].points[i].z, 0.0);
    }
    // Point (0,1,0) keeps its z of about 0.48, since polypoints are not flattened.
    EXPECT_NE(recorder.calls[2].points[0].z, 0.0);
}

TEST_F(XformChain, MirrorReversesLoopsAndEdgeData)
{
    pXform->setTransform(xfTestScaling(-1, 1, 1));
    EXPECT_TRUE(impl().isMirrored());
    const OdGePoint3d vertices[7] = {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 4, 0),
                                     OdGePoint3d(0, 4, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 1, 0),
                                     OdGePoint3d(1, 2, 0)};
    // A quadrilateral with a triangular hole: the negative count marks the second loop and must
    // keep its sign when the indices are reversed.
    const OdInt32 faceList[9] = {4, 0, 1, 2, 3, -3, 4, 5, 6};
    const OdUInt16 colors[7] = {10, 11, 12, 13, 20, 21, 22};
    OdGiEdgeData edges;
    edges.colors = colors;
    // The colours arrive as a bare pointer, so the recorder is told how many to copy: 4 + 3 edges.
    recorder.expectedEdges = 7;
    in().shellProc(7, vertices, 9, faceList, &edges, nullptr, nullptr);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.last().faceList, (std::vector<OdInt32>{4, 0, 3, 2, 1, -3, 4, 6, 5}));
    // The values are reversed within each loop, and the hole's colours stay behind those of the
    // outer loop.
    EXPECT_EQ(recorder.last().edgeColors, (std::vector<OdUInt16>{13, 12, 11, 10, 22, 21, 20}));
    // The vertices are mapped but keep their order; only the indices that refer to them change.
    EXPECT_EQ(recorder.last().points[1], OdGePoint3d(-4, 0, 0));
}

TEST_F(XformChain, BadFaceListsOfMirroredShellsSendNothing)
{
    // A mirror is needed, because the indices are checked on the way to reversing the loops.
    pXform->setTransform(xfTestScaling(-1, 1, 1));
    const OdGePoint3d vertices[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0),
                                     OdGePoint3d(0, 1, 0)};
    struct Case { const char* name; std::vector<OdInt32> faceList; };
    // The first two lists have an index outside 0 to 3. The other two have a count larger than
    // what is left: 9 with 4 entries to come, and a hole of 4 with 2 to come.
    const Case cases[] = {
        {"vertex 10 of 4", {4, 0, 1, 2, 10}},
        {"negative vertex", {3, 0, -1, 2}},
        {"count 9 in a list of 5", {9, 0, 1, 2, 3}},
        {"hole count past the end", {3, 0, 1, 2, -4, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OdInt32 size = OdInt32(c.faceList.size());
        EXPECT_EQ(odErrorCodeOf([&] { in().shellProc(4, vertices, size, c.faceList.data(), nullptr, nullptr, nullptr); }),
                  eInvalidIndex);
        EXPECT_EQ(odErrorCodeOf([&] { in().bezierPolyDrawProc(4, vertices, size, c.faceList.data(), nullptr, nullptr); }),
                  eInvalidIndex);
    }
    // The error must be thrown before the first call to the destination, so no partial shell is
    // recorded.
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(XformChain, ShellNormalsAreMappedNotNormalised)
{
    pXform->setTransform(xfTestScaling(2, 2, 2));
    const OdGePoint3d vertices[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0)};
    const OdInt32 faceList[4] = {3, 0, 1, 2};
    const OdGeVector3d faceNormal(0, 0, 1);
    const OdGeVector3d vertexNormals[3] = {OdGeVector3d(0, 0, 1), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0)};
    OdGiFaceData faces;
    faces.normals = &faceNormal;
    OdGiVertexData vertexData;
    vertexData.normals = vertexNormals;
    // Tells the recorder how many face normals to read through the bare pointer: the list holds
    // one face.
    recorder.expectedFaceNormals = 1;
    in().shellProc(3, vertices, 4, faceList, nullptr, &faces, &vertexData);
    ASSERT_EQ(recorder.calls.size(), 1u);
    // The normals take on the scale of 2 here, unlike a circle's normal, which the node brings
    // back to unit length.
    EXPECT_EQ(recorder.last().faceNormals[0], OdGeVector3d(0, 0, 2));
    EXPECT_EQ(recorder.last().vertexNormals[2], OdGeVector3d(2, 0, 0));
}

TEST_F(XformChain, ZeroAxisIsDegenerate)
{
    // A zero factor flattens space along y, so this is degenerate and not merely an unequal scale.
    pXform->setTransform(xfTestScaling(1, 0, 1));
    EXPECT_EQ(impl().matrixKind(), 4);
    OdUInt32 flags = 0;
    in().boundaryInfoProc(OdGeBoundBlock3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1)), flags);
    // From 0, a degenerate matrix sets all three low bits, against the single bit set for the
    // projective rotation.
    EXPECT_EQ(flags, 7u);
}

TEST_F(XformChain, SkewBetweenXAndZIsNoticed)
{
    // The third axis has length 1, as 0.36 + 0.64 = 1, and is at right angles to y. Only its
    // product of 0.6 with x reveals the skew, so comparing lengths or neighbouring axes alone
    // would miss it.
    pXform->setTransform(xfTestAxes(OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(0.6, 0, 0.8)));
    EXPECT_EQ(impl().matrixKind(), 3);
    // The normal is y, so the circle lies in the xz plane, the one that the skew distorts.
    in().circleProc(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d(0, 1, 0), nullptr);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.last().name, "ellipArcProc");
}

TEST_F(XformChain, ClassifiesMatrices)
{
    struct Case { const char* name; OdGeMatrix3d m; OdInt32 kind; bool mirrored; };
    // The cases share one node, so the mirror row followed by unmirrored ones also shows that the
    // flag is reset. A mirror with equal lengths stays kind 1, and parallel axes are degenerate
    // even though their lengths differ as well.
    const Case cases[] = {
        {"identity", OdGeMatrix3d::kIdentity, 0, false},
        {"translation", OdGeMatrix3d::translation(OdGeVector3d(0, 0, 3)), 5, false},
        {"rotation", OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 1, 1)), 1, false},
        {"uniform shrink", xfTestScaling(0.5, 0.5, 0.5), 1, false},
        {"mirror", xfTestScaling(-1, 1, 1), 1, true},
        {"unequal", xfTestScaling(1, 3, 1), 2, false},
        {"parallel axes", xfTestAxes(OdGeVector3d(1, 0, 0), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 0, 1)), 4, false},
        {"x y skew", xfTestAxes(OdGeVector3d(1, 0, 0), OdGeVector3d(0.6, 0.8, 0), OdGeVector3d(0, 0, 1)), 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pXform->setTransform(c.m);
        EXPECT_EQ(impl().matrixKind(), c.kind);
        EXPECT_EQ(impl().isMirrored(), c.mirrored);
        EXPECT_EQ(pXform->transform(), c.m);
    }
}

// Fills in the interface with fixed answers. The tests pass it through and look only at its
// address and the matrix sent with it, so the values do not matter.
class FakePolyline : public OdGiPolyline {
public:
    OdUInt32 vertexCount() const override { return 2; }
    bool closed() const override { return false; }
    OdGeVector3d planeNormal() const override { return OdGeVector3d::kZAxis; }
    double thickness() const override { return 0; }
    double constantWidth() const override { return 0; }
    bool hasWidth() const override { return false; }
    bool continuousPattern() const override { return false; }
    double elevation() const override { return 0; }
    SegType segmentType(OdUInt32) const override { return kLine; }
    void lineSegment3d(OdUInt32, OdGeLineSeg3d&) const override {}
    void lineSegment2d(OdUInt32, OdGeLineSeg2d&) const override {}
    void arcSegment3d(OdUInt32, OdGeCircArc3d&) const override {}
    void arcSegment2d(OdUInt32, OdGeCircArc2d&) const override {}
    void vertex2d(OdUInt32, OdGePoint2d&) const override {}
    double segmentBulge(OdUInt32) const override { return 0; }
    void segmentWidths(OdUInt32, double&, double&) const override {}
    // The id is an output, so it is set to null instead of being left as the caller had it.
    void sourceId(OdDbStub*& id) const override { id = nullptr; }
};

TEST_F(XformChain, PolylineObjectsCarryTheComposedMatrix)
{
    const OdGeMatrix3d mine = OdGeMatrix3d::rotation(0.5, OdGeVector3d::kZAxis);
    const OdGeMatrix3d given = OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3));
    pXform->setTransform(mine);
    OdStaticRxObject<FakePolyline> polyline;
    in().plineProc(polyline, &given, 1, 2);
    // Without a matrix of its own, the polyline must arrive with the node's matrix alone.
    in().plineProc(polyline, nullptr, 0, 0);
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].object, &polyline);
    // The given matrix acts first and the node's second. A rotation about z and a shift by (1,2,3)
    // do not commute, so the reverse order would fail.
    EXPECT_EQ(*recorder.calls[0].xfm, mine * given);
    EXPECT_EQ(recorder.calls[0].ints, (std::vector<OdInt32>{1, 2}));
    EXPECT_EQ(*recorder.calls[1].xfm, mine);
}

TEST_F(XformChain, ExtentsFollowTransformsOnlyWhenAsked)
{
    pXform->setTransform(xfTestScaling(-2, 1, 1));
    // Two opposite corners, not a sorted minimum and maximum: y runs from 5 down to 2.
    const OdGePoint3d box[2] = {OdGePoint3d(1, 5, 0), OdGePoint3d(3, 2, 1)};
    in().extentsProc(box, true);
    in().extentsProc(box, false);
    ASSERT_EQ(recorder.calls.size(), 2u);
    // With x times -2, 1 and 3 become -2 and -6, so the corners must be sorted again after
    // mapping, giving (-6,2,0) and (-2,5,1).
    EXPECT_TRUE(recorder.calls[0].points[0].isEqualTo(OdGePoint3d(-6, 2, 0)));
    EXPECT_TRUE(recorder.calls[0].points[1].isEqualTo(OdGePoint3d(-2, 5, 1)));
    EXPECT_TRUE(recorder.calls[0].flag);
    // With the flag off the box passes untouched, its unsorted corners included.
    EXPECT_EQ(recorder.calls[1].points[0], box[0]);
    EXPECT_EQ(recorder.calls[1].points[1], box[1]);
}

TEST_F(XformChain, QueriesReachTheEndOfTheChain)
{
    pXform->setTransform(OdGeMatrix3d::scaling(3.0));
    // The recorder is given answers that the test can recognise, so a reply made up by the node
    // would show.
    recorder.processingKind = 2;
    recorder.boundedBlockAnswer = true;
    EXPECT_EQ(in().processingKindQuery(), 2u);
    const OdGeBoundBlock3d block(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
    EXPECT_TRUE(in().boundedBlockProc(9, OdGePoint3d(1, 1, 1), &block));
    const auto& c = recorder.last();
    EXPECT_EQ(c.ints[0], 9);
    // The point and the block are scaled by 3 on the way down, while the number 9 passes as it is.
    EXPECT_EQ(c.points[0], OdGePoint3d(3, 3, 3));
    ASSERT_TRUE(c.block.has_value());
    EXPECT_TRUE(c.block->isBox());
    EXPECT_TRUE(c.block->maxPoint().isEqualTo(OdGePoint3d(3, 3, 3)));
    in().unusedProc(1, 2, 3, 4, 5);
    EXPECT_EQ(recorder.calls.size(), 2u);
}

TEST_F(XformChain, TextKeepsItsOwnArgumentsAndMapsItsFrame)
{
    pXform->setTransform(OdGeMatrix3d::scaling(2.0));
    const OdGeExtents3d boxes[2];
    in().textProcEx(OdGePoint3d(1, 1, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), u"Kx", -1, false, nullptr,
                    nullptr, boxes);
    ASSERT_EQ(recorder.calls.size(), 1u);
    const auto& c = recorder.last();
    EXPECT_EQ(c.name, "textProcEx");
    EXPECT_EQ(c.points[0], OdGePoint3d(2, 2, 0));
    // The direction is mapped without normalising, so its length of 2 carries the scale along.
    EXPECT_EQ(c.vectors[0], OdGeVector3d(2, 0, 0));
    EXPECT_EQ(c.text, u"Kx");
    EXPECT_TRUE(c.hasTextBoxes);
    // A null extrusion must stay null instead of turning into a mapped default.
    EXPECT_FALSE(c.extrusion.has_value());
}

}  // namespace

namespace {

TEST_F(XformChain, MirroredArcKeepsItsSweepSense)
{
    pXform->setTransform(xfTestScaling(-1, 1, 1));
    in().circularArcProc(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), kXfTestPi / 2, 1,
                         nullptr);
    ASSERT_EQ(recorder.calls.size(), 1u);
    const auto& c = recorder.last();
    EXPECT_EQ(c.name, "circularArcProc");
    const OdGeVector3d start = c.vectors[0];
    // Rebuilds the arc's end from what was sent, by turning the start vector through the sweep
    // about the sent normal. The test therefore holds for any normal and sweep that agree in
    // sense.
    const OdGeVector3d end = OdGeVector3d(start).rotateBy(c.numbers[1], *c.normal);
    EXPECT_TRUE(start.isEqualTo(OdGeVector3d(-1, 0, 0)));
    // The original arc ends at (0,1,0), which a mirror in x leaves in place. A normal with the
    // wrong sign would give (0,-1,0).
    EXPECT_TRUE(end.isEqualTo(OdGeVector3d(0, 1, 0)));
    EXPECT_EQ(c.ints[0], 1);
}

TEST_F(XformChain, TranslationNodeComposesAndMovesBoxes)
{
    pXform->setTransform(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 2)));
    OdStaticRxObject<FakePolyline> polyline;
    const OdGeMatrix3d given = OdGeMatrix3d::scaling(3.0);
    in().plineProc(polyline, &given, 0, 0);
    const OdGePoint3d box[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1)};
    in().extentsProc(box, true);
    in().extentsProc(box, false);
    OdUInt32 flags = 0;
    in().boundaryInfoProc(OdGeBoundBlock3d(box[0], box[1]), flags);
    ASSERT_EQ(recorder.calls.size(), 4u);
    // As with the node itself, the given scaling acts first and the shift second, so the shift of
    // 2 is not tripled.
    EXPECT_EQ(*recorder.calls[0].xfm, OdGeMatrix3d::translation(OdGeVector3d(0, 0, 2)) * given);
    // The upper corner moves from z = 1 to z = 3 only in the call with the flag set.
    EXPECT_EQ(recorder.calls[1].points[1], OdGePoint3d(1, 1, 3));
    EXPECT_EQ(recorder.calls[2].points[1], OdGePoint3d(1, 1, 1));
    // A translation sets the lowest bit alone, and the block recorded with it has been moved as
    // well.
    EXPECT_EQ(flags, 1u);
    EXPECT_TRUE(recorder.calls[3].block->maxPoint().isEqualTo(OdGePoint3d(1, 1, 3)));
}

}  // namespace
