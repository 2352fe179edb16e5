/*
 * Checks the plot-data adapters of plot settings and viewports against the objects they write to.
 * The fixture supplies one viewport and one free-standing settings object, and the tests fetch the
 * matching adapter with plotDataOf(). Where a flag or a raw value matters they look into the
 * implementation object directly, so that a getter and setter wrong in the same way would still be
 * noticed.
 */
#include "present/OdDbAbstractPlotDataImpls.h"

#include "db/objects/OdDbPlotSettings.h"
#include "ge/OdGeTol.h"
#include "present/testing/ViewportDataTestSupport.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

class PlotData : public ViewportDataTest {
protected:
    // The viewport is 2 high on paper, so a view height of 2 gives the scale 2 / 2 = 1.
    PlotData() { pViewport->setViewHeight(2.0); }  // index 2: 1:1

    OdDbViewportPtr pViewport = addViewport(OdGePoint3d(), 4.0, 2.0);
    OdDbPlotSettingsPtr pSettings = OdDbPlotSettings::createObject();
};

TEST_F(PlotData, ScaleTypesMapToViewportIndexes)
{
    struct Case {
        const char* name;
        OdInt16 type;
        OdUInt32 wantIndex;
        OdInt16 wantTypeBack;
    };
    // wantTypeBack differs from type where the type has no index: 33, 35 and -1 are stored as
    // index 2, which reads back as 16.
    const Case cases[] = {
        {"1:1", 16, 2, 16},
        {"the first fixed scale", 1, 19, 1},
        {"a type without an index", 33, 2, 16},
        {"beyond the types", 35, 2, 16},
        {"negative", -1, 2, 16},
    };
    const OdDbAbstractPlotDataPtr pData = plotDataOf(pViewport);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Moves the scale to 2 / 100 = 0.02 before each case, so that an index 2 seen afterwards
        // comes from the setter and not from the case before.
        pViewport->setViewHeight(100.0);
        pData->setStdScaleType(pViewport, c.type);
        EXPECT_EQ(pViewport->standardScale(), c.wantIndex);
        EXPECT_EQ(pData->stdScaleType(pViewport), c.wantTypeBack);
        EXPECT_TRUE(pData->isStandardScale(pViewport));
    }
    // Every type with an index comes back as itself.
    for (OdInt16 type = 0; type <= 34; ++type) {
        // Type 33 cannot make the round trip: it takes index 2, which belongs to type 16.
        if (type != 33 && type != 0) {
            EXPECT_EQ(odDbPlotScaleTypeOfIndex(odDbViewportScaleIndexOfType(type)), type) << type;
        }
    }
}

TEST_F(PlotData, AViewportsCustomScaleIsPaperOverViewHeight)
{
    const OdDbAbstractPlotDataPtr pData = plotDataOf(pViewport);
    // The paper height is fixed at 2, so the scale is reached through the view height: 2 / 0.5 =
    // 4.
    pData->setCustomScale(pViewport, 0.5);
    EXPECT_DOUBLE_EQ(pViewport->viewHeight(), 4.0);
    EXPECT_DOUBLE_EQ(pData->customScale(pViewport), 0.5);

    // The tolerance itself is already refused, and the view height of 4 shows that nothing was
    // written before the throw.
    EXPECT_EQ(odErrorCodeOf([&] { pData->setCustomScale(pViewport, kOdGePaperTol); }), eInvalidInput);
    EXPECT_DOUBLE_EQ(pViewport->viewHeight(), 4.0);

    // Written straight into the implementation to reach the case of a zero view height, for which
    // the scale is a large finite number instead of infinity.
    pViewport->viewportImpl()->m_viewHeight = 0.0;
    EXPECT_EQ(pData->customScale(pViewport), 1e300);
}

TEST_F(PlotData, CopyingIntoPlotSettingsKeepsTheirScaleAndSheet)
{
    // Values that differ from the settings' own, so that a scale or sheet carried over by the copy
    // would show.
    pViewport->setCustomScale(0.37);
    pViewport->setPlotStyleSheet(u"mono.ctb");
    pViewport->setHiddenLinePlotOn();
    pSettings->plotSettingsImpl()->m_customScaleNumerator = 2.0;
    pSettings->plotSettingsImpl()->m_customScaleDenominator = 8.0;

    const OdDbAbstractPlotDataPtr pData = plotDataOf(pSettings);
    pData->copyFrom(pSettings, pViewport);
    // Still 2 / 8 from the settings, not the viewport's 0.37.
    EXPECT_DOUBLE_EQ(pData->customScale(pSettings), 0.25);
    EXPECT_EQ(pData->plotStyleSheet(pSettings), OdString());
    EXPECT_TRUE(pData->plotSwitch(pSettings));  // the switch is the settings' bit 0x8
    EXPECT_NE(pSettings->plotSettingsImpl()->m_plotLayoutFlags & 0x8, 0);

    // The other way the viewport takes the scale and the sheet.
    pSettings->plotSettingsImpl()->m_currentStyleSheet = u"colour.ctb";
    pSettings->plotSettingsImpl()->m_plotLayoutFlags |= 0x10;  // standard scale
    pSettings->plotSettingsImpl()->m_stdScaleType = 16;
    // With bit 0x10 set the source counts as standard, so type 16 is copied and becomes index 2;
    // the 2 to 8 custom scale is passed over.
    plotDataOf(pViewport)->copyFrom(pViewport, pSettings);
    EXPECT_EQ(pViewport->standardScale(), 2u);
    EXPECT_EQ(pViewport->plotStyleSheet(), OdString(u"colour.ctb"));
}

