/*
 * Saves a view into a memory stream, loads it into a second view and compares the two, then does
 * the same with cut, damaged and mismatched records. The fixture's source view is written by
 * saved() and read into target by load(), which creates target when a test has not prepared one.
 * Root nodes need a further step: the test registers a node for its token with the load's filer
 * and has the substitutions made. The byte offsets used for damaging counts follow the order of
 * writes in saveView and must be changed with it.
 */
#include "gs/view/OdGsViewImpl.h"

#include "gs/cache/OdGsNestedMetafile.h"
#include "gs/testing/GsTestObjects.h"
#include "gs/testing/IdHandleFiler.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Writes a marker word for a root drawable's cached data and reads it back as a
// new object; told to, it writes one word more than it reads.
class CachingVectorizer : public RecordingVectorizer {
public:
    // The word is written and the call counted even when bSaveOk is false, so a failed save leaves
    // a partly written section behind.
    bool saveCachedData(const OdRxObject*, OdGsFiler& filer) override
    {
        ++saves;
        filer.writeInt32D(0xC0DE);
        if (bWriteExtra)
            filer.writeInt32D(0);
        return bSaveOk;
    }
    OdRxObjectPtr loadCachedData(OdGsFiler& filer) override
    {
        ++loads;
        // A null object makes loadView return false, so data read out of step shows up as a failed
        // load.
        if (filer.readInt32D() != 0xC0DE)
            return OdRxObjectPtr();
        return OdRxObjectPtr(OdRxObjectImpl<TestRootDrawable>::createObject().get());
    }
    int saves = 0;
    int loads = 0;
    bool bSaveOk = true;
    bool bWriteExtra = false;
};

class RecordView : public TestView {
public:
    // Hands out the same vectorizer on each call, so saves and loads add up over the life of the
    // view. The argument, which tells updates from queries, makes no difference here.
    OdGsViewVectorizer* getVectorizer(bool) override
    {
        caching.setUp(*this);
        return &caching;
    }
    // With bExtra set, a word goes into the extra section that the loading side does not expect,
    // so the end marker is not where loadView looks for it.
    bool saveExtra(OdGsFiler* pFiler) override
    {
        if (bExtra)
            pFiler->writeInt32D(5);
        return true;
    }
    CachingVectorizer caching;
    bool bExtra = false;
};
typedef OdSmartPtr<RecordView> RecordViewPtr;

// Holds a device, a model and a source view with a camera, border, lineweight table, clip triangle
// and two frozen layers. No drawable is in the view at the start; tests add the one with an id,
// the one without, or neither.
class ViewRecordTest : public ::testing::Test {
protected:
    ViewRecordTest()
    {
        // The class is registered before any test creates a nested metafile, and saveView needs
        // its desc() to recognize one.
        OdGsNestedMetafile::rxInit();
        device = OdRxObjectImpl<TestDevice>::createObject();
        model = OdRxObjectImpl<RecordingModel>::createObject();
        source = newView();
        // The y values run from 100 down to 0, so the first corner has the greater y.
        source->setViewport(OdGsDCRectDouble{OdGePoint2d(0, 100), OdGePoint2d(200, 0)});
        source->setView(OdGePoint3d(1, 2, 30), OdGePoint3d(1, 2, 0), OdGeVector3d(0, 1, 0), 40, 20, 0);
        source->setViewportBorderProperties(0x00FF00, 3);
        const OdUInt8 pixels[] = {1, 2, 3};
        source->setLineweightPixelTable(3, pixels);
        // The single count of 3 must match the three corners passed with it.
        const OdInt32 counts[] = {3};
        const OdGePoint2d corners[] = {OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(0, 10)};
        source->setViewportClipRegion(1, counts, corners);
        // Frozen with 20 before 10, while the round trip expects 10 first.
        source->freezeLayer(testId(20));
        source->freezeLayer(testId(10));
        persistent = OdRxObjectImpl<TestRootDrawable>::createObject();
        persistent->m_id = testId(30);
        loose = OdRxObjectImpl<TestRootDrawable>::createObject();
    }
    ~ViewRecordTest() override
    {
        // The views let go of their drawables while the model and the device still exist, and the
        // nested metafile class is unregistered after the views that may hold such an object. A
        // test that never loaded has a null target, which is passed over.
        for (RecordViewPtr* pView : {&source, &target})
            if (!pView->isNull())
                (*pView)->eraseAll();
        source.release();
        target.release();
        model.release();
        device.release();
        OdGsNestedMetafile::rxUninit();
    }
    RecordViewPtr newView()
    {
        RecordViewPtr pView = OdRxObjectImpl<RecordView>::createObject();
        pView->init(device.get());
        return pView;
    }
    // Expects the save to succeed, so a test of a failing save has to make its own stream and
    // filer.
    OdStreamBufPtr saved()
    {
        OdStreamBufPtr pStream = OdMemoryStreamImpl<OdStreamBuf>::createObject();
        OdGsFilerPtr pFiler = IdHandleFiler::on(pStream.get(), true);
        EXPECT_TRUE(source->saveView(pFiler.get()));
        return pStream;
    }
    // Rewinds first, since writing has left the position at the end of the stream.
    static std::vector<OdUInt8> bytesOf(OdStreamBuf* pStream)
    {
        std::vector<OdUInt8> bytes(std::size_t(pStream->length()));
        pStream->rewind();
        pStream->getBytes(bytes.data(), OdUInt32(bytes.size()));
        return bytes;
    }
    static OdStreamBufPtr streamOf(const std::vector<OdUInt8>& bytes)
    {
        OdStreamBufPtr pStream = OdMemoryStreamImpl<OdStreamBuf>::createObject();
        pStream->putBytes(bytes.data(), OdUInt32(bytes.size()));
        return pStream;
    }
    // Loads into the existing target if there is one, so a test can put drawables into it
    // beforehand or load twice into the same view. The filer is handed out before loadView runs,
    // and a test needs it afterwards to make the substitutions.
    bool load(OdStreamBuf* pStream, OdGsFilerPtr* ppFiler = nullptr)
    {
        if (target.isNull())
            target = newView();
        OdGsFilerPtr pFiler = IdHandleFiler::on(pStream, false);
        if (ppFiler)
            *ppFiler = pFiler;
        return target->loadView(pFiler.get());
    }

