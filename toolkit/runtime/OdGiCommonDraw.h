#pragma once
// The drawing contexts handed to a drawable: the common context and its
// world and viewport forms, and the viewport a viewport context draws for (see
// OdGiInterfaceClass.h for the accessors).

#include "runtime/OdGiInterfaceClass.h"

class OdGiCommonDraw : public OdRxObject {
    OD_GI_DECLARE_SLOT(OdGiCommonDraw)
};

class OdGiWorldDraw : public OdGiCommonDraw {
    OD_GI_DECLARE_SLOT(OdGiWorldDraw)
    OD_GI_DECLARE_RXCLASS()
};

class OdGiViewportDraw : public OdGiCommonDraw {
    OD_GI_DECLARE_SLOT(OdGiViewportDraw)
    OD_GI_DECLARE_RXCLASS()
};

class OdGiViewport : public OdRxObject {
    OD_GI_DECLARE_SLOT(OdGiViewport)
    OD_GI_DECLARE_RXCLASS()
};
