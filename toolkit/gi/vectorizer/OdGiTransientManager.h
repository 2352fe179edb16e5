#pragma once
// The transient manager and its protocol extension: the interfaces through which
// the graphics system keeps transient drawables. This level only declares them
// and registers their classes ("OdGiTransientManager", "OdGiTransientManagerPE",
// both abstract); the graphics system implements them.

#include "runtime/OdRxObject.h"

class OdGiTransientManager : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiTransientManager)

    static void rxInit();
    static void rxUninit();
};

class OdGiTransientManagerPE : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiTransientManagerPE)

    static void rxInit();
    static void rxUninit();
};