    // Declared first and so destroyed last, after the objects below that may still use the
    // services.
    FakeSystemServices services;
    TestDevicePtr device;
    RecordingModelPtr model;
    RecordViewPtr source;
    RecordViewPtr target;
    TestRootDrawablePtr persistent;
    TestRootDrawablePtr loose;
};

// Offsets in the stream (after the 20-byte header) of the counts of a view whose
// clip region, lineweight table and layer lists are empty.
constexpr std::size_t kHeaderBytes = 20;
// 36 bytes of ids, flags and border, 16 of clip distances, 2 flip bytes, 64 for four points, 32
// for four doubles, 120 for five triples and 384 for three matrices make 654.
constexpr std::size_t kContourCountAt = kHeaderBytes + 654;
// 136 bytes after the contour count: two empty list counts (8), three scales (24), the empty
// table's count (4), the deviations (40), the drawable count (4), the scene extents (48), and the
// regeneration kind and render mode (8).
constexpr std::size_t kFrozenCountAt = kHeaderBytes + 790;

TEST_F(ViewRecordTest, CameraDeviceAndLayersRoundTrip)
{
    source->add(persistent.get(), model.get());
    // Asking for the matrix sets cached bits in the source, as the next line confirms. Without
    // that, the later check that the target has none of them would prove nothing.
    source->worldToDeviceMatrix();
    ASSERT_NE(source->flags() & 0xE00, 0u);
    OdStreamBufPtr pStream = saved();
    ASSERT_TRUE(load(pStream.get()));

    EXPECT_EQ(target->position(), OdGePoint3d(1, 2, 30));
    EXPECT_EQ(target->target(), OdGePoint3d(1, 2, 0));
    EXPECT_EQ(target->fieldWidth(), source->fieldWidth());
    EXPECT_EQ(target->lineweightPixelTable().size(), 3u);
    ASSERT_EQ(target->frozenLayers().size(), 2u);
    EXPECT_EQ(target->frozenLayers()[0], testId(10));
    EXPECT_EQ(target->flags() & 0xE00, 0u);
    EXPECT_TRUE(target->worldToDeviceMatrix() == source->worldToDeviceMatrix());
    ASSERT_EQ(target->rootDrawables().size(), 1u);
    EXPECT_EQ(target->rootDrawables()[0].drawableId, testId(30));
    // Reaching the end shows that loadView consumed exactly as many bytes as saveView wrote.
    EXPECT_TRUE(pStream->isEof());
}

// An entry without an id is neither counted nor written, so the load finds a root count of 0.
TEST_F(ViewRecordTest, DrawablesHeldByPointerAreLeftOut)
{
    source->add(loose.get(), model.get());
    ASSERT_TRUE(load(saved().get()));
    EXPECT_TRUE(target->rootDrawables().empty());
}

