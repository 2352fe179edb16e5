#include "present/OdDbLayoutViewFitting.h"

#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbLayout.h"
#include "db/objects/testing/RecordingViewPE.h"
#include "ge/OdGeBoundBlock3d.h"
#include "present/OdDbPlotSheet.h"
#include "present/testing/CameraView.h"
#include "present/testing/PresentTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A view record's camera: its target, a fixed up vector, parallel; its
// extents a box of its field around the origin.
class CameraPE : public RecordingViewPE {
public:
    OdGePoint3d target(const OdRxObject*) const override { return m_target; }
    OdGeVector3d upVector(const OdRxObject*) const override { return OdGeVector3d::kYAxis; }
    bool isPerspective(const OdRxObject*) const override { return false; }
    bool viewExtents(const OdRxObject*, OdGeBoundBlock3d& extents) const override
    {
        // The box is off centre and twice as wide as high, so a wrong middle or swapped sizes
        // would show.
        extents.setMinMax(OdGePoint3d(-2.0, -1.0, 0.0), OdGePoint3d(6.0, 3.0, 0.0));
        return true;
    }
    void copyView(OdRxObject* pView, const OdRxObject* pSource) const override
    {
        m_copies.push_back({pView, pSource});
    }
    void setCorners(OdRxObject* pView, const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) const override
    {
        m_corners.push_back({pView, lowerLeft, upperRight});
    }
    OdGePoint3d m_target;
    // The logs are mutable because the adapter's methods are const.
    mutable std::vector<std::pair<OdRxObject*, const OdRxObject*>> m_copies;
    struct Corners {
        OdRxObject* pView;
        OdGePoint2d lowerLeft;
        OdGePoint2d upperRight;
    };
    mutable std::vector<Corners> m_corners;
};

// A helper's device: what it was sized to.
class SizedDevice : public OdGsDevice {
public:
    // Fitting sizes the device with the integer rectangle and zooming with the double one;
    // separate logs show which overload was used.
    void onSize(const OdGsDCRect& rect) override { m_sizes.push_back(rect); }
    void onSize(const OdGsDCRectDouble& rect) override { m_doubleSizes.push_back(rect); }
    std::vector<OdGsDCRect> m_sizes;
    std::vector<OdGsDCRectDouble> m_doubleSizes;
};

class LayoutViewFitting : public PresentTest {
protected:
    LayoutViewFitting()
    {
        pModelLayout = OdDbLayout::createObject();
        pDb->addNewObject(pModelLayout);
        pModelLayout->setBlockTableRecordId(pDb->getModelSpaceId());
        // The block must lead to the layout as well, so the link is set from both sides.
        OdDbBlockTableRecordPtr(pDb->getModelSpaceId().safeOpenObject(OdDb::kForWrite))
            ->setLayoutId(pModelLayout->objectId());
        pActive = addRecord<OdDbViewportTableRecord>(pDb->getViewportTableId(), u"*Active");
        pDb->setTiledModelMode(true);
        // Registration is made on the class, not on one record, and points to a member of this
        // fixture. The destructor has to undo it, or the class would keep a pointer to a destroyed
        // adapter.
        OdDbViewportTableRecord::desc()->addExtension(OdAbstractViewPE::desc(), &recordPE);
    }
    ~LayoutViewFitting() override { OdDbViewportTableRecord::desc()->removeExtension(OdAbstractViewPE::desc()); }

    // Gives direct access to the plot settings held in the layout's implementation, without going
    // through their setters.
    OdDbPlotSettingsImpl& settings() { return *pModelLayout->layoutImpl(); }

    OdStaticRxObject<CameraPE> recordPE;
    OdStaticRxObject<CameraPE> viewPE;
    OdStaticRxObject<CameraView> view;
    OdStaticRxObject<SizedDevice> device;
    OdDbLayoutPtr pModelLayout;
    OdDbViewportTableRecordPtr pActive;
};

