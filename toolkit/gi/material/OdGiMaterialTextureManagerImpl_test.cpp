/*
 * Drives a manager through its interface and checks which requests are answered from links, which
 * reach the loader extension, and what gets linked on the way. Data objects are told apart by
 * pointer, and a counting extension shows whether a result was loaded or merely found. Reference
 * counts confirm that replaced or removed links let go of their data. The last test takes classes
 * out of registration and puts them back before it ends.
 */
#include "gi/material/OdGiMaterialTextureManagerImpl.h"

#include "gi/material/OdGiMaterialTraitsData.h"
#include "gi/testing/MaterialClassesFixture.h"
#include "runtime/OdError.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

class TextureManager : public MaterialClassesFixture {
protected:
    // The object from create() is held by a temporary that dies with the statement, so the caller
    // ends up as sole owner. The reference count checks against 1 rely on that.
    OdGiMaterialTextureDataPtr newData() const
    {
        return OdGiMaterialTextureData::cast(defaultDataClass()->create().get());
    }
    // Passes null for context and entry, which the test extension ignores.
    OdGiMaterialTextureDataPtr load(OdGiMaterialTextureManager& manager, OdGiTextureSourcePtr pTexture)
    {
        return manager.loadByTexture(OdGiTextureDeviceInfo(), defaultDataClass(), nullptr, nullptr, pTexture);
    }
};

// Counts its calls; promises what it is told and answers its data.
class TestLoaderExt : public OdGiMaterialTextureLoaderExt {
public:
    // Counts before answering, so a refusal shows up in asked as well. The stored texture lets a
    // test tell which description a load went by.
    bool canLoadTexture(OdGiTextureSourcePtr pTexture) override
    {
        ++asked;
        lastTexture = pTexture;
        return bPromise;
    }
    // Counts the call even when pAnswer is null, so loads tells how often loading was tried and
    // not how often it gave data. Of the device info just value1 is kept, enough to see that the
    // caller's info arrives.
    OdGiMaterialTextureDataPtr loadTextureData(OdGiTextureDeviceInfo deviceInfo, const OdRxClass*, OdGiContext*,
                                               OdGiMaterialTextureEntry*, OdGiTextureSourcePtr) override
    {
        ++loads;
        lastInfo = deviceInfo.value1;
        return pAnswer;
    }
    bool bPromise = true;
    OdGiMaterialTextureDataPtr pAnswer;
    OdGiTextureSourcePtr lastTexture;
    int asked = 0;
    int loads = 0;
    OdUInt32 lastInfo = 0;
};

// The manager and the caller each hold a reference, so a test can read the counters and change the
// answer while the extension is installed.
OdSmartPtr<TestLoaderExt> installLoaderExt(OdGiMaterialTextureManager& manager, OdGiMaterialTextureDataPtr pAnswer)
{
    OdSmartPtr<TestLoaderExt> pExt = OdRxObjectImpl<TestLoaderExt>::createObject();
    pExt->pAnswer = pAnswer;
    manager.setLoaderExt(OdGiMaterialTextureLoaderExtPtr(pExt.get()));
    return pExt;
}

// A count of 1 shows that createObject keeps no reference of its own. The caching mode 0 expected
// here is the file name mode.
TEST_F(TextureManager, ANewManagerIsEmpty)
{
    OdGiMaterialTextureManagerPtr p = OdGiMaterialTextureManager::createObject();
    EXPECT_EQ(p->refCount(), 1);
    EXPECT_EQ(p->linkCount(), 0u);
    EXPECT_EQ(p->cachingMode(), 0u);
    EXPECT_TRUE(p->loaderExt().isNull());
    EXPECT_TRUE(p->lookupByTexture(TestFileTexture::named(u"a.png")).isNull());
    EXPECT_TRUE(p->lookupByFileName(u"a.png").isNull());
    EXPECT_TRUE(p->lookupByTexture(makeTestTexture<TestOtherProcedural>()).isNull());
}

