/*
 * Draws each kind of background directly from a record filled by hand, without the bridge, and
 * checks the recorded points, colours and images. Output goes to the vectorizer, or to a callback
 * when its feature bits include the call in question, so several tests draw the same record both
 * ways. Unless a test changes it, the view's field runs from (0, 0) to (4, 2), and the expected
 * numbers follow from that.
 */
#include "gs/properties/OdGsBackground.h"

#include "gi/traits/OdGiBackgroundTraitsData.h"
#include "gs/properties/OdGsBackgroundGeometry.h"
#include "gs/properties/testing/BackgroundTestSupport.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Backgrounds = BackgroundFixture;

// Each colour fills a different one of the three low bytes, so that swapped colours cannot pass
// unnoticed.
const OdUInt32 kTop = 0xC2FF0000, kMiddle = 0xC200FF00, kBottom = 0xC20000FF;

OdGiGradientBackgroundTraitsData gradient(double horizon, double height, double rotation)
{
    OdGiGradientBackgroundTraitsData data;
    data.colorTop.setColor(kTop);
    data.colorMiddle.setColor(kMiddle);
    data.colorBottom.setColor(kBottom);
    data.horizon = horizon;
    data.height = height;
    data.rotation = rotation;
    return data;
}

void expectPoints(const std::vector<OdGePoint3d>& got, const std::vector<OdGePoint3d>& want)
{
    // The sizes have to match before the loop indexes both lists. A failure here leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9);
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9);
        EXPECT_NEAR(got[i].z, want[i].z, 1e-9);
    }
}

TEST_F(Backgrounds, TheFactoryMakesEachKindAndNothingOutsideTheKinds)
{
    for (OdInt32 kind = 0; kind < OdGsBackground::kKindCount; ++kind) {
        SCOPED_TRACE(kind);
        OdGsBackgroundPtr p = OdGsBackground::createBackground(kind);
        ASSERT_FALSE(p.isNull());
        EXPECT_EQ(p->kindIndex(), kind);
        // A new background has one reference, the one held by the returned pointer.
        EXPECT_EQ(p->refCount(), 1);
    }
    EXPECT_TRUE(OdGsBackground::createBackground(6).isNull());
    EXPECT_TRUE(OdGsBackground::createBackground(-1).isNull());
}

TEST_F(Backgrounds, OnlyImageBasedLightingKeepsANestedBackground)
{
    OdGsBackgroundPtr pIbl = OdGsBackground::createBackground(OdGsBackground::kImageBasedLighting);
    OdGsBackgroundPtr pSolid = OdGsBackground::createBackground(OdGsBackground::kSolid);
    auto* pNested = dynamic_cast<OdGsNestedBackground*>(pSolid.get());
    pIbl->setNestedBackground(pNested);
    // The solid background accepts the call without an error but does not keep the pointer.
    pSolid->setNestedBackground(pNested);
    EXPECT_EQ(pIbl->nestedBackground(), pNested);
    EXPECT_EQ(pSolid->nestedBackground(), nullptr);
}

TEST_F(Backgrounds, GradientWithoutHeightIsOneBandTwoViewHeightsTall)
{
    // Horizon 0.5 puts the middle at y = 0.5 * 2 = 1. Two view heights are 4, so the band runs
    // from y -1 to y 3.
    const OdGiGradientBackgroundTraitsData data = gradient(0.5, 0.0, 0.0);
    OdGsBackground::createBackground(OdGsBackground::kGradient)->draw(&*vectorizer, nullptr, &data, nullptr);
    ASSERT_FALSE(vectorizer->calls.empty());
    EXPECT_EQ(vectorizer->calls.front().name, "color");
    EXPECT_EQ(vectorizer->calls.front().colors, std::vector<OdUInt32>{kMiddle});
    const auto shells = vectorizer->named("shell");
    ASSERT_EQ(shells.size(), 1u);
    // The diagonal of a 4 x 2 view is sqrt(16 + 4), about 4.472. Half of it on each side of the
    // centre x = 2 gives a band from about -0.236 to 4.236.
    const double w = std::sqrt(20.0) / 2.0;  // half the view's diagonal
    expectPoints(shells[0]->points, {OdGePoint3d(2 - w, -1, 0), OdGePoint3d(2 + w, -1, 0), OdGePoint3d(2 + w, 3, 0),
                                     OdGePoint3d(2 - w, 3, 0)});
    // The two lower corners carry the bottom colour and the two upper ones the top colour. With no
    // height the middle colour appears only in the colour call before the shell.
    EXPECT_EQ(shells[0]->colors, (std::vector<OdUInt32>{kBottom, kBottom, kTop, kTop}));
    // The face list gives the number of corners first and then their indices.
    EXPECT_EQ(shells[0]->faceList, (std::vector<OdInt32>{4, 0, 1, 2, 3}));
}

