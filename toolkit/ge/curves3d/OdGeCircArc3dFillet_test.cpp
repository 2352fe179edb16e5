#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeLine3d.h"
#include "ge/OdGeLineSeg3d.h"
#include "ge/testing/GeTestSupport.h"

#include <cmath>

namespace {
constexpr double kPi = 3.141592653589793;
}

TEST(OdGeCircArc3dFillet, BetweenTwoLines)
{
    OdGeCircArc3d arc;
    double param1 = 5.0;
    double param2 = 5.0;
    bool success = false;
    arc.set(OdGeLine3d::xAxis, OdGeLine3d::yAxis, 1.0, param1, param2, success);
    ASSERT_TRUE(success);
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 1, 0), arc.center(), 1e-14);
    EXPECT_EQ(1.0, arc.radius());
    EXPECT_EQ(0.0, arc.startAngle());
    EXPECT_NEAR(1.5 * kPi, arc.endAngle(), 1e-14);
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 0, 0), arc.startPoint(), 1e-14);
    EXPECT_TRUE(arc.isOn(OdGePoint3d(2, 1, 0)));
    EXPECT_NEAR(1.0, param1, 1e-14);
    EXPECT_NEAR(1.0, param2, 1e-14);

    // The other order: the same circle and ends, traversed about -z.
    OdGeCircArc3d reversed;
    param1 = 5.0;
    param2 = 5.0;
    reversed.set(OdGeLine3d::yAxis, OdGeLine3d::xAxis, 1.0, param1, param2, success);
    ASSERT_TRUE(success);
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 1, 0), reversed.center(), 1e-14);
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 1, 0), reversed.startPoint(), 1e-14);
    EXPECT_NEAR(1.5 * kPi, reversed.endAngle(), 1e-14);
}

TEST(OdGeCircArc3dFillet, FailuresLeaveTheArc)
{
    OdGeCircArc3d arc;
    double param1 = 0.0;
    double param2 = 0.0;
    bool success = true;
    const OdGeLine3d parallel(OdGePoint3d(0, 1, 0), OdGeVector3d::kXAxis);
    arc.set(OdGeLine3d::xAxis, parallel, 1.0, param1, param2, success);
    EXPECT_FALSE(success);
    // The tangent point on the segment would lie beyond its end.
    const OdGeLineSeg3d short1(OdGePoint3d(0, 0, 0), OdGePoint3d(0.5, 0, 0));
    param1 = 0.2;
    param2 = 0.2;
    arc.set(short1, OdGeLine3d::yAxis, 1.0, param1, param2, success);
    EXPECT_FALSE(success);
    EXPECT_EQ(OdGePoint3d(0, 0, 0), arc.center());
    EXPECT_EQ(0.2, param1);

    // An arc and a line that leaves the arc's plane.
    const OdGeCircArc3d circle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 5.0);
    arc.set(circle, OdGeLine3d::zAxis, 1.0, param1, param2, success);
    EXPECT_FALSE(success);
    // Two arcs on different planes.
    const OdGeCircArc3d upright(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, 5.0);
    arc.set(circle, upright, 1.0, param1, param2, success);
    EXPECT_FALSE(success);
    // Arcs whose offset circles do not meet.
    const OdGeCircArc3d far(OdGePoint3d(20, 0, 0), OdGeVector3d::kZAxis, 5.0);
    arc.set(circle, far, 1.0, param1, param2, success);
    EXPECT_FALSE(success);

    double param3 = 7.0;
    success = true;
    arc.set(circle, far, upright, param1, param2, param3, success);
    EXPECT_TRUE(success);
    EXPECT_EQ(7.0, param3);
    EXPECT_EQ(OdGePoint3d(0, 0, 0), arc.center());
}

TEST(OdGeCircArc3dFillet, ArcAndLine)
{
    // A circle of radius 5 about the origin cut by the line y = -3: a fillet of radius 1 in the
    // corner between them, one radius inside the circle and above the line.
    const OdGeCircArc3d circle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 5.0);
    const OdGeLine3d line(OdGePoint3d(0, -3, 0), OdGeVector3d::kXAxis);
    OdGeCircArc3d fillet;
    double param1 = 1.5 * kPi;
    double param2 = 2.0;
    bool success = false;
    fillet.set(circle, line, 1.0, param1, param2, success);
    ASSERT_TRUE(success);
    EXPECT_NEAR(1.0, fillet.radius(), 1e-14);
    const OdGePoint3d center = fillet.center();
    EXPECT_NEAR(-2.0, center.y, 1e-12);
    EXPECT_NEAR(4.0, center.asVector().length(), 1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d(center.x, -3, 0), line.evalPoint(param2), 1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d::kOrigin + center.asVector() * (5.0 / 4.0), circle.evalPoint(param1), 1e-12);
    EXPECT_POINT3D_NEAR(circle.evalPoint(param1), fillet.startPoint(), 1e-12);   // it starts on the circle
    EXPECT_GT(center.x, 0.0);   // the candidate nearer the hint on the line
}

TEST(OdGeCircArc3dFillet, TwoArcs)
{
    // Two circles of radius 5, centres 6 apart: the fillets of radius 1 lie where the circles
    // shrunk by 1 meet; the hints pick the upper one.
    const OdGeCircArc3d left(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 5.0);
    const OdGeCircArc3d right(OdGePoint3d(6, 0, 0), OdGeVector3d::kZAxis, 5.0);
    OdGeCircArc3d fillet;
    double param1 = 0.6;
    double param2 = kPi - 0.6;
    bool success = false;
    fillet.set(left, right, 1.0, param1, param2, success);
    ASSERT_TRUE(success);
    const OdGePoint3d center = fillet.center();
    EXPECT_POINT3D_NEAR(OdGePoint3d(3, std::sqrt(7.0), 0), center, 1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d::kOrigin + center.asVector() * (5.0 / 4.0), fillet.startPoint(), 1e-12);
    EXPECT_NEAR(std::atan2(std::sqrt(7.0), 3.0), param1, 1e-12);
    EXPECT_NEAR(1.0, fillet.radius(), 1e-14);
}
