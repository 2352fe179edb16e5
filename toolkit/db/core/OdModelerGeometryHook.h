#pragma once
// The hook that finds the modeler: a module loaded at run time by the name
// "ModelerGeometry" that registers the services "OdModelerGeometryCreator" and
// "OdModelerTools". The module is not part of the system: without it the getters
// answer null and the thread operations false (or keep the threads for later).
//
// OdModelerInitInfo (one static object) remembers whether a load was tried and
// the module it gave, and forgets both when the module is unloaded. The thread
// registry (one static object) keeps the groups of worker threads the database
// announced until the modeler can serve them; pending counts their threads not
// yet served. Lock order: the init info's mutex before the registry's lock.
// Without system services every look-up throws OdError 255.

#include "runtime/OdMutex.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDLinkerReactor.h"
#include "runtime/OdRxModule.h"

#include <atomic>
#include <memory>
#include <vector>

// What the object made from the "OdModelerTools" service does for threads.
class OdModelerTools : public OdRxObject {
    OD_RX_DECLARE_CHECKED_CLASS(OdModelerTools)

    virtual void startThreads(unsigned nThreads, const unsigned* aThreads) = 0;
    virtual void stopThreads(unsigned nThreads, const unsigned* aThreads) = 0;
    // The calling thread's set-up and tear-down; true when done.
    virtual bool setUpThread() = 0;
    virtual bool tearDownThread() = 0;
    // Whether the calling thread is served already.
    virtual bool isThreadServed() = 0;
    // Runs a call into the modeler where the modeler can serve it; true when it
    // ran. The base runs it in the calling thread.
    virtual bool runCallback(void (*callback)(void*), void* pArgument);

    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdModelerTools> OdModelerToolsPtr;

class OdModelerInitInfo : public OdRxDLinkerReactor {
public:
    OdModelerInitInfo() = default;
    // Unregisters from the dynamic linker while a module is remembered; an error
    // there (no system services) is swallowed.
    ~OdModelerInitInfo() override;

    // The remembered module going: forget it and stop listening.
    void moduleUnloading(OdRxModule* pModule) override;

    bool tried() const { return m_tried.load() != 0; }
    OdRxModule* module() const { return m_pModule.get(); }

    // Loads "ModelerGeometry" silently and remembers that it was tried; a module
    // it gives is kept and the hook listens for its unloading.
    void load();
    // Clears tried and the module (under the mutex).
    void forget();
    // Records a try without loading (the services were there already).
    void markTried() { m_tried.store(1); }

    OdMutex m_mutex;

private:
    std::atomic<OdInt32> m_tried{0};
    OdRxModulePtr m_pModule;
};

OdModelerInitInfo& odModelerInitInfo();

// The worker threads announced to the modeler, in groups.
class OdModelerThreadRegistry {
public:
    OdModelerThreadRegistry() = default;
    OdModelerThreadRegistry(const OdModelerThreadRegistry&) = delete;
    OdModelerThreadRegistry& operator=(const OdModelerThreadRegistry&) = delete;

    // A new group (nothing for a count of 0); its threads join pending.
    void registerGroup(unsigned nThreads, const unsigned* aThreads);
    // Removes every group of the same count whose first thread is the same;
    // their threads not yet served leave pending.
    void unregisterGroup(unsigned nThreads, const unsigned* aThreads);
    // Serves the calling thread when a group lists it and it is not served yet:
    // the tools (made from pToolsService, else from the registered service)
    // answer whether it is served, else set it up.
    void setUpCallingThread(const OdRxClass* pToolsService = nullptr);
    // Starts every group's threads through the tools once a module is there;
    // while the creator service is missing the groups stay as they are.
    void setUpAllGroups();

    OdInt32 pending() const { return m_pending.load(); }
    size_t groupCount() const;

private:
    struct Entry {
        OdUInt32 threadId;
        OdUInt8 ready;
    };
    typedef std::vector<Entry> Group;

    std::vector<std::unique_ptr<Group>> m_groups;
    std::atomic<OdInt32> m_pending{0};
    mutable OdMutex m_lock;
};

OdModelerThreadRegistry& odModelerThreadRegistry();

// The service classes, counted; null when the modeler does not register them.
// A load of the module is tried when needed (through the run function while
// other threads run: OdError 435 when it refuses); the calling thread is set up.
// A service entry that is not a class throws OdError_NotThatKindOfClass.
OdRxClassPtr odGetModelerGeometryCreator();
OdRxClassPtr odGetModelerTools();
