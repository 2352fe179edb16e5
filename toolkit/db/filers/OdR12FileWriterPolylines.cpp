// The writers of POLYLINE and VERTEX records for each polyline and vertex kind.
// Every polyline writer leaves the sequence end pending, so that the SEQEND after
// the vertices carries the polyline's address.

#include "db/core/OdDbFiler.h"
#include "db/filers/OdR12FileWriter.h"
#include "db/objects/OdDb2dPolyline.h"
#include "db/objects/OdDbPolylineKinds.h"
#include "db/objects/OdDbVertex.h"

namespace {

// Together 0x58: the bits that the 3D polyline, polygon mesh and polyface writers force into their
// flags byte. A 2D polyline holding one of them would read back as another kind.
constexpr OdUInt8 kKindFlags = 0x08 | 0x10 | 0x40;

}  // namespace

// Bit and bytes go together: zero leaves out both, otherwise both are set. The header's options
// are therefore complete only after the whole body is written, and calls must follow the body's
// field order.
void OdR12FileWriter::writeOptionalInt16(OdDbDwgFiler* pFiler, OdInt16 value, OdUInt16 bit)
{
    if (value == 0)
        return;
    m_header.options |= bit;
    pFiler->writeInt16(value);
}

// The comparison is exact, so a value that differs from the default by a rounding error is still
// written.
void OdR12FileWriter::writeOptionalDouble(OdDbDwgFiler* pFiler, double value, OdUInt16 bit, double defaultValue)
{
    if (value == defaultValue)
        return;
    m_header.options |= bit;
    pFiler->writeDouble(value);
}

// Unlike the optional fields, the flags byte is written whatever its value. The callers that force
// a kind bit rely on this to let the reader tell the kind.
void OdR12FileWriter::writePolylineFlags(OdDbDwgFiler* pFiler, OdUInt8 flags)
{
    m_header.options |= 0x01;
    pFiler->writeUInt8(flags);
    m_header.complexPending = true;
}

// Flags 0x01 are written as they stand, while 0x00 or 0x09 leave the byte and its option bit out,
// and the record then reads as a plain 2D polyline.
void OdR12FileWriter::write2dPolyline(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    const OdDb2dPolylinePtr pLine = OdDb2dPolyline::cast(pEntity);
    const OdDb2dPolylineImpl* pImpl = pLine->plineImpl();
    if (pImpl->m_polyFlags != 0 && !(pImpl->m_polyFlags & kKindFlags))
        writePolylineFlags(pFiler, pImpl->m_polyFlags);
    writeOptionalDouble(pFiler, pImpl->m_dDefaultStartWidth, 0x02);
    writeOptionalDouble(pFiler, pImpl->m_dDefaultEndWidth, 0x04);
    if (pImpl->m_normal != OdGeVector3d::kZAxis) {
        m_header.options |= 0x08;
        pFiler->writeVector3d(pImpl->m_normal);
    }
    // Thickness and elevation travel in the entity header, so they take no option bit and no body
    // bytes here.
    m_header.thickness = pImpl->m_dThickness;
    m_header.elevation = pImpl->m_dElevation;
    writeOptionalInt16(pFiler, pImpl->m_curveType, 0x100);
    // Set again because the flags writer, which also sets it, may have been skipped above.
    m_header.complexPending = true;
}

// The kind bit is added on the way out and the object stays unchanged: stored flags 0x01 are
// written as 0x09.
void OdR12FileWriter::write3dPolyline(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    const OdDb3dPolylineImpl* pImpl = OdDb3dPolyline::cast(pEntity)->polylineImpl();
    writePolylineFlags(pFiler, OdUInt8(pImpl->m_polyFlags | 0x08));
    writeOptionalInt16(pFiler, pImpl->m_curveType, 0x100);
}

// The counts are narrowed to the signed 16 bits of the file, so 65535 goes out as -1.
void OdR12FileWriter::writePolygonMesh(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    const OdDbPolygonMeshImpl* pImpl = OdDbPolygonMesh::cast(pEntity)->meshImpl();
    writePolylineFlags(pFiler, OdUInt8(pImpl->m_polyFlags | 0x10));
    writeOptionalInt16(pFiler, OdInt16(pImpl->m_mCount), 0x10);
    writeOptionalInt16(pFiler, OdInt16(pImpl->m_nCount), 0x20);
    writeOptionalInt16(pFiler, OdInt16(pImpl->m_mDensity), 0x40);
    writeOptionalInt16(pFiler, OdInt16(pImpl->m_nDensity), 0x80);
    writeOptionalInt16(pFiler, pImpl->m_surfaceType, 0x100);
}

// Option bits 0x10 and 0x20 carry the vertex and face counts here but M and N in a polygon mesh;
// only the kind bit in the flags tells them apart.
void OdR12FileWriter::writePolyFaceMesh(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    const OdDbPolyFaceMeshImpl* pImpl = OdDbPolyFaceMesh::cast(pEntity)->meshImpl();
    writePolylineFlags(pFiler, OdUInt8(pImpl->m_polyFlags | 0x40));
    writeOptionalInt16(pFiler, OdInt16(pImpl->m_numVertices), 0x10);
    writeOptionalInt16(pFiler, OdInt16(pImpl->m_numFaces), 0x20);
    writeOptionalInt16(pFiler, pImpl->m_curveType, 0x100);
}

// The option bits have their own meaning in a vertex: 0x01 is the start width here, not the flags.
// Only x and y go into the body, and z travels as the header's elevation.
void OdR12FileWriter::write2dVertex(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    const OdDb2dVertexImpl* pImpl = OdDb2dVertex::cast(pEntity)->vertex2dImpl();
    pFiler->writeDouble(pImpl->m_position.x);
    pFiler->writeDouble(pImpl->m_position.y);
    m_header.elevation = pImpl->m_position.z;
    writeOptionalDouble(pFiler, pImpl->m_dStartWidth, 0x01);
    writeOptionalDouble(pFiler, pImpl->m_dEndWidth, 0x02);
    writeOptionalDouble(pFiler, pImpl->m_dBulge, 0x04);
    if (pImpl->m_vertexFlags != 0) {
        m_header.options |= 0x08;
        pFiler->writeUInt8(pImpl->m_vertexFlags);
    }
    writeOptionalDouble(pFiler, pImpl->m_dTangent, 0x10);
}

void OdR12FileWriter::writeMeshOrPolylineVertex(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    const OdDbVertexImpl* pImpl = OdDbVertex::cast(pEntity)->vertexImpl();
    pFiler->writeDouble(pImpl->m_position.x);
    pFiler->writeDouble(pImpl->m_position.y);
    m_header.elevation = pImpl->m_position.z;
    m_header.options |= 0x08;
    pFiler->writeUInt8(pImpl->m_vertexFlags);
}

// A face record has no position, and its flags byte is a constant 128, whatever the object holds.
void OdR12FileWriter::writeFaceRecord(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    const OdDbFaceRecordImpl* pImpl = OdDbFaceRecord::cast(pEntity)->faceImpl();
    m_header.options |= 0x4000 | 0x08;
    pFiler->writeUInt8(128);
    // Indices 0 to 3 take bits 0x20, 0x40, 0x80 and 0x100. With only index 1 set to -2, the
    // options are 0x4048 and the body is 128, 0xFE, 0xFF.
    for (int i = 0; i < 4; ++i)
        writeOptionalInt16(pFiler, pImpl->m_indices[i], OdUInt16(0x20 << i));
}
