/*
 * Follows the spatial-index module through loading, shared use, unloading and failure, and tests
 * class registration and text reversal on their own. A scope object starts and stops the toolkit,
 * since loading needs its services. The global module pointer and the class description outlive a
 * single test, so the tests that load or register leave both null for the next one.
 */
#include "runtime/OdSiModuleObject.h"

#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRegistration.h"
#include "runtime/OdRxSystemServicesImpl.h"
#include "runtime/OdSiSpatialIndex.h"
#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

namespace {

// Starts the toolkit with its own services for one scope.
class Started {
public:
    // The services are a member, so they are built before this call and destroyed only after
    // odrxUninitialize has returned.
    Started() { odrxInitialize(&m_services); }
    ~Started() { odrxUninitialize(); }
    OdRxSystemServicesImpl& services() { return m_services; }

private:
    OdStaticRxObject<OdRxSystemServicesImpl> m_services;
};

TEST(OdSiModuleObject, AcquiredTwiceLoadsOnceAndTheSecondReleaseUnloads)
{
    Started toolkit;
    ASSERT_EQ(odSiModule, nullptr);
    odSiAcquireModule();
    OdSiModuleObject* pModule = odSiModule;
    ASSERT_NE(pModule, nullptr);
    EXPECT_EQ(pModule->moduleName(), OdString(u"VA_DodozavIrido.dll"));
    // Loading by name without a creation function finds the module already loaded; once it is
    // unloaded, the same call below gives null.
    EXPECT_EQ(odrxLoadModule(kOdSiModuleName), pModule);
    EXPECT_NE(OdSiSpatialIndex::desc(), nullptr);
    EXPECT_EQ(OdSiSpatialIndex::desc()->module(), pModule);
    EXPECT_EQ(OdSiSpatialIndex::desc()->name(), OdString(u"OdSiSpatialIndex"));
    EXPECT_EQ(odrxClassDictionary()->getAt(u"OdSiSpatialIndex").get(), OdSiSpatialIndex::desc());

    // The pointer is set by now, so this call skips loading and only raises the user count from 1
    // to 2.
    odSiAcquireModule();
    EXPECT_EQ(odSiModule, pModule);
    EXPECT_EQ(pModule->refCount(), 2);

    odSiReleaseModule();
    EXPECT_EQ(odSiModule, pModule);
    EXPECT_EQ(pModule->refCount(), 1);
    EXPECT_NE(OdSiSpatialIndex::desc(), nullptr);

    // The count goes from 1 to 0, which unloads the module; its termination unregisters the class
    // and clears the pointer.
    odSiReleaseModule();
    EXPECT_EQ(odSiModule, nullptr);
    EXPECT_EQ(OdSiSpatialIndex::desc(), nullptr);
    EXPECT_EQ(odrxLoadModule(kOdSiModuleName), nullptr);
    EXPECT_TRUE(odrxClassDictionary()->getAt(u"OdSiSpatialIndex").isNull());

    // It can be loaded again afterwards.
    odSiAcquireModule();
    EXPECT_NE(odSiModule, nullptr);
    odSiReleaseModule();
    EXPECT_EQ(odSiModule, nullptr);
}

TEST(OdSiModuleObject, ReleaseWithoutAModuleIsRefused)
{
    // The pointer is tested before the services are asked for, so the error is the same with and
    // without a started toolkit.
    EXPECT_EQ(odErrorCodeOf(odSiReleaseModule), eNotInitializedYet);
    Started toolkit;
    EXPECT_EQ(odErrorCodeOf(odSiReleaseModule), eNotInitializedYet);
}

TEST(OdSiModuleObject, AcquireNeedsTheServices)
{
    // The load throws before its result is assigned, so the pointer keeps its null.
    EXPECT_EQ(odErrorCodeOf(odSiAcquireModule), eNotInitializedYet);
    EXPECT_EQ(odSiModule, nullptr);
}

TEST(OdSiModuleObject, TheServicesTerminateAModuleStillInUse)
{
    {
        Started toolkit;
        odSiAcquireModule();
        ASSERT_NE(odSiModule, nullptr);
    }
    // One user reference was never released: stopping the toolkit terminates the module whatever
    // its count.
    EXPECT_EQ(odSiModule, nullptr);
    EXPECT_EQ(OdSiSpatialIndex::desc(), nullptr);
}

TEST(OdSiModuleObject, AClassRegisteredEarlierStopsTheModule)
{
    Started toolkit;
    // Takes the name in the dictionary while the index's own description is still null, so rxInit
    // refuses because of the dictionary entry alone and initApp takes the published pointer back.
    OdRxClass* pOther = odrxRegisterClass(u"OdSiSpatialIndex", OdRxObject::desc(), nullptr);
    EXPECT_EQ(odErrorCodeOf(odSiAcquireModule), eExtendedError);
    EXPECT_EQ(odSiModule, nullptr);
    EXPECT_EQ(odrxLoadModule(kOdSiModuleName), nullptr);
    odrxUnregisterClass(pOther);
}

TEST(OdSiModuleObject, CreationAllocatesANamedModuleWithoutUsers)
{
    OdRxModule* pModule = odSiCreateModule(u"name");
    EXPECT_EQ(pModule->refCount(), 0);
    EXPECT_EQ(pModule->moduleName(), OdString(u"name"));
    pModule->release();  // never below 0
    EXPECT_EQ(pModule->refCount(), 0);
    // A count of 0 does not delete the module object, so the test has to do it.
    pModule->deleteModule();

    // Built before the injector is armed, so that the failing allocation falls inside
    // odSiCreateModule and not in making the name.
    const OdString name(u"name");
    AllocFailureInjector failure(0);
    EXPECT_THROW(odSiCreateModule(name), std::bad_alloc);
    EXPECT_TRUE(failure.failed());
}

TEST(OdSiSpatialIndex, RegistrationTwiceAndUnregistrationWithoutOne)
{
    EXPECT_EQ(odErrorCodeOf(OdSiSpatialIndex::rxUninit), eNotInitializedYet);
    OdSiSpatialIndex::rxInit();
    EXPECT_NE(OdSiSpatialIndex::desc(), nullptr);
    EXPECT_EQ(OdSiSpatialIndex::desc()->parent(), OdRxObject::desc());
    // The description from the first call is still set, which is enough for a refusal.
    EXPECT_EQ(odErrorCodeOf(OdSiSpatialIndex::rxInit), eExtendedError);
    OdSiSpatialIndex::rxUninit();
    EXPECT_EQ(OdSiSpatialIndex::desc(), nullptr);
    EXPECT_EQ(odErrorCodeOf(OdSiSpatialIndex::rxUninit), eNotInitializedYet);
}

struct ReverseCase {
    const char* name;
    const char* in;
    const char* want;
};
const ReverseCase kReverse[] = {
    {"three letters", "abc", "cba"},
    {"two letters", "ab", "ba"},
    {"one letter", "a", "a"},
    {"even length", "abcd", "dcba"},
    {"empty", "", ""},
};

TEST(OdSiReverseString, ReversesInPlace)
{
    for (const auto& c : kReverse) {
        SCOPED_TRACE(c.name);
        // Eight bytes hold the longest case, four letters and the terminator.
        char text[8] = {};
        std::strcpy(text, c.in);
        // Both sides are char pointers, so this compares addresses: the result must be the
        // caller's own buffer.
        EXPECT_EQ(odSiReverseString(text), text);
        EXPECT_STREQ(text, c.want);
    }
    EXPECT_EQ(odSiReverseString(nullptr), nullptr);
}

}  // namespace
