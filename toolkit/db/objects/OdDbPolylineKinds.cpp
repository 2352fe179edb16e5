/*
 * Gives three entity classes their construction, read access and class registration. Each
 * constructor hands the entity base a new implementation object of the matching type, and the
 * getters reach it through a static downcast once the read guard has passed. They return the
 * stored fields as they are, with no check against the vertices or faces present. Registration
 * names OdDbEntity as the parent, so that class has to be registered before these.
 */
#include "db/objects/OdDbPolylineKinds.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDb3dPolyline, OdDbEntity)
OD_RX_DEFINE_CLASS(OdDbPolygonMesh, OdDbEntity)
OD_RX_DEFINE_CLASS(OdDbPolyFaceMesh, OdDbEntity)

OdDb3dPolyline::OdDb3dPolyline() : OdDbEntity(new OdDb3dPolylineImpl) {}

OdSmartPtr<OdDb3dPolyline> OdDb3dPolyline::createObject()
{
    return odDbCreateObject<OdDb3dPolyline>();
}

OdUInt8 OdDb3dPolyline::polyFlags() const
{
    assertReadEnabled();
    return polylineImpl()->m_polyFlags;
}

OdInt16 OdDb3dPolyline::curveType() const
{
    assertReadEnabled();
    return polylineImpl()->m_curveType;
}

void OdDb3dPolyline::rxInit()
{
    // The parent descriptor is fetched at the moment of this call, hence the need for OdDbEntity
    // to be registered earlier. The last argument is the function that makes new instances.
    odDbRegisterClass(g_pDesc, u"OdDb3dPolyline", OdDbEntity::desc(), &odDbNewInstance<OdDb3dPolyline>);
}

void OdDb3dPolyline::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

// The type created here has to stay OdDbPolygonMeshImpl: meshImpl() casts to it with no runtime
// check, so another type would make the getters below read foreign memory.
OdDbPolygonMesh::OdDbPolygonMesh() : OdDbEntity(new OdDbPolygonMeshImpl) {}

OdSmartPtr<OdDbPolygonMesh> OdDbPolygonMesh::createObject()
{
    return odDbCreateObject<OdDbPolygonMesh>();
}

OdUInt8 OdDbPolygonMesh::polyFlags() const
{
    assertReadEnabled();
    return meshImpl()->m_polyFlags;
}

OdInt16 OdDbPolygonMesh::surfaceType() const
{
    assertReadEnabled();
    return meshImpl()->m_surfaceType;
}

OdUInt16 OdDbPolygonMesh::mSize() const
{
    assertReadEnabled();
    return meshImpl()->m_mCount;
}

OdUInt16 OdDbPolygonMesh::nSize() const
{
    assertReadEnabled();
    return meshImpl()->m_nCount;
}

OdUInt16 OdDbPolygonMesh::mSurfaceDensity() const
{
    assertReadEnabled();
    return meshImpl()->m_mDensity;
}

OdUInt16 OdDbPolygonMesh::nSurfaceDensity() const
{
    assertReadEnabled();
    return meshImpl()->m_nDensity;
}

void OdDbPolygonMesh::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbPolygonMesh", OdDbEntity::desc(), &odDbNewInstance<OdDbPolygonMesh>);
}

void OdDbPolygonMesh::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

OdDbPolyFaceMesh::OdDbPolyFaceMesh() : OdDbEntity(new OdDbPolyFaceMeshImpl) {}

OdSmartPtr<OdDbPolyFaceMesh> OdDbPolyFaceMesh::createObject()
{
    return odDbCreateObject<OdDbPolyFaceMesh>();
}

OdUInt8 OdDbPolyFaceMesh::polyFlags() const
{
    assertReadEnabled();
    return meshImpl()->m_polyFlags;
}

OdInt16 OdDbPolyFaceMesh::curveType() const
{
    assertReadEnabled();
    return meshImpl()->m_curveType;
}

// A stated count, 0 on a new mesh until a reader fills it; do not use it as a bound for walking
// the vertices.
OdUInt16 OdDbPolyFaceMesh::numVertices() const
{
    assertReadEnabled();
    return meshImpl()->m_numVertices;
}

OdUInt16 OdDbPolyFaceMesh::numFaces() const
{
    assertReadEnabled();
    return meshImpl()->m_numFaces;
}

void OdDbPolyFaceMesh::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbPolyFaceMesh", OdDbEntity::desc(), &odDbNewInstance<OdDbPolyFaceMesh>);
}

void OdDbPolyFaceMesh::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
