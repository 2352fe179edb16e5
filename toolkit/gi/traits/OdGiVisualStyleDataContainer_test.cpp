/*
 * Checks the container's property access and its three views against each other: a value written
 * on one side is read back on the other. The first tests cover defaults, type checks, bad indexes
 * and flags through the container itself. Later ones write through the views and colour adapters
 * and look at the stored integers and colour words. The rest cover copying whole views, reference
 * counting, and use without registered classes.
 */
#include "gi/traits/OdGiVisualStyleDataContainer.h"

#include "gi/testing/VisualStyleClassesFixture.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class VsContainer : public VisualStyleClassesFixture {
protected:
    // Reads the stored value past the views, so a view's setter and reader cannot hide the same
    // mistake from a test. It throws if the property is not an integer.
    OdInt32 intOf(OdInt32 index) const { return m_style.trait(index)->asInt(); }
    OdUInt32 colorOf(OdInt32 index) const { return m_style.trait(index)->asColor().color(); }

    OdGiVisualStyleDataContainer m_style;
};

// Builds a colour from a whole word, top byte included, so a test can choose an indexed colour
// such as 0xC3000002.
OdCmEntityColor vsTestColor(OdUInt32 word)
{
    OdCmEntityColor color;
    color.setColor(word);
    return color;
}

// A true colour seen through an OdCmColorBase, as callers pass colours.
class VsTestCmColor {
public:
    VsTestCmColor(OdUInt8 red, OdUInt8 green, OdUInt8 blue)
    {
        m_holder.faceStyle().propertyColor6().setRGB(red, green, blue);
    }
    // The reference points into m_holder, so it is good only while this object lives.
    operator const OdCmColorBase&() const { return m_holder.faceStyle().propertyColor6(); }

private:
    OdGiVisualStyleDataContainer m_holder;
};

// Makes the conversion explicit for calls that could also take other types. A temporary argument
// lives until the end of the full expression, so use the result inside the same call and do not
// store it.
const OdCmColorBase& vsTestCmColor(const VsTestCmColor& color)
{
    return color;
}

struct VsDefault {
    OdInt32 index;
    OdGiVariant::VariantType type;
    // A double represents every 32-bit colour word exactly, so the casts back lose nothing.
    double value;  // integers, booleans and colour words too
};
const VsDefault kVsSomeDefaults[] = {
    {0, OdGiVariant::kInt, 2},        {3, OdGiVariant::kInt, 0},          {4, OdGiVariant::kDouble, 0.6},
    {5, OdGiVariant::kDouble, 30.0},  {6, OdGiVariant::kColor, 0xC2FFFFFF}, {8, OdGiVariant::kInt, 4},
    {9, OdGiVariant::kColor, 0xC3000007}, {10, OdGiVariant::kColor, 0xC8000000}, {14, OdGiVariant::kInt, 8},
    {21, OdGiVariant::kInt, 5},       {24, OdGiVariant::kBoolean, 0},     {25, OdGiVariant::kInt, 1},
    {29, OdGiVariant::kBoolean, 1},   {37, OdGiVariant::kInt, 50},        {41, OdGiVariant::kColor, 0xC2000000},
    {44, OdGiVariant::kColor, 0xC20000FF}, {51, OdGiVariant::kColor, 0xC0000000}, {53, OdGiVariant::kInt, 2},
    {57, OdGiVariant::kDouble, 1.0},
};

TEST_F(VsContainer, ANewContainerHoldsTheDefaults)
{
    // A new container has type 10, the type whose preset writes nothing, although its values equal
    // those of preset 15.
    EXPECT_EQ(m_style.type(), 10);
    EXPECT_EQ(m_style.edgeStyle().extraValue(), 0u);
    for (const VsDefault& d : kVsSomeDefaults) {
        SCOPED_TRACE(d.index);
        // Starts at -1 so that the 0 expected below must have been written by trait.
        OdInt32 operation = -1;
        OdGiVariantPtr p = m_style.trait(d.index, &operation);
        EXPECT_EQ(operation, 0);
        // Stops the test on a wrong type, because the typed reader in the switch would throw on
        // it.
        ASSERT_EQ(p->type(), d.type);
        switch (d.type) {
        case OdGiVariant::kInt: EXPECT_EQ(p->asInt(), OdInt32(d.value)); break;
        case OdGiVariant::kDouble: EXPECT_EQ(p->asDouble(), d.value); break;
        case OdGiVariant::kBoolean: EXPECT_EQ(p->asBoolean(), d.value != 0); break;
        default: EXPECT_EQ(p->asColor().color(), OdUInt32(d.value)); break;
        }
    }
    EXPECT_EQ(m_style.trait(54)->asString(), OdString(u"strokes_ogs.tif"));
    // The table above is only a sample; this loop compares the type of every property with
    // expectedType.
    for (OdInt32 index = 0; index < OdGiVisualStyle::kPropertyCount; ++index)
        EXPECT_EQ(m_style.trait(index)->type(), OdGiVisualStyleDataContainer::expectedType(index)) << index;
}

