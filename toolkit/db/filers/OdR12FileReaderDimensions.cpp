// The readers of DIMENSION and VIEWPORT records. A dimension is read as a rotated
// one and becomes the kind its type byte names; a viewport is linked to the VX
// record whose address is its own.

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbFiler.h"
#include "db/filers/OdR12FileReader.h"
#include "db/objects/OdDbDimensionKinds.h"
#include "db/objects/OdDbSymbolTable.h"
#include "db/objects/OdDbViewport.h"
#include "runtime/OdError.h"

#include <cerrno>
#include <cstdlib>

namespace {

// Stored in the low five bits of a dimension's type byte. kTypeCount is the bound readDimension
// checks against, so a new kind needs a value below it and a case in the switch there.
enum DimensionType : OdUInt8 {
    kRotated = 0,
    kAligned = 1,
    kTwoLineAngular = 2,
    kDiametric = 3,
    kRadial = 4,
    kThreePointAngular = 5,
    kOrdinate = 6,
    kTypeCount = 7
};

// Puts the common dimension data and the created object's entity data into the
// final kind.
void moveDimension(OdR12FileReader& reader, OdDbObjectPtr& pCreated, OdDbDimension* pFinal)
{
    // The copy has to come before the replacement: pCreated must still refer to the rotated
    // dimension that was read, and afterwards it refers to pFinal.
    pFinal->dimensionImpl()->m_common = static_cast<OdDbDimension*>(pCreated.get())->dimensionImpl()->m_common;
    reader.replaceCreatedObject(pCreated, pFinal);
}

// A VX record's name as the decimal number it holds; 0 for anything else.
OdInt32 nameNumber(const OdString& name)
{
    OdInt32 value = 0;
    for (int i = 0; i < name.getLength(); ++i) {
        const OdChar c = name[i];
        // The bound is tested before multiplying, so the value cannot overflow: 100000000 may
        // still take one digit and reach at most 1000000009, which fits in 32 bits. A larger value
        // followed by another digit gives 0.
        if (c < u'0' || c > u'9' || value > 100000000)
            return 0;
        value = value * 10 + (c - u'0');
    }
    return value;
}

}  // namespace

