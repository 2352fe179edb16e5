// The compound linetyper: up to 3 components of up to 8 strokes each (flags, lengths among 0,
// 1e-12, 1e300, NaN and small values, widths, width and cap modes 0 to 5 and 30, fit flags, phase,
// repetitions, offset), per-entity modifiers, a scale and one curve (a polyline, a polygon, a
// circle or an arc), drawn through the node into a geometry that counts what arrives and checks
// that every point is finite when the input was, and that the primitives stay within what the
// points one curve may take allow.
#include "FuzzInput.h"

#include "gi/clip/OdGiOrthoClipper.h"
#include "gi/conveyor/OdGiConveyorNodeImpl.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/conveyor/OdGiXform.h"
#include "gi/linetype/OdGiDgLinetypeTraits.h"
#include "gi/linetype/OdGiDgLinetyper.h"
#include "gi/linetype/OdGiDgLinetyperImpl.h"
#include "gi/linetype/OdGiLinetypeApplier.h"
#include "gi/linetype/testing/LinetypeDrawables.h"
#include "gi/testing/TestDrawContext.h"
#include "gi/testing/TestViewport.h"
#include "gi/vectorizer/OdGiSubEntityTraitsData.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The clipper's own class comes with its implementation; this one passes everything on.
class PassingClipper : public OdGiConveyorNodeImpl<PassingClipper, OdGiOrthoClipper>, public OdGiEmptyGeometry {
public:
    void set(const OdArray<OdGePoint2d>&, bool, double, bool, double) override {}
    void set(OdUInt32, const OdGePoint2d*, bool, double, bool, double) override {}
    void get(OdArray<OdGePoint2d>& boundary, bool& clipLower, double& lowerZ, bool& clipUpper,
             double& upperZ) const override
    {
        boundary.resize(0);
        clipLower = clipUpper = false;
        lowerZ = upperZ = 0.0;
    }
    void setDeviation(const OdGiDeviation*) override {}
    void setDeviation(const OdArray<double>&) override {}
    void setDrawContext(OdGiConveyorContext* pDrawContext) override
    {
        OdGiConveyorNodeImpl::setDrawContext(pDrawContext);
    }
    void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) override
    {
        OdGiConveyorNodeImpl::assignDestGeometry(pDestGeometry);
    }

protected:
    OdGiConveyorGeometry& sourcesTarget() override { return destGeometry(); }
};

class CompoundDrawable : public LinetypeTestDrawable {
public:
    OdArray<DgComponent> components;
    double patternLength = 0.0;

protected:
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits* pTraits) const override
    {
        if (auto* pDg = dynamic_cast<OdGiDgLinetypeTraits*>(pTraits)) {
            pDg->setComponents(components);
            pDg->setPatternLength(patternLength);
        }
        return 0;
    }
};

class CountingGeometry : public OdGiEmptyGeometry {
public:
    void polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d*, const OdGeVector3d*,
                      OdInt32) override
    {
        check(numPoints, vertexList);
    }
    void polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d*,
                     const OdGeVector3d*) override
    {
        check(numPoints, vertexList);
    }

    bool finiteInput = true;
    double primitives = 0.0;

private:
    void check(OdInt32 numPoints, const OdGePoint3d* points)
    {
        FUZZ_CHECK(numPoints >= 0);
        ++primitives;
        if (!finiteInput)
            return;
        for (OdInt32 i = 0; i < numPoints; ++i)
            FUZZ_CHECK(std::isfinite(points[i].x) && std::isfinite(points[i].y) && std::isfinite(points[i].z));
    }
};

// The system services (text styles ask them for fonts) and the classes a compound linetyper is
// made of, for the life of the run.
struct CompoundToolkit {
    CompoundToolkit();
    FakeSystemServices system;
};

void registerClasses()
{
    static CompoundToolkit* toolkit = new CompoundToolkit;
    (void)toolkit;
}

CompoundToolkit::CompoundToolkit()
{
    OdGiConveyorNode::rxInit();
    OdGiXform::rxInit();
    OdGiXformOptimizer::rxInit();
    OdGiTranslationXform::rxInit();
    OdGiLinetypeApplier::rxInit();
    OdGiLinetyper::rxInit();
    odgiRegisterNodeClass(OdGiOrthoClipper::g_pDesc, u"OdGiOrthoClipper", OdGiConveyorNode::desc(),
                          &odgiNodePseudoConstructor<PassingClipper, OdGiOrthoClipper>);
    OdGiDgLinetypeTraits::rxInit();
    OdGiDgLinetyper::rxInit();
}

double takeLength(FuzzInput& in, bool& finite)
{
    const double special[] = {0.0, 1e-12, 1e300, std::numeric_limits<double>::quiet_NaN()};
    const uint8_t b = in.take<uint8_t>();
    if (b < 64) {
        const double value = special[b % 4];
        finite = finite && std::isfinite(value);
        return value;
    }
    return in.take<int8_t>() / 8.0;
}

