#pragma once
// OdDbDimension: the base of the dimension entities. Its own members come with
// the code that uses them.

#include "db/objects/OdDbEntity.h"

class OdDbDimension : public OdDbEntity {
    OD_RX_DECLARE_CLASS(OdDbDimension)

    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbDimension> OdDbDimensionPtr;