TEST_F(VsContainer, SetTraitTakesOnlyTheExpectedType)
{
    // An integer is not converted for a double property. The refusal must leave both the value and
    // the operation code untouched.
    EXPECT_FALSE(m_style.setTrait(4, OdInt32(1), 1));
    EXPECT_EQ(m_style.trait(4)->asDouble(), 0.6);
    EXPECT_EQ(m_style.traitOperation(4), 0);
    EXPECT_TRUE(m_style.setTrait(4, 0.25, 2));
    EXPECT_EQ(m_style.trait(4)->asDouble(), 0.25);
    EXPECT_EQ(m_style.traitOperation(4), 2);

    EXPECT_FALSE(m_style.setTrait(54, true, 1));
    EXPECT_TRUE(m_style.setTrait(54, OdString(u"other.tif"), 1));
    EXPECT_EQ(m_style.trait(54)->asString(), OdString(u"other.tif"));

    EXPECT_FALSE(m_style.setTrait(6, OdInt32(1), 1));
    EXPECT_TRUE(m_style.setTrait(6, vsTestColor(0xC3000002), 1));
    EXPECT_EQ(colorOf(6), 0xC3000002u);
    // The true colour 1, 2, 3 becomes the word 0xC2010203: the top byte C2, then red, green and
    // blue.
    EXPECT_TRUE(m_style.setTrait(9, vsTestCmColor(VsTestCmColor(1, 2, 3)), 1));
    EXPECT_EQ(colorOf(9), 0xC2010203u);
}

TEST_F(VsContainer, BadIndexesAndNullValuesAreRefused)
{
    // 58 is the first index past the end, since the properties run from 0 to 57.
    const OdInt32 badIndexes[] = {58, 1000, -1};
    for (OdInt32 index : badIndexes) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(m_style.setTrait(index, OdInt32(1), 1));
        EXPECT_FALSE(m_style.setTraitOperation(index, 1));
        EXPECT_EQ(m_style.traitOperation(index), -1);
        // The marker 77 must survive, which shows that trait leaves the caller's operation alone
        // for a bad index. The variant it returns is undefined but not null.
        OdInt32 operation = 77;
        OdGiVariantPtr p = m_style.trait(index, &operation);
        EXPECT_EQ(p->type(), OdGiVariant::kUndefined);
        EXPECT_EQ(operation, 77);
        // Bad indexes are treated in two ways: the value and operation calls answer false or -1,
        // while the flag calls throw.
        EXPECT_EQ(odErrorCodeOf([&] { m_style.setTraitFlag(index, 1, true); }), eInvalidInput);
        EXPECT_EQ(odErrorCodeOf([&] { (void)m_style.traitFlag(index, 1); }), eInvalidInput);
    }
    // The cast selects the overload that takes a variant pointer. Null is refused and the default
    // 2 stays.
    EXPECT_FALSE(m_style.setTrait(0, static_cast<const OdGiVariant*>(nullptr), 1));
    EXPECT_EQ(intOf(0), 2);
}

TEST_F(VsContainer, TraitHandsOutThePropertyItself)
{
    OdGiVariantPtr p = m_style.trait(37);
    // Writes straight into the container, with neither the type check nor the operation code of
    // setTrait.
    p->set(OdInt32(12));
    EXPECT_EQ(intOf(37), 12);
    EXPECT_TRUE(m_style.setTraitOperation(37, 5));
    OdInt32 operation = -1;
    // Changing the operation code must not replace the variant, or pointers handed out earlier
    // would no longer reach the property.
    EXPECT_EQ(m_style.trait(37, &operation).get(), p.get());
    EXPECT_EQ(operation, 5);
}

TEST_F(VsContainer, RedGreenBlueComponentsAreClampedAndRounded)
{
    // Components are clamped to 0..1, scaled by 255 and rounded: 1.2 gives FF, 0.5 gives 127.5 and
    // so 80, and -1.0 gives 00.
    EXPECT_TRUE(m_style.setTrait(41, 1.2, 0.5, -1.0, 1));
    EXPECT_EQ(colorOf(41), 0xC2FF8000u);
    // NaN counts as 0. 1/255 gives exactly 1, and 0.998 gives 254.49, which rounds down to FE.
    EXPECT_TRUE(m_style.setTrait(41, std::numeric_limits<double>::quiet_NaN(), 1.0 / 255.0, 0.998, 1));
    EXPECT_EQ(colorOf(41), 0xC20001FEu);
    // Property 40 is an integer, so three colour components are refused.
    EXPECT_FALSE(m_style.setTrait(40, 0.1, 0.2, 0.3, 1));
}

