/*
 * Stands in for the drawing side of the decoder and turns what it receives into data a test can
 * compare. The world draw owns one list of ProxyCall entries, and its geometry and traits both
 * append to it, so the order between a traits change and the geometry after it is kept. What does
 * not fit an entry goes to side lists such as ids, styles and drawables, in call order. Settings
 * such as expectEdges, abortAfter and onDraw must be in place before decoding starts. The viewport
 * draw is separate and keeps the last image only, with a count.
 */
#pragma once
// Test support for the proxy-graphics decoder: a world draw that records every
// geometry call and traits change as a line of text (plus the values tests look
// at), keeps the model-transform depth, and can be told to abort after a number
// of calls; and a viewport draw that records raster images.

#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "gi/conveyor/OdGiEdgeData.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/conveyor/OdGiPolyline.h"
#include "gi/conveyor/OdGiVertexData.h"
#include "runtime/OdGiRasterImage.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/testing/NullGiInterfaces.h"

#include <functional>
#include <utility>
#include <string>
#include <vector>

// One recorded call. Fields that an operation does not fill keep their defaults, and value, second
// and height change meaning with op: height holds the radius for a circle, and value the row count
// for a mesh.
struct ProxyCall {
    ProxyCall(const char* name, std::vector<OdGePoint3d> at = {}, bool withNormal = false,
              const OdGeVector3d& n = OdGeVector3d())
        : op(name), points(std::move(at)), hasNormal(withNormal), normal(n)
    {
    }

    std::string op;
    std::vector<OdGePoint3d> points;
    bool hasNormal = false;
    OdGeVector3d normal;
    OdInt32 value = 0;  // marker, colour, count, ...
    OdInt32 second = 0;
    OdString text;
    double height = 0.0;
    // Meshes and shells: which data records came, and their first values.
    bool edges = false, faces = false, vertices = false;
    // Copies, because the arrays passed to a call need not outlive it.
    std::vector<OdUInt16> edgeColors, faceColors;
    std::vector<OdGeVector3d> vertexNormals, faceNormals;
    std::vector<OdInt32> faceList;
    OdCmEntityColor color;
    OdGiTextStyleData* pStyle = nullptr;
};

// Records traits changes without applying them. The calls pointer must be set before the first
// change arrives.
class ProxyRecordingTraits : public NullGiSubEntityTraits {
public:
    void setColor(OdUInt16 color) override { log("setColor", color); }
    void setTrueColor(const OdCmEntityColor& color) override
    {
        ProxyCall c{"setTrueColor"};
        c.color = color;
        calls->push_back(c);
    }
    void setLayer(OdDbStub* id) override { logId("setLayer", id); }
    void setLineType(OdDbStub* id) override { logId("setLineType", id); }
    // Only recorded: fillType() goes on answering m_fillType, which a test sets itself.
    void setFillType(OdInt32 fillType) override { log("setFillType", fillType); }
    OdInt32 fillType() const override { return m_fillType; }
    void setTransparency(OdUInt32 value) override { log("setTransparency", OdInt32(value)); }

    void log(const char* op, OdInt32 value)
    {
        ProxyCall c{op};
        c.value = value;
        calls->push_back(c);
    }
    // The entry tells only whether the id was null (value 0) or not (1). The id itself goes to
    // ids, null ones included, so the n-th layer or linetype entry matches ids[n].
    void logId(const char* op, OdDbStub* id)
    {
        ProxyCall c{op};
        c.value = id ? 1 : 0;
        ids.push_back(id);
        calls->push_back(c);
    }

    std::vector<ProxyCall>* calls = nullptr;
    std::vector<OdDbStub*> ids;
    OdInt32 m_fillType = 1;
};

