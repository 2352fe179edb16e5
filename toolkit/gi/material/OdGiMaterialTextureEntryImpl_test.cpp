/*
 * Checks how a texture entry loads dither patterns, files, generated textures and material maps,
 * and what it holds after a load fails or throws. The fixture serves images by name and lists the
 * names asked for, which lets a test tell a real read from a shared link. Pixels are copied out of
 * the entry for comparison, and a recording extension follows the file loads. Tests that alter
 * class registrations, constructors or extensions put them back, because class descriptors outlive
 * a single test.
 */
#include "gi/material/OdGiMaterialTextureEntryImpl.h"

#include "gi/testing/MaterialClassesFixture.h"
#include "gi/testing/TestGiContext.h"
#include "runtime/OdError.h"
#include "runtime/testing/OdErrorCodeOf.h"
#include "runtime/testing/TestRasterImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace {

class TextureEntry : public MaterialClassesFixture {
protected:
    OdGiMaterialTextureEntryPtr newEntry() const { return OdGiMaterialTextureEntry::createObject(); }

    bool loadFile(OdGiMaterialTextureEntry& entry, const OdString& name, OdGiMaterialTextureManager* pManager,
                  OdGiContext* pContext = nullptr)
    {
        return entry.loadFileTexture(OdGiTextureDeviceInfo(), defaultDataClass(), pContext, name, pManager);
    }
    // A null manager is allowed: the load then runs without shared links.
    bool loadSource(OdGiMaterialTextureEntry& entry, OdGiTextureSourcePtr pTexture,
                    OdGiMaterialTextureManager* pManager = nullptr)
    {
        return entry.loadTexture(OdGiTextureDeviceInfo(), defaultDataClass(), nullptr, pTexture, pManager);
    }
};

// Copies the pixels out when constructed, so build a new one after each load. For an entry with
// null data it stays empty, 0 by 0.
struct EntryPixels {
    explicit EntryPixels(const OdGiMaterialTextureEntry& entry)
    {
        OdGiMaterialTextureDataPtr pData = entry.textureData();
        if (!pData.isNull())
            pData->textureData(pixels, width, height);
    }
    // Rows follow each other without padding: in a 2 by 2 image (1, 1) is pixel 1 * 2 + 1 = 3.
    // Coordinates are not checked, so they must lie inside the image.
    OdUInt32 at(OdUInt32 x, OdUInt32 y) const { return pixels[y * width + x]; }
    // Compares whole pixels, alpha included: 0x00FFFFFF does not count as 0xFFFFFFFF.
    int count(OdUInt32 value) const
    {
        int n = 0;
        for (OdUInt32 p : pixels)
            n += p == value;
        return n;
    }
    OdGiTexturePixels pixels;
    OdUInt32 width = 0;
    OdUInt32 height = 0;
};

// Follows file loads and renames the file when told to.
class TestLoadPE : public OdGiMaterialTextureLoadPE {
public:
    void onLoadStart(OdString& fileName, OdDbDatabase* pDatabase) override
    {
        calls += "start;";
        lastDatabase = pDatabase;
        // The name comes in by reference, so this assignment redirects the read itself. An empty
        // rename leaves the caller's name alone.
        if (!rename.isEmpty())
            fileName = rename;
    }
    void onLoadDone(const OdString& fileName, OdDbDatabase*) override
    {
        calls += "done;";
        lastName = fileName;
    }
    void onLoadFailed(const OdString& fileName, OdDbDatabase*) override
    {
        calls += "failed;";
        lastName = fileName;
    }
    OdString rename;
    OdString lastName;
    // Events in order of arrival, each closed by a semicolon, so one string comparison checks both
    // their order and their number.
    std::string calls;
    OdDbDatabase* lastDatabase = nullptr;
};

// Puts the recording extension on the entry class for the length of a scope. The destructor also
// runs when an ASSERT leaves the test early, so later tests do not meet the extension.
class ScopedLoadPE {
public:
    ScopedLoadPE() : p(OdRxObjectImpl<TestLoadPE>::createObject())
    {
        OdGiMaterialTextureEntry::desc()->addExtension(OdGiMaterialTextureLoadPE::desc(), p.get());
    }
    ~ScopedLoadPE() { OdGiMaterialTextureEntry::desc()->removeExtension(OdGiMaterialTextureLoadPE::desc()); }
    OdSmartPtr<TestLoadPE> p;
};

