/*
 * Loads the optional module by name, lets it fill an array and hands that array out as an
 * iterator.
 */
#include "present/OdDbAveModule.h"

#include "runtime/OdRxSystemServices.h"

OD_RX_DEFINE_CLASS(OdDbAveModule, OdRxModule)

const OdChar kAveModuleName[] = u"TD_Ave";

OdRxArrayIteratorPtr aveObjectsFor(OdDbDatabase* pDb)
{
    const OdRxModulePtr pLoaded = odrxSystemServicesOrThrow()->loadModule(kAveModuleName, true);
    if (!pLoaded)
        return OdRxArrayIteratorPtr();
    // The conversion checks the class and throws when the loaded module is not an OdDbAveModule.
    const OdDbAveModulePtr pModule(pLoaded);
    OdArray<OdRxObjectPtr> objects;
    pModule->listObjects(pDb, objects);
    if (objects.isEmpty())
        return OdRxArrayIteratorPtr();
    return OdRxArrayIteratorPtr(OdRxArrayIterator::createObject(objects));
}
