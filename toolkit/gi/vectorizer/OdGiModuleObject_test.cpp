/*
 * Runs the module through start, stop and restart under the test's own system services and checks
 * what each leaves behind: the registered classes, the shared objects, the reactor in the callback
 * list and the reference counts. Further tests follow a raster image request to the host's
 * extension, to the raster service or to neither, and worker-thread notices to the allocators and
 * the text-extents cache. The fixture initialises the toolkit for each test and unloads a module
 * still loaded at its end, so every test begins without one. The small classes record what they
 * are called with.
 */
#include "gi/vectorizer/OdGiModuleObject.h"

#include "gi/context/OdGiContextualColors.h"
#include "gi/context/OdGiTextExtentsCache.h"
#include "gi/linetype/OdGiLinetype.h"
#include "gi/record/OdGiGeometryMetafile.h"
#include "gi/vectorizer/OdGiRasterImageLoader.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdMtAllocator.h"
#include "runtime/OdOs.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxSystemServicesImpl.h"
#include "runtime/OdSiModuleObject.h"
#include "runtime/OdThreadsCounter.h"
#include "runtime/testing/OdErrorCodeOf.h"
#include "runtime/testing/TestRasterImages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every class the module registers today.
const OdChar* const kRegisteredNames[] = {
    u"OdGiHlrResults", u"OdGiConveyorNode", u"OdGiLinetypeApplier", u"OdGiConveyorEmbranchment",
    u"OdGiExtAccum", u"OdGiHLRemover", u"OdGiLinetyper", u"OdGiModelToViewProc", u"OdGiModelSection",
    u"OdGiSectionGeometryMap", u"OdGiSectionGeometryManager", u"OdGiOrthoClipper",
    u"OdGiOrthoPrismIntersector", u"OdGiPerspectivePreprocessor", u"OdGiRectIntersDetector", u"OdGiSelector",
    u"OdGiSpatialFilter", u"OdGiXform", u"OdGiMetafiler", u"OdGiGeometryMetafile", u"OdGiPolyline",
    u"OdGiSelectProc", u"OdGiPlotGenerator", u"OdGiProceduralGeneratorPE", u"OdGiProceduralGenerator",
    u"OdGiMaterialTextureData", u"OdGiDefaultMaterialTextureDataImpl", u"OdGiMaterialTextureLoadPE",
    u"OdGiMaterialTextureLoaderExt", u"OdGiMaterialTextureManager", u"OdGiMaterialTextureEntry", u"OdGiMaterialItem",
    u"OdGiMaterialRenderItem",
    u"OdGiMapperItemEntry", u"OdGiMapperItem", u"OdGiMapperRenderItem", u"OdGiNoiseGenerator",
    u"OdGiRasterImageLoaderPE", u"OdGiRasterImageLoader", u"OdGiXYProjector", u"OdGiPlaneProjector",
    u"OdGiXformOptimizer", u"OdGiTranslationXform", u"OdGiDgLinetypeTraits", u"OdGiDgLinetyper",
    u"OdGiLinetypeRedir", u"OdGiContextualColors", u"OdGiContextualColorsImpl", u"OdGiContextualColorsRedir",
    u"OdGiTransientManager", u"OdGiTransientManagerPE", u"OdGiGeometryRecorderPlayer",
};

// Copies each UTF-16 unit into one char, which is enough for the ASCII class names and lets a
// failure message show them.
std::string narrowName(const OdChar* name)
{
    const std::u16string wide(name);
    return std::string(wide.begin(), wide.end());
}

// Starts the toolkit with its own services for one scope.
class ModuleTest : public ::testing::Test {
protected:
    ModuleTest() { odrxInitialize(&m_services); }
    ~ModuleTest() override
    {
        // A test may end with the module loaded, by a failed ASSERT or because it never releases
        // it. The unload has to come while the toolkit is still initialised.
        if (odgiModule)
            m_services.unloadModule(kOdGiModuleName);
        odrxUninitialize();
        // A shut-down destroyed the record allocator set; later tests find it as
        // the program's start-up left it.
        odgiBuildMetafileRecordAllocator();
    }

