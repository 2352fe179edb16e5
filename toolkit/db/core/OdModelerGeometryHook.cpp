/*
 * Finds the modeler's services by name, loads the modeler module when one is needed and absent,
 * and keeps the worker threads announced before the modeler was there. A getter looks its service
 * up, loads under the init info's mutex if it must, and then sets up the calling thread if that
 * thread is registered and waiting. Starting threads without a creator service only registers the
 * group; a load sent through the run function starts the waiting groups afterwards. The init info
 * and the thread registry are shared between threads, each with its own lock.
 */
#include "db/core/OdModelerGeometryHook.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbThreadsCounterReactor.h"
#include "runtime/OdError.h"
#include "runtime/OdOs.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdThreadsCounter.h"

OD_RX_DEFINE_CLASS(OdModelerTools, OdRxObject)

namespace {

const OdChar* const kModelerModuleName = u"ModelerGeometry";
const OdChar* const kCreatorServiceName = u"OdModelerGeometryCreator";
const OdChar* const kToolsServiceName = u"OdModelerTools";
constexpr OdResult kRunFunctionRefused = OdResult(435);

OdModelerThreadRegistry g_modelerThreads;

OdRxClassPtr modelerService(const OdChar* name)
{
    OdRxObjectPtr pEntry = odrxServiceDictionary()->getAt(name);
    if (pEntry.isNull())
        return OdRxClassPtr();
    return OdRxClassPtr(pEntry.get());  // throws for an entry of another class
}

OdRxClassPtr creatorService()
{
    return modelerService(kCreatorServiceName);
}

OdRxClassPtr toolsService()
{
    return modelerService(kToolsServiceName);
}

// The tools object the service makes; a service that makes nothing gives no tools
// object, which is refused as one of another class is.
OdModelerToolsPtr createTools(const OdRxClass* pService)
{
    const OdRxObjectPtr pCreated = pService->create();
    if (pCreated.isNull())
        throw OdError_NotThatKindOfClass(nullptr, OdModelerTools::desc());
    return OdModelerToolsPtr(pCreated.get());
}

// Runs in whichever thread the run function chooses: loads, then serves the
// groups announced meanwhile.
void loadAndSetUpGroups(void*)
{
    // The order matters: setUpAllGroups does nothing until the creator service is registered. The
    // load also marks the attempt, without which odModelerStartThreads would call a getter and
    // wait for the mutex that modelerServiceLoaded holds during this call.
    odModelerInitInfo().load();
    odModelerThreadRegistry().setUpAllGroups();
}

void loadModelerSafely()
{
    // With fewer than two counted threads the load runs right here and starts no groups; otherwise
    // the run function chooses the thread.
    if (odThreadCountPtr()->threadCount.load() < 2) {
        odModelerInitInfo().load();
        return;
    }
    if (!odrxDispatchAction(&loadAndSetUpGroups, nullptr, false))
        throw OdError(kRunFunctionRefused);
}

// The getters' common path; pTools is handed to the thread set-up when the
// tools service is the one asked for.
OdRxClassPtr modelerServiceLoaded(OdRxClassPtr (*lookUp)(), bool bTools)
{
    OdModelerInitInfo& info = odModelerInitInfo();
    if (info.tried()) {
        OdRxClassPtr pService = lookUp();
        // This path takes no init info mutex. A loaded module that lacks the service gives null
        // here without another load.
        if (!pService.isNull() || info.module()) {
            odModelerThreadRegistry().setUpCallingThread(bTools ? pService.get() : nullptr);
            return pService;
        }
        // Neither service nor module is there, so the earlier attempt failed or was undone.
        // Clearing the mark lets this call load again, which means a failure is not remembered.
        // forget takes the mutex itself and so comes before the guard.
        info.forget();
    }
    OdMutexAutoLock guard(info.m_mutex);
    // Looked up again under the mutex, since another thread may have finished the load while this
    // one waited.
    OdRxClassPtr pService = lookUp();
    if (pService.isNull()) {
        loadModelerSafely();
        if (info.module())
            pService = lookUp();
        if (pService.isNull())
            return pService;
    }
    // The service can be registered without load having run; marking it lets later calls take the
    // path above.
    if (!info.tried())
        info.markTried();
    odModelerThreadRegistry().setUpCallingThread(bTools ? pService.get() : nullptr);
    return pService;
}

}  // namespace

