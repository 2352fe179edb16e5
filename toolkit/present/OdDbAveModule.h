#pragma once
// The optional module "TD_Ave", which lists objects of a database for the views
// of a layout. The product has none; where it is loaded, its module object is
// an OdDbAveModule.

#include "present/OdRxArrayIterator.h"
#include "runtime/OdRxModule.h"

class OdDbDatabase;

class OdDbAveModule : public OdRxModule {
public:
    OD_RX_DECLARE_CLASS(OdDbAveModule)

    // Appends the objects the module lists for the database.
    virtual void listObjects(OdDbDatabase* pDb, OdArray<OdRxObjectPtr>& objects) = 0;
};
typedef OdSmartPtr<OdDbAveModule> OdDbAveModulePtr;

// "TD_Ave".
extern const OdChar kAveModuleName[];

// An iterator over the objects the module lists for the database, loaded
// silently through the system services; null when the module is absent or lists
// nothing. A module object of another class throws OdError_NotThatKindOfClass.
OdRxArrayIteratorPtr aveObjectsFor(OdDbDatabase* pDb);
