#pragma once
// Test support: a node over the geometry simplifier that records the outputs a
// test watches, in order, with copies of their points and indices and the traits
// in force (true colour, line weight, draw flags, selection marker). The outputs
// named in `stops` are recorded and go no further; the others are recorded and
// then do what the simplifier does. polylineOut is always recorded (the base does
// nothing with it). throwAt makes the n-th recorded output (1-based) throw, after
// it is recorded; abortAt makes it set the context's abort flag.

#include "gi/conveyor/OdGiFaceData.h"
#include "gi/conveyor/OdGiVertexData.h"
#include "gi/simplifier/OdGiGeometrySimplifier.h"
#include "gi/testing/TestDrawContext.h"
#include "runtime/OdError.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

class RecordingSimplifier : public OdGiGeometrySimplifier {
public:
    struct Output {
        std::string name;
        std::vector<OdGePoint3d> points;
        std::vector<OdInt32> ints;   // indices, or the face list
        std::vector<OdInt32> edges;  // facePolygonOut's edge numbers
        std::optional<OdGeVector3d> normal;
        std::vector<OdGeVector3d> vertexNormals;  // of the current vertex data, per listed index
        OdInt32 vertexOrientation = 0;
        bool hasVertexData = false;
        OdCmEntityColor color;
        OdInt32 lineWeight = 0;
        OdUInt32 drawFlags = 0;
        OdInt32 marker = -1;
        OdInt32 baseMarker = -1;
        int notices = 0;  // onTraitsModified calls so far
        OdInt32 fillType = 0;
        bool hasFillPlane = false;
        OdInt32 renderMode = 0;
        OdUInt32 simplifierFlags = 0;
        std::optional<OdGeVector3d> extrusion;
        std::vector<OdInt32> faceMarkers;  // face data selection markers of a mesh
    };

    explicit RecordingSimplifier(TestDrawContext* pContext = nullptr) : m_pTestContext(pContext)
    {
        setDrawContext(pContext);
    }

    std::vector<Output> outputs;
    std::set<std::string> stops;
    int throwAt = 0;
    // The n-th recorded output (1-based) sets the context's abort flag.
    int abortAt = 0;

    const OdGePoint3d* currentVertexList() const { return m_pVertexList; }
    const OdGiVertexData* currentVertexData() const { return m_pVertexData; }

    std::vector<Output> named(const std::string& name) const
    {
        std::vector<Output> result;
        for (const Output& o : outputs)
            if (o.name == name)
                result.push_back(o);
        return result;
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const Output& o : outputs)
            result.push_back(o.name);
        return result;
    }

    void polylineOut(OdInt32 n, const OdGePoint3d* pts) override
    {
        Output& o = add("polylineOut");
        o.points.assign(pts, pts + (n > 0 ? n : 0));
        o.baseMarker = m_baseSelectionMarker;
        check();
    }
    void polygonOut(OdInt32 n, const OdGePoint3d* pts, const OdGeVector3d* pNormal) override
    {
        Output& o = add("polygonOut");
        o.points.assign(pts, pts + (n > 0 ? n : 0));
        if (pNormal)
            o.normal = *pNormal;
        if (pass("polygonOut"))
            OdGiGeometrySimplifier::polygonOut(n, pts, pNormal);
    }
    void polylineOutByIndices(OdInt32 n, const OdInt32* indices) override
    {
        Output& o = add("polylineOutByIndices");
        o.ints.assign(indices, indices + (n > 0 ? n : 0));
        if (pass("polylineOutByIndices"))
            OdGiGeometrySimplifier::polylineOutByIndices(n, indices);
    }
    void triangleOut(const OdInt32* vertices, const OdGeVector3d* pNormal) override
    {
        Output& o = add("triangleOut");
        o.ints.assign(vertices, vertices + 3);
        if (pNormal)
            o.normal = *pNormal;
        if (m_pVertexData) {
            o.hasVertexData = true;
            o.vertexOrientation = m_pVertexData->orientation;
            if (m_pVertexData->normals)
                for (int i = 0; i < 3; ++i)
                    o.vertexNormals.push_back(m_pVertexData->normals[vertices[i]]);
        }
        if (pass("triangleOut"))
            OdGiGeometrySimplifier::triangleOut(vertices, pNormal);
    }
    void facePolygonOut(const OdInt32* entry, const OdInt32* edges, const OdGeVector3d* pNormal) override
    {
        Output& o = add("facePolygonOut");
        o.ints.assign(entry, entry + 1 + (entry[0] > 0 ? entry[0] : 0));
        if (edges)
            o.edges.assign(edges, edges + (entry[0] > 0 ? entry[0] : 0));
        if (pNormal)
            o.normal = *pNormal;
        if (pass("facePolygonOut"))
            OdGiGeometrySimplifier::facePolygonOut(entry, edges, pNormal);
    }
    void shellProc(OdInt32 n, const OdGePoint3d* pts, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                   const OdGiVertexData* pVertexData) override
    {
        Output& o = add("shellProc");
        o.points.assign(pts, pts + (n > 0 ? n : 0));
        o.ints.assign(faceList, faceList + (faceListSize > 0 ? faceListSize : 0));
        if (pFaceData && pFaceData->normals)
            o.normal = pFaceData->normals[0];
        if (pass("shellProc"))
            OdGiGeometrySimplifier::shellProc(n, pts, faceListSize, faceList, pEdgeData, pFaceData, pVertexData);
    }
    void meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* pts, const OdGiEdgeData* pEdgeData,
                  const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData) override
    {
        Output& o = add("meshProc");
        const OdInt64 count = rows > 0 && columns > 0 ? OdInt64(rows) * columns : 0;
        if (count <= 0x7FFFFFFF)
            o.points.assign(pts, pts + count);
        o.ints = {rows, columns};
        if (pFaceData && pFaceData->selectionMarkers && rows > 1 && columns > 1 && count <= 0x7FFFFFFF)
            o.faceMarkers.assign(pFaceData->selectionMarkers,
                                 pFaceData->selectionMarkers + OdInt64(rows - 1) * (columns - 1));
        if (pass("meshProc"))
            OdGiGeometrySimplifier::meshProc(rows, columns, pts, pEdgeData, pFaceData, pVertexData);
    }

protected:
    Output& add(const char* name)
    {
        outputs.emplace_back();
        Output& o = outputs.back();
        o.name = name;
        o.renderMode = m_renderMode;
        o.simplifierFlags = m_simplifierFlags;
        if (m_pTestContext) {
            OdGiWorldDrawImpl& traits = m_pTestContext->traits();
            o.color = traits.trueColor();
            o.lineWeight = traits.lineWeight();
            o.drawFlags = traits.drawFlags();
            o.marker = traits.selectionMarker();
            o.notices = m_pTestContext->traitsModified;
            o.fillType = traits.fillType();
            OdGeVector3d plane;
            o.hasFillPlane = traits.fillPlane(plane);
            if (abortAt > 0 && int(outputs.size()) == abortAt)
                m_pTestContext->bAbort = true;
        }
        return o;
    }
    // Whether the output goes on to the simplifier; throws when its turn has come.
    bool pass(const char* name)
    {
        check();
        return !stops.count(name);
    }
    bool passOn(const char* name) { return pass(name); }

private:
    void check()
    {
        if (throwAt > 0 && int(outputs.size()) == throwAt)
            throw OdError(eInvalidInput);
    }

    TestDrawContext* m_pTestContext;
};
