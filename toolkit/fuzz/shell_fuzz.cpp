// Shells and meshes through the geometry simplifier: arbitrary bytes become a vertex list, a face
// list or a mesh size, optional edge, face and vertex data, draw flags and a render mode, driven
// through a recording node's shellProc and meshProc down to its outputs. The same shells also go in
// as glyph outlines (bezierPolyDrawProc with arbitrary point types), and through a projector, the
// perspective preprocessor or a prism intersector (a polygon boundary and both z limits) on their
// way to the node. A refused face list draws nothing, and the
// traits the simplifier changes while drawing are back afterwards.
#include "FuzzInput.h"

#include "ge/OdGeContext.h"
#include "gi/clip/OdGiOrthoPrismIntersectorImpl.h"
#include "gi/conveyor/OdGiEdgeData.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/conveyor/OdGiPerspectivePreprocessorImpl.h"
#include "gi/conveyor/OdGiPlaneProjectorImpl.h"
#include "gi/conveyor/OdGiVertexData.h"
#include "gi/testing/RecordingSimplifier.h"
#include "gi/testing/TestDrawContext.h"
#include "gi/testing/TestGiContext.h"
#include "gi/testing/TestViewport.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

#include "ge/OdGePlane.h"

#include <vector>

namespace {

// Mostly small values on a grid of halves (so that points coincide and faces fold), now and then
// any double at all.
double takeCoordinate(FuzzInput& in)
{
    const uint8_t b = in.take<uint8_t>();
    if (b >= 0xF8)
        return in.take<double>();
    return (int(b) - 124) / 2.0;
}

OdGePoint3d takePoint(FuzzInput& in)
{
    const double x = takeCoordinate(in);
    const double y = takeCoordinate(in);
    const double z = in.takeBool() ? takeCoordinate(in) : 0.0;
    return OdGePoint3d(x, y, z);
}

OdGeVector3d takeVector(FuzzInput& in)
{
    const OdGePoint3d p = takePoint(in);
    return OdGeVector3d(p.x, p.y, p.z);
}

// Per-edge and per-face arrays long enough for any edge or face number of the list.
struct ShellData {
    std::vector<OdUInt16> colors;
    std::vector<OdCmEntityColor> trueColors;
    std::vector<OdInt32> markers;
    std::vector<OdUInt8> visibility;
    std::vector<OdGeVector3d> normals;
    std::vector<OdUInt32> transparencies;
};

void takeEdgeData(FuzzInput& in, size_t count, ShellData& d, OdGiEdgeData& edges)
{
    const uint8_t members = in.take<uint8_t>();
    for (size_t i = 0; i < count; ++i) {
        d.colors.push_back(OdUInt16(in.takeBelow(258)));
        d.markers.push_back(OdInt32(in.take<int8_t>()));
        d.visibility.push_back(OdUInt8(in.takeBelow(3)));
    }
    if (members & 1)
        edges.colors = d.colors.data();
    if (members & 2)
        edges.selectionMarkers = d.markers.data();
    if (members & 4)
        edges.visibility = d.visibility.data();
}

void takeFaceData(FuzzInput& in, size_t count, ShellData& d, OdGiFaceData& faces)
{
    const uint8_t members = in.take<uint8_t>();
    for (size_t i = 0; i < count; ++i) {
        OdCmEntityColor color;
        color.setColorIndex(OdInt16(in.takeBelow(257)));
        d.trueColors.push_back(color);
        d.markers.push_back(OdInt32(in.take<int8_t>()));
        d.visibility.push_back(OdUInt8(in.takeBelow(2)));
        d.normals.push_back(takeVector(in));
        d.transparencies.push_back(0x02000000u | in.take<uint8_t>());
    }
    if (members & 1)
        faces.trueColors = d.trueColors.data();
    if (members & 2)
        faces.selectionMarkers = d.markers.data();
    if (members & 4)
        faces.visibility = d.visibility.data();
    if (members & 8)
        faces.normals = d.normals.data();
    if (members & 16)
        faces.transparencies = d.transparencies.data();
}

struct TraitsSnapshot {
    OdCmEntityColor color;
    OdInt32 lineWeight;
    OdUInt32 drawFlags;
    OdUInt32 transparency;
    bool operator==(const TraitsSnapshot&) const = default;
};

TraitsSnapshot snapshot(OdGiWorldDrawImpl& traits)
{
    return {traits.trueColor(), traits.lineWeight(), traits.drawFlags(), traits.transparency()};
}

void quiet(int) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const OdGeContext::ErrorFunc previous = OdGeContext::gErrorFunc;
    if (in.takeBool())
        OdGeContext::gErrorFunc = &quiet;

