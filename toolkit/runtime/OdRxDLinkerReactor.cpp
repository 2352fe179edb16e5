/*
 * Keeps the process-wide list of reactors that are told when modules load and unload.
 * Notifications go out in order of registration, over a copy of the list and with the lock
 * released, so a reactor may add or remove reactors while it is told. The list holds bare pointers
 * and owns none of them.
 */
#include "runtime/OdRxDLinkerReactor.h"

#include "runtime/OdMutex.h"
#include "runtime/OdRxSystemServices.h"

#include <algorithm>
#include <vector>

namespace {

struct DLinkerReactors {
    OdMutex lock;
    std::vector<OdRxDLinkerReactor*> list;
};

DLinkerReactors& dlinkerReactors()
{
    // Built on first use, so it is ready even for callers that run during static initialisation.
    static DLinkerReactors reactors;
    return reactors;
}

// A copy, so that a reactor may unregister itself while it is told.
std::vector<OdRxDLinkerReactor*> dlinkerReactorList()
{
    DLinkerReactors& r = dlinkerReactors();
    OdMutexAutoLock guard(r.lock);
    return r.list;
}

}  // namespace

void OdRxDLinkerReactor::moduleLoaded(OdRxModule*) {}
void OdRxDLinkerReactor::moduleUnloading(OdRxModule*) {}

void odrxAddDLinkerReactor(OdRxDLinkerReactor* pReactor)
{
    odrxSystemServicesOrThrow();
    DLinkerReactors& r = dlinkerReactors();
    OdMutexAutoLock guard(r.lock);
    // Null and already registered reactors are ignored, so one removal is enough.
    if (pReactor && std::find(r.list.begin(), r.list.end(), pReactor) == r.list.end())
        r.list.push_back(pReactor);
}

void odrxRemoveDLinkerReactor(OdRxDLinkerReactor* pReactor)
{
    odrxSystemServicesOrThrow();
    DLinkerReactors& r = dlinkerReactors();
    OdMutexAutoLock guard(r.lock);
    r.list.erase(std::remove(r.list.begin(), r.list.end(), pReactor), r.list.end());
}

bool odrxHasDLinkerReactor(const OdRxDLinkerReactor* pReactor)
{
    DLinkerReactors& r = dlinkerReactors();
    OdMutexAutoLock guard(r.lock);
    return std::find(r.list.begin(), r.list.end(), pReactor) != r.list.end();
}

void odrxClearDLinkerReactors()
{
    DLinkerReactors& r = dlinkerReactors();
    OdMutexAutoLock guard(r.lock);
    // Forgets the reactors without deleting them.
    r.list.clear();
}

void odrxFireModuleLoaded(OdRxModule* pModule)
{
    for (OdRxDLinkerReactor* pReactor : dlinkerReactorList()) {
        // Looked up again because an earlier reactor may have removed this one: with A, B and C
        // listed, if A removes B, B is skipped and C is still told. A reactor added meanwhile
        // waits for the next event.
        if (odrxHasDLinkerReactor(pReactor))
            pReactor->moduleLoaded(pModule);
    }
}

void odrxFireModuleUnloading(OdRxModule* pModule)
{
    for (OdRxDLinkerReactor* pReactor : dlinkerReactorList()) {
        if (odrxHasDLinkerReactor(pReactor))
            pReactor->moduleUnloading(pModule);
    }
}
