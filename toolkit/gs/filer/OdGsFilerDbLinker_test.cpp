/*
 * Tests the filer's database link, then the module services around it: the extension table, id
 * flags and redirection, layout ids, the thread pool and the filer creator. The LinkTest fixture
 * registers a small database class and attaches a database extension to it, but leaves the
 * extension table unloaded. Tests that need the table load it themselves, before they create a
 * link or filer, because a link looks up its extension only when it is made.
 */
#include "gs/filer/OdGsFilerDbLinker.h"

#include "db/core/OdDbBaseLayoutPE.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/core/OdDbStub.h"
#include "gi/context/OdDbBaseDatabasePE.h"
#include "gs/filer/OdGsIdOperations.h"
#include "gs/filer/OdGsModuleServices.h"
#include "gs/filer/testing/FilerTestSupport.h"
#include "runtime/OdGiDrawable.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRegistration.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"
#include "runtime/testing/TestThreadPoolModule.h"

#include <map>
#include <memory>

namespace {

// A database of a class of its own, holding stubs by handle; its extensions are
// attached by the fixture.
class TestDb : public OdRxObject {
    OD_RX_DECLARE_CLASS(TestDb)

public:
    // Creates the stub on first request and returns the same one afterwards, so tests can compare
    // ids by address.
    OdDbStub* stub(OdUInt64 handle)
    {
        std::unique_ptr<OdDbStub>& pStub = stubs[handle];
        if (!pStub)
            pStub = std::make_unique<OdDbStub>(nullptr, handle);
        return pStub.get();
    }
    // Owns the stubs, so ids are valid only while the database lives.
    std::map<OdUInt64, std::unique_ptr<OdDbStub>> stubs;
    // What TestHashPE reports; a test changes it between writing and checking to imitate a changed
    // database.
    OdBinaryData hash;
};
OD_RX_DEFINE_CLASS(TestDb, OdRxObject)

// Only what the link asks of a database extension.
class TestDatabasePE : public OdDbBaseDatabasePE {
public:
    // Finds without creating: a handle for which no stub was requested gives the null id.
    OdDbStub* getObjectId(OdRxObject* pDb, OdUInt64 handle) const override
    {
        auto* pTestDb = static_cast<TestDb*>(pDb);
        const auto it = pTestDb->stubs.find(handle);
        return it == pTestDb->stubs.end() ? nullptr : it->second.get();
    }
    OdUInt64 handleOf(OdDbStub* id) const override { return odDbStubHandle(id); }
    // The stub is not asked, since stub() makes it with a null first argument; pOwner stands for
    // the owner of every non-null id.
    OdRxObject* databaseOf(OdDbStub* id) const override { return id ? pOwner : nullptr; }
    OdRxObject* pOwner = nullptr;
};

// Copies the bytes at each call, so a change to the database's hash shows in the next check.
class TestHashPE : public OdGsFilerDbHashPE {
public:
    void hash(OdBinaryData& hash, const OdRxObject* pDb) const override { hash = static_cast<const TestDb*>(pDb)->hash; }
};

class LinkTest : public FilerTest {
protected:
    LinkTest()
    {
        // Both class descriptions must exist before the extension can be attached to one under the
        // other.
        OdDbBaseDatabasePE::rxInit();
        TestDb::g_pDesc = odrxRegisterClass(u"FilerTestDb", OdRxObject::desc(), nullptr);
        TestDb::desc()->addExtension(OdDbBaseDatabasePE::desc(), &databasePE);
        pDb = OdRxObjectImpl<TestDb>::createObject();
        databasePE.pOwner = pDb.get();
    }
    ~LinkTest() override
    {
        OdGsModuleServices::unloadExtensionTable();
        // Released by hand because a member would otherwise live until after this body, when its
        // class is already unregistered.
        pDb.release();
        TestDb::desc()->removeExtension(OdDbBaseDatabasePE::desc());
        // Also runs for tests that never called attachHash, so removing an absent extension has to
        // be harmless.
        TestDb::desc()->removeExtension(OdGsFilerDbHashPE::desc());
        odrxUnregisterClass(TestDb::g_pDesc);
        TestDb::g_pDesc = nullptr;
        OdDbBaseDatabasePE::rxUninit();
    }
    void attachHash() { TestDb::desc()->addExtension(OdGsFilerDbHashPE::desc(), &hashPE); }