    static bool isRegistered(const OdChar* name) { return !odrxClassDictionary()->getAt(name).isNull(); }

    OdStaticRxObject<OdRxSystemServicesImpl> m_services;
};

// Counts the thread notices it hears.
class CountingAllocator : public IAllocatorImp {
public:
    void* alloc(OdUInt32) override { return nullptr; }
    void free(void*) override {}
    void startThreads(unsigned, const OdUInt32*) override { ++starts; }
    void stopThreads(unsigned, const OdUInt32*) override { ++stops; }
    int starts = 0;
    int stops = 0;
};

class TestRasterServices : public OdRxRasterServices {
public:
    void loadRasterImage(OdGiRasterImagePtr& result, const OdString& fileName, OdUInt32 flags) override
    {
        lastName = fileName;
        lastFlags = flags;
        // Width 2 here against 4 from TestLoaderPE shows which of the two answered.
        result = OdGiRasterImagePtr(makeTestImage<TestRasterImage>(2u, 3u, 8u).get());
    }
    OdString lastName;
    // Starts at a value other than the expected 0, so a passing check proves the loader passed 0.
    OdUInt32 lastFlags = 99;
};

class TestLoaderPE : public OdGiRasterImageLoaderPE {
public:
    void loadRasterImage(OdGiRasterImagePtr& result, const OdString& fileName, OdRxObject* pObject) const override
    {
        lastName = fileName;
        lastObject = pObject;
        result = OdGiRasterImagePtr(makeTestImage<TestRasterImage>(4u, 4u, 8u).get());
    }
    mutable OdString lastName;
    mutable OdRxObject* lastObject = nullptr;
};

// A host that answers for argument 4 with itself.
class TestHost : public OdRxObject, public OdGiRasterImageHost {
public:
    // Whatever the argument, the answer is this host; the argument is kept for the test to
    // compare. The const_cast is needed because a const method returns a non-const object.
    OdRxObject* rasterImageObject(OdUInt32 argument) const override
    {
        lastArgument = argument;
        return const_cast<TestHost*>(this);
    }
    // Only a request for the loader extension, with pExtension set, gets it. In other cases the
    // base class answers, so a host without an extension acts as a plain object.
    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override
    {
        if (pExtension && pProtocolClass == OdGiRasterImageLoaderPE::desc())
            return OdRxObjectPtr(pExtension);
        return OdRxObject::queryExtension(pProtocolClass);
    }
    OdRxObject* pExtension = nullptr;
    mutable OdUInt32 lastArgument = 0;
};

}  // namespace

TEST_F(ModuleTest, StartUpRegistersTheClassesAndMakesTheSharedObjects)
{
    ASSERT_EQ(odgiModule, nullptr);
    OdGiModuleObject* pModule = odgiAcquireModule();
    ASSERT_EQ(pModule, odgiModule);
    EXPECT_EQ(pModule->moduleName(), OdString(u"DE_Du.dll"));
    EXPECT_EQ(pModule->refCount(), 1);
    for (const OdChar* name : kRegisteredNames)
        EXPECT_TRUE(isRegistered(name)) << narrowName(name);
    EXPECT_NE(odSiModule, nullptr);
    EXPECT_NE(defaultDotPattern, nullptr);
    EXPECT_NE(odgiMetafileRecordAllocator(), nullptr);
    EXPECT_TRUE(odThreadCallbackList().contains(&odgiThreadCounterReactor()));
    EXPECT_EQ(pModule->rasterProcessor(), nullptr);

    OdRxClassPtr pLoaderClass = OdRxClassPtr(odrxClassDictionary()->getAt(u"OdGiRasterImageLoader").get());
    OdRxObjectPtr pLoader = pLoaderClass->create();
    ASSERT_FALSE(pLoader.isNull());
    EXPECT_EQ(pLoader->refCount(), 1);
    EXPECT_NE(dynamic_cast<OdGiRasterImageLoader*>(pLoader.get()), nullptr);
    pLoader = nullptr;

    // A result of 1 could also mean one user left; the null odgiModule after it shows that here it
    // is the answer of the unload.
    EXPECT_EQ(odgiReleaseModule(), 1);
    EXPECT_EQ(odgiModule, nullptr);
    for (const OdChar* name : kRegisteredNames)
        EXPECT_FALSE(isRegistered(name)) << narrowName(name);
    EXPECT_EQ(odSiModule, nullptr);
    EXPECT_EQ(defaultDotPattern, nullptr);
    EXPECT_EQ(odgiMetafileRecordAllocator(), nullptr);
    EXPECT_FALSE(odThreadCallbackList().contains(&odgiThreadCounterReactor()));

    // And it starts again afterwards.
    odgiAcquireModule();
    EXPECT_TRUE(isRegistered(u"OdGiContextualColorsImpl"));
    EXPECT_EQ(odgiReleaseModule(), 1);
}