    OdStaticRxObject<TestGiContext> giContext;
    OdStaticRxObject<TestGsView> view;
    OdStaticRxObject<TestViewport> viewport;
    TestDrawContext context;
    context.traits().setContext(&giContext);
    context.pView = &view;
    context.pViewport = &viewport;
    context.flags = in.takeBool() ? OdGiConveyorContext::kNotifyMarkers : 0;
    giContext.bSilhouettes = in.takeBool();
    giContext.bClosedCurveFill = in.takeBool();
    view.renderMode = OdInt32(in.takeBelow(9)) - 1;
    viewport.direction = takeVector(in);
    OdGiWorldDrawImpl& traits = context.traits();
    const uint8_t flagBits = in.take<uint8_t>();
    const OdUInt32 flagValues[8] = {0x8, 0x10, 0x8000, 0x100000, 0x800000, 0x1000000, 0x2000000, 0x20};
    OdUInt32 drawFlags = 0;
    for (int i = 0; i < 8; ++i)
        if (flagBits & (1 << i))
            drawFlags |= flagValues[i];
    traits.setDrawFlags(drawFlags);
    traits.setFillType(in.takeBool() ? 1 : 2);
    traits.setLineWeight(OdInt32(in.takeBelow(4)) * 25);
    OdCmEntityColor secondary;
    secondary.setColorIndex(6);
    traits.setSecondaryTrueColor(secondary);

