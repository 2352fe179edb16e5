/*
 * Tests the navigation display setting, the render modes given to graphics views, and the copying
 * of settings and UCS. Most calls go through the adapter that dataOf returns, so its forwarding is
 * exercised too; the style mapping and the order of the settings are tested by direct calls.
 * ViewportSettings supplies a sheet viewport and an ordinary one, and PlotRenderModes adds a fake
 * view whose extension records what it is given. That recorder keeps its values between calls, so
 * a field is reset where a test must show that a step left it alone.
 */
#include "present/OdDbViewportVisualStyle.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdResBuf.h"
#include "db/core/testing/ResBufChain.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbPlotSettings.h"
#include "db/objects/OdDbSymbolTable.h"
#include "db/objects/OdDbVisualStyle.h"
#include "present/testing/ViewportDataTestSupport.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Written out here independently of the code under test, so a change of the stored name there
// makes these tests fail.
constexpr const OdChar* kApp = u"ACAD_NAV_VCDISPLAY";

class ViewportSettings : public ViewportDataTest {
protected:
    // A visual style of the type under the name in the drawing's dictionary.
    OdDbObjectId addVisualStyle(const OdChar* name, OdInt32 type)
    {
        const OdDbVisualStylePtr pStyle = OdDbVisualStyle::createObject();
        pStyle->setType(type);
        // Opened for writing because setAt adds an entry. The id it returns is what the tests
        // later compare with the style set on the view.
        OdDbDictionaryPtr pStyles(pDb->visualStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite));
        return pStyles->setAt(name, pStyle);
    }

    // Members are initialised in this order, so the sheet viewport is added before the other one;
    // the tests rely on the first being the layout's own.
    OdDbViewportPtr pSheetViewport = addViewport(OdGePoint3d(6.0, 4.5, 0.0), 12.0, 9.0);
    OdDbViewportPtr pViewport = addViewport(OdGePoint3d(2.0, 2.0, 0.0), 4.0, 2.0);
};

TEST_F(ViewportSettings, NavigationDisplayIsKeptAsExtendedData)
{
    const OdDbAbstractViewportDataPtr pData = dataOf(pViewport);
    EXPECT_EQ(pData->navigationDisplay(pViewport), 3);  // none kept

    // Set on an object without the data: the application is registered, two items written.
    EXPECT_EQ(pData->setNavigationDisplay(pViewport, 0), eOk);
    EXPECT_TRUE(findRegAppId(kApp, pDb.get()).isValid());
    OdResBufPtr pChain = pViewport->xDataOf(kApp);
    ASSERT_FALSE(pChain.isNull());
    EXPECT_EQ(pChain->restype(), 1001);
    ASSERT_FALSE(pChain->next().isNull());
    EXPECT_EQ(pChain->next()->restype(), 1070);
    EXPECT_EQ(pChain->next()->getInt16(), 0);
    // The chain must end after two items, since the setter cuts off whatever follows the value.
    EXPECT_TRUE(pChain->next()->next().isNull());
    EXPECT_EQ(pData->navigationDisplay(pViewport), 0);

    // Above 3: 145, nothing changed.
    EXPECT_EQ(pData->setNavigationDisplay(pViewport, 4), eInvalidDate);
    EXPECT_EQ(pData->setNavigationDisplay(pViewport, -1), eInvalidDate);
    // The 0 stored earlier is still read back, which shows that both refusals came before any
    // write.
    EXPECT_EQ(pData->navigationDisplay(pViewport), 0);
}

TEST_F(ViewportSettings, ASecondItemOfAnotherTypeIsReplaced)
{
    // The chain below is put on the object directly, without the setter that would register the
    // application, so the test registers it itself.
    pDb->newRegApp(kApp);
    const OdResBufPtr pLong = OdResBuf::newRb(1071);
    pLong->setInt32(1);
    const OdResBufPtr pText = OdResBuf::newRb(1000, u"more");
    pViewport->putXData(resBufChain({OdResBuf::newRb(1001, kApp), pLong, pText}));

    const OdDbAbstractViewportDataPtr pData = dataOf(pViewport);
    // The second item holds 1 but has code 1071, so the reader ignores it and answers the default
    // 3.
    EXPECT_EQ(pData->navigationDisplay(pViewport), 3);
    EXPECT_EQ(pData->setNavigationDisplay(pViewport, 2), eOk);
    const OdResBufPtr pChain = pViewport->xDataOf(kApp);
    ASSERT_FALSE(pChain->next().isNull());
    EXPECT_EQ(pChain->next()->restype(), 1070);
    EXPECT_EQ(pChain->next()->getInt16(), 2);
    EXPECT_TRUE(pChain->next()->next().isNull());  // what followed is gone
}

