/*
 * Runs affectTraits on hand-built traits and checks what they resolve to. Layers and materials are
 * records in a test context that counts how often an id is opened, so the caching can be checked
 * as well as the values. affectTraits changes its argument in place, so a test that resolves the
 * same traits twice must set the by-block or by-layer values again in between. The vectorizer
 * remembers the last layer and the special materials across the calls of one test, and each test
 * starts with a fresh one.
 */
#include "gi/testing/VectorizerClasses.h"
#include "gi/testing/VectorizerRecords.h"
#include "gi/vectorizer/OdGiBaseVectorizer.h"
#include "runtime/OdGiDrawable.h"
#include "runtime/OdRxObjectImpl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

namespace {

// The vectorizer is declared after the context and so is destroyed before it.
class TraitsResolution : public VectorizerClassesFixture {
protected:
    TraitsResolution() { vectorizer.setContext(&giContext); }
    // The context holds the record's address, which stays valid as more records are added because
    // std::map does not move its nodes. Calling again with the same n returns the same record.
    TraitsRecordDrawable& addRecord(std::uintptr_t n)
    {
        auto& record = records[n];
        record.recordId = vectorizerTestId(n);
        giContext.records[record.recordId] = &record;
        return record;
    }
    OdGiSubEntityTraitsData onLayer(std::uintptr_t n) const
    {
        OdGiSubEntityTraitsData traits;
        traits.layer = vectorizerTestId(n);
        return traits;
    }

