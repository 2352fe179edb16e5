/*
 * Checks the mapper entry through its public interface, mostly by mapping single points and
 * comparing (u, v) with values worked out by hand. entryMapper builds a mapper record, entryWith
 * turns it into an updated entry, and entryMapOne maps one point with an optional normal. Further
 * tests cover the seam, the object box, the rebuilding of cached products, the merging of defaults
 * and a large shell that must map without allocating.
 */
#include "gi/material/OdGiMapperItemEntryImpl.h"
#include "gi/material/OdGiMappingIterator.h"

#include "gi/testing/MapperClassesFixture.h"
#include "runtime/testing/AllocFailureInjector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Adds nothing to the fixture; deriving from it gives these tests a suite name of their own.
class MapperEntry : public MapperClassesFixture {};

constexpr double kEntryTol = 1e-12;

// An autoTransform of 1 has no case of its own in update, so by default the output is the mapper's
// transform and the input stays as setMapper left it.
OdGiMapper entryMapper(OdInt32 projection, OdInt32 autoTransform = 1,
                       const OdGeMatrix3d& transform = OdGeMatrix3d::kIdentity)
{
    OdGiMapper m;
    m.projection = projection;
    m.autoTransform = autoTransform;
    m.transform = transform;
    return m;
}

// A new entry set up with the mapper and updated.
OdGiMapperItemEntryPtr entryWith(const OdGiMapper& mapper)
{
    OdGiMapperItemEntryPtr p = OdGiMapperItemEntry::createObject();
    p->setMapper(mapper);
    p->update();
    return p;
}

// One point mapped as a polygon of one vertex with the given normal.
OdGePoint2d entryMapOne(OdGiMapperItemEntry& entry, const OdGePoint3d& point, const OdGeVector3d* pNormal)
{
    // No test expects -7, so a coordinate that mapCoords failed to write shows up.
    OdGePoint2d uv(-7.0, -7.0);
    // Without indices and with kind 2 the point makes a single walk, even for a seam-corrected
    // projection. One u between 0 and 1 has a spread of 0, so the seam shift stays out of the
    // result.
    entry.mapCoords(1, &point, &uv, 0, nullptr, 2, pNormal, nullptr, nullptr);
    return uv;
}

void expectUv(const OdGePoint2d& got, double u, double v)
{
    EXPECT_NEAR(got.x, u, kEntryTol);
    EXPECT_NEAR(got.y, v, kEntryTol);
}

TEST_F(MapperEntry, ANewEntryMapsPlanar)
{
    // Neither setMapper nor update is called, so this also checks that the matrices of a fresh
    // entry let a point through unchanged and that the product is built on first use.
    OdGiMapperItemEntryPtr p = OdGiMapperItemEntry::createObject();
    expectUv(entryMapOne(*p, OdGePoint3d(2.0, -3.0, 5.0), nullptr), 2.0, -3.0);
    EXPECT_EQ(p->mapper().projection, 1);
    EXPECT_FALSE(p->isDefaultsDerived());
    EXPECT_TRUE(p->acceptsInputTransform());
    EXPECT_TRUE(p->acceptsObjectData());
}

// A normal and the (u, v) it should give for the one point used with this table.
struct BoxCase {
    const char* name;
    OdGeVector3d normal;
    double u, v;
};
// The point (0.25, 0.5, 0.75).
const BoxCase kBoxCases[] = {
    {"-Y face", {0.0, -1.0, 0.0}, 0.25, 0.75},
    {"+Y face", {0.0, 1.0, 0.0}, 0.75, 0.75},
    {"-Z face", {0.0, 0.0, -1.0}, 0.75, 0.5},
    {"+Z face", {0.0, 0.0, 1.0}, 0.25, 0.5},
    {"-X face", {-1.0, 0.0, 0.0}, 0.5, 0.75},
    {"+X face", {1.0, 0.0, 0.0}, 0.5, 0.75},
    {"a tie between X and Y goes to X", {1.0, 1.0, 0.0}, 0.5, 0.75},
};

