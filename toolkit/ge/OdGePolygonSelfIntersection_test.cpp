/*
 * Runs the self-intersection test over a table of small polygons, then checks the null array and
 * the 3D form.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ge/OdGePolygonSelfIntersection.h"

TEST(OdGePolygonSelfIntersection, Cases)
{
    struct Case { const char* name; std::vector<OdGePoint2d> points; bool want; };
    // In the bow tie, edge 0 from (0, 0) to (1, 1) crosses edge 2 from (1, 0) to (0, 1) at (0.5,
    // 0.5).
    const Case cases[] = {
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}, false},
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false},
        {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, true},
        {"touching vertex", {{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {1, 1}}, true},
        {"concave", {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}}, false},
        {"collinear overlap", {{0, 0}, {3, 0}, {3, 1}, {1, 0}, {2, -1}, {0, -1}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isPolygonSelfIntersecting(c.points.data(), int(c.points.size())), c.want);
    }
    // The cast picks the 2D overload, as a bare nullptr would fit both.
    EXPECT_FALSE(isPolygonSelfIntersecting(static_cast<const OdGePoint2d*>(nullptr), 5));
}

TEST(OdGePolygonSelfIntersection, ThreeDimensionalComparesXY)
{
    // The diagonals pass at heights 2.5 and -2.5 and do not meet in space, yet their x and y do.
    const OdGePoint3d bowTie[] = {{0, 0, 0}, {1, 1, 5}, {1, 0, -5}, {0, 1, 0}};
    EXPECT_TRUE(isPolygonSelfIntersecting(bowTie, 4));
    const OdGePoint3d triangle[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    EXPECT_FALSE(isPolygonSelfIntersecting(triangle, 3));
}
