/*
 * Checks the taker from the outside, through the draw faces a layer would be handed. The first
 * three tests run without a vectorizer, since what they call stays inside the taker. The last one
 * takes a vectorizer and a recording sink from its fixture, to show that transforms come from the
 * vectorizer and that drawing never gets to the sink.
 */
#include "gi/vectorizer/OdGiLayerTraitsTaker.h"

#include "gi/testing/TestVectorizer.h"

#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"

#include <gtest/gtest.h>

namespace {

TEST(OdGiLayerTraitsTaker, UntouchedTakerReadsTheStartValues)
{
    OdGiLayerTraitsTaker taker;
    const OdGiLayerTraitsData& data = taker.traitsData();
    EXPECT_EQ(data.flags, 0x40000u);
    EXPECT_EQ(data.lineWeight, -3);
    EXPECT_EQ(data.plotStyleNameType, 3u);
    // Colour method 0xC5 is stored as index 7 by index.
    EXPECT_EQ(data.color.colorMethod(), OdCmEntityColor::kByIndex);
    EXPECT_EQ(data.color.colorIndex(), 7);
    EXPECT_EQ(data.lineType, nullptr);
    EXPECT_EQ(data.plotStyleNameId, nullptr);
    EXPECT_EQ(data.material, nullptr);
    EXPECT_EQ(data.transparency, 0x020000FFu);
    EXPECT_EQ(taker.owner(), nullptr);
}

TEST(OdGiLayerTraitsTaker, ReleaseThroughTheViewportDrawLeavesItAlive)
{
    // Allocated on the heap so that a release() which did count would really free it and the later
    // use would be caught.
    OdGiLayerTraitsTaker* pTaker = new OdGiLayerTraitsTaker;
    OdGiViewportDraw& draw = pTaker->viewportDraw();
    draw.addRef();
    draw.release();
    // One addRef() against three releases in total, two here and one on the taker itself: a
    // counted object would be gone by then.
    draw.release();
    pTaker->release();
    // Still usable: the counts did nothing (the sanitizer build sees any freeing).
    pTaker->setLineWeight(35);
    EXPECT_EQ(pTaker->traitsData().lineWeight, 35);
    // The explicit delete is needed, as release() frees nothing.
    delete pTaker;
}

TEST(OdGiLayerTraitsTaker, ColourIndexAnswersTheHeldTrueColourAndGeometryIsIgnored)
{
    OdGiLayerTraitsTaker taker;
    OdCmEntityColor red;
    red.setRGB(255, 0, 0);
    OdGiWorldDraw& draw = taker.worldDraw();
    draw.subEntityTraits().setTrueColor(red);
    // The index is derived from the true colour: pure red is index 1 in the standard colour table.
    EXPECT_EQ(draw.subEntityTraits().color(), 1);
    EXPECT_EQ(draw.subEntityTraits().trueColor().color(), red.color());

    const OdGePoint3d points[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0)};
    draw.geometry().polyline(2, points, nullptr, -1);
    draw.geometry().circle(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d(0, 0, 1));
    // Drawing must leave the traits as they were: still the red set above, and the lineweight of a
    // new record.
    EXPECT_EQ(taker.traitsData().color.color(), red.color());
    EXPECT_EQ(taker.traitsData().lineWeight, -3);
}

class LayerTraitsTakerOfAVectorizer : public VectorizerTest {};

TEST_F(LayerTraitsTakerOfAVectorizer, ViewportGeometryHasTheVectorizersTransformAndIgnoresGeometry)
{
    OdGiLayerTraitsTaker taker;
    taker.setOwner(&vectorizer);
    // A translation differs from both the identity and its own inverse, which moves by (-5, -6,
    // 0), so a mixed-up or unforwarded answer would fail.
    const OdGeMatrix3d moved = OdGeMatrix3d::translation(OdGeVector3d(5, 6, 0));
    vectorizer.pushModelTransform(moved);
    OdGiViewportGeometry* pGeometry = taker.viewportDraw().viewportGeometry();
    ASSERT_NE(pGeometry, nullptr);
    OdGeMatrix3d xfm;
    pGeometry->getModelTransform(xfm);
    EXPECT_TRUE(xfm.isEqualTo(moved));
    pGeometry->getModelTransformInverse(xfm);
    EXPECT_TRUE(xfm.isEqualTo(moved.inverse()));

    const OdGePoint3d points[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0)};
    // The face ignores this push and the matching pop below; the vectorizer's own push is undone
    // separately.
    pGeometry->pushModelTransform(OdGeMatrix3d::scaling(2.0));
    pGeometry->polyline(2, points, nullptr, -1);
    pGeometry->polygon(2, points);
    pGeometry->circle(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d(0, 0, 1));
    pGeometry->xline(points[0], points[1]);
    // The face declares no override for eyePolyline, so this line covers the inherited one.
    pGeometry->eyePolyline(2, points);
    pGeometry->popModelTransform();
    vectorizer.popModelTransform();
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(taker.traitsData().lineWeight, -3);
}

}  // namespace
