/*
 * Checks the plot settings getters, the shade plot setters and the guards. Many tests write values
 * straight into the implementation record and read them back through the public getters, so a
 * getter is tested without relying on a setter. Tables of cases cover the shade plot modes and the
 * flag bits. The other tests take one settings object through several states, so the order of
 * their steps matters.
 */
#include "db/objects/OdDbPlotSettings.h"

#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/OdDbShadeStyle.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class PlotSettings : public EntityTest {
protected:
    // Initialised after the base fixture's constructor, and the class has to be registered by then
    // or createObject() throws. The tests call setters at once, so new settings must start open
    // for write.
    OdDbPlotSettingsPtr pSettings = OdDbPlotSettings::createObject();
    // Writes through this pointer pass no guard, which lets a test set fields that have no public
    // setter.
    OdDbPlotSettingsImpl* record() { return pSettings->plotSettingsImpl(); }
    // The id of an existing layer: good for any test that needs a non-null id, and for one that
    // needs an object which is not a view.
    OdDbObjectId someId() { return pDb->getLayerZeroId(); }
};

TEST_F(PlotSettings, ModesThatNeedAnObjectAreRefusedByResult)
{
    // Starts from mode 5 with an id, so that the refusal below can be seen to change neither.
    ASSERT_EQ(pSettings->setShadePlot(5, someId()), eOk);
    EXPECT_EQ(pSettings->setShadePlotMode(4), eInvalidInput);
    EXPECT_EQ(pSettings->shadePlotMode(), 5);
    OdDbObjectId id;
    pSettings->shadePlotId(id);
    EXPECT_EQ(id, someId());

    // Refused before the write guard: settings only open for read answer 5 too.
    pSettings->impl()->setOpenMode(OdDb::kNotOpen);
    pSettings->impl()->setOpenMode(OdDb::kForRead);
    EXPECT_EQ(pSettings->setShadePlotMode(5), eInvalidInput);
    // Mode 2 passes the mode check and so gets as far as the write guard, which throws.
    EXPECT_EQ(odErrorCodeOf([&] { pSettings->setShadePlotMode(2); }), eNotOpenForWrite);
    pSettings->impl()->setOpenMode(OdDb::kForWrite);
    EXPECT_EQ(pSettings->shadePlotMode(), 5);

    EXPECT_EQ(pSettings->setShadePlotMode(2), eOk);
    EXPECT_EQ(pSettings->shadePlotMode(), 2);
    // The variable still holds the earlier id, so a null result shows that the getter overwrote it
    // with the cleared one.
    pSettings->shadePlotId(id);
    EXPECT_TRUE(id.isNull());
}

TEST_F(PlotSettings, TheIdIsKeptOnlyForModesThatUseIt)
{
    struct ShadeCase {
        OdInt16 mode;
        bool bKeepsId;
    };
    // Modes 3 and 6 sit on either side of the two that keep the id, and -1 shows that the mode is
    // stored without a range check.
    const ShadeCase cases[] = {{0, false}, {3, false}, {4, true}, {5, true}, {6, false}, {-1, false}};
    for (const ShadeCase& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(pSettings->setShadePlot(c.mode, someId()), eOk);
        EXPECT_EQ(pSettings->shadePlotMode(), c.mode);
        OdDbObjectId id;
        pSettings->shadePlotId(id);
        EXPECT_EQ(id, c.bKeepsId ? someId() : OdDbObjectId());
    }
}

TEST_F(PlotSettings, ShadePlotSimplicity)
{
    // New settings have no shade plot object, which counts as simple.
    EXPECT_TRUE(pSettings->isShadePlotSimple());
    EXPECT_FALSE(pSettings->isShadePlotNotSimple());
    const OdDbShadeStylePtr pWire = OdDbShadeStyle::createObject();
    // The style's kind decides the answer under the same mode 5: kind 4 is simple, kind 1 below is
    // not.
    pWire->setKind(4);
    pSettings->setShadePlot(5, pDb->addNewObject(pWire));
    EXPECT_TRUE(pSettings->isShadePlotSimple());
    const OdDbShadeStylePtr pShaded = OdDbShadeStyle::createObject();
    pShaded->setKind(1);
    pSettings->setShadePlot(5, pDb->addNewObject(pShaded));
    EXPECT_FALSE(pSettings->isShadePlotSimple());
    pSettings->setShadePlot(4, pDb->addNewObject(OdDbRenderSettings::createObject()));
    EXPECT_FALSE(pSettings->isShadePlotSimple());
}