TEST_F(MapperEntry, BoxMapsOnTheFaceTheNormalPointsAt)
{
    const OdGePoint3d point(0.25, 0.5, 0.75);
    // All these codes have to give the same box mapping. Code 0 reaches the projection as 0,
    // because entryWith passes the mapper as its own defaults.
    for (OdInt32 code : {0, 2, 5, 99, 40, 41, 42, 43, 44}) {
        OdGiMapperItemEntryPtr p = entryWith(entryMapper(code));
        for (const BoxCase& c : kBoxCases) {
            SCOPED_TRACE(testing::Message() << "code " << code << ", " << c.name);
            expectUv(entryMapOne(*p, point, &c.normal), c.u, c.v);
        }
    }
}

TEST_F(MapperEntry, ACylinderMapsTheAngleAroundItsAxis)
{
    OdGiMapperItemEntryPtr p = entryWith(entryMapper(3));
    const OdGeVector3d up(0.0, 1.0, 0.0), down(0.0, -1.0, 0.0), cap(0.0, 0.0, 1.0), side(1.0, 0.0, 0.0);
    // A quarter turn from the X axis gives u = 0.25 and three quarters give 0.75; v is the height
    // z.
    expectUv(entryMapOne(*p, OdGePoint3d(0.0, 1.0, 2.0), &up), 0.25, 2.0);
    expectUv(entryMapOne(*p, OdGePoint3d(0.0, -1.0, 2.0), &down), 0.75, 2.0);
    // A cap vertex maps planar; a point on the axis gets u 0.5.
    expectUv(entryMapOne(*p, OdGePoint3d(0.3, 0.4, 2.0), &cap), 0.3, 0.4);
    // The normal points sideways, so this is not treated as a cap although the point has no angle
    // of its own.
    expectUv(entryMapOne(*p, OdGePoint3d(0.0, 0.0, 1.5), &side), 0.5, 1.5);
}

// A cylinder face of three vertices on the unit circle, at the given u.
std::vector<OdGePoint2d> cylinderFace(OdGiMapperItemEntry& entry, const double (&u)[3])
{
    std::vector<OdGePoint3d> points;
    std::vector<OdGeVector3d> normals;
    for (double ui : u) {
        const double angle = 2.0 * std::numbers::pi * ui;
        points.emplace_back(std::cos(angle), std::sin(angle), 1.0);
        normals.emplace_back(std::cos(angle), std::sin(angle), 0.0);
    }
    std::vector<OdGePoint2d> coords(3);
    const OdInt32 face[] = {0, 1, 2};
    entry.mapCoords(3, points.data(), coords.data(), 3, face, 2, nullptr, nullptr, normals.data());
    return coords;
}

TEST_F(MapperEntry, ACylinderFaceAcrossTheSeamIsMadeWhole)
{
    OdGiMapperItemEntryPtr p = entryWith(entryMapper(3));
    // The spread is 0.95 - 0.05 = 0.9, which is at least 0.75, so the one u below 0.5 gains 1.
    const auto across = cylinderFace(*p, {0.05, 0.85, 0.95});
    EXPECT_NEAR(across[0].x, 1.05, 1e-9);
    EXPECT_NEAR(across[1].x, 0.85, 1e-9);
    EXPECT_NEAR(across[2].x, 0.95, 1e-9);
    // Here the spread is 0.4. The first u is below 0.5 too, so it shows that the spread decides
    // whether anything is shifted.
    const auto within = cylinderFace(*p, {0.3, 0.5, 0.7});
    EXPECT_NEAR(within[0].x, 0.3, 1e-9);
    EXPECT_NEAR(within[1].x, 0.5, 1e-9);
    EXPECT_NEAR(within[2].x, 0.7, 1e-9);
}

TEST_F(MapperEntry, ASphereMapsLatitudeToV)
{
    // The points lie at radius 3, 2 and 1 to show that v depends on direction alone: 0 at the
    // bottom, 0.5 at the equator, 1 at the top.
    OdGiMapperItemEntryPtr p = entryWith(entryMapper(4));
    EXPECT_NEAR(entryMapOne(*p, OdGePoint3d(0.0, 0.0, -3.0), nullptr).y, 0.0, kEntryTol);
    EXPECT_NEAR(entryMapOne(*p, OdGePoint3d(2.0, 0.0, 0.0), nullptr).y, 0.5, kEntryTol);
    EXPECT_NEAR(entryMapOne(*p, OdGePoint3d(0.0, 0.0, 1.0), nullptr).y, 1.0, kEntryTol);
}

