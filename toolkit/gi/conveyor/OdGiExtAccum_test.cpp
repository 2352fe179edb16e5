/*
 * Checks the accumulator by drawing into its geometry() and comparing the box that getExtents()
 * gives back. The fixture wires one accumulator to a fake context, view and viewport, and each
 * test starts from an empty box. Since the box only grows while drawing, tests that measure twice
 * reset it or build a fresh accumulator in between.
 */
#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeExtents3d.h"
#include "gi/conveyor/OdGiExtAccumImpl.h"
#include "gi/testing/SimplifierFixture.h"
#include "gi/testing/TestPolyline.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"
#include "runtime/testing/TestRasterImages.h"

#include <gtest/gtest.h>

namespace {

class ExtentsAccumulation : public ::testing::Test {
protected:
    ExtentsAccumulation()
    {
        // The text tests change giContext after this point and expect the accumulator to see the
        // new values through the traits.
        context.traits().setContext(&giContext);
        context.pView = &view;
        context.pViewport = &viewport;
        OdArray<double> deviations;
        for (int i = 0; i < 5; ++i)
            deviations.append(0.01);
        accum.setDeviation(deviations);
        accum.setDrawContext(&context);
    }
    OdGeExtents3d box() const
    {
        // EXPECT_TRUE does not stop the test, so after a failed getExtents() the comparisons go on
        // with this default box.
        OdGeExtents3d result;
        EXPECT_TRUE(accum.getExtents(result));
        return result;
    }
    // isEqualTo() compares within a tolerance, so rounding residue passes here, unlike in the
    // tests that use EXPECT_EQ on a coordinate.
    void expectBox(const OdGePoint3d& lo, const OdGePoint3d& hi) const
    {
        const OdGeExtents3d b = box();
        EXPECT_TRUE(b.minPoint().isEqualTo(lo)) << b.minPoint().x << " " << b.minPoint().y << " " << b.minPoint().z;
        EXPECT_TRUE(b.maxPoint().isEqualTo(hi)) << b.maxPoint().x << " " << b.maxPoint().y << " " << b.maxPoint().z;
    }
    OdGiConveyorGeometry& g() { return accum.geometry(); }

    // Members are destroyed in reverse order, so accum goes first, while the contexts it was given
    // and these services still exist. Keep services first and accum last.
    FakeSystemServices services;
    OdStaticRxObject<TestGiContext> giContext;
    OdStaticRxObject<TestGsView> view;
    OdStaticRxObject<TestViewport> viewport;
    TestDrawContext context;
    OdStaticRxObject<OdGiExtAccumImpl> accum;
};

TEST_F(ExtentsAccumulation, NewAccumulatorHasNothing)
{
    // Starts from recognisable values so that a failed call that overwrites its argument is
    // noticed.
    OdGeExtents3d untouched(OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6));
    EXPECT_FALSE(accum.getExtents(untouched));
    EXPECT_EQ(untouched.minPoint(), OdGePoint3d(1, 2, 3));
}

TEST_F(ExtentsAccumulation, InfiniteLinesRaysAndMetafilesAddNothing)
{
    g().xlineProc(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
    g().rayProc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 1, 1));
    // The origin lies at (5, 5, 5), so counting even that one point would make getExtents()
    // succeed.
    g().metafileProc(OdGePoint3d(5, 5, 5), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), nullptr, false, false);
    OdGeExtents3d b;
    EXPECT_FALSE(accum.getExtents(b));
}

TEST_F(ExtentsAccumulation, CircleIsMeasuredExactly)
{
    g().circleProc(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d(0, 0, 1), nullptr);
    expectBox(OdGePoint3d(-1, -1, 0), OdGePoint3d(1, 1, 0));
}

TEST_F(ExtentsAccumulation, TiltedCircleBoxIsTheCurvesBox)
{
    struct TiltCase {
        const char* name;
        OdGeVector3d normal;
        double radius;
    };
    // For the first case the half-width along x is 2.5 * sqrt(1 - 1/14), about 2.409, so x runs
    // from about 7.591 to 12.409. The zero radius must still give a box, shrunk to the centre.
    const TiltCase cases[] = {
        {"tilted, unnormalised normal", OdGeVector3d(1, 2, 3), 2.5},
        {"normal along x", OdGeVector3d(4, 0, 0), 1.0},
        {"normal opposite z", OdGeVector3d(0, 0, -1), 0.5},
        {"zero radius", OdGeVector3d(0, 1, 1), 0.0},
    };
    const OdGePoint3d centre(10, -4, 7);
    for (const TiltCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new accumulator for each case keeps earlier circles out of the box. It has no
        // deviations set, so the result must not depend on them.
        OdStaticRxObject<OdGiExtAccumImpl> fresh;
        fresh.setDrawContext(&context);
        fresh.geometry().circleProc(centre, c.radius, c.normal, nullptr);
        OdGeExtents3d got;
        ASSERT_TRUE(fresh.getExtents(got));
        OdGeCircArc3d curve(centre, c.normal, c.radius);
        OdGeExtents3d want;
        curve.getGeomExtents(want);
        EXPECT_TRUE(got.minPoint().isEqualTo(want.minPoint()));
        EXPECT_TRUE(got.maxPoint().isEqualTo(want.maxPoint()));
    }
}