TEST_F(TextureManager, ByFileNameOnlyFileTexturesAreKeys)
{
    OdGiMaterialTextureManagerPtr p = OdGiMaterialTextureManager::createObject();
    OdGiMaterialTextureDataPtr pFirst = newData(), pSecond = newData(), pOther = newData();
    // In the default mode a procedural description is no key, so the link is dropped without an
    // error.
    p->linkByTexture(makeTestTexture<TestOtherProcedural>(), pOther);
    EXPECT_EQ(p->linkCount(), 0u);

    p->linkByFileName(u"a.png", pFirst);
    p->linkByTexture(TestFileTexture::named(u"b.png"), pOther);
    ASSERT_EQ(p->linkCount(), 2u);
    // This is a new description object, yet it carries the name a.png and so matches the first
    // link. The data in slot 0 is replaced and the count stays 2.
    p->linkByTexture(TestFileTexture::named(u"a.png"), pSecond);
    EXPECT_EQ(p->linkCount(), 2u);
    EXPECT_EQ(p->linkData(0).get(), pSecond.get());
    EXPECT_EQ(OdGiFileTextureSource::cast(p->linkTexture(0).get())->fileName(), OdString(u"a.png"));
    // Replacing the data released the link's reference, which leaves the one held by pFirst.
    EXPECT_EQ(pFirst->refCount(), 1);
    EXPECT_EQ(p->lookupByFileName(u"a.png").get(), pSecond.get());
    EXPECT_EQ(p->lookupByTexture(TestFileTexture::named(u"b.png")).get(), pOther.get());
    EXPECT_TRUE(p->isLinked(pSecond.get()));
    EXPECT_FALSE(p->isLinked(pFirst.get()));

    // Every description is a key in mode 1.
    p->setCachingMode(OdGiMaterialTextureManager::kAllTextures);
    // The same object is used to link and to look up, so the match does not depend on how two
    // separate procedural descriptions compare.
    OdGiTextureSourcePtr pProcedural = makeTestTexture<TestOtherProcedural>();
    p->linkByTexture(pProcedural, pFirst);
    EXPECT_EQ(p->lookupByTexture(pProcedural).get(), pFirst.get());
    EXPECT_EQ(p->linkCount(), 3u);
}

TEST_F(TextureManager, WithoutCachingOnlyTheExtensionLoads)
{
    OdGiMaterialTextureManagerPtr p = OdGiMaterialTextureManager::createObject();
    // Linked while the default mode still applies, so that there is a link for the no-caching mode
    // to pass over.
    p->linkByFileName(u"a.png", newData());
    p->setCachingMode(OdGiMaterialTextureManager::kNoCaching);
    OdGiMaterialTextureDataPtr pMade = newData();
    OdSmartPtr<TestLoaderExt> pExt = installLoaderExt(*p, pMade);

    // The link to a.png still exists, but without caching neither kind of lookup consults it.
    EXPECT_TRUE(p->lookupByFileName(u"a.png").isNull());
    EXPECT_TRUE(p->lookupByTexture(TestFileTexture::named(u"a.png")).isNull());
    // Linking is ignored in this mode too, so the count stays at the one earlier link.
    p->linkByFileName(u"c.png", newData());
    EXPECT_EQ(p->linkCount(), 1u);

    OdGiTextureDeviceInfo info;
    // An arbitrary marker, to be found again in lastInfo.
    info.value1 = 77;
    // Although a.png is linked to other data, the load goes to the extension and returns what it
    // made. That result is not linked, as the count of 1 and isLinked confirm below.
    EXPECT_EQ(p->loadByTexture(info, defaultDataClass(), nullptr, nullptr, TestFileTexture::named(u"a.png")).get(),
              pMade.get());
    EXPECT_EQ(pExt->loads, 1);
    EXPECT_EQ(pExt->lastInfo, 77u);
    EXPECT_EQ(p->linkCount(), 1u);
    EXPECT_FALSE(p->isLinked(pMade.get()));
}

