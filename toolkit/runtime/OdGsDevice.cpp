/*
 * Defines the slot declared in OdGsDevice, naming its base class OdRxObject.
 */
#include "runtime/OdGsDevice.h"

OD_GI_DEFINE_SLOT(OdGsDevice, OdRxObject)
