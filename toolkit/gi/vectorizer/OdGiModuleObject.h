#pragma once
// The graphics-interface module "DE_Du.dll": a static module (its code is part of
// the program) through which the graphics-interface classes become available.
// Its initialisation registers the classes, creates the shared objects (the
// recorder's pattern tables, the default dash array, the text-extents cache),
// puts the thread-count reactor into the thread callback list, builds the
// metafile record allocator set again when a shut-down destroyed it (the statics
// build it at start) and keeps the "RasterProcessor" service when there is one;
// its termination undoes each step in reverse (the set is destroyed).
//
// Initialising twice fails on the first class (OdError 313); terminating a module
// that was not initialised fails on the first class (OdError 255).
//
// The module object's reference count is the number of its users
// (OdRxCountedStaticModule).

#include "runtime/OdRxCountedStaticModule.h"
#include "runtime/OdRxModule.h"
#include "runtime/ThreadsCounterReactor.h"

inline constexpr const OdChar* kOdGiModuleName = u"DE_Du.dll";

class OdGiModuleObject : public OdRxModule {
public:
    void initApp() override;
    void uninitApp() override;

    // The "RasterProcessor" service found at initialisation; null when none.
    OdRxObject* rasterProcessor() const { return m_pRasterProcessor.get(); }

private:
    OdRxObjectPtr m_pRasterProcessor;
};

typedef OdRxCountedStaticModule<OdGiModuleObject> OdGiStaticModule;

// Forwards worker-thread notices to the allocators (thread attribute 0x2) and to
// the text-extents cache (0x2 or 0x4); a notice without thread ids does nothing.
class OdGiThreadCounterReactor : public ThreadsCounterReactor {
public:
    void increase(unsigned nThreads, const unsigned* aThreads, unsigned nThreadAttributes) override;
    void decrease(unsigned nThreads, const unsigned* aThreads, unsigned nThreadAttributes) override;
};

// The module's one reactor, a static of the graphics interface.
OdGiThreadCounterReactor& odgiThreadCounterReactor();

// The current module object: null until the module is initialised, null again
// after its termination.
extern OdGiModuleObject* odgiModule;

// The entry function of the module: a new module object named moduleName.
OdRxModule* odgiCreateModule(const OdString& moduleName);

// The module's name with its entry function, a static of the graphics interface
// that odgiAcquireModule loads the module through. Its destruction does nothing.
struct OdGiModuleRegistration {
    const OdChar* moduleName;
    OdRxModule* (*entry)(const OdString& moduleName);
};
const OdGiModuleRegistration& odgiModuleRegistration();
// Loads the module when it is not loaded yet (initialising it), adds a user
// reference and returns it.
OdGiModuleObject* odgiAcquireModule();
// Drops one user reference and answers the references left; the last one asks
// the services to unload the module and answers theirs (1 unloaded, 0 not).
// Without a loaded module throws OdError 255.
OdInt32 odgiReleaseModule();

