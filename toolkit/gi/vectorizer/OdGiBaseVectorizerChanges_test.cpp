/*
 * Checks how the base vectorizer marks, resolves and resets its traits, and how hidden bits decide
 * whether a drawable is drawn. The typical test sets traits, reads the change mask, and calls
 * effectiveTraits() to empty the mask before the next step. A subclass that counts affectTraits()
 * calls tells a full resolution from a plain field copy. Expected masks are written as literal
 * numbers, so renumbering the change bits makes these tests fail.
 */
#include "gi/testing/ScriptedDrawable.h"
#include "gi/testing/VectorizerClasses.h"
#include "gi/vectorizer/OdGiBaseVectorizer.h"
#include "runtime/OdRxObjectImpl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Makes a recognisable id out of a small number: 1 becomes address 0x10, 2 becomes 0x20. Zero
// would give a null id.
OdDbStub* changesTestId(std::uintptr_t n)
{
    return reinterpret_cast<OdDbStub*>(n * 16);
}

// Counts full resolutions.
class CountingVectorizer : public OdGiBaseVectorizer {
public:
    void affectTraits(const OdGiSubEntityTraitsData* pByBlock, OdGiSubEntityTraitsData& traits) override
    {
        // Counted before delegating, so the real resolution still takes place and the results stay
        // realistic.
        ++resolutions;
        OdGiBaseVectorizer::affectTraits(pByBlock, traits);
    }
    int resolutions = 0;
};

class TraitsChanges : public VectorizerClassesFixture {
protected:
    // A new vectorizer starts with every change bit set. Resolving once here empties the mask, so
    // the tests see only the marks they cause themselves.
    TraitsChanges() { vectorizer.effectiveTraits(); }
    OdStaticRxObject<CountingVectorizer> vectorizer;
};

using TraitsChangesNew = VectorizerClassesFixture;

TEST_F(TraitsChangesNew, ANewVectorizerResolvesFully)
{
    OdStaticRxObject<CountingVectorizer> fresh;
    // All twenty change bits are pending at the start, which forces the first call down the full
    // route; the second call finds nothing pending and must not resolve again.
    EXPECT_EQ(fresh.traitsChanged(), 0xFFFFFu);
    fresh.effectiveTraits();
    EXPECT_EQ(fresh.resolutions, 1);
    EXPECT_EQ(fresh.traitsChanged(), 0u);
    fresh.effectiveTraits();
    EXPECT_EQ(fresh.resolutions, 1);
}

TEST_F(TraitsChanges, SettersMarkOnlyRealChanges)
{
    struct SetterCase {
        const char* name;
        // The lambdas in the table capture nothing, which is what lets them convert to this plain
        // function pointer.
        void (*set)(OdGiBaseVectorizer&);
        OdUInt32 bit;
    };
    const SetterCase cases[] = {
        {"colour index", [](OdGiBaseVectorizer& v) { v.setColor(5); }, 0x1},
        {"layer", [](OdGiBaseVectorizer& v) { v.setLayer(changesTestId(1)); }, 0x2},
        {"linetype", [](OdGiBaseVectorizer& v) { v.setLineType(changesTestId(2)); }, 0x4},
        {"fill type", [](OdGiBaseVectorizer& v) { v.setFillType(1); }, 0x8},
        {"lineweight", [](OdGiBaseVectorizer& v) { v.setLineWeight(30); }, 0x10},
        {"linetype scale", [](OdGiBaseVectorizer& v) { v.setLineTypeScale(2.0); }, 0x20},
        {"thickness", [](OdGiBaseVectorizer& v) { v.setThickness(1.5); }, 0x40},
        {"plot style", [](OdGiBaseVectorizer& v) { v.setPlotStyleName(2, changesTestId(3)); }, 0x80},
        {"material", [](OdGiBaseVectorizer& v) { v.setMaterial(changesTestId(4)); }, 0x100},
        {"visual style", [](OdGiBaseVectorizer& v) { v.setVisualStyle(changesTestId(5)); }, 0x400},
        {"transparency", [](OdGiBaseVectorizer& v) { v.setTransparency(0x02000010); }, 0x800},
        {"draw flags", [](OdGiBaseVectorizer& v) { v.setDrawFlags(0x1); }, 0x1000},
        {"selection geometry", [](OdGiBaseVectorizer& v) { v.setSelectionGeom(true); }, 0x2000},
        {"shadow flags", [](OdGiBaseVectorizer& v) { v.setShadowFlags(3); }, 0x4000},
        {"sectionable", [](OdGiBaseVectorizer& v) { v.setSectionable(true); }, 0x8000},
        {"selection flags", [](OdGiBaseVectorizer& v) { v.setSelectionFlags(7); }, 0x10000},
    };
    for (const SetterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own vectorizer, so neither marks nor values leak from one row to the
        // next.
        OdStaticRxObject<CountingVectorizer> v;
        v.effectiveTraits();
        c.set(v);
        // Compared for equality rather than by masking, so a setter that marks a second bit fails
        // too.
        EXPECT_EQ(v.traitsChanged(), c.bit);
        // Empties the mask; otherwise the bit from the first call would still be there after the
        // repeat.
        v.effectiveTraits();
        // The same value again changes nothing.
        c.set(v);
        EXPECT_EQ(v.traitsChanged(), 0u);
    }
}

