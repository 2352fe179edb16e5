#pragma once
// The graphics system's device (see OdGiInterfaceClass.h for the accessors). Its views
// are declared with the graphics interface (gi/context/OdGsView.h).

#include "runtime/OdGiInterfaceClass.h"

class OdGsDevice : public OdRxObject {
    OD_GI_DECLARE_SLOT(OdGsDevice)
    OD_GI_DECLARE_DESC()
};
