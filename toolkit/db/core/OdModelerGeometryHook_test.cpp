/*
 * Exercises the modeler hook against a fake module and fake system services. Once a test adds the
 * module, a getter can load it, which runs its initApp and puts the two service classes into the
 * dictionary. The tools object only logs its calls, so a test reads the log, the hook's remembered
 * state and the registry's counts to see which path was taken. The hook's own objects are static
 * and live on from test to test, so what one test leaves behind is seen by the next.
 */
#include "db/core/OdModelerGeometryHook.h"

#include "db/core/OdDbThreadsCounterReactor.h"
#include "runtime/OdOs.h"
#include "runtime/OdRxRegistration.h"
#include "runtime/OdThreadsCounter.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The log is global because the hook makes the tools objects itself through newTools, a fresh one
// for each call, and a test holds none of them.
std::vector<std::string> g_toolsCalls;
bool g_threadServed = false;

class TestModelerTools : public OdModelerTools {
public:
    void startThreads(unsigned n, const unsigned*) override { g_toolsCalls.push_back("start " + std::to_string(n)); }
    void stopThreads(unsigned n, const unsigned*) override { g_toolsCalls.push_back("stop " + std::to_string(n)); }
    bool setUpThread() override
    {
        g_toolsCalls.push_back("setUp");
        return true;
    }
    bool tearDownThread() override
    {
        g_toolsCalls.push_back("tearDown");
        return true;
    }
    bool isThreadServed() override { return g_threadServed; }
};

class NotTools : public OdRxObject {};

OdRxObjectPtr newTools()
{
    return OdRxObjectImpl<TestModelerTools>::createObject();
}

OdRxObjectPtr newNotTools()
{
    return OdRxObjectImpl<NotTools>::createObject();
}

OdRxObjectPtr newNothing()
{
    return OdRxObjectPtr();
}

// "ModelerGeometry": registers both services while it is loaded.
class TestModelerModule : public OdRxModule {
public:
    OdString moduleName() const override { return u"ModelerGeometry"; }
    void initApp() override
    {
        m_pCreator = odrxRegisterClass(u"TestModelerCreator", OdRxObject::desc(), nullptr);
        m_pTools = odrxRegisterClass(u"TestModelerTools", OdRxObject::desc(), m_toolsConstructor);
        odrxServiceDictionary()->putAt(u"OdModelerGeometryCreator", m_pCreator);
        odrxServiceDictionary()->putAt(u"OdModelerTools", m_pTools);
    }
    void uninitApp() override
    {
        // Removal goes by name, so an entry that a test has put in place of the class goes too. It
        // comes before the unregistering, so that no look-up finds a class that is gone.
        odrxServiceDictionary()->remove(u"OdModelerGeometryCreator");
        odrxServiceDictionary()->remove(u"OdModelerTools");
        odrxUnregisterClass(m_pCreator);
        odrxUnregisterClass(m_pTools);
    }

    // Read by initApp only, so it must be set before the module is first loaded.
    OdPseudoConstructorType m_toolsConstructor = &newTools;
    OdRxClass* m_pCreator = nullptr;
    OdRxClass* m_pTools = nullptr;
};

// Counts its load requests; a module taken is initialised when it is first
// loaded, and the dynamic linker's reactors are told before it is unloaded.
class ModelerServices : public FakeServices {
public:
    OdRxModulePtr loadModule(const OdString& moduleName, bool silent) override
    {
        ++m_nLoads;
        m_bSilent = silent;
        OdRxModulePtr pModule = FakeServices::loadModule(moduleName, silent);
        // The insert succeeds only for a name not yet in the set, so a second request returns the
        // loaded module without registering its services twice.
        if (!pModule.isNull() && m_loaded.insert(moduleName).second)
            pModule->initApp();
        return pModule;
    }
    bool unloadModule(const OdString& moduleName) override
    {
        const auto it = m_modules.find(moduleName);
        if (it == m_modules.end())
            return false;
        OdRxModulePtr pModule = it->second;
        // A module that was added but never loaded is not in the set, so it gets neither the
        // reactor call nor uninitApp, whose class pointers would still be null.
        if (m_loaded.erase(moduleName)) {
            odrxFireModuleUnloading(pModule);
            pModule->uninitApp();
        }
        return FakeServices::unloadModule(moduleName);
    }
    int m_nLoads = 0;
    bool m_bSilent = false;
    std::set<OdString> m_loaded;
};

class ModelerHook : public testing::Test {
protected:
    ModelerHook()
    {
        odrxInitialize(&services);
        g_toolsCalls.clear();
        g_threadServed = false;
    }
    ~ModelerHook() override
    {
        // The unloading comes first, while the services are still there, so that the hook can
        // forget the module and stop listening. The thread count and the run function are global
        // and are put back for the next test.
        services.unloadModule(u"ModelerGeometry");
        odThreadCountPtr()->threadCount = 1;
        odThreadCountPtr()->actionCallback = nullptr;
        odrxUninitialize();
    }
    void addModule(OdPseudoConstructorType toolsConstructor = &newTools)
    {
        OdSmartPtr<TestModelerModule> pModule = OdRxObjectImpl<TestModelerModule>::createObject();
        pModule->m_toolsConstructor = toolsConstructor;
        services.addModule(pModule, 0);
    }

