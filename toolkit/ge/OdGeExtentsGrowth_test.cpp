/*
 * Checks how the 2D and 3D boxes grow by points and vectors and how they transform, mostly through
 * tables of a start box, an input and the wanted box. The same situations are tried in both
 * dimensions where the rules differ, above all for invalid boxes: expandBy restarts a 3D one but
 * leaves a 2D one unchanged. Comparisons are exact unless a rotation brings in rounding.
 */
#include <gtest/gtest.h>

#include "ge/OdGeExtents2d.h"
#include "ge/OdGeExtents3d.h"
#include "ge/OdGeMatrix2d.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeVector2d.h"
#include "ge/OdGeVector3d.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Corners go in as given, with no sorting, so the tests can also build invalid boxes by passing a
// max below the min.
OdGeExtents3d box3(double x0, double y0, double z0, double x1, double y1, double z1)
{
    return OdGeExtents3d(OdGePoint3d(x0, y0, z0), OdGePoint3d(x1, y1, z1));
}

// Exact comparison: every value here is exactly representable or rounds the same way.
void expectBox(const OdGeExtents3d& got, const OdGeExtents3d& want)
{
    // Coordinates are compared one at a time, so a failure names the bound that is wrong.
    EXPECT_EQ(got.minPoint().x, want.minPoint().x);
    EXPECT_EQ(got.minPoint().y, want.minPoint().y);
    EXPECT_EQ(got.minPoint().z, want.minPoint().z);
    EXPECT_EQ(got.maxPoint().x, want.maxPoint().x);
    EXPECT_EQ(got.maxPoint().y, want.maxPoint().y);
    EXPECT_EQ(got.maxPoint().z, want.maxPoint().z);
}

// For rotated boxes, whose sines and cosines round; points are compared with isEqualTo's default
// tolerance.
void expectNear(const OdGeExtents3d& got, const OdGeExtents3d& want)
{
    EXPECT_TRUE(got.minPoint().isEqualTo(want.minPoint())) << got.minPoint().x << " " << got.minPoint().y;
    EXPECT_TRUE(got.maxPoint().isEqualTo(want.maxPoint())) << got.maxPoint().x << " " << got.maxPoint().y;
}

TEST(OdGeExtents3dGrowth, AddPoint)
{
    struct Case { const char* name; OdGeExtents3d start; OdGePoint3d point; OdGeExtents3d want; };
    const Case cases[] = {
        {"empty box becomes the point", OdGeExtents3d(), OdGePoint3d(2, -3, 4), box3(2, -3, 4, 2, -3, 4)},
        {"inside changes nothing", box3(0, 0, 0, 1, 1, 1), OdGePoint3d(0.5, 0.5, 0.5), box3(0, 0, 0, 1, 1, 1)},
        {"beyond max x, below min y", box3(0, 0, 0, 1, 1, 1), OdGePoint3d(3, -2, 0.5), box3(0, -2, 0, 3, 1, 1)},
        {"below min z only", box3(0, 0, 0, 1, 1, 1), OdGePoint3d(0.5, 0.5, -1), box3(0, 0, -1, 1, 1, 1)},
        {"NaN coordinate", box3(0, 0, 0, 1, 1, 1), OdGePoint3d(kNaN, 0.5, 0.5), box3(0, 0, 0, 1, 1, 1)},
        {"one invalid axis resets", box3(0, 0, 1, 1, 1, 0), OdGePoint3d(5, 5, 5), box3(5, 5, 5, 5, 5, 5)},
    };
    // The last row is invalid on z alone, yet all three axes restart at the point: validity
    // belongs to the whole box, not to one axis.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy, because the case table is const.
        OdGeExtents3d ext = c.start;
        ext.addPoint(c.point);
        expectBox(ext, c.want);
    }
}

