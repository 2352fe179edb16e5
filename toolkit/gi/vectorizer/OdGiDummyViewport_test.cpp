/*
 * Checks the constant answers of the one dummy viewport, that releasing it has no effect, and the
 * values a new layer traits record starts with. Corners and clip flags are given values other than
 * the expected ones beforehand, so an answer that was never written would show up.
 */
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint2d.h"
#include "gi/vectorizer/OdGiDummyViewport.h"
#include "gi/vectorizer/OdGiLayerTraitsData.h"

#include <gtest/gtest.h>

namespace {

TEST(DummyViewport, AnswersEveryQuestionNeutrally)
{
    const OdGiViewport& viewport = OdGiDummyViewport::instance();
    EXPECT_EQ(&viewport, &OdGiDummyViewport::instance());
    EXPECT_TRUE(viewport.getModelToEyeTransform().isEqualTo(OdGeMatrix3d::kIdentity));
    EXPECT_TRUE(viewport.getEyeToModelTransform().isEqualTo(OdGeMatrix3d::kIdentity));
    EXPECT_TRUE(viewport.getWorldToEyeTransform().isEqualTo(OdGeMatrix3d::kIdentity));
    EXPECT_TRUE(viewport.getEyeToWorldTransform().isEqualTo(OdGeMatrix3d::kIdentity));
    EXPECT_FALSE(viewport.perspectiveEnabled());
    // Three different coordinates off the origin, so a change by either projection call would show
    // in the comparison.
    OdGePoint3d point(1, 2, 3);
    EXPECT_FALSE(viewport.projectPerspective(point));
    EXPECT_FALSE(viewport.unprojectPerspective(point));
    EXPECT_EQ(point, OdGePoint3d(1, 2, 3));
    EXPECT_EQ(viewport.eyeLocation(), OdGePoint3d(0, 0, 0));
    EXPECT_EQ(viewport.eyeTarget(), OdGePoint3d(0, 0, 1));
    EXPECT_TRUE(viewport.eyeUpVector().isEqualTo(OdGeVector3d(0, 1, 0)));
    EXPECT_TRUE(viewport.viewDirection().isEqualTo(OdGeVector3d(0, 0, 1)));
    EXPECT_EQ(viewport.viewportSerial(), -1);
    EXPECT_EQ(viewport.clientWindowNumber(), -1);
    OdGePoint2d lowerLeft(5, 5);
    OdGePoint2d upperRight(5, 5);
    viewport.viewportDeviceCorners(lowerLeft, upperRight);
    EXPECT_EQ(lowerLeft, OdGePoint2d(0, 0));
    EXPECT_EQ(upperRight, OdGePoint2d(100, 100));
    // Both start true, so the false results must have been written by the call.
    bool frontOn = true;
    bool backOn = true;
    double front = 7.0;
    double back = 8.0;
    EXPECT_FALSE(viewport.clipDistances(frontOn, backOn, front, back));
    EXPECT_FALSE(frontOn);
    EXPECT_FALSE(backOn);
    EXPECT_EQ(viewport.linetypeScaleFactor(), 1.0);
    EXPECT_EQ(viewport.linetypeGenerationThreshold(), 1.0);
    EXPECT_TRUE(viewport.layerShown(nullptr));
    EXPECT_EQ(viewport.clientViewportObject(), nullptr);
}

TEST(DummyViewport, CountingDoesNothing)
{
    const OdGiViewport& viewport = OdGiDummyViewport::instance();
    // The instance is reached through a const reference, so the cast is needed to call release.
    // Afterwards the count is still 1 and the object still answers.
    const_cast<OdGiViewport&>(viewport).release();
    EXPECT_EQ(viewport.refCount(), 1);
    EXPECT_EQ(viewport.viewportSerial(), -1);
}

// Flags of 0x40000 make the record plottable, so a layer that cannot be opened is not hidden when
// plotting.
TEST(LayerTraitsData, NewRecordHoldsTheFallbackValues)
{
    const OdGiLayerTraitsData record;
    EXPECT_EQ(record.flags, 0x40000u);
    EXPECT_EQ(record.lineWeight, -3);
    EXPECT_EQ(record.plotStyleNameType, 3u);
    EXPECT_EQ(record.color.color(), 0xC3000007u);
    EXPECT_EQ(record.color.colorIndex(), 7);
    EXPECT_EQ(record.lineType, nullptr);
    EXPECT_EQ(record.plotStyleNameId, nullptr);
    EXPECT_EQ(record.material, nullptr);
    EXPECT_EQ(record.transparency, 0x020000FFu);
}

} // namespace
