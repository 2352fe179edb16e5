/*
 * Checks the material cache, its nodes and their stream form, from reading a material once to
 * loading damaged data. The first fixture supplies a model, a cache and a material under id 60;
 * most tests ask the cache for that id and then look at the current node. The stream tests save a
 * node to memory and load it into an empty one, comparing field by field. A second fixture feeds
 * hand-made bytes to the stream reader, to show how it treats unknown kinds, deep nesting and
 * impossible counts.
 */
#include "gs/cache/OdGsMaterialNode.h"

#include "gi/material/OdGiParametricTextureSource.h"
#include "gi/testing/TestTextureSources.h"
#include "gs/cache/OdGsCacheStream.h"
#include "gs/testing/GsCacheDrawables.h"
#include "gs/testing/GsVectorizerFixture.h"
#include "gs/testing/IdHandleFiler.h"
#include "gs/testing/MaterialStreamClasses.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

// Green and blue are the same in each record, so records differ by method, factor and red.
OdGiMaterialColorRecord colorRecord(OdInt32 method, double factor, OdUInt8 red)
{
    OdGiMaterialColorRecord record;
    record.method = method;
    record.factor = factor;
    record.color.setRGB(red, 2, 3);
    return record;
}

// Nearly every field follows from n, so a swapped field or channel shows up. For n = 2 the blend
// factor is 0.5, the projection 2, the tilings 3 and 4, and autoTransform 5.
OdGiMaterialMapRecord mapRecord(OdInt32 n, const OdGiTextureSourcePtr& pTexture)
{
    OdGiMaterialMapRecord map;
    map.source = 2;
    map.fileName = OdString(u"map") + OdString(std::to_string(n).c_str());
    map.blendFactor = 0.25 * n;
    map.mapper.projection = n;
    map.mapper.uTiling = n + 1;
    map.mapper.vTiling = n + 2;
    map.mapper.autoTransform = n + 3;
    map.mapper.transform[0][3] = n;
    map.texture = pTexture;
    return map;
}

// Factors are compared exactly, without a tolerance, so the stream has to return the very value it
// was given.
void expectSameColor(const OdGiMaterialColorRecord& a, const OdGiMaterialColorRecord& b)
{
    EXPECT_EQ(a.method, b.method);
    EXPECT_EQ(a.factor, b.factor);
    EXPECT_EQ(a.color.color(), b.color.color());
}

void expectSameMap(const OdGiMaterialMapRecord& a, const OdGiMaterialMapRecord& b)
{
    EXPECT_EQ(a.source, b.source);
    EXPECT_EQ(a.fileName, b.fileName);
    EXPECT_EQ(a.blendFactor, b.blendFactor);
    EXPECT_FALSE(a.mapper.isDifferent(b.mapper));
    // The assertion leaves this function when only one side has a texture, so the comparison below
    // never meets a null one.
    ASSERT_EQ(a.texture.isNull(), b.texture.isNull());
    if (!a.texture.isNull()) {
        EXPECT_TRUE(a.texture->sameTexture(b.texture.get()));
    }
}

// Compares colours, maps, reals and integers. channelFlags is not among them; the round-trip test
// checks it separately.
void expectSameTraits(const OdGiMaterialTraitsData& a, const OdGiMaterialTraitsData& b)
{
    expectSameColor(a.color1, b.color1);
    expectSameColor(a.color2, b.color2);
    expectSameColor(a.color3, b.color3);
    for (int channel = 0; channel < OdGiMaterialTraitsData::kChannelCount; ++channel)
        expectSameMap(a.channelMap(channel), b.channelMap(channel));
    // Both lists must keep the same order. A failure names the position, not the member: "real 3"
    // is real1, since the three values come first.
    const double aReals[] = {a.value3, a.value5, a.value7, a.real1, a.real2, a.real3, a.real4,
                             a.real5,  a.real6,  a.real7,  a.real8, a.real9};
    const double bReals[] = {b.value3, b.value5, b.value7, b.real1, b.real2, b.real3, b.real4,
                             b.real5,  b.real6,  b.real7,  b.real8, b.real9};
    for (std::size_t i = 0; i < std::size(aReals); ++i)
        EXPECT_EQ(aReals[i], bReals[i]) << "real " << i;
    const OdInt32 aInts[] = {a.integer1, a.integer2, a.integer3, a.integer4, a.integer5,
                             a.integer6, a.integer7, a.switchValue};
    const OdInt32 bInts[] = {b.integer1, b.integer2, b.integer3, b.integer4, b.integer5,
                             b.integer6, b.integer7, b.switchValue};
    for (std::size_t i = 0; i < std::size(aInts); ++i)
        EXPECT_EQ(aInts[i], bInts[i]) << "integer " << i;
}