TEST_F(ViewportSettings, VisualStyleTypesGiveRenderModes)
{
    // Pairs of style type and expected render mode. Types 3 and 7 have no case of their own in the
    // mapping and both reach its default, 6.
    const std::pair<OdInt32, OdInt32> cases[] = {{0, 3}, {1, 5}, {2, 4}, {3, 6}, {4, 0}, {5, 1}, {6, 2}, {7, 6}};
    for (const auto& [type, mode] : cases) {
        SCOPED_TRACE(type);
        // The dictionary is keyed by name, so each type gets a name of its own and no entry
        // replaces an earlier one.
        OdString name;
        name.format(u"Style%d", int(type));
        const OdDbObjectId id = addVisualStyle(name.c_str(), type);
        // Confirms that the id leads to a style of the intended type, so that a mismatch on the
        // next line points at the mapping and not at the setup.
        ASSERT_EQ(OdDbVisualStylePtr(id.safeOpenObject().get())->type(), type);
        EXPECT_EQ(renderModeOfVisualStyle(id), mode);
    }
    EXPECT_EQ(renderModeOfVisualStyle(OdDbObjectId()), 0);
    // This id does open an object, unlike the null id above, but the query for a visual style
    // answers null; both cases end in 0.
    EXPECT_EQ(renderModeOfVisualStyle(pViewport->objectId()), 0);  // not a style
}

// Fixture for the plot modes: a fake graphics view, its recording extension and the three styles
// that are looked up by name.
class PlotRenderModes : public ViewportSettings {
protected:
    PlotRenderModes()
    {
        // The types given here would map to render modes 0, 1 and 3. The tests expect 1 for mode 1
        // and 4 for mode 5, so they also show that named styles do not decide the render mode;
        // just mode 4 derives it from a style.
        addVisualStyle(u"Wireframe", 4);
        addVisualStyle(u"Hidden", 5);
        addVisualStyle(u"Gouraud", 0);
        pView = newFakeGsView();
    }
    // The mode and switch are the viewport's: it carries its own plot settings.
    bool apply(OdInt16 mode, bool bPlotSwitch = false, const OdDbObjectId& styleId = OdDbObjectId())
    {
        pViewport->setShadePlot(mode, styleId);
        // The switch is set in both directions, so that a call with it on does not affect the next
        // one.
        bPlotSwitch ? pViewport->setHiddenLinePlotOn() : pViewport->setHiddenLinePlotOff();
        return dataOf(pViewport)->setRenderModeFromVisualStyle(pView, pViewport);
    }
    // The extension that records what the view is given. A render mode of -1 or a null style means
    // that nothing was set since the start or the last reset.
    GsViewTestPE& pe() { return viewClass.pe; }
    FakeGsView* view() { return dynamic_cast<FakeGsView*>(pView.get()); }
    OdDbObjectId styleNamed(const OdChar* name)
    {
        return OdDbDictionaryPtr(pDb->visualStyleDictionaryId().safeOpenObject().get())->getAt(name);
    }

    // Declared before pView, so the class is set up before the constructor body makes a view from
    // it, and the view is released before the class goes.
    FakeGsViewClass viewClass;
    OdRxObjectPtr pView;
};

TEST_F(PlotRenderModes, ModesZeroAndBeyondLeaveTheView)
{
    EXPECT_FALSE(apply(0));
    // Mode 7 answers true although nothing is set, while mode 0 answers false; the checks below
    // hold for both calls.
    EXPECT_TRUE(apply(7));
    EXPECT_EQ(pe().m_renderMode, -1);
    EXPECT_EQ(pe().m_visualStyle, nullptr);
    EXPECT_FALSE(view()->isMode2Forced());
}