TEST_F(VsContainer, FlagsAreSetOnlyOnFlagProperties)
{
    EXPECT_TRUE(m_style.setTraitOperation(14, 3));
    // The default 8 plus 0x80 gives 0x88, and the operation code set above stays 3: changing a
    // flag does not mark the property.
    EXPECT_TRUE(m_style.setTraitFlag(14, 0x80, true));
    EXPECT_EQ(intOf(14), 0x88);
    EXPECT_TRUE(m_style.traitFlag(14, 0x80));
    EXPECT_EQ(m_style.traitOperation(14), 3);
    EXPECT_TRUE(m_style.setTraitFlag(14, 0x80, false));
    EXPECT_EQ(intOf(14), 8);
    EXPECT_FALSE(m_style.traitFlag(14, 0x80));

    // Property 7 is an integer but not a flag property, so the call answers false and changes
    // nothing. Even reading bit 1 of its value 1 answers false below.
    EXPECT_FALSE(m_style.setTraitFlag(7, 1, true));
    EXPECT_EQ(intOf(7), 1);
    EXPECT_FALSE(m_style.setTraitFlag(13, 1, true));
    EXPECT_FALSE(m_style.traitFlag(7, 1));
    EXPECT_EQ(odErrorCodeOf([&] { m_style.setTraitFlag(60, 1, true); }), eInvalidInput);
    // 57 is a valid index without flags and only answers false, whereas 58 is out of range and
    // throws.
    EXPECT_EQ(odErrorCodeOf([&] { m_style.setTraitFlag(57, 1, true); }), eOk);
    EXPECT_EQ(odErrorCodeOf([&] { m_style.setTraitFlag(58, 1, true); }), eInvalidInput);
}

TEST_F(VsContainer, FaceSettersWithEnableSetTheirFlag)
{
    OdGiFaceStyle& face = m_style.faceStyle();
    face.setProperty4(0.75, false);
    EXPECT_EQ(face.property4(), 0.75);
    EXPECT_EQ(face.property3(), 0);
    face.setProperty4(0.75, true);
    EXPECT_EQ(face.property3(), 1);
    face.setProperty5(10.0, true);
    // Bit 0x2 joins the 0x1 raised by property 4, so the result is 3 and not 2.
    EXPECT_EQ(face.property3(), 3);
    EXPECT_TRUE(face.propertyFlag3(2));
    EXPECT_EQ(m_style.traitOperation(4), 1);

    // With false the colour is stored but property 2 keeps its default 0; the same call with true
    // sets it to 3.
    face.setProperty6(vsTestCmColor(VsTestCmColor(10, 20, 30)), false);
    EXPECT_EQ(face.property2(), 0);
    face.setProperty6(vsTestCmColor(VsTestCmColor(10, 20, 30)), true);
    EXPECT_EQ(face.property2(), 3);
    EXPECT_EQ(face.propertyColor6().color(), 0xC20A141Eu);
}

TEST_F(VsContainer, EdgeSettersWithEnableSetTheirBitsOfProperty14)
{
    OdGiEdgeStyle& edge = m_style.edgeStyle();
    // Removes the default 8, so only the bits raised by the setters below remain.
    edge.setProperty14(0);
    // The lambdas capture nothing and so convert to plain function pointers, which lets one table
    // hold setters with different value types.
    struct EdgeEnable {
        const char* name;
        void (*set)(OdGiEdgeStyle&);
        OdInt32 bit;
    };
    const EdgeEnable enables[] = {
        {"16", [](OdGiEdgeStyle& e) { e.setProperty16(2.0, true); }, 0x80},
        {"17", [](OdGiEdgeStyle& e) { e.setProperty17(3, true); }, 4},
        {"18", [](OdGiEdgeStyle& e) { e.setProperty18(4, true); }, 1},
        {"19", [](OdGiEdgeStyle& e) { e.setProperty19(5, true); }, 2},
        {"53", [](OdGiEdgeStyle& e) { e.setProperty53(6, true); }, 0x100},
        {"22", [](OdGiEdgeStyle& e) { e.setProperty22(7, true); }, 0x10},
    };
    // Collects the bits, because each setter must keep those raised before it: 0x80, 0x84, 0x85,
    // 0x87, 0x187 and finally 0x197.
    OdInt32 expected = 0;
    for (const EdgeEnable& c : enables) {
        SCOPED_TRACE(c.name);
        c.set(edge);
        expected |= c.bit;
        EXPECT_EQ(edge.property14(), expected);
    }
    EXPECT_EQ(edge.property16(), 2.0);
    EXPECT_EQ(edge.property53(), 6);
    EXPECT_EQ(edge.property22(), 7);
}