TEST_F(ExtentsAccumulation, SectorIncludesItsCentreAndOpenArcDoesNot)
{
    // The arc starts at 45 degrees and sweeps 0.5 radians, so its smallest x is 10 + cos(1.285),
    // about 10.28. Only the second call, with arcType 1, reaches the centre at x = 10.
    g().circularArcProc(OdGePoint3d(10, 10, 0), 1.0, OdGeVector3d(0, 0, 1), OdGeVector3d(0.7071067811865476,
                        0.7071067811865476, 0), 0.5, 0, nullptr);
    EXPECT_GT(box().minPoint().x, 10.2);
    accum.resetExtents(OdGeExtents3d());
    g().circularArcProc(OdGePoint3d(10, 10, 0), 1.0, OdGeVector3d(0, 0, 1), OdGeVector3d(0.7071067811865476,
                        0.7071067811865476, 0), 0.5, 1, nullptr);
    EXPECT_EQ(box().minPoint().x, 10.0);
}

TEST_F(ExtentsAccumulation, ShellCountsVertexZeroAndNeverItsHoles)
{
    const OdGePoint3d pts[9] = {OdGePoint3d(-5, -5, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0),
                                OdGePoint3d(4, 4, 0),   OdGePoint3d(0, 4, 0), OdGePoint3d(1, 1, 9),
                                OdGePoint3d(2, 1, 9),   OdGePoint3d(2, 2, 9), OdGePoint3d(20, 20, 20)};
    // Reads as a face of vertices 1 to 4, then a hole of 5 to 7 whose z of 9 must not show. Vertex
    // 0 is in no face yet sets the minimum, and vertex 8 at (20, 20, 20) is ignored. The size
    // passed is 9, so the tenth, zero-filled entry is not part of the list.
    const OdInt32 faces[10] = {4, 1, 2, 3, 4, -3, 5, 6, 7};
    g().shellProc(9, pts, 9, faces, nullptr, nullptr, nullptr);
    expectBox(OdGePoint3d(-5, -5, 0), OdGePoint3d(4, 4, 0));
}

TEST_F(ExtentsAccumulation, ShellNamingAMissingVertexThrowsAndLeavesTheBox)
{
    // One point at the origin makes the box non-empty, so the last check can tell an untouched box
    // from a cleared one.
    g().polylineProc(1, &OdGePoint3d::kOrigin, nullptr, nullptr, -1);
    const OdGePoint3d pts[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0),
                                OdGePoint3d(0, 1, 0)};
    // Index 10 is beyond the four vertices but comes last, after 0, 1 and 2. Merging vertices
    // before the whole list is checked would leave the box at (1, 1, 0).
    const OdInt32 faces[5] = {4, 0, 1, 2, 10};
    EXPECT_EQ(odErrorCodeOf([&] { g().shellProc(4, pts, 5, faces, nullptr, nullptr, nullptr); }), eInvalidIndex);
    expectBox(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 0));
}

TEST_F(ExtentsAccumulation, OnePixelImage)
{
    OdStaticRxObject<TestRasterImage> image(1, 1, 8);
    g().rasterImageProc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), &image, nullptr, 0,
                        false, 50, 50, 0);
    // One pixel spans a full u and v, so the box is the unit square and not a single point.
    expectBox(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
}

TEST_F(ExtentsAccumulation, AddingAnEmptyBoxChangesNothing)
{
    accum.addExtents(OdGeExtents3d());
    OdGeExtents3d b;
    EXPECT_FALSE(accum.getExtents(b));
    accum.addExtents(OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1)));
    accum.addExtents(OdGeExtents3d());
    expectBox(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
    // This box reaches outside the present one only at low x and high z, so just those two limits
    // may move.
    accum.addExtents(OdGeExtents3d(OdGePoint3d(-1, 0.5, 0.5), OdGePoint3d(0.5, 0.5, 3)));
    expectBox(OdGePoint3d(-1, 0, 0), OdGePoint3d(1, 1, 3));
}

