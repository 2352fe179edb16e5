/*
 * Draws scripted drawables through a vectorizer and checks what a nested drawable sees of its
 * container and what is left once it returns. A script runs inside vectorizer.draw, and a
 * container's world script draws another drawable through draw.geometry(), so the state is sampled
 * at the depth of interest by the script itself. The scripts write to locals captured by
 * reference, which the test compares after the outermost draw has returned.
 */
#include "gi/testing/TestVectorizer.h"
#include "runtime/OdError.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using NestedDrawables = VectorizerTest;

// Each run of inner records two values and outer adds one after it, so seen splits into 2, 2 then
// 2 for the first nesting and 3, 3 then 3 for the second. The number moves on when a nested
// drawable starts and stays in force after its return; at the top it is back at 1.
TEST_F(NestedDrawables, AutomaticMarkersNumberTheNestedDrawables)
{
    std::vector<OdInt32> seen;
    TraitsRecordDrawable& inner = addDrawable();
    inner.worldScript = [&](OdGiWorldDraw& draw) {
        seen.push_back(vectorizer.selectionMarker());
        // Ignored while the markers are automatic.
        draw.subEntityTraits().setSelectionMarker(100);
        seen.push_back(vectorizer.selectionMarker());
    };
    TraitsRecordDrawable& outer = addDrawable();
    outer.worldScript = [&](OdGiWorldDraw& draw) {
        draw.geometry().draw(&inner);
        seen.push_back(vectorizer.selectionMarker());
        draw.geometry().draw(&inner);
        seen.push_back(vectorizer.selectionMarker());
    };
    vectorizer.startAutoSelectionMarkers();
    vectorizer.draw(&outer);
    EXPECT_EQ(seen, (std::vector<OdInt32>{2, 2, 2, 3, 3, 3}));
    EXPECT_EQ(vectorizer.selectionMarker(), 1);
    EXPECT_TRUE(vectorizer.vectorizeFlags() & OdGiBaseVectorizer::kAutoSelectionMarkers);
}

// The same drawable is drawn twice, so the second call also shows that the aborted one left
// nothing behind to block it.
TEST_F(NestedDrawables, NothingIsDrawnWhileDrawingIsAborted)
{
    TraitsRecordDrawable& drawable = addDrawable();
    giContext.bAbort = true;
    vectorizer.draw(&drawable);
    EXPECT_EQ(drawable.worldPasses, 0);
    giContext.bAbort = false;
    vectorizer.draw(&drawable);
    EXPECT_EQ(drawable.worldPasses, 1);
    EXPECT_EQ(vectorizer.currentDrawableDesc(), nullptr);
}

TEST_F(NestedDrawables, BlockContentsTakeTheBlocksTraits)
{
    OdUInt32 flagsInside = 0;
    OdUInt16 colourInside = 0;
    TraitsRecordDrawable& inner = addDrawable();
    // Index 0 means by block, so the 3 expected below has to come from the container.
    inner.traitsScript = [](OdGiSubEntityTraits& traits) { traits.setColor(0); };
    inner.worldScript = [&](OdGiWorldDraw&) {
        flagsInside = vectorizer.vectorizeFlags();
        colourInside = vectorizer.effectiveTraits().color.colorIndex();
    };
    TraitsRecordDrawable& block = addDrawable();
    block.attributeFlags = 0x85;
    block.traitsScript = [](OdGiSubEntityTraits& traits) { traits.setColor(3); };
    block.worldScript = [&](OdGiWorldDraw& draw) { draw.geometry().draw(&inner); };

    vectorizer.draw(&block);
    EXPECT_TRUE(flagsInside & OdGiBaseVectorizer::kDrawingBlockContents);
    EXPECT_EQ(colourInside, 3);
    EXPECT_FALSE(vectorizer.vectorizeFlags() & OdGiBaseVectorizer::kDrawingBlockContents);
    // The block's own traits are back, and the next drawable starts from the defaults.
    EXPECT_EQ(vectorizer.color(), 3);

    // Without the bits 0x81 the container no longer counts as a block, yet its traits still serve
    // as by-block values. The cleared flag in flagsInside also proves that inner ran again,
    // because the first drawing had left it set.
    block.attributeFlags = 0x4;
    vectorizer.draw(&block);
    EXPECT_FALSE(flagsInside & OdGiBaseVectorizer::kDrawingBlockContents);
    EXPECT_EQ(colourInside, 3);
}

TEST_F(NestedDrawables, SomeKindsAreDrawnEvenWhenHidden)
{
    // Bit 0x20000 of the layer's flags hides it always; each drawable below is put on this layer.
    addRecord(1).attributeFlags = 0x60000;
    struct KindCase {
        OdUInt32 kind;
        bool drawn;
    };
    const KindCase cases[] = {{1, true}, {2, true}, {3, true}, {10, true}, {4, false}, {35, false}};
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        TraitsRecordDrawable& drawable = addDrawable();
        drawable.kind = c.kind;
        drawable.traitsScript = [](OdGiSubEntityTraits& traits) { traits.setLayer(vectorizerTestId(1)); };
        vectorizer.draw(&drawable);
        EXPECT_EQ(drawable.worldPasses, c.drawn ? 1 : 0);
    }
}