TEST_F(PlotSettings, ThePaperIsStoredHeightFirst)
{
    // Index 0 is the height, so the getter must hand 297 back as its second result.
    record()->m_paperSize[0] = 297.0;
    record()->m_paperSize[1] = 210.0;
    double width = 0.0;
    double height = 0.0;
    pSettings->paperSize(width, height);
    EXPECT_EQ(width, 210.0);
    EXPECT_EQ(height, 297.0);

    record()->m_windowFirst = OdGePoint2d(1.0, 2.0);
    record()->m_windowSecond = OdGePoint2d(3.0, 4.0);
    double a = 0, b = 0, c = 0, d = 0;
    pSettings->plotWindowArea(a, b, c, d);
    // The inner parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ((std::vector<double>{a, b, c, d}), (std::vector<double>{3.0, 4.0, 1.0, 2.0}));

    record()->m_customScaleNumerator = 1.0;
    record()->m_customScaleDenominator = 50.0;
    pSettings->customPrintScale(a, b);
    EXPECT_EQ(a, 1.0);
    EXPECT_EQ(b, 50.0);
}

TEST_F(PlotSettings, EachFlagIsOneBit)
{
    struct FlagCase {
        const char* name;
        OdUInt16 bit;
        bool (OdDbPlotSettings::*get)() const;
    };
    const FlagCase cases[] = {
        {"show plot styles", 0x2, &OdDbPlotSettings::showPlotStyles},
        {"centred", 0x4, &OdDbPlotSettings::plotCentered},
        {"hidden", 0x8, &OdDbPlotSettings::plotHidden},
        {"standard scale", 0x10, &OdDbPlotSettings::useStandardScale},
        {"plot styles", 0x20, &OdDbPlotSettings::plotPlotStyles},
        {"scale lineweights", 0x40, &OdDbPlotSettings::scaleLineweights},
        {"print lineweights", 0x80, &OdDbPlotSettings::printLineweights},
        {"viewports first", 0x200, &OdDbPlotSettings::drawViewportsFirst},
        {"model type", 0x400, &OdDbPlotSettings::modelType},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        record()->m_plotLayoutFlags = c.bit;
        // The parentheses around the member access are needed because a call binds more tightly
        // than ->*.
        EXPECT_TRUE((pSettings->*c.get)());
        // Sets all bits but the one tested, so a getter that also looked at a neighbouring bit
        // would fail. ~ gives an int, hence the cast.
        record()->m_plotLayoutFlags = OdUInt16(~c.bit);
        EXPECT_FALSE((pSettings->*c.get)());
    }
    // Bit 0x1 has no name in LayoutFlags and must survive the setters: 0x1 + 0x8 + 0x400 is 0x409,
    // and clearing 0x8 leaves 0x401.
    record()->m_plotLayoutFlags = 0x1;
    pSettings->setPlotHidden(true);
    pSettings->setModelType(true);
    EXPECT_EQ(record()->m_plotLayoutFlags, 0x409);
    pSettings->setPlotHidden(false);
    EXPECT_EQ(record()->m_plotLayoutFlags, 0x401);
}

TEST_F(PlotSettings, ThePlotViewIsNamedOnlyWhenItOpensToAView)
{
    // The view id is still null at this point.
    EXPECT_TRUE(pSettings->plotViewName().isEmpty());
    record()->m_plotViewId = someId();
    EXPECT_TRUE(pSettings->plotViewName().isEmpty());
    const OdDbViewTableRecordPtr pView = OdDbViewTableRecord::createObject();
    pView->setName(u"Front");
    record()->m_plotViewId = pDb->addNewObject(pView);
    EXPECT_EQ(pSettings->plotViewName(), OdString(u"Front"));
    // Nothing has been added under this handle, so the id is there but opens to no object.
    record()->m_plotViewId = pDb->objectIdForHandle(OdDbHandle(0x7777), true);
    EXPECT_TRUE(pSettings->plotViewName().isEmpty());
}

TEST_F(PlotSettings, GettersNeedTheSettingsOpen)
{
    pSettings->impl()->setOpenMode(OdDb::kNotOpen);
    double width = 0.0;
    double height = 0.0;
    EXPECT_EQ(odErrorCodeOf([&] { pSettings->paperSize(width, height); }), eNotOpenForRead);
    // On closed settings the guard throws before the view is looked up, so this is an error and
    // not an empty name.
    EXPECT_EQ(odErrorCodeOf([&] { pSettings->plotViewName(); }), eNotOpenForRead);
}

}  // namespace
