#pragma once
// OdSiSpatialIndex: the spatial index of the graphics system, a set of entities
// that answers which of them may touch a query shape. Its description is
// registered under "OdSiSpatialIndex" while the spatial-index module is loaded.

#include "runtime/OdRxObject.h"

class OdSiSpatialIndex : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdSiSpatialIndex)

    // Registers the class under OdRxObject; a class already registered throws
    // OdError code 313.
    static void rxInit();
    // Unregisters it; a class not registered throws OdError code 255.
    static void rxUninit();
};
