#pragma once
// Test support for the backgrounds and the view bridges: a recording background
// callback, a view with a settable field, device rectangle and visual style, a
// graphics-system vectorizer that records the colours, polygons, shells and raster
// images it is given, drawables that write background, viewport and render
// traits, an image loader extension, and a fixture that registers every class
// these need for one test.

#include "ge/OdGeMatrix3d.h"
#include "gi/context/OdGsBackgroundCallback.h"
#include "gi/context/OdGsVisualStyleProperties.h"
#include "gi/conveyor/OdGiVertexData.h"
#include "gi/testing/RenderTraitsClassesFixture.h"
#include "gi/testing/TestGiContext.h"
#include "gi/testing/TestViewport.h"
#include "gi/testing/VisualStyleClassesFixture.h"
#include "gi/vectorizer/OdGiRasterImageLoader.h"
#include "gs/properties/OdGsBackground.h"
#include "gs/properties/OdGsBackgroundProperties.h"
#include "gs/properties/OdGsRenderSettingsProperties.h"
#include "gs/properties/OdGsViewportProperties.h"
#include "gs/testing/GsVectorizerFixture.h"
#include "gs/view/OdGsBaseVectorizer.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/TestRasterImages.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Records fillPolygon, fillGradientPolygon and drawImage; the device's own five
// operations do nothing.
class RecordingBackgroundCallback : public OdGsBackgroundCallback {
public:
    struct Call {
        std::string name;
        std::vector<OdGePoint3d> points;
        std::vector<OdUInt32> colors;
        std::vector<OdGePoint2d> uv;
        const OdGiRasterImage* pImage = nullptr;
        const OdGiDrawable* pDrawable = nullptr;
    };

    void beginBackground() override {}
    void endBackground() override {}
    void setViewportClip(const OdGePoint2d&, const OdGePoint2d&) override {}
    void resetViewportClip() override {}
    void flush() override {}
    void fillPolygon(OdInt32 count, const OdGePoint3d* points, const OdCmEntityColor* colors) override
    {
        Call& c = add("fillPolygon", count, points);
        c.colors.push_back(colors[0].color());
    }
    void fillGradientPolygon(OdInt32 count, const OdGePoint3d* points, const OdCmEntityColor* colors) override
    {
        Call& c = add("fillGradientPolygon", count, points);
        for (OdInt32 i = 0; i < count; ++i)
            c.colors.push_back(colors[i].color());
    }
    void drawImage(const OdGePoint3d* corners, const OdGiRasterImage* pImage, const ImageContext& context) override
    {
        Call& c = add("drawImage", 4, corners);
        c.pImage = pImage;
        c.pDrawable = context.drawable;
        if (context.uv)
            c.uv.assign(context.uv, context.uv + 4);
    }
    OdUInt32 supportedFeatures() const override { return features; }

    OdUInt32 features = 0;
    std::vector<Call> calls;

private:
    Call& add(const char* name, OdInt32 count, const OdGePoint3d* points)
    {
        calls.push_back(Call{name, std::vector<OdGePoint3d>(points, points + count), {}, {}, nullptr, nullptr});
        return calls.back();
    }
};

