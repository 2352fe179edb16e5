#pragma once
// Test support: the conveyor's classes (GiNodeClassesFixture) and those an
// orthogonal clipper is made of (extents accumulator, spatial filter, prism
// intersector, the clipper itself), registered for the life of a test. A
// deviation object that counts how often it is asked shows which inner node a
// curve passed: the prism intersector tessellates what it records.

#include "gi/clip/OdGiOrthoClipper.h"
#include "gi/clip/OdGiOrthoPrismIntersector.h"
#include "gi/clip/OdGiSpatialFilter.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/conveyor/OdGiExtAccum.h"
#include "gi/testing/GiNodeClassesFixture.h"

class CountingDeviation : public OdGiDeviation {
public:
    double deviation(OdUInt32, const OdGePoint3d&) const override
    {
        ++asked;
        return value;
    }
    double value = 0.01;
    mutable int asked = 0;
};

class ClipNodeClassesFixture : public GiNodeClassesFixture {
protected:
    void SetUp() override
    {
        GiNodeClassesFixture::SetUp();
        OdGiExtAccum::rxInit();
        OdGiSpatialFilter::rxInit();
        OdGiOrthoPrismIntersector::rxInit();
        OdGiOrthoClipper::rxInit();
    }
    void TearDown() override
    {
        OdGiOrthoClipper::rxUninit();
        OdGiOrthoPrismIntersector::rxUninit();
        OdGiSpatialFilter::rxUninit();
        OdGiExtAccum::rxUninit();
        GiNodeClassesFixture::TearDown();
    }
};
