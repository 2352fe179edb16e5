#pragma once
// The spatial-index module: a static module (its code is part of the program)
// that the run-time's module machinery creates, initialises and terminates like a
// loadable one. Other modules acquire it by name and release it; the last
// release unloads it.
//
// The module object's reference count is the number of its users
// (OdRxCountedStaticModule).

#include "runtime/OdRxCountedStaticModule.h"
#include "runtime/OdRxModule.h"

inline constexpr const OdChar* kOdSiModuleName = u"VA_DodozavIrido.dll";

// Initialisation publishes the module (odSiModule) and registers the spatial
// index's class; termination unregisters it and clears odSiModule.
class OdSiModuleObject : public OdRxModule {
public:
    void initApp() override;
    void uninitApp() override;
};

typedef OdRxCountedStaticModule<OdSiModuleObject> OdSiStaticModule;

// The entry function of the module: a new module object named moduleName.
OdRxModule* odSiCreateModule(const OdString& moduleName);

// The current module object: null until the module is initialised, null again
// after its termination.
extern OdSiModuleObject* odSiModule;

// Loads the module when it is not loaded yet, then adds a user reference.
void odSiAcquireModule();
// Drops one user reference; the last one unloads the module. Without a loaded
// module throws OdError code 255.
void odSiReleaseModule();

// Reverses the NUL-terminated text in place and returns it.
char* odSiReverseString(char* pText);
