#pragma once
// The geometry interfaces a drawable draws into: the common geometry and
// its world and viewport forms (see OdGiInterfaceClass.h for the accessors).

#include "runtime/OdGiInterfaceClass.h"

class OdGiGeometry : public OdRxObject {
    OD_GI_DECLARE_SLOT(OdGiGeometry)
};

class OdGiWorldGeometry : public OdGiGeometry {
    OD_GI_DECLARE_SLOT(OdGiWorldGeometry)
    OD_GI_DECLARE_RXCLASS()
};

class OdGiViewportGeometry : public OdGiGeometry {
    OD_GI_DECLARE_SLOT(OdGiViewportGeometry)
    OD_GI_DECLARE_RXCLASS()
};
