/*
 * Checks a layout's viewport lists and iterators, the auxiliary objects made for viewports, and
 * the default sheet of plot settings. The base fixture links a sheet block with a layout in the
 * test database; one derived fixture adds an active viewport configuration, the other takes the
 * base as it is. Tests append viewports to the block and list them in the layout, then call the
 * functions and read the results from iterators, reopened objects or implementation fields. Some
 * tests write those fields first to set up the starting state.
 */
#include "db/objects/OdDbLayoutViewports.h"

#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/OdDbSymbolTable.h"
#include "db/objects/OdDbViewport.h"
#include "db/objects/OdDbViewportAux.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Block and layout refer to each other by id, so both must be in the database before the links are
// set.
class LayoutViewports : public EntityTest {
protected:
    LayoutViewports()
    {
        OdDbBlockTablePtr pBlocks(pDb->getBlockTableId().safeOpenObject(OdDb::kForWrite));
        pSheet->setName(u"*Paper_Space0");
        pBlocks->add(pSheet);
        pDb->addNewObject(pLayout);
        pLayout->setBlockTableRecordId(pSheet->objectId());
        pSheet->setLayoutId(pLayout->objectId());
    }
    // The append comes first because it gives the viewport the id that the layout then lists.
    // Block order and list order therefore agree, and the first viewport added is the overall one.
    OdDbObjectId addViewport()
    {
        OdDbViewportPtr pViewport = OdDbViewport::createObject();
        const OdDbObjectId id = pSheet->appendOdDbEntity(pViewport);
        pLayout->addViewport(id);
        return id;
    }
    // Collects ids from where the iterator stands and leaves it done. A temporary smart pointer
    // passed in lives until the full expression ends, so the raw pointer stays valid during the
    // walk.
    std::vector<OdDbObjectId> walk(OdDbObjectIterator* pIter)
    {
        std::vector<OdDbObjectId> ids;
        for (; !pIter->done(); pIter->step())
            ids.push_back(pIter->objectId());
        return ids;
    }

    // Both objects are made by their initialisers, before the constructor body that links them
    // runs.
    OdDbBlockTableRecordPtr pSheet = OdDbBlockTableRecord::createObject();
    OdDbLayoutPtr pLayout = OdDbLayout::createObject();
};

TEST_F(LayoutViewports, TheOverallViewportStaysFirstWhenTheBlockOrderChanges)
{
    // The block holds B, C, A; an earlier refresh saw A (the overall viewport) first.
    pSheet->appendOdDbEntity(newTestEntity());  // not a viewport: not listed
    const OdDbObjectId b = addViewport();
    const OdDbObjectId c = addViewport();
    const OdDbObjectId a = addViewport();
    OdDbLayoutImpl* pImpl = pLayout->layoutImpl();
    // One list gets a single id and the other none. The unequal lengths make the refresh read the
    // block again, and the A at the front is what it keeps as the overall viewport.
    pImpl->m_viewportsOverallFirst = OdDbObjectIdArray();
    pImpl->m_viewportsOverallFirst.append(a);
    pImpl->m_viewportIds = OdDbObjectIdArray();

    OdDbObjectIdArray blockOrder;
    getViewportArray(pLayout, blockOrder);
    // The plain entity is left out and A stays last, although it is the overall viewport.
    EXPECT_EQ(std::vector<OdDbObjectId>(blockOrder.begin(), blockOrder.end()), (std::vector<OdDbObjectId>{b, c, a}));
    EXPECT_EQ(walk(newLayoutViewportIterator(pLayout)), (std::vector<OdDbObjectId>{a, b, c}));
    EXPECT_EQ(walk(newLayoutBlockOrderIterator(pLayout)), (std::vector<OdDbObjectId>{b, c, a}));
    EXPECT_EQ(pLayout->firstViewportId(), b);  // the first of the block-order list
}