    OdStaticRxObject<RecordsGiContext> giContext;
    OdStaticRxObject<OdGiBaseVectorizer> vectorizer;
    std::map<std::uintptr_t, StaticRecord> records;
};

TEST_F(TraitsResolution, ColourIndexZeroIsByBlockAnd256ByLayer)
{
    TraitsRecordDrawable& layer = addRecord(1);
    layer.colorIndex = 3;
    OdGiSubEntityTraitsData block;
    block.color.setColorIndex(5);

    OdGiSubEntityTraitsData traits = onLayer(1);
    traits.color.setColorIndex(0);
    vectorizer.affectTraits(&block, traits);
    EXPECT_EQ(traits.color.colorIndex(), 5);

    traits = onLayer(1);
    traits.color.setColorIndex(256);
    vectorizer.affectTraits(&block, traits);
    EXPECT_EQ(traits.color.colorIndex(), 3);

    traits = onLayer(1);
    traits.color.setColorIndex(0);
    // With no block, by block falls back to index 7 under the by-index method.
    vectorizer.affectTraits(nullptr, traits);
    EXPECT_EQ(traits.color.color(), 0xC3000007u);
}

TEST_F(TraitsResolution, ByBlockValuesWithoutABlockFallBack)
{
    giContext.lineWeightDefault = 25;
    OdGiSubEntityTraitsData traits;
    // The values below are marked by block: -2, type 1 and method byte 1. The lineweight takes two
    // steps, from -2 to -3 and then to the context's 25.
    traits.lineWeight = -2;
    traits.plotStyleNameType = 1;
    traits.plotStyleNameId = vectorizerTestId(9);
    traits.transparency = 0x01000080;
    vectorizer.affectTraits(nullptr, traits);
    EXPECT_EQ(traits.lineWeight, 25);
    EXPECT_EQ(traits.plotStyleNameType, 2);
    EXPECT_EQ(traits.plotStyleNameId, nullptr);
    EXPECT_EQ(traits.transparency, 0x020000FFu);

    OdGiSubEntityTraitsData block;
    block.lineWeight = 50;
    block.plotStyleNameType = 2;
    block.plotStyleNameId = vectorizerTestId(8);
    block.transparency = 0x02000040;
    // The first call replaced these with resolved values, so they are made by block again.
    traits.lineWeight = -2;
    traits.plotStyleNameType = 1;
    traits.transparency = 0x01000080;
    vectorizer.affectTraits(&block, traits);
    EXPECT_EQ(traits.lineWeight, 50);
    EXPECT_EQ(traits.plotStyleNameId, vectorizerTestId(8));
    EXPECT_EQ(traits.transparency, 0x02000040u);
}

TEST_F(TraitsResolution, ALayerThatCannotBeOpenedGivesTheFallbackValues)
{
    // No record has the number 42, so the open fails and the layer's reset values are used.
    OdGiSubEntityTraitsData traits = onLayer(42);
    traits.lineWeight = -1;
    traits.plotStyleNameType = 0;
    vectorizer.affectTraits(nullptr, traits);
    EXPECT_EQ(giContext.openings[vectorizerTestId(42)], 1);
    EXPECT_EQ(vectorizer.layerTraitsData().flags, 0x40000u);
    EXPECT_EQ(vectorizer.layerTraitsData().lineWeight, -3);
    // -3, then the context's default lineweight.
    EXPECT_EQ(traits.lineWeight, 0);
    // The type 3 comes from the reset layer record.
    EXPECT_EQ(traits.plotStyleNameType, 3);
    EXPECT_EQ(traits.flags, 0);
    EXPECT_EQ(vectorizer.layerKey(), nullptr);
}

TEST_F(TraitsResolution, LayerFlagsHide)
{
    struct HideCase {
        const char* name;
        OdUInt32 layerFlags;
        bool plotting;
        OdUInt16 want;
    };
    // Bit 0x40000 marks a plottable layer, 0x10000 a hidden one and 0x20000 one that is always
    // hidden. The last gives 0x1 in the traits, the other kind of hiding 0x2, and a missing
    // plottable bit counts only while plotting.
    const HideCase cases[] = {
        {"plottable layer", 0x40000, false, 0},
        {"hidden layer", 0x50000, false, 0x2},
        {"not plottable, plotting", 0, true, 0x2},
        {"not plottable, not plotting", 0, false, 0},
        {"plottable, plotting", 0x40000, true, 0},
        {"always hidden", 0x60000, false, 0x1},
    };
    std::uintptr_t n = 100;
    for (const HideCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new layer for each case, because the flags of the layer loaded last would not be read
        // again.
        addRecord(++n).attributeFlags = c.layerFlags;
        giContext.bPlotGeneration = c.plotting;
        OdGiSubEntityTraitsData traits = onLayer(n);
        vectorizer.affectTraits(nullptr, traits);
        EXPECT_EQ(traits.flags, c.want);
    }
}

TEST_F(TraitsResolution, ForcedByLayerTakesTheLayersValues)
{
    TraitsRecordDrawable& layer = addRecord(1);
    layer.attributeFlags = 0x40000;
    layer.colorIndex = 4;
    layer.lineWeight = -1;
    layer.plotStyleKind = 2;
    layer.plotStyleId = vectorizerTestId(7);
    layer.transparency = 0x02000010;
    giContext.lineWeightDefault = 13;
    // Added to the flags already set, so that only the forcing changes.
    vectorizer.setVectorizeFlags(vectorizer.vectorizeFlags() | OdGiBaseVectorizer::kForceByLayer);
    OdGiSubEntityTraitsData traits = onLayer(1);
    traits.color.setColorIndex(1);
    traits.lineWeight = 30;
    traits.plotStyleNameType = 2;
    traits.transparency = 0x02000099;
    vectorizer.affectTraits(nullptr, traits);
    EXPECT_EQ(traits.color.colorIndex(), 4);
    // The layer's by-layer lineweight is the default one.
    EXPECT_EQ(traits.lineWeight, 13);
    EXPECT_EQ(traits.plotStyleNameId, vectorizerTestId(7));
    EXPECT_EQ(traits.transparency, 0x02000010u);

    // Without the flag the drawable's own values stand.
    vectorizer.setVectorizeFlags(OdGiBaseVectorizer::kSkipViewportPass);
    traits = onLayer(1);
    traits.color.setColorIndex(1);
    traits.lineWeight = 30;
    traits.transparency = 0x02000099;
    vectorizer.affectTraits(nullptr, traits);
    EXPECT_EQ(traits.color.colorIndex(), 1);
    EXPECT_EQ(traits.lineWeight, 30);
    EXPECT_EQ(traits.transparency, 0x02000099u);
}

TEST_F(TraitsResolution, EachLayerIsLoadedOncePerChange)
{
    addRecord(1);
    addRecord(2);
    // Loads happen on the first, third and fifth rounds, where the layer differs from the one
    // before; returning to layer 1 loads it again.
    for (std::uintptr_t layer : {1u, 1u, 2u, 2u, 1u}) {
        OdGiSubEntityTraitsData traits = onLayer(layer);
        vectorizer.affectTraits(nullptr, traits);
    }
    EXPECT_EQ(giContext.openings[vectorizerTestId(1)], 2);
    EXPECT_EQ(giContext.openings[vectorizerTestId(2)], 1);
    EXPECT_EQ(vectorizer.layerKey(), vectorizerTestId(1));
}

TEST_F(TraitsResolution, ByBlockLayerTakesTheBlocksLayer)
{
    // 0x48000 is the plottable bit plus 0x8000, which sends the drawable to the layer of its
    // block.
    addRecord(1).attributeFlags = 0x48000;
    TraitsRecordDrawable& blockLayer = addRecord(2);
    blockLayer.attributeFlags = 0x40000;
    blockLayer.colorIndex = 6;
    OdGiSubEntityTraitsData block = onLayer(2);
    OdGiSubEntityTraitsData traits = onLayer(1);
    // By layer, and so read from layer 2 once the layers are swapped.
    traits.color.setColorIndex(256);
    vectorizer.affectTraits(&block, traits);
    EXPECT_EQ(traits.layer, vectorizerTestId(2));
    EXPECT_EQ(traits.color.colorIndex(), 6);
}

TEST_F(TraitsResolution, MaterialsAreClassifiedOnce)
{
    TraitsRecordDrawable& byLayer = addRecord(30);
    byLayer.attributeFlags = OdGiBaseVectorizer::kByLayerMaterial;
    TraitsRecordDrawable& byBlock = addRecord(31);
    byBlock.attributeFlags = OdGiBaseVectorizer::kByBlockMaterial;
    addRecord(32);
    TraitsRecordDrawable& layer = addRecord(1);
    layer.material = vectorizerTestId(77);

    OdGiSubEntityTraitsData block;
    block.material = vectorizerTestId(88);
    // The first two rounds open 30 and 31 and learn which is by layer and which by block. From
    // then on ids are compared, so 32 is classed as ordinary without being opened.
    const std::uintptr_t order[] = {30, 31, 32, 30, 31, 32, 30};
    for (std::uintptr_t m : order) {
        OdGiSubEntityTraitsData traits = onLayer(1);
        traits.material = vectorizerTestId(m);
        vectorizer.affectTraits(&block, traits);
        if (m == 30) {
            EXPECT_EQ(vectorizer.materialFlags(), OdUInt32(OdGiBaseVectorizer::kByLayerMaterial));
            EXPECT_EQ(traits.material, vectorizerTestId(77));
        }
        else if (m == 31) {
            // The flags are not checked here: after the swap they describe material 88, not 31.
            EXPECT_EQ(traits.material, vectorizerTestId(88));
        }
        else {
            EXPECT_EQ(vectorizer.materialFlags(), 0u);
            EXPECT_EQ(traits.material, vectorizerTestId(32));
        }
    }
    // Once both are known (and in one database), no material is opened any more.
    EXPECT_EQ(giContext.openings[vectorizerTestId(30)], 1);
    EXPECT_EQ(giContext.openings[vectorizerTestId(31)], 1);
    EXPECT_EQ(giContext.openings[vectorizerTestId(32)], 0);
}

} // namespace
