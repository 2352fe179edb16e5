/*
 * Holds the toolkit's global pointers and the functions that reach the services through them. The
 * accessors go through odrxSystemServicesOrThrow, so they fail in one way before odrxInitialize
 * and after odrxUninitialize. The dictionaries are looked up by key in the system registry at each
 * call, while class registration uses the uncounted cache set at start.
 */
#include "runtime/OdRxSystemServices.h"

#include "runtime/OdRxDLinkerReactor.h"

#include "runtime/OdError.h"
#include "runtime/OdRxMessageFormatter.h"

OdRxSystemServices* odrxSystemServices = nullptr;
OdRxDictionary* odrxClassDictionaryCache = nullptr;
OdRxModule* odrxInitialisingModule = nullptr;
const OdStaticModuleEntry* odrxStaticModuleMap = nullptr;

namespace {

const OdChar kClassDictionaryKey[] = u"ClassDictionary";
const OdChar kServiceDictionaryKey[] = u"ServiceDictionary";

}  // namespace

void odrxInitialize(OdRxSystemServices* pServices, const OdStaticModuleEntry* pStaticModules)
{
    // Set before the cache is filled, because odrxClassDictionary reaches the registry through
    // this global.
    odrxSystemServices = pServices;
    odrxStaticModuleMap = pStaticModules;
    odrxClassDictionaryCache = nullptr;
    if (pServices) {
        // The registry keeps the dictionary alive; the cache does not count.
        odrxClassDictionaryCache = odrxClassDictionary().get();
    }
}

void odrxUninitialize()
{
    odrxClearDLinkerReactors();
    // The cache holds no reference, so it must not stay set once the services may go.
    odrxClassDictionaryCache = nullptr;
    odrxStaticModuleMap = nullptr;
    odrxSystemServices = nullptr;
}

OdRxSystemServices* odrxSystemServicesOrThrow()
{
    if (!odrxSystemServices)
        throw OdError(eNotInitializedYet);
    return odrxSystemServices;
}

OdRxDictionary* odrxSysRegistry()
{
    return odrxSystemServicesOrThrow()->systemRegistry();
}

OdRxMessageFormatter* odrxMessageFormatter()
{
    return odrxSystemServicesOrThrow()->messageFormatter();
}

OdRxDictionaryPtr odrxClassDictionary()
{
    OdRxDictionary* pRegistry = odrxSysRegistry();
    if (!pRegistry)
        return OdRxDictionaryPtr();
    return odrxCastToDictionary(pRegistry->getAt(kClassDictionaryKey));
}

OdRxDictionaryPtr odrxServiceDictionary()
{
    OdRxDictionary* pRegistry = odrxSysRegistry();
    if (!pRegistry)
        return OdRxDictionaryPtr();
    return odrxCastToDictionary(pRegistry->getAt(kServiceDictionaryKey));
}

OdRxModule* odrxLoadModule(const OdString& moduleName, OdEntryPointFunc entryPoint)
{
    OdRxSystemServices* pServices = odrxSystemServicesOrThrow();
    // The module keeps its own references; the raw pointer is the result.
    OdRxModule* pModule = pServices->loadModule(moduleName, true).get();
    // A module already known wins, and the entry function is not called for it.
    if (pModule || !entryPoint)
        return pModule;
    if (odrxStaticModuleMap) {
        // A null name ends the map. A matching entry point returns whatever the services find
        // under the map's name, even null, and the function itself is not called.
        for (const OdStaticModuleEntry* e = odrxStaticModuleMap; e->name; ++e) {
            if (e->entryPoint == entryPoint)
                return pServices->loadModule(OdString(e->name), false).get();
        }
    }
    pModule = entryPoint(moduleName);
    // addModule runs initApp and may throw; the entry function may also return null, which is
    // passed on.
    if (pModule)
        pServices->addModule(pModule, 0);
    return pModule;
}
