/*
 * Checks what setType does to the values, operation codes, type number and extra value of a
 * container. Table-driven tests compare presets with a new container or with type 15, listing only
 * the properties that should differ. Others cover types that write nothing, a preset that fails
 * half way, and the survival of property 54. The last tests pin down what assignment copies and
 * what equality compares, using presets to build the containers.
 */
#include "gi/traits/OdGiVisualStyleDataContainer.h"

#include "gi/testing/VisualStyleClassesFixture.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a new container of type 10, built after the fixture base.
class VsPreset : public VisualStyleClassesFixture {
protected:
    OdGiVisualStyleDataContainer m_style;
};

// Whether two containers hold equal values, operations aside.
bool vsSameValues(const OdGiVisualStyle& a, const OdGiVisualStyle& b)
{
    // Property 54 is compared too, so containers with different strings there are not equal even
    // if the presets agree.
    for (OdInt32 index = 0; index < OdGiVisualStyle::kPropertyCount; ++index) {
        if (!(*a.trait(index) == *b.trait(index)))
            return false;
    }
    return true;
}

TEST_F(VsPreset, Type15KeepsTheDefaultsAndMarksEveryPropertyButThree)
{
    const OdGiVisualStyleDataContainer fresh;
    // A value other than 0 is needed here, or the check that the preset resets it would pass
    // without any reset.
    m_style.edgeStyle().setExtraValue(5);
    EXPECT_TRUE(m_style.setType(15));
    EXPECT_EQ(m_style.type(), 15);
    EXPECT_TRUE(vsSameValues(m_style, fresh));
    EXPECT_EQ(m_style.edgeStyle().extraValue(), 0u);
    for (OdInt32 index = 0; index < OdGiVisualStyle::kPropertyCount; ++index) {
        const OdInt32 expected = index == 51 || index == 52 ? 0 : index == 54 ? -7 : 1;
        // A full preset leaves the operation of property 54 alone, so there is no code to expect
        // for it.
        if (index == 54)
            continue;
        EXPECT_EQ(m_style.traitOperation(index), expected) << index;
    }
}

TEST_F(VsPreset, PatternALeavesTheOperationOfProperty54)
{
    m_style.setTraitOperation(54, 9);
    m_style.setType(3);
    EXPECT_EQ(m_style.traitOperation(54), 9);
    m_style.setType(17);
    // Type 17 ends in markOnly, which clears the codes of all properties and so turns the 9 into
    // 0, although the value of 54 is not written.
    EXPECT_EQ(m_style.traitOperation(54), 0);
}

// Properties that differ from the defaults after a preset; colours as words.
struct VsPresetCase {
    OdInt32 type;
    // Pairs of property index and expected number. A double holds every 32-bit colour word
    // exactly, so one table serves all the numeric types.
    std::initializer_list<std::pair<OdInt32, double>> changes;
};
const VsPresetCase kVsPresets[] = {
    {0, {{1, 1}, {2, 1}, {3, 2}, {7, 0}, {8, 0}, {25, 13}}},
    {4, {{0, 0}, {14, 0}, {15, 0xC8000000}, {28, 1}, {30, 0}}},
    {6, {{0, 1}, {2, 2}, {7, 2}, {8, 2}, {11, 2}, {13, 40.0}, {14, 0}, {15, 0xC8000000}, {21, 3}}},
    {8, {{1, 3}, {3, 2}, {7, 0}, {8, 0}, {15, 0xC8000000}, {21, 3}, {25, 13}}},
    {9, {{0, 3}, {7, 2}, {8, 2}, {13, 179.0}, {21, 3}}},
    {11, {{26, -50.0}}},
    {16, {{2, 3}, {6, 0xC2808080}, {15, 0xC2808080}}},
    {20, {{14, 10}}},
    {24, {{0, 1}, {2, 2}, {7, 2}, {8, 2}, {10, 0xC3000007}, {13, 40.0}, {14, 11}, {21, 6}}},
    {25, {{2, 1}, {3, 1}, {4, 0.5}, {8, 0}, {21, 3}, {25, 13}}},
    {27, {{2, 1}, {3, 2}, {7, 0}, {15, 0xC8000000}, {20, 0xC2787878}, {21, 3}, {25, 5}}},
    {29, {{1, 3}, {3, 2}, {7, 0}, {8, 0}, {15, 0xC8000000}, {21, 3}, {25, 13}}},
};