// Records geometry calls, copying points and normals out of the caller's arrays. Like the traits,
// it needs calls to be set first.
class ProxyRecordingGeometry : public NullGiWorldGeometry {
public:
    using NullGiWorldGeometry::circle;
    // Both overloads leave the same "push" entry, and the transform is dropped: recorded points
    // are as passed, not transformed.
    void pushModelTransform(const OdGeMatrix3d&) override { push(); }
    void pushModelTransform(const OdGeVector3d&) override { push(); }
    void popModelTransform() override
    {
        // Balanced pushes and pops bring depth back to 0; pops only grows, so it also shows that
        // transforms were used at all.
        --depth;
        ++pops;
        add({"pop"});
    }
    void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override
    {
        ProxyCall c{"circle", {center}, true, normal};
        c.height = radius;
        add(c);
    }
    void polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* pNormal, OdInt32 marker) override
    {
        // hasNormal separates a missing normal from one that was passed; pNormal may be null.
        ProxyCall c{"polyline", std::vector<OdGePoint3d>(points, points + count), pNormal != nullptr};
        if (pNormal)
            c.normal = *pNormal;
        c.value = marker;
        add(c);
    }
    void polygon(OdInt32 count, const OdGePoint3d* points) override
    {
        add({"polygon", std::vector<OdGePoint3d>(points, points + count)});
    }
    void mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* pEdges,
              const OdGiFaceData* pFaces, const OdGiVertexData* pVertices) override
    {
        // A mesh has no vertex count of its own: 3 rows of 4 columns give 12 points.
        ProxyCall c{"mesh", std::vector<OdGePoint3d>(vertices, vertices + rows * columns)};
        c.value = rows;
        c.second = columns;
        takeData(c, rows * columns, pEdges, pFaces, pVertices);
        add(c);
    }
    void shell(OdInt32 nv, const OdGePoint3d* vertices, OdInt32 fl, const OdInt32* faceList,
               const OdGiEdgeData* pEdges, const OdGiFaceData* pFaces, const OdGiVertexData* pVertices) override
    {
        ProxyCall c{"shell", std::vector<OdGePoint3d>(vertices, vertices + nv)};
        c.value = nv;
        // fl counts the entries of the list, not the faces.
        c.faceList.assign(faceList, faceList + fl);
        takeData(c, nv, pEdges, pFaces, pVertices);
        add(c);
    }
    void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d&, const OdChar* msg,
              OdInt32 length, bool raw, const OdGiTextStyleData* pStyle) override
    {
        // Named apart from the plain text overload below, so that a test sees which one was used.
        // The style is dereferenced and must not be null.
        ProxyCall c{"styledText", {position}, true, normal};
        // Takes the length as given and does not look for a terminator.
        c.text = OdString(msg, length);
        c.value = raw ? 1 : 0;
        styles.push_back(*pStyle);
        add(c);
    }
    void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d&, double height, double,
              double, const OdString& msg) override
    {
        ProxyCall c{"text", {position}, true, normal};
        c.text = msg;
        c.height = height;
        add(c);
    }
    void ellipArc(const OdGeEllipArc3d&, const OdGePoint3d*, OdInt32) override { add({"ellipArc"}); }
    // The polyline's vertices (z 0) and its closed flag in value.
    void pline(const OdGiPolyline& polyline, OdUInt32, OdUInt32) override
    {
        ProxyCall c{"pline"};
        for (OdUInt32 i = 0; i < polyline.vertexCount(); ++i) {
            OdGePoint2d p;
            polyline.vertex2d(i, p);
            c.points.emplace_back(p.x, p.y, 0.0);
        }
        c.value = polyline.closed() ? 1 : 0;
        add(c);
    }
    void draw(const OdGiDrawable* pDrawable) override
    {
        // Added before the callback runs, so whatever onDraw records comes after its "draw" entry.
        add({"draw"});
        // Only the pointer is kept. A drawable that lives for the one draw call, such as a
        // ViewportDrawDrawable, has to be inspected in onDraw, not after decoding.
        drawables.push_back(pDrawable);
        if (onDraw)
            onDraw(pDrawable);
    }
    void pushClipBoundary(OdGiClipBoundaryData*) override { add({"pushClip"}); }
    void popClipBoundary() override { add({"popClip"}); }
    // Reads exactly two corners.
    void setExtents(const OdGePoint3d* corners) override { add({"setExtents", {corners[0], corners[1]}}); }

    void push()
    {
        ++depth;
        add({"push"});
    }
    void add(const ProxyCall& c) { calls->push_back(c); }
    // Copies the sections' first values (edges and faces: as many as the test
    // says to expect).
    void takeData(ProxyCall& c, OdInt32 vertexCount, const OdGiEdgeData* pEdges, const OdGiFaceData* pFaces,
                  const OdGiVertexData* pVertices)
    {
        // Set from the record pointers alone: a record that came without colours or normals still
        // counts as present.
        c.edges = pEdges != nullptr;
        c.faces = pFaces != nullptr;
        c.vertices = pVertices != nullptr;
        // The interface passes no edge count here, so the test gives it. The array must hold at
        // least expectEdges entries; with the default 0 the list stays empty even when colours
        // came. expectFaces works alike for face colours and normals.
        if (pEdges && pEdges->colors)
            c.edgeColors.assign(pEdges->colors, pEdges->colors + expectEdges);
        if (pFaces && pFaces->colors)
            c.faceColors.assign(pFaces->colors, pFaces->colors + expectFaces);
        if (pFaces && pFaces->normals)
            c.faceNormals.assign(pFaces->normals, pFaces->normals + expectFaces);
        // Here the count is known from the call: one normal for each vertex.
        if (pVertices && pVertices->normals)
            c.vertexNormals.assign(pVertices->normals, pVertices->normals + vertexCount);
    }

    std::vector<ProxyCall>* calls = nullptr;
    int depth = 0;
    int pops = 0;
    int expectEdges = 0;
    int expectFaces = 0;
    std::vector<OdGiTextStyleData> styles;
    std::vector<const OdGiDrawable*> drawables;
    std::function<void(const OdGiDrawable*)> onDraw;
};

