/*
 * Checks composite curves on small chains of straight segments, mostly of length 1, so that
 * expected parameters can be counted by hand. The helpers build an open corner of length 2 and a
 * closed square of length 4; the square serves the wrapping cases and the corner most of the
 * others. Where an error must be reported without ending the call, an OdGeErrorRecorder stands in
 * for the default handler, which throws.
 */
#include "ge/OdGeCompositeCurve3d.h"
#include "ge/OdGeLineSeg3d.h"
#include "ge/curves3d/OdGeCompositeCurve3dImpl.h"
#include "ge/testing/GeTestSupport.h"
#include "ge/testing/OdGeErrorRecorder.h"

#include <initializer_list>
#include <vector>

namespace {

// Joins neighbouring points, so n points give n - 1 segments, and fewer than two points give an
// empty list. Repeating a point makes a segment of length 0, which some cases below rely on.
OdGeCurve3dPtrArray segments(std::initializer_list<OdGePoint3d> points)
{
    OdGeCurve3dPtrArray list;
    const std::vector<OdGePoint3d> corners(points);
    for (std::size_t i = 0; i + 1 < corners.size(); ++i)
        list.append(OdGeCurve3dPtr(new OdGeLineSeg3d(corners[i], corners[i + 1])));
    return list;
}

// (0,0,0)-(1,0,0) and (1,0,0)-(1,1,0).
OdGeCompositeCurve3dImpl corner()
{
    return OdGeCompositeCurve3dImpl(segments({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
}

// The first corner is repeated at the end, which closes the chain and makes its parameters wrap at
// 4.
OdGeCompositeCurve3dImpl square()
{
    return OdGeCompositeCurve3dImpl(segments({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}));
}

}  // namespace

TEST(OdGeCompositeCurve3dImpl, ParameterIsArcLength)
{
    const OdGeCompositeCurve3dImpl composite = corner();
    EXPECT_EQ(OdGe::kCompositeCrv3d, composite.type());
    EXPECT_TRUE(composite.isKindOf(OdGe::kCurve3d));
    OdGeInterval range;
    composite.getInterval(range);
    EXPECT_EQ(0.0, range.lowerBound());
    EXPECT_EQ(2.0, range.upperBound());
    EXPECT_EQ(0.0, range.tolerance());
    // Parameter 1.5 uses up the first segment's length of 1 and goes 0.5 up the second.
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 0.5, 0), composite.evalPoint(1.5), 1e-12);

    int index = -1;
    EXPECT_NEAR(1.0, composite.globalToLocalParam(1.0, index), 1e-12);
    EXPECT_EQ(0, index);   // the joint belongs to the curve that ends there
    EXPECT_NEAR(0.5, composite.globalToLocalParam(1.5, index), 1e-12);
    EXPECT_EQ(1, index);
    EXPECT_NEAR(1.5, composite.localToGlobalParam(0.5, 1), 1e-12);
    // Two curves have the indexes 0 and 1, so 2 is the first one out of range.
    EXPECT_OD_ERROR(composite.localToGlobalParam(0.0, 2), eInvalidIndex);

    // The second segment is nearest, at (1, 0.5, 0) and distance 1; the first gets no closer than
    // its end, about 1.12 away. The result is 1 + 0.5.
    EXPECT_NEAR(1.5, composite.paramOf(OdGePoint3d(2, 0.5, 0)), 1e-12);
    EXPECT_NEAR(1.0, composite.paramOf(OdGePoint3d(1.5, -1, 0)), 1e-12);   // clamps to the first curve's end
    EXPECT_EQ(0.75, composite.length(0.5, 1.25));
    EXPECT_EQ(0.25, composite.paramAtLength(1.0, 0.75, false));
}

TEST(OdGeCompositeCurve3dImpl, SamplesHoldEachJointOnce)
{
    const OdGeCompositeCurve3dImpl composite = corner();
    OdGePoint3dArray points;
    OdGeDoubleArray params;
    composite.appendSamplePoints(0.0, 2.0, 0.01, points, &params);
    ASSERT_EQ(points.length(), params.length());
    // Two ends and one joint are the least a correct result can hold; the number of samples
    // between them is left open.
    ASSERT_GE(points.length(), 3u);
    EXPECT_EQ(OdGePoint3d(0, 0, 0), points.first());
    EXPECT_EQ(0.0, params.first());
    EXPECT_EQ(OdGePoint3d(1, 1, 0), points.last());
    EXPECT_NEAR(2.0, params.last(), 1e-12);
    int joints = 0;
    for (unsigned i = 0; i < points.length(); ++i) {
        if (points[i] == OdGePoint3d(1, 0, 0)) {
            ++joints;
            EXPECT_NEAR(1.0, params[i], 1e-12);
        }
        // Strictly rising parameters show that each curve's values were converted: left as they
        // were, the second segment's would start again from 0.
        if (i > 0) {
            EXPECT_LT(params[i - 1], params[i]);
        }
    }
    EXPECT_EQ(1, joints);

    // A range that runs backwards appends nothing.
    points.clear();
    // 1.5 lies on the second curve and 0.5 on the first, so the start comes after the end in the
    // chain.
    composite.appendSamplePoints(1.5, 0.5, 0.01, points);
    EXPECT_TRUE(points.isEmpty());
}

TEST(OdGeCompositeCurve3dImpl, ClosedCompositeWrapsParameters)
{
    const OdGeCompositeCurve3dImpl composite = square();
    // One length of 4 is taken off 5 to give 1, and added to -1 to give 3 in the next check.
    EXPECT_POINT3D_NEAR(composite.evalPoint(1.0), composite.evalPoint(5.0), 1e-12);
    EXPECT_POINT3D_NEAR(composite.evalPoint(3.0), composite.evalPoint(-1.0), 1e-12);
    // A million whole lengths away. A double near 4e6 has fewer digits left for the fraction,
    // hence the looser tolerance.
    EXPECT_POINT3D_NEAR(composite.evalPoint(2.5), composite.evalPoint(2.5 + 4e6), 1e-6);
    // Far beyond what stepping one length at a time could reach: still terminates.
    composite.evalPoint(1e300);

    // The open corner does not wrap: beyond its end is beyond every curve.
    OdGeErrorRecorder recorder;
    int index = -1;
    // With a handler that returns, the call reports the error, gives 0 and leaves index at its
    // starting value.
    EXPECT_EQ(0.0, corner().globalToLocalParam(5.0, index));
    EXPECT_EQ(-1, index);
    EXPECT_EQ(std::vector<int>{eInvalidInput}, recorder.reported());
}

TEST(OdGeCompositeCurve3dImpl, ClosedCompositeOfLengthZeroKeepsItsParameter)
{
    // One segment from a point to itself: it starts where it ends, so it counts as closed, but its
    // length of 0 gives no period to wrap by.
    const OdGeCompositeCurve3dImpl point(segments({{1, 1, 0}, {1, 1, 0}}));
    OdGeErrorRecorder recorder;
    int index = -1;
    point.globalToLocalParam(7.0, index);   // nothing to wrap by (no loop): beyond the curve
    EXPECT_EQ(-1, index);
    EXPECT_EQ(std::vector<int>{eInvalidInput}, recorder.reported());
}

TEST(OdGeCompositeCurve3dImpl, ZeroLengthCurveGivesItsParameterToTheNext)
{
    const OdGeCompositeCurve3dImpl composite(segments({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}));
    int index = -1;
    // The first curve covers only parameter 0 and matches it, but having no length it passes the
    // parameter on to the unit segment behind it.
    composite.globalToLocalParam(0.0, index);
    EXPECT_EQ(1, index);
}

TEST(OdGeCompositeCurve3dImpl, ReverseSwapsAndReversesTheCurves)
{
    OdGeCompositeCurve3dImpl composite = corner();
    // The chain now runs (1, 1, 0), (1, 0, 0), (0, 0, 0). Parameter 1.0 still falls on the joint
    // because both segments have the same length.
    composite.reverseParam();
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 1, 0), composite.evalPoint(0.0), 1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 0, 0), composite.evalPoint(1.0), 1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 0, 0), composite.evalPoint(2.0), 1e-12);
}

