/*
 * Checks the sheet read from plot settings and the rectangles computed from it. Each sheet test
 * writes raw values into a settings object, reads them through OdDbPlotSheet::of and compares
 * either the sheet's fields or the output of place. Expected device values are millimetres times
 * kPointsPerMm, truncated to whole points as the code does. The last test needs no sheet and
 * covers the zoom margin factor with stand-alone views.
 */
#include "present/OdDbPlotSheet.h"

#include "db/objects/OdDbPlotSettings.h"
#include "present/testing/CameraView.h"
#include "present/testing/PresentTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Gives each test its own settings object. Values a test does not write keep their defaults, and
// the expected results count on these being zero margins, a zero origin and scale 1.
class PlotSheets : public EntityTest {
protected:
    OdDbPlotSettingsImpl& settings() { return *pSettings->plotSettingsImpl(); }
    // A sheet in millimetres of the given size, without margins, at scale 1.
    void paper(double width, double height)
    {
        // The stored array has the height first, so width and height go in crosswise.
        settings().m_paperSize[0] = height;
        settings().m_paperSize[1] = width;
        // Only 0 counts as inches when the sheet is read, so 1 keeps the lengths in millimetres.
        settings().m_plotPaperUnits = 1;
    }

    OdDbPlotSettingsPtr pSettings = OdDbPlotSettings::createObject();
};

// All four margins differ, so a wrong move would show. The edges come from the turned values: 200
// - 10 = 190 on the right and 300 - 15 = 285 at the top.
TEST_F(PlotSheets, AQuarterTurnSwapsTheSidesAndMovesTheMarginsOn)
{
    paper(300.0, 200.0);
    settings().m_leftMargin = 5.0;
    settings().m_bottomMargin = 10.0;
    settings().m_rightMargin = 15.0;
    settings().m_topMargin = 20.0;
    settings().m_plotOrigin[0] = 1.0;
    settings().m_plotOrigin[1] = 2.0;
    settings().m_plotRotation = 1;
    const OdDbPlotSheet sheet = OdDbPlotSheet::of(pSettings);
    EXPECT_EQ(sheet.leftMargin, 20.0);
    EXPECT_EQ(sheet.bottomMargin, 5.0);
    EXPECT_EQ(sheet.rightMargin, 10.0);
    EXPECT_EQ(sheet.topMargin, 15.0);
    EXPECT_EQ(sheet.paperWidth, 200.0);
    EXPECT_EQ(sheet.paperHeight, 300.0);
    EXPECT_EQ(sheet.plotOrigin, OdGePoint2d(2.0, 1.0));
    EXPECT_EQ(sheet.rightEdge(), 190.0);
    EXPECT_EQ(sheet.topEdge(), 285.0);
}

TEST_F(PlotSheets, AVanishingOrUndefinedCustomScaleIsOne)
{
    struct Case {
        double numerator;
        double denominator;
        double scale;
    };
    // The first three cases give zero, infinity and not-a-number, and each must become 1. The last
    // shows that an ordinary quotient, 1 / 4, is kept.
    for (const Case& c : {Case{0.0, 1.0, 1.0}, Case{1.0, 0.0, 1.0}, Case{0.0, 0.0, 1.0}, Case{1.0, 4.0, 0.25}}) {
        settings().m_customScaleNumerator = c.numerator;
        settings().m_customScaleDenominator = c.denominator;
        EXPECT_EQ(OdDbPlotSheet::of(pSettings).scale, c.scale) << c.numerator << "/" << c.denominator;
    }
}

// The ratios are 50 / 10 = 5 for the height and 100 / 10 = 10 for the width. Taking 5 makes the
// plot 50 by 50, which fills the height and half of the width.
TEST_F(PlotSheets, ScaleToFitTakesTheSmallerRatio)
{
    paper(100.0, 50.0);
    settings().m_plotLayoutFlags = OdDbPlotSettingsImpl::kUseStandardScale;
    settings().m_stdScaleType = 0;
    settings().m_plotType = OdDbPlotSheet::kWindow;
    const OdDbPlotSheet sheet = OdDbPlotSheet::of(pSettings);
    ASSERT_TRUE(sheet.bScaleToFit);
    OdGsDCRect paperRect{};
    OdGsDCRect area{};
    sheet.place(10.0, 10.0, paperRect, area);  // 50 / 10 beats 100 / 10
    EXPECT_EQ(area.m_min.x, 0);
    EXPECT_EQ(area.m_max.x, OdInt32(50.0 * kPointsPerMm));
    EXPECT_EQ(area.m_max.y, OdInt32(50.0 * kPointsPerMm));
    EXPECT_EQ(paperRect.m_max.x, OdInt32(50.0 * kPointsPerMm));  // the plot covers only part of the sheet
}