TEST_F(ModuleTest, ALoaderFromTheClassHasOneReference)
{
    // Left without a release: pLoader goes first, at the end of the test body, and the fixture's
    // destructor then unloads the module.
    odgiAcquireModule();
    OdGiRasterImageLoaderPtr pLoader = OdGiRasterImageLoader::createObject();
    EXPECT_EQ(pLoader->refCount(), 1);
}

TEST_F(ModuleTest, StartingTwiceOrEndingWithoutAStartIsRefused)
{
    OdGiModuleObject* pModule = odgiAcquireModule();
    // initApp takes a reference on the spatial index before it registers classes, so the count
    // must be back at this value after the refused start.
    const OdInt32 siUsers = odSiModule->refCount();
    // The first class in the table is registered already and throws. Nothing of this call was
    // registered by then, so the undo touches no class and OdGiXform is still found.
    EXPECT_EQ(odErrorCodeOf([&] { pModule->initApp(); }), eExtendedError);
    EXPECT_EQ(odSiModule->refCount(), siUsers);
    EXPECT_EQ(odgiModule, pModule);
    EXPECT_TRUE(isRegistered(u"OdGiXform"));
    EXPECT_EQ(odgiReleaseModule(), 1);

    EXPECT_EQ(odErrorCodeOf([] { odgiReleaseModule(); }), eNotInitializedYet);
    // Never initialised, so uninitApp gets as far as the first class to unregister, which throws
    // because it is not registered.
    OdGiStaticModule stray(kOdGiModuleName);
    EXPECT_EQ(odErrorCodeOf([&] { stray.uninitApp(); }), eNotInitializedYet);
}

TEST_F(ModuleTest, ARasterProcessorServiceIsKept)
{
    OdRxObjectPtr pProcessor = OdRxObjectImpl<TestHost>::createObject();
    odrxServiceDictionary()->putAt(u"RasterProcessor", pProcessor.get());
    OdGiModuleObject* pModule = odgiAcquireModule();
    EXPECT_EQ(pModule->rasterProcessor(), pProcessor.get());
    odgiReleaseModule();
    odrxServiceDictionary()->remove(u"RasterProcessor");
}

TEST_F(ModuleTest, LoadingWithoutExtensionOrServiceGivesNoImage)
{
    odgiAcquireModule();
    OdGiRasterImageLoaderPtr pLoader = OdGiRasterImageLoader::createObject();
    // Starts with an image so that the null afterwards shows the loader cleared it.
    OdGiRasterImagePtr pImage(makeTestImage<TestRasterImage>(1u, 1u, 8u).get());
    pLoader->loadRasterImage(pImage, u"a.png", nullptr, 4);
    EXPECT_TRUE(pImage.isNull());

    OdSmartPtr<TestRasterServices> pServices = OdRxObjectImpl<TestRasterServices>::createObject();
    odrxServiceDictionary()->putAt(u"RxRasterServices", pServices.get());
    pLoader->loadRasterImage(pImage, u"b.png", nullptr, 4);
    ASSERT_FALSE(pImage.isNull());
    EXPECT_EQ(pImage->imageWidth(), 2u);
    EXPECT_EQ(pServices->lastName, OdString(u"b.png"));
    // The 4 is meant for a host and does not reach the service, which gets 0 as its flags.
    EXPECT_EQ(pServices->lastFlags, 0u);

    // Replaces the entry with an object of another type. That is an error, unlike a missing
    // service, which gives no image.
    odrxServiceDictionary()->putAt(u"RxRasterServices", OdRxObjectImpl<TestHost>::createObject().get());
    EXPECT_EQ(odErrorCodeOf([&] { pLoader->loadRasterImage(pImage, u"c.png", nullptr, 4); }),
              eNotThatKindOfClass);
    odrxServiceDictionary()->remove(u"RxRasterServices");
}

