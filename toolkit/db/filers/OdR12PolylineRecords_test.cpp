// The R12 POLYLINE and VERTEX records: the kind a polyline becomes by its flags,
// the kind a vertex takes from the polyline being read, what the readers take
// from records made here and what the writers put into them.

#include "db/filers/testing/R12TestFixture.h"
#include "db/objects/OdDb2dPolyline.h"
#include "db/objects/OdDbAttribute.h"
#include "db/objects/OdDbPolylineKinds.h"
#include "db/objects/OdDbVertex.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

// Records are made by hand from a type number (19 polyline, 20 vertex, 17 sequence end), option
// bits and a body. The reader keeps the current polyline from one read to the next, so a test must
// open a polyline before its vertices and end the sequence before it expects none.
class R12Polylines : public R12Test {
protected:
    // Reads a POLYLINE with only its flags, which becomes the current polyline.
    R12Read openPolyline(OdUInt8 flags)
    {
        // Option 0x01 announces the flags byte, the only thing in the body.
        return read(19, 0x01, 0, bytesOf([&](OdDbDwgFiler& f) { f.writeUInt8(flags); }));
    }
    // The body is one 32-bit value; the tests here look only at the effect on the current
    // polyline, not at 0x1234 itself.
    R12Read endSequence() { return read(17, 0, 0, bytesOf([](OdDbDwgFiler& f) { f.writeInt32(0x1234); })); }
};

struct PolylineKindCase {
    const char* name;
    OdUInt8 flags;
    const char* className;
};

// 0x50 holds both the mesh bit 0x10 and the polyface bit 0x40, so this case fails if the reader
// tests the mesh bit first. 0x01 holds no kind bit and falls through to the 2D polyline.
const PolylineKindCase kPolylineKinds[] = {
    {"polyface tested before polygon mesh", 0x50, "OdDbPolyFaceMesh"},
    {"polygon mesh", 0x10, "OdDbPolygonMesh"},
    {"3D polyline", 0x08, "OdDb3dPolyline"},
    {"closed 2D polyline", 0x01, "OdDb2dPolyline"},
};

TEST_F(R12Polylines, FlagsChooseTheKind)
{
    for (const PolylineKindCase& c : kPolylineKinds) {
        SCOPED_TRACE(c.name);
        const OdDbObjectPtr pLine = openPolyline(c.flags).p;
        ASSERT_FALSE(pLine.isNull());
        EXPECT_EQ(pLine->rxClass()->name(), OdString(c.className));
        // The reader must hold the very object it returned, not a copy, since later vertices take
        // their kind from it.
        EXPECT_EQ(reader.currentPolyline().get(), pLine.get());
        EXPECT_TRUE(reader.header().complexPending);
        // Ending the sequence in each pass lets the next case start without a current polyline.
        endSequence();
        EXPECT_TRUE(reader.currentPolyline().isNull());
    }
    const OdDbPolyFaceMeshPtr pMesh = openPolyline(0x50);
    // The flags are kept as read: choosing the polyface kind does not strip the mesh bit.
    EXPECT_EQ(pMesh->polyFlags(), 0x50);
}