    // Attached by address, so both must be detached from the class before the fixture's members
    // are destroyed.
    OdStaticRxObject<TestDatabasePE> databasePE;
    OdStaticRxObject<TestHashPE> hashPE;
    OdSmartPtr<TestDb> pDb;
};

TEST_F(LinkTest, ALinkMadeBeforeTheTableIsLoadedAnswersNothing)
{
    OdDbStub* id = pDb->stub(0x2A);
    // The table is not loaded yet, so the link stores a null extension; database() still works
    // because it returns the stored pointer.
    const OdGsFilerDbLinkerPtr pLink = OdGsFilerDbLinkerImpl::createObject(pDb);
    EXPECT_EQ(static_cast<OdGsFilerDbLinkerImpl*>(pLink.get())->databaseExtension(), nullptr);
    EXPECT_EQ(pLink->database(), pDb.get());
    EXPECT_EQ(pLink->idToHandle(id), 0u);
    EXPECT_EQ(pLink->handleToId(0x2A), nullptr);
    EXPECT_EQ(pLink->idDatabase(id), nullptr);

    OdGsModuleServices::loadExtensionTable();
    // A second link is needed: pLink keeps its null extension and would go on answering 0 and
    // null.
    const OdGsFilerDbLinkerPtr pLoaded = OdGsFilerDbLinkerImpl::createObject(pDb);
    EXPECT_EQ(pLoaded->idToHandle(id), 0x2Au);
    EXPECT_EQ(pLoaded->handleToId(0x2A), id);
    EXPECT_EQ(pLoaded->idDatabase(id), pDb.get());
    EXPECT_EQ(pLoaded->idToHandle(nullptr), 0u);
}

TEST_F(LinkTest, IdsTravelAsHandlesOfTheLinkedDatabase)
{
    OdGsModuleServices::loadExtensionTable();
    OdDbStub* first = pDb->stub(0x10);
    // Uses all eight bytes, so a handle cut to 32 bits or written in another byte order would
    // show.
    OdDbStub* second = pDb->stub(0xFFEEDDCCBBAA9988ull);
    OdStreamBufPtr pStream = newStream();
    OdGsFilerPtr pWriter = OdGsFilerCreatorPEImpl::instance()->createFiler(pStream, true, pDb);
    ASSERT_TRUE(pWriter);
    EXPECT_EQ(pWriter->getDatabase(), pDb.get());
    pWriter->writeHandle(second);
    pWriter->writeHandle(first);
    pWriter->writeHandle(nullptr);
    const std::vector<OdUInt8> bytes = bytesOf(pStream);
    // The header takes 20 bytes (id, size, magic, version and end marker, 4 each) and three
    // handles take 24. The first handle therefore fills bytes 20 to 27, from its lowest byte 0x88
    // to its highest 0xFF.
    ASSERT_EQ(bytes.size(), 20u + 24u);
    EXPECT_EQ(bytes[20], 0x88);
    EXPECT_EQ(bytes[27], 0xFF);

    OdGsFilerPtr pReader = OdGsFilerCreatorPEImpl::instance()->createFiler(pStream, false, pDb);
    ASSERT_TRUE(pReader);
    EXPECT_EQ(pReader->readHandle(), second);
    EXPECT_EQ(pReader->readHandle(), first);
    // The null id was written as handle 0, for which the database holds no stub, so it comes back
    // as null.
    EXPECT_EQ(pReader->readHandle(), nullptr);
    pReader->setDatabase(nullptr);
    EXPECT_EQ(pReader->getDatabase(), nullptr);
}

TEST_F(LinkTest, TheHashIsWrittenAndCheckedByteForByte)
{
    OdGsModuleServices::loadExtensionTable();
    // Without a hash extension the hash is empty: a count of 0.
    OdStreamBufPtr pEmpty = newStream();
    createFilerObject(pEmpty, true, pDb, 100)->writeDbHash(pDb);
    // 20 header bytes and the 4-byte count, with no content after it.
    EXPECT_EQ(pEmpty->length(), 24u);
    EXPECT_EQ(bytesOf(pEmpty).back(), 0);

    attachHash();
    pDb->hash = OdBinaryData();
    for (OdUInt8 byte : {1, 2, 3, 4, 5})
        pDb->hash.push_back(byte);
    OdStreamBufPtr pStream = newStream();
    createFilerObject(pStream, true, pDb, 100)->writeDbHash(pDb);
    // Header, count and the five hash bytes.
    EXPECT_EQ(pStream->length(), 20u + 4 + 5);

    struct HashCase {
        const char* name;
        // The database's hash at the time of the check; the stream holds 1, 2, 3, 4, 5 throughout.
        std::vector<OdUInt8> current;
        bool bLinked;
        bool expected;
    };
    // Five bytes put the last one beyond the first 4-byte word, so a comparison of whole words
    // alone would accept 1, 2, 3, 4, 6. The last case expects true although its bytes differ,
    // because a reader without a link does not compare.
    const HashCase cases[] = {
        {"same bytes", {1, 2, 3, 4, 5}, true, true},
        {"last byte differs", {1, 2, 3, 4, 6}, true, false},
        {"first four equal, fifth differs", {1, 2, 3, 4, 9}, true, false},
        {"shorter", {1, 2, 3, 4}, true, false},
        {"no link", {9}, false, true},
    };
    for (const HashCase& c : cases) {
        SCOPED_TRACE(c.name);
        pDb->hash = OdBinaryData();
        for (OdUInt8 byte : c.current)
            pDb->hash.push_back(byte);
        // Each new reader checks the header first, so it has to start at the beginning of the
        // stream.
        pStream->rewind();
        OdGsFilerPtr pReader = createFilerObject(pStream, false, c.bLinked ? pDb.get() : nullptr, 100);
        EXPECT_EQ(pReader->checkDbHash(pDb), c.expected);
        // The stored hash is consumed whatever the answer, even without a link, so data after it
        // would still be read from the right place.
        EXPECT_TRUE(pStream->isEof());
    }
    // Two empty hashes match.
    pDb->hash = OdBinaryData();
    pEmpty->rewind();
    EXPECT_TRUE(createFilerObject(pEmpty, false, pDb, 100)->checkDbHash(pDb));
}

TEST_F(LinkTest, TheExtensionTableLoadsWhatIsRegistered)
{
    // Undoes the fixture's registration so that the table finds no class for its entries.
    OdDbBaseDatabasePE::rxUninit();
    OdGsModuleServices::loadExtensionTable();  // nothing of it registered
    OdGsModuleServices::unloadExtensionTable();
    for (int i = 0; i < OdGsModuleServices::kEntryCount; ++i) {
        EXPECT_FALSE(OdGsModuleServices::isLoaded(OdGsModuleServices::Entry(i)));
        EXPECT_EQ(OdGsModuleServices::extensionClass(OdGsModuleServices::Entry(i)), nullptr);
    }
    EXPECT_EQ(OdGsModuleServices::databaseExtensionOf(pDb), nullptr);

    OdDbBaseDatabasePE::rxInit();
    // The fixture attached the extension under the description that rxUninit removed, so it is
    // attached again under the new one.
    TestDb::desc()->addExtension(OdDbBaseDatabasePE::desc(), &databasePE);
    OdDbBaseLayoutPE::rxInit();
    OdDbHostAppServices::rxInit();
    OdGsModuleServices::loadExtensionTable();
    EXPECT_EQ(OdGsModuleServices::extensionClass(OdGsModuleServices::kDatabasePE), OdDbBaseDatabasePE::desc());
    EXPECT_EQ(OdGsModuleServices::extensionClass(OdGsModuleServices::kHostAppServices),
              OdDbHostAppServices::baseDesc());
    // Guards the comparison above, which two null pointers would also satisfy.
    EXPECT_NE(OdDbHostAppServices::baseDesc(), nullptr);
    EXPECT_TRUE(OdGsModuleServices::isLoaded(OdGsModuleServices::kLayoutPE));
    // This class was not registered here; loading leaves its entry empty and does not fail.
    EXPECT_FALSE(OdGsModuleServices::isLoaded(OdGsModuleServices::kAbstractViewPE));
    EXPECT_EQ(OdGsModuleServices::databaseExtensionOf(pDb), &databasePE);
    EXPECT_EQ(OdGsModuleServices::databaseExtensionOf(nullptr), nullptr);
    EXPECT_EQ(OdGsModuleServices::entryName(OdGsModuleServices::kHostAppServices),
              OdString(u"OdDbBaseHostAppServices"));
    OdGsModuleServices::unloadExtensionTable();
    EXPECT_FALSE(OdGsModuleServices::isLoaded(OdGsModuleServices::kDatabasePE));
    OdDbBaseLayoutPE::rxUninit();
    OdDbHostAppServices::rxUninit();
    // A second unregistration throws instead of being ignored.
    EXPECT_EQ(odErrorCodeOf([] { OdDbHostAppServices::rxUninit(); }), eNotInitializedYet);

    // A table name whose dictionary entry is no class description.
    odrxClassDictionary()->putAt(u"OdDbBaseSortEntsPE", pDb);
    // An absent name is tolerated, but a name bound to an object of another kind throws.
    EXPECT_EQ(odErrorCodeOf([] { OdGsModuleServices::loadExtensionTable(); }), eNotThatKindOfClass);
    // Taken out again, or the next load of the table in this process would throw too.
    odrxClassDictionary()->remove(u"OdDbBaseSortEntsPE");
}

TEST_F(LinkTest, ExtensionsAreFoundThroughParentClasses)
{
    // Has TestDb's class as parent and no extension of its own, so a hit can only come from the
    // parent.
    OdRxClass* pChild = odrxRegisterClass(u"FilerTestChildDb", TestDb::desc(), nullptr);
    OdGsModuleServices::loadExtensionTable();
    class ChildDb : public TestDb {
    public:
        explicit ChildDb(OdRxClass* pClass) : m_pClass(pClass) {}
        // Reports the class registered above; the inherited rxClass would name TestDb and the walk
        // to the parent would go untested.
        OdRxClass* rxClass() const override { return m_pClass; }
        OdRxClass* m_pClass;
    };
    OdStaticRxObject<ChildDb> child(pChild);
    EXPECT_EQ(OdGsModuleServices::queryExtensionThroughParents(&child, OdDbBaseDatabasePE::desc()), &databasePE);
    // attachHash was not called, so the search runs through the parents and ends with null.
    EXPECT_EQ(OdGsModuleServices::queryExtensionThroughParents(&child, OdGsFilerDbHashPE::desc()), nullptr);
    // An object whose class carries no database extension gives null, just as a null database
    // does.
    OdStaticRxObject<OdGsFilerCreatorPEImpl> notADatabase;
    EXPECT_EQ(OdGsModuleServices::databaseExtensionOf(&notADatabase), nullptr);
    odrxUnregisterClass(pChild);
}

TEST(FilerIdOperations, ErasedRedirectedAndResolved)
{
    EXPECT_TRUE(gsIdIsErased(nullptr));
    OdDbStub stub(nullptr, 5);
    stub.setFlags(0);
    EXPECT_TRUE(gsIdIsErased(&stub));  // not loaded, whatever its flags
    // Serves only as some object to attach, which makes the stub count as loaded.
    OdStaticRxObject<OdGsFilerCreatorPEImpl> object;
    stub.setObject(&object);
    EXPECT_FALSE(gsIdIsErased(&stub));
    // Either bit alone marks the id erased; each is cleared before the next so that they are
    // tested separately.
    for (OdUInt32 bit : {0x2u, 0x10000000u}) {
        stub.setFlags(bit);
        EXPECT_TRUE(gsIdIsErased(&stub));
        stub.clearFlags(bit);
    }
    // The redirection checks below run on a stub without an object, so they do not depend on its
    // being loaded.
    stub.setObject(nullptr);

    EXPECT_FALSE(gsIdIsRedirected(nullptr));
    // A null id is accepted and nothing happens.
    gsIdSetRedirected(nullptr, true);
    OdDbStub target(nullptr, 6);
    // The resolver takes this variable by reference and overwrites it with its result, so it is
    // set again before later calls.
    OdDbStub* id = &stub;
    EXPECT_EQ(gsResolveRedirectedId(id), &stub);  // not redirected
    gsIdSetRedirected(&stub, true);
    EXPECT_TRUE(gsIdIsRedirected(&stub));
    EXPECT_EQ(gsResolveRedirectedId(id), nullptr);  // redirected without a target
    EXPECT_EQ(id, nullptr);

    // Only its address is used: it fills the first extension so that the target is not the first
    // node of the chain.
    int firstEntry = 0;
    stub.setExtension(OdDbStub::kFirstExtension, &firstEntry);
    stub.setExtension(OdDbStub::kRedirectTarget, &target);
    // All three bits, 0x100, 0x10000 and 0x20000, must be set together; the mask ignores any
    // others.
    EXPECT_EQ(stub.flags() & 0x30100u, 0x30100u);
    id = &stub;
    EXPECT_EQ(gsResolveRedirectedId(id), &target);  // the second chain node
    EXPECT_EQ(gsIdDatabase(&stub), nullptr);
    // Clearing the mark is enough: the target was not removed from the stub, but it is no longer
    // followed.
    gsIdSetRedirected(&stub, false);
    id = &stub;
    EXPECT_EQ(gsResolveRedirectedId(id), &stub);
}

class TestDrawable : public OdGiDrawable {
    OD_RX_DECLARE_CLASS(TestDrawable)

public:
    bool isPersistent() const override { return true; }
    OdDbStub* id() const override { return pId; }
    void setGsNode(OdGsCache*) override {}
    OdGsCache* gsNode() const override { return nullptr; }
    // Set by the test to the id the drawable should report.
    OdDbStub* pId = nullptr;

protected:
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits*) const override { return 0; }
    bool drawWorldImpl(OdGiWorldDraw*) const override { return true; }
    void drawViewportImpl(OdGiViewportDraw*) const override {}
};
OD_RX_DEFINE_CLASS(TestDrawable, OdGiDrawable)

