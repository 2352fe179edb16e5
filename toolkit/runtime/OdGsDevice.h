#pragma once
// The graphics system's device and its views (see OdGiInterfaceClass.h for
// the accessors).

#include "runtime/OdGiInterfaceClass.h"

class OdGsDevice : public OdRxObject {
    OD_GI_DECLARE_SLOT(OdGsDevice)
    OD_GI_DECLARE_DESC()
};

class OdGsView : public OdRxObject {
    OD_GI_DECLARE_SLOT(OdGsView)
    OD_GI_DECLARE_RXCLASS()
};
