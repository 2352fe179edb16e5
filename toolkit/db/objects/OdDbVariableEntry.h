#pragma once
// OdDbVariableEntry: an entry of the variable dictionary "AcDbVariableDictionary"
// (for instance "CANNOSCALE"). Its own members come with the code that uses them.

#include "db/core/OdDbObject.h"

class OdDbVariableEntry : public OdDbObject {
    OD_RX_DECLARE_CLASS(OdDbVariableEntry)

    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbVariableEntry> OdDbVariableEntryPtr;
