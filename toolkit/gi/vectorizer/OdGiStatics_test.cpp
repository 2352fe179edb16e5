/*
 * Checks the graphics interface's static objects: their start values, the identity of what their
 * accessors return, and the lifetimes of the metafile record allocator set and the object list.
 * The module tests follow the set from start-up through the module's release, which destroys it,
 * to a rebuild on the next acquire. That set is shared by the whole program, so tests touching it
 * use a fixture that rebuilds it afterwards. Tests of destruction and failure work on local
 * holders and lists instead.
 */
#include "gi/context/DummyContext.h"
#include "gi/conveyor/OdGiConveyorGeometry.h"
#include "gi/record/OdGiGeometryMetafile.h"
#include "gi/record/OdGiMetafileRecordAllocator.h"
#include "gi/vectorizer/OdGiDummyViewport.h"
#include "gi/vectorizer/OdGiModuleObject.h"
#include "gi/vectorizer/OdGiStaticObjectList.h"
#include "gi/vectorizer/OdGiSubEntityTraitsData.h"
#include "gi/vectorizer/OdGiSystemRecord.h"
#include "runtime/OdArrayBuffer.h"
#include "runtime/OdMtAllocator.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxSystemServicesImpl.h"
#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// An empty array holds one reference to this buffer, so the difference between two readings tells
// how many arrays joined or left it. The tests compare such differences because other arrays in
// the program are counted too.
OdInt32 sharedEmptyBufferCount()
{
    return OdArrayBuffer::g_empty_array_buffer.refCount();
}

bool isChunkAllocator(IAllocator* p)
{
    return dynamic_cast<MtAllocator*>(p) != nullptr;
}

// A dynamic_cast also accepts derived classes, so the start-up test asks both questions of
// allocator 0 to rule out an enhanced one there.
bool isEnhancedAllocator(IAllocator* p)
{
    return dynamic_cast<MtEnhAllocator*>(p) != nullptr;
}

// Counts its destructions, so that a test sees when a list lets it go.
class Counted : public OdRxObject {
public:
    ~Counted() override { ++destroyed; }
    static inline int destroyed = 0;
};

// Puts the record allocator set back as the program's start-up left it.
class RecordAllocatorTest : public ::testing::Test {
protected:
    // Runs after the test body even when an ASSERT ended it early, so a test that released the
    // module does not leave later ones without a set.
    ~RecordAllocatorTest() override { odgiBuildMetafileRecordAllocator(); }
};

}  // namespace

TEST(OdGiStatics, TheSystemRecordHoldsItsStartValues)
{
    const OdGiSystemRecord& record = odgiSystemRecord();
    EXPECT_TRUE(record.name.isEmpty());
    EXPECT_EQ(record.scale, 1.0);
    EXPECT_EQ(record.firstCount, 1u);
    EXPECT_EQ(record.secondCount, 1u);
    EXPECT_TRUE(record.matrix == OdGeMatrix3d::kIdentity);
    EXPECT_TRUE(record.pObject.isNull());
    EXPECT_EQ(&record, &odgiSystemRecord());
}

TEST_F(RecordAllocatorTest, StartUpBuiltAChunkThenAnEnhancedAllocator)
{
    OdGiMetafileRecordAllocator& holder = odgiMetafileRecordAllocatorHolder();
    ASSERT_TRUE(holder.isBuilt());
    EXPECT_EQ(holder.count(), 2u);
    // Mask 2 is binary 10: bit 0 is clear and allocator 0 is a chunk allocator, bit 1 is set and
    // allocator 1 is an enhanced one.
    EXPECT_EQ(holder.mask(), 2u);
    OdMtAllocatorSet* pSet = holder.set();
    ASSERT_EQ(pSet, odgiMetafileRecordAllocator());
    ASSERT_EQ(pSet->count(), 2u);
    EXPECT_TRUE(isChunkAllocator(pSet->allocator(0)));
    EXPECT_FALSE(isEnhancedAllocator(pSet->allocator(0)));
    EXPECT_TRUE(isEnhancedAllocator(pSet->allocator(1)));
}