TEST_F(LayoutViewFitting, ADisplayPlotCentresOnTheProjectedTargetAndCoversTheDevice)
{
    settings().m_paperSize[0] = 200.0;  // height
    settings().m_paperSize[1] = 300.0;
    settings().m_plotPaperUnits = 1;
    settings().m_plotType = OdDbPlotSheet::kDisplay;
    pActive->setTarget(OdGePoint3d(0.0, 0.0, 5.0));  // the plane the centre is projected onto
    recordPE.m_target = OdGePoint3d(10.0, 20.0, 1.0);
    recordPE.m_fieldWidth = 40.0;
    recordPE.m_fieldHeight = 30.0;

    OdGsDCRect paperRect{};
    fitViewToLayoutPlot(paperRect, &device, &view, true, pDb);
    // X and Y come from the adapter's target and Z from the record's stored one. The position lies
    // one unit further along Z, the view direction.
    EXPECT_EQ(view.m_target, OdGePoint3d(10.0, 20.0, 5.0));
    EXPECT_EQ(view.m_position, OdGePoint3d(10.0, 20.0, 6.0));
    EXPECT_EQ(view.m_upVector, OdGeVector3d::kYAxis);
    EXPECT_EQ(view.m_fieldWidth, 40.0);
    EXPECT_EQ(view.m_fieldHeight, 30.0);
    EXPECT_EQ(view.m_projection, 0);
    EXPECT_EQ(view.m_lowerLeft, OdGePoint2d(0.0, 0.0));
    EXPECT_EQ(view.m_upperRight, OdGePoint2d(1.0, 1.0));
    ASSERT_EQ(device.m_sizes.size(), 1u);
    EXPECT_EQ(device.m_sizes[0].m_max.x, OdInt32(40.0 * kPointsPerMm));  // at scale 1, from the corner
    EXPECT_EQ(device.m_sizes[0].m_max.y, OdInt32(30.0 * kPointsPerMm));
    EXPECT_EQ(paperRect.m_max.x, OdInt32(40.0 * kPointsPerMm));
}

// The box from (-2, -1, 0) to (6, 3, 0) has its middle at (2, 1, 0) and measures 8 by 4. The
// stored target lies in the same plane, so the projection moves nothing.
TEST_F(LayoutViewFitting, AnExtentsPlotFramesWhatTheRecordShows)
{
    settings().m_paperSize[0] = 200.0;
    settings().m_paperSize[1] = 300.0;
    settings().m_plotType = OdDbPlotSheet::kExtents;
    OdGsDCRect paperRect{};
    fitViewToLayoutPlot(paperRect, &device, &view, true, pDb);
    EXPECT_EQ(view.m_target, OdGePoint3d(2.0, 1.0, 0.0));
    EXPECT_EQ(view.m_fieldWidth, 8.0);
    EXPECT_EQ(view.m_fieldHeight, 4.0);
}

TEST_F(LayoutViewFitting, ZoomingCopiesTheActiveRecordAndWidensTheBox)
{
    // The view answers with its own adapter, which keeps the calls made on the view apart from the
    // reads made on the record.
    view.m_pAdapter = &viewPE;
    view.m_fieldWidth = 1000.0;
    view.m_fieldHeight = 10.0;
    const OdGsDCRect rect{{0, 0}, {640, 480}};
    zoomViewToLayoutExtents(rect, &device, &view, true, pDb, true);
    ASSERT_EQ(device.m_doubleSizes.size(), 1u);
    EXPECT_EQ(device.m_doubleSizes[0].m_max, OdGePoint2d(640.0, 480.0));
    ASSERT_EQ(viewPE.m_copies.size(), 1u);
    // The source of the copy must be the very record named "*Active", found through the viewport
    // table.
    EXPECT_EQ(viewPE.m_copies[0].second, pActive.get());
    ASSERT_EQ(viewPE.m_corners.size(), 1u);
    EXPECT_EQ(viewPE.m_corners[0].upperRight, OdGePoint2d(1.0, 1.0));
    ASSERT_EQ(viewPE.m_zoomCalls.size(), 1u);
    // The record's adapter reports extents, so the zoom must receive a box and not null.
    EXPECT_TRUE(viewPE.m_zoomCalls[0].bExtentsGiven);
    EXPECT_DOUBLE_EQ(viewPE.m_zoomCalls[0].marginFactor, 1.0005);

    // Same view and rectangle with the tight flag off: only the margin should change, from 1.0005
    // to 1.02.
    zoomViewToLayoutExtents(rect, &device, &view, true, pDb, false);
    EXPECT_DOUBLE_EQ(viewPE.m_zoomCalls.back().marginFactor, 1.02);
}

}  // namespace
