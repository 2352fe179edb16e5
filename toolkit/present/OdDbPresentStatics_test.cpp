#include "present/OdDbPresentStatics.h"

#include "db/core/OdDbCompoundObjectId.h"
#include "db/core/OdDbDatabasePE.h"
#include "db/core/OdDbStatics.h"
#include "db/core/OdDbThreadsCounterReactor.h"
#include "db/core/OdModelerGeometryHook.h"
#include "db/iterators/OdDbEntityHyperlinkPE.h"
#include "db/objects/OdDbAnnotativeObjectPE.h"
#include "db/objects/OdDbEvalWatcherPE.h"
#include "db/objects/OdDbProxyEntity.h"
#include "db/objects/OdDbProxyObject.h"
#include "gi/context/DummyContext.h"
#include "gi/vectorizer/OdGiDummyViewport.h"
#include "gi/vectorizer/OdGiStaticObjectList.h"
#include "gs/filer/OdGsFilerCreatorPE.h"
#include "gs/view/OdGsTransientManagerPEImpl.h"
#include "present/OdDbAbstractPlotDataImpls.h"
#include "present/OdDbAbstractViewportDataForAbstractViewTabRec.h"
#include "present/OdDbAbstractViewportDataForDbViewport.h"
#include "present/OdDbBaseLayerPEImpl.h"
#include "present/OdDbBaseLayoutPEImpl.h"
#include "present/OdDbBaseLongTransactionPEImpl.h"
#include "present/OdDbBaseSortEntsPEImpl.h"
#include "present/OdDbBlockPEImpls.h"
#include "present/OdDbLayoutUpdater.h"
#include "present/OdGiRasterImageLoaderForDbDatabase.h"
#include "runtime/OdArrayBuffer.h"
#include "runtime/OdRxObjectImpl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A static toolkit object that reports its destruction through the destroy hook.
struct StaticObject {
    const char* name;
    const OdRxObject* (*address)();
};

template <auto Accessor>
const OdRxObject* addressOf()
{
    return &Accessor();
}

const OdRxObject* compoundIdAddress()
{
    return OdDbCompoundObjectId::staticInstance();
}

const OdRxObject* filerCreatorAddress()
{
    return OdGsFilerCreatorPEImpl::instance();
}

const OdRxObject* dummyContextAddress()
{
    return DummyContext::instance();
}

// In the order the program builds them: the database's, the presentation's, the graphics
// system's, then the graphics interface's, the last block. The progress
// meter (built before all of them) and the threads-counter reactor are not toolkit objects and
// only restore their base class when destroyed.
const StaticObject kBuildOrder[] = {
    {"OdDbDatabasePE", &addressOf<&odDbDatabasePE>},
    {"OdDbDimensionWatcherPE", &addressOf<&odDbDimensionWatcherPE>},
    {"OdDbFcfWatcherPE", &addressOf<&odDbFcfWatcherPE>},
    {"OdDbEntityHyperlinkPEImpl", &addressOf<&odDbEntityHyperlinkPE>},
    {"OdDbLeaderWatcherPE", &addressOf<&odDbLeaderWatcherPE>},
    {"OdDbProxyEntityExt", &addressOf<&odDbProxyEntityExt>},
    {"OdDbProxyObjectExt", &addressOf<&odDbProxyObjectExt>},
    {"OdDbAnnotativeMLeaderPEImpl", &addressOf<&odDbAnnotativeMLeaderPE>},
    {"OdDbAnnotativeObjectPEImpl", &addressOf<&odDbAnnotativeObjectPE>},
    {"OdDbAnnotativeStylePE", &addressOf<&odDbAnnotativeStylePE>},
    {"OdDbTableWatcherPE", &addressOf<&odDbTableWatcherPE>},
    {"OdDbCompoundObjectId", &compoundIdAddress},
    {"OdModelerInitInfo", &addressOf<&odModelerInitInfo>},
    {"OdDbBaseBlockPEImpl", &addressOf<&odDbBaseBlockPE>},
    {"OdDbBaseBlockRefPEImpl", &addressOf<&odDbBaseBlockRefPE>},
    {"OdDbBaseLayerPEImpl", &addressOf<&odDbBaseLayerPE>},
    {"OdDbBaseLayoutPEImpl", &addressOf<&odDbBaseLayoutPE>},
    {"OdDbBaseLongTransactionPEImpl", &addressOf<&odDbBaseLongTransactionPE>},
    {"OdDbAbstractPlotDataForDbPlotSettings", &addressOf<&odDbPlotSettingsPlotData>},
    {"OdDbAbstractPlotDataForDbViewport", &addressOf<&odDbViewportPlotData>},
    {"OdGiRasterImageLoaderForDbDatabase", &addressOf<&odDbRasterImageLoader>},
    {"OdDbBaseSortEntsPEImpl", &addressOf<&odDbBaseSortEntsPE>},
    {"OdDbAbstractViewportDataForDbViewTabRec", &addressOf<&odDbViewTabRecViewportData>},
    {"OdDbAbstractViewportDataForDbViewport", &addressOf<&odDbViewportViewportData>},
    {"OdDbAbstractViewportDataForDbVpTabRec", &addressOf<&odDbVpTabRecViewportData>},
    {"OdDbLayoutUpdater", &addressOf<&OdDbLayoutUpdater::instance>},
    {"OdGsFilerCreatorPEImpl", &filerCreatorAddress},
    {"OdGsTransientManagerPEImpl", &addressOf<&OdGsTransientManagerPEImpl::instance>},
    {"DummyContext", &dummyContextAddress},
    {"OdGiDummyViewport", &addressOf<&OdGiDummyViewport::instance>},
};
constexpr int kObjectCount = int(std::size(kBuildOrder));