// Fields are read strictly in record order into a rotated dimension and a few locals, because the
// type byte comes before the points that the final kind needs. The switch then spreads the locals
// over the kind's own fields. A throw on the way leaves pResult empty.
void OdR12FileReader::readDimension(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult)
{
    pResult.release();
    const OdDbRotatedDimensionPtr pRotated = OdDbRotatedDimension::createObject();
    readEntityCommon(pFiler, pRotated);
    // A reference into the rotated dimension, so the reads below fill it in place and
    // moveDimension later copies the whole structure in one go.
    OdDbDimensionCommonData& common = pRotated->dimensionImpl()->m_common;
    const int ver = version();
    const OdUInt16 opts = m_header.options;

    // A negative index means no block, and the id stays as created. An index past the list is
    // tolerated here, since the lookup's return value is not looked at; the style index below is
    // treated more strictly.
    const OdInt16 blockIndex = pFiler->readInt16();
    if (blockIndex >= 0)
        lookupRecordId(kBlockTable, blockIndex, common.m_blockId);
    common.m_definitionPoint.x = pFiler->readDouble();
    common.m_definitionPoint.y = pFiler->readDouble();
    if (ver >= 12)
        common.m_definitionPoint.z = pFiler->readDouble();
    common.m_textPosition.x = pFiler->readDouble();
    common.m_textPosition.y = pFiler->readDouble();
    // The record has no z for the text. The header's elevation was set by readEntityCommon for
    // this entity, so that call has to come first.
    common.m_textPosition.z = m_header.elevation;
    if (opts & 0x01) {
        common.m_cloneInsertionPoint.x = pFiler->readDouble();
        common.m_cloneInsertionPoint.y = pFiler->readDouble();
    }
    // Without bit 0x02 the byte stays 0, which makes a rotated dimension with its three flags
    // clear.
    OdUInt8 typeByte = 0;
    if (opts & 0x02)
        typeByte = pFiler->readUInt8();
    if (opts & 0x04)
        common.m_text = pFiler->readString();
    OdGePoint3d points[3];  // points 13, 14 and 15
    for (int i = 0; i < 3; ++i) {
        // Bits 0x08, 0x10 and 0x20 govern the three points in turn, so i = 1 tests 0x10. A point
        // whose bit is clear takes no bytes from the record.
        if (opts & (0x08 << i)) {
            points[i].x = pFiler->readDouble();
            points[i].y = pFiler->readDouble();
            if (ver >= 12)
                points[i].z = pFiler->readDouble();
        }
    }
    OdGePoint3d arcPoint;  // point 16
    if (opts & 0x40) {
        arcPoint.x = pFiler->readDouble();
        arcPoint.y = pFiler->readDouble();
        arcPoint.z = ver >= 12 ? m_header.elevation : 0.0;
    }
    double leaderLength = 0.0;
    if (opts & 0x80)
        leaderLength = pFiler->readDouble();
    double rotation = 0.0;
    if (opts & 0x100)
        rotation = pFiler->readDouble();
    double oblique = 0.0;
    // The same bits are read by version: 12 and 13 know just 0x2000 and 0x4000, 14 and above take
    // each bit from 0x200 to 0x8000 in rising order, and below 12 nothing is read here.
    if (ver == 12 || ver == 13) {
        if (opts & 0x2000)
            common.m_dAngleC = pFiler->readDouble();
        if (opts & 0x4000)
            common.m_normal = pFiler->readVector3d();
    } else if (ver >= 14) {
        if (opts & 0x200)
            oblique = pFiler->readDouble();
        if (opts & 0x400)
            common.m_dAngleA = pFiler->readDouble();
        // The value is not kept, but it must be read so that the next field starts at the right
        // place.
        if (opts & 0x800)
            pFiler->readDouble();
        if (opts & 0x1000)
            common.m_dValueB = pFiler->readDouble();
        if (opts & 0x2000)
            common.m_dAngleC = pFiler->readDouble();
        if (opts & 0x4000)
            common.m_normal = pFiler->readVector3d();
        if (opts & 0x8000) {
            // The style index is the last field of the record, so going on after a failed read or
            // lookup leaves no later field out of step. A negative index means no style and is no
            // error.
            try {
                const OdInt16 styleIndex = pFiler->readInt16();
                if (styleIndex >= 0 && !lookupRecordId(kDimStyleTable, styleIndex, common.m_dimStyleId))
                    throw OdError_InvalidIndex();
            } catch (const OdError&) {
                // With audit information the dimension is kept without a style.
                if (!odR12FilerAuditInfo(pFiler))
                    throw;
                common.m_dimStyleId = OdDbObjectId();
            }
        }
    }

    // The low five bits are the kind and the upper three are flags. For example 0xA1 gives kind 1
    // (aligned), with 0x20 and 0x80 set and 0x40 clear.
    const OdUInt8 type = typeByte & 0x1F;
    // Kinds 7 to 31 have no class to become. Unlike a bad style index, this throws with or without
    // audit information.
    if (type >= kTypeCount)
        throw OdError_InvalidIndex();
    common.m_bSingleUseBlock = (typeByte & 0x20) != 0;
    common.m_bOrdinateAlongX = (typeByte & 0x40) != 0;
    common.m_bUserText = (typeByte & 0x80) != 0;

    // Starts as the rotated dimension, so the rotated case just fills in its fields, while the
    // other cases exchange the object through moveDimension.
    OdDbObjectPtr pCreated = pRotated.get();
    switch (type) {
    case kRotated: {
        OdDbLinearDimensionImpl* pImpl = pRotated->linearImpl();
        pImpl->m_xLine1Point = points[0];
        pImpl->m_xLine2Point = points[1];
        pImpl->m_dOblique = oblique;
        pImpl->m_dRotation = rotation;
        break;
    }
    // An aligned dimension takes the oblique angle, but the rotation that was read is dropped.
    case kAligned: {
        const OdDbAlignedDimensionPtr pAligned = OdDbAlignedDimension::createObject();
        OdDbLinearDimensionImpl* pImpl = pAligned->linearImpl();
        pImpl->m_xLine1Point = points[0];
        pImpl->m_xLine2Point = points[1];
        pImpl->m_dOblique = oblique;
        moveDimension(*this, pCreated, pAligned);
        break;
    }
    // Both angular kinds share one implementation class and take all three points. Point 16 goes
    // to the two-line kind alone.
    case kTwoLineAngular:
    case kThreePointAngular: {
        OdDbDimensionPtr pAngular;
        OdDbAngularDimensionImpl* pImpl;
        if (type == kTwoLineAngular) {
            const OdDb2LineAngularDimensionPtr pTwoLine = OdDb2LineAngularDimension::createObject();
            pImpl = pTwoLine->angularImpl();
            pImpl->m_arcPoint = arcPoint;
            // The normal is taken as read: one that gives no direction turns nothing.
            OdGeVector3d unit;
            // The arc point is stored in the plane of the normal and is turned to world
            // coordinates by the unit vector. The normal kept in the common data is not changed.
            if (r12UnitDirection(common.m_normal, unit))
                OdDbEntity::planePointToWorld(unit, pImpl->m_arcPoint);
            pAngular = pTwoLine.get();
        } else {
            const OdDb3PointAngularDimensionPtr pThree = OdDb3PointAngularDimension::createObject();
            pImpl = pThree->angularImpl();
            pAngular = pThree.get();
        }
        for (int i = 0; i < 3; ++i)
            pImpl->m_points[i] = points[i];
        moveDimension(*this, pCreated, pAngular);
        break;
    }
    case kDiametric:
    case kRadial: {
        OdDbDimensionPtr pRound;
        if (type == kDiametric)
            pRound = OdDbDiametricDimension::createObject().get();
        else
            pRound = OdDbRadialDimension::createObject().get();
        // The diametric and radial kinds are both filled through the radial implementation, so the
        // cast holds as long as each is built on it. They take point 15 as the chord point and
        // leave 13 and 14 unused.
        OdDbRadialDimensionImpl* pImpl = static_cast<OdDbRadialDimensionImpl*>(pRound->impl());
        pImpl->m_chordPoint = points[2];
        pImpl->m_dLeaderLength = leaderLength;
        moveDimension(*this, pCreated, pRound);
        break;
    }
    case kOrdinate: {
        const OdDbOrdinateDimensionPtr pOrdinate = OdDbOrdinateDimension::createObject();
        pOrdinate->ordinateImpl()->m_definingPoint = points[0];
        pOrdinate->ordinateImpl()->m_leaderEndPoint = points[1];
        moveDimension(*this, pCreated, pOrdinate);
        break;
    }
    }
    pResult = pCreated;
}

