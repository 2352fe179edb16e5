#pragma once
// The transient manager: the interface through which the graphics system keeps
// transient drawables. This level only declares it and registers its class
// ("OdGiTransientManager", abstract); the graphics system implements it. Its
// protocol extension is declared beside the other context interfaces.

#include "gi/context/OdGiTransientManagerPE.h"
#include "runtime/OdRxObject.h"

class OdGiTransientManager : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiTransientManager)

    static void rxInit();
    static void rxUninit();
};