// The material is opened through the model by id, so tests control what a node can find by listing
// a material or erasing it from the drawable table.
class MaterialNodeTest : public GsVectorizerTest {
protected:
    MaterialNodeTest()
    {
        model = OdRxObjectImpl<RecordingModel>::createObject();
        model->setOpenDrawableFn(&openTestDrawable);
        cache = OdGsMaterialCache::createObject(model.get());
        material = OdRxObjectImpl<TestMaterial>::createObject();
        // Listed under the id that most tests pass to setMaterial.
        material->list(testId(60));
        material->properties.real1 = 7.5;
    }
    ~MaterialNodeTest() override
    {
        // The order matters: the cache points at nodes the model owns, and those nodes refer to
        // the material. Left to themselves, the members would go in reverse order of declaration,
        // with the material first.
        cache.release();
        model.release();
        material.release();
    }
    // Every member off its default, with a named texture, the three parametric
    // kinds and a variant table holding a table.
    void setEveryProperty()
    {
        OdGiMaterialTraitsData& p = material->properties;
        p.color1 = colorRecord(1, 0.5, 10);
        p.color2 = colorRecord(2, 0.6, 20);
        p.color3 = colorRecord(3, 0.7, 30);
        // Kind 0 is given two colours, kind 1 below only a first one, and kind 2 a table of
        // parameters.
        OdGiParametricTextureSourcePtr two = OdGiParametricTextureSource::createOfKind(0);
        two->setFirstColor(colorRecord(4, 0.1, 40), 1.5);
        two->setSecondColor(colorRecord(5, 0.2, 50), 2.5);
        OdGiParametricTextureSourcePtr one = OdGiParametricTextureSource::createOfKind(1);
        one->setFirstColor(colorRecord(6, 0.3, 60), 3.5);
        // A table inside the table, so that saving and loading have to recurse.
        OdStaticRxObject<OdGiVariant> inner;
        inner.setElem(u"depth", *OdGiVariant::createObject(OdInt32(-4)));
        OdStaticRxObject<OdGiVariant> table;
        table.setElem(u"inner", inner);
        table.setElem(u"on", *OdGiVariant::createObject(true));
        table.setElem(u"scale", *OdGiVariant::createObject(0.125));
        table.setElem(u"name", *OdGiVariant::createObject(OdString(u"granite")));
        OdCmEntityColor tint;
        tint.setRGB(9, 8, 7);
        table.setElem(u"tint", *OdGiVariant::createObject(tint));
        OdGiParametricTextureSourcePtr variant = OdGiParametricTextureSource::createOfKind(2);
        variant->setParameters(&table);
        p.map2 = mapRecord(2, TestFileTexture::named(u"stone.png"));
        p.map3 = mapRecord(3, OdGiTextureSourcePtr(two.get()));
        p.map4 = mapRecord(4, OdGiTextureSourcePtr(one.get()));
        p.map5 = mapRecord(5, OdGiTextureSourcePtr(variant.get()));
        // The last three maps carry no texture, which covers the null case in the same stream.
        p.map6 = mapRecord(6, OdGiTextureSourcePtr());
        p.map7 = mapRecord(7, OdGiTextureSourcePtr());
        p.map8 = mapRecord(8, OdGiTextureSourcePtr());
        p.value3 = 3.25, p.value5 = 5.25, p.value7 = 7.25;
        p.real1 = 1.5, p.real2 = 2.5, p.real3 = 3.5, p.real4 = 4.5, p.real5 = 5.5, p.real6 = 6.5;
        p.real7 = 7.5, p.real8 = 8.5, p.real9 = 9.5;
        p.integer1 = 11, p.integer2 = 12, p.integer3 = 13, p.integer4 = 14, p.integer5 = 15;
        p.integer6 = 16, p.integer7 = 17, p.switchValue = 0;
    }
    OdStreamBufPtr saved(const OdGsMaterialNode& node)
    {
        OdStreamBufPtr pStream = OdMemoryStreamImpl<OdStreamBuf>::createObject();
        // The linker may be null here, since neither saving nor loading a material node uses it.
        OdGsFilerPtr pFiler = IdHandleFiler::on(pStream.get(), true);
        EXPECT_TRUE(node.saveNodeState(*pFiler, nullptr));
        return pStream;
    }
    OdGsMaterialNode* loadedNode()
    {
        // Made with no drawable and not attached, so its id, flags and traits have to come from
        // the stream. Adding it to the model gives it an owner even when the load fails.
        auto* pNode = new OdGsNodeImpl<OdGsMaterialNode>(model.get(), nullptr, false);
        model->addNode(pNode);
        return pNode;
    }

