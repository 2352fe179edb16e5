/*
 * Stores the data of polyline vertices and face records in implementation objects, with a guard
 * ahead of each access. Each constructor allocates the implementation that the class's own
 * accessor casts to, so the two have to change together. The concrete classes are created through
 * odDbCreateObject and register with a factory; OdDbVertex registers without one and serves as
 * their base. One call to OdDbVertex::rxInit registers the whole family, and its rxUninit takes
 * the family down.
 */
#include "db/objects/OdDbVertex.h"

#include "db/core/OdDbClassRegistration.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbVertex, OdDbEntity)
OD_RX_DEFINE_CLASS(OdDb2dVertex, OdDbVertex)
OD_RX_DEFINE_CLASS(OdDb3dPolylineVertex, OdDbVertex)
OD_RX_DEFINE_CLASS(OdDbPolygonMeshVertex, OdDbVertex)
OD_RX_DEFINE_CLASS(OdDbPolyFaceMeshVertex, OdDbVertex)
OD_RX_DEFINE_CLASS(OdDbFaceRecord, OdDbVertex)

OdDbVertex::OdDbVertex(OdDbVertexImpl* pImpl) : OdDbEntity(pImpl) {}

OdGePoint3d OdDbVertex::position() const
{
    assertReadEnabled();
    return vertexImpl()->m_position;
}

void OdDbVertex::setPosition(const OdGePoint3d& position)
{
    assertWriteEnabled();
    vertexImpl()->m_position = position;
}

OdUInt8 OdDbVertex::vertexFlags() const
{
    assertReadEnabled();
    return vertexImpl()->m_vertexFlags;
}

void OdDbVertex::setVertexFlags(OdUInt8 flags)
{
    assertWriteEnabled();
    vertexImpl()->m_vertexFlags = flags;
}

void OdDbVertex::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbVertex", OdDbEntity::desc());
    // The base has to be registered by now, because each class below names OdDbVertex::desc() as
    // its parent.
    OdDb2dVertex::rxInit();
    OdDb3dPolylineVertex::rxInit();
    OdDbPolygonMeshVertex::rxInit();
    OdDbPolyFaceMeshVertex::rxInit();
    OdDbFaceRecord::rxInit();
}

void OdDbVertex::rxUninit()
{
    // Reverse order of rxInit: the children leave before the base, so no registered class is left
    // with an unregistered parent.
    OdDbFaceRecord::rxUninit();
    OdDbPolyFaceMeshVertex::rxUninit();
    OdDbPolygonMeshVertex::rxUninit();
    OdDb3dPolylineVertex::rxUninit();
    OdDb2dVertex::rxUninit();
    odDbUnregisterClass(g_pDesc);
}

OdDb2dVertex::OdDb2dVertex() : OdDbVertex(new OdDb2dVertexImpl) {}

OdSmartPtr<OdDb2dVertex> OdDb2dVertex::createObject()
{
    return odDbCreateObject<OdDb2dVertex>();
}

double OdDb2dVertex::startWidth() const
{
    assertReadEnabled();
    return vertex2dImpl()->m_dStartWidth;
}

void OdDb2dVertex::setStartWidth(double width)
{
    assertWriteEnabled();
    vertex2dImpl()->m_dStartWidth = width;
}

double OdDb2dVertex::endWidth() const
{
    assertReadEnabled();
    return vertex2dImpl()->m_dEndWidth;
}

void OdDb2dVertex::setEndWidth(double width)
{
    assertWriteEnabled();
    vertex2dImpl()->m_dEndWidth = width;
}

double OdDb2dVertex::bulge() const
{
    assertReadEnabled();
    return vertex2dImpl()->m_dBulge;
}

void OdDb2dVertex::setBulge(double bulge)
{
    assertWriteEnabled();
    vertex2dImpl()->m_dBulge = bulge;
}

double OdDb2dVertex::tangent() const
{
    assertReadEnabled();
    return vertex2dImpl()->m_dTangent;
}

void OdDb2dVertex::setTangent(double angle)
{
    assertWriteEnabled();
    vertex2dImpl()->m_dTangent = angle;
}

void OdDb2dVertex::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDb2dVertex", OdDbVertex::desc(), &odDbNewInstance<OdDb2dVertex>);
}

void OdDb2dVertex::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

// Generates the members of a vertex class that adds no data to OdDbVertex, hence the plain
// OdDbVertexImpl. #Vertex turns the argument into a string, and the u"" before it makes the joined
// literal UTF-16, so OdDbPolygonMeshVertex registers under u"OdDbPolygonMeshVertex".
#define OD_DB_DEFINE_MESH_VERTEX(Vertex)                                                 \
    Vertex::Vertex() : OdDbVertex(new OdDbVertexImpl) {}                                 \
    OdSmartPtr<Vertex> Vertex::createObject() { return odDbCreateObject<Vertex>(); }     \
    void Vertex::rxInit()                                                                \
    {                                                                                    \
        odDbRegisterClass(g_pDesc, u"" #Vertex, OdDbVertex::desc(), &odDbNewInstance<Vertex>); \
    }                                                                                    \
    void Vertex::rxUninit() { odDbUnregisterClass(g_pDesc); }

OD_DB_DEFINE_MESH_VERTEX(OdDb3dPolylineVertex)
OD_DB_DEFINE_MESH_VERTEX(OdDbPolygonMeshVertex)
OD_DB_DEFINE_MESH_VERTEX(OdDbPolyFaceMeshVertex)

#undef OD_DB_DEFINE_MESH_VERTEX

OdDbFaceRecord::OdDbFaceRecord() : OdDbVertex(new OdDbFaceRecordImpl) {}

OdSmartPtr<OdDbFaceRecord> OdDbFaceRecord::createObject()
{
    return odDbCreateObject<OdDbFaceRecord>();
}

OdInt16 OdDbFaceRecord::getVertexAt(OdUInt16 index) const
{
    // The index is unsigned, so -1 arrives as 65535 and is refused as well. The check precedes the
    // guard: a bad index throws OdError_InvalidIndex even when the record is not open.
    if (index > 3)
        throw OdError_InvalidIndex();
    assertReadEnabled();
    return faceImpl()->m_indices[index];
}

void OdDbFaceRecord::setVertexAt(OdUInt16 index, OdInt16 vertexIndex)
{
    if (index > 3)
        throw OdError_InvalidIndex();
    assertWriteEnabled();
    // Kept with its sign: -3 reads back as -3.
    faceImpl()->m_indices[index] = vertexIndex;
}

void OdDbFaceRecord::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbFaceRecord", OdDbVertex::desc(), &odDbNewInstance<OdDbFaceRecord>);
}

void OdDbFaceRecord::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