TEST_F(MapperEntry, ArcLengthProjectionsUnrollTheSurface)
{
    OdGiMapperItemEntryPtr p = entryWith(entryMapper(52));
    // u is angle times radius: a quarter turn at radius 2 is pi / 2 * 2 = pi.
    expectUv(entryMapOne(*p, OdGePoint3d(0.0, 2.0, 3.0), nullptr), 2.0 * std::numbers::pi / 2.0, 3.0);
    expectUv(entryMapOne(*p, OdGePoint3d(1.0, 0.0, 4.0), nullptr), 0.0, 4.0);
    // The point on the -Y side gives pi / 2 and not 3 * pi / 2, so the angle is measured the short
    // way from the X axis.
    expectUv(entryMapOne(*p, OdGePoint3d(0.0, -1.0, 4.0), nullptr), std::numbers::pi / 2.0, 4.0);
    OdGiMapperItemEntryPtr pCapped = entryWith(entryMapper(53));
    const OdGeVector3d up(0.0, 0.0, 1.0), down(0.0, 0.0, -1.0);
    // The same point maps in two ways: with the upward normal it is planar, (x, y) = (0, 2), and
    // with the downward one it is unrolled to (pi, 3).
    expectUv(entryMapOne(*pCapped, OdGePoint3d(0.0, 2.0, 3.0), &up), 0.0, 2.0);
    expectUv(entryMapOne(*pCapped, OdGePoint3d(0.0, 2.0, 3.0), &down), std::numbers::pi, 3.0);
}

TEST_F(MapperEntry, NormalAlignedPlanarFacesTheNormal)
{
    OdGiMapperItemEntryPtr p = entryWith(entryMapper(50));
    const OdGeVector3d up(0.0, 0.0, 1.0);
    expectUv(entryMapOne(*p, OdGePoint3d(0.3, 0.4, 9.0), &up), 0.3, 0.4);
    // A face looking along -Y is turned up onto +Z: x stays, z becomes v.
    const OdGeVector3d front(0.0, -1.0, 0.0);
    const OdGePoint2d uv = entryMapOne(*p, OdGePoint3d(0.3, 0.0, 0.7), &front);
    // Absolute values leave open which way the turned axes point; only the lengths along them are
    // checked.
    EXPECT_NEAR(std::fabs(uv.x), 0.3, kEntryTol);
    EXPECT_NEAR(std::fabs(uv.y), 0.7, kEntryTol);
}

TEST_F(MapperEntry, CollinearPointsMapWithAZeroNormal)
{
    OdGiMapperItemEntryPtr p = entryWith(entryMapper(2));
    // A zero normal picks the X face: u = y, v = z.
    const OdGePoint3d line[] = {{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {2.0, 0.0, 0.0}};
    OdGePoint2d coords[3];
    // On the X face all three points give (0, 0), since y and z are 0. Had the Z face been picked,
    // u would follow x and be 1 and 2 for the last two.
    p->mapTriangle(line, coords);
    for (const OdGePoint2d& uv : coords)
        expectUv(uv, 0.0, 0.0);
    // A proper triangle in the XY plane has a Z normal: u = x, v = y.
    const OdGePoint3d triangle[] = {{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}};
    p->mapTriangle(triangle, coords);
    expectUv(coords[1], 1.0, 0.0);
    expectUv(coords[2], 0.0, 1.0);
    OdGiMappingIteratorSimple walk(3, line, coords);
    // faceNormal returns the negated zero sum here, and -0.0 compares equal to 0.0.
    EXPECT_EQ(OdGiMapperItemEntryImpl::faceNormal(walk), OdGeVector3d());
}

TEST_F(MapperEntry, NoObjectPointsGiveTheEmptyBox)
{
    OdGiMapperItemEntryPtr p = OdGiMapperItemEntry::createObject();
    // With no points the box stays inside out, from 1e20 to -1e20, so the size on each axis is
    // -2e20 and is too far from 0 to be replaced by 1.
    p->setObjectPoints(0, nullptr);
    const OdGeMatrix3d& box = p->boxTransform();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(box.entry[axis][3], 1e20);
        EXPECT_EQ(box.entry[axis][axis], -2e20);
    }
    // No single point is the least or the greatest on all axes, so each axis has to be tracked
    // alone: the corners are (1, 2, 3) and (3, 5, 7).
    const OdGePoint3d points[] = {{1.0, 5.0, 3.0}, {3.0, 2.0, 7.0}, {2.0, 2.0, 4.0}};
    p->setObjectPoints(3, points);
    EXPECT_EQ(p->boxTransform() * OdGePoint3d(0.0, 0.0, 0.0), OdGePoint3d(1.0, 2.0, 3.0));
    EXPECT_EQ(p->boxTransform() * OdGePoint3d(1.0, 1.0, 1.0), OdGePoint3d(3.0, 5.0, 7.0));
}

