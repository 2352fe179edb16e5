// The readers of POLYLINE and VERTEX records: a polyline is read as a 2D one and
// becomes the kind its flags name; a vertex becomes the kind of the polyline
// being read, and without one it is dropped with an audit report.

#include "db/core/OdDbAuditInfo.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbFiler.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/filers/OdR12FileReader.h"
#include "db/objects/OdDb2dPolyline.h"
#include "db/objects/OdDbBlockReference.h"
#include "db/objects/OdDbPolylineKinds.h"
#include "db/objects/OdDbVertex.h"

namespace {

constexpr OdUInt32 kMessageVertexWithoutPolyline = 649;
constexpr OdUInt32 kMessageVertexDropped = 676;

// The flags are tested in the order poly-face mesh, polygon mesh, 3D polyline; with none of them
// set the polyline stays 2D.
enum PolylineFlags : OdUInt8 {
    k3dPolyline = 0x08,
    kPolygonMesh = 0x10,
    kPolyFaceMesh = 0x40
};

// The poly-face vertex value is made of two bits, 0x40 and 0x80, which the polygon mesh vertex and
// the face record each use alone. Testing one bit therefore does not tell the kinds apart; compare
// both.
enum VertexKindFlags : OdUInt8 {
    k3dPolylineVertex = 0x20,
    kPolygonMeshVertex = 0x40,
    kPolyFaceMeshVertex = 0xC0,
    kFaceRecordVertex = 0x80
};

constexpr OdUInt16 kFaceRecordBit = 0x4000;

}  // namespace

// Everything is read into a 2D polyline first, since the flags that name the kind are part of the
// record. The other kinds then take over the fields they have a place for, and the object is
// exchanged.
void OdR12FileReader::readPolyline(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult)
{
    pResult.release();
    const OdDb2dPolylinePtr p2d = OdDb2dPolyline::createObject();
    readEntityCommon(pFiler, p2d);
    OdDb2dPolylineImpl* pImpl = p2d->plineImpl();
    pImpl->m_dThickness = m_header.thickness;
    pImpl->m_dElevation = m_header.elevation;
    const int ver = version();
    const OdUInt16 opts = m_header.options;
    OdUInt8 flags = 0;
    if (opts & 0x01)
        flags = pFiler->readUInt8();
    if (opts & 0x02)
        pImpl->m_dDefaultStartWidth = pFiler->readDouble();
    if (opts & 0x04)
        pImpl->m_dDefaultEndWidth = pFiler->readDouble();
    // Counts are only stored: the vertices come as records of their own.
    OdUInt16 counts[4] = {0, 0, 0, 0};
    OdInt16 curveType = 0;
    // Below version 12 the counts and the curve type stay 0 and the normal stays as created,
    // whatever the option bits say.
    if (ver >= 12) {
        if (opts & 0x08)
            pImpl->m_normal = readExtrusion(pFiler, p2d);
        for (int i = 0; i < 4; ++i) {
            // Bits 0x10 to 0x80 announce the four counts one by one, so i = 2 tests 0x40. An
            // absent count stays 0 and takes no bytes.
            if (opts & (0x10 << i))
                counts[i] = OdUInt16(pFiler->readInt16());
        }
        if (opts & 0x100)
            curveType = pFiler->readInt16();
    }
    pImpl->m_polyFlags = flags;
    pImpl->m_curveType = curveType;

    OdDbObjectPtr pCreated = p2d.get();
    // The first match wins, so flags 0x48 make a poly-face mesh and not a 3D polyline.
    if (flags & kPolyFaceMesh) {
        const OdDbPolyFaceMeshPtr pMesh = OdDbPolyFaceMesh::createObject();
        OdDbPolyFaceMeshImpl* pTo = pMesh->meshImpl();
        pTo->m_polyFlags = flags;
        pTo->m_curveType = curveType;
        pTo->m_numVertices = counts[0];
        pTo->m_numFaces = counts[1];
        // The exchange moves the common entity data and the extended data. Fields of the kind
        // itself, such as the flags and counts, have to be set by hand as above.
        replaceCreatedObject(pCreated, pMesh);
    } else if (flags & kPolygonMesh) {
        const OdDbPolygonMeshPtr pMesh = OdDbPolygonMesh::createObject();
        OdDbPolygonMeshImpl* pTo = pMesh->meshImpl();
        pTo->m_polyFlags = flags;
        // The value read as the curve type is the surface type for a polygon mesh.
        pTo->m_surfaceType = curveType;
        pTo->m_mCount = counts[0];
        pTo->m_nCount = counts[1];
        pTo->m_mDensity = counts[2];
        pTo->m_nDensity = counts[3];
        replaceCreatedObject(pCreated, pMesh);
    } else if (flags & k3dPolyline) {
        const OdDb3dPolylinePtr p3d = OdDb3dPolyline::createObject();
        p3d->polylineImpl()->m_polyFlags = flags;
        p3d->polylineImpl()->m_curveType = curveType;
        replaceCreatedObject(pCreated, p3d);
    }
    m_header.complexPending = true;
    // The object is kept after the exchange, because readVertex chooses the vertex kind by asking
    // this object for its class.
    m_pCurrentPolyline = pCreated;
    pResult = pCreated;
}