// Options 0x1F7 are all the bits from 0x01 to 0x100 except 0x08, the normal. The eight values
// below therefore follow in bit order: flags, two widths, M, N, two densities and the surface
// type.
TEST_F(R12Polylines, PolylineFieldsAndStoredCounts)
{
    const OdBinaryData record = bytesOf([](OdDbDwgFiler& f) {
        f.writeUInt8(0x10);
        f.writeDouble(0.5);
        f.writeDouble(0.75);
        f.writeInt16(-1);  // M and N 65535: stored, nothing sized
        f.writeInt16(-1);
        f.writeInt16(6);
        f.writeInt16(7);
        f.writeInt16(8);
    });
    const OdDbPolygonMeshPtr pMesh = read(19, 0x1F7, 0, record);
    EXPECT_EQ(pMesh->mSize(), 65535);
    EXPECT_EQ(pMesh->nSize(), 65535);
    EXPECT_EQ(pMesh->mSurfaceDensity(), 6);
    EXPECT_EQ(pMesh->nSurfaceDensity(), 7);
    EXPECT_EQ(pMesh->surfaceType(), 8);
    const OdBinaryData vertex = bytesOf([](OdDbDwgFiler& f) {
        f.writeDouble(1.0);
        f.writeDouble(2.0);
    });
    for (int i = 0; i < 3; ++i) {
        // The body has only x and y and no options, so z is 0 and the flags 0x40 come from the
        // mesh being read.
        const OdDbPolygonMeshVertexPtr pVertex = read(20, 0, 0, vertex);
        EXPECT_EQ(pVertex->position(), OdGePoint3d(1, 2, 0));
        EXPECT_EQ(pVertex->vertexFlags(), 0x40);
    }

    reader.setVersion(11);  // below 12 only flags and widths
    // The options announce a normal, counts and more, yet the body ends after 17 bytes: one of
    // flags and two doubles. The reader must go by the version here and ignore the remaining bits.
    const OdDb2dPolylinePtr pOld = read(19, 0x1FF, 0, bytesOf([](OdDbDwgFiler& f) {
        f.writeUInt8(0x01);
        f.writeDouble(0.5);
        f.writeDouble(0.75);
    }));
    EXPECT_EQ(pOld->defaultStartWidth(), 0.5);
    EXPECT_EQ(pOld->defaultEndWidth(), 0.75);
    EXPECT_EQ(pOld->polyFlags(), 0x01);
}

// A face record read in versions 14 and 15 starts with a position, while in 16 it starts with the
// flags; the indices must come out the same from both layouts.
TEST_F(R12Polylines, FaceRecordIndicesAndPositionByVersion)
{
    const auto faceRecord = [](bool position) {
        return bytesOf([&](OdDbDwgFiler& f) {
            if (position) {
                f.writeDouble(5.0);
                f.writeDouble(6.0);
            }
            f.writeUInt8(0xFF);  // flags: the low five bits kept
            f.writeInt16(1);     // index 1 (0x20)
            f.writeInt16(3);     // index 3 (0x80)
        });
    };
    for (int version : {14, 15, 16}) {
        SCOPED_TRACE(version);
        reader.setVersion(version);
        openPolyline(0x40);
        // 0x40A8 is the face bit 0x4000 with 0x08 for the flags, 0x20 for the first index and 0x80
        // for the third. The second and fourth are absent from the body and must read as 0.
        const OdDbFaceRecordPtr pFace = read(20, 0x40A8, 0, faceRecord(version < 16));
        ASSERT_FALSE(pFace.isNull());
        EXPECT_EQ(pFace->getVertexAt(0), 1);
        EXPECT_EQ(pFace->getVertexAt(1), 0);
        EXPECT_EQ(pFace->getVertexAt(2), 3);
        EXPECT_EQ(pFace->getVertexAt(3), 0);
        // 0xFF cut to its low five bits is 0x1F, and the face's own 0x80 makes it 0x9F.
        EXPECT_EQ(pFace->vertexFlags(), 0x9F);
        endSequence();
    }
    // The version is still 16 from the last pass, so this body needs no position. Options 0x4060
    // leave out the flags and give the first two indices: a zero that is present, and the largest
    // signed 16-bit value.
    openPolyline(0x40);
    const OdDbFaceRecordPtr pExtreme = read(20, 0x4060, 0, bytesOf([](OdDbDwgFiler& f) {
        f.writeInt16(0);
        f.writeInt16(32767);
    }));
    EXPECT_EQ(pExtreme->getVertexAt(0), 0);
    EXPECT_EQ(pExtreme->getVertexAt(1), 32767);
}

