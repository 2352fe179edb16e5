#pragma once
// Test support: registers the classes of the visual-style values and
// containers for the life of a test and removes them in reverse afterwards.

#include "gi/traits/OdGiVariant.h"
#include "gi/traits/OdGiVisualStyleDataContainer.h"

#include <gtest/gtest.h>

class VisualStyleClassesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        OdGiVariant::rxInit();
        OdGiVariantColorContainer::rxInit();
        OdGiVariantTableContainer::rxInit();
        OdGiVisualStyleDataContainer::rxInit();
        OdGiVisualStyleDataContainer::OdGiFaceStyleDataContainer::rxInit();
        OdGiVisualStyleDataContainer::OdGiEdgeStyleDataContainer::rxInit();
        OdGiVisualStyleDataContainer::OdGiDisplayStyleDataContainer::rxInit();
    }
    void TearDown() override
    {
        OdGiVisualStyleDataContainer::OdGiDisplayStyleDataContainer::rxUninit();
        OdGiVisualStyleDataContainer::OdGiEdgeStyleDataContainer::rxUninit();
        OdGiVisualStyleDataContainer::OdGiFaceStyleDataContainer::rxUninit();
        OdGiVisualStyleDataContainer::rxUninit();
        OdGiVariantTableContainer::rxUninit();
        OdGiVariantColorContainer::rxUninit();
        OdGiVariant::rxUninit();
    }
};