TEST_F(PlotRenderModes, EachModeGivesItsRenderModeAndStyle)
{
    EXPECT_TRUE(apply(1));
    EXPECT_EQ(pe().m_renderMode, 1);  // the vectorizing view does not force mode 1
    EXPECT_EQ(pe().m_visualStyle, static_cast<OdDbStub*>(styleNamed(u"Wireframe")));

    // Clears the 1 left by the first call. Still finding -1 afterwards proves that the forced path
    // skips setRenderMode.
    pe().m_renderMode = -1;
    EXPECT_TRUE(apply(2));
    EXPECT_TRUE(view()->isMode2Forced());  // it forces mode 2 itself
    EXPECT_EQ(pe().m_renderMode, -1);
    EXPECT_EQ(pe().m_visualStyle, static_cast<OdDbStub*>(styleNamed(u"Hidden")));

    EXPECT_TRUE(apply(5));
    EXPECT_EQ(pe().m_renderMode, 4);
    EXPECT_EQ(pe().m_visualStyle, static_cast<OdDbStub*>(styleNamed(u"Gouraud")));

    // Type 2 maps to render mode 4, and the style handed to the view is the stored id itself, not
    // one found by a fixed name.
    const OdDbObjectId conceptual = addVisualStyle(u"Conceptual", 2);
    EXPECT_TRUE(apply(4, false, conceptual));
    EXPECT_EQ(pe().m_renderMode, 4);
    EXPECT_EQ(pe().m_visualStyle, static_cast<OdDbStub*>(conceptual));
}

TEST_F(PlotRenderModes, ThePlotSwitchMakesItHidden)
{
    const OdDbObjectId conceptual = addVisualStyle(u"Conceptual", 2);
    // The switch turns the stored 4 into 2 before the mode is acted on, so the conceptual style is
    // passed over for the one named Hidden.
    EXPECT_TRUE(apply(4, true, conceptual));
    EXPECT_TRUE(view()->isMode2Forced());
    EXPECT_EQ(pe().m_visualStyle, static_cast<OdDbStub*>(styleNamed(u"Hidden")));
}

TEST_F(PlotRenderModes, ViewsThatDoNotTakePlotModesAreLeft)
{
    // With this off, the function returns before it reads the plot settings, so mode 3 has no
    // effect.
    pe().m_bTakesPlotRenderMode = false;
    EXPECT_FALSE(apply(3));
    EXPECT_EQ(pe().m_renderMode, -1);
    // Not a graphics view at all.
    EXPECT_FALSE(dataOf(pViewport)->setRenderModeFromVisualStyle(pSheetViewport, pViewport));
    // The sheet viewport takes its mode from its layout's plot settings.
    pe().m_bTakesPlotRenderMode = true;
    // The mode is set on the layout and not on the sheet viewport, so a result of 4 can come only
    // from the layout's settings.
    pLayout->setShadePlotMode(3);
    EXPECT_TRUE(dataOf(pSheetViewport)->setRenderModeFromVisualStyle(pView, pSheetViewport));
    EXPECT_EQ(pe().m_renderMode, 4);
}

// A target adapter that records the settings it is handed, in order.
class RecordingSettings : public OdDbAbstractViewportData {
public:
    // Mutable because the setters of the adapter interface are const and still have to record
    // their calls.
    mutable std::vector<std::string> calls;
    void note(const char* name) const { calls.push_back(name); }
    void setUcsSavedWithViewport(OdRxObject*, bool) const override { note("ucsSaved"); }
    void setUcsFollowModeOn(OdRxObject*, bool) const override { note("ucsFollow"); }
    void setCircleZoomPercent(OdRxObject*, OdInt16) const override { note("circleZoom"); }
    void setGridOn(OdRxObject*, bool) const override { note("grid"); }
    void setSnapBase(OdRxObject*, const OdGePoint2d&) const override { note("snapBase"); }
    void setGridBoundToLimits(OdRxObject*, bool) const override { note("gridBound"); }
    void setGridAdaptive(OdRxObject*, bool) const override { note("gridAdaptive"); }
    void setGridSubdivisionRestricted(OdRxObject*, bool) const override { note("gridSubdivision"); }
    void setGridFollow(OdRxObject*, bool) const override { note("gridFollow"); }
    void setGridMajor(OdRxObject*, OdInt16) const override { note("gridMajor"); }
    void setUcsIconVisible(OdRxObject*, bool) const override { note("iconVisible"); }
    void setUcsIconAtOrigin(OdRxObject*, bool) const override { note("iconAtOrigin"); }
    void setSnapOn(OdRxObject*, bool) const override { note("snap"); }
    void setSnapIsometric(OdRxObject*, bool) const override { note("isometric"); }
    void setSnapAngle(OdRxObject*, double) const override { note("snapAngle"); }
    void setGridIncrement(OdRxObject*, const OdGeVector2d&) const override { note("gridIncrement"); }
    void setSnapIncrement(OdRxObject*, const OdGeVector2d&) const override { note("snapIncrement"); }
    void setSnapIsoPair(OdRxObject*, OdInt16) const override { note("isoPair"); }
};