// The plotted side is 1e3 * 1e12 = 1e15 mm, far more points than a 32-bit integer holds. The area
// stops at the largest value, and the paper rectangle stays within the 100 mm sheet.
TEST_F(PlotSheets, APlotPastTheDevicesRangeIsHeldAtItsLimits)
{
    paper(100.0, 50.0);
    settings().m_customScaleNumerator = 1e12;
    settings().m_customScaleDenominator = 1.0;
    settings().m_plotType = OdDbPlotSheet::kWindow;
    const OdDbPlotSheet sheet = OdDbPlotSheet::of(pSettings);
    OdGsDCRect paperRect{};
    OdGsDCRect area{};
    sheet.place(1e3, 1e3, paperRect, area);
    EXPECT_EQ(area.m_min.x, 0);
    EXPECT_EQ(area.m_max.x, 2147483647);
    EXPECT_EQ(area.m_max.y, 2147483647);
    EXPECT_EQ(paperRect.m_max.x, OdInt32(100.0 * kPointsPerMm));
}

// The centred flag is set in the settings and must be gone after layoutWindow. Only then does the
// quarter-size view, plotted 22.5 mm wide, start at the left margin of 10; centred, it would start
// at 10 + (90 - 22.5) / 2 = 43.75.
TEST_F(PlotSheets, TheLayoutPlotTypeIgnoresCentring)
{
    paper(100.0, 50.0);
    settings().m_leftMargin = 10.0;
    settings().m_bottomMargin = 5.0;
    settings().m_plotLayoutFlags = OdDbPlotSettingsImpl::kPlotCentered;
    settings().m_customScaleNumerator = 1.0;
    settings().m_customScaleDenominator = 2.0;
    settings().m_plotType = OdDbPlotSheet::kLayout;
    OdDbPlotSheet sheet = OdDbPlotSheet::of(pSettings);
    ASSERT_TRUE(sheet.bCentered);
    OdGePoint3d centre;
    double width = 0.0;
    double height = 0.0;
    sheet.layoutWindow(centre, width, height);
    EXPECT_FALSE(sheet.bCentered);
    EXPECT_EQ(width, 180.0);  // (100 - 10) / 0.5
    EXPECT_EQ(height, 90.0);
    EXPECT_EQ(centre, OdGePoint3d(90.0, 45.0, 0.0));
    OdGsDCRect paperRect{};
    OdGsDCRect area{};
    sheet.place(width / 4.0, height / 4.0, paperRect, area);
    EXPECT_EQ(area.m_min.x, OdInt32(10.0 * kPointsPerMm));  // at the margins, not centred
    EXPECT_EQ(area.m_min.y, OdInt32(5.0 * kPointsPerMm));
    // The plot ends at 32.5 mm, yet the rectangle reaches 100 because the layout type is not cut
    // down to the plot.
    EXPECT_EQ(paperRect.m_max.x, OdInt32(100.0 * kPointsPerMm));  // the whole printable area
}

// A plot of 40 by 20 on a 100 by 50 sheet covers 60 to 100 across and 30 to 50 upwards. The
// minimum corner holds the larger values, since the corners are swapped for this rotation.
TEST_F(PlotSheets, AHalfTurnEndsThePlotAtTheFarEdges)
{
    paper(100.0, 50.0);
    settings().m_plotRotation = 2;
    settings().m_plotType = OdDbPlotSheet::kWindow;
    const OdDbPlotSheet sheet = OdDbPlotSheet::of(pSettings);
    OdGsDCRect paperRect{};
    OdGsDCRect area{};
    sheet.place(40.0, 20.0, paperRect, area);
    EXPECT_EQ(area.m_min.x, OdInt32(100.0 * kPointsPerMm));  // right, top, left, bottom
    EXPECT_EQ(area.m_min.y, OdInt32(50.0 * kPointsPerMm));
    EXPECT_EQ(area.m_max.x, OdInt32(60.0 * kPointsPerMm));
    EXPECT_EQ(area.m_max.y, OdInt32(30.0 * kPointsPerMm));
}

// The two views lie on either side of 500, the size at which 0.5 / m equals 0.001. The null view
// gives the cap itself, and the loose fit ignores the view.
TEST(ZoomExtentsMargins, TightFitsWidenLessOnLargeViews)
{
    OdStaticRxObject<CameraView> large;
    large.m_fieldWidth = 1000.0;
    large.m_fieldHeight = 400.0;
    OdStaticRxObject<CameraView> small;
    small.m_fieldWidth = 100.0;
    small.m_fieldHeight = 40.0;
    EXPECT_DOUBLE_EQ(zoomExtentsMarginFactor(true, &large), 1.0005);
    EXPECT_DOUBLE_EQ(zoomExtentsMarginFactor(true, &small), 1.001);
    EXPECT_DOUBLE_EQ(zoomExtentsMarginFactor(true, nullptr), 1.001);
    EXPECT_DOUBLE_EQ(zoomExtentsMarginFactor(false, &large), 1.02);
}

}  // namespace
