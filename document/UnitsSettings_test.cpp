// The units' own lookups: the angle snap of a point about an anchor.
#include "document/UnitsSettings.h"

#include "platform/testing/gtest_wine.h"

#include <cmath>

namespace units_settings_tests {

constexpr int32_t U(int v) { return v * 65536; }

TEST(UnitsSettingsTest, SnapAngle) {
    UnitsSettings units;
    LongPoint p{U(10), U(1)};
    units.SnapAngle(p, {0, 0}, FALSE);  // no divisions, no toggle: unchanged
    EXPECT_EQ(p, (LongPoint{U(10), U(1)}));
    p = {U(10), -U(9)};
    units.SnapAngle(p, {0, 0}, TRUE);  // the toggle snaps to 45-degree directions
    EXPECT_EQ(p, (LongPoint{U(10), -U(10)}));
    units.m_angleSnap.SetDivisions(24);
    p = {U(10), -U(9)};
    units.SnapAngle(p, {0, 0}, TRUE);  // with divisions the toggle turns snapping off
    EXPECT_EQ(p, (LongPoint{U(10), -U(9)}));
    p = {U(10), -U(6)};
    units.SnapAngle(p, {0, 0}, FALSE);  // 31 degrees snaps to 30
    EXPECT_EQ(p.x, U(10));
    EXPECT_NEAR(p.y, -U(10) * std::tan(30.0 * 3.14159265358979 / 180.0), 2.0);
}

}  // namespace units_settings_tests
