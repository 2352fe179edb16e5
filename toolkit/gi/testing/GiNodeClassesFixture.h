#pragma once
// Test support: registers the conveyor's run-time classes for the life of a test
// and unregisters them in reverse afterwards (a test that unregisters one itself
// registers it again before it ends).

#include "gi/conveyor/OdGiConveyorNode.h"
#include "gi/conveyor/OdGiPolyline.h"
#include "gi/conveyor/OdGiXform.h"
#include "gi/record/OdGiGeometryRecorderPlayer.h"

#include <gtest/gtest.h>

class GiNodeClassesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        OdGiConveyorNode::rxInit();
        OdGiXform::rxInit();
        OdGiPolyline::rxInit();
        OdGiXformOptimizer::rxInit();
        OdGiTranslationXform::rxInit();
        OdGiGeometryRecorderPlayer::rxInit();
    }
    void TearDown() override
    {
        OdGiGeometryRecorderPlayer::rxUninit();
        OdGiTranslationXform::rxUninit();
        OdGiXformOptimizer::rxUninit();
        OdGiXform::rxUninit();
        OdGiConveyorNode::rxUninit();
        OdGiPolyline::rxUninit();
    }
};