    OdStaticRxObject<ModelerServices> services;
    OdModelerInitInfo& info = odModelerInitInfo();
    OdModelerThreadRegistry& threads = odModelerThreadRegistry();
};

// A failed try is remembered but does not block the next one. The loads are compared with an
// earlier count, so the test does not fix how many the first getter makes.
TEST_F(ModelerHook, FailedLoadIsTriedAgainByTheNextGetter)
{
    EXPECT_TRUE(odGetModelerGeometryCreator().isNull());
    EXPECT_TRUE(info.tried());
    EXPECT_EQ(info.module(), nullptr);
    const int loads = services.m_nLoads;
    EXPECT_TRUE(services.m_bSilent);
    EXPECT_TRUE(odGetModelerTools().isNull());
    EXPECT_EQ(services.m_nLoads, loads + 1);
    EXPECT_TRUE(info.tried());
}

TEST_F(ModelerHook, LoadedModuleIsKeptUntilItIsUnloaded)
{
    addModule();
    const OdRxClassPtr pCreator = odGetModelerGeometryCreator();
    ASSERT_FALSE(pCreator.isNull());
    EXPECT_EQ(pCreator->name(), OdString(u"TestModelerCreator"));
    EXPECT_TRUE(info.tried());
    ASSERT_NE(info.module(), nullptr);
    EXPECT_TRUE(odrxHasDLinkerReactor(&info));
    const int loads = services.m_nLoads;
    EXPECT_FALSE(odGetModelerTools().isNull());
    EXPECT_EQ(services.m_nLoads, loads);  // found without loading again

    services.unloadModule(u"ModelerGeometry");
    EXPECT_FALSE(info.tried());
    EXPECT_EQ(info.module(), nullptr);
    EXPECT_FALSE(odrxHasDLinkerReactor(&info));
}

// Follows pending from 3 to 2 to 0: the getter sets up the calling thread, and stopping the group
// drops the two threads never served. The first id must be this thread's real one, as the getter
// looks for it in the groups; the other two are made up.
TEST_F(ModelerHook, CallingThreadIsServedOnce)
{
    const unsigned ids[] = {odOsCurrentThreadId(), 90001, 90002};
    ASSERT_TRUE(odModelerStartThreads(3, ids));  // no creator yet: kept for later
    EXPECT_EQ(threads.pending(), 3);
    EXPECT_TRUE(g_toolsCalls.empty());

    addModule();
    EXPECT_FALSE(odGetModelerTools().isNull());
    EXPECT_EQ(threads.pending(), 2);
    EXPECT_EQ(g_toolsCalls, std::vector<std::string>({"setUp"}));
    odGetModelerGeometryCreator();  // served already
    EXPECT_EQ(threads.pending(), 2);

    EXPECT_TRUE(odModelerStopThreads(3, ids));
    EXPECT_EQ(threads.pending(), 0);
    EXPECT_EQ(threads.groupCount(), 0u);
    EXPECT_EQ(g_toolsCalls.back(), "stop 3");

    ASSERT_TRUE(odModelerStartThreads(2, ids));  // with a creator: started through the tools
    EXPECT_EQ(g_toolsCalls.back(), "start 2");
    EXPECT_EQ(threads.groupCount(), 0u);
    EXPECT_TRUE(odModelerThreadOperationA());
    EXPECT_TRUE(odModelerThreadOperationB());
    EXPECT_EQ(g_toolsCalls.back(), "tearDown");
}

TEST_F(ModelerHook, ThreadServedByTheToolsAlreadyIsNotSetUp)
{
    const unsigned ids[] = {odOsCurrentThreadId()};
    odModelerStartThreads(1, ids);
    addModule();
    g_threadServed = true;
    odGetModelerTools();
    EXPECT_EQ(threads.pending(), 0);
    EXPECT_TRUE(g_toolsCalls.empty());
    // The registry outlives the test, so the group is taken out again; a leftover would add to the
    // counts that other tests expect.
    odModelerStopThreads(1, ids);
}

// Four groups give 3 + 3 + 3 + 2 = 11 threads. The list {5, 99, 99} matches a and b by count and
// first id alone, so 6 leave and 5 stay: c has another first id and d another count. The groups go
// even where the stop answers false.
TEST_F(ModelerHook, UnregisterRemovesEveryGroupOfTheSameCountAndFirstThread)
{
    const unsigned a[] = {5, 1, 2}, b[] = {5, 3, 4}, c[] = {6, 1, 2}, d[] = {5, 1};
    for (const unsigned* group : {a, b, c})
        odModelerStartThreads(3, group);
    odModelerStartThreads(2, d);
    EXPECT_EQ(threads.pending(), 11);

    const unsigned never[] = {7, 7, 7};
    odModelerStopThreads(3, never);
    EXPECT_EQ(threads.pending(), 11);
    EXPECT_EQ(threads.groupCount(), 4u);

    const unsigned other[] = {5, 99, 99};
    EXPECT_FALSE(odModelerStopThreads(3, other));  // no tools to tell
    EXPECT_EQ(threads.groupCount(), 2u);
    EXPECT_EQ(threads.pending(), 5);
    odModelerStopThreads(3, c);
    odModelerStopThreads(2, d);
    EXPECT_EQ(threads.pending(), 0);
}