TEST_F(ExtentsAccumulation, RowOfDotsAddsItsFirstAndLastDot)
{
    // The vector is the step between dots, so the third dot is at 1 + 2 * 2 = 5 along x.
    g().rowOfDotsProc(3, OdGePoint3d(1, 1, 1), OdGeVector3d(2, 0, 0));
    expectBox(OdGePoint3d(1, 1, 1), OdGePoint3d(5, 1, 1));
}

TEST_F(ExtentsAccumulation, ExtentsProcAddsWhateverItsFlag)
{
    const OdGePoint3d ext[2] = {OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6)};
    g().extentsProc(ext, false);
    expectBox(ext[0], ext[1]);
}

TEST_F(ExtentsAccumulation, WidePolylineCountsItsOutline)
{
    OdStaticRxObject<TestPolyline> pl;
    pl.add(0, 0);
    pl.add(10, 0);
    // Half of the width lies on each side of the segment, giving y from -1 to 1; the ends are not
    // extended, so x stays within 0 to 10.
    pl.constantWidthValue = 2.0;
    g().plineProc(pl, nullptr, 0, 0);
    expectBox(OdGePoint3d(0, -1, 0), OdGePoint3d(10, 1, 0));
}

TEST_F(ExtentsAccumulation, ThinPolylineArcIsMeasuredExactly)
{
    OdStaticRxObject<TestPolyline> pl;
    // The 1.0 makes a half circle over the chord of 10, so the radius is 5 and the arc bows down
    // to y = -5. The thickness lifts the top to z = 2.
    pl.add(0, 0, 1.0);
    pl.add(10, 0);
    pl.thicknessValue = 2.0;
    g().plineProc(pl, nullptr, 0, 0);
    const OdGeExtents3d b = box();
    EXPECT_NEAR(b.minPoint().y, -5.0, 1e-9);
    EXPECT_NEAR(b.maxPoint().z, 2.0, 1e-9);
}

TEST_F(ExtentsAccumulation, TextBoxIsWidenedToTheFullLineUnlessTheStyleUsesItsFile)
{
    giContext.bFixedTextBoxes = true;
    // The measured box is smaller than the line: x widens from 0.2..0.8 to 0..1.5, where the text
    // ends, and y from 0.1..0.7 to 0..2.
    giContext.textMin = OdGePoint3d(0.2, 0.1, 0);
    giContext.textMax = OdGePoint3d(0.8, 0.7, 0);
    giContext.textEnd = OdGePoint3d(1.5, 0, 0);
    OdGiTextStyleData style;
    style.setTextSize(2.0);
    g().textProc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), u"ab", 2, false, &style,
                 nullptr);
    // No font metrics: the line runs from 0 to the text size.
    expectBox(OdGePoint3d(0, 0, 0), OdGePoint3d(1.5, 2, 0));

    accum.resetExtents(OdGeExtents3d());
    // With a font file named, the measured box is taken as it is. It lies inside the previous
    // result, so without the reset above it could not be seen.
    style.setFontName(OdString(u"txt.shx"));
    g().textProc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), u"ab", 2, false, &style,
                 nullptr);
    expectBox(OdGePoint3d(0.2, 0.1, 0), OdGePoint3d(0.8, 0.7, 0));

    // A box of no size adds nothing.
    accum.resetExtents(OdGeExtents3d());
    giContext.textMax = giContext.textMin;
    g().textProc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), u"", 0, false, &style,
                 nullptr);
    OdGeExtents3d none;
    EXPECT_FALSE(accum.getExtents(none));
}

TEST_F(ExtentsAccumulation, TextWithoutContextIsRefused)
{
    // Takes away the context that the fixture set; text and shapes are both refused, even with a
    // null style.
    accum.setDrawContext(nullptr);
    EXPECT_EQ(odErrorCodeOf([&] {
                  g().textProc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), u"ab", 2, false,
                               nullptr, nullptr);
              }),
              eNullPtr);
    EXPECT_EQ(odErrorCodeOf([&] {
                  g().shapeProc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 65, nullptr,
                                nullptr);
              }),
              eNullPtr);
}

TEST_F(ExtentsAccumulation, ContextWrapperHidesMarkerFlagsAndTextNotices)
{
    // Set after the accumulator received the context, so the wrapper has to read the flags when
    // asked and not keep a copy.
    context.flags = 0x40 | 0x100 | 0x200 | 0x1;
    EXPECT_EQ(accum.contextWrapper().drawContextFlags(), 0x201u);
}

} // namespace
