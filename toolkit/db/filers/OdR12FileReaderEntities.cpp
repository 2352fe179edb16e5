// The readers of the simple entity records: lines, points, circles, arcs,
// traces and solids, 3D faces and shapes.

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbFiler.h"
#include "db/filers/OdR12Dispatch.h"
#include "db/filers/OdR12FileReader.h"
#include "db/objects/OdDbArc.h"
#include "db/objects/OdDbCircle.h"
#include "db/objects/OdDbFace.h"
#include "db/objects/OdDbLine.h"
#include "db/objects/OdDbPoint.h"
#include "db/objects/OdDbShape.h"
#include "db/objects/OdDbSolid.h"
#include "runtime/OdError.h"
#include "runtime/OdRxRegistration.h"

namespace {

// A point of the plane of the normal in world coordinates. NaN values pass
// through as NaN; nothing is turned for the Z axis.
void r12PlaneToWorld(const OdGeVector3d& normal, OdGePoint3d& point)
{
    OdDbEntity::planePointToWorld(normal, point);
}

}  // namespace

// Reads both 2D and 3D line records; m_b3dMode, set by read3dLine, selects the layout. The two
// differ in how a z is announced and in what stands in for a missing one: the header's elevation
// for a 2D line, the point's initial value for a 3D line.
void OdR12FileReader::readLine(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult)
{
    pResult.release();
    const OdDbLinePtr pLine = OdDbLine::createObject();
    readEntityCommon(pFiler, pLine);
    const int ver = version();
    const OdUInt16 opts = m_header.options;
    // Despite the flag's name, what matters here is that a set flag means the record holds no z
    // values of its own from version 12 on.
    const bool noZ = (m_header.flags & OdR12EntityHeader::kHasElevation) != 0;
    OdDbLineImpl* pImpl = pLine->lineImpl();
    OdGePoint3d start, end;
    if (m_b3dMode) {
        // Below version 10 a 3D line record gives no coordinates, and the line keeps its initial
        // points.
        if (ver >= 10) {
            start.x = pFiler->readDouble();
            start.y = pFiler->readDouble();
            // Versions 10 and 11 announce each z by its own option bit, 0x01 for the start and
            // 0x02 for the end; from 12 on the header flag decides for both. With version 11 and
            // options 0x02, just the end point reads a z.
            if (((ver == 10 || ver == 11) && (opts & 0x01)) || (ver >= 12 && !noZ))
                start.z = pFiler->readDouble();
            end.x = pFiler->readDouble();
            end.y = pFiler->readDouble();
            if (((ver == 10 || ver == 11) && (opts & 0x02)) || (ver >= 12 && !noZ))
                end.z = pFiler->readDouble();
        }
    } else {
        start.x = pFiler->readDouble();
        start.y = pFiler->readDouble();
        // The z lies between the start's y and the end's x, so it must be read here and not
        // together with the end's z.
        start.z = (ver >= 12 && !noZ) ? pFiler->readDouble() : m_header.elevation;
        end.x = pFiler->readDouble();
        end.y = pFiler->readDouble();
        end.z = (ver >= 12 && !noZ) ? pFiler->readDouble() : m_header.elevation;
    }
    // The version test is needed because in versions 10 and 11 the same bit announces the start z
    // of a 3D line.
    if (ver >= 12 && (opts & 0x01))
        pImpl->m_normal = readExtrusion(pFiler, pLine);
    pImpl->m_start = start;
    pImpl->m_end = end;
    pLine->setThickness(m_header.thickness);
    pResult = pLine.get();
}

void OdR12FileReader::read3dLine(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult)
{
    m_b3dMode = true;
    // The mode is a member of the reader, so it must be cleared on failure too. Otherwise the next
    // plain line read with this reader would be taken in the 3D layout.
    try {
        readLine(pFiler, pResult);
    } catch (...) {
        m_b3dMode = false;
        throw;
    }
    m_b3dMode = false;
}

void OdR12FileReader::readPoint(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult)
{
    pResult.release();
    const OdDbPointPtr pPoint = OdDbPoint::createObject();
    readEntityCommon(pFiler, pPoint);
    const int ver = version();
    OdDbPointImpl* pImpl = pPoint->pointImpl();
    pImpl->m_position.x = pFiler->readDouble();
    pImpl->m_position.y = pFiler->readDouble();
    // The elevation is the fallback; from version 12 on it is overwritten by a z from the record
    // unless the header flag says there is none.
    pImpl->m_position.z = m_header.elevation;
    if (ver >= 12 && !(m_header.flags & OdR12EntityHeader::kHasElevation))
        pImpl->m_position.z = pFiler->readDouble();
    if (ver >= 12 && (m_header.options & 0x01))
        pImpl->m_normal = readExtrusion(pFiler, pPoint);
    if (ver >= 12 && (m_header.options & 0x02))
        pImpl->m_dEcsRotation = pFiler->readDouble();
    pPoint->setThickness(m_header.thickness);
    pResult = pPoint.get();
}

namespace {

// The circle's and the arc's shared fields; the arc's angles between radius and
// extrusion.
void readR12CircleFields(OdR12FileReader& reader, OdDbDwgFiler* pFiler, OdDbEntity* pEntity,
                         OdDbCircleImpl* pImpl, bool arc)
{
    // The elevation, thickness and options used here belong to the current entity only after
    // readEntityCommon has run, so callers must make that call first.
    OdR12EntityHeader& header = reader.header();
    pImpl->m_centre.x = pFiler->readDouble();
    pImpl->m_centre.y = pFiler->readDouble();
    pImpl->m_centre.z = header.elevation;
    pImpl->m_dThickness = header.thickness;
    const double radius = pFiler->readDouble();
    // A negative radius becomes 0, so -2.5 is stored as 0.0. A NaN fails the comparison and is
    // stored as read.
    pImpl->m_dRadius = radius < 0.0 ? 0.0 : radius;
    if (arc) {
        pImpl->m_dStartAngle = pFiler->readDouble();
        pImpl->m_dEndAngle = pFiler->readDouble();
    }
    if (reader.version() >= 12 && (header.options & 0x01))
        pImpl->m_normal = reader.readExtrusion(pFiler, pEntity);
    // The centre is turned last because the extrusion follows it in the record. Without an
    // extrusion the normal the object was created with is used.
    r12PlaneToWorld(pImpl->m_normal, pImpl->m_centre);
}

}  // namespace