// The whole record is read before the current polyline is looked at, so the filer stands past the
// record even when the vertex is dropped. pResult is not emptied at the start, which is what
// leaves it unchanged in that case.
void OdR12FileReader::readVertex(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult)
{
    const OdDb2dVertexPtr p2d = OdDb2dVertex::createObject();
    readEntityCommon(pFiler, p2d);
    OdDb2dVertexImpl* pImpl = p2d->vertex2dImpl();
    const int ver = version();
    const OdUInt16 opts = m_header.options;
    const bool faceRecord = (opts & kFaceRecordBit) != 0;
    // From version 16 on a face record has no x and y; in earlier versions they are there and must
    // be read.
    if (ver < 16 || !faceRecord) {
        pImpl->m_position.x = pFiler->readDouble();
        pImpl->m_position.y = pFiler->readDouble();
    }
    pImpl->m_position.z = m_header.elevation;
    if (opts & 0x01)
        pImpl->m_dStartWidth = pFiler->readDouble();
    if (opts & 0x02)
        pImpl->m_dEndWidth = pFiler->readDouble();
    if (opts & 0x04)
        pImpl->m_dBulge = pFiler->readDouble();
    // The low five bits are kept and the kind bits are added below from the polyline's class. A
    // byte of 0xE1 is stored as 0x01 and becomes 0x21 in a 3D polyline.
    if (opts & 0x08)
        pImpl->m_vertexFlags = OdUInt8(pFiler->readUInt8() & 0x1F);
    if (opts & 0x10)
        pImpl->m_dTangent = pFiler->readDouble();
    OdInt16 indices[4] = {0, 0, 0, 0};
    // Read to move past it; the vector is not kept.
    if ((ver == 12 || ver == 13) && (opts & 0x20))
        pFiler->readVector3d();
    if (ver >= 14) {
        if (faceRecord) {
            for (int i = 0; i < 4; ++i) {
                // In a face record, bits 0x20 to 0x100 announce the four indices; in another
                // vertex 0x20 announces a vector instead. An index without its bit stays 0.
                if (opts & (0x20 << i))
                    indices[i] = pFiler->readInt16();
            }
        } else if (opts & 0x20) {
            pFiler->readVector3d();
        }
    }

    if (m_pCurrentPolyline.isNull()) {
        reportVertexWithoutPolyline(p2d);
        return;
    }
    OdDbObjectPtr pCreated = p2d.get();
    const OdUInt8 flags = pImpl->m_vertexFlags;
    OdDbVertexPtr pFinal;
    if (!OdDbPolyFaceMesh::query(m_pCurrentPolyline).isNull()) {
        // The face record bit chooses the kind in a poly-face mesh alone. The face is exchanged
        // right here and pFinal stays null, so the position copy below is skipped for it.
        if (faceRecord) {
            const OdDbFaceRecordPtr pFace = OdDbFaceRecord::createObject();
            OdDbFaceRecordImpl* pTo = pFace->faceImpl();
            pTo->m_vertexFlags = OdUInt8(flags | kFaceRecordVertex);
            for (int i = 0; i < 4; ++i)
                pTo->m_indices[i] = indices[i];
            replaceCreatedObject(pCreated, pFace);
        } else {
            pFinal = OdDbPolyFaceMeshVertex::createObject().get();
            pFinal->vertexImpl()->m_vertexFlags = OdUInt8(flags | kPolyFaceMeshVertex);
        }
    } else if (!OdDbPolygonMesh::query(m_pCurrentPolyline).isNull()) {
        pFinal = OdDbPolygonMeshVertex::createObject().get();
        pFinal->vertexImpl()->m_vertexFlags = OdUInt8(flags | kPolygonMeshVertex);
    } else if (!OdDb3dPolyline::query(m_pCurrentPolyline).isNull()) {
        pFinal = OdDb3dPolylineVertex::createObject().get();
        pFinal->vertexImpl()->m_vertexFlags = OdUInt8(flags | k3dPolylineVertex);
    } else if (const OdDb2dPolylinePtr pOwner = OdDb2dPolyline::query(m_pCurrentPolyline)) {
        const OdDb2dPolylineImpl* pLine = pOwner->plineImpl();
        // A width is inherited when its bit is clear, not when its value is 0: with a default of
        // 0.5, an absent width becomes 0.5, while a width read as 0.0 stays 0.0.
        if (!(opts & 0x01))
            pImpl->m_dStartWidth = pLine->m_dDefaultStartWidth;
        if (!(opts & 0x02))
            pImpl->m_dEndWidth = pLine->m_dDefaultEndWidth;
    }
    // Position and flags are what these kinds take over; widths, bulge and tangent stay behind
    // with the 2D vertex. A 2D vertex has no pFinal and is returned as read.
    if (pFinal) {
        pFinal->vertexImpl()->m_position = pImpl->m_position;
        replaceCreatedObject(pCreated, pFinal);
    }
    pResult = pCreated;
}

// With an audit reporter the drop counts as one error found and one fixed, and the host is not
// warned. Without a reporter the host gets a warning, and with neither the vertex is dropped
// silently.
void OdR12FileReader::reportVertexWithoutPolyline(OdDbEntity* pVertex)
{
    OdDbDatabase* pDb = database();
    OdDbHostAppServices* pHost = pDb ? pDb->appServices() : nullptr;
    // The host supplies the message texts. Without one they are left empty, and the audit still
    // counts the error.
    const OdString problem = pHost ? pHost->formatMessage(kMessageVertexWithoutPolyline) : OdString();
    const OdString repair = pHost ? pHost->formatMessage(kMessageVertexDropped) : OdString();
    if (OdDbAuditInfo* pAudit = auditReporter()) {
        pAudit->errorsFound(1);
        pAudit->errorsFixed(1);
        pAudit->printError(objectDescription(pVertex), problem, repair, OdString());
    } else if (pHost) {
        pHost->warning(objectDescription(pVertex) + u": " + problem);
    }
}