class TestLayoutPE : public OdDbBaseLayoutPE {
public:
    // Ignores the object it is asked about and returns whatever record the test has set.
    OdDbStub* blockTableRecordId(const OdRxObject*) const override { return pRecord; }
    OdDbStub* pRecord = nullptr;
};

TEST_F(LinkTest, ALayoutDrawableDiffersWhenItsRecordIsAnother)
{
    OdDbStub own(nullptr, 1);
    OdDbStub other(nullptr, 2);
    OdStaticRxObject<TestDrawable> drawable;
    drawable.pId = &own;
    OdStaticRxObject<TestLayoutPE> layoutPE;
    layoutPE.pRecord = &other;
    TestDrawable::g_pDesc = odrxRegisterClass(u"FilerTestDrawable", OdRxObject::desc(), nullptr);
    OdDbBaseLayoutPE::rxInit();
    TestDrawable::desc()->addExtension(OdDbBaseLayoutPE::desc(), &layoutPE);

    EXPECT_FALSE(layoutDrawableIdDiffers(&drawable));  // entry 3 not loaded
    OdGsModuleServices::loadExtensionTable();
    // The drawable reports own while the layout extension names other, so they differ; once
    // pRecord is own too, the answer turns false.
    EXPECT_TRUE(layoutDrawableIdDiffers(&drawable));
    layoutPE.pRecord = &own;
    EXPECT_FALSE(layoutDrawableIdDiffers(&drawable));
    EXPECT_FALSE(layoutDrawableIdDiffers(nullptr));
    TestDrawable::desc()->removeExtension(OdDbBaseLayoutPE::desc());
    EXPECT_FALSE(layoutDrawableIdDiffers(&drawable));  // no extension

    // The fixture's destructor unloads the table once more, so unloading twice has to be harmless.
    OdGsModuleServices::unloadExtensionTable();
    OdDbBaseLayoutPE::rxUninit();
    odrxUnregisterClass(TestDrawable::g_pDesc);
    TestDrawable::g_pDesc = nullptr;
}

