#pragma once
// OdRxModule: a unit of the toolkit that registers classes and services
// (a static module linked into the program, or one loaded by name).

#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdRxModule : public OdRxObject {
public:
    // Data a module offers its users; no module of the toolkit has any.
    virtual void* moduleData() { return nullptr; }
    // Destroys the module; the services call it when they unload the module.
    virtual void deleteModule() { delete this; }
    // Run by the services when they take the module and before they unload it.
    virtual void initApp() {}
    virtual void uninitApp() {}
    virtual OdString moduleName() const = 0;

    OD_RX_DECLARE_CLASS(OdRxModule)
};
typedef OdSmartPtr<OdRxModule> OdRxModulePtr;

// The entry function of a static module: makes the module object for the name.
typedef OdRxModule* (*OdEntryPointFunc)(const OdString& moduleName);

// One entry of the static module map; the map ends with an entry whose name is null.
struct OdStaticModuleEntry {
    const OdChar* name;
    OdEntryPointFunc entryPoint;
};