TEST_F(TextureManager, ALoadLinksWhatTheExtensionMade)
{
    OdGiMaterialTextureManagerPtr p = OdGiMaterialTextureManager::createObject();
    OdGiMaterialTextureDataPtr pMade = newData();
    OdSmartPtr<TestLoaderExt> pExt = installLoaderExt(*p, pMade);
    // Nothing is linked yet, so this load misses, asks the extension and links the answer under
    // a.png.
    EXPECT_EQ(p->loadByFileName(OdGiTextureDeviceInfo(), defaultDataClass(), nullptr, nullptr, u"a.png").get(),
              pMade.get());
    EXPECT_EQ(p->linkCount(), 1u);
    // Found now: the extension is not asked again.
    EXPECT_EQ(p->loadByFileName(OdGiTextureDeviceInfo(), defaultDataClass(), nullptr, nullptr, u"a.png").get(),
              pMade.get());
    EXPECT_EQ(pExt->asked, 1);

    // A procedural description is never found by file name, so every load asks and nothing is linked.
    OdGiTextureSourcePtr pProcedural = makeTestTexture<TestOtherProcedural>();
    EXPECT_EQ(load(*p, pProcedural).get(), pMade.get());
    EXPECT_EQ(load(*p, pProcedural).get(), pMade.get());
    // One load for a.png and two for the procedural description make 3.
    EXPECT_EQ(pExt->loads, 3);
    EXPECT_EQ(p->linkCount(), 1u);

    // A promise without data gives null and links nothing.
    pExt->pAnswer = nullptr;
    // The extension promises b.png and is called, which brings loads to 4, but it answers null.
    EXPECT_TRUE(p->loadByFileName(OdGiTextureDeviceInfo(), defaultDataClass(), nullptr, nullptr, u"b.png").isNull());
    EXPECT_EQ(p->linkCount(), 1u);
    // No promise: not loaded.
    pExt->bPromise = false;
    // There is data to answer with again, so a null result can come only from the refused promise.
    // The count of 4 below shows that loadTextureData was not reached.
    pExt->pAnswer = newData();
    EXPECT_TRUE(load(*p, TestFileTexture::named(u"c.png")).isNull());
    EXPECT_EQ(pExt->loads, 4);
}

TEST_F(TextureManager, UnlinkRemovesTheFirstLinkOfTheData)
{
    OdGiMaterialTextureManagerPtr p = OdGiMaterialTextureManager::createObject();
    OdGiMaterialTextureDataPtr pShared = newData(), pOther = newData();
    // The links are now a to pOther, b to pShared and c to pShared. Unlinking pShared once removes
    // b, so c moves from index 2 to index 1 and the order of the rest is kept.
    p->linkByFileName(u"a.png", pOther);
    p->linkByFileName(u"b.png", pShared);
    p->linkByFileName(u"c.png", pShared);
    p->unlink(pShared.get());
    ASSERT_EQ(p->linkCount(), 2u);
    EXPECT_EQ(OdGiFileTextureSource::cast(p->linkTexture(1).get())->fileName(), OdString(u"c.png"));
    // One link to the shared data is left, so it still counts as linked.
    EXPECT_TRUE(p->isLinked(pShared.get()));
    // Data that was never linked is passed over without an error.
    p->unlink(newData().get());
    EXPECT_EQ(p->linkCount(), 2u);
    p->unlinkAll();
    EXPECT_EQ(p->linkCount(), 0u);
    // With the links gone, pShared holds the last reference.
    EXPECT_EQ(pShared->refCount(), 1);
}

TEST_F(TextureManager, MapsGoByTheirSource)
{
    OdGiMaterialTextureManagerPtr p = OdGiMaterialTextureManager::createObject();
    OdGiMaterialTextureDataPtr pByName = newData(), pMade = newData();
    OdSmartPtr<TestLoaderExt> pExt = installLoaderExt(*p, pMade);
    OdGiTextureSourcePtr pProcedural = makeTestTexture<TestOtherProcedural>();

    OdGiMaterialMapRecord map;
    // Source 0 is neither a file nor a procedural texture. Name and description are both filled in
    // to show that the source alone rules the map out, before the extension is even asked.
    map.source = 0;
    map.fileName = u"a.png";
    map.texture = pProcedural;
    p->linkByMap(map, pByName);
    EXPECT_EQ(p->linkCount(), 0u);
    EXPECT_TRUE(p->lookupByMap(map).isNull());
    EXPECT_TRUE(p->loadByMap(OdGiTextureDeviceInfo(), defaultDataClass(), nullptr, nullptr, map).isNull());
    EXPECT_EQ(pExt->asked, 0);

    // Source 1 with a name and a description: linked and looked up by the name, loaded by the description.
    map.source = 1;
    p->linkByMap(map, pByName);
    ASSERT_EQ(p->linkCount(), 1u);
    EXPECT_EQ(OdGiFileTextureSource::cast(p->linkTexture(0).get())->fileName(), OdString(u"a.png"));
    EXPECT_EQ(p->lookupByMap(map).get(), pByName.get());
    // The load returns pMade although the lookup just found pByName. It goes by the procedural
    // description, which is no key in the file name mode, so the extension has to supply the data.
    EXPECT_EQ(p->loadByMap(OdGiTextureDeviceInfo(), defaultDataClass(), nullptr, nullptr, map).get(), pMade.get());
    EXPECT_EQ(pExt->lastTexture.get(), pProcedural.get());

    // Source 2 without a description, or source 1 without a name, names nothing.
    OdGiMaterialMapRecord bare;
    // A procedural source needs a description; the name a.png does not stand in for it, even
    // though it is linked.
    bare.source = 2;
    bare.fileName = u"a.png";
    EXPECT_TRUE(p->lookupByMap(bare).isNull());
    bare.source = 1;
    // Clears the name. With a.png still linked, a name left in place would find pByName and the
    // lookup below would not be null.
    bare.fileName.empty();
    EXPECT_TRUE(p->lookupByMap(bare).isNull());
    EXPECT_TRUE(p->loadByMap(OdGiTextureDeviceInfo(), defaultDataClass(), nullptr, nullptr, bare).isNull());
}