TEST(OdGeCompositeCurve3dImpl, SetIntervalNeedsBothBounds)
{
    OdGeCompositeCurve3dImpl composite = corner();
    OdGeInterval open;
    // With only a lower bound the interval is refused, and the stored range must still end at 2.
    open.setLower(0.5);
    EXPECT_FALSE(composite.setInterval(open));
    OdGeInterval range;
    composite.getInterval(range);
    EXPECT_EQ(2.0, range.upperBound());
    EXPECT_TRUE(composite.setInterval(OdGeInterval(0.5, 1.5)));
    composite.getInterval(range);
    EXPECT_EQ(0.5, range.lowerBound());
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 0, 0), composite.evalPoint(0.0), 1e-12);   // nothing trimmed
}

TEST(OdGeCompositeCurve3dImpl, CopiesOwnTheirCurvesAndListsShareThem)
{
    OdGeCurve3dPtrArray list = segments({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    OdGeCompositeCurve3d composite(list);
    EXPECT_EQ(2, list[0].refCount());   // the composite's list shares the buffer, not a copy

    // Copying the composite copies its curves, so the two lists hold different objects that
    // compare equal.
    OdGeCompositeCurve3d copy(composite);
    OdGeCurve3dPtrArray copied;
    copy.getCurveList(copied);
    EXPECT_NE(list[0].get(), copied[0].get());
    EXPECT_TRUE(copy.isEqualTo(composite));

    OdGeCurve3dPtrArray shared;
    composite.getCurveList(shared);
    EXPECT_EQ(list[0].get(), shared[0].get());
    // The move acts on the curve objects, so it shows through the list fetched from this
    // composite, while the copy made earlier stays at z = 0.
    composite.transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 2)));
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 0, 2), shared[0]->evalPoint(0.0), 1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 0, 0), copied[0]->evalPoint(0.0), 1e-12);
    EXPECT_FALSE(copy.isEqualTo(composite));

    // This segment is shared with the composite that was just moved, so it now starts at (1, 0,
    // 2). Setting curves from raw pointers copies them, hence the different address with the same
    // geometry.
    OdGeCurve3d* raw[] = {list[1].get()};
    copy.setCurveList(raw, 1);
    copy.getCurveList(copied);
    EXPECT_NE(list[1].get(), copied[0].get());
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 0, 2), copy.evalPoint(0.0), 1e-12);
}