TEST_F(RecordAllocatorTest, TheModuleTakesTheBuiltSetAndBuildsNone)
{
    OdStaticRxObject<OdRxSystemServicesImpl> services;
    // The services are started before the module is first acquired and stopped only after its last
    // release.
    odrxInitialize(&services);
    // Read before the module is acquired, so that the equal pointer afterwards shows the start-up
    // set was taken over and not replaced.
    OdMtAllocatorSet* pAtStart = odgiMetafileRecordAllocator();
    ASSERT_NE(pAtStart, nullptr);
    odgiAcquireModule();
    EXPECT_EQ(odgiMetafileRecordAllocator(), pAtStart);
    EXPECT_EQ(odgiReleaseModule(), 1);
    // The release destroys the set, and both the free accessor and the holder must show that it is
    // gone.
    EXPECT_EQ(odgiMetafileRecordAllocator(), nullptr);
    EXPECT_FALSE(odgiMetafileRecordAllocatorHolder().isBuilt());

    // Started again, the module builds the set from the kept count and mask.
    odgiAcquireModule();
    OdMtAllocatorSet* pRebuilt = odgiMetafileRecordAllocator();
    ASSERT_NE(pRebuilt, nullptr);
    EXPECT_TRUE(isChunkAllocator(pRebuilt->allocator(0)));
    EXPECT_TRUE(isEnhancedAllocator(pRebuilt->allocator(1)));
    EXPECT_EQ(odgiReleaseModule(), 1);
    odrxUninitialize();
}

TEST(OdGiMetafileRecordAllocator, DestroyedOnceWhicheverComesFirst)
{
    {
        OdGiMetafileRecordAllocator holder(2, 2);
        holder.destroy();
        EXPECT_FALSE(holder.isBuilt());
        EXPECT_EQ(holder.set(), nullptr);
        // A second destroy on an emptied holder must do nothing, as must the destructor that
        // follows.
        holder.destroy();
    }  // the holder's own destruction finds nothing left (ASan sees any second free)
    {
        OdGiMetafileRecordAllocator holder(2, 2);
        OdMtAllocatorSet* pSet = holder.set();
        // Building a holder that is already built keeps its set, hence the same pointer.
        holder.build();
        EXPECT_EQ(holder.set(), pSet);
    }
}

