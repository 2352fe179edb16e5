/*
 * Checks that a device class left unregistered has a null descriptor, answers no cast even to
 * OdRxObject, and raises eNotImplementedYet from operations it does not override.
 */
#include "gi/context/OdGsDevice.h"

#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

TEST(OdGsDevice, AnUnregisteredDeviceClassAnswersNoCastAndNoOperation)
{
    EXPECT_EQ(OdGsDevice::desc(), nullptr);
    OdStaticRxObject<OdGsDevice> device;
    EXPECT_TRUE(device.queryExtension(OdRxObject::desc()).isNull());
    EXPECT_EQ(odErrorCodeOf([&] { device.numViews(); }), eNotImplementedYet);
    EXPECT_EQ(odErrorCodeOf([&] { device.isModelCompatible(nullptr); }), eNotImplementedYet);
}

}  // namespace
