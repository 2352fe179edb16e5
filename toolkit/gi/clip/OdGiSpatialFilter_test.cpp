/*
 * Tests the sorting by connecting a recorder to each of the three outputs and looking at which one
 * was called. Primitives enter through an entry point that is added as a source, so the linking
 * done by the filter is exercised too. The cases cover box and z limits, empty and NaN boxes,
 * infinite lines, the breaking up of curves, text boxes and the disabled filter.
 */
#include "ge/OdGeExtents3d.h"
#include "ge/OdGeKnotArray.h"
#include "ge/OdGeNurbCurve3d.h"
#include "gi/clip/OdGiSpatialFilter.h"
#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/conveyor/OdGiExtAccum.h"
#include "gi/testing/GiNodeClassesFixture.h"
#include "gi/testing/RecordingConveyorGeometry.h"
#include "gi/testing/TestDrawContext.h"
#include "gi/testing/TestGiContext.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class SpatialFilter : public GiNodeClassesFixture {
protected:
    void SetUp() override
    {
        GiNodeClassesFixture::SetUp();
        // The accumulator class is registered before a filter is created, because the filter's
        // constructor creates an accumulator. TearDown() unregisters in the reverse order.
        OdGiExtAccum::rxInit();
        OdGiSpatialFilter::rxInit();
        pFilter = OdGiSpatialFilter::createObject();
        pFilter->output().setDestGeometry(inside);
        pFilter->intersectingOutput().setDestGeometry(crossing);
        pFilter->outsideOutput().setDestGeometry(outside);
        context.traits().setContext(&giContext);
        pFilter->setDrawContext(&context);
        OdArray<double> deviations;
        for (int i = 0; i < 5; ++i)
            deviations.append(0.01);
        pFilter->setDeviation(deviations);
    }
    void TearDown() override
    {
        // Also runs for tests that never added the entry; removing an unknown source does nothing.
        pFilter->input().removeSourceNode(entry);
        // The filter goes before its classes are unregistered and before the draw context, which
        // is declared after pFilter and would otherwise be destroyed first.
        pFilter.release();
        OdGiSpatialFilter::rxUninit();
        OdGiExtAccum::rxUninit();
        GiNodeClassesFixture::TearDown();
    }
    // Both z flags are false, so only x and y count. The entry is added after the limits are set
    // and is linked to the enabled filter at once.
    void setBox(double x0, double y0, double x1, double y1)
    {
        pFilter->set(OdGeExtents2d(OdGePoint2d(x0, y0), OdGePoint2d(x1, y1)), false, 0, false, 0);
        pFilter->input().addSourceNode(entry);
    }
    // Which output the segment went to: "inside", "crossing", "outside" or "".
    std::string sortSegment(const OdGePoint3d& a, const OdGePoint3d& b)
    {
        inside.calls.clear();
        crossing.calls.clear();
        outside.calls.clear();
        const OdGePoint3d pts[2] = {a, b};
        entry.geometry().polylineProc(2, pts, nullptr, nullptr, -1);
        return where();
    }
    // Names are joined, so a primitive delivered to two outputs gives "insidecrossing" and fails a
    // comparison with either name.
    std::string where() const
    {
        std::string result;
        if (!inside.calls.empty())
            result += "inside";
        if (!crossing.calls.empty())
            result += "crossing";
        if (!outside.calls.empty())
            result += "outside";
        return result;
    }
    void clearAll()
    {
        inside.calls.clear();
        crossing.calls.clear();
        outside.calls.clear();
    }

    RecordingConveyorGeometry inside, crossing, outside;
    OdGiConveyorEntryPoint entry;
    OdGiSpatialFilterPtr pFilter;
    OdStaticRxObject<TestGiContext> giContext;
    TestDrawContext context;
};

TEST_F(SpatialFilter, SegmentsAreSortedByTheBox)
{
    setBox(0, 0, 10, 10);
    EXPECT_EQ(sortSegment(OdGePoint3d(2, 2, 0), OdGePoint3d(8, 8, 0)), "inside");
    EXPECT_EQ(sortSegment(OdGePoint3d(5, 5, 0), OdGePoint3d(15, 5, 0)), "crossing");
    // Only touches the edge at x = 10, which is not strictly beyond the limit and so still counts
    // as crossing.
    EXPECT_EQ(sortSegment(OdGePoint3d(10, 5, 0), OdGePoint3d(20, 5, 0)), "crossing");
    // The x range touches the box, but y = 20 lies beyond 10, and one axis out is enough.
    EXPECT_EQ(sortSegment(OdGePoint3d(10, 20, 0), OdGePoint3d(20, 20, 0)), "outside");
}