// Reduces a value to one number for the table. A string gives -1, so property 54 compares as -1
// with -1 here and its text is left to another test.
double vsNumberOf(const OdGiVariant& value)
{
    switch (value.type()) {
    case OdGiVariant::kBoolean: return value.asBoolean() ? 1 : 0;
    case OdGiVariant::kInt: return value.asInt();
    case OdGiVariant::kDouble: return value.asDouble();
    case OdGiVariant::kColor: return value.asColor().color();
    default: return -1;
    }
}

TEST_F(VsPreset, EachPresetWritesItsDifferencesFromTheBase)
{
    const OdGiVisualStyleDataContainer base;
    for (const VsPresetCase& c : kVsPresets) {
        SCOPED_TRACE(c.type);
        // Type 6 starts from 9 because applying it on top of itself could not show that old values
        // are replaced. For type 11, for example, property 13 has to return from 40.0 to 1.0.
        OdGiVisualStyleDataContainer style;
        // Start from another preset, so that every value is rewritten.
        style.setType(c.type == 6 ? 9 : 6);
        ASSERT_TRUE(style.setType(c.type));
        for (OdInt32 index = 0; index < OdGiVisualStyle::kPropertyCount; ++index) {
            // The base value is expected unless the case lists the property, so a stray write to
            // an unlisted property fails as well.
            double expected = vsNumberOf(*base.trait(index));
            for (const auto& change : c.changes) {
                if (change.first == index)
                    expected = change.second;
            }
            EXPECT_EQ(vsNumberOf(*style.trait(index)), expected) << "property " << index;
        }
    }
}

TEST_F(VsPreset, Type10WritesNothing)
{
    m_style.setType(4);
    OdGiVisualStyleDataContainer type4;
    type4.setType(4);
    // Any preset that ran would reset this to 0, so the 3 found below shows that type 10 stopped
    // before its first write.
    m_style.edgeStyle().setExtraValue(3);
    EXPECT_TRUE(m_style.setType(10));
    EXPECT_EQ(m_style.type(), 10);
    EXPECT_TRUE(vsSameValues(m_style, type4));
    EXPECT_EQ(m_style.edgeStyle().extraValue(), 3u);

    // Unknown types are accepted and recorded like type 10: the answer is true, and the values of
    // type 4 remain.
    const OdInt32 unknown[] = {-1, 32, 1000};
    for (OdInt32 type : unknown) {
        EXPECT_TRUE(m_style.setType(type));
        EXPECT_EQ(m_style.type(), type);
        EXPECT_TRUE(vsSameValues(m_style, type4));
    }
}

TEST_F(VsPreset, TheTailOfEachPresetIsItsOwn)
{
    m_style.setType(4);
    EXPECT_TRUE(m_style.trait(28)->asBoolean());
    EXPECT_FALSE(m_style.trait(30)->asBoolean());
    // Type 5 follows type 4 on the same container, so both properties have to be switched back and
    // not merely left at their defaults.
    m_style.setType(5);
    EXPECT_FALSE(m_style.trait(28)->asBoolean());
    EXPECT_TRUE(m_style.trait(30)->asBoolean());
}

// The inclusive range of properties a partial preset marks, and the code they get; all other codes
// must be 0.
struct VsPartialCase {
    OdInt32 type;
    OdInt32 first;
    OdInt32 last;
    OdInt32 operation;
};
const VsPartialCase kVsPartials[] = {
    {17, 0, 6, 1}, {18, 7, 24, 1}, {19, 25, 27, 1}, {20, 14, 14, 2}, {21, 14, 14, 2}, {22, 14, 14, 2}, {31, 0, -1, 0},
};

TEST_F(VsPreset, PartialPresetsMarkOnlyTheirOwnProperties)
{
    OdGiVisualStyleDataContainer type15;
    type15.setType(15);
    for (const VsPartialCase& c : kVsPartials) {
        SCOPED_TRACE(c.type);
        OdGiVisualStyleDataContainer style;
        // Partial presets must clear this code as well, since 54 lies outside each of the ranges.
        style.setTraitOperation(54, 4);
        ASSERT_TRUE(style.setType(c.type));
        for (OdInt32 index = 0; index < OdGiVisualStyle::kPropertyCount; ++index) {
            const bool marked = (index >= c.first && index <= c.last) || (c.type == 18 && index == 53);
            EXPECT_EQ(style.traitOperation(index), marked ? c.operation : 0) << index;
        }
        // These types write the base values unchanged, as type 15 does. Types 20 and 21 could not
        // pass this check, because their property 14 is 10 and 9 instead of 8.
        if (c.type == 17 || c.type == 22 || c.type == 31) {
            EXPECT_TRUE(vsSameValues(style, type15));
        }
    }
}

