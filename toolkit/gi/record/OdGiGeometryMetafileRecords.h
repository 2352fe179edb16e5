#pragma once
// The geometry records of a geometry metafile: each is built from the arguments of
// the conveyor operation that produced it, copying every point, vector, count,
// flag and array it needs, and replays that operation with them. Optional
// normals, extrusions and end points are copied into the record and passed on as
// given, or absent. Object references inside data arrays stay raw references;
// nested metafile objects are cloned. Records live in one block each from the
// record allocator (polygons, polyline runs and shell runs with their arrays in
// the same block); the arrays of mesh and shell data come from it as well.
//
// Construction throws OdError 9 when memory cannot be had and 63 when a cloned
// metafile object is not of the metafile-object class; nothing is left behind.

#include "ge/OdGeEllipArc3d.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "gi/conveyor/OdGiEdgeData.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/conveyor/OdGiVertexData.h"
#include "gi/material/OdGiMapper.h"
#include "gi/record/OdGiGeometryMetafile.h"
#include "runtime/OdArray.h"
#include "runtime/OdError.h"

#include <cstring>
#include <limits>

class OdGiRasterImage;

// The bytes of count elements kept inline behind a record (0 for no elements);
// more than 32 bits of bytes throws OdError 9.
std::size_t metafileInlineBytes(OdInt64 count, std::size_t elementSize);

// An array copied into the record allocator's memory (element 0), freed with its
// holder; null for no source or no elements.
template <class T>
class MetafileArrayCopy {
public:
    MetafileArrayCopy() = default;
    ~MetafileArrayCopy();
    MetafileArrayCopy(const MetafileArrayCopy&) = delete;
    MetafileArrayCopy& operator=(const MetafileArrayCopy&) = delete;

    const T* assign(const T* pSource, OdInt64 count);
    const T* get() const { return m_pData; }

private:
    T* m_pData = nullptr;
};

template <class T>
MetafileArrayCopy<T>::~MetafileArrayCopy()
{
    odgiFreeMetafileMemory(m_pData, 0);
}

template <class T>
const T* MetafileArrayCopy<T>::assign(const T* pSource, OdInt64 count)
{
    odgiFreeMetafileMemory(m_pData, 0);
    m_pData = nullptr;
    if (!pSource || count <= 0)
        return nullptr;
    if (OdUInt64(count) > std::numeric_limits<OdUInt32>::max() / sizeof(T))
        throw OdError(eOutOfMemory);
    void* pBlock = odgiAllocMetafileMemory(std::size_t(count) * sizeof(T), 0);
    std::memcpy(pBlock, static_cast<const void*>(pSource), std::size_t(count) * sizeof(T));
    m_pData = static_cast<T*>(pBlock);
    return m_pData;
}

// Copies of the edge, face and vertex data of a mesh or shell.
class MetafileShellDataCopy {
public:
    void set(const OdGiEdgeData* pEdgeData, OdInt64 numEdges, const OdGiFaceData* pFaceData, OdInt64 numFaces,
             const OdGiVertexData* pVertexData, OdInt64 numVertices);

    const OdGiEdgeData* edgeData() const { return m_pEdgeData; }
    const OdGiFaceData* faceData() const { return m_pFaceData; }
    const OdGiVertexData* vertexData() const { return m_pVertexData; }

private:
    const OdGiEdgeData* m_pEdgeData = nullptr;
    const OdGiFaceData* m_pFaceData = nullptr;
    const OdGiVertexData* m_pVertexData = nullptr;
    OdGiEdgeData m_edgeData;
    OdGiFaceData m_faceData;
    OdGiVertexData m_vertexData;
    MetafileArrayCopy<OdUInt16> m_edgeColors;
    MetafileArrayCopy<OdCmEntityColor> m_edgeTrueColors;
    MetafileArrayCopy<OdDbStub*> m_edgeLayers;
    MetafileArrayCopy<OdDbStub*> m_edgeLinetypes;
    MetafileArrayCopy<OdInt32> m_edgeMarkers;
    MetafileArrayCopy<OdUInt8> m_edgeVisibilities;
    MetafileArrayCopy<OdUInt16> m_faceColors;
    MetafileArrayCopy<OdCmEntityColor> m_faceTrueColors;
    MetafileArrayCopy<OdDbStub*> m_faceLayers;
    MetafileArrayCopy<OdInt32> m_faceMarkers;
    MetafileArrayCopy<OdUInt8> m_faceVisibilities;
    MetafileArrayCopy<OdGeVector3d> m_faceNormals;
    MetafileArrayCopy<OdDbStub*> m_faceMaterials;
    MetafileArrayCopy<OdGiMapper> m_faceMappers;
    MetafileArrayCopy<OdUInt32> m_faceTransparencies;
    MetafileArrayCopy<OdGeVector3d> m_vertexNormals;
    MetafileArrayCopy<OdCmEntityColor> m_vertexTrueColors;
    MetafileArrayCopy<OdGePoint3d> m_vertexMappingCoords;
};

