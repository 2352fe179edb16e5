/*
 * Supports tests of compound linetypes at two levels. At the lower one a record is laid along a
 * curve and the applier's reports are kept for checking. At the upper one a linetype is filed
 * under an id and selected, the node opens it and reads its components, and drawn polylines come
 * out as recorded primitives. The node's classes must be registered before it is created and stay
 * registered until it is released, which the order of the fixture's members ensures.
 */
#pragma once
// Test support for compound linetypes: a drawable that writes a compound
// description, a stand-in clipper registered under the clipper's class, a taker
// that records what the compound applier reports, and a compound linetyper over
// the test draw context with the classes it needs registered.

#include "gi/clip/OdGiOrthoClipper.h"
#include "gi/conveyor/OdGiConveyorNodeImpl.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/conveyor/OdGiXform.h"
#include "gi/linetype/OdGiDgLinetypeApplierImpl.h"
#include "gi/linetype/OdGiDgLinetypeTraits.h"
#include "gi/linetype/OdGiDgLinetyper.h"
#include "gi/linetype/OdGiDgLinetyperImpl.h"
#include "gi/linetype/OdGiLinetypeApplier.h"
#include "gi/linetype/testing/LinetyperFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Writes its components and pattern length (and, when set, a scale).
class TestDgLinetypeDrawable : public LinetypeTestDrawable {
public:
    OdArray<DgComponent> components;
    double patternLength = 0.0;
    OdUInt32 flags = 0;
    double scaleOverride = 0.0;
    // It counts how often the linetype was read, which tells a cached linetype from one opened
    // again. It is mutable because applyTraitsImpl is const.
    mutable int passes = 0;

protected:
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits* pTraits) const override
    {
        ++passes;
        // Traits of another kind receive nothing, but the pass is still counted and the flags are
        // still returned.
        if (auto* pDg = dynamic_cast<OdGiDgLinetypeTraits*>(pTraits)) {
            pDg->setComponents(components);
            pDg->setPatternLength(patternLength);
            // Zero means that no scale is written, so the one the node supplied stays in force.
            if (scaleOverride != 0.0)
                pDg->setScale(scaleOverride);
        }
        return flags;
    }
};

// Passes everything through (its own geometry is never fed); remembers what it
// was given.
class FakeOrthoClipper : public OdGiConveyorNodeImpl<FakeOrthoClipper, OdGiOrthoClipper>, public OdGiEmptyGeometry {
public:
    void set(const OdArray<OdGePoint2d>& boundary, bool, double, bool, double) override { m_boundary = boundary; }
    void set(OdUInt32 numPoints, const OdGePoint2d* points, bool, double, bool, double) override
    {
        // Emptying the array first makes a second call replace the boundary, as the array form
        // above does.
        m_boundary.resize(0);
        for (OdUInt32 i = 0; i < numPoints; ++i)
            m_boundary.append(points[i]);
    }
    void get(OdArray<OdGePoint2d>& boundary, bool& clipLower, double& lowerZ, bool& clipUpper,
             double& upperZ) const override
    {
        boundary = m_boundary;
        // The height limits given to set are not kept, so a caller reads back a boundary without
        // limits.
        clipLower = clipUpper = false;
        lowerZ = upperZ = 0.0;
    }
    // The two forms are remembered separately, and setting one leaves the other as it was.
    void setDeviation(const OdGiDeviation* pDeviation) override { pLastDeviation = pDeviation; }
    void setDeviation(const OdArray<double>& deviations) override { lastDeviations = deviations; }
    void setDrawContext(OdGiConveyorContext* pDrawContext) override
    {
        OdGiConveyorNodeImpl::setDrawContext(pDrawContext);
    }
    void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) override
    {
        OdGiConveyorNodeImpl::assignDestGeometry(pDestGeometry);
    }

    const OdGiDeviation* pLastDeviation = nullptr;
    OdArray<double> lastDeviations;

protected:
    // Sources are given the destination itself, which is what makes the clipper transparent.
    OdGiConveyorGeometry& sourcesTarget() override { return destGeometry(); }

private:
    OdArray<OdGePoint2d> m_boundary;
};

inline void registerFakeOrthoClipper()
{
    // Registering under the real clipper's descriptor and name makes code that creates an
    // OdGiOrthoClipper by its class receive this one. The base class descriptor is passed here, so
    // OdGiConveyorNode must be registered first.
    odgiRegisterNodeClass(OdGiOrthoClipper::g_pDesc, u"OdGiOrthoClipper", OdGiConveyorNode::desc(),
                          &odgiNodePseudoConstructor<FakeOrthoClipper, OdGiOrthoClipper>);
}

inline void unregisterFakeOrthoClipper()
{
    odgiUnregisterNodeClass(OdGiOrthoClipper::g_pDesc);
}