TEST(OdGeCompositeCurve3dImpl, EmptyComposite)
{
    const OdGeCompositeCurve3dImpl empty{OdGeCurve3dPtrArray()};
    OdGePoint3d point;
    EXPECT_FALSE(empty.hasStartPoint(point));
    EXPECT_FALSE(empty.hasEndPoint(point));
    // The index error is thrown directly and does not pass through the error handler, so no
    // recorder is needed here.
    EXPECT_OD_ERROR(empty.paramOf(OdGePoint3d()), eInvalidIndex);
    EXPECT_OD_ERROR(empty.evalPoint(0.0), eInvalidInput);   // the default handler throws code 5
    // From here on the handler returns, so evaluation goes past the reported error and reaches the
    // check that no curve was found, which throws the index error instead.
    OdGeErrorRecorder recorder;
    EXPECT_OD_ERROR(empty.evalPoint(0.0), eInvalidIndex);   // a handler that returns
    OdGePoint3dArray points;
    EXPECT_OD_ERROR(empty.appendSamplePoints(0.0, 1.0, 0.01, points), eInvalidIndex);
}

TEST(OdGeCompositeCurve3dImpl, UnsupportedOperationsNameTheCurveBase)
{
    const OdGeCompositeCurve3dImpl composite = corner();
    // The composite does not override this operation, so the call lands in the curve base. The
    // error names the base method but carries the composite's type.
    EXPECT_GE_NOT_IMPLEMENTED(composite.boundBlock(), "OdGeCurve3dImpl::boundBlock", "kCompositeCrv3d");
    OdGe::EntityId degenerate;
    EXPECT_GE_NOT_IMPLEMENTED(composite.isDegenerate(degenerate), "OdGeCurve3dImpl::isDegenerate",
                              "kCompositeCrv3d");
}
