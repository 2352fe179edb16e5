/*
 * Tests cameras against views in a database whose host services count how often the camera-update
 * setting is asked for. Most tests add a view, run updateViewCameras, and then follow the view's
 * extra id to the camera. The count tells the two paths of the pass apart, since making a camera
 * asks the question and updating one does not.
 */
#include "db/objects/OdDbCamera.h"

#include "db/objects/OdDbLayerTableRecord.h"
#include "db/objects/OdDbLine.h"
#include "db/objects/OdDbSymbolTable.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Counts the camera-update questions of the database it serves.
class CameraHost : public TestHostServices {
public:
    bool cameraUpdateEnabled() override
    {
        ++m_nQuestions;
        return m_bUpdate;
    }
    int m_nQuestions = 0;
    bool m_bUpdate = true;
};

// Uses a database of its own, because the counting host has to be passed in when the database is
// created.
class ViewCameras : public EntityTest {
protected:
    // Declared before the database, which is given its address. Members are destroyed in reverse
    // order, so the host outlives the database.
    OdStaticRxObject<CameraHost> cameraHost;
    OdDbDatabasePtr pCamDb = OdDbDatabase::createObject(&cameraHost);

    OdDbObjectId addView(const OdChar* name, bool bPerspective, OdUInt8 flags = 0)
    {
        OdDbViewTablePtr pTable = OdDbViewTable::cast(pCamDb->getViewTableId().safeOpenObject(OdDb::kForWrite));
        OdDbViewTableRecordPtr pView = OdDbViewTableRecord::createObject();
        pView->setName(name);
        pView->setFlags(flags);
        pView->setPerspectiveEnabled(bPerspective);
        pView->setLensLength(50.0);
        // This target and the direction below put the eye at (1, 2, 13), the position that the
        // pass test expects.
        pView->setTarget(OdGePoint3d(1, 2, 3));
        pView->setViewDirection(OdGeVector3d(0, 0, 10));
        return pTable->add(pView);
    }
    OdDbViewTableRecordPtr view(const OdDbObjectId& id, OdDb::OpenMode mode = OdDb::kForRead)
    {
        return OdDbViewTableRecord::cast(id.safeOpenObject(mode));
    }
    int cameraLayers()
    {
        int count = 0;
        OdDbLayerTablePtr pTable = OdDbLayerTable::cast(pCamDb->getLayerTableId().safeOpenObject());
        // Counts by name instead of looking the layer up, so a second layer of the same name would
        // show.
        for (OdDbSymbolTableIteratorPtr pIt = pTable->newIterator(); !pIt->done(); pIt->step())
            count += pIt->getRecord()->getName() == kCameraLayerName ? 1 : 0;
        return count;
    }
};

TEST_F(ViewCameras, LensLengthGivesTheFieldsOfView)
{
    OdDbCameraPtr pCamera = OdDbCamera::createObject();
    // The camera keeps this view and returns it again, so the values set through pView are the
    // ones updateFromView reads.
    OdDbViewTableRecordPtr pView = pCamera->getView();
    ASSERT_FALSE(pView.isNull());  // a temporary view for a camera outside a database
    pView->setLensLength(50.0);
    pView->setTarget(OdGePoint3d(1, 0, 0));
    pView->setViewDirection(OdGeVector3d(0, 0, 2));
    pView->setViewTwist(0.25);
    pCamera->updateFromView();
    // The lens of 50 gives 35 / 100 = 0.35 across and 24 / 100 = 0.24 in height.
    EXPECT_DOUBLE_EQ(pCamera->horizontalFieldOfView(), 2 * std::atan(0.35));
    EXPECT_DOUBLE_EQ(pCamera->verticalFieldOfView(), 2 * std::atan(0.24));
    EXPECT_EQ(pCamera->position(), OdGePoint3d(1, 0, 2));
    EXPECT_EQ(pCamera->twist(), 0.25);

    pCamera->setView(OdDbObjectId());  // the id stored already: the temporary view stays
    EXPECT_EQ(pCamera->getView(), pView);
}

TEST_F(ViewCameras, PassKeepsOneCameraPerPerspectiveView)
{
    const OdDbObjectId viewId = addView(u"eye", true);
    updateViewCameras(pCamDb);
    const OdDbObjectId cameraId = view(viewId)->extraId();
    ASSERT_FALSE(cameraId.isNull());
    OdDbCameraPtr pCamera = OdDbCamera::cast(cameraId.safeOpenObject());
    EXPECT_EQ(pCamera->viewId(), viewId);
    EXPECT_EQ(pCamera->layerId(), pCamDb->findLayerId(kCameraLayerName));
    EXPECT_EQ(pCamera->position(), OdGePoint3d(1, 2, 13));
    EXPECT_EQ(cameraHost.m_nQuestions, 1);

    updateViewCameras(pCamDb);  // kept and updated
    EXPECT_EQ(view(viewId)->extraId(), cameraId);
    // Still 1, because the existing camera was updated without asking.
    EXPECT_EQ(cameraHost.m_nQuestions, 1);

    // The pointer is a temporary, so this write access ends with the statement and the pass can
    // open the view itself.
    view(viewId, OdDb::kForWrite)->setPerspectiveEnabled(false);
    updateViewCameras(pCamDb);
    EXPECT_TRUE(view(viewId)->extraId().isNull());
    EXPECT_TRUE(cameraId.isErased());

    // The extra id was cleared with the first camera, so the next pass has to make another one,
    // this time with updating switched off.
    view(viewId, OdDb::kForWrite)->setPerspectiveEnabled(true);
    cameraHost.m_bUpdate = false;
    updateViewCameras(pCamDb);
    const OdDbObjectId secondId = view(viewId)->extraId();
    ASSERT_FALSE(secondId.isNull());
    EXPECT_NE(secondId, cameraId);
    EXPECT_EQ(cameraHost.m_nQuestions, 2);
    EXPECT_EQ(OdDbCamera::cast(secondId.safeOpenObject())->position(), OdGePoint3d());  // defaults kept
    // Two cameras have been made by now, and the second reused the layer of the first.
    EXPECT_EQ(cameraLayers(), 1);
}

TEST_F(ViewCameras, ViewWithFlagBit0NeverGetsACamera)
{
    const OdDbObjectId viewId = addView(u"held", true, 0x01);
    updateViewCameras(pCamDb);
    EXPECT_TRUE(view(viewId)->extraId().isNull());
    EXPECT_EQ(cameraHost.m_nQuestions, 0);
    // The layer is made only on the way to a new camera, so a pass that makes none leaves the
    // layer table as it was.
    EXPECT_EQ(cameraLayers(), 0);
}

TEST_F(ViewCameras, ExtraIdOfAnotherClass)
{
    const OdDbObjectId viewId = addView(u"odd", true);
    OdDbLinePtr pLine = OdDbLine::createObject();
    const OdDbObjectId lineId = pCamDb->addNewObject(pLine);
    // The line is a live object, so the view counts as having something in its extra id and no
    // camera is made in its place.
    view(viewId, OdDb::kForWrite)->setExtraId(lineId);
    pLine->impl()->setOpenMode(-1);
    EXPECT_NO_THROW(updateViewCameras(pCamDb));  // ignored while perspective is on
    EXPECT_EQ(view(viewId)->extraId(), lineId);

    view(viewId, OdDb::kForWrite)->setPerspectiveEnabled(false);
    // With perspective off the pass would have to erase the named object, and it refuses to do so
    // for a line.
    EXPECT_EQ(odErrorCodeOf([&] { updateViewCameras(pCamDb); }), eNotThatKindOfClass);
}

}  // namespace
