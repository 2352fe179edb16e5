/*
 * Checks that each group of values set through the material traits interface comes back whole from
 * its getter, and that members no setter touched keep their defaults.
 */
#include "gi/vectorizer/OdGiMaterialTraitsTaker.h"

#include <gtest/gtest.h>

namespace {

TEST(OdGiMaterialTraitsTaker, GroupsSetThroughTheInterfaceReadBackWhole)
{
    OdGiMaterialTraitsTaker taker;
    // Setters and getters go through this base reference, while taker itself stays at hand for
    // currentRecord, which gives the record to read a member from directly.
    OdGiMaterialTraits& traits = taker;
    OdGiMaterialColorRecord color;
    color.method = 2;
    color.factor = 0.5;
    color.color.setRGB(1, 2, 3);
    OdGiMaterialMapRecord map;
    map.fileName = u"wood.png";
    map.blendFactor = 0.75;
    traits.setColor3(color, map, 4.5);
    traits.setMap8(map, 6, 7.5);
    // Zero is stored here and comes back as false below.
    traits.setSwitchValue(0);
    traits.setInteger7(9);

    OdGiMaterialColorRecord colorOut;
    OdGiMaterialMapRecord mapOut;
    double value = 0.0;
    traits.color3(colorOut, mapOut, value);
    EXPECT_EQ(colorOut.method, 2);
    EXPECT_EQ(colorOut.color.color(), color.color.color());
    EXPECT_EQ(mapOut.fileName, OdString(u"wood.png"));
    EXPECT_EQ(value, 4.5);
    OdInt32 integer5 = 0;
    double real9 = 0.0;
    traits.map8(mapOut, integer5, real9);
    EXPECT_EQ(mapOut.blendFactor, 0.75);
    EXPECT_EQ(integer5, 6);
    EXPECT_EQ(real9, 7.5);
    EXPECT_FALSE(traits.switchValue());
    EXPECT_EQ(traits.integer7(), 9);
    // Untouched members keep their defaults.
    EXPECT_EQ(traits.integer2(), 1);
    EXPECT_EQ(traits.real4(), 100.0);
    EXPECT_EQ(taker.currentRecord().integer6, 3);
}

}  // namespace
