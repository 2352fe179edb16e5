#pragma once
// The system services: the one object through which the toolkit reaches what is
// global to a running toolkit (the system registry with the class and service
// dictionaries, the message formatter, module loading). The toolkit is started by
// odrxInitialize with a services object; until then every function here that
// needs the services throws eNotInitializedYet.

#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdStreamBuf.h"
#include "runtime/OdString.h"

class OdRxMessageFormatter;

class OdRxSystemServices : public OdRxObject {
public:
    // The module registered or loadable under name, or null.
    virtual OdRxModulePtr loadModule(const OdString& moduleName, bool silent) = 0;
    virtual OdRxMessageFormatter* messageFormatter() = 0;
    virtual OdRxDictionary* systemRegistry() = 0;
    // Takes a module made by an entry function and initialises it (initApp).
    virtual void addModule(OdRxModule* pModule, int flags) = 0;
    // Terminates (uninitApp) and destroys the module of that name; false when
    // there is none.
    virtual bool unloadModule(const OdString& moduleName) = 0;
    // A stream over the file at path. Only reading an existing file is served
    // (access kFileRead, disposition kOpenExisting; the share mode is not
    // looked at): its bytes are read at once into a memory stream. A file that
    // cannot be read or another request throws OdError 5.
    enum FileAccess : OdUInt32 { kFileRead = 0x80000000 };
    enum FileDisposition : OdUInt32 { kOpenExisting = 3 };
    virtual OdStreamBufPtr createFile(const OdString& path, OdUInt32 access, OdUInt32 shareMode,
                                      OdUInt32 creationDisposition);
};

// The toolkit's globals; all start null.
extern OdRxSystemServices* odrxSystemServices;
extern OdRxDictionary* odrxClassDictionaryCache;   // used by class registration when set
extern OdRxModule* odrxInitialisingModule;         // stored in classes registered meanwhile
extern const OdStaticModuleEntry* odrxStaticModuleMap;

// Starts the toolkit: sets the services and the static module map and caches the
// class dictionary. odrxUninitialize clears them again.
void odrxInitialize(OdRxSystemServices* pServices, const OdStaticModuleEntry* pStaticModules = nullptr);
void odrxUninitialize();

OdRxSystemServices* odrxSystemServicesOrThrow();
OdRxDictionary* odrxSysRegistry();
OdRxMessageFormatter* odrxMessageFormatter();
OdRxDictionaryPtr odrxClassDictionary();
OdRxDictionaryPtr odrxServiceDictionary();
// The module registered under name; when there is none and an entry function is
// given, the module made by it (see the static module map).
OdRxModule* odrxLoadModule(const OdString& moduleName, OdEntryPointFunc entryPoint = nullptr);