bool OdModelerTools::runCallback(void (*callback)(void*), void* pArgument)
{
    // Runs in the calling thread, so the callback has finished when true is returned.
    callback(pArgument);
    return true;
}

void OdModelerTools::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdModelerTools", OdRxObject::desc());
}

void OdModelerTools::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

// ---- OdModelerInitInfo

OdModelerInitInfo::~OdModelerInitInfo()
{
    if (m_pModule.isNull())
        return;
    // A destructor must not let an exception out, as that would end the program, so an OdError
    // from the removal is dropped.
    try {
        odrxRemoveDLinkerReactor(this);
    } catch (const OdError&) {
    }
}

void OdModelerInitInfo::moduleUnloading(OdRxModule* pModule)
{
    // Notices about other modules are ignored.
    if (!pModule || pModule != m_pModule.get())
        return;
    // With the mark and the module gone, the next getter call goes back to the loading path.
    m_tried.store(0);
    m_pModule.release();
    odrxRemoveDLinkerReactor(this);
}

void OdModelerInitInfo::load()
{
    OdRxModulePtr pModule = odrxSystemServicesOrThrow()->loadModule(kModelerModuleName, true);
    m_tried.store(1);
    if (!pModule.isNull()) {
        m_pModule = pModule;
        odrxAddDLinkerReactor(this);
    }
}

void OdModelerInitInfo::forget()
{
    OdMutexAutoLock guard(m_mutex);
    m_tried.store(0);
    m_pModule.release();
}

// ---- OdModelerThreadRegistry

void OdModelerThreadRegistry::registerGroup(unsigned nThreads, const unsigned* aThreads)
{
    if (nThreads == 0)
        return;
    // The group is built before the lock is taken, which keeps the locked part short.
    auto pGroup = std::make_unique<Group>();
    pGroup->reserve(nThreads);
    for (unsigned i = 0; i < nThreads; ++i)
        pGroup->push_back(Entry{aThreads[i], 0});
    OdMutexAutoLock guard(m_lock);
    m_groups.push_back(std::move(pGroup));
    // m_pending counts the entries not yet ready over all groups. A group of 3 raises it by 3;
    // once two of its threads are set up it adds 1, and unregistering the group takes off that 1.
    m_pending.fetch_add(OdInt32(nThreads));
}

void OdModelerThreadRegistry::unregisterGroup(unsigned nThreads, const unsigned* aThreads)
{
    if (nThreads == 0)
        return;
    OdMutexAutoLock guard(m_lock);
    for (size_t i = 0; i < m_groups.size();) {
        const Group& group = *m_groups[i];
        // A group is recognised by its size and its first thread id; the other ids are not
        // compared, and each group that matches is removed.
        if (group.size() != nThreads || group.front().threadId != aThreads[0]) {
            ++i;
            continue;
        }
        OdInt32 notReady = 0;
        for (const Entry& entry : group)
            notReady += entry.ready ? 0 : 1;
        m_pending.fetch_sub(notReady);
        // The next group moves into place i and is tested in its turn.
        m_groups.erase(m_groups.begin() + std::ptrdiff_t(i));
    }
}