TEST_F(MapperEntry, AFlatExtentsAxisIsScaledByOne)
{
    OdGiMapperItemEntryPtr p = OdGiMapperItemEntry::createObject();
    // The y size is 0 and is taken as 1, so the far corner of the unit cube lands at y = 2 + 1 =
    // 3.
    p->setObjectExtents(OdGeExtents3d(OdGePoint3d(1.0, 2.0, 3.0), OdGePoint3d(3.0, 2.0, 7.0)));
    EXPECT_EQ(p->objectTransform() * OdGePoint3d(0.0, 0.0, 0.0), OdGePoint3d(1.0, 2.0, 3.0));
    EXPECT_EQ(p->objectTransform() * OdGePoint3d(1.0, 1.0, 1.0), OdGePoint3d(3.0, 3.0, 7.0));
}

TEST_F(MapperEntry, InputOriginMovesTheInputAndNoPointsResetIt)
{
    OdGiMapperItemEntryPtr p = entryWith(entryMapper(1));
    const OdGePoint3d points[] = {{5.0, 1.0, 0.0}, {2.0, 4.0, -1.0}};
    // The least corner is (2, 1, -1), so (3, 3, 0) moves to (1, 2, 1). No update follows: the
    // setter drops the cached product and mapCoords rebuilds it.
    p->setInputOrigin(2, points);
    expectUv(entryMapOne(*p, OdGePoint3d(3.0, 3.0, 0.0), nullptr), 1.0, 2.0);
    p->setInputOrigin(0, nullptr);
    EXPECT_EQ(p->inputTransform(), OdGeMatrix3d::kIdentity);
    expectUv(entryMapOne(*p, OdGePoint3d(3.0, 3.0, 0.0), nullptr), 3.0, 3.0);
    p->setInputOrigin(OdGePoint3d(1.0, 1.0, 1.0));
    expectUv(entryMapOne(*p, OdGePoint3d(3.0, 3.0, 0.0), nullptr), 2.0, 2.0);
}

TEST_F(MapperEntry, TransformCoordsFlipsV)
{
    OdGiMapperItemEntryPtr p = entryWith(entryMapper(1));
    const OdGePoint3d in[] = {{0.25, 0.75, 0.0}, {1.0, 0.0, 0.0}};
    OdGePoint2d out[2];
    // With an identity mapper transform the flip alone is left: v = 0.75 gives 0.25, and 0 gives
    // 1.
    p->transformCoords(in, out, 2);
    expectUv(out[0], 0.25, 0.25);
    expectUv(out[1], 1.0, 1.0);
}

TEST_F(MapperEntry, ModelTransformIsSeenAtOnceTheBoxOnlyAfterUpdate)
{
    // Code 2 fits the mapping to the object box, and entryWith leaves the entry without defaults,
    // so update inverts the whole box.
    OdGiMapperItemEntryPtr p = entryWith(entryMapper(1, 2));
    const OdGePoint3d point(4.0, 6.0, 0.0);
    p->setModelTransform(OdGeMatrix3d::translation(OdGeVector3d(1.0, 2.0, 0.0)));
    expectUv(entryMapOne(*p, point, nullptr), 3.0, 4.0);
    p->setModelTransform(OdGeMatrix3d::kIdentity);
    p->setObjectExtents(OdGeExtents3d(OdGePoint3d(0.0, 0.0, 0.0), OdGePoint3d(2.0, 4.0, 1.0)));
    // The box is already stored, but the input transform still comes from the earlier update.
    expectUv(entryMapOne(*p, point, nullptr), 4.0, 6.0);
    p->update();
    // Now the inverse box is in place: 4 / 2 = 2 and 6 / 4 = 1.5.
    expectUv(entryMapOne(*p, point, nullptr), 2.0, 1.5);
}

