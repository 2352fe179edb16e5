/*
 * Tests the toolkit's start and stop, its dictionaries and messages, module loading, and the
 * thread counter, lazy lock and thread id helpers. Tests that need services create a Started
 * object, which sets the globals for its scope and clears them again. The thread tests change the
 * shared record from odThreadCountPtr, so they put its fields back for the tests that follow.
 */
#include "runtime/OdError.h"
#include "runtime/OdErrorContext.h"
#include "runtime/OdMutex.h"
#include "runtime/OdOs.h"
#include "runtime/OdRxDictionaryImpl.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRegistration.h"
#include "runtime/OdRxStaticModule.h"
#include "runtime/OdRxSystemServicesImpl.h"
#include "runtime/OdThreadsCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

// Runs f and gives the code of the OdError it throws, or eOk when it returns. Exceptions of other
// types pass through and fail the test.
template <class F>
OdResult codeOf(F f)
{
    try {
        f();
    } catch (const OdError& e) {
        return e.code();
    }
    return eOk;
}

// Starts the toolkit with its own services for one scope.
class Started {
public:
    explicit Started(const OdStaticModuleEntry* pStaticModules = nullptr)
    {
        odrxInitialize(&m_services, pStaticModules);
    }
    // This body runs before m_services is destroyed, so the globals are already null when the
    // services unload their remaining modules.
    ~Started() { odrxUninitialize(); }
    OdRxSystemServicesImpl& services() { return m_services; }

private:
    OdStaticRxObject<OdRxSystemServicesImpl> m_services;
};

TEST(OdRxSystemServices, WithoutServicesEverythingThrowsNotInitialized)
{
    // Holds only if the tests that ran earlier have cleared the services again.
    ASSERT_EQ(odrxSystemServices, nullptr);
    const std::function<void()> calls[] = {
        [] { odrxSystemServicesOrThrow(); },
        [] { odrxSysRegistry(); },
        [] { odrxMessageFormatter(); },
        [] { odrxClassDictionary(); },
        [] { odrxServiceDictionary(); },
        [] { odrxLoadModule(u"any"); },
        [] { odrxCreateObject(u"OdRxObject"); },
    };
    for (const auto& call : calls)
        EXPECT_EQ(codeOf(call), eNotInitializedYet);
}

TEST(OdRxSystemServices, RegistryHoldsTheDictionaries)
{
    Started toolkit;
    EXPECT_FALSE(odrxClassDictionary().isNull());
    EXPECT_FALSE(odrxServiceDictionary().isNull());
    EXPECT_NE(odrxClassDictionary().get(), odrxServiceDictionary().get());
    // The cache must be the registry's own dictionary, or registered classes would not be found by
    // name.
    EXPECT_EQ(odrxClassDictionaryCache, odrxClassDictionary().get());
}

TEST(OdRxSystemServices, MessagesOfTheFormatter)
{
    Started toolkit;
    EXPECT_EQ(OdError(eOutOfMemory).description(), OdString(u"Out of memory"));
    // A code without a message of its own gets a text made from its number.
    EXPECT_EQ(OdError(OdResult(12345)).description(), OdString(u"Error 12345"));
    // No module is being initialised here, so the description has no module and takes no
    // references on its parent.
    OdRxClass* pModuleClass = odrxRegisterClass(u"Module", OdRxObject::desc(), nullptr);
    EXPECT_EQ(OdError_NotThatKindOfClass(OdRxObject::desc(), pModuleClass).description(),
              OdString(u"Object of class OdRxObject is not of class Module"));
    odrxUnregisterClass(pModuleClass);
}