void OdR12FileReader::readCircle(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult)
{
    pResult.release();
    const OdDbCirclePtr pCircle = OdDbCircle::createObject();
    readEntityCommon(pFiler, pCircle);
    readR12CircleFields(*this, pFiler, pCircle, pCircle->circleImpl(), false);
    pResult = pCircle.get();
}

void OdR12FileReader::readArc(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult)
{
    pResult.release();
    const OdDbArcPtr pArc = OdDbArc::createObject();
    readEntityCommon(pFiler, pArc);
    // The arc's implementation is passed as a circle's, so the shared routine fills the common
    // fields and, with the last argument true, reads the two angles as well.
    readR12CircleFields(*this, pFiler, pArc, pArc->arcImpl(), true);
    pResult = pArc.get();
}

void OdR12FileReader::readTraceOrSolid(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult)
{
    pResult.release();
    // One routine serves both traces and solids: the class to create is looked up by the header's
    // type, so the reader table decides which of them comes out.
    const R12EntityReaderEntry* pEntry = findR12EntityReader(m_header.type);
    const OdString className = r12ToolkitClassName(pEntry ? OdString(pEntry->className) : OdString());
    const OdRxObjectPtr pCreated = odrxCreateObject(className);
    // Thrown before the first read, so the filer has not moved and pResult is empty.
    if (!pCreated)
        odDbThrowNotRegistered();
    // The rest works through OdDbSolid, so the class named in the table has to be that one or
    // derived from it.
    const OdDbSolidPtr pSolid = OdDbSolid::cast(pCreated);
    readEntityCommon(pFiler, pSolid);
    // Corners are kept in the plane of the normal, as the record stores them.
    OdDbSolidImpl* pImpl = pSolid->solidImpl();
    for (OdGePoint3d& corner : pImpl->m_corners) {
        corner.x = pFiler->readDouble();
        corner.y = pFiler->readDouble();
        corner.z = m_header.elevation;
    }
    // The extrusion is stored but not applied to the corners, unlike the circle's centre.
    if (version() >= 12 && (m_header.options & 0x01))
        pImpl->m_normal = readExtrusion(pFiler, pSolid);
    pSolid->setThickness(m_header.thickness);
    pResult = pSolid.get();
}

void OdR12FileReader::readFace(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult)
{
    pResult.release();
    const OdDbFacePtr pFace = OdDbFace::createObject();
    readEntityCommon(pFiler, pFace);
    const int ver = version();
    OdDbFaceImpl* pImpl = pFace->faceImpl();
    // Below version 10 nothing but the common data is read, and the face is still handed back with
    // its initial corners.
    if (ver >= 10) {
        const bool zByFlags = ver >= 13;
        const bool noZ = (m_header.flags & OdR12EntityHeader::kHasElevation) != 0;
        for (int i = 0; i < 4; ++i) {
            OdGePoint3d& corner = pImpl->m_corners[i];
            corner.x = pFiler->readDouble();
            corner.y = pFiler->readDouble();
            // From version 13 on the header flag decides for all four corners at once. In versions
            // 10 to 12 each corner has its own option bit: options 0x05 give a z to corners 0 and
            // 2.
            const bool hasZ = zByFlags ? !noZ : (m_header.options & (1u << i)) != 0;
            if (hasZ)
                corner.z = pFiler->readDouble();
        }
        // Bit 0x01 announces the edge flags from version 13 on; before that it belongs to the
        // first corner's z, hence the version test. The low byte of the 16-bit value is kept, so
        // 0x010F becomes 0x0F.
        if (zByFlags && (m_header.options & 0x01))
            pImpl->m_invisibleEdges = OdUInt8(pFiler->readInt16());
    }
    pResult = pFace.get();
}

void OdR12FileReader::readShape(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult)
{
    pResult.release();
    const OdDbShapePtr pShape = OdDbShape::createObject();
    readEntityCommon(pFiler, pShape);
    const OdUInt16 opts = m_header.options;
    OdDbShapeImpl* pImpl = pShape->shapeImpl();
    pImpl->m_position.x = pFiler->readDouble();
    pImpl->m_position.y = pFiler->readDouble();
    pImpl->m_position.z = m_header.elevation;
    pImpl->m_dSize = pFiler->readDouble();
    pImpl->m_nShapeNumber = pFiler->readUInt8();
    if (opts & 0x01)
        pImpl->m_dRotation = pFiler->readDouble();
    OdDbObjectId styleId;
    // The style index is a single byte that is always present and must be read between the
    // rotation and the width factor. An index past the list gives the null id, which is set on the
    // shape without an error.
    lookupRecordId(kTextStyleTable, pFiler->readUInt8(), styleId);
    pShape->setStyleId(styleId);
    if (opts & 0x04)
        pImpl->m_dWidthFactor = pFiler->readDouble();
    if (opts & 0x08)
        pImpl->m_dOblique = pFiler->readDouble();
    if (version() >= 12 && (opts & 0x10))
        pImpl->m_normal = readExtrusion(pFiler, pShape);
    pResult = pShape.get();
}