// The classes a compound linetyper is made of, for the life of a scope.
class DgClassesScope {
public:
    DgClassesScope()
    {
        // The common base goes first and the compound linetyper last, after the classes that it is
        // made of.
        OdGiConveyorNode::rxInit();
        OdGiXform::rxInit();
        OdGiXformOptimizer::rxInit();
        OdGiTranslationXform::rxInit();
        OdGiLinetypeApplier::rxInit();
        OdGiLinetyper::rxInit();
        registerFakeOrthoClipper();
        OdGiDgLinetypeTraits::rxInit();
        OdGiDgLinetyper::rxInit();
    }
    ~DgClassesScope()
    {
        // The exact reverse of the constructor, so a class is removed before those it builds on.
        OdGiDgLinetyper::rxUninit();
        OdGiDgLinetypeTraits::rxUninit();
        unregisterFakeOrthoClipper();
        OdGiLinetyper::rxUninit();
        OdGiLinetypeApplier::rxUninit();
        OdGiTranslationXform::rxUninit();
        OdGiXformOptimizer::rxUninit();
        OdGiXform::rxUninit();
        OdGiConveyorNode::rxUninit();
    }
    // A copy would unregister the same classes a second time when it is destroyed.
    DgClassesScope(const DgClassesScope&) = delete;
    DgClassesScope& operator=(const DgClassesScope&) = delete;
};

// Records every report of the compound applier.
class RecordingDgTaker : public OdGiDgLinetypeApplierImpl::DgSegTaker {
public:
    // The reports are filled by position, so the order of these fields matters. Fields left out at
    // the end keep their defaults, and stretched stands last because symbols alone set it.
    struct Report {
        std::string name;
        double from = 0.0;
        double to = 0.0;
        // The pointer is kept as given, so it is good only as long as the strokes it points into
        // are neither moved nor freed.
        const DgStroke* pStroke = nullptr;
        // It tells a clip at parameter 0.0 from no clip at all. hasOverride does the same for the
        // start.
        bool hasClip = false;
        double clip = 0.0;
        bool hasOverride = false;
        double override = 0.0;
        bool stretched = false;
    };

    void addDot(double param) override { reports.push_back({"dot", param, param}); }
    void addSegment(double from, double to) override { reports.push_back({"segment", from, to}); }
    void addShape(double param, const OdGiLinetypeDash&) override { reports.push_back({"shape", param, param}); }
    bool isAborted() override
    {
        // Questions are counted even when the answer is no, so a test can see whether laying
        // checks for an abort.
        ++abortQuestions;
        return abortAnswer;
    }
    void addStrokeDot(double param, const DgStroke* pStroke) override
    {
        reports.push_back({"strokeDot", param, param, pStroke});
    }
    void addStroke(double from, double to, const DgStroke* pStroke, const double* pEndClip,
                   const double* pStartOverride) override
    {
        // The optional values are read at once and stored by value, so a report does not depend on
        // how long the caller's doubles live.
        reports.push_back({"stroke", from, to, pStroke, pEndClip != nullptr, pEndClip ? *pEndClip : 0.0,
                           pStartOverride != nullptr, pStartOverride ? *pStartOverride : 0.0});
    }
    void addSymbol(double from, double to, const DgStroke* pStroke, bool stretched, const double* pEndClip,
                   const double* pStartOverride) override
    {
        reports.push_back({"symbol", from, to, pStroke, pEndClip != nullptr, pEndClip ? *pEndClip : 0.0,
                           pStartOverride != nullptr, pStartOverride ? *pStartOverride : 0.0, stretched});
    }
    void setCurve(const OdGeCurve3d* pCurve) override { pCurrentCurve = pCurve; }
    bool normal(OdGeVector3d& normal) override
    {
        normal = elementNormal;
        return true;
    }
    void beginComponent() override { ++components; }
    // The two scales are separate fields, so giving them different values shows which kind was
    // asked for.
    double viewScale(bool byRange) override { return byRange ? rangeScale : plainScale; }
    double strokePoints(const DgStroke&) override { return pointsPerStroke; }

    // The pointers lead into reports and become invalid when another report is added or the vector
    // is cleared, so call this after laying is done.
    std::vector<const Report*> named(const std::string& name) const
    {
        std::vector<const Report*> out;
        for (const Report& r : reports) {
            if (r.name == name)
                out.push_back(&r);
        }
        return out;
    }

    std::vector<Report> reports;
    const OdGeCurve3d* pCurrentCurve = nullptr;
    OdGeVector3d elementNormal = OdGeVector3d(0.0, 0.0, 1.0);
    int components = 0;
    int abortQuestions = 0;
    bool abortAnswer = false;
    double rangeScale = 1.0;
    double plainScale = 1.0;
    double pointsPerStroke = 2.0;
};

// A stroke of the given length and flags (a dash by default).
inline DgStroke dgStroke(double length, OdUInt32 flags = DgStroke::kDash)
{
    // Fields not set here keep the defaults of DgStroke.
    DgStroke stroke;
    stroke.length = length;
    stroke.flags = flags;
    return stroke;
}

