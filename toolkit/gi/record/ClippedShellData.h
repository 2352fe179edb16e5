#pragma once
// ClippedShellData: the shell clipper's work record, twenty arrays that collect
// one clipped shell (its vertex list, face list and the vertex, edge and face
// attributes that go with them) until it is handed on as one shell. It lives for
// one clipping call.
//
// The constructor sizes every array once from the input shell, so that a clipped
// shell that stays within those sizes never reallocates: V for the vertex arrays
// (1 to 3 and 19), E for the edge arrays (4 to 9), F for the face arrays and the
// face list (10 to 18 and 20). A capacity of 0 leaves its arrays on the shared
// empty buffer. All arrays start with length 0. An allocation that fails throws
// OdError 9 after every array has been released again.
//
// The face arrays keep the normals (14) before the visibilities (15); handed on,
// 14 is the face data's normals and 15 its visibilities.

#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "gi/material/OdGiMapper.h"
#include "runtime/OdArray.h"
#include "runtime/OdCmEntityColor.h"

class OdDbStub;

class ClippedShellData {
public:
    ClippedShellData(OdUInt32 vertexCapacity, OdUInt32 edgeCapacity, OdUInt32 faceCapacity);
    ClippedShellData(const ClippedShellData&) = delete;
    ClippedShellData& operator=(const ClippedShellData&) = delete;

    OdArray<OdGeVector3d> vertexNormals;
    OdArray<OdCmEntityColor> vertexTrueColors;
    OdArray<OdGePoint3d> vertexTextureCoords;
    OdArray<OdUInt16> edgeColors;
    OdArray<OdCmEntityColor> edgeTrueColors;
    OdArray<OdDbStub*> edgeLayers;
    OdArray<OdDbStub*> edgeLinetypes;
    OdArray<OdInt32> edgeSelectionMarkers;
    OdArray<OdUInt8> edgeVisibilities;
    OdArray<OdUInt16> faceColors;
    OdArray<OdCmEntityColor> faceTrueColors;
    OdArray<OdDbStub*> faceLayers;
    OdArray<OdInt32> faceSelectionMarkers;
    OdArray<OdGeVector3d> faceNormals;
    OdArray<OdUInt8> faceVisibilities;
    OdArray<OdDbStub*> faceMaterials;
    OdArray<OdGiMapper> faceMappers;
    OdArray<OdUInt32> faceTransparencies;
    OdArray<OdGePoint3d> vertices;
    OdArray<OdInt32> faceList;
};