TEST_F(Backgrounds, GradientAtHorizonOneCentresOnTheTopEdgeAndFillsWhatItMisses)
{
    // Horizon 1 puts the middle at y 2. Each half is 0.25 * 2 = 0.5 high, so the lower one covers
    // y 1.5 to 2 and the upper one y 2 to 2.5, above the view.
    const OdGiGradientBackgroundTraitsData data = gradient(1.0, 0.25, 0.0);
    OdGsBackground::createBackground(OdGsBackground::kGradient)->draw(&*vectorizer, nullptr, &data, nullptr);
    const auto shells = vectorizer->named("shell");
    // Two halves and one fill below them. Nothing is left uncovered above the band, so there is no
    // fourth shell.
    ASSERT_EQ(shells.size(), 3u);
    const double w = std::sqrt(20.0) / 2.0;
    // The band's halves meet on the top edge (y 2) and reach half a view height each way.
    expectPoints(shells[0]->points, {OdGePoint3d(2 - w, 1.5, 0), OdGePoint3d(2 + w, 1.5, 0),
                                     OdGePoint3d(2 + w, 2, 0), OdGePoint3d(2 - w, 2, 0)});
    EXPECT_EQ(shells[0]->colors, (std::vector<OdUInt32>{kBottom, kBottom, kMiddle, kMiddle}));
    EXPECT_EQ(shells[1]->colors, (std::vector<OdUInt32>{kMiddle, kMiddle, kTop, kTop}));
    expectPoints(shells[2]->points, {OdGePoint3d(2 - w, 0, 0), OdGePoint3d(2 + w, 0, 0),
                                     OdGePoint3d(2 + w, 1.5, 0), OdGePoint3d(2 - w, 1.5, 0)});
    // The strip from y 0 to 1.5, which the band does not reach, is filled evenly with the bottom
    // colour.
    EXPECT_EQ(shells[2]->colors, (std::vector<OdUInt32>(4, kBottom)));
}

TEST_F(Backgrounds, GradientTurnedAQuarterHasItsBottomColourOnTheRight)
{
    // A square view: the turned band, two view heights across, leaves nothing to fill.
    view.fieldUpperRight = OdGePoint2d(4, 4);
    callback.features = OdGsBackgroundCallback::kFillGradientPolygon;
    // The view is now 4 high, so the band is 8 across. Turned by 90 degrees around the centre x =
    // 2, it runs from x -2 to x 6.
    const OdGiGradientBackgroundTraitsData data = gradient(0.5, 0.0, 90.0);
    OdGsBackground::createBackground(OdGsBackground::kGradient)->draw(&*vectorizer, nullptr, &data, &callback);
    EXPECT_TRUE(vectorizer->named("shell").empty());
    ASSERT_EQ(callback.calls.size(), 1u);
    const auto& band = callback.calls[0];
    EXPECT_EQ(band.name, "fillGradientPolygon");
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The corner is recognised by its colour, so the test does not depend on the order in
        // which the corners are listed.
        if (band.colors[i] == kBottom)
            EXPECT_NEAR(band.points[i].x, 6.0, 1e-9);
        else
            EXPECT_NEAR(band.points[i].x, -2.0, 1e-9);
    }
}