double takeSmall(FuzzInput& in)
{
    return in.take<int8_t>() / 16.0;
}

OdGePoint3d takePoint(FuzzInput& in)
{
    return OdGePoint3d(in.take<int8_t>() / 4.0, in.take<int8_t>() / 4.0, in.takeBool() ? in.take<int8_t>() / 4.0 : 0.0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    registerClasses();
    FuzzInput in(data, size);
    bool finite = true;

    OdStaticRxObject<CompoundDrawable> linetype;
    const unsigned componentCount = in.takeBelow(4);
    for (unsigned k = 0; k < componentCount; ++k) {
        DgComponent component;
        component.flags = in.take<uint8_t>() & 0x3f;
        component.length = in.takeBool() ? 1.0 : 0.0;
        component.phase = in.takeBool() ? takeLength(in, finite) : 0.0;
        component.repetitions = OdInt32(in.take<int8_t>());
        component.offset = in.takeBool() ? takeLength(in, finite) : 0.0;
        const unsigned strokeCount = in.takeBelow(9);
        for (unsigned i = 0; i < strokeCount; ++i) {
            DgStroke stroke;
            stroke.flags = in.take<uint8_t>() & 0xe7;
            stroke.length = takeLength(in, finite);
            stroke.startWidth = in.takeBool() ? takeLength(in, finite) : 0.0;
            stroke.endWidth = in.takeBool() ? takeLength(in, finite) : 0.0;
            stroke.widthMode = OdInt32(in.takeBelow(4));
            const OdInt32 caps[] = {0, 1, 2, 3, 4, 5, 30};
            stroke.capMode = caps[in.takeBelow(7)];
            component.strokes.append(stroke);
        }
        linetype.components.append(component);
    }
    linetype.patternLength = in.takeBool() ? takeLength(in, finite) : 0.0;

    OdGiLineStyleModifiersData modifiers;
    const bool withModifiers = in.takeBool();
    if (withModifiers) {
        modifiers.flags = in.take<uint16_t>() & 0x3ff;
        for (double& value : modifiers.values)
            value = in.takeBool() ? takeLength(in, finite) : takeSmall(in);
    }
    const double scale = 0.25 + in.take<uint8_t>() / 32.0;

    OdStaticRxObject<LinetypeGiContext> giContext;
    OdStaticRxObject<TestViewport> viewport;
    TestDrawContext context;
    context.traits().setContext(&giContext);
    context.pViewport = &viewport;
    if (withModifiers)
        context.traits().setLineStyleModifiers(&modifiers);
    giContext.drawables[fakeId(1)] = &linetype;

    CountingGeometry dest;
    dest.finiteInput = finite;
    OdGiDgLinetyperPtr pNode = OdGiDgLinetyper::createObject();
    auto* node = static_cast<OdGiDgLinetyperImpl*>(pNode.get());
    node->setDrawContext(&context);
    node->setDestGeometry(dest);
    node->setAnalyticArcs(in.takeBool());
    node->setLinetype(fakeId(1), scale, 0.0);
    OdGiConveyorGeometry& geometry = static_cast<OdGiGeometrySimplifier&>(*node);
    const OdGeVector3d normal(0, 0, 1);
    try {
        switch (in.takeBelow(4)) {
        case 0:
        case 1: {
            std::vector<OdGePoint3d> points(2 + in.takeBelow(9));
            for (OdGePoint3d& p : points)
                p = takePoint(in);
            if (in.takeBelow(4) == 0)
                geometry.polygonProc(OdInt32(points.size()), points.data(), &normal, nullptr);
            else
                geometry.polylineProc(OdInt32(points.size()), points.data(), nullptr, nullptr, -1);
            break;
        }
        case 2:
            geometry.circleProc(takePoint(in), std::fabs(takeSmall(in)) * 8.0 + 0.5, normal, nullptr);
            break;
        default: {
            const OdGeVector3d start(1, 0, 0);
            geometry.circularArcProc(OdGePoint3d(0, 0, 0), std::fabs(takeSmall(in)) * 8.0 + 0.5, normal, start,
                                     takeSmall(in) * 4.0, 0, nullptr);
            break;
        }
        }
    }
    catch (const OdError&) {
        // A clear error for input the node cannot draw is a valid answer.
    }
    // The strokes of all components and passes together are held to the points one curve may
    // take: each laid stroke costs at least two of them and gives at most two primitives (the
    // sides of an open one). Components drawn solid instead give one or two each, per segment.
    FUZZ_CHECK(dest.primitives <= OdGiDgLinetypeApplierImpl::kMaxPointsPerCurve + 100.0);
    return 0;
}