// A record whose primitive takes an optional extrusion.
class RecExtruded : public CBaseRecord {
protected:
    explicit RecExtruded(const OdGeVector3d* pExtrusion);
    const OdGeVector3d* extrusion() const { return m_pExtrusion ? &m_extrusionStorage : nullptr; }

private:
    OdGeVector3d m_extrusionStorage;
    const OdGeVector3d* m_pExtrusion = nullptr;
};

class RecCircle : public RecExtruded {
public:
    RecCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, const OdGeVector3d* pExtrusion);
    void play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const override;

private:
    OdGePoint3d m_center;
    double m_radius;
    OdGeVector3d m_normal;
};

class RecCircle3pt : public RecExtruded {
public:
    RecCircle3pt(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                 const OdGeVector3d* pExtrusion);
    void play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const override;

private:
    OdGePoint3d m_points[3];
};

class RecCircularArc : public RecExtruded {
public:
    RecCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                   const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                   const OdGeVector3d* pExtrusion);
    void play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const override;

private:
    OdGePoint3d m_center;
    double m_radius;
    OdGeVector3d m_normal;
    OdGeVector3d m_startVector;
    double m_sweepAngle;
    OdInt32 m_arcType;
};

class RecCircularArc3pt : public RecExtruded {
public:
    RecCircularArc3pt(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end, OdInt32 arcType,
                      const OdGeVector3d* pExtrusion);
    void play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const override;

private:
    OdGePoint3d m_points[3];
    OdInt32 m_arcType;
};

// The points follow the record in its block.
class RecPolygon : public RecExtruded {
public:
    static RecPolygon* create(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                              const OdGeVector3d* pExtrusion);
    void play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const override;

private:
    RecPolygon(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
               const OdGeVector3d* pExtrusion);
    const OdGePoint3d* points() const { return reinterpret_cast<const OdGePoint3d*>(this + 1); }

    OdInt32 m_numPoints;
    const OdGeVector3d* m_pNormal = nullptr;
    OdGeVector3d m_normalStorage;
};

// A run of polylines with one normal, extrusion and marker: with counts, one
// polyline per count taking the points in order; without, one polyline of all
// the points. The points, then the counts, follow the record in its block.
class RecPolylineArray : public RecExtruded {
public:
    static RecPolylineArray* create(OdInt32 numPoints, const OdGePoint3d* points, OdInt32 numCounts,
                                    const OdInt32* counts, const OdGeVector3d* pNormal,
                                    const OdGeVector3d* pExtrusion, OdInt32 marker);
    void play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const override;

    // The number of counts, or of points when there are no counts.
    OdInt32 count() const { return m_count; }
    const OdInt32* counts() const { return m_pCounts; }

private:
    RecPolylineArray(OdInt32 numPoints, const OdGePoint3d* points, OdInt32 numCounts, const OdInt32* counts,
                     const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion, OdInt32 marker);

    const OdGeVector3d* m_pNormal = nullptr;
    OdGeVector3d m_normalStorage;
    OdInt32 m_marker;
    const OdGePoint3d* m_pPoints;
    const OdInt32* m_pCounts = nullptr;
    OdInt32 m_count;
};

class RecEllipArc : public RecExtruded {
public:
    RecEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides, OdInt32 arcType,
                const OdGeVector3d* pExtrusion);
    void play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const override;

private:
    OdGeEllipArc3d m_arc;
    OdGePoint3d m_endPointStorage[2];
    const OdGePoint3d* m_pEndPoints = nullptr;
    OdInt32 m_arcType;
};

class RecMesh : public CBaseRecord {
public:
    RecMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList, const OdGiEdgeData* pEdgeData,
            const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData);
    void play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const override;

private:
    OdInt32 m_rows;
    OdInt32 m_columns;
    MetafileArrayCopy<OdGePoint3d> m_vertices;
    MetafileShellDataCopy m_data;
};

class RecShell : public CBaseRecord {
public:
    RecShell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
             const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData);
    void play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const override;

private:
    OdInt32 m_numVertices;
    OdInt32 m_faceListSize;
    MetafileArrayCopy<OdGePoint3d> m_vertices;
    MetafileArrayCopy<OdInt32> m_faceList;
    MetafileShellDataCopy m_data;
};

// Holds a clone of the metafile object.
class RecMetafile : public CBaseRecord {
public:
    RecMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v, const OdRxObject* pMetafile,
                bool dcAligned, bool allowClipping);
    void play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const override;

private:
    OdGePoint3d m_origin;
    OdGeVector3d m_u;
    OdGeVector3d m_v;
    OdRxObjectPtr m_pMetafile;
    bool m_dcAligned;
    bool m_allowClipping;
};

