#pragma once
// Test support: a linetyper node over a test draw context whose graphics context
// opens the drawables a test files (LinetypeDrawables.h), a source output that
// shows where it sends, and a destination that records.

#include "gi/conveyor/OdGiPolyline.h"
#include "gi/linetype/OdGiLinetypeApplier.h"
#include "gi/linetype/OdGiLinetyperImpl.h"
#include "gi/linetype/testing/LinetypeDrawables.h"
#include "gi/linetype/testing/LinetypeSamples.h"
#include "gi/testing/RecordingConveyorGeometry.h"
#include "gi/testing/TestDrawContext.h"
#include "gi/testing/TestGiContext.h"
#include "gi/testing/TestViewport.h"
#include "runtime/OdGiDrawable.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class TestSourceOutput : public OdGiConveyorOutput {
public:
    void setDestGeometry(OdGiConveyorGeometry& geometry) override { pDest = &geometry; }
    OdGiConveyorGeometry& destGeometry() const override { return *pDest; }
    OdGiConveyorGeometry* pDest = nullptr;
};

// Records also the constant width of the lightweight polylines that arrive.
class LinetypeRecordingGeometry : public RecordingConveyorGeometry {
public:
    void plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm, OdUInt32 fromIndex,
                   OdUInt32 toIndex) override
    {
        RecordingConveyorGeometry::plineProc(polyline, pXfm, fromIndex, toIndex);
        calls.back().numbers = {polyline.constantWidth()};
    }
    std::vector<const Call*> named(const std::string& name) const
    {
        std::vector<const Call*> out;
        for (const Call& c : calls) {
            if (c.name == name)
                out.push_back(&c);
        }
        return out;
    }
};

class ApplierClassScope {
public:
    ApplierClassScope() { OdGiLinetypeApplier::rxInit(); }
    ~ApplierClassScope() { OdGiLinetypeApplier::rxUninit(); }
};

class LinetyperTest : public ::testing::Test {
protected:
    LinetyperTest()
    {
        context.traits().setContext(&giContext);
        context.pView = &view;
        context.pViewport = &viewport;
        node = std::make_unique<OdStaticRxObject<OdGiLinetyperImpl>>();
        node->setDrawContext(&context);
        node->setDestGeometry(dest);
        node->input().addSourceNode(source);
    }
    ~LinetyperTest() override { node->input().removeSourceNode(source); }

    // Files a linetype under id n and selects it.
    OdUInt32 select(std::uintptr_t n, const OdGiLinetype& pattern, double scale = 1.0, double minimum = 0.0,
                    OdUInt32 flags = 0)
    {
        auto& drawable = linetypes[n];
        if (!drawable)
            drawable = std::make_unique<OdStaticRxObject<TestLinetypeDrawable>>();
        drawable->pattern = pattern;
        drawable->flags = flags;
        giContext.drawables[fakeId(n)] = drawable.get();
        return node->setLinetype(fakeId(n), scale, minimum);
    }
    OdGiConveyorGeometry& nodeGeometry() { return static_cast<OdGiGeometrySimplifier&>(*node); }
    // What the node keeps (it lets this fixture read and set them).
    OdUInt32 stateFlags() const { return node->m_stateFlags; }
    int fitMode() const { return node->m_fitMode; }
    void setFitMode(int fitMode) { node->m_fitMode = fitMode; }
    OdGiLinetypeApplier& applier() const { return *node->m_pApplier; }
    // Draws a polyline through the node as its sources would.
    void drawPolyline(std::initializer_list<OdGePoint3d> points, const OdGeVector3d* pNormal = nullptr)
    {
        const std::vector<OdGePoint3d> v(points);
        source.destGeometry().polylineProc(OdInt32(v.size()), v.data(), pNormal, nullptr, -1);
    }

    // Text styles ask the system registry for fonts.
    FakeSystemServices services;
    ApplierClassScope applierClass;
    OdStaticRxObject<LinetypeGiContext> giContext;
    OdStaticRxObject<TestGsView> view;
    OdStaticRxObject<TestViewport> viewport;
    TestDrawContext context;
    LinetypeRecordingGeometry dest;
    TestSourceOutput source;
    std::map<std::uintptr_t, std::unique_ptr<OdStaticRxObject<TestLinetypeDrawable>>> linetypes;
    std::unique_ptr<OdStaticRxObject<OdGiLinetyperImpl>> node;
};