TEST_F(R12Polylines, VertexWidthsFollowTheKind)
{
    const OdBinaryData polyline = bytesOf([](OdDbDwgFiler& f) {
        f.writeDouble(0.25);
        f.writeDouble(0.5);
    });
    // Options 0x06 carry the two default widths and no flags, which makes this a 2D polyline.
    read(19, 0x06, 0, polyline);
    const OdBinaryData plain = bytesOf([](OdDbDwgFiler& f) {
        f.writeDouble(1.0);
        f.writeDouble(2.0);
    });
    // With no widths of its own, the vertex takes both defaults from the polyline.
    const OdDb2dVertexPtr p2d = read(20, 0, 0, plain);
    EXPECT_EQ(p2d->startWidth(), 0.25);
    EXPECT_EQ(p2d->endWidth(), 0.5);
    // Option 0x01 on a vertex is its start width. Only that one is replaced by 3.0; the end width
    // still comes from the polyline.
    const OdDb2dVertexPtr pOwn = read(20, 0x01, 0, bytesOf([](OdDbDwgFiler& f) {
        f.writeDouble(1.0);
        f.writeDouble(2.0);
        f.writeDouble(3.0);
    }));
    EXPECT_EQ(pOwn->startWidth(), 3.0);
    EXPECT_EQ(pOwn->endWidth(), 0.5);
    endSequence();

    openPolyline(0x08);
    // The same bytes now give a 3D vertex with flag 0x20, because the kind comes from the open
    // polyline and not from the vertex record.
    const OdDb3dPolylineVertexPtr p3d = read(20, 0, 0, plain);
    ASSERT_FALSE(p3d.isNull());
    EXPECT_EQ(p3d->vertexFlags(), 0x20);
    EXPECT_EQ(p3d->position(), OdGePoint3d(1, 2, 0));
}

// A vertex with no polyline open gives a null object and exactly one error, one fix and one
// printed line.
TEST_F(R12Polylines, VertexOutsideAPolylineIsDroppedWithOneReport)
{
    R12CountingAudit audit;
    reader.setAuditReporter(&audit);
    const OdBinaryData vertex = bytesOf([](OdDbDwgFiler& f) {
        f.writeDouble(1.0);
        f.writeDouble(2.0);
    });
    EXPECT_TRUE(read(20, 0, 0, vertex).isNull());
    EXPECT_EQ(audit.numErrors(), 1);
    EXPECT_EQ(audit.numFixes(), 1);
    EXPECT_EQ(audit.m_nPrinted, 1);

    // Inside a polyline the same record is accepted and reports nothing, so the counts rise only
    // to 2 with the stray vertex after the sequence end.
    openPolyline(0);
    EXPECT_FALSE(read(20, 0, 0, vertex).isNull());
    endSequence();
    EXPECT_TRUE(read(20, 0, 0, vertex).isNull());  // after its sequence end
    EXPECT_EQ(audit.numErrors(), 2);
    EXPECT_EQ(audit.m_nPrinted, 2);
}

TEST_F(R12Polylines, WritersForceTheirKindBits)
{
    const OdDb2dPolylinePtr p2d = OdDb2dPolyline::createObject();
    p2d->setPolyFlags(0x08);  // a kind bit on a 2D polyline: the flags are not written
    OdBinaryData record = bytesOf([&](OdDbDwgFiler& f) { writer.writeEntity(&f, p2d); });
    // With the flags left out and every other field at its default, nothing remains for the body.
    // The sequence end must still be pending, as vertices may follow.
    EXPECT_EQ(record.size(), 0u);
    EXPECT_EQ(writer.header().type, 19);
    EXPECT_EQ(writer.header().options, 0);
    EXPECT_TRUE(writer.header().complexPending);

    const OdDbPolyFaceMeshPtr pMesh = OdDbPolyFaceMesh::createObject();
    pMesh->meshImpl()->m_numVertices = 4;
    // Cleared so that the check below proves that the mesh writer sets it, rather than finding the
    // value left by the 2D polyline.
    writer.header().complexPending = false;
    record = bytesOf([&](OdDbDwgFiler& f) { writer.writeEntity(&f, pMesh); });
    // 0x11 is the flags bit 0x01 and the vertex count bit 0x10. The face count is zero and stays
    // out, so the body is the forced 0x40 and then 4, low byte first.
    EXPECT_EQ(writer.header().options, 0x11);
    EXPECT_EQ(record, r12Bytes({0x40, 4, 0}));
    EXPECT_TRUE(writer.header().complexPending);

    const OdDbFaceRecordPtr pFace = OdDbFaceRecord::createObject();
    pFace->setVertexAt(1, -2);
    record = bytesOf([&](OdDbDwgFiler& f) { writer.writeEntity(&f, pFace); });
    // 0x4048 is 0x4000 and 0x08 with 0x40 for index 1. The value -2 is 0xFFFE, stored low byte
    // first.
    EXPECT_EQ(writer.header().options, 0x4048);
    EXPECT_EQ(record, r12Bytes({128, 0xFE, 0xFF}));
}