TEST_F(ModuleTest, TheHostsExtensionLoadsWhatTheHostNames)
{
    odgiAcquireModule();
    OdGiRasterImageLoaderPtr pLoader = OdGiRasterImageLoader::createObject();
    OdStaticRxObject<TestLoaderPE> extension;
    OdStaticRxObject<TestHost> host;
    host.pExtension = &extension;
    OdGiRasterImagePtr pImage;
    // The loader has no extension of its own, so the host's is used. The host is asked with 10 and
    // names itself, so the extension receives the host as its object.
    pLoader->loadRasterImage(pImage, u"d.png", &host, 10);
    ASSERT_FALSE(pImage.isNull());
    EXPECT_EQ(pImage->imageWidth(), 4u);
    EXPECT_EQ(extension.lastName, OdString(u"d.png"));
    EXPECT_EQ(extension.lastObject, &host);
    EXPECT_EQ(host.lastArgument, 10u);
}

TEST_F(ModuleTest, ThreadNoticesReachTheAllocatorsAndTheTextExtentsCache)
{
    odgiAcquireModule();
    CountingAllocator allocator;
    OdGiThreadCounterReactor& reactor = odgiThreadCounterReactor();
    const unsigned self = odOsCurrentThreadId();
    std::atomic<OdInt32>& threadCount = odThreadCountPtr()->threadCount;

    // Whether a text stored while two threads run lands in this thread's own map
    // (the shared one it inherited), which it has only when it was attached.
    OdGiTextStyleData style;
    style.set(OdString(u"txt.shx"), OdString(), 1.0, 1.0, 0.0, 1.0, false, false, false, false, false);
    // Gives each probe its own text, probea, then probeb and so on, so an entry stored by an
    // earlier probe cannot produce a hit.
    int n = 0;
    auto attached = [&] {
        const std::u16string text = u"probe" + std::u16string(1, char16_t(u'a' + n++));
        const OdGiTextExtentsKey key(style, text.c_str(), -1, 0);
        // The count is 2 for the store and 1 again for the lookup, so a hit shows that an entry
        // stored while two threads ran is found once one is left.
        threadCount.store(2);
        odgiTextExtentsCacheStore(key, OdGiTextExtents{});
        threadCount.store(1);
        OdGiTextExtents value;
        return odgiTextExtentsCacheLookup(key, value);
    };

    // Without thread ids the reactor returns before it looks at the bits, so even 0xFF, which
    // contains both masks, has no effect.
    for (unsigned flags : {0u, 2u, 4u, 6u, 0xFFu}) {
        reactor.increase(1, nullptr, flags);
        reactor.decrease(1, nullptr, flags);
    }
    EXPECT_EQ(allocator.starts, 0);
    EXPECT_EQ(allocator.stops, 0);
    EXPECT_FALSE(attached());

    // 0x4 belongs to the cache alone, so the allocator counts stay at 0.
    reactor.increase(1, &self, 0x4);
    EXPECT_EQ(allocator.starts, 0);
    EXPECT_TRUE(attached());
    reactor.decrease(1, &self, 0x4);
    EXPECT_EQ(allocator.stops, 0);

    // Goes through the callback list instead of the reactor, which shows that the start put the
    // reactor there. 0x2 reaches both receivers.
    odThreadCallbackList().increase(1, &self, 0x2);
    EXPECT_EQ(allocator.starts, 1);
    EXPECT_TRUE(attached());
    odThreadCallbackList().decrease(1, &self, 0x2);
    EXPECT_EQ(allocator.stops, 1);
    EXPECT_FALSE(attached());
    odgiReleaseModule();
}
