#pragma once
// The polylines whose vertices are entities of their own, beside the 2D one:
// OdDb3dPolyline, OdDbPolygonMesh (an M x N grid of vertices) and OdDbPolyFaceMesh
// (vertices followed by face records that index them). Each keeps the polyline
// flags it was given and the counts its file stated; the counts are only stored,
// never used to size anything. Getters begin with the read guard; the file
// readers fill the implementations directly.

#include "db/objects/OdDbEntity.h"

class OdDb3dPolylineImpl : public OdDbEntityImpl {
public:
    OdUInt8 m_polyFlags = 0;
    OdInt16 m_curveType = 0;
};

class OdDb3dPolyline : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDb3dPolyline)
    static OdSmartPtr<OdDb3dPolyline> createObject();

    OdUInt8 polyFlags() const;
    OdInt16 curveType() const;

    static void rxInit();
    static void rxUninit();

    OdDb3dPolylineImpl* polylineImpl() const { return static_cast<OdDb3dPolylineImpl*>(impl()); }

protected:
    OdDb3dPolyline();
};
typedef OdSmartPtr<OdDb3dPolyline> OdDb3dPolylinePtr;

class OdDbPolygonMeshImpl : public OdDbEntityImpl {
public:
    OdUInt8 m_polyFlags = 0;
    OdInt16 m_surfaceType = 0;
    OdUInt16 m_mCount = 0;
    OdUInt16 m_nCount = 0;
    OdUInt16 m_mDensity = 0;
    OdUInt16 m_nDensity = 0;
};

class OdDbPolygonMesh : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbPolygonMesh)
    static OdSmartPtr<OdDbPolygonMesh> createObject();

    OdUInt8 polyFlags() const;
    OdInt16 surfaceType() const;
    OdUInt16 mSize() const;
    OdUInt16 nSize() const;
    OdUInt16 mSurfaceDensity() const;
    OdUInt16 nSurfaceDensity() const;

    static void rxInit();
    static void rxUninit();

    OdDbPolygonMeshImpl* meshImpl() const { return static_cast<OdDbPolygonMeshImpl*>(impl()); }

protected:
    OdDbPolygonMesh();
};
typedef OdSmartPtr<OdDbPolygonMesh> OdDbPolygonMeshPtr;

class OdDbPolyFaceMeshImpl : public OdDbEntityImpl {
public:
    OdUInt8 m_polyFlags = 0;
    OdInt16 m_curveType = 0;
    OdUInt16 m_numVertices = 0;
    OdUInt16 m_numFaces = 0;
};

class OdDbPolyFaceMesh : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbPolyFaceMesh)
    static OdSmartPtr<OdDbPolyFaceMesh> createObject();

    OdUInt8 polyFlags() const;
    OdInt16 curveType() const;
    OdUInt16 numVertices() const;
    OdUInt16 numFaces() const;

    static void rxInit();
    static void rxUninit();

    OdDbPolyFaceMeshImpl* meshImpl() const { return static_cast<OdDbPolyFaceMeshImpl*>(impl()); }

protected:
    OdDbPolyFaceMesh();
};
typedef OdSmartPtr<OdDbPolyFaceMesh> OdDbPolyFaceMeshPtr;
