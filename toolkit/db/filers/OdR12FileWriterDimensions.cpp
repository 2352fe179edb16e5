// The writers of DIMENSION and VIEWPORT records. Every dimension record has the
// same head and tail around the points of its kind; a viewport patches the
// address placeholder of the VX record written for it.

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbFiler.h"
#include "db/filers/OdR12FileWriter.h"
#include "db/objects/OdDbDimensionKinds.h"
#include "db/objects/OdDbSymbolTable.h"
#include "db/objects/OdDbViewport.h"

// A point at the origin is represented by its missing bit. If any coordinate differs, all three
// are written, so (0, 0, 5) takes three doubles.
void OdR12FileWriter::writeOptionalPoint(OdDbDwgFiler* pFiler, const OdGePoint3d& point, OdUInt16 bit)
{
    if (point == OdGePoint3d::kOrigin)
        return;
    m_header.options |= bit;
    pFiler->writeDouble(point.x);
    pFiler->writeDouble(point.y);
    pFiler->writeDouble(point.z);
}

// Writes the part before the points of each kind and uses option bits 0x01 to 0x04. The kinds use
// bits from 0x08 to 0x200 and the tail starts at 0x400, so the calls must run head, points, tail
// to keep fields and bits in the same order.
void OdR12FileWriter::writeDimensionHead(OdDbDwgFiler* pFiler, OdDbDimension* pDimension, OdUInt8 type)
{
    const OdDbDimensionCommonData& common = pDimension->dimensionImpl()->m_common;
    // A dimension without a block is marked by -1, since recordIndex would give 0 for the null id.
    const OdInt16 blockIndex =
        common.m_blockId.isNull() ? OdInt16(-1) : OdInt16(recordIndex(kBlockTable, common.m_blockId));
    // The result is dropped on purpose; writeDimensionTail looks the same id up again when it
    // writes the index. A null id passes, and the tail then leaves the field out.
    recordIndex(kDimStyleTable, common.m_dimStyleId);  // a missing style fails before anything is written
    pFiler->writeInt16(blockIndex);
    pFiler->writeDouble(common.m_definitionPoint.x);
    pFiler->writeDouble(common.m_definitionPoint.y);
    pFiler->writeDouble(common.m_definitionPoint.z);
    pFiler->writeDouble(common.m_textPosition.x);
    pFiler->writeDouble(common.m_textPosition.y);
    // The text position's z travels in the header, while the definition point above keeps its z in
    // the stream.
    m_header.elevation = common.m_textPosition.z;
    if (common.m_cloneInsertionPoint != OdGePoint2d::kOrigin) {
        m_header.options |= 0x01;
        pFiler->writeDouble(common.m_cloneInsertionPoint.x);
        pFiler->writeDouble(common.m_cloneInsertionPoint.y);
    }
    // The low bits hold the kind and the high bits its properties. A rotated dimension (0) with a
    // single-use block and user text gives 0x20 | 0x80 = 0xA0; an ordinate one (6) along X gives
    // 0x46.
    OdUInt8 typeByte = type;
    if (common.m_bSingleUseBlock)
        typeByte |= 0x20;
    if (common.m_bOrdinateAlongX)
        typeByte |= 0x40;
    if (common.m_bUserText)
        typeByte |= 0x80;
    m_header.options |= 0x02;
    pFiler->writeUInt8(typeByte);
    if (!common.m_text.isEmpty()) {
        m_header.options |= 0x04;
        pFiler->writeString(common.m_text);
    }
}

// Closes the record with the fields common to all kinds. It only adds bits, so those set by the
// head and the kind's own points survive.
void OdR12FileWriter::writeDimensionTail(OdDbDwgFiler* pFiler, OdDbDimension* pDimension)
{
    const OdDbDimensionCommonData& common = pDimension->dimensionImpl()->m_common;
    writeOptionalDouble(pFiler, common.m_dAngleA, 0x400);
    writeOptionalDouble(pFiler, common.m_dValueB, 0x1000);
    writeOptionalDouble(pFiler, common.m_dAngleC, 0x2000);
    if (common.m_normal != OdGeVector3d::kZAxis) {
        m_header.options |= 0x4000;
        pFiler->writeVector3d(common.m_normal);
    }
    if (!common.m_dimStyleId.isNull()) {
        m_header.options |= 0x8000;
        pFiler->writeInt16(OdInt16(recordIndex(kDimStyleTable, common.m_dimStyleId)));
    }
}

void OdR12FileWriter::writeLinearDimension(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    OdDbDimension* pDimension = static_cast<OdDbDimension*>(pEntity);
    // query answers with null for another class, so it serves as the test between the two kinds;
    // anything not rotated has to be aligned.
    const bool rotated = !OdDbRotatedDimension::query(pEntity).isNull();
    if (!rotated)
        OdDbAlignedDimension::cast(pEntity);  // the class is checked before anything is written
    const OdDbLinearDimensionImpl* pImpl = static_cast<OdDbLinearDimensionImpl*>(pEntity->impl());
    writeDimensionHead(pFiler, pDimension, rotated ? 0 : 1);
    writeOptionalPoint(pFiler, pImpl->m_xLine1Point, 0x08);
    writeOptionalPoint(pFiler, pImpl->m_xLine2Point, 0x10);
    // An aligned dimension writes no rotation even if its data holds one; the oblique angle below
    // applies to both kinds.
    if (rotated)
        writeOptionalDouble(pFiler, pImpl->m_dRotation, 0x100);
    writeOptionalDouble(pFiler, pImpl->m_dOblique, 0x200);
    writeDimensionTail(pFiler, pDimension);
}