TEST_F(Backgrounds, SolidGoesToTheCallbackOnlyWhenItFillsPolygons)
{
    // The eye lies 10 units along x from the world origin.
    vectorizer->modelToView().setWorldToEyeTransform(OdGeMatrix3d::translation(OdGeVector3d(-10, 0, 0)));
    OdGiSolidBackgroundTraitsData data;
    data.color.setColor(0xC2123456);
    OdGsBackgroundPtr pSolid = OdGsBackground::createBackground(OdGsBackground::kSolid);

    // These are the two features a solid background has no use for. The callback has to be passed
    // over, and the vectorizer draws instead.
    callback.features = OdGsBackgroundCallback::kFillGradientPolygon | OdGsBackgroundCallback::kDrawImage;
    pSolid->draw(&*vectorizer, nullptr, &data, &callback);
    EXPECT_TRUE(callback.calls.empty());
    ASSERT_EQ(vectorizer->calls.size(), 2u);
    EXPECT_EQ(vectorizer->calls[0].colors, std::vector<OdUInt32>{0xC2123456});
    EXPECT_EQ(vectorizer->calls[1].name, "polygon");
    // The vectorizer gets the corners in eye coordinates; the shift of the world by 10 does not
    // show here.
    expectPoints(vectorizer->calls[1].points,
                 {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 2, 0), OdGePoint3d(0, 2, 0)});
    // Masked, because other bits may be set as well.
    EXPECT_EQ(vectorizer->traitsChanged() & kOdGsTraitsModifiedMark, kOdGsTraitsModifiedMark);

    vectorizer->calls.clear();
    callback.features = OdGsBackgroundCallback::kFillPolygon;
    pSolid->draw(&*vectorizer, nullptr, &data, &callback);
    EXPECT_TRUE(vectorizer->calls.empty());
    ASSERT_EQ(callback.calls.size(), 1u);
    EXPECT_EQ(callback.calls[0].name, "fillPolygon");
    EXPECT_EQ(callback.calls[0].colors, std::vector<OdUInt32>{0xC2123456});
    // The callback gets the same corners in world coordinates: eye x 0 and 4 become 10 and 14.
    expectPoints(callback.calls[0].points,
                 {OdGePoint3d(10, 0, 0), OdGePoint3d(14, 0, 0), OdGePoint3d(14, 2, 0), OdGePoint3d(10, 2, 0)});
}

TEST_F(Backgrounds, FittedImageKeepsItsProportionsFillsTheWidthAndIsCutAboveAndBelow)
{
    // A square image of resolution 0 (taken as 100) on a view twice as wide as high.
    loaderPE.pImage = testImage(10, 10, 0.0, 0.0);
    OdGiImageBackgroundTraitsData data;
    data.imageFileName = u"sky.png";
    data.fitToScreen = true;
    data.maintainAspectRatio = true;
    OdGsBackgroundPtr pImage = OdGsBackground::createBackground(OdGsBackground::kImage);
    pImage->draw(&*vectorizer, nullptr, &data, nullptr);
    const auto rasters = vectorizer->named("raster");
    ASSERT_EQ(rasters.size(), 1u);
    // The width of 4 is filled, so the square image is 4 high as well. Centred on y 1 it runs from
    // y -1 to y 3, one unit beyond the view at the bottom and at the top.
    expectPoints(rasters[0]->points, {OdGePoint3d(0, -1, 0)});
    // u and v are the steps of one pixel: 4 units over 10 pixels give 0.4. They are added to the
    // origin only so that expectPoints can compare them.
    expectPoints({OdGePoint3d::kOrigin + rasters[0]->u, OdGePoint3d::kOrigin + rasters[0]->v},
                 {OdGePoint3d(0.4, 0, 0), OdGePoint3d(0, 0.4, 0)});
    EXPECT_EQ(rasters[0]->pImage, loaderPE.pImage.get());
    EXPECT_EQ(rasters[0]->values, (std::vector<double>{0, 0, 0, 50.0, 50.0, 0.0}));

    OdStaticRxObject<BackgroundDrawable> drawable;
    callback.features = OdGsBackgroundCallback::kDrawImage;
    pImage->draw(&*vectorizer, &drawable, &data, &callback);
    ASSERT_EQ(callback.calls.size(), 1u);
    // The callback gets the four corners of the whole image instead of an origin and pixel steps.
    expectPoints(callback.calls[0].points,
                 {OdGePoint3d(0, -1, 0), OdGePoint3d(4, -1, 0), OdGePoint3d(4, 3, 0), OdGePoint3d(0, 3, 0)});
    EXPECT_TRUE(callback.calls[0].uv.empty());
    // The drawable is handed on to the callback as the caller gave it.
    EXPECT_EQ(callback.calls[0].pDrawable, &drawable);
}

TEST_F(Backgrounds, CentredImageWithoutScalesIsDrawnWithoutSize)
{
    loaderPE.pImage = testImage(10, 10, 100.0, 100.0);
    OdGiImageBackgroundTraitsData data;
    OdGsBackground::createBackground(OdGsBackground::kImage)->draw(&*vectorizer, nullptr, &data, nullptr);
    const auto rasters = vectorizer->named("raster");
    // The raster call is still made; it is only the pixel steps that have no length.
    ASSERT_EQ(rasters.size(), 1u);
    EXPECT_TRUE(rasters[0]->u.isZeroLength());
    EXPECT_TRUE(rasters[0]->v.isZeroLength());
}