void OdModelerThreadRegistry::setUpCallingThread(const OdRxClass* pToolsService)
{
    // Tested without the lock, so getters stay cheap while no thread is waiting.
    if (m_pending.load() == 0)
        return;
    // The lock is held throughout, so that the entry outlives an unregistering
    // thread; the tools do not reach the init info's mutex.
    OdMutexAutoLock guard(m_lock);
    if (m_groups.empty())
        return;
    const OdUInt32 self = odOsCurrentThreadId();
    Entry* pEntry = nullptr;
    for (auto& pGroup : m_groups) {
        for (Entry& entry : *pGroup) {
            if (entry.threadId == self) {
                pEntry = &entry;
                break;
            }
        }
        if (pEntry)
            break;
    }
    if (!pEntry || pEntry->ready)
        return;
    const OdRxClassPtr pRegistered = toolsService();
    // Without a tools service the entry stays pending, and a later getter call tries again.
    if (pRegistered.isNull())
        return;
    OdModelerToolsPtr pTools = createTools(pToolsService ? pToolsService : pRegistered.get());
    bool ready = pTools->isThreadServed();
    // A thread the modeler already serves is not set up a second time, only marked ready.
    if (!ready)
        ready = pTools->setUpThread();
    // Only success is recorded: a thread whose set-up fails stays pending and is tried again at
    // its next getter call.
    if (ready) {
        pEntry->ready = 1;
        m_pending.fetch_sub(1);
    }
}

void OdModelerThreadRegistry::setUpAllGroups()
{
    OdMutexAutoLock guard(m_lock);
    // Starting a group without a creator would register it again while this
    // walks the registry: the groups wait for a later load instead.
    if (creatorService().isNull())
        return;
    for (auto& pGroup : m_groups) {
        std::vector<unsigned> ids;
        ids.reserve(pGroup->size());
        for (const Entry& entry : *pGroup)
            ids.push_back(entry.threadId);
        // The entries are not marked ready here; each thread does that for itself in
        // setUpCallingThread.
        odModelerStartThreads(unsigned(ids.size()), ids.data());
    }
}

size_t OdModelerThreadRegistry::groupCount() const
{
    OdMutexAutoLock guard(m_lock);
    return m_groups.size();
}

OdModelerThreadRegistry& odModelerThreadRegistry()
{
    return g_modelerThreads;
}

// ---- The getters and the thread operations

OdRxClassPtr odGetModelerGeometryCreator()
{
    return modelerServiceLoaded(&creatorService, false);
}

OdRxClassPtr odGetModelerTools()
{
    return modelerServiceLoaded(&toolsService, true);
}

bool odModelerStartThreads(unsigned nThreads, const unsigned* aThreads)
{
    // A null array is accepted only with a count of 0.
    if (nThreads && !aThreads)
        return false;
    if (creatorService().isNull()) {
        // True here means that the group is waiting, not that its threads have started.
        odModelerThreadRegistry().registerGroup(nThreads, aThreads);
        return true;
    }
    OdRxClassPtr pService = toolsService();
    if (pService.isNull())
        return false;
    // The services are present but no attempt is marked: the getter marks it and sets up the
    // calling thread if that is pending.
    if (!odModelerInitInfo().tried())
        odGetModelerTools();
    createTools(pService)->startThreads(nThreads, aThreads);
    return true;
}

bool odModelerStopThreads(unsigned nThreads, const unsigned* aThreads)
{
    if (nThreads && !aThreads)
        return false;
    // Done before the service is looked up, so a group that was only waiting leaves the registry
    // even when false is returned for want of a tools service.
    odModelerThreadRegistry().unregisterGroup(nThreads, aThreads);
    OdRxClassPtr pService = toolsService();
    if (pService.isNull())
        return false;
    createTools(pService)->stopThreads(nThreads, aThreads);
    return true;
}

bool odModelerThreadOperationA()
{
    // This operation does not load the modeler: without a marked attempt it answers false.
    if (!odModelerInitInfo().tried())
        return false;
    OdRxClassPtr pService = toolsService();
    return !pService.isNull() && createTools(pService)->setUpThread();
}

bool odModelerThreadOperationB()
{
    if (!odModelerInitInfo().tried())
        return false;
    OdRxClassPtr pService = toolsService();
    // The tools object lives only for this expression; false means no service or a refusal by the
    // tools themselves.
    return !pService.isNull() && createTools(pService)->tearDownThread();
}
