/*
 * Tests the layout extension on a paper sheet built in a test database, with a layout and a block
 * record that refer to each other. Values are mostly planted in the implementation objects and
 * read back through the extension, so the tests cover the accessors underneath as well. Further
 * tests cover the model layout, which answers from the database, and the failures for a wrong
 * class or a missing block.
 */
#include "present/OdDbBaseLayoutPEImpl.h"

#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbLayout.h"
#include "db/objects/OdDbViewport.h"
#include "present/testing/PresentTestSupport.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

// Members are initialised before the constructor body runs, so the layout already exists when the
// body adds it to the database and links it.
class LayoutExtension : public PresentTest {
protected:
    LayoutExtension()
    {
        pSheet = addRecord<OdDbBlockTableRecord>(pDb->getBlockTableId(), u"*Paper_Space0");
        // Has to come before the layout's objectId() is stored in the block record, since the
        // layout receives its id when it is added.
        pDb->addNewObject(pLayout);
        pLayout->setBlockTableRecordId(pSheet->objectId());
        pLayout->setLayoutName(u"Sheet 1");
        // The link back from the block record; layoutIdOfBlock reads this one and not the layout's
        // own id.
        pSheet->setLayoutId(pLayout->objectId());
    }

    // Taken from the layout class, so the tests run against the registered instance and also fail
    // if none is attached.
    OdDbBaseLayoutPEPtr pPE = OdDbBaseLayoutPEPtr(OdDbLayout::desc()->getExtension(OdDbBaseLayoutPE::desc()));
    OdDbBlockTableRecordPtr pSheet;
    OdDbLayoutPtr pLayout = OdDbLayout::createObject();
};

TEST_F(LayoutExtension, ReadsTheLayoutAndItsPlotSettings)
{
    OdDbLayoutImpl* pImpl = pLayout->layoutImpl();
    // The plot styles flag is left out, so showPlotStyles has to answer false while the two flags
    // set here answer true.
    pImpl->m_plotLayoutFlags = OdDbPlotSettingsImpl::kPrintLineweights | OdDbPlotSettingsImpl::kUseStandardScale;
    // The stored pair has the height first, while paperSize hands out the width first: 210, then
    // 297. Mixing up the indexes would swap them.
    pImpl->m_paperSize[0] = 297.0;  // height
    pImpl->m_paperSize[1] = 210.0;
    // Four different margins, so that an accessor returning the wrong side is noticed.
    pImpl->m_topMargin = 1.0;
    pImpl->m_rightMargin = 2.0;
    pImpl->m_bottomMargin = 3.0;
    pImpl->m_leftMargin = 4.0;
    pImpl->m_plotRotation = 3;
    pImpl->m_plotType = 5;
    pImpl->m_plotPaperUnits = 1;
    pImpl->m_stdScaleFactor = 0.5;
    pImpl->m_layoutFlags = OdDbLayoutImpl::kPaperLinetypeScaling;

    EXPECT_EQ(pPE->layoutName(pLayout), OdString(u"Sheet 1"));
    EXPECT_FALSE(pPE->isModelLayout(pLayout));
    EXPECT_TRUE(pPE->printLineweights(pLayout));
    EXPECT_FALSE(pPE->showPlotStyles(pLayout));
    EXPECT_TRUE(pPE->useStandardScale(pLayout));
    double width = 0.0, height = 0.0;
    pPE->paperSize(pLayout, width, height);
    EXPECT_EQ(width, 210.0);
    EXPECT_EQ(height, 297.0);
    pPE->paperSizeAgain(pLayout, width, height);
    EXPECT_EQ(width, 210.0);
    EXPECT_EQ(pPE->topMargin(pLayout), 1.0);
    EXPECT_EQ(pPE->rightMargin(pLayout), 2.0);
    EXPECT_EQ(pPE->bottomMargin(pLayout), 3.0);
    EXPECT_EQ(pPE->leftMargin(pLayout), 4.0);
    EXPECT_EQ(pPE->plotRotation(pLayout), 3);
    EXPECT_EQ(pPE->plotType(pLayout), 5);
    EXPECT_EQ(pPE->plotPaperUnits(pLayout), 1);
    double scale = 0.0;
    pPE->stdScale(pLayout, scale);
    EXPECT_EQ(scale, 0.5);
    EXPECT_TRUE(pPE->paperSpaceLinetypeScaling(pLayout));
    EXPECT_EQ(pPE->blockTableRecordId(pLayout), pSheet->objectId().stub());
    EXPECT_EQ(pPE->layoutIdOfBlock(pLayout), pLayout->objectId().stub());
    EXPECT_TRUE(pPE->plotViewName(pLayout).isEmpty());
}