TEST_F(LinkTest, TheThreadPoolIsFoundByNameOrNotAtAll)
{
    OdThreadPoolService::rxInit();
    OdGsModuleServices::lookupThreadPool();
    // With no such module present the lookup leaves null and does not throw.
    EXPECT_EQ(OdGsModuleServices::threadPool(), nullptr);

    OdStaticRxObject<TestThreadPoolModule> pool;
    services.services().addModule(&pool, 0);
    OdGsModuleServices::lookupThreadPool();
    EXPECT_EQ(OdGsModuleServices::threadPool(), &pool.pool());
    OdGsModuleServices::selectionService() = pDb.get();
    // The service slot holds a counted reference, so the database goes from 1 to 2 and returns to
    // 1 on release.
    EXPECT_EQ(pDb->refCount(), 2);
    OdGsModuleServices::releaseModuleServices();
    EXPECT_EQ(OdGsModuleServices::threadPool(), nullptr);
    EXPECT_EQ(pDb->refCount(), 1);
    EXPECT_TRUE(OdGsModuleServices::selectionService().isNull());
    // The module is a local object, so it is taken out of the services before it goes out of
    // scope.
    services.services().unloadModule(u"ThreadPool");

    // Has the right name but is no thread pool, so the lookup throws instead of casting it, and
    // the stored pool stays null.
    OdStaticRxObject<FakeModule> notAPool;
    notAPool.m_name = u"ThreadPool";
    services.services().addModule(&notAPool, 0);
    EXPECT_EQ(odErrorCodeOf([] { OdGsModuleServices::lookupThreadPool(); }), eNotThatKindOfClass);
    EXPECT_EQ(OdGsModuleServices::threadPool(), nullptr);
    services.services().unloadModule(u"ThreadPool");
    OdThreadPoolService::rxUninit();
}

