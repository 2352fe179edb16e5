#include "gs/properties/OdGsModuleObject.h"

#include "gi/context/OdGiTransientManagerPE.h"
#include "gi/context/OdGsDevice.h"
#include "gi/record/OdGiGeometryMetafile.h"
#include "gi/testing/RenderTraitsClassesFixture.h"
#include "gi/vectorizer/OdGiModuleObject.h"
#include "gs/cache/OdGsLayerNode.h"
#include "gs/cache/OdGsMaterialNode.h"
#include "gs/cache/OdGsSharedMap.h"
#include "gs/filer/OdGsFilerCreatorPE.h"
#include "gs/filer/OdGsModuleServices.h"
#include "gs/properties/OdGsBackground.h"
#include "gs/view/OdGsBaseVectorizeDevice.h"
#include "gs/view/OdGsViewImpl.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxSystemServicesImpl.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The toolkit started with its own services and the render-traits interfaces that
// the program's core classes register before the module starts.
class GsModuleTest : public ::testing::Test {
protected:
    GsModuleTest() { odrxInitialize(&m_services); }
    ~GsModuleTest() override
    {
        if (odgsModule)
            m_services.unloadModule(kOdGsModuleName);
        m_interfaces.unregisterAll();
        odrxUninitialize();
        // Stopping the graphics module destroyed the record allocator set; later
        // tests find it as the program's start-up left it.
        odgiBuildMetafileRecordAllocator();
    }
    void SetUp() override { m_interfaces.registerAll(); }

    static bool isRegistered(const OdChar* name) { return !odrxClassDictionary()->getAt(name).isNull(); }
    static OdRxModule* start() { return odrxLoadModule(kOdGsModuleName, &odgsCreateModule); }
    void stop() { m_services.unloadModule(kOdGsModuleName); }

    OdStaticRxObject<OdRxSystemServicesImpl> m_services;
    RenderTraitsInterfaces m_interfaces;
};

TEST_F(GsModuleTest, StartRegistersEveryClassAndStopRemovesThem)
{
    std::size_t count = 0;
    const OdChar* const* names = odgsModuleClassNames(count);
    ASSERT_EQ(count, 47u);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        OdRxModule* pModule = start();
        ASSERT_NE(odgsModule, nullptr);
        EXPECT_EQ(pModule->moduleName(), OdString(kOdGsModuleName));
        EXPECT_EQ(pModule->moduleData(), nullptr);
        EXPECT_FALSE(odgsSharedMap()->findOrCreate(0x2, nullptr).isNull());
        for (std::size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            OdRxObjectPtr pClass = odrxClassDictionary()->getAt(names[i]);
            ASSERT_FALSE(pClass.isNull());
            EXPECT_EQ(static_cast<OdRxClass*>(pClass.get())->name(), OdString(names[i]));
        }
        // Layer and material nodes and the material cache answer their registered classes.
        EXPECT_EQ(OdGsMaterialCache::createObject()->rxClass(), OdGsMaterialCache::desc());
        EXPECT_EQ(OdGsMaterialCache::desc()->name(), OdString(u"OdGsMaterialCache"));
        EXPECT_TRUE(OdGsLayerNode::desc()->isDerivedFrom(OdGsNode::desc()));
        EXPECT_TRUE(OdGsMaterialNode::desc()->isDerivedFrom(OdGsNode::desc()));
        // The view class makes ready-to-use views.
        EXPECT_FALSE(OdGsViewImpl::desc()->create().isNull());
        for (OdInt32 kind = 0; kind < OdGsBackground::kKindCount; ++kind)
            EXPECT_FALSE(OdGsBackground::createBackground(kind).isNull());
        EXPECT_FALSE(OdGsDevice::desc()->getExtension(OdGsFilerCreatorPE::desc()).isNull());
        EXPECT_FALSE(OdGsBaseVectorizeDevice::desc()->getExtension(OdGiTransientManagerPE::desc()).isNull());
        EXPECT_TRUE(OdGsModuleServices::isLoaded(OdGsModuleServices::kDatabasePE) ||
                    !isRegistered(u"OdDbBaseDatabasePE"));
        EXPECT_EQ(OdGsModuleServices::threadPool(), nullptr);  // no "ThreadPool" service here

        stop();
        EXPECT_EQ(odgsModule, nullptr);
        EXPECT_EQ(odgsSharedMap()->size(), 0u);  // the stop drops the shared metafiles
        EXPECT_EQ(odgiModule, nullptr);  // its reference on the graphics interface is gone
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_FALSE(isRegistered(names[i]));
        EXPECT_FALSE(isRegistered(u"OdGsFiler"));
        EXPECT_FALSE(isRegistered(u"OdGsFilerCreatorPE"));
        EXPECT_FALSE(isRegistered(u"OdGsFilerDbHashPE"));
    }
}

TEST_F(GsModuleTest, BadInput)
{
    struct BadCase {
        const char* name;
        std::function<void()> run;
        OdResult code;
        std::function<void()> after;
    };
    const BadCase cases[] = {
        {"starting twice", [] { odgsModule->initApp(); }, eExtendedError,
         [] {
             ASSERT_NE(odgsModule, nullptr);
             EXPECT_TRUE(isRegistered(u"OdGsNode"));
             EXPECT_TRUE(isRegistered(u"OdGsNestedMetafile"));
         }},
        {"stopping with a class already removed",
         [] {
             OdGiViewportTraitsImpl::rxUninit();
             odgsModule->uninitApp();
         },
         eNotInitializedYet,
         [this] {
             // The classes before it are gone, the one after it stays, and so does the module.
             EXPECT_FALSE(isRegistered(u"OdGsNode"));
             EXPECT_TRUE(isRegistered(u"OdGiVisualStyleTraitsImpl"));
             ASSERT_NE(odgsModule, nullptr);
             // Take the rest down by hand: the services' own stop now fails at once.
             EXPECT_EQ(odErrorCodeOf([this] { stop(); }), eNotInitializedYet);
             OdGiVisualStyleTraitsImpl::rxUninit();
             odgiReleaseModule();
             odgsModule = nullptr;
         }},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        EXPECT_EQ(odErrorCodeOf(c.run), c.code);
        c.after();
        if (odgsModule)
            stop();
    }
}

}  // namespace
