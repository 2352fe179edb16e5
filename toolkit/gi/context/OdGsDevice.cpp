/*
 * Defines the device's class slot and a default createModel that raises eNotImplementedYet.
 */
#include "gi/context/OdGsDevice.h"

OD_GI_DEFINE_SLOT(OdGsDevice, OdRxObject)

OdSmartPtr<OdGsModel> OdGsDevice::createModel()
{
    notImplemented();
}