    // Declared first, so it is set up before the members below and goes after them.
    MaterialStreamClasses streamClasses{&TestFileTexture::pseudoConstructor};
    RecordingModelPtr model;
    OdGsMaterialCachePtr cache;
    TestMaterialPtr material;
};

TEST_F(MaterialNodeTest, SameMaterialTwiceReusesTheCurrentNodeAndReadsItOnce)
{
    cache->setMaterial(vectorizer(), testId(60), false);
    OdGsMaterialNode* pNode = cache->currentNode();
    ASSERT_NE(pNode, nullptr);
    // The id matches the current node, whose copy is still cached, so the update returns before
    // touching the material.
    cache->setMaterial(vectorizer(), testId(60), false);
    EXPECT_EQ(cache->currentNode(), pNode);
    EXPECT_EQ(cache->numNodes(), 1);
    EXPECT_EQ(material->reads, 1);
    EXPECT_EQ(pNode->materialTraits().real1, 7.5);
    EXPECT_EQ(model->firstNode(OdGsNode::kMaterialList), pNode);

    pNode->display(vectorizer());
    EXPECT_EQ(vectorizer().currentMaterialTraits().real1, 7.5);
}

TEST_F(MaterialNodeTest, NewNodeIsReadEvenWhenExistingOnesAreKept)
{
    // keepExisting skips the update only for a node that was found; one just made is read
    // regardless.
    cache->setMaterial(vectorizer(), testId(60), true);
    ASSERT_NE(cache->currentNode(), nullptr);
    EXPECT_TRUE(cache->currentNode()->isCached());
    EXPECT_TRUE(cache->currentNode()->isTouched());
    EXPECT_EQ(material->reads, 1);
}

TEST_F(MaterialNodeTest, InvalidatingWithoutAViewReadsTheMaterialAgain)
{
    cache->setMaterial(vectorizer(), testId(60), false);
    OdGsMaterialNode* pNode = cache->currentNode();
    // The entry was made by the touch at the end of the first read.
    ASSERT_EQ(pNode->numOwnerEntries(), 1u);
    // An invalidate that names a view leaves both the cached copy and the owner entry alone.
    pNode->invalidate(nullptr, view.get(), 0);
    EXPECT_TRUE(pNode->isCached());
    EXPECT_EQ(pNode->numOwnerEntries(), 1u);

    pNode->invalidate(nullptr, nullptr, 0);
    EXPECT_FALSE(pNode->isCached());
    EXPECT_EQ(pNode->numOwnerEntries(), 0u);
    material->properties.real1 = 8.5;
    // The node is still the current one, so it is reused; losing its cached mark is what causes
    // the second read, which also makes the owner entry anew.
    cache->setMaterial(vectorizer(), testId(60), false);
    EXPECT_EQ(material->reads, 2);
    EXPECT_EQ(pNode->materialTraits().real1, 8.5);
    EXPECT_EQ(pNode->numOwnerEntries(), 1u);
}

TEST_F(MaterialNodeTest, NodesChainNewestFirstAndUnopenedMaterialsMakeNone)
{
    TestMaterialPtr other = OdRxObjectImpl<TestMaterial>::createObject();
    other->list(testId(61));
    cache->setMaterial(vectorizer(), testId(60), false);
    OdGsMaterialNode* pFirst = cache->currentNode();
    cache->setMaterial(vectorizer(), testId(61), false);
    OdGsMaterialNode* pSecond = cache->currentNode();
    EXPECT_EQ(cache->head(), pSecond);
    EXPECT_EQ(pSecond->nextInCache(), pFirst);
    EXPECT_EQ(pFirst->previousInCache(), pSecond);
    EXPECT_EQ(cache->findNode(testId(60)), pFirst);

    // Nothing is listed under id 99, so no node is made and setMaterial returns before it changes
    // the chain or the current node.
    cache->setMaterial(vectorizer(), testId(99), false);
    EXPECT_EQ(cache->currentNode(), pSecond);
    EXPECT_EQ(cache->numNodes(), 2);
}