TEST(OdGeExtents3dGrowth, ExpandBy)
{
    struct Case { const char* name; OdGeExtents3d start; OdGeVector3d v; OdGeExtents3d want; };
    const Case cases[] = {
        {"along +x", box3(0, 0, 0, 1, 1, 1), OdGeVector3d(1, 0, 0), box3(0, 0, 0, 2, 1, 1)},
        {"along -x", box3(0, 0, 0, 1, 1, 1), OdGeVector3d(-1, 0, 0), box3(-1, 0, 0, 1, 1, 1)},
        {"diagonal", box3(0, 0, 0, 1, 1, 1), OdGeVector3d(2, -3, 0.5), box3(0, -3, 0, 3, 1, 1.5)},
        // An invalid box restarts at its moved minimum, then takes the moved maximum.
        {"invalid box", box3(0, 0, 0, 1, -1, 1), OdGeVector3d(1, 1, 1), box3(1, 0, 1, 2, 1, 2)},
    };
    // In the diagonal row the moved corners are (2, -3, 0.5) and (3, -2, 1.5); joined with the
    // unit cube they give (0, -3, 0)-(3, 1, 1.5). In the invalid row the box restarts at (1, 1,
    // 1), and the moved maximum (2, 0, 2) then lowers y to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OdGeExtents3d ext = c.start;
        ext.expandBy(c.v);
        expectBox(ext, c.want);
    }
}

TEST(OdGeExtents3dGrowth, ExpandByOverflowGivesInfinityNotNaN)
{
    // 1e308 is finite, but twice it exceeds the largest double, so the x sum becomes infinity. On
    // z the sum is 1e308 - 1e308 = 0, which lowers the minimum.
    OdGeExtents3d ext = box3(1e308, 1e308, 1e308, 1e308, 1e308, 1e308);
    ext.expandBy(OdGeVector3d(1e308, 0, -1e308));
    EXPECT_EQ(ext.maxPoint().x, kInf);
    EXPECT_EQ(ext.minPoint().x, 1e308);
    EXPECT_EQ(ext.minPoint().z, 0.0);
    EXPECT_EQ(ext.maxPoint().z, 1e308);
    for (double v : {ext.minPoint().x, ext.minPoint().y, ext.minPoint().z, ext.maxPoint().x, ext.maxPoint().y,
                     ext.maxPoint().z})
        EXPECT_FALSE(std::isnan(v));
    // An infinite maximum still compares as not below the minimum, so the box stays usable for
    // further growth.
    EXPECT_TRUE(ext.isValidExtents());
}

TEST(OdGeExtents3dGrowth, TransformBy)
{
    const OdGeMatrix3d quarterTurn = OdGeMatrix3d::rotation(std::numbers::pi / 2, OdGeVector3d::kZAxis);

    // A flat box skips the z sweep.
    OdGeExtents3d flat = box3(0, 0, 0, 2, 1, 0);
    // The quarter turn sends the x edge of 2 to +y and the y edge of 1 to -x, giving x from -1 to
    // 0 and y from 0 to 2.
    flat.transformBy(quarterTurn);
    expectNear(flat, box3(-1, 0, 0, 0, 2, 0));

    // All eight corners are held: a unit cube turned 45 degrees about z.
    OdGeExtents3d cube = box3(0, 0, 0, 1, 1, 1);
    cube.transformBy(OdGeMatrix3d::rotation(std::numbers::pi / 4, OdGeVector3d::kZAxis));
    // The turned square has corners (0, 0), (r, r), (0, 2r) and (-r, r), which fixes the wanted
    // bounds; z is untouched by the turn.
    const double r = std::sqrt(0.5);
    expectNear(cube, box3(-r, 0, 0, r, 2 * r, 1));

    // Edges shorter than 1e-200 on every axis: the moved minimum alone.
    OdGeExtents3d tiny = box3(1, 1, 1, 1 + 1e-201, 1 + 1e-201, 1);
    // Adding 1e-201 to 1 rounds back to 1, so the edges are zero here and no sweep runs. The
    // result is the single moved point.
    tiny.transformBy(OdGeMatrix3d::translation(OdGeVector3d(5, 0, 0)));
    expectBox(tiny, box3(6, 1, 1, 6, 1, 1));

    // A translation moves a box unchanged in size.
    OdGeExtents3d moved = box3(0, 0, 0, 1, 2, 3);
    moved.transformBy(OdGeMatrix3d::translation(OdGeVector3d(5, 0, 0)));
    expectBox(moved, box3(5, 0, 0, 6, 2, 3));
}

