#pragma once
// Test support: registers the mapper classes for the life of a test, in the
// order of the graphics-interface module's start-up, and removes them in reverse
// afterwards. A test that removes one itself registers it again before it ends.

#include "gi/material/OdGiMapperItem.h"

#include <gtest/gtest.h>

class MapperClassesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        OdGiMapperItemEntry::rxInit();
        OdGiMapperItem::rxInit();
        OdGiMapperRenderItem::rxInit();
    }
    void TearDown() override
    {
        OdGiMapperRenderItem::rxUninit();
        OdGiMapperItem::rxUninit();
        OdGiMapperItemEntry::rxUninit();
    }
};
