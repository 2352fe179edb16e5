/*
 * Checks that a sphere returns its centre and signed radius, and that copies are independent.
 */
#include "ge/OdGeSphere.h"

#include <gtest/gtest.h>

namespace {

TEST(OdGeSphere, CentreAndSignedRadius)
{
    OdGeSphere sphere(2.5, OdGePoint3d(1, 2, 3));
    EXPECT_EQ(sphere.center(), OdGePoint3d(1, 2, 3));
    EXPECT_DOUBLE_EQ(sphere.radius(), 2.5);
    OdGeSphere inward(-4.0, OdGePoint3d::kOrigin);
    EXPECT_DOUBLE_EQ(inward.radius(), -4.0);  // the normal points inwards
    OdGeSphere copy(sphere);
    // Changing the copy must not reach the original, whose radius is checked next.
    copy.set(7.0, OdGePoint3d(0, 0, 1));
    EXPECT_DOUBLE_EQ(sphere.radius(), 2.5);
    // Assignment must replace the negative radius and the centre together.
    inward = copy;
    EXPECT_DOUBLE_EQ(inward.radius(), 7.0);
    EXPECT_EQ(inward.center(), OdGePoint3d(0, 0, 1));
}

}  // namespace
