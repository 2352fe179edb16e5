/*
 * Checks how the model-to-view node's two deviation objects answer, through the node's own setters
 * and transforms. One test source ignores the point, which isolates the scaling of the answer; the
 * other returns a distance, which shows the coordinates it was asked in. The tests also cover the
 * switch between stored values and a source, and types beyond the stored values.
 */
#include "gi/conveyor/OdGiModelToViewProcImpl.h"
#include "gi/testing/GiNodeClassesFixture.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

class FixedAnswer : public OdGiDeviation {
public:
    explicit FixedAnswer(double v) : value(v) {}
    double deviation(OdUInt32, const OdGePoint3d&) const override { return value; }
    double value;
};

// Answers the distance of the point from the world origin.
class DistanceFromOrigin : public OdGiDeviation {
public:
    double deviation(OdUInt32 type, const OdGePoint3d& point) const override
    {
        lastType = type;
        return point.asVector().length();
    }
    // Starts outside the valid types 0 to 4, so a check of the type fails if the source was not
    // asked. It is mutable because deviation() is const.
    mutable OdUInt32 lastType = 99;
};

// A count below five gives an array that lacks the higher types.
OdArray<double> deviationValues(int count, double value)
{
    OdArray<double> values;
    for (int i = 0; i < count; ++i)
        values.append(value);
    return values;
}

// The point somewhere lies 5 from the origin (3, 4, 5 triangle), which gives the distance checks
// round numbers.
class Deviations : public GiNodeClassesFixture {
protected:
    OdStaticRxObject<OdGiModelToViewProcImpl> node;
    const OdGePoint3d somewhere{3.0, 4.0, 0.0};
};

TEST_F(Deviations, NewObjectsAnswerZeroForEveryType)
{
    for (OdUInt32 type = 0; type < 5; ++type) {
        EXPECT_EQ(node.modelDeviation().deviation(type, somewhere), 0.0);
        EXPECT_EQ(node.eyeDeviation().deviation(type, somewhere), 0.0);
    }
    // Type 5 is the first one past the five stored values.
    EXPECT_EQ(odErrorCodeOf([&] { node.modelDeviation().deviation(5, somewhere); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { node.eyeDeviation().deviation(5, somewhere); }), eInvalidIndex);
}

TEST_F(Deviations, ModelDeviationScalesWithTheModelTransformEyeDeviationDoesNot)
{
    // The scale of 2 turns 0.5 into 1.0 on the model side only, for stored values here and for a
    // source below.
    node.pushModelTransform(OdGeMatrix3d::scaling(2.0));
    node.setDeviation(deviationValues(5, 0.5));
    EXPECT_DOUBLE_EQ(node.modelDeviation().deviation(0, somewhere), 1.0);
    EXPECT_DOUBLE_EQ(node.eyeDeviation().deviation(0, somewhere), 0.5);

    const FixedAnswer half(0.5);
    node.setDeviation(&half);
    EXPECT_DOUBLE_EQ(node.modelDeviation().deviation(1, somewhere), 1.0);
    EXPECT_DOUBLE_EQ(node.eyeDeviation().deviation(1, somewhere), 0.5);
}

TEST_F(Deviations, SourcesAreAskedInWorldCoordinates)
{
    DistanceFromOrigin distance;
    node.setDeviation(&distance);
    node.setWorldToEyeTransform(OdGeMatrix3d::translation(OdGeVector3d(0, 0, -10)));
    // The eye point is the world point (0, 0, 10).
    EXPECT_DOUBLE_EQ(node.eyeDeviation().deviation(3, OdGePoint3d::kOrigin), 10.0);
    EXPECT_EQ(distance.lastType, 3u);
    // Model coordinates without a model transform are world coordinates.
    EXPECT_DOUBLE_EQ(node.modelDeviation().deviation(0, somewhere), 5.0);
    // With one, the point is carried into the world and the answer scaled.
    node.pushModelTransform(OdGeMatrix3d::scaling(2.0));
    // The point (3, 4, 0) becomes (6, 8, 0) in the world, at distance 10, and the scale of 2 makes
    // the answer 20.
    EXPECT_DOUBLE_EQ(node.modelDeviation().deviation(0, somewhere), 20.0);
}

TEST_F(Deviations, ShortValuesRefuseTheMissingTypesAndAnObjectTakesOver)
{
    node.setDeviation(deviationValues(2, 0.25));
    EXPECT_DOUBLE_EQ(node.modelDeviation().deviation(1, somewhere), 0.25);
    // Two values cover types 0 and 1, so type 2 is refused until a source takes over; the source
    // is not bound by the number of stored values.
    EXPECT_EQ(odErrorCodeOf([&] { node.modelDeviation().deviation(2, somewhere); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { node.eyeDeviation().deviation(2, somewhere); }), eInvalidIndex);
    DistanceFromOrigin distance;
    node.setDeviation(&distance);
    EXPECT_DOUBLE_EQ(node.modelDeviation().deviation(2, somewhere), 5.0);
    EXPECT_EQ(distance.lastType, 2u);
    EXPECT_DOUBLE_EQ(node.eyeDeviation().deviation(2, somewhere), 5.0);
    EXPECT_EQ(node.deviationSource(), &distance);
}

TEST_F(Deviations, ANullObjectLetsTheValuesAnswerAgain)
{
    DistanceFromOrigin distance;
    node.setDeviation(deviationValues(5, 0.25));
    node.setDeviation(&distance);
    // Clearing the source brings back the 0.25 set earlier, because setting a source keeps the
    // stored values.
    node.setDeviation(nullptr);
    EXPECT_DOUBLE_EQ(node.modelDeviation().deviation(0, somewhere), 0.25);
    EXPECT_DOUBLE_EQ(node.eyeDeviation().deviation(0, somewhere), 0.25);
    // With no source set, the node names itself as the source, and its own answer is 0.0 rather
    // than the stored 0.25.
    EXPECT_EQ(node.deviationSource(), static_cast<const OdGiDeviation*>(&node));
    EXPECT_EQ(node.deviationSource()->deviation(0, somewhere), 0.0);
}

} // namespace
