#pragma once
// The vertices of the polylines whose vertices are entities of their own: the
// base OdDbVertex (a world position and the vertex flags), the 2D vertex with
// its widths, bulge and tangent, the vertices of 3D polylines, polygon meshes and
// polyface meshes, and the face record of a polyface mesh, which has no position
// but four vertex indices (1-based, negative for a hidden edge, 0 for none).
// Indices are stored as given: the mesh checks them when it draws. Getters begin
// with the read guard; the file readers fill the implementations directly.

#include "db/objects/OdDbEntity.h"

class OdDbVertexImpl : public OdDbEntityImpl {
public:
    OdGePoint3d m_position;
    OdUInt8 m_vertexFlags = 0;
};

class OdDbVertex : public OdDbEntity {
    OD_RX_DECLARE_CLASS(OdDbVertex)

    OdGePoint3d position() const;
    void setPosition(const OdGePoint3d& position);
    OdUInt8 vertexFlags() const;
    void setVertexFlags(OdUInt8 flags);

    static void rxInit();
    static void rxUninit();

    OdDbVertexImpl* vertexImpl() const { return static_cast<OdDbVertexImpl*>(impl()); }

protected:
    explicit OdDbVertex(OdDbVertexImpl* pImpl);
};
typedef OdSmartPtr<OdDbVertex> OdDbVertexPtr;

class OdDb2dVertexImpl : public OdDbVertexImpl {
public:
    double m_dStartWidth = 0.0;
    double m_dEndWidth = 0.0;
    double m_dBulge = 0.0;
    double m_dTangent = 0.0;
};

class OdDb2dVertex : public OdDbVertex {
    OD_RX_DECLARE_CHECKED_CLASS(OdDb2dVertex)
    static OdSmartPtr<OdDb2dVertex> createObject();

    double startWidth() const;
    void setStartWidth(double width);
    double endWidth() const;
    void setEndWidth(double width);
    double bulge() const;
    void setBulge(double bulge);
    double tangent() const;
    void setTangent(double angle);

    static void rxInit();
    static void rxUninit();

    OdDb2dVertexImpl* vertex2dImpl() const { return static_cast<OdDb2dVertexImpl*>(impl()); }

protected:
    OdDb2dVertex();
};
typedef OdSmartPtr<OdDb2dVertex> OdDb2dVertexPtr;

#define OD_DB_DECLARE_MESH_VERTEX(Vertex)                                                \
    class Vertex : public OdDbVertex {                                                   \
        OD_RX_DECLARE_CHECKED_CLASS(Vertex)                                              \
        static OdSmartPtr<Vertex> createObject();                                        \
        static void rxInit();                                                            \
        static void rxUninit();                                                          \
                                                                                         \
    protected:                                                                           \
        Vertex();                                                                        \
    };                                                                                   \
    typedef OdSmartPtr<Vertex> Vertex##Ptr;

OD_DB_DECLARE_MESH_VERTEX(OdDb3dPolylineVertex)
OD_DB_DECLARE_MESH_VERTEX(OdDbPolygonMeshVertex)
OD_DB_DECLARE_MESH_VERTEX(OdDbPolyFaceMeshVertex)

#undef OD_DB_DECLARE_MESH_VERTEX

class OdDbFaceRecordImpl : public OdDbVertexImpl {
public:
    OdInt16 m_indices[4] = {0, 0, 0, 0};
};

class OdDbFaceRecord : public OdDbVertex {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbFaceRecord)
    static OdSmartPtr<OdDbFaceRecord> createObject();

    // Index 0 to 3; a larger one throws OdError_InvalidIndex.
    OdInt16 getVertexAt(OdUInt16 index) const;
    void setVertexAt(OdUInt16 index, OdInt16 vertexIndex);

    static void rxInit();
    static void rxUninit();

    OdDbFaceRecordImpl* faceImpl() const { return static_cast<OdDbFaceRecordImpl*>(impl()); }

protected:
    OdDbFaceRecord();
};
typedef OdSmartPtr<OdDbFaceRecord> OdDbFaceRecordPtr;