TEST_F(VsContainer, SixteenBitEdgePropertiesAndTheExtraValue)
{
    OdGiEdgeStyle& edge = m_style.edgeStyle();
    edge.setProperty21(-1);
    // The same 16 bits appear as -1 in the stored integer but as 65535 through the view, whose
    // reader returns an unsigned number.
    EXPECT_EQ(intOf(21), -1);
    EXPECT_EQ(edge.property21(), 65535);
    edge.setProperty23(0xFFFF);
    EXPECT_EQ(intOf(23), 0xFFFF);
    EXPECT_EQ(edge.property23(), 0xFFFF);
    edge.setExtraValue(0xDEADBEEF);
    EXPECT_EQ(edge.extraValue(), 0xDEADBEEFu);
    m_style.displayStyle().setProperty27(0x1234);
    EXPECT_EQ(m_style.displayStyle().property27(), 0x1234);
}

TEST_F(VsContainer, ViewReadersRefuseAPropertyChangedToAnotherType)
{
    // A direct set on the variant skips the type check, so property 7 now holds a double.
    m_style.trait(7)->set(1.5);
    EXPECT_EQ(odErrorCodeOf([&] { (void)m_style.edgeStyle().property7(); }), eInvalidVariantType);
    // The setter writes a value of the expected type, which mends the property.
    m_style.edgeStyle().setProperty7(3);
    EXPECT_EQ(m_style.edgeStyle().property7(), 3);
}

TEST_F(VsContainer, ColourAdaptersWorkOnTheWordInPlace)
{
    OdCmColorBase& color9 = m_style.edgeStyle().propertyColor9();
    EXPECT_TRUE(color9.isByColorIndex());
    EXPECT_TRUE(color9.isForeground());
    EXPECT_EQ(color9.colorIndex(), 7);
    // Only bits 16 to 23 change: 0xC3000007 becomes 0xC3120007, still a colour by index with index
    // 7.
    color9.setRed(0x12);
    EXPECT_EQ(colorOf(9), 0xC3120007u);
    EXPECT_EQ(color9.red(), 0x12);

    color9.setColorIndex(256);
    EXPECT_TRUE(color9.isByLayer());
    // The same top byte with index 0 means by block, as index 256 meant by layer above.
    color9.setColor(0xC3000000);
    EXPECT_TRUE(color9.isByBlock());
    color9.setRGB(4, 5, 6);
    EXPECT_TRUE(color9.isByColor());
    EXPECT_EQ(color9.green(), 5);
    EXPECT_EQ(color9.blue(), 6);
    EXPECT_FALSE(color9.isByMethodC7());
    // A property holds only the colour word, so names are refused and all three texts stay empty.
    EXPECT_FALSE(color9.setNames(OdString(u"name"), OdString(u"book")));
    EXPECT_TRUE(color9.colorName().isEmpty());
    EXPECT_TRUE(color9.bookName().isEmpty());
    EXPECT_TRUE(color9.description().isEmpty());

    // An unknown method throws before the word changes, so the true colour 4, 5, 6 is still there.
    EXPECT_EQ(odErrorCodeOf([&] { color9.setColorMethod(0x99); }), eInvalidInput);
    EXPECT_EQ(colorOf(9), 0xC2040506u);

    // Each adapter is bound to its own property.
    m_style.edgeStyle().propertyColor20().setBlue(0x44);
    EXPECT_EQ(colorOf(20), 0xC3000044u);
    EXPECT_EQ(colorOf(15), 0xC3000007u);
}

TEST_F(VsContainer, AnAdapterOverAPropertyWithoutAColourThrows)
{
    m_style.trait(6)->set(OdInt32(1));
    OdCmColorBase& color6 = m_style.faceStyle().propertyColor6();
    EXPECT_EQ(odErrorCodeOf([&] { (void)color6.color(); }), eInvalidVariantType);
    // Both reading and writing throw, and the integer 1 stays: an adapter does not turn the
    // property back into a colour.
    EXPECT_EQ(odErrorCodeOf([&] { color6.setRed(1); }), eInvalidVariantType);
    EXPECT_EQ(intOf(6), 1);
}