// Uses no fixture, so no system services exist and the lookup throws, unlike a missing module,
// which only gives null.
TEST(FilerModuleServices, NoSystemServicesNoThreadPoolLookup)
{
    EXPECT_EQ(odErrorCodeOf([] { OdGsModuleServices::lookupThreadPool(); }), eNotInitializedYet);
}

TEST_F(FilerTest, TheCreatorIsAStaticExtensionOfItsOwnClass)
{
    OdGsFilerCreatorPE* pCreator = OdGsFilerCreatorPEImpl::instance();
    // The implementation declares no class of its own and so reports that of its base.
    EXPECT_EQ(pCreator->rxClass(), OdGsFilerCreatorPE::desc());
    EXPECT_EQ(pCreator->queryExtension(OdGsFilerCreatorPE::desc()).get(), pCreator);
    // Stays 1 because counting does nothing on the singleton.
    EXPECT_EQ(pCreator->refCount(), 1);
    OdStreamBufPtr pStream = newStream();
    OdGsFilerPtr pFiler = pCreator->createFiler(pStream, true, nullptr);
    ASSERT_TRUE(pFiler);
    // The caller holds the only reference; createFilerObject leaves none behind.
    EXPECT_EQ(pFiler->refCount(), 1);
    // createFiler takes no version and passes kVersion, which is 100.
    EXPECT_EQ(pFiler->version(), 100u);
    EXPECT_EQ(pFiler->queryExtension(OdGsFiler::desc()).get(), pFiler.get());
}

}  // namespace