TEST_F(MaterialNodeTest, SetFlagsKeepsTheSecondOnlyWithTheFirst)
{
    cache->setMaterial(vectorizer(), testId(60), false);
    OdGsMaterialNode* pNode = cache->currentNode();
    // The answer is the second argument even though neither flag gets set.
    EXPECT_EQ(pNode->setFlags(0, 1), 1);
    EXPECT_FALSE(pNode->hasFlag(OdGsMaterialNode::kFlagA) || pNode->hasFlag(OdGsMaterialNode::kFlagAB));
    pNode->setFlags(1, 1);
    EXPECT_TRUE(pNode->hasFlag(OdGsMaterialNode::kFlagA) && pNode->hasFlag(OdGsMaterialNode::kFlagAB));
}

TEST_F(MaterialNodeTest, EveryPropertyRoundTripsThroughTheStream)
{
    // Must come before setMaterial, which copies the properties into the node.
    setEveryProperty();
    cache->setMaterial(vectorizer(), testId(60), false);
    OdGsMaterialNode* pNode = cache->currentNode();
    expectSameTraits(pNode->materialTraits(), material->properties);
    OdStreamBufPtr pStream = saved(*pNode);

    OdGsMaterialNode* pLoaded = loadedNode();
    OdGsFilerPtr pReader = IdHandleFiler::on(pStream.get(), false);
    ASSERT_TRUE(pLoaded->loadNodeState(*pReader, nullptr));
    expectSameTraits(pLoaded->materialTraits(), material->properties);
    EXPECT_EQ(pLoaded->underlyingDrawableId(), testId(60));
    EXPECT_TRUE(pLoaded->isCached());
    // Seven bits are set, as many as the maps filled in, map2 to map8.
    EXPECT_EQ(pLoaded->materialTraits().channelFlags, 0x7Fu);
    const OdGiVariant* pTable =
        OdGiParametricTextureSource::cast(pLoaded->materialTraits().map5.texture.get())->parameters();
    ASSERT_NE(pTable, nullptr);
    ASSERT_NE(pTable->getElem(OdString(u"inner")), nullptr);
    EXPECT_EQ(pTable->getElem(OdString(u"inner"))->getElem(OdString(u"depth"))->asInt(), -4);
    // The load used up the whole stream, so it reads exactly as much as the save wrote.
    EXPECT_TRUE(pStream->isEof());
}

TEST_F(MaterialNodeTest, NodeHoldingItsMaterialByPointerSavesANullHandle)
{
    // A local that is never listed under an id. It goes at the end of the test body, before the
    // fixture's destructor runs, which is why the cache and the model are released here.
    TestMaterialPtr loose = OdRxObjectImpl<TestMaterial>::createObject();
    auto* pNode = new OdGsNodeImpl<OdGsMaterialNode>(model.get(), loose.get(), true);
    model->addNode(pNode);
    OdStreamBufPtr pStream = saved(*pNode);
    OdGsFilerPtr pReader = IdHandleFiler::on(pStream.get(), false);
    // Steps over the flags word, which is saved ahead of the handle.
    pReader->readInt32D();
    EXPECT_EQ(pReader->readInt64B(), 0u);
    // The node goes with its model, before the drawable it points at.
    cache.release();
    model.release();
}

TEST_F(MaterialNodeTest, DamagedOrUnopenableNodesFailTheLoad)
{
    cache->setMaterial(vectorizer(), testId(60), false);
    OdStreamBufPtr pStream = saved(*cache->currentNode());

    // The material went away since the save.
    material->list(testId(62));
    // The stream still names id 60, which now opens nothing, so loading the base state answers
    // false instead of throwing.
    testDrawableTable().erase(testId(60));
    OdGsFilerPtr pReader = IdHandleFiler::on(pStream.get(), false);
    EXPECT_FALSE(loadedNode()->loadNodeState(*pReader, nullptr));

    // Cut anywhere inside, the load stops with 46.
    const std::vector<OdUInt8> bytes = [&] {
        std::vector<OdUInt8> all(std::size_t(pStream->length()));
        pStream->rewind();
        pStream->getBytes(all.data(), OdUInt32(all.size()));
        return all;
    }();
    // Puts the material back under its id, so that the failures below come from the cut and not
    // from a drawable that does not open.
    testDrawableTable()[testId(60)] = material.get();
    // Tries the lengths 24, 61, 98 and so on, stopping short of the last four bytes.
    for (std::size_t cut = 24; cut < bytes.size() - 4; cut += 37) {
        OdStreamBufPtr pCut = OdMemoryStreamImpl<OdStreamBuf>::createObject();
        pCut->putBytes(bytes.data(), OdUInt32(cut));
        OdGsFilerPtr pCutReader = IdHandleFiler::on(pCut.get(), false);
        EXPECT_EQ(odErrorCodeOf([&] { loadedNode()->loadNodeState(*pCutReader, nullptr); }), eEndOfFile)
            << "cut at " << cut;
    }
    // Takes out the entry put back for the loop.
    testDrawableTable().erase(testId(60));
}

