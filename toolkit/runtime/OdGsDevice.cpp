#include "runtime/OdGsDevice.h"

OD_GI_DEFINE_SLOT(OdGsDevice, OdRxObject)
OD_GI_DEFINE_SLOT(OdGsView, OdRxObject)
