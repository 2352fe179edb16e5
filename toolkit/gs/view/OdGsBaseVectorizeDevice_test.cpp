/*
 * Checks the device's bookkeeping through a test device: class registration, the transient manager
 * reached by protocol extension, validity, view lookup and section access. The tests that need
 * registered classes use the fixture, which registers them before each test and removes them
 * afterwards; the others create a device without registration.
 */
#include "gs/view/OdGsBaseVectorizeDevice.h"

#include "gs/testing/GsTestObjects.h"
#include "gi/context/OdGiSectionGeometryManager.h"
#include "gs/view/OdGsTransientManagerPEImpl.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

class DeviceClasses : public ::testing::Test {
protected:
    void SetUp() override
    {
        OdGsBaseVectorizeDevice::rxInit();
        OdGiTransientManagerPE::rxInit();
        device = OdRxObjectImpl<TestDevice>::createObject();
    }
    void TearDown() override
    {
        // The device goes before the classes it was created under, which are then removed in
        // reverse order of registration.
        device.release();
        OdGiTransientManagerPE::rxUninit();
        OdGsBaseVectorizeDevice::rxUninit();
    }

    TestDevicePtr device;
};

class Manager : public OdRxObject {
};

TEST_F(DeviceClasses, TheTransientManagerIsReachedThroughTheDeviceClass)
{
    OdGsTransientManagerPEImpl::attach();
    OdGsTransientManagerPEImpl::attach();   // the second replaces the first
    OdRxObjectPtr pX = device->queryExtension(OdGiTransientManagerPE::desc());
    ASSERT_TRUE(pX);
    auto* pPE = static_cast<OdGiTransientManagerPE*>(pX.get());
    EXPECT_EQ(pPE, &OdGsTransientManagerPEImpl::instance());
    EXPECT_EQ(pPE->transientManager(device.get()), nullptr);

    OdSmartPtr<Manager> manager = OdRxObjectImpl<Manager>::createObject();
    pPE->setTransientManager(device.get(), manager.get());
    EXPECT_EQ(pPE->transientManager(device.get()), manager.get());
    // One reference is the local pointer's, the other the device's. Setting the same manager again
    // must not add a third.
    EXPECT_EQ(manager->refCount(), 2);
    pPE->setTransientManager(device.get(), manager.get());
    EXPECT_EQ(manager->refCount(), 2);

    // This object is not a device, so the set call must have no effect: no manager is found and
    // the count stays at 2.
    OdStaticRxObject<Manager> other;
    pPE->setTransientManager(&other, manager.get());
    EXPECT_EQ(pPE->transientManager(&other), nullptr);
    EXPECT_EQ(pPE->transientManager(nullptr), nullptr);
    EXPECT_EQ(manager->refCount(), 2);

    pPE->setTransientManager(device.get(), nullptr);
    EXPECT_EQ(manager->refCount(), 1);
    OdGsTransientManagerPEImpl::detach();
    EXPECT_TRUE(device->queryExtension(OdGiTransientManagerPE::desc()).isNull());
}

TEST_F(DeviceClasses, RegistrationIsChecked)
{
    // SetUp has already registered the class, so a second registration must raise.
    EXPECT_EQ(odErrorCodeOf([] { OdGsBaseVectorizeDevice::rxInit(); }), eExtendedError);
    EXPECT_EQ(device->rxClass(), OdGsBaseVectorizeDevice::desc());
    EXPECT_EQ(OdGsBaseVectorizeDevice::query(device.get()).get(), device.get());
}

TEST(OdGsBaseVectorizeDevice, SetValidEmptiesTheInvalidList)
{
    TestDevicePtr device = OdRxObjectImpl<TestDevice>::createObject();
    device->invalidate(OdGsDCRect{{0, 0}, {10, 10}});
    EXPECT_FALSE(device->isValid());
    // Marking the device invalid also drops the recorded rectangle; the device then stays invalid
    // through the flag alone.
    device->setValid(false);
    EXPECT_TRUE(device->invalidRects().empty());
    EXPECT_EQ(device->validityWord(), -1);
    EXPECT_TRUE(device->deviceFlags() & OdGsBaseVectorizeDevice::kInvalid);
    device->setValid(true);
    EXPECT_EQ(device->validityWord(), 0);
    EXPECT_TRUE(device->isValid());
}

TEST(OdGsBaseVectorizeDevice, OverallViewIsTheFirstMarkedOne)
{
    TestDevicePtr device = OdRxObjectImpl<TestDevice>::createObject();
    EXPECT_EQ(device->overallView(), nullptr);
    OdGsClientViewInfo info;
    // Created before the mark is put into the shared info, so this view is listed first and must
    // still be passed over.
    OdGsViewPtr plain = device->createView(&info, false);
    info.viewportFlags = OdGsClientViewInfo::kOverallView;
    OdGsViewPtr first = device->createView(&info, false);
    OdGsViewPtr second = device->createView(&info, false);
    device->addView(plain.get());
    device->addView(first.get());
    device->addView(second.get());
    EXPECT_EQ(device->overallView(), first.get());
    EXPECT_EQ(device->numViews(), 3);
    // With three views, 3 is the first index past the end. viewAt raises there, whereas eraseView
    // with a bad index just returns false.
    EXPECT_EQ(odErrorCodeOf([&] { device->viewAt(3); }), eInvalidIndex);
    EXPECT_TRUE(device->eraseView(first.get()));
    EXPECT_EQ(device->overallView(), second.get());
    EXPECT_FALSE(device->eraseView(7));
}

TEST(OdGsBaseVectorizeDevice, SectionsNeedTheSectionFlagAndAContext)
{
    TestDevicePtr device = OdRxObjectImpl<TestDevice>::createObject();
    EXPECT_TRUE(device->sectionGeometryMap().isNull());
    // With the flag set, the missing user context alone must keep both results null.
    device->setFlags(OdGsBaseVectorizeDevice::kHasSections);
    EXPECT_TRUE(device->sectionGeometryManager().isNull());
    EXPECT_TRUE(device->sectionGeometryMap().isNull());
}

}  // namespace