TEST_F(NestedDrawables, TheUpFlagReachesTheContainer)
{
    OdUInt32 containerFlags = 0;
    TraitsRecordDrawable& inner = addDrawable();
    inner.attributeFlags = 0x100;
    TraitsRecordDrawable& outer = addDrawable();
    outer.worldScript = [&](OdGiWorldDraw& draw) {
        draw.geometry().draw(&inner);
        // Read inside outer's script, after inner has returned, because outer's entry leaves the
        // chain when its drawing ends.
        containerFlags = vectorizer.currentDrawableDesc()->drawableFlags;
    };
    vectorizer.draw(&outer);
    EXPECT_TRUE(containerFlags & 0x100);
}

TEST_F(NestedDrawables, TheWorldPassDecidesOnTheViewportPass)
{
    TraitsRecordDrawable& drawable = addDrawable();
    // A false result from the world pass asks for a viewport pass; under the starting flags that
    // request is not honoured, and with all flags cleared it is.
    drawable.worldResult = false;
    vectorizer.draw(&drawable);
    EXPECT_EQ(drawable.viewportPasses, 0);
    vectorizer.setVectorizeFlags(0);
    vectorizer.draw(&drawable);
    EXPECT_EQ(drawable.viewportPasses, 1);
}

TEST_F(NestedDrawables, AThrowingDrawableInsideABlockLeavesEverythingAsItWas)
{
    TraitsRecordDrawable& thrower = addDrawable();
    // The changes are spread over both passes ahead of the throw: marker, colour and mapper in the
    // attribute pass, lineweight and a flag in the world pass.
    thrower.traitsScript = [](OdGiSubEntityTraits& traits) {
        traits.setSelectionMarker(9);
        traits.setColor(1);
        OdGiMapper mapper;
        traits.setMapper(&mapper);
    };
    thrower.worldScript = [&](OdGiWorldDraw& draw) {
        draw.subEntityTraits().setLineWeight(70);
        vectorizer.setVectorizeFlags(vectorizer.vectorizeFlags() | OdGiBaseVectorizer::kForceByLayer);
        throw OdError(eInvalidInput);
    };
    bool checked = false;
    TraitsRecordDrawable& block = addDrawable();
    block.attributeFlags = 0x85;
    block.traitsScript = [](OdGiSubEntityTraits& traits) { traits.setColor(5); };
    block.worldScript = [&](OdGiWorldDraw& draw) {
        const OdGiLocalDrawableDesc* pChain = vectorizer.currentDrawableDesc();
        const OdInt32 marker = vectorizer.selectionMarker();
        const OdUInt32 flags = vectorizer.vectorizeFlags();
        // Held by value, so the thrower's changes to the live traits cannot reach the figures
        // compared below.
        const OdGiSubEntityTraitsData traits = vectorizer.traitsData();
        const OdGiMapper* pMapper = vectorizer.mapper();
        OdGiConveyorGeometry* const pLinked = &vectorizer.modelEntry().destGeometry();
        // Caught inside the block's script, so the block is still being drawn while its state is
        // compared.
        EXPECT_EQ(odErrorCodeOf([&] { draw.geometry().draw(&thrower); }), eInvalidInput);
        EXPECT_EQ(vectorizer.currentDrawableDesc(), pChain);
        EXPECT_EQ(vectorizer.selectionMarker(), marker);
        EXPECT_EQ(vectorizer.vectorizeFlags(), flags);
        EXPECT_EQ(vectorizer.traitsData().color.color(), traits.color.color());
        EXPECT_EQ(vectorizer.traitsData().lineWeight, traits.lineWeight);
        EXPECT_EQ(vectorizer.mapper(), pMapper);
        EXPECT_EQ(&vectorizer.modelEntry().destGeometry(), pLinked);
        // Without this the test would pass even if the block's script never ran.
        checked = true;
    };
    vectorizer.setSelectionMarker(4);
    vectorizer.draw(&block);
    EXPECT_TRUE(checked);

    // At the top the exception passes and the chain is empty again.
    EXPECT_EQ(odErrorCodeOf([&] { vectorizer.draw(&thrower); }), eInvalidInput);
    EXPECT_EQ(vectorizer.currentDrawableDesc(), nullptr);
    EXPECT_EQ(vectorizer.selectionMarker(), 4);
}

TEST_F(NestedDrawables, ForcedByLayerLastsAsLongAsTheDrawableThatAskedForIt)
{
    giContext.bForceByLayer = true;
    bool forcedInside = false;
    TraitsRecordDrawable& asking = addDrawable();
    asking.attributeFlags = 0x2000;
    asking.worldScript = [&](OdGiWorldDraw&) {
        // Sampled during the world pass, since the flag is gone once the drawable is done.
        forcedInside = (vectorizer.vectorizeFlags() & OdGiBaseVectorizer::kForceByLayer) != 0;
    };
    vectorizer.draw(&asking);
    EXPECT_TRUE(forcedInside);
    EXPECT_FALSE(vectorizer.vectorizeFlags() & OdGiBaseVectorizer::kForceByLayer);
}

}  // namespace
