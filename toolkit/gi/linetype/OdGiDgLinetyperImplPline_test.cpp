/*
 * Draws small polylines through the compound linetyper and checks the points that arrive at the
 * destination. Each test selects a dash pattern, then sends a polyline through the source. The
 * destination gathers calls until they are cleared, so a test that draws twice clears them in
 * between, or the second result would still hold the first.
 */
#include "gi/linetype/OdGiDgLinetyperImpl.h"

#include "gi/linetype/testing/DgLinetyperFixture.h"
#include "gi/testing/TestPolyline.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class DgPline : public DgLinetyperTest {
protected:
    void draw(const OdGiPolyline& polyline) { source.destGeometry().plineProc(polyline, nullptr, 0, 0); }
    std::vector<std::vector<OdGePoint3d>> pieces() const
    {
        std::vector<std::vector<OdGePoint3d>> out;
        for (const auto& c : dest.calls)
            out.push_back(c.points);
        return out;
    }
    OdStaticRxObject<TestPolyline> pl;
};

TEST_F(DgPline, ConstantWidthIsDashedAsWithoutWidth)
{
    select(1, {dgComponent({dgStroke(1.0), dgStroke(1.0, 0)})});
    pl.add(0, 0);
    pl.add(5, 0);
    pl.add(5, 5);
    draw(pl);
    const auto thin = pieces();
    ASSERT_FALSE(thin.empty());
    dest.calls.clear();
    pl.constantWidthValue = 2.0;
    // Only points are compared, so a width of 2 must neither move a dash nor turn it into an
    // outline.
    draw(pl);
    EXPECT_EQ(pieces(), thin);
}

TEST_F(DgPline, ContinuousPatternPreventsPerSegmentRestarts)
{
    // A component that restarts at every vertex: dash 3, gap 1 on segments of 5.
    select(1, {dgComponent({dgStroke(3.0), dgStroke(1.0, 0)}, DgComponent::kPerSegment)});
    pl.add(0, 0);
    pl.add(5, 0);
    pl.add(10, 0);
    const auto startsAtVertex = [&] {
        for (const auto& c : dest.calls) {
            if (!c.points.empty() && c.points.front().isEqualTo(OdGePoint3d(5, 0, 0)))
                return true;
        }
        return false;
    };
    // Restarted at x = 5, a dash begins there; run on from 0 with a period of 4, dashes begin at
    // 0, 4 and 8, so none does.
    draw(pl);
    EXPECT_TRUE(startsAtVertex());
    dest.calls.clear();
    pl.continuousPatternValue = true;
    draw(pl);
    EXPECT_FALSE(startsAtVertex());
}

// Throws at the first segment it is asked for.
class ThrowingPolyline : public TestPolyline {
public:
    SegType segmentType(OdUInt32) const override { throw std::runtime_error("unreadable"); }
};

TEST_F(DgPline, ApplierFlagsComeBackWhenThePolylineThrows)
{
    select(1, {dgComponent({dgStroke(1.0), dgStroke(1.0, 0)})});
    OdStaticRxObject<ThrowingPolyline> bad;
    bad.add(0, 0);
    bad.add(5, 0);
    bad.continuousPatternValue = true;
    context.flags = OdGiConveyorContext::kPolylineSegmentMarkers;
    const OdUInt16 before = dgApplier().flags();
    // The call ends by exception, yet the flags must be as before, or a changed one would carry
    // over into the next geometry.
    EXPECT_THROW(draw(bad), std::runtime_error);
    EXPECT_EQ(dgApplier().flags(), before);
}

}  // namespace