TEST_F(Backgrounds, TilesCoverTheViewFromTheGridStart)
{
    // Device units are eye units; an image of 2 x 2 pixels at half scale is one unit square.
    view.deviceUpperRight = OdGePoint2d(4, 2);
    view.eyeToDevice = OdGeMatrix3d();
    loaderPE.pImage = testImage(2, 2, 100.0, 100.0);
    OdGiImageBackgroundTraitsData data;
    data.useTiling = true;
    data.xScale = data.yScale = 0.5;
    OdGsBackgroundPtr pImage = OdGsBackground::createBackground(OdGsBackground::kImage);
    pImage->draw(&*vectorizer, nullptr, &data, nullptr);
    const auto rasters = vectorizer->named("raster");
    EXPECT_EQ(rasters.size(), 5u * 3u);  // ceil(4) + 1 columns, ceil(2) + 1 rows
    // The grid starts half a tile below and left of the view; each origin goes to the
    // device pixel grid (the ceiling of its device point plus 0.1).
    expectPoints(rasters.front()->points, {OdGePoint3d(0, 0, 0)});
    // The last tile starts at (-0.5 + 4, -0.5 + 2) = (3.5, 1.5). The ceilings of 3.6 and 1.6 move
    // it to (4, 2), just as the ceiling of -0.4 moves the first one to (0, 0).
    expectPoints(rasters.back()->points, {OdGePoint3d(4, 2, 0)});

    callback.features = OdGsBackgroundCallback::kDrawImage;
    pImage->draw(&*vectorizer, nullptr, &data, &callback);
    ASSERT_EQ(callback.calls.size(), 1u);
    // The callback gets the whole grid as one polygon, not snapped to pixels: 5 x 3 tiles of one
    // unit from (-0.5, -0.5).
    expectPoints(callback.calls[0].points,
                 {OdGePoint3d(-0.5, -0.5, 0), OdGePoint3d(4.5, -0.5, 0), OdGePoint3d(4.5, 2.5, 0),
                  OdGePoint3d(-0.5, 2.5, 0)});
    // The texture coordinates count tiles, so the image repeats 5 times across and 3 times up.
    EXPECT_EQ(callback.calls[0].uv, (std::vector<OdGePoint2d>{OdGePoint2d(0, 0), OdGePoint2d(5, 0),
                                                              OdGePoint2d(5, 3), OdGePoint2d(0, 3)}));
}

TEST_F(Backgrounds, ImagesThatCannotBeLaidOutDrawNothing)
{
    struct LayoutCase {
        const char* name;
        OdUInt32 width, height;
        double scale;
        bool tiling;
        OdGePoint2d deviceUpperRight;
    };
    // Each row would lead to a division by zero, an empty image or, in the last one, more than
    // 1e300 columns of tiles, far beyond what an integer can hold.
    const LayoutCase cases[] = {
        {"no pixels across", 0, 10, 1.0, false, OdGePoint2d(400, 200)},
        {"no pixels down", 10, 0, 1.0, true, OdGePoint2d(400, 200)},
        {"device rectangle without width", 10, 10, 1.0, false, OdGePoint2d(0, 200)},
        {"device rectangle without height", 10, 10, 1.0, true, OdGePoint2d(400, 0)},
        {"tiles without size", 10, 10, 0.0, true, OdGePoint2d(400, 200)},
        {"more tiles than can be counted", 1, 1, 1e-300, true, OdGePoint2d(400, 200)},
    };
    callback.features = OdGsBackgroundCallback::kDrawImage;
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs without a callback and with one, since both ways of drawing need the
        // layout.
        for (RecordingBackgroundCallback* pCallback : {static_cast<RecordingBackgroundCallback*>(nullptr), &callback}) {
            vectorizer->calls.clear();
            callback.calls.clear();
            view.deviceUpperRight = c.deviceUpperRight;
            loaderPE.pImage = testImage(c.width, c.height, 100.0, 100.0);
            OdGiImageBackgroundTraitsData data;
            data.useTiling = c.tiling;
            data.xScale = data.yScale = c.scale;
            // A new background for each pass, because a background keeps the first image it has
            // loaded.
            OdGsBackground::createBackground(OdGsBackground::kImage)->draw(&*vectorizer, nullptr, &data, pCallback);
            EXPECT_TRUE(vectorizer->named("raster").empty());
            EXPECT_TRUE(callback.calls.empty());
        }
    }
}

