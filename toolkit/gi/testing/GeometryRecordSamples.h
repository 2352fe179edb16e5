/*
 * Calls the recorder once for each kind and notes tell() after every call. In the returned list,
 * entry k is the end of record k and the start of record k + 1, so the length of a record is the
 * difference of two neighbours; the first record starts where the recorder stood on entry. A
 * record inserted in the middle shifts the index of all later ones, and a call without its
 * push_back breaks the pairing.
 */
#pragma once
// Test support: one record of every kind the geometry recorder writes, in op-code
// order, with small exact values (axis-aligned ellipse axes, so that a replay
// records the same bytes again). The references are addresses of local dummies:
// the recorder and its player never follow them.

#include "ge/OdGeEllipArc3d.h"
#include "ge/OdGeKnotArray.h"
#include "ge/OdGeNurbCurve3d.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGeTol.h"
#include "gi/conveyor/OdGiEdgeData.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/conveyor/OdGiVertexData.h"
#include "gi/material/OdGiMapper.h"
#include "gi/record/OdGiGeometryRecorder.h"

#include <vector>

// Records the eighteen kinds into recorder; answers the position after each record.
inline std::vector<OdUInt64> recordEveryGeometryKind(OdGiGeometryRecorder& recorder)
{
    // Static, so the addresses written into the records stay valid after the return and are the
    // same on every call. Four elements give four different addresses, so a mixed-up reference
    // shows. They are plain ints behind the casts and must not be used as the objects they are
    // cast to.
    static const int s_dummies[4] = {};
    const auto* pStyle = reinterpret_cast<const OdGiTextStyleData*>(&s_dummies[0]);
    const auto* pImage = reinterpret_cast<const OdGiRasterImage*>(&s_dummies[1]);
    const auto* pMetafile = reinterpret_cast<const OdRxObject*>(&s_dummies[2]);
    auto* pLayer = reinterpret_cast<OdDbStub*>(const_cast<int*>(&s_dummies[3]));

    std::vector<OdUInt64> ends;
    const OdGeVector3d z(0.0, 0.0, 1.0);
    // Twice as long as z, so a normal and an extrusion that changed places in a record can be told
    // apart.
    const OdGeVector3d extrusion(0.0, 0.0, 2.0);
    // A shared pool: points 0 to 3 form the unit square, and 1, 4 and 5 the triangle beside it.
    // The mesh simply takes all six in order.
    const OdGePoint3d pts[6] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0),
                                OdGePoint3d(0, 1, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(2, 1, 0)};

    recorder.circleProc(pts[0], 1.5, z, &extrusion);
    ends.push_back(recorder.tell());
    recorder.circleProc(pts[0], pts[1], pts[2], nullptr);
    ends.push_back(recorder.tell());
    recorder.circularArcProc(pts[0], 2.0, z, OdGeVector3d(1, 0, 0), 1.25, 1, nullptr);
    ends.push_back(recorder.tell());
    recorder.circularArcProc(pts[1], pts[2], pts[3], 2, &extrusion);
    ends.push_back(recorder.tell());
    recorder.polylineProc(3, pts, &z, nullptr, 7);
    ends.push_back(recorder.tell());
    recorder.polygonProc(4, pts, nullptr, &extrusion);
    ends.push_back(recorder.tell());

    // A 2 x 3 mesh: 7 edges, 2 faces, 6 vertices.
    const OdUInt16 edgeColors[7] = {1, 2, 3, 4, 5, 6, 7};
    // The lengths follow from the mesh size: 2 * (3 - 1) + 3 * (2 - 1) = 7 edges and (2 - 1) * (3
    // - 1) = 2 faces. Only pointers are handed over, so other dimensions need arrays of matching
    // length.
    const OdUInt8 edgeVisibility[7] = {1, 0, 1, 2, 1, 1, 0};
    const OdGeVector3d faceNormals[2] = {z, -z};
    OdGiMapper mappers[2];
    mappers[1].projection = 3;
    const OdCmEntityColor vertexColors[6] = {};
    OdGiEdgeData edgeData;
    edgeData.colors = edgeColors;
    edgeData.visibility = edgeVisibility;
    OdGiFaceData faceData;
    faceData.normals = faceNormals;
    faceData.mappers = mappers;
    OdGiVertexData vertexData;
    vertexData.orientation = 1;
    vertexData.trueColors = vertexColors;
    recorder.meshProc(2, 3, pts, &edgeData, &faceData, &vertexData);
    ends.push_back(recorder.tell());

    // A quad with a triangular hole and a triangle: 10 edges, 2 faces.
    const OdInt32 faceList[] = {4, 0, 1, 2, 3, -3, 0, 1, 2, 3, 1, 4, 5};
    OdDbStub* const layers[2] = {pLayer, pLayer};
    const OdInt32 markers[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    OdGiEdgeData shellEdges;
    shellEdges.selectionMarkers = markers;
    OdGiFaceData shellFaces;
    shellFaces.layerIds = layers;
    // The size 13 counts list entries: 1 + 4 for the quad, 1 + 3 for the hole and 1 + 3 for the
    // triangle. The hole, marked by its negative count, adds edges but no face, hence ten markers
    // (4 + 3 + 3) and two layer ids.
    recorder.shellProc(6, pts, 13, faceList, &shellEdges, &shellFaces, nullptr);
    ends.push_back(recorder.tell());

    recorder.textProc(pts[1], OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), u"text", -1, true, pStyle, nullptr);
    ends.push_back(recorder.tell());
    recorder.shapeProc(pts[2], OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 42, pStyle, &extrusion);
    ends.push_back(recorder.tell());

    // Degree 1 with two control points needs 2 + 1 + 1 = 4 knots. With both ends doubled, the
    // curve is the straight segment from pts[0] to pts[2].
    const double knotValues[4] = {0.0, 0.0, 1.0, 1.0};
    OdGeKnotArray knots(kOdGeKnotTol);
    knots.set(4, knotValues, kOdGeKnotTol);
    OdArray<OdGePoint3d> controlPoints;
    controlPoints.push_back(pts[0]);
    controlPoints.push_back(pts[2]);
    recorder.nurbsProc(OdGeNurbCurve3d(1, knots, controlPoints, OdArray<double>(), false));
    ends.push_back(recorder.tell());

    const OdGeEllipArc3d arc(pts[0], OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2.0, 1.0, 0.0, 1.5);
    const OdGePoint3d arcEnds[2] = {pts[4], pts[5]};
    recorder.ellipArcProc(arc, arcEnds, 0, &extrusion);
    ends.push_back(recorder.tell());

    const OdGePoint2d boundary[3] = {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(4, 3)};
    recorder.rasterImageProc(pts[0], OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), pImage, boundary, 3, true, 40.0,
                             60.0, 10.0);
    ends.push_back(recorder.tell());
    recorder.metafileProc(pts[0], OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), pMetafile, true, false);
    ends.push_back(recorder.tell());
    recorder.xlineProc(pts[0], pts[1]);
    ends.push_back(recorder.tell());
    recorder.rayProc(pts[1], pts[2]);
    ends.push_back(recorder.tell());

    const OdCmEntityColor colors[2] = {};
    const OdInt32 pointMarkers[2] = {11, 12};
    // Colours and markers are given while normals and extrusions are null, so the record covers
    // both present and absent arrays.
    recorder.polypointProc(2, pts, colors, nullptr, nullptr, pointMarkers);
    ends.push_back(recorder.tell());
    recorder.rowOfDotsProc(5, pts[0], OdGeVector3d(0.5, 0, 0));
    ends.push_back(recorder.tell());
    return ends;
}