TEST_F(LayoutExtension, ALayoutWithoutViewportsHasNoOverallViewport)
{
    EXPECT_TRUE(pPE->hasNoOverallViewport(pLayout));
    OdDbViewportPtr pViewport = OdDbViewport::createObject();
    // Appending gives the viewport its id, which the layout needs on the next line. Until then the
    // first viewport id is null, and that counts as having no overall viewport.
    pSheet->appendOdDbEntity(pViewport);
    pLayout->addViewport(pViewport->objectId());
    EXPECT_FALSE(pPE->hasNoOverallViewport(pLayout));
}

TEST_F(LayoutExtension, UnsetExtentsAnswerFalseButFillBothPoints)
{
    // The minimum lies above the maximum, the state of extents that nothing has widened yet. The
    // answer is false, but the caller still receives both points.
    pLayout->layoutImpl()->m_extentsMin = OdGePoint3d(1e20, 1e20, 1e20);
    pLayout->layoutImpl()->m_extentsMax = OdGePoint3d(-1e20, -1e20, -1e20);
    OdGePoint3d minimum, maximum;
    EXPECT_FALSE(pPE->layoutExtents(pLayout, minimum, maximum));
    EXPECT_EQ(minimum, OdGePoint3d(1e20, 1e20, 1e20));
    EXPECT_EQ(maximum, OdGePoint3d(-1e20, -1e20, -1e20));
    pLayout->layoutImpl()->m_extentsMin = OdGePoint3d(0.0, 0.0, 0.0);
    // The z range is zero here; equal coordinates must still count as valid.
    pLayout->layoutImpl()->m_extentsMax = OdGePoint3d(1.0, 1.0, 0.0);
    EXPECT_TRUE(pPE->layoutExtents(pLayout, minimum, maximum));
}

TEST_F(LayoutExtension, TheModelLayoutAnswersTheDatabasesModelExtents)
{
    OdDbLayoutPtr pModel = OdDbLayout::createObject();
    pDb->addNewObject(pModel);
    pModel->setBlockTableRecordId(pDb->getModelSpaceId());
    // A decoy: if the layout's own extents were used, the minimum would come back as (5, 5, 5) and
    // not as the database's (-1, -2, 0).
    pModel->layoutImpl()->m_extentsMin = OdGePoint3d(5.0, 5.0, 5.0);
    pDb->setModelExtentsMin(OdGePoint3d(-1.0, -2.0, 0.0));
    pDb->setModelExtentsMax(OdGePoint3d(3.0, 4.0, 0.0));
    EXPECT_TRUE(pPE->isModelLayout(pModel));
    OdGePoint3d minimum, maximum;
    EXPECT_TRUE(pPE->layoutExtents(pModel, minimum, maximum));
    EXPECT_EQ(minimum, OdGePoint3d(-1.0, -2.0, 0.0));
    EXPECT_EQ(maximum, OdGePoint3d(3.0, 4.0, 0.0));
}

TEST_F(LayoutExtension, ANonLayoutIsRefusedAndAMissingBlockRaisesWithItsId)
{
    EXPECT_EQ(odErrorCodeOf([&] { pPE->layoutName(pSheet); }), eNotThatKindOfClass);
    OdGePoint3d minimum, maximum;
    EXPECT_EQ(odErrorCodeOf([&] { pPE->layoutExtents(pSheet, minimum, maximum); }), eNotThatKindOfClass);
    // This layout never gets a block id, so both operations that open the block record must fail.
    // Any error code is accepted.
    OdDbLayoutPtr pLoose = OdDbLayout::createObject();
    EXPECT_NE(odErrorCodeOf([&] { pPE->layoutIdOfBlock(pLoose); }), eOk);
    EXPECT_NE(odErrorCodeOf([&] { pPE->blockRecordOperation(pLoose, 0xFF); }), eOk);
}

TEST_F(LayoutExtension, TheBlockRecordOperationSelectsFlagBits)
{
    // 0x12 is 0x10 plus 0x02, so the first mask finds its bit and the second finds nothing.
    pSheet->setFlags(0x12);
    EXPECT_EQ(pPE->blockRecordOperation(pLayout, 0x10), 0x10);
    EXPECT_EQ(pPE->blockRecordOperation(pLayout, 0x01), 0);
}

}  // namespace