TEST_F(ViewportSettings, SettingsAreCopiedInTheirOrder)
{
    OdStaticRxObject<RecordingSettings> target;
    // Values are read from the sheet viewport. The recorder ignores the target object it is
    // handed, so pViewport stays unchanged and just the calls are noted.
    odDbCopyViewportSettings(target, pViewport, pSheetViewport);
    // One name for each of the 18 setter calls. A setting added to the copy needs an override in
    // the recorder and an entry here at the same position.
    const std::vector<std::string> want = {
        "ucsSaved",  "ucsFollow", "iconVisible",   "iconAtOrigin",    "circleZoom", "snap",
        "isometric", "snapAngle", "gridIncrement", "snapIncrement",   "isoPair",    "grid",
        "snapBase",  "gridBound", "gridAdaptive",  "gridSubdivision", "gridFollow", "gridMajor"};
    EXPECT_EQ(target.calls, want);

    // Through the adapters the values arrive.
    pSheetViewport->setGridMajor(9);
    pSheetViewport->setSnapOn();
    pSheetViewport->setGridBoundToLimits(false);
    // The target is now a table record while the source is a viewport entity, so each side goes
    // through the viewport data of its own class.
    const OdDbViewportTableRecordPtr pConfig = addViewRecord<OdDbViewportTableRecord>(u"*Active");
    dataOf(pConfig)->copySettingsFrom(pConfig, pSheetViewport);
    EXPECT_EQ(pConfig->gridMajor(), 9);
    EXPECT_TRUE(pConfig->snapEnabled());
    EXPECT_FALSE(pConfig->isGridBoundToLimits());
}

TEST_F(ViewportSettings, UcsCopiesTakeTheKindTheSourceHas)
{
    const OdDbViewportTableRecordPtr pConfig = addViewRecord<OdDbViewportTableRecord>(u"*Active");
    pViewport->setUcsSavedWithViewport(true);
    // Axes set directly, with neither an orthographic kind nor a named UCS, so the copy has to
    // carry the origin and axes by value.
    pViewport->setUcs(OdGePoint3d(1.0, 2.0, 3.0), OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
    pViewport->setElevation(4.0);
    dataOf(pConfig)->copyUcsFrom(pConfig, pViewport);
    OdGePoint3d origin;
    OdGeVector3d x, y;
    pConfig->getUcs(origin, x, y);
    EXPECT_EQ(origin, OdGePoint3d(1.0, 2.0, 3.0));
    EXPECT_EQ(x, OdGeVector3d::kYAxis);
    EXPECT_DOUBLE_EQ(pConfig->elevation(), 4.0);

    // An orthographic source gives the kind.
    pViewport->setUcs(2, pDb.get());
    // The source now reports kind 2, which is at least 1, so the kind is copied and the axes are
    // not read.
    dataOf(pConfig)->copyUcsFrom(pConfig, pViewport);
    OdInt32 type = 0;
    EXPECT_TRUE(pConfig->isUcsOrthographic(type, pDb.get()));
    EXPECT_EQ(type, 2);

    // A named view without a UCS of its own gives nothing.
    const OdDbViewTableRecordPtr pView = addViewRecord<OdDbViewTableRecord>(u"Plain");
    // Puts the elevation back from the 4.0 copied earlier, so that a value carried over by the
    // next two calls would show. The null source returns before its viewport data is looked up.
    pConfig->setElevation(0.0);
    dataOf(pConfig)->copyUcsFrom(pConfig, pView);
    dataOf(pConfig)->copyUcsFrom(pConfig, nullptr);
    EXPECT_DOUBLE_EQ(pConfig->elevation(), 0.0);
}

}  // namespace