// Each array given is kept with n elements; an empty one replays as absent.
class RecPolypoint : public CBaseRecord {
public:
    RecPolypoint(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdCmEntityColor* pColors,
                 const OdGeVector3d* pNormals, const OdGeVector3d* pExtrusions, const OdInt32* pSubEntMarkers);
    void play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const override;

private:
    OdArray<OdGePoint3d> m_points;
    OdArray<OdCmEntityColor> m_colors;
    OdArray<OdGeVector3d> m_normals;
    OdArray<OdGeVector3d> m_extrusions;
    OdArray<OdInt32> m_markers;
};

class RecRowOfDots : public CBaseRecord {
public:
    RecRowOfDots(OdInt32 numPoints, const OdGePoint3d& startPoint, const OdGeVector3d& dirToNextPoint);
    void play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const override;

private:
    OdInt32 m_numPoints;
    OdGePoint3d m_startPoint;
    OdGeVector3d m_step;
};

// One shell of a merged run of shells.
struct shellDescriptor {
    OdInt32 numVertices;
    OdInt32 faceListSize;
    OdInt32 numFaceNormals;  // 0 when the shell had no face normals
    OdInt32 numPointTypes;   // 0 unless the shell came as a Bezier polygon set
};

// The arrays of a merged run, back to back; each shell's face list is relative to
// its own vertices.
struct MetafileShellRun {
    OdInt32 numShells = 0;
    const shellDescriptor* descriptors = nullptr;
    OdInt32 numVertices = 0;
    const OdGePoint3d* vertices = nullptr;
    OdInt32 faceListSize = 0;
    const OdInt32* faceLists = nullptr;
    OdInt32 numFaceNormals = 0;
    const OdGeVector3d* faceNormals = nullptr;
    OdInt32 numPointTypes = 0;
    const OdUInt8* pointTypes = nullptr;
};

// A run of plain shells (face normals their only data). It keeps the extents of
// all its vertices (extents mode not 0), mapped at recording by the mode, so that
// a run covering less than 4 device units in x or y replays as one quadrilateral:
//   1 model-to-eye x eye-to-world of the context's viewport, back by world-to-eye x
//     eye-to-model at replay; 2 as they are; 3 eye-to-world, back by world-to-eye;
//   4 the inverse of the view's world-to-device matrix (none without a view); the
//     quadrilateral then is the device box itself.
// The arrays follow the record in its block: vertices, face normals, face lists,
// point types.
class RecShellArray : public CBaseRecord {
public:
    static RecShellArray* create(const MetafileShellRun& run, const OdGiConveyorContext* pContext,
                                 OdInt32 extentsMode);
    void play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const override;

    OdInt32 numShells() const { return m_numShells; }
    const shellDescriptor* descriptors() const { return m_descriptors.get(); }
    const OdGePoint3d& extentsMin() const { return m_min; }
    const OdGePoint3d& extentsMax() const { return m_max; }
    OdInt32 extentsMode() const { return m_extentsMode; }

private:
    RecShellArray(const MetafileShellRun& run, const OdGiConveyorContext* pContext, OdInt32 extentsMode);
    bool playAsQuad(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const;

    OdInt32 m_numShells;
    MetafileArrayCopy<shellDescriptor> m_descriptors;
    const OdGePoint3d* m_pVertices = nullptr;
    const OdGeVector3d* m_pFaceNormals = nullptr;
    const OdInt32* m_pFaceLists = nullptr;
    const OdUInt8* m_pPointTypes = nullptr;
    OdGePoint3d m_min;
    OdGePoint3d m_max;
    OdInt32 m_extentsMode;
};

// A raster image. An image in red-first byte order, or with brightness, contrast or
// fade away from 50, 50, 0 (and more than one bit per pixel), is converted by the
// raster processing service to blue-first order with the settings applied, and
// replays with 50, 50, 0. Without that service the record keeps a clone with its
// own settings and replays them. A boundary of fewer than 3 points becomes four:
// none gives the pixel corners half a pixel outside the pixel centres, two are
// opposite corners, one is repeated four times.
class RecRasterImage : public CBaseRecord {
public:
    RecRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                   const OdGiRasterImage* pImage, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPoints,
                   bool transparency, double brightness, double contrast, double fade,
                   const OdGiConveyorContext* pContext);
    void play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const override;

    const OdGiRasterImage* image() const;
    const OdArray<OdGePoint2d>& boundary() const { return m_boundary; }

private:
    OdGePoint3d m_origin;
    OdGeVector3d m_u;
    OdGeVector3d m_v;
    OdRxObjectPtr m_pImage;
    OdArray<OdGePoint2d> m_boundary;
    bool m_transparency;
    double m_brightness = 50.0;
    double m_contrast = 50.0;
    double m_fade = 0.0;
};