    RecordingSimplifier node(&context);
    const TraitsSnapshot before = snapshot(traits);
    const bool bMesh = in.takeBool();
    try {
        if (bMesh) {
            // Small meshes with their vertices, or sizes past what can be indexed (refused first).
            OdInt32 rows = OdInt32(in.takeBelow(12)) - 1;
            OdInt32 columns = OdInt32(in.takeBelow(12)) - 1;
            if (in.take<uint8_t>() == 0xFF) {
                rows = in.take<OdInt32>() | 0x10000;
                columns = in.take<OdInt32>() | 0x10000;
            }
            const OdInt64 count = rows > 0 && columns > 0 ? OdInt64(rows) * columns : 0;
            const bool bTooLarge = count > 0x7FFFFFFF;
            std::vector<OdGePoint3d> points(bTooLarge ? 1 : size_t(count) + 1);
            if (!bTooLarge && in.takeBool()) {
                // A closed mesh now and then, so that the normals meet across the seam. Only a mesh
                // with vertices is walked: a huge row count beside a negative column count would
                // otherwise loop two billion times over nothing.
                if (count > 0)
                    for (OdInt32 r = 0; r < rows; ++r)
                        for (OdInt32 c = 0; c < columns; ++c)
                            points[size_t(r) * size_t(columns) + size_t(c)] =
                                c + 1 == columns ? points[size_t(r) * size_t(columns)] : takePoint(in);
            }
            else {
                for (OdGePoint3d& p : points)
                    p = takePoint(in);
            }
            const size_t edgesAndFaces = bTooLarge ? 1 : size_t(count) * 2 + 2;
            ShellData edgeArrays, faceArrays;
            OdGiEdgeData edges;
            OdGiFaceData faces;
            takeEdgeData(in, edgesAndFaces, edgeArrays, edges);
            takeFaceData(in, edgesAndFaces, faceArrays, faces);
            node.meshProc(rows, columns, points.data(), in.takeBool() ? &edges : nullptr,
                          in.takeBool() ? &faces : nullptr, nullptr);
        }
        else {
            const size_t numVertices = in.takeBelow(33);
            std::vector<OdGePoint3d> points(numVertices + 1);
            for (size_t i = 0; i < numVertices; ++i)
                points[i] = takePoint(in);
            // Loop counts and indices mostly in range; now and then anything.
            const size_t faceListSize = in.takeBelow(97);
            std::vector<OdInt32> faceList(faceListSize + 1);
            for (size_t i = 0; i < faceListSize; ++i) {
                const uint8_t b = in.take<uint8_t>();
                faceList[i] = b >= 0xF0 ? in.take<OdInt32>() : OdInt32(b % 12) - 3;
            }
            ShellData edgeArrays, faceArrays;
            OdGiEdgeData edges;
            OdGiFaceData faces;
            takeEdgeData(in, faceListSize + 1, edgeArrays, edges);
            takeFaceData(in, faceListSize + 1, faceArrays, faces);
            std::vector<OdGeVector3d> vertexNormals(numVertices + 1);
            for (OdGeVector3d& v : vertexNormals)
                v = takeVector(in);
            OdGiVertexData vertexData;
            vertexData.normals = vertexNormals.data();
            std::vector<OdUInt8> pointTypes(numVertices + 1);
            for (OdUInt8& t : pointTypes)
                t = in.take<uint8_t>();
            // Into the node itself, through a projector, or through the perspective preprocessor.
            OdStaticRxObject<OdGiXYProjectorImpl> xyProjector;
            OdStaticRxObject<OdGiPlaneProjectorImpl> planeProjector;
            OdStaticRxObject<OdGiPerspectivePreprocessorImpl> perspective;
            OdStaticRxObject<OdGiOrthoPrismIntersectorImpl> prism;
            OdGiConveyorGeometry* pInto = &node;
            bool bPrism = false;
            switch (in.takeBelow(5)) {
            case 1:
                xyProjector.output().setDestGeometry(node);
                xyProjector.enable();
                pInto = static_cast<OdGiProjectorGeometry*>(&xyProjector);
                break;
            case 2:
                planeProjector.setProjectionPlane(OdGePlane(takePoint(in), takeVector(in)));
                planeProjector.output().setDestGeometry(node);
                planeProjector.enable();
                pInto = static_cast<OdGiProjectorGeometry*>(&planeProjector);
                break;
            case 3: {
                OdArray<double> deviations;
                for (int i = 0; i < 5; ++i)
                    deviations.append(in.takeBelow(4) * 0.05);
                perspective.setDeviation(deviations);
                perspective.setDrawContext(&context);
                perspective.output().setDestGeometry(node);
                pInto = static_cast<OdGiGeometrySimplifier*>(&perspective);
                break;
            }
            case 4: {
                OdArray<OdGePoint2d> boundary;
                const size_t boundaryPoints = 3 + in.takeBelow(6);
                for (size_t i = 0; i < boundaryPoints; ++i) {
                    const OdGePoint3d p = takePoint(in);
                    boundary.append(OdGePoint2d(p.x, p.y));
                }
                const double lower = takeCoordinate(in);
                const double upper = takeCoordinate(in);
                prism.setBoundary(boundary, true, lower, true, upper);
                OdArray<double> deviations;
                for (int i = 0; i < 5; ++i)
                    deviations.append(0.05 + in.takeBelow(4) * 0.05);
                prism.setDeviation(deviations);
                prism.setDrawContext(&context);
                prism.output().setDestGeometry(node);
                pInto = static_cast<OdGiGeometrySimplifier*>(&prism);
                bPrism = true;
                break;
            }
            default:
                break;
            }
            const bool bOutline = in.takeBool();
            try {
                if (bOutline)
                    pInto->bezierPolyDrawProc(OdInt32(numVertices), points.data(), OdInt32(faceListSize),
                                              faceList.data(), pointTypes.data(), in.takeBool() ? &faces : nullptr);
                else
                    pInto->shellProc(OdInt32(numVertices), points.data(), OdInt32(faceListSize), faceList.data(),
                                     in.takeBool() ? &edges : nullptr, in.takeBool() ? &faces : nullptr,
                                     in.takeBool() ? &vertexData : nullptr);
            }
            catch (const OdError& e) {
                // A refused face list draws nothing (the node records the shell it refuses; the
                // prism intersector refuses it before anything reaches the node).
                if (e.code() == eInvalidIndex)
                    FUZZ_CHECK(node.outputs.size() == (bOutline || bPrism ? 0u : 1u));
                throw;
            }
            if (in.takeBool()) {
                // The polygon form of the same faces, as recorders and clippers ask for it.
                node.generateShellPolygons(OdInt32(faceListSize), faceList.data(), nullptr,
                                           OdInt32(in.takeBelow(6)));
            }
        }
    }
    catch (const OdError&) {
    }
    FUZZ_CHECK(snapshot(traits) == before);
    OdGeContext::gErrorFunc = previous;
    return 0;
}