TEST_F(TextureEntry, ANewEntryHasNothingLoaded)
{
    OdGiMaterialTextureEntryPtr p = newEntry();
    // The count of 1 is the reference p itself holds; createObject must not leave a second one
    // behind, or the entry would never be freed.
    EXPECT_EQ(p->refCount(), 1);
    EXPECT_EQ(p->width(), 256u);
    EXPECT_EQ(p->height(), 256u);
    EXPECT_EQ(p->sampleScale(), 1.0);
    EXPECT_FALSE(p->isTextureLoaded());
    EXPECT_TRUE(p->textureData().isNull());
    p->setSize(3, 5);
    EXPECT_EQ(p->width(), 3u);
    EXPECT_EQ(p->height(), 5u);
}

struct DitherCase {
    const char* name;
    double level;
    int pattern;
};
// The finite rows agree with level * 100 + 3 held to 0..99: 0.5 gives 53, 1.0 would give 103 and
// becomes 99, -0.04 would give -1 and becomes 0. The huge, infinite and NaN rows matter because
// converting such a double to int is undefined in C++, so the range has to be settled before the
// conversion.
const DitherCase kDitherLevels[] = {
    {"level 0", 0.0, 3},         {"half", 0.5, 53},          {"opaque", 1.0, 99},
    {"beyond one", 7.0, 99},     {"huge", 1e300, 99},        {"infinite", HUGE_VAL, 99},
    {"just below zero", -0.04, 0}, {"negative", -1.0, 0},    {"minus infinity", -HUGE_VAL, 0},
    {"not a number", std::numeric_limits<double>::quiet_NaN(), 0},
};

