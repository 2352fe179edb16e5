#pragma once
// Test support for the graphics-system vectorizers: the run-time classes their conveyor
// is built from, drawables that draw a line or throw, and a fixture with a device, a
// view that is its own vectorizer (bound to a graphics context) and a recording
// geometry on the vectorizer's output.

#include "gi/conveyor/OdGiConveyorEmbranchment.h"
#include "gi/linetype/OdGiDgLinetypeTraits.h"
#include "gi/linetype/OdGiDgLinetyper.h"
#include "gi/linetype/OdGiLinetypeApplier.h"
#include "gi/linetype/OdGiLinetypeRedir.h"
#include "gi/linetype/OdGiLinetyper.h"
#include "gi/testing/RecordingConveyorGeometry.h"
#include "gi/testing/VectorizerClasses.h"
#include "gs/cache/OdGsExtAccum.h"
#include "gs/testing/GsTestObjects.h"
#include "gs/view/OdGsBaseViewVectorizer.h"
#include "runtime/OdGiGeometry.h"

#include <functional>

// The system services and the classes of the base vectorizer, the linetype branch, the
// embranchment and the graphics system's extents node, registered for the life of the
// object.
class GsVectorizerClasses {
public:
    GsVectorizerClasses()
    {
        OdGiLinetypeApplier::rxInit();
        OdGiLinetyper::rxInit();
        OdGiDgLinetypeTraits::rxInit();
        OdGiDgLinetyper::rxInit();
        OdGiLinetypeRedir::rxInit();
        OdGiConveyorEmbranchment::rxInit();
        OdGsExtAccum::rxInit();
    }
    ~GsVectorizerClasses()
    {
        OdGsExtAccum::rxUninit();
        OdGiConveyorEmbranchment::rxUninit();
        OdGiLinetypeRedir::rxUninit();
        OdGiDgLinetyper::rxUninit();
        OdGiDgLinetypeTraits::rxUninit();
        OdGiLinetyper::rxUninit();
        OdGiLinetypeApplier::rxUninit();
    }
    GsVectorizerClasses(const GsVectorizerClasses&) = delete;
    GsVectorizerClasses& operator=(const GsVectorizerClasses&) = delete;

private:
    FakeSystemServices m_services;
    VectorizerClasses m_base;
};

// A root drawable that draws a polyline through its points, after running its hook
// (which may throw) and counting the draws.
class LineDrawable : public TestRootDrawable {
public:
    std::vector<OdGePoint3d> points{OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0)};
    std::function<void(OdGiWorldDraw*)> onDraw;
    mutable int draws = 0;

protected:
    bool drawWorldImpl(OdGiWorldDraw* pWd) const override
    {
        ++draws;
        if (onDraw)
            onDraw(pWd);
        pWd->geometry().polyline(OdInt32(points.size()), points.data(), nullptr, -1);
        return true;
    }
};
typedef OdSmartPtr<LineDrawable> LineDrawablePtr;

// A graphics context with plot styles: the kind, and one record answered for every
// colour index and name.
class PlotStyleContext : public TestOpeningContext {
public:
    OdUInt32 plotStyleType() const override { return kind; }
    void plotStyleByColorIndex(OdUInt32, PlotStyleData& data) const override { data = record; }
    void plotStyleByNameId(OdDbStub*, PlotStyleData& data) const override { data = record; }
    bool regenAbort() const override { return bAbort; }
    void sectionGeometryManager(OdRxObjectPtr& pManager) const override { pManager = pSectionManager; }

    OdRxObjectPtr pSectionManager;
    OdUInt32 kind = 0;
    PlotStyleData record;
    bool bAbort = false;
};

class GsVectorizerTest : public ::testing::Test {
protected:
    GsVectorizerTest()
    {
        device = OdRxObjectImpl<TestDevice>::createObject();
        view = OdGsBaseViewVectorizer::createObject();
        view->init(device.get());
        device->addView(view.get());
        view->setViewport(OdGsDCRectDouble{OdGePoint2d(0, 100), OdGePoint2d(100, 0)});
        view->setView(OdGePoint3d(0, 0, 10), OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0), 10, 10, 0);
        view->setUserGiContext(&context);
        vectorizer().chainOutput().setDestGeometry(sink);
    }
    ~GsVectorizerTest() override
    {
        if (view)
            view->setUserGiContext(nullptr);
    }
    OdGsBaseViewVectorizer& vectorizer() { return static_cast<OdGsBaseViewVectorizer&>(*view); }
    LineDrawablePtr line(const OdGePoint3d& from, const OdGePoint3d& to)
    {
        LineDrawablePtr p = OdRxObjectImpl<LineDrawable>::createObject();
        p->points = {from, to};
        return p;
    }
    int countCalls(const char* name) const
    {
        int n = 0;
        for (const auto& call : sink.calls)
            n += call.name == name ? 1 : 0;
        return n;
    }

    GsVectorizerClasses classes;
    OdStaticRxObject<PlotStyleContext> context;
    RecordingConveyorGeometry sink;
    TestDevicePtr device;
    OdSmartPtr<OdGsViewImpl> view;
};