TEST(OdGeExtents3dGrowth, TransformingAnInvalidBoxLeavesIt)
{
    // Rotates and translates at once, so an invalid box that was transformed after all would
    // visibly change.
    const OdGeMatrix3d m = OdGeMatrix3d::rotation(1.0, OdGeVector3d(1, 1, 0).normal()) *
                           OdGeMatrix3d::translation(OdGeVector3d(3, 4, 5));
    // One box is inverted on all axes, the other on y alone; both must be left alone.
    for (const OdGeExtents3d& start : {OdGeExtents3d(), box3(0, 0, 0, 1, -1, 1)}) {
        OdGeExtents3d ext = start;
        ext.transformBy(m);
        expectBox(ext, start);
        EXPECT_FALSE(ext.isValidExtents());
    }
}

OdGeExtents2d box2(double x0, double y0, double x1, double y1)
{
    return OdGeExtents2d(OdGePoint2d(x0, y0), OdGePoint2d(x1, y1));
}

// The default tolerance of 0.0 asks for equal bounds; only the rotation test passes a wider one.
void expectBox2(const OdGeExtents2d& got, const OdGeExtents2d& want, double tol = 0.0)
{
    EXPECT_NEAR(got.minPoint().x, want.minPoint().x, tol);
    EXPECT_NEAR(got.minPoint().y, want.minPoint().y, tol);
    EXPECT_NEAR(got.maxPoint().x, want.maxPoint().x, tol);
    EXPECT_NEAR(got.maxPoint().y, want.maxPoint().y, tol);
}

TEST(OdGeExtents2dGrowth, ExpandBy)
{
    struct Case { const char* name; OdGeExtents2d start; OdGeVector2d v; OdGeExtents2d want; };
    const Case cases[] = {
        {"along +x", box2(0, 0, 1, 1), OdGeVector2d(1, 0), box2(0, 0, 2, 1)},
        {"along -y", box2(0, 0, 1, 1), OdGeVector2d(0, -2), box2(0, -2, 1, 1)},
        {"invalid box unchanged", box2(0, 0, 1, -1), OdGeVector2d(1, 0), box2(0, 0, 1, -1)},
        {"empty box unchanged", OdGeExtents2d(), OdGeVector2d(1, 1), OdGeExtents2d()},
    };
    // The last two rows differ from 3D: an invalid box has no place to grow from and keeps its
    // bounds, including the default 1e20 ones.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OdGeExtents2d ext = c.start;
        ext.expandBy(c.v);
        expectBox2(ext, c.want);
    }
    // A single point at 1e308: the moved copy overflows to infinity, while the minimum stays at
    // the finite start.
    OdGeExtents2d huge = box2(1e308, 0, 1e308, 0);
    huge.expandBy(OdGeVector2d(1e308, 0));
    EXPECT_EQ(huge.maxPoint().x, kInf);
    EXPECT_EQ(huge.minPoint().x, 1e308);
}

TEST(OdGeExtents2dGrowth, TransformBy)
{
    OdGeExtents2d ext = box2(0, 0, 2, 1);
    ext.transformBy(OdGeMatrix2d::rotation(std::numbers::pi / 2));
    // The x edge of 2 turns into +y and the y edge of 1 into -x. The tolerance absorbs the
    // rounding of the cosine of pi / 2, which is not exactly 0.
    expectBox2(ext, box2(-1, 0, 0, 2), 1e-12);

    // A degenerate box is still swept: both edges are always used.
    OdGeExtents2d point = box2(1, 1, 1, 1);
    // The edge vectors are zero, so sweeping them adds the same point again and the box stays at
    // (3, 4).
    point.transformBy(OdGeMatrix2d::translation(OdGeVector2d(2, 3)));
    expectBox2(point, box2(3, 4, 3, 4));

    // The second box is inverted on x only, which is enough to make it invalid and keep it from
    // being rotated.
    for (const OdGeExtents2d& start : {OdGeExtents2d(), box2(0, 0, -1, 1)}) {
        OdGeExtents2d invalid = start;
        invalid.transformBy(OdGeMatrix2d::rotation(0.3));
        expectBox2(invalid, start);
        EXPECT_FALSE(invalid.isValidExtents());
    }
}

}  // namespace
