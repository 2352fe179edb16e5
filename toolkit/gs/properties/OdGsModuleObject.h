#pragma once
// The graphics-system module "RA_Vu.dll": a static module (its code is part of the
// program) whose initialisation takes a reference on the graphics-interface
// module, registers the graphics-system classes in a fixed order (a class's parent
// before the class), the render traits and the backgrounds, attaches the filer creator to the device class, loads the
// table of database extensions, looks the "ThreadPool" service up and attaches the
// transient-manager extension to the vectorizing device's class. Termination undoes
// each step and empties the process-wide shared-metafile map (OdGsSharedMap.h),
// which exists for the life of the process.
//
// The classes are registered while this module is the one being initialised, so
// each holds its parent's description (and the parent's module) by reference: the
// termination order, which removes some parents before their children, frees
// nothing a registered class still uses.
//
// Initialising twice fails at the first class (OdError 313) and, like any failed
// start, leaves none of its own classes and no reference behind. Terminating
// stops at the first class that is not registered (OdError 255): the classes
// after it stay registered and the module stays current.
//
// The module object's reference count is the number of its users
// (OdRxCountedStaticModule).

#include "runtime/OdRxCountedStaticModule.h"
#include "runtime/OdRxModule.h"

inline constexpr const OdChar* kOdGsModuleName = u"RA_Vu.dll";

class OdGsModuleObject : public OdRxModule {
public:
    void initApp() override;
    void uninitApp() override;
};

typedef OdRxCountedStaticModule<OdGsModuleObject> OdGsStaticModule;

// The current module object: null until the module is initialised, null again
// after its termination.
extern OdGsModuleObject* odgsModule;

// The entry function of the module: a new module object named moduleName.
OdRxModule* odgsCreateModule(const OdString& moduleName);

// The names of the module's classes in the order it registers them.
const OdChar* const* odgsModuleClassNames(std::size_t& count);
