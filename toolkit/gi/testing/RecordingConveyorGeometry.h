/*
 * Stands in for the receiving end of a conveyor and keeps what it is sent. A proc appends a Call
 * to calls through add, then copies its arguments into the fields that suit it; setOptional,
 * recordText and recordData do the shared parts. Edge and face arrays come without a length and
 * are copied by the expected counts, so a test sets those, and the scripted answers, before
 * driving the geometry, and reads calls or last afterwards. Objects such as polylines, curves,
 * images and styles are kept by address alone.
 */
#pragma once
// Test support: a conveyor geometry that records every call, in order, with copies
// of its arguments (the arguments live only for the call). processingKindQuery and
// boundedBlockProc answer what the test sets. textProcEx, the point-and-direction
// xline and ray and bezierPolyDrawProc are recorded as themselves, not through the
// interface's defaults.

#include "ge/OdGeBoundBlock3d.h"
#include "ge/OdGeEllipArc3d.h"
#include "ge/OdGeExtents3d.h"
#include "ge/OdGeInterval.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint2d.h"
#include "gi/conveyor/OdGiConveyorGeometry.h"
#include "gi/conveyor/OdGiEdgeData.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/conveyor/OdGiVertexData.h"

#include <optional>
#include <string>
#include <vector>

class RecordingConveyorGeometry : public OdGiConveyorGeometry {
public:
    // Copied out of the arc by ellipArcProc with a positional initialiser, so the order of these
    // fields must match the order there; swapping two doubles would still compile.
    struct Ellipse {
        OdGePoint3d center;
        OdGeVector3d majorAxis, minorAxis;
        double majorRadius = 0.0, minorRadius = 0.0, startParam = 0.0, endParam = 0.0;
    };
    // One record serves all the procs, so name decides which fields mean something. A field the
    // proc does not fill keeps its default, and an empty optional also stands for a null pointer
    // argument.
    struct Call {
        std::string name;
        std::vector<OdGePoint3d> points;
        std::vector<OdGeVector3d> vectors;  // u, v, directions, start vectors in argument order
        std::vector<double> numbers;        // radii, sweeps, image values in argument order
        // The order follows the proc: polylineProc stores the count then the marker, plineProc the
        // from and to indices, and polypointProc nothing but its markers.
        std::vector<OdInt32> ints;          // counts, codes, arc types, shape numbers, markers
        std::optional<OdGeVector3d> normal;
        std::optional<OdGeVector3d> extrusion;
        std::optional<OdGeMatrix3d> xfm;
        std::optional<Ellipse> ellipse;
        std::vector<OdInt32> faceList;
        std::vector<OdUInt16> edgeColors;
        std::vector<OdInt32> edgeMarkers;
        std::vector<OdGeVector3d> faceNormals;
        std::vector<OdGeVector3d> vertexNormals;
        bool hasEdgeData = false, hasFaceData = false, hasVertexData = false, hasTextBoxes = false;
        std::u16string text;
        // The address of the polyline, curve, image, metafile or text style, good for identity
        // checks. It does not keep the object alive, so it must not be followed unless the test
        // knows the object still exists.
        const void* object = nullptr;
        // Set by boundaryInfoProc, after boundaryBits have been merged in.
        OdUInt32 flags = 0;
        // Carries raw for texts, transparency for raster images, dcAligned for metafiles and
        // transformed for extents.
        bool flag = false;
        std::optional<OdGeBoundBlock3d> block;
    };

    std::vector<Call> calls;
    OdUInt32 processingKind = 0;
    bool boundedBlockAnswer = false;
    // The flag bits boundaryInfoProc adds on its own.
    OdUInt32 boundaryBits = 0;
    // Meshes and shells record this many face normals (the face count of the data).
    int expectedFaceNormals = 0;
    // How many colours and selection markers recordData copies from the edge data. It must not
    // exceed the length of those arrays; at zero the lists stay empty though hasEdgeData is still
    // true.
    int expectedEdges = 0;