// A view with a field rectangle, a device rectangle and eye-to-device transforms
// chosen by the test, and an optional visual style.
class BackgroundTestView : public TestGsView {
public:
    OdGiContext* userGiContext() const override { return pContext; }
    void fieldRectangle(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override
    {
        lowerLeft = fieldLowerLeft;
        upperRight = fieldUpperRight;
    }
    void deviceRectangle(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override
    {
        lowerLeft = deviceLowerLeft;
        upperRight = deviceUpperRight;
    }
    OdGeMatrix3d eyeToDeviceFirst() const override { return eyeToDevice; }
    OdGeMatrix3d eyeToDeviceSecond() const override { return OdGeMatrix3d(); }
    bool visualStyle(OdGiVisualStyle& style) const override
    {
        if (!pStyle)
            return false;
        style = *pStyle;
        return true;
    }

    OdGiContext* pContext = nullptr;
    OdGePoint2d fieldLowerLeft = OdGePoint2d(0, 0);
    OdGePoint2d fieldUpperRight = OdGePoint2d(4, 2);
    OdGePoint2d deviceLowerLeft = OdGePoint2d(0, 0);
    OdGePoint2d deviceUpperRight = OdGePoint2d(400, 200);
    OdGeMatrix3d eyeToDevice = OdGeMatrix3d::scaling(100.0);
    const OdGiVisualStyle* pStyle = nullptr;
};

// A viewport whose device corners the test sets.
class CornersViewport : public TestViewport {
public:
    void viewportDeviceCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override
    {
        lowerLeft = corners[0];
        upperRight = corners[1];
    }
    OdGePoint2d corners[2] = {OdGePoint2d(0, 0), OdGePoint2d(800, 600)};
};

// What the vectorizer was given, in order: "color" (the true colour word),
// "polygon" (points as given), "shell" (points and vertex colours) and "raster"
// (origin, u and v as points, the image).
class RecordingGsVectorizer : public OdGsBaseVectorizer {
public:
    struct Call {
        std::string name;
        std::vector<OdGePoint3d> points;
        std::vector<OdUInt32> colors;
        std::vector<OdInt32> faceList;
        OdGeVector3d u, v;
        const OdGiRasterImage* pImage = nullptr;
        std::vector<double> values;
    };

    void setTrueColor(const OdCmEntityColor& color) override
    {
        calls.push_back(Call{"color", {}, {color.color()}, {}, {}, {}, nullptr, {}});
        OdGsBaseVectorizer::setTrueColor(color);
    }
    void polygon(OdInt32 count, const OdGePoint3d* points) override
    {
        calls.push_back(Call{"polygon", std::vector<OdGePoint3d>(points, points + count), {}, {}, {}, {}, nullptr, {}});
    }
    void shell(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
               const OdGiEdgeData*, const OdGiFaceData*, const OdGiVertexData* pVertexData) override
    {
        Call c{"shell", std::vector<OdGePoint3d>(vertices, vertices + vertexCount), {}, {}, {}, {}, nullptr, {}};
        c.faceList.assign(faceList, faceList + faceListSize);
        if (pVertexData && pVertexData->trueColors) {
            for (OdInt32 i = 0; i < vertexCount; ++i)
                c.colors.push_back(pVertexData->trueColors[i].color());
        }
        calls.push_back(c);
    }
    void viewportRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                             const OdGiRasterImage* pImage, const OdGePoint2d* pBoundary, OdUInt32 boundaryCount,
                             bool transparent, double brightness, double contrast, double fade) override
    {
        calls.push_back(Call{"raster", {origin}, {}, {}, u, v, pImage,
                             {double(boundaryCount), pBoundary ? 1.0 : 0.0, transparent ? 1.0 : 0.0, brightness,
                              contrast, fade}});
    }
    const OdGiViewport* viewport() const override { return &viewportAnswer; }
    // The test's view stands for a bound one.
    OdGsView* view() const override { return pTestView; }

    std::vector<const Call*> named(const std::string& name) const
    {
        std::vector<const Call*> found;
        for (const Call& c : calls) {
            if (c.name == name)
                found.push_back(&c);
        }
        return found;
    }

    std::vector<Call> calls;
    OdStaticRxObject<CornersViewport> viewportAnswer;
    OdGsView* pTestView = nullptr;
};

// The vectorizer as the object the bridges are displayed with.
inline OdRxObject* drawingView(OdGsBaseVectorizer& vectorizer)
{
    return static_cast<OdGiWorldDraw_*>(&vectorizer);
}

// A background drawable of a given type that writes what the test says into the
// traits it is handed; persistent when it has an id.
class BackgroundDrawable : public OdGiDrawable {
public:
    bool isPersistent() const override { return m_id != nullptr; }
    OdDbStub* id() const override { return m_id; }
    void setGsNode(OdGsCache*) override {}
    OdGsCache* gsNode() const override { return nullptr; }
    OdUInt32 kindCode() const override { return OdUInt32(type); }

    OdDbStub* m_id = nullptr;
    OdInt32 type = 5;
    OdUInt32 attributeFlags = 0;
    std::function<void(OdGiDrawableTraits*)> fill;
    mutable int reads = 0;

protected:
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits* pTraits) const override
    {
        if (pTraits) {
            ++reads;
            if (fill)
                fill(pTraits);
        }
        return attributeFlags;
    }
    bool drawWorldImpl(OdGiWorldDraw*) const override { return true; }
    void drawViewportImpl(OdGiViewportDraw*) const override {}
};

// A context that opens the test's drawables by id and can say it plots.
class BridgeTestContext : public TestGiContext {
public:
    OdGiDrawablePtr openDrawable(OdDbStub* id) const override
    {
        auto it = drawables.find(id);
        return it == drawables.end() ? OdGiDrawablePtr() : OdGiDrawablePtr(it->second);
    }
    bool isPlotGeneration() const override { return bPlotting; }

    std::map<OdDbStub*, OdGiDrawable*> drawables;
    bool bPlotting = false;
};

// Answers every load with the test's image (or none) and notes the names asked.
class TestImageLoaderPE : public OdGiRasterImageLoaderPE {
public:
    void loadRasterImage(OdGiRasterImagePtr& result, const OdString& fileName, OdRxObject*) const override
    {
        names.push_back(fileName);
        result = pImage;
    }
    OdGiRasterImagePtr pImage;
    mutable std::vector<OdString> names;
};