TEST_F(Backgrounds, AnImageIsLoadedOnceAndAskedForAgainUntilItLoads)
{
    OdGiImageBackgroundTraitsData data;
    data.imageFileName = u"first.png";
    data.fitToScreen = true;
    OdGsBackgroundPtr pBackground = OdGsBackground::createBackground(OdGsBackground::kImage);
    pBackground->draw(&*vectorizer, nullptr, &data, nullptr);
    pBackground->draw(&*vectorizer, nullptr, &data, nullptr);
    EXPECT_TRUE(vectorizer->calls.empty());
    // The loader has no image yet, so each draw asks for it again and draws nothing.
    EXPECT_EQ(loaderPE.names.size(), 2u);

    loaderPE.pImage = testImage(4, 2, 100.0, 100.0);
    pBackground->draw(&*vectorizer, nullptr, &data, nullptr);
    const OdGiRasterImage* pFirst = loaderPE.pImage.get();
    // The new name has no effect on this object, which keeps its first image. To show another file
    // a new background is needed, and the bridge makes one when the name in the record changes.
    data.imageFileName = u"second.png";
    loaderPE.pImage = testImage(4, 2, 100.0, 100.0);
    pBackground->draw(&*vectorizer, nullptr, &data, nullptr);
    const auto rasters = vectorizer->named("raster");
    // The recorded calls are not cleared in between: the first two draws add nothing and the last
    // two add one raster each.
    ASSERT_EQ(rasters.size(), 2u);
    EXPECT_EQ(rasters[1]->pImage, pFirst);
    // Two failed requests and the one that succeeded; the fourth draw asks for nothing.
    EXPECT_EQ(loaderPE.names.size(), 3u);
}

class RecordingNested : public OdGsNestedBackground {
public:
    void draw(OdGsBaseVectorizer* pView, const OdGiDrawable* pDrawable, const void* pData,
              OdGsBackgroundCallback* pCallback) override
    {
        ++draws;
        // Keeps the bare pointers of the last call. They are only compared, so that a test can see
        // whether each argument came through unchanged.
        last = {pView, pDrawable, pData, pCallback};
    }
    int draws = 0;
    std::tuple<OdGsBaseVectorizer*, const OdGiDrawable*, const void*, OdGsBackgroundCallback*> last;
};

TEST_F(Backgrounds, ImageBasedLightingDrawsItsSecondaryOnlyWhenItHidesItsImage)
{
    RecordingNested nested;
    OdGsBackgroundPtr pIbl = OdGsBackground::createBackground(OdGsBackground::kImageBasedLighting);
    pIbl->setNestedBackground(&nested);
    OdGiIBLBackgroundTraitsData data;
    // The id only has to be set. The background does not open it; it leaves the secondary to the
    // nested object.
    data.secondaryBackground = bridgeTestId(3);
    data.displayImage = true;
    pIbl->draw(&*vectorizer, nullptr, &data, &callback);
    EXPECT_EQ(nested.draws, 0);
    data.displayImage = false;
    pIbl->draw(&*vectorizer, nullptr, &data, &callback);
    EXPECT_EQ(nested.draws, 1);
    // The record arrives at the same address. OdGsBackgroundProperties::draw depends on this,
    // since it recognises its own record by comparing pointers.
    EXPECT_EQ(nested.last, std::make_tuple(&*vectorizer, static_cast<const OdGiDrawable*>(nullptr),
                                           static_cast<const void*>(&data),
                                           static_cast<OdGsBackgroundCallback*>(&callback)));
    // The image is still hidden, but without a secondary id the nested object is not called,
    // although it is still set.
    data.secondaryBackground = nullptr;
    pIbl->draw(&*vectorizer, nullptr, &data, &callback);
    EXPECT_EQ(nested.draws, 1);
}

TEST_F(Backgrounds, GroundPlaneAndSkyDrawNothing)
{
    OdGiGroundPlaneBackgroundTraitsData ground;
    OdGiSkyBackgroundTraitsData sky;
    callback.features = 0xE0;
    // The callback is passed in so that the test covers both ways out: neither it nor the
    // vectorizer may receive a call.
    OdGsBackground::createBackground(OdGsBackground::kGroundPlane)->draw(&*vectorizer, nullptr, &ground, &callback);
    OdGsBackground::createBackground(OdGsBackground::kSky)->draw(&*vectorizer, nullptr, &sky, &callback);
    EXPECT_TRUE(vectorizer->calls.empty());
    EXPECT_TRUE(callback.calls.empty());
}

}  // namespace
