#pragma once
// The dynamic linker's reactors: toolkit objects told when the system services
// take a module and before they unload one. Registering and unregistering need
// running system services (OdError 255, eNotInitializedYet, otherwise); the
// services tell the reactors in the order they were registered. A reactor is
// not owned: it unregisters itself before it goes.

#include "runtime/OdRxModule.h"
#include "runtime/OdRxObject.h"

class OdRxDLinkerReactor : public OdRxObject {
public:
    // The base ignores both.
    virtual void moduleLoaded(OdRxModule* pModule);
    virtual void moduleUnloading(OdRxModule* pModule);
};

// Adds the reactor unless it is registered.
void odrxAddDLinkerReactor(OdRxDLinkerReactor* pReactor);
// Removes the reactor; nothing when it is not registered.
void odrxRemoveDLinkerReactor(OdRxDLinkerReactor* pReactor);
bool odrxHasDLinkerReactor(const OdRxDLinkerReactor* pReactor);
// Forgets every reactor; the toolkit calls it when it stops.
void odrxClearDLinkerReactors();
// Called by the system services. A reactor may unregister itself while told.
void odrxFireModuleLoaded(OdRxModule* pModule);
void odrxFireModuleUnloading(OdRxModule* pModule);