// Filled in the child before it exits; plain arrays, so nothing of the report itself is
// destroyed while the statics are.
const OdRxObject* g_addresses[kObjectCount] = {};
// An object kept by the graphics interface's static object list, the last static built.
const OdRxObject* g_pListed = nullptr;
constexpr const char* kListedName = "listed object";

void reportDestroyed(OdRxObject* pObject)
{
    if (pObject == g_pListed)
        std::fprintf(stderr, "~%s\n", kListedName);
    for (int i = 0; i < kObjectCount; ++i) {
        if (g_addresses[i] == pObject)
            std::fprintf(stderr, "~%s\n", kBuildOrder[i].name);
    }
}

[[noreturn]] void exitNormally(bool bTraceDestruction)
{
    for (int i = 0; i < kObjectCount; ++i)
        g_addresses[i] = kBuildOrder[i].address();
    {
        // The list keeps the only reference once this scope ends (exit skips locals).
        OdRxObjectPtr pListed = OdRxObjectImpl<OdRxObject>::createObject();
        odgiStaticObjectList().add(pListed.get());
        g_pListed = pListed.get();
    }
    if (bTraceDestruction)
        odrxDestroyHook = &reportDestroyed;
    std::exit(0);
}

TEST(OdDbPresentStaticsDeathTest, ExitDestroysEachStaticOnceInTheReverseOrder)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string want = std::string("^~") + kListedName + "\n";
    for (int i = kObjectCount - 1; i >= 0; --i)
        want += std::string("~") + kBuildOrder[i].name + "\n";
    want += "$";
    EXPECT_EXIT(exitNormally(true), testing::ExitedWithCode(0), want);
}

TEST(OdDbPresentStaticsDeathTest, ExitWithoutTheDestroyHookReportsNothing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitNormally(false), testing::ExitedWithCode(0), "^$");
}

// The shared empty array buffer starts at 10000 and counts the arrays on it; after start-up the
// only one is the graphics interface's static object list (the allocator sets' arrays have left it).
constexpr int kStaticArraysOnTheEmptyBuffer = 1;

[[noreturn]] void exitWithStaticArraysOnTheEmptyBuffer()
{
    std::exit(OdArrayBuffer::g_empty_array_buffer.refCount() - 10000);
}

TEST(OdDbPresentStaticsDeathTest, AfterStartUpOnlyStaticArraysAreOnTheEmptyBuffer)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitWithStaticArraysOnTheEmptyBuffer(), testing::ExitedWithCode(kStaticArraysOnTheEmptyBuffer), "");
}

TEST(OdDbPresentStatics, SingletonsAreNotCounted)
{
    for (const StaticObject& object : kBuildOrder) {
        OdRxObject* pObject = const_cast<OdRxObject*>(object.address());
        pObject->addRef();
        pObject->release();
        pObject->release();
        EXPECT_EQ(pObject->refCount(), 1) << object.name;
    }
}

}  // namespace