TEST_F(TextureEntry, DitherLevelsChooseAPattern)
{
    for (const auto& c : kDitherLevels) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OdGiMaterialTextureEntryImpl::ditherPatternNumber(c.level), c.pattern);
    }
    OdGiMaterialTextureEntryPtr p = newEntry();
    ASSERT_TRUE(p->loadDitherPattern(OdGiTextureDeviceInfo(), defaultDataClass(), nullptr, 0.0));
    EntryPixels three(*p);
    // The entry still has its default size of 256 by 256; a dither tile ignores it.
    EXPECT_EQ(three.width, 8u);
    EXPECT_EQ(three.height, 8u);
    // Level 0 is not blank: pattern 3 lights two of the 64 cells, and the other 62 are 0, clear as
    // well as black.
    EXPECT_EQ(three.count(0xFFFFFFFFu), 2);
    EXPECT_EQ(three.at(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(three.at(4, 4), 0xFFFFFFFFu);
    EXPECT_EQ(three.count(0u), 62);

    p->loadDitherPattern(OdGiTextureDeviceInfo(), defaultDataClass(), nullptr, 0.5);
    // Pattern 53 lights 34 of the 64 cells, slightly more than half.
    EXPECT_EQ(EntryPixels(*p).count(0xFFFFFFFFu), 34);
    p->loadDitherPattern(OdGiTextureDeviceInfo(), defaultDataClass(), nullptr, 1.0);
    EXPECT_EQ(EntryPixels(*p).count(0xFFFFFFFFu), 64);
    p->loadDitherPattern(OdGiTextureDeviceInfo(), defaultDataClass(), nullptr, -0.04);
    EXPECT_EQ(EntryPixels(*p).count(0u), 64);
    // The tile loaded last has no lit cell, yet it counts as loaded: being loaded does not depend
    // on what the pixels show.
    EXPECT_TRUE(p->isTextureLoaded());
}

TEST_F(TextureEntry, DefaultDataGivesItsPixelsBack)
{
    // The pointer create returns is gone at the end of this statement; pData keeps the object
    // alive with its own reference.
    OdGiMaterialTextureDataPtr pData = OdGiMaterialTextureData::cast(defaultDataClass()->create().get());
    EXPECT_FALSE(pData->isValid());
    TestTextureImage image(3, 2, {1, 2, 3, 4, 5, 6});
    pData->setTextureData(OdGiTextureDeviceInfo(), image.record);
    OdGiTexturePixels pixels;
    // A leftover element shows that reading replaces the array's content instead of adding to it:
    // the size afterwards is 6, not 7.
    pixels.append(99u);
    OdUInt32 w = 0, h = 0;
    pData->textureData(pixels, w, h);
    ASSERT_EQ(pixels.size(), 6u);
    EXPECT_EQ(w, 3u);
    EXPECT_EQ(h, 2u);
    EXPECT_EQ(pixels[5], 6u);
    EXPECT_TRUE(pData->isValid());
    EXPECT_FALSE(OdGiDefaultMaterialTextureDataImpl::cast(pData.get()).isNull());
}

TEST_F(TextureEntry, AFileIsReadOnceAndLinked)
{
    TestTextureImage image(2, 2, {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u});
    serveImage(u"a.png", image);
    OdGiMaterialTextureManagerPtr pManager = OdGiMaterialTextureManager::createObject();
    OdGiMaterialTextureEntryPtr p = newEntry();
    ASSERT_TRUE(loadFile(*p, u"a.png", pManager.get()));
    EXPECT_EQ(EntryPixels(*p).at(1, 1), 0xFF000004u);
    ASSERT_EQ(pManager->linkCount(), 1u);
    // The link shares the entry's data object rather than a copy, which is why the pointers are
    // compared and not the pixels.
    EXPECT_EQ(pManager->linkData(0).get(), p->textureData().get());

    // A second entry takes the linked data and reads nothing.
    OdGiMaterialTextureEntryPtr pSecond = newEntry();
    EXPECT_TRUE(loadFile(*pSecond, u"a.png", pManager.get()));
    EXPECT_EQ(pSecond->textureData().get(), p->textureData().get());
    // Still the one read made for the first entry. The count stays at 1 to the end of the test, as
    // the manager's link answers the later loads.
    EXPECT_EQ(m_pServer->asked.size(), 1u);

    // So does a description of that file, and a map naming it.
    OdGiMaterialTextureEntryPtr pThird = newEntry();
    EXPECT_TRUE(loadSource(*pThird, TestFileTexture::named(u"a.png"), pManager.get()));
    OdGiMaterialMapRecord map;
    map.fileName = u"a.png";
    // The source is left at the record's default, which has to count as a file source for this
    // load to succeed.
    EXPECT_TRUE(pThird->loadMapTexture(OdGiTextureDeviceInfo(), defaultDataClass(), nullptr, map, pManager.get()));
    EXPECT_EQ(pThird->textureData().get(), p->textureData().get());
    EXPECT_EQ(m_pServer->asked.size(), 1u);
}

TEST_F(TextureEntry, TheLoadExtensionMayRenameTheFile)
{
    ScopedLoadPE pe;
    pe.p->rename = u"b.png";
    TestTextureImage image(1, 1, {0xFF112233u});
    serveImage(u"b.png", image);
    OdGiMaterialTextureManagerPtr pManager = OdGiMaterialTextureManager::createObject();
    OdStaticRxObject<TestGiContext> context;
    // Only passed on, never opened.
    alignas(8) char databaseMarker[8] = {};
    // Any distinct address will do, since the test only compares the pointer that reaches the
    // extension with this one.
    context.pDatabase = reinterpret_cast<OdDbDatabase*>(databaseMarker);
    OdGiMaterialTextureEntryPtr p = newEntry();
    ASSERT_TRUE(loadFile(*p, u"a.png", pManager.get(), &context));
    ASSERT_EQ(m_pServer->asked.size(), 1u);
    // The server is asked for the new name only; a.png was never served, so a read under the old
    // name would fail.
    EXPECT_EQ(m_pServer->asked[0], OdString(u"b.png"));
    EXPECT_EQ(pe.p->calls, "start;done;");
    EXPECT_EQ(pe.p->lastName, OdString(u"b.png"));
    EXPECT_EQ(pe.p->lastDatabase, context.pDatabase);
    ASSERT_EQ(pManager->linkCount(), 1u);
    // The link carries the name the caller asked for, not the one the extension put in its place.
    // Keyed by b.png, it would be missed by the next request for a.png, and the file would be read
    // again.
    EXPECT_EQ(OdGiFileTextureSource::cast(pManager->linkTexture(0).get())->fileName(), OdString(u"a.png"));
}

TEST_F(TextureEntry, AFileThatCannotBeReadLinksNothing)
{
    ScopedLoadPE pe;
    OdGiMaterialTextureManagerPtr pManager = OdGiMaterialTextureManager::createObject();
    OdGiMaterialTextureEntryPtr p = newEntry();
    EXPECT_FALSE(loadFile(*p, u"missing.png", pManager.get()));
    EXPECT_EQ(pe.p->calls, "start;failed;");
    // A link made here would hand data without pixels to later loads of the same name.
    EXPECT_EQ(pManager->linkCount(), 0u);
    // A failed read still leaves a data object in the entry, but one that is not valid, so callers
    // cannot take a non-null pointer for success.
    EXPECT_FALSE(p->textureData().isNull());
    EXPECT_FALSE(p->isTextureLoaded());

    // Without a raster processor an image of another format cannot be read either.
    m_pServer->images[u"grey.png"] = OdGiRasterImagePtr(makeTestImage<TestRasterImage>(4u, 4u, 8u).get());
    // The record only grows, so the events of the first load have to go before the second is
    // checked.
    pe.p->calls.clear();
    EXPECT_FALSE(loadFile(*p, u"grey.png", pManager.get()));
    // Both events come for one file: the image itself is read, hence done, and turning it into
    // texture pixels then fails, hence failed.
    EXPECT_EQ(pe.p->calls, "start;done;failed;");
    EXPECT_EQ(pManager->linkCount(), 0u);
    EXPECT_FALSE(p->isTextureLoaded());
}

TEST_F(TextureEntry, MapsLoadBySource)
{
    TestTextureImage image(1, 1, {0xFF112233u});
    serveImage(u"a.png", image);
    OdGiMaterialTextureEntryPtr p = newEntry();
    OdGiMaterialMapRecord map;
    map.source = 2;
    map.fileName = u"a.png";
    // Source 2 wants a description. The map has none, and its file name is not used as a
    // substitute.
    EXPECT_FALSE(p->loadMapTexture(OdGiTextureDeviceInfo(), defaultDataClass(), nullptr, map, nullptr));
    map.source = 0;
    EXPECT_FALSE(p->loadMapTexture(OdGiTextureDeviceInfo(), defaultDataClass(), nullptr, map, nullptr));
    // Both refusals came before any read, although the server could have supplied a.png.
    EXPECT_TRUE(m_pServer->asked.empty());
    map.source = 1;
    EXPECT_TRUE(p->loadMapTexture(OdGiTextureDeviceInfo(), defaultDataClass(), nullptr, map, nullptr));
    // An image description that names no file is not loaded.
    EXPECT_FALSE(loadSource(*p, makeTestTexture<TestImageTexture>()));
    // The refused description left the data of the map load in place: the false answer is about
    // the request, not about what the entry holds.
    EXPECT_TRUE(p->isTextureLoaded());
}

// Alpha is the top byte: 0xFF112233 gives 0xFF. The shift is unsigned, so the result lies in
// 0..255.
OdUInt32 alphaOf(OdUInt32 pixel)
{
    return pixel >> 24;
}

TEST_F(TextureEntry, BandsAndVeinsTakeTheirColours)
{
    // makeTestTexture also hands out a typed pointer to the object behind the source, so changing
    // pBanded later changes what the next load of pBandedSource generates.
    OdSmartPtr<TestBandedTexture> pBanded;
    OdGiTextureSourcePtr pBandedSource = makeTestTexture(&pBanded);
    pBanded->c1.color.setRGB(0, 0, 255);
    pBanded->c2.color.setRGB(255, 0, 0);
    OdGiMaterialTextureEntryPtr p = newEntry();
    p->setSize(16, 16);
    ASSERT_TRUE(loadSource(*p, pBandedSource));
    EntryPixels banded(*p);
    // 16 * 16 pixels: a generated texture takes the size set on the entry.
    ASSERT_EQ(banded.pixels.size(), 256u);
    // Row y takes ramp entry y: entry 0 the first colour, entry 7 the second.
    EXPECT_EQ(banded.at(0, 0), 0x000000FFu);
    // Red sits in the third byte and blue in the lowest, so RGB (255, 0, 0) reads 0x00FF0000. The
    // column does not matter, as a whole row shares one ramp entry.
    EXPECT_EQ(banded.at(5, 7), 0x00FF0000u);
    for (OdUInt32 pixel : banded.pixels)
        EXPECT_EQ(alphaOf(pixel), 0u);

    OdSmartPtr<TestVeinedTexture> pVeined;
    OdGiTextureSourcePtr pVeinedSource = makeTestTexture(&pVeined);
    pVeined->c1.color.setColorIndex(1);
    // A by-layer colour has no value of its own here and comes out as opaque white.
    pVeined->c2.color.setColorMethod(OdCmEntityColor::kByLayer);
    ASSERT_TRUE(loadSource(*p, pVeinedSource));
    EntryPixels veined(*p);
    // From white, opaque, to the palette's red, clear: the alpha runs along the ramp.
    std::set<OdUInt32> alphas;
    for (OdUInt32 pixel : veined.pixels)
        alphas.insert(alphaOf(pixel));
    // The set keeps distinct values only, so an alpha that stayed constant along the ramp would
    // leave just one.
    EXPECT_GT(alphas.size(), 1u);

    pBanded->c2.color.setColorMethod(OdCmEntityColor::kByBlock);
    ASSERT_TRUE(loadSource(*p, pBandedSource));
    // By-block is treated like by-layer. Row 7 shows the second colour, which was clear red before
    // and is now opaque white.
    EXPECT_EQ(EntryPixels(*p).at(0, 7), 0xFFFFFFFFu);
}

TEST_F(TextureEntry, GeneratedTexturesAreLinkedOnlyByDescription)
{
    OdGiMaterialTextureManagerPtr pManager = OdGiMaterialTextureManager::createObject();
    // Needed for any link to appear: in the file name mode isKeyed turns down descriptions that
    // are not file textures.
    pManager->setCachingMode(OdGiMaterialTextureManager::kAllTextures);
    OdSmartPtr<TestBandedTexture> pBanded;
    OdGiTextureSourcePtr pSource = makeTestTexture(&pBanded);
    OdGiMaterialTextureEntryPtr p = newEntry();
    p->setSize(4, 4);
    ASSERT_TRUE(loadSource(*p, pSource, pManager.get()));
    ASSERT_EQ(pManager->linkCount(), 1u);
    OdGiMaterialTextureEntryPtr pSecond = newEntry();
    // This entry is still set to 256 by 256 and yet receives the 4 by 4 data, because links are
    // matched by description and not by size.
    EXPECT_TRUE(loadSource(*pSecond, pSource, pManager.get()));
    EXPECT_EQ(pSecond->textureData().get(), p->textureData().get());

    // A kind with no generator: data that is not valid, nothing linked.
    EXPECT_FALSE(loadSource(*pSecond, makeTestTexture<TestOtherProcedural>(), pManager.get()));
    EXPECT_FALSE(pSecond->textureData().isNull());
    EXPECT_EQ(pManager->linkCount(), 1u);
}

// A data class that makes something else, and one that makes nothing.
OdRxObjectPtr makeAManager()
{
    // An object of an unrelated class: creation succeeds, and only the conversion to texture data
    // can fail. The returned pointer takes its reference before the temporary one lets go.
    return OdRxObjectPtr(OdGiMaterialTextureManager::createObject().get());
}
OdRxObjectPtr makeNothing()
{
    return OdRxObjectPtr();
}

TEST_F(TextureEntry, BadRequestsAreRefused)
{
    OdGiMaterialTextureEntryPtr p = newEntry();
    // Gives the entry good data first, so that the throwing loads can be checked to leave it
    // untouched.
    p->loadDitherPattern(OdGiTextureDeviceInfo(), defaultDataClass(), nullptr, 0.5);
    OdGiMaterialTextureDataPtr pBefore = p->textureData();
    OdSmartPtr<TestBandedTexture> pBanded;
    OdGiTextureSourcePtr pSource = makeTestTexture(&pBanded);

    // Sizes no pixel array can hold.
    p->setSize(70000, 70000);
    // 70000 * 70000 is 4,900,000,000, above the 32-bit limit of 4,294,967,295. Multiplied in 32
    // bits it would wrap to 605,032,704 and pass for a smaller image.
    EXPECT_EQ(odErrorCodeOf([&] { loadSource(*p, pSource); }), eOutOfMemory);
    EXPECT_EQ(p->textureData().get(), pBefore.get());
    OdGiImageBGRA32 huge;
    huge.width = 70000;
    huge.height = 70000;
    m_pServer->images[u"huge.png"] = OdGiRasterImageBGRA32::createObject(&huge, 2);
    EXPECT_EQ(odErrorCodeOf([&] { loadFile(*p, u"huge.png", nullptr); }), eOutOfMemory);
    EXPECT_EQ(p->textureData().get(), pBefore.get());
    // No pixels were given to this image either, so getting eOutOfMemory instead of eInvalidInput
    // shows that the size is checked first.
    EXPECT_EQ(odErrorCodeOf([&] { pBefore->setTextureData(OdGiTextureDeviceInfo(), huge); }), eOutOfMemory);
    // The throw came before anything was changed, so the earlier pattern is still valid.
    EXPECT_TRUE(pBefore->isValid());
    OdGiImageBGRA32 noPixels;
    noPixels.width = 2;
    noPixels.height = 2;
    EXPECT_EQ(odErrorCodeOf([&] { pBefore->setTextureData(OdGiTextureDeviceInfo(), noPixels); }), eInvalidInput);
    // Back to a size that can be generated; at 70000 the successful load near the end would throw
    // instead.
    p->setSize(4, 4);

    // Data classes that make another kind, or nothing.
    OdGiMaterialTextureData::desc()->setConstructor(&makeAManager);
    EXPECT_EQ(odErrorCodeOf([&] {
                  p->loadDitherPattern(OdGiTextureDeviceInfo(), OdGiMaterialTextureData::desc(), nullptr, 0.5);
              }),
              eNotThatKindOfClass);
    EXPECT_EQ(p->textureData().get(), pBefore.get());
    OdGiMaterialTextureData::desc()->setConstructor(&makeNothing);
    EXPECT_FALSE(p->loadDitherPattern(OdGiTextureDeviceInfo(), OdGiMaterialTextureData::desc(), nullptr, 0.5));
    // Unlike a throw, a class that makes nothing ends the load normally without data: the entry
    // drops what it held and answers false.
    EXPECT_TRUE(p->textureData().isNull());
    // Takes the stub off again, as the descriptor is shared with later tests.
    OdGiMaterialTextureData::desc()->setConstructor(nullptr);

    // Classes the loads need.
    TestTextureImage image(1, 1, {0xFF112233u});
    serveImage(u"a.png", image);
    OdGiRasterImageLoader::desc()->removeExtension(OdGiRasterImageLoaderPE::desc());
    OdGiRasterImageLoader::rxUninit();
    EXPECT_EQ(odErrorCodeOf([&] { loadFile(*p, u"a.png", nullptr); }), eNotInitializedYet);
    OdGiRasterImageLoader::rxInit();
    // The extension was removed before the class was unregistered, so it has to be added again or
    // file loads would no longer reach the fixture's server.
    OdGiRasterImageLoader::desc()->addExtension(OdGiRasterImageLoaderPE::desc(), m_pServer.get());
    OdGiProceduralGenerator::rxUninit();
    EXPECT_EQ(odErrorCodeOf([&] { loadSource(*p, pSource); }), eNotInitializedYet);
    OdGiProceduralGenerator::rxInit();
    // The procedural class is registered again by now, so the next error can only come from the
    // missing noise class.
    OdGiNoiseGenerator::rxUninit();
    EXPECT_EQ(odErrorCodeOf([&] { loadSource(*p, pSource); }), eNotInitializedYet);
    OdGiNoiseGenerator::rxInit();
    // The same request succeeds once both classes are back, so the failed attempts left nothing
    // behind that blocks a load.
    EXPECT_TRUE(loadSource(*p, pSource));

    // Registering a class twice is an error, not a silent repeat.
    EXPECT_EQ(odErrorCodeOf(&OdGiMaterialTextureEntry::rxInit), eExtendedError);
    EXPECT_EQ(odErrorCodeOf(&OdGiDefaultMaterialTextureDataImpl::rxInit), eExtendedError);
    OdGiMaterialTextureEntry::rxUninit();
    EXPECT_EQ(odErrorCodeOf(&OdGiMaterialTextureEntry::rxUninit), eNotInitializedYet);
    // Later createObject calls depend on the class being registered again.
    OdGiMaterialTextureEntry::rxInit();
}

}  // namespace
