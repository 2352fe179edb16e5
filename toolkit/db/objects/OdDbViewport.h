#pragma once
// OdDbViewport: a paper-space entity through which a layout shows model space.
// Its own members come with the code that uses them.

#include "db/objects/OdDbEntity.h"

class OdDbViewport : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbViewport)

    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbViewport> OdDbViewportPtr;
