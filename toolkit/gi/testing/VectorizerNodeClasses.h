#pragma once
// Test support: the run-time classes a base vectorizer is built from (the conveyor
// nodes, the model-to-view node and the orthogonal clipper its clip stages use),
// registered by the constructor and unregistered in reverse by the destructor.
// Make it the first base or member of whatever holds a vectorizer, so that the
// classes are there before the vectorizer is built and after it is gone. Free of
// the test framework, so that benchmarks use it too.

#include "gi/clip/OdGiOrthoClipper.h"
#include "gi/clip/OdGiOrthoPrismIntersector.h"
#include "gi/clip/OdGiSpatialFilter.h"
#include "gi/conveyor/OdGiConveyorNode.h"
#include "gi/conveyor/OdGiExtAccum.h"
#include "gi/conveyor/OdGiModelToViewProc.h"
#include "gi/conveyor/OdGiPolyline.h"
#include "gi/conveyor/OdGiXform.h"
#include "gi/record/OdGiGeometryRecorderPlayer.h"


class VectorizerClasses {
public:
    VectorizerClasses()
    {
        OdGiConveyorNode::rxInit();
        OdGiXform::rxInit();
        OdGiPolyline::rxInit();
        OdGiXformOptimizer::rxInit();
        OdGiTranslationXform::rxInit();
        OdGiGeometryRecorderPlayer::rxInit();
        OdGiExtAccum::rxInit();
        OdGiSpatialFilter::rxInit();
        OdGiOrthoPrismIntersector::rxInit();
        OdGiOrthoClipper::rxInit();
        OdGiModelToViewProc::rxInit();
    }
    ~VectorizerClasses()
    {
        OdGiModelToViewProc::rxUninit();
        OdGiOrthoClipper::rxUninit();
        OdGiOrthoPrismIntersector::rxUninit();
        OdGiSpatialFilter::rxUninit();
        OdGiExtAccum::rxUninit();
        OdGiGeometryRecorderPlayer::rxUninit();
        OdGiTranslationXform::rxUninit();
        OdGiXformOptimizer::rxUninit();
        OdGiPolyline::rxUninit();
        OdGiXform::rxUninit();
        OdGiConveyorNode::rxUninit();
    }
    VectorizerClasses(const VectorizerClasses&) = delete;
    VectorizerClasses& operator=(const VectorizerClasses&) = delete;
};