TEST_F(VsPreset, Property54SurvivesEveryType)
{
    m_style.setTrait(54, OdString(u"mine.tif"), 1);
    // The range runs one past each end of 0 to 31 and includes 10, so presets that write and types
    // that do not are both covered.
    for (OdInt32 type = -1; type <= 32; ++type) {
        m_style.setType(type);
        EXPECT_EQ(m_style.trait(54)->asString(), OdString(u"mine.tif")) << type;
    }
}

TEST_F(VsPreset, AFailingPresetKeepsTheTypeAndAnswersFalse)
{
    m_style.setType(3);
    // A colour property turned into an integer in place: the preset's colour
    // write through the adapter fails.
    m_style.trait(6)->set(OdInt32(1));
    EXPECT_FALSE(m_style.setType(16));
    EXPECT_EQ(m_style.type(), 3);
    // What the preset wrote before the failure stays.
    EXPECT_EQ(m_style.faceStyle().property2(), 3);
}

TEST_F(VsPreset, AssignmentCopiesTypeValuesAndOperations)
{
    OdGiVisualStyleDataContainer source;
    source.setType(24);
    // The value 77 and the codes 2 and 6 come from no preset, so they can only arrive by copying
    // and not by applying type 24 again.
    source.setTrait(37, OdInt32(77), 2);
    source.setTraitOperation(52, 6);
    source.faceStyle().propertyColor6().setColorIndex(2);
    source.edgeStyle().setExtraValue(8);

    m_style.edgeStyle().setExtraValue(1);
    m_style = source;
    EXPECT_EQ(m_style.type(), 24);
    EXPECT_EQ(m_style.traitOperation(37), 2);
    EXPECT_EQ(m_style.traitOperation(52), 6);
    EXPECT_EQ(m_style.faceStyle().propertyColor6().color(), 0xC3000002u);
    // Assignment resets the extra value: the target had 1 and the source has 8, yet the result is
    // 0. The equality below still holds, so the extra value takes no part in it.
    EXPECT_EQ(m_style.edgeStyle().extraValue(), 0u);
    EXPECT_TRUE(m_style == source);

    // One differing operation code is enough to make two containers unequal, even with equal
    // values.
    m_style.setTraitOperation(40, 2);
    EXPECT_FALSE(m_style == source);
    m_style.setTraitOperation(40, source.traitOperation(40));
    EXPECT_TRUE(m_style == source);
    // Property 38 was 0.0, so this tiny change shows that doubles are compared exactly, with no
    // tolerance.
    m_style.trait(38)->set(1e-300);
    EXPECT_FALSE(m_style == source);

    const OdGiVisualStyleDataContainer copy(source);
    EXPECT_TRUE(copy == source);
}

TEST_F(VsPreset, AssigningAStyleToItselfKeepsIt)
{
    m_style.setType(2);
    m_style.setTrait(37, OdInt32(11), 3);
    const OdGiVisualStyleDataContainer before(m_style);
    OdGiVisualStyle& self = m_style;
    // Source and target are the same object here, so an assignment that cleared the target before
    // reading would lose the 11 and its code.
    m_style = static_cast<const OdGiVisualStyleDataContainer&>(self);
    EXPECT_TRUE(m_style == before);
    EXPECT_EQ(m_style.trait(37)->asInt(), 11);
}

TEST_F(VsPreset, StylesOfDifferentTypesDiffer)
{
    OdGiVisualStyleDataContainer other;
    EXPECT_TRUE(m_style == other);
    other.setType(11);
    // Undoes the only value in which type 11 differs from the base. With the codes cleared below,
    // the type number is the one difference left, and it alone must make the containers unequal.
    other.setTrait(26, 0.0, 0);
    for (OdInt32 index = 0; index < OdGiVisualStyle::kPropertyCount; ++index)
        other.setTraitOperation(index, 0);
    EXPECT_TRUE(vsSameValues(m_style, other));
    EXPECT_FALSE(m_style == other);
}

}  // namespace