// Writes the entities in order and reads them back in order, as one sequence.
std::vector<OdDbObjectPtr> roundTripSequence(OdR12FileWriter& writer, OdR12FileReader& reader,
                                             const std::vector<OdDbEntityPtr>& entities)
{
    // Each record is read back before the next is written, because the writer's header describes
    // only the latest one. The checks are EXPECT since ASSERT needs a function returning void; a
    // failed read still adds its result, so positions stay matched to the entities.
    std::vector<OdDbObjectPtr> read;
    for (const OdDbEntityPtr& pEntity : entities) {
        OdBinaryData record;
        EXPECT_TRUE(writeR12Record(writer, pEntity, record));
        OdDbObjectPtr pResult;
        EXPECT_TRUE(readR12Record(reader, writer.header(), record, pResult));
        read.push_back(pResult);
    }
    return read;
}

// Takes each kind through writer and reader as a full sequence, sharing one sequence end object.
// That end has to close every sequence, or the next would begin with the previous polyline still
// current.
TEST_F(R12Polylines, RoundTripOfEachKind)
{
    const OdDb2dPolylinePtr p2d = OdDb2dPolyline::createObject();
    p2d->setPolyFlags(0x01);
    p2d->setDefaultStartWidth(0.1);
    p2d->setDefaultEndWidth(0.2);
    p2d->setElevation(3.0);
    p2d->setThickness(0.5);
    p2d->setNormal(OdGeVector3d(0, 1, 0));
    p2d->setCurveType(6);
    const OdDb2dVertexPtr pBulged = OdDb2dVertex::createObject();
    // The z of 3 matches the polyline's elevation; it travels in the vertex header, not in the
    // body.
    pBulged->setPosition(OdGePoint3d(1, 2, 3));
    pBulged->setBulge(0.5);
    pBulged->setStartWidth(0.3);
    pBulged->setEndWidth(0.4);
    pBulged->setTangent(1.25);
    pBulged->setVertexFlags(0x01);
    const OdDbSequenceEndPtr pEnd = OdDbSequenceEnd::createObject();
    std::vector<OdDbObjectPtr> back = roundTripSequence(writer, reader, {p2d, pBulged, pEnd});
    const OdDb2dPolylinePtr p2dBack = OdDb2dPolyline::cast(back[0]);
    EXPECT_EQ(p2dBack->polyFlags(), 0x01);
    EXPECT_EQ(p2dBack->defaultStartWidth(), 0.1);
    EXPECT_EQ(p2dBack->defaultEndWidth(), 0.2);
    EXPECT_EQ(p2dBack->elevation(), 3.0);
    EXPECT_EQ(p2dBack->thickness(), 0.5);
    EXPECT_EQ(p2dBack->normal(), OdGeVector3d(0, 1, 0));
    EXPECT_EQ(p2dBack->curveType(), 6);
    const OdDb2dVertexPtr pVertexBack = OdDb2dVertex::cast(back[1]);
    EXPECT_EQ(pVertexBack->position(), OdGePoint3d(1, 2, 3));
    EXPECT_EQ(pVertexBack->bulge(), 0.5);
    EXPECT_EQ(pVertexBack->startWidth(), 0.3);
    EXPECT_EQ(pVertexBack->endWidth(), 0.4);
    EXPECT_EQ(pVertexBack->tangent(), 1.25);
    EXPECT_EQ(pVertexBack->vertexFlags(), 0x01);
    EXPECT_TRUE(reader.currentPolyline().isNull());

    const OdDb3dPolylinePtr p3d = OdDb3dPolyline::createObject();
    p3d->polylineImpl()->m_polyFlags = 0x01;
    const OdDb3dPolylineVertexPtr p3dVertex = OdDb3dPolylineVertex::createObject();
    p3dVertex->setPosition(OdGePoint3d(4, 5, 6));
    p3dVertex->setVertexFlags(0x20);
    back = roundTripSequence(writer, reader, {p3d, p3dVertex, pEnd});
    // The stored 0x01 comes back as 0x09 because the writer adds the 3D bit 0x08.
    EXPECT_EQ(OdDb3dPolylinePtr(back[0])->polyFlags(), 0x09);
    EXPECT_EQ(OdDb3dPolylineVertexPtr(back[1])->position(), OdGePoint3d(4, 5, 6));
    EXPECT_EQ(OdDb3dPolylineVertexPtr(back[1])->vertexFlags(), 0x20);

    const OdDbPolygonMeshPtr pGrid = OdDbPolygonMesh::createObject();
    pGrid->meshImpl()->m_mCount = 2;
    pGrid->meshImpl()->m_nCount = 3;
    std::vector<OdDbEntityPtr> grid{pGrid};
    for (int i = 0; i < 6; ++i) {
        const OdDbPolygonMeshVertexPtr pVertex = OdDbPolygonMeshVertex::createObject();
        // Six vertices for a grid of 2 by 3, with z equal to the running number so that each
        // position is unique: vertex 5 is (1, 2, 5).
        pVertex->setPosition(OdGePoint3d(i % 2, i / 2, i));
        grid.push_back(pVertex.get());
    }
    grid.push_back(pEnd.get());
    back = roundTripSequence(writer, reader, grid);
    const OdDbPolygonMeshPtr pGridBack = OdDbPolygonMesh::cast(back[0]);
    EXPECT_EQ(pGridBack->mSize(), 2);
    EXPECT_EQ(pGridBack->nSize(), 3);
    EXPECT_EQ(pGridBack->polyFlags(), 0x10);
    // The mesh itself is at 0, so vertex i is at i + 1.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(OdDbPolygonMeshVertexPtr(back[std::size_t(i + 1)])->position(), OdGePoint3d(i % 2, i / 2, i));

    const OdDbPolyFaceMeshPtr pFaces = OdDbPolyFaceMesh::createObject();
    pFaces->meshImpl()->m_numVertices = 4;
    pFaces->meshImpl()->m_numFaces = 2;
    std::vector<OdDbEntityPtr> faces{pFaces};
    for (int i = 0; i < 4; ++i) {
        const OdDbPolyFaceMeshVertexPtr pVertex = OdDbPolyFaceMeshVertex::createObject();
        pVertex->setPosition(OdGePoint3d(i, i * i, 0));
        faces.push_back(pVertex.get());
    }
    // The zero fourth corner is not written and must come back as 0, while -3 shows that the sign
    // of an index survives.
    const OdInt16 corners[2][4] = {{1, 2, 3, 0}, {1, -3, 4, 0}};
    for (const auto& face : corners) {
        const OdDbFaceRecordPtr pFace = OdDbFaceRecord::createObject();
        for (OdUInt16 i = 0; i < 4; ++i)
            pFace->setVertexAt(i, face[i]);
        faces.push_back(pFace.get());
    }
    faces.push_back(pEnd.get());
    back = roundTripSequence(writer, reader, faces);
    const OdDbPolyFaceMeshPtr pFacesBack = OdDbPolyFaceMesh::cast(back[0]);
    EXPECT_EQ(pFacesBack->numVertices(), 4);
    EXPECT_EQ(pFacesBack->numFaces(), 2);
    // Position 0 is the mesh and 1 to 4 are the vertices, so 3 is the vertex made with i = 2, at
    // (2, 4, 0).
    EXPECT_EQ(OdDbPolyFaceMeshVertexPtr(back[3])->position(), OdGePoint3d(2, 4, 0));
    EXPECT_EQ(OdDbPolyFaceMeshVertexPtr(back[3])->vertexFlags(), 0xC0);
    for (int f = 0; f < 2; ++f) {
        // The faces follow the four vertices, at positions 5 and 6.
        const OdDbFaceRecordPtr pFace = OdDbFaceRecord::cast(back[std::size_t(5 + f)]);
        ASSERT_FALSE(pFace.isNull());
        EXPECT_EQ(pFace->vertexFlags(), 0x80);
        for (OdUInt16 i = 0; i < 4; ++i)
            EXPECT_EQ(pFace->getVertexAt(i), corners[f][i]);
    }
}

}  // namespace