TEST_F(PlotData, ShadePlotsKeepAnObjectOnlyWhereTheModeUsesOne)
{
    const OdDbObjectId styleId = pDb->getLayerZeroId();
    const OdDbAbstractPlotDataPtr pData = plotDataOf(pSettings);
    // The layer's id serves merely as some id that is not null. Mode 3 drops it and mode 4 keeps
    // it.
    pData->setShadePlotWithId(pSettings, 3, styleId);
    EXPECT_EQ(pData->shadePlot(pSettings), 3);
    EXPECT_EQ(pData->shadePlotId(pSettings), nullptr);
    pData->setShadePlotWithId(pSettings, 4, styleId);
    EXPECT_EQ(pData->shadePlotId(pSettings), static_cast<OdDbStub*>(styleId));

    // Mode 4 without an id is refused and leaves the earlier id in place; mode 2 below is accepted
    // and clears it.
    EXPECT_EQ(odErrorCodeOf([&] { pData->setShadePlot(pSettings, 4); }), eInvalidInput);
    EXPECT_EQ(pData->shadePlotId(pSettings), static_cast<OdDbStub*>(styleId));
    pData->setShadePlot(pSettings, 2);
    EXPECT_EQ(pData->shadePlotId(pSettings), nullptr);

    // A viewport keeps the id whatever the mode.
    const OdDbAbstractPlotDataPtr pViewportData = plotDataOf(pViewport);
    pViewportData->setShadePlotWithId(pViewport, 1, styleId);
    pViewportData->setShadePlot(pViewport, 2);
    EXPECT_EQ(pViewportData->shadePlot(pViewport), 2);
    EXPECT_EQ(pViewportData->shadePlotId(pViewport), static_cast<OdDbStub*>(styleId));
}

TEST_F(PlotData, PlainShadingWithoutAShadePlotObject)
{
    EXPECT_TRUE(plotDataOf(pSettings)->isPlainShading(pSettings));
    EXPECT_FALSE(plotDataOf(pSettings)->isShadedOutput(pSettings));
    const OdDbAbstractPlotDataPtr pData = plotDataOf(pViewport);
    // Without a shade-plot object the render mode decides: 1 is still plain, 2 is shaded.
    pViewport->setRenderMode(1);
    EXPECT_TRUE(pData->isPlainShading(pViewport));
    pViewport->setRenderMode(2);
    EXPECT_FALSE(pData->isPlainShading(pViewport));
    EXPECT_TRUE(pData->isShadedOutput(pViewport));
}

TEST_F(PlotData, SwitchesAreTheirBits)
{
    const OdDbAbstractPlotDataPtr pData = plotDataOf(pSettings);
    pData->setPlotSwitchB(pSettings, true);
    EXPECT_NE(pSettings->plotSettingsImpl()->m_plotLayoutFlags & 0x400, 0);
    EXPECT_TRUE(pData->plotSwitchB(pSettings));
    const OdDbAbstractPlotDataPtr pViewportData = plotDataOf(pViewport);
    pViewportData->setPlotSwitch(pViewport, true);
    EXPECT_NE(pViewport->viewportImpl()->m_status & 0x800, 0u);
    // The viewport adapter ignores this value, so the switch still reads true.
    pViewportData->setPlotSwitchB(pViewport, false);
    EXPECT_TRUE(pViewportData->plotSwitchB(pViewport));
}

// A layout is a kind of plot settings and finds the adapter through its base class. The last two
// checks cross adapter and object in both directions, and both must throw.
TEST_F(PlotData, LayoutsHaveThePlotSettingsAdapter)
{
    EXPECT_EQ(plotDataOf(pLayout)->rxClass(), OdDbAbstractPlotDataForDbPlotSettings::desc());
    const OdDbAbstractPlotDataPtr pData = plotDataOf(pViewport);
    EXPECT_EQ(pData->queryExtension(OdDbAbstractPlotData::desc()).get(), pData.get());
    EXPECT_EQ(odErrorCodeOf([&] { pData->shadePlot(pSettings); }), eNotThatKindOfClass);
    EXPECT_EQ(odErrorCodeOf([&] { plotDataOf(pSettings)->shadePlot(pViewport); }), eNotThatKindOfClass);
}

}  // namespace