TEST_F(TraitsChanges, NaNScalesAlwaysCountAsChanged)
{
    vectorizer.setLineTypeScale(std::numeric_limits<double>::quiet_NaN());
    vectorizer.effectiveTraits();
    // The stored scale is already a NaN, yet a NaN never equals itself, so the setter marks 0x20
    // again.
    vectorizer.setLineTypeScale(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(vectorizer.traitsChanged(), 0x20u);
}

TEST_F(TraitsChanges, TrueColourThenItsIndexIsAChange)
{
    OdCmEntityColor red;
    red.setRGB(255, 0, 0);
    vectorizer.setTrueColor(red);
    vectorizer.effectiveTraits();
    // The index matches the one the stored colour already reports, so only the check of the colour
    // method can produce the mark.
    vectorizer.setColor(red.colorIndex());
    EXPECT_EQ(vectorizer.traitsChanged(), 0x1u);
}

TEST_F(TraitsChanges, DrawFlagsOutsideTheTrackedBitsAreStoredUnmarked)
{
    vectorizer.setDrawFlags(0x90000);
    EXPECT_EQ(vectorizer.traitsChanged(), 0u);
    EXPECT_EQ(vectorizer.drawFlags(), 0x90000u);
}

TEST_F(TraitsChanges, CheapTraitsAreCopiedWithoutAResolution)
{
    // The fixture has already resolved once, so the test compares against this count instead of
    // zero.
    const int before = vectorizer.resolutions;
    vectorizer.setDrawFlags(0x20);
    vectorizer.setSelectionGeom(true);
    vectorizer.setShadowFlags(2);
    vectorizer.setSectionable(true);
    vectorizer.setSelectionFlags(5);
    const OdGiSubEntityTraitsData& traits = vectorizer.effectiveTraits();
    EXPECT_EQ(vectorizer.resolutions, before);
    EXPECT_EQ(traits.drawFlags, 0x20u);
    EXPECT_EQ(traits.shadowFlags, 2u);
    // The low part is the selection flags, 5; the remaining 0x300 is the selection geometry bit
    // and the sectionable bit together.
    EXPECT_EQ(traits.selectionBits, 0x305);
    // The layer is not one of the copied traits, so this single change costs exactly one
    // resolution.
    vectorizer.setLayer(changesTestId(9));
    vectorizer.effectiveTraits();
    EXPECT_EQ(vectorizer.resolutions, before + 1);
}

TEST_F(TraitsChanges, AttributePassResetsTraits)
{
    // Draws nothing and reports flag 0x4, which setAttributes() has to hand back.
    StaticScriptedDrawable drawable([](OdGiWorldDraw&) {}, 0x4);
    vectorizer.setLayer(changesTestId(1));
    vectorizer.setFillType(1);
    // The first pass starts from the default record.
    EXPECT_EQ(vectorizer.setAttributes(&drawable), 0x4u);
    EXPECT_EQ(vectorizer.layer(), nullptr);
    EXPECT_EQ(vectorizer.fillType(), 2);
    // A reset marks every bit without comparing values, even for traits that already held their
    // defaults.
    EXPECT_EQ(vectorizer.traitsChanged(), 0xFFFFFu);
    vectorizer.effectiveTraits();

    // Later passes only undo what a drawable may leave behind.
    vectorizer.setLayer(changesTestId(1));
    vectorizer.setFillType(1);
    vectorizer.setSelectionFlags(3);
    vectorizer.setDrawFlags(0x200001);
    vectorizer.setPlotStyleName(2, changesTestId(6));
    // Clears the marks of the setters above, so that the mask read at the end comes from the
    // attribute pass alone.
    vectorizer.effectiveTraits();
    vectorizer.setAttributes(&drawable);
    EXPECT_EQ(vectorizer.layer(), changesTestId(1));
    EXPECT_EQ(vectorizer.fillType(), 2);
    EXPECT_EQ(vectorizer.selectionFlags(), 0);
    // Of 0x200001 only 0x200000 is among the kept draw flags; the 0x1 is dropped.
    EXPECT_EQ(vectorizer.drawFlags(), 0x200000u);
    EXPECT_EQ(vectorizer.plotStyleNameType(), 2);
    EXPECT_EQ(vectorizer.plotStyleNameId(), nullptr);
    // 0x1A000 is the three selection traits (0x2000, 0x8000 and 0x10000); with draw flags, fill
    // type and plot style the mask is 0x1B088. The layer bit 0x2 is absent because the layer was
    // kept.
    EXPECT_EQ(vectorizer.traitsChanged(), 0x1A000u | 0x1000u | 0x8u | 0x80u);

    // After a drawable with flag 0x4 the owner asks for a reset again.
    vectorizer.setResetTraitsPending(true);
    // The first pass used up the initial reset, so without the new request the layer would have
    // survived this one as well.
    vectorizer.setAttributes(&drawable);
    EXPECT_EQ(vectorizer.layer(), nullptr);
}

struct VisibilityCase {
    const char* name;
    OdUInt32 vectorizeFlags;
    // Written to the flags of the resolved traits: 0x1 is the ordinary hidden bit, 0x2 the second
    // kind.
    OdUInt16 hiddenBits;
    OdUInt32 drawableFlags;
    bool want;
};

using TraitsVisibility = VectorizerClassesFixture;

TEST_F(TraitsVisibility, NeedsDrawingFollowsTheHiddenBits)
{
    // Among the vectorizer flags, 0x2 draws outlines, 0x4 shows hidden things, 0x8 shows the
    // second hidden kind, and 0x20 narrows the exemption of blocks.
    const VisibilityCase cases[] = {
        {"plain", 0x1, 0, 0, true},
        {"outline-only drawable", 0x1, 0, 0x10, false},
        {"outline-only drawable, outlines drawn", 0x3, 0, 0x10, true},
        {"hidden second kind", 0x1, 0x2, 0x2, false},
        {"hidden second kind shown", 0x9, 0x2, 0, true},
        {"hidden", 0x1, 0x1, 0, false},
        {"hidden shown", 0x5, 0x1, 0, true},
        {"hidden, drawable exempt by 0x2", 0x1, 0x1, 0x2, true},
        {"hidden, drawable exempt by 0x4", 0x1, 0x1, 0x4, true},
        {"hidden, block exempts only by 0x2", 0x21, 0x1, 0x85, false},
        {"hidden, block with 0x2", 0x21, 0x1, 0x87, true},
    };
    for (const VisibilityCase& c : cases) {
        SCOPED_TRACE(c.name);
        OdStaticRxObject<OdGiBaseVectorizer> v;
        v.setVectorizeFlags(c.vectorizeFlags);
        // effectiveTraits() has emptied the mask by now, so the call inside needsDrawing() returns
        // this same record with the bits planted here instead of rebuilding it.
        const_cast<OdGiSubEntityTraitsData&>(v.effectiveTraits()).flags = c.hiddenBits;
        EXPECT_EQ(v.needsDrawing(c.drawableFlags), c.want);
    }
}

} // namespace