TEST_F(TextureManager, BadRequestsAreRefused)
{
    OdGiMaterialTextureManagerPtr p = OdGiMaterialTextureManager::createObject();
    p->linkByFileName(u"a.png", newData());
    // One link exists, so 1 is the first index past the end. The largest unsigned value below
    // makes sure that a huge index is refused too and does not wrap round to a valid one.
    EXPECT_EQ(odErrorCodeOf([&] { (void)p->linkTexture(1); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { (void)p->linkData(1); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { (void)p->linkData(0xFFFFFFFFu); }), eInvalidIndex);
    // Null data or a null description links nothing.
    p->linkByFileName(u"b.png", OdGiMaterialTextureDataPtr());
    p->linkByTexture(OdGiTextureSourcePtr(), newData());
    EXPECT_EQ(p->linkCount(), 1u);

    OdGiMaterialMapRecord map;
    // The source keeps its default of 1, so the map takes the same path as a plain file name.
    map.fileName = u"a.png";
    // A request by name needs a file texture description, which cannot be made while that class is
    // unregistered. The error therefore reaches the caller from lookups, links and loads alike.
    OdGiFileTextureSource::rxUninit();
    EXPECT_EQ(odErrorCodeOf([&] { (void)p->lookupByFileName(u"a.png"); }), eNotInitializedYet);
    EXPECT_EQ(odErrorCodeOf([&] { p->linkByFileName(u"a.png", newData()); }), eNotInitializedYet);
    EXPECT_EQ(odErrorCodeOf([&] { (void)p->lookupByMap(map); }), eNotInitializedYet);
    EXPECT_EQ(odErrorCodeOf([&] {
                  (void)p->loadByFileName(OdGiTextureDeviceInfo(), defaultDataClass(), nullptr, nullptr, u"a.png");
              }),
              eNotInitializedYet);
    // Without caching, a lookup or link by name ends before a description is needed and so
    // succeeds. A load still needs one, and it fails even though no extension is installed.
    p->setCachingMode(OdGiMaterialTextureManager::kNoCaching);
    EXPECT_EQ(odErrorCodeOf([&] { (void)p->lookupByFileName(u"a.png"); }), eOk);
    EXPECT_EQ(odErrorCodeOf([&] { p->linkByFileName(u"a.png", newData()); }), eOk);
    EXPECT_EQ(odErrorCodeOf([&] {
                  (void)p->loadByFileName(OdGiTextureDeviceInfo(), defaultDataClass(), nullptr, nullptr, u"a.png");
              }),
              eNotInitializedYet);
    OdGiFileTextureSource::rxInit();
    // The test's constructor is set again after registration, so that file textures are made as
    // TestFileTexture once more.
    OdGiFileTextureSource::desc()->setConstructor(&TestFileTexture::pseudoConstructor);

    // The class is already registered here, and a second registration is an error, as is a second
    // removal below.
    EXPECT_EQ(odErrorCodeOf(&OdGiMaterialTextureManager::rxInit), eExtendedError);
    OdGiMaterialTextureManager::rxUninit();
    EXPECT_EQ(odErrorCodeOf(&OdGiMaterialTextureManager::rxUninit), eNotInitializedYet);
    EXPECT_EQ(odErrorCodeOf([] { (void)OdGiMaterialTextureManager::createObject(); }), eNotInitializedYet);
    // Puts the class back as the test found it.
    OdGiMaterialTextureManager::rxInit();
}

}  // namespace