TEST_F(VsContainer, SetFaceStyleCopiesProperty3BitForBit)
{
    OdGiVisualStyleDataContainer source;
    OdGiFaceStyle& face = source.faceStyle();
    face.setProperty0(5);
    face.setProperty4(0.2, true);
    face.setProperty6(vsTestCmColor(VsTestCmColor(7, 8, 9)), false);
    // A bit that no setter raises on its own. With the 0x1 from enabling property 4, the copy must
    // hold 0x40001.
    face.setPropertyFlag3(0x40000, true);

    m_style.setFaceStyle(source.faceStyle());
    EXPECT_EQ(m_style.faceStyle().property3(), 0x40001);
    EXPECT_EQ(m_style.faceStyle().property0(), 5);
    EXPECT_EQ(m_style.faceStyle().property4(), 0.2);
    EXPECT_EQ(colorOf(6), 0xC2070809u);
    for (OdInt32 index = 0; index <= 6; ++index)
        EXPECT_EQ(m_style.traitOperation(index), 1) << index;
    // Copying the face view stops at property 6, so the first edge property stays unmarked.
    EXPECT_EQ(m_style.traitOperation(7), 0);
}

TEST_F(VsContainer, SetEdgeStyleCopiesTheLow16BitsAndTheFlagsLast)
{
    OdGiVisualStyleDataContainer source;
    OdGiEdgeStyle& edge = source.edgeStyle();
    // Written directly because setProperty21 takes only 16 bits. The copy passes through the
    // 16-bit reader and setter, so 0x12345 arrives as 0x2345.
    source.setTrait(21, OdInt32(0x12345), 1);
    edge.setProperty16(3.0, true);
    edge.setPropertyFlag14(0x8000, true);
    edge.setExtraValue(9);
    edge.propertyColor10().setColorIndex(3);

    m_style.setEdgeStyle(source.edgeStyle());
    EXPECT_EQ(intOf(21), 0x2345);
    // The default 8, the 0x80 raised with property 16 and the extra 0x8000 must all arrive.
    // Writing 14 before the other edge values would be fine only if none of them touched its bits.
    EXPECT_EQ(intOf(14), 0x8000 | 0x80 | 8);
    EXPECT_EQ(m_style.edgeStyle().property16(), 3.0);
    EXPECT_EQ(m_style.edgeStyle().extraValue(), 9u);
    EXPECT_EQ(colorOf(10), 0xC3000003u);
    for (OdInt32 index = 7; index <= 24; ++index)
        EXPECT_EQ(m_style.traitOperation(index), 1) << index;
    EXPECT_EQ(m_style.traitOperation(53), 1);

    OdGiVisualStyleDataContainer display;
    display.displayStyle().setProperty26(4.5);
    display.displayStyle().setPropertyFlag25(0x10, true);
    m_style.setDisplayStyle(display.displayStyle());
    // The default 1 together with the flag 0x10 gives 0x11.
    EXPECT_EQ(intOf(25), 0x11);
    EXPECT_EQ(m_style.displayStyle().property26(), 4.5);
}

TEST_F(VsContainer, TheContainerAndItsViewsCountNothing)
{
    m_style.addRef();
    // The container is a member of the fixture, so release must neither destroy it nor lower the
    // count, which stays at 1. The views, which are parts of the container, behave the same.
    m_style.release();
    EXPECT_EQ(m_style.refCount(), 1);
    m_style.faceStyle().release();
    EXPECT_EQ(m_style.faceStyle().refCount(), 1);
    EXPECT_EQ(m_style.rxClass(), OdGiVisualStyleDataContainer::desc());
    EXPECT_EQ(m_style.edgeStyle().rxClass(), OdGiVisualStyleDataContainer::OdGiEdgeStyleDataContainer::desc());
    // Without this check the comparison above could pass with null on both sides.
    EXPECT_NE(m_style.edgeStyle().rxClass(), nullptr);
}

// Uses plain TEST without the fixture, so the classes are not registered and rxClass is null.
// Presets and views must work all the same, since they use variants the container already holds.
TEST(VsContainerUnregistered, WorksWithoutItsClasses)
{
    OdGiVisualStyleDataContainer style;
    EXPECT_EQ(style.rxClass(), nullptr);
    EXPECT_TRUE(style.setType(3));
    EXPECT_EQ(style.faceStyle().property2(), 1);
    // Only a fresh value for a bad index needs the variant's class.
    EXPECT_EQ(odErrorCodeOf([&] { (void)style.trait(58); }), eNotInitializedYet);
}

}  // namespace
