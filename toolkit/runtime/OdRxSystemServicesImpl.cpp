/*
 * Keeps the registry, the message formatter and a map from names to modules, and runs each module
 * through its life. addModule enters a module, initialises it and announces it; unloadModule
 * announces the end, removes the entry, terminates the module and destroys it. The destructor
 * unloads what is left.
 */
#include "runtime/OdRxSystemServicesImpl.h"

#include "runtime/OdRxDLinkerReactor.h"

#include "runtime/OdRxDictionaryImpl.h"
#include "runtime/OdRxMessageFormatterImpl.h"
#include "runtime/OdRxObjectImpl.h"

OdRxSystemServicesImpl::OdRxSystemServicesImpl()
    : m_pRegistry(OdRxDictionaryImpl::createObject()),
      m_pFormatter(OdRxObjectImpl<OdRxMessageFormatterImpl, OdRxMessageFormatter>::createObject())
{
    m_pRegistry->putAt(u"ClassDictionary", OdRxDictionaryImpl::createObject().get());
    m_pRegistry->putAt(u"ServiceDictionary", OdRxDictionaryImpl::createObject().get());
}

OdRxSystemServicesImpl::~OdRxSystemServicesImpl()
{
    // A module whose termination fails is destroyed all the same.
    while (!m_modules.empty()) {
        try {
            // The entry is erased before uninitApp runs, so a termination that throws does not
            // bring the same module round again.
            unloadModule(m_modules.begin()->first);
        } catch (...) {
        }
    }
}

OdRxModulePtr OdRxSystemServicesImpl::loadModule(const OdString& moduleName, bool)
{
    const auto it = m_modules.find(moduleName);
    return it == m_modules.end() ? OdRxModulePtr() : OdRxModulePtr(it->second);
}

OdRxMessageFormatter* OdRxSystemServicesImpl::messageFormatter()
{
    return m_pFormatter.get();
}

OdRxDictionary* OdRxSystemServicesImpl::systemRegistry()
{
    return m_pRegistry.get();
}

void OdRxSystemServicesImpl::addModule(OdRxModule* pModule, int)
{
    if (!pModule)
        return;
    const OdString name = pModule->moduleName();
    const auto it = m_modules.find(name);
    // Adding the same module again must stop here, since the unloading below would destroy the
    // very module being added.
    if (it != m_modules.end() && it->second == pModule)
        return;
    unloadModule(name);
    m_modules[name] = pModule;
    // Classes registered by the module's initialisation belong to it.
    OdRxModule* pPrevious = odrxInitialisingModule;
    // The previous value is kept and put back on both ways out, so one module's initApp may add
    // another module.
    odrxInitialisingModule = pModule;
    try {
        pModule->initApp();
    } catch (...) {
        odrxInitialisingModule = pPrevious;
        // A module that failed to initialise gets neither uninitApp nor a reactor call.
        m_modules.erase(name);
        pModule->deleteModule();
        throw;
    }
    odrxInitialisingModule = pPrevious;
    odrxFireModuleLoaded(pModule);
}

bool OdRxSystemServicesImpl::unloadModule(const OdString& moduleName)
{
    const auto it = m_modules.find(moduleName);
    if (it == m_modules.end())
        return false;
    OdRxModule* pModule = it->second;
    // Reactors are told while the module is still registered and not yet terminated.
    odrxFireModuleUnloading(pModule);
    // moduleName may refer to the key of this entry, as it does when the destructor calls, so it
    // must not be read after the erase.
    m_modules.erase(it);
    try {
        pModule->uninitApp();
    } catch (...) {
        pModule->deleteModule();
        throw;
    }
    pModule->deleteModule();
    return true;
}