// The program's shut-down order: the module stopped, then the exit undoes the
// statics. The set is destroyed by the module only; a second destruction at exit
// would end the child under ASan with an error instead of status 0.
TEST(OdGiStaticsDeathTest, ModuleStoppedThenExitDestroysTheSetOnce)
{
    // In this style the child runs the test program afresh, so it builds its own statics and
    // undoes them at its own exit.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            OdStaticRxObject<OdRxSystemServicesImpl> services;
            odrxInitialize(&services);
            odgiAcquireModule();
            odgiReleaseModule();
            const bool bGone = odgiMetafileRecordAllocator() == nullptr;
            odrxUninitialize();
            std::exit(bGone ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(OdGiMetafileRecordAllocator, FailedBuildLeavesNothingAndIsTriedAgain)
{
    // Fails request 0, then 1, and so on. If a build makes n requests, passes 0 to n-1 must report
    // eOutOfMemory, and pass n completes and ends the loop.
    for (long failing = 0; failing < 12; ++failing) {
        SCOPED_TRACE(failing);
        bool bFailed = false;
        {
            AllocFailureInjector failure(failing);
            // The holder lives only inside the lambda, so a build that succeeds is also destroyed
            // within the pass.
            const OdResult code = odErrorCodeOf([] { OdGiMetafileRecordAllocator holder(2, 2); });
            bFailed = failure.failed();
            EXPECT_EQ(code, bFailed ? eOutOfMemory : eOk);
        }
        if (!bFailed)
            break;
    }

    OdGiMetafileRecordAllocator holder(2, 2);
    // Emptied first, because build on a built holder would request nothing and the injected
    // failure would not be met.
    holder.destroy();
    {
        AllocFailureInjector failure(0);
        // Here the holder outlives its failed build, unlike in the loop where the constructor
        // throws. It must stay unbuilt so that the next build starts from nothing.
        EXPECT_EQ(odErrorCodeOf([&] { holder.build(); }), eOutOfMemory);
        EXPECT_FALSE(holder.isBuilt());
    }
    holder.build();
    ASSERT_TRUE(holder.isBuilt());
    EXPECT_EQ(holder.set()->count(), 2u);
}

TEST(OdGiStatics, TheSharedEmptyBufferCountsTheObjectListButNoAllocatorHeaps)
{
    OdGiStaticObjectList& list = odgiStaticObjectList();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_TRUE(list.isOnSharedEmptyBuffer());
    EXPECT_GT(sharedEmptyBufferCount(), 10000);

    const OdInt32 before = sharedEmptyBufferCount();
    {
        OdGiStaticObjectList another;
        // The new list's array starts on the shared buffer and adds one reference, which its
        // destruction gives back.
        EXPECT_EQ(sharedEmptyBufferCount(), before + 1);
    }
    EXPECT_EQ(sharedEmptyBufferCount(), before);
    {
        // Each allocator's heap array leaves the buffer when its shared heap goes in.
        OdGiMetafileRecordAllocator holder(2, 2);
        EXPECT_EQ(sharedEmptyBufferCount(), before);
    }
    EXPECT_EQ(sharedEmptyBufferCount(), before);
}

TEST(OdGiStatics, AnObjectListReleasesWhatItKeptWhenItGoes)
{
    Counted::destroyed = 0;
    OdRxObjectPtr pKept = OdRxObjectImpl<Counted>::createObject();
    {
        OdGiStaticObjectList list;
        list.add(pKept.get());
        list.add(nullptr);
        // The null was ignored, so one object is kept and the list has left the shared buffer for
        // storage of its own.
        EXPECT_EQ(list.size(), 1u);
        EXPECT_FALSE(list.isOnSharedEmptyBuffer());
        // One reference is held by pKept and one by the list. Once pKept is cleared the list alone
        // keeps the object alive, until the scope ends.
        EXPECT_EQ(pKept->refCount(), 2);
        pKept = nullptr;
        EXPECT_EQ(Counted::destroyed, 0);
    }
    EXPECT_EQ(Counted::destroyed, 1);
}

TEST(OdGiStatics, TheSingletonsAreCompleteAndNeverCounted)
{
    DummyContext* pContext = DummyContext::instance();
    ASSERT_EQ(pContext, DummyContext::instance());
    pContext->addRef();
    // The count reads 1 even after addRef: a static object's lifetime does not depend on its
    // references.
    EXPECT_EQ(pContext->refCount(), 1);
    EXPECT_EQ(pContext->database(), nullptr);

    const OdGiViewport& viewport = OdGiDummyViewport::instance();
    EXPECT_EQ(&viewport, &OdGiDummyViewport::instance());
    EXPECT_EQ(viewport.refCount(), 1);

    EXPECT_EQ(&odgiThreadCounterReactor(), &odgiThreadCounterReactor());
    // The two empty geometries have the same content but must be separate objects, since they are
    // told apart by address.
    EXPECT_NE(g_pEmptyGeometry, g_pSpatialFilterEmptyGeometry);
    EXPECT_EQ(&odgiEmptyGeometry(), g_pEmptyGeometry);

    const OdGiModuleRegistration& registration = odgiModuleRegistration();
    EXPECT_EQ(OdString(registration.moduleName), OdString(u"DE_Du.dll"));
    EXPECT_EQ(registration.entry, &odgiCreateModule);
}

TEST(OdGiStatics, TheDefaultTraitsAreTheRecordDefaults)
{
    const OdGiSubEntityTraitsData& defaults = odgiDefaultTraits();
    EXPECT_EQ(&defaults, &odgiDefaultTraits());
    // A newly built record supplies the expected values, so this test follows a change of the
    // defaults except for colour index 7 and flags 0, which are checked literally.
    const OdGiSubEntityTraitsData fresh;
    EXPECT_EQ(defaults.color.color(), fresh.color.color());
    EXPECT_EQ(defaults.secondaryColor.color(), fresh.secondaryColor.color());
    EXPECT_EQ(defaults.color.colorIndex(), 7);
    EXPECT_EQ(defaults.fillType, fresh.fillType);
    EXPECT_EQ(defaults.transparency, fresh.transparency);
    EXPECT_EQ(defaults.flags, 0);
}