TEST_F(ViewRecordTest, NestedMetafileDataIsOneByteAndOtherDataGoesThroughTheVectorizer)
{
    source->add(persistent.get(), model.get());
    source->rootDrawables()[0].cachedData = OdGsNestedMetafile::createObject().get();
    // The length with a nested metafile is the measure for the second save: both have the section
    // and its leading byte, and the other object adds only the vectorizer's 4-byte word.
    const std::size_t nestedLength = std::size_t(saved()->length());
    EXPECT_EQ(source->caching.saves, 0);

    source->rootDrawables()[0].cachedData = OdRxObjectImpl<TestRootDrawable>::createObject().get();
    OdStreamBufPtr pStream = saved();
    EXPECT_EQ(source->caching.saves, 1);
    // The marker word after the byte.
    EXPECT_EQ(std::size_t(pStream->length()), nestedLength + 4);
    ASSERT_TRUE(load(pStream.get()));
    EXPECT_EQ(target->caching.loads, 1);

    source->caching.bSaveOk = false;
    OdStreamBufPtr pFailed = OdMemoryStreamImpl<OdStreamBuf>::createObject();
    EXPECT_FALSE(source->saveView(IdHandleFiler::on(pFailed.get(), true).get()));
}

// The target already holds the drawable, so the load must not add a second entry. The node stays
// null after loadView and arrives only with makeSubstitutions.
TEST_F(ViewRecordTest, HeldDrawableGetsItsRootNodeOnceTheNodeIsRead)
{
    source->add(persistent.get(), model.get());
    OdGsNode* pNode = model->newNode(persistent.get());
    source->rootDrawables()[0].rootNode = pNode;
    OdStreamBufPtr pStream = saved();

    target = newView();
    target->add(persistent.get(), model.get());
    target->rootDrawables()[0].rootNode = nullptr;
    OdGsFilerPtr pFiler;
    ASSERT_TRUE(load(pStream.get(), &pFiler));
    ASSERT_EQ(target->rootDrawables().size(), 1u);
    EXPECT_EQ(target->rootDrawables()[0].rootNode, nullptr);

    // The node saved first in this stream stands for token 1.
    void* token = reinterpret_cast<void*>(std::uintptr_t(1));
    pFiler->getSubstitutor()->registerSubstitution(&token, &pNode, sizeof(void*), true, true);
    pFiler->makeSubstitutions();
    EXPECT_EQ(target->rootDrawables()[0].rootNode, pNode);
}

TEST_F(ViewRecordTest, ANodeReadAfterTheEntriesMovedReachesItsDrawable)
{
    source->add(persistent.get(), model.get());
    OdGsNode* pNode = model->newNode(persistent.get());
    source->rootDrawables()[0].rootNode = pNode;
    OdStreamBufPtr pStream = saved();

    target = newView();
    std::vector<TestRootDrawablePtr> others;
    for (int i = 0; i < 3; ++i) {
        others.push_back(OdRxObjectImpl<TestRootDrawable>::createObject());
        others.back()->m_id = testId(40 + std::uintptr_t(i));
        target->add(others.back().get(), model.get());
    }
    OdGsFilerPtr pFiler;
    ASSERT_TRUE(load(pStream.get(), &pFiler));
    // Three drawables of its own and the one from the record.
    ASSERT_EQ(target->rootDrawables().size(), 4u);
    // Before the node is read, the entries move: one goes, many come.
    ASSERT_TRUE(target->erase(others[0].get()));
    // The 40 additions make the entries move in memory, so a node written to an entry's old
    // address would miss it. The entry for id 30 must still be found, and the other 42 must stay
    // without a node.
    for (int i = 0; i < 40; ++i) {
        others.push_back(OdRxObjectImpl<TestRootDrawable>::createObject());
        others.back()->m_id = testId(100 + std::uintptr_t(i));
        target->add(others.back().get(), model.get());
    }

    void* token = reinterpret_cast<void*>(std::uintptr_t(1));
    pFiler->getSubstitutor()->registerSubstitution(&token, &pNode, sizeof(void*), true, true);
    pFiler->makeSubstitutions();
    for (const RootDrawable& entry : target->rootDrawables())
        EXPECT_EQ(entry.rootNode, entry.drawableId == testId(30) ? pNode : nullptr);

    // An entry erased before its node is read leaves the node with nobody.
    OdGsFilerPtr pAgain;
    pStream->rewind();
    // The second load finds the slot for id 30 already there and uses it again.
    ASSERT_TRUE(load(pStream.get(), &pAgain));
    ASSERT_TRUE(target->erase(persistent.get()));
    pAgain->getSubstitutor()->registerSubstitution(&token, &pNode, sizeof(void*), true, true);
    pAgain->makeSubstitutions();
    for (const RootDrawable& entry : target->rootDrawables())
        EXPECT_NE(entry.drawableId, testId(30));
    // The vector drops its drawables at the end of this body, before the fixture's destructor
    // empties the view, so they are taken out here.
    for (auto& pOther : others)
        target->erase(pOther.get());
}