// An image of the given pixel size and resolution (pixels per unit).
class ResolutionRasterImage : public TestRasterImageT<OdGiRasterImage> {
public:
    ResolutionRasterImage(OdUInt32 width, OdUInt32 height, double xPerUnit, double yPerUnit)
        : TestRasterImageT<OdGiRasterImage>(width, height, 8), m_x(xPerUnit), m_y(yPerUnit)
    {
    }
    OdUInt32 resolution(double& xPerUnit, double& yPerUnit) const override
    {
        xPerUnit = m_x;
        yPerUnit = m_y;
        return 0;
    }

private:
    double m_x, m_y;
};

inline OdGiRasterImagePtr testImage(OdUInt32 width, OdUInt32 height, double xPerUnit, double yPerUnit)
{
    OdSmartPtr<ResolutionRasterImage> p =
        OdRxObjectImpl<ResolutionRasterImage>::createObject(width, height, xPerUnit, yPerUnit);
    return OdGiRasterImagePtr(p.get());
}

inline OdDbStub* bridgeTestId(std::uintptr_t n)
{
    return reinterpret_cast<OdDbStub*>(n * 16);
}

inline OdCmEntityColor rgbColor(OdUInt8 r, OdUInt8 g, OdUInt8 b)
{
    OdCmEntityColor color;
    color.setRGB(r, g, b);
    return color;
}

// Registers the classes of one test: the vectorizer's nodes, the render traits,
// the visual-style values, the raster image loader with the test's extension,
// the backgrounds and the bridges; and builds a vectorizer bound to the view.
class BackgroundFixture : public RenderTraitsClassesFixture {
protected:
    void SetUp() override
    {
        RenderTraitsClassesFixture::SetUp();
        m_styles.SetUp();
        OdGiRasterImageLoaderPE::rxInit();
        OdGiRasterImageLoader::rxInit();
        OdGiRasterImageLoader::desc()->addExtension(OdGiRasterImageLoaderPE::desc(), &loaderPE);
        OdGsBackground::rxInit();
        for (const auto& c : backgroundClasses())
            c.first();
        OdGsProperties::rxInit();
        OdGsBackgroundProperties::rxInit();
        OdGsViewportProperties::rxInit();
        OdGsRenderEnvironmentProperties::rxInit();
        OdGsRenderSettingsProperties::rxInit();
        view.pContext = &context;
        vectorizer.emplace();
        vectorizer->setContext(&context);
        vectorizer->pTestView = &view;
    }
    void TearDown() override
    {
        vectorizer.reset();
        OdGsRenderSettingsProperties::rxUninit();
        OdGsRenderEnvironmentProperties::rxUninit();
        OdGsViewportProperties::rxUninit();
        OdGsBackgroundProperties::rxUninit();
        OdGsProperties::rxUninit();
        for (auto it = backgroundClasses().rbegin(); it != backgroundClasses().rend(); ++it)
            it->second();
        OdGsBackground::rxUninit();
        OdGiRasterImageLoader::rxUninit();
        OdGiRasterImageLoaderPE::rxUninit();
        m_styles.TearDown();
        RenderTraitsClassesFixture::TearDown();
    }

    static const std::vector<std::pair<void (*)(), void (*)()>>& backgroundClasses()
    {
        static const std::vector<std::pair<void (*)(), void (*)()>> classes = {
            {&OdGsSolidBackgroundImpl::rxInit, &OdGsSolidBackgroundImpl::rxUninit},
            {&OdGsGradientBackgroundImpl::rxInit, &OdGsGradientBackgroundImpl::rxUninit},
            {&OdGsImageBackgroundImpl::rxInit, &OdGsImageBackgroundImpl::rxUninit},
            {&OdGsGroundPlaneBackgroundImpl::rxInit, &OdGsGroundPlaneBackgroundImpl::rxUninit},
            {&OdGsSkyBackgroundImpl::rxInit, &OdGsSkyBackgroundImpl::rxUninit},
            {&OdGsIBLBackgroundImpl::rxInit, &OdGsIBLBackgroundImpl::rxUninit},
        };
        return classes;
    }

    // The drawable registered under id n in the context.
    BackgroundDrawable& persistent(std::uintptr_t n, OdInt32 type)
    {
        BackgroundDrawable& d = drawables[n];
        d.m_id = bridgeTestId(n);
        d.type = type;
        context.drawables[d.m_id] = &d;
        return d;
    }

    class Styles : public VisualStyleClassesFixture {
    public:
        using VisualStyleClassesFixture::SetUp;
        using VisualStyleClassesFixture::TearDown;
        void TestBody() override {}
    } m_styles;
    GsVectorizerClasses m_vectorizerClasses;
    OdStaticRxObject<TestImageLoaderPE> loaderPE;
    OdStaticRxObject<BridgeTestContext> context;
    OdStaticRxObject<BackgroundTestView> view;
    std::optional<OdStaticRxObject<RecordingGsVectorizer>> vectorizer;
    std::map<std::uintptr_t, OdStaticRxObject<BackgroundDrawable>> drawables;
    RecordingBackgroundCallback callback;
};
