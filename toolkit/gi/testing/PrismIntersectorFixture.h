/*
 * Builds the chain entry, node, sink: a test draws into geometry(), the intersector clips against
 * what setRect or setLimits gave it, and the results are read from sink. The sink records through
 * its base class and keeps further copies beside the base's call list. The node exists only
 * between SetUp and TearDown, inside the time its class is registered.
 */
#pragma once
// Test support: a prism intersector made through its class, fed by an entry point
// and drawing into a recording sink (PrismShellSink, which also keeps the edge
// visibilities, vertex colours and face colours of shells), with a draw context
// over a test graphics context and a small fixed deviation.

#include "gi/clip/OdGiOrthoPrismIntersector.h"
#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/testing/GiNodeClassesFixture.h"
#include "gi/testing/RecordingConveyorGeometry.h"
#include "gi/testing/TestDrawContext.h"
#include "gi/testing/TestGiContext.h"
#include "runtime/OdGiDrawableTraits.h"
#include "runtime/OdRxObjectImpl.h"

#include <cstdlib>
#include <string>
#include <utility>

#include <vector>

class PrismShellSink : public RecordingConveyorGeometry {
public:
    // Holds copies, so a test can look at the values after the caller's arrays are gone.
    struct ShellExtras {
        std::vector<int> visibility;             // empty when no visibility array came
        std::vector<OdCmEntityColor> vertexColors;
        std::vector<OdUInt16> faceColors;
        std::vector<OdInt32> edgeMarkers;
        bool hasVisibility = false;
    };
    std::vector<ShellExtras> shells;
    // Boundaries of raster images, as received.
    std::vector<std::vector<OdGePoint2d>> imageBoundaries;
    // With traits set, the fill type and draw flags in force at each polyline.
    const OdGiSubEntityTraits* pTraits = nullptr;
    // Grows only while pTraits is set, so it can be shorter than the number of polylines recorded.
    std::vector<std::pair<OdInt32, OdUInt32>> polylineTraits;

    void polylineProc(OdInt32 n, const OdGePoint3d* pts, const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion,
                      OdInt32 marker) override
    {
        RecordingConveyorGeometry::polylineProc(n, pts, pNormal, pExtrusion, marker);
        if (pTraits)
            polylineTraits.emplace_back(pTraits->fillType(), pTraits->drawFlags());
    }
    void rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiRasterImage* pImage, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPoints,
                         bool transparency, double brightness, double contrast, double fade) override
    {
        RecordingConveyorGeometry::rasterImageProc(origin, u, v, pImage, uvBoundary, numBoundPoints, transparency,
                                                   brightness, contrast, fade);
        imageBoundaries.emplace_back(uvBoundary, uvBoundary + numBoundPoints);
    }

    void shellProc(OdInt32 n, const OdGePoint3d* pts, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                   const OdGiVertexData* pVertexData) override
    {
        // Edges and faces of the face list, as the shell numbers them.
        int numEdges = 0;
        int numFaces = 0;
        // Each loop is a count followed by that many indices, and a negative count marks a hole,
        // which has edges but is no face. For {4, 0, 1, 2, 3, -3, 4, 5, 6} pos goes 0, 5, 9 and
        // the result is 7 edges and 1 face.
        for (int pos = 0; pos < faceListSize; pos += 1 + std::abs(faceList[pos])) {
            numEdges += std::abs(faceList[pos]);
            numFaces += faceList[pos] > 0 ? 1 : 0;
        }
        // These inherited fields are set before the base call, so that the base sees the counts of
        // this shell and not of the one before.
        expectedEdges = numEdges;
        expectedFaceNormals = pFaceData && pFaceData->normals ? numFaces : 0;
        RecordingConveyorGeometry::shellProc(n, pts, faceListSize, faceList, pEdgeData, pFaceData, pVertexData);
        ShellExtras extras;
        if (pEdgeData && pEdgeData->visibility) {
            // Tells a missing array from one that was given but has no entries.
            extras.hasVisibility = true;
            extras.visibility.assign(pEdgeData->visibility, pEdgeData->visibility + numEdges);
        }
        if (pEdgeData && pEdgeData->selectionMarkers)
            extras.edgeMarkers.assign(pEdgeData->selectionMarkers, pEdgeData->selectionMarkers + numEdges);
        if (pVertexData && pVertexData->trueColors)
            extras.vertexColors.assign(pVertexData->trueColors, pVertexData->trueColors + n);
        // One colour for each face, holes not counted, whereas the edge arrays above do include
        // the edges of holes.
        if (pFaceData && pFaceData->colors)
            extras.faceColors.assign(pFaceData->colors, pFaceData->colors + numFaces);
        // Added even when no extra data came, so shells[i] belongs to the i-th shell received.
        shells.push_back(extras);
    }
    // Empties the recorded lists only; pTraits stays set, so polyline traits go on being recorded.
    void clear()
    {
        calls.clear();
        shells.clear();
        imageBoundaries.clear();
        polylineTraits.clear();
    }
};

class PrismIntersectorFixture : public GiNodeClassesFixture {
protected:
    void SetUp() override
    {
        GiNodeClassesFixture::SetUp();
        // The class must be registered before createObject() can make the node through it.
        OdGiOrthoPrismIntersector::rxInit();
        pNode = OdGiOrthoPrismIntersector::createObject();
        pNode->output().setDestGeometry(sink);
        context.traits().setContext(&giContext);
        pNode->setDrawContext(&context);
        OdArray<double> deviations;
        for (int i = 0; i < 5; ++i)
            deviations.append(0.01);
        pNode->setDeviation(deviations);
        // The entry is connected last, when the node already has its output, draw context and
        // deviations.
        pNode->input().addSourceNode(entry);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the entry is detached while the node still exists, the node is
        // released before its class is unregistered, and the base classes go last.
        pNode->input().removeSourceNode(entry);
        pNode.release();
        OdGiOrthoPrismIntersector::rxUninit();
        GiNodeClassesFixture::TearDown();
    }
    OdGiConveyorGeometry& geometry() { return entry.geometry(); }
    void setRect(double x0, double y0, double x1, double y1)
    {
        // Two points stand for opposite corners of the rectangle; the lower and upper limits are
        // passed as off.
        const OdGePoint2d corners[2] = {OdGePoint2d(x0, y0), OdGePoint2d(x1, y1)};
        pNode->setBoundary(2, corners, false, 0.0, false, 0.0);
    }
    void setLimits(bool clipLower, double lower, bool clipUpper, double upper)
    {
        // Passes no outline points, only the two limits, each with its own switch; the value
        // beside a false switch is just a filler.
        pNode->setBoundary(0, nullptr, clipLower, lower, clipUpper, upper);
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const auto& c : sink.calls)
            result.push_back(c.name);
        return result;
    }

    PrismShellSink sink;
    OdGiConveyorEntryPoint entry;
    // Members are destroyed in reverse order, context before pNode, so the release in TearDown is
    // what lets go of the node while the context it was given still exists.
    OdGiOrthoPrismIntersectorPtr pNode;
    OdStaticRxObject<TestGiContext> giContext;
    TestDrawContext context;
};