    // Needs at least one recorded call, as back on an empty vector is undefined. The reference is
    // good until the next recorded call, which may move the vector's storage.
    const Call& last() const { return calls.back(); }

    void plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm, OdUInt32 fromIndex,
                   OdUInt32 toIndex) override
    {
        Call& c = add("plineProc");
        c.object = &polyline;
        if (pXfm)
            c.xfm = *pXfm;
        // The explicit casts are needed because a braced list refuses a narrowing conversion; an
        // index of 0xFFFFFFFF is recorded as -1.
        c.ints = {OdInt32(fromIndex), OdInt32(toIndex)};
    }
    void polylineProc(OdInt32 n, const OdGePoint3d* pts, const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion,
                      OdInt32 marker) override
    {
        Call& c = add("polylineProc");
        c.points.assign(pts, pts + (n > 0 ? n : 0));
        setOptional(c, pNormal, pExtrusion);
        // The raw n is kept, so a negative count shows here although no points were copied.
        c.ints = {n, marker};
    }
    void polygonProc(OdInt32 n, const OdGePoint3d* pts, const OdGeVector3d* pNormal,
                     const OdGeVector3d* pExtrusion) override
    {
        Call& c = add("polygonProc");
        c.points.assign(pts, pts + (n > 0 ? n : 0));
        setOptional(c, pNormal, pExtrusion);
        c.ints = {n};
    }
    void xlineProc(const OdGePoint3d& a, const OdGePoint3d& b) override { add("xlineProc").points = {a, b}; }
    void rayProc(const OdGePoint3d& a, const OdGePoint3d& b) override { add("rayProc").points = {a, b}; }
    void xlineProc(const OdGePoint3d& base, const OdGeVector3d& dir) override
    {
        // The suffix tells this overload from the two-point one, whose record is named plain
        // xlineProc.
        Call& c = add("xlineProc(dir)");
        c.points = {base};
        c.vectors = {dir};
    }
    void rayProc(const OdGePoint3d& base, const OdGeVector3d& dir) override
    {
        Call& c = add("rayProc(dir)");
        c.points = {base};
        c.vectors = {dir};
    }
    void meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* pts, const OdGiEdgeData* pEdgeData,
                  const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData) override
    {
        Call& c = add("meshProc");
        // A grid with a non-positive dimension has no points: 3 rows by 4 columns copy 12, 0 by 4
        // copy none. The dimensions are stored as passed.
        const int n = rows > 0 && columns > 0 ? rows * columns : 0;
        c.points.assign(pts, pts + n);
        c.ints = {rows, columns};
        recordData(c, n, pEdgeData, pFaceData, pVertexData);
    }
    void shellProc(OdInt32 n, const OdGePoint3d* pts, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                   const OdGiVertexData* pVertexData) override
    {
        Call& c = add("shellProc");
        c.points.assign(pts, pts + (n > 0 ? n : 0));
        // faceListSize counts the list's integers, not its faces, so the list is copied whole
        // without being parsed.
        c.faceList.assign(faceList, faceList + (faceListSize > 0 ? faceListSize : 0));
        c.ints = {n, faceListSize};
        recordData(c, n, pEdgeData, pFaceData, pVertexData);
    }
    void circleProc(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& d,
                    const OdGeVector3d* pExtrusion) override
    {
        Call& c = add("circleProc(3)");
        c.points = {a, b, d};
        // The three-point form has no normal argument, so normal stays empty, unlike in the centre
        // and radius form, where it is always set.
        setOptional(c, nullptr, pExtrusion);
    }
    void circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                    const OdGeVector3d* pExtrusion) override
    {
        Call& c = add("circleProc");
        c.points = {center};
        c.numbers = {radius};
        setOptional(c, &normal, pExtrusion);
    }
    void circularArcProc(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& d, OdInt32 arcType,
                         const OdGeVector3d* pExtrusion) override
    {
        Call& c = add("circularArcProc(3)");
        c.points = {a, b, d};
        c.ints = {arcType};
        setOptional(c, nullptr, pExtrusion);
    }
    void circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                         const OdGeVector3d& startVector, double sweep, OdInt32 arcType,
                         const OdGeVector3d* pExtrusion) override
    {
        Call& c = add("circularArcProc");
        c.points = {center};
        c.numbers = {radius, sweep};
        c.vectors = {startVector};
        c.ints = {arcType};
        setOptional(c, &normal, pExtrusion);
    }
    void ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* ends, OdInt32 arcType,
                      const OdGeVector3d* pExtrusion) override
    {
        Call& c = add("ellipArcProc");
        OdGeInterval range;
        arc.getInterval(range);
        c.ellipse = Ellipse{arc.center(),      arc.majorAxis(),      arc.minorAxis(),     arc.majorRadius(),
                            arc.minorRadius(), range.lowerBound(), range.upperBound()};
        if (ends)
            c.points = {ends[0], ends[1]};
        c.ints = {arcType};
        setOptional(c, nullptr, pExtrusion);
    }
    void nurbsProc(const OdGeNurbCurve3d& curve) override { add("nurbsProc").object = &curve; }
    void textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, const OdChar* msg,
                  OdInt32 length, bool raw, const OdGiTextStyleData* pStyle, const OdGeVector3d* pExtrusion) override
    {
        recordText(add("textProc"), position, u, v, msg, length, raw, pStyle, pExtrusion);
    }
    void textProcEx(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, const OdChar* msg,
                    OdInt32 length, bool raw, const OdGiTextStyleData* pStyle, const OdGeVector3d* pExtrusion,
                    const OdGeExtents3d* pTextBoxes) override
    {
        Call& c = add("textProcEx");
        recordText(c, position, u, v, msg, length, raw, pStyle, pExtrusion);
        // Tells whether boxes were passed; the boxes themselves are not copied.
        c.hasTextBoxes = pTextBoxes != nullptr;
    }
    void shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, OdInt32 shapeNumber,
                   const OdGiTextStyleData* pStyle, const OdGeVector3d* pExtrusion) override
    {
        Call& c = add("shapeProc");
        c.points = {position};
        c.vectors = {u, v};
        c.ints = {shapeNumber};
        c.object = pStyle;
        setOptional(c, nullptr, pExtrusion);
    }
    void rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiRasterImage* pImage, const OdGePoint2d*, OdUInt32 numBoundPoints,
                         bool transparency, double brightness, double contrast, double fade) override
    {
        Call& c = add("rasterImageProc");
        c.points = {origin};
        c.vectors = {u, v};
        c.object = pImage;
        c.ints = {OdInt32(numBoundPoints)};
        c.flag = transparency;
        c.numbers = {brightness, contrast, fade};
    }
    void metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                      const OdRxObject* pMetafile, bool dcAligned, bool) override
    {
        Call& c = add("metafileProc");
        c.points = {origin};
        c.vectors = {u, v};
        c.object = pMetafile;
        c.flag = dcAligned;
    }
    void extentsProc(const OdGePoint3d* extents, bool transformed) override
    {
        Call& c = add("extentsProc");
        c.points = {extents[0], extents[1]};
        c.flag = transformed;
    }
    OdUInt32 processingKindQuery() override
    {
        // The query takes a place in calls too, so a test that counts or indexes calls must allow
        // for it.
        add("processingKindQuery");
        return processingKind;
    }
    bool boundedBlockProc(OdUInt32 code, const OdGePoint3d& point, const OdGeBoundBlock3d* pBlock) override
    {
        Call& c = add("boundedBlockProc");
        c.ints = {OdInt32(code)};
        c.points = {point};
        if (pBlock)
            c.block = *pBlock;
        return boundedBlockAnswer;
    }
    void bezierPolyDrawProc(OdInt32 n, const OdGePoint3d* pts, OdInt32 faceListSize, const OdInt32* faceList,
                            const OdUInt8*, const OdGiFaceData* pFaceData) override
    {
        Call& c = add("bezierPolyDrawProc");
        c.points.assign(pts, pts + (n > 0 ? n : 0));
        c.faceList.assign(faceList, faceList + (faceListSize > 0 ? faceListSize : 0));
        // This proc has no edge or vertex data, so those flags stay false. The byte array argument
        // is not recorded.
        recordData(c, n, nullptr, pFaceData, nullptr);
    }
    void boundaryInfoProc(const OdGeBoundBlock3d& block, OdUInt32& flags) override
    {
        Call& c = add("boundaryInfoProc");
        c.block = block;
        // flags is both input and output: the caller's bits are kept and boundaryBits added, so 1
        // with boundaryBits 4 gives 5, which is also what the record holds.
        flags |= boundaryBits;
        c.flags = flags;
    }
    void polypointProc(OdInt32 n, const OdGePoint3d* pts, const OdCmEntityColor*, const OdGeVector3d* pNormals,
                       const OdGeVector3d* pExtrusions, const OdInt32* pMarkers) override
    {
        // Normals go to vertexNormals, extrusions to vectors and markers to ints, one per point;
        // colours are dropped. n is not stored, so the count is read from points.size().
        Call& c = add("polypointProc");
        c.points.assign(pts, pts + (n > 0 ? n : 0));
        if (pNormals)
            c.vertexNormals.assign(pNormals, pNormals + n);
        if (pExtrusions)
            c.vectors.assign(pExtrusions, pExtrusions + n);
        if (pMarkers)
            c.ints.assign(pMarkers, pMarkers + n);
    }
    void rowOfDotsProc(OdInt32 n, const OdGePoint3d& start, const OdGeVector3d& step) override
    {
        Call& c = add("rowOfDotsProc");
        c.points = {start};
        c.vectors = {step};
        c.ints = {n};
    }