TEST_F(SpatialFilter, CirclesAreSortedByTheUpperLimit)
{
    // The invalid default box leaves x and y open, so the upper limit of 5 alone decides.
    pFilter->set(OdGeExtents2d(), false, 0, true, 5);
    pFilter->input().addSourceNode(entry);
    const OdGeVector3d up(0, 0, 1);
    entry.geometry().circleProc(OdGePoint3d(0, 0, 1), 1.0, up, &up);
    EXPECT_EQ(where(), "inside");
    clearAll();
    // The extrusion takes the circle from z = 4 to z = 6, across the limit at 5.
    const OdGeVector3d tall(0, 0, 2);
    entry.geometry().circleProc(OdGePoint3d(0, 0, 4), 1.0, up, &tall);
    EXPECT_EQ(where(), "crossing");
    clearAll();
    entry.geometry().circleProc(OdGePoint3d(0, 0, 7), 1.0, up, nullptr);
    EXPECT_EQ(where(), "outside");
}

// Neither case yields a usable box: zero points add nothing, and comparisons with NaN are false.
TEST_F(SpatialFilter, EmptyPolylineAndNanBoxGoOutside)
{
    setBox(0, 0, 10, 10);
    entry.geometry().polylineProc(0, nullptr, nullptr, nullptr, -1);
    EXPECT_EQ(where(), "outside");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(sortSegment(OdGePoint3d(nan, 1, 1), OdGePoint3d(nan, 2, 2)), "outside");
}

TEST_F(SpatialFilter, InfiniteLinesAlwaysIntersect)
{
    setBox(0, 0, 10, 10);
    // The line runs along y = 100, far from the box, and is still reported as crossing because it
    // is not measured.
    entry.geometry().xlineProc(OdGePoint3d(100, 100, 0), OdGePoint3d(200, 100, 0));
    EXPECT_EQ(where(), "crossing");
}

TEST_F(SpatialFilter, NurbsCrossingIsSampledAndOneInsidePasses)
{
    // Sets the bit that allows curves to be broken up.
    context.flags = 2;
    pFilter->setDrawContext(&context);
    setBox(0, 0, 10, 10);
    // Four knots fit two control points at degree 1, as 2 + 1 + 1 = 4, so the curve is a straight
    // segment.
    const double knotValues[4] = {0, 0, 1, 1};
    OdGeKnotArray knots;
    knots.set(4, knotValues, 1e-9);
    OdArray<OdGePoint3d> cps;
    cps.append(OdGePoint3d(5, 5, 0));
    cps.append(OdGePoint3d(15, 5, 0));
    entry.geometry().nurbsProc(OdGeNurbCurve3d(1, knots, cps, OdArray<double>(), false));
    ASSERT_EQ(where(), "crossing");
    // The control points span x from 5 to 15, so the curve is broken up and its piece comes back
    // as a polyline.
    EXPECT_EQ(crossing.last().name, "polylineProc");
    clearAll();
    // Now x ends at 8 and the control points lie within the box, so the curve passes unbroken
    // despite the flag.
    cps[1] = OdGePoint3d(8, 5, 0);
    entry.geometry().nurbsProc(OdGeNurbCurve3d(1, knots, cps, OdArray<double>(), false));
    ASSERT_EQ(where(), "inside");
    EXPECT_EQ(inside.last().name, "nurbsProc");
}

TEST_F(SpatialFilter, TextWithoutBoxesIsPlainText)
{
    setBox(0, 0, 10, 10);
    giContext.bFixedTextBoxes = true;
    entry.geometry().textProcEx(OdGePoint3d(1, 1, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), u"ab", 2, false,
                                nullptr, nullptr, nullptr);
    ASSERT_EQ(where(), "inside");
    EXPECT_EQ(inside.last().name, "textProc");
    clearAll();
    // The first box alone would span x from 1 to 2 and be inside. The second reaches x = 21, so
    // the crossing result shows that it is the one measured.
    const OdGeExtents3d boxes[2] = {OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0)),
                                    OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(20, 1, 0))};
    entry.geometry().textProcEx(OdGePoint3d(1, 1, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), u"ab", 2, false,
                                nullptr, nullptr, boxes);
    ASSERT_EQ(where(), "crossing");
    EXPECT_EQ(crossing.last().name, "textProcEx");
}

// With no limits the entry is connected directly to the outside recorder. Replacing that output
// afterwards does not relink, so the entry keeps the earlier one.
TEST_F(SpatialFilter, DisabledFilterSendsToTheOutsideDestinationOfLinkTime)
{
    pFilter->input().addSourceNode(entry);
    EXPECT_EQ(&entry.destGeometry(), &outside);
    RecordingConveyorGeometry later;
    pFilter->outsideOutput().setDestGeometry(later);
    EXPECT_EQ(&entry.destGeometry(), &outside);
}

// The accumulator class is registered again at the end because TearDown() unregisters it.
TEST_F(SpatialFilter, MissingAccumulatorClassIsRefused)
{
    OdGiExtAccum::rxUninit();
    EXPECT_EQ(odErrorCodeOf([] { OdGiSpatialFilter::createObject(); }), eNotInitializedYet);
    OdGiExtAccum::rxInit();
}

} // namespace