TEST(OdRxSystemServices, DictionaryEntries)
{
    OdRxDictionaryPtr d = OdRxDictionaryImpl::createObject();
    OdRxObjectPtr a = OdRxObjectImpl<OdRxStaticModule>::createObject(OdString(u"a"));
    OdRxObjectPtr b = OdRxObjectImpl<OdRxStaticModule>::createObject(OdString(u"b"));
    OdUInt32 index = 99;
    // putAt returns the entry it replaces, so a new key gives null; the first entry gets index 0,
    // overwriting the 99.
    EXPECT_TRUE(d->putAt(u"x", a, &index).isNull());
    EXPECT_EQ(index, 0u);
    // Storing b under the same key hands back a.
    EXPECT_EQ(d->putAt(u"x", b).get(), a.get());
    EXPECT_EQ(d->getAt(u"x").get(), b.get());
    // Keys differ by case.
    EXPECT_TRUE(d->getAt(u"X").isNull());
    EXPECT_EQ(d->remove(u"x").get(), b.get());
    EXPECT_TRUE(d->remove(u"x").isNull());
    // The dictionary has given up its reference to a, leaving the one held by this test.
    EXPECT_EQ(a->refCount(), 1);
}

OdRxModule* makeModule(const OdString& name)
{
    // detach gives the object's reference to the caller instead of releasing it, as the services
    // expect of an entry function.
    return OdRxObjectImpl<OdRxStaticModule>::createObject(name).detach();
}

// A function of its own, because odrxLoadModule compares entry points by address and makeModule
// must not match the map.
OdRxModule* makeMappedModule(const OdString& name)
{
    return makeModule(name);
}

TEST(OdRxSystemServices, LoadModule)
{
    // The null name ends the search through the map.
    static const OdStaticModuleEntry kMap[] = {{u"Mapped", &makeMappedModule}, {nullptr, nullptr}};
    Started toolkit(kMap);
    EXPECT_EQ(odrxLoadModule(u"Unknown"), nullptr);

    // makeModule is not in the map, so it is called directly and its module is handed to
    // addModule.
    OdRxModule* pModule = odrxLoadModule(u"Made", &makeModule);
    ASSERT_NE(pModule, nullptr);
    EXPECT_EQ(pModule->moduleName(), OdString(u"Made"));
    // Found by name this time, without an entry function.
    EXPECT_EQ(odrxLoadModule(u"Made"), pModule);
    // The services own the module with the entry function's reference; unloading
    // destroys it.
    EXPECT_TRUE(toolkit.services().unloadModule(u"Made"));
    EXPECT_EQ(odrxLoadModule(u"Made"), nullptr);
    EXPECT_FALSE(toolkit.services().unloadModule(u"Made"));

    // An entry function of the static module map loads the module by its map name.
    EXPECT_EQ(odrxLoadModule(u"Other", &makeMappedModule), nullptr);
}

// Records how often it was called and with what arguments, for the checks below.
class CountingReactor : public OdRxThreadReactor {
public:
    void onThreadStart(OdUInt32 threadId, void* pThreadData) override
    {
        ++m_calls;
        m_lastThread = threadId;
        m_lastData = pThreadData;
    }
    int m_calls = 0;
    OdUInt32 m_lastThread = 0;
    void* m_lastData = nullptr;
};

TEST(OdThreadsCounter, Reactors)
{
    CountingReactor reactor;
    EXPECT_TRUE(odrxAddThreadReactor(&reactor));
    // A reactor is held once; adding it again changes nothing and gives false.
    EXPECT_FALSE(odrxAddThreadReactor(&reactor));
    // With a reactor registered but no thread map, there is no data to pass on, which is an error.
    EXPECT_EQ(codeOf([] { odrxNotifyThreadReactors(); }), eNoThreadData);

    OdThreadsCounterRecord* r = odThreadCountPtr();
    int data = 0;
    // The notification looks up the calling thread, so the map needs an entry under its id.
    r->threadMap = new std::map<OdUInt32, void*>{{odOsCurrentThreadId(), &data}};
    odrxNotifyThreadReactors();
    EXPECT_EQ(reactor.m_calls, 1);
    EXPECT_EQ(reactor.m_lastThread, odOsCurrentThreadId());
    EXPECT_EQ(reactor.m_lastData, &data);
    delete r->threadMap;
    // The record outlives this test, so the deleted map must not stay reachable from it.
    r->threadMap = nullptr;

    EXPECT_TRUE(odrxRemoveThreadReactor(&reactor));
    EXPECT_FALSE(odrxRemoveThreadReactor(&reactor));
    // This returns without an error although the map is null again, unlike the call above that had
    // a reactor.
    odrxNotifyThreadReactors();  // no reactors: nothing to look up
}