TEST_F(ModelerHook, LoadWhileThreadsRunGoesThroughTheRunFunction)
{
    // A count of 2 makes the hook take it that other threads are running, without starting one.
    odThreadCountPtr()->threadCount = 2;
    EXPECT_EQ(odErrorCodeOf([] { odGetModelerGeometryCreator(); }), OdResult(435));

    // A run function that runs the job at once; a failed load leaves the groups
    // registered once.
    odThreadCountPtr()->actionCallback = [](OdThreadAction action, void* pArgument) { action(pArgument); };
    const unsigned ids[] = {90010, 90011};
    odModelerStartThreads(2, ids);
    EXPECT_TRUE(odGetModelerGeometryCreator().isNull());
    EXPECT_EQ(threads.groupCount(), 1u);
    EXPECT_EQ(threads.pending(), 2);

    // Adding the module only makes it available; the getter below asks for the load. Neither id is
    // the calling thread's, so the log holds one "start 2" and no "setUp".
    addModule();
    EXPECT_FALSE(odGetModelerGeometryCreator().isNull());  // loaded by the run function's job
    EXPECT_EQ(g_toolsCalls, std::vector<std::string>({"start 2"}));  // the groups are set up after the load
    odModelerStopThreads(2, ids);
}

// Covers two wrong kinds. First the service is a class whose objects are not OdModelerTools, which
// shows only when an object is needed; then the dictionary entry itself is no class, and the
// getter throws.
TEST_F(ModelerHook, ServicesOfAnotherKindAreRefused)
{
    addModule(&newNotTools);
    ASSERT_FALSE(odGetModelerGeometryCreator().isNull());
    const unsigned ids[] = {1, 2};
    EXPECT_EQ(odErrorCodeOf([&] { odModelerStartThreads(2, ids); }), eNotThatKindOfClass);

    odrxServiceDictionary()->putAt(u"OdModelerTools", OdRxObjectImpl<NotTools>::createObject());
    EXPECT_EQ(odErrorCodeOf([] { odGetModelerTools(); }), eNotThatKindOfClass);
}

// The tools getter still succeeds, as it returns the class and no group here needs an object made
// from it. The thread operations do need one, get null and throw.
TEST_F(ModelerHook, AToolsServiceThatMakesNothingIsRefusedAsOfAnotherKind)
{
    addModule(&newNothing);
    ASSERT_FALSE(odGetModelerTools().isNull());
    const unsigned ids[] = {1, 2};
    EXPECT_EQ(odErrorCodeOf([&] { odModelerStartThreads(2, ids); }), eNotThatKindOfClass);
    EXPECT_EQ(odErrorCodeOf([&] { odModelerStopThreads(2, ids); }), eNotThatKindOfClass);
    EXPECT_EQ(odErrorCodeOf([] { odModelerThreadOperationA(); }), eNotThatKindOfClass);
    EXPECT_EQ(odErrorCodeOf([] { odModelerThreadOperationB(); }), eNotThatKindOfClass);
    EXPECT_TRUE(g_toolsCalls.empty());
}

TEST(ModelerHookWithoutServices, GettersThrowAndTheDestructorSwallows)
{
    EXPECT_EQ(odErrorCodeOf([] { odGetModelerGeometryCreator(); }), eNotInitializedYet);
    EXPECT_EQ(odErrorCodeOf([] { odGetModelerTools(); }), eNotInitializedYet);
    EXPECT_FALSE(odModelerStartThreads(3, nullptr));

    // Allocated by hand so that it can outlive the services of the inner block and be deleted
    // after they are gone.
    auto* pInfo = new OdStaticRxObject<OdModelerInitInfo>;
    {
        OdStaticRxObject<ModelerServices> services;
        odrxInitialize(&services);
        OdSmartPtr<TestModelerModule> pModule = OdRxObjectImpl<TestModelerModule>::createObject();
        services.addModule(pModule, 0);
        pInfo->load();
        EXPECT_TRUE(odrxHasDLinkerReactor(pInfo));
        ASSERT_NE(pInfo->module(), nullptr);
        services.unloadModule(u"ModelerGeometry");  // told: forgets it
        EXPECT_EQ(pInfo->module(), nullptr);
        services.addModule(pModule, 0);
        pInfo->load();
        // Calling uninitApp directly skips the notice that unloadModule gives to the reactors, so
        // pInfo still remembers the module and its destructor has something to unregister.
        pModule->uninitApp();
        odrxUninitialize();
    }
    EXPECT_NO_THROW(delete pInfo);  // the unregistering fails without services
}

}  // namespace