TEST_F(MapperEntry, ASingularMatrixInvertsToTheIdentity)
{
    OdGeMatrix3d flat;
    // A zero z scale makes the matrix singular while x and y stay as they are.
    flat.entry[2][2] = 0.0;
    OdGiMapperItemEntryPtr p = entryWith(entryMapper(1, 1, flat));
    EXPECT_EQ(p->inputTransform(), OdGeMatrix3d::kIdentity);
    p->setModelTransform(flat);
    // Both the input and the inverse model transform are the identity here, and the flat output
    // transform keeps x and y, so the point comes through with its own x and y.
    expectUv(entryMapOne(*p, OdGePoint3d(2.0, 3.0, 4.0), nullptr), 2.0, 3.0);
}

TEST_F(MapperEntry, DefaultsFillTheCodesAndGiveTheTransform)
{
    const OdGeMatrix3d t1 = OdGeMatrix3d::translation(OdGeVector3d(1.0, 2.0, 3.0));
    const OdGeMatrix3d t2 = OdGeMatrix3d::scaling(2.0);
    // Projection, autoTransform and uTiling are 0 and have to come from the defaults; vTiling is 3
    // and has to stay.
    OdGiMapper m = entryMapper(0, 0, t1);
    m.uTiling = 0;
    m.vTiling = 3;
    OdGiMapper d = entryMapper(3, 2, t2);
    OdGiMapperItemEntryPtr p = OdGiMapperItemEntry::createObject();
    p->setMapper(m, d);
    // ownMapperTransform is not part of the abstract class, so the test needs the implementation
    // type.
    auto& impl = static_cast<OdGiMapperItemEntryImpl&>(*p);
    EXPECT_EQ(p->mapper().projection, 3);
    EXPECT_EQ(p->mapper().uTiling, 1);
    EXPECT_EQ(p->mapper().vTiling, 3);
    EXPECT_EQ(p->mapper().autoTransform, 2);
    EXPECT_EQ(p->mapper().transform, t2);
    EXPECT_EQ(impl.ownMapperTransform(), t1);
    // The input is the inverse of the mapper's own t1, although the record now holds t2 from the
    // defaults.
    EXPECT_EQ(p->inputTransform(), OdGeMatrix3d::translation(OdGeVector3d(-1.0, -2.0, -3.0)));
    EXPECT_TRUE(p->isDefaultsDerived());
    EXPECT_TRUE(p->isObjectFit());
    EXPECT_FALSE(p->acceptsInputTransform());
    p->setMapper(m);
    EXPECT_FALSE(p->isDefaultsDerived());
    // The entry's own record may be given back to it.
    p->setMapper(p->mapper(), d);
    // Before this call the record held t1 again from setMapper(m), so t2 can only have come from
    // the defaults.
    EXPECT_EQ(p->mapper().transform, t2);
}

TEST_F(MapperEntry, MappingAShellAllocatesNothing)
{
    // Builds an open tube of 100 rings with 100 points each. The last column of a ring is not
    // joined to the first, so no face crosses the seam.
    const int side = 100;
    std::vector<OdGePoint3d> points;
    std::vector<OdGeVector3d> normals;
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            const double angle = 2.0 * std::numbers::pi * i / side;
            points.emplace_back(std::cos(angle), std::sin(angle), double(j));
            normals.emplace_back(std::cos(angle), std::sin(angle), 0.0);
        }
    }
    std::vector<OdInt32> faces;
    for (int j = 0; j + 1 < side; ++j) {
        for (int i = 0; i + 1 < side; ++i) {
            const OdInt32 a = j * side + i;
            // Each quad is written as its count and four vertex indices, going around the cell.
            faces.insert(faces.end(), {4, a, a + 1, a + 1 + side, a + side});
        }
    }
    // One slot per point, not per index: neighbouring quads share their vertices and write to the
    // same slot.
    std::vector<OdGePoint2d> coords(points.size());
    // Seam-corrected projections go through one walk per face and the others through a single
    // shell walk; neither way may allocate.
    for (OdInt32 code : {1, 2, 3, 4, 51, 54}) {
        SCOPED_TRACE(code);
        OdGiMapperItemEntryPtr p = entryWith(entryMapper(code));
        // Created after the entry, so that the allocations made in setting it up are not counted.
        AllocFailureInjector injector(0);
        p->mapCoords(OdInt32(points.size()), points.data(), coords.data(), OdInt32(faces.size()), faces.data(), 0,
                     nullptr, nullptr, normals.data());
        EXPECT_EQ(injector.requests(), 0);
    }
    EXPECT_EQ(points.size(), 10000u);
}

}  // namespace
