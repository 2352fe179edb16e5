/*
 * Ties the life of the spatial-index module to its number of users. The first acquire loads the
 * module, whose initialisation publishes the global pointer and registers the class; later ones
 * only add a reference. The release that brings the count to 0 has the services unload it, and
 * termination clears the pointer again.
 */
#include "runtime/OdSiModuleObject.h"

#include "runtime/OdAlloc.h"
#include "runtime/OdError.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdSiSpatialIndex.h"

#include <algorithm>
#include <cstring>

OdSiModuleObject* odSiModule = nullptr;

void OdSiModuleObject::initApp()
{
    odSiModule = this;
    try {
        OdSiSpatialIndex::rxInit();
    } catch (...) {
        // The services destroy a module whose initialisation fails.
        odSiModule = nullptr;
        throw;
    }
}

void OdSiModuleObject::uninitApp()
{
    // The module goes even when its class was unregistered behind its back.
    struct ClearOnExit {
        ~ClearOnExit() { odSiModule = nullptr; }
    } clear;
    OdSiSpatialIndex::rxUninit();
}

OdRxModule* odSiCreateModule(const OdString& moduleName)
{
    return new OdSiStaticModule(moduleName);
}

void odSiAcquireModule()
{
    if (!odSiModule) {
        OdRxModule* pModule = odrxLoadModule(kOdSiModuleName, &odSiCreateModule);
        // A null result of the load stays null through the cast, so a module that was not loaded
        // and one of another class both end in the throw below.
        odSiModule = dynamic_cast<OdSiModuleObject*>(pModule);
        if (!odSiModule)
            throw OdError_NotThatKindOfClass(pModule ? pModule->rxClass() : nullptr, OdRxModule::desc());
    }
    odSiModule->addRef();
}

void odSiReleaseModule()
{
    if (!odSiModule)
        throw OdError(eNotInitializedYet);
    odSiModule->release();
    if (odSiModule->refCount() > 0)
        return;
    odrxSystemServicesOrThrow()->unloadModule(odSiModule->moduleName());
}

char* odSiReverseString(char* pText)
{
    // The terminator lies outside the reversed range and stays last; null is handed back as it
    // came.
    if (pText)
        std::reverse(pText, pText + std::strlen(pText));
    return pText;
}