inline DgComponent dgComponent(std::initializer_list<DgStroke> strokes, OdUInt32 flags = 0, double length = 1.0)
{
    DgComponent component;
    component.flags = flags;
    component.length = length;
    for (const DgStroke& stroke : strokes)
        component.strokes.append(stroke);
    return component;
}

// A compound applier laying a record into a recording taker.
class DgApplierTest : public ::testing::Test {
protected:
    // It passes the address of the pTraits pointer and not its value, which is still null here.
    // The members are all built by the time this body runs.
    DgApplierTest() { applier.attach(&taker, &pTraits, &modifiers); }
    // Lays one component (or the record as it stands) along the curve.
    bool lay(const OdGeCurve3d& curve, double scale = 1.0)
    {
        // The record is handed over again on each call, so a test may change it or the scale
        // between two calls.
        applier.setRecord(&record, scale);
        return applier.apply(&curve, nullptr, 0);
    }

    OdStaticRxObject<OdGiDgLinetypeApplierImpl> applier;
    RecordingDgTaker taker;
    OdGiSubEntityTraits* pTraits = nullptr;
    DgModifierState modifiers;
    DgLinetypeRecord record;
};

// A compound linetyper made through its class, wired like the plain fixture's node.
class DgLinetyperTest : public ::testing::Test {
protected:
    DgLinetyperTest()
    {
        context.traits().setContext(&giContext);
        context.pView = &view;
        context.pViewport = &viewport;
        // The classes member is already built, so the linetyper's class and those of its parts are
        // registered.
        pNode = OdGiDgLinetyper::createObject();
        // The cast relies on the class creating an OdGiDgLinetyperImpl, which gives the tests
        // access to its internals.
        node = static_cast<OdGiDgLinetyperImpl*>(pNode.get());
        node->setDrawContext(&context);
        node->setDestGeometry(dest);
        node->input().addSourceNode(source);
    }
    ~DgLinetyperTest() override
    {
        // The members are still alive in this body, so the source is detached while both it and
        // the node exist.
        node->input().removeSourceNode(source);
    }

    // Files a compound linetype under id n and selects it.
    OdUInt32 select(std::uintptr_t n, std::initializer_list<DgComponent> components, double scale = 1.0,
                    double minimum = 0.0, double patternLength = 0.0)
    {
        // Selecting an id again rewrites the same drawable, so its pass count carries on, and
        // flags or a scale override set by a test stay in place.
        auto& drawable = linetypes[n];
        if (!drawable)
            drawable = std::make_unique<OdStaticRxObject<TestDgLinetypeDrawable>>();
        // Without this the new components would be added after those of an earlier selection.
        drawable->components.resize(0);
        for (const DgComponent& component : components)
            drawable->components.append(component);
        drawable->patternLength = patternLength;
        giContext.drawables[fakeId(n)] = drawable.get();
        return node->setLinetype(fakeId(n), scale, minimum);
    }
    void drawPolyline(std::initializer_list<OdGePoint3d> points, const OdGeVector3d* pNormal = nullptr)
    {
        const std::vector<OdGePoint3d> v(points);
        source.destGeometry().polylineProc(OdInt32(v.size()), v.data(), pNormal, nullptr, -1);
    }
    // The cast brings both sides to the same base type, so the comparison is between addresses of
    // the same subobject.
    bool passesThrough() { return &source.destGeometry() == static_cast<OdGiConveyorGeometry*>(&dest); }

    // What the node keeps (it lets this fixture read them).
    const DgLinetypeRecord& currentRecord() const { return *node->m_pCurrentRecord; }
    const std::map<OdDbStub*, DgLinetypeRecord>& recordCache() const { return node->m_recordCache; }
    const DgModifierState& modifierState() const { return node->m_modifiers; }
    OdGiDgLinetypeApplierImpl& dgApplier() const { return *node->m_pDgApplier; }
    // This and symbolClipper return plain pointers that the node still owns, so they must not
    // outlive it.
    OdGiXform* symbolXform() const { return node->m_pSymbolXform.get(); }
    OdGiOrthoClipper* symbolClipper() const { return node->m_pSymbolClipper.get(); }

    // Members are destroyed in reverse order. With services and classes declared first, the node
    // below is released while its classes are still registered.
    FakeSystemServices services;
    DgClassesScope classes;
    OdStaticRxObject<LinetypeGiContext> giContext;
    OdStaticRxObject<TestGsView> view;
    OdStaticRxObject<TestViewport> viewport;
    TestDrawContext context;
    LinetypeRecordingGeometry dest;
    TestSourceOutput source;
    // giContext holds plain pointers to these drawables. Keeping them behind unique_ptr fixes
    // their addresses while more ids are added.
    std::map<std::uintptr_t, std::unique_ptr<OdStaticRxObject<TestDgLinetypeDrawable>>> linetypes;
    OdGiDgLinetyperPtr pNode;
    // This is a borrowed view of the object that pNode keeps alive.
    OdGiDgLinetyperImpl* node = nullptr;
};