void OdR12FileWriter::writeAngularDimension(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    OdDbDimension* pDimension = static_cast<OdDbDimension*>(pEntity);
    const bool twoLine = !OdDb2LineAngularDimension::query(pEntity).isNull();
    if (!twoLine)
        OdDb3PointAngularDimension::cast(pEntity);
    const OdDbAngularDimensionImpl* pImpl = static_cast<OdDbAngularDimensionImpl*>(pEntity->impl());
    writeDimensionHead(pFiler, pDimension, twoLine ? 2 : 5);
    // The shift gives the three points the bits 0x08, 0x10 and 0x20 in turn.
    for (int i = 0; i < 3; ++i)
        writeOptionalPoint(pFiler, pImpl->m_points[i], OdUInt16(0x08 << i));
    // Only the two-line kind has an arc point, and it is stored as x and y; a z alone does not
    // cause it to be written.
    if (twoLine && (pImpl->m_arcPoint.x != 0.0 || pImpl->m_arcPoint.y != 0.0)) {
        m_header.options |= 0x40;
        pFiler->writeDouble(pImpl->m_arcPoint.x);
        pFiler->writeDouble(pImpl->m_arcPoint.y);
    }
    writeDimensionTail(pFiler, pDimension);
}

void OdR12FileWriter::writeRadialDimension(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    OdDbDimension* pDimension = static_cast<OdDbDimension*>(pEntity);
    const bool diametric = !OdDbDiametricDimension::query(pEntity).isNull();
    if (!diametric)
        OdDbRadialDimension::cast(pEntity);
    const OdDbRadialDimensionImpl* pImpl = static_cast<OdDbRadialDimensionImpl*>(pEntity->impl());
    // Type 3 marks the diametric and 4 the radial kind; the fields after the head are the same for
    // both.
    writeDimensionHead(pFiler, pDimension, diametric ? 3 : 4);
    writeOptionalPoint(pFiler, pImpl->m_chordPoint, 0x20);
    writeOptionalDouble(pFiler, pImpl->m_dLeaderLength, 0x80);
    writeDimensionTail(pFiler, pDimension);
}

// There is a single ordinate class, so one cast replaces the query. The axis it measures along is
// added to the type byte by writeDimensionHead.
void OdR12FileWriter::writeOrdinateDimension(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    const OdDbOrdinateDimensionPtr pOrdinate = OdDbOrdinateDimension::cast(pEntity);
    const OdDbOrdinateDimensionImpl* pImpl = pOrdinate->ordinateImpl();
    writeDimensionHead(pFiler, pOrdinate, 6);
    writeOptionalPoint(pFiler, pImpl->m_definingPoint, 0x08);
    writeOptionalPoint(pFiler, pImpl->m_leaderEndPoint, 0x10);
    writeDimensionTail(pFiler, pOrdinate);
}

void OdR12FileWriter::writeViewport(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    const OdDbViewportPtr pViewport = OdDbViewport::cast(pEntity);
    const OdDbViewportImpl* pImpl = pViewport->viewportImpl();
    pFiler->writePoint3d(pImpl->m_centerPoint);
    pFiler->writeDouble(pImpl->m_width);
    pFiler->writeDouble(pImpl->m_height);
    // Viewports are numbered 1, 2, 3 in the order they are written, which leaves 0 in
    // m_nActiveViewport free to mean that none has been chosen.
    pFiler->writeInt16(m_nViewportCounter);
    if (m_nActiveViewport == 0) {
        OdDbDatabase* pDb = database();
        const OdDbObjectId current = pDb ? pDb->currentViewportRecordId() : OdDbObjectId();
        // Without a current viewport record the first viewport written becomes the active one.
        // Otherwise it is the one whose VX record is current: if that is the second, the first
        // passes unmatched and the second sets the number to 2. Once set, the number stays.
        if (current.isNull() || current == pImpl->m_vxRecordId)
            m_nActiveViewport = m_nViewportCounter;
    }
    ++m_nViewportCounter;
    // The header's entity address must already be that of this viewport when the writer is called,
    // because it is copied into the VX record at this point.
    patchVxAddress(pFiler, pImpl->m_id, m_header.entityAddress);
}

// Finds the first entry for the viewport and overwrites its placeholder. A null id or a viewport
// without an entry leaves the stream as it is.
void OdR12FileWriter::patchVxAddress(OdDbDwgFiler* pFiler, const OdDbObjectId& viewportId, OdInt32 address)
{
    if (viewportId.isNull())
        return;
    for (const VxFixup& fixup : m_vxFixups) {
        if (fixup.viewportId != viewportId)
            continue;
        // Position 0 stands for a VX record without a placeholder; patching there would overwrite
        // the start of the stream.
        if (fixup.position == 0)
            return;
        // The VX records went before into the same stream: the patch writes over
        // the placeholder and comes back to where the record goes on.
        const OdUInt64 resume = pFiler->tell();
        pFiler->seek(OdInt64(fixup.position), OdDb::kSeekFromStart);
        pFiler->writeInt32(address);
        // With a placeholder at 500 and the stream at 9000, the write ends at 504. Without this
        // return the rest of the record would go there, over the VX data.
        pFiler->seek(OdInt64(resume), OdDb::kSeekFromStart);
        return;
    }
}