void OdR12FileReader::readViewport(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult)
{
    pResult.release();
    const OdDbViewportPtr pViewport = OdDbViewport::createObject();
    readEntityCommon(pFiler, pViewport);
    OdDbViewportImpl* pImpl = pViewport->viewportImpl();
    pImpl->m_nR12Reserved = 0;
    pImpl->m_centerPoint = pFiler->readPoint3d();
    pImpl->m_width = pFiler->readDouble();
    pImpl->m_height = pFiler->readDouble();
    const OdInt16 number = pFiler->readInt16();
    // Linking can throw, so it comes before pResult is set; the caller then gets an empty result.
    linkViewport(pViewport, number);
    pResult = pViewport.get();
}

void OdR12FileReader::linkViewport(OdDbViewport* pViewport, OdInt16 number)
{
    OdDbObjectId vxId;
    // The first link with the header's address wins. Without a match the viewport is kept,
    // unlinked and with its status unchanged.
    for (const VxLink& link : m_vxLinks) {
        if (link.address == m_header.entityAddress) {
            vxId = link.recordId;
            break;
        }
    }
    if (vxId.isNull())
        return;
    const OdDbVXTableRecordPtr pVx = OdDbVXTableRecord::cast(vxId.openObject(OdDb::kForWrite));
    if (pVx.isNull())
        return;
    OdDbVXTableRecordImpl* pVxImpl = pVx->vxImpl();
    OdDbDatabase* pDb = database();

    // Everything that can fail comes first, so that nothing is half-linked.
    OdDbObjectId linkedId;
    // The number must be taken before the name is overwritten below. Since 0 stands for no number,
    // a name can never link to index 0.
    const OdInt32 n = nameNumber(pVxImpl->m_name);
    if (n != 0) {
        const OdDbSymbolTablePtr pTable =
            OdDbSymbolTable::cast(pDb ? pDb->getVXTableId().openObject(OdDb::kForRead) : OdDbObjectPtr());
        if (pTable.isNull())
            throw OdError_InvalidIndex();
        linkedId = pTable->recordIdAt(n);
    }

    OdDbViewportImpl* pImpl = pViewport->viewportImpl();
    pImpl->m_vxRecordId = vxId;
    if (n != 0)
        pVxImpl->m_linkedVxId = linkedId;
    // The name was only the carrier of the number: the record's table does not
    // find VX records by name.
    pVxImpl->m_name = number == 1 ? OdString(u"1") : OdString();
    pVxImpl->m_viewportId = pImpl->m_id;
    // The active number has to be set on the reader before the viewport is read; until then it is
    // 0.
    if (pDb && number == m_nActiveViewport)
        pDb->setCurrentViewportRecordId(vxId);
    // The sense is inverted: a set bit in the VX record clears kOff, a clear bit sets it, and the
    // other status bits stay as they are.
    if (pVx->flagBit0())
        pImpl->m_status &= ~OdUInt32(OdDbViewportImpl::kOff);
    else
        pImpl->m_status |= OdDbViewportImpl::kOff;
}