// A viewport that stands in the model block and is also handed to the layout still leaves both
// lists empty.
TEST_F(LayoutViewports, TheModelLayoutHasEmptyLists)
{
    OdDbLayoutPtr pModel = OdDbLayout::createObject();
    pDb->addNewObject(pModel);
    pModel->setBlockTableRecordId(pDb->getModelSpaceId());
    OdDbViewportPtr pStray = OdDbViewport::createObject();
    OdDbBlockTableRecordPtr(pDb->getModelSpaceId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(pStray);
    pModel->addViewport(pStray->objectId());
    // Making the iterator refreshes the lists, so it has to come before the two checks that read
    // the fields directly.
    EXPECT_TRUE(newLayoutViewportIterator(pModel)->done());
    EXPECT_TRUE(pModel->layoutImpl()->m_viewportIds.isEmpty());
    EXPECT_TRUE(pModel->layoutImpl()->m_viewportsOverallFirst.isEmpty());
}

// A done iterator refuses to give an id or an entity but can be used again: seek or start puts it
// back on an entry.
TEST_F(LayoutViewports, IteratorEndsAndRefusesOutsideItsList)
{
    const OdDbObjectId a = addViewport();
    const OdDbObjectId b = addViewport();
    OdDbObjectIteratorPtr pIter = newLayoutViewportIterator(pLayout);
    EXPECT_EQ(pIter->objectId(), a);
    EXPECT_TRUE(pIter->entity());
    // A backward step from the first entry leaves the list and ends the walk.
    pIter->step(false);
    EXPECT_TRUE(pIter->done());
    EXPECT_EQ(odErrorCodeOf([&] { pIter->objectId(); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { pIter->entity(); }), eInvalidIndex);
    EXPECT_TRUE(pIter->seek(b));
    EXPECT_EQ(pIter->objectId(), b);
    // The layer's id is valid but not in the list, so seek reports failure.
    EXPECT_FALSE(pIter->seek(pDb->getLayerZeroId()));
    pIter->start();
    EXPECT_EQ(pIter->objectId(), a);
}

// Erased ids stay in the list and the walk passes over them, so with both erased a new iterator
// has nowhere to stand.
TEST_F(LayoutViewports, OnlyErasedViewportsLeaveASkippingWalkDone)
{
    const OdDbObjectId a = addViewport();
    const OdDbObjectId b = addViewport();
    eraseKept(a);
    eraseKept(b);
    OdDbObjectIteratorPtr pIter = newLayoutViewportIterator(pLayout);
    EXPECT_TRUE(pIter->done());
    // With the second argument false the walk also stops on erased ids and so stands on the first.
    pIter->start(true, false);
    EXPECT_EQ(pIter->objectId(), a);
    pIter->start(false, true);  // backwards from the first: ends at once
    EXPECT_TRUE(pIter->done());
}

// Positions count from 1. With false the erased viewport still takes up place 2, so the last is 3;
// with true it is passed over and the last becomes 2.
TEST_F(LayoutViewports, AnErasedViewportNumbersMinusOneAndIsOff)
{
    const OdDbObjectId a = addViewport();
    const OdDbObjectId b = addViewport();
    const OdDbObjectId c = addViewport();
    eraseKept(b);
    EXPECT_EQ(pLayout->layoutPosition(b, false), -1);
    EXPECT_EQ(pLayout->layoutPosition(c, false), 3);
    EXPECT_EQ(pLayout->layoutPosition(c, true), 2);
    EXPECT_EQ(pLayout->layoutPosition(a, true), 1);
    EXPECT_FALSE(OdDbViewportPtr(b.safeOpenObject(OdDb::kForRead, true))->isOn());
}

// The database's paper space shows the fixture's layout, and the viewport table
// has an active configuration.
class ViewportAuxObjects : public LayoutViewports {
protected:
    // The base constructor has run by now, so the layout already has the id stored here. The sheet
    // stays the layout's block; this link makes the layout the one found through the database's
    // paper space.
    ViewportAuxObjects()
    {
        OdDbBlockTableRecordPtr(pDb->getPaperSpaceId().safeOpenObject(OdDb::kForWrite))->setLayoutId(pLayout->objectId());
        // The name marks this record as the active configuration.
        pActive->setName(u"*Active");
        OdDbViewportTablePtr(pDb->getViewportTableId().safeOpenObject(OdDb::kForWrite))->add(pActive);
    }
    // Null until an object has been made for the viewport, which is how the tests tell that
    // nothing happened.
    static OdDbObjectId auxOf(const OdDbObjectId& viewportId)
    {
        return OdDbViewportPtr(viewportId.safeOpenObject())->ownedObjectId();
    }

    OdDbViewportTableRecordPtr pActive = OdDbViewportTableRecord::createObject();
};

// The second call finds the object in place and must keep its id.
TEST_F(ViewportAuxObjects, ConfigurationGetsANewObjectOnce)
{
    ensureViewportAuxObject(pActive);
    const OdDbObjectId aux = pActive->ownedObjectId();
    ASSERT_FALSE(aux.isNull());
    const OdDbObjectPtr pAux = aux.safeOpenObject();
    EXPECT_TRUE(OdDbViewportAux::cast(pAux.get()));
    EXPECT_EQ(pAux->ownerId(), pActive->objectId());
    ensureViewportAuxObject(pActive);
    EXPECT_EQ(pActive->ownedObjectId(), aux);
}

TEST_F(ViewportAuxObjects, OverallViewportGetsANewObjectTheOthersACopyOfTheActiveConfigurations)
{
    const OdDbObjectId overall = addViewport();
    const OdDbObjectId other = addViewport();
    const OdDbObjectId beforeActiveHasOne = addViewport();
    // Done before the configuration has an object, so there is nothing to copy and this viewport
    // must get a new one.
    ensureViewportAuxObject(OdDbObjectPtr(beforeActiveHasOne.safeOpenObject()));
    ensureViewportAuxObject(pActive);
    for (const OdDbObjectId& id : {overall, other})
        ensureViewportAuxObject(OdDbObjectPtr(id.safeOpenObject()));

    const OdDbObjectId configurationAux = pActive->ownedObjectId();
    for (const OdDbObjectId& id : {overall, other, beforeActiveHasOne}) {
        const OdDbObjectId aux = auxOf(id);
        ASSERT_FALSE(aux.isNull());
        // A copy must be an object of its own, owned by its viewport, and not a second reference
        // to the configuration's.
        EXPECT_NE(aux, configurationAux);
        const OdDbObjectPtr pAux = aux.safeOpenObject();
        EXPECT_TRUE(OdDbViewportAux::cast(pAux.get()));
        EXPECT_EQ(pAux->ownerId(), id);
    }
    const OdDbObjectId kept = auxOf(other);
    ensureViewportAuxObject(OdDbObjectPtr(other.safeOpenObject()));
    EXPECT_EQ(auxOf(other), kept);
}

// The two switches are tried one at a time, the first put back before the second is set. The ids
// are checked at the end, where null shows that no call made an object.
TEST_F(ViewportAuxObjects, NothingIsMadeWhenTheDatabaseSaysNo)
{
    const OdDbObjectId viewport = addViewport();
    pDb->setAuxCreationOff(true);
    ensureViewportAuxObject(OdDbObjectPtr(viewport.safeOpenObject()));
    ensureViewportAuxObject(pActive);
    pDb->setAuxCreationOff(false);
    pDb->setStateFlag2000(true);
    ensureViewportAuxObject(OdDbObjectPtr(viewport.safeOpenObject()));
    pDb->setStateFlag2000(false);
    OdDbViewportPtr pLoose = OdDbViewport::createObject();  // in no database
    ensureViewportAuxObject(pLoose);
    ensureViewportAuxObject(nullptr);
    EXPECT_TRUE(auxOf(viewport).isNull());
    EXPECT_TRUE(pActive->ownedObjectId().isNull());
    EXPECT_TRUE(pLoose->ownedObjectId().isNull());
}

// The error comes before an id is stored, so the configuration stays without an object.
TEST_F(ViewportAuxObjects, UnregisteredClassIsRefusedAndNothingChanges)
{
    OdDbViewportAux::rxUninit();
    EXPECT_EQ(odErrorCodeOf([] { newAuxObject(); }), 255);
    EXPECT_EQ(odErrorCodeOf([&] { ensureViewportAuxObject(pActive); }), 255);
    // The class must be back for tests that follow in the same process. The checks above use
    // EXPECT so that a failed one still gets here.
    OdDbViewportAux::rxInit();
    EXPECT_TRUE(pActive->ownedObjectId().isNull());
}

// A paper layout serves its overall viewport, the first one added; the other goes without.
TEST_F(ViewportAuxObjects, LayoutGivesItsActiveViewportAnObject)
{
    const OdDbObjectId overall = addViewport();
    const OdDbObjectId other = addViewport();
    ensureLayoutViewportObjects(pLayout);
    EXPECT_FALSE(auxOf(overall).isNull());
    EXPECT_TRUE(auxOf(other).isNull());
}

// In tiled mode the answer comes from the model-space block, otherwise from the paper-space block,
// which the fixture has linked with its layout.
TEST_F(ViewportAuxObjects, ActiveLayoutFollowsTheTiledMode)
{
    EXPECT_EQ(activeLayoutIdOf(pDb), OdDbBlockTableRecordPtr(pDb->getModelSpaceId().safeOpenObject())->getLayoutId());
    pDb->setTiledModelMode(false);
    EXPECT_EQ(activeLayoutIdOf(pDb), pLayout->objectId());
}

// Adds nothing to the base; it gives these tests a suite name of their own.
class PlotSettingsDefaults : public LayoutViewports {};

// The sheet is 210 by 297 and rotation 1 lays it on its side. Along x it runs from -20 to 297 - 20
// = 277, along y from -7.5 to 210 - 7.5 = 202.5.
TEST_F(PlotSettingsDefaults, MetricSheetIsA4AndItsCornersBecomeThePaperLimits)
{
    pDb->setMeasurementSystem(1);
    OdDbPlotSettingsImpl* pImpl = pLayout->plotSettingsImpl();
    pImpl->m_paperSize[0] = 297.0;  // 297 x 0: no paper yet
    ASSERT_TRUE(applyPlotSettingsDefaults(pLayout, pDb));
    double width = 0, height = 0;
    pLayout->paperSize(width, height);
    EXPECT_EQ(height, 297.0);
    EXPECT_EQ(width, 210.0);
    EXPECT_EQ(pLayout->plotPaperUnits(), 1);
    EXPECT_EQ(pLayout->leftMargin(), 20.0);
    EXPECT_EQ(pLayout->bottomMargin(), 7.5);
    EXPECT_EQ(pLayout->rightMargin(), 20.0);
    EXPECT_EQ(pLayout->topMargin(), 7.5);
    EXPECT_EQ(pLayout->canonicalMediaName(), OdString(u"ISO_A4_(210.00_x_297.00_MM)"));
    EXPECT_EQ(pLayout->plotType(), 5);
    EXPECT_EQ(pLayout->plotRotation(), 1);
    EXPECT_EQ(pLayout->plotDeviceName(), OdString(u"none_device"));
    EXPECT_EQ(pDb->paperLimitsMin(), OdGePoint2d(-20, -7.5));
    EXPECT_EQ(pDb->paperLimitsMax(), OdGePoint2d(277, 202.5));

    // The minimum lies above the maximum, so the box takes the first corner instead of growing
    // from its own numbers.
    OdGeExtents2d sheet(OdGePoint2d(1e20, 1e20), OdGePoint2d(-1e20, -1e20));
    layoutPaperExtents(pLayout, sheet);
    EXPECT_EQ(sheet.minPoint(), pDb->paperLimitsMin());
    EXPECT_EQ(sheet.maxPoint(), pDb->paperLimitsMax());

    // A sheet with its paper is left alone.
    pImpl->m_plotType = 0;
    // Type 0 would turn back into 5 if the defaults were applied again.
    EXPECT_FALSE(applyPlotSettingsDefaults(pLayout, pDb));
    EXPECT_EQ(pLayout->plotType(), 0);
}

// Sizes and margins are in millimetres though the paper units are 0, while the limits come out in
// inches: 279.4 / 25.4 = 11, less a margin of 0.25, is 10.75, and 215.9 / 25.4 = 8.5 gives 8.25.
TEST_F(PlotSettingsDefaults, ImperialSheetIsLetterWithItsOwnMargins)
{
    OdDbPlotSettingsImpl* pImpl = pLayout->plotSettingsImpl();
    pImpl->m_plotPaperUnits = 0;
    ASSERT_TRUE(applyPlotSettingsDefaults(pLayout, pDb));
    double width = 0, height = 0;
    pLayout->paperSize(width, height);
    EXPECT_EQ(height, 279.4);
    EXPECT_EQ(width, 215.9);
    EXPECT_EQ(pLayout->plotPaperUnits(), 0);
    EXPECT_EQ(pLayout->leftMargin(), 6.35001);
    EXPECT_EQ(pLayout->bottomMargin(), 6.35001);
    EXPECT_EQ(pLayout->rightMargin(), 6.35);
    EXPECT_EQ(pLayout->topMargin(), 6.35);
    EXPECT_EQ(pLayout->canonicalMediaName(), OdString(u"Letter_(8.50_x_11.00_Inches)"));
    EXPECT_EQ(pDb->paperLimitsMin(), OdGePoint2d(-0.25, -0.25));
    EXPECT_EQ(pDb->paperLimitsMax(), OdGePoint2d(10.75, 8.25));
}

TEST_F(PlotSettingsDefaults, SheetCornersFollowScaleAndRotation)
{
    OdDbPlotSettingsImpl* pImpl = pLayout->plotSettingsImpl();
    pImpl->m_plotPaperUnits = 1;
    // Element 0 runs along y when the rotation is 0 and along x when it is 1.
    pImpl->m_paperSize[0] = 100.0;
    pImpl->m_paperSize[1] = 50.0;
    pImpl->m_leftMargin = 1.0;
    pImpl->m_bottomMargin = 2.0;
    pImpl->m_rightMargin = 3.0;
    pImpl->m_topMargin = 4.0;
    // Two to one halves the lengths: the sheet becomes 50 by 25 and the margins 0.5, 1, 1.5 and 2.
    // They differ so that a mixed-up margin shows.
    pImpl->m_customScaleNumerator = 2.0;
    pImpl->m_customScaleDenominator = 1.0;
    // The margins in use change with the rotation. At 0, x runs from -2 to 25 - 2 = 23 and y from
    // -1.5 to 50 - 1.5 = 48.5. At 1 the sides swap and the left and top margins count: -0.5 to
    // 49.5 and -2 to 23.
    const struct {
        OdInt16 rotation;
        OdGePoint2d min, max;
    } cases[] = {
        // Halved by the scale; left = -m4, right = P2 - m4, bottom = -m3, top = P1 - m3.
        {0, {-2, -1.5}, {23, 48.5}},
        {1, {-0.5, -2}, {49.5, 23}},
        {2, {-1, -0.5}, {24, 49.5}},
        {3, {-1.5, -1}, {48.5, 24}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        pImpl->m_plotRotation = c.rotation;
        // A new box for each rotation keeps the corners of the previous one out.
        OdGeExtents2d sheet(OdGePoint2d(1e20, 1e20), OdGePoint2d(-1e20, -1e20));
        layoutPaperExtents(pLayout, sheet);
        EXPECT_EQ(sheet.minPoint(), c.min);
        EXPECT_EQ(sheet.maxPoint(), c.max);
    }
    pImpl->m_customScaleNumerator = 0.0;  // no scale: every length counts as 0
    // This box is a valid one, so it keeps its maximum and grows down to the sheet, which has
    // shrunk to the origin.
    OdGeExtents2d sheet(OdGePoint2d(1, 1), OdGePoint2d(2, 2));
    layoutPaperExtents(pLayout, sheet);
    EXPECT_EQ(sheet.minPoint(), OdGePoint2d(0, 0));
    EXPECT_EQ(sheet.maxPoint(), OdGePoint2d(2, 2));
}

}  // namespace