private:
    // The reference points into calls and may dangle after the next add, so a proc finishes its
    // record before anything else is recorded.
    Call& add(const char* name)
    {
        calls.emplace_back();
        calls.back().name = name;
        return calls.back();
    }
    // Null leaves the optional empty, which keeps a missing vector apart from a zero vector.
    static void setOptional(Call& c, const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion)
    {
        if (pNormal)
            c.normal = *pNormal;
        if (pExtrusion)
            c.extrusion = *pExtrusion;
    }
    static void recordText(Call& c, const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                           const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData* pStyle,
                           const OdGeVector3d* pExtrusion)
    {
        c.points = {position};
        c.vectors = {u, v};
        // A negative length means msg ends at its terminator; otherwise exactly length characters
        // are taken, so "abc" with length 2 gives "ab". The length as passed goes to ints.
        c.text = length < 0 ? std::u16string(msg) : std::u16string(msg, std::size_t(length));
        c.ints = {length};
        c.flag = raw;
        c.object = pStyle;
        setOptional(c, nullptr, pExtrusion);
    }
    // Not static like setOptional and recordText, because it reads the expected counts. The has
    // flags record that a data object came at all, even when its arrays are null.
    void recordData(Call& c, int numVertices, const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                    const OdGiVertexData* pVertexData) const
    {
        c.hasEdgeData = pEdgeData != nullptr;
        c.hasFaceData = pFaceData != nullptr;
        c.hasVertexData = pVertexData != nullptr;
        if (pEdgeData && pEdgeData->colors)
            c.edgeColors.assign(pEdgeData->colors, pEdgeData->colors + expectedEdges);
        if (pEdgeData && pEdgeData->selectionMarkers)
            c.edgeMarkers.assign(pEdgeData->selectionMarkers, pEdgeData->selectionMarkers + expectedEdges);
        if (pFaceData && pFaceData->normals)
            c.faceNormals.assign(pFaceData->normals, pFaceData->normals + expectedFaceNormals);
        // Vertex normals need no expected count, since there is one per vertex.
        if (pVertexData && pVertexData->normals)
            c.vertexNormals.assign(pVertexData->normals, pVertexData->normals + numVertices);
    }
};
