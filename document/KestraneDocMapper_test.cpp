/*
 * Checks how a mapper turns 16.16 fixed-point document coordinates into device pixels and back, on
 * a fresh drawing whose zoom, rulers or units the tests edit. The mapper is bound to that same
 * document, so an edit counts from its next call.
 */
#include "document/KestraneDoc.h"
#include "document/testing/DocumentValueEdits.h"

#include "document/testing/TestKestraneDoc.h"
#include "platform/testing/gtest_wine.h"
#include "shapes/DrawingPreferences.h"

namespace {

class DocMapperOnModel : public ::testing::Test {
protected:
    void SetUp() override {
        doc.MakeNewDrawing();
        // The preference outlives the fixture, so it is saved here and put back in TearDown.
        m_saved = DrawingPreferences::Current().zoomLineWeights;
    }
    void TearDown() override { DrawingPreferences::Current().zoomLineWeights = m_saved; }

    CTestKestraneDoc doc;
    CDocMapper mapper{&doc};

private:
    bool m_saved = false;
};

TEST_F(DocMapperOnModel, LineWeightsAtFourTimesZoom) {
    EditZoomState(doc, [&](ZoomState& a) { a.m_zoomShift = 2; });
    EditZoomState(doc, [&](ZoomState& a) { a.m_zoomFactor = 0.0; });
    int32_t w = 0;
    DrawingPreferences::Current().zoomLineWeights = false;
    EXPECT_EQ(mapper.PenPixelWidth(2), 2);
    // At shift 2 a pixel is a quarter unit, so 2 pixels are 0.5, or 0x8000. With zoomed weights
    // the width stays 2 units, 0x20000, and covers 8 pixels.
    EXPECT_EQ(*mapper.PenWidth(&w, 2), 0x8000);
    DrawingPreferences::Current().zoomLineWeights = true;
    EXPECT_EQ(mapper.PenPixelWidth(2), 8);
    EXPECT_EQ(*mapper.PenWidth(&w, 2), 0x20000);
}

TEST_F(DocMapperOnModel, PointsFollowZoomAndRulers) {
    EditZoomState(doc, [&](ZoomState& a) { a.m_zoomShift = 1; });
    EditZoomState(doc, [&](ZoomState& a) { a.m_zoomFactor = 0.0; });
    POINT p;
    // Shift 1 doubles: 5.0 becomes 10 and 1.5 becomes 3.
    mapper.DocToDevicePoint(&p, LongPoint(0x50000, 0x18000));
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 3);
    EditDisplaySettings(doc, [&](DisplaySettings& a) { a.m_showRulers = 1; });
    mapper.DocToDevicePoint(&p, LongPoint(0x50000, 0x18000));
    EXPECT_EQ(p.x, 10 + CKestraneDoc::kRulerBand);
    LongPoint back;
    mapper.DeviceToDocPoint(&back, p);
    EXPECT_EQ(back, LongPoint(0x50000, 0x18000));
}

TEST_F(DocMapperOnModel, RulerUnits) {
    EditUnitsSettings(doc, [&](UnitsSettings& a) { a.m_english = 1; });
    EditUnitsSettings(doc, [&](UnitsSettings& a) { a.m_resolution = 72; });
    int32_t v = 0;
    // Half an inch at 72 to the inch is 36.
    EXPECT_EQ(*mapper.UnitsToFixed(&v, 0.5), 36 << 16);
}

}  // namespace