TEST_F(MaterialNodeTest, NamedTextureWithoutItsClassRaises255)
{
    material->properties.map2 = mapRecord(2, TestFileTexture::named(u"stone.png"));
    cache->setMaterial(vectorizer(), testId(60), false);
    OdStreamBufPtr pStream = saved(*cache->currentNode());
    cache->currentNode()->invalidate(nullptr, nullptr, 0);
    // The texture was saved while its class was registered. Removing the class before the load
    // leaves a name in the stream that can no longer be turned into an object.
    OdGiFileTextureSource::rxUninit();
    OdGsFilerPtr pReader = IdHandleFiler::on(pStream.get(), false);
    EXPECT_EQ(odErrorCodeOf([&] { loadedNode()->loadNodeState(*pReader, nullptr); }), eNotInitializedYet);
}

// Builds streams byte by byte, for contents that saving a node would not produce.
class CacheStreamTest : public MaterialNodeTest {
protected:
    // A reader over the words and bytes, after a header.
    OdGsFilerPtr readerOf(const std::vector<OdUInt8>& body)
    {
        pStream = OdMemoryStreamImpl<OdStreamBuf>::createObject();
        OdGsFilerPtr pWriter = IdHandleFiler::on(pStream.get(), true);
        pWriter->writeRawData(body.data(), OdUInt32(body.size()));
        return IdHandleFiler::on(pStream.get(), false);
    }
    static void putWord(std::vector<OdUInt8>& bytes, OdUInt32 word)
    {
        // Lowest byte first: 0xABCD becomes CD AB 00 00.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(OdUInt8(word >> (8 * i)));
    }
    OdStreamBufPtr pStream;
};

TEST_F(CacheStreamTest, UnknownTextureKindsGiveNoTextureAndTheReadGoesOn)
{
    std::vector<OdUInt8> bytes;
    putWord(bytes, 7);
    putWord(bytes, 2);
    putWord(bytes, 3);
    // A marker after the data. The two reads together must consume exactly the words 7, 2 and 3
    // for it to come out next.
    putWord(bytes, 0xABCD);
    OdGsFilerPtr pReader = readerOf(bytes);
    EXPECT_TRUE(OdGsCacheStream::readTexture(*pReader).isNull());
    EXPECT_TRUE(OdGsCacheStream::readTexture(*pReader).isNull());
    EXPECT_EQ(pReader->readInt32D(), 0xABCDu);
}

TEST_F(CacheStreamTest, DeeplyNestedVariantTablesRaise5WithoutExhaustingTheStack)
{
    std::vector<OdUInt8> bytes;
    // Each round adds 15 bytes that open a table inside the one before, so a small stream
    // describes a thousand levels.
    for (int i = 0; i < 1000; ++i) {
        bytes.push_back(1);
        putWord(bytes, 6);   // a table
        putWord(bytes, 1);   // of one element
        putWord(bytes, 1);   // named "a"
        bytes.push_back('a');
        bytes.push_back(0);
    }
    // Stands where the innermost element would begin. The reader is expected to give up on the
    // depth long before it gets here.
    bytes.push_back(0);
    OdGsFilerPtr pReader = readerOf(bytes);
    EXPECT_EQ(odErrorCodeOf([&] { OdGsCacheStream::readVariant(*pReader); }), eInvalidInput);
}

TEST_F(CacheStreamTest, HugeTableCountRaises46BeforeAllocating)
{
    std::vector<OdUInt8> bytes{1};
    putWord(bytes, 6);
    // Claims 2147483647 elements, while only the 40 zero bytes added below follow.
    putWord(bytes, 0x7FFFFFFF);
    bytes.resize(bytes.size() + 40);
    OdGsFilerPtr pReader = readerOf(bytes);
    // The error is that of a stream ending early, as the bytes left cannot hold the claimed count.
    EXPECT_EQ(odErrorCodeOf([&] { OdGsCacheStream::readVariant(*pReader); }), eEndOfFile);
}

}  // namespace