class ProxyRecordingWorldDrawImpl : public NullGiDrawOf<OdGiWorldDraw> {
public:
    // Both recorders point at this object's own list. A copied draw would go on writing to the
    // source's list, so it should be passed by reference.
    ProxyRecordingWorldDrawImpl()
    {
        m_geometry.calls = &calls;
        m_traits.calls = &calls;
    }
    OdGiWorldGeometry& geometry() const override { return m_geometry; }
    OdGiSubEntityTraits& subEntityTraits() const override { return m_traits; }
    // Negative means no abort. With abortAfter 3 the answer turns true once three entries exist; 0
    // aborts from the start. Traits changes and pops count as well as shapes.
    bool regenAbort() const override { return abortAfter >= 0 && OdInt64(calls.size()) >= abortAfter; }

    ProxyRecordingGeometry& recorder() { return m_geometry; }
    ProxyRecordingTraits& traits() { return m_traits; }
    // The operation names alone, for comparing a whole sequence at once.
    std::vector<std::string> ops() const
    {
        std::vector<std::string> out;
        for (const auto& c : calls)
            out.push_back(c.op);
        return out;
    }

    std::vector<ProxyCall> calls;
    OdInt64 abortAfter = -1;

private:
    // Mutable because the const accessors above hand out non-const references.
    mutable OdStaticRxObject<ProxyRecordingGeometry> m_geometry;
    mutable OdStaticRxObject<ProxyRecordingTraits> m_traits;
};
using ProxyRecordingWorldDraw = OdStaticRxObject<ProxyRecordingWorldDrawImpl>;

// A viewport draw whose geometry records the raster images drawn through it.
class ProxyImageGeometry : public NullGiViewportGeometry {
public:
    // Each image overwrites the one before, and images tells how many came. The image must not be
    // null. Boundary points are noted only as present or not, and the transparency flag is not
    // kept.
    bool rasterImage(const OdGePoint3d& o, const OdGeVector3d& u, const OdGeVector3d& v,
                     const OdGiRasterImage* pImage, const OdGePoint2d* pBoundary, OdUInt32, bool) override
    {
        origin = o;
        uVector = u;
        vVector = v;
        width = pImage->imageWidth();
        height = pImage->imageHeight();
        boundary = pBoundary != nullptr;
        ++images;
        return true;
    }
    OdGePoint3d origin;
    OdGeVector3d uVector, vVector;
    OdUInt32 width = 0, height = 0;
    bool boundary = false;
    int images = 0;
};

class ProxyImageViewportDrawImpl : public NullGiViewportDraw {
public:
    // Always gives a geometry, so the path without one needs another viewport draw.
    OdGiViewportGeometry* viewportGeometry() const override { return &geometry; }
    mutable OdStaticRxObject<ProxyImageGeometry> geometry;
};
using ProxyImageViewportDraw = OdStaticRxObject<ProxyImageViewportDrawImpl>;