TEST_F(ViewRecordTest, CutRecordsRaise46AndKeepWhatWasRead)
{
    const std::vector<OdUInt8> bytes = bytesOf(saved().get());
    // Starts with a single byte of the record and goes on in steps of 7, which cuts within fields
    // as well as between them.
    for (std::size_t cut = kHeaderBytes + 1; cut < bytes.size(); cut += 7) {
        target.release();
        std::vector<OdUInt8> part(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
        EXPECT_EQ(odErrorCodeOf([&] { load(streamOf(part).get()); }), eEndOfFile) << "cut at " << cut;
    }
    target.release();
    // The cut falls just before the contour count, so the camera has been read in full and must
    // still be in the view after the error.
    std::vector<OdUInt8> part(bytes.begin(), bytes.begin() + kContourCountAt);
    EXPECT_EQ(odErrorCodeOf([&] { load(streamOf(part).get()); }), eEndOfFile);
    EXPECT_EQ(target->position(), OdGePoint3d(1, 2, 30));
}

TEST_F(ViewRecordTest, HugeCountsRaise46BeforeAllocating)
{
    // The lists are emptied so that each count stands at its fixed offset with nothing variable
    // before it.
    source->setViewportClipRegion(0, nullptr, static_cast<const OdGePoint2d*>(nullptr));
    source->setLineweightPixelTable(0, nullptr);
    source->clearFrozenLayers();
    const std::vector<OdUInt8> bytes = bytesOf(saved().get());
    struct Case {
        const char* name;
        std::size_t at;
    };
    const Case cases[] = {
        {"clip contours", kContourCountAt},
        {"clip vertices", kContourCountAt + 4},
        {"frozen layers", kFrozenCountAt},
        {"applied frozen layers", kFrozenCountAt + 4},
        {"root drawables", kFrozenCountAt + 8},
    };
    for (const Case& c : cases) {
        OdUInt32 stored = 1;
        std::memcpy(&stored, bytes.data() + c.at, 4);
        // A zero at the offset shows that it really points at an empty list's count. If the
        // record's layout changes, this is the check that fails first.
        ASSERT_EQ(stored, 0u) << c.name;
        std::vector<OdUInt8> damaged(bytes.begin(), bytes.begin() + std::ptrdiff_t(c.at));
        // Multiplied by 4, 8, 16 or 64 this wraps to 0 in 32 bits, so a size check done in 32-bit
        // arithmetic would let it pass. The 40 bytes added after it leave something to read, but
        // far too little for the count.
        const OdUInt32 huge = 0x80000000;
        damaged.insert(damaged.end(), reinterpret_cast<const OdUInt8*>(&huge),
                       reinterpret_cast<const OdUInt8*>(&huge) + 4);
        damaged.resize(damaged.size() + 40);
        target.release();
        EXPECT_EQ(odErrorCodeOf([&] { load(streamOf(damaged).get()); }), eEndOfFile) << c.name;
    }
}

TEST_F(ViewRecordTest, SectionsWithoutTheirEndMarkerFailTheLoad)
{
    source->add(persistent.get(), model.get());
    source->rootDrawables()[0].cachedData = OdRxObjectImpl<TestRootDrawable>::createObject().get();
    // The vectorizer reads one word of the two it wrote, so a 0 stands where the end marker should
    // be.
    source->caching.bWriteExtra = true;
    EXPECT_FALSE(load(saved().get()));

    // The cached data are in step again, so the failure now comes from the extra section.
    source->caching.bWriteExtra = false;
    source->bExtra = true;
    target.release();
    EXPECT_FALSE(load(saved().get()));
}

TEST_F(ViewRecordTest, LoadingIntoAnInvalidDeviceInvalidatesTheView)
{
    OdStreamBufPtr pStream = saved();
    target = newView();
    // The device is made invalid only after both views exist, so the flag expected on the target
    // comes from the load.
    device->setValid(false);
    ASSERT_TRUE(load(pStream.get()));
    EXPECT_NE(target->flags() & kInvalid, 0u);
}

}  // namespace