int g_ran = 0;
// Adds its argument to g_ran, so the sum shows whether it ran in the calling thread.
void action(void* pArgument)
{
    g_ran += *static_cast<int*>(pArgument);
}

class CountingDispatcher : public OdRxActionDispatcher {
public:
    void dispatch(OdThreadAction, void*) override { ++m_calls; }
    int m_calls = 0;
};

// The result is true when the action went to the dispatcher. Otherwise it is false, and g_ran
// tells whether the action ran here or was dropped.
TEST(OdThreadsCounter, DispatchAction)
{
    OdThreadsCounterRecord* r = odThreadCountPtr();
    // The cases below start from a single counted thread.
    ASSERT_EQ(r->threadCount.load(), 1);
    int one = 1;
    g_ran = 0;
    EXPECT_FALSE(odrxDispatchAction(&action, &one, true));
    EXPECT_EQ(g_ran, 1);
    // With false as last argument and no dispatcher the action is not run at all, so g_ran stays
    // 1.
    EXPECT_FALSE(odrxDispatchAction(&action, &one, false));
    EXPECT_EQ(g_ran, 1);

    CountingDispatcher dispatcher;
    r->actionDispatcher = &dispatcher;
    // With a dispatcher, false hands the action over even for one thread.
    EXPECT_TRUE(odrxDispatchAction(&action, &one, false));
    EXPECT_EQ(dispatcher.m_calls, 1);
    EXPECT_FALSE(odrxDispatchAction(&action, &one, true));  // one thread: run here
    EXPECT_EQ(g_ran, 2);
    r->threadCount = 2;
    // The same call as before now goes to the dispatcher, because the count is 2; g_ran stays 2.
    EXPECT_TRUE(odrxDispatchAction(&action, &one, true));
    EXPECT_EQ(dispatcher.m_calls, 2);
    r->actionDispatcher = nullptr;
    EXPECT_FALSE(odrxDispatchAction(&action, &one, true));  // nobody to hand it to
    EXPECT_EQ(g_ran, 3);
    // Later tests rely on a count of 1.
    r->threadCount = 1;
}

TEST(OdMutexPtr, CreatesOneLock)
{
    OdMutexPtr lazy;
    EXPECT_EQ(lazy.get(), nullptr);
    lazy.create();
    OdMutex* first = lazy.get();
    ASSERT_NE(first, nullptr);
    // A second create must keep the existing lock, since others may already hold a pointer to it.
    lazy.create();
    EXPECT_EQ(lazy.get(), first);

    // Repeats the double creation with a count of 2, as if a second thread were running.
    odThreadCountPtr()->threadCount = 2;
    OdMutexPtr underGlobalLock;
    underGlobalLock.create();
    underGlobalLock.create();
    EXPECT_NE(underGlobalLock.get(), nullptr);
    odThreadCountPtr()->threadCount = 1;
}

TEST(OdOs, ThreadIdsAreStablePerThread)
{
    const OdUInt32 id = odOsCurrentThreadId();
    EXPECT_EQ(odOsCurrentThreadId(), id);
    // Starts equal to id, so the last check also fails if the thread never stored its own.
    OdUInt32 other = id;
    std::thread t([&] { other = odOsCurrentThreadId(); });
    // Joining first makes it safe to read the value the thread wrote.
    t.join();
    EXPECT_NE(other, id);
}

}  // namespace
